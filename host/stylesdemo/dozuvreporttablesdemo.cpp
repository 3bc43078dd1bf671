// A report table of the polylines on a layer, as an object module would
// make one: its host tables in the drawing, a workbook and a list picture.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "afx/afxwin.h"
#include "dozuvstylesdemo.h"
#include "host/demokit/dozuvdemohosttablestyle.h"
#include "headless/dcpng.h"
#include "tqbase/ctquilistctrlex.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstdocumentmanager.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluetypes.h"
#include "tqutilities/tqutexceldocument.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/db.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtable.h"
#include "zrx/rx.h"

namespace {

// The polylines of a layer, one row each: number, layer, length, vertices.
class DemoPolylineReport : public TqDbTableData {
public:
    // Null until the entry registers the class. isA and cast both read it, so registration has to
    // come before the first report object is used.
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    static ZcRxClass* desc() { return gpDesc; }
    // Gives null for a null pointer, for an object of another class and for any object at all
    // while the class is unregistered. The const_cast drops the argument's constness, so the
    // caller answers for not writing through a pointer that came from a const object.
    static DemoPolylineReport* cast(const ZcRxObject* p) {
        return p && gpDesc && p->isKindOf(gpDesc)
                   ? static_cast<DemoPolylineReport*>(const_cast<ZcRxObject*>(p))
                   : nullptr;
    }
    // The entry passes the same 113 to nextName and getDocumentArray; the three have to change
    // together, or the report is named and looked up under another type.
    TqSt::DocumentType documentType() const override { return 113; }

protected:
    int itemCount() const override { return featureEntityIdArray().length(); }
    // Refreshes the entity array whose length itemCount returns, so the row count follows the
    // drawing as it stands when a build starts.
    bool startCreateTable(TqDbTableStyle*) const override {
        updateFeatureEntityIdArrayBeforeStartCreate();
        return true;
    }
    // Declares the values a style column may name. Each name must match, letter for letter, both a
    // branch of polylineValue and the bracketed field of a column; the old set is cleared first,
    // so connecting again does not append the four a second time.
    void connectToTableStyle(TqDbTableStyle* style) const override {
        TqStFeatureData& data = style->featureData();
        data.clearData();
        data.setFeatureGetValueFunc(&polylineValue);
        data.valueAppend(tqstDefaultValue(TqSt::kValueInteger, L"Номер"), 1, 0, 0);
        data.valueAppend(tqstDefaultValue(TqSt::kValueString, L"Слой"), 1, 0, 0);
        data.valueAppend(tqstDefaultValue(TqSt::kValueDistance, L"Длина"), 1, 0, 0);
        data.valueAppend(tqstDefaultValue(TqSt::kValueInteger, L"Вершин"), 1, 0, 0);
    }

private:
    // A static callback without an object: the row it serves comes from currentItem and
    // currentObjectId. It returns 1 when the value is set, and 0 for an unknown name or an entity
    // that cannot be had.
    static int polylineValue(const CString& name, COleVariant& value, const TqStValue*) {
        // Answered before the entity is looked at, so a row keeps its number even when its
        // polyline cannot be opened. Item 0 shows as 1.
        if (name == L"Номер") {
            // The cast to long picks one COleVariant constructor; a plain int would be ambiguous
            // between them.
            value = COleVariant(static_cast<long>(currentItem() + 1));
            return 1;
        }
        const TqDbEntityDecorator entity(currentObjectId());
        if (!entity.entity()) return 0;
        if (name == L"Слой") {
            value = COleVariant(entity.layerName());
        } else if (name == L"Длина") {
            value = COleVariant(entity.length());
        } else if (name == L"Вершин") {
            value = COleVariant(static_cast<long>(entity.vertexCount()));
        } else {
            return 0;
        }
        return 1;
    }
};
ZcRxClass* DemoPolylineReport::gpDesc = nullptr;

// Returns the id of the named layer, making the layer when the table has none, so a second run in
// the same drawing reuses it. The table is opened for writing from the start because a record may
// have to be added. A null id comes back when the table cannot be opened.
ZcDbObjectId demoReportLayer(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbLayerTable* layers = nullptr;
    if (db->getLayerTable(layers, ZcDb::kForWrite) != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    if (layers->getAt(name, id) != Zcad::eOk) {
        auto* record = new ZcDbLayerTableRecord();
        record->setName(name);
        layers->add(id, record);
        record->close();
    }
    layers->close();
    return id;
}

// Adds one open polyline to model space. Until the append succeeds the object belongs to this
// function and is deleted on failure; afterwards the database owns it and it may only be closed.
bool demoReportPolyline(ZcDbDatabase* db, const ZcDbObjectId& layer,
                        std::initializer_list<ZcGePoint2d> points) {
    auto* polyline = new ZcDbPolyline();
    unsigned index = 0;
    for (const ZcGePoint2d& p : points) polyline->addVertexAt(index++, p);
    // Comes before setLayer because the defaults include the current layer and would overwrite the
    // one chosen.
    polyline->setDatabaseDefaults(db);
    polyline->setLayer(layer);
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(polyline) != Zcad::eOk) {
        delete polyline;
        return false;
    }
    polyline->close();
    return true;
}

}  // namespace

// The steps depend on each other: the class is registered before a report is made, the polylines
// and the style are in the drawing before the table is built, and the workbook and the list read
// the finished table through its id. A failed workbook is only reported, while a failed list or
// picture ends the run with -1 although the host tables are already in the drawing.
DOZUV_DEMO_ENTRY(dozuvReportTableDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.args.size() != 2) return -1;
    zrx::registerClassOnce(
        DemoPolylineReport::gpDesc, L"DzDemoPolylineReport", L"TqDbTableData", 33, 55, 1,
        [] { return static_cast<ZcRxObject*>(new DemoPolylineReport()); }, L"DZDEMOPOLYLINEREPORT",
        L"dozuv");
    // Links the newly registered class to its parent; isKindOf, and with it cast, relies on that
    // link.
    zcrxBuildClassHierarchy();

    // Five polylines, four of them on the roads' layer.
    const ZcDbObjectId roads = demoReportLayer(db, L"Дороги");
    const ZcDbObjectId other = demoReportLayer(db, L"Прочее");
    // On the roads' layer the lengths are 70, 25, 100 and 12.5 with 3, 2, 4 and 2 vertices. The
    // fifth, 40 long, is there to be left out by the layer filter. The first failure stops the
    // chain.
    bool drawn = demoReportPolyline(db, roads, {{0, 0}, {40, 0}, {40, 30}}) &&
                 demoReportPolyline(db, roads, {{0, 40}, {25, 40}}) &&
                 demoReportPolyline(db, roads, {{50, 0}, {50, 45}, {90, 45}, {90, 60}}) &&
                 demoReportPolyline(db, roads, {{0, 70}, {12.5, 70}}) &&
                 demoReportPolyline(db, other, {{60, 70}, {100, 70}});
    if (!drawn) return -1;

    // The style: a title, grouped headers and four columns, sorted by length.
    auto* style = new TqDbTableStyle();
    style->makeDefault();
    style->setName(L"Полилинии");
    style->setDescription(L"Длины полилиний слоя");
    style->setHeaderNumberVisible(true);
    style->setCanBeSorted(true);
    style->setSortData(true);
    // Columns count from 0 in the order they are appended below, so 2 is the length; moving a
    // column means changing this index. Descending order gives 100, 70, 25, 12.5.
    style->setSortColumnIndex(2);
    style->setSortAscending(false);
    style->setTitleTextContent(L"<[Название ведомости]>");
    // The text in <[ ]> names a value declared in connectToTableStyle; the first argument is just
    // the caption, so a caption such as "Длина, м" may differ from the field it shows.
    auto* number = new TqRsTableStyleColumn(L"№", L"<[Номер]>", false, 12.0);
    auto* layer = new TqRsTableStyleColumn(L"Слой", L"<[Слой]>", false, 0.0);
    layer->setTextJustificationMode(TqSt::kTextJustifyLeft);
    auto* length = new TqRsTableStyleColumn(L"Длина, м", L"<[Длина(P2)]>", false, 25.0);
    // The vertices column below carries the same upper text, and the two stand next to each other,
    // which puts them under one group heading.
    length->setUpperHeaderText(L"Полилиния");
    length->setTextJustificationMode(TqSt::kTextJustifyRight);
    auto* vertices = new TqRsTableStyleColumn(L"Вершин", L"<[Вершин]>", false, 20.0);
    vertices->setUpperHeaderText(L"Полилиния");
    for (TqRsTableStyleColumn* column : {number, layer, length, vertices}) style->append(column);
    // The host table style: texts of a size that reads at these row heights.
    const ZcDbObjectId hostStyle = dozuv::demoHostTableStyle(db, L"Ведомости");
    if (!hostStyle.isNull()) style->setAcadTableStyle(hostStyle);
    ZcDbObjectId styleId;
    if (db->addZcDbObject(styleId, style) != Zcad::eOk) {
        delete style;
        return -1;
    }
    // Closed here so that the table can open the style through its id while it is built.
    style->close();

    // The report table of the roads' polylines, split two tables to a row.
    auto* table = new DemoPolylineReport();
    table->setDatabaseDefaults(db);
    // The qualified call reaches TqDbStyleEntity's own setName, whatever a class nearer to the
    // report declares under that name.
    table->TqDbStyleEntity::setName(
        TqStDocumentManager::instance().nextName(113, L"Полилинии дорог", db));
    table->setPosition(ZcGePoint3d(120, 70, 0));
    table->setSourceType(TqSt::kTableSourceObjects);
    ZcArray<TqSt::EntityType> kinds;
    kinds.append(TqSt::kEntityTypePolyline);
    table->setSourceObjectTypeArray(kinds);
    ZcArray<CString> layers;
    layers.append(L"Дороги");
    table->setSourceObjectLayerArray(layers);
    table->setUseSplit(true);
    // The report has four data rows, one more than this limit, so the split does take place.
    table->setMaxRowsInTable(3);
    table->setMaxTablesInBlock(2);
    table->setSplitShiftDistance(10.0);
    ZcDbObjectId tableId;
    {
        // The inner scope closes model space before createAcadTable runs; left open for writing
        // here, it could not be opened again to take the host tables.
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(tableId, table) != Zcad::eOk) {
            delete table;
            return -1;
        }
    }
    // Set after the append, when the table already has the id that the style's list of references
    // needs.
    table->setStyleId(styleId);
    const bool built = table->createAcadTable(true);
    // A copy of the ids, since they are still used after the table is closed.
    const ZcDbObjectIdArray hostTables = table->acadTableIdArray();
    run.report.push_back(L"  report table \"" + std::wstring(table->name().GetString()) + L"\" (" +
                         std::wstring(table->moduleName().GetString()) + L"): " +
                         std::to_wstring(hostTables.length()) + L" host table(s)" +
                         (built ? L"" : L", not built"));
    table->close();
    for (int i = 0; i < hostTables.length(); ++i) {
        ZcDbObjectPointer<ZcDbTable> host(hostTables[i], ZcDb::kForRead);
        // A host table that cannot be opened is left out of the listing but still counts in the
        // returned number.
        if (host.openStatus() != Zcad::eOk) continue;
        std::wstring line = L"    table " + std::to_wstring(i + 1) + L": " +
                            std::to_wstring(host->numRows()) + L" rows;";
        for (int r = 0; r < host->numRows(); ++r) {
            // The cell style of the first column tells data rows from the title and headers, which
            // are counted in the row total but not printed.
            if (host->cellStyle(r, 0) != L"_DATA") continue;
            line += L" [";
            for (int c = 0; c < host->numColumns(); ++c)
                line += (c ? L" | " : L"") + std::wstring(host->textString(r, c).GetString());
            line += L"]";
        }
        run.report.push_back(line);
    }
    ZcArray<ZcDbObjectId> filed;
    TqStDocumentManager::instance().getDocumentArray(113, filed, db);
    run.report.push_back(L"  filed under \"Линейные объекты\": " + std::to_wstring(filed.length()));

    // The same rows as a workbook, from the style's start cell.
    int written = 0;
    {
        ZcDbObjectPointer<DemoPolylineReport> reader(tableId, ZcDb::kForRead);
        TqUtExcelDocument workbook;
        // Each step runs only if the one before it succeeded, so a workbook without a finished
        // sheet is never saved. quit follows in either case.
        if (reader.openStatus() == Zcad::eOk &&
            workbook.init(0, CString(wc::fromUtf8(run.files.at(0).string()).c_str()), L"Ведомость",
                          L"") &&
            reader->createExcelSheet(workbook) && workbook.save(L"", 1))
            written = 1;
        workbook.quit();
    }
    run.report.push_back(written ? L"  workbook written" : L"  the workbook was not written");

    // And as the rows of a list.
    CWnd owner;
    if (!owner.CreateEx(0, AfxRegisterWndClass(0), L"Ведомость", WS_POPUP | WS_VISIBLE, 40, 40, 420,
                        160, nullptr, nullptr))
        return -1;
    auto list = std::make_unique<CTqUiListCtrlEx>();
    bool listed = false;
    if (list->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 140), &owner, 1001)) {
        ZcDbObjectPointer<DemoPolylineReport> reader(tableId, ZcDb::kForRead);
        listed = reader.openStatus() == Zcad::eOk && reader->createTableList(list.get(), false);
    }
    std::string error;
    // An empty string stands for a list that was not filled as well as for a failed rendering, so
    // one check below covers both. The picture needs the live window and is taken before anything
    // is destroyed.
    const std::string png = listed ? tqheadless::renderWindowPng(list->m_hWnd, error) : "";
    // The list goes before its parent window, and the handle is null if Create failed.
    if (list->m_hWnd) list->DestroyWindow();
    owner.DestroyWindow();
    if (png.empty()) {
        run.report.push_back(L"  the list could not be shown");
        return -1;
    }
    // Whole or not at all, and a link in its place is replaced, not followed.
    if (wc::replaceFile(wc::fromUtf8(run.files.at(1).string()), png) != ERROR_SUCCESS) {
        run.report.push_back(L"  the list picture was not written");
        return -1;
    }
    run.report.push_back(L"  list picture written");
    return hostTables.length();
}

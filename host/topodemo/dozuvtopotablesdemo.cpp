// The general tables of the topographic plan module over a small site:
// point, linear and area objects, all objects by kind and by layer, and a
// complex table of two data sources, as host tables below it, the linear one
// also as a workbook.
#include <string>

#include "dozuvtopodemo.h"
#include "host/demokit/dozuvdemohosttablestyle.h"
#include "host/demokit/dozuvdemostatement.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqobjects/tqdbpoint.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtabledatasource.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqtopoplanobjects/tqdbtabledatacommoncomplex.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityarea.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityline.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentitypoint.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentitysummary.h"
#include "tqtopoplanobjects/tqdbtabledatacommonlayersummary.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace {

// The site's objects, by the table that lists them.
struct TopoTablesSite {
    ZcDbObjectIdArray points, lines, areas;
};

ZcDbObjectId topoTablesLayer(ZcDbDatabase* db, const wchar_t* name, int colour) {
    ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(), ZcDb::kForWrite);
    if (layers.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    if (layers->getAt(name, id) == Zcad::eOk) return id;
    auto* layer = new ZcDbLayerTableRecord();
    layer->setName(name);
    ZcCmColor color;
    color.setColorIndex(static_cast<std::uint16_t>(colour));
    layer->setColor(color);
    if (layers->add(id, layer) != Zcad::eOk) {
        delete layer;
        return ZcDbObjectId::kNull;
    }
    layer->close();
    return id;
}

ZcDbObjectId topoTablesAdd(ZcDbDatabase* db, ZcDbEntity* entity, const ZcDbObjectId& layer) {
    entity->setDatabaseDefaults(db);
    if (!layer.isNull()) entity->setLayer(layer);
    return dozuv::demoAddToModelSpace(db, entity);
}

ZcDbObjectId topoTablesPolyline(ZcDbDatabase* db, std::initializer_list<ZcGePoint2d> points,
                                bool closed, const ZcDbObjectId& layer) {
    auto* polyline = new ZcDbPolyline();
    unsigned int i = 0;
    for (const ZcGePoint2d& p : points) polyline->addVertexAt(i++, p);
    polyline->setClosed(closed);
    return topoTablesAdd(db, polyline, layer);
}

ZcDbObjectId topoTablesHatch(ZcDbDatabase* db, const wchar_t* pattern, double x, double y, double w,
                             double h, const ZcDbObjectId& layer) {
    auto* hatch = new ZcDbHatch();
    hatch->setPattern(ZcDbHatch::kPreDefined, pattern);
    hatch->appendLoop(ZcDbHatch::kExternal,
                      {ZcGePoint2d(x, y), ZcGePoint2d(x + w, y), ZcGePoint2d(x + w, y + h),
                       ZcGePoint2d(x, y + h)},
                      {});
    hatch->evaluateHatch();
    return topoTablesAdd(db, hatch, layer);
}

// A well block of a circle, made when the drawing has none.
ZcDbObjectId topoTablesBlock(ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbBlockTable> blocks(db->blockTableId(), ZcDb::kForWrite);
    if (blocks.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    if (blocks->getAt(L"Колодец", id) == Zcad::eOk) return id;
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"Колодец");
    if (blocks->add(id, block) != Zcad::eOk) {
        delete block;
        return ZcDbObjectId::kNull;
    }
    ZcDbObjectId circleId;
    auto* circle = new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1.5);
    if (block->appendZcDbEntity(circleId, circle) == Zcad::eOk)
        circle->close();
    else
        delete circle;
    block->close();
    return id;
}

bool topoTablesBuildSite(ZcDbDatabase* db, TopoTablesSite& site) {
    const ZcDbObjectId wells = topoTablesLayer(db, L"Колодцы", 5);
    const ZcDbObjectId roads = topoTablesLayer(db, L"Дороги", 1);
    const ZcDbObjectId lawns = topoTablesLayer(db, L"Газоны", 3);
    site.points.append(topoTablesAdd(db, new ZcDbPoint(ZcGePoint3d(10, 20, 5)), wells));
    const ZcDbObjectId block = topoTablesBlock(db);
    if (!block.isNull())
        site.points.append(
            topoTablesAdd(db, new ZcDbBlockReference(ZcGePoint3d(30, 40, 2), block), wells));
    auto* survey = new TqDbPoint();
    survey->SetDescNumber(17);
    survey->SetDescElevation(123.45);
    survey->SetName(L"Рп-3");
    survey->SetDescText(L"репер");
    survey->SetMarkerPosition(ZcGePoint3d(50, 30, 0));
    site.points.append(topoTablesAdd(db, survey, wells));

    site.lines.append(topoTablesPolyline(
        db, {ZcGePoint2d(0, 0), ZcGePoint2d(40, 0), ZcGePoint2d(60, 15)}, false, roads));
    site.lines.append(topoTablesPolyline(
        db, {ZcGePoint2d(70, 0), ZcGePoint2d(100, 0), ZcGePoint2d(100, 20)}, true, roads));
    site.lines.append(
        topoTablesAdd(db, new ZcDbLine(ZcGePoint3d(0, 50, 10), ZcGePoint3d(60, 50, 12)), roads));

    site.areas.append(topoTablesHatch(db, L"ANSI31", 70, 30, 20, 10, lawns));
    site.areas.append(topoTablesHatch(db, L"SOLID", 95, 30, 10, 10, lawns));
    for (const ZcDbObjectIdArray* ids : {&site.points, &site.lines, &site.areas})
        for (int i = 0; i < ids->length(); ++i)
            if ((*ids)[i].isNull()) return false;
    return true;
}

// A table style of the module's node `type`, laid out by `make` and drawn
// in the host table style.
ZcDbObjectId topoTablesStyle(ZcDbDatabase* db, int type, void (*make)(TqDbTableStyle*),
                             const ZcDbObjectId& hostStyle) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    if (!app) return ZcDbObjectId::kNull;
    ZcDbObjectId id = app->styleManager().styleByName(type, L"Демонстрация", db);
    if (id.isNull()) id = app->styleManager().createDefault(type, L"Демонстрация", db);
    ZcDbObjectPointer<TqDbTableStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    make(style.object());
    if (!hostStyle.isNull()) style->setAcadTableStyle(hostStyle);
    return id;
}

// A data source of the objects, filed in the drawing.
ZcDbObjectId topoTablesSource(ZcDbDatabase* db, const wchar_t* name, const wchar_t* description,
                              const ZcDbObjectIdArray& ids, TqSt::EntityLocalizatonType kind) {
    auto* source = new TqDbTableDataSource();
    source->setName(name);
    source->setDescription(description);
    ZcArray<TqSt::EntityType> types;
    TqDbEntityDecorator::entityLocalizationGetTypeArray(kind, types);
    source->setSourceObjectTypeArray(types);
    source->setSourceObjectIdArray(ids);
    return dozuv::demoAddObject(db, source);
}

// The table of the objects at (x, y), set up by `setup`, built as host
// tables in a style of its node laid out by its default; its id, or the
// null id when it was not built.
template <class Table, class Setup>
ZcDbObjectId topoTablesBuild(dozuv::DemoRun& run, const ZcDbObjectIdArray& ids, double x, double y,
                             int styleType, const ZcDbObjectId& hostStyle, Setup setup) {
    auto* table = new Table();
    table->setDatabaseDefaults(run.db);
    table->setPosition(ZcGePoint3d(x, y, 0));
    table->setSourceObjectIdArray(ids);
    setup(*table);
    return dozuv::buildStatementDemo(
        run, table, topoTablesStyle(run.db, styleType, &Table::makeDefaultTableStyle, hostStyle));
}

template <class Table>
ZcDbObjectId topoTablesBuild(dozuv::DemoRun& run, const ZcDbObjectIdArray& ids, double x, double y,
                             int styleType, const ZcDbObjectId& hostStyle) {
    return topoTablesBuild<Table>(run, ids, x, y, styleType, hostStyle, [](Table&) {});
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvTopoTablesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.files.size() != 1) return -1;
    if (!tqtcGetObjectApp()) {
        run.error = L"the module is not loaded";
        return -1;
    }
    TopoTablesSite site;
    if (!topoTablesBuildSite(db, site)) {
        run.error = L"the site's objects could not be added";
        return -1;
    }
    int added = site.points.length() + site.lines.length() + site.areas.length();
    const ZcDbObjectId hostStyle = dozuv::demoHostTableStyle(db, L"Общие ведомости");

    // Below the site: points and areas side by side, lines under them and
    // the complex table under the lines; right of them the drawing's objects
    // and the summary by layer.
    using Tc = TqTc::StyleType;
    if (topoTablesBuild<TqDbTableDataCommonEntityPoint>(
            run, site.points, 0, -20, Tc::kStyleGeneralTableEntityPoint, hostStyle)
            .isNull() ||
        topoTablesBuild<TqDbTableDataCommonEntityArea>(run, site.areas, 110, -20,
                                                       Tc::kStyleGeneralTableEntityArea, hostStyle)
            .isNull())
        return -1;
    const ZcDbObjectId linesId = topoTablesBuild<TqDbTableDataCommonEntityLine>(
        run, site.lines, 0, -80, Tc::kStyleGeneralTableEntityLine, hostStyle);
    if (linesId.isNull()) return -1;
    added += 3;

    ZcDbObjectIdArray sources;
    sources.append(topoTablesSource(db, L"Газоны", L"Штриховки газонов", site.areas,
                                    TqSt::kEntityLocalizationArea));
    sources.append(topoTablesSource(db, L"Дороги", L"Оси и кромки дорог", site.lines,
                                    TqSt::kEntityLocalizationLinear));
    if (sources[0].isNull() || sources[1].isNull()) {
        run.error = L"the data sources could not be filed";
        return -1;
    }
    // The site's area, 105 by 50, as the reference of the shares.
    if (topoTablesBuild<TqDbTableDataCommonComplex>(
            run, sources, 0, -140, Tc::kStyleGeneralTableComplexStyles, hostStyle,
            [](TqDbTableDataCommonComplex& complex) { complex.setTotalArea(105.0 * 50.0); })
            .isNull())
        return -1;

    // Every object of the site by kind, and its objects summed by layer.
    ZcDbObjectIdArray all;
    for (const ZcDbObjectIdArray* ids : {&site.points, &site.lines, &site.areas}) all.append(*ids);
    if (topoTablesBuild<TqDbTableDataCommonEntitySummary>(
            run, all, 310, -20, Tc::kStyleGeneralTableEntitySummary, hostStyle)
            .isNull() ||
        topoTablesBuild<TqDbTableDataCommonLayerSummary>(
            run, all, 310, -140, Tc::kStyleGeneralTableLayerSummary, hostStyle)
            .isNull())
        return -1;
    added += 3;

    // The linear table as a workbook.
    if (!dozuv::writeStatementWorkbook(run, linesId)) return -1;
    return added;
}

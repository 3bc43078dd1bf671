// STATEMENT: one of the site plan's three statements (pavements, small
// architectural forms, plantings) built by the site-plan module's statement
// from what the drawing holds, as host tables through the style module's
// report-table machinery in the drawing's default statement style, drawn as
// pictures and, when asked, written as a workbook.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemohosttablestyle.h"
#include "host/demokit/dozuvdemostatement.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "host/demokit/dozuvvisibletext.h"
#include "hostroadsiteplancommands.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonarchitectural.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonlandscape.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonpavement.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstdraw.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbtablestyle.h"

namespace {

using dozuv::demoLine;

struct StatementKind {
    const wchar_t* keyword;
    int styleType;
    ZcRxClass* (*desc)();
    TqDbTableData* (*make)();
    // The host table style its tables are drawn in, its texts sized to them.
    const wchar_t* hostStyle;
};

const StatementKind kStatementKinds[] = {
    {L"PAVEMENTS", TqCv::kStyleTablePavement, &TqDbTableDataCivilCommonPavement::desc,
     []() -> TqDbTableData* { return new TqDbTableDataCivilCommonPavement(); },
     L"Ведомость тротуаров, дорожек и площадок"},
    {L"SMALLFORMS", TqCv::kStyleTableArchitectural, &TqDbTableDataCivilCommonArchitectural::desc,
     []() -> TqDbTableData* { return new TqDbTableDataCivilCommonArchitectural(); },
     L"Ведомость малых архитектурных форм"},
    {L"PLANTINGS", TqCv::kStyleTableLandscape, &TqDbTableDataCivilCommonLandscape::desc,
     []() -> TqDbTableData* { return new TqDbTableDataCivilCommonLandscape(); },
     L"Ведомость элементов озеленения"},
};

// A new statement stands this far right of what model space holds. A long
// one is split into tables of so many rows, so many side by side and the
// others in rows below them, as a sheet holds it.
constexpr double kStatementGap = 10.0;
constexpr int kStatementRowsInTable = 40;
constexpr int kStatementTablesInRow = 5;
// The texts' heights before they are fitted to the cells, and the least a
// text is made to fit its cell: below it a text overflows rather than
// vanish into a dot.
constexpr double kTitleHeight = 4.0;
constexpr double kCellHeight = 3.0;
constexpr double kLeastHeight = 0.5;
constexpr const wchar_t* kCellStyles[] = {L"_TITLE", L"_HEADER", L"_DATA"};

// The statement of the kind model space holds already; null when none.
ZcDbObjectId statementIn(ZcDbDatabase* db, const StatementKind& kind, ZcDbExtents& extents,
                         bool& anything) {
    ZcDbObjectId found;
    anything = false;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return found;
    ZcDbBlockTableRecordIterator* it = nullptr;
    if (ms->newIterator(it) != Zcad::eOk) return found;
    for (; !it->done(); it->step()) {
        ZcDbObjectId id;
        if (it->getEntityId(id) != Zcad::eOk) continue;
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
        if (e.openStatus() != Zcad::eOk) continue;
        if (found.isNull() && e->isKindOf(kind.desc())) found = id;
        ZcDbExtents own;
        if (e->getGeomExtents(own) == Zcad::eOk) {
            extents.addExt(own);
            anything = true;
        }
    }
    delete it;
    return found;
}

// The drawing's default statement style of the kind (its standard one when
// the settings name none), drawn in the kind's host table style with its
// texts at their full heights again.
ZcDbObjectId statementStyle(ZcDbDatabase* db, const StatementKind& kind, ZcDbObjectId& hostId) {
    ZcDbObjectId id = TqCvStyleManager::instance().styleDefault(kind.styleType, db);
    if (id.isNull()) id = TqCvStyleManager::instance().styleStandard(kind.styleType, db);
    hostId = dozuv::demoHostTableStyle(db, kind.hostStyle);
    if (id.isNull() || hostId.isNull()) return ZcDbObjectId();
    {
        ZcDbObjectPointer<ZcDbTableStyle> host(hostId, ZcDb::kForWrite);
        if (host.openStatus() != Zcad::eOk) return ZcDbObjectId();
        for (const wchar_t* cell : kCellStyles)
            host->setTextHeight(cell == kCellStyles[0] ? kTitleHeight : kCellHeight, cell);
    }
    ZcDbObjectPointer<TqDbTableStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) return ZcDbObjectId();
    style->setAcadTableStyle(hostId);
    return id;
}

// Each cell style's texts made as high as they may be and still stand
// within their cells (the host table neither wraps nor clips them), no
// higher than they were.
void fitTexts(const ZcDbObjectIdArray& tables, const ZcDbObjectId& hostId) {
    ZcDbObjectPointer<ZcDbTableStyle> host(hostId, ZcDb::kForWrite);
    if (host.openStatus() != Zcad::eOk) return;
    double heights[3];
    for (int s = 0; s < 3; ++s) heights[s] = host->textHeight(kCellStyles[s]);
    for (int i = 0; i < tables.length(); ++i) {
        ZcDbObjectPointer<ZcDbTable> table(tables[i], ZcDb::kForRead);
        if (table.openStatus() != Zcad::eOk) continue;
        const double scale = table->textScale();
        for (int r = 0; r < table->numRows(); ++r)
            for (int c = 0; c < table->numColumns(); ++c) {
                const CString text = table->textString(r, c);
                if (text.IsEmpty()) continue;
                int r0 = r, r1 = r, c0 = c, c1 = c;
                if (table->isMergedCell(r, c, &r0, &r1, &c0, &c1) && (r0 != r || c0 != c)) continue;
                const CString name = table->cellStyle(r, c);
                int s = 0;
                while (s < 3 && name != kCellStyles[s]) ++s;
                if (s == 3) continue;
                double width = 0.0, height = 0.0;
                for (int k = c0; k <= c1; ++k) width += table->columnWidth(k);
                for (int k = r0; k <= r1; ++k) height += table->rowHeight(k);
                const double margin = 2.0 * host->margin(ZcDb::kCellMarginLeft, name) * scale;
                const bool turned = table->textRotation(r, c) == ZcDb::kDegrees090 ||
                                    table->textRotation(r, c) == ZcDb::kDegrees270;
                if (turned) std::swap(width, height);
                const double h = heights[s] * scale;
                const double wide = tqstTextWidth(text, h, host->textStyle(name), false);
                double fits = std::min(h, height - margin);
                if (wide > 0.0) fits = std::min(fits, h * (width - margin) / wide);
                heights[s] = std::min(heights[s], std::max(kLeastHeight, fits / scale));
            }
    }
    for (int s = 0; s < 3; ++s) host->setTextHeight(heights[s], kCellStyles[s]);
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadStatement) {
    ZcDbDatabase* db = run.db;
    const std::wstring keyword = wc::toUpper(run.args.at(0));
    const StatementKind* kind = nullptr;
    for (const StatementKind& k : kStatementKinds)
        if (keyword == k.keyword) kind = &k;
    if (!kind) {
        run.error =
            L"the statement is PAVEMENTS, SMALLFORMS or PLANTINGS, not \"" + run.args.at(0) + L"\"";
        return -1;
    }
    ZcDbObjectId hostId;
    const ZcDbObjectId styleId = statementStyle(db, *kind, hostId);
    if (styleId.isNull()) {
        run.error = L"the drawing has no statement style of the kind";
        return -1;
    }
    ZcDbExtents extents;
    bool anything = false;
    ZcDbObjectId tableId = statementIn(db, *kind, extents, anything);
    const bool rebuilt = !tableId.isNull();
    if (!rebuilt) {
        TqDbTableData* table = kind->make();
        table->setDatabaseDefaults(db);
        table->setUseSplit(true);
        table->setMaxRowsInTable(kStatementRowsInTable);
        table->setMaxTablesInBlock(kStatementTablesInRow);
        table->setSplitShiftDistance(kStatementGap);
        // Right of what the drawing holds, its top level with the top of it.
        table->setPosition(
            anything ? ZcGePoint3d(extents.maxPoint().x + kStatementGap, extents.maxPoint().y, 0.0)
                     : ZcGePoint3d::kOrigin);
        tableId = dozuv::demoAddToModelSpace(db, table);
        if (tableId.isNull()) {
            run.error = L"model space refused the statement";
            return -1;
        }
    }
    ZcDbObjectIdArray tables;
    std::wstring name;
    {
        ZcDbObjectPointer<TqDbTableData> table(tableId, ZcDb::kForWrite);
        if (table.openStatus() != Zcad::eOk) {
            run.error = L"the statement did not open";
            return -1;
        }
        table->setStyleId(styleId);
        const TqDbTableData::AcadTableBuild built = table->buildAcadTable(true);
        if (built != TqDbTableData::AcadTableBuild::kBuilt) {
            // A new statement that was not built is not left behind.
            if (!rebuilt) table->erase();
            run.error = L"the statement's tables were not built";
            // A statement declines only a section it refuses (a damaged
            // section of rows), and tells why on the command line.
            if (built == TqDbTableData::AcadTableBuild::kDeclined)
                run.error += L" (the site-plan module says why above)";
            return -1;
        }
        tables = table->acadTableIdArray();
        name = dozuv::visibleText(table->name().GetString());
    }
    fitTexts(tables, hostId);
    int rows = 0;
    std::vector<std::wstring> report;
    rows = dozuv::demoReportTableRows(tables, report, true);
    report.insert(report.begin(),
                  demoLine(L"  statement \"%ls\"%ls: %d row(s) in %d host table(s)", name.c_str(),
                           rebuilt ? L" (built again)" : L"", rows, tables.length()));
    run.report.insert(run.report.end(), std::make_move_iterator(report.begin()),
                      std::make_move_iterator(report.end()));
    // The statement's tables alone, their smallest text readable.
    std::vector<ZcDbObjectId> drawn;
    for (int i = 0; i < tables.length(); ++i) drawn.push_back(tables[i]);
    const std::vector<tqheadless::RecordedPrimitive> seen =
        dozuv::demoRecordOnWhiteSheet(db, &drawn);
    if (!dozuv::demoAddPicture(run.pictures, seen, dozuv::demoReadableWidth(seen, 1200), run.error))
        return -1;
    if (run.args.size() == 4 && !dozuv::writeStatementWorkbook(run, tableId, 2)) return -1;
    return rows;
}

#pragma once
// A report table of a module put into the drawing and built as host tables
// by the demonstrations, its rows reported.
#include <cstddef>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemohosttablestyle.h"
#include "host/demokit/dozuvdemotable.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvvisibletext.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqutilities/tqutexceldocument.h"
#include "wincore/codepage.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtable.h"

namespace dozuv {

// The data rows of the host tables reported, each "    [a | b | c]", and
// with `header` the first header row met before them as "    columns [...]";
// the number of data rows. A cell's text comes from the user's data: its
// line ends and tabs are written out, so that it never starts a line.
inline int demoReportTableRows(const ZcDbObjectIdArray& tables, std::vector<std::wstring>& report,
                               bool header = false) {
    int rows = 0;
    bool headerShown = !header;
    for (int i = 0; i < tables.length(); ++i) {
        ZcDbObjectPointer<ZcDbTable> table(tables[i], ZcDb::kForRead);
        if (table.openStatus() != Zcad::eOk) continue;
        for (int r = 0; r < table->numRows(); ++r) {
            const CString style = table->cellStyle(r, 0);
            const bool data = style == L"_DATA";
            if (!data && (style != L"_HEADER" || headerShown)) continue;
            headerShown = headerShown || !data;
            std::wstring line = data ? L"    [" : L"    columns [";
            for (int c = 0; c < table->numColumns(); ++c)
                line += (c ? L" | " : L"") + visibleText(table->textString(r, c).GetString());
            report.push_back(line + L"]");
            if (data) ++rows;
        }
    }
    return rows;
}

// The report table style drawn in the drawing's host table style of the
// name (made when the drawing has none), whose texts read at the style's
// row heights: the drawing's "Standard" host style writes texts a fortieth
// of a row high. False when the style does not open.
inline bool demoReadableStatementStyle(ZcDbDatabase* db, const ZcDbObjectId& styleId,
                                       const wchar_t* hostName) {
    const ZcDbObjectId host = demoHostTableStyle(db, hostName);
    ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForWrite);
    if (host.isNull() || style.openStatus() != Zcad::eOk) return false;
    style->setAcadTableStyle(host);
    return true;
}

// The report table (its settings set, not yet in the drawing) appended to
// model space with the table style, its host tables built and its name, host
// table count and rows reported: its id, or the null id with the run's error
// set (the table deleted) when model space refuses it.
inline ZcDbObjectId buildStatementDemo(DemoRun& run, TqDbTableData* table,
                                       const ZcDbObjectId& styleId) {
    ZcDbObjectId tableId;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(run.db->modelSpaceId(), ZcDb::kForWrite);
        if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(tableId, table) != Zcad::eOk) {
            delete table;
            run.error = L"model space refused the statement";
            return ZcDbObjectId();
        }
    }
    table->setStyleId(styleId);
    const bool built = table->createAcadTable(true);
    const ZcDbObjectIdArray hostTables = table->acadTableIdArray();
    run.report.push_back(demoLine(L"  statement \"%ls\": %d host table(s)%ls",
                                  visibleText(table->name().GetString()).c_str(),
                                  hostTables.length(), built ? L"" : L", not built"));
    table->close();
    demoReportTableRows(hostTables, run.report);
    return tableId;
}

// The report table written as a workbook at the run's file of the index (the
// first by default), and so reported; false, with the run's error set, when
// it is not written.
inline bool writeStatementWorkbook(DemoRun& run, const ZcDbObjectId& tableId,
                                   std::size_t file = 0) {
    bool written = false;
    {
        ZcDbObjectPointer<TqDbTableData> reader(tableId, ZcDb::kForRead);
        TqUtExcelDocument workbook;
        written = reader.openStatus() == Zcad::eOk && file < run.files.size() &&
                  workbook.init(0, CString(wc::fromUtf8(run.files[file].string()).c_str()),
                                L"Ведомость", L"") &&
                  reader->createExcelSheet(workbook) && workbook.save(L"", 1);
        workbook.quit();
    }
    if (!written) {
        run.error = L"the workbook was not written";
        return false;
    }
    run.report.push_back(L"  workbook written");
    return true;
}

}  // namespace dozuv

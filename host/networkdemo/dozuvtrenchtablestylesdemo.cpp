// The drawing's standard trench table styles as the command modules that
// build trench statements find them: each style's settings and its columns
// with their captions, value types and switches.
#include <string>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "tqnetworkobjects/tqdbnettrenchtablestyle.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtablestyle.h"

// Returns how many of the three styles could be opened, or -1 without a drawing. The position of a
// name in `kinds` is also the number passed to the style lookup, so the order of the names must
// not change on its own.
DOZUV_DEMO_ENTRY(dozuvNetworkTrenchTableStylesDemo) {
    if (!run.db) return -1;
    const wchar_t* kinds[] = {L"runs", L"pits", L"summary"};
    int listed = 0;
    for (int kind = 0; kind < 3; ++kind) {
        ZcDbObjectPointer<TqDbNetTrenchTableStyle> style(tqntGetNetTrenchTableStyle(kind),
                                                         ZcDb::kForRead);
        // A kind whose style cannot be opened gets a line in the report and is skipped, so the
        // result can be 0 to 3 and a missing style is not a failure.
        if (style.openStatus() != Zcad::eOk) {
            run.report.push_back(dozuv::demoLine(L"  %ls: no standard style", kinds[kind]));
            continue;
        }
        ++listed;
        // The "?" stays in the report when the linked host table style cannot be opened. The inner
        // block closes that style before the line is built, so its name is copied out first.
        CString host = L"?";
        {
            ZcDbObjectPointer<ZcDbTableStyle> hostStyle(style->cadTableStyleId(), ZcDb::kForRead);
            if (hostStyle.openStatus() == Zcad::eOk) host = hostStyle->name();
        }
        run.report.push_back(dozuv::demoLine(
            L"  %ls: \"%ls\" (%ls), %d column(s), separator \"%ls\", row height %.1f, totals "
            L"%ls, grouped by network type %ls, host table style %ls",
            kinds[kind], style->name().GetString(), style->typeString().GetString(), style->count(),
            style->separator().GetString(), style->rowHeight(),
            style->totalValuesEnabled() ? L"on" : L"off", style->groupByTypeNet() ? L"on" : L"off",
            host.GetString()));
        for (int i = 0; i < style->count(); ++i) {
            // Columns are fetched by position, but the number printed first is the column's own
            // type, so it need not run 0, 1, 2.
            const TqRsNetTrenchTableColumn* column = style->at(i);
            run.report.push_back(dozuv::demoLine(
                L"    %2d %ls [value type %d]%ls%ls", column->typeAsInt(),
                column->caption().GetString(), static_cast<int>(column->valueType()),
                column->visibility() ? L"" : L" hidden", column->editable() ? L" editable" : L""));
        }
    }
    return listed;
}

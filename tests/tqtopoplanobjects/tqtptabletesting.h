#pragma once
// What the tests of the general tables share: the module loaded with a
// drawing, objects and styles put into it, a table's rows as its default
// style shows them, and the build steps within reach.
#include <string>
#include <vector>

#include "tqstyles/tqdbtabledata.h"
#include "tqtptesting.h"

class COleVariant;

namespace tqtptest {

struct GeneralTables : LoadedTopoPlan {
    void TearDown() override;
    ZcDbObjectId add(ZcDbEntity* entity);
    // A table style made by `make`, filed in the drawing.
    ZcDbObjectId addStyle(void (*make)(TqDbTableStyle*));
    // The table in model space with the style.
    ZcDbObjectId addTable(TqDbTableData* table, const ZcDbObjectId& style);
    // The rows as the table's style shows them (evaluated, not sorted).
    std::vector<TqDbTableData::Row> rowsOf(const ZcDbObjectId& table);
    // An open polyline through the points, closed when asked.
    ZcDbObjectId addPolyline(std::initializer_list<ZcGePoint2d> points, bool closed);
};

// A table's build steps, reached on a table of any kind.
struct TableSteps : TqDbTableData {
    static bool start(const TqDbTableData& table);
    static int items(const TqDbTableData& table);
    static void connect(const TqDbTableData& table, TqDbTableStyle* style);
    static void finish(const TqDbTableData& table);
};

// The text of a variant (a number with six decimals); empty for VT_EMPTY.
std::wstring variantText(const COleVariant& value);

// The table written as a workbook at the file (a path on drive V:).
void exportTable(const ZcDbObjectId& table, const wchar_t* file);

}  // namespace tqtptest

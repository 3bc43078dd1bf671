// The general table of area objects: its settings, the measures of hatches,
// regions and other objects, a lost object's handle, a drawing without its
// general settings, and the table written to a workbook and a host table.
#include "tqtopoplanobjects/tqdbtabledatacommonentityarea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "support/drawingtesting.h"
#include "support/hostsessiontesting.h"
#include "support/workbooktesting.h"
#include "headless/svg.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtptabletesting.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbtablestyle.h"

namespace {

using AreaTable = TqDbTableDataCommonEntityArea;
using tqtptest::variantText;

// Checks the area table at two levels. Some tests make a single record through the table's static
// layout functions, passing the object's id in the shared array featureEntityIdArray(), and read
// values back by their captions. Others store a table and its style in the drawing, then look at
// the built rows, the saved workbook and the host table. The shared array is static state, so
// recordOf empties it before and after use, and one test's id does not reach the next.
struct AreaTables : tqtptest::GeneralTables {
    ZcDbObjectId addSquareHatch(double side, const wchar_t* pattern) {
        auto* hatch = new ZcDbHatch();
        // A null pattern skips this call and leaves the hatch with the pattern it was constructed
        // with.
        if (pattern) hatch->setPattern(ZcDbHatch::kPreDefined, pattern);
        // The last, empty list gives no bulges, so the four edges are straight. The perimeter is
        // then 4 * side and the area side * side: 16 and 16 for side 4, 8 and 4 for side 2.
        hatch->appendLoop(ZcDbHatch::kExternal,
                          {ZcGePoint2d(0, 0), ZcGePoint2d(side, 0), ZcGePoint2d(side, side),
                           ZcGePoint2d(0, side)},
                          {});
        return add(hatch);
    }
    // A zero answer becomes the text "<no value>", so a caption the table refuses can be told from
    // one it answers with an empty text.
    static std::wstring valueOf(const AreaTable::TableItem& record, const wchar_t* caption) {
        COleVariant value;
        return AreaTable::layout_FeatureGetValueByItem(record, caption, value, nullptr)
                   ? variantText(value)
                   : L"<no value>";
    }
    // Index 0 passed to the make step is the place of the id in the shared array, which is why the
    // array must hold just this id at that moment. The check is an EXPECT because a function that
    // returns a value cannot use the ASSERT macros.
    static AreaTable::TableItem recordOf(const ZcDbObjectId& id) {
        ZcDbObjectIdArray& ids = TqDbTableData::featureEntityIdArray();
        ids.setLogicalLength(0);
        ids.append(id);
        AreaTable::TableItem record;
        EXPECT_EQ(AreaTable::layout_FeatureGetValueMakeItem(0, record), 1);
        ids.setLogicalLength(0);
        return record;
    }
};

TEST_F(AreaTables, ItsSettings) {
    AreaTable table;
    EXPECT_EQ(table.name(), CString(L"Ведомость площадных объектов"));
    EXPECT_EQ(table.documentType(), 114);
    const ZcArray<TqSt::EntityType> types = table.sourceObjectTypeArray();
    ASSERT_EQ(types.length(), 3);
    EXPECT_EQ(types[0], 300);
    EXPECT_EQ(types[1], 301);
    EXPECT_EQ(types[2], 600);
}

TEST_F(AreaTables, HatchRegionPolylineAndALostObject) {
    const AreaTable::TableItem hatch = recordOf(addSquareHatch(4, L"ANSI31"));
    EXPECT_EQ(valueOf(hatch, L"Имя штриховки"), L"ANSI31");
    EXPECT_EQ(valueOf(hatch, L"Периметр"), L"16.000000");
    EXPECT_EQ(valueOf(hatch, L"Площадь"), L"16.000000");

    // The outline lives on the stack and is only lent to createFromCurves. The region that comes
    // back is a separate heap object, which goes into the drawing through add.
    ZcDbPolyline outline;
    outline.addVertexAt(0, ZcGePoint2d(0, 0));
    outline.addVertexAt(1, ZcGePoint2d(3, 0));
    outline.addVertexAt(2, ZcGePoint2d(3, 2));
    // Closing adds the edge from (3, 2) back to (0, 0). Without it the curve bounds nothing a
    // region could be made from.
    outline.setClosed(true);
    ZcDbVoidPtrArray curves, regions;
    curves.append(&outline);
    ASSERT_EQ(ZcDbRegion::createFromCurves(curves, regions), Zcad::eOk);
    ASSERT_EQ(regions.length(), 1);
    const AreaTable::TableItem region = recordOf(add(static_cast<ZcDbRegion*>(regions[0])));
    // A region has no pattern name, yet the caption is answered, with an empty text.
    EXPECT_EQ(valueOf(region, L"Имя штриховки"), L"");
    // The triangle has legs 3 and 2, so its area is 3 * 2 / 2 = 3.
    EXPECT_EQ(valueOf(region, L"Площадь"), L"3.000000");

    // A closed polyline the user added to the kinds: its area, no perimeter.
    const AreaTable::TableItem polyline =
        recordOf(addPolyline({ZcGePoint2d(0, 0), ZcGePoint2d(5, 0), ZcGePoint2d(5, 2)}, true));
    EXPECT_EQ(valueOf(polyline, L"Периметр"), L"<no value>");
    // Legs 5 and 2 give 5 * 2 / 2 = 5.
    EXPECT_EQ(valueOf(polyline, L"Площадь"), L"5.000000");
    EXPECT_NE(valueOf(polyline, L"Id в чертеже"), L"<no value>");

    // An object that could not be opened keeps the no-value handle.
    const AreaTable::TableItem lost = recordOf(ZcDbObjectId());
    // The number comes from the place in the array, 0 + 1, and so does not depend on opening the
    // object.
    EXPECT_EQ(lost.number, 1);
    EXPECT_EQ(valueOf(lost, L"Id в чертеже"), L"<no value>");
    EXPECT_EQ(valueOf(lost, L"Площадь"), L"<no value>");
    // The layer name is answered as an empty text, while the handle and the area above are
    // refused.
    EXPECT_EQ(valueOf(lost, L"Имя слоя"), L"");
}

TEST_F(AreaTables, ADrawingWithoutItsGeneralSettingsStillBuildsTheTable) {
    const ZcDbObjectId hatch = addSquareHatch(2, L"SOLID");
    {
        // The inner block closes the settings object, and so completes its erasure, before the
        // table is built below.
        ZcDbObjectPointer<ZcDbObject> settings(app()->styleManager().settingsGeneral(db()),
                                               ZcDb::kForWrite);
        ASSERT_EQ(settings.openStatus(), Zcad::eOk);
        ASSERT_EQ(settings->erase(), Zcad::eOk);
    }
    ZcDbObjectIdArray ids;
    ids.append(hatch);
    auto* table = new AreaTable();
    table->setSourceObjectIdArray(ids);
    const std::vector<TqDbTableData::Row> rows =
        rowsOf(addTable(table, addStyle(&AreaTable::makeDefaultTableStyle)));
    ASSERT_EQ(rows.size(), 1u);
    // The default style writes two decimals, where the raw value read through valueOf has six.
    // Column 4 holds the area, 2 * 2, and column 5 the pattern name.
    EXPECT_EQ(rows[0][4], CString(L"4.00"));
    EXPECT_EQ(rows[0][5], CString(L"SOLID"));
}

TEST_F(AreaTables, ItsRowsGoToAWorkbookAndAHostTable) {
    // The workbook is written to a path on V: and found again in drive.folder, so this object has
    // to live until the book has been read.
    const tqtest::DriveFolder drive;
    ZcDbObjectIdArray ids;
    ids.append(addSquareHatch(4, L"ANSI31"));
    ids.append(addSquareHatch(2, L"SOLID"));
    const ZcDbObjectId styleId = addStyle(&AreaTable::makeDefaultTableStyle);
    {
        // Host table texts of a size that draws.
        auto* host = new ZcDbTableStyle();
        for (const wchar_t* cell : {L"_TITLE", L"_HEADER", L"_DATA"})
            host->setTextHeight(3.0, cell);
        const ZcDbObjectId hostId = tqtest::addObject(db(), host);
        // This pointer holds the style open for write. The block ends before addTable, so the
        // table is built with the style closed and the host style already set.
        ZcDbObjectPointer<TqDbTableStyle> style(styleId, ZcDb::kForWrite);
        style->setAcadTableStyle(hostId);
    }
    auto* table = new AreaTable();
    table->setSourceObjectIdArray(ids);
    const ZcDbObjectId tableId = addTable(table, styleId);

    tqtptest::exportTable(tableId, L"V:\\area.xlsx");
    ASSERT_TRUE(std::filesystem::exists(drive.folder / "area.xlsx"));
    tqtest::SavedBook book(L"V:\\area.xlsx");
    ASSERT_TRUE(book.sheet);
    // Book cells count from 1. Row 1 holds the title, rows 2 and 3 the two levels of headers, and
    // the data starts at row 4.
    EXPECT_EQ(book.text(1, 1), L"Ведомость площадных объектов");
    EXPECT_EQ(book.text(2, 2), L"Общие");
    EXPECT_EQ(book.text(2, 4), L"Геометрия");
    const wchar_t* headers[] = {L"Тип", L"Слой", L"Периметр", L"Площадь"};
    // Columns 2 to 5 carry the lower headers. The group "Общие" starts over column 2 and
    // "Геометрия" over column 4, while the pattern name in column 6 has its header in row 2.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(book.text(3, c + 2), headers[c]) << c;
    EXPECT_EQ(book.text(2, 6), L"Имя штриховки");
    EXPECT_EQ(book.text(4, 1), L"1");
    EXPECT_EQ(book.text(4, 5), L"16.00");
    EXPECT_EQ(book.text(4, 6), L"ANSI31");
    EXPECT_EQ(book.text(5, 1), L"2");
    EXPECT_EQ(book.text(5, 5), L"4.00");
    EXPECT_EQ(book.text(5, 6), L"SOLID");

    // As a host table, drawn.
    ZcDbObjectIdArray hosts;
    {
        // The ids of the host tables are copied out within the block, so the stored table is
        // closed before the host table is opened and the drawing rendered.
        ZcDbObjectPointer<AreaTable> stored(tableId, ZcDb::kForWrite);
        ASSERT_TRUE(stored->createAcadTable(true));
        hosts = stored->acadTableIdArray();
    }
    ASSERT_EQ(hosts.length(), 1);
    {
        ZcDbObjectPointer<ZcDbTable> host(hosts[0], ZcDb::kForRead);
        ASSERT_EQ(host.openStatus(), Zcad::eOk);
        // One title row and two header rows come before the two hatches, so 3 + 2 = 5.
        EXPECT_EQ(host->numRows(), 3 + 2);
        EXPECT_EQ(host->numColumns(), 6);
        // Host cells count from 0, so (3, 5) here is the cell (4, 6) of the workbook.
        EXPECT_EQ(host->textString(3, 5), CString(L"ANSI31"));
    }
    // Renders the whole drawing and searches the drawn glyphs, so a text counts as found wherever
    // it stands in the picture.
    const std::string drawn = dozuvtest::HostSessionTest::drawnGlyphs(tqheadless::renderSvg(db()));
    for (const char* text : {"ANSI31", "SOLID", "16.00", "4.00"})
        EXPECT_NE(drawn.find(text), std::string::npos) << text;
}

}  // namespace

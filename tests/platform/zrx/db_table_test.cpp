/*
 * Tests the table entity's grid arithmetic, merged ranges, scaling, explosion into lines and
 * texts, and filing. Most tests start from the same small grid built by fillHostTable, change it,
 * and compare the result with numbers worked out from its position and cell sizes. In these tests
 * the position is the grid's top left corner: columns run toward larger x and rows toward smaller
 * y. Exploding hands over raw entity pointers, so a test that explodes a table must also delete
 * the parts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbtable.h"
#include "zrx/db/zdbtablestyle.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

// A 3 x 2 table of 10 x 4 cells at (100, 50).
void fillHostTable(ZcDbTable& table) {
    table.setPosition(ZcGePoint3d(100, 50, 0));
    // ASSERT_EQ returns from the function it stands in, so this helper has to return void. A
    // failure here ends the helper, not the test that called it.
    ASSERT_EQ(table.setSize(3, 2), Zcad::eOk);
    for (int r = 0; r < 3; ++r) table.setRowHeight(r, 4.0);
    for (int c = 0; c < 2; ++c) table.setColumnWidth(c, 10.0);
}

TEST(DbTable, SizesRowsAndMergedRanges) {
    ZcDbTable table;
    fillHostTable(table);
    EXPECT_EQ(table.numRows(), 3);
    EXPECT_EQ(table.numColumns(), 2);
    // Two columns of 10 make 20, and three rows of 4 make 12.
    EXPECT_DOUBLE_EQ(table.width(), 20.0);
    EXPECT_DOUBLE_EQ(table.height(), 12.0);
    EXPECT_EQ(table.setTextString(2, 1, L"x"), Zcad::eOk);
    // Rows count from 0, so with three rows index 3 is the first one outside.
    EXPECT_EQ(table.setTextString(3, 0, L"x"), Zcad::eInvalidIndex);
    EXPECT_EQ(table.setRowHeight(0, 0.0), Zcad::eInvalidInput);
    EXPECT_EQ(table.cellStyle(0, 0), CString(L"_DATA")) << "a cell names the data style";
    // The arguments are first row, last row, first column, last column: this joins row 0 across
    // columns 0 and 1.
    ASSERT_EQ(table.mergeCells(0, 0, 0, 1), Zcad::eOk);
    // Rows 0 to 1 of column 1 would share cell (0, 1) with the range just made.
    EXPECT_EQ(table.mergeCells(0, 1, 1, 1), Zcad::eInvalidInput) << "ranges never overlap";
    int minRow = -1, maxColumn = -1;
    // Asked about the range's second cell, the table still reports the bounds of the whole range.
    // Bounds the caller does not want are passed as null.
    EXPECT_TRUE(table.isMergedCell(0, 1, &minRow, nullptr, nullptr, &maxColumn));
    EXPECT_EQ(minRow, 0);
    EXPECT_EQ(maxColumn, 1);
    EXPECT_FALSE(table.isMergedCell(1, 1));

    // A row inserted above moves the range and the texts down.
    ASSERT_EQ(table.insertRows(0, 7.0), Zcad::eOk);
    // The range moves from row 0 to row 1 and the text from (2, 1) to (3, 1).
    EXPECT_EQ(table.numRows(), 4);
    EXPECT_TRUE(table.isMergedCell(1, 0));
    EXPECT_EQ(table.textString(3, 1), CString(L"x"));
    EXPECT_DOUBLE_EQ(table.rowHeight(0), 7.0);
    // The second argument is a count, not a last row: one row goes, and the text returns to row 2.
    ASSERT_EQ(table.deleteRows(1, 1), Zcad::eOk);
    EXPECT_EQ(table.numMergedRanges(), 0) << "a deleted row takes its range";
    EXPECT_EQ(table.textString(2, 1), CString(L"x"));
    // Three rows are left, so five rows starting at row 2 would run past the end.
    EXPECT_EQ(table.deleteRows(2, 5), Zcad::eInvalidInput);
}

TEST(DbTable, ScalingScalesTheGridAndTextsAboutAPoint) {
    ZcDbTable table;
    fillHostTable(table);
    // The centre of scaling is the table's own position, so the position stays and only the sizes
    // double.
    ASSERT_EQ(table.transformBy(ZcGeMatrix3d::scaling(2.0, ZcGePoint3d(100, 50, 0))), Zcad::eOk);
    EXPECT_TRUE(table.position().isEqualTo(ZcGePoint3d(100, 50, 0)));
    EXPECT_DOUBLE_EQ(table.width(), 40.0);
    EXPECT_DOUBLE_EQ(table.height(), 24.0);
    EXPECT_DOUBLE_EQ(table.textScale(), 2.0);
    ZcDbExtents extents;
    ASSERT_EQ(table.getGeomExtents(extents), Zcad::eOk);
    // The height of 24 hangs down from y = 50 to 26, and the width of 40 runs from x = 100 to 140.
    EXPECT_TRUE(extents.minPoint().isEqualTo(ZcGePoint3d(100, 26, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(ZcGePoint3d(140, 50, 0)));
}

TEST(DbTable, ExplodesIntoItsGridAndTexts) {
    ZcDbDatabase db;
    ZcDbObjectId standard;
    {
        ZcDbObjectPointer<ZcDbDictionary> nod(db.namedObjectsDictionaryId(), ZcDb::kForRead);
        ZcDbDictionary* styles = nullptr;
        ASSERT_EQ(nod->getAt(L"ACAD_TABLESTYLE", styles, ZcDb::kForRead), Zcad::eOk);
        styles->getAt(L"Standard", standard);
        // This dictionary was opened through a raw pointer and needs closing by hand, while the
        // pointer object above closes its own at the end of the block.
        styles->close();
    }
    ZcDbTable table;
    fillHostTable(table);
    table.setTableStyle(standard);
    table.mergeCells(0, 0, 0, 1);
    table.setTextString(0, 0, L"Заголовок");
    table.setAlignment(0, 0, ZcDb::kMiddleCenter);
    table.setTextString(2, 1, L"7");
    table.setAlignment(2, 1, ZcDb::kMiddleRight);
    table.setCellStyle(1, 0, L"_HEADER");
    table.setTextString(1, 0, L"H");
    // No alignment was set on this cell, so the answer comes from the style named for it; cell (2,
    // 0) below still follows the data style.
    EXPECT_EQ(table.alignment(1, 0), ZcDb::kMiddleCenter) << "as its cell style says";
    EXPECT_EQ(table.alignment(2, 0), ZcDb::kTopLeft);
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(table.explode(parts), Zcad::eOk);
    int lines = 0;
    // These pointers only alias entries of parts, through which the entities are deleted at the
    // end.
    std::vector<ZcDbText*> texts;
    for (int i = 0; i < parts.length(); ++i) {
        auto* e = static_cast<ZcDbEntity*>(parts[i]);
        if (ZcDbLine::cast(e)) ++lines;
        if (ZcDbText* t = ZcDbText::cast(e)) texts.push_back(t);
    }
    // The border (4), two inner row edges of which the merged title hides
    // none (one line each: 2) and the inner column edge of the two unmerged
    // rows (one line down both).
    EXPECT_EQ(lines, 4 + 2 + 1);
    // Only the three cells with text give one, row by row: the title, then H, then 7.
    ASSERT_EQ(texts.size(), 3u);
    // Cell (1, 0) spans x 100 to 110 and y 46 down to 42, so its middle is (105, 44).
    EXPECT_TRUE(texts[1]->alignmentPoint().isEqualTo(ZcGePoint3d(105, 44, 0)));
    EXPECT_EQ(texts[1]->horizontalMode(), ZcDb::kTextCenter);
    // Dropping H from this list leaves the title at 0 and the 7 at 1; the entity itself is still
    // in parts.
    texts.erase(texts.begin() + 1);
    // Merged, the title spans x 100 to 120 and y 50 to 46, which puts its middle at (110, 48).
    EXPECT_TRUE(texts[0]->alignmentPoint().isEqualTo(ZcGePoint3d(110, 48, 0)))
        << "the merged title's middle";
    EXPECT_EQ(texts[0]->horizontalMode(), ZcDb::kTextCenter);
    const double margin = 0.06;
    // Cell (2, 1) ends at x = 120 and spans y 42 to 38: right alignment steps back from the edge
    // by the margin, at mid height 40.
    EXPECT_TRUE(texts[1]->alignmentPoint().isEqualTo(ZcGePoint3d(120 - margin, 40, 0)));
    EXPECT_EQ(texts[1]->horizontalMode(), ZcDb::kTextRight);
    EXPECT_DOUBLE_EQ(texts[1]->height(), 0.18);
    // The array holds void pointers, so each is cast back to its entity class before it is
    // deleted.
    for (int i = 0; i < parts.length(); ++i) delete static_cast<ZcDbEntity*>(parts[i]);
}

// A table of many rows draws each unbroken edge as one line: a row's edge
// across the columns, a column's edge down the rows, broken only where a
// merged range covers it; together the lines cover every edge of every
// cell once.
TEST(DbTable, EachUnbrokenEdgeIsOneLine) {
    struct Case {
        int rows, columns;
        int mergeRow;  // the row merged across all columns, -1 for none
        // Border, inner row edges, inner column edges. Merging row 0 only shortens the 4 column
        // edges from the top, but merging row 20 cuts each in two, giving 8.
        int lines;
    } const cases[] = {
        {40, 5, -1, 4 + 39 + 4}, {40, 5, 0, 4 + 39 + 4}, {40, 5, 20, 4 + 39 + 8}, {1, 1, -1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns) + " merged " +
                     std::to_string(c.mergeRow));
        ZcDbTable table;
        ASSERT_EQ(table.setSize(c.rows, c.columns), Zcad::eOk);
        // Uneven heights and widths make the total length depend on which row is hidden, not just
        // on how many.
        for (int r = 0; r < c.rows; ++r) table.setRowHeight(r, 1.0 + r % 3);
        for (int k = 0; k < c.columns; ++k) table.setColumnWidth(k, 5.0 + k);
        if (c.mergeRow >= 0)
            ASSERT_EQ(table.mergeCells(c.mergeRow, c.mergeRow, 0, c.columns - 1), Zcad::eOk);
        ZcDbVoidPtrArray parts;
        ASSERT_EQ(table.explode(parts), Zcad::eOk);
        int lines = 0;
        double length = 0.0;
        for (int i = 0; i < parts.length(); ++i) {
            auto* e = static_cast<ZcDbEntity*>(parts[i]);
            if (auto* line = ZcDbLine::cast(e)) {
                ++lines;
                length += line->startPoint().distanceTo(line->endPoint());
            }
            delete e;
        }
        EXPECT_EQ(lines, c.lines);
        // Every row edge across the width, every column edge down the
        // height, less what the merged row hides.
        const double hidden = c.mergeRow >= 0 ? (c.columns - 1) * table.rowHeight(c.mergeRow) : 0.0;
        // For 40 x 5 the width is 35 and the height 79, so the full length is 41 * 35 + 6 * 79 =
        // 1909. Merged row 20 is 3 high and hides 4 * 3 = 12 of it, leaving 1897.
        EXPECT_NEAR(length,
                    (c.rows + 1) * table.width() + (c.columns + 1) * table.height() - hidden, 1e-9);
    }
}

TEST(DbTable, FilesItsGridAndCells) {
    ZcDbTable table;
    fillHostTable(table);
    table.mergeCells(1, 2, 0, 0);
    table.setTextString(1, 0, L"объединена");
    table.setCellStyle(0, 1, L"_HEADER");
    table.setTextRotation(0, 1, ZcDb::kDegrees090);
    table.setFlowDirection(ZcDb::kBtoT);
    ZcDbDwgFiler filer;
    ASSERT_EQ(table.dwgOutFields(&filer), Zcad::eOk);
    // The same filer is written and then read, so it has to go back to its start first.
    filer.rewind();
    ZcDbTable back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    // Reading must use up exactly what was written; a field filed by one side only would show here
    // or in the values below.
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.numRows(), 3);
    // Cell (2, 0) is the lower cell of the range, so this shows that the range itself was filed
    // and not just its text.
    EXPECT_TRUE(back.isMergedCell(2, 0));
    EXPECT_EQ(back.textString(1, 0), CString(L"объединена"));
    EXPECT_EQ(back.cellStyle(0, 1), CString(L"_HEADER"));
    EXPECT_EQ(back.textRotation(0, 1), ZcDb::kDegrees090);
    EXPECT_EQ(back.flowDirection(), ZcDb::kBtoT);
    EXPECT_TRUE(back.position().isEqualTo(ZcGePoint3d(100, 50, 0)));
}

}  // namespace

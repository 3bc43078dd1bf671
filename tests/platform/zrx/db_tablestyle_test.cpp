/*
 * Tests table styles: the Standard style a new drawing starts with, the checks on cell style names
 * and values, and filing, both of a lone style through a filer and of a style inside a whole
 * drawing. Tests that need a drawing's own style look up its id with standardTableStyleOf and then
 * open it for reading or writing. The others use a style on the stack that belongs to no database.
 */
#include <gtest/gtest.h>

#include <vector>

#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbtablestyle.h"

namespace {

// Goes from the named objects dictionary to the table style dictionary to the id of Standard, and
// leaves neither dictionary open. If either dictionary cannot be opened the answer is a null id.
ZcDbObjectId standardTableStyleOf(ZcDbDatabase& db) {
    ZcDbObjectPointer<ZcDbDictionary> nod(db.namedObjectsDictionaryId(), ZcDb::kForRead);
    if (nod.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbDictionary* styles = nullptr;
    if (nod->getAt(L"ACAD_TABLESTYLE", styles, ZcDb::kForRead) != Zcad::eOk)
        return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    styles->getAt(L"Standard", id);
    // Opened through a raw pointer, so it is closed here by hand; nod closes itself on return.
    styles->close();
    return id;
}

TEST(DbTableStyle, ANewDrawingHasTheStandardStyle) {
    ZcDbDatabase db;
    const ZcDbObjectId id = standardTableStyleOf(db);
    ASSERT_FALSE(id.isNull());
    ZcDbObjectPointer<ZcDbTableStyle> style(id, ZcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    EXPECT_EQ(style->name(), CString(L"Standard"));
    std::vector<CString> cells;
    style->getCellStyles(cells);
    // Comparing whole vectors checks the order as well as the names.
    EXPECT_EQ(cells, (std::vector<CString>{L"_TITLE", L"_HEADER", L"_DATA"}));
    for (const CString& cell : cells)
        EXPECT_EQ(style->textStyle(cell), db.textstyle()) << cell.GetString();
    EXPECT_GT(style->textHeight(L"_TITLE"), style->textHeight(L"_DATA"));
    EXPECT_GT(style->margin(ZcDb::kCellMarginLeft, L"_DATA"), 0.0);
    EXPECT_EQ(style->alignment(L"_HEADER"), ZcDb::kMiddleCenter);
    EXPECT_EQ(style->alignment(L"_DATA"), ZcDb::kTopLeft);

    // Passing false builds a database without the default contents, so the lookup has no style to
    // find.
    ZcDbDatabase empty(false);
    EXPECT_TRUE(standardTableStyleOf(empty).isNull()) << "a database to read into has none";
}

TEST(DbTableStyle, CellStylesRefuseBadValuesAndUnknownNames) {
    ZcDbTableStyle style;
    EXPECT_EQ(style.setTextHeight(2.5, L"_HEADER"), Zcad::eOk);
    EXPECT_EQ(style.textHeight(L"_header"), 2.5) << "names ignore case";
    EXPECT_EQ(style.setTextHeight(0.0, L"_HEADER"), Zcad::eInvalidInput);
    EXPECT_EQ(style.setTextHeight(-1.0, L"_HEADER"), Zcad::eInvalidInput);
    // Neither refused height has replaced the 2.5 set before.
    EXPECT_EQ(style.textHeight(L"_HEADER"), 2.5);
    EXPECT_EQ(style.setTextHeight(1.0, L"_NONE"), Zcad::eKeyNotFound);
    EXPECT_EQ(style.textHeight(L"_NONE"), style.textHeight(L"_DATA")) << "falls back to data";
    // Margins are bit flags, so one call can set several; the top margin, not in the mask, must
    // keep its own value.
    EXPECT_EQ(style.setMargin(ZcDb::kCellMarginLeft | ZcDb::kCellMarginRight, 1.5), Zcad::eOk);
    EXPECT_EQ(style.margin(ZcDb::kCellMarginLeft), 1.5);
    EXPECT_EQ(style.margin(ZcDb::kCellMarginRight), 1.5);
    EXPECT_NE(style.margin(ZcDb::kCellMarginTop), 1.5);
    EXPECT_EQ(style.setMargin(ZcDb::kCellMarginTop, -0.1), Zcad::eInvalidInput);
    // A mask of 0 selects no margin at all and is refused.
    EXPECT_EQ(style.setMargin(0, 1.0), Zcad::eInvalidInput);
    EXPECT_EQ(style.createCellStyle(L"_DATA"), Zcad::eDuplicateKey);
    EXPECT_EQ(style.createCellStyle(L"Итог"), Zcad::eOk);
    EXPECT_TRUE(style.isCellStyleInUse(L"Итог"));
    // The 1.5 was set above without naming a cell style and still reaches the new one, so that
    // call changed the data style it is made from.
    EXPECT_EQ(style.margin(ZcDb::kCellMarginLeft, L"Итог"), 1.5) << "made from the data style";
    EXPECT_EQ(style.setName(L""), Zcad::eInvalidInput);
}

TEST(DbTableStyle, FilesItsCellStyles) {
    ZcDbTableStyle style;
    style.setName(L"Ведомости");
    style.setDescription(L"для ведомостей");
    style.setTextHeight(3.5, L"_TITLE");
    style.setMargin(ZcDb::kCellMarginLeft, 1.5, L"_DATA");
    style.createCellStyle(L"Итог");
    EXPECT_EQ(style.setAlignment(ZcDb::kBottomRight, L"Итог"), Zcad::eOk);
    // The cast makes a value outside the alignments. Its refusal must leave kBottomRight in place,
    // which is what is read back at the end.
    EXPECT_EQ(style.setAlignment(static_cast<ZcDb::CellAlignment>(10), L"Итог"),
              Zcad::eInvalidInput);
    ZcDbDwgFiler filer;
    ASSERT_EQ(style.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    ZcDbTableStyle back;
    ASSERT_EQ(back.dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    EXPECT_EQ(back.name(), CString(L"Ведомости"));
    EXPECT_EQ(back.description(), CString(L"для ведомостей"));
    EXPECT_EQ(back.textHeight(L"_TITLE"), 3.5);
    EXPECT_EQ(back.margin(ZcDb::kCellMarginLeft, L"_DATA"), 1.5);
    EXPECT_TRUE(back.isCellStyleInUse(L"Итог"));
    EXPECT_EQ(back.alignment(L"Итог"), ZcDb::kBottomRight);

    // A file claiming more cell styles than it holds: an error, nothing changed.
    ZcDbDwgFiler cut;
    // The qualified call files only the base class's fields; the style's own are then written by
    // hand, ending in a count of 1000000 with no cell styles behind it.
    ASSERT_EQ(style.ZcDbObject::dwgOutFields(&cut), Zcad::eOk);
    cut.writeUInt32(1);
    cut.writeString(L"Обрыв");
    cut.writeString(L"");
    cut.writeInt32(1000000);
    cut.rewind();
    // The style already holds good data from the first reading. It must still have its old name
    // afterwards, so the name read from the broken stream may not be stored before the rest has
    // been read. Which error comes back is left open.
    EXPECT_NE(back.dwgInFields(&cut), Zcad::eOk);
    EXPECT_EQ(back.name(), CString(L"Ведомости"));
}

TEST(DbTableStyle, ADrawingKeepsItsTableStylesThroughAFile) {
    ZcDbDatabase db;
    {
        // The inner block closes the style, and so completes the change, before the drawing is
        // written.
        ZcDbObjectPointer<ZcDbTableStyle> style(standardTableStyleOf(db), ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        style->setTextHeight(4.0, L"_HEADER");
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db.writeDrawing(bytes), Zcad::eOk);
    // Started without default contents, so the Standard style found below can only come from the
    // bytes read.
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(bytes), Zcad::eOk) << loaded.lastFileError();
    ZcDbObjectPointer<ZcDbTableStyle> style(standardTableStyleOf(loaded), ZcDb::kForRead);
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    EXPECT_EQ(style->textHeight(L"_HEADER"), 4.0);
}

}  // namespace

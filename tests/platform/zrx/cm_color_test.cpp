/*
 * Checks that a colour keeps its meaning as it passes between its forms: by layer, by block,
 * palette index, RGB, localized name and colour-book entry. Conversions are tested against fixed
 * values and, for the palette, by going from index to RGB and back. Filing is tested by writing to
 * a filer, rewinding it, reading into another object and comparing the two. The date test at the
 * end uses the same round trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "zrx/cm.h"
#include "zrx/db.h"

namespace {

TEST(CmColor, ByLayerByBlockAndIndexes) {
    ZcCmColor c;
    EXPECT_TRUE(c.isByLayer());
    // Index 256 stands for by layer and 0 for by block, both outside the palette proper; 257 is
    // the first value above the range and is refused.
    EXPECT_EQ(c.colorIndex(), 256);
    ASSERT_EQ(c.setColorIndex(0), Zcad::eOk);
    EXPECT_TRUE(c.isByBlock());
    ASSERT_EQ(c.setColorIndex(5), Zcad::eOk);
    EXPECT_TRUE(c.isByACI());
    EXPECT_EQ(c.colorIndex(), 5);
    EXPECT_EQ(c.setColorIndex(257), Zcad::eInvalidInput);
    EXPECT_EQ(c.colorIndex(), 5) << "a refused index leaves the colour";
}

// Worked palette values of the host's 256 colours.
TEST(CmColor, PaletteMatchesTheHostsColours) {
    struct Case {
        int index;
        int r, g, b;
    } cases[] = {
        {1, 255, 0, 0},      {2, 255, 255, 0},     {3, 0, 255, 0},      {5, 0, 0, 255},
        {7, 255, 255, 255},  {8, 128, 128, 128},   {9, 192, 192, 192},  {10, 255, 0, 0},
        {11, 255, 127, 127}, {12, 204, 0, 0},      {13, 204, 102, 102}, {21, 255, 159, 127},
        {30, 255, 127, 0},   {50, 255, 255, 0},    {130, 0, 255, 255},  {170, 0, 0, 255},
        {250, 51, 51, 51},   {255, 255, 255, 255},
    };
    for (const Case& c : cases) {
        // A COLORREF holds red in its lowest byte: index 30, with 255, 127, 0, is 0x007FFF. The
        // value from lookUpRGB used further down is the other way round, with red in bits 16 to
        // 23.
        COLORREF rgb = zcedGetRGB(c.index);
        EXPECT_EQ(int(rgb & 0xFF), c.r) << c.index;
        EXPECT_EQ(int((rgb >> 8) & 0xFF), c.g) << c.index;
        EXPECT_EQ(int((rgb >> 16) & 0xFF), c.b) << c.index;
    }
}

TEST(CmColor, TrueColourAnswersItsNearestIndex) {
    ZcCmColor c;
    c.setRGB(250, 2, 3);
    EXPECT_TRUE(c.isByColor());
    EXPECT_EQ(c.red(), 250);
    // The nearest palette colour is 255, 0, 0, which both index 1 and index 10 have; the answer is
    // the lower one.
    EXPECT_EQ(c.colorIndex(), 1);
    for (int i = 1; i < 256; ++i) {
        std::uint32_t rgb = ZcCmEntityColor::lookUpRGB(std::uint8_t(i));
        std::uint8_t back = ZcCmEntityColor::lookUpACI(std::uint8_t(rgb >> 16),
                                                       std::uint8_t(rgb >> 8), std::uint8_t(rgb));
        // Colours are compared rather than indexes because the palette repeats itself: 10 has the
        // same RGB as 1, so the index found may differ from the one started with.
        EXPECT_EQ(ZcCmEntityColor::lookUpRGB(back), rgb)
            << "index " << i << " finds a colour of its own RGB";
    }
}

TEST(CmColor, NamesInBothLanguages) {
    const ZCHAR* names[9];
    ASSERT_TRUE(zccmGetLocalizedColorNames(names));
    EXPECT_STREQ(names[0], L"ПоБлоку");
    EXPECT_STREQ(names[1], L"Красный");
    EXPECT_STREQ(names[8], L"ПоСлою");
    // Names match in either language and any letter case, and blanks around a number are ignored.
    // A number out of range, an unknown name and an empty text are refused.
    struct Case {
        const wchar_t* text;
        bool ok;
        int index;
    } cases[] = {{L"red", true, 1},      {L"КРАСНЫЙ", true, 1}, {L"bylayer", true, 256},
                 {L"ПоБлоку", true, 0},  {L" 42 ", true, 42},   {L"257", false, 0},
                 {L"розовый", false, 0}, {L"", false, 0}};
    for (const Case& c : cases) {
        ZcCmColor color;
        EXPECT_EQ(zccmGetColorFromACIName(color, c.text), c.ok) << std::wstring(c.text).size();
        if (c.ok) {
            EXPECT_EQ(color.colorIndex(), c.index);
        }
    }
}

TEST(CmColor, RgbNamesAndColourBooks) {
    ZcCmColor c;
    ASSERT_TRUE(zccmGetColorFromRGBName(c, L"10, 20,30"));
    // The description is built from the parsed numbers, so the blank typed before 20 is gone.
    EXPECT_EQ(c.getDescription(), L"10,20,30");
    EXPECT_FALSE(zccmGetColorFromRGBName(c, L"10,20"));
    EXPECT_FALSE(zccmGetColorFromRGBName(c, L"10,20,300"));
    // The books are the process's: a book of its own for each run of the test.
    static int run = 0;
    const std::wstring n = std::to_wstring(++run);
    EXPECT_FALSE(zccmGetColorFromColorBookName(c, (L"BOOK" + n).c_str(), L"Sky"));
    zccmRegisterColorBookColor((L"BOOK" + n).c_str(), L"Sky", 100, 150, 255);
    ASSERT_TRUE(zccmGetColorFromColorBookName(c, (L"book" + n).c_str(), L"SKY"));
    EXPECT_EQ(c.blue(), 255);
    // The lookup ignores letter case, but the colour keeps the names as the caller typed them, not
    // as they were registered.
    EXPECT_EQ(std::wstring(c.bookName()), L"book" + n);
    EXPECT_EQ(c.getColorNameForDisplay(), L"book" + n + L"$SKY");
}

TEST(CmColor, FilesAndReadsBackEveryKind) {
    // The first kind is left at its default, by layer, so the loop covers that as well.
    ZcCmColor kinds[4];
    kinds[1].setColorIndex(0);
    kinds[2].setColorIndex(143);
    kinds[3].setRGB(1, 2, 3);
    kinds[3].setNames(L"Имя", L"Книга");
    for (const ZcCmColor& k : kinds) {
        ZcDbDwgFiler f(ZcDb::kCopyFiler);
        k.dwgOut(&f);
        f.rewind();
        ZcCmColor back;
        // Starts from a colour that none of the kinds has, so a read that changed nothing could
        // not pass as equal.
        back.setColorIndex(9);
        ASSERT_EQ(back.dwgIn(&f), Zcad::eOk);
        EXPECT_TRUE(back == k);
    }
}

// The colour-book names live apart from the colour: copies and moves
// carry them, each copy its own, and a change of colour drops them.
TEST(CmColor, CopiesCarryTheirOwnNames) {
    ZcCmColor named;
    named.setRGB(10, 20, 30);
    ASSERT_EQ(named.setNames(L"Небо", L"Книга"), Zcad::eOk);
    ZcCmColor copy(named);
    EXPECT_TRUE(copy == named);
    EXPECT_STREQ(copy.colorName(), L"Небо");
    // This compares addresses, not text: each object must hold its own string, or the change to
    // the source below would reach the copy.
    EXPECT_NE(copy.colorName(), named.colorName());
    ZcCmColor assigned;
    assigned = named;
    EXPECT_TRUE(assigned == named);
    named.setColorIndex(5);
    EXPECT_FALSE(named.hasColorName());
    EXPECT_FALSE(named.hasBookName());
    EXPECT_EQ(named.colorName(), nullptr);
    EXPECT_STREQ(copy.bookName(), L"Книга");
    // The description puts the book before the colour name, the reverse of the argument order of
    // setNames.
    EXPECT_EQ(copy.getDescription(), L"Книга, Небо");
    ZcCmColor moved(std::move(assigned));
    EXPECT_TRUE(moved == copy);
    // A book without a colour name is kept; two empty names are none.
    moved.setNames(nullptr, L"Книга");
    EXPECT_FALSE(moved.hasColorName());
    EXPECT_TRUE(moved.hasBookName());
    // The RGB is still the same in both, so names count in the comparison.
    EXPECT_FALSE(moved == copy);
    moved.setNames(L"", L"");
    ZcCmColor plain;
    plain.setRGB(10, 20, 30);
    // Empty names must be stored as no names at all, or this colour would differ from one that
    // never had any.
    EXPECT_TRUE(moved == plain);
    EXPECT_LE(sizeof(ZcCmColor), 3 * sizeof(void*));  // a few words in every entity
}

TEST(DbDate, JulianDayTimeAndFiling) {
    ZcDbDate d;
    // The arguments run month, day, year.
    d.setDate(12, 13, 2026);
    d.setTime(14, 5, 9, 250);
    // Day 2451545 is 1 January 2000, and 13 December 2026 comes 9843 days later, which gives
    // 2461388.
    EXPECT_EQ(d.julianDay(), 2461388);
    EXPECT_EQ(d.year(), 2026);
    EXPECT_EQ(d.month(), 12);
    EXPECT_EQ(d.day(), 13);
    EXPECT_EQ(d.minute(), 5);
    EXPECT_EQ(d.millisecond(), 250);
    ZcDbDwgFiler f;
    d.dwgOut(&f);
    f.rewind();
    ZcDbDate back;
    ASSERT_EQ(back.dwgIn(&f), Zcad::eOk);
    EXPECT_TRUE(back == d);
}

}  // namespace

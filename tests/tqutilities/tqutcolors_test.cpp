/*
 * Checks how colour text, ZcCmColor values and filter lists turn into one another. Text goes
 * through tqedStringToColor and is judged by the kind and index of the colour it yields; filter
 * lists are flattened by codes() to compare their group codes in order, then single nodes are read
 * for their values. The lists are heap chains that the test releases with zcutRelRb.
 */
#include "tqutilities/tqutcolors.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Named {
    const wchar_t* text;
    int index;
};

TEST(StringToColor, WordsInEveryLanguageAndIndexes) {
    // The two fallbacks differ: a number past 256 ends at index 0, even with letters behind it,
    // while a word that names no colour ends at 256.
    const Named cases[] = {
        {L"ПОСЛОЮ", 256}, {L"bylayer", 256}, {L"BYLAYER", 256}, {L"256", 256},
        {L"ByBlock", 0},  {L"0", 0},         {L"ПОБЛОКУ", 0},   {L"red", 1},
        {L"RED", 1},      {L"красный", 1},   {L"КРАСНЫЙ", 1},   {L"фиолетовый", 6},
        {L"257", 0},      {L"257abc", 0},    {L"42", 42},       {L"nonsense", 256},
    };
    for (const Named& c : cases) {
        const ZcCmColor color = tqedStringToColor(c.text);
        EXPECT_TRUE(color.isByACI() || color.isByLayer() || color.isByBlock());
        EXPECT_EQ(color.colorIndex(), c.index) << CString(c.text).GetLength();
    }
    // Slots are addressed by colour number, so the name in slot 5 must parse back to 5.
    const ZCHAR* localized[9] = {};
    ASSERT_TRUE(zccmGetLocalizedColorNames(localized));
    EXPECT_EQ(tqedStringToColor(localized[5]).colorIndex(), 5);
}

TEST(StringToColor, TrueColoursAndColourBooks) {
    const ZcCmColor rgb = tqedStringToColor(L"10,20,30");
    ASSERT_TRUE(rgb.isByColor());
    EXPECT_EQ(rgb.red(), 10);
    EXPECT_EQ(rgb.blue(), 30);

    zccmRegisterColorBookColor(L"TESTBOOK", L"Sand", 200, 180, 120);
    const ZcCmColor sand = tqedStringToColor(L"TESTBOOK|Sand");
    ASSERT_TRUE(sand.hasBookName());
    EXPECT_EQ(sand.green(), 180);
    EXPECT_EQ(tqedColorToString(sand), CString(L"TESTBOOK|Sand"));
    EXPECT_EQ(tqedStringToColor(tqedColorToString(sand)), sand);
    EXPECT_EQ(tqedStringToColor(L"NOBOOK|Sand").colorIndex(), 256);
}

std::vector<int> codes(const resbuf* rb) {
    std::vector<int> v;
    for (; rb; rb = rb->rbnext) v.push_back(rb->restype);
    return v;
}

TEST(ResbufByTrueColor, ATrueColourAloneOrTheIndexTestAfterAGivenList) {
    ZcCmColor rgb;
    rgb.setRGB(1, 2, 3);
    resbuf* alone = tqedResbufByTrueColor(rgb);
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(codes(alone), std::vector<int>{420});
    // Red sits in the high byte: 1, 2, 3 pack to 0x010203.
    EXPECT_EQ(alone->resval.rlong, 0x010203);
    zcutRelRb(alone);

    resbuf* given = zcutBuildList(8, L"Roads", 0);
    // The new nodes are appended to the given chain and its head is returned, so one release at
    // the end frees both.
    resbuf* list = tqedResbufByTrueColor(tqutConvertColorIndex(3), given);
    ASSERT_EQ(list, given);
    EXPECT_EQ(codes(list), (std::vector<int>{8, 62, -4, -4, 420, -4}));
    EXPECT_EQ(list->rbnext->resval.rint, 3);
    EXPECT_STREQ(list->rbnext->rbnext->resval.rstring, L"<NOT");
    EXPECT_STREQ(list->rbnext->rbnext->rbnext->rbnext->rbnext->resval.rstring, L"NOT>");
    zcutRelRb(list);

    EXPECT_EQ(tqedGetAcCmColor(7), tqutConvertColorIndex(7));
}

}  // namespace

/*
 * Checks GUIDs as text and as values: printing, parsing with a distinct result for each kind of
 * fault, and creation. The creation test feeds every new GUID back through printing and parsing,
 * so it relies on the behaviour the first two tests establish.
 */
#include "wincore/guid.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Guid, TextFormIsBracedUpperCaseAndThirtyEightCharacters) {
    GUID g = {0x6B29FC40, 0xCA47, 0x1067, {0xB3, 0x1D, 0x00, 0xDD, 0x01, 0x06, 0x62, 0xDA}};
    EXPECT_EQ(wc::guidToString(g), L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    // Room for 38 characters and the terminator, which the returned count includes; one element
    // less gives 0.
    wchar_t buf[39];
    EXPECT_EQ(StringFromGUID2(g, buf, 39), 39);
    EXPECT_STREQ(buf, L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_EQ(StringFromGUID2(g, buf, 38), 0);
    EXPECT_EQ(wc::guidToString(GUID_NULL), L"{00000000-0000-0000-0000-000000000000}");
}

TEST(Guid, ParsingRoundTripsAndNamesTheFault) {
    GUID g{};
    ASSERT_EQ(wc::parseGuid(L"{6b29fc40-ca47-1067-b31d-00dd010662da}", g), wc::GuidParse::Ok);
    EXPECT_EQ(g.Data1, 0x6B29FC40u);
    EXPECT_EQ(g.Data2, 0xCA47u);
    EXPECT_EQ(g.Data3, 0x1067u);
    EXPECT_EQ(g.Data4[0], 0xB3);
    EXPECT_EQ(g.Data4[7], 0xDA);
    GUID untouched = GUID_NULL;
    // The misplaced hyphen row moves the first hyphen to the end, which keeps the length at 38 and
    // the braces in place, so only the hyphen check can reject it.
    struct {
        const wchar_t* text;
        wc::GuidParse fault;
    } bad[] = {
        {L"6B29FC40-CA47-1067-B31D-00DD010662DA", wc::GuidParse::WrongLength},
        {L"(6B29FC40-CA47-1067-B31D-00DD010662DA)", wc::GuidParse::MissingBraces},
        {L"{6B29FC40CA47-1067-B31D-00DD010662DA-}", wc::GuidParse::MisplacedHyphen},
        {L"{6B29FC40-CA47-1067-B31D-00DD010662DX}", wc::GuidParse::NotHexadecimal},
        {L"{ЖB29FC40-CA47-1067-B31D-00DD010662DA}", wc::GuidParse::NotHexadecimal},
        {L"", wc::GuidParse::WrongLength},
    };
    for (const auto& b : bad) {
        EXPECT_EQ(wc::parseGuid(b.text, untouched), b.fault) << static_cast<const void*>(b.text);
        // A failed parse must leave the caller's GUID as it was.
        EXPECT_EQ(untouched, GUID_NULL);
    }
}

TEST(Guid, CreatedGuidsAreVersionFourDistinctAndReproducibleWhenSeeded) {
    std::set<GUID> seen;
    for (int i = 0; i < 1000; ++i) {
        GUID g;
        ASSERT_EQ(CoCreateGuid(&g), 0);
        // The top four bits of Data3 hold the version, and the top two bits of Data4[0] hold the
        // variant, binary 10.
        EXPECT_EQ(g.Data3 >> 12, 4);
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
        GUID back{};
        ASSERT_EQ(wc::parseGuid(wc::guidToString(g), back), wc::GuidParse::Ok);
        EXPECT_EQ(back, g);
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 1000u);
    // Seeding again with the same number restarts the sequence, so both first GUIDs agree.
    wc::seedGuids(42);
    GUID a = wc::createGuid();
    wc::seedGuids(42);
    GUID b = wc::createGuid();
    EXPECT_EQ(a, b);
    wc::seedGuids(0);
    EXPECT_NE(CoCreateGuid(nullptr), 0);
}

}  // namespace

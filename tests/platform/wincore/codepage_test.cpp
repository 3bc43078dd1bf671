#include "wincore/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(CodePage, Cp1251RoundTripsEveryDefinedByte) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (b != 0x98) all.push_back(static_cast<char>(b));  // 0x98 has no character in 1251
    std::wstring wide = wc::fromCp1251(all);
    ASSERT_EQ(wide.size(), all.size());
    EXPECT_EQ(wc::toCp1251(wide), all);
}

TEST(CodePage, Cp1251MapsTheRussianAlphabet) {
    // А..я are C0..FF; Ё is A8 and ё is B8; № is B9.
    for (int i = 0; i < 64; ++i) {
        std::string byte(1, static_cast<char>(0xC0 + i));
        EXPECT_EQ(wc::fromCp1251(byte), std::wstring(1, static_cast<wchar_t>(0x410 + i)));
    }
    EXPECT_EQ(wc::fromCp1251("\xA8\xB8\xB9"), L"Ёё№");
    EXPECT_EQ(wc::toCp1251(L"Ёлка №5"),
              "\xA8\xEB\xEA\xE0 \xB9"
              "5");
    // Characters outside the page become '?', as Windows' conversion does.
    EXPECT_EQ(wc::toCp1251(L"a中b"), "a?b");
}

TEST(CodePage, Utf8IsStrictAboutMalformedInput) {
    EXPECT_EQ(wc::fromUtf8("Ось \xF0\x9F\x98\x80"), L"Ось \U0001F600");
    EXPECT_TRUE(wc::isValidUtf8("Ось"));
    const char* bad[] = {"\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xFF", "\xD0"};
    for (const char* b : bad) {
        EXPECT_FALSE(wc::isValidUtf8(b)) << b;
        EXPECT_NE(wc::fromUtf8(b).find(L'\xFFFD'), std::wstring::npos);
    }
    EXPECT_EQ(wc::toUtf8(L"Ось \U0001F600"), "Ось \xF0\x9F\x98\x80");
    EXPECT_EQ(wc::fromNarrow("\xCE\xF1\xFC"), L"Ось");  // not UTF-8: read as 1251
    EXPECT_EQ(wc::fromNarrow("Ось"), L"Ось");
}

// Decoding into a buffer that holds a longer text before: the old text
// leaves nothing behind, malformed bytes decode one by one as U+FFFD, and
// the characters are those of the whole-text decoding.
TEST(CodePage, Utf8DecodedIntoABufferReplacesItsText) {
    struct Case {
        const char* bytes;
        std::wstring text;
    };
    const Case cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"Дорога \xF0\x9F\x98\x80 5", L"Дорога \U0001F600 5"},
        {"a\xC0\xAF"
         "b",
         L"a\xFFFD\xFFFD"
         L"b"},
        {"\xE2\x82", L"\xFFFD\xFFFD"},
        {"x\xD0", L"x\xFFFD"},
    };
    std::wstring buffer = L"a much longer text that was there before the decoding";
    for (const Case& c : cases) {
        wc::assignFromUtf8(buffer, c.bytes);
        EXPECT_EQ(buffer, c.text) << c.bytes;
        EXPECT_EQ(buffer, wc::fromUtf8(c.bytes)) << c.bytes;
    }
}

TEST(CodePage, Utf16UsesSurrogatePairsAboveTheBasicPlane) {
    std::u16string u = wc::toUtf16(L"Ж\U0001F600");
    ASSERT_EQ(u.size(), 3u);
    EXPECT_EQ(u[1], 0xD83D);
    EXPECT_EQ(u[2], 0xDE00);
    EXPECT_EQ(wc::fromUtf16(u), L"Ж\U0001F600");
    EXPECT_EQ(wc::fromUtf16(u"\xD800x"), L"\xFFFDx");
    EXPECT_EQ(wc::toUtf16leBytes(L"Ж"), std::string("\x16\x04", 2));
    EXPECT_EQ(wc::fromUtf16leBytes(std::string("\x16\x04\x41", 3)), L"Ж");
}

TEST(CodePage, AByteOrderMarkWinsOverTheDefault) {
    struct {
        std::string bytes;
        wc::TextEncoding found;
        const wchar_t* text;
    } cases[] = {
        {"\xCE\xF1\xFC", wc::TextEncoding::Cp1251, L"Ось"},
        {"\xEF\xBB\xBF\xD0\x9E\xD1\x81\xD1\x8C", wc::TextEncoding::Utf8, L"Ось"},
        {std::string("\xFF\xFE\x1E\x04\x41\x04\x4C\x04", 8), wc::TextEncoding::Utf16le, L"Ось"},
        {"", wc::TextEncoding::Cp1251, L""},
    };
    for (const auto& c : cases) {
        wc::TextEncoding found{};
        EXPECT_EQ(wc::decodeText(c.bytes, wc::TextEncoding::Cp1251, &found), c.text);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(wc::encodeText(c.text, c.found, true), c.bytes);
    }
    EXPECT_EQ(wc::decodeText("Ось", wc::TextEncoding::Utf8), L"Ось");
}

}  // namespace

namespace {

TEST(CodePage, AUtf8MarkIsSkippedAndAUtf16MarkIsNamed) {
    struct {
        std::string bytes;
        std::string text;
        bool utf16;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "ECHO x",
         "ECHO x", false},
        {"ECHO x", "ECHO x", false},
        {"\xEF\xBB\xBF", "", false},
        {"\xEF\xBB", "\xEF\xBB", false},
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF", false},
        {"\xFF\xFE"
         "E\0",
         "\xFF\xFE"
         "E",
         true},
        {std::string("\xFE\xFF\0E", 4), std::string("\xFE\xFF\0E", 4), true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wc::withoutUtf8Bom(c.bytes), c.text);
        EXPECT_EQ(wc::startsWithUtf16Bom(c.bytes), c.utf16);
    }
}

// UTF-16 without its mark is known by its first line that holds anything
// with that line's end, whether the line holds one character or many, Latin
// or not, little- or big-endian, after blank lines or not; UTF-8 text of any
// script is not taken for it.
TEST(CodePage, Utf16WithoutItsMarkIsKnownByItsFirstLine) {
    const struct {
        std::wstring text;
        bool asUtf16;  // the text's own bytes in UTF-16 are known
    } texts[] = {
        {L"x\n0 0\n", true},    {L"#\r\n0 0\r\n", true},
        {L"Ж\n0 0\n", true},    {L"Ж\r\n0 0\r\n", true},
        {L"\n\nЖ\n", true},     {L"\r\n#\r\n", true},
        {L"0 0 100.5\n", true}, {L"Ось трассы\n", true},
        {L"x", false},  // one character and no line end: a stray zero as well
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(wc::toUtf8(t.text));
        const std::string little = wc::toUtf16leBytes(t.text);
        std::string big = little;
        for (std::size_t i = 0; i + 1 < big.size(); i += 2) std::swap(big[i], big[i + 1]);
        EXPECT_EQ(wc::isUtf16Text(little), t.asUtf16);
        EXPECT_EQ(wc::isUtf16Text(big), t.asUtf16);
        // With its mark it is UTF-16 whatever it holds.
        EXPECT_TRUE(wc::isUtf16Text("\xFF\xFE" + little));
        EXPECT_TRUE(wc::isUtf16Text("\xFE\xFF" + big));
        // In UTF-8 it is not.
        EXPECT_FALSE(wc::isUtf16Text(wc::toUtf8(t.text)));
        EXPECT_FALSE(wc::isUtf16Text("\xEF\xBB\xBF" + wc::toUtf8(t.text)));
    }
    // Nothing, blank lines, and UTF-8 with a stray zero byte that is not a
    // line end's unit.
    for (const std::string& bytes : {std::string(), std::string("\n\r\n"),
                                     std::string("ECHO\0 x\n", 8), std::string("Ж\n0\0 0\n", 8)})
        EXPECT_FALSE(wc::isUtf16Text(bytes)) << testing::PrintToString(bytes);
}

}  // namespace

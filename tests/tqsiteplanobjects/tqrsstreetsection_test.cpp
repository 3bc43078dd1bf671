// Street sections: lookups by name and clamped band colours, the set's part
// of a drawing record, and the street-section file byte for byte, with the
// files it refuses and what it keeps of them.
#include "tqsiteplanobjects/tqrsstreetsection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using SectionBand = TqRsStreetSection::TqBand;
using OneSection = TqRsStreetSection::COneSection;
using SectionBytes = std::vector<unsigned char>;

ZcCmColor sectionIndexColor(int index) {
    ZcCmColor color;
    color.setColorIndex(static_cast<std::int16_t>(index));
    return color;
}

ZcCmColor sectionTrueColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    ZcCmColor color;
    color.setRGB(r, g, b);
    return color;
}

// The order here is width, slope, colour, while the file stores colour, slope, width. Keep the two
// apart when adding expected bytes.
SectionBand sectionBand(double width, double slope, const ZcCmColor& color, std::int32_t code = 0,
                        const wchar_t* first = L"", const wchar_t* second = L"") {
    SectionBand b;
    b.width = width;
    b.slope = slope;
    b.color = color;
    b.code = code;
    b.firstText = first;
    b.secondText = second;
    return b;
}

// "Main": carriageway 3.5 (2 %) and pavement 1.5 (red) on the left, one
// band of 3 on the right; "Lane": three left bands, none on the right.
OneSection sectionMainSection() {
    // Mixes what the formats must carry: Cyrillic and empty texts, a negative slope, indexed
    // colours on the left and a true colour on the right, and a different code in each band.
    OneSection s;
    s.name = L"Main";
    s.secondText = L"Главная";
    s.leftBands = {sectionBand(3.5, 0.02, sectionIndexColor(8), 11, L"проезд", L"a"),
                   sectionBand(1.5, -0.01, sectionIndexColor(1), 12, L"тротуар", L"")};
    s.rightBands = {sectionBand(3.0, 0.02, sectionTrueColor(10, 20, 30), 13, L"", L"b")};
    return s;
}

// Bands with code 0 and empty texts, and an empty right side. Its three left bands against the two
// of "Main" let a test tell by count which section it has.
OneSection sectionLaneSection() {
    OneSection s;
    s.name = L"Lane";
    s.leftBands = {sectionBand(2.0, 0.0, sectionIndexColor(2)),
                   sectionBand(1.0, 0.0, sectionIndexColor(3)),
                   sectionBand(0.5, 0.05, sectionIndexColor(4))};
    return s;
}

// "Main" is at index 0 and "Lane" at index 1; the tests below rely on these places.
TqRsStreetSection sectionTwoSections() {
    TqRsStreetSection set;
    set.appendSection(sectionMainSection());
    set.appendSection(sectionLaneSection());
    return set;
}

void sectionExpectSameBands(const std::vector<SectionBand>& read,
                            const std::vector<SectionBand>& wanted) {
    // Must stop here when the sizes differ, or the loop would read past the shorter list. ASSERT
    // leaves this helper alone, and the calling test goes on.
    ASSERT_EQ(read.size(), wanted.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        // Doubles are compared exactly, since they are stored as raw values and not by way of
        // text, so no rounding is expected.
        EXPECT_EQ(read[i].width, wanted[i].width) << i;
        EXPECT_EQ(read[i].slope, wanted[i].slope) << i;
        EXPECT_EQ(read[i].code, wanted[i].code) << i;
        EXPECT_EQ(read[i].firstText, wanted[i].firstText) << i;
        EXPECT_EQ(read[i].secondText, wanted[i].secondText) << i;
        EXPECT_EQ(read[i].color.color(), wanted[i].color.color()) << i;
    }
}

void sectionExpectSameSection(const OneSection& read, const OneSection& wanted) {
    EXPECT_EQ(read.name, wanted.name);
    EXPECT_EQ(read.secondText, wanted.secondText);
    sectionExpectSameBands(read.leftBands, wanted.leftBands);
    sectionExpectSameBands(read.rightBands, wanted.rightBands);
}

// The archive's forms, written out here from the file's description: texts
// as 0xFF, the Unicode marker 0xFFFE, a length byte and UTF-16LE units.
struct SectionGolden {
    SectionBytes bytes;
    // The text "Ул", for example, becomes FF FE FF 02 23 04 3B 04: marker, length in units, then
    // each unit with its low byte first. The length must fit one byte below 0xFF; a longer text
    // fails the test and adds nothing.
    void text(const std::u16string& s) {
        ASSERT_LT(s.size(), 0xFFu);
        bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, static_cast<unsigned char>(s.size())});
        for (char16_t c : s) {
            bytes.push_back(static_cast<unsigned char>(c & 0xFF));
            bytes.push_back(static_cast<unsigned char>(c >> 8));
        }
    }
    template <class T>
    void value(T v) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        bytes.insert(bytes.end(), raw, raw + sizeof(T));
    }
    // 70 bytes in all: 4 for the marker and length, 58 for the 29 characters, and 8 for the
    // version as a double.
    void header() {
        text(u"Velmora Street sections File.");
        value(1.0);
    }
};

// Carries one unit over for each character and keeps its low 16 bits, which is enough for the
// colour texts it is used on.
std::u16string sectionUtf16(const CString& text) {
    std::u16string out;
    for (int i = 0; i < text.GetLength(); ++i) out.push_back(static_cast<char16_t>(text[i]));
    return out;
}

// The test's name is part of the path, so tests do not share a file. The file is removed before
// the test as well as after, in case a run that was cut short left one behind.
struct StreetSectionFile : ::testing::Test {
    std::string path;
    void SetUp() override {
        path = ::testing::TempDir() + "street_sections_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
        std::remove(path.c_str());
    }
    void TearDown() override { std::remove(path.c_str()); }
    // Widens byte by byte, which is right for a path in plain ASCII.
    CString widePath() const { return CString(std::wstring(path.begin(), path.end()).c_str()); }
    // A file that is not there reads as no bytes, so a comparison with expected bytes then fails
    // instead of stopping the test.
    SectionBytes bytes() const {
        std::ifstream in(path, std::ios::binary);
        return SectionBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void writeBytes(const SectionBytes& data) const {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data()),
                  static_cast<std::streamsize>(data.size()));
    }
    // A copy made by the constructor has no path, so load and save through the set given here and
    // not through a copy of it.
    TqRsStreetSection atPath() const {
        TqRsStreetSection set;
        set.setFilePath(widePath());
        return set;
    }
};

// ---- The set

TEST(StreetSection, ANewSetHasNoSectionsAndNoFileAndCopiesHaveNoPath) {
    TqRsStreetSection fresh;
    EXPECT_EQ(fresh.numSections(), 0);
    EXPECT_EQ(fresh.ownerDbObject(), nullptr);
    // Without a path there is nothing to load or save.
    EXPECT_TRUE(fresh.filePath().IsEmpty());
    EXPECT_EQ(fresh.Save(), 0);
    EXPECT_EQ(fresh.Load(), 0);

    TqRsStreetSection named = sectionTwoSections();
    named.setFilePath(L"/tmp/kept.dat");
    // Because the copy starts without a path, saving it gives 0 as above and cannot write over the
    // file of the set it came from.
    const TqRsStreetSection copy(named);
    EXPECT_EQ(copy.numSections(), 2);
    EXPECT_TRUE(copy.filePath().IsEmpty());
    // Assignment takes the sections and keeps the own path.
    TqRsStreetSection assigned;
    assigned.setFilePath(L"/tmp/own.dat");
    assigned = named;
    EXPECT_EQ(assigned.numSections(), 2);
    EXPECT_EQ(assigned.filePath(), CString(L"/tmp/own.dat"));
    sectionExpectSameSection(assigned.getSectionAt(0), sectionMainSection());
}

TEST(StreetSection, NamesAreFoundWithoutRegardToCaseAndNeverRepeat) {
    TqRsStreetSection set;
    // The section named "MAIN" holds the three left bands of "Lane", while the later "main" would
    // bring two. Finding three at index 1 afterwards shows that the refused section changed
    // nothing.
    OneSection upper = sectionLaneSection();
    upper.name = L"MAIN";
    EXPECT_EQ(set.appendSection(sectionLaneSection()), 0);
    EXPECT_EQ(set.appendSection(upper), 1);
    OneSection lower = sectionMainSection();
    lower.name = L"main";
    // The existing section's index, nothing added and nothing changed.
    EXPECT_EQ(set.appendSection(lower), 1);
    EXPECT_EQ(set.numSections(), 2);
    EXPECT_EQ(set.getSectionAt(1).leftBands.size(), 3u);
    EXPECT_EQ(set.getSectionByName(L"mAiN"), 1);
    EXPECT_EQ(set.getSectionByName(L"lane"), 0);
    EXPECT_EQ(set.getSectionByName(L"none"), -1);
}

TEST(StreetSection, SetAndRemoveKeepToTheSectionsThereAre) {
    TqRsStreetSection set = sectionTwoSections();
    // Puts in a section whose name is already held at index 0: unlike appendSection, setting by
    // index does not turn a repeated name away.
    set.setSectionAt(sectionMainSection(), 1);
    sectionExpectSameSection(set.getSectionAt(1), sectionMainSection());
    set.setSectionAt(sectionLaneSection(), 2);  // past the end: nothing
    set.removeSectionAt(-1);
    EXPECT_EQ(set.numSections(), 2);
    // The later section moves down to index 0, so an index kept from before a removal no longer
    // fits.
    set.removeSectionAt(0);
    ASSERT_EQ(set.numSections(), 1);
    sectionExpectSameSection(set.getSectionAt(0), sectionMainSection());
    // An index past the end gives a section with an empty name instead of failing.
    EXPECT_TRUE(set.getSectionAt(3).name.IsEmpty());
}

TEST(StreetSection, BandColoursClampTheSectionAndTheBand) {
    const TqRsStreetSection set = sectionTwoSections();
    // A nonzero left picks the left bands. In the first case section 5 becomes 1 and band 9
    // becomes 2, giving colour 4. In the third, band -3 becomes 0, and in the last, band 7 becomes
    // the single right band.
    struct Case {
        int section, band, left;
        ZcCmColor color;
    } cases[] = {
        // Second section, third (last) left band.
        {5, 9, 1, sectionIndexColor(4)},         {1, 0, 1, sectionIndexColor(2)},
        {0, -3, 1, sectionIndexColor(8)},        {0, 1, 1, sectionIndexColor(1)},
        {0, 7, 0, sectionTrueColor(10, 20, 30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(set.getBandColor(c.section, c.band, c.left).color(), c.color.color())
            << c.section << " " << c.band << " " << c.left;
    // No right bands in the second section, and no sections at all.
    EXPECT_EQ(set.getBandColor(1, 0, 0), ZcCmColor());
    EXPECT_EQ(TqRsStreetSection().getBandColor(0, 0, 1), ZcCmColor());
}

// ---- The drawing record

TEST(StreetSection, TheRecordReadsBackBandForBand) {
    const TqRsStreetSection set = sectionTwoSections();
    ZcDbDwgFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsStreetSection read;
    // Held beforehand to show that reading replaces the sections: if it added to them, the count
    // would not be 2.
    read.appendSection(sectionMainSection());
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    // The whole record must be used up, or whatever is stored after the set in a drawing would be
    // read from the wrong place.
    EXPECT_TRUE(filer.atEnd());
    ASSERT_EQ(read.numSections(), 2);
    sectionExpectSameSection(read.getSectionAt(0), sectionMainSection());
    sectionExpectSameSection(read.getSectionAt(1), sectionLaneSection());
}

TEST(StreetSection, ARecordWithAnImpossibleCountIsRefusedKeepingTheSectionsHeld) {
    struct Case {
        const char* what;
        std::uint32_t sections, secondLeftBands;
    } cases[] = {
        // Refused before any section is read.
        {"section count", 0x7FFFFFFF, 0},
        // Refused after the first section was read whole.
        {"band count of the second section", 2, 0xFFFFFFF0},
    };
    // The record is written by hand: the section count, then for each section its name, second
    // text and band counts. Section "A" has no bands on either side, so its two zero counts
    // complete it.
    for (const Case& c : cases) {
        ZcDbDwgFiler filer;
        filer.writeUInt32(c.sections);
        filer.writeString(L"A");
        filer.writeString(L"");
        filer.writeUInt32(0);
        filer.writeUInt32(0);
        filer.writeString(L"B");
        filer.writeString(L"");
        filer.writeUInt32(c.secondLeftBands);
        // Room enough after it for a second section's least bytes.
        filer.writeString(L"padding padding padding padding");
        filer.rewind();
        TqRsStreetSection read;
        read.appendSection(sectionLaneSection());
        EXPECT_NE(read.dwgInFields(&filer), Zcad::eOk) << c.what;
        // "Lane" alone must be left. In the second case "A" was already read whole, yet it must
        // not appear, so a set may take over what it read only once the entire record is good.
        ASSERT_EQ(read.numSections(), 1) << c.what;
        sectionExpectSameSection(read.getSectionAt(0), sectionLaneSection());
    }
}

// ---- The street-section file

TEST_F(StreetSectionFile, AnEmptySetWritesTheHeaderAndTheVersionOnly) {
    TqRsStreetSection set = atPath();
    ASSERT_EQ(set.Save(), 1);
    SectionGolden golden;
    golden.header();
    EXPECT_EQ(bytes(), golden.bytes);

    TqRsStreetSection loaded = atPath();
    // Loading an empty file succeeds and clears the set. A refused file also leaves sections
    // standing, so the return value and the empty error text are what tell the two apart.
    loaded.appendSection(sectionMainSection());
    EXPECT_EQ(loaded.Load(), 1);
    EXPECT_EQ(loaded.numSections(), 0);
    EXPECT_TRUE(loaded.loadError().IsEmpty());
}

TEST_F(StreetSectionFile, ASectionIsWrittenColourFirstAndWithoutACount) {
    TqRsStreetSection set = atPath();
    OneSection one;
    one.name = L"Ул";
    one.secondText = L"x";
    one.rightBands = {sectionBand(3.0, 0.02, sectionIndexColor(3), -7, L"p", L"q")};
    set.appendSection(one);
    ASSERT_EQ(set.Save(), 1);

    SectionGolden golden;
    golden.header();
    golden.text(u"Ул");
    golden.text(u"x");
    // Each side's count stands right before that side's bands. The left side is empty here, so the
    // two counts happen to meet.
    golden.value(std::int32_t{0});
    golden.value(std::int32_t{1});
    // The colour is stored as text. The expected text comes from tqedColorToString, so this checks
    // its place and encoding, not its wording.
    golden.text(sectionUtf16(tqedColorToString(sectionIndexColor(3))));
    golden.value(0.02);
    golden.value(3.0);
    golden.value(std::int32_t{-7});
    golden.text(u"p");
    golden.text(u"q");
    EXPECT_EQ(bytes(), golden.bytes);
}

TEST_F(StreetSectionFile, TwoSectionsComeBackBandForBandAndSavingReplacesTheFile) {
    TqRsStreetSection set = atPath();
    set.appendSection(sectionMainSection());
    set.appendSection(sectionLaneSection());
    ASSERT_EQ(set.Save(), 1);
    // Kept to show that the second save really makes the file shorter.
    const std::size_t twoLong = bytes().size();

    TqRsStreetSection loaded = atPath();
    ASSERT_EQ(loaded.Load(), 1);
    ASSERT_EQ(loaded.numSections(), 2);
    sectionExpectSameSection(loaded.getSectionAt(0), sectionMainSection());
    sectionExpectSameSection(loaded.getSectionAt(1), sectionLaneSection());

    // A shorter set leaves no tail of the longer file behind.
    set.removeSectionAt(0);
    ASSERT_EQ(set.Save(), 1);
    EXPECT_LT(bytes().size(), twoLong);
    // Loads into the set that already holds two sections, so it also shows that a load replaces
    // them.
    ASSERT_EQ(loaded.Load(), 1);
    ASSERT_EQ(loaded.numSections(), 1);
    sectionExpectSameSection(loaded.getSectionAt(0), sectionLaneSection());
}

TEST_F(StreetSectionFile, AFileCutInsideTheSecondSectionKeepsTheSectionsHeldAndSaysWhere) {
    TqRsStreetSection set = atPath();
    set.appendSection(sectionMainSection());
    ASSERT_EQ(set.Save(), 1);
    // The file holds no section count, so the one-section file is exactly the beginning of the
    // two-section file, and its size is where the second section starts.
    const std::size_t firstEnds = bytes().size();
    set.appendSection(sectionLaneSection());
    ASSERT_EQ(set.Save(), 1);
    const SectionBytes whole = bytes();

    // "Lane": its name (4 + 8 bytes), the empty second text (4), the left
    // count (4), then the first band's colour text.
    struct Case {
        std::size_t keep;
        const wchar_t* where;
    } cases[] = {
        {firstEnds + 6, L"section 2, name"},
        {firstEnds + 12, L"section 2, second text"},
        {firstEnds + 18, L"section 2, left band count"},
        {firstEnds + 21, L"section 2, left band 1, colour"},
        {whole.size() - 1, L"section 2, right band count"},
    };
    for (const Case& c : cases) {
        writeBytes(SectionBytes(whole.begin(), whole.begin() + static_cast<long>(c.keep)));
        // The caller's own sections stay whole; none of the file's come in.
        TqRsStreetSection loaded = atPath();
        loaded.appendSection(sectionLaneSection());
        EXPECT_EQ(loaded.Load(), 0) << c.keep;
        ASSERT_EQ(loaded.numSections(), 1) << c.keep;
        sectionExpectSameSection(loaded.getSectionAt(0), sectionLaneSection());
        EXPECT_EQ(loaded.loadError(), CString(c.where)) << c.keep;
    }
    // Cut exactly where the second section would begin: a whole file.
    writeBytes(SectionBytes(whole.begin(), whole.begin() + static_cast<long>(firstEnds)));
    TqRsStreetSection loaded = atPath();
    EXPECT_EQ(loaded.Load(), 1);
    EXPECT_EQ(loaded.numSections(), 1);
}

TEST_F(StreetSectionFile, DamagedFilesAreRefusedNamingTheField) {
    // In each case the damaged value is the last thing written, and the error must name that field
    // and not the data missing after it.
    struct Case {
        const char* what;
        SectionGolden file;
        const wchar_t* where;
    };
    std::vector<Case> cases;
    {
        Case c{"negative band count", {}, L"section 1, left band count"};
        c.file.header();
        c.file.text(u"A");
        c.file.text(u"");
        c.file.value(std::int32_t{-1});
        cases.push_back(c);
    }
    {
        Case c{"band count beyond the file", {}, L"section 1, right band count"};
        c.file.header();
        c.file.text(u"A");
        c.file.text(u"");
        c.file.value(std::int32_t{0});
        // No bytes follow, so this many bands cannot be there. The count itself is refused, before
        // any band is tried.
        c.file.value(std::int32_t{100000000});
        cases.push_back(c);
    }
    {
        Case c{"a later format", {}, L"version"};
        c.file.text(u"Velmora Street sections File.");
        // The header text is right and only the number differs, so the error names the version and
        // no section.
        c.file.value(2.0);
        cases.push_back(c);
    }
    {
        Case c{"a width that is no number", {}, L"section 1, left band 1, width"};
        c.file.header();
        c.file.text(u"A");
        c.file.text(u"");
        c.file.value(std::int32_t{1});
        c.file.text(u"1");
        c.file.value(0.0);
        // Width is the third value of a band, after colour and slope. It is refused as it is read,
        // before the missing code after it is noticed.
        c.file.value(std::numeric_limits<double>::quiet_NaN());
        cases.push_back(c);
    }
    {
        Case c{"not even a header", {}, L"header"};
        // Just the first two bytes of a text's marker, so the header ends before its length.
        c.file.bytes = {0xFF, 0xFE};
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        writeBytes(c.file.bytes);
        TqRsStreetSection loaded = atPath();
        loaded.appendSection(sectionMainSection());
        EXPECT_EQ(loaded.Load(), 0) << c.what;
        ASSERT_EQ(loaded.numSections(), 1) << c.what;
        sectionExpectSameSection(loaded.getSectionAt(0), sectionMainSection());
        EXPECT_EQ(loaded.loadError(), CString(c.where)) << c.what;
    }
}

TEST_F(StreetSectionFile, AFileThatCannotBeOpenedOrMadeGivesZero) {
    // SetUp has removed any file at this path, so there is nothing to open.
    TqRsStreetSection missing = atPath();
    missing.appendSection(sectionLaneSection());
    EXPECT_EQ(missing.Load(), 0);
    // What the set held stays.
    EXPECT_EQ(missing.numSections(), 1);
    TqRsStreetSection nowhere;
    // The folder does not exist, so the file cannot be created and Save reports that by its
    // result.
    nowhere.setFilePath(L"/nonexistent-folder/sections.dat");
    EXPECT_EQ(nowhere.Save(), 0);
}

}  // namespace

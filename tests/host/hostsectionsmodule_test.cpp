// SAMPLELINES: sample lines of the three geometry modes across an
// alignment, rebuilt by the sections module. SECTIONVIEWLABELS: the two
// kinds of section view label placed in a view.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "headless/svg.h"
#include "zrx/db/zdbdrawingfile.h"

namespace {

// A palette colour as the pictures draw a line of it on the white page.
std::string sectionsDrawnOnWhite(std::uint32_t rgb) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06x", tqheadless::legibleOnWhite(rgb));
    return hex;
}

struct HostSectionsModule : dozuvtest::HostSessionTest {};

TEST_F(HostSectionsModule, SampleLinesOfTheThreeModesAcrossAnAlignment) {
    const std::wstring t =
        transcriptOf("LOAD TqSectionObjects23.zrx\nNEW\nSAMPLELINES\nSVG samplelines.svg\nCLOSE\n");
    const std::wstring shown = dozuvtest::HostSessionTest::outputOf(t, L"SAMPLELINES");
    for (const wchar_t* line :
         {L"  Ось 1 - 1: by widths at station 40.0, valid, from (40.00, 20.00) to (40.00, "
          L"-15.00), offsets -20.00 and 15.00, width 35.00\n",
          L"  Ось 1 - 2: by sample points at station 100.0, valid, from (107.10, 12.29) to "
          L"(91.00, -15.59), offsets -14.20 and 18.00, width 32.20\n",
          L"    sample point 3 at offset -14.20, (112.00, 12.00)\n",
          L"    sample point 2 at offset 18.00, (91.00, -15.59)\n",
          L"  Ось 1 - 2 (1): along a polyline at station 170.0, valid, from (146.00, 42.00) to "
          L"(170.00, 8.00)",
          L"  4 object(s) added"})
        EXPECT_NE(shown.find(line), std::wstring::npos) << dozuv::toUtf8(shown);
    const std::string text = fileBytes(out / "samplelines.svg");
    EXPECT_NE(text.find("<svg"), std::string::npos);
    // Each line draws itself through its style: its polyline and a cross of
    // two strokes at each vertex and at its station point in its colour
    // (blue two vertices, red two, green three), its sample points as
    // magenta circles; the alignment's polyline is grey.
    auto strokes = [&](const char* colour) {
        return countOf(text, std::string("stroke=\"") + colour + "\"");
    };
    EXPECT_EQ(strokes("#808080"), 1);
    EXPECT_EQ(strokes("#0000ff"), 1 + 2 * 3);
    EXPECT_EQ(strokes("#ff0000"), 1 + 2 * 3);
    EXPECT_EQ(strokes(sectionsDrawnOnWhite(0x00FF00).c_str()), 1 + 2 * 4);
    EXPECT_EQ(strokes("#ff00ff"), 3);
}

TEST_F(HostSectionsModule, ViewLabelsShowTheSectionsAtTheirPointsInsideTheWindowOnly) {
    const std::wstring t = transcriptOf(
        "LOAD TqSectionObjects23.zrx\nNEW\nSECTIONVIEWLABELS 3,103.5 -9.4,100.47 -6,102.74\n"
        "SVG sectionviewlabels.svg\nCLOSE\nNEW\nSECTIONVIEWLABELS 30,103.5 -9.4,100.47 -6,120\n"
        "CLOSE\n");
    // The road is flat at 102.8 between its crown and edge points around
    // offset 3; its slope runs from (-9.4, 100.47) to (-6, 102.74).
    for (const wchar_t* line :
         {L"Section view with 2 label(s)\n  Подпись окна сечения - смещение-отметка\n"
          L"    Смещение точки вставки: 3.0000\n    Отметка точки вставки: 103.5000\n",
          L"    Отметка Сечения 2: 102.8000\n",
          L"  Подпись окна сечения - уклон\n    Уклон между Точкой 1 и Точкой 2: 0.6676\n"
          L"    Длина горизонтальной проекции: 3.4000\n    Длина уклона: 4.0881\n"
          L"    Разность отметок Точка 2 - Точка 1: 2.2700\n  9 object(s) added\n",
          L"    outside the view's window: no values\n  Подпись окна сечения - уклон\n"
          L"    outside the view's window: no values\n"})
        EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(t);
    // The grade label's line along the slope in its style's orange (a
    // little darker on the white page).
    const std::string text = fileBytes(out / "sectionviewlabels.svg");
    EXPECT_EQ(countOf(text, "stroke=\"" + sectionsDrawnOnWhite(0xFF7F00) + "\""), 1);
}

TEST_F(HostSectionsModule, AnOldDrawingConvertsOnceWhenOpenedAndItsViewDrawsTheSections) {
    const std::wstring t = transcriptOf(
        "LOAD TqSectionObjects23.zrx\nNEW\nOLDSECTIONS\nSAVE old.tqdwg\nCLOSE\n"
        "OPEN old.tqdwg\nSAVE old.tqdwg\nCLOSE\nOPEN old.tqdwg\nCONVERTSECTIONS\n"
        "SVG old.svg\nCLOSE\nNEW\nOLDSECTIONS\nCONVERTSECTIONS\nCONVERTSECTIONS\nCLOSE\n");
    // Reopened, the drawing holds what the first opening made of it, and
    // converting again adds nothing.
    const std::wstring converted =
        L"Alignment 7: container with 1 line(s), 1 group(s), 2 source(s)\n"
        L"  cross section Земля: 9 point(s)\n  cross section Проект: 5 point(s)\n";
    const std::size_t first = t.find(converted);
    ASSERT_NE(first, std::wstring::npos) << dozuv::toUtf8(t);
    const std::size_t second = t.find(converted, first + 1);
    ASSERT_NE(second, std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(converted, second + 1), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(t.find(L"an old section, not converted"), std::wstring::npos);
    // The converted ground (green) and road (red) draw in the view, each a
    // polyline through circles at its points.
    const std::string text = fileBytes(out / "old.svg");
    EXPECT_GE(countOf(text, "stroke=\"" + sectionsDrawnOnWhite(0x00FF00) + "\""), 9);
    EXPECT_GE(countOf(text, "stroke=\"#ff0000\""), 5);
}

// The record of the named class in a drawing file's bytes: its block of
// filed bytes as an offset and a length, found by reading the class table
// and walking the records from the first head that leads record by record
// to the checksum.
struct DrawingRecord {
    std::size_t at = 0, size = 0;
};

DrawingRecord recordOfClass(const std::string& file, const std::u16string& wanted) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(file.data());
    const std::size_t body = file.size() - 4;
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, b + at, 4);
        return v;
    };
    std::size_t p = 8 + 5;  // the magic and the format version
    const std::uint32_t classes = u32(p + 1);
    p += 5;
    std::uint32_t wantedIndex = UINT32_MAX;
    auto text = [&] {
        const std::uint32_t units = u32(p + 1);
        std::u16string read(units, u'\0');
        std::memcpy(read.data(), b + p + 5, units * 2);
        p += 5 + units * 2;
        return read;
    };
    for (std::uint32_t c = 0; c < classes; ++c) {
        if (text() == wanted) wantedIndex = c;
        text();
        text();
        p += 3 * 5;
        const std::uint32_t parents = u32(p + 1);
        p += 5;
        for (std::uint32_t i = 0; i < parents; ++i) text();
    }
    // A record's head: class, handle, owner, size and the block's length.
    auto headAt = [&](std::size_t at, std::uint32_t& cls, std::uint32_t& size) {
        if (at + 33 > body || b[at] != 4 || b[at + 5] != 5 || b[at + 14] != 5 || b[at + 23] != 4 ||
            b[at + 28] != 8 || u32(at + 24) != u32(at + 29))
            return false;
        cls = u32(at + 1);
        size = u32(at + 24);
        return true;
    };
    for (std::size_t start = p; start < body; ++start) {
        DrawingRecord found;
        std::size_t at = start;
        std::uint32_t cls = 0, size = 0;
        while (at < body && headAt(at, cls, size)) {
            if (cls == wantedIndex) found = {at + 33, size};
            at += 33 + size;
        }
        if (at == body) return found;
    }
    return {};
}

// An older drawing whose old section the first opening converts (erasing
// it): opened and saved, then opened and saved again, it is the same file,
// its sample line's record whole or damaged so that it still reads.
TEST_F(HostSectionsModule, AnOldDrawingSavesTheSameAfterASecondOpenAndSave) {
    transcriptOf("LOAD TqSectionObjects23.zrx\nNEW\nOLDSECTIONS\nSAVE old.tqdwg\nCLOSE\n");
    std::string file = fileBytes(out / "old.tqdwg");
    const DrawingRecord line = recordOfClass(file, u"TqDbSampleLine");
    ASSERT_GT(line.size, 0u);
    // The line's crossing angle (a right angle) damaged to zero.
    const double right = 1.5707963267948966, zero = 0.0;
    std::uint8_t item[9] = {6};
    std::memcpy(item + 1, &right, 8);
    const std::string angle(reinterpret_cast<const char*>(item), 9);
    const std::size_t at = file.find(angle, line.at);
    ASSERT_LT(at + 9, line.at + line.size);
    file.replace(at + 1, 8, reinterpret_cast<const char*>(&zero), 8);
    const std::uint32_t crc =
        zdbi::crc32(reinterpret_cast<const std::uint8_t*>(file.data()), file.size() - 4);
    file.replace(file.size() - 4, 4, reinterpret_cast<const char*>(&crc), 4);
    std::ofstream(out / "damaged.tqdwg", std::ios::binary) << file;

    for (const char* name : {"old", "damaged"}) {
        SCOPED_TRACE(name);
        const std::string n = name;
        transcriptOf("LOAD TqSectionObjects23.zrx\nOPEN " + n + ".tqdwg\nSAVE " + n +
                     "1.tqdwg\nCLOSE\nOPEN " + n + "1.tqdwg\nSAVE " + n + "2.tqdwg\nCLOSE\n");
        const std::string once = fileBytes(out / (n + "1.tqdwg"));
        ASSERT_FALSE(once.empty());
        EXPECT_EQ(fileBytes(out / (n + "2.tqdwg")), once);
    }
}

}  // namespace

// The section sheets of the long road (tests/data/host/longroad) and of the
// user's long road: their views' places and heights, the offsets and marks
// they write, read back from what they draw and list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/sheetstesting.h"
#include "support/svgtesting.h"
#include "headless/recordingworlddraw.h"
#include "zrx/db.h"

namespace {

using dozuvtest::PlanBox;
using dozuvtest::sheetsBox;
using dozuvtest::sheetsExpectReadable;
using dozuvtest::SheetsPrim;
using dozuvtest::sheetsRoad;
using dozuvtest::sheetsShows;
using dozuvtest::userData;
using dozuvtest::userRoad;

// The sessions of the section sheets.
struct HostRoadSectionSheets : dozuvtest::HostSheetsTest {};

// The views of a section sheet as the transcript lists them: the title, and
// the place and elevation range of each.
struct SheetsView {
    std::string title;
    double x = 0, y = 0, datum = 0, top = 0;
};
std::vector<SheetsView> sheetsViews(const std::wstring& shown) {
    std::vector<SheetsView> views;
    const std::string text = dozuv::toUtf8(shown);
    const std::regex line(
        R"re("(ПК [^"]+)": row \d+, column \d+ at \((-?[0-9.]+), (-?[0-9.]+)\), offsets [-0-9.]+ to [-0-9.]+, elevations (-?[0-9.]+) to (-?[0-9.]+))re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line);
         it != std::sregex_iterator(); ++it)
        views.push_back({(*it)[1], std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                         std::stod((*it)[5])});
    return views;
}

constexpr const char* kSheetsVolumeModules =
    "LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nLOAD TqVolumeObjects23.zrx\n";

std::string sheetsVolumes(const std::string& materials) {
    return sheetsRoad(kSheetsVolumeModules) +
           "SECTIONSALONG Дорога 20 15 15\nDESIGNSECTIONS Дорога Проект Проект 3.5 2 1.5\n"
           "MATERIALVOLUMES Дорога " +
           materials + "\n";
}

constexpr const char* kSheetsMaterials =
    "Выемка Проект Земля\n"
    "Насыпь Земля Проект 1.05\n";

// A section sheet drawn again over the same drawing, its material areas
// in it, stays where it was: the views keep their places.
TEST_F(HostRoadSectionSheets, ASectionSheetDrawnAgainStaysInPlace) {
    const std::string materials = file("materials.txt", kSheetsMaterials);
    std::wstring t;
    drawn(sheetsVolumes(materials) + "SECTIONSHEET Дорога a.svg a.png 4\n" +
              "SECTIONSHEET Дорога b.svg b.png 4\n",
          t);
    const std::vector<SheetsView> first =
        sheetsViews(outputOf(t, L"SECTIONSHEET Дорога a.svg a.png 4"));
    const std::vector<SheetsView> second =
        sheetsViews(outputOf(t, L"SECTIONSHEET Дорога b.svg b.png 4"));
    ASSERT_GT(first.size(), 40u);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].title, second[i].title);
        EXPECT_NEAR(first[i].x, second[i].x, 1e-6) << first[i].title;
        EXPECT_NEAR(first[i].y, second[i].y, 1e-6) << first[i].title;
    }
}

// The elevations of each line's sections as SECTIONSALONG (the ground) and
// DESIGNSECTIONS (the crown, the edges and the slopes' ends) list them, by
// the line's station text.
std::map<std::string, std::pair<double, double>> sheetsReliefs(const std::wstring& along,
                                                               const std::wstring& design) {
    std::map<std::string, std::pair<double, double>> reliefs;
    const auto widen = [&](const std::string& station, double low, double high) {
        auto [it, made] = reliefs.try_emplace(station, low, high);
        if (!made)
            it->second = {std::min(it->second.first, low), std::max(it->second.second, high)};
    };
    const std::string ground = dozuv::toUtf8(along);
    const std::regex groundLine(
        R"re(  (\d+\+[0-9.]+) \([0-9.]+ m along\): ground of \d+ points from offset [-0-9.]+ to [-0-9.]+, elevations (-?[0-9.]+) to (-?[0-9.]+))re");
    for (auto it = std::sregex_iterator(ground.begin(), ground.end(), groundLine);
         it != std::sregex_iterator(); ++it)
        widen((*it)[1], std::stod((*it)[2]), std::stod((*it)[3]));
    const std::string sections = dozuv::toUtf8(design);
    const std::regex designLine(
        R"re(  (\d+\+[0-9.]+) \([0-9.]+ m along\): crown (-?[0-9.]+)([^\n]*))re");
    // "edges at -3.500 and 3.500 at 151.450": the elevation after an offset.
    const std::regex at(R"re( -?[0-9.]+ at (-?[0-9.]+))re");
    for (auto it = std::sregex_iterator(sections.begin(), sections.end(), designLine);
         it != std::sregex_iterator(); ++it) {
        const double crown = std::stod((*it)[2]);
        widen((*it)[1], crown, crown);
        const std::string rest = (*it)[3];
        for (auto k = std::sregex_iterator(rest.begin(), rest.end(), at);
             k != std::sregex_iterator(); ++k)
            widen((*it)[1], std::stod((*k)[1]), std::stod((*k)[1]));
    }
    return reliefs;
}

// The volume sheet: each view holds its sections, no more than 10 m taller
// than their relief (room under them, above them for the design's mark and
// to a labelled elevation of the axes), the mark's texts (the road's name
// and the design elevation) clear of the cut and fill areas, and the
// picture reads.
TEST_F(HostRoadSectionSheets, SectionViewsFitTheirSectionsAndWriteTheMarkClearOfTheCutAndFill) {
    const std::string materials = file("materials.txt", kSheetsMaterials);
    std::wstring t;
    const auto drawnByClass =
        drawnBy(sheetsVolumes(materials) + "SECTIONSHEET Дорога v.svg v.png 4\n",
                {L"TqDbSectionView", L"TqDbVolumeMaterialSection"}, t);
    const auto reliefs =
        sheetsReliefs(outputOf(t, L"SECTIONSALONG Дорога 20 15 15"),
                      outputOf(t, L"DESIGNSECTIONS Дорога Проект Проект 3.5 2 1.5"));
    const std::vector<SheetsView> views =
        sheetsViews(outputOf(t, L"SECTIONSHEET Дорога v.svg v.png 4"));
    ASSERT_GT(views.size(), 40u);
    for (const SheetsView& view : views) {
        const auto relief = reliefs.find(view.title.substr(std::string("ПК ").size()));
        ASSERT_NE(relief, reliefs.end()) << view.title;
        const auto [low, high] = relief->second;
        EXPECT_LE(view.datum, low) << view.title;
        EXPECT_GE(view.top, high) << view.title;
        EXPECT_LE(view.top - view.datum, high - low + 10.0) << view.title;
    }

    std::vector<PlanBox> areas, texts;
    std::vector<std::wstring> shown;
    for (const auto& drawing : drawnByClass.at(L"TqDbVolumeMaterialSection"))
        areas.push_back(sheetsBox(drawing));
    for (const auto& drawing : drawnByClass.at(L"TqDbSectionView"))
        for (const SheetsPrim& p : drawing)
            if (sheetsShows(p)) {
                texts.push_back(dozuvtest::textBox(p));
                shown.push_back(p.shown);
            }
    ASSERT_GT(areas.size(), views.size());
    EXPECT_GE(std::count(shown.begin(), shown.end(), L"Дорога"),
              static_cast<std::ptrdiff_t>(views.size()) - 1);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (const PlanBox& area : areas)
            EXPECT_FALSE(texts[i].meets(area)) << dozuv::toUtf8(shown[i]) << " over a material";
    sheetsExpectReadable(picture("v.svg", "v.png"), "v");
}

// Each view of a section sheet writes the offsets of both its ends on its
// axes, whatever rounding the line's ends carry (a line 20 m to either side
// measures 19.999999999999989 along itself), and the listing writes no
// negative zero.
TEST_F(HostRoadSectionSheets, EverySectionViewWritesTheOffsetsOfBothItsEnds) {
    std::wstring t;
    const auto drawnByClass =
        drawnBy(sheetsRoad("LOAD TqSectionObjects23.zrx\n") +
                    "SECTIONSALONG Дорога 20 20 20\nSECTIONSHEET Дорога v.svg v.png 4\n",
                {L"TqDbSectionView"}, t);
    const std::wstring listing = outputOf(t, L"SECTIONSHEET Дорога v.svg v.png 4");
    const std::vector<SheetsView> views = sheetsViews(listing);
    ASSERT_GT(views.size(), 40u);
    ASSERT_EQ(drawnByClass.at(L"TqDbSectionView").size(), views.size());
    for (const auto& drawing : drawnByClass.at(L"TqDbSectionView")) {
        std::wstring title;
        int left = 0, right = 0;
        for (const SheetsPrim& p : drawing) {
            if (!sheetsShows(p)) continue;
            if (p.shown.rfind(L"ПК ", 0) == 0) title = p.shown;
            left += p.shown == L"-20.00";
            right += p.shown == L"20.00";
        }
        EXPECT_GE(left, 1) << dozuv::toUtf8(title);
        EXPECT_GE(right, 1) << dozuv::toUtf8(title);
    }
    EXPECT_EQ(listing.find(L"-0.000"), std::wstring::npos) << dozuv::toUtf8(listing);
}

// A sample line where the design has no elevation (the profile ends 0.08 m
// before the alignment, at 29+52.60) gets a view that fits what it shows,
// its ground, as its neighbours fit theirs, and the listing says that it
// has no design elevation there.
TEST_F(HostRoadSectionSheets, ALineWithoutADesignElevationHasAViewOfItsGround) {
    const std::string script =
        userRoad("LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\n") +
        "SECTIONSALONG Дорога 20 15 15\nASSEMBLY Дорога " + userData("road-assembly.txt") +
        " 0,-300\nROADCORRIDOR Дорога Проект " + userData("road-corridor.txt") +
        "\nSECTIONSHEET Дорога v.svg v.png 6\n";
    std::wstring t;
    drawn(script, t);
    const std::wstring corridor = outputOf(
        t, L"ROADCORRIDOR Дорога Проект " + dozuv::fromUtf8(userData("road-corridor.txt")));
    ASSERT_NE(corridor.find(L"29+52.68 (2452.680 m along): no design elevation here, no points"),
              std::wstring::npos)
        << dozuv::toUtf8(corridor);
    const std::wstring listing = outputOf(t, L"SECTIONSHEET Дорога v.svg v.png 6");
    const std::vector<SheetsView> views = sheetsViews(listing);
    ASSERT_GT(views.size(), 140u);
    // The ground of each line as SECTIONSALONG lists it.
    const auto reliefs = sheetsReliefs(outputOf(t, L"SECTIONSALONG Дорога 20 15 15"), L"");
    for (const SheetsView& view : views) {
        const auto relief = reliefs.find(view.title.substr(std::string("ПК ").size()));
        ASSERT_NE(relief, reliefs.end()) << view.title;
        const auto [low, high] = relief->second;
        EXPECT_LE(view.datum, low) << view.title;
        // The design's mark and the corridor's slopes reach a few metres
        // past the ground.
        EXPECT_LE(view.top - view.datum, high - low + 25.0) << view.title;
        EXPECT_GE(view.datum, low - 15.0) << view.title;
    }
    const std::string last = dozuv::toUtf8(listing);
    EXPECT_NE(last.find("\"ПК 29+52.68\": "), std::string::npos) << last;
    EXPECT_NE(last.find("; no design elevation here"), std::string::npos) << last;
}

}  // namespace

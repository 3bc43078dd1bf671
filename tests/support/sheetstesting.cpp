/*
 * Writes the scripts that lay out the test roads, runs them in a host session and reads back what
 * comes of them, either as primitives recorded from model space or as the SVG and PNG files in the
 * output folder. Recorded primitives pass through box helpers, which sort them into sheets and
 * find a band between the grid's horizontal lines by its title. The files are parsed into texts
 * with boxes and a pixel scale. The two sheetsExpect checks then report unreadable or overlapping
 * text as test failures, and the remaining helpers only return values.
 */
#include "support/sheetstesting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "support/svgtesting.h"
#include "headless/png.h"

namespace dozuvtest {

namespace fs = std::filesystem;

// Without the variable the path is relative, so the file is found only when the program runs from
// the checkout's root.
std::string sheetsData(const char* name) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    return (fs::path(data ? data : "tests/data") / "host" / "longroad" / name).string();
}

// `more` goes in after the profiles module and before NEW, so its commands must each end in a line
// break, or NEW would run on from the last of them. The surface comes before the ground profile,
// and the alignment before the two profiles that name it.
std::string sheetsRoad(const std::string& more) {
    return "LOAD TqProfileObjects23.zrx\n" + more + "NEW\nSURFACE " + sheetsData("site.txt") +
           " 1 5\nALIGNMENTPI Дорога " + sheetsData("road-pi.txt") + "\nPROFILEPVI Дорога Проект " +
           sheetsData("road-pvi.txt") + "\nGROUNDPROFILE Дорога Земля\n";
}

std::string userData(const char* name) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    return (fs::path(data ? data : "tests/data") / "host" / "userroad" / name).string();
}

std::string userRoad(const std::string& more) {
    return "LOAD TqProfileObjects23.zrx\n" + more + "NEW\nSURFACE " + userData("site.txt") +
           " 1 5\nALIGNMENTPI Дорога " + userData("road-pi.txt") + "\nPROFILEPVI Дорога Проект " +
           userData("road-pvi.txt") + "\nGROUNDPROFILE Дорога Земля\n";
}

std::string hairpinRoad() {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    const auto file = [&](const char* name) {
        return (fs::path(data ? data : "tests/data") / "host" / "hairpin" / name).string();
    };
    return "LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + file("site.txt") +
           " 1 5\nALIGNMENTPI Дорога " + file("road-pi.txt") + "\nPROFILEPVI Дорога Проект " +
           file("road-pvi.txt") + "\nGROUNDPROFILE Дорога Земля\n";
}

std::string sampleData(const char* name) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    // Two steps up turn <root>/tests/data into <root>, and the relative default into an empty
    // path, which gives host/samples. A slash at the end of the variable would use up one of the
    // steps.
    return (fs::path(data ? data : "tests/data").parent_path().parent_path() / "host" / "samples" /
            name)
        .string();
}

// A text counts here by its recorded points, not by its glyphs; userBox is the one that measures
// glyphs.
PlanBox sheetsBox(const std::vector<SheetsPrim>& drawn) {
    PlanBox box;
    for (const SheetsPrim& p : drawn) {
        for (const ZcGePoint3d& at : p.points) box.add(at.x, at.y);
        for (const ZcGePoint3d& at : p.outline) box.add(at.x, at.y);
    }
    return box;
}

PlanBox userBox(const SheetsPrim& p) {
    return p.kind == SheetsPrim::Kind::kText ? textBox(p) : sheetsBox({p});
}

bool sheetsShows(const SheetsPrim& p) {
    // An empty text and one of blanks alone both give npos, so neither counts as shown.
    return p.kind == SheetsPrim::Kind::kText && p.height > 0.0 &&
           p.shown.find_first_not_of(L' ') != std::wstring::npos;
}

// Needs at least one profile view in `drawn`: at() throws when the class has no entry. Profiles
// may be missing, and the sheets then hold their views alone.
std::vector<std::vector<SheetsPrim>> userSheets(
    const std::map<std::wstring, std::vector<std::vector<SheetsPrim>>>& drawn) {
    std::vector<std::pair<PlanBox, std::vector<SheetsPrim>>> sheets;
    for (const auto& view : drawn.at(L"TqDbProfileView"))
        sheets.emplace_back(sheetsBox(view), view);
    // Y grows upwards, so the greatest upper edge comes first.
    std::sort(sheets.begin(), sheets.end(),
              [](const auto& a, const auto& b) { return a.first.y1 > b.first.y1; });
    if (drawn.count(L"TqDbProfile"))
        for (const auto& profile : drawn.at(L"TqDbProfile"))
            for (const SheetsPrim& p : profile) {
                // A piece goes by the middle of its height, so one that sticks out over a sheet's
                // edge still lands in the sheet that holds most of it. The frames were measured
                // from the views beforehand and do not grow as pieces are added.
                const PlanBox box = userBox(p);
                const double middle = (box.y0 + box.y1) / 2;
                for (auto& [frame, prims] : sheets)
                    if (middle >= frame.y0 && middle <= frame.y1) prims.push_back(p);
            }
    std::vector<std::vector<SheetsPrim>> ordered;
    for (auto& sheet : sheets) ordered.push_back(std::move(sheet.second));
    return ordered;
}

// Works in two passes, because the grid's width is known only once the widest line has been seen:
// the first pass gathers the level two-point lines and the widest one's ends, the second keeps
// those with the same ends.
bool sheetsBandLines(const std::vector<SheetsPrim>& view, std::vector<double>& heights,
                     double& left, double& right) {
    // The starting width is hugely negative, so the first level line found always replaces it.
    left = 1e300, right = -1e300;
    std::vector<std::array<double, 3>> lines;  // y, x0, x1
    for (const SheetsPrim& p : view)
        if (p.kind == SheetsPrim::Kind::kPolyline && p.points.size() == 2 &&
            std::abs(p.points[0].y - p.points[1].y) < 1e-9) {
            const double x0 = std::min(p.points[0].x, p.points[1].x);
            const double x1 = std::max(p.points[0].x, p.points[1].x);
            lines.push_back({p.points[0].y, x0, x1});
            if (x1 - x0 > right - left) left = x0, right = x1;
        }
    heights.clear();
    for (const auto& [y, x0, x1] : lines)
        if (std::abs(x0 - left) < 1e-6 && std::abs(x1 - right) < 1e-6) heights.push_back(y);
    std::sort(heights.begin(), heights.end());
    // A band needs a line below and one above it.
    return heights.size() >= 2;
}

// Finds the title's middle among the sorted line heights and takes the lines next to it. With
// lines at 0, 10 and 25 and a title centred at 17, upper_bound gives 25 and the line before it 10,
// so the band runs from 10 to 25.
SheetsBand sheetsBand(const std::vector<SheetsPrim>& view, const std::wstring& title) {
    SheetsBand band;
    std::vector<double> heights;
    double left = 0.0, right = 0.0;
    if (!sheetsBandLines(view, heights, left, right)) return band;
    for (const SheetsPrim& p : view) {
        if (!sheetsShows(p) || p.shown != title) continue;
        const PlanBox text = textBox(p);
        if (text.x1 >= left) continue;  // the axis's title over the grid
        const double middle = (text.y0 + text.y1) / 2;
        const auto above = std::upper_bound(heights.begin(), heights.end(), middle);
        // A title below the lowest line, or level with or above the highest, has no line on one
        // side and so no band.
        if (above == heights.begin() || above == heights.end()) continue;
        band.box.add(left, *(above - 1));
        band.box.add(right, *above);
        band.titleHeight = p.height;
    }
    return band;
}

// The pointers lead into `view`, which must outlive them and stay unchanged.
std::vector<const SheetsPrim*> sheetsBandTexts(const std::vector<SheetsPrim>& view,
                                               const SheetsBand& band) {
    std::vector<const SheetsPrim*> texts;
    for (const SheetsPrim& p : view) {
        if (!sheetsShows(p)) continue;
        const PlanBox box = textBox(p);
        const double x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
        // The text's centre decides, so a text that merely reaches into the band from a neighbour
        // is left out, while one up to 20 units past either end is kept for the caller to judge.
        if (y > band.box.y0 && y < band.box.y1 && x > band.box.x0 - 20 && x < band.box.x1 + 20)
            texts.push_back(&p);
    }
    return texts;
}

std::wstring sheetsStationText(double station) {
    char text[32];
    // To the centimetre before the split, as station texts are rounded.
    const double shown = std::round(station * 100.0) / 100.0;
    // The small addition keeps a quotient that falls a hair under a whole number from losing a
    // hundred. Rounding beforehand matters too: 1299.999 becomes 1300 and gives 13+00.00, where
    // the unrounded value would print as 12+100.00.
    const long hundreds = static_cast<long>(std::floor(shown / 100.0 + 1e-9));
    // Five places with leading zeros keep the metres at two digits, as in 12+05.30. The lower
    // limit of 0 stops a tiny negative remainder from printing as -0.00.
    std::snprintf(text, sizeof text, "%ld+%05.2f", hundreds,
                  std::max(0.0, shown - 100.0 * hundreds));
    return dozuv::fromUtf8(text);
}

std::string userStation(double station) {
    return dozuv::toUtf8(sheetsStationText(station));
}

// On input it can't read it returns early with `pixels` still 0, which sheetsExpectReadable
// reports first.
SheetsPicture sheetsPicture(const std::string& svg, const std::string& png) {
    SheetsPicture picture;
    if (png.size() < 24) return picture;
    // PNG numbers have their high byte first: the bytes 0, 0, 4, 0 make 1024. The cast to unsigned
    // char keeps bytes from 128 up from spreading their sign over the higher bits.
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return static_cast<int>(v);
    };
    // The header chunk follows the 8-byte signature, and its length and type take 8 more, which
    // puts the width at byte 16 and the height at 20. Hence the least size of 24.
    picture.pngWidth = be32(16);
    picture.pngHeight = be32(20);
    std::smatch m;
    if (!std::regex_search(svg, m, std::regex(R"re(<svg [^>]*width="([0-9.]+)")re")))
        return picture;
    const double svgWidth = std::stod(m[1]);
    SvgWorld world;
    if (!svgWorld(svg, world)) return picture;
    // The world's scale counts SVG pixels, so it is stretched by the ratio of the widths: at scale
    // 2, a PNG 3000 wide for an SVG 1500 wide has 4 pixels per unit.
    picture.pixels = world.scale * picture.pngWidth / svgWidth;
    std::map<std::string, PlanBox> clips;
    const std::regex clip(R"re(<clipPath id="([^"]+)"><path d="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), clip); it != std::sregex_iterator();
         ++it) {
        PlanBox box;
        // A clip is kept as the box around its path's points, whatever the path's shape.
        for (const auto& [x, y] : svgPathPoints((*it)[2], world)) box.add(x, y);
        clips[(*it)[1]] = box;
    }
    for (const SvgText& drawn : svgTexts(svg)) {
        SheetsPictureText t;
        t.size = drawn.size;
        t.text = drawn.text;
        // A little short of the glyphs.
        t.box = drawn.box;
        // A text of size 10 loses 0.5 on each side, so neighbours that barely touch do not count
        // as overlapping.
        t.box.x0 += 0.05 * t.size, t.box.y0 += 0.05 * t.size;
        t.box.x1 -= 0.05 * t.size, t.box.y1 -= 0.05 * t.size;
        if (!drawn.clip.empty() && clips.count(drawn.clip)) {
            t.clip = clips[drawn.clip];
            t.clipped = true;
        }
        picture.texts.push_back(t);
    }
    return picture;
}

// The assertions end this function alone; the calling test goes on. Asking for more than five
// texts keeps a nearly empty picture from passing for want of anything to compare.
void sheetsExpectReadable(const SheetsPicture& picture, const char* name) {
    ASSERT_GT(picture.pixels, 0.0) << name;
    ASSERT_GT(picture.texts.size(), 5u) << name;
    EXPECT_LE(picture.pngWidth, tqheadless::kPngMaxSide) << name;
    EXPECT_LE(picture.pngHeight, tqheadless::kPngMaxSide) << name;
    for (const SheetsPictureText& t : picture.texts)
        EXPECT_GE(t.size * picture.pixels, 8.0 - 1e-9)
            << name << ": \"" << t.text << "\" is " << t.size * picture.pixels << " pixels high";
    // The same text twice in one place reads as one.
    const auto same = [](const SheetsPictureText& a, const SheetsPictureText& b) {
        return a.text == b.text && std::abs(a.box.x0 - b.box.x0) < 1e-6 &&
               std::abs(a.box.y0 - b.box.y0) < 1e-6 && std::abs(a.box.x1 - b.box.x1) < 1e-6 &&
               std::abs(a.box.y1 - b.box.y1) < 1e-6;
    };
    // Starting k after i compares each pair once and no text with itself.
    for (std::size_t i = 0; i < picture.texts.size(); ++i)
        for (std::size_t k = i + 1; k < picture.texts.size(); ++k)
            EXPECT_FALSE(picture.texts[i].box.meets(picture.texts[k].box) &&
                         !same(picture.texts[i], picture.texts[k]))
                << name << ": \"" << picture.texts[i].text << "\" over \"" << picture.texts[k].text
                << "\"";
}

void sheetsExpectClearOfLines(const std::vector<SheetsPrim>& drawn) {
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> segments;
    for (const SheetsPrim& p : drawn) {
        if (p.kind == SheetsPrim::Kind::kText) continue;
        // The outline stands in where a primitive has fewer than two points.
        const std::vector<ZcGePoint3d>& points = p.points.size() >= 2 ? p.points : p.outline;
        for (std::size_t i = 1; i < points.size(); ++i)
            segments.emplace_back(ZcGePoint2d(points[i - 1].x, points[i - 1].y),
                                  ZcGePoint2d(points[i].x, points[i].y));
        // A polygon's points do not repeat the first one, so its closing edge is added here. With
        // two points that edge would be the same segment again.
        if (p.kind == SheetsPrim::Kind::kPolygon && points.size() > 2)
            segments.emplace_back(ZcGePoint2d(points.back().x, points.back().y),
                                  ZcGePoint2d(points.front().x, points.front().y));
    }
    int over = 0;
    for (const SheetsPrim& p : drawn) {
        if (!sheetsShows(p)) continue;
        const std::vector<ZcGePoint2d> corners = textCorners(p);
        for (const auto& [a, b] : segments)
            if (convexOverlap(corners, {a, b})) {
                // Messages stop after 40 texts, but the count goes on and the last check reports
                // the total.
                if (++over <= 40)
                    ADD_FAILURE() << "\"" << dozuv::toUtf8(p.shown) << "\" over the line from ("
                                  << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
                // One line is enough to fail a text, so `over` counts texts and not crossings.
                break;
            }
    }
    EXPECT_EQ(over, 0);
}

std::vector<SheetsPrim> HostSheetsTest::drawn(const std::string& script, std::wstring& transcript) {
    dozuv::HostSession session(out);
    std::istringstream in(script);
    // A failed script is reported without stopping, since gtest's ASSERT macros can't be used in a
    // function that returns a value.
    EXPECT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
    transcript = session.transcript();
    ZcApDocument* doc = zcDocManager->curDocument();
    if (!doc) return {};
    return tqheadless::finitePrimitives(tqheadless::recordModelSpace(doc->database()));
}

std::map<std::wstring, std::vector<std::vector<SheetsPrim>>> HostSheetsTest::drawnBy(
    const std::string& script, const std::vector<std::wstring>& classes, std::wstring& transcript) {
    std::map<std::wstring, std::vector<std::vector<SheetsPrim>>> found;
    eachDrawn(
        script,
        [&classes](const ZcDbEntity& entity) {
            // Compares the entity's own class name, so an entity of a derived class is not picked
            // by its base's name.
            return std::find(classes.begin(), classes.end(), entity.isA()->name()) != classes.end();
        },
        [&found](const ZcDbEntity& entity, std::vector<SheetsPrim> prims) {
            // Each entity keeps a list of its own, in model space order. A class of which nothing
            // was found gets no entry, so look it up with count before at.
            found[entity.isA()->name()].push_back(std::move(prims));
        },
        transcript);
    return found;
}

SheetsPicture HostSheetsTest::picture(const char* svg, const char* png) const {
    return sheetsPicture(fileBytes(out / svg), fileBytes(out / png));
}

}  // namespace dozuvtest

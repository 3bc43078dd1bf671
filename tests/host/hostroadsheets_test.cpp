// The sheets of a long road of the user's kind (tests/data/host/longroad: a
// road stationed from 10+00 through six points, its four corners rounded by
// curves between clothoids, 768 m long, a design with crest and sag curves
// over a hilly site) and the geology pictures, read back from what they
// draw: the texts and their boxes as the drawing records them, and as the
// pictures write them.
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

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/svgtesting.h"
#include "testing/png.h"
#include "testing/recordingworlddraw.h"
#include "testing/svg.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

namespace fs = std::filesystem;
using SheetsPrim = tqtesting::RecordedPrimitive;

// A file of the long road.
std::string sheetsData(const char* name) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    return (fs::path(data ? data : "tests/data") / "host" / "longroad" / name).string();
}

// The long road with its design and ground profiles, the profiles module
// (and what it needs) loaded first and the modules of `more` after it.
std::string sheetsRoad(const std::string& more = "") {
    return "LOAD TqProfileObjects23.zrx\n" + more + "NEW\nSURFACE " + sheetsData("site.txt") +
           " 1 5\nALIGNMENTPI Дорога " + sheetsData("road-pi.txt") + "\nPROFILEPVI Дорога Проект " +
           sheetsData("road-pvi.txt") + "\nGROUNDPROFILE Дорога Земля\n";
}

using dozuvtest::PlanBox;

// The box of what a primitive draws.
PlanBox sheetsBox(const std::vector<SheetsPrim>& drawn) {
    PlanBox box;
    for (const SheetsPrim& p : drawn) {
        for (const ZcGePoint3d& at : p.points) box.add(at.x, at.y);
        for (const ZcGePoint3d& at : p.outline) box.add(at.x, at.y);
    }
    return box;
}

bool sheetsShows(const SheetsPrim& p) {
    return p.kind == SheetsPrim::Kind::kText && p.height > 0.0 &&
           p.shown.find_first_not_of(L' ') != std::wstring::npos;
}

// A picture as its two files show it: the SVG's texts with their boxes (in
// the drawing units the SVG writes, from the drawing's corner), each with
// the box of the clip it is drawn through, if any, and the PNG's pixels
// per drawing unit.
struct SheetsPictureText {
    PlanBox box, clip;
    bool clipped = false;
    double size = 0.0;
    std::string text;  // its glyphs, without blanks
};
struct SheetsPicture {
    std::vector<SheetsPictureText> texts;
    double pixels = 0.0;
    int pngWidth = 0, pngHeight = 0;
};

SheetsPicture sheetsPicture(const std::string& svg, const std::string& png) {
    SheetsPicture picture;
    if (png.size() < 24) return picture;
    const auto be32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
        return static_cast<int>(v);
    };
    picture.pngWidth = be32(16);
    picture.pngHeight = be32(20);
    std::smatch m;
    if (!std::regex_search(svg, m, std::regex(R"re(<svg [^>]*width="([0-9.]+)")re")))
        return picture;
    const double svgWidth = std::stod(m[1]);
    dozuvtest::SvgWorld world;
    if (!dozuvtest::svgWorld(svg, world)) return picture;
    picture.pixels = world.scale * picture.pngWidth / svgWidth;
    std::map<std::string, PlanBox> clips;
    const std::regex clip(R"re(<clipPath id="([^"]+)"><path d="([^"]*)")re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), clip); it != std::sregex_iterator();
         ++it) {
        PlanBox box;
        for (const auto& [x, y] : dozuvtest::svgPathPoints((*it)[2], world)) box.add(x, y);
        clips[(*it)[1]] = box;
    }
    for (const dozuvtest::SvgText& drawn : dozuvtest::svgTexts(svg)) {
        SheetsPictureText t;
        t.size = drawn.size;
        t.text = drawn.text;
        // A little short of the glyphs.
        t.box = drawn.box;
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

struct HostRoadSheets : dozuvtest::HostSessionTest {
    // Runs the script (expecting it to succeed) and answers what model
    // space of the drawing it leaves current draws, recorded before the
    // session closes it, and its transcript.
    std::vector<SheetsPrim> drawn(const std::string& script, std::wstring& transcript) {
        dozuv::HostSession session(out);
        std::istringstream in(script);
        EXPECT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        transcript = session.transcript();
        ZcApDocument* doc = zcDocManager->curDocument();
        if (!doc) return {};
        return tqtesting::finitePrimitives(tqtesting::recordModelSpace(doc->database()));
    }
    // What each entity of model space whose class is one of `classes`
    // draws, by class, recorded after the script ran.
    std::map<std::wstring, std::vector<std::vector<SheetsPrim>>> drawnBy(
        const std::string& script, const std::vector<std::wstring>& classes,
        std::wstring& transcript) {
        std::map<std::wstring, std::vector<std::vector<SheetsPrim>>> found;
        eachDrawn(
            script,
            [&classes](const ZcDbEntity& entity) {
                return std::find(classes.begin(), classes.end(), entity.isA()->name()) !=
                       classes.end();
            },
            [&found](const ZcDbEntity& entity, std::vector<SheetsPrim> prims) {
                found[entity.isA()->name()].push_back(std::move(prims));
            },
            transcript);
        return found;
    }
    // What the entities of model space that `wanted` picks draw, recorded
    // after the script ran.
    template <class Wanted>
    std::vector<SheetsPrim> drawnWhere(const std::string& script, Wanted wanted,
                                       std::wstring& transcript) {
        std::vector<SheetsPrim> found;
        eachDrawn(
            script, wanted,
            [&found](const ZcDbEntity&, const std::vector<SheetsPrim>& prims) {
                found.insert(found.end(), prims.begin(), prims.end());
            },
            transcript);
        return found;
    }
    // Runs the script, then hands each entity of model space that `wanted`
    // picks to `take` with what it draws.
    template <class Wanted, class Take>
    void eachDrawn(const std::string& script, Wanted wanted, Take take, std::wstring& transcript) {
        dozuv::HostSession session(out);
        std::istringstream in(script);
        EXPECT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        transcript = session.transcript();
        ZcApDocument* doc = zcDocManager->curDocument();
        if (!doc) return;
        ZcDbBlockTableRecord* space = nullptr;
        if (zcdbOpenObject(space, doc->database()->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk)
            return;
        const std::vector<ZcDbObjectId> ids = space->entityIds();
        space->close();
        for (const ZcDbObjectId& id : ids) {
            ZcDbEntity* entity = nullptr;
            if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) continue;
            if (wanted(*entity)) {
                tqtesting::RecordingWorldDraw draw;
                draw.recordingContext().setDatabase(doc->database());
                draw.drawEntity(entity);
                take(*entity, tqtesting::finitePrimitives(draw.primitives()));
            }
            entity->close();
        }
    }
    SheetsPicture picture(const char* svg, const char* png) const {
        return sheetsPicture(fileBytes(out / svg), fileBytes(out / png));
    }
};

// Every text of the picture at least 8 pixels high in its PNG, and none
// over another.
void sheetsExpectReadable(const SheetsPicture& picture, const char* name) {
    ASSERT_GT(picture.pixels, 0.0) << name;
    ASSERT_GT(picture.texts.size(), 5u) << name;
    EXPECT_LE(picture.pngWidth, tqtesting::kPngMaxSide) << name;
    EXPECT_LE(picture.pngHeight, tqtesting::kPngMaxSide) << name;
    for (const SheetsPictureText& t : picture.texts)
        EXPECT_GE(t.size * picture.pixels, 8.0 - 1e-9)
            << name << ": \"" << t.text << "\" is " << t.size * picture.pixels << " pixels high";
    // The same text twice in one place reads as one.
    const auto same = [](const SheetsPictureText& a, const SheetsPictureText& b) {
        return a.text == b.text && std::abs(a.box.x0 - b.box.x0) < 1e-6 &&
               std::abs(a.box.y0 - b.box.y0) < 1e-6 && std::abs(a.box.x1 - b.box.x1) < 1e-6 &&
               std::abs(a.box.y1 - b.box.y1) < 1e-6;
    };
    for (std::size_t i = 0; i < picture.texts.size(); ++i)
        for (std::size_t k = i + 1; k < picture.texts.size(); ++k)
            EXPECT_FALSE(picture.texts[i].box.meets(picture.texts[k].box) &&
                         !same(picture.texts[i], picture.texts[k]))
                << name << ": \"" << picture.texts[i].text << "\" over \"" << picture.texts[k].text
                << "\"";
}

// No text of the drawing stands over a line of it: each text's box (a
// twentieth of its height in from each side, so that a line that only
// touches it, its own underline, does not count) against every segment of
// every line and outline drawn.
void sheetsExpectClearOfLines(const std::vector<SheetsPrim>& drawn) {
    std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> segments;
    for (const SheetsPrim& p : drawn) {
        if (p.kind == SheetsPrim::Kind::kText) continue;
        const std::vector<ZcGePoint3d>& points = p.points.size() >= 2 ? p.points : p.outline;
        for (std::size_t i = 1; i < points.size(); ++i)
            segments.emplace_back(ZcGePoint2d(points[i - 1].x, points[i - 1].y),
                                  ZcGePoint2d(points[i].x, points[i].y));
        if (p.kind == SheetsPrim::Kind::kPolygon && points.size() > 2)
            segments.emplace_back(ZcGePoint2d(points.back().x, points.back().y),
                                  ZcGePoint2d(points.front().x, points.front().y));
    }
    int over = 0;
    for (const SheetsPrim& p : drawn) {
        if (!sheetsShows(p)) continue;
        const std::vector<ZcGePoint2d> corners = dozuvtest::textCorners(p);
        for (const auto& [a, b] : segments)
            if (dozuvtest::convexOverlap(corners, {a, b})) {
                if (++over <= 40)
                    ADD_FAILURE() << "\"" << dozuv::toUtf8(p.shown) << "\" over the line from ("
                                  << a.x << ", " << a.y << ") to (" << b.x << ", " << b.y << ")";
                break;
            }
    }
    EXPECT_EQ(over, 0);
}

// A station text "ПК 12+34.56" in metres; NaN when it is none.
double sheetsStation(const std::wstring& text) {
    std::wsmatch m;
    if (!std::regex_search(text, m, std::wregex(LR"(ПК (\d+)\+(\d+\.\d+))"))) return std::nan("");
    return 100.0 * std::stod(m[1].str()) + std::stod(m[2].str());
}

// The flags at the ends of the design write the alignment's stations (it
// starts at 10+00), not the lengths along it.
TEST_F(HostRoadSheets, TheProfileSheetsFlagsWriteTheAlignmentsStations) {
    std::wstring t;
    const auto prims = drawnBy(sheetsRoad() + "PROFILESHEET Дорога 0,-300 sheet.svg sheet.png\n",
                               {L"TqDbProfile"}, t);
    std::vector<double> flags;
    for (const auto& drawing : prims.at(L"TqDbProfile"))
        for (const SheetsPrim& p : drawing)
            if (sheetsShows(p) && p.shown.rfind(L"ПК ", 0) == 0)
                flags.push_back(sheetsStation(p.shown));
    std::sort(flags.begin(), flags.end());
    // The design runs from station 1000 to 1760 (road-pvi.txt).
    ASSERT_EQ(flags.size(), 2u) << dozuv::toUtf8(
        outputOf(t, L"PROFILEPVI Дорога Проект " + dozuv::fromUtf8(sheetsData("road-pvi.txt"))));
    EXPECT_NEAR(flags[0], 1000.0, 0.005);
    EXPECT_NEAR(flags[1], 1760.0, 0.005);
}

// The listing says where the sheet lies in the drawing: the box of
// everything it draws (the views with their bands and the profiles in
// them), which holds the point it was placed at.
TEST_F(HostRoadSheets, TheListingSaysWhereTheSheetLies) {
    std::wstring t;
    const auto prims = drawnBy(sheetsRoad() + "PROFILESHEET Дорога 0,-300 s.svg s.png\n",
                               {L"TqDbProfileView", L"TqDbProfile"}, t);
    const std::string shown = dozuv::toUtf8(outputOf(t, L"PROFILESHEET Дорога 0,-300 s.svg s.png"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        shown, m,
        std::regex(
            R"re(sheet\(s\) of "Дорога", drawn over x (-?[0-9.]+) to (-?[0-9.]+), y (-?[0-9.]+) to (-?[0-9.]+))re")))
        << shown;
    PlanBox said;
    said.add(std::stod(m[1]), std::stod(m[3]));
    said.add(std::stod(m[2]), std::stod(m[4]));
    PlanBox drawn;
    for (const auto& [kind, drawings] : prims)
        for (const auto& drawing : drawings) {
            const PlanBox box = sheetsBox(drawing);
            drawn.add(box.x0, box.y0), drawn.add(box.x1, box.y1);
            for (const SheetsPrim& p : drawing)
                if (sheetsShows(p)) {
                    // The whole text, not the inner box the overlap checks use.
                    const PlanBox text = dozuvtest::textBox(p);
                    const double in = p.height / 20;
                    drawn.add(text.x0 - in, text.y0 - in), drawn.add(text.x1 + in, text.y1 + in);
                }
        }
    // Written to a tenth.
    EXPECT_NEAR(said.x0, drawn.x0, 0.05 + 1e-9);
    EXPECT_NEAR(said.x1, drawn.x1, 0.05 + 1e-9);
    EXPECT_NEAR(said.y0, drawn.y0, 0.05 + 1e-9);
    EXPECT_NEAR(said.y1, drawn.y1, 0.05 + 1e-9);
    EXPECT_LT(said.x0, 0.0);
    EXPECT_GT(said.x1, 0.0);
    EXPECT_LT(said.y0, -300.0);
    EXPECT_GT(said.y1, -300.0);
}

// The corners of a PI file (x y [radius [clothoid in [clothoid out]]]) as
// an engineer computes them by hand: the turn θ between the legs, each
// clothoid's shift p and abscissa t of the shifted curve's centre (from the
// clothoid's series), the curve's own length R (θ - (L1 + L2) / 2R), the
// whole corner's with its clothoids, R θ + (L1 + L2) / 2, and the tangents
// from the PI to the start of the corner's first clothoid and to the end of
// its last. The centre of the shifted curve lies R + p1 off the incoming
// leg and R + p2 off the outgoing one; put the PI at the origin and the
// incoming leg along x: the centre is at x = ((R + p1) cos θ - (R + p2)) /
// sin θ, and the first clothoid starts t1 before it, so T1 = t1 + (R + p1)
// tan(θ/2) + (p2 - p1) / sin θ, and by symmetry T2 = t2 + (R + p2) tan(θ/2)
// - (p2 - p1) / sin θ; R tan(θ/2) both without clothoids.
struct SheetsCorner {
    ZcGePoint2d pi;
    double radius = 0.0, clothoidIn = 0.0, clothoidOut = 0.0;
    double curve = 0.0, length = 0.0, tangentIn = 0.0, tangentOut = 0.0;
    bool left = false;  // turning counter-clockwise
    // Whether the two tangents differ as the sheet writes them, to the
    // centimetre.
    bool tangentsDiffer() const {
        return std::llround(tangentIn * 100.0) != std::llround(tangentOut * 100.0);
    }
};

void sheetsClothoidShift(double length, double radius, double& p, double& t) {
    p = t = 0.0;
    if (length <= 0.0) return;
    const double a2 = radius * length;
    const double x = length - std::pow(length, 5) / (40 * a2 * a2) +
                     std::pow(length, 9) / (3456 * std::pow(a2, 4)) -
                     std::pow(length, 13) / (599040 * std::pow(a2, 6));
    const double y = std::pow(length, 3) / (6 * a2) -
                     std::pow(length, 7) / (336 * std::pow(a2, 3)) +
                     std::pow(length, 11) / (42240 * std::pow(a2, 5));
    const double tau = length / (2 * radius);
    p = y - radius * (1 - std::cos(tau));
    t = x - radius * std::sin(tau);
}

std::vector<SheetsCorner> sheetsCorners(const std::string& piFile) {
    std::ifstream in(piFile);
    std::vector<std::array<double, 5>> rows;  // x, y, radius, clothoid in and out
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::array<double, 5> row{0, 0, 0, 0, 0};
        int n = 0;
        while (n < 5 && words >> row[n]) ++n;
        if (n < 2) continue;
        if (n == 4) row[4] = row[3];
        rows.push_back(row);
    }
    std::vector<SheetsCorner> corners;
    for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
        const double radius = rows[i][2];
        if (radius <= 0.0) continue;
        const double in1 = std::atan2(rows[i][1] - rows[i - 1][1], rows[i][0] - rows[i - 1][0]);
        const double out1 = std::atan2(rows[i + 1][1] - rows[i][1], rows[i + 1][0] - rows[i][0]);
        const double signedTurn = std::remainder(out1 - in1, 2 * std::numbers::pi);
        const double turn = std::abs(signedTurn);
        double p1 = 0, t1 = 0, p2 = 0, t2 = 0;
        sheetsClothoidShift(rows[i][3], radius, p1, t1);
        sheetsClothoidShift(rows[i][4], radius, p2, t2);
        SheetsCorner c;
        c.pi = ZcGePoint2d(rows[i][0], rows[i][1]);
        c.left = signedTurn > 0.0;
        c.radius = radius;
        c.clothoidIn = rows[i][3], c.clothoidOut = rows[i][4];
        c.curve = radius * (turn - (rows[i][3] + rows[i][4]) / (2 * radius));
        c.length = c.curve + rows[i][3] + rows[i][4];
        c.tangentIn = t1 + (radius + p1) * std::tan(turn / 2) + (p2 - p1) / std::sin(turn);
        c.tangentOut = t2 + (radius + p2) * std::tan(turn / 2) - (p2 - p1) / std::sin(turn);
        corners.push_back(c);
    }
    return corners;
}

// Each corner's curve in the plan band, "К-<the whole corner's length>
// Т-<tangent in>", and, where the two differ, its PI's "Т2-<tangent out>",
// against the hand computation: the tangents an engineer stakes out from the
// PI, clothoids included, to the start and the end of the corner, to a
// centimetre. No other "Т2-" is written: not where it would repeat Т.
void sheetsExpectPlanBandTangents(const std::vector<std::wstring>& texts, const std::string& piFile,
                                  std::size_t cornerCount) {
    const std::vector<SheetsCorner> corners = sheetsCorners(piFile);
    ASSERT_EQ(corners.size(), cornerCount);
    const std::wregex written(LR"(К-([0-9.]+) Т-([0-9.]+)$)");
    const std::wregex second(LR"(^Т2-([0-9.]+)$)");
    for (const SheetsCorner& c : corners) {
        int found = 0, out = 0;
        for (const std::wstring& text : texts) {
            std::wsmatch m;
            if (std::regex_match(text, m, second) &&
                std::abs(std::stod(m[1].str()) - c.tangentOut) < 0.006)
                ++out;
            if (!std::regex_search(text, m, written) ||
                std::abs(std::stod(m[1].str()) - c.length) > 0.006)
                continue;
            ++found;
            EXPECT_NEAR(std::stod(m[2].str()), c.tangentIn, 0.006) << dozuv::toUtf8(text);
        }
        EXPECT_GE(found, 1) << "the corner of radius " << c.radius << " and length " << c.length;
        EXPECT_EQ(out, c.tangentsDiffer() ? 1 : 0)
            << "the second tangent " << c.tangentOut << " of the corner of radius " << c.radius;
    }
    const auto differ = std::count_if(corners.begin(), corners.end(),
                                      [](const SheetsCorner& c) { return c.tangentsDiffer(); });
    EXPECT_EQ(
        std::count_if(texts.begin(), texts.end(),
                      [&](const std::wstring& text) { return std::regex_match(text, second); }),
        differ);
}

// The plan band writes each curve of the road, right and left alike, with
// the sheet's Cyrillic letters and its radius and tangent as lengths (no
// sign after the letter's dash); the clothoids keep the default band
// style's texts.
TEST_F(HostRoadSheets, ThePlanBandWritesEveryCurveUnsignedInTheSheetsLetters) {
    std::wstring t;
    const auto prims = drawnBy(sheetsRoad() + "PROFILESHEET Дорога 0,-300 sheet.svg sheet.png\n",
                               {L"TqDbProfileView", L"TqDbProfile"}, t);
    std::vector<std::wstring> texts;
    for (const auto& [kind, drawings] : prims)
        for (const auto& drawing : drawings)
            for (const SheetsPrim& p : drawing)
                if (sheetsShows(p)) texts.push_back(p.shown);
    ASSERT_GT(texts.size(), 100u);
    for (const std::wstring& text : texts)
        EXPECT_EQ(text.find(L"--"), std::wstring::npos) << dozuv::toUtf8(text);
    const auto has = [&](const std::wstring& wanted) {
        return std::find(texts.begin(), texts.end(), wanted) != texts.end();
    };
    sheetsExpectPlanBandTangents(texts, sheetsData("road-pi.txt"), 4);
    // Each curve of the alignment as ALIGNMENTPI lists it: its length and
    // radius.
    const std::string shown = dozuv::toUtf8(
        outputOf(t, L"ALIGNMENTPI Дорога " + dozuv::fromUtf8(sheetsData("road-pi.txt"))));
    const std::regex curve(R"re(curve from station [0-9.]+, length ([0-9.]+), radius ([0-9.]+))re");
    int curves = 0;
    for (auto it = std::sregex_iterator(shown.begin(), shown.end(), curve);
         it != std::sregex_iterator(); ++it) {
        ++curves;
        const double radius = std::stod((*it)[2]);
        char line[96];
        // The first line: the turn and the radius, whole metres without
        // decimals.
        std::snprintf(line, sizeof line, " Р-%.0f", radius);
        const std::wstring ending = dozuv::fromUtf8(line);
        const bool found = std::any_of(texts.begin(), texts.end(), [&](const std::wstring& text) {
            return text.rfind(L"У-", 0) == 0 && text.size() > ending.size() &&
                   text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
        });
        EXPECT_TRUE(found) << line;
    }
    EXPECT_EQ(curves, 4) << shown;
    // Nothing the host writes there in Latin letters.
    for (const std::wstring& text : texts)
        if (text.rfind(L"У-", 0) == 0 || text.rfind(L"К-", 0) == 0 || text.rfind(L"Т2-", 0) == 0)
            EXPECT_EQ(std::count_if(text.begin(), text.end(),
                                    [](wchar_t c) {
                                        return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
                                    }),
                      0)
                << dozuv::toUtf8(text);
    for (const wchar_t* spiral : {L"l-30", L"l-25", L"l-20"})
        EXPECT_TRUE(has(spiral)) << dozuv::toUtf8(spiral);
}

// The sheet of the 768 m road reads in its PNG: every text at least 8
// pixels high, none over another.
TEST_F(HostRoadSheets, TheLongRoadsProfileSheetReadsInItsPicture) {
    std::wstring t;
    drawn(sheetsRoad() + "PROFILESHEET Дорога 0,-300 sheet.svg sheet.png\n", t);
    sheetsExpectReadable(picture("sheet.svg", "sheet.png"), "sheet");
}

// A road longer than a sheet (2.5 km from station 20+00) is cut into sheets
// of equal stretches, at most 1 km each, one below another, together
// covering the road; the picture of each sheet reads.
TEST_F(HostRoadSheets, ARoadLongerThanASheetIsCutIntoSheetsThatRead) {
    const std::string pis = file("long-pi.txt",
                                 "# start station 2000\n0 0\n900 100 300 50 50\n1700 -50 400\n"
                                 "2500 60\n");
    const std::string pvis =
        file("long-pvi.txt", "2000 120\n2800 135 300\n3600 118 R8000\n4450 126\n");
    std::wstring t;
    drawn("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Трасса " + pis +
              "\nPROFILEPVI Трасса Проект " + pvis + "\nPROFILESHEET Трасса 0,-300 km.svg km.png\n",
          t);
    std::smatch m;
    const std::string alignment =
        dozuv::toUtf8(outputOf(t, L"ALIGNMENTPI Трасса " + dozuv::fromUtf8(pis)));
    ASSERT_TRUE(std::regex_search(alignment, m, std::regex(R"re(length ([0-9.]+),)re")))
        << alignment;
    const double length = std::stod(m[1]);
    const std::string shown =
        dozuv::toUtf8(outputOf(t, L"PROFILESHEET Трасса 0,-300 km.svg km.png"));
    const std::regex sheet(
        R"re(Profile sheet "[^"]+" at (-?[0-9.]+),(-?[0-9.]+): stations ([0-9.]+) to ([0-9.]+))re");
    std::vector<std::array<double, 4>> sheets;  // x, y, first and last station
    for (auto it = std::sregex_iterator(shown.begin(), shown.end(), sheet);
         it != std::sregex_iterator(); ++it)
        sheets.push_back(
            {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    ASSERT_EQ(sheets.size(), static_cast<std::size_t>(std::ceil(length / 1000.0))) << shown;
    EXPECT_NEAR(sheets.front()[2], 2000.0, 1e-3);
    EXPECT_NEAR(sheets.back()[3], 2000.0 + length, 1e-3);
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        EXPECT_NEAR(sheets[k][3] - sheets[k][2], length / sheets.size(), 1e-3) << k;
        if (k == 0) continue;
        EXPECT_NEAR(sheets[k][2], sheets[k - 1][3], 1e-3) << k;
        EXPECT_NEAR(sheets[k][0], sheets[k - 1][0], 1e-9) << k;
        EXPECT_LT(sheets[k][1], sheets[k - 1][1]) << k;
    }
    for (std::size_t k = 1; k <= sheets.size(); ++k) {
        const std::string n = std::to_string(k);
        sheetsExpectReadable(picture(("km-" + n + ".svg").c_str(), ("km-" + n + ".png").c_str()),
                             ("km-" + n).c_str());
    }
}

// A profile sheet's band under its grid as its view draws it: the
// rectangle between two of the horizontal lines as wide as the grid (the
// bands' and the grid's borders), found by its title, the text left of the
// grid at its middle.
struct SheetsBand {
    PlanBox box;
    double titleHeight = 0.0;
};

// The horizontal lines as wide as the view's grid, by height, and the
// grid's left and right side; false when the view draws none.
bool sheetsBandLines(const std::vector<SheetsPrim>& view, std::vector<double>& heights,
                     double& left, double& right) {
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
    return heights.size() >= 2;
}

// The band titled `title`; an empty box when the view has none.
SheetsBand sheetsBand(const std::vector<SheetsPrim>& view, const std::wstring& title) {
    SheetsBand band;
    std::vector<double> heights;
    double left = 0.0, right = 0.0;
    if (!sheetsBandLines(view, heights, left, right)) return band;
    for (const SheetsPrim& p : view) {
        if (!sheetsShows(p) || p.shown != title) continue;
        const PlanBox text = dozuvtest::textBox(p);
        if (text.x1 >= left) continue;  // the axis's title over the grid
        const double middle = (text.y0 + text.y1) / 2;
        const auto above = std::upper_bound(heights.begin(), heights.end(), middle);
        if (above == heights.begin() || above == heights.end()) continue;
        band.box.add(left, *(above - 1));
        band.box.add(right, *above);
        band.titleHeight = p.height;
    }
    return band;
}

// The texts drawn across the band's height and near its stretch, outside
// it too.
std::vector<const SheetsPrim*> sheetsBandTexts(const std::vector<SheetsPrim>& view,
                                               const SheetsBand& band) {
    std::vector<const SheetsPrim*> texts;
    for (const SheetsPrim& p : view) {
        if (!sheetsShows(p)) continue;
        const PlanBox box = dozuvtest::textBox(p);
        const double x = (box.x0 + box.x1) / 2, y = (box.y0 + box.y1) / 2;
        if (y > band.box.y0 && y < band.box.y1 && x > band.box.x0 - 20 && x < band.box.x1 + 20)
            texts.push_back(&p);
    }
    return texts;
}

// A station in the sheet's form, "12+05.30".
std::wstring sheetsStationText(double station) {
    char text[32];
    // To the centimetre before the split, as station texts are rounded.
    const double shown = std::round(station * 100.0) / 100.0;
    const long hundreds = static_cast<long>(std::floor(shown / 100.0 + 1e-9));
    std::snprintf(text, sizeof text, "%ld+%05.2f", hundreds,
                  std::max(0.0, shown - 100.0 * hundreds));
    return dozuv::fromUtf8(text);
}

// The stations band of every sheet writes the sheet's start and end
// stations, each hundred-metre station between them by the last digit of
// its number and each kilometre as its whole station (not as a bare
// kilometre number), each inside the band and clear of the others; roads
// whose start or end lies a few metres off a hundred-metre station or a
// kilometre, and a road cut into sheets that start between them.
TEST_F(HostRoadSheets, TheStationsBandWritesEveryStationWholeInsideTheBand) {
    struct Road {
        const char* name;
        std::string pis, pvis;  // the files' contents; the long road's when empty
    };
    const Road roads[] = {
        {"long", "", ""},
        {"short", "# start station 995\n0 0\n108 0\n", "995 100\n1103 101\n"},
        {"sheets", "# start station 2000\n0 0\n900 100 300 50 50\n1700 -50 400\n2500 60\n",
         "2000 120\n2800 135 300\n3600 118 R8000\n4450 126\n"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        std::string script = sheetsRoad();
        if (!road.pis.empty())
            script = "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                     file(std::string(road.name) + "-pi.txt", road.pis) +
                     "\nPROFILEPVI Дорога Проект " +
                     file(std::string(road.name) + "-pvi.txt", road.pvis) + "\n";
        std::wstring t;
        const auto views =
            drawnBy(script + "PROFILESHEET Дорога 0,-300 s.svg s.png\n", {L"TqDbProfileView"}, t);
        const std::string shown =
            dozuv::toUtf8(outputOf(t, L"PROFILESHEET Дорога 0,-300 s.svg s.png"));
        const std::regex sheet(
            R"re(Profile sheet "[^"]+" at [^:]+: stations ([0-9.]+) to ([0-9.]+))re");
        std::vector<std::pair<double, double>> stretches;
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), sheet);
             it != std::sregex_iterator(); ++it)
            stretches.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
        ASSERT_EQ(stretches.size(), views.at(L"TqDbProfileView").size()) << shown;
        // Each view's stretch by its first station text is not known to
        // the drawing's order: match a view to the stretch its texts show.
        std::vector<bool> met(stretches.size(), false);
        for (const auto& view : views.at(L"TqDbProfileView")) {
            const SheetsBand band = sheetsBand(view, L"Пикеты");
            ASSERT_LT(band.box.x0, band.box.x1);
            std::vector<std::wstring> texts;
            std::vector<PlanBox> boxes;
            for (const SheetsPrim* p : sheetsBandTexts(view, band)) {
                texts.push_back(p->shown);
                boxes.push_back(dozuvtest::textBox(*p));
                EXPECT_TRUE(boxes.back().within(band.box))
                    << dozuv::toUtf8(p->shown) << " runs out of the band";
            }
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t k = i + 1; k < boxes.size(); ++k)
                    EXPECT_FALSE(boxes[i].meets(boxes[k]))
                        << dozuv::toUtf8(texts[i]) << " over " << dozuv::toUtf8(texts[k]);
            std::sort(texts.begin(), texts.end());
            bool found = false;
            for (std::size_t k = 0; k < stretches.size() && !found; ++k) {
                const auto [from, to] = stretches[k];
                std::vector<std::wstring> wanted{sheetsStationText(from), sheetsStationText(to)};
                for (double s = 100.0 * std::floor(from / 100.0 + 1e-9) + 100.0; s < to - 5e-3;
                     s += 100.0)
                    if (s > from + 5e-3) {
                        const long hundreds = std::lround(s / 100.0);
                        wanted.push_back(hundreds % 10 == 0 ? sheetsStationText(s)
                                                            : std::to_wstring(hundreds % 10));
                    }
                std::sort(wanted.begin(), wanted.end());
                if (wanted == texts) found = met[k] = true;
            }
            std::wstring all;
            for (const std::wstring& text : texts) all += text + L" ";
            EXPECT_TRUE(found) << "the band writes " << dozuv::toUtf8(all) << "\n" << shown;
        }
        EXPECT_EQ(std::count(met.begin(), met.end(), true),
                  static_cast<std::ptrdiff_t>(stretches.size()));
    }
}

// Every band of the sheet is titled by its description, in one height:
// the grades and the plan as the data bands, not by their kinds' own
// titles.
TEST_F(HostRoadSheets, EveryBandOfTheSheetIsTitledByItsDescription) {
    std::wstring t;
    const auto views =
        drawnBy(sheetsRoad() + "PROFILESHEET Дорога 0,-300 s.svg s.png\n", {L"TqDbProfileView"}, t);
    const std::vector<std::wstring> titles = {
        L"Отметки проектные", L"Отметки земли", L"Рабочие отметки", L"Уклон, ‰ / длина, м",
        L"Расстояния, м",     L"Пикеты",        L"План трассы"};
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u);
    const auto& view = views.at(L"TqDbProfileView").front();
    double below = 1e300, height = 0.0;
    for (const std::wstring& title : titles) {
        const SheetsBand band = sheetsBand(view, title);
        ASSERT_LT(band.box.x0, band.box.x1) << dozuv::toUtf8(title) << " titles no band";
        // One under the other in the order of the list, each in the
        // first's height.
        EXPECT_LE(band.box.y1, below + 1e-9) << dozuv::toUtf8(title);
        below = band.box.y0;
        if (height == 0.0) height = band.titleHeight;
        EXPECT_NEAR(band.titleHeight, height, 1e-9) << dozuv::toUtf8(title);
    }
    for (const SheetsPrim& p : view)
        if (sheetsShows(p))
            for (const wchar_t* kind : {L"Вертикальная геометрия", L"Горизонтальная геометрия"})
                EXPECT_NE(p.shown, kind);
}

// A sheet of one profile reads too: the ground alone writes its elevations
// at the stations, not at each of its samples, and has no distances band
// (there are no design points to measure between); a design alone, highest
// at its start, keeps its flags clear of the view's top and its stations.
TEST_F(HostRoadSheets, ASheetOfOneProfileReads) {
    struct Case {
        const char* name;
        std::string script;
        bool distances;
    };
    const std::string straight = file("straight-pi.txt", "0 0\n300 0\n");
    const std::string high = file("high-pvi.txt", "0 105.6\n150 103\n300 104\n");
    const Case cases[] = {
        {"ground",
         "LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + sheetsData("site.txt") +
             " 1 5\nALIGNMENTPI Дорога " + sheetsData("road-pi.txt") +
             "\nGROUNDPROFILE Дорога Земля\n",
         false},
        {"design",
         "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " + straight +
             "\nPROFILEPVI Дорога Проект " + high + "\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring t;
        const auto views = drawnBy(c.script + "PROFILESHEET Дорога 0,-300 one.svg one.png\n",
                                   {L"TqDbProfileView"}, t);
        ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u);
        const SheetsBand distances =
            sheetsBand(views.at(L"TqDbProfileView").front(), L"Расстояния, м");
        EXPECT_EQ(distances.box.x0 < distances.box.x1, c.distances);
        sheetsExpectReadable(picture("one.svg", "one.png"), c.name);
    }
}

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
TEST_F(HostRoadSheets, ASectionSheetDrawnAgainStaysInPlace) {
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
TEST_F(HostRoadSheets, SectionViewsFitTheirSectionsAndWriteTheMarkClearOfTheCutAndFill) {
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
TEST_F(HostRoadSheets, EverySectionViewWritesTheOffsetsOfBothItsEnds) {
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

constexpr const char* kSheetsGeology =
    "LOAD TqGeologyObjects23.zrx\nNEW\n"
    "BOREHOLE С-1 0,0 152.4 Суглинок 2.5 Песок 4 Глина 3\n"
    "BOREHOLE С-2 14,5 151.8 Суглинок 1.5 Песок 5.5 Глина 2\n"
    "BOREHOLE С-3 28,-3 150.9 Суглинок 3 Глина 4\n";

// Each layer of a borehole's column view writes its element, its soil and
// its thickness, each once: the elements BOREHOLE makes are numbered, their
// soils named by the command's words.
TEST_F(HostRoadSheets, AColumnViewWritesEachLayersElementSoilAndThicknessOnce) {
    std::wstring t;
    const std::vector<SheetsPrim> prims =
        drawn(std::string(kSheetsGeology) + "COLUMNVIEW С-1 60,40 5 c.svg c.png\n", t);
    std::vector<std::wstring> texts;
    for (const SheetsPrim& p : prims)
        if (sheetsShows(p)) texts.push_back(p.shown);
    struct Layer {
        const wchar_t* element;
        const wchar_t* soil;
        const wchar_t* thickness;
    };
    for (const Layer& layer : {Layer{L"ИГЭ-1", L"Суглинок", L"Мощность: 2.50"},
                               Layer{L"ИГЭ-2", L"Песок", L"Мощность: 4.00"},
                               Layer{L"ИГЭ-3", L"Глина", L"Мощность: 3.00"}})
        for (const wchar_t* text : {layer.element, layer.soil, layer.thickness})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << dozuv::toUtf8(text);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"Мощность:"), 0);
    EXPECT_NE(t.find(L"element \"ИГЭ-1\" of the soil \"Суглинок\" made"), std::wstring::npos)
        << dozuv::toUtf8(t);
    sheetsExpectReadable(picture("c.svg", "c.png"), "c");
}

// Each layer's label (its element, its soil and its thickness) stands whole
// inside the layer, a thin one too: a layer of 1.8 m is 9 units high at 5
// units a metre, where the standard label reaches below it, under the next
// layer's background.
TEST_F(HostRoadSheets, AColumnViewWritesEachLayersLabelInsideTheLayer) {
    std::wstring t;
    const std::vector<SheetsPrim> prims = drawn(
        "LOAD TqGeologyObjects23.zrx\nNEW\n"
        "BOREHOLE С-1 0,0 152.4 Суглинок 1.8 Песок 3.5 Глина 4.2\n"
        "COLUMNVIEW С-1 60,40 5 c.svg c.png\n",
        t);
    // The mouth at y 40, each metre of depth 5 units down.
    struct Layer {
        const wchar_t* element;
        const wchar_t* name;
        const wchar_t* thickness;
        double top, bottom;
    };
    const Layer layers[] = {{L"ИГЭ-1", L"Суглинок", L"Мощность: 1.80", 40.0, 31.0},
                            {L"ИГЭ-2", L"Песок", L"Мощность: 3.50", 31.0, 13.5},
                            {L"ИГЭ-3", L"Глина", L"Мощность: 4.20", 13.5, -7.5}};
    ASSERT_NE(t.find(L"mouth 152.40 at y 40.00"), std::wstring::npos) << dozuv::toUtf8(t);
    for (const Layer& layer : layers) {
        int found = 0;
        for (const SheetsPrim& p : prims) {
            if (!sheetsShows(p) ||
                (p.shown != layer.element && p.shown != layer.name && p.shown != layer.thickness))
                continue;
            const PlanBox box = dozuvtest::textBox(p);
            // The title's texts stand above the mouth.
            if (box.y0 > 40.0) continue;
            ++found;
            EXPECT_GE(box.y0, layer.bottom) << dozuv::toUtf8(p.shown);
            EXPECT_LE(box.y1, layer.top) << dozuv::toUtf8(p.shown);
        }
        // Its element's name, its soil's and its thickness.
        EXPECT_EQ(found, 3) << dozuv::toUtf8(layer.name);
    }
}

// The sounding graph's grid writes each of its values once, the values a
// step apart and clear of each other; the transcript says what the columns
// show of the borehole (its layers, and no samples, water levels or
// soundings: BOREHOLE gives none).
TEST_F(HostRoadSheets, AColumnViewWritesEachGridValueOnceAndSaysWhatItShows) {
    std::wstring t;
    const std::vector<SheetsPrim> prims =
        drawn(std::string(kSheetsGeology) + "COLUMNVIEW С-1 60,40 5 c.svg c.png\n", t);
    const std::string shown = dozuv::toUtf8(outputOf(t, L"COLUMNVIEW С-1 60,40 5 c.svg c.png"));
    EXPECT_EQ(shown.find("not drawn"), std::string::npos) << shown;
    std::smatch m;
    const bool said = std::regex_search(
        shown, m,
        std::regex(
            R"re(the borehole's 3 layer\(s\) [^,]*, 0 sample\(s\), 0 water level\(s\) and 0 sounding point\(s\); the graph's grid every ([0-9.]+) of resistance)re"));
    EXPECT_TRUE(said) << shown;
    const double step = said ? std::stod(m[1]) : std::nan("");
    std::map<double, std::vector<PlanBox>> values;  // by the value written
    for (const SheetsPrim& p : prims)
        if (sheetsShows(p) && std::regex_match(p.shown, std::wregex(LR"(\d+)")))
            values[std::stod(p.shown)].push_back(dozuvtest::textBox(p));
    ASSERT_GE(values.size(), 3u);
    double before = 0.0;
    const PlanBox* left = nullptr;
    for (const auto& [value, boxes] : values) {
        EXPECT_EQ(boxes.size(), 1u) << value << " is written " << boxes.size() << " times";
        if (said) {
            EXPECT_NEAR(value - before, step, 1e-9) << value;
        }
        if (left) {
            EXPECT_FALSE(left->meets(boxes.front())) << value << " meets the value before it";
            EXPECT_LT(left->x1, boxes.front().x0) << value;
        }
        before = value;
        left = &boxes.front();
    }
    sheetsExpectReadable(picture("c.svg", "c.png"), "c");
}

// The geological section names each borehole and each layer in its
// columns, readable in the picture and whole inside the view's frame.
TEST_F(HostRoadSheets, TheGeologicalSectionsNamesReadWholeInsideItsFrame) {
    std::wstring t;
    drawn(std::string(kSheetsGeology) +
              "GEOLOGYDATA d.svg d.png 0,152.8 20,151.6 38,150.6\nGEOLOGYSECTION s.svg s.png\n",
          t);
    const SheetsPicture section = picture("s.svg", "s.png");
    int names = 0, elements = 0;
    for (const SheetsPictureText& text : section.texts) {
        const bool borehole = text.text.rfind("С-", 0) == 0;
        const bool element = text.text == "ИГЭ-1" || text.text == "ИГЭ-2" || text.text == "ИГЭ-3";
        if (!borehole && !element) continue;
        (borehole ? names : elements) += 1;
        ASSERT_TRUE(text.clipped) << text.text;
        EXPECT_TRUE(text.box.within(text.clip)) << text.text << " is cut by the frame";
    }
    EXPECT_EQ(names, 3);
    // Each of the 8 layers (3, 3 and 2) in its left and right column.
    EXPECT_EQ(elements, 16);
    sheetsExpectReadable(section, "s");
}

// BOREHOLES3D shows the boreholes alone and counts their layers, not the
// cylinders of a sewer's wells 500 m off to the south-west.
TEST_F(HostRoadSheets, TheBoreholesIn3dAreTheBoreholesAlone) {
    const std::string wells = file(
        "wells.txt", "-500 -500 150 148 КК-1\n-540 -500 149.5 147.6 КК-2\n-580 -500 149 147.2\n");
    std::wstring t;
    drawn("LOAD TqGeologyObjects23.zrx\nLOAD TqNetworkObjects23.zrx\nNEW\nNETWORKPOINTS SEWER К1 " +
              wells + "\n" +
              std::string(kSheetsGeology).substr(std::string(kSheetsGeology).find("BOREHOLE")) +
              "BOREHOLES3D b.svg b.png\n",
          t);
    // The layers: 3, 3 and 2.
    EXPECT_NE(t.find(L"3 borehole(s) with 8 layer cylinder(s)"), std::wstring::npos)
        << dozuv::toUtf8(t);
    // The picture's coordinates run from its corner just below what it
    // draws, seen from the south-east: the wells would put it some 500 off.
    dozuvtest::SvgWorld world;
    ASSERT_TRUE(dozuvtest::svgWorld(fileBytes(out / "b.svg"), world));
    EXPECT_GT(world.x0, -100.0);
    EXPECT_GT(world.y0, -100.0);
}

// The geology data picture writes each borehole's name at least 8 pixels
// high, boreholes 60 m apart too.
TEST_F(HostRoadSheets, TheGeologyDataPictureWritesItsNamesReadably) {
    std::wstring t;
    drawn(
        "LOAD TqGeologyObjects23.zrx\nNEW\n"
        "BOREHOLE С-1 0,0 124.2 Суглинок 1.8 Песок 3.5 Глина 4.2\n"
        "BOREHOLE С-2 60,10 123.1 Суглинок 2.4 Песок 2.1 Глина 5\n"
        "BOREHOLE С-3 120,5 122.6 Суглинок 1.6 Глина 6\n"
        "GEOLOGYDATA d.svg d.png 0,124.6 60,123.9 125,122.4 130,122.3\n",
        t);
    const SheetsPicture data = picture("d.svg", "d.png");
    ASSERT_GT(data.pixels, 0.0);
    std::vector<std::string> names;
    for (const SheetsPictureText& text : data.texts) {
        names.push_back(text.text);
        EXPECT_GE(text.size * data.pixels, 8.0 - 1e-9)
            << text.text << " is " << text.size * data.pixels << " pixels high";
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"С-1", "С-2", "С-3"}));
}

// Element names longer than a column of 2.5 m widen the columns: each is
// written whole inside its column, clear of its neighbour's, soils of long
// names too (the columns name the elements, numbered "ИГЭ-1"...).
TEST_F(HostRoadSheets, TheGeologicalSectionsColumnsHoldTheirElementsNames) {
    std::wstring t;
    drawn(
        "LOAD TqGeologyObjects23.zrx\nNEW\n"
        "BOREHOLE С-1 0,0 152.4 \"Насыпной грунт\" 0.8 \"Песок мелкий пылеватый\" 4 Глина 3\n"
        "BOREHOLE С-2 30,5 151.8 \"Насыпной грунт\" 1.2 \"Песок мелкий пылеватый\" 3 Глина 4\n"
        "GEOLOGYDATA d.svg d.png 0,152.8 40,151.6\nGEOLOGYSECTION s.svg s.png\n",
        t);
    const SheetsPicture section = picture("s.svg", "s.png");
    int names = 0;
    for (const SheetsPictureText& text : section.texts) {
        if (text.text != "ИГЭ-1" && text.text != "ИГЭ-2" && text.text != "ИГЭ-3") continue;
        ++names;
        ASSERT_TRUE(text.clipped) << text.text;
        EXPECT_TRUE(text.box.within(text.clip)) << text.text << " is cut by its column";
    }
    // Each of the 6 layers in its left and right column.
    EXPECT_EQ(names, 12);
    sheetsExpectReadable(section, "s");
}

// ---- The user's long road (tests/data/host/userroad): 2.45 km from 5+00
// through seven corners (right and left, a reverse pair, clothoids of 40 m
// in and 80 m out at the third), eight PVIs (parabolic crests and sags, a
// circular sag; the sag of 22+10 runs from 21+20 to 23+00 across the second
// sheet's end at 21+35.12), the design ending 0.08 m before the alignment,
// over a hilly site of 3,600 survey points.

std::string sampleData(const char* name);

std::string userData(const char* name) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    return (fs::path(data ? data : "tests/data") / "host" / "userroad" / name).string();
}

std::string userRoad(const std::string& more = "") {
    return "LOAD TqProfileObjects23.zrx\n" + more + "NEW\nSURFACE " + userData("site.txt") +
           " 1 5\nALIGNMENTPI Дорога " + userData("road-pi.txt") + "\nPROFILEPVI Дорога Проект " +
           userData("road-pvi.txt") + "\nGROUNDPROFILE Дорога Земля\n";
}

// The road's three sheets of equal stretches: their first and last
// stations.
constexpr double kUserStart = 500.0, kUserLength = 2452.68;
constexpr int kUserSheets = 3;
double userSheetEdge(int k) {
    return kUserStart + kUserLength * k / kUserSheets;
}

// A station as the sheet writes it, "21+35.12".
std::string userStation(double station) {
    return dozuv::toUtf8(sheetsStationText(station));
}

// A recorded piece's box, a text's by its glyphs.
PlanBox userBox(const SheetsPrim& p) {
    return p.kind == SheetsPrim::Kind::kText ? dozuvtest::textBox(p) : sheetsBox({p});
}

// What each sheet draws, the top one first: its view, and the pieces of the
// profiles (which draw themselves in every view of theirs) in its height.
std::vector<std::vector<SheetsPrim>> userSheets(
    const std::map<std::wstring, std::vector<std::vector<SheetsPrim>>>& drawn) {
    std::vector<std::pair<PlanBox, std::vector<SheetsPrim>>> sheets;
    for (const auto& view : drawn.at(L"TqDbProfileView"))
        sheets.emplace_back(sheetsBox(view), view);
    std::sort(sheets.begin(), sheets.end(),
              [](const auto& a, const auto& b) { return a.first.y1 > b.first.y1; });
    if (drawn.count(L"TqDbProfile"))
        for (const auto& profile : drawn.at(L"TqDbProfile"))
            for (const SheetsPrim& p : profile) {
                const PlanBox box = userBox(p);
                const double middle = (box.y0 + box.y1) / 2;
                for (auto& [frame, prims] : sheets)
                    if (middle >= frame.y0 && middle <= frame.y1) prims.push_back(p);
            }
    std::vector<std::vector<SheetsPrim>> ordered;
    for (auto& sheet : sheets) ordered.push_back(std::move(sheet.second));
    return ordered;
}

// The design's curves from the PVI file (station elevation [length or
// R<radius>]): where each starts and ends and its radius, the parabola's
// length over its change of grade.
struct UserCurve {
    double from = 0, to = 0, radius = 0;
};
std::vector<UserCurve> userCurves(std::vector<double>& pviStations) {
    std::ifstream in(userData("road-pvi.txt"));
    std::vector<std::array<double, 3>> pvis;  // station, elevation, length (-radius)
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::array<double, 3> pvi{0, 0, 0};
        std::string curve;
        if (!(words >> pvi[0] >> pvi[1])) continue;
        if (words >> curve)
            pvi[2] = curve[0] == 'R' ? -std::stod(curve.substr(1)) : std::stod(curve);
        pvis.push_back(pvi);
    }
    std::vector<UserCurve> curves;
    pviStations.clear();
    for (std::size_t i = 0; i < pvis.size(); ++i) {
        pviStations.push_back(pvis[i][0]);
        if (pvis[i][2] == 0 || i == 0 || i + 1 == pvis.size()) continue;
        const double in = (pvis[i][1] - pvis[i - 1][1]) / (pvis[i][0] - pvis[i - 1][0]);
        const double out = (pvis[i + 1][1] - pvis[i][1]) / (pvis[i + 1][0] - pvis[i][0]);
        const double change = std::abs(out - in);
        // A circular curve's projection: R times the change of grade, to a
        // few millimetres at these grades.
        const double length = pvis[i][2] > 0 ? pvis[i][2] : -pvis[i][2] * change;
        curves.push_back({pvis[i][0] - length / 2, pvis[i][0] + length / 2,
                          pvis[i][2] > 0 ? length / change : -pvis[i][2]});
    }
    return curves;
}

// Each sheet of the long road is a picture of its own, named with its
// number: titled with the road and "лист N из M", showing its stretch and
// no other, readable; no picture of them all.
TEST_F(HostRoadSheets, EachSheetOfALongRoadIsAPictureOfItsOwnTitledWithItsNumber) {
    std::wstring t;
    drawn(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", t);
    const std::string shown = dozuv::toUtf8(outputOf(t, L"PROFILESHEET Дорога 0,-600 p.svg p.png"));
    EXPECT_FALSE(fs::exists(out / "p.svg"));
    EXPECT_FALSE(fs::exists(out / "p.png"));
    for (int k = 1; k <= kUserSheets; ++k) {
        const std::string name = "p-" + std::to_string(k);
        SCOPED_TRACE(name);
        EXPECT_NE(shown.find("Wrote " + name + ".svg\nWrote " + name + ".png\n"), std::string::npos)
            << shown;
        const SheetsPicture sheet = picture((name + ".svg").c_str(), (name + ".png").c_str());
        std::vector<std::string> texts;
        for (const SheetsPictureText& text : sheet.texts) texts.push_back(text.text);
        const auto count = [&](const std::string& text) {
            return std::count(texts.begin(), texts.end(), text);
        };
        EXPECT_EQ(count("ПрофильДорога,лист" + std::to_string(k) + "из3"), 1);
        EXPECT_EQ(count("Окнопрофиля"), 0);
        // Its first and last stations, and not the road's ends where it
        // does not reach them.
        EXPECT_GE(count(userStation(userSheetEdge(k - 1))), 1);
        EXPECT_GE(count(userStation(userSheetEdge(k))), 1);
        if (k > 1) EXPECT_EQ(count(userStation(userSheetEdge(0))), 0);
        if (k < kUserSheets) EXPECT_EQ(count(userStation(userSheetEdge(kUserSheets))), 0);
        sheetsExpectReadable(sheet, name.c_str());
    }
}

// The lines drawn inside a band (its diagram, its cells) that start or end
// at its left or right edge: the band runs to that edge.
bool userReachesEdge(const std::vector<SheetsPrim>& sheet, const PlanBox& band, bool left) {
    const double edge = left ? band.x0 : band.x1;
    for (const SheetsPrim& p : sheet) {
        if (p.kind != SheetsPrim::Kind::kPolyline) continue;
        for (std::size_t i = 1; i < p.points.size(); ++i) {
            const ZcGePoint3d& a = p.points[i - 1];
            const ZcGePoint3d& b = p.points[i];
            const auto inside = [&](const ZcGePoint3d& q) {
                return q.x >= band.x0 - 1e-6 && q.x <= band.x1 + 1e-6 && q.y >= band.y0 - 1e-6 &&
                       q.y <= band.y1 + 1e-6;
            };
            if (!inside(a) || !inside(b)) continue;
            // Not the band's own border.
            if (std::abs(a.x - b.x) < 1e-6 && std::abs(a.x - edge) < 1e-6) continue;
            if (std::abs(a.y - b.y) < 1e-6 &&
                (std::abs(a.y - band.y0) < 1e-6 || std::abs(a.y - band.y1) < 1e-6))
                continue;
            if (std::abs(a.x - edge) < 1e-6 || std::abs(b.x - edge) < 1e-6) return true;
        }
    }
    return false;
}

// A vertical curve that the end of a sheet cuts (the sag of 22+10, from
// 21+20 to 23+00, across 21+35.12) is labelled on both sheets it shows on,
// and the grades and distances bands run to the sheets' edges: the second
// sheet's last distance from the sag's start to its end, the third's first
// from its start to 22+00.
TEST_F(HostRoadSheets, ACurveCutByASheetsEndIsLabelledOnEachSheetAndTheBandsRunToItsEdges) {
    std::wstring t;
    const auto sheets = userSheets(drawnBy(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n",
                                           {L"TqDbProfileView", L"TqDbProfile"}, t));
    ASSERT_EQ(sheets.size(), static_cast<std::size_t>(kUserSheets));
    std::vector<double> marks;  // the PVIs' stations first
    const std::vector<UserCurve> curves = userCurves(marks);
    ASSERT_EQ(curves.size(), 6u);
    const double edge = userSheetEdge(2);
    // Every curve on each sheet it shows on, by its radius as its label
    // writes it.
    for (const UserCurve& curve : curves)
        for (int k = 0; k < kUserSheets; ++k) {
            if (curve.to <= userSheetEdge(k) || curve.from >= userSheetEdge(k + 1)) continue;
            int labels = 0;
            for (const SheetsPrim& p : sheets[k])
                if (sheetsShows(p) && std::regex_match(p.shown, std::wregex(LR"(\d+\.\d\d)")) &&
                    std::abs(std::stod(p.shown) - curve.radius) < 0.006)
                    ++labels;
            EXPECT_GE(labels, 1) << "the curve from " << curve.from << " to " << curve.to
                                 << " of radius " << curve.radius << " on sheet " << k + 1;
        }
    // The marks the distances band measures between: the hundreds, the
    // PVIs and the curves' ends.
    for (double s = 500.0; s < 3000.0; s += 100.0) marks.push_back(s);
    for (const UserCurve& curve : curves) marks.insert(marks.end(), {curve.from, curve.to});
    std::sort(marks.begin(), marks.end());
    const double before = *(std::lower_bound(marks.begin(), marks.end(), edge) - 1);
    const double after = *std::upper_bound(marks.begin(), marks.end(), edge);
    struct Side {
        int sheet;
        bool left;
        double distance;
    };
    for (const Side& side : {Side{1, false, edge - before}, Side{2, true, after - edge}}) {
        SCOPED_TRACE(side.sheet + 1);
        const std::vector<SheetsPrim>& sheet = sheets[side.sheet];
        const SheetsBand grades = sheetsBand(sheet, L"Уклон, ‰ / длина, м");
        ASSERT_LT(grades.box.x0, grades.box.x1);
        EXPECT_TRUE(userReachesEdge(sheet, grades.box, side.left));
        const SheetsBand distances = sheetsBand(sheet, L"Расстояния, м");
        ASSERT_LT(distances.box.x0, distances.box.x1);
        char wanted[32];
        std::snprintf(wanted, sizeof wanted, "%.2f", side.distance);
        bool found = false;
        for (const SheetsPrim* p : sheetsBandTexts(sheet, distances))
            found = found || p->shown == dozuv::fromUtf8(wanted);
        EXPECT_TRUE(found) << wanted;
    }
}

// The texts of each sheet stand clear of its lines: no band's value on the
// band's border, no label of the design over the ground line, no title or
// value across a grid or a cell; the user's long road and the sample's
// short one, whose sheet the README shows.
TEST_F(HostRoadSheets, TheSheetsTextsStandClearOfTheirLines) {
    std::wstring t;
    const auto sheets = userSheets(drawnBy(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n",
                                           {L"TqDbProfileView", L"TqDbProfile"}, t));
    ASSERT_EQ(sheets.size(), static_cast<std::size_t>(kUserSheets));
    for (std::size_t k = 0; k < sheets.size(); ++k) {
        SCOPED_TRACE(k + 1);
        sheetsExpectClearOfLines(sheets[k]);
    }
    const auto sample = userSheets(
        drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nSURFACE " + sampleData("surface.txt") +
                    " 1 5\nALIGNMENTPI Дорога " + sampleData("road-pi.txt") +
                    "\nPROFILEPVI Дорога Проект " + sampleData("road-pvi.txt") +
                    "\nGROUNDPROFILE Дорога Земля\nPROFILESHEET Дорога 0,-200 s.svg s.png\n",
                {L"TqDbProfileView", L"TqDbProfile"}, t));
    ASSERT_EQ(sample.size(), 1u);
    SCOPED_TRACE("the sample's road");
    sheetsExpectClearOfLines(sample.front());
}

// The plan band gives each corner the tangent an engineer stakes out from
// its PI, clothoids included, computed by hand: also where the clothoids
// differ (40 m in and 80 m out at the third corner).
TEST_F(HostRoadSheets, ThePlanBandGivesEachCornersTangentsFromItsPI) {
    std::wstring t;
    const auto prims =
        drawnBy(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t);
    std::vector<std::wstring> texts;
    for (const auto& view : prims.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) texts.push_back(p.shown);
    sheetsExpectPlanBandTangents(texts, userData("road-pi.txt"), 7);
}

// The corner with clothoids of 40 m in and 80 m out: its two tangents in
// the plan band are the distances from its PI to where the alignment's own
// elements put the start of its first clothoid and the end of its last
// (the listing's stations, their points by POINTAT), and its length the
// three elements' together; the hand computation agrees with both.
TEST_F(HostRoadSheets, TheTangentsOfACornerWithUnequalClothoidsReachItsOwnEnds) {
    const std::vector<SheetsCorner> corners = sheetsCorners(userData("road-pi.txt"));
    const auto corner = std::find_if(corners.begin(), corners.end(), [](const SheetsCorner& c) {
        return c.clothoidIn == 40.0 && c.clothoidOut == 80.0;
    });
    ASSERT_NE(corner, corners.end());
    std::wstring t;
    const auto prims =
        drawnBy(userRoad() + "PROFILESHEET Дорога 0,-600 p.svg p.png\n", {L"TqDbProfileView"}, t);
    // The corner's three elements in the alignment's listing.
    const std::string listing = dozuv::toUtf8(
        outputOf(t, L"ALIGNMENTPI Дорога " + dozuv::fromUtf8(userData("road-pi.txt"))));
    const std::regex element(
        R"re((clothoid|curve) from station ([0-9.]+), length ([0-9.]+), radius 300\.000)re");
    std::vector<std::array<double, 2>> parts;  // start station, length
    for (auto it = std::sregex_iterator(listing.begin(), listing.end(), element);
         it != std::sregex_iterator(); ++it)
        parts.push_back({std::stod((*it)[2]), std::stod((*it)[3])});
    ASSERT_EQ(parts.size(), 3u) << listing;
    const double start = parts.front()[0], end = parts.back()[0] + parts.back()[1];
    // Where the alignment is at those stations.
    const auto pointAt = [&](double station) {
        std::wstring shown;
        char command[64];
        std::snprintf(command, sizeof command, "POINTAT Дорога %.3f 0", station);
        drawn(userRoad() + command + "\n", shown);
        const std::string at = dozuv::toUtf8(outputOf(shown, dozuv::fromUtf8(command)));
        std::smatch m;
        EXPECT_TRUE(
            std::regex_search(at, m, std::regex(R"re((-?[0-9.]+),(-?[0-9.]+) direction)re")))
            << at;
        return m.empty() ? ZcGePoint2d() : ZcGePoint2d(std::stod(m[1]), std::stod(m[2]));
    };
    const double in = corner->pi.distanceTo(pointAt(start));
    const double out = corner->pi.distanceTo(pointAt(end));
    // To the millimetre the listing and POINTAT write.
    EXPECT_NEAR(corner->tangentIn, in, 0.003);
    EXPECT_NEAR(corner->tangentOut, out, 0.003);
    EXPECT_NEAR(corner->length, end - start, 0.003);
    EXPECT_GT(out - in, 10.0) << "the clothoids differ, and so do the tangents";
    std::vector<std::wstring> texts;
    for (const auto& view : prims.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) texts.push_back(p.shown);
    char curve[64], second[32];
    std::snprintf(curve, sizeof curve, "К-%.2f Т-%.2f", end - start, in);
    std::snprintf(second, sizeof second, "Т2-%.2f", out);
    const auto count = [&](const char* wanted) {
        const std::wstring text = dozuv::fromUtf8(wanted);
        return std::count_if(texts.begin(), texts.end(), [&](const std::wstring& shown) {
            return shown.size() >= text.size() &&
                   shown.compare(shown.size() - text.size(), text.size(), text) == 0;
        });
    };
    EXPECT_GE(count(curve), 1) << curve;
    EXPECT_EQ(count(second), 1) << second;
}

// An alignment that turns at a point without a curve as well: the angle
// point gets no tangents (the module would give its legs' lengths), and the
// corner with clothoids of 30 m in and 60 m out still gets its second
// tangent; its curve keeps its label with the tangent to where it starts.
TEST_F(HostRoadSheets, AnAngleWithoutACurveGetsNoTangentsOfItsLegs) {
    const std::string pis = file("angle-pi.txt", "0 0\n200 30\n400 0 150 30 60\n650 40\n");
    std::wstring t;
    const auto prims = drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " + pis +
                                   "\nPROFILEPVI Дорога Проект " +
                                   file("angle-pvi.txt", "0 100\n300 103\n600 101\n") +
                                   "\nPROFILESHEET Дорога 0,-300 g.svg g.png\n",
                               {L"TqDbProfileView"}, t);
    std::vector<std::wstring> texts;
    for (const auto& view : prims.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) texts.push_back(p.shown);
    const std::vector<SheetsCorner> corners = sheetsCorners(pis);
    ASSERT_EQ(corners.size(), 1u);
    ASSERT_TRUE(corners[0].tangentsDiffer());
    // One "Т2-", the corner's: none at the angle point.
    sheetsExpectPlanBandTangents(texts, pis, 1);
}

// The station axis over each sheet's grid marks the alignment's round
// stations, as the stations band under it does: each hundred metres
// strictly inside the sheet's stretch once, by its whole station ("13+00"),
// centred on it, and no other station; the user's road, whose second and
// third sheets start between hundreds, and a road that starts at 12+40.50.
TEST_F(HostRoadSheets, TheStationAxisMarksTheRoundStations) {
    struct Road {
        const char* name;
        std::string script;
        int sheets;
    };
    const Road roads[] = {
        {"user", userRoad(), kUserSheets},
        {"short",
         "LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
             file("odd-pi.txt", "# start station 1240.5\n0 0\n300 40 200\n640 20\n") +
             "\nPROFILEPVI Дорога Проект " +
             file("odd-pvi.txt", "1240.5 100\n1560 104 150\n1880 103\n") + "\n",
         1},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        std::wstring t;
        const auto views = drawnBy(road.script + "PROFILESHEET Дорога 0,-600 a.svg a.png\n",
                                   {L"TqDbProfileView"}, t);
        const std::string shown =
            dozuv::toUtf8(outputOf(t, L"PROFILESHEET Дорога 0,-600 a.svg a.png"));
        // Each sheet's corner (the grid's lower left) and stretch.
        const std::regex sheet(
            R"re(Profile sheet "[^"]+" at (-?[0-9.]+),(-?[0-9.]+): stations ([0-9.]+) to ([0-9.]+))re");
        std::vector<std::array<double, 4>> sheets;
        for (auto it = std::sregex_iterator(shown.begin(), shown.end(), sheet);
             it != std::sregex_iterator(); ++it)
            sheets.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                              std::stod((*it)[4])});
        ASSERT_EQ(sheets.size(), static_cast<std::size_t>(road.sheets)) << shown;
        ASSERT_EQ(views.at(L"TqDbProfileView").size(), sheets.size());
        int matched = 0;
        for (const auto& view : views.at(L"TqDbProfileView")) {
            std::vector<double> heights;
            double left = 0.0, right = 0.0;
            ASSERT_TRUE(sheetsBandLines(view, heights, left, right));
            const auto own = std::find_if(sheets.begin(), sheets.end(), [&](const auto& s) {
                return std::any_of(heights.begin(), heights.end(),
                                   [&](double y) { return std::abs(y - s[1]) < 1e-3; });
            });
            ASSERT_NE(own, sheets.end());
            ++matched;
            const double from = (*own)[2], to = (*own)[3], top = heights.back();
            EXPECT_NEAR(left, (*own)[0], 1e-3);
            // The stations written just over the grid, where its axis is.
            std::map<long, int> marks;  // hundreds, texts
            for (const SheetsPrim& p : view) {
                if (!sheetsShows(p)) continue;
                const PlanBox box = dozuvtest::textBox(p);
                if (box.y0 < top - 1e-9 || box.y0 > top + 6.0) continue;
                std::wsmatch m;
                ASSERT_TRUE(std::regex_match(p.shown, m, std::wregex(LR"((\d+)\+(\d\d(\.\d\d)?))")))
                    << dozuv::toUtf8(p.shown) << " over the grid";
                EXPECT_EQ(m[2].str(), L"00") << dozuv::toUtf8(p.shown) << " is no round station";
                const long hundreds = std::stol(m[1].str());
                ++marks[hundreds];
                EXPECT_NEAR((box.x0 + box.x1) / 2, left + (100.0 * hundreds - from), 0.01)
                    << dozuv::toUtf8(p.shown) << " off its station";
            }
            std::map<long, int> wanted;
            for (long h = static_cast<long>(std::floor(from / 100.0)) + 1; 100.0 * h < to - 0.01;
                 ++h)
                if (100.0 * h > from + 0.01) wanted[h] = 1;
            EXPECT_EQ(marks, wanted) << "the sheet from " << from << " to " << to;
        }
        EXPECT_EQ(matched, road.sheets);
    }
}

// A road of two corners whose clothoids differ, one turning left (30 m in,
// 60 m out) and one right (50 m in, 20 m out), a corner with equal ones and
// an angle point without a curve: each of the two gets its second tangent
// once, beside its curve's texts, on their side away from the curve's line
// (under them for the right turn, whose texts hang under its line, over
// them for the left), clear of every line and text of the sheet; the
// others get none.
TEST_F(HostRoadSheets, TheSecondTangentStandsBesideItsCornersTexts) {
    const std::string pis = file("two-pi.txt",
                                 "0 0\n200 30\n400 0 150 30 60\n650 40 400 50 20\n"
                                 "900 40 120 25 25\n1100 100\n");
    std::wstring t;
    const auto views = drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " + pis +
                                   "\nPROFILEPVI Дорога Проект " +
                                   file("two-pvi.txt", "0 100\n500 104 200\n1000 102\n") +
                                   "\nPROFILESHEET Дорога 0,-300 two.svg two.png\n",
                               {L"TqDbProfileView"}, t);
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 2u);
    const std::vector<SheetsCorner> corners = sheetsCorners(pis);
    ASSERT_EQ(corners.size(), 3u);
    std::vector<std::wstring> texts;
    for (const auto& view : views.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) texts.push_back(p.shown);
    sheetsExpectPlanBandTangents(texts, pis, 3);
    int placed = 0;
    for (const SheetsCorner& c : corners) {
        if (!c.tangentsDiffer()) continue;
        SCOPED_TRACE(c.radius);
        char curve[64], second[32], turn[32];
        std::snprintf(curve, sizeof curve, "К-%.2f Т-%.2f", c.length, c.tangentIn);
        std::snprintf(turn, sizeof turn, " Р-%.0f", c.radius);
        const std::wstring turnText = dozuv::fromUtf8(turn);
        std::snprintf(second, sizeof second, "Т2-%.2f", c.tangentOut);
        const std::wstring curveText = dozuv::fromUtf8(curve), secondText = dozuv::fromUtf8(second);
        for (const auto& view : views.at(L"TqDbProfileView")) {
            const SheetsPrim* label = nullptr;
            const SheetsPrim* first = nullptr;  // the label's line of the turn and radius
            const SheetsPrim* tangent = nullptr;
            for (const SheetsPrim& p : view) {
                if (!sheetsShows(p)) continue;
                if (p.shown.rfind(L"У-", 0) == 0 && p.shown.size() > turnText.size() &&
                    p.shown.compare(p.shown.size() - turnText.size(), turnText.size(), turnText) ==
                        0)
                    first = &p;
                if (p.shown.size() >= curveText.size() &&
                    p.shown.compare(p.shown.size() - curveText.size(), curveText.size(),
                                    curveText) == 0)
                    label = &p;
                if (p.shown == secondText) tangent = &p;
            }
            if (!tangent) continue;
            ASSERT_NE(label, nullptr) << curve;
            ASSERT_NE(first, nullptr) << turn;
            ++placed;
            // The curve's two lines of texts, and the second tangent.
            PlanBox a = dozuvtest::textBox(*label);
            const PlanBox above = dozuvtest::textBox(*first);
            a.add(above.x0, above.y0);
            a.add(above.x1, above.y1);
            const PlanBox b = dozuvtest::textBox(*tangent);
            EXPECT_FALSE(a.meets(b));
            // Within a line's height of the curve's texts, on their far side
            // from the curve's line, and across the same stretch.
            if (c.left)
                EXPECT_TRUE(b.y0 >= a.y1 && b.y0 - a.y1 < tangent->height) << a.y1 << " " << b.y0;
            else
                EXPECT_TRUE(b.y1 <= a.y0 && a.y0 - b.y1 < tangent->height) << a.y0 << " " << b.y1;
            EXPECT_TRUE(b.x0 < a.x1 && b.x1 > a.x0);
            const SheetsBand plan = sheetsBand(view, L"План трассы");
            EXPECT_TRUE(b.within(plan.box));
        }
    }
    EXPECT_EQ(placed, 2);
    for (const auto& view : views.at(L"TqDbProfileView")) sheetsExpectClearOfLines(view);
    for (int k = 1; k <= 2; ++k) {
        const std::string n = "two-" + std::to_string(k);
        sheetsExpectReadable(picture((n + ".svg").c_str(), (n + ".png").c_str()), n.c_str());
    }
}

// The distances band writes every cell wide enough for its text but a whole
// hundred metres, which a profile leaves empty: a straight road of 300 m
// whose design breaks at 150 has the cells 0-100, 100-150, 150-200 and
// 200-300, and writes the two halves.
TEST_F(HostRoadSheets, TheDistancesBandWritesAllButTheWholeHundreds) {
    std::wstring t;
    const auto views =
        drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                    file("line-pi.txt", "0 0\n300 0\n") + "\nPROFILEPVI Дорога Проект " +
                    file("line-pvi.txt", "0 105.6\n150 103\n300 104\n") +
                    "\nPROFILESHEET Дорога 0,-300 d.svg d.png\n",
                {L"TqDbProfileView"}, t);
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u);
    const auto& view = views.at(L"TqDbProfileView").front();
    const SheetsBand band = sheetsBand(view, L"Расстояния, м");
    ASSERT_LT(band.box.x0, band.box.x1);
    std::vector<std::pair<double, std::wstring>> written;
    for (const SheetsPrim* p : sheetsBandTexts(view, band)) {
        const PlanBox box = dozuvtest::textBox(*p);
        written.emplace_back((box.x0 + box.x1) / 2, p->shown);
    }
    std::sort(written.begin(), written.end());
    std::vector<std::wstring> shown;
    for (const auto& [x, text] : written) shown.push_back(text);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"50.00", L"50.00"}));
}

// A road cut into three sheets whose second starts 1.31 m before the
// hundred 7+00: the distance of that cell, too wide for it even upright, is
// left out rather than shrunk, and every sheet comes out at one scale, its
// texts no smaller than the sheet's values.
TEST_F(HostRoadSheets, EverySheetOfARoadComesOutAtOneScale) {
    std::wstring t;
    const auto views =
        drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                    file("cut-pi.txt", "0 0\n2096.07 0\n") + "\nPROFILEPVI Дорога Проект " +
                    file("cut-pvi.txt", "0 100\n1000 105 300\n2096.07 102\n") +
                    "\nPROFILESHEET Дорога 0,-300 c.svg c.png\n",
                {L"TqDbProfileView"}, t);
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 3u);
    for (const auto& view : views.at(L"TqDbProfileView"))
        for (const SheetsPrim& p : view)
            if (sheetsShows(p)) EXPECT_GE(p.height, 2.0 - 1e-9) << dozuv::toUtf8(p.shown);
    std::vector<double> scales;
    for (int k = 1; k <= 3; ++k) {
        const std::string n = "c-" + std::to_string(k);
        const SheetsPicture sheet = picture((n + ".svg").c_str(), (n + ".png").c_str());
        sheetsExpectReadable(sheet, n.c_str());
        scales.push_back(sheet.pixels);
    }
    for (double scale : scales) EXPECT_NEAR(scale, scales.front(), 1e-3 * scales.front());
}

// The grades band writes each tangent's grade and length in its own cell,
// beside the cell's middle, clear of its neighbours': a crest and a sag
// without curves between cells of 100 m wrote both cells' lengths
// ("100.00") side by side at the crest's PVI and both grades at the sag's.
TEST_F(HostRoadSheets, TheGradesBandWritesEachCellsTextsInItsCell) {
    std::wstring t;
    const auto views =
        drawnBy("LOAD TqProfileObjects23.zrx\nNEW\nALIGNMENTPI Дорога " +
                    file("zig-pi.txt", "0 0\n300 0\n") + "\nPROFILEPVI Дорога Проект " +
                    file("zig-pvi.txt", "0 100\n100 110\n200 100\n300 110\n") +
                    "\nPROFILESHEET Дорога 0,-300 z.svg z.png\n",
                {L"TqDbProfileView"}, t);
    ASSERT_EQ(views.at(L"TqDbProfileView").size(), 1u);
    const auto& view = views.at(L"TqDbProfileView").front();
    const SheetsBand band = sheetsBand(view, L"Уклон, ‰ / длина, м");
    ASSERT_LT(band.box.x0, band.box.x1);
    std::vector<const SheetsPrim*> texts = sheetsBandTexts(view, band);
    ASSERT_EQ(texts.size(), 6u);
    // Each cell (0-100, 100-200, 200-300) holds two: "100.00" over and under.
    for (const SheetsPrim* p : texts) {
        EXPECT_EQ(p->shown, L"100.00");
        const PlanBox box = dozuvtest::textBox(*p);
        const double cell = std::floor(((box.x0 + box.x1) / 2 - band.box.x0) / 100.0);
        EXPECT_GT(box.x0, band.box.x0 + 100.0 * cell);
        EXPECT_LT(box.x1, band.box.x0 + 100.0 * (cell + 1));
    }
    // Texts side by side stand at least a text's height apart.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t k = i + 1; k < texts.size(); ++k) {
            const PlanBox a = dozuvtest::textBox(*texts[i]), b = dozuvtest::textBox(*texts[k]);
            if (a.y1 <= b.y0 || b.y1 <= a.y0) continue;
            EXPECT_GE(std::max(b.x0 - a.x1, a.x0 - b.x1), texts[i]->height);
        }
    sheetsExpectClearOfLines(view);
}

// A sample line where the design has no elevation (the profile ends 0.08 m
// before the alignment, at 29+52.60) gets a view that fits what it shows,
// its ground, as its neighbours fit theirs, and the listing says that it
// has no design elevation there.
TEST_F(HostRoadSheets, ALineWithoutADesignElevationHasAViewOfItsGround) {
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

// The sample's road (host/samples): its files, read from the checkout.
std::string sampleData(const char* name) {
    const char* data = std::getenv("TQ_TEST_DATA");  // set by the test runner: <root>/tests/data
    return (fs::path(data ? data : "tests/data").parent_path().parent_path() / "host" / "samples" /
            name)
        .string();
}

// The corridor of the sample's road in plan writes its stations clear of
// its lines: the road's start and end, across which the factory labels
// wrote their stations over the corridor's outline, and its hundreds,
// beyond the corridor's left edge.
TEST_F(HostRoadSheets, TheCorridorPlanWritesItsStationsClearOfItsLines) {
    const std::string script =
        "LOAD TqProfileObjects23.zrx\nLOAD TqCorridorObjects23.zrx\nNEW\nSURFACE " +
        sampleData("surface.txt") + " 1 5\nALIGNMENTPI Дорога " + sampleData("road-pi.txt") +
        "\nPROFILEPVI Дорога Проект " + sampleData("road-pvi.txt") +
        "\nSECTIONSALONG Дорога 20 15 15\nASSEMBLY Дорога " + sampleData("road-assembly.txt") +
        " 160,10\nROADCORRIDOR Дорога Проект " + sampleData("road-corridor.txt") +
        "\nCORRIDORPLAN Дорога c.svg c.png\n";
    std::wstring t;
    // The alignment and what the plan draws on its layers: the outline, the
    // lines along the road, the cross lines and the side slopes.
    const std::vector<SheetsPrim> plan = drawnWhere(
        script,
        [](const ZcDbEntity& e) {
            const std::wstring layer = e.layer();
            return std::wstring(e.isA()->name()) == L"TqDbAlignment" ||
                   layer.rfind(L"Дорога_", 0) == 0 || layer.rfind(L"Дорога слева", 0) == 0 ||
                   layer.rfind(L"Дорога справа", 0) == 0;
        },
        t);
    int stations = 0;
    for (const SheetsPrim& p : plan) stations += sheetsShows(p) && p.shown.rfind(L"ПК ", 0) == 0;
    // The start, 1+00 and the end.
    EXPECT_EQ(stations, 3);
    sheetsExpectClearOfLines(plan);
}

}  // namespace

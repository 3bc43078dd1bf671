// How streets draw themselves, recorded: selection markers of the offset
// lines and the axis, the axis with its corner arcs, the continuation
// points, the diagnostic vertex display, the 3D street's axis with
// elevations; and a picture of a T, a cross and a ring for a person to
// look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbsymboltable.h"

namespace drawtest {

using streettest::Record;
using streettest::vertex;
using Kind = tqheadless::RecordedPrimitive::Kind;

// Absolute tolerance for coordinates and radii, also used as the length below which a drawn piece
// counts as a point.
constexpr double kEps = 1e-7;

// Answers a bool instead of raising a failure, so it serves both in expectations and as a filter
// when looking through the primitives. Leaving out z asks for elevation 0.
bool samePoint(const ZcGePoint3d& a, double x, double y, double z = 0.0) {
    return std::fabs(a.x - x) < kEps && std::fabs(a.y - y) < kEps && std::fabs(a.z - z) < kEps;
}

Record streetOf(std::initializer_list<ZcGePoint2d> points, std::vector<double> widths,
                double radius = 0.0, TqJoinType join = kTqJoinSharp) {
    // The same width steps go to both sides of every vertex. A list of just {0} makes a street
    // with an axis and no offset lines.
    Record r;
    for (const ZcGePoint2d& p : points)
        r.vertices.push_back(vertex(p.x, p.y, widths, widths, radius, join));
    // One default colour per offset, so that the number of colours matches the number of widths.
    r.colors.resize(widths.size());
    return r;
}

// The straight axis pieces under marker 1, as (from, to).
std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> axisLines(
    const tqheadless::RecordingWorldDraw& wd) {
    // Arcs also carry marker 1 and are passed over here. Of each polyline only the first and last
    // point are kept, in the order of drawing.
    std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> lines;
    for (const auto& p : wd.withMarker(1))
        if (p.kind == Kind::kPolyline) lines.emplace_back(p.points.front(), p.points.back());
    return lines;
}

struct StreetWorldDraw : cvtest::LoadedSitePlan {
    // Primitives pile up over several draws, so a test that draws a second street must clear the
    // recorder first.
    tqheadless::RecordingWorldDraw wd;
    void SetUp() override {
        // The fixture below has to be set up first, because the recorder is then given its
        // database.
        cvtest::LoadedSitePlan::SetUp();
        wd.recordingContext().setDatabase(db());
    }
};

TEST_F(StreetWorldDraw, AStreetWithoutVerticesIsNotDrawnOneVertexDrawsNothing) {
    TqDbStreet empty;
    // The two kinds of street answer differently. A plan street without vertices returns false and
    // one with a single vertex returns true without drawing, while the 3D street returns false for
    // a single vertex too.
    EXPECT_FALSE(wd.drawEntity(&empty));
    std::unique_ptr<TqDbStreet> one(streettest::read(streetOf({{0, 0}}, {0, 3.5})));
    EXPECT_TRUE(wd.drawEntity(one.get()));
    EXPECT_TRUE(wd.primitives().empty());
    TqDbStreet3D lone;
    auto v = std::make_unique<TqRsStreetVertex>();
    lone.appendVertex(std::move(v));
    EXPECT_FALSE(wd.drawEntity(&lone));
    EXPECT_TRUE(wd.primitives().empty());
}

// The plan street's straight piece drawn between openings, reached from a
// street of its own.
struct GapStreet : TqDbStreet {
    using TqDbStreet::localDrawLineIntersected;
    using TqDbStreet::Opening;
};

TEST_F(StreetWorldDraw, AStraightPieceIsDrawnInPlanBetweenItsOpenings) {
    using Opening = GapStreet::Opening;
    // A negative coordinate stands for an end that the opening does not have on this piece:
    // gap(-1, 4) has no from and ends at x = 4. Both points are still filled in, so only the flags
    // tell.
    auto gap = [](double from, double to) {
        Opening o;
        o.from = ZcGePoint2d(from, 0);
        o.to = ZcGePoint2d(to, 0);
        o.hasFrom = from >= 0 ? 1 : 0;
        o.hasTo = to >= 0 ? 1 : 0;
        return o;
    };
    struct Case {
        const char* what;
        std::vector<Opening> openings;
        // 0 marks an end of the piece that lies inside an opening, as in the third and fourth
        // case. 1 marks an end from which the line is drawn.
        int startOpen, endOpen;
        int result;
        // The stretches in the order of drawing, which is compared as well. With two openings the
        // last stretch, 8 to 10, comes before the middle one, 5 to 7.
        std::vector<std::pair<double, double>> drawn;
    };
    const std::vector<Case> cases = {
        {"one opening inside", {gap(3, 5)}, 1, 1, 1, {{0, 3}, {5, 10}}},
        {"two openings inside", {gap(3, 5), gap(7, 8)}, 1, 1, 1, {{0, 3}, {8, 10}, {5, 7}}},
        {"begins inside an opening", {gap(-1, 4)}, 0, 1, 0, {{4, 10}}},
        {"wholly inside an opening", {gap(-1, 12)}, 0, 0, 1, {}},
        {"no opening", {}, 1, 1, 0, {{0, 10}}},
    };
    // A street without vertices will do, because the piece, its openings and the lineweight are
    // all passed in.
    GapStreet street;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A recorder for each case keeps the drawn stretches apart. It is not the fixture's, so it
        // needs the database set again.
        tqheadless::RecordingWorldDraw draw;
        draw.recordingContext().setDatabase(db());
        int startOpen = c.startOpen, endOpen = c.endOpen;
        // The piece is handed in off the plan: it is drawn at elevation 0.
        EXPECT_EQ(
            street.localDrawLineIntersected(c.openings, startOpen, endOpen, ZcGePoint3d(0, 0, 4),
                                            ZcGePoint3d(10, 0, 4), &draw, ZcDb::kLnWt050),
            c.result);
        std::vector<std::pair<double, double>> drawn;
        for (const auto& p : draw.primitives()) {
            ASSERT_EQ(p.kind, Kind::kPolyline);
            ASSERT_EQ(p.points.size(), 2u);
            // Comparing the point with its own x leaves only y and z to be tested: both must be 0,
            // although the piece came in at elevation 4.
            EXPECT_TRUE(samePoint(p.points.front(), p.points.front().x, 0, 0));
            EXPECT_TRUE(samePoint(p.points.back(), p.points.back().x, 0, 0));
            EXPECT_EQ(p.traits.lineWeight, ZcDb::kLnWt050);
            drawn.emplace_back(p.points.front().x, p.points.back().x);
        }
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_NEAR(drawn[i].first, c.drawn[i].first, kEps) << i;
            EXPECT_NEAR(drawn[i].second, c.drawn[i].second, kEps) << i;
        }
    }
}

TEST_F(StreetWorldDraw, EachOffsetLineHasItsMarkerAndTheAxisMarkerOne) {
    std::unique_ptr<TqDbStreet> s(streettest::read(streetOf({{0, 0}, {20, 0}}, {0, 3.5, 2.0})));
    // Switches off the diagnostic display, which would add tangents and its own colours to the
    // axis.
    s->setShowVertex(0);
    ASSERT_TRUE(wd.drawEntity(s.get()));
    // N = 3: left k under k + 1, right k under 3 + k.
    const struct {
        std::int64_t marker;
        double y;
    } lines[] = {{1, 0.0}, {2, 3.5}, {3, 5.5}, {4, -3.5}, {5, -5.5}};
    std::set<std::int64_t> markers;
    for (const auto& p : wd.primitives()) markers.insert(p.marker);
    // Comparing the whole set also catches a primitive drawn under a marker that belongs to no
    // line, such as 0 or 6.
    EXPECT_EQ(markers, (std::set<std::int64_t>{1, 2, 3, 4, 5}));
    for (const auto& line : lines) {
        SCOPED_TRACE(line.marker);
        const auto drawn = wd.withMarker(line.marker);
        // A straight street gives one primitive per line, so the first and last point span its
        // full length of 20.
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_TRUE(samePoint(drawn[0].points.front(), 0, line.y));
        EXPECT_TRUE(samePoint(drawn[0].points.back(), 20, line.y));
    }
    // The axis in the axis colour, linetype and lineweight of the vertex.
    const auto axis = wd.withMarker(1)[0];
    // Colour index 5 is what the vertex display gives the legs, as a test below shows. With that
    // display off, the axis must not have it.
    EXPECT_TRUE(axis.traits.hasTrueColor || axis.traits.colorIndex != 5);

    // An axis-only street uses marker 1 alone.
    wd.clear();
    std::unique_ptr<TqDbStreet> bare(streettest::read(streetOf({{0, 0}, {20, 0}, {20, 9}}, {0})));
    ASSERT_TRUE(wd.drawEntity(bare.get()));
    // One primitive for each of the two legs. The sharp corner between them adds none.
    ASSERT_EQ(wd.primitives().size(), 2u);
    for (const auto& p : wd.primitives()) EXPECT_EQ(p.marker, 1);
}

TEST_F(StreetWorldDraw, ContinuationsMoveOrSkipTheFirstAndLastAxisPieces) {
    Record r = streetOf({{0, 0}, {10, 0}, {20, 0}}, {0});
    // Here both the id and the point of each continuation are set. The first piece then starts at
    // x = -4 instead of 0 and the last ends at 23 instead of 20, while the vertex between them
    // stays at 10.
    r.startContinuationId = streettest::fakeId(5);
    r.startContinuationPoint = ZcGePoint3d(-4, 0, 0);
    r.endContinuationId = streettest::fakeId(6);
    r.endContinuationPoint = ZcGePoint3d(23, 0, 0);
    std::unique_ptr<TqDbStreet> linked(streettest::read(r));
    linked->setShowVertex(0);
    ASSERT_TRUE(wd.drawEntity(linked.get()));
    auto lines = axisLines(wd);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(samePoint(lines[0].first, -4, 0));
    EXPECT_TRUE(samePoint(lines[0].second, 10, 0));
    EXPECT_TRUE(samePoint(lines[1].first, 10, 0));
    EXPECT_TRUE(samePoint(lines[1].second, 23, 0));

    // A borrowed first vertex: the piece from it is not drawn.
    wd.clear();
    Record continued = streetOf({{-10, 0}, {0, 0}, {10, 0}}, {0});
    continued.startContinued = true;
    std::unique_ptr<TqDbStreet> borrowing(streettest::read(continued));
    ASSERT_TRUE(wd.drawEntity(borrowing.get()));
    lines = axisLines(wd);
    // Three vertices would make two pieces. The one from (-10,0) to (0,0) is left out, so the axis
    // starts at the second vertex.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(samePoint(lines[0].first, 0, 0));
    EXPECT_TRUE(samePoint(lines[0].second, 10, 0));
}

// A rounded vertex at (10, 0) turning left to (10, 20): radius 2 plus the
// inner (left) outermost width 3 gives the axis arc of radius 5 from (5, 0)
// to (10, 5) about (5, 5).
TEST_F(StreetWorldDraw, TheVertexDisplayShowsLegsArcsAndTangentsInTheirColours) {
    Record r = streetOf({{0, 0}, {10, 0}, {10, 20}}, {0, 3.0}, 2.0, kTqJoinRounded);
    std::unique_ptr<TqDbStreet> s(streettest::read(r));
    // Makes sure that the display is on without being asked for, since the five primitives counted
    // below depend on it.
    ASSERT_EQ(s->getShowVertex(), 1);
    ASSERT_TRUE(wd.drawEntity(s.get()));
    const auto axis = wd.withMarker(1);
    // Lead-in, arc, two tangents, then the last leg.
    ASSERT_EQ(axis.size(), 5u);
    // The display uses colour 5 for the legs, 11 for the arc and 8 for the tangents. These are
    // fixed colours, apart from those of the street's offsets.
    EXPECT_EQ(axis[0].traits.colorIndex, 5);
    EXPECT_TRUE(samePoint(axis[0].points.back(), 5, 0));
    ASSERT_EQ(axis[1].kind, Kind::kArc);
    EXPECT_EQ(axis[1].traits.colorIndex, 11);
    EXPECT_NEAR(axis[1].radius, 5.0, kEps);
    EXPECT_TRUE(samePoint(axis[1].center, 5, 5));
    EXPECT_EQ(axis[2].traits.colorIndex, 8);
    // The tangents show the corner that the arc cuts off: the first ends at the vertex (10,0), the
    // second at the end of the arc (10,5).
    EXPECT_TRUE(samePoint(axis[2].points.back(), 10, 0));
    EXPECT_EQ(axis[3].traits.colorIndex, 8);
    EXPECT_TRUE(samePoint(axis[3].points.back(), 10, 5));
    EXPECT_EQ(axis[4].traits.colorIndex, 5);
    EXPECT_TRUE(samePoint(axis[4].points.front(), 10, 5));

    // Turning right the inner side is the right one: its width 1.
    wd.clear();
    Record right = streetOf({{0, 0}, {10, 0}, {10, -20}}, {0, 3.0}, 2.0, kTqJoinRounded);
    // Only this vertex gets different sides. The radius is then 2 + 1 = 3 from the right width;
    // taking the left one would give 2 + 3 = 5, so the wrong side cannot pass.
    right.vertices[1] = vertex(10, 0, {0, 3.0}, {0, 1.0}, 2.0, kTqJoinRounded);
    std::unique_ptr<TqDbStreet> turning(streettest::read(right));
    turning->setShowVertex(0);
    ASSERT_TRUE(wd.drawEntity(turning.get()));
    const auto arcs = wd.withMarker(1);
    // With the display off the two tangents are gone, leaving leg, arc and leg.
    ASSERT_EQ(arcs.size(), 3u);
    ASSERT_EQ(arcs[1].kind, Kind::kArc);
    EXPECT_NEAR(arcs[1].radius, 3.0, kEps);
    // The centre lies the radius 3 back from the corner on both axes: 10 - 3 = 7 and 0 - 3 = -3.
    EXPECT_TRUE(samePoint(arcs[1].center, 7, -3));
}

// The second leg runs back over the first, so no arc of any size can touch both. The street must
// still draw its two legs, with nothing but zero-sized remains at (20,0).
TEST_F(StreetWorldDraw, ACornerThatTurnsStraightBackIsAPoint) {
    std::unique_ptr<TqDbStreet> s(
        streettest::read(streetOf({{0, 0}, {20, 0}, {5, 0}}, {0}, 2.0, kTqJoinRounded)));
    s->setShowVertex(0);
    ASSERT_TRUE(wd.drawEntity(s.get()));
    // Lines of no length are what the corner leaves.
    std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> lines;
    // Sorts the pieces by length. The real ones are collected for the checks below, and those of
    // no length must lie at the turning point.
    for (const auto& line : axisLines(wd))
        if (line.first.distanceTo(line.second) > kEps)
            lines.push_back(line);
        else
            EXPECT_TRUE(samePoint(line.first, 20, 0));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(samePoint(lines[0].second, 20, 0));
    EXPECT_TRUE(samePoint(lines[1].first, 20, 0));
    EXPECT_TRUE(samePoint(lines[1].second, 5, 0));
    // Whatever the corner leaves, it has no size.
    for (const auto& arc : wd.ofKind(Kind::kArc)) EXPECT_LT(arc.radius, kEps);
}

// ---- 3D

TqRsStreetSection section3d() {
    TqRsStreetSection::TqBand left, right;
    left.width = 2.0;
    // Taken as an angle in radians: over the width of 2.0 the left edge drops by tan(0.1) * 2.0,
    // about 0.2007. The right band is given no slope and stays level.
    left.slope = 0.1;
    left.color.setColorIndex(1);
    right.width = 3.0;
    right.color.setColorIndex(3);
    TqRsStreetSection::COneSection one;
    one.name = L"one";
    // The widths differ, 2.0 on the left and 3.0 on the right, so a test can tell which side a
    // line or a radius came from.
    one.leftBands = {left};
    one.rightBands = {right};
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

// Returns a new street that the caller must take over, either in a unique_ptr or by adding it to
// the drawing.
TqDbStreet3D* street3d(const std::vector<ZcGePoint2d>& points, double radius = 0.0) {
    auto* s = new TqDbStreet3D;
    s->setSection(section3d());
    for (const ZcGePoint2d& p : points) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(p.x, p.y, 0));
        // Every vertex refers by index to the single section set above.
        v->setSectionIndex(0);
        v->setRadius(radius);
        // Without a radius the join is sharp, so one helper makes both kinds of street. With a
        // radius the end vertices are marked as rounded too.
        v->setJoinType(radius > 0 ? kTqJoinRounded : kTqJoinSharp);
        s->appendVertex(std::move(v));
    }
    return s;
}

// The host's linetype file, from a support folder of the test's own.
struct LinetypeFolder {
    std::filesystem::path folder = std::filesystem::current_path() / "street-linetypes";
    // Saved as a member initialiser, and so before the constructor's body replaces the list.
    std::vector<std::wstring> saved = zcdbHostApplicationServices()->supportFolders();
    LinetypeFolder() {
        std::filesystem::create_directories(folder);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete on disk before the host is pointed at its folder.
        std::ofstream(folder / "zwcadiso.lin")
            << "*CENTER,Center ____ _ ____ _ ____ _ ____ _ ____ _ ____\nA,31.75,-6.35,6.35,-6.35\n";
        zcdbHostApplicationServices()->setSupportFolders({folder.wstring()});
    }
    // Puts the host's own folders back even when an assertion ends the test early. Otherwise later
    // tests would look for their support files in this folder.
    ~LinetypeFolder() { zcdbHostApplicationServices()->setSupportFolders(saved); }
};

TEST_F(StreetWorldDraw, A3DStreetOutsideADrawingDrawsItsAxisOnly) {
    // Has to be made before the first draw, which is the moment when the missing linetype is
    // looked up.
    LinetypeFolder linetypes;
    std::unique_ptr<TqDbStreet3D> loose(street3d({{0, 0}, {20, 0}}));
    loose->setShowVertex(0);
    ASSERT_TRUE(wd.drawEntity(loose.get()));
    // Once there, "CENTER" is not read again: the file may go.
    std::filesystem::remove(linetypes.folder / "zwcadiso.lin");
    // The file is gone by now, so repeated draws have only the linetype in the drawing to rely on.
    for (int i = 0; i < 10; ++i) {
        wd.clear();
        ASSERT_TRUE(wd.drawEntity(loose.get()));
    }
    // The recorder is cleared before each draw, so this counts the last one only: the axis, and no
    // line for the bands of the section.
    ASSERT_EQ(wd.primitives().size(), 1u);
    EXPECT_TRUE(samePoint(wd.primitives()[0].points.back(), 20, 0));
    // The normal display draws the axis in "CENTER", loaded when missing.
    ZcDbLinetypeTable* table = nullptr;
    ASSERT_EQ(db()->getLinetypeTable(table, ZcDb::kForRead), Zcad::eOk);
    ZcDbObjectId center;
    EXPECT_EQ(table->getAt(L"CENTER", center), Zcad::eOk);
    table->close();
    // Compares the object ids, so the axis must use the record of this very drawing.
    EXPECT_EQ(wd.primitives()[0].traits.linetype, center);
    EXPECT_FALSE(center.isNull());

    // In the drawing it draws the offsets too, dropped by their slopes.
    wd.clear();
    // The drawing takes over the street. The same geometry as the loose one is used, so the
    // additional lines come from its being resident.
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), street3d({{0, 0}, {20, 0}}));
    ZcDbObjectPointer<TqDbStreet3D> resident(id, ZcDb::kForRead);
    ASSERT_EQ(resident.openStatus(), Zcad::eOk);
    ASSERT_TRUE(wd.drawEntity(resident.object()));
    bool left = false, right = false;
    for (const auto& p : wd.ofKind(Kind::kPolyline)) {
        // The left edge ends 2 to the left and about 0.2007 below the axis. The right edge ends 3
        // to the right at elevation 0.
        if (samePoint(p.points.back(), 20, 2, -std::tan(0.1) * 2.0)) left = true;
        if (samePoint(p.points.back(), 20, -3, 0.0)) right = true;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

TEST_F(StreetWorldDraw, A3DRoundedCornerTakesTheLeftWidthAndElevations) {
    // Right turn at (10, 0): radius 1 + the left width 2 = 3, about (7, -3).
    std::unique_ptr<TqDbStreet3D> s(street3d({{0, 0}, {10, 0}, {10, -20}}, 1.0));
    // The vertex display is left on here, which is why the arc is expected in colour 11.
    ASSERT_TRUE(wd.drawEntity(s.get()));
    const auto arcs = wd.ofKind(Kind::kArc);
    ASSERT_EQ(arcs.size(), 1u);
    // The street turns right, yet the left width 2 counts. The right width 3 would give a radius
    // of 4, unlike the plan street, which takes the side inside the turn.
    EXPECT_NEAR(arcs[0].radius, 3.0, kEps);
    EXPECT_TRUE(samePoint(arcs[0].center, 7, -3));
    EXPECT_EQ(arcs[0].traits.colorIndex, 11);
}

// ---- A picture: a T, a cross and a ring of plan streets.

void writePicture(const tqheadless::RecordingWorldDraw& wd, const char* name) {
    // The pictures go below the working directory of the test run, and a second run overwrites
    // them.
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    tqheadless::SvgOptions options;
    options.title = L"streets";
    EXPECT_TRUE(tqheadless::writeSvg(dir / (std::string(name) + ".svg"),
                                     tqheadless::renderSvg(wd.primitives(), options)));
    std::string error;
    const std::string png = tqheadless::renderPng(wd.primitives(), 1600, error);
    // An empty result means that rendering failed, and the message it left is shown. Stopping here
    // keeps an empty file from being written.
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode, because text mode on Windows would change the line-end bytes inside the image.
    std::FILE* file = std::fopen((dir / (std::string(name) + ".png")).string().c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
}

TEST_F(StreetWorldDraw, APictureOfATACrossAndARing) {
    auto named = [](std::initializer_list<ZcGePoint2d> points, double radius = 0.0,
                    TqJoinType join = kTqJoinSharp) {
        Record r = streetOf(points, {0, 3.5, 2.0}, radius, join);
        r.names = r.couplings = {L"Ось", L"Проезжая часть", L"Тротуар"};
        for (int i = 0; i < 3; ++i)
            r.colors[i].setColorIndex(static_cast<std::int16_t>(i == 0 ? 1 : i == 1 ? 7 : 3));
        // One radius for all four corners, at the left and right of both ends.
        r.radii[0] = r.radii[1] = r.radii[2] = r.radii[3] = 6.0;
        r.showVertex = false;
        return r;
    };
    std::vector<ZcDbObjectId> ids;
    // Adds the street to the drawing and also to the list of streets. The ids are kept in order
    // for the two passes below.
    auto enter = [&](const Record& r) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), streettest::read(r));
        addAllStreetId(id);
        ids.push_back(id);
        return id;
    };
    // The side street ends at (20,0) on the axis of the first, which makes the T. In the cross two
    // side streets meet the main one at (85,0) from opposite sides. The ring repeats its first
    // point as its last and rounds its corners.
    enter(named({{0, 0}, {40, 0}}));
    enter(named({{20, 30}, {20, 0}}));
    enter(named({{60, 0}, {110, 0}}));
    enter(named({{85, 30}, {85, 0}}));
    enter(named({{85, 0}, {85, -30}}));
    enter(named({{140, -20}, {180, -20}, {180, 20}, {140, 20}, {140, -20}}, 4.0, kTqJoinRounded));
    // The junctions are searched for only after all streets are in the drawing, since a street can
    // be joined only to one that is already there.
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        // Offset 0 is the axis, so the search for junctions starts with the first offset line.
        for (int k = 1; k < s->getWidthNum(); ++k) {
            s->findIntersectionStart(id, k);
            s->findIntersectionEnd(id, k);
        }
    }
    // A pass of its own for drawing, so each street is drawn with the junctions of all of them
    // settled.
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbStreet> s(id, ZcDb::kForRead);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        EXPECT_TRUE(wd.drawEntity(s.object()));
    }
    // Every street drew its axis.
    EXPECT_GE(wd.withMarker(1).size(), ids.size());
    writePicture(wd, "street-drawing");
}

}  // namespace drawtest

namespace drawtest {

// 3D streets in the drawing: a T and a street turning a rounded corner,
// their junctions found; drawn from above for a person to look at.
TEST_F(StreetWorldDraw, APictureOf3DStreets) {
    std::vector<ZcDbObjectId> ids;
    auto enter = [&](TqDbStreet3D* s) {
        // Done while the street is still a plain object in memory, before the drawing takes it
        // over and it has to be opened for each change.
        s->setShowVertex(0);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), s);
        addAllStreetId(id);
        ids.push_back(id);
    };
    // The same T as in plan, with radius 6 on every vertex, and a third street whose middle vertex
    // is a rounded left turn.
    enter(street3d({{0, 0}, {40, 0}}, 6.0));
    enter(street3d({{20, 30}, {20, 0}}, 6.0));
    enter(street3d({{60, 0}, {90, 0}, {90, 30}}, 6.0));
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbStreet3D> s(id, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        for (int k = 1; k < s->getWidthNum(); ++k) {
            s->findIntersectionStart(id, k);
            s->findIntersectionEnd(id, k);
        }
    }
    {
        // The block closes the side street again before the next loop opens every street for
        // drawing.
        ZcDbObjectPointer<TqDbStreet3D> side(ids[1], ZcDb::kForRead);
        ASSERT_EQ(side.openStatus(), Zcad::eOk);
        // The side street's last vertex (20,0) lies in the middle of the main street, not at one
        // of its ends.
        EXPECT_EQ(side->getEndJoin(), TqDbStreet3D::kJoinOther);
    }
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbStreet3D> s(id, ZcDb::kForRead);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        EXPECT_TRUE(wd.drawEntity(s.object()));
    }
    // The main street's left line (2 up) is opened for the side street:
    // nothing of it is drawn between the side street's landing points.
    for (const auto& p : wd.ofKind(Kind::kPolyline)) {
        // Keeps only the pieces with both ends at y = 2, which is where the left edge of the main
        // street runs.
        if (std::fabs(p.points.front().y - 2.0) > kEps || std::fabs(p.points.back().y - 2.0) > kEps)
            continue;
        // Sorted by x, so the check holds whichever way a piece was drawn.
        const double a = std::min(p.points.front().x, p.points.back().x);
        const double b = std::max(p.points.front().x, p.points.back().x);
        // The side street comes down at x = 20, its edges 2 and 3 away from there. A piece
        // reaching from below 19 to above 21 would therefore run across its mouth.
        EXPECT_FALSE(a < 19.0 && b > 21.0) << a << " " << b;
    }
    writePicture(wd, "street-3d-drawing");
}

}  // namespace drawtest

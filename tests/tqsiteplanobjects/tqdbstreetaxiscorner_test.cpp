// The corner of a street's axis at a rounded vertex, as every part of the
// plan and the 3D street meets it: the walks of the queries, the drawing,
// the grips, the object snaps and the axis polylines the junctions build.
// One table of corners (straight on, turning by a hair, a plain turn, a
// rounded vertex of no radius, a leg of no length), near the origin and at
// site coordinates, checked against the corner's own geometry: an arc of
// the radius tangent to both legs, no arc where the legs run on in line or
// one has no length, and a refusal everywhere where no arc fits.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "headless/recordingworlddraw.h"
#include "internal/tqcvstreetplan.h"
#include "streettesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetsection.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

constexpr double kNear = 1e-6;
constexpr double kRadius = 10.0;

struct Corner {
    const char* what;
    // The axis; vertex 1 is rounded with the radius, and so is vertex 2
    // where `secondRounded` (it then lies where vertex 1 does).
    std::vector<ZcGePoint2d> points;
    double radius = kRadius;
    bool secondRounded = false;
    bool lost = false;  // no arc of the radius fits the corner
    bool arc = false;   // the corner is an arc (else the axis runs through it)
};

ZcGePoint2d heading(const ZcGePoint2d& from, double angle, double length) {
    return from + ZcGeVector2d(std::cos(angle), std::sin(angle)) * length;
}

std::vector<Corner> corners() {
    const ZcGePoint2d a(0, 0), k(40, 0);
    return {
        {"straight on", {a, k, heading(k, 0.0, 40)}, kRadius, false, false, false},
        {"slight corner", {a, k, heading(k, 1e-5, 40)}, kRadius, false, false, true},
        {"plain corner", {a, k, heading(k, 0.8, 40)}, kRadius, false, false, true},
        // A rounded vertex of no radius: no arc fits its corner.
        {"lost fillet", {a, k, heading(k, 1.2, 40)}, 0.0, false, true, false},
        {"zero-length leg", {a, k, k, heading(k, 1.0, 40)}, kRadius, true, false, false},
    };
}

// What the corner at vertex 1 is, worked out from the legs alone.
struct Geometry {
    ZcGePoint2d start, end, centre, middle;
    double axisLength = 0.0;
};

Geometry geometryOf(const Corner& c, const ZcGeVector2d& shift) {
    Geometry g;
    const ZcGePoint2d k = c.points[1] + shift;
    g.start = g.end = g.middle = g.centre = k;
    for (std::size_t i = 1; i < c.points.size(); ++i)
        g.axisLength += c.points[i - 1].distanceTo(c.points[i]);
    if (!c.arc) return g;
    const ZcGeVector2d u1 = (c.points[0] - c.points[1]).normal();
    const ZcGeVector2d u2 = (c.points[2] - c.points[1]).normal();
    const double inside = std::acos(u1.dotProduct(u2));
    const double t = c.radius / std::tan(inside / 2.0);
    g.start = k + u1 * t;
    g.end = k + u2 * t;
    g.centre = k + (u1 + u2).normal() * (c.radius / std::sin(inside / 2.0));
    g.middle = g.centre + (k - g.centre).normal() * c.radius;
    g.axisLength += c.radius * (std::numbers::pi - inside) - 2.0 * t;
    return g;
}

bool rounded(const Corner& c, int i) {
    return i == 1 || (i == 2 && c.secondRounded);
}

// Axis-only streets (no offset lines), so that every part takes the corner
// of the vertex radius alone.
std::unique_ptr<TqDbStreet> planStreet(const Corner& c, const ZcGeVector2d& shift) {
    streettest::Record r;
    for (int i = 0; i < static_cast<int>(c.points.size()); ++i) {
        const ZcGePoint2d p = c.points[i] + shift;
        const bool round = rounded(c, i);
        r.vertices.push_back(streettest::vertex(p.x, p.y, {0}, {0}, round ? c.radius : 0.0,
                                                round ? kTqJoinRounded : kTqJoinSharp));
    }
    r.colors.resize(1);
    r.showVertex = false;
    return std::unique_ptr<TqDbStreet>(streettest::read(r));
}

std::unique_ptr<TqDbStreet3D> street3d(const Corner& c, const ZcGeVector2d& shift) {
    auto street = std::make_unique<TqDbStreet3D>();
    TqRsStreetSection set;
    TqRsStreetSection::COneSection section;
    section.name = L"axis";
    set.appendSection(section);
    street->setSection(set);
    street->setShowVertex(0);
    for (int i = 0; i < static_cast<int>(c.points.size()); ++i) {
        const ZcGePoint2d p = c.points[i] + shift;
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(p.x, p.y, 0));
        v->setRadius(rounded(c, i) ? c.radius : 0.0);
        v->setJoinType(rounded(c, i) ? kTqJoinRounded : kTqJoinSharp);
        v->setSectionIndex(0);
        street->appendVertex(std::move(v));
    }
    return street;
}

ZcGePoint2d planOf(const ZcGePoint3d& p) {
    return ZcGePoint2d(p.x, p.y);
}

bool among(const std::vector<ZcGePoint2d>& points, const ZcGePoint2d& p) {
    for (const ZcGePoint2d& q : points)
        if (q.distanceTo(p) <= kNear) return true;
    return false;
}

std::string listed(const std::vector<ZcGePoint2d>& points) {
    std::string out;
    for (const ZcGePoint2d& p : points)
        out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return out;
}

// The routine itself, on the legs into and out of vertex 1.
void checkRoutine(const Corner& c, const Geometry& g, const ZcGeVector2d& shift) {
    SCOPED_TRACE("routine");
    ZcGeCircArc2d arc;
    const bool made = tqcvstreet::axisCorner(c.points[0] + shift, c.points[1] + shift,
                                             c.points[2] + shift, c.radius, arc);
    EXPECT_EQ(made, !c.lost);
    if (c.lost) return;
    EXPECT_EQ(tqcvstreet::isPointArc(arc), !c.arc);
    ZcGePoint2d start, middle, end;
    tqcvstreet::cornerSamples(arc, start, middle, end);
    EXPECT_LE(start.distanceTo(g.start), kNear);
    EXPECT_LE(middle.distanceTo(g.middle), kNear);
    EXPECT_LE(end.distanceTo(g.end), kNear);
}

// The axis walks of the queries: the box of the axis and the distance of
// points to it.
template <typename Street>
void checkQueries(const Street& street, const Corner& c, const Geometry& g,
                  const ZcGePoint2d& corner) {
    SCOPED_TRACE("queries");
    ZcGePoint2d low, high;
    EXPECT_EQ(street.axisPlanBox(low, high), !c.lost);
    if (c.lost) return;
    for (const ZcGePoint2d& p : {g.start, g.middle, g.end}) EXPECT_LE(street.distanceTo(p), kNear);
    // The corner lies outside its arc; an axis running on passes through it.
    const double off = c.arc ? corner.distanceTo(g.centre) - c.radius : 0.0;
    EXPECT_NEAR(street.distanceTo(corner), off, kNear);
}

// The drawing: the axis drawn whole, its lines and the corner arc ending
// at the arc's tangent points; nothing drawn past a corner that no arc fits.
void checkDrawing(ZcDbEntity* street, ZcDbDatabase* db, const Corner& c, const Geometry& g) {
    SCOPED_TRACE("drawing");
    tqheadless::RecordingWorldDraw wd;
    wd.recordingContext().setDatabase(db);
    const bool drawn = wd.drawEntity(street);
    double length = 0.0;
    std::vector<ZcGePoint2d> ends;
    for (const tqheadless::RecordedPrimitive& p : wd.primitives()) {
        const std::vector<ZcGePoint3d>& line =
            p.kind == tqheadless::RecordedPrimitive::Kind::kArc ? p.outline : p.points;
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kArc)
            length += p.radius * std::fabs(p.sweep);
        else
            for (std::size_t i = 1; i < line.size(); ++i) length += line[i - 1].distanceTo(line[i]);
        if (!line.empty()) {
            ends.push_back(planOf(line.front()));
            ends.push_back(planOf(line.back()));
        }
    }
    if (c.lost) {
        EXPECT_FALSE(drawn);
        EXPECT_LT(length, g.axisLength / 2.0);
        return;
    }
    EXPECT_TRUE(drawn);
    EXPECT_NEAR(length, g.axisLength, kNear);
    EXPECT_TRUE(among(ends, g.start)) << listed(ends);
    EXPECT_TRUE(among(ends, g.end)) << listed(ends);
}

// The grips: the arc's start, end and middle grips stand on the arc; a
// corner without an arc has none, and the grips stop at a corner that no
// arc fits.
void checkGrips(const ZcDbEntity& street, const Corner& c, const Geometry& g, int count) {
    SCOPED_TRACE("grips");
    ZcDbGripDataPtrArray grips;
    EXPECT_EQ(street.getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    const TqGpData *start = nullptr, *end = nullptr, *middle = nullptr;
    int arcGrips = 0, last = -1;
    for (ZcDbGripData* grip : grips) {
        const auto* d = static_cast<const TqGpData*>(grip->appData());
        delete grip;
        last = std::max(last, d->vertexIndex);
        if (d->gripKind == TqGpData::kArcStart || d->gripKind == TqGpData::kArcEnd ||
            d->gripKind == TqGpData::kArcMiddle)
            ++arcGrips;
        if (d->vertexIndex != 1) continue;
        if (d->gripKind == TqGpData::kArcStart) start = d;
        if (d->gripKind == TqGpData::kArcEnd) end = d;
        if (d->gripKind == TqGpData::kArcMiddle) middle = d;
    }
    if (c.lost) {
        EXPECT_EQ(arcGrips, 0);
        EXPECT_LT(last, count - 1);
        return;
    }
    EXPECT_EQ(last, count - 1);
    if (!c.arc) {
        EXPECT_EQ(arcGrips, 0);
        return;
    }
    ASSERT_NE(start, nullptr);
    ASSERT_NE(end, nullptr);
    ASSERT_NE(middle, nullptr);
    EXPECT_LE(planOf(start->gripPoint).distanceTo(g.start), kNear);
    EXPECT_LE(planOf(end->gripPoint).distanceTo(g.end), kNear);
    EXPECT_LE(planOf(middle->gripPoint).distanceTo(g.middle), kNear);
}

// The end snaps: the plan street's of the piece of its axis under the
// cursor (picked at the corner's middle), the 3D street's of its whole axis
// up to a corner that no arc fits. The arc's ends are among them.
void checkSnaps(const ZcDbEntity& street, const Corner& c, const Geometry& g,
                const ZcGePoint2d& last, bool wholeAxis) {
    SCOPED_TRACE("snaps");
    ZcGePoint3dArray points;
    ZcDbIntArray ids;
    const ZcGePoint3d pick(g.middle.x, g.middle.y, 0.0);
    EXPECT_EQ(street.getOsnapPoints(ZcDb::kOsModeEnd, 1, pick, pick, ZcGeMatrix3d(), points, ids),
              Zcad::eOk);
    std::vector<ZcGePoint2d> snaps;
    for (const ZcGePoint3d& p : points) snaps.push_back(planOf(p));
    if (wholeAxis || c.lost) EXPECT_EQ(among(snaps, last), !c.lost) << listed(snaps);
    if (c.lost) return;
    EXPECT_TRUE(among(snaps, g.start)) << listed(snaps);
    EXPECT_TRUE(among(snaps, g.end)) << listed(snaps);
}

// The axis polyline a junction meets: it runs through the arc's ends and is
// as long as the axis; none where no arc fits.
template <typename Street>
void checkAxisPolyline(const Street& street, const Corner& c, const Geometry& g) {
    SCOPED_TRACE("axis polyline");
    ZcDbPolyline* raw = nullptr;
    const int made = street.CreateAxesPoly(raw);
    const std::unique_ptr<ZcDbPolyline> axis(raw);
    EXPECT_EQ(made == 1 && axis, !c.lost);
    if (c.lost || !axis) return;
    std::vector<ZcGePoint2d> vertices;
    for (unsigned int i = 0; i < axis->numVerts(); ++i) {
        ZcGePoint2d p;
        axis->getPointAt(i, p);
        vertices.push_back(p);
    }
    EXPECT_TRUE(among(vertices, g.start)) << listed(vertices);
    EXPECT_TRUE(among(vertices, g.end)) << listed(vertices);
    double end = 0.0, length = 0.0;
    axis->getEndParam(end);
    axis->getDistAtParam(end, length);
    EXPECT_NEAR(length, g.axisLength, kNear);
}

struct StreetAxisCorner : cvtest::LoadedSitePlan {};

TEST_F(StreetAxisCorner, EveryPartOfAPlanAnd3dStreetTakesTheCornerAlike) {
    for (const ZcGeVector2d shift : {ZcGeVector2d(0, 0), ZcGeVector2d(412300, 6170500)})
        for (const Corner& c : corners()) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << shift.x << ", " << shift.y);
            const Geometry g = geometryOf(c, shift);
            const ZcGePoint2d corner = c.points[1] + shift, last = c.points.back() + shift;
            const int count = static_cast<int>(c.points.size());
            checkRoutine(c, g, shift);
            {
                SCOPED_TRACE("plan");
                const std::unique_ptr<TqDbStreet> street = planStreet(c, shift);
                ASSERT_TRUE(street);
                checkQueries(*street, c, g, corner);
                checkDrawing(street.get(), db(), c, g);
                checkGrips(*street, c, g, count);
                checkSnaps(*street, c, g, last, false);
                checkAxisPolyline(*street, c, g);
            }
            {
                SCOPED_TRACE("3D");
                const std::unique_ptr<TqDbStreet3D> street = street3d(c, shift);
                checkQueries(*street, c, g, corner);
                checkDrawing(street.get(), db(), c, g);
                checkGrips(*street, c, g, count);
                checkSnaps(*street, c, g, last, true);
                checkAxisPolyline(*street, c, g);
            }
        }
}

// Slight corners (the axis turning by 2e-6 to 1e-4 radian) every way round
// at site coordinates: the routine's arc and the axis polylines of the plan
// and the 3D street run on from the first leg into the second. Fitted in
// full coordinates, which end of the arc lies on the first leg was lost in
// the rounding for about one such corner in five: the arc came back
// reversed and the axis ran back over it.
TEST_F(StreetAxisCorner, ASlightCornerAtSiteCoordinatesRunsOnFromTheFirstLeg) {
    std::mt19937 random(31);
    std::uniform_real_distribution<double> way(-std::numbers::pi, std::numbers::pi);
    const ZcGeVector2d shift(400000.0, 6000000.0);
    for (const double turn : {2e-6, 1e-5, 1e-4})
        for (int round = 0; round < 12; ++round) {
            const double h = way(random), signed_turn = round % 2 ? turn : -turn;
            const ZcGePoint2d a = heading(ZcGePoint2d(0, 0), h + std::numbers::pi, 40);
            const Corner c{
                "slight corner", {a, ZcGePoint2d(0, 0), heading({0, 0}, h + signed_turn, 40)},
                kRadius,         false,
                false,           true};
            SCOPED_TRACE(testing::Message() << "turn " << signed_turn << " heading " << h);
            const Geometry g = geometryOf(c, shift);
            checkRoutine(c, g, shift);
            checkAxisPolyline(*planStreet(c, shift), c, g);
            checkAxisPolyline(*street3d(c, shift), c, g);
        }
}

}  // namespace

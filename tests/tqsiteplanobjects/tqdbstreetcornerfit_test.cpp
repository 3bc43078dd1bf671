// A street's corners judged by the corner its outline makes. A rounded
// corner is made when the arc of every offset line there fits its legs,
// whatever the turn, and refused as too tight when one does not; a sharp
// corner is limited as a miter is, its lines meeting within ten widths of
// the vertex. Built through the street's own edits, near the origin and at
// site coordinates, and checked against the ring the outline is then: a
// band of width 2 w about an axis of straight runs and arcs concentric
// with the offset arcs (radius the vertex's plus w), whose area is 2 w
// times the axis length.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

namespace {

constexpr double kPi = std::numbers::pi;
using Unmade = TqDbStreet::UnmadeCorner;

double degrees(double d) {
    return d * kPi / 180.0;
}

// A street's axis: its start, the length of each leg and the turn at each
// corner (to the left positive), every corner of the one radius.
struct Axis {
    std::vector<double> legs, turns;
    double radius = 0.0, width = 3.5;
    TqJoinType join = kTqJoinRounded;

    std::vector<ZcGePoint2d> points(const ZcGePoint2d& start, double heading) const {
        std::vector<ZcGePoint2d> out{start};
        for (std::size_t i = 0; i < legs.size(); ++i) {
            if (i > 0) heading += turns[i - 1];
            out.push_back(out.back() +
                          ZcGeVector2d(std::cos(heading), std::sin(heading)) * legs[i]);
        }
        return out;
    }
    // How far along each leg from its corner the arcs of the corner touch
    // down, every line's tangent points lying across the axis from the
    // axis arc's (radius + width); 0 at a sharp corner.
    double tangent(std::size_t corner) const {
        if (join != kTqJoinRounded) return 0.0;
        return (radius + width) * std::tan(std::fabs(turns[corner]) / 2.0);
    }
    // What is left of the tightest leg once its corners took their share
    // (negative: the arcs do not fit).
    double room() const {
        double least = 1e300;
        for (std::size_t i = 0; i < legs.size(); ++i) {
            const double used =
                (i > 0 ? tangent(i - 1) : 0.0) + (i + 1 < legs.size() ? tangent(i) : 0.0);
            least = std::min(least, legs[i] - used);
        }
        return least;
    }
    // The axis the outline is a band about: its legs, the arcs cut out of
    // them and put in.
    double length() const {
        double total = 0.0;
        for (double leg : legs) total += leg;
        for (std::size_t i = 0; i < turns.size(); ++i)
            total -= 2.0 * tangent(i) -
                     (join == kTqJoinRounded ? (radius + width) * std::fabs(turns[i]) : 0.0);
        return total;
    }
};

struct Built {
    bool made = false;
    Unmade why;
    double area = 0.0;
};

// The street appended vertex by vertex from the start, heading along the
// angle.
Built build(const Axis& axis, const ZcGePoint2d& start, double heading) {
    TqDbStreet street;
    Built out;
    for (const ZcGePoint2d& p : axis.points(start, heading)) {
        auto vertex = std::make_unique<TqRsStreetVertex>(
            streettest::vertex(p.x, p.y, {0, axis.width}, {0, axis.width}, axis.radius, axis.join));
        if (street.appendVertex(vertex.get()) != 1) {
            out.why = street.refusedCorner();
            return out;
        }
        vertex.release();
    }
    out.made = true;
    out.why = street.unmadeCorner();
    out.area = street.area(1);
    return out;
}

const ZcGePoint2d kOrigin(0, 0), kSite(4e5, 6e6);
// An area is summed from products of the ring's coordinates, each rounded
// by some 1e-4 m2 at site coordinates.
constexpr double kSiteArea = 0.02;

struct StreetCornerFit : cvtest::LoadedSitePlan {};

// One corner each, near the origin and at site coordinates, heading two
// ways: the same verdict everywhere, with the reason's numbers from the
// corner's own geometry.
TEST_F(StreetCornerFit, EachCornerIsJudgedByTheOutlineItMakesWhereverTheStreetLies) {
    const double kerb = 30.0 + 3.5 * std::tan(degrees(75));
    const struct {
        const char* what;
        Axis axis;
        Unmade::Kind kind;
        double radius, needed, has, distance;
    } cases[] = {
        // Its offset lines would meet 40 m off; its arcs fit the 300 m legs.
        {"a mountain hairpin", {{300, 300}, {degrees(170)}, 20.0}, Unmade::kMade, 0, 0, 0, 0},
        // The kerb (the inner line, of the vertex's radius) has 30 m up to
        // where its lines meet; its arc needs 20 tan 75 degrees.
        {"a tight turn",
         {{kerb, 300}, {degrees(150)}, 20.0},
         Unmade::kTight,
         20.0,
         20.0 * std::tan(degrees(75)),
         30.0,
         0},
        // The arc ahead would run past the street's end.
        {"a short last leg",
         {{300, 40}, {degrees(-120)}, 20.0},
         Unmade::kTight,
         20.0,
         20.0 * std::tan(degrees(60)),
         40.0 - 3.5 * std::tan(degrees(60)),
         0},
        // Two corners sharing a leg that holds one arc and not the other.
        {"two corners on a short leg",
         {{100, 40, 100}, {degrees(90), degrees(90)}, 20.0},
         Unmade::kTight,
         20.0,
         20.0,
         40.0 - 2 * 3.5 - 20.0,
         0},
        {"a sharp corner within ten widths",
         {{60, 60}, {degrees(160)}, 0.0, 3.5, kTqJoinSharp},
         Unmade::kMade,
         0,
         0,
         0,
         0},
        {"a sharp corner beyond ten widths",
         {{300, 300}, {degrees(170)}, 0.0, 3.5, kTqJoinSharp},
         Unmade::kFolded,
         0,
         0,
         0,
         3.5 / std::sin(degrees(5))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ZcGePoint2d& start : {kOrigin, kSite})
            for (const double heading : {0.0, 2.2}) {
                SCOPED_TRACE(start.x);
                SCOPED_TRACE(heading);
                const Built b = build(c.axis, start, heading);
                EXPECT_EQ(b.made, c.kind == Unmade::kMade);
                EXPECT_EQ(b.why.kind, c.kind);
                if (c.kind == Unmade::kMade) {
                    EXPECT_NEAR(b.area, 2 * c.axis.width * c.axis.length(), kSiteArea);
                    continue;
                }
                EXPECT_EQ(b.why.vertex,
                          c.kind == Unmade::kTight && c.axis.legs.size() == 3 ? 2 : 1);
                if (c.kind == Unmade::kFolded) {
                    EXPECT_NEAR(b.why.distance, c.distance, 1e-6);
                    continue;
                }
                EXPECT_NEAR(b.why.radius, c.radius, 1e-9);
                EXPECT_NEAR(b.why.needed, c.needed, 1e-6);
                EXPECT_NEAR(b.why.has, c.has, 1e-6);
            }
    }
}

// Random rounded streets of one to three corners, each built at the origin
// and at site coordinates: made exactly when every leg holds the arcs of
// its corners, then a band of area 2 w times the axis, and the same
// wherever it lies; never made wrong.
TEST_F(StreetCornerFit, RandomRoundedCornersAreMadeExactOrRefused) {
    std::mt19937 random(3301);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int made = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        Axis axis;
        const int corners = 1 + static_cast<int>(3 * unit(random));
        for (int i = 0; i <= corners; ++i) axis.legs.push_back(5.0 + 295.0 * unit(random));
        for (int i = 0; i < corners; ++i)
            axis.turns.push_back((unit(random) < 0.5 ? -1 : 1) *
                                 degrees(5.0 + 174.0 * unit(random)));
        axis.radius = 1.0 + 60.0 * unit(random);
        axis.width = 1.0 + 6.0 * unit(random);
        // Too near the edge to tell from rounding.
        if (std::fabs(axis.room()) < 1e-4) continue;
        const double heading = 2 * kPi * unit(random);
        const Built here = build(axis, kOrigin, heading), there = build(axis, kSite, heading);
        const bool fits = axis.room() > 0;
        EXPECT_EQ(here.made, fits) << axis.room();
        EXPECT_EQ(there.made, fits) << axis.room();
        EXPECT_EQ(here.why.kind, fits ? Unmade::kMade : Unmade::kTight);
        EXPECT_EQ(there.why.kind, here.why.kind);
        EXPECT_EQ(there.why.vertex, here.why.vertex);
        (fits ? made : refused) += 1;
        if (!fits) continue;
        const double ring = 2 * axis.width * axis.length();
        EXPECT_NEAR(here.area, ring, 1e-7 * ring);
        EXPECT_NEAR(there.area, ring, kSiteArea);
    }
    EXPECT_GT(made, 60);
    EXPECT_GT(refused, 60);
}

// A vertex dragged by its grip is judged as an appended one: dragged to
// where the arc of the corner before it no longer fits the leg, it goes
// back, and the street says why; dragged where it fits, it stays.
TEST_F(StreetCornerFit, AVertexGripMovedWhereTheCornerCannotBeMadeGoesBack) {
    const Axis axis{{100, 100}, {degrees(90)}, 20.0};
    streettest::Record record;
    for (const ZcGePoint2d& p : axis.points(kOrigin, 0.0))
        record.vertices.push_back(
            streettest::vertex(p.x, p.y, {0, 3.5}, {0, 3.5}, 20.0, kTqJoinRounded));
    record.colors.resize(2);
    std::unique_ptr<TqDbStreet> street(streettest::read(record));
    auto drag = [&](double dy) {
        EXPECT_EQ(streettest::dragVertexGrip(*street, 2, ZcGeVector3d(0, dy, 0)), Zcad::eOk);
    };
    // The corner's arcs touch down 23.5 along each leg; the kerb's, of
    // radius 20, 20 from where its lines meet, 3.5 up the second leg.
    drag(-90.0);
    EXPECT_NEAR(street->getVertexAt(2)->getVertex().y, 100.0, 1e-9);
    EXPECT_EQ(street->refusedCorner().kind, Unmade::kTight);
    EXPECT_EQ(street->refusedCorner().vertex, 1);
    EXPECT_NEAR(street->refusedCorner().needed, 20.0, 1e-6);
    EXPECT_NEAR(street->refusedCorner().has, 10.0 - 3.5, 1e-6);
    drag(-70.0);
    EXPECT_NEAR(street->getVertexAt(2)->getVertex().y, 30.0, 1e-9);
}

}  // namespace

// Plan streets find the streets their ends lie on through the document's
// index of where its streets lie. A street's place in it holds whatever its
// distance to the axis measures: a rounded corner's arc, whose radius takes
// in the outermost width, reaches out past the street's vertices, and a
// point there is offered the street as a look at every street would offer
// it. On random layouts of wide streets with large corner radii, every
// street a point lies on is offered for it, in the list's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecontext.h"

namespace planindextest {

using streettest::Record;
using streettest::vertex;

Record streetThrough(const std::vector<ZcGePoint2d>& points, const std::vector<double>& left,
                     const std::vector<double>& right, double radius, TqJoinType join) {
    Record r;
    for (const ZcGePoint2d& p : points)
        r.vertices.push_back(vertex(p.x, p.y, left, right, radius, join));
    r.colors.resize(left.size());
    return r;
}

struct PlanStreetIndex : cvtest::LoadedSitePlan {
    ZcDbObjectId enter(const Record& r) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), streettest::read(r));
        addAllStreetId(id);
        return id;
    }
    const std::vector<ZcDbObjectId>& all() {
        return tqcvCurrentStreetDocData()->allStreetIds.ids();
    }
    // The listed streets but `self` whose axis the point lies on, in the
    // list's order: every street measured.
    std::vector<ZcDbObjectId> lyingOn(const ZcGePoint2d& p, const ZcDbObjectId& self = {}) {
        std::vector<ZcDbObjectId> lying;
        for (const ZcDbObjectId& id : all()) {
            if (id == self) continue;
            ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForRead);
            if (street.openStatus() != Zcad::eOk) continue;
            int segment = 0;
            const double d = street->distanceTo(p, segment);
            if (d >= 0.0 && d < ZcGeContext::gTol.equalPoint()) lying.push_back(id);
        }
        return lying;
    }
};

// Street A turns left at (10, 0) with a corner radius of 10 and a left
// width of 3.5: its distance arc of radius 13.5 touches the first leg at
// (-3.5, 0), behind its first vertex, and the straight run up to it is
// measured from (0, 0) back. Street B (bands of 1) ends at (-0.5, 0) on
// that run; its offsets land on A's right offset, which the outer corner
// arc (radius 10 + 3.5 + 3.5) carries back to x = -7, and on that arc.
TEST_F(PlanStreetIndex, AnEndWhereAWideCornerArcReachesPastTheVerticesJoinsThatStreet) {
    const ZcDbObjectId a =
        enter(streetThrough({{0, 0}, {10, 0}, {10, 10}}, {0, 3.5}, {0, 3.5}, 10.0, kTqJoinRounded));
    const ZcDbObjectId b =
        enter(streetThrough({{-0.5, -30}, {-0.5, 0}}, {0, 1.0}, {0, 1.0}, 0.0, kTqJoinSharp));
    ASSERT_EQ(lyingOn(ZcGePoint2d(-0.5, 0), b), std::vector<ZcDbObjectId>{a});
    const std::vector<ZcDbObjectId> near =
        tqcvStreetsNear(ZcGePoint2d(-0.5, 0), 2.0 * ZcGeContext::gTol.equalPoint(), {});
    EXPECT_NE(std::find(near.begin(), near.end(), a), near.end());
    {
        ZcDbObjectPointer<TqDbStreet> street(a, ZcDb::kForRead);
        ZcGePoint2d low, high;
        ASSERT_TRUE(street->axisPlanBox(low, high));
        // The whole circle of the arc: centre (-3.5, 13.5), radius 13.5.
        EXPECT_NEAR(low.x, -17.0, 1e-9);
        EXPECT_NEAR(high.y, 27.0, 1e-9);
    }
    ZcDbObjectPointer<TqDbStreet> street(b, ZcDb::kForWrite);
    ASSERT_EQ(street.openStatus(), Zcad::eOk);
    ASSERT_EQ(street->findIntersectionEnd(b, 1), 1);
    EXPECT_EQ(street->getEndJoin(), TqDbStreet::kJoinOther);
    EXPECT_EQ(street->getEndId(), a);
}

TEST_F(PlanStreetIndex, EveryStreetAPointLiesOnIsOfferedOnRandomLayoutsOfWideCorners) {
    std::mt19937 random(33108);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<ZcDbObjectId> streets;
    for (int i = 0; i < 60; ++i) {
        double x = 600.0 * unit(random), y = 600.0 * unit(random);
        double heading = 2.0 * std::numbers::pi * unit(random);
        std::vector<ZcGePoint2d> points;
        for (int v = 0; v < 3 + i % 4; ++v) {
            points.emplace_back(x, y);
            heading += (unit(random) - 0.5) * 2.6;
            const double length = 15.0 + 30.0 * unit(random);
            x += length * std::cos(heading);
            y += length * std::sin(heading);
        }
        // Wide bands and corner radii up to twice the legs.
        const double w1 = 2.0 + 6.0 * unit(random), w2 = 1.0 + 8.0 * unit(random);
        const double radius = 10.0 + 60.0 * unit(random);
        streets.push_back(enter(streetThrough(points, {0, w1, w2}, {0, 3.5, 2.0}, radius,
                                              i % 5 == 4 ? kTqJoinSharp : kTqJoinRounded)));
    }
    // Points along every street's measured axis (its polyline, whose
    // straight runs go on to the arcs wherever they touch), a few beside it,
    // and some anywhere.
    std::vector<ZcGePoint2d> places;
    int pastVertices = 0;
    for (const ZcDbObjectId& id : streets) {
        ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForRead);
        ASSERT_EQ(street.openStatus(), Zcad::eOk);
        ZcDbPolyline* axis = nullptr;
        if (street->CreateAxesPoly(axis) != 1) {
            delete axis;
            continue;
        }
        std::unique_ptr<ZcDbPolyline> held(axis);
        double end = 0.0, length = 0.0;
        held->getEndParam(end);
        held->getDistAtParam(end, length);
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (int v = 0; v < street->numVerts(); ++v) {
            const ZcGePoint3d p = street->getVertexAt(v)->getVertex();
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        for (int k = 0; k <= 40; ++k) {
            ZcGePoint3d p;
            if (held->getPointAtDist(length * k / 40.0, p) != Zcad::eOk) continue;
            places.emplace_back(p.x, p.y);
            if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY) ++pastVertices;
        }
    }
    for (int i = 0; i < 300; ++i) places.emplace_back(650.0 * unit(random), 650.0 * unit(random));
    EXPECT_GT(pastVertices, 50) << "points the vertices' boxes miss";

    int onSome = 0;
    for (const ZcGePoint2d& p : places) {
        const std::vector<ZcDbObjectId> lying = lyingOn(p);
        onSome += lying.empty() ? 0 : 1;
        const std::vector<ZcDbObjectId> near =
            tqcvStreetsNear(p, 2.0 * ZcGeContext::gTol.equalPoint(), {});
        EXPECT_TRUE(std::is_sorted(near.begin(), near.end(), [&](const auto& x, const auto& y) {
            return std::find(all().begin(), all().end(), x) <
                   std::find(all().begin(), all().end(), y);
        }));
        for (const ZcDbObjectId& id : lying)
            EXPECT_NE(std::find(near.begin(), near.end(), id), near.end())
                << "(" << p.x << ", " << p.y << ")";
        EXPECT_LT(near.size(), streets.size() / 2);
    }
    EXPECT_GT(onSome, 1000);
}

}  // namespace planindextest

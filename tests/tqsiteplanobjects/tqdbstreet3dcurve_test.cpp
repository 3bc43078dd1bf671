// The 3D street as a host curve, against geometry worked out by hand: a
// straight street along x with a section of a left band 2 wide (slope 0.1)
// and a right band 3 wide (flat), and a street turning left at (10,0)
// through a corner of radius 2; snaps, crossings, splits with their
// sections, extension and extents.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbline.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"

namespace street3dcurvetest {

constexpr double kEps = 1e-7;

TqRsStreetSection::COneSection section(const wchar_t* name) {
    TqRsStreetSection::COneSection s;
    s.name = name;
    s.leftBands.resize(1);
    s.leftBands[0].width = 2.0;
    s.leftBands[0].slope = 0.1;
    s.rightBands.resize(1);
    s.rightBands[0].width = 3.0;
    return s;
}

// Vertices on the points; vertex i takes section sections[i] of "a", "b".
std::unique_ptr<TqDbStreet3D> sectioned(const std::vector<ZcGePoint2d>& points,
                                        const std::vector<int>& sections) {
    auto street = std::make_unique<TqDbStreet3D>();
    TqRsStreetSection set;
    set.appendSection(section(L"a"));
    set.appendSection(section(L"b"));
    street->setSection(set);
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(points[i].x, points[i].y, 0));
        v->setSectionIndex(sections[i]);
        street->appendVertex(std::move(v));
    }
    return street;
}

std::unique_ptr<TqDbStreet3D> straight() {
    return sectioned({{0, 0}, {10, 0}, {20, 0}}, {0, 0, 1});
}

// Turning left at (10,0), rounded with radius 2: the snap arc (radius 2
// alone) runs from (8,0) to (10,2) about (8,2).
std::unique_ptr<TqDbStreet3D> cornered() {
    auto street = sectioned({{0, 0}, {10, 0}, {10, 20}}, {0, 0, 0});
    street->getVertexAt(1)->setRadius(2.0);
    street->getVertexAt(1)->setJoinType(kTqJoinRounded);
    return street;
}

void expectPoint(const ZcGePoint3d& p, double x, double y, double z = 0.0) {
    EXPECT_NEAR(p.x, x, kEps);
    EXPECT_NEAR(p.y, y, kEps);
    EXPECT_NEAR(p.z, z, kEps);
}

void expectPoints(const ZcGePoint3dArray& got, const std::vector<ZcGePoint3d>& expected) {
    ASSERT_EQ(got.length(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        expectPoint(got[static_cast<int>(i)], expected[i].x, expected[i].y, expected[i].z);
    }
}

ZcGePoint3dArray snaps(const TqDbStreet3D& s, ZcDb::OsnapMode mode, const ZcGePoint3d& pick) {
    ZcGePoint3dArray points;
    ZcDbIntArray ids;
    EXPECT_EQ(s.getOsnapPoints(mode, 0, pick, pick, ZcGeMatrix3d(), points, ids), Zcad::eOk);
    return points;
}

struct Street3DCurve : cvtest::LoadedSitePlan {};

TEST_F(Street3DCurve, EndAndMiddleSnapsTakeTheCornerArcOfTheVertexRadius) {
    auto s = cornered();
    const double h = std::sqrt(2.0);
    expectPoints(snaps(*s, ZcDb::kOsModeEnd, {9, 1, 0}),
                 {{0, 0, 0}, {10, 0, 0}, {8, 0, 0}, {10, 2, 0}, {10, 20, 0}});
    // The arc middle and the middles of the straight pieces; nothing at the
    // start vertex.
    expectPoints(snaps(*s, ZcDb::kOsModeMid, {9, 1, 0}),
                 {{8 + h, 2 - h, 0}, {4, 0, 0}, {10, 11, 0}});
    // Any other mode offers nothing.
    EXPECT_EQ(snaps(*s, ZcDb::kOsModeCen, {9, 1, 0}).length(), 0);
    // Too short for an axis: nothing.
    EXPECT_EQ(snaps(*sectioned({{0, 0}}, {0}), ZcDb::kOsModeEnd, {0, 0, 0}).length(), 0);
}

TEST_F(Street3DCurve, NearestSnapsTakeTheAxisPiecesAndTheOffsetLinesOnBothSides) {
    auto s = straight();
    const double drop = -std::tan(0.1) * 2.0;
    expectPoints(snaps(*s, ZcDb::kOsModeNear, {5, 1, 7}),
                 {{5, 0, 0}, {10, 0, 0}, {5, 2, drop}, {5, -3, 0}});
    // Around the corner: the arc's point nearest the pick, then the leg
    // before the arc, then the last leg.
    auto c = cornered();
    const ZcGePoint3d pick(9.5, 0.2, 0);
    const ZcGeVector2d out = ZcGeVector2d(1.5, -1.8).normal() * 2.0;
    const ZcGePoint3dArray got = snaps(*c, ZcDb::kOsModeNear, pick);
    ASSERT_GE(got.length(), 3);
    expectPoint(got[0], 8 + out.x, 2 + out.y);
    expectPoint(got[1], 8, 0);
    expectPoint(got[2], 10, 2);
    // Then one point on each offset line, left and right.
    EXPECT_EQ(got.length(), 5);
}

TEST_F(Street3DCurve, CrossingsAreThoseOfTheAxisAlone) {
    auto s = straight();
    const ZcDbLine line(ZcGePoint3d(5, -10, 0), ZcGePoint3d(5, 10, 0));
    NeedStreetsToReload(0);
    ZcGePoint3dArray points;
    EXPECT_EQ(s->intersectWith(&line, ZcDb::kOnBothOperands, points, 0, 0), Zcad::eOk);
    expectPoints(points, {{5, 0, 0}});
    ZcGePoint3dArray projected;
    EXPECT_EQ(s->intersectWith(&line, ZcDb::kOnBothOperands, ZcGePlane::kXYPlane, projected, 0, 0),
              Zcad::eOk);
    expectPoints(projected, {{5, 0, 0}});
    // Two 3D streets meet at their axes.
    auto other = sectioned({{15, -10}, {15, 10}}, {0, 0});
    ZcGePoint3dArray met;
    EXPECT_EQ(s->intersectWith(other.get(), ZcDb::kOnBothOperands, met, 0, 0), Zcad::eOk);
    expectPoints(met, {{15, 0, 0}});
    // The 3D street leaves the document's street data alone.
    EXPECT_EQ(NeedStreetsToReload(0), 0);
}

TEST_F(Street3DCurve, CurveQueriesStartEndExtentsAndArea) {
    auto s = straight();
    double param = -1;
    ASSERT_EQ(s->getParamAtPoint(ZcGePoint3d(15, 0, 4), param), Zcad::eOk);
    EXPECT_NEAR(param, 1.5, kEps);
    ZcGePoint3d p;
    ASSERT_EQ(s->getPointAtDist(12.0, p), Zcad::eOk);
    expectPoint(p, 12, 0);
    ZcGePoint3d start, end;
    s->getStartPoint(start);
    s->getEndPoint(end);
    expectPoint(start, 0, 0);
    expectPoint(end, 20, 0);
    EXPECT_FALSE(s->isClosed());
    EXPECT_FALSE(s->isPeriodic());
    ZcDbExtents extents;
    ASSERT_EQ(s->getGeomExtents(extents), Zcad::eOk);
    expectPoint(extents.minPoint(), 0, 0);
    expectPoint(extents.maxPoint(), 20, 0);
    double area = 0.0;
    EXPECT_EQ(s->getArea(area), Zcad::eOk);
    EXPECT_NEAR(area, 20.0 * 2.0 + 20.0 * 3.0, 1e-6);
    // Asked as a host entity, it leaves the coordinate system as given.
    const ZcGeMatrix3d given = ZcGeMatrix3d::translation({1, 2, 3});
    ZcGeMatrix3d ecs = given;
    EXPECT_EQ(static_cast<const ZcDbEntity&>(*s).getEcs(ecs), Zcad::eOk);
    EXPECT_EQ(ecs, given);
    // Without an axis the outputs stay.
    auto one = sectioned({{3, 4}}, {0});
    ZcGePoint3d kept(7, 7, 7);
    EXPECT_EQ(one->getPointAtParam(0.0, kept), Zcad::eOk);
    EXPECT_EQ(kept, ZcGePoint3d(7, 7, 7));
}

TEST_F(Street3DCurve, APieceCarriesTheSectionsItsVerticesName) {
    auto s = straight();
    ZcGeDoubleArray params;
    params.append(1.5);
    params.append(9.0);  // beyond the end: no piece of its own
    ZcDbVoidPtrArray curves;
    ASSERT_EQ(s->getSplitCurves(params, curves), Zcad::eOk);
    std::vector<std::unique_ptr<TqDbStreet3D>> got;
    for (void* p : curves)
        got.emplace_back(static_cast<TqDbStreet3D*>(static_cast<ZcDbEntity*>(p)));
    ASSERT_EQ(got.size(), 2u);
    struct Expected {
        std::vector<double> xs;
        std::vector<const wchar_t*> names;  // the section of each vertex
        int sections;
    };
    const Expected expected[2] = {{{0, 10, 15}, {L"a", L"a", L"b"}, 2},
                                  {{15, 20}, {L"b", L"b"}, 1}};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const TqDbStreet3D& piece = *got[k];
        EXPECT_EQ(piece.layerId(), s->layerId());
        EXPECT_EQ(piece.sections().numSections(), expected[k].sections);
        ASSERT_EQ(piece.numVerts(), static_cast<int>(expected[k].xs.size()));
        for (int i = 0; i < piece.numVerts(); ++i) {
            SCOPED_TRACE(i);
            const TqRsStreetVertex* v = piece.getVertexAt(i);
            expectPoint(v->getVertex(), expected[k].xs[i], 0);
            EXPECT_EQ(v->owner3dStreet(), &piece);
            const auto* named = piece.sections().sectionAt(v->getSectionIndex());
            ASSERT_NE(named, nullptr);
            EXPECT_EQ(named->name, CString(expected[k].names[i]));
            EXPECT_NEAR(v->getWidth(1, 1), 2.0, kEps);
            EXPECT_NEAR(v->getWidth(1, -1), 3.0, kEps);
        }
    }
}

TEST_F(Street3DCurve, ExtendingMovesTheEndVertexWithoutALineTest) {
    struct Case {
        const char* name;
        bool atStart;
        ZcGePoint3d to;
        ZcGePoint2d first, last;
    };
    const Case cases[] = {
        {"start off the first leg's line", true, {-5, 3, 9}, {-5, 3}, {20, 0}},
        {"end forward", false, {26, 0, 0}, {0, 0}, {26, 0}},
        {"a point on the axis", true, {5, 0, 0}, {0, 0}, {20, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = straight();
        EXPECT_EQ(s->extend(c.atStart, c.to), Zcad::eOk);
        expectPoint(s->getVertexAt(0)->getVertex(), c.first.x, c.first.y);
        expectPoint(s->getVertexAt(2)->getVertex(), c.last.x, c.last.y);
    }
    auto s = straight();
    EXPECT_EQ(s->extend(2.5), Zcad::eOk);
    expectPoint(s->getVertexAt(2)->getVertex(), 25, 0);
}

}  // namespace street3dcurvetest

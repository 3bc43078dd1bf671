// Every edit of a plan street is judged by the corners it leaves, and a
// refused edit leaves the street as it was: its record byte for byte, its
// joins and its outline, and the streets around it. A street an older build
// filed with a corner that cannot be made keeps every vertex through a copy
// and a split.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqgpdata.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"

namespace {

using streettest::Record;
using Unmade = TqDbStreet::UnmadeCorner;

// A vertex of one band, `left` wide on the left and `right` on the right.
TqRsStreetVertex band(double x, double y, double left, double right, double radius = 0.0,
                      TqJoinType join = kTqJoinSharp) {
    return streettest::vertex(x, y, {0, left}, {0, right}, radius, join);
}

// The record of a street of one band, as a drawing holds it: the ends of
// its lines across its last vertex, where the build that filed it put them.
Record recordOf(const std::vector<TqRsStreetVertex>& vertices) {
    Record r;
    r.vertices = vertices;
    r.names = r.couplings = {L"Ось", L"Проезд"};
    r.colors.resize(2);
    r.leftEnd = r.rightEnd = r.leftStart = r.rightStart = std::vector<ZcGePoint2d>(2);
    r.leftEndVertices = r.rightEndVertices = r.leftStartVertices = r.rightStartVertices =
        std::vector<std::int32_t>(2);
    const TqRsStreetVertex& last = vertices.back();
    ZcGeVector3d along = last.getVertex() - vertices[vertices.size() - 2].getVertex();
    along.normalize();
    const ZcGePoint3d left = last.getVertex() +
                             ZcGeVector3d(-along.y, along.x, 0) * last.getWidth(1, 1),
                      right = last.getVertex() +
                              ZcGeVector3d(along.y, -along.x, 0) * last.getWidth(1, -1);
    r.leftEnd[1] = ZcGePoint2d(left.x, left.y);
    r.rightEnd[1] = ZcGePoint2d(right.x, right.y);
    return r;
}

// The street read from it: corners it holds are not judged.
std::unique_ptr<TqDbStreet> filed(const std::vector<TqRsStreetVertex>& vertices) {
    return std::unique_ptr<TqDbStreet>(streettest::read(recordOf(vertices)));
}

// The points of the street's records, in order.
std::vector<ZcGePoint3d> pointsOf(const TqDbStreet& street) {
    std::vector<ZcGePoint3d> out;
    for (int i = 0; i < street.numVerts(); ++i) out.push_back(street.getVertexAt(i)->getVertex());
    return out;
}

struct RefusedEdits : cvtest::LoadedSitePlan {};

// One corner turning 90 degrees left at (25, 0), rounded with radius 20;
// bands of 3.5 on the left (inside the turn) and 10 on the right. Its arcs
// touch down (20 + 3.5) tan 45 = 23.5 along each leg of 25. Scaled down,
// the legs no longer hold them; mirrored, the right band comes inside and
// the arcs need 20 + 10 = 30. Moved, turned or scaled up, the corner is
// made. The street's start and end lie on streets (ids that name nothing),
// which a transformation outside a drawing frees.
TEST_F(RefusedEdits, ATransformationThatLeavesACornerTooTightIsRefusedAndChangesNothing) {
    const struct {
        const char* what;
        ZcGeMatrix3d matrix;
        bool refused;
    } cases[] = {
        {"scaled by 0.2", ZcGeMatrix3d::scaling(0.2, ZcGePoint3d::kOrigin), true},
        {"scaled by 0.9 about the corner", ZcGeMatrix3d::scaling(0.9, ZcGePoint3d(25, 0, 0)), true},
        {"mirrored in the y axis",
         ZcGeMatrix3d::mirroring(ZcGePlane(ZcGePoint3d::kOrigin, ZcGeVector3d::kXAxis)), true},
        {"scaled by 2", ZcGeMatrix3d::scaling(2.0, ZcGePoint3d::kOrigin), false},
        {"turned and moved to site coordinates",
         ZcGeMatrix3d::translation(ZcGeVector3d(4e5, 6e6, 0)) *
             ZcGeMatrix3d::rotation(2.2, ZcGeVector3d::kZAxis, ZcGePoint3d::kOrigin),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TqDbStreet> street =
            filed({band(0, 0, 3.5, 10), band(25, 0, 3.5, 10, 20.0, kTqJoinRounded),
                   band(25, 25, 3.5, 10)});
        ASSERT_EQ(street->unmadeCorner().kind, Unmade::kMade);
        street->setStartJoin(TqDbStreet::kJoinOther);
        street->setEndJoin(TqDbStreet::kJoinOther);
        const tqtest::Record before = tqtest::recordOf(*street);
        const std::vector<ZcGePoint3d> points = pointsOf(*street);

        const Zcad::ErrorStatus es = street->transformBy(c.matrix);
        if (c.refused) {
            EXPECT_EQ(es, Zcad::eInvalidInput);
            EXPECT_SAME_RECORD(before, tqtest::recordOf(*street));
            EXPECT_EQ(street->refusedCorner().kind, Unmade::kTight);
            EXPECT_EQ(street->refusedCorner().vertex, 1);
            continue;
        }
        EXPECT_EQ(es, Zcad::eOk);
        EXPECT_EQ(street->refusedCorner().kind, Unmade::kMade);
        EXPECT_EQ(street->unmadeCorner().kind, Unmade::kMade);
        EXPECT_EQ(street->getStartJoin(), TqDbStreet::kJoinFree);
        for (std::size_t i = 0; i < points.size(); ++i) {
            ZcGePoint3d expected = points[i];
            expected.transformBy(c.matrix);
            EXPECT_NEAR(street->getVertexAt(static_cast<int>(i))->getVertex().distanceTo(expected),
                        0.0, 1e-6);
        }
    }
}

// A street an older build filed with a corner too tight for its legs (20
// where 23.5 is needed) still moves and scales, its corner no better or
// worse than it was, or it could never be moved.
TEST_F(RefusedEdits, AStreetFiledWithACornerThatCannotBeMadeStillMoves) {
    const struct {
        const char* what;
        ZcGeMatrix3d matrix;
        ZcGePoint3d end;
    } cases[] = {
        {"moved", ZcGeMatrix3d::translation(ZcGeVector3d(5, 7, 0)), ZcGePoint3d(25, 27, 0)},
        {"scaled by 1.1", ZcGeMatrix3d::scaling(1.1, ZcGePoint3d::kOrigin), ZcGePoint3d(22, 22, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TqDbStreet> street =
            filed({band(0, 0, 3.5, 3.5), band(20, 0, 3.5, 3.5, 20.0, kTqJoinRounded),
                   band(20, 20, 3.5, 3.5)});
        ASSERT_EQ(street->unmadeCorner().kind, Unmade::kTight);
        EXPECT_EQ(street->transformBy(c.matrix), Zcad::eOk);
        EXPECT_NEAR(street->getVertexAt(2)->getVertex().distanceTo(c.end), 0.0, 1e-12);
        EXPECT_EQ(street->unmadeCorner().kind, Unmade::kTight);
        EXPECT_EQ(street->refusedCorner().kind, Unmade::kMade);
    }
}

// Five vertices; the corner at (60, 0) turns 90 degrees with radius 30, its
// arcs 33.5 along each leg of 60. Without the vertex at (60, 60) it turns
// 135 degrees towards (0, 60) and needs 33.5 tan 67.5 = 80.9 of the 60 back
// to the start: refused, and the street, its joins included, is as it was.
// Without the corner's own vertex, or an end, every corner is made.
TEST_F(RefusedEdits, ARemovalThatLeavesACornerTooTightIsRefusedAndChangesNothing) {
    const struct {
        int index;
        bool refused;
    } cases[] = {{2, true}, {1, false}, {0, false}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        std::unique_ptr<TqDbStreet> street =
            filed({band(0, 0, 3.5, 3.5), band(60, 0, 3.5, 3.5, 30.0, kTqJoinRounded),
                   band(60, 60, 3.5, 3.5), band(0, 60, 3.5, 3.5), band(-40, 60, 3.5, 3.5)});
        ASSERT_EQ(street->unmadeCorner().kind, Unmade::kMade);
        street->setStartJoin(TqDbStreet::kJoinSelf);
        street->setEndJoin(TqDbStreet::kJoinOther);
        const tqtest::Record before = tqtest::recordOf(*street);
        street->removeVertexAt(c.index);
        if (c.refused) {
            EXPECT_EQ(street->numVerts(), 5);
            EXPECT_SAME_RECORD(before, tqtest::recordOf(*street));
            EXPECT_EQ(street->refusedCorner().kind, Unmade::kTight);
            EXPECT_EQ(street->refusedCorner().vertex, 1);
            EXPECT_NEAR(street->refusedCorner().radius, 30.0, 1e-9);
            continue;
        }
        ASSERT_EQ(street->numVerts(), 4);
        EXPECT_EQ(street->unmadeCorner().kind, Unmade::kMade);
        EXPECT_EQ(street->getEndJoin(), TqDbStreet::kJoinFree);
        // The end points are those of the outline without the vertex.
        const TqRsStreetVertex* last = street->getVertexAt(3);
        const TqRsStreetVertex* previous = street->getVertexAt(2);
        ZcGeVector3d along = last->getVertex() - previous->getVertex();
        along.normalize();
        const ZcGePoint3d left = last->getVertex() + ZcGeVector3d(-along.y, along.x, 0) * 3.5;
        EXPECT_NEAR(street->getLeftEnd(1).x, left.x, 1e-9);
        EXPECT_NEAR(street->getLeftEnd(1).y, left.y, 1e-9);
    }
}

// Both ends joined (on itself and on another street): an insertion, an
// insertion at the start or a removal clears the joins for its check; one
// that is refused sets them again, and the street's record is as it was.
TEST_F(RefusedEdits, ARefusedEditSetsTheJoinsItClearedAgain) {
    const struct {
        const char* what;
        std::function<void(TqDbStreet&)> edit;
    } cases[] = {
        {"an insertion",
         [](TqDbStreet& s) {
             TqRsStreetVertex repeated = band(60, 0, 3.5, 3.5);
             EXPECT_EQ(s.addVertexAt(2, &repeated), 0);
         }},
        {"an insertion at the start",
         [](TqDbStreet& s) {
             TqRsStreetVertex behind = band(30, 0, 3.5, 3.5);
             EXPECT_EQ(s.addVertexStart(&behind), 0);
         }},
        {"a removal", [](TqDbStreet& s) { s.removeVertexAt(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record r = recordOf({band(0, 0, 3.5, 3.5), band(60, 0, 3.5, 3.5, 30.0, kTqJoinRounded),
                             band(60, 60, 3.5, 3.5), band(0, 60, 3.5, 3.5)});
        r.startJoin = TqDbStreet::kJoinSelf;
        r.endJoin = TqDbStreet::kJoinOther;
        r.endId = streettest::fakeId(9);
        std::unique_ptr<TqDbStreet> street(streettest::read(r));
        const tqtest::Record before = tqtest::recordOf(*street);
        c.edit(*street);
        EXPECT_EQ(street->getStartJoin(), TqDbStreet::kJoinSelf);
        EXPECT_EQ(street->getEndJoin(), TqDbStreet::kJoinOther);
        EXPECT_SAME_RECORD(before, tqtest::recordOf(*street));
    }
}

// A side street whose end lies on a main street: an insertion, an insertion
// at the start, an append or a removal that the street refuses leaves it
// joined as it was, drawn as it was, and the main street and the streets
// to update untouched. The side street turns as the street of the removals
// above does (its corner at (100, 60) rounded with 30), runs on west past
// (40, 120) and turns down onto the main street at (-20, 0).
struct JoinedSideStreet : cvtest::LoadedSitePlan {
    ZcDbObjectId mainId, sideId;
    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        Record main = streettest::straight(2, 300.0, {0, 3.5}, {0, 3.5});
        main.names = main.couplings = {L"Ось", L"Проезд"};
        for (TqRsStreetVertex& v : main.vertices)
            v.setVertex(v.getVertex() - ZcGeVector3d(100, 0, 0));
        mainId = tqtest::addToModelSpace(db(), streettest::read(main));
        addAllStreetId(mainId);
        Record side = main;
        side.radii[2] = side.radii[3] = 6.0;
        side.vertices = {band(40, 60, 3.5, 3.5),   band(100, 60, 3.5, 3.5, 30.0, kTqJoinRounded),
                         band(100, 120, 3.5, 3.5), band(40, 120, 3.5, 3.5),
                         band(-20, 120, 3.5, 3.5), band(-20, 0, 3.5, 3.5)};
        sideId = tqtest::addToModelSpace(db(), streettest::read(side));
        addAllStreetId(sideId);
        ZcDbObjectPointer<TqDbStreet> s(sideId, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        s->findIntersectionStart(sideId, 1);
        s->findIntersectionEnd(sideId, 1);
        ASSERT_EQ(s->getEndJoin(), TqDbStreet::kJoinOther);
        ASSERT_EQ(s->getEndId(), mainId);
        ASSERT_EQ(s->unmadeCorner().kind, Unmade::kMade);
        ASSERT_GT(s->area(1), 0.0);
        eraseStreetIdsToUpdateAll();
    }
};

TEST_F(JoinedSideStreet, ARefusedEditLeavesTheJoinAndThePictureAsTheyWere) {
    const struct {
        const char* what;
        std::function<void(TqDbStreet&)> edit;
    } cases[] = {
        // A vertex repeated: a leg of no length.
        {"an insertion",
         [](TqDbStreet& s) {
             TqRsStreetVertex repeated = band(100, 60, 3.5, 3.5);
             EXPECT_EQ(s.addVertexAt(1, &repeated), 0);
         }},
        // The first corner, at (40, 60), turns straight back.
        {"an insertion at the start",
         [](TqDbStreet& s) {
             TqRsStreetVertex behind = band(70, 60, 3.5, 3.5);
             EXPECT_EQ(s.addVertexStart(&behind), 0);
         }},
        // Straight back up the last leg.
        {"an append",
         [](TqDbStreet& s) {
             TqRsStreetVertex back = band(-20, 30, 3.5, 3.5);
             EXPECT_EQ(s.appendVertex(&back), 0);
         }},
        // The corner at (100, 60) left turning 135 degrees, too tight.
        {"a removal", [](TqDbStreet& s) { s.removeVertexAt(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tqtest::Record side, main;
        double area = 0.0;
        {
            ZcDbObjectPointer<TqDbStreet> s(sideId, ZcDb::kForRead);
            ASSERT_EQ(s.openStatus(), Zcad::eOk);
            area = s->area(1);
        }
        side = tqtest::recordOf(sideId);
        main = tqtest::recordOf(mainId);
        {
            ZcDbObjectPointer<TqDbStreet> s(sideId, ZcDb::kForWrite);
            ASSERT_EQ(s.openStatus(), Zcad::eOk);
            c.edit(*s.object());
            EXPECT_EQ(s->numVerts(), 6);
            EXPECT_EQ(s->getEndJoin(), TqDbStreet::kJoinOther);
            EXPECT_EQ(s->area(1), area);
        }
        EXPECT_SAME_RECORD(side, tqtest::recordOf(sideId));
        EXPECT_SAME_RECORD(main, tqtest::recordOf(mainId));
        EXPECT_EQ(getStreetIdsToUpdateNum(), 0);
    }
}

// A vertex grip and a width grip moved where the corner can no longer be
// made: the grips' geometry, the band's width, the joins and the
// continuations all go back.
TEST_F(RefusedEdits, ARefusedGripMoveLeavesTheStreetAsItWas) {
    const struct {
        const char* what;
        int kind, vertex, offset;
        ZcGeVector3d by;
    } cases[] = {
        // Left band 1 at the corner widened to some 90: its arcs need 110.
        {"a width grip", TqGpData::kWidth, 1, 1, ZcGeVector3d(0, 86.5, 0)},
        // The end dragged to 10 from the corner, where 23.5 is needed.
        {"a vertex grip", TqGpData::kVertex, 2, 0, ZcGeVector3d(0, -90, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Record r = recordOf({band(0, 0, 3.5, 3.5), band(100, 0, 3.5, 3.5, 20.0, kTqJoinRounded),
                             band(100, 100, 3.5, 3.5)});
        r.startJoin = TqDbStreet::kJoinSelf;
        r.endJoin = TqDbStreet::kJoinOther;
        r.endId = streettest::fakeId(9);
        r.endContinuationId = streettest::fakeId(11);
        std::unique_ptr<TqDbStreet> street(streettest::read(r));
        const tqtest::Record before = tqtest::recordOf(*street);

        ZcDbGripDataPtrArray grips;
        ASSERT_EQ(street->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
        ZcDbVoidPtrArray moved;
        for (ZcDbGripData* g : grips) {
            auto* data = static_cast<TqGpData*>(g->appData());
            if (data->gripKind == c.kind && data->vertexIndex == c.vertex &&
                data->offsetIndex == c.offset)
                moved.append(data);
            delete g;
        }
        ASSERT_EQ(moved.length(), 1);
        EXPECT_EQ(street->moveGripPointsAt(moved, c.by, 0), Zcad::eOk);
        EXPECT_EQ(street->refusedCorner().kind, Unmade::kTight);
        EXPECT_EQ(street->getVertexAt(1)->getWidth(1, 1), 3.5);
        EXPECT_SAME_RECORD(before, tqtest::recordOf(*street));
    }
}

// A radius or a width typed into a grip's dimension is taken when every
// corner can still be made, and not otherwise: the corner at (100, 0) of
// legs of 100, whose arcs need the radius plus 3.5 (the inner band), or the
// radius 20 plus the inner band's width; a band that wide outside the turn
// does not fit either. (A street whose corners could not all be made takes
// what is typed, as before.)
TEST_F(RefusedEdits, ATypedValueThatLeavesACornerTooTightIsNotTaken) {
    const struct {
        const char* what;
        int kind, offset;
        double value;
        bool taken;
    } cases[] = {
        {"a radius that fits", TqGpData::kArcMiddle, 0, 90.0, true},
        {"a radius too large", TqGpData::kArcStart, 0, 120.0, false},
        {"a width that fits", TqGpData::kWidth, 1, 70.0, true},
        {"a width too large", TqGpData::kWidth, 1, 90.0, false},
        {"a right width too large", TqGpData::kWidth, -1, 90.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TqDbStreet> street =
            filed({band(0, 0, 3.5, 3.5), band(100, 0, 3.5, 3.5, 20.0, kTqJoinRounded),
                   band(100, 100, 3.5, 3.5)});
        street->setEndJoin(TqDbStreet::kJoinSelf);
        const tqtest::Record before = tqtest::recordOf(*street);
        TqGpData grip;
        grip.gripKind = c.kind;
        grip.vertexIndex = 1;
        grip.offsetIndex = c.offset;
        ZcDbDimData data(nullptr);
        data.setAppData(&grip);
        TqDbStreet::dim_setDimValueFunc(&data, street.get(), c.value, ZcGeVector3d());
        const TqRsStreetVertex* corner = street->getVertexAt(1);
        const double now = c.kind == TqGpData::kWidth
                               ? corner->getWidthRelative(1, c.offset > 0 ? 1 : -1)
                               : corner->getRadius();
        EXPECT_EQ(street->getEndJoin(), TqDbStreet::kJoinSelf);
        if (c.taken) {
            EXPECT_EQ(now, c.value);
            EXPECT_EQ(street->refusedCorner().kind, Unmade::kMade);
            continue;
        }
        EXPECT_SAME_RECORD(before, tqtest::recordOf(*street));
        EXPECT_EQ(street->refusedCorner().kind, Unmade::kTight);
    }
}

// Filed by an older build: legs of 20 either side of a corner rounded with
// 20, whose arcs need 23.5 of each. It reads, lists and draws as it did.
struct OldTightStreet : cvtest::LoadedSitePlan {
    std::unique_ptr<TqDbStreet> street;
    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        street = filed({band(0, 0, 3.5, 3.5), band(20, 0, 3.5, 3.5, 20.0, kTqJoinRounded),
                        band(20, 20, 3.5, 3.5)});
        ASSERT_EQ(street->numVerts(), 3);
        ASSERT_EQ(street->unmadeCorner().kind, Unmade::kTight);
        ASSERT_GT(street->area(1), 0.0);
    }
};

TEST_F(OldTightStreet, ACopyTakesEveryVertexItHolds) {
    TqDbStreet copy;
    copy.addBorderColor(ZcCmColor());
    copy.addBorderColor(ZcCmColor());
    copy.CopyFromStreet(*street);
    ASSERT_EQ(copy.numVerts(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(copy.getVertexAt(i), street->getVertexAt(i));
        EXPECT_EQ(copy.getVertexAt(i)->getVertex(), street->getVertexAt(i)->getVertex());
        EXPECT_EQ(copy.getVertexAt(i)->getRadius(), street->getVertexAt(i)->getRadius());
    }
    // Drawn as the street is, its end points where its lines end.
    EXPECT_NEAR(copy.area(1), street->area(1), 1e-9);
    EXPECT_EQ(copy.getLeftEnd(1), ZcGePoint2d(16.5, 20));
    EXPECT_EQ(copy.getRightEnd(1), ZcGePoint2d(23.5, 20));
    // Nothing was refused: the copy took what it was given.
    EXPECT_EQ(copy.refusedCorner().kind, Unmade::kMade);
}

// Cut in the middle of a leg, or at the corner itself: every vertex the
// street holds is in a piece, the pieces meet where it was cut, and
// whatever a piece holds is where the street holds it.
TEST_F(OldTightStreet, ASplitKeepsEveryVertexItHolds) {
    double end = 0.0;
    ASSERT_EQ(street->getEndParam(end), Zcad::eOk);
    for (const double at : {0.5, end - 0.5}) {
        SCOPED_TRACE(at);
        ZcGeDoubleArray params;
        params.append(at);
        ZcDbVoidPtrArray curves;
        ASSERT_EQ(street->getSplitCurves(params, curves), Zcad::eOk);
        std::vector<std::unique_ptr<TqDbStreet>> pieces;
        for (void* curve : curves) pieces.emplace_back(static_cast<TqDbStreet*>(curve));
        ASSERT_EQ(pieces.size(), 2u);
        ZcGePoint3d cut;
        ASSERT_EQ(street->getPointAtParam(at, cut), Zcad::eOk);
        const TqDbStreet& first = *pieces[0];
        const TqDbStreet& second = *pieces[1];
        EXPECT_NEAR(first.getVertexAt(first.numVerts() - 1)->getVertex().distanceTo(cut), 0.0,
                    1e-9);
        EXPECT_NEAR(second.getVertexAt(0)->getVertex().distanceTo(cut), 0.0, 1e-9);
        for (int i = 0; i < street->numVerts(); ++i) {
            const TqRsStreetVertex* v = street->getVertexAt(i);
            int found = 0;
            for (const auto& piece : pieces)
                for (int j = 0; j < piece->numVerts(); ++j) {
                    const TqRsStreetVertex* w = piece->getVertexAt(j);
                    if (w->getVertex() == v->getVertex() && w->getRadius() == v->getRadius())
                        ++found;
                }
            EXPECT_GE(found, 1) << i;
        }
    }
}

}  // namespace

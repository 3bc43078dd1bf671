// 3D streets whose ends coincide: one carries its lines on into the other
// through a copy of the other's vertex next to the shared point, taking the
// other's cross section along; recomputing offset 1 undoes it first. A
// ring carries its end on through a copy of its own vertex 1.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cvtesting.h"
#include "support/drawingtesting.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"

namespace continuationtest {

// One section of bands 2 wide on both sides under the name given.
TqRsStreetSection named(const wchar_t* name) {
    TqRsStreetSection::TqBand band;
    band.width = 2.0;
    TqRsStreetSection::COneSection one;
    one.name = name;
    one.leftBands = {band};
    one.rightBands = {band};
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

TqDbStreet3D* street(const wchar_t* section, const std::vector<ZcGePoint2d>& points) {
    auto* s = new TqDbStreet3D;
    s->setSection(named(section));
    for (const ZcGePoint2d& p : points) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(p.x, p.y, 0));
        v->setSectionIndex(0);
        s->appendVertex(std::move(v));
    }
    return s;
}

struct Continuations : cvtest::LoadedSitePlan {
    ZcDbObjectId enter(TqDbStreet3D* s) {
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), s);
        addAllStreetId(id);
        return id;
    }
    template <class F>
    void write(const ZcDbObjectId& id, F&& f) {
        ZcDbObjectPointer<TqDbStreet3D> s(id, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        f(*s.object());
    }
};

// A runs east to (10, 0) where B starts and turns north.
TEST_F(Continuations, AnEndOnAnotherStreetsStartCarriesOnAndIsUndoneWhenRecomputed) {
    const ZcDbObjectId b = enter(street(L"north", {{10, 0}, {10, 10}}));
    const ZcDbObjectId a = enter(street(L"east", {{0, 0}, {10, 0}}));
    write(a, [&](TqDbStreet3D& s) {
        ASSERT_EQ(s.findIntersectionEnd(a, 1), 1);
        EXPECT_TRUE(s.getEndContinued());
        EXPECT_EQ(s.getEndJoin(), TqDbStreet3D::kJoinOther);
        EXPECT_EQ(s.getEndId(), b);
        // The borrowed vertex is B's vertex 1, beyond the real vertices.
        EXPECT_EQ(s.numVerts(), 2);
        ASSERT_NE(s.getVertexAt(2), nullptr);
        EXPECT_EQ(s.getVertexAt(2)->getVertex(), ZcGePoint3d(10, 10, 0));
        // The last real vertex takes B's section, appended; the copy keeps
        // the one it had.
        ASSERT_EQ(s.sections().numSections(), 2);
        EXPECT_EQ(s.sections().getSectionAt(1).name, CString(L"north"));
        EXPECT_EQ(s.getVertexAt(1)->getSectionIndex(), 1);
        EXPECT_EQ(s.getVertexAt(2)->getSectionIndex(), 0);
        // The left line turns the corner inside: 2 before the corner and 2
        // after it, at (8, 2).
        EXPECT_NEAR(s.getLeftEnd(1).x, 8.0, 1e-9);
        EXPECT_NEAR(s.getLeftEnd(1).y, 2.0, 1e-9);
        // The borrowed vertex stands on none of the lines.
        ZcDbPolyline* line = nullptr;
        ASSERT_EQ(s.CreateAxesPoly(line), 1);
        std::unique_ptr<ZcDbPolyline> axis(line);
        ASSERT_EQ(axis->numVerts(), 2u);
        ZcGePoint2d last;
        axis->getPointAt(1, last);
        EXPECT_EQ(last, ZcGePoint2d(10, 0));
        for (const int side : {1, -1}) {
            ASSERT_EQ(s.CreateOffsetPoly(line, 1, side), 1);
            std::unique_ptr<ZcDbPolyline> offset(line);
            for (unsigned int i = 0; i < offset->numVerts(); ++i) {
                ZcGePoint2d p;
                offset->getPointAt(i, p);
                EXPECT_LE(p.y, 2.0 + 1e-9) << "side " << side << " vertex " << i;
            }
        }
    });
    write(b, [&](TqDbStreet3D& s) {
        EXPECT_EQ(s.getStartContinuationId(), a);
        // A's axis ends at the shared point.
        EXPECT_EQ(s.getStartContinuationPoint(), ZcGePoint3d(10, 0, 0));
        EXPECT_GE(s.findSoftPtrIdStreets(a), 0);
    });
    // Offset 1 again: the start search undoes the continuation first.
    write(a, [&](TqDbStreet3D& s) {
        ASSERT_EQ(s.findIntersectionStart(a, 1), 1);
        EXPECT_FALSE(s.getEndContinued());
        EXPECT_EQ(s.getVertexAt(2), nullptr);
        EXPECT_EQ(s.sections().numSections(), 1);
        EXPECT_EQ(s.getVertexAt(1)->getSectionIndex(), 0);
    });
    write(b, [&](TqDbStreet3D& s) { EXPECT_TRUE(s.getStartContinuationId().isNull()); });
}

// A starts at (10, 0) where B ends and runs north.
TEST_F(Continuations, AStartOnAnotherStreetsEndCarriesOnFromItsLastSegment) {
    const ZcDbObjectId b = enter(street(L"east", {{0, 0}, {10, 0}}));
    const ZcDbObjectId a = enter(street(L"north", {{10, 0}, {10, 10}}));
    write(a, [&](TqDbStreet3D& s) {
        ASSERT_EQ(s.findIntersectionStart(a, 1), 1);
        EXPECT_TRUE(s.getStartContinued());
        EXPECT_EQ(s.getStartJoin(), TqDbStreet3D::kJoinOther);
        EXPECT_EQ(s.getStartId(), b);
        // B's vertex before its end, put in front, with B's section.
        ASSERT_NE(s.getVertexAt(0), nullptr);
        EXPECT_EQ(s.getVertexAt(0)->getVertex(), ZcGePoint3d(0, 0, 0));
        EXPECT_EQ(s.getVertexAt(1)->getVertex(), ZcGePoint3d(10, 0, 0));
        ASSERT_EQ(s.sections().numSections(), 2);
        EXPECT_EQ(s.getVertexAt(0)->getSectionIndex(), 1);
        // The corner of the continued lines: the right line (outside)
        // meets sharp at (12, -2), kept as the left start point as the
        // junction keeps them; the left line turns inside at (8, 2).
        EXPECT_NEAR(s.getLeftStart(1).x, 12.0, 1e-9);
        EXPECT_NEAR(s.getLeftStart(1).y, -2.0, 1e-9);
        EXPECT_NEAR(s.getRightStart(1).x, 8.0, 1e-9);
        EXPECT_NEAR(s.getRightStart(1).y, 2.0, 1e-9);
    });
    write(b, [&](TqDbStreet3D& s) {
        EXPECT_EQ(s.getEndContinuationId(), a);
        EXPECT_EQ(s.getEndContinuationPoint(), ZcGePoint3d(10, 0, 0));
    });
    // Undone by the next computation of offset 1.
    write(a, [&](TqDbStreet3D& s) {
        s.setStartJoin(TqDbStreet3D::kJoinFree);
        eraseAllStreetIdAt(b);
        ASSERT_EQ(s.findIntersectionStart(a, 1), 1);
        EXPECT_FALSE(s.getStartContinued());
        EXPECT_EQ(s.getVertexAt(0)->getVertex(), ZcGePoint3d(10, 0, 0));
        EXPECT_EQ(s.getStartJoin(), TqDbStreet3D::kJoinFree);
    });
    write(b, [&](TqDbStreet3D& s) { EXPECT_TRUE(s.getEndContinuationId().isNull()); });
}

// B's start carries C on (B borrowed C's vertex); A, ending at the same
// point, may not continue into B's start as well, and is left free.
TEST_F(Continuations, AStartAlreadyContinuedIsNotContinuedIntoAgain) {
    const ZcDbObjectId c = enter(street(L"west", {{0, 10}, {10, 0}}));
    const ZcDbObjectId b = enter(street(L"north", {{10, 0}, {10, 10}}));
    write(b, [&](TqDbStreet3D& s) {
        ASSERT_EQ(s.findIntersectionStart(b, 1), 1);
        ASSERT_TRUE(s.getStartContinued());
        ASSERT_EQ(s.getStartId(), c);
    });
    eraseAllStreetIdAt(c);
    const ZcDbObjectId a = enter(street(L"east", {{0, 0}, {10, 0}}));
    write(a, [&](TqDbStreet3D& s) {
        ASSERT_EQ(s.findIntersectionEnd(a, 1), 1);
        EXPECT_FALSE(s.getEndContinued());
        EXPECT_EQ(static_cast<int>(s.getEndJoin()), 0) << s.getEndId().asOldId();
        EXPECT_EQ(s.getVertexAt(2), nullptr);
        EXPECT_EQ(s.sections().numSections(), 1);
    });
    write(b, [&](TqDbStreet3D& s) {
        EXPECT_TRUE(s.getStartContinuationId().isNull());
        EXPECT_TRUE(s.getStartContinued());
    });
}

// A closed square: the end carries on through a copy of vertex 1.
TEST_F(Continuations, ARingsEndCarriesOnThroughACopyOfItsVertexOne) {
    const ZcDbObjectId ring = enter(street(L"ring", {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}));
    write(ring, [&](TqDbStreet3D& s) {
        ASSERT_EQ(s.findIntersectionStart(ring, 1), 1);
        EXPECT_EQ(s.getStartJoin(), TqDbStreet3D::kJoinFree);
        ASSERT_EQ(s.findIntersectionEnd(ring, 1), 1);
        EXPECT_TRUE(s.getEndContinued());
        EXPECT_EQ(s.getEndJoin(), TqDbStreet3D::kJoinSelf);
        EXPECT_EQ(s.getStartContinuationId(), ring);
        EXPECT_EQ(s.numVerts(), 5);
        ASSERT_NE(s.getVertexAt(5), nullptr);
        EXPECT_EQ(s.getVertexAt(5)->getVertex(), ZcGePoint3d(20, 0, 0));
        EXPECT_EQ(s.getStartContinuationPoint(), ZcGePoint3d(0, 0, 0));
        // The left lines meet inside the corner at the start: (2, 2).
        EXPECT_NEAR(s.getLeftEnd(1).x, 2.0, 1e-9);
        EXPECT_NEAR(s.getLeftEnd(1).y, 2.0, 1e-9);
        EXPECT_GE(s.findSoftPtrIdStreets(ring), 0);
        // Offset 1 again undoes it before looking again.
        ASSERT_EQ(s.findIntersectionStart(ring, 1), 1);
        EXPECT_FALSE(s.getEndContinued());
        EXPECT_TRUE(s.getStartContinuationId().isNull());
        EXPECT_EQ(s.getVertexAt(5), nullptr);
    });
}

}  // namespace continuationtest

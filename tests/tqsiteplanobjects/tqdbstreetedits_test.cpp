// A plan street built and edited vertex by vertex against its outline, its
// copies, its transformation with the junctions looked for again, its
// listing of band areas and the nearest outline line; and the 3D street's
// checked append, listing and explosion.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "headless/scriptedinput.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgematrix3d.h"

namespace editstest {

using streettest::Record;

constexpr double kEps = 1e-9;

// Offsets 1 and 2 at 3.5 and 5.5 on both sides.
TqRsStreetVertex* planVertex(double x, double y) {
    return new TqRsStreetVertex(streettest::vertex(x, y, {0, 3.5, 2.0}, {0, 3.5, 2.0}));
}

// A random walk of turns and lengths: at each place `make(x, y)` draws a
// vertex's other fields and gives the maker of it for an owner; the vertex
// is appended to one street and inserted at the end of the other, and both
// must answer alike. Now and then a step goes straight back or a vertex is
// repeated: a corner that cannot be made, refused; the walk goes on from
// the vertex before.
template <class Street, class Make>
void walkAlike(Street& appended, Street& inserted, std::mt19937& random, const Make& make,
               int& taken, int& refused) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    double x = 0.0, y = 0.0, heading = 0.0;
    for (int step = 0; step < 30; ++step) {
        const auto made = make(x, y);
        TqRsStreetVertex* mine = made(appended);
        TqRsStreetVertex* theirs = made(inserted);
        const int a = appended.appendVertex(mine);
        const int b = inserted.addVertexAt(inserted.numVerts(), theirs);
        ASSERT_EQ(a, b) << step;
        if (!a) {
            delete mine;
            delete theirs;
        }
        (a ? taken : refused) += 1;
        const double pick = unit(random);
        if (pick < 0.1) continue;
        const double turn = pick < 0.2 ? std::numbers::pi : (unit(random) - 0.5) * 2.0 * 2.9;
        const double length = unit(random) < 0.2 ? 0.5 + unit(random) : 3.0 + 25.0 * unit(random);
        if (a || step == 0) {
            heading += turn;
            x += length * std::cos(heading);
            y += length * std::sin(heading);
        }
    }
}

// Vertex 1 of five moved by hand onto vertex 0, before the last vertices
// an append's memo looks at: the corner there can no longer be made, so the
// next append is refused, as the check over the whole outline refuses it;
// moved back, the append is taken.
template <class Street, class Make>
void changeInPlaceIsSeen(Street& street, const Make& make) {
    for (const ZcGePoint2d& p : {ZcGePoint2d(0, 0), ZcGePoint2d(20, 0), ZcGePoint2d(40, 5),
                                 ZcGePoint2d(60, 0), ZcGePoint2d(80, 5)})
        ASSERT_EQ(street.appendVertex(make(p.x, p.y)), 1);
    street.getVertexAt(1)->setVertex(ZcGePoint3d(0, 0, 0));
    auto append = [&street](TqRsStreetVertex* made) {
        std::unique_ptr<TqRsStreetVertex> vertex(made);
        const int taken = street.appendVertex(vertex.get());
        if (taken) vertex.release();
        return taken;
    };
    EXPECT_EQ(append(make(100, 0)), 0);
    std::unique_ptr<TqRsStreetVertex> atEnd(make(100, 0));
    EXPECT_EQ(street.addVertexAt(street.numVerts(), atEnd.get()), 0);
    street.getVertexAt(1)->setVertex(ZcGePoint3d(20, 0, 0));
    EXPECT_EQ(append(make(100, 0)), 1);
}

// As above, but vertex 1 takes the fields of a record put over it (an
// assignment, which has no write check of its own), and then a record
// whose corner there can be made again.
template <class Street, class Make>
void assignmentInPlaceIsSeen(Street& street, const Make& make) {
    for (const ZcGePoint2d& p : {ZcGePoint2d(0, 0), ZcGePoint2d(20, 0), ZcGePoint2d(40, 5),
                                 ZcGePoint2d(60, 0), ZcGePoint2d(80, 5)})
        ASSERT_EQ(street.appendVertex(make(p.x, p.y)), 1);
    auto put = [&street, &make](double x, double y, bool throughPointer) {
        const std::unique_ptr<TqRsStreetVertex> other(make(x, y));
        if (throughPointer)
            *street.getVertexAt(1) = other.get();
        else
            *street.getVertexAt(1) = *other;
    };
    auto append = [&street](TqRsStreetVertex* made) {
        std::unique_ptr<TqRsStreetVertex> vertex(made);
        const int taken = street.appendVertex(vertex.get());
        if (taken) vertex.release();
        return taken;
    };
    for (const bool throughPointer : {false, true}) {
        SCOPED_TRACE(throughPointer);
        put(0, 0, throughPointer);
        EXPECT_EQ(append(make(100, 0)), 0);
        put(20, 0, throughPointer);
        EXPECT_EQ(append(make(100, 0)), 1);
        street.removeLastVertex();
    }
}

std::size_t countOf(const std::wstring& text, const std::wstring& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

struct StreetEdits : cvtest::LoadedSitePlan {
    TqDbStreet street;
    void through(const std::vector<ZcGePoint2d>& points) {
        for (const ZcGePoint2d& p : points) ASSERT_EQ(street.appendVertex(planVertex(p.x, p.y)), 1);
    }
};

TEST_F(StreetEdits, TheFirstAppendedVertexSizesTheJunctionListsWithoutACheck) {
    TqRsStreetVertex* first = planVertex(0, 0);
    ASSERT_EQ(street.appendVertex(first), 1);
    EXPECT_EQ(street.numVerts(), 1);
    EXPECT_EQ(street.getVertexAt(0), first);
    // One entry per offset, vertex indexes 0.
    EXPECT_EQ(street.getLeftEndVertex(2), 0);
    EXPECT_EQ(street.getRightStartVertex(2), 0);
    EXPECT_EQ(street.appendVertex(nullptr), 0);
    // The next one is checked and gives the ends of the offsets.
    ASSERT_EQ(street.appendVertex(planVertex(20, 0)), 1);
    EXPECT_EQ(street.getLeftEnd(1), ZcGePoint2d(20, 3.5));
    EXPECT_EQ(street.getRightEnd(2), ZcGePoint2d(20, -5.5));
}

// Straight back from (10, 0) to (0, 0): the offset line coming in and the
// one going out are parallel, on opposite sides, and never meet. A vertex
// repeated gives a segment of no length. Neither corner can be made.
TEST_F(StreetEdits, AVertexThatLeavesAnImpossibleCornerIsRefusedAndReturned) {
    through({{0, 0}, {10, 0}});
    for (const ZcGePoint2d& p : {ZcGePoint2d(0, 0), ZcGePoint2d(10, 0)}) {
        std::unique_ptr<TqRsStreetVertex> back(planVertex(p.x, p.y));
        EXPECT_EQ(street.appendVertex(back.get()), 0);
        EXPECT_EQ(street.numVerts(), 2);
        EXPECT_EQ(street.addVertexAt(2, back.get()), 0);
        EXPECT_EQ(street.numVerts(), 2);
    }
    // The end points stay those of the street as it was.
    EXPECT_EQ(street.getLeftEnd(1), ZcGePoint2d(10, 3.5));
    // Put in front, (20, 0) makes (0, 0) the corner turning straight back.
    std::unique_ptr<TqRsStreetVertex> before(planVertex(20, 0));
    EXPECT_EQ(street.addVertexStart(before.get()), 0);
    EXPECT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.getVertexAt(0)->getVertex(), ZcGePoint3d(0, 0, 0));
    // Corners that can be made are taken.
    ASSERT_EQ(street.addVertexAt(1, planVertex(5, -5)), 1);
    EXPECT_EQ(street.numVerts(), 3);
    ASSERT_EQ(street.addVertexStart(planVertex(-10, 0)), 1);
    EXPECT_EQ(street.numVerts(), 4);
    // A refused record stays the caller's.
    std::unique_ptr<TqRsStreetVertex> outside(planVertex(0, 9));
    EXPECT_EQ(street.addVertexAt(9, outside.get()), 0);
}

// Random turns, lengths, widths, radii and join types, many of them
// corners that cannot be made: each append must answer as the check over
// the whole outline does (an insertion at the end, which runs it), and
// the end points it stores must be those of a walk over every position.
TEST_F(StreetEdits, AnAppendAnswersAsTheWholeOutlineDoes) {
    std::mt19937 random(5150);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int taken = 0, refused = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        TqDbStreet appended, inserted;
        auto make = [&](double x, double y) {
            const double l1 = 0.5 + 3.0 * unit(random), l2 = 0.5 + 2.0 * unit(random);
            const double r1 = 0.5 + 3.0 * unit(random), r2 = 0.5 + 2.0 * unit(random);
            const double radius = unit(random) < 0.3 ? 0.0 : 8.0 * unit(random);
            const TqJoinType join = unit(random) < 0.3 ? kTqJoinRounded : kTqJoinSharp;
            const TqRsStreetVertex made =
                streettest::vertex(x, y, {0, l1, l2}, {0, r1, r2}, radius, join);
            return [made](TqDbStreet&) { return new TqRsStreetVertex(made); };
        };
        ASSERT_NO_FATAL_FAILURE(walkAlike(appended, inserted, random, make, taken, refused));
        const int n = appended.numVerts();
        if (n < 2) continue;
        for (int k = 1; k < appended.getWidthNum(); ++k)
            for (const int side : {1, -1}) {
                ZcGePoint3d running;
                for (int p = 0; p < n; ++p)
                    ASSERT_EQ(appended.calcStreet(p, running, k, side, nullptr, nullptr, nullptr),
                              1);
                const ZcGePoint2d stored =
                    side > 0 ? appended.getLeftEnd(k) : appended.getRightEnd(k);
                EXPECT_NEAR(stored.x, running.x, kEps) << k << " " << side;
                EXPECT_NEAR(stored.y, running.y, kEps) << k << " " << side;
            }
    }
    // Corners whose arcs do not fit their legs are refused too: fewer are
    // taken than refused.
    EXPECT_GT(taken, 120);
    EXPECT_GT(refused, 100);
}

TEST_F(StreetEdits, AVertexChangedInPlaceIsSeenByTheNextAppend) {
    changeInPlaceIsSeen(street, planVertex);
}

TEST_F(StreetEdits, ARecordAssignedInPlaceIsSeenByTheNextAppend) {
    assignmentInPlaceIsSeen(street, planVertex);
}

TEST_F(StreetEdits, ARefusedReplacementLeavesTheOldRecordInPlace) {
    through({{0, 0}, {10, 0}, {20, 0}});
    TqRsStreetVertex* old = street.getVertexAt(2);
    // Vertex 1 repeated: a segment of no length.
    std::unique_ptr<TqRsStreetVertex> back(planVertex(10, 0));
    EXPECT_EQ(street.setVertexAt(2, back.get()), 0);
    EXPECT_EQ(street.getVertexAt(2), old);
    std::unique_ptr<TqRsStreetVertex> ahead(planVertex(20, 5));
    EXPECT_EQ(street.setVertexAt(2, ahead.get()), 1);
    EXPECT_EQ(street.getVertexAt(2), ahead.release());
    delete old;
}

TEST_F(StreetEdits, RemovingVerticesKeepsAtLeastOneAndMovesTheEndPoints) {
    through({{0, 0}});
    street.removeVertexAt(0);
    EXPECT_EQ(street.numVerts(), 1);
    through({{10, 0}, {20, 0}});
    street.setStartJoin(TqDbStreet::kJoinOther);
    street.removeVertexAt(2);
    ASSERT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.getStartJoin(), TqDbStreet::kJoinFree);
    EXPECT_EQ(street.getLeftEnd(2), ZcGePoint2d(10, 5.5));
    EXPECT_EQ(street.getRightEnd(1), ZcGePoint2d(10, -3.5));
    street.removeLastVertex();
    street.removeFirstVertex();
    EXPECT_EQ(street.numVerts(), 0);
    street.removeLastVertex();
    EXPECT_EQ(street.numVerts(), 0);
}

TEST_F(StreetEdits, CloneAndCopyFromStreetTakeTheVerticesTheirOwnWay) {
    Record r = streettest::straight(3, 20.0, {0, 3.5}, {0, 3.5});
    r.names = {L"Ось", L"Проезд"};
    ZcCmColor red, blue;
    red.setColorIndex(1);
    blue.setColorIndex(5);
    r.colors = {red, blue};
    r.radii[1] = 2.5;
    r.adjoining = {streettest::fakeId(7)};
    r.endContinued = false;
    std::unique_ptr<TqDbStreet> original(streettest::read(r));

    std::unique_ptr<TqDbStreet> cloned(TqDbStreet::cast(original->clone()));
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->numVerts(), 3);
    EXPECT_EQ(cloned->getNameOffset(1), CString(L"Проезд"));
    EXPECT_EQ(cloned->numSoftPtrIdStreets(), 0);

    // The copy holds two vertices of its own and colours for both offsets.
    TqDbStreet copy;
    ASSERT_EQ(copy.appendVertex(planVertex(0, 50)), 1);
    ASSERT_EQ(copy.appendVertex(planVertex(5, 50)), 1);
    copy.addBorderColor(ZcCmColor());
    copy.addBorderColor(ZcCmColor());
    copy.addBorderColor(ZcCmColor());
    copy.setShowVertex(0);
    copy.CopyFromStreet(*original);
    ASSERT_EQ(copy.numVerts(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(copy.getVertexAt(i), original->getVertexAt(i));
        EXPECT_EQ(copy.getVertexAt(i)->getVertex(), original->getVertexAt(i)->getVertex());
    }
    // Colours of the offsets the copy now has (those of its first vertex).
    EXPECT_EQ(copy.getOffsetColorAt(0).colorIndex(), 1);
    EXPECT_EQ(copy.getOffsetColorAt(1).colorIndex(), 5);
    EXPECT_EQ(copy.getRightStartRadius(), 2.5);
    EXPECT_EQ(copy.getShowVertex(), 1);
    // Names are not copied.
    EXPECT_EQ(copy.numNameOffsets(), 0);
    EXPECT_EQ(copy.getLeftEnd(1), ZcGePoint2d(20, 3.5));
}

TEST_F(StreetEdits, TheListingGivesTheAreaOfEachBandByName) {
    Record r = streettest::straight(2, 20.0, {0, 3.5, 2.0}, {0, 3.5, 2.0});
    r.names = {L"Ось", L"Проезд", L"Тротуар"};
    r.leftStart = {ZcGePoint2d(), ZcGePoint2d(0, 3.5), ZcGePoint2d(0, 5.5)};
    r.rightStart = {ZcGePoint2d(), ZcGePoint2d(0, -3.5), ZcGePoint2d(0, -5.5)};
    r.leftEnd = {ZcGePoint2d(), ZcGePoint2d(20, 3.5), ZcGePoint2d(20, 5.5)};
    r.rightEnd = {ZcGePoint2d(), ZcGePoint2d(20, -3.5), ZcGePoint2d(20, -5.5)};
    std::unique_ptr<TqDbStreet> s(streettest::read(r));
    tqheadless::ScriptedInput in;
    s->list();
    const std::wstring text = in.transcript();
    EXPECT_EQ(countOf(text, L"\nПлощадь смещения"), 2u);
    EXPECT_NE(text.find(L"\nПлощадь смещения \"Проезд\" = 140.000000"), std::wstring::npos);
    EXPECT_NE(text.find(L"\nПлощадь смещения \"Тротуар\" = 220.000000"), std::wstring::npos);
}

TEST_F(StreetEdits, TheNearestLineIsTheAxisForAPointOnItElseTheNearestOffset) {
    through({{0, 0}, {20, 0}});
    ZcDbPolyline* line = nullptr;
    EXPECT_EQ(street.getClosestPLineTo(ZcGePoint3d(7, 0, 0), line), 0.0);
    ASSERT_NE(line, nullptr);
    std::unique_ptr<ZcDbPolyline> axis(line);
    ZcGePoint2d p;
    axis->getPointAt(1, p);
    EXPECT_EQ(p, ZcGePoint2d(20, 0));
    // 1 above the right offset 2 at y = -5.5: offset 2 on the right.
    EXPECT_NEAR(street.getClosestPLineTo(ZcGePoint3d(7, -6.5, 0), line), 1.0, kEps);
    std::unique_ptr<ZcDbPolyline> right(line);
    right->getPointAt(0, p);
    EXPECT_EQ(p, ZcGePoint2d(0, -5.5));
    // Half way between the axis and the left offset 1: the axis (first).
    EXPECT_NEAR(street.getClosestPLineTo(ZcGePoint3d(7, 1.75, 0), line), 1.75, kEps);
    std::unique_ptr<ZcDbPolyline> tie(line);
    tie->getPointAt(0, p);
    EXPECT_EQ(p, ZcGePoint2d(0, 0));
    // On the left offset 1.
    EXPECT_EQ(street.getClosestPLineTo(ZcGePoint3d(3, 3.5, 0), line), 0.0);
    std::unique_ptr<ZcDbPolyline> on(line);
    on->getPointAt(0, p);
    EXPECT_EQ(p, ZcGePoint2d(0, 3.5));
}

// A street moved onto the main street: its end is joined again.
struct MovedStreet : cvtest::LoadedSitePlan {
    ZcDbObjectId mainId, sideId;
    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        Record main = streettest::straight(2, 40.0, {0, 3.5}, {0, 3.5});
        main.names = main.couplings = {L"Ось", L"Проезд"};
        mainId = tqtest::addToModelSpace(db(), streettest::read(main));
        addAllStreetId(mainId);
        Record side = main;
        side.radii[2] = side.radii[3] = 6.0;
        side.vertices = {streettest::vertex(20, 30, {0, 3.5}, {0, 3.5}),
                         streettest::vertex(20, 5, {0, 3.5}, {0, 3.5})};
        sideId = tqtest::addToModelSpace(db(), streettest::read(side));
        addAllStreetId(sideId);
        eraseStreetIdsToUpdateAll();
    }
};

TEST_F(MovedStreet, TheVerticesMoveAndTheJunctionsAreLookedForAgain) {
    {
        ZcDbObjectPointer<TqDbStreet> side(sideId, ZcDb::kForWrite);
        ASSERT_EQ(side.openStatus(), Zcad::eOk);
        EXPECT_EQ(side->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(5, -5, 7))), Zcad::eOk);
        EXPECT_EQ(side->getVertexAt(1)->getVertex(), ZcGePoint3d(25, 0, 0));
        EXPECT_EQ(side->getVertexAt(0)->getVertex(), ZcGePoint3d(25, 25, 0));
        EXPECT_EQ(side->getEndJoin(), TqDbStreet::kJoinOther);
        EXPECT_EQ(side->getEndId(), mainId);
    }
    // The main street knows the street joining it and is queued.
    ZcDbObjectPointer<TqDbStreet> main(mainId, ZcDb::kForRead);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    EXPECT_GE(main->findSoftPtrIdStreets(sideId), 0);
    bool queued = false;
    for (int i = 0; i < getStreetIdsToUpdateNum(); ++i)
        queued = queued || getStreetIdsToUpdateAt(i) == mainId;
    EXPECT_TRUE(queued);
}

TEST_F(StreetEdits, AStreetOutsideADrawingOnlyMovesItsVertices) {
    through({{0, 0}, {10, 0}});
    street.setEndJoin(TqDbStreet::kJoinSelf);
    EXPECT_EQ(street.transformBy(ZcGeMatrix3d::rotation(std::acos(-1.0) / 2, ZcGeVector3d::kZAxis,
                                                        ZcGePoint3d::kOrigin)),
              Zcad::eOk);
    const ZcGePoint3d end = street.getVertexAt(1)->getVertex();
    EXPECT_NEAR(end.x, 0.0, kEps);
    EXPECT_NEAR(end.y, 10.0, kEps);
    EXPECT_EQ(street.getEndJoin(), TqDbStreet::kJoinFree);
}

// ---- 3D

TqRsStreetSection sections3d() {
    TqRsStreetSection::TqBand left, right;
    left.width = 2.0;
    left.slope = 0.1;
    left.color.setColorIndex(1);
    right.width = 3.0;
    right.color.setColorIndex(3);
    TqRsStreetSection::COneSection one;
    one.name = L"one";
    one.leftBands = {left};
    one.rightBands = {right};
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

struct Street3DMore : cvtest::LoadedSitePlan {
    TqDbStreet3D street;
    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        street.setSection(sections3d());
    }
    TqRsStreetVertex* vertex(double x, double y) {
        auto* v = new TqRsStreetVertex;
        v->setVertex(ZcGePoint3d(x, y, 0));
        v->setSectionIndex(0);
        // Widths from the street's sections.
        v->setOwnerDbObject(&street);
        return v;
    }
};

TEST_F(Street3DMore, TheCheckedAppendSizesListsChecksCornersAndStoresEndPoints) {
    TqRsStreetVertex* first = vertex(0, 0);
    ASSERT_EQ(street.appendVertex(first), 1);
    EXPECT_EQ(street.numJunctionEntries(), first->WidthNum());
    ASSERT_EQ(street.appendVertex(vertex(10, 0)), 1);
    // The end points in the plan, with the elevation the lists held (0).
    EXPECT_EQ(street.getLeftEnd(1), ZcGePoint3d(10, 2, 0));
    EXPECT_EQ(street.getRightEnd(1), ZcGePoint3d(10, -3, 0));
    std::unique_ptr<TqRsStreetVertex> back(vertex(9, 1));
    EXPECT_EQ(street.appendVertex(back.get()), 0);
    EXPECT_EQ(street.numVerts(), 2);
    EXPECT_EQ(street.appendVertex(static_cast<TqRsStreetVertex*>(nullptr)), 0);
}

TEST_F(Street3DMore, AnAppendAnswersAsTheWholeOutlineDoes) {
    std::mt19937 random(6160);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int taken = 0, refused = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        TqDbStreet3D appended, inserted;
        appended.setSection(sections3d());
        inserted.setSection(sections3d());
        auto make = [&](double x, double y) {
            const double radius = unit(random) < 0.3 ? 0.0 : 6.0 * unit(random);
            const TqJoinType join = unit(random) < 0.3 ? kTqJoinRounded : kTqJoinSharp;
            return [x, y, radius, join](TqDbStreet3D& owner) {
                auto* v = new TqRsStreetVertex;
                v->setVertex(ZcGePoint3d(x, y, 0));
                v->setSectionIndex(0);
                v->setRadius(radius);
                v->setJoinType(join);
                v->setOwnerDbObject(&owner);
                return v;
            };
        };
        ASSERT_NO_FATAL_FAILURE(walkAlike(appended, inserted, random, make, taken, refused));
        const int n = appended.numVerts();
        if (n < 2) continue;
        for (const int side : {1, -1}) {
            ZcGePoint3d running;
            for (int p = 0; p < n; ++p)
                ASSERT_EQ(appended.calcStreet(p, running, 1, side, nullptr, nullptr, nullptr), 1);
            const ZcGePoint3d stored = side > 0 ? appended.getLeftEnd(1) : appended.getRightEnd(1);
            EXPECT_NEAR(stored.x, running.x, kEps) << side;
            EXPECT_NEAR(stored.y, running.y, kEps) << side;
        }
    }
    EXPECT_GT(taken, 100);
    EXPECT_GT(refused, 100);
}

TEST_F(Street3DMore, AVertexChangedInPlaceIsSeenByTheNextAppend) {
    changeInPlaceIsSeen(street, [this](double x, double y) { return vertex(x, y); });
}

TEST_F(Street3DMore, ARecordAssignedInPlaceIsSeenByTheNextAppend) {
    assignmentInPlaceIsSeen(street, [this](double x, double y) { return vertex(x, y); });
}

// The first two vertices of five take their bands from a second section;
// that section widened past the legs' length makes the corner at vertex 1
// impossible: the next append is refused, as the check over the whole
// outline refuses it, and taken again once the section is narrow.
TEST_F(Street3DMore, ASectionChangeIsSeenByTheNextAppend) {
    TqRsStreetSection set = sections3d();
    TqRsStreetSection::COneSection other = *set.sectionAt(0);
    other.name = L"other";
    set.appendSection(other);
    street.setSection(set);
    const ZcGePoint2d points[] = {{0, 0}, {20, 0}, {40, 5}, {60, 0}, {80, 5}};
    for (int i = 0; i < 5; ++i) {
        TqRsStreetVertex* v = vertex(points[i].x, points[i].y);
        v->setSectionIndex(i < 2 ? 1 : 0);
        ASSERT_EQ(street.appendVertex(v), 1);
    }
    auto widened = [&](double width) {
        TqRsStreetSection changed = street.getSection();
        TqRsStreetSection::COneSection wide = *changed.sectionAt(1);
        for (auto& band : wide.leftBands) band.width = width;
        for (auto& band : wide.rightBands) band.width = width;
        changed.removeSectionAt(1);
        changed.appendSection(wide);
        street.setSection(changed);
    };
    auto bothAnswer = [&](double x, double y) {
        std::unique_ptr<TqDbStreet3D> copy(TqDbStreet3D::cast(street.clone()));
        std::unique_ptr<TqRsStreetVertex> mine(vertex(x, y));
        auto* theirs = new TqRsStreetVertex(*mine);
        theirs->setOwnerDbObject(copy.get());
        const int whole = copy->addVertexAt(copy->numVerts(), theirs);
        if (!whole) delete theirs;
        const int appended = street.appendVertex(mine.get());
        if (appended) mine.release();
        EXPECT_EQ(appended, whole);
        return appended;
    };
    widened(60.0);
    EXPECT_EQ(bothAnswer(100, 0), 0);
    widened(2.0);
    EXPECT_EQ(bothAnswer(100, 0), 1);
}

TEST_F(Street3DMore, TheListingAndTheExplosionGiveTheBandsOfBothSides) {
    ASSERT_EQ(street.appendVertex(vertex(0, 0)), 1);
    ASSERT_EQ(street.appendVertex(vertex(20, 0)), 1);
    tqheadless::ScriptedInput in;
    street.list();
    // 20 x 2 on the left and 20 x 3 on the right.
    EXPECT_NE(in.transcript().find(L"\nПлощадь 1-го смещения = 100.000000"), std::wstring::npos);

    ZcDbVoidPtrArray parts;
    ASSERT_EQ(street.explode(parts), Zcad::eOk);
    std::vector<std::unique_ptr<TqDb3dPolyline>> lines;
    for (int i = 0; i < parts.length(); ++i)
        lines.emplace_back(TqDb3dPolyline::cast(static_cast<ZcRxObject*>(parts[i])));
    // The axis, then the right and the left offset.
    ASSERT_EQ(lines.size(), 3u);
    for (const auto& line : lines) ASSERT_NE(line, nullptr);
    EXPECT_EQ(lines[0]->positionAt(1), ZcGePoint3d(20, 0, 0));
    EXPECT_EQ(lines[1]->positionAt(0), ZcGePoint3d(0, -3, 0));
    EXPECT_EQ(lines[1]->colorIndex(), 3);
    EXPECT_NEAR(lines[2]->positionAt(1).z, -std::tan(0.1) * 2.0, kEps);
    EXPECT_EQ(lines[2]->colorIndex(), 1);

    // A street of one vertex has no axis to give.
    TqDbStreet3D lone;
    lone.setSection(sections3d());
    ASSERT_EQ(lone.appendVertex(vertex(0, 0)), 1);
    ZcDbVoidPtrArray none;
    EXPECT_EQ(lone.explode(none), Zcad::eNotThatKindOfClass);
    EXPECT_EQ(none.length(), 0);
}

}  // namespace editstest

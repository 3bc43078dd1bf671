// A 3D street whose start or end lies on another 3D street: its offset
// lines turn into the offset of the street met through an arc of the own
// vertex radius, with the elevations of both offset lines. The geometry is
// a T: the main street runs along the x axis from 0 to 20 with bands 2 wide
// on both sides (the left one falling), the joining street meets it at
// x = 10 from above or below with bands 1 wide.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cvtesting.h"
#include "streettesting.h"
#include "support/drawingtesting.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg3d.h"

namespace {

constexpr double kJunctionEps = 1e-9;
constexpr double kMainSlope = 0.1;
constexpr double kJoiningSlope = 0.05;

void expectJunctionPoint(const ZcGePoint3d& a, double x, double y, double z) {
    EXPECT_NEAR(a.x, x, kJunctionEps);
    EXPECT_NEAR(a.y, y, kJunctionEps);
    EXPECT_NEAR(a.z, z, kJunctionEps);
}

TqRsStreetSection junctionSection(double width, double slope) {
    TqRsStreetSection::TqBand band;
    band.width = width;
    band.slope = slope;
    TqRsStreetSection::COneSection one;
    one.name = L"band";
    one.leftBands = {band};
    one.rightBands = {band};
    one.rightBands[0].slope = 0.0;
    TqRsStreetSection set;
    set.appendSection(one);
    return set;
}

TqDbStreet3D* junctionStreet(const std::vector<ZcGePoint2d>& points, double width, double slope,
                             double radius) {
    auto* street = new TqDbStreet3D;
    street->setSection(junctionSection(width, slope));
    for (const ZcGePoint2d& p : points) {
        auto v = std::make_unique<TqRsStreetVertex>();
        v->setVertex(ZcGePoint3d(p.x, p.y, 0));
        v->setRadius(radius);
        v->setSectionIndex(0);
        street->appendVertex(std::move(v));
    }
    return street;
}

// The elevations of the offsets 1: the main street's left band falls, its
// right band is flat; so are the joining street's.
const double kMainLeftZ = -std::tan(kMainSlope) * 2.0;
const double kJoiningLeftZ = -std::tan(kJoiningSlope) * 1.0;

struct Street3DJunction : cvtest::LoadedSitePlan {
    ZcDbObjectId mainId;

    void SetUp() override {
        cvtest::LoadedSitePlan::SetUp();
        mainId =
            tqtest::addToModelSpace(db(), junctionStreet({{0, 0}, {20, 0}}, 2.0, kMainSlope, 0));
    }
    // Up from the main street's axis, its start joined.
    std::unique_ptr<TqDbStreet3D> starting(double radius, ZcGePoint2d from = {10, 0}) const {
        std::unique_ptr<TqDbStreet3D> s(
            junctionStreet({from, {from.x, 10}}, 1.0, kJoiningSlope, radius));
        s->setStartJoin(TqDbStreet3D::kJoinOther);
        s->setStartId(mainId);
        return s;
    }
    // Down onto the main street's axis, its end joined.
    std::unique_ptr<TqDbStreet3D> ending(double radius) const {
        std::unique_ptr<TqDbStreet3D> s(
            junctionStreet({{10, 10}, {10, 0}}, 1.0, kJoiningSlope, radius));
        s->setEndJoin(TqDbStreet3D::kJoinOther);
        s->setEndId(mainId);
        return s;
    }
};

// The arc of radius 3 in the corner at W between the joining offset line
// x = xw and the main street's left offset y = 2 runs from (xw, 5) to
// (xw -+ 3, 2); its middle lies on the bisector, 3 from the centre.
struct JunctionCorner {
    int side;
    double xw;       // where the joining offset line meets y = 2
    double towards;  // -1: the arc bends west, +1: east
};

TEST_F(Street3DJunction, AJoinedStartTurnsIntoTheMainStreetsOffsetThroughTheVertexRadius) {
    for (const JunctionCorner& c : {JunctionCorner{1, 9.0, -1.0}, JunctionCorner{-1, 11.0, 1.0}}) {
        SCOPED_TRACE(c.side);
        std::unique_ptr<TqDbStreet3D> s = starting(3.0);
        int vertex = 0, side = c.side;
        ZcGePoint3d running;
        ZcGeCircArc3d arc;
        ASSERT_EQ(s->localCalcStreet(vertex, running, 1, side, nullptr, nullptr, &arc), 1);
        // The offset number is positive: the running point stays on the own
        // line, where the arc starts.
        const double ownZ = c.side > 0 ? kJoiningLeftZ : 0.0;
        expectJunctionPoint(running, c.xw, 5.0, ownZ);
        expectJunctionPoint(arc.startPoint(), c.xw, 5.0, ownZ);
        // The arc ends on the main street's left offset, at its elevation.
        expectJunctionPoint(arc.endPoint(), c.xw + 3.0 * c.towards, 2.0, kMainLeftZ);
        const double h = 3.0 / std::sqrt(2.0);
        const ZcGePoint3d middle = arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
        EXPECT_NEAR(middle.x, c.xw + 3.0 * c.towards - h * c.towards, 1e-6);
        EXPECT_NEAR(middle.y, 5.0 - h, 1e-6);
        // Found on the main street's first segment, searched on its left.
        EXPECT_EQ(vertex, 1);
        EXPECT_EQ(side, 1);
    }
}

TEST_F(Street3DJunction, ANegativeOffsetNumberLeavesTheRunningPointOnTheMainStreet) {
    std::unique_ptr<TqDbStreet3D> s = starting(3.0);
    int vertex = 0, side = 1;
    ZcGePoint3d running;
    ASSERT_EQ(s->localCalcStreet(vertex, running, -1, side, nullptr, nullptr, nullptr), 1);
    expectJunctionPoint(running, 6.0, 2.0, kMainLeftZ);
}

TEST_F(Street3DJunction, ACornerAtTheEndOfTheMainStreetsPieceOrOfNoRadiusIsThePointItself) {
    // Starting at x = 9.5 the left offset meets y = 2 at x = 8.5, and a
    // main street from x = 8.5 leaves no leg on the far side of W.
    {
        std::unique_ptr<TqDbStreet3D> s = starting(0.0);
        int vertex = 0, side = 1;
        ZcGePoint3d running;
        ZcGeCircArc3d arc;
        ASSERT_EQ(s->localCalcStreet(vertex, running, 1, side, nullptr, nullptr, &arc), 1);
        expectJunctionPoint(running, 9.0, 2.0, kJoiningLeftZ);
        EXPECT_NEAR(arc.radius(), 0.0, kJunctionEps);
    }
    const ZcDbObjectId shortId =
        tqtest::addToModelSpace(db(), junctionStreet({{9, 0}, {20, 0}}, 2.0, kMainSlope, 0));
    std::unique_ptr<TqDbStreet3D> s = starting(3.0);
    s->setStartId(shortId);
    int vertex = 0, side = 1;
    ZcGePoint3d running;
    ZcGeCircArc3d arc;
    ASSERT_EQ(s->localCalcStreet(vertex, running, -1, side, nullptr, nullptr, &arc), 1);
    // The running point of a negative offset is the arc's end, on the main
    // street's offset at its elevation.
    expectJunctionPoint(running, 9.0, 2.0, kMainLeftZ);
    EXPECT_NEAR(arc.radius(), 0.0, kJunctionEps);
}

TEST_F(Street3DJunction, AJoinedEndRunsDownToTheArcAndOnAlongTheMainStreet) {
    // Going down, the left side is east (x = 11) and the right side west.
    for (const JunctionCorner& c : {JunctionCorner{1, 11.0, 1.0}, JunctionCorner{-1, 9.0, -1.0}}) {
        SCOPED_TRACE(c.side);
        std::unique_ptr<TqDbStreet3D> s = ending(3.0);
        ZcGePoint3d running;
        int vertex = 0, side = c.side;
        ASSERT_EQ(s->localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 1);
        const double ownZ = c.side > 0 ? kJoiningLeftZ : 0.0;
        expectJunctionPoint(running, c.xw, 10.0, ownZ);
        vertex = 1;
        side = c.side;
        ZcGeLineSeg3d line;
        ZcGeCircArc3d arc;
        ASSERT_EQ(s->localCalcStreet(vertex, running, 1, side, nullptr, &line, &arc), 1);
        expectJunctionPoint(line.startPoint(), c.xw, 10.0, ownZ);
        expectJunctionPoint(line.endPoint(), c.xw, 5.0, ownZ);
        expectJunctionPoint(arc.startPoint(), c.xw, 5.0, ownZ);
        expectJunctionPoint(arc.endPoint(), c.xw + 3.0 * c.towards, 2.0, kMainLeftZ);
        // A positive offset number carries on from the arc's end.
        expectJunctionPoint(running, c.xw + 3.0 * c.towards, 2.0, kMainLeftZ);
        // Coming from above, the main street is searched on its left.
        EXPECT_EQ(vertex, 1);
        EXPECT_EQ(side, 1);
    }
}

TEST_F(Street3DJunction, AStreetMetThatIsNotA3DStreetFailsTheJunction) {
    const ZcDbObjectId planId = tqtest::addToModelSpace(db(), new TqDbStreet);
    const ZcDbObjectId lineId =
        tqtest::addToModelSpace(db(), new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(20, 0, 0)));
    for (const ZcDbObjectId& id : {planId, lineId, ZcDbObjectId()}) {
        std::unique_ptr<TqDbStreet3D> s = starting(3.0);
        s->setStartId(id);
        int vertex = 0, side = 1;
        ZcGePoint3d running;
        EXPECT_EQ(s->localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 0);
    }
}

TEST_F(Street3DJunction, AStartNotOnTheStreetMetFindsNoPiece) {
    std::unique_ptr<TqDbStreet3D> s = starting(3.0, {10, 1});
    int vertex = 0, side = 1;
    ZcGePoint3d running;
    EXPECT_EQ(s->localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 0);
}

}  // namespace

namespace {

// Both streets in the drawing and in the document's list of streets, each
// searched for where its start lies.
struct Street3DJunctionSearch : Street3DJunction {
    ZcDbObjectId joiningId;

    void SetUp() override {
        Street3DJunction::SetUp();
        joiningId = tqtest::addToModelSpace(db(), starting(3.0).release());
        addAllStreetId(mainId);
        addAllStreetId(joiningId);
        for (const ZcDbObjectId& id : {mainId, joiningId}) {
            ZcDbObjectPointer<TqDbStreet3D> street(id, ZcDb::kForWrite);
            ASSERT_EQ(street.openStatus(), Zcad::eOk);
            ASSERT_EQ(street->findIntersectionStart(id, 1), 1);
        }
    }
    static std::vector<std::unique_ptr<ZcDbCurve>> drawnCurves(const TqGiWorldDraw& draw) {
        ZcDbVoidPtrArray raw;
        draw.entityArray(raw);
        std::vector<std::unique_ptr<ZcDbCurve>> out;
        for (int i = 0; i < raw.length(); ++i)
            out.emplace_back(ZcDbCurve::cast(static_cast<ZcDbEntity*>(raw[i])));
        return out;
    }
};

TEST_F(Street3DJunctionSearch, TheJoiningStartLandsOnTheMainStreetsOffsetWithItsElevation) {
    ZcDbObjectPointer<TqDbStreet3D> joining(joiningId, ZcDb::kForRead);
    ASSERT_EQ(joining.openStatus(), Zcad::eOk);
    EXPECT_EQ(joining->getStartJoin(), TqDbStreet3D::kJoinOther);
    EXPECT_EQ(joining->getStartId(), mainId);
    EXPECT_EQ(joining->getStartDirection(), 1);
    // The right line (x = 11) lands east of the junction, the left one
    // (x = 9) west, each at the end of its corner arc of radius 3.
    expectJunctionPoint(joining->getLeftStart(1), 14.0, 2.0, kMainLeftZ);
    expectJunctionPoint(joining->getRightStart(1), 6.0, 2.0, kMainLeftZ);
    EXPECT_EQ(joining->getLeftStartVertex(1), 1);
    EXPECT_EQ(joining->getRightStartVertex(1), 1);
    // Both have the same number of offsets: no width was added.
    EXPECT_EQ(joining->getAddedWidthCount(), 0);
    ZcDbObjectPointer<TqDbStreet3D> main(mainId, ZcDb::kForRead);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    EXPECT_GE(main->findSoftPtrIdStreets(joiningId), 0);
    EXPECT_EQ(main->getStartJoin(), TqDbStreet3D::kJoinFree);
}

TEST_F(Street3DJunctionSearch, TheMainStreetsOffsetLeavesAnOpeningBetweenTheLandingPoints) {
    ZcDbObjectPointer<TqDbStreet3D> main(mainId, ZcDb::kForRead);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    struct Case {
        int side;
        std::vector<double> xs;  // start and end x of each piece drawn
        double y, z;
    };
    for (const Case& c : {Case{1, {0, 6, 14, 20}, 2.0, kMainLeftZ}, Case{-1, {0, 20}, -2.0, 0.0}}) {
        SCOPED_TRACE(c.side);
        TqGiWorldDraw draw;
        ZcGePoint3d running;
        int vertex = 0, side = c.side;
        ASSERT_EQ(main->localCalcStreet(vertex, running, 1, side, &draw, nullptr, nullptr), 1);
        vertex = 1;
        side = c.side;
        ASSERT_EQ(main->localCalcStreet(vertex, running, 1, side, &draw, nullptr, nullptr), 1);
        const auto drawn = drawnCurves(draw);
        ASSERT_EQ(drawn.size() * 2, c.xs.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            ZcGePoint3d from, to;
            ASSERT_NE(drawn[i], nullptr);
            drawn[i]->getStartPoint(from);
            drawn[i]->getEndPoint(to);
            expectJunctionPoint(from, c.xs[2 * i], c.y, c.z);
            expectJunctionPoint(to, c.xs[2 * i + 1], c.y, c.z);
        }
    }
}

TEST_F(Street3DJunctionSearch, ALandingPointFartherThanThePieceIsLongIsRefused) {
    ZcDbObjectPointer<TqDbStreet3D> main(mainId, ZcDb::kForRead);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    // The landing points lie at x = 6 (the opening's start) and x = 14
    // (its end): each is taken when it lies nearer to its end of the piece
    // offered than the piece is long, else that end is not free.
    struct Case {
        double from, to;
        int result, startFree, endFree;
    };
    for (const Case& c :
         {Case{0, 20, 1, 1, 1}, Case{0, 7, 1, 1, 0}, Case{0, 5, 0, 0, 0}, Case{13, 20, 1, 0, 1}}) {
        SCOPED_TRACE(c.to);
        int startFree = -1, endFree = -1;
        const int result = main->findIntersectionPoints(1, 1, 1, startFree, endFree,
                                                        ZcGePoint3d(c.from, 2, kMainLeftZ),
                                                        ZcGePoint3d(c.to, 2, kMainLeftZ), nullptr);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(startFree, c.startFree);
        EXPECT_EQ(endFree, c.endFree);
    }
}

TEST_F(Street3DJunctionSearch, AStreetNotInTheListOfStreetsIsNotMet) {
    ZcDbObjectPointer<TqDbStreet3D> joining(joiningId, ZcDb::kForWrite);
    ASSERT_EQ(joining.openStatus(), Zcad::eOk);
    eraseAllStreetIdAt(mainId);
    joining->setStartJoin(TqDbStreet3D::kJoinFree);
    ASSERT_EQ(joining->findIntersectionStart(joiningId, 1), 1);
    EXPECT_EQ(joining->getStartJoin(), TqDbStreet3D::kJoinFree);
}

}  // namespace

namespace {

TEST_F(Street3DJunction, TheEndSearchKeepsTheLandingPointsOnTheStreetMetAndListsTheStreet) {
    addAllStreetId(mainId);
    const ZcDbObjectId endingId = tqtest::addToModelSpace(db(), ending(3.0).release());
    addAllStreetId(endingId);
    {
        ZcDbObjectPointer<TqDbStreet3D> s(endingId, ZcDb::kForWrite);
        ASSERT_EQ(s.openStatus(), Zcad::eOk);
        s->setEndJoin(TqDbStreet3D::kJoinFree);
        s->setEndId(ZcDbObjectId());
        ASSERT_EQ(s->findIntersectionEnd(endingId, 1), 1);
        EXPECT_EQ(s->getEndJoin(), TqDbStreet3D::kJoinOther);
        EXPECT_EQ(s->getEndId(), mainId);
        EXPECT_EQ(s->getEndDirection(), 1);
        // Going down, the left line is x = 11: its arc of radius 3 lands on
        // the main street's left offset (y = 2, at its elevation) 3 further
        // east, the right line's 3 further west; there the main street
        // opens its line.
        expectJunctionPoint(s->getLeftEnd(1), 14.0, 2.0, kMainLeftZ);
        expectJunctionPoint(s->getRightEnd(1), 6.0, 2.0, kMainLeftZ);
        EXPECT_EQ(s->getLeftEndVertex(1), 1);
        EXPECT_EQ(s->getRightEndVertex(1), 1);
    }
    ZcDbObjectPointer<TqDbStreet3D> main(mainId, ZcDb::kForRead);
    ASSERT_EQ(main.openStatus(), Zcad::eOk);
    EXPECT_GE(main->findSoftPtrIdStreets(endingId), 0);
}

TEST_F(Street3DJunction, AnEndBeyondTheStreetsStaysFreeWithItsOwnPlanEndPoints) {
    addAllStreetId(mainId);
    std::unique_ptr<TqDbStreet3D> lone(junctionStreet({{10, 10}, {10, 5}}, 1.0, kJoiningSlope, 0));
    const ZcDbObjectId loneId = tqtest::addToModelSpace(db(), lone.release());
    addAllStreetId(loneId);
    ZcDbObjectPointer<TqDbStreet3D> s(loneId, ZcDb::kForWrite);
    ASSERT_EQ(s.openStatus(), Zcad::eOk);
    ASSERT_EQ(s->findIntersectionEnd(loneId, 1), 1);
    EXPECT_EQ(s->getEndJoin(), TqDbStreet3D::kJoinFree);
    // Its own end points, in the plan (elevation 0).
    expectJunctionPoint(s->getLeftEnd(1), 11.0, 5.0, 0.0);
    expectJunctionPoint(s->getRightEnd(1), 9.0, 5.0, 0.0);
}

}  // namespace

namespace {

// A street coming down from (0, 10) to (10.5, 0) on a main street with a
// vertex at x = 10: its end lies on the main street's second segment, and
// both of its offset lines cross the main street's left offset (y = 2) on
// the first one, west of x = 10. Searched on the left, the left line is
// taken on any segment, the right one only from the end's segment on.
TEST_F(Street3DJunction, AnEndSearchedOnTheLeftTakesTheLeftLineOnAnEarlierSegment) {
    const ZcDbObjectId bentId = tqtest::addToModelSpace(
        db(), junctionStreet({{0, 0}, {10, 0}, {20, 0}}, 2.0, kMainSlope, 0));
    std::unique_ptr<TqDbStreet3D> s(junctionStreet({{0, 10}, {10.5, 0}}, 1.0, kJoiningSlope, 0));
    s->setEndJoin(TqDbStreet3D::kJoinOther);
    s->setEndId(bentId);
    const ZcGeVector2d d(10.5, -10.0);
    const ZcGeVector2d n = ZcGeVector2d(10.0, 10.5) / 14.5;  // the left normal
    for (const int sideGiven : {1, -1}) {
        SCOPED_TRACE(sideGiven);
        ZcGePoint3d running;
        int vertex = 0, side = sideGiven;
        ASSERT_EQ(s->localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr), 1);
        vertex = 1;
        side = sideGiven;
        const int result = s->localCalcStreet(vertex, running, 1, side, nullptr, nullptr, nullptr);
        if (sideGiven < 0) {
            EXPECT_EQ(result, 0);
            continue;
        }
        ASSERT_EQ(result, 1);
        // Radius 0: the corner is the crossing itself, on the main street's
        // offset at its elevation.
        const double t = (10.0 + n.y - 2.0) / -d.y;
        expectJunctionPoint(running, n.x + d.x * t, 2.0, kMainLeftZ);
        EXPECT_EQ(vertex, 1);
        EXPECT_EQ(side, 1);
    }
}

}  // namespace

namespace {

TEST_F(Street3DJunction, APlanStreetInTheListOfStreetsDoesNotStopTheSearch) {
    // The plan street lies across the joining street's start as well.
    const ZcDbObjectId planId = tqtest::addToModelSpace(
        db(), streettest::read(streettest::straight(2, 20.0, {0, 1}, {0, 1})));
    addAllStreetId(planId);
    addAllStreetId(mainId);
    const ZcDbObjectId joiningId = tqtest::addToModelSpace(db(), starting(3.0).release());
    addAllStreetId(joiningId);
    ZcDbObjectPointer<TqDbStreet3D> s(joiningId, ZcDb::kForWrite);
    ASSERT_EQ(s.openStatus(), Zcad::eOk);
    ASSERT_EQ(s->findIntersectionStart(joiningId, 1), 1);
    EXPECT_EQ(s->getStartJoin(), TqDbStreet3D::kJoinOther);
    EXPECT_EQ(s->getStartId(), mainId);
}

}  // namespace

namespace {

// A side street made and undone stays in the document's list of streets
// (the list keeps an erased id) and no longer opens: the searches of the
// streets made after it pass over it as they pass over a plan street, so
// that each side street joins the main street and a free end is simply
// free, whether the main street is listed before the undone street or
// again after it.
TEST_F(Street3DJunction, AStreetUndoneInTheListOfStreetsDoesNotStopTheSearches) {
    struct Case {
        const char* what;
        bool mainListedAgain;
    };
    for (const Case& c : {Case{"the main street listed first", false},
                          Case{"the main street listed after the undone street", true}}) {
        SCOPED_TRACE(c.what);
        eraseAllStreetId();
        const ZcDbObjectId longId =
            tqtest::addToModelSpace(db(), junctionStreet({{0, 0}, {200, 0}}, 2.0, kMainSlope, 0));
        addAllStreetId(longId);
        auto searchAll = [](const ZcDbObjectId& id) {
            std::vector<int> results;
            ZcDbObjectPointer<TqDbStreet3D> s(id, ZcDb::kForWrite);
            EXPECT_EQ(s.openStatus(), Zcad::eOk);
            if (s.openStatus() != Zcad::eOk) return results;
            for (int k = 1; k < s->getWidthNum(); ++k) {
                results.push_back(s->findIntersectionStart(id, k));
                results.push_back(s->findIntersectionEnd(id, k));
            }
            return results;
        };
        db()->startUndoGroup(L"STREET");
        const ZcDbObjectId undoneId = tqtest::addToModelSpace(
            db(), junctionStreet({{110, 0}, {110, 10}}, 1.0, kJoiningSlope, 3.0));
        addAllStreetId(undoneId);
        searchAll(undoneId);
        db()->endUndoGroup();
        ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
        ASSERT_TRUE(undoneId.isErased());
        if (c.mainListedAgain) {
            eraseAllStreetIdAt(longId);
            addAllStreetId(longId);
        }
        // Side streets square to the main street every 20, starting on it
        // and ending on it in turn, with junction arcs of radius 3.
        for (int i = 1; i < 10; ++i) {
            SCOPED_TRACE(i);
            const double x = 20.0 * i;
            const bool starts = i % 2 == 0;
            const std::vector<ZcGePoint2d> points = starts
                                                        ? std::vector<ZcGePoint2d>{{x, 0}, {x, 10}}
                                                        : std::vector<ZcGePoint2d>{{x, 10}, {x, 0}};
            const ZcDbObjectId id =
                tqtest::addToModelSpace(db(), junctionStreet(points, 1.0, kJoiningSlope, 3.0));
            addAllStreetId(id);
            for (const int result : searchAll(id)) EXPECT_EQ(result, 1);
            ZcDbObjectPointer<TqDbStreet3D> s(id, ZcDb::kForRead);
            ASSERT_EQ(s.openStatus(), Zcad::eOk);
            EXPECT_EQ(starts ? s->getStartJoin() : s->getEndJoin(), TqDbStreet3D::kJoinOther);
            EXPECT_EQ(starts ? s->getStartId() : s->getEndId(), longId);
            EXPECT_EQ(starts ? s->getEndJoin() : s->getStartJoin(), TqDbStreet3D::kJoinFree);
        }
        for (const int result : searchAll(longId)) EXPECT_EQ(result, 1);
    }
}

}  // namespace

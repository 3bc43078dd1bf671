// Free curves, splines and deletion, neighbour re-solving, drawing and grip
// editing of the element polyline.
#include <cmath>
#include <array>
#include <filesystem>
#include <map>
#include <numbers>

#include <gtest/gtest.h>

#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgecontext.h"

namespace {

using P = ZcGePoint3d;
using V = ZcGeVector3d;
using tqheadless::RecordedPrimitive;

// gtest builds a new fixture for each test, so `saved` takes the global point tolerance before
// SetUp tightens it to 1e-8. TearDown must put it back, because gTol is shared by the whole
// process and later tests would otherwise run under the changed value.
struct EditTest : ::testing::Test {
    ZcGeTol saved = ZcGeContext::gTol;
    void SetUp() override { ZcGeContext::gTol.setEqualPoint(1e-8); }
    void TearDown() override { ZcGeContext::gTol = saved; }
};

// Compares x and y only; a wrong z passes unnoticed. The default tolerance of 1e-4 suits expected
// values written to four decimals, so pass a smaller one where the expected point is exact.
void near(const P& a, const P& b, double tol = 1e-4) {
    EXPECT_NEAR(a.x, b.x, tol) << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y
                               << ")";
    EXPECT_NEAR(a.y, b.y, tol) << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y
                               << ")";
}

// The filed bytes serve as a snapshot of the polyline. Comparing them before and after a refused
// operation catches a change in any filed value, links and ids included, without listing the
// fields here.
std::vector<std::uint8_t> filedPolylineedit(const TqDbPolyline& pl) {
    ZcDbDwgFiler out;
    pl.dwgOutFields(&out);
    return out.bytes();
}

// Looks up by element id, which starts at 1 and is not the array index. The status of the lookup
// is dropped, so a caller that dereferences the result must know that the id exists.
TqRsPolyEntity* byIdPolylineedit(const TqDbPolyline& pl, int id) {
    TqRsPolyEntity* e = nullptr;
    pl.getSegmentById(e, id);
    return e;
}

// The cast is unchecked: the caller must know that this id belongs to a curve. The same holds for
// tangent() below.
TqRsPolyEntityCurve* curve(const TqDbPolyline& pl, int id) {
    return static_cast<TqRsPolyEntityCurve*>(byIdPolylineedit(pl, id));
}

TqRsPolyEntityTangent* tangent(const TqDbPolyline& pl, int id) {
    return static_cast<TqRsPolyEntityTangent*>(byIdPolylineedit(pl, id));
}

// The grip index of a point, -1 when the polyline offers none there.
int gripAt(TqDbPolyline& pl, const P& p) {
    // The result is a position in the array that getGripPoints fills, which is the numbering
    // moveGripPointsAt expects. Where several grips coincide, the first one wins.
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, ids;
    pl.getGripPoints(grips, modes, ids);
    for (int i = 0; i < grips.length(); ++i)
        if (grips[i].distanceTo(p) < 1e-6) return i;
    return -1;
}

// `by` is an offset, not a target: dragging from (20,0) by (-20,20) ends at (0,20). `from` has to
// lie on a grip, or -1 is handed on as the index.
Zcad::ErrorStatus drag(TqDbPolyline& pl, const P& from, const V& by) {
    ZcDbIntArray indices;
    indices.append(gripAt(pl, from));
    return pl.moveGripPointsAt(indices, by);
}

// ---- free curves ----------------------------------------------------------

TqDbPolyline* corner() {
    auto* pl = new TqDbPolyline();
    pl->addFixedLine1(P(0, 0, 0), P(50, 0, 0));
    pl->addFixedLine1(P(100, 50, 0), P(100, 100, 0));
    return pl;
}

TEST_F(EditTest, FreeCurveOfARadiusBetweenTwoTangents) {
    std::unique_ptr<TqDbPolyline> pl(corner());
    ASSERT_TRUE(pl->AddFreeCurve1(1, 2, 0, 20, false, 1));
    auto* c = curve(*pl, 3);
    near(c->startPoint(), P(80, 0, 0));
    near(c->midPoint(), P(94.1421, 5.8579, 0));
    near(c->endPoint(), P(100, 20, 0));
    near(byIdPolylineedit(*pl, 1)->endPoint(), P(80, 0, 0));
    near(byIdPolylineedit(*pl, 1)->startPoint(), P(0, 0, 0));
    near(byIdPolylineedit(*pl, 2)->startPoint(), P(100, 20, 0));
    EXPECT_EQ(c->constraint(), TqRsPolyEntity::kFree);
    EXPECT_EQ(c->entityBefore(), 1u);
    EXPECT_EQ(c->entityAfter(), 2u);

    std::unique_ptr<TqDbPolyline> loop(corner());
    ASSERT_TRUE(loop->AddFreeCurve1(1, 2, 0, 20, true, 1));
    auto* g = curve(*loop, 3);
    near(g->startPoint(), P(120, 0, 0));
    near(g->midPoint(), P(134.1421, -34.1421, 0));
    near(g->endPoint(), P(100, -20, 0));
    EXPECT_TRUE(g->isGreatPI());
}

TEST_F(EditTest, FreeCurveThroughAPointIsTheSameArc) {
    std::unique_ptr<TqDbPolyline> pl(corner());
    // This is the middle of the radius 20 arc from the test above, rounded to seven decimals. The
    // solver must therefore find the same touch points, while the pass-through set keeps the point
    // exactly as it was given.
    const P through(94.1421356, 5.8578644, 0);
    ASSERT_TRUE(pl->AddFreeCurve2(1, 2, through));
    auto* c = curve(*pl, 3);
    near(c->startPoint(), P(80, 0, 0));
    near(c->endPoint(), P(100, 20, 0));
    EXPECT_EQ(c->passThroughSet().pt[1], through);  // the given point, not the solved middle
}

TEST_F(EditTest, FreeCurvesWithoutSolutionChangeNothing) {
    TqDbPolyline parallel;
    parallel.addFixedLine1(P(0, 0, 0), P(50, 0, 0));
    parallel.addFixedLine1(P(0, 10, 0), P(50, 10, 0));
    auto before = filedPolylineedit(parallel);
    // A half circle of radius 5 would just span the gap of 10, yet parallel neighbours are
    // expected to be refused, because their lines have no corner to round.
    EXPECT_FALSE(parallel.AddFreeCurve1(1, 2, 0, 5, false, 1));
    EXPECT_EQ(filedPolylineedit(parallel), before);

    TqDbPolyline circles;
    circles.addFixedCurve1(0, P(0, 0, 0), P(10, 10, 0), P(20, 0, 0));
    circles.addFixedCurve1(0, P(100, 0, 0), P(110, 10, 0), P(120, 0, 0));
    before = filedPolylineedit(circles);
    // The arcs have radius 10 and centres (10,0) and (110,0). A circle of radius 30 touching both
    // from outside would need centres no more than 40 + 40 = 80 apart, but they are 100 apart. One
    // snapshot covers both refused calls.
    EXPECT_FALSE(circles.AddFreeCurve1(1, 2, 0, 30, false, 0));
    EXPECT_FALSE(circles.AddFreeCurve2(1, 2, P(60, 5, 0)));
    EXPECT_EQ(filedPolylineedit(circles), before);
}

TEST_F(EditTest, FreeCurveBetweenATangentAndACurveTouchesBoth) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(50, 0, 0));
    pl.addFixedCurve1(0, P(100, 40, 0), P(130, 70, 0), P(160, 40, 0));  // centre (130,40), r 30
    ASSERT_TRUE(pl.AddFreeCurve1(1, 2, 0, 10, false, 1));
    auto* c = curve(pl, 3);
    ZcGeCircArc3d arc(c->startPoint(), c->midPoint(), c->endPoint());
    EXPECT_NEAR(arc.radius(), 10, 1e-6);
    EXPECT_NEAR(c->startPoint().y, 0, 1e-6);
    const double d = arc.center().distanceTo(P(130, 40, 0));
    // Circles of radius 30 and 10 touch when their centres are 30 + 10 = 40 apart (outside) or 30
    // - 10 = 20 apart (inside). Either counts as tangency, so the test does not fix which solution
    // is picked.
    EXPECT_TRUE(std::fabs(d - 40) < 1e-6 || std::fabs(d - 20) < 1e-6) << d;
}

// ---- splines and deletion -------------------------------------------------

TEST_F(EditTest, SplineTakesItsNeighboursDirection) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    ZcGePoint3dArray fit;
    fit.append(P(10, 0, 0));
    fit.append(P(20, 5, 0));
    // The start has neighbour 1, so the given direction (0,1,0) is overridden by the line's
    // direction (1,0,0) turned by 0.1 radians, giving (cos 0.1, sin 0.1). The end has no neighbour
    // (id 0) and keeps its own (1,1,0).
    ASSERT_TRUE(pl.addSpline(1, 0, fit, 4, V(0, 1, 0), V(1, 1, 0), 0.1, 0.0));
    auto* s = static_cast<TqRsPolyEntitySpline*>(byIdPolylineedit(pl, 2));
    const V d = s->vecDirAtStart().normal();
    EXPECT_NEAR(d.x, std::cos(0.1), 1e-12);
    EXPECT_NEAR(d.y, std::sin(0.1), 1e-12);
    EXPECT_TRUE(s->isBlockedStartVecDir());
    EXPECT_EQ(s->vecDirAtEnd(), V(1, 1, 0));
    EXPECT_EQ(byIdPolylineedit(pl, 1)->entityAfter(), 2u);
    EXPECT_TRUE(pl.addToEnd(s));
    EXPECT_FALSE(pl.isModified(s));

    TqDbPolyline empty;
    // With 0 for both neighbours nothing overrides the start direction, so the given (0,1,0) is
    // stored as it is.
    ASSERT_TRUE(empty.addSpline(0, 0, fit, 4, V(0, 1, 0), V(1, 1, 0), 0, 0));
    EXPECT_EQ(empty.segmentAt(0)->id(), 1u);
    EXPECT_EQ(empty.segmentAt(0)->entityBefore(), 0u);
    EXPECT_EQ(empty.segmentAt(0)->entityAfter(), 0u);
    EXPECT_EQ(static_cast<TqRsPolyEntitySpline*>(empty.segmentAt(0))->vecDirAtStart(), V(0, 1, 0));
}

TEST_F(EditTest, DeletionRefusesAndReleases) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(100, 0, 0));
    ASSERT_TRUE(pl.AddFloatingCurve1(1, P(150, 20, 0), 50, false, false, true));
    auto before = filedPolylineedit(pl);
    EXPECT_FALSE(pl.deleteSegment(1));  // the curve hangs on it
    EXPECT_EQ(filedPolylineedit(pl), before);
    // Adding the curve had moved the line's end away from the given (100,0). Removing it must
    // bring that point back, clear the modified state and free the link, so that another element
    // can be attached there.
    ASSERT_TRUE(pl.deleteSegment(2));
    auto* t = tangent(pl, 1);
    EXPECT_EQ(t->endPoint(), P(100, 0, 0));
    EXPECT_FALSE(t->isModified());
    EXPECT_EQ(t->entityAfter(), 0u);
    EXPECT_FALSE(pl.deleteSegment(2));

    std::unique_ptr<TqDbPolyline> free(corner());
    ASSERT_TRUE(free->AddFreeCurve1(1, 2, 0, 20, false, 1));
    ASSERT_TRUE(free->deleteSegment(3));
    EXPECT_EQ(byIdPolylineedit(*free, 1)->endPoint(), P(50, 0, 0));
    EXPECT_EQ(byIdPolylineedit(*free, 2)->startPoint(), P(100, 50, 0));
    EXPECT_EQ(byIdPolylineedit(*free, 1)->entityAfter(), 0u);
    EXPECT_EQ(byIdPolylineedit(*free, 2)->entityBefore(), 0u);

    TqDbPolyline circle;
    circle.addFixedCurve2(P(0, 0, 0), 10, false);
    // Attaching a line cuts the full circle into an arc, which is what isModified reports.
    // Deleting the line has to make the circle whole again.
    ASSERT_TRUE(circle.addFloatingLine1(1, P(30, 0, 0), true));
    EXPECT_TRUE(curve(circle, 1)->isModified());
    ASSERT_TRUE(circle.deleteSegment(2));
    EXPECT_FALSE(curve(circle, 1)->isModified());

    TqDbPolyline ids;
    ids.addFixedLine1(P(0, 0, 0), P(1, 0, 0));
    ids.addFixedLine1(P(5, 0, 0), P(6, 0, 0));
    ids.addFixedLine1(P(9, 0, 0), P(10, 0, 0));
    // The array now holds ids 1 and 3. The next element must get 4: numbering by count would give
    // 3 again and make lookups and links ambiguous.
    ASSERT_TRUE(ids.deleteSegment(2));
    ids.addFixedLine1(P(20, 0, 0), P(21, 0, 0));
    EXPECT_EQ(ids.idByIndexInArray(2), 4);
}

// ---- grips ----------------------------------------------------------------

TEST_F(EditTest, GripTableAndTypes) {
    TqDbPolyline pl;
    pl.addFixedCurve2(P(0, 0, 0), 5, false);
    pl.addFixedCurve2(P(50, 0, 0), 2, false);
    ZcGePoint3dArray grips;
    ZcDbIntArray modes, ids;
    ASSERT_EQ(pl.getGripPoints(grips, modes, ids), Zcad::eOk);
    // Each circle offers five grips: the centre, then the quadrants at 0, 90, 180 and 270 degrees.
    // The second circle therefore begins at index 5, and index 8 = 5 + 3 is its 180 degree point,
    // (50 - 2, 0).
    ASSERT_EQ(grips.length(), 10);
    EXPECT_EQ(grips[5], P(50, 0, 0));
    EXPECT_EQ(grips[6], P(52, 0, 0));
    EXPECT_EQ(grips[7], P(50, 2, 0));
    EXPECT_EQ(grips[9], P(50, -2, 0));
    P at;
    TqDbPolyline::PointType type = TqDbPolyline::kNoPoint;
    pl.getPointAndTypesByIndex(8, at, type);
    EXPECT_EQ(type, TqDbPolyline::kQuadrant180);
    EXPECT_EQ(at, P(48, 0, 0));
    type = TqDbPolyline::kNoPoint;
    // Index 10 is one past the last grip. The type is reset beforehand so that the value left over
    // from index 8 cannot hide a wrong answer.
    pl.getPointAndTypesByIndex(10, at, type);
    EXPECT_EQ(type, TqDbPolyline::kNoPoint);
}

TEST_F(EditTest, DraggingTheSharedVertexMovesBothTangents) {
    TqDbPolyline pl;
    pl.addFixedLine1(P(0, 0, 0), P(10, 0, 0));
    pl.addFixedLine1(P(10, 0, 0), P(20, 10, 0));
    // Both lines have a grip at (10,0), but drag passes only one index. Both ends must still move
    // together, and the far ends must stay where they are.
    ASSERT_EQ(drag(pl, P(10, 0, 0), V(0, 5, 0)), Zcad::eOk);
    EXPECT_EQ(byIdPolylineedit(pl, 1)->endPoint(), P(10, 5, 0));
    EXPECT_EQ(byIdPolylineedit(pl, 2)->startPoint(), P(10, 5, 0));
    EXPECT_EQ(byIdPolylineedit(pl, 1)->startPoint(), P(0, 0, 0));
    EXPECT_EQ(byIdPolylineedit(pl, 2)->endPoint(), P(20, 10, 0));
}

TEST_F(EditTest, DraggingAFloatingTangentKeepsItTangent) {
    TqDbPolyline pl;
    pl.addFixedCurve2(P(0, 0, 0), 10, false);
    ASSERT_TRUE(pl.addFloatingLine1(1, P(30, 0, 0), true));
    // The free end goes to (30,20), so the touch point has to be solved again. It must stay 10
    // from the centre with the radius perpendicular to the line, hence the zero dot product.
    ASSERT_EQ(drag(pl, P(30, 0, 0), V(0, 20, 0)), Zcad::eOk);
    auto* t = tangent(pl, 2);
    EXPECT_EQ(t->endPoint(), P(30, 20, 0));
    const P x = t->startPoint();
    EXPECT_NEAR(x.distanceTo(P(0, 0, 0)), 10, 1e-9);
    EXPECT_NEAR((x - P(0, 0, 0)).dotProduct(P(30, 20, 0) - x), 0.0, 1e-6);
    // The circle is trimmed to the new tangent point.
    near(curve(pl, 1)->endPoint(), x, 1e-9);
}

TEST_F(EditTest, FloatingElementsFollowAMovedArc) {
    TqDbPolyline pl;
    ASSERT_TRUE(pl.addFixedCurve1(0, P(0, 0, 0), P(10, 10, 0), P(20, 0, 0)));  // centre (10,0)
    // The line is defined by its length of 7 and by its neighbour, not by points of its own. When
    // the arc's end moves, its start and direction must follow while the length stays.
    ASSERT_TRUE(pl.addFloatingLine2(1, 7, true));
    ASSERT_EQ(drag(pl, P(20, 0, 0), V(-20, 20, 0)), Zcad::eOk);  // the end to (0,20)
    auto* arc = curve(pl, 1);
    EXPECT_EQ(arc->endPoint(), P(0, 20, 0));
    auto* line = tangent(pl, 2);
    EXPECT_EQ(line->startPoint(), P(0, 20, 0));
    EXPECT_NEAR(line->length(), 7, 1e-9);
    // Tangent to the arc at the joint: across the radius there.
    ZcGeCircArc3d circle(arc->startPoint(), arc->midPoint(), arc->endPoint());
    const V along = line->endPoint() - line->startPoint();
    EXPECT_NEAR(along.dotProduct(line->startPoint() - circle.center()), 0.0, 1e-6);

    TqDbPolyline lengthArc;
    lengthArc.addFixedLine1(P(0, 0, 0), P(100, 0, 0));
    // Length 25π on radius 50 is an angle of π/2, a quarter turn to the left. After the drag the
    // tangent heads along +y, so the centre is (-50,100) and the arc ends at (-50,150).
    ASSERT_TRUE(lengthArc.AddFloatingCurve3(1, 50, 25 * std::numbers::pi, false, true));
    ASSERT_EQ(drag(lengthArc, P(100, 0, 0), V(0, 0, 0) + V(-100, 100, 0)), Zcad::eOk);
    // The tangent now runs from (0,0) to (0,100); the quarter arc follows its end.
    auto* c = curve(lengthArc, 2);
    near(c->startPoint(), P(0, 100, 0), 1e-9);
    near(c->endPoint(), P(-50, 150, 0), 1e-6);
}

TEST_F(EditTest, CentreDragMovesALoneCircleAndItsQuadrants) {
    TqDbPolyline pl;
    pl.addFixedCurve2(P(0, 0, 0), 5, false);
    ASSERT_EQ(drag(pl, P(0, 0, 0), V(3, 4, 0)), Zcad::eOk);
    EXPECT_EQ(curve(pl, 1)->center(), P(3, 4, 0));
    // The quadrant grips must be derived from the new centre (3,4) with the radius of 5 unchanged:
    // (3 + 5, 4) and (3, 4 - 5).
    EXPECT_GE(gripAt(pl, P(8, 4, 0)), 0);
    EXPECT_GE(gripAt(pl, P(3, -1, 0)), 0);
}

TEST_F(EditTest, AnUnsolvableDragLeavesThePolylineAsItWas) {
    TqDbPolyline pl;
    pl.addFixedCurve2(P(0, 0, 0), 10, true);
    pl.addFixedCurve2(P(50, 0, 0), 5, true);
    ASSERT_TRUE(pl.addFreeLine(1, 2));
    const auto before = filedPolylineedit(pl);
    // The second circle moved inside the first: no common tangent remains.
    EXPECT_EQ(drag(pl, P(50, 0, 0), V(-48, 0, 0)), Zcad::eOk);
    EXPECT_EQ(filedPolylineedit(pl), before);
}

// A polyline read from a stream whose links are given as they stand.
std::unique_ptr<TqDbPolyline> fromLinks(const std::vector<std::array<int, 3>>& links,
                                        bool floating) {
    // The add methods work out links themselves, so inconsistent links can only be set up by
    // writing the stream by hand. `source` merely supplies geometry: line i runs from (10i, 0) to
    // (10i + 5, 5(i + 1)). The three numbers of a link are the id, the element before and the
    // element after.
    TqDbPolyline source;
    for (size_t i = 0; i < links.size(); ++i)
        source.addFixedLine1(P(10.0 * i, 0, 0), P(10.0 * i + 5, 5.0 * (i + 1), 0));
    ZcDbDwgFiler f;
    TqDbPolyline plain;
    // The qualified call writes only the base entity's part. The polyline's own fields follow by
    // hand and must keep the order that dwgInFields reads; a change to the filing format has to be
    // repeated here.
    plain.ZcDbEntity::dwgOutFields(&f);
    f.writeUInt32(1);
    f.writeInt32(static_cast<std::int32_t>(links.size()));
    f.writeBoolean(false);
    for (size_t i = 0; i < links.size(); ++i) {
        auto* t = static_cast<TqRsPolyEntityTangent*>(source.segmentAt(static_cast<int>(i)));
        f.writeInt32(0);
        f.writeInt32(links[i][0]);
        f.writeInt32(links[i][1]);
        f.writeInt32(links[i][2]);
        f.writeInt32(floating ? 1 : 0);
        for (const auto* s : {&t->geometrySet(), &t->passThroughSet()}) {
            for (const P& p : s->pt) f.writePoint3d(floating ? P(0, 0, 0) : p);
            f.writeVector3d(floating ? V(5, 0, 0) : s->vec);
        }
        f.writeInt32(floating ? 2 : 0);
        f.writeBoolean(false);
        f.writeBoolean(true);
    }
    f.rewind();
    auto pl = std::make_unique<TqDbPolyline>();
    EXPECT_EQ(pl->dwgInFields(&f), Zcad::eOk);
    return pl;
}

TEST_F(EditTest, AWalkOverARingEndsAndFails) {
    // Each element names one before it, so the ring has no first element, and a walk that waits
    // for an empty link would never stop. For getEndParam the test only requires that the call
    // returns.
    auto ring = fromLinks({{1, 3, 2}, {2, 1, 3}, {3, 2, 1}}, true);
    ASSERT_EQ(ring->numSegments(), 3);
    EXPECT_FALSE(ring->updateTangents(1, false));
    EXPECT_FALSE(ring->updateTangents(1, true));
    ZcGePoint3d start;
    EXPECT_NE(ring->getStartPoint(start), Zcad::eOk);
    double endParam = -1;
    ring->getEndParam(endParam);
}

TEST_F(EditTest, ADragWhoseLinkNamesAMissingElementIsUndone) {
    // Two fixed tangents; the second names an element 9 after it that no element has.
    auto pl = fromLinks({{1, 0, 2}, {2, 1, 9}}, false);
    const auto before = filedPolylineedit(*pl);
    // Makes sure the grip exists before dragging it. Otherwise drag would pass -1, and the error
    // could come from the bad index instead of the missing neighbour.
    ASSERT_GE(gripAt(*pl, P(15, 10, 0)), 0);
    EXPECT_EQ(drag(*pl, P(15, 10, 0), V(0, 3, 0)), Zcad::eNotApplicable);
    EXPECT_EQ(filedPolylineedit(*pl), before);
}

// ---- drawing --------------------------------------------------------------

std::unique_ptr<TqDbPolyline> everyKind(bool arrows) {
    auto pl = std::make_unique<TqDbPolyline>();
    pl->addFixedLine1(P(0, 0, 0), P(100, 0, 0));
    pl->AddFloatingCurve1(1, P(150, 20, 0), 50, false, false, true);
    pl->addFixedCurve2(P(250, 40, 0), 20, true);
    pl->addFloatingLine2(2, 40, true);
    ZcGePoint3dArray fit;
    fit.append(P(300, 0, 0));
    fit.append(P(320, 20, 0));
    fit.append(P(340, 0, 0));
    pl->addSpline(0, 0, fit, 4, V(1, 0, 0), V(1, 0, 0), 0, 0);
    if (!arrows) return pl;
    ZcDbDwgFiler f;
    pl->dwgOutFields(&f);
    std::vector<std::uint8_t> bytes = f.bytes();
    // showDirection is the Boolean after the version and the count.
    ZcDbDwgFiler head;
    TqDbPolyline plain;
    plain.ZcDbEntity::dwgOutFields(&head);
    head.writeUInt32(1);
    head.writeInt32(pl->numSegments());
    const std::size_t flagAt = head.bytes().size();
    head.writeBoolean(false);
    const std::size_t flagLen = head.bytes().size() - flagAt;
    ZcDbDwgFiler t;
    t.writeBoolean(true);
    std::copy(t.bytes().begin(), t.bytes().end(), bytes.begin() + static_cast<long>(flagAt));
    EXPECT_EQ(t.bytes().size(), flagLen);
    ZcDbDwgFiler in;
    in.setBytes(bytes);
    auto shown = std::make_unique<TqDbPolyline>();
    EXPECT_EQ(shown->dwgInFields(&in), Zcad::eOk);
    return shown;
}

std::filesystem::path picturePolylineedit(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    // Succeeds as well when the directory is already there, so repeated runs work. The picture
    // ends up under the directory the tests are started from.
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST_F(EditTest, DrawingInTheElementColours) {
    auto plain = everyKind(false);
    tqheadless::RecordingWorldDraw wd;
    plain->worldDraw(&wd);
    auto colours = [](const tqheadless::RecordingWorldDraw& w) {
        std::map<int, int> count;
        for (const RecordedPrimitive& p : w.primitives()) ++count[p.traits.colorIndex];
        return count;
    };
    // Held in a non-const map because operator[] inserts missing keys: a colour that was never
    // drawn counts as 0 and fails its check normally.
    auto plainColours = colours(wd);
    EXPECT_GT(plainColours[10], 0);  // tangents
    EXPECT_GT(plainColours[8], 0);   // construction: the cut circle, defining lines
    EXPECT_GT(plainColours[5], 0);   // curves
    EXPECT_GT(plainColours[4], 0);   // the spline
    EXPECT_FALSE(plain->showDirection());

    auto arrows = everyKind(true);
    ASSERT_TRUE(arrows->showDirection());
    tqheadless::RecordingWorldDraw wa;
    arrows->worldDraw(&wa);
    // Three lines per arrow, one arrow per tangent and curve (four of them).
    EXPECT_EQ(colours(wa)[4] - plainColours[4], 12);
    EXPECT_TRUE(tqheadless::writeSvg(picturePolylineedit("element_polyline.svg"),
                                     tqheadless::renderSvg(wa.primitives())));
}

}  // namespace

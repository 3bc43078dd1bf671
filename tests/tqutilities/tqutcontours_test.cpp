/*
 * Runs the contour helpers on small figures whose results can be worked out by hand: framing,
 * corner finding, clipping, text frames, block shading and region tracing. Tests that need a
 * drawing open a ScopedDocument first, add entities to model space and pass ids around, so an
 * entity has to be closed before it is opened again for writing. Results come back as corner
 * lists, copied pieces or reopened block references, and are compared within small tolerances. The
 * clipping tests work on plain geometry and need no document.
 */
#include "tqutilities/tqutcontours.h"

#include <cmath>
#include <set>

#include "headless/scriptedsession.h"
#include "tqutilities/tqutentities.h"
#include "zrx/ed.h"
#include "zrx/ge/zcgeclipboundary2d.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// Bulges are not copied, so an arc shows up here just as its end points. Tests whose outline has
// arcs therefore compare the area as well.
std::vector<ZcGePoint2d> corners(const ZcDbPolyline& poly) {
    std::vector<ZcGePoint2d> out;
    for (unsigned i = 0; i < poly.numVerts(); ++i) {
        ZcGePoint2d p;
        poly.getPointAt(i, p);
        out.push_back(p);
    }
    return out;
}

TEST(FindExtOfEntityUCS, WithTheWcsItIsThePlainExtents) {
    tqheadless::ScopedDocument doc;
    ZcDbCircle circle(ZcGePoint3d(5, 6, 0), ZcGeVector3d::kZAxis, 2);
    ZcDbPolyline poly;
    poly.addVertexAt(0, ZcGePoint2d(100, 100));  // replaced
    ASSERT_EQ(tqutFindExtOfEntityUCS(&circle, &poly, 0, 0, 0), Zcad::eOk);
    EXPECT_TRUE(poly.isClosed());
    const std::vector<ZcGePoint2d> got = corners(poly);
    // Centre (5, 6) and radius 2 give x from 3 to 7 and y from 4 to 8. The order is part of the
    // expectation: lower-left, upper-left, upper-right, lower-right.
    const ZcGePoint2d expected[4] = {{3, 4}, {3, 8}, {7, 8}, {7, 4}};
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(got[i].isEqualTo(expected[i])) << i;
    // The last two arguments widen the frame on both sides, first in x, then in y: 3 - 1 = 2 and 4
    // - 0.5 = 3.5 at the lower left, 7 + 1 = 8 and 8 + 0.5 = 8.5 at the upper right. The same
    // polyline is passed again, so its four old vertices have to go first.
    ASSERT_EQ(tqutFindExtOfEntityUCS(&circle, &poly, 0, 1, 0.5), Zcad::eOk);
    EXPECT_TRUE(corners(poly)[0].isEqualTo(ZcGePoint2d(2, 3.5)));
    EXPECT_TRUE(corners(poly)[2].isEqualTo(ZcGePoint2d(8, 8.5)));
}

// A square turned 30° fits its own frame exactly when the UCS is turned the
// same way, or when the angle is given instead.
TEST(FindExtOfEntityUCS, ATurnedFrameFollowsTheUcsAndTheAngle) {
    tqheadless::ScopedDocument doc;
    const double t = M_PI / 6;
    ZcDbPolyline square;
    const ZcGeVector2d u(std::cos(t), std::sin(t)), v(-std::sin(t), std::cos(t));
    const ZcGePoint2d base(10, 20);
    const ZcGePoint2d pts[4] = {base, base + 4 * u, base + 4 * u + 4 * v, base + 4 * v};
    for (unsigned i = 0; i < 4; ++i) square.addVertexAt(i, pts[i]);
    square.setClosed(true);
    // Corners are matched in whatever order they come, since the starting corner depends on the
    // frame and not on how the square was drawn. The ASSERT leaves just the lambda, so a wrong
    // count does not stop the rest of the test.
    auto check = [&](const ZcDbPolyline& poly) {
        const std::vector<ZcGePoint2d> got = corners(poly);
        ASSERT_EQ(got.size(), 4u);
        for (const ZcGePoint2d& p : pts) {
            bool found = false;
            for (const ZcGePoint2d& g : got) found = found || g.isEqualTo(p, ZcGeTol(1e-9, 1e-9));
            EXPECT_TRUE(found) << p.x << "," << p.y;
        }
    };
    ZcDbPolyline byAngle;
    // The angle is given in degrees here, while t holds the same turn in radians.
    ASSERT_EQ(tqutFindExtOfEntityUCS(&square, &byAngle, 30, 0, 0), Zcad::eOk);
    check(byAngle);
    ZcGeMatrix3d m;
    // The UCS origin is moved to (7, 7) as well as turned. The expected corners stay the same WCS
    // points, so a result left in UCS coordinates would fail the check.
    m.setCoordSystem(ZcGePoint3d(7, 7, 0), ZcGeVector3d(u.x, u.y, 0), ZcGeVector3d(v.x, v.y, 0),
                     ZcGeVector3d::kZAxis);
    ASSERT_EQ(zcedSetCurrentUCS(m), Zcad::eOk);
    ZcDbPolyline byUcs;
    ASSERT_EQ(tqutFindExtOfEntityUCS(&square, &byUcs, 0, 0, 0), Zcad::eOk);
    check(byUcs);
    EXPECT_EQ(tqutFindExtOfEntityUCS(nullptr, &byUcs, 0, 0, 0), Zcad::eNullObjectPointer);
}

// A lightweight polyline of the points, in model space, closed again.
ZcDbObjectId addPolyline(std::initializer_list<ZcGePoint2d> points, bool closed = false) {
    // Once appended, the object belongs to the database: it is closed, not deleted, and reached
    // through its id from then on. The append is checked with EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    auto* poly = new ZcDbPolyline();
    unsigned i = 0;
    for (const ZcGePoint2d& p : points) poly->addVertexAt(i++, p);
    poly->setClosed(closed);
    ZcDbObjectId id;
    EXPECT_EQ(tqdbAppendEntityWithID(poly, id, 1), Zcad::eOk);
    poly->close();
    return id;
}

// Opens the polyline for write, asks for the closing point and checks that
// the polyline was released.
bool closeContour(ZcDbObjectId id, ZcGePoint3d& point) {
    ZcDbPolyline* poly = nullptr;
    EXPECT_EQ(zcdbOpenObject(poly, id, ZcDb::kForWrite), Zcad::eOk);
    const bool found = tqutCloseContour(poly, point);
    // The call above closes the polyline it was handed, on success and on refusal alike, so poly
    // must not be touched after it. Opening for write a second time is the proof, as that fails
    // while the object is still open.
    ZcDbPolyline* again = nullptr;
    EXPECT_EQ(zcdbOpenObject(again, id, ZcDb::kForWrite), Zcad::eOk) << "still open";
    if (again) again->close();
    return found;
}

TEST(CloseContour, TheLShapeClosesAtItsMissingCorner) {
    tqheadless::ScopedDocument doc;
    ZcGePoint3d point(-1, -1, -1);
    // The open ends are (0, 10) and (10, 0). Of the two corners that join them at a right angle,
    // (0, 0) is already a vertex, which leaves (10, 10).
    ASSERT_TRUE(closeContour(addPolyline({{0, 10}, {0, 0}, {10, 0}}), point));
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(10, 10, 0))) << point.x << "," << point.y;
    // Walked the other way round it is the same corner.
    ASSERT_TRUE(closeContour(addPolyline({{10, 0}, {0, 0}, {0, 10}}), point));
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(10, 10, 0))) << point.x << "," << point.y;
}

// The corner found keeps both closing legs off the polyline.
TEST(CloseContour, TheClosingLegsDoNotCrossThePolyline) {
    tqheadless::ScopedDocument doc;
    // The open ends are (0, 10) and (4, 4), so the candidates are (0, 4) and (4, 10). The first
    // lies on the opening segment along x = 0; the second is reached without touching the
    // polyline.
    const ZcDbObjectId id = addPolyline({{0, 10}, {0, 0}, {10, 0}, {10, 4}, {4, 4}});
    ZcGePoint3d point;
    ASSERT_TRUE(closeContour(id, point));
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(4, 10, 0))) << point.x << "," << point.y;
    {
        ZcDbPolyline* poly = nullptr;
        ASSERT_EQ(zcdbOpenObject(poly, id, ZcDb::kForRead), Zcad::eOk);
        // A leg has to meet the polyline at the end it starts from, so that hit is accepted and a
        // hit elsewhere fails.
        for (const ZcGePoint3d& start : {ZcGePoint3d(0, 10, 0), ZcGePoint3d(4, 4, 0)}) {
            ZcDbLine leg(start, point);
            ZcGePoint3dArray hits;
            leg.intersectWith(poly, ZcDb::kOnBothOperands, hits);
            for (int i = 0; i < hits.length(); ++i)
                EXPECT_TRUE(hits[i].isEqualTo(start)) << hits[i].x << "," << hits[i].y;
        }
        poly->close();
    }
}

TEST(CloseContour, ClosedShortAndDegeneratePolylinesAreRefusedAndReleased) {
    tqheadless::ScopedDocument doc;
    ZcGePoint3d point(7, 7, 7);
    // Three refusals in turn: already closed, too few vertices, and an open polyline whose last
    // point coincides with its first. The output point must keep its starting value of (7, 7, 7)
    // through all of them.
    EXPECT_FALSE(closeContour(addPolyline({{0, 10}, {0, 0}, {10, 0}}, true), point));
    EXPECT_FALSE(closeContour(addPolyline({{0, 0}, {10, 0}}), point));
    EXPECT_FALSE(closeContour(addPolyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), point));
    EXPECT_TRUE(point.isEqualTo(ZcGePoint3d(7, 7, 7)));
    EXPECT_FALSE(tqutCloseContour(nullptr, point));
}

// ---------------------------------------------------------------------------
// Clipping

std::vector<std::vector<ZcGePoint2d>> clip(const ZcGeClipBoundary2d& boundary,
                                           std::initializer_list<ZcGePoint2d> points, bool inside,
                                           bool& result) {
    // The pieces come back as heap objects owned by the caller, so their points are copied into
    // plain vectors and the pieces are deleted here. The flag returned by the clipping call goes
    // out through result.
    ZcGePoint2dArray raw;
    for (const ZcGePoint2d& p : points) raw.append(p);
    ZcArray<ZcGePolyline2d*> pieces;
    result = tqutClipPolyline(boundary, ZcGePolyline2d(raw), pieces, inside);
    std::vector<std::vector<ZcGePoint2d>> out;
    for (int i = 0; i < pieces.length(); ++i) {
        out.emplace_back();
        for (int k = 0; k < pieces[i]->numFitPoints(); ++k)
            out.back().push_back(pieces[i]->fitPointAt(k));
        delete pieces[i];
    }
    return out;
}

void expectPieces(const std::vector<std::vector<ZcGePoint2d>>& got,
                  const std::vector<std::vector<ZcGePoint2d>>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].size(), expected[i].size()) << "piece " << i;
        for (std::size_t k = 0; k < got[i].size(); ++k)
            EXPECT_TRUE(got[i][k].isEqualTo(expected[i][k], ZcGeTol(1e-9, 1e-9)))
                << "piece " << i << " point " << k << ": " << got[i][k].x << "," << got[i][k].y;
    }
}

TEST(ClipPolyline, APolylineInsideIsOnePieceAndHasNoOutside) {
    const ZcGeClipBoundary2d box(ZcGePoint2d(0, 0), ZcGePoint2d(10, 10));
    bool ok = false;
    // The returned flag goes with the pieces: true when something was produced, false when the
    // list stays empty. Asking for the inside and then for the outside of the same polyline must
    // therefore give opposite flags.
    expectPieces(clip(box, {{1, 1}, {5, 1}, {5, 5}}, true, ok), {{{1, 1}, {5, 1}, {5, 5}}});
    EXPECT_TRUE(ok);
    EXPECT_TRUE(clip(box, {{1, 1}, {5, 1}, {5, 5}}, false, ok).empty());
    EXPECT_FALSE(ok);
    // Wholly outside: the other way round.
    EXPECT_TRUE(clip(box, {{20, 1}, {25, 1}}, true, ok).empty());
    EXPECT_FALSE(ok);
    expectPieces(clip(box, {{20, 1}, {25, 1}, {25, 4}}, false, ok), {{{20, 1}, {25, 1}, {25, 4}}});
    EXPECT_TRUE(ok);
    // Winding about the boundary, it is still wholly outside.
    const auto around = {ZcGePoint2d(-5, -5), ZcGePoint2d(15, -5), ZcGePoint2d(15, 15),
                         ZcGePoint2d(-5, 15), ZcGePoint2d(-5, -5)};
    expectPieces(clip(box, around, false, ok),
                 {{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -5}}});
    EXPECT_TRUE(ok);
    EXPECT_TRUE(clip(box, around, true, ok).empty());
    EXPECT_FALSE(ok);
    // A boundary that was never set clips nothing.
    EXPECT_TRUE(clip(ZcGeClipBoundary2d(), {{1, 1}, {5, 1}}, true, ok).empty());
    EXPECT_FALSE(ok);
}

TEST(ClipPolyline, RunsInsideAndOutsideFollowThePolyline) {
    const ZcGeClipBoundary2d box(ZcGePoint2d(0, 0), ZcGePoint2d(10, 10));
    bool ok = false;
    // Cut points are inserted at x = 0 and x = 10, and the original vertex (5, 5) is kept between
    // them even though it lies on a straight run.
    expectPieces(clip(box, {{-5, 5}, {5, 5}, {15, 5}}, true, ok), {{{0, 5}, {5, 5}, {10, 5}}});
    EXPECT_TRUE(ok);
    expectPieces(clip(box, {{-5, 5}, {5, 5}, {15, 5}}, false, ok),
                 {{{-5, 5}, {0, 5}}, {{10, 5}, {15, 5}}});
    // Starting inside, leaving and coming back.
    const auto loop = {ZcGePoint2d(5, 5), ZcGePoint2d(15, 5), ZcGePoint2d(15, 7),
                       ZcGePoint2d(5, 7)};
    // The polyline is open and both its ends are inside, so the inside gives two separate pieces
    // that are not joined across the gap. The outside is one run holding the two outer vertices
    // between the cut points.
    expectPieces(clip(box, loop, true, ok), {{{5, 5}, {10, 5}}, {{10, 7}, {5, 7}}});
    expectPieces(clip(box, loop, false, ok), {{{10, 5}, {15, 5}, {15, 7}, {10, 7}}});
    EXPECT_TRUE(ok);
}

TEST(ClipLine, TheSegmentIsCutToTheRectangle) {
    const ZcGeBoundBlock2d box(ZcGePoint2d(0, 0), ZcGePoint2d(10, 10));
    // The end points are changed in place, in x and y alone. Each keeps its own z: interpolating
    // along the segment would give 1.25 at x = 0 and 1.75 at x = 10, but 1 and 2 are expected.
    // When the segment misses the box, the first point is checked to be unchanged.
    ZcGePoint3d a(-5, 5, 1), b(15, 5, 2);
    ASSERT_TRUE(tqutClipLine(box, a, b));
    EXPECT_TRUE(a.isEqualTo(ZcGePoint3d(0, 5, 1)));
    EXPECT_TRUE(b.isEqualTo(ZcGePoint3d(10, 5, 2)));
    ZcGePoint3d c(20, 20, 0), d(30, 20, 0);
    EXPECT_FALSE(tqutClipLine(box, c, d));
    EXPECT_TRUE(c.isEqualTo(ZcGePoint3d(20, 20, 0)));
}

// ---------------------------------------------------------------------------
// Text frames

TEST(BoundingPoints, ACircleIsNoText) {
    ZcDbCircle circle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 1);
    ZcGePoint3dArray points;
    // The point put in beforehand shows that an entity without a text frame leaves the array as it
    // was. For a text, the array is replaced instead, so a leftover point there would make five.
    points.append(ZcGePoint3d(1, 2, 3));
    EXPECT_EQ(tqutGetBoundingPoints(&circle, points, 1, 1), 0);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(1, 2, 3)));
}

TEST(BoundingPoints, ATextsFrameWithMarginsAlongItsRotation) {
    tqheadless::ScopedDocument doc;
    // A rotation of zero would hide a mix-up of the two directions, hence the quarter turn and an
    // angle on neither axis.
    for (double rotation : {0.0, M_PI / 2, 0.4}) {
        ZcDbText text(ZcGePoint3d(10, 20, 0), L"AB12", ZcDbObjectId::kNull, 2, rotation);
        const ZcGePoint2d size = text.textExtents();
        ASSERT_GT(size.x, 0);
        ZcGePoint3dArray points;
        points.append(ZcGePoint3d(9, 9, 9));
        ASSERT_EQ(tqutGetBoundingPoints(&text, points, 0.5, 0.25), 1);
        ASSERT_EQ(points.length(), 4);
        const ZcGeVector3d along(std::cos(rotation), std::sin(rotation), 0),
            across(-std::sin(rotation), std::cos(rotation), 0);
        // Lower-left, upper-left, upper-right, lower-right of the widened frame.
        EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(10, 20, 0) - along * 0.5 - across * 0.25));
        // A margin counts on both sides, so the height grows by 2 × 0.25 = 0.5 and the width by 2
        // × 0.5 = 1. Measuring along the text's own directions keeps the check the same for every
        // rotation.
        EXPECT_NEAR((points[1] - points[0]).dotProduct(across), size.y + 0.5, 1e-12);
        EXPECT_NEAR((points[2] - points[1]).dotProduct(along), size.x + 1, 1e-12);
        EXPECT_TRUE(points[3].isEqualTo(points[0] + (points[2] - points[1])));
    }
}

TEST(BoundingPoints, AMultilineTextsCornersMoveOutward) {
    tqheadless::ScopedDocument doc;
    ZcDbMText mtext;
    mtext.setContents(L"AB\\PCDEF");
    mtext.setLocation(ZcGePoint3d(5, 5, 0));
    mtext.setTextHeight(2);
    mtext.setDirection(ZcGeVector3d(0, 1, 0));
    ZcGePoint3dArray host;
    // The corners reported by the text itself, without margins, serve as the reference; the
    // widened frame is compared with them index by index.
    mtext.getBoundingPoints(host);
    ASSERT_EQ(host.length(), 4);
    ZcGePoint3dArray points;
    ASSERT_EQ(tqutGetBoundingPoints(&mtext, points, 1, 0.5), 1);
    ASSERT_EQ(points.length(), 4);
    // Along the text is +Y, across it -X: lower-left moves by (-1 along, -0.5 across).
    const ZcGeVector3d along(0, 1, 0), across(-1, 0, 0);
    // One row per corner, as signs along and across the text, in the order lower-left, upper-left,
    // upper-right, lower-right.
    const double signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int i = 0; i < 4; ++i) {
        const ZcGeVector3d moved = points[i] - host[i];
        EXPECT_NEAR(moved.dotProduct(along), signs[i][0] * 1, 1e-12) << i;
        EXPECT_NEAR(moved.dotProduct(across), signs[i][1] * 0.5, 1e-12) << i;
    }
    // Two lines: one height and one line spacing high, the top at the location.
    EXPECT_NEAR(host[0].distanceTo(host[1]), 2 + 2 * 5.0 / 3.0, 1e-12);
    EXPECT_TRUE(host[1].isEqualTo(ZcGePoint3d(5, 5, 0)));
}

// ---------------------------------------------------------------------------
// Shading

// A block "S": a 2 × 2 square with its lower-left corner at the origin.
ZcDbObjectId squareBlock(ZcDbDatabase* db) {
    ZcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"S");
    ZcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Zcad::eOk);
    table->close();
    auto* square = new ZcDbPolyline();
    // The block's origin is the corner of the square, not its centre. Centring a reference on a
    // point therefore needs an offset of half the scaled size, which the placement tests below
    // rely on.
    const ZcGePoint2d pts[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (unsigned i = 0; i < 4; ++i) square->addVertexAt(i, pts[i]);
    square->setClosed(true);
    block->appendZcDbEntity(square);
    square->close();
    block->close();
    return id;
}

// The vectors run parallel to ids: entry i in each describes the reference ids[i].
struct ShadeResult {
    ZcDbObjectIdArray ids;
    std::vector<ZcGePoint3d> positions;
    std::vector<ZcGeScale3d> scales;
    std::vector<double> rotations;
};

ShadeResult shade(ZcDbObjectId contourId, ZcDbObjectId blockId,
                  std::initializer_list<ZcGePoint3d> at, double sizeX, double sizeY,
                  int placeAtPoint, int randomAngle, int mark) {
    ZcGePoint3dArray points;
    for (const ZcGePoint3d& p : at) points.append(p);
    ShadeResult out;
    ZcDbEntity* contour = nullptr;
    EXPECT_EQ(zcdbOpenObject(contour, contourId, ZcDb::kForRead), Zcad::eOk);
    // Mind the argument order: mark goes in ahead of randomAngle, the reverse of this helper's own
    // parameters. The contour stays open for read during the call, and the new references are
    // reopened afterwards to read their placement.
    tqutShadeContour(contour, L"0", blockId, points, sizeX, sizeY, 0, placeAtPoint, mark, 0,
                     randomAngle, L"3", out.ids);
    contour->close();
    for (int i = 0; i < out.ids.length(); ++i) {
        ZcDbObjectPointer<ZcDbBlockReference> ref(out.ids[i], ZcDb::kForRead);
        out.positions.push_back(ref.object()->position());
        out.scales.push_back(ref.object()->scaleFactors());
        out.rotations.push_back(ref.object()->rotation());
    }
    return out;
}

TEST(ShadeContour, BlocksAreScaledByTheLargerRatioAndCentredOnThePoints) {
    tqheadless::ScopedDocument doc;
    const ZcDbObjectId block = squareBlock(doc.database());
    const ZcDbObjectId contour = addPolyline({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true);
    // Both sizes give scale 2, because the larger of size / block and block / size is taken: 4 / 2
    // = 2 for size 4, and 2 / 1 = 2 for size 1. The footprint is thus 4 × 4 in both rounds, and
    // the insertion point is (5, 5) less half of it, (3, 3). The z scale stays 1.
    for (double size : {4.0, 1.0}) {
        const ShadeResult r = shade(contour, block, {{5, 5, 0}}, size, size, 0, 0, 0);
        ASSERT_EQ(r.ids.length(), 1) << size;
        EXPECT_NEAR(r.scales[0].sx, 2, 1e-12) << size;
        EXPECT_NEAR(r.scales[0].sy, 2, 1e-12) << size;
        EXPECT_NEAR(r.scales[0].sz, 1, 1e-12) << size;
        // The 4 × 4 footprint's centre lands on the point.
        EXPECT_TRUE(r.positions[0].isEqualTo(ZcGePoint3d(3, 3, 0)))
            << r.positions[0].x << "," << r.positions[0].y;
    }
    // With placeAtPoint set, the block's origin goes on the point itself and the half-size offset
    // is left out.
    const ShadeResult atPoint = shade(contour, block, {{5, 5, 0}}, 4, 4, 1, 0, 0);
    ASSERT_EQ(atPoint.ids.length(), 1);
    EXPECT_TRUE(atPoint.positions[0].isEqualTo(ZcGePoint3d(5, 5, 0)));
}

// Crossing the outline, or wholly outside it, a reference is dropped.
TEST(ShadeContour, AReferenceCrossingTheOutlineIsDroppedAndTheRestAreMarked) {
    tqheadless::ScopedDocument doc;
    const ZcDbObjectId block = squareBlock(doc.database());
    const ZcDbObjectId contour = addPolyline({{0, 0}, {20, 0}, {20, 20}, {0, 20}}, true);
    // With a 4 × 4 footprint centred on the points, the x ranges are 17 to 21, 8 to 12, -1 to 3
    // and 28 to 32. The contour spans 0 to 20, so the second is the one that fits, inserted at (8,
    // 8).
    const ShadeResult r =
        shade(contour, block, {{19, 10, 0}, {10, 10, 0}, {1, 1, 0}, {30, 10, 0}}, 4, 4, 0, 0, 1);
    ASSERT_EQ(r.ids.length(), 1);
    EXPECT_TRUE(r.positions[0].isEqualTo(ZcGePoint3d(8, 8, 0)));
    ZcDbObjectPointer<ZcDbBlockReference> ref(r.ids[0], ZcDb::kForRead);
    EXPECT_EQ(ref.object()->colorIndex(), 3);
    // The chain starts with the application name, so the contour's handle is in the node after it,
    // as a string. The chain belongs to the caller and is released below.
    resbuf* xdata = ref.object()->xData(L"TQUT_SHADE");
    ASSERT_NE(xdata, nullptr);
    ASSERT_NE(xdata->rbnext, nullptr);
    EXPECT_EQ(xdata->rbnext->restype, 1000);
    // Room for the 16 hexadecimal digits of a 64-bit handle and the terminator.
    ZCHAR handle[17] = {};
    contour.handle().getIntoAsciiBuffer(handle);
    EXPECT_STREQ(xdata->rbnext->resval.rstring, handle);
    zcutRelRb(xdata);
}

TEST(ShadeContour, NothingWhenTheFootprintIsLargerThanTheContour) {
    tqheadless::ScopedDocument doc;
    const ZcDbObjectId block = squareBlock(doc.database());
    // The contour is 3 × 3 and the footprint 4 × 4, so even a perfectly centred block cannot fit.
    const ZcDbObjectId contour = addPolyline({{0, 0}, {3, 0}, {3, 3}, {0, 3}}, true);
    EXPECT_EQ(shade(contour, block, {{1.5, 1.5, 0}}, 4, 4, 0, 0, 0).ids.length(), 0);
}

TEST(ShadeContour, RandomAnglesLieInOneTurn) {
    tqheadless::ScopedDocument doc;
    const ZcDbObjectId block = squareBlock(doc.database());
    const ZcDbObjectId contour = addPolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
    // The random angles cannot change the count: a 2 × 2 footprint reaches at most about 1.42 from
    // its centre, and the points are at least 20 from the outline.
    const ShadeResult r =
        shade(contour, block, {{20, 20, 0}, {50, 50, 0}, {80, 20, 0}, {20, 80, 0}, {80, 80, 0}}, 2,
              2, 0, 1, 0);
    ASSERT_EQ(r.ids.length(), 5);
    for (double a : r.rotations) {
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 2 * M_PI);
    }
    // Centred also when turned: the footprint's centre is on the point.
    ZcDbObjectPointer<ZcDbBlockReference> ref(r.ids[1], ZcDb::kForRead);
    // The extents of a turned square are still centred on the square, so this holds without
    // knowing the angle. ids[1] belongs to the second point, (50, 50).
    ZcDbExtents ext;
    ASSERT_EQ(ref.object()->getGeomExtents(ext), Zcad::eOk);
    const ZcGePoint3d centre = ext.minPoint() + (ext.maxPoint() - ext.minPoint()) / 2;
    EXPECT_NEAR(centre.x, 50, 1e-9);
    EXPECT_NEAR(centre.y, 50, 1e-9);
}

// ---------------------------------------------------------------------------
// Boundary

ZcDbObjectId addLine(ZcGePoint3d a, ZcGePoint3d b) {
    auto* line = new ZcDbLine(a, b);
    ZcDbObjectId id;
    EXPECT_EQ(tqdbAppendEntityWithID(line, id, 1), Zcad::eOk);
    line->close();
    return id;
}

std::vector<ZcGePoint2d> boundaryVertices(ZcDbObjectId id, double* area = nullptr) {
    ZcDbObjectPointer<ZcDbPolyline> poly(id, ZcDb::kForRead);
    EXPECT_EQ(poly.openStatus(), Zcad::eOk);
    // Returning early keeps the code below from using a polyline that did not open; the failure
    // has already been recorded by the EXPECT above.
    if (poly.openStatus() != Zcad::eOk) return {};
    EXPECT_TRUE(poly.object()->isClosed());
    if (area) poly.object()->getArea(*area);
    return corners(*poly.object());
}

bool hasVertex(const std::vector<ZcGePoint2d>& vs, ZcGePoint2d p) {
    for (const ZcGePoint2d& v : vs)
        if (v.isEqualTo(p, ZcGeTol(1e-9, 1e-9))) return true;
    return false;
}

TEST(Boundary, LinesAroundAPointMakeTheSmallestRegion) {
    tqheadless::ScopedDocument doc;
    // A square cut in two by a line at x = 5, with a stray line inside the left half.
    addLine({-2, 0, 0}, {12, 0, 0});
    // The lines run 2 past the corners, so the corners of the region have to come from
    // intersections and not from end points. The stray line from x = 1 to x = 3 touches nothing
    // and must not appear in the outline.
    addLine({10, -2, 0}, {10, 12, 0});
    addLine({12, 10, 0}, {-2, 10, 0});
    addLine({0, 12, 0}, {0, -2, 0});
    addLine({5, 0, 0}, {5, 10, 0});
    addLine({1, 5, 0}, {3, 5, 0});
    resbuf rb{};
    // No selection set is passed, so the view is set first: 100 high and centred on (5, 5), it
    // covers the lines and both pick points. The one resbuf is reused, and its restype has to
    // match the union member being filled.
    rb.restype = RTREAL;
    rb.resval.rreal = 100;
    zcedSetVar(L"VIEWSIZE", &rb);
    rb.restype = RTPOINT;
    rb.resval.rpoint[0] = 5;
    rb.resval.rpoint[1] = 5;
    rb.resval.rpoint[2] = 0;
    zcedSetVar(L"VIEWCTR", &rb);
    // The point (2, 2) is in the left half, 5 wide and 10 high, which gives the area of 50 checked
    // below.
    const ZcDbObjectId id = tqutBoundary(ZcGePoint3d(2, 2, 0), nullptr);
    ASSERT_FALSE(id.isNull());
    double area = 0;
    const std::vector<ZcGePoint2d> vs = boundaryVertices(id, &area);
    ASSERT_EQ(vs.size(), 4u);
    for (ZcGePoint2d p :
         {ZcGePoint2d(0, 0), ZcGePoint2d(5, 0), ZcGePoint2d(5, 10), ZcGePoint2d(0, 10)})
        EXPECT_TRUE(hasVertex(vs, p)) << p.x << "," << p.y;
    EXPECT_NEAR(std::fabs(area), 50, 1e-9);
    // Outside everything: no region, nothing new.
    EXPECT_TRUE(tqutBoundary(ZcGePoint3d(30, 30, 0), nullptr).isNull());
    // CMDECHO is back as it was.
    resbuf echo{};
    zcedGetVar(L"CMDECHO", &echo);
    EXPECT_EQ(echo.resval.rint, 1);
}

TEST(Boundary, OnlyTheSelectedCurvesCountAndArcsStayArcs) {
    tqheadless::ScopedDocument doc;
    auto* circle = new ZcDbCircle(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 4);
    ZcDbObjectId circleId;
    ASSERT_EQ(tqdbAppendEntityWithID(circle, circleId, 1), Zcad::eOk);
    circle->close();
    const ZcDbObjectId chord = addLine({0, -10, 0}, {0, 10, 0});
    // Passing a null set makes zcedSSAdd create a new one in set. The later call names the same
    // set as source and result and so adds the chord to it; the set is freed at the end.
    ads_name set = {0, 0}, name;
    zcdbGetAdsName(name, circleId);
    ASSERT_EQ(zcedSSAdd(name, nullptr, set), RTNORM);
    // The circle alone: its whole disc.
    ZcDbObjectId id = tqutBoundary(ZcGePoint3d(1, 1, 0), &set);
    ASSERT_FALSE(id.isNull());
    double area = 0;
    // A circle becomes two vertices joined by arcs. Straight sides between them would enclose
    // nothing, so the area π × 4² shows that the bulges are there. The chord is already in the
    // drawing and would halve the disc if it were counted.
    EXPECT_EQ(boundaryVertices(id, &area).size(), 2u);
    EXPECT_NEAR(std::fabs(area), M_PI * 16, 1e-6);
    // With the chord: the right half.
    zcdbGetAdsName(name, chord);
    ASSERT_EQ(zcedSSAdd(name, set, set), RTNORM);
    id = tqutBoundary(ZcGePoint3d(1, 1, 0), &set);
    ASSERT_FALSE(id.isNull());
    // The pick point has x = 1, so the half to the right of the chord is found. Its corners are
    // where the chord crosses the circle, (0, ±4), not the chord's ends at y = ±10.
    const std::vector<ZcGePoint2d> vs = boundaryVertices(id, &area);
    EXPECT_NEAR(std::fabs(area), M_PI * 8, 1e-6);
    EXPECT_TRUE(hasVertex(vs, ZcGePoint2d(0, 4)));
    EXPECT_TRUE(hasVertex(vs, ZcGePoint2d(0, -4)));
    zcedSSFree(set);
}

TEST(Boundary, TheCommandRefusesWhatItDoesNotTake) {
    tqheadless::ScopedDocument doc;
    EXPECT_EQ(zcedCommandS(RTSTR, L"_NOSUCHCOMMAND", RTNONE), RTERROR);
    const ads_point p = {1, 1, 0};
    // Here the command's options ask for a region object in place of a polyline, and that form is
    // answered with RTERROR.
    EXPECT_EQ(zcedCommandS(RTSTR, L"_-BOUNDARY", RTSTR, L"_A", RTSTR, L"_O", RTSTR, L"_R", RTSTR,
                           L"", RTPOINT, p, RTSTR, L"", RTNONE),
              RTERROR);
    // A point in no region is no failure: nothing is made.
    EXPECT_EQ(zcedCommandS(RTSTR, L"_-BOUNDARY", RTPOINT, p, RTSTR, L"", RTNONE), RTNORM);
}

}  // namespace

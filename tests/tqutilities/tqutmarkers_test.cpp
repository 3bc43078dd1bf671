/*
 * Checks the marker helpers: cross and box geometry, pick squares, the view test, highlighting,
 * block scaling and temporary vectors. Sizes depend on the view, so tests set VIEWSIZE first and
 * derive the expected drawing units from it. What is drawn is read back from the command line's
 * record of redraws and temporary vectors, which outlives a single call; tests therefore clear it
 * or remember its length before drawing. The block tests build their own block and read the
 * attributes back from the database.
 */
#include "tqutilities/tqutmarkers.h"

#include <cmath>

#include "headless/scriptedsession.h"
#include "tqutilities/tqutautohighlightentity.h"
#include "tqutilities/tqutentities.h"
#include "zrx/ed.h"

namespace {

// A failed assertion here leaves just this helper; the calling test runs on with the failure
// recorded.
void setReal(const ZCHAR* name, double v) {
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = v;
    ASSERT_EQ(zcedSetVar(name, &rb), RTNORM);
}

// The screen's size, which a script cannot set.
ZcGePoint2d screen() {
    resbuf rb{};
    zcedGetVar(L"SCREENSIZE", &rb);
    return ZcGePoint2d(rb.resval.rpoint[0], rb.resval.rpoint[1]);
}

// The caller passes the point type, since the variable's type decides which one it accepts.
void setPoint(const ZCHAR* name, double x, double y, short type) {
    resbuf rb{};
    rb.restype = type;
    rb.resval.rpoint[0] = x;
    rb.resval.rpoint[1] = y;
    rb.resval.rpoint[2] = 0;
    ASSERT_EQ(zcedSetVar(name, &rb), RTNORM);
}

TEST(Markers, ACrossHasFourArmEndsAtTheViewsScale) {
    tqheadless::ScopedDocument doc;
    setReal(L"VIEWSIZE", 100);
    ZcGePoint3dArray points;
    // Seven stale points show that the result replaces the array's contents rather than adding to
    // them.
    for (int i = 0; i < 7; ++i) points.append(ZcGePoint3d(9, 9, 9));
    // A scale of 0 still yields four points, all lying on the centre.
    tqutCalculateCross(ZcGePoint3d(10, 20, 3), points, 0);
    ASSERT_EQ(points.length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(points[i].isEqualTo(ZcGePoint3d(10, 20, 3)));
    tqutCalculateCross(ZcGePoint3d(10, 20, 3), points, 0.01);
    ASSERT_EQ(points.length(), 4);
    // The half length is 100 * 0.01 = 1 along the diagonal, so each coordinate moves by 1/sqrt(2),
    // about 0.707. The ends run clockwise from the lower left and keep the centre's z.
    const double k = 1 / std::sqrt(2.0);
    const ZcGePoint3d expected[4] = {
        {10 - k, 20 - k, 3}, {10 - k, 20 + k, 3}, {10 + k, 20 + k, 3}, {10 + k, 20 - k, 3}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(points[i].isEqualTo(expected[i])) << i;
        EXPECT_NEAR(points[i].distanceTo(ZcGePoint3d(10, 20, 3)), 1, 1e-12);  // half length 1
    }
}

TEST(Markers, PickboxAndApertureSquaresInDrawingUnits) {
    tqheadless::ScopedDocument doc;
    const double pixel = 0.5;  // drawing units a pixel
    // VIEWSIZE is the view's height, so the screen height times 0.5 makes one pixel half a unit.
    setReal(L"VIEWSIZE", screen().y * pixel);
    ZcGeMatrix3d m;
    // The UCS has its origin at (100,50) and its X axis along world Y, so world (100,51) is one
    // unit along X.
    m.setCoordSystem(ZcGePoint3d(100, 50, 0), ZcGeVector3d(0, 1, 0), ZcGeVector3d(-1, 0, 0),
                     ZcGeVector3d(0, 0, 1));
    ASSERT_EQ(zcedSetCurrentUCS(m), Zcad::eOk);
    ZcGePoint3d p(100, 51, 0), lower, upper;  // (1, 0) in the UCS
    // The point is converted to the UCS in place. A pickbox of 3 pixels is 1.5 units, giving
    // corners (-0.5,-1.5,-1.5) and (2.5,1.5,1.5).
    EXPECT_EQ(tqutGetPickbox(p, lower, upper), 3);
    EXPECT_TRUE(p.isEqualTo(ZcGePoint3d(1, 0, 0)));
    EXPECT_TRUE(lower.isEqualTo(ZcGePoint3d(1 - 3 * pixel, -3 * pixel, -3 * pixel)));
    EXPECT_TRUE(upper.isEqualTo(ZcGePoint3d(1 + 3 * pixel, 3 * pixel, 3 * pixel)));
    ZcGePoint2d lo, hi;
    // The 2D point is taken as it stands, with no UCS conversion: 10 pixels are 5 units, so the
    // square runs from (-1,0) to (9,10).
    EXPECT_EQ(tqutGetAperture(ZcGePoint2d(4, 5), lo, hi), 10);
    EXPECT_TRUE(lo.isEqualTo(ZcGePoint2d(4 - 10 * pixel, 5 - 10 * pixel)));
    EXPECT_TRUE(hi.isEqualTo(ZcGePoint2d(4 + 10 * pixel, 5 + 10 * pixel)));
}

TEST(Markers, PointsOnTheViewsEdgeAreInside) {
    tqheadless::ScopedDocument doc;
    setReal(L"VIEWSIZE", 100);
    // The width follows from the height by the screen's aspect ratio. Vertically the view reaches
    // from 20 - 50 = -30 to 20 + 50 = 70.
    const double w = screen().x * 100 / (screen().y * 2);  // half the view's width
    setPoint(L"VIEWCTR", 50, 20, RT3DPOINT);
    struct Case {
        double x, y;
        bool inside;
    };
    // Two opposite corners count as inside, while 0.001 beyond the right or upper edge is already
    // outside.
    for (const Case& c : {Case{50, 20, true}, Case{50 + w, 70, true}, Case{50 - w, -30, true},
                          Case{50 + w + 0.001, 20, false}, Case{50, 70.001, false}}) {
        EXPECT_EQ(tqutPntInScreen(ZcGePoint2d(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
}

TEST(Markers, CopiesOfAHighlightUnhighlightEachTime) {
    tqheadless::ScopedDocument doc;
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 1, 0));
    ASSERT_EQ(ms->appendZcDbEntity(id, line), Zcad::eOk);
    line->close();
    ms.close();
    // Redraws recorded earlier are skipped by starting at this index.
    const std::size_t before = zcedCommandLine().redraws().size();
    auto modes = [&] {
        std::vector<int> out;
        for (std::size_t i = before; i < zcedCommandLine().redraws().size(); ++i)
            out.push_back(zcedCommandLine().redraws()[i].mode);
        return out;
    };
    {
        TqUtAutoHighlightEntity first(id);
        EXPECT_EQ(first.entityId(), id);
        // Copying sends no second highlight (mode 3), yet both objects send an unhighlight (mode
        // 4) when they are destroyed.
        TqUtAutoHighlightEntity second(first);
        EXPECT_EQ(modes(), std::vector<int>{3});
    }
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(modes(), (std::vector<int>{3, 4, 4}));
    { TqUtAutoHighlightEntity none{ZcDbObjectId()}; }
    EXPECT_EQ(modes().size(), 3u);
}

// A reference of a block "B" at (10, 0) whose attribute definitions have the
// heights (none for an empty list).
ZcDbObjectId blockWithAttributes(ZcDbDatabase* db, std::initializer_list<double> heights) {
    ZcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    auto* block = new ZcDbBlockTableRecord();
    block->setName(L"B");
    EXPECT_EQ(table->add(block), Zcad::eOk);
    // The table has taken the new block, which stays open for the entities added below; from here
    // on it is closed, not deleted.
    table->close();
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0));
    block->appendZcDbEntity(line);
    line->close();
    // The definitions stand side by side at (1,1), (2,1) and so on, so scaling must move each one
    // differently.
    double x = 1;
    for (double h : heights) {
        auto* def = new ZcDbAttributeDefinition(ZcGePoint3d(x, 1, 0), L"v", L"TAG", L"");
        def->setHeight(h);
        block->appendZcDbEntity(def);
        def->close();
        x += 1;
    }
    block->close();
    return tqdbInsertBlock(L"B", ZcGePoint3d(10, 0, 0), 0.0, ZcGeScale3d(1), L"-1", L"", L"");
}

struct AttributeState {
    ZcGePoint3d position;
    double height;
};

std::vector<AttributeState> attributes(ZcDbObjectId refId) {
    std::vector<AttributeState> out;
    ZcDbObjectPointer<ZcDbBlockReference> ref(refId, ZcDb::kForRead);
    // The caller owns the iterator. It yields object ids, so the reference can be closed before
    // the attributes are opened.
    std::unique_ptr<ZcDbObjectIterator> it(ref.object()->attributeIterator());
    ref.close();
    for (; !it->done(); it->step()) {
        ZcDbObjectPointer<ZcDbAttribute> a(it->objectId(), ZcDb::kForRead);
        out.push_back({a.object()->position(), a.object()->height()});
    }
    return out;
}

TEST(BlockScale, ByTextScalesTheReferenceAndItsAttributesAboutItsPosition) {
    tqheadless::ScopedDocument doc;
    const ZcDbObjectId id = blockWithAttributes(doc.database(), {0.5, 1});
    const std::vector<AttributeState> before = attributes(id);
    ASSERT_EQ(before.size(), 2u);
    {
        // The inner scope closes the reference before attributes() opens it again for reading,
        // which would fail while it is open for writing.
        ZcDbObjectPointer<ZcDbBlockReference> ref(id, ZcDb::kForWrite);
        // The factor comes from the first attribute alone, 2 / 0.5 = 4, so the second grows from 1
        // to 4 and not to 2. An attribute at (11,1) would move to (14,4), measured from the
        // reference's position (10,0).
        tqutBlockScaleByText(ref.object(), 2);  // the first attribute 0.5 high: factor 4
        EXPECT_NEAR(ref.object()->scaleFactors().sx, 4, 1e-12);
        EXPECT_NEAR(ref.object()->scaleFactors().sy, 4, 1e-12);
    }
    const std::vector<AttributeState> after = attributes(id);
    ASSERT_EQ(after.size(), 2u);
    const ZcGePoint3d base(10, 0, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(after[i].height, before[i].height * 4, 1e-12) << i;
        EXPECT_TRUE(after[i].position.isEqualTo(base + (before[i].position - base) * 4)) << i;
    }
    EXPECT_NEAR(after[0].height, 2, 1e-12);
}

TEST(BlockScale, WithoutAttributesOrWithABadFactorNothingChanges) {
    tqheadless::ScopedDocument doc;
    const ZcDbObjectId id = blockWithAttributes(doc.database(), {});
    ZcDbObjectPointer<ZcDbBlockReference> ref(id, ZcDb::kForWrite);
    // With no attribute there is no text height to derive a factor from, so the scale stays 1.
    tqutBlockScaleByText(ref.object(), 2);
    EXPECT_EQ(ref.object()->scaleFactors().sx, 1);
    // Zero, NaN and infinity are each refused without touching the scale.
    for (double bad : {0.0, std::nan(""), HUGE_VAL}) {
        tqutBlockScale(ref.object(), bad);
        EXPECT_EQ(ref.object()->scaleFactors().sx, 1);
    }
    // A usable factor on the same reference shows that the refusals above came from the values.
    tqutBlockScale(ref.object(), 3);
    EXPECT_EQ(ref.object()->scaleFactors().sz, 3);
}

// The temporary vectors drawn since `before`.
std::vector<ZcEdCommandLine::TemporaryVector> vectorsSince(std::size_t before) {
    const auto& all = zcedCommandLine().temporaryVectors();
    // Returns a copy, so it stays valid when more vectors are drawn or the record is cleared.
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
}

TEST(Markers, ACrossDrawsTwoArmsOfTheViewsScaleAndOptionallyItsBox) {
    tqheadless::ScopedDocument doc;
    setReal(L"VIEWSIZE", 100);
    zcedCommandLine().dropTemporaryVectors();
    tqutDrawCross(ZcGePoint3d(10, 20, 0), 3, 0.01, 0);
    std::vector<ZcEdCommandLine::TemporaryVector> got = vectorsSince(0);
    ASSERT_EQ(got.size(), 2u);
    for (const auto& v : got) {
        EXPECT_EQ(v.colour, 3);
        EXPECT_FALSE(v.highlighted);
        EXPECT_NEAR(v.from.distanceTo(v.to), 2, 1e-12);  // half-length 1 each side
        const ZcGePoint3d mid = v.from + (v.to - v.from) / 2;
        EXPECT_TRUE(mid.isEqualTo(ZcGePoint3d(10, 20, 0)));
        // Equal x and y extents put both arms on the diagonals.
        EXPECT_NEAR(std::fabs(v.to.x - v.from.x), std::fabs(v.to.y - v.from.y), 1e-12);  // 45°
    }
    tqutDrawCross(ZcGePoint3d(10, 20, 0), 1, 0.01, 1);
    // Skips the two arms of the first cross. The second one draws two arms and four box sides.
    got = vectorsSince(2);
    ASSERT_EQ(got.size(), 6u);
    // The box's sides are axis-parallel and join the arm ends.
    const double k = 1 / std::sqrt(2.0);
    // The arms come first, so the sides start at index 2. Each is 2 * 0.707 = 1.414 long, with its
    // ends 0.707 from the centre in x and y.
    for (std::size_t i = 2; i < 6; ++i) {
        const auto& v = got[i];
        EXPECT_TRUE(std::fabs(v.from.x - v.to.x) < 1e-12 || std::fabs(v.from.y - v.to.y) < 1e-12);
        EXPECT_NEAR(v.from.distanceTo(v.to), 2 * k, 1e-12);
        EXPECT_NEAR(std::fabs(v.from.x - 10), k, 1e-12);
        EXPECT_NEAR(std::fabs(v.from.y - 20), k, 1e-12);
    }
    // A redraw of the drawing takes them away.
    zcedRedraw(nullptr, 1);
    EXPECT_TRUE(zcedCommandLine().temporaryVectors().empty());
}

TEST(Markers, PolylineSegmentsCloseOnlyAClosedPolyline) {
    tqheadless::ScopedDocument doc;
    setReal(L"VIEWSIZE", 100);
    ZcDbPolyline poly;
    const ZcGePoint2d pts[3] = {{0, 0}, {10, 0}, {10, 10}};
    for (unsigned i = 0; i < 3; ++i) poly.addVertexAt(i, pts[i]);
    poly.setElevation(2);
    // Counts vectors in the segment colour from the last vertex to the first, in that direction
    // and at the polyline's elevation of 2.
    auto closing = [](const std::vector<ZcEdCommandLine::TemporaryVector>& vs) {
        int n = 0;
        for (const auto& v : vs)
            n += v.colour == 5 && v.from.isEqualTo(ZcGePoint3d(10, 10, 2)) &&
                 v.to.isEqualTo(ZcGePoint3d(0, 0, 2));
        return n;
    };
    zcedCommandLine().dropTemporaryVectors();
    tqutDrawCrossByPolyline(&poly, 1, 0.01, 1, 5);
    std::vector<ZcEdCommandLine::TemporaryVector> open = vectorsSince(0);
    // Three vertices give two arms each, and two segments join them: 8 vectors. Closing the
    // polyline adds one more.
    EXPECT_EQ(open.size(), 3u * 2 + 2);
    EXPECT_EQ(closing(open), 0);
    poly.setClosed(true);
    zcedCommandLine().dropTemporaryVectors();
    tqutDrawCrossByPolyline(&poly, 1, 0.01, 1, 5);
    std::vector<ZcEdCommandLine::TemporaryVector> closed = vectorsSince(0);
    EXPECT_EQ(closed.size(), 3u * 2 + 3);
    EXPECT_EQ(closing(closed), 1);
    zcedCommandLine().dropTemporaryVectors();
    // With the segment flag at 0 only the six arms are drawn, although the polyline is still
    // closed.
    tqutDrawCrossByPolyline(&poly, 1, 0.01, 0, 5);
    EXPECT_EQ(vectorsSince(0).size(), 6u);
}

TEST(Markers, CrossesAtThe3dPolylinesVerticesAndAtPoints) {
    tqheadless::ScopedDocument doc;
    setReal(L"VIEWSIZE", 10);
    ZcGePoint3dArray pts;
    pts.append(ZcGePoint3d(0, 0, 1));
    pts.append(ZcGePoint3d(5, 0, 2));
    pts.append(ZcGePoint3d(5, 5, 3));
    // The polyline is never added to the drawing, so the helper has to read its vertices without a
    // database.
    ZcDb3dPolyline poly(ZcDb::k3dSimplePoly, pts);
    // Each cross is two consecutive vectors, and the middle of its first arm is taken as the
    // centre. Writing the bound as i + 1 keeps it correct for an empty record.
    auto centres = [] {
        std::vector<ZcGePoint3d> out;
        const auto& vs = zcedCommandLine().temporaryVectors();
        for (std::size_t i = 0; i + 1 < vs.size(); i += 2)
            out.push_back(vs[i].from + (vs[i].to - vs[i].from) / 2);
        return out;
    };
    zcedCommandLine().dropTemporaryVectors();
    tqutDrawCrossBy3dPolyline(&poly, 2, 0.1);
    std::vector<ZcGePoint3d> got = centres();
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(got[i].isEqualTo(pts[i])) << i;
    zcedCommandLine().dropTemporaryVectors();
    tqutDrawCrossByPoint3dArray(pts, 2, 0.1);
    got = centres();
    ASSERT_EQ(got.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(got[i].isEqualTo(pts[i])) << i;
    EXPECT_NEAR(zcedCommandLine().temporaryVectors()[0].from.distanceTo(pts[0]), 1, 1e-12);
}

TEST(TemporaryVectors, AListDrawsPairsInItsColoursAndABadListDrawsNothing) {
    tqheadless::ScopedDocument doc;
    zcedCommandLine().dropTemporaryVectors();
    const ads_point a = {0, 0, 0}, b = {1, 0, 0}, c = {1, 1, 0};
    // Colour 257 is 256 + 1: it draws in colour 1 and highlighted. Both point types are accepted
    // as vector ends.
    resbuf* list = zcutBuildList(RTSHORT, 3, RTPOINT, a, RTPOINT, b, RTSHORT, 257, RT3DPOINT, b,
                                 RT3DPOINT, c, 0);
    // The last column holds the translation, so x grows by 10 and (1,1,0) lands on (11,1,0).
    ads_matrix shift = {{1, 0, 0, 10}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_EQ(zcedGrVecs(list, shift), RTNORM);
    zcutRelRb(list);
    const auto& vs = zcedCommandLine().temporaryVectors();
    ASSERT_EQ(vs.size(), 2u);
    EXPECT_EQ(vs[0].colour, 3);
    EXPECT_FALSE(vs[0].highlighted);
    EXPECT_TRUE(vs[0].from.isEqualTo(ZcGePoint3d(10, 0, 0)));
    EXPECT_EQ(vs[1].colour, 1);
    EXPECT_TRUE(vs[1].highlighted);
    EXPECT_TRUE(vs[1].to.isEqualTo(ZcGePoint3d(11, 1, 0)));
    // The third point has no partner, which fails the whole list; even the complete first pair is
    // not drawn. The reference vs follows the live record, so its unchanged size proves it.
    resbuf* odd = zcutBuildList(RTPOINT, a, RTPOINT, b, RTPOINT, c, 0);
    EXPECT_EQ(zcedGrVecs(odd, nullptr), RTERROR);
    zcutRelRb(odd);
    EXPECT_EQ(vs.size(), 2u);
}

}  // namespace

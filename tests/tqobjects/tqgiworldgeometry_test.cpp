/*
 * Turns geometry calls into database entities through the recorder and checks the type, shape and
 * properties of what comes out. A test first sets the state in force, which is made up of pushed
 * transforms, clip boundaries and traits, then draws and reads the captures back in drawing order.
 * That state acts on the calls made after it, so the order of pushes, trait changes and draw calls
 * matters throughout. The fixture owns the captures, and pointers to them die when it is torn
 * down. The last test runs the whole path, from an entity that explodes through a recorder to the
 * rendered picture of its parts.
 */
#include "tqobjects/tqgiworldgeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <regex>

#include "support/svgtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqobjects/tqdbentity.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjectstesting.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

using tqobjectstest::LoadedObjects;
constexpr double kPiWorldGeometry = std::numbers::pi;

// A recorder whose captures are deleted with it.
struct Capture : LoadedObjects {
    // Held by pointer so that it is built after the base fixture's SetUp and destroyed before the
    // base fixture's TearDown.
    std::unique_ptr<TqGiWorldDraw> draw;
    void SetUp() override {
        LoadedObjects::SetUp();
        draw = std::make_unique<TqGiWorldDraw>();
    }
    void TearDown() override {
        // The recorder leaves its entities alive, so they are read out and deleted here while it
        // still exists. Whatever is captured must therefore be a heap object that nobody else
        // deletes.
        ZcDbVoidPtrArray list;
        draw->entityArray(list);
        for (void* p : list) delete static_cast<ZcDbEntity*>(p);
        draw.reset();
        LoadedObjects::TearDown();
    }
    ZcGiWorldGeometry& geo() { return draw->geometry(); }
    // Gives borrowed pointers in the order of capture. They stay valid until TearDown, which
    // deletes them, so a caller must not delete them or wrap them in an owning pointer.
    std::vector<ZcDbEntity*> captured() const {
        ZcDbVoidPtrArray list;
        draw->entityArray(list);
        std::vector<ZcDbEntity*> out;
        for (void* p : list) out.push_back(static_cast<ZcDbEntity*>(p));
        return out;
    }
    template <class T>
    T* only() const {
        // A wrong count fails the test without stopping it and yields null, and so does an entity
        // of another class. Callers check the result before they use it.
        auto all = captured();
        EXPECT_EQ(all.size(), 1u);
        return all.size() == 1 ? T::cast(all[0]) : nullptr;
    }
    // A rectangular clip boundary in the XY plane.
    bool clipTo(double x0, double y0, double x1, double y1) {
        // Two points are taken as opposite corners of a rectangle, whereas three or more, as in
        // the L-shaped case further down, are taken as the contour itself.
        ZcGiClipBoundary b;
        b.m_vNormal = ZcGeVector3d::kZAxis;
        b.m_aptPoints = {ZcGePoint2d(x0, y0), ZcGePoint2d(x1, y1)};
        return geo().pushClipBoundary(&b);
    }
    void polyline(std::initializer_list<ZcGePoint3d> points) {
        std::vector<ZcGePoint3d> v(points);
        geo().polyline(static_cast<std::uint32_t>(v.size()), v.data());
    }
};

std::vector<ZcGePoint3d> verticesOf(const ZcDbPolyline* pl) {
    std::vector<ZcGePoint3d> out;
    for (unsigned i = 0; i < pl->numVerts(); ++i) {
        ZcGePoint3d p;
        pl->getPointAt(i, p);
        out.push_back(p);
    }
    return out;
}

// The distinct corners of a face (a triangle repeats its third).
std::vector<ZcGePoint3d> cornersOf(const ZcDbFace* face) {
    // Each vertex is compared with the last one kept, and the fourth also with the first. Both a,
    // b, c, c and a, b, c, a therefore come out as three corners.
    std::vector<ZcGePoint3d> out;
    for (int i = 0; i < 4; ++i) {
        ZcGePoint3d p;
        face->getVertexAt(i, p);
        if (out.empty() || !(p.isEqualTo(out.back()) || (i == 3 && p.isEqualTo(out.front()))))
            out.push_back(p);
    }
    return out;
}

// The area the faces cover seen from above (they do not overlap).
double faceAreaSum(const std::vector<ZcDbEntity*>& faces) {
    // The shoelace formula on x and y, face by face. A unit square sums to 2 and is halved to 1.
    // The absolute value is taken per face, so faces wound in opposite directions add up instead
    // of cancelling.
    double sum = 0.0;
    for (ZcDbEntity* e : faces) {
        const auto c = cornersOf(ZcDbFace::cast(e));
        double a = 0.0;
        for (std::size_t i = 0; i < c.size(); ++i)
            a += c[i].x * c[(i + 1) % c.size()].y - c[(i + 1) % c.size()].x * c[i].y;
        sum += std::fabs(a) / 2;
    }
    return sum;
}

TEST_F(Capture, APushedTranslationMovesTheCaptureUntilItIsPopped) {
    ASSERT_TRUE(geo().pushModelTransform(ZcGeVector3d(5, 0, 0)));
    polyline({ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)});
    auto* pl = only<ZcDbPolyline>();
    ASSERT_NE(pl, nullptr);
    const auto v = verticesOf(pl);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_TRUE(v[0].isEqualTo(ZcGePoint3d(5, 0, 0)));
    EXPECT_TRUE(v[1].isEqualTo(ZcGePoint3d(6, 0, 0)));
    ZcGeMatrix3d m;
    // The inverse of what was pushed: a shift of +5 along x reads back as -5.
    geo().getWorldToModelTransform(m);
    EXPECT_TRUE(m.isEqualTo(ZcGeMatrix3d::translation(ZcGeVector3d(-5, 0, 0))));
    ASSERT_TRUE(geo().popModelTransform());
    geo().getWorldToModelTransform(m);
    EXPECT_TRUE(m.isEqualTo(ZcGeMatrix3d::kIdentity));
}

TEST_F(Capture, TransformsCompose) {
    // The transform pushed last acts first. The model origin moves to (1, 0, 0) and the quarter
    // turn then carries it to (0, 1, 0). In the other order it would end at (1, 0, 0).
    geo().pushModelTransform(ZcGeMatrix3d::rotation(kPiWorldGeometry / 2, ZcGeVector3d::kZAxis));
    geo().pushModelTransform(ZcGeVector3d(1, 0, 0));
    ZcGeMatrix3d m;
    geo().getModelToWorldTransform(m);
    EXPECT_TRUE((m * ZcGePoint3d(0, 0, 0)).isEqualTo(ZcGePoint3d(0, 1, 0)));
    geo().popModelTransform();
    geo().popModelTransform();
    geo().getModelToWorldTransform(m);
    EXPECT_TRUE(m.isEqualTo(ZcGeMatrix3d::kIdentity));
}

TEST_F(Capture, AZeroPushAndAnEmptyPopAreRefused) {
    // A refused push leaves the stack as it was, which is why the pop after it finds nothing. A
    // caller that popped regardless would remove an outer transform instead.
    EXPECT_FALSE(geo().pushModelTransform(ZcGeVector3d(0, 0, 0)));
    EXPECT_FALSE(geo().popModelTransform());
    ZcGeMatrix3d m;
    geo().getModelToWorldTransform(m);
    EXPECT_TRUE(m.isEqualTo(ZcGeMatrix3d::kIdentity));
    // The position, scale and orientation pushes push nothing.
    EXPECT_TRUE(
        geo().pushOrientationTransform(kZcGiWorldOrientation).isEqualTo(ZcGeMatrix3d::kIdentity));
    EXPECT_FALSE(geo().popModelTransform());
}

TEST_F(Capture, PolylinesByPointCountAndHeights) {
    // A single point makes no segment: the call returns true and captures nothing.
    const ZcGePoint3d one(1, 1, 1);
    EXPECT_TRUE(geo().polyline(1, &one));
    EXPECT_TRUE(captured().empty());

    // Equal heights fit a planar polyline, which carries the common z of 2 as its elevation.
    // Heights of 0 and 1 do not, so the second call needs a 3D polyline.
    polyline({ZcGePoint3d(0, 0, 2), ZcGePoint3d(1, 0, 2), ZcGePoint3d(1, 1, 2)});
    polyline({ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 1)});
    auto all = captured();
    ASSERT_EQ(all.size(), 2u);
    auto* flat = ZcDbPolyline::cast(all[0]);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->elevation(), 2.0);
    EXPECT_EQ(flat->numVerts(), 3u);
    EXPECT_FALSE(flat->isClosed());
    ASSERT_NE(ZcDb3dPolyline::cast(all[1]), nullptr);
}

TEST_F(Capture, AnEllipticalArcIsItsSampledPolyline) {
    // The upper half of an ellipse 10 by 4 about (5, 0).
    geo().ellipticalArc(ZcGePoint3d(5, 0, 0), ZcGeVector3d::kZAxis, 10, 4, 0, kPiWorldGeometry, 0);
    auto* arc = only<ZcDbPolyline>();
    ASSERT_NE(arc, nullptr);
    // The number of samples is left open and only a lower bound is held. The ends are exact: 5 +
    // 10 = 15 at angle 0 and 5 - 10 = -5 at pi.
    ASSERT_GT(arc->numVerts(), 8u);
    ZcGePoint2d first, last;
    arc->getPointAt(0, first);
    arc->getPointAt(arc->numVerts() - 1, last);
    EXPECT_NEAR(first.x, 15, 1e-9);
    EXPECT_NEAR(last.x, -5, 1e-9);
    // Reaching 4 within 1e-9 takes a sample practically at pi / 2, so a sampling that steps over
    // the top would fail.
    double top = 0;
    for (unsigned i = 0; i < arc->numVerts(); ++i) {
        ZcGePoint2d p;
        arc->getPointAt(i, p);
        top = std::max(top, p.y);
    }
    EXPECT_NEAR(top, 4, 1e-9);
    // A radius of 0 draws nothing.
    geo().ellipticalArc(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, 0, 4, 0, 1, 0);
    EXPECT_EQ(captured().size(), 1u);
}

TEST_F(Capture, ATriangleIsAClosedOutlineOrASolidHatch) {
    const ZcGePoint3d tri[3] = {ZcGePoint3d(0, 0, 2), ZcGePoint3d(4, 0, 2), ZcGePoint3d(0, 3, 2)};
    EXPECT_FALSE(geo().polygon(3, tri));
    // The fill type is read at each call, so the first triangle stays an outline and the second
    // becomes a hatch. The call with 0 points adds nothing, which leaves two captures.
    draw->subEntityTraits().setFillType(kZcGiFillAlways);
    EXPECT_FALSE(geo().polygon(3, tri));
    EXPECT_FALSE(geo().polygon(0, tri));
    auto all = captured();
    ASSERT_EQ(all.size(), 2u);
    auto* pl = ZcDbPolyline::cast(all[0]);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->numVerts(), 3u);
    EXPECT_TRUE(pl->isClosed());
    auto* hatch = ZcDbHatch::cast(all[1]);
    ASSERT_NE(hatch, nullptr);
    EXPECT_STREQ(hatch->patternName(), L"SOLID");
    EXPECT_TRUE(hatch->isSolidFill());
    EXPECT_FALSE(hatch->associative());
    EXPECT_EQ(hatch->elevation(), 2.0);
    ASSERT_EQ(hatch->numLoops(), 1);
    std::int32_t type = 0;
    ZcGePoint2dArray loop;
    ZcGeDoubleArray bulges;
    hatch->getLoopAt(0, type, loop, bulges);
    EXPECT_EQ(type, ZcDbHatch::kPolyline);
    EXPECT_EQ(loop.length(), 3);
    ASSERT_EQ(hatch->evaluatedLoops().size(), 1u);
}

TEST_F(Capture, AThicknessInForceGoesWithWhatIsCaptured) {
    const ZcGeVector3d axis = ZcGeVector3d(3, 0, 4).normal();
    // A nonzero thickness in the traits replaces that of a drawn entity, so the capture of own
    // gets 5. With 0 nothing is replaced, and the capture of thick keeps its 2.
    draw->subEntityTraits().setThickness(5.0);
    geo().circle(ZcGePoint3d(1, 1, 0), 0.5, axis);
    ZcDbLine own(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    // The capture has to be a clone, because own lives on the stack and TearDown deletes what was
    // captured.
    geo().draw(&own);
    draw->subEntityTraits().setThickness(0.0);
    ZcDbLine thick(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 1, 0));
    thick.setThickness(2.0);
    geo().draw(&thick);
    const std::vector<ZcDbEntity*> all = captured();
    ASSERT_EQ(all.size(), 3u);
    auto* tube = ZcDbCircle::cast(all[0]);
    ASSERT_NE(tube, nullptr);
    EXPECT_EQ(tube->thickness(), 5.0);
    auto* line = ZcDbLine::cast(all[1]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->thickness(), 5.0);
    auto* kept = ZcDbLine::cast(all[2]);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->thickness(), 2.0) << "no thickness in force keeps the entity's own";
}

TEST_F(Capture, AFilledCircleIsASolidDisc) {
    draw->subEntityTraits().setFillType(kZcGiFillAlways);
    geo().circle(ZcGePoint3d(1, 1, 0), 2.0, ZcGeVector3d::kZAxis);
    auto* hatch = only<ZcDbHatch>();
    ASSERT_NE(hatch, nullptr);
    std::int32_t type = 0;
    ZcGePoint2dArray loop;
    ZcGeDoubleArray bulges;
    hatch->getLoopAt(0, type, loop, bulges);
    // Two vertices are enough for a full circle. A bulge is the tangent of a quarter of the arc's
    // angle, so 1 means a half circle, tan(180 / 4 degrees). The vertices are the ends of the
    // horizontal diameter, at x = 1 - 2 and 1 + 2.
    ASSERT_EQ(loop.length(), 2);
    EXPECT_TRUE(loop[0].isEqualTo(ZcGePoint2d(-1, 1)));
    EXPECT_TRUE(loop[1].isEqualTo(ZcGePoint2d(3, 1)));
    EXPECT_EQ(bulges[0], 1.0);
    EXPECT_EQ(bulges[1], 1.0);
    // The evaluated outline lies on the circle.
    for (const ZcGePoint3d& p : hatch->evaluatedLoops()[0])
        EXPECT_NEAR(p.distanceTo(ZcGePoint3d(1, 1, 0)), 2.0, 1e-9);
}

// The caller owns the returned hatch, and both tests hold it in a unique_ptr. The empty bulge list
// leaves the four sides straight.
ZcDbHatch* squareHatch(double x0, double y0, double size) {
    auto* hatch = new ZcDbHatch();
    hatch->appendLoop(ZcDbHatch::kPolyline,
                      {ZcGePoint2d(x0, y0), ZcGePoint2d(x0 + size, y0),
                       ZcGePoint2d(x0 + size, y0 + size), ZcGePoint2d(x0, y0 + size)},
                      {});
    hatch->evaluateHatch();
    return hatch;
}

TEST_F(Capture, AHatchDrawnWhollyOutsideABoundaryCapturesNothing) {
    ASSERT_TRUE(clipTo(0, 0, 10, 10));
    std::unique_ptr<ZcDbHatch> outside(squareHatch(20, 20, 5));
    EXPECT_FALSE(geo().draw(outside.get()));
    EXPECT_TRUE(captured().empty());
}

TEST_F(Capture, AHatchDrawnAcrossABoundaryKeepsItsInnerPart) {
    ASSERT_TRUE(clipTo(0, 0, 10, 10));
    // The square runs from 5 to 15 both ways and the boundary ends at 10, so a part of 5 by 5,
    // area 25, is left.
    std::unique_ptr<ZcDbHatch> across(squareHatch(5, 5, 10));
    geo().draw(across.get());
    auto* hatch = only<ZcDbHatch>();
    ASSERT_NE(hatch, nullptr);
    ASSERT_EQ(hatch->numLoops(), 1);
    std::int32_t type = 0;
    ZcGePoint2dArray loop;
    ZcGeDoubleArray bulges;
    hatch->getLoopAt(0, type, loop, bulges);
    double area = 0;
    // The shoelace sum, with the index wrapping from the last vertex to the first. Its sign
    // depends on which way the cut loop runs, so only the absolute value is compared.
    for (int i = 0; i < loop.length(); ++i) {
        const ZcGePoint2d& a = loop[i];
        const ZcGePoint2d& b = loop[(i + 1) % loop.length()];
        area += a.x * b.y - b.x * a.y;
    }
    EXPECT_NEAR(std::fabs(area) / 2, 25.0, 1e-6);
    // The source is untouched.
    EXPECT_EQ(across->numLoops(), 1);
}

TEST_F(Capture, CirclesLieFlatAndTakeTheTraits) {
    draw->subEntityTraits().setColor(3);
    // The axis (1, 1, 0) given here does not reach the capture, whose normal is the z axis. The
    // colour does, as it was set before the call.
    geo().circle(ZcGePoint3d(1, 2, 3), 4.0, ZcGeVector3d(1, 1, 0));
    // All three points lie at distance 1 from the origin, which gives the centre and the radius
    // checked below.
    geo().circle(ZcGePoint3d(1, 0, 0), ZcGePoint3d(0, 1, 0), ZcGePoint3d(-1, 0, 0));
    auto all = captured();
    ASSERT_EQ(all.size(), 2u);
    for (ZcDbEntity* e : all) {
        auto* c = ZcDbCircle::cast(e);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->normal().isEqualTo(ZcGeVector3d::kZAxis));
        EXPECT_EQ(c->colorIndex(), 3);
    }
    EXPECT_TRUE(ZcDbCircle::cast(all[0])->center().isEqualTo(ZcGePoint3d(1, 2, 3)));
    EXPECT_NEAR(ZcDbCircle::cast(all[1])->radius(), 1.0, 1e-12);
    EXPECT_TRUE(ZcDbCircle::cast(all[1])->center().isEqualTo(ZcGePoint3d(0, 0, 0)));
}

TEST_F(Capture, AClockwiseArcRunsFromTheEndAngle) {
    // Clockwise through the right: from the top to the bottom.
    geo().circularArc(ZcGePoint3d(0, 1, 0), ZcGePoint3d(1, 0, 0), ZcGePoint3d(0, -1, 0));
    // Counterclockwise through the left.
    geo().circularArc(ZcGePoint3d(0, 1, 0), ZcGePoint3d(-1, 0, 0), ZcGePoint3d(0, -1, 0));
    auto all = captured();
    ASSERT_EQ(all.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        auto* arc = ZcDbArc::cast(all[i]);
        ASSERT_NE(arc, nullptr);
        ZcGePoint3d s, e, m;
        arc->getStartPoint(s);
        arc->getEndPoint(e);
        double sp = 0, ep = 0;
        arc->getStartParam(sp);
        arc->getEndParam(ep);
        // The point halfway along tells which side the arc passes: x = 1 on the right, x = -1 on
        // the left. Both arcs have the same two end points, only in swapped order.
        arc->getPointAtParam((sp + ep) / 2, m);
        // A host arc runs counterclockwise, so the clockwise one starts at the bottom.
        EXPECT_TRUE(s.isEqualTo(i == 0 ? ZcGePoint3d(0, -1, 0) : ZcGePoint3d(0, 1, 0))) << i;
        EXPECT_TRUE(e.isEqualTo(i == 0 ? ZcGePoint3d(0, 1, 0) : ZcGePoint3d(0, -1, 0))) << i;
        EXPECT_NEAR(m.x, i == 0 ? 1.0 : -1.0, 1e-9);
    }
}

TEST_F(Capture, SectorAndChordArcsAreClosedOutlines) {
    geo().circularArc(ZcGePoint3d(0, 0, 0), 2.0, ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis,
                      kPiWorldGeometry / 2, kZcGiArcSector);
    geo().circularArc(ZcGePoint3d(0, 0, 0), 2.0, ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis,
                      kPiWorldGeometry / 2, kZcGiArcChord);
    auto all = captured();
    ASSERT_EQ(all.size(), 2u);
    auto* sector = ZcDbPolyline::cast(all[0]);
    auto* chord = ZcDbPolyline::cast(all[1]);
    ASSERT_TRUE(sector && chord);
    // The quarter arc is the first segment, with a bulge of tan((pi / 2) / 4), about 0.414. The
    // sector needs the centre as a third vertex, while the chord closes straight from the arc's
    // end to its start.
    EXPECT_EQ(sector->numVerts(), 3u);
    EXPECT_TRUE(sector->isClosed());
    double b = 0;
    sector->getBulgeAt(0, b);
    EXPECT_NEAR(b, std::tan(kPiWorldGeometry / 8), 1e-12);
    EXPECT_EQ(chord->numVerts(), 2u);
    EXPECT_TRUE(chord->isClosed());
}

TEST_F(Capture, MeshesUpTo255SquareStayOneMeshLargerOnesBecomeFaces) {
    std::vector<ZcGePoint3d> grid;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 300; ++c) grid.emplace_back(c, r, 0);
    // With 300 columns the grid is over the limit of 255, so its single row of 299 cells arrives
    // as that many separate faces.
    geo().mesh(2, 300, grid.data());
    auto faces = captured();
    ASSERT_EQ(faces.size(), 299u);
    for (ZcDbEntity* e : faces) ASSERT_NE(ZcDbFace::cast(e), nullptr);
    ZcGePoint3d corner;
    // Faces follow the columns, so face 10 spans x from 10 to 11, and its vertex 2 is the corner
    // diagonally opposite the cell's origin.
    ZcDbFace::cast(faces[10])->getVertexAt(2, corner);
    EXPECT_TRUE(corner.isEqualTo(ZcGePoint3d(11, 1, 0)));

    // Starts again with an empty recorder so that only() can demand a single entity. The pointers
    // in faces dangle from here on.
    TearDown();
    SetUp();
    grid.clear();
    for (int r = 0; r < 255; ++r)
        for (int c = 0; c < 255; ++c) grid.emplace_back(c, r, r * c * 1e-3);
    // Exactly 255 both ways still makes one mesh. Rows come first in the vertex lookup, so (254,
    // 3) is x = 3, y = 254 with z = 254 * 3 / 1000.
    geo().mesh(255, 255, grid.data());
    auto* mesh = only<ZcDbPolygonMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->mSize(), 255);
    EXPECT_EQ(mesh->nSize(), 255);
    EXPECT_TRUE(mesh->vertexAt(254, 3).isEqualTo(ZcGePoint3d(3, 254, 254 * 3e-3)));
}

TEST_F(Capture, AClippedLargeMeshKeepsTheFacesInsideAndCutsTheOneAcross) {
    std::vector<ZcGePoint3d> grid;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 300; ++c) grid.emplace_back(c, r, 0);
    // The boundary reaches past the strip on every side but the right. Cells 0 to 9 stay whole and
    // the cell from 10 to 11 is cut at 10.5, which makes 11 faces with an area of 10 + 0.5.
    ASSERT_TRUE(clipTo(-1, -1, 10.5, 2));
    geo().mesh(2, 300, grid.data());
    const auto faces = captured();
    ASSERT_EQ(faces.size(), 11u);
    double right = 0.0;
    for (ZcDbEntity* e : faces) {
        ASSERT_NE(ZcDbFace::cast(e), nullptr);
        for (const ZcGePoint3d& p : cornersOf(ZcDbFace::cast(e))) right = std::max(right, p.x);
    }
    EXPECT_NEAR(right, 10.5, 1e-9);
    EXPECT_NEAR(faceAreaSum(faces), 10.5, 1e-9);
}

TEST_F(Capture, ClipBoundariesCutMeshAndShellFacesToThePartInside) {
    // A tilted surface z = x + 2y, 5 × 5 vertices one unit apart, as a mesh
    // and as a shell of quads; clipped by a rectangle and by an L-shaped
    // contour, the faces left cover exactly the common area, lie on the
    // surface and show no line along the cut.
    const auto height = [](double x, double y) { return x + 2 * y; };
    // Row r and column c sit at index r * 5 + c. The shell's indices below rely on this layout.
    std::vector<ZcGePoint3d> grid;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) grid.emplace_back(c, r, height(c, r));
    std::vector<std::int32_t> shellFaces;
    // Every face is written as its vertex count followed by the indices round the cell. The first
    // cell gives 4, 0, 1, 6, 5, and the 16 cells together give 80 entries.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            shellFaces.insert(shellFaces.end(),
                              {4, r * 5 + c, r * 5 + c + 1, (r + 1) * 5 + c + 1, (r + 1) * 5 + c});
    // The rectangle starts at x = -1, beyond the grid, so only 0 to 2.5 counts and the common area
    // is 2.5 * 2.75 = 6.875. The L lies wholly on the grid, with a foot of 3 * 1 and an upright of
    // 1 * 2, which makes 5.
    const std::vector<ZcGePoint2d> rectangle = {ZcGePoint2d(-1, 0.5), ZcGePoint2d(2.5, 3.25)};
    const std::vector<ZcGePoint2d> ell = {ZcGePoint2d(0.5, 0.5), ZcGePoint2d(3.5, 0.5),
                                          ZcGePoint2d(3.5, 1.5), ZcGePoint2d(1.5, 1.5),
                                          ZcGePoint2d(1.5, 3.5), ZcGePoint2d(0.5, 3.5)};
    const struct {
        const char* what;
        std::vector<ZcGePoint2d> contour;
        double area;  // of the contour within the grid's 4 × 4
    } clips[] = {{"rectangle", rectangle, 2.5 * 2.75}, {"L", ell, 3 * 1 + 1 * 2}};
    for (const auto& clip : clips) {
        for (const bool shell : {false, true}) {
            SCOPED_TRACE(std::string(clip.what) + (shell ? " shell" : " mesh"));
            // Each of the four passes needs its own recorder, since the boundary and the captures
            // of the pass before would otherwise still be there.
            TearDown();
            SetUp();
            ZcGiClipBoundary b;
            b.m_vNormal = ZcGeVector3d::kZAxis;
            for (const ZcGePoint2d& p : clip.contour) b.m_aptPoints.append(p);
            ASSERT_TRUE(geo().pushClipBoundary(&b));
            if (shell)
                geo().shell(25, grid.data(), static_cast<std::uint32_t>(shellFaces.size()),
                            shellFaces.data());
            else
                geo().mesh(5, 5, grid.data());
            const auto faces = captured();
            ASSERT_FALSE(faces.empty());
            EXPECT_NEAR(faceAreaSum(faces), clip.area, 1e-6);
            ZcGePolyline3d contour = TqGiWorldGeometry::clipContour(b);
            for (ZcDbEntity* e : faces) {
                const ZcDbFace* face = ZcDbFace::cast(e);
                ASSERT_NE(face, nullptr);
                const auto corners = cornersOf(face);
                // A corner made by the cut must get its height from the surface. At (2.5, 0.5),
                // for example, z has to be 2.5 + 2 * 0.5 = 3.5.
                for (const ZcGePoint3d& p : corners) EXPECT_NEAR(p.z, height(p.x, p.y), 1e-6);
                // A visible edge runs along a grid line; the cut is not drawn.
                for (int i = 0; i < 4; ++i) {
                    ZcGePoint3d s, t;
                    face->getVertexAt(i, s);
                    face->getVertexAt((i + 1) % 4, t);
                    bool visible = false;
                    face->isEdgeVisibleAt(i, visible);
                    // A triangle stored with a repeated vertex has one side of no length, which
                    // has no direction to test.
                    if (!visible || s.isEqualTo(t)) continue;
                    // Both ends must share a y that is a whole number. A side along the L's cut at
                    // y = 1.5 is 0.5 away from the nearest grid line and would fail if it were
                    // visible. The test for x below works the same way.
                    const bool alongX =
                        std::fabs(s.y - t.y) < 1e-6 && std::fabs(s.y - std::round(s.y)) < 1e-6;
                    const bool alongY =
                        std::fabs(s.x - t.x) < 1e-6 && std::fabs(s.x - std::round(s.x)) < 1e-6;
                    EXPECT_TRUE(alongX || alongY) << s.x << "," << s.y << " " << t.x << "," << t.y;
                }
            }
            // Drawn, the faces leave no ink outside the contour's box.
            tqheadless::RecordingWorldDraw pictured;
            for (ZcDbEntity* e : faces) pictured.drawEntity(e);
            // The box starts inside out, so the first contour point sets all four sides. It is
            // then limited to the grid's 0 to 4, as no face can lie beyond it. For the rectangle
            // this leaves x from 0 to 2.5 and y from 0.5 to 3.25.
            double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
            for (int i = 0; i < contour.numFitPoints(); ++i) {
                const ZcGePoint3d p = contour.fitPointAt(i);
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
                x1 = std::max(x1, std::min(p.x, 4.0)), y1 = std::max(y1, std::min(p.y, 4.0));
            }
            x0 = std::max(x0, 0.0), y0 = std::max(y0, 0.0);
            std::string error;
            const std::string png = tqheadless::renderPng(pictured.primitives(), 400, error);
            ASSERT_TRUE(error.empty()) << error;
            tqheadless::PngPixels pixels;
            ASSERT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
            // Made from the same primitives and the same size as the picture, so that its px and
            // py give the pixel of a drawing coordinate in that very picture.
            const tqheadless::PictureFrame f =
                tqheadless::pictureFrame(pictured.primitives(), 400, true);
            int inside = 0, outside = 0;
            for (int y = 0; y < pixels.height; ++y)
                for (int x = 0; x < pixels.width; ++x) {
                    const std::uint32_t px = pixels.at(x, y);
                    // The mean of the three colour channels decides: from 128 up a pixel counts as
                    // background, below that as ink.
                    if ((((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3 >= 128)
                        continue;
                    // Pixel rows grow downwards while y grows upwards, so the top of the box, y1,
                    // gives the smaller row. Two pixels of slack on each side leave room for the
                    // width of the strokes.
                    const bool in = x >= f.px(x0) - 2 && x <= f.px(x1) + 2 && y >= f.py(y1) - 2 &&
                                    y <= f.py(y0) + 2;
                    ++(in ? inside : outside);
                }
            // Without some ink inside, a blank picture would pass the check for ink outside.
            EXPECT_GT(inside, 0);
            EXPECT_EQ(outside, 0);
        }
    }
}

TEST_F(Capture, AShellKeepsItsTrianglesAndQuadsOnly) {
    const ZcGePoint3d v[6] = {ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0), ZcGePoint3d(2, 1, 0),
                              ZcGePoint3d(1, 2, 0), ZcGePoint3d(0, 1, 0), ZcGePoint3d(3, 3, 0)};
    // Three faces: one of five corners, then two triangles. The first is dropped, but its five
    // indices still have to be stepped over for the next count to be read at the right place.
    const std::int32_t faces[] = {5, 0, 1, 2, 3, 4, 3, 0, 1, 2, 3, 2, 3, 5};
    geo().shell(6, v, std::size(faces), faces);
    auto* mesh = only<ZcDbPolyFaceMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->numVertices(), 6);
    ASSERT_EQ(mesh->numFaces(), 2);
    // Face records count vertices from 1 and use 0 for an absent fourth corner, so 0, 1, 2 becomes
    // 1, 2, 3, 0 and 2, 3, 5 becomes 3, 4, 6, 0. All six vertices stay, even the one that only the
    // dropped face used.
    const ZcDbPolyFaceMesh::FaceRecord first{1, 2, 3, 0}, second{3, 4, 6, 0};
    EXPECT_EQ(mesh->faceAt(0), first);
    EXPECT_EQ(mesh->faceAt(1), second);
}

TEST_F(Capture, AShellWhoseListRunsPastItsEndStopsThere) {
    const ZcGePoint3d v[3] = {ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0), ZcGePoint3d(0, 1, 0)};
    // The second face announces four indices and only two follow. Reading ends there, and the
    // triangle before it is kept.
    const std::int32_t faces[] = {3, 0, 1, 2, 4, 0, 1};
    geo().shell(3, v, std::size(faces), faces);
    auto* mesh = only<ZcDbPolyFaceMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->numFaces(), 1);
}

TEST_F(Capture, TextWithoutClipIsOneTextInTheStandardStyle) {
    // Only the angle of the direction counts. Its length of 2 has no effect on the height, which
    // stays 2.5.
    geo().text(ZcGePoint3d(1, 1, 0), ZcGeVector3d::kZAxis, ZcGeVector3d(0, 2, 0), 2.5, 0.8, 0.1,
               L"Пикет 12");
    auto* t = only<ZcDbText>();
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->textString(), L"Пикет 12");
    EXPECT_EQ(t->height(), 2.5);
    EXPECT_EQ(t->widthFactor(), 0.8);
    EXPECT_EQ(t->oblique(), 0.1);
    EXPECT_NEAR(t->rotation(), kPiWorldGeometry / 2, 1e-12);
    EXPECT_TRUE(t->position().isEqualTo(ZcGePoint3d(1, 1, 0)));
    ZcDbObjectId standard;
    ZcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db()->getTextStyleTable(table, ZcDb::kForRead), Zcad::eOk);
    table->getAt(L"Standard", standard);
    table->close();
    EXPECT_EQ(t->textStyle(), standard);
}

TEST_F(Capture, AClippedTextKeepsTheCharactersWhoseBoxesLieInside) {
    const std::wstring text = L"ABCDEFGH";
    const double height = 1.0;
    // The run ends where the first box crosses x = 4.
    std::wstring inside;
    double advance = 0;
    for (wchar_t c : text) {
        const double w = ZcGiTextStyle::advanceOf(c) * height;
        // The width is tested before the character is taken, so a box that ends exactly at 4.0
        // still belongs to the run. The widths come from the style's own advance table, which
        // keeps the expectation free of fixed numbers.
        if (advance + w > 4.0) break;
        inside += c;
        advance += w;
    }
    // The run must be neither empty nor the whole text, otherwise the comparison below would say
    // nothing about clipping.
    ASSERT_FALSE(inside.empty());
    ASSERT_LT(inside.size(), text.size());
    ASSERT_TRUE(clipTo(-1, -1, 4.0, 5));
    geo().text(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, height, 1.0, 0.0,
               text.c_str());
    auto* t = only<ZcDbText>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(std::wstring(t->textString()), inside);
    EXPECT_TRUE(t->position().isEqualTo(ZcGePoint3d(0, 0, 0)));
}

TEST_F(Capture, AStyledTextFindsOrMakesItsStyleRecord) {
    ZcGiTextStyle style(L"simplex.shx", L"", 3.0, 0.7, 0.0, 1.0, false, false, false, false, false,
                        L"ПодписиОсей");
    // This form of text takes no height or width factor, so the 3.0 and 0.7 checked below come
    // from the style.
    geo().text(ZcGePoint3d(0, 0, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, L"A1", -1, false,
               style);
    geo().text(ZcGePoint3d(0, 5, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, L"A2", -1, false,
               style);
    // Same style name, different font. The record made for the first two texts no longer matches,
    // so it is left alone and a second one is added under the name with (1) behind it.
    style.setFileName(L"romans.shx");
    geo().text(ZcGePoint3d(0, 9, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, L"A3", -1, false,
               style);
    auto all = captured();
    ASSERT_EQ(all.size(), 3u);
    auto* t1 = ZcDbText::cast(all[0]);
    auto* t2 = ZcDbText::cast(all[1]);
    auto* t3 = ZcDbText::cast(all[2]);
    ASSERT_TRUE(t1 && t2 && t3);
    EXPECT_EQ(t1->textStyle(), t2->textStyle());
    EXPECT_NE(t1->textStyle(), t3->textStyle());
    EXPECT_EQ(t1->height(), 3.0);
    EXPECT_EQ(t1->widthFactor(), 0.7);
    ZcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db()->getTextStyleTable(table, ZcDb::kForRead), Zcad::eOk);
    ZcDbObjectId first, second;
    EXPECT_EQ(table->getAt(L"ПодписиОсей", first), Zcad::eOk);
    EXPECT_EQ(table->getAt(L"ПодписиОсей(1)", second), Zcad::eOk);
    table->close();
    EXPECT_EQ(first, t1->textStyle());
    EXPECT_EQ(second, t3->textStyle());
}

TEST_F(Capture, ConstructionLinesAndRays) {
    // Two equal points give no direction: the calls return true and nothing is captured. The calls
    // that do draw, further down, return false.
    EXPECT_TRUE(geo().xline(ZcGePoint3d(1, 1, 0), ZcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(geo().ray(ZcGePoint3d(1, 1, 0), ZcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(captured().empty());
    EXPECT_FALSE(geo().xline(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0)));
    EXPECT_FALSE(geo().ray(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 3, 0)));
    auto all = captured();
    ASSERT_EQ(all.size(), 2u);
    auto* xl = ZcDbXline::cast(all[0]);
    auto* ray = ZcDbRay::cast(all[1]);
    ASSERT_TRUE(xl && ray);
    EXPECT_TRUE(xl->basePoint().isEqualTo(ZcGePoint3d(0, 0, 0)));
    // For a line endless both ways either sense is right, so parallel is enough here. A ray needs
    // the exact direction.
    EXPECT_TRUE(xl->unitDir().isParallelTo(ZcGeVector3d::kXAxis));
    // The ray points towards the point it was drawn through.
    EXPECT_TRUE(ray->unitDir().isEqualTo(ZcGeVector3d::kYAxis));
}

TEST_F(Capture, ClippedConstructionLinesAndRaysArePieces) {
    // The line crosses the square from x = -2 to 2, a length of 4. The ray starts at x = 0 inside
    // it and keeps only the 2 up to the right edge.
    ASSERT_TRUE(clipTo(-2, -2, 2, 2));
    geo().xline(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    geo().ray(ZcGePoint3d(0, 1, 0), ZcGePoint3d(1, 1, 0));
    auto all = captured();
    ASSERT_EQ(all.size(), 2u);
    auto* line = ZcDbPolyline::cast(all[0]);
    auto* ray = ZcDbPolyline::cast(all[1]);
    ASSERT_TRUE(line && ray);
    double length = 0, end = 0;
    line->getEndParam(end);
    line->getDistAtParam(end, length);
    EXPECT_NEAR(length, 4.0, 1e-6);
    ray->getEndParam(end);
    ray->getDistAtParam(end, length);
    EXPECT_NEAR(length, 2.0, 1e-6);
    // Clipping must not extend the ray backwards past its start at x = 0, although the boundary
    // reaches on to -2.
    for (const ZcGePoint3d& p : verticesOf(ray)) EXPECT_GE(p.x, -1e-9);
}

TEST_F(Capture, APolylineIsCutByTheBoundary) {
    ASSERT_TRUE(clipTo(0, 0, 10, 10));
    polyline({ZcGePoint3d(-5, 5, 0), ZcGePoint3d(15, 5, 0)});
    auto* pl = only<ZcDbPolyline>();
    ASSERT_NE(pl, nullptr);
    for (const ZcGePoint3d& p : verticesOf(pl)) {
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.x, 10 + 1e-9);
    }
    // Wholly outside: nothing.
    polyline({ZcGePoint3d(20, 5, 0), ZcGePoint3d(30, 5, 0)});
    EXPECT_EQ(captured().size(), 1u);
}

TEST_F(Capture, APolygonIsCutToTheBoundaryAndClosed) {
    ASSERT_TRUE(clipTo(0, 0, 10, 10));
    // The square overlaps the boundary from 5 to 10 both ways, so an area of 25 is left. It can
    // overshoot only to the right and at the top, hence the two upper limits in the loop.
    const ZcGePoint3d square[4] = {ZcGePoint3d(5, 5, 0), ZcGePoint3d(15, 5, 0),
                                   ZcGePoint3d(15, 15, 0), ZcGePoint3d(5, 15, 0)};
    geo().polygon(4, square);
    auto* pl = only<ZcDbPolyline>();
    ASSERT_NE(pl, nullptr);
    EXPECT_TRUE(pl->isClosed());
    double area = 0;
    const auto v = verticesOf(pl);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const ZcGePoint3d& a = v[i];
        const ZcGePoint3d& b = v[(i + 1) % v.size()];
        area += a.x * b.y - b.x * a.y;
        EXPECT_LE(a.x, 10 + 1e-9);
        EXPECT_LE(a.y, 10 + 1e-9);
    }
    EXPECT_NEAR(std::fabs(area) / 2, 25.0, 1e-6);
    // Wholly outside: nothing.
    const ZcGePoint3d away[3] = {ZcGePoint3d(20, 20, 0), ZcGePoint3d(30, 20, 0),
                                 ZcGePoint3d(20, 30, 0)};
    geo().polygon(3, away);
    EXPECT_EQ(captured().size(), 1u);
}

TEST_F(Capture, ClipBoundariesAreCheckedAndPopped) {
    ZcGiClipBoundary flat;
    flat.m_vNormal = ZcGeVector3d(0, 0, 0);
    flat.m_aptPoints = {ZcGePoint2d(0, 0), ZcGePoint2d(1, 1)};
    EXPECT_FALSE(geo().pushClipBoundary(&flat));
    ZcGiClipBoundary single;
    single.m_vNormal = ZcGeVector3d::kZAxis;
    single.m_aptPoints = {ZcGePoint2d(0, 0)};
    EXPECT_FALSE(geo().pushClipBoundary(&single));
    EXPECT_FALSE(geo().pushClipBoundary(nullptr));
    ASSERT_TRUE(clipTo(0, 0, 1, 1));
    geo().popClipBoundary();
    geo().popClipBoundary();  // nothing left: nothing happens
    // This line lies far outside the unit square that was pushed. Its capture shows that the
    // boundary is gone and that none of the three refused ones took hold.
    polyline({ZcGePoint3d(20, 5, 0), ZcGePoint3d(30, 5, 0)});
    EXPECT_EQ(captured().size(), 1u);
}

TEST_F(Capture, TheClipContourOfARectangleRunsRoundItsCorners) {
    ZcGiClipBoundary b;
    b.m_vNormal = ZcGeVector3d::kZAxis;
    b.m_ptPoint = ZcGePoint3d(0, 0, 3);
    b.m_aptPoints = {ZcGePoint2d(4, 5), ZcGePoint2d(1, 2)};
    // The corners are given largest first, yet the contour starts at the smallest one, goes up in
    // y before x and repeats its first point to close, hence 5 points. The height of 3 comes from
    // m_ptPoint.
    const ZcGePolyline3d contour = TqGiWorldGeometry::clipContour(b);
    ASSERT_EQ(contour.numFitPoints(), 5);
    const ZcGePoint3d expected[5] = {ZcGePoint3d(1, 2, 3), ZcGePoint3d(1, 5, 3),
                                     ZcGePoint3d(4, 5, 3), ZcGePoint3d(4, 2, 3),
                                     ZcGePoint3d(1, 2, 3)};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(contour.fitPointAt(i).isEqualTo(expected[i])) << i;
}

TEST_F(Capture, CirclesAgainstABoundary) {
    ASSERT_TRUE(clipTo(0, 0, 10, 10));
    struct Case {
        ZcGePoint3d centre;
        double radius;
        bool kept;
    };
    const Case cases[] = {
        {ZcGePoint3d(5, 5, 0), 2, true},     // wholly inside
        {ZcGePoint3d(5, 5, 0), 6, false},    // centre inside, crossing the edges
        {ZcGePoint3d(11, 5, 0), 2, true},    // centre outside, crossing: kept whole
        {ZcGePoint3d(20, 20, 0), 2, false},  // wholly outside
    };
    std::size_t expected = 0;
    for (const Case& c : cases) {
        geo().circle(c.centre, c.radius, ZcGeVector3d::kZAxis);
        // Captures pile up over the cases, so the count is a running one: 1, 1, 2, 2.
        expected += c.kept ? 1 : 0;
        EXPECT_EQ(captured().size(), expected) << c.centre.x << " " << c.radius;
    }
}

TEST_F(Capture, ALightweightPolylineAndADrawableAreClonedWhole) {
    ASSERT_TRUE(clipTo(0, 0, 1, 1));
    ZcDbPolyline source;
    source.addVertexAt(0, ZcGePoint2d(0, 0));
    source.addVertexAt(1, ZcGePoint2d(50, 0), 0.5);
    source.addVertexAt(2, ZcGePoint2d(50, 50));
    // The boundary of 1 by 1 leaves this polyline uncut, and the two trailing arguments do not
    // narrow it: all three vertices arrive, along with the bulge at index 1.
    EXPECT_FALSE(geo().pline(source, 1, 1));
    // Pushed after the polyline was drawn, so it lifts only the line, whose end goes from (100, 0,
    // 0) to (100, 0, 7). The boundary does not shorten the line either.
    geo().pushModelTransform(ZcGeVector3d(0, 0, 7));
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0));
    EXPECT_FALSE(geo().draw(&line));
    // A null drawable is accepted and adds nothing, so the count stays at 2.
    EXPECT_FALSE(geo().draw(nullptr));
    auto all = captured();
    ASSERT_EQ(all.size(), 2u);
    auto* pl = ZcDbPolyline::cast(all[0]);
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->numVerts(), 3u);
    double b = 0;
    pl->getBulgeAt(1, b);
    EXPECT_EQ(b, 0.5);
    auto* moved = ZcDbLine::cast(all[1]);
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, &line);
    EXPECT_TRUE(moved->endPoint().isEqualTo(ZcGePoint3d(100, 0, 7)));
}

// An entity of the system that explodes through the recorder.
class Marker : public TqDbEntity {
public:
    ZcGePoint3d at{10, 20, 0};

protected:
    // The colour is set ahead of the primitives it applies to, so the circle and the cross take 1
    // and the label takes 5. The order of the calls is also the order of the parts after an
    // explode.
    bool subWorldDraw(ZcGiWorldDraw* mode) override {
        ZcGiWorldGeometry& g = mode->geometry();
        mode->subEntityTraits().setColor(1);
        g.circle(at, 2.0, ZcGeVector3d::kZAxis);
        const ZcGePoint3d cross[2] = {at - ZcGeVector3d(3, 0, 0), at + ZcGeVector3d(3, 0, 0)};
        g.polyline(2, cross);
        mode->subEntityTraits().setColor(5);
        g.text(at + ZcGeVector3d(3, 1, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, 1.5, 1.0,
               0.0, L"ПК1");
        return true;
    }
    // Explodes by drawing itself into a local recorder and handing the captures to the caller, who
    // then owns them. The cast is needed because worldDraw is not const, and it does no harm since
    // subWorldDraw changes no member.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override {
        TqGiWorldDraw recorder(this);
        const_cast<Marker*>(this)->worldDraw(&recorder);
        recorder.entityArray(entitySet);
        return Zcad::eOk;
    }
};

TEST_F(Capture, AnEntityExplodesThroughTheRecorderAndDrawsTheSame) {
    Marker marker;
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(marker.explode(parts), Zcad::eOk);
    ASSERT_EQ(parts.length(), 3);
    auto* circle = ZcDbCircle::cast(static_cast<ZcDbEntity*>(parts[0]));
    auto* cross = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(parts[1]));
    auto* label = ZcDbText::cast(static_cast<ZcDbEntity*>(parts[2]));
    ASSERT_TRUE(circle && cross && label);
    EXPECT_EQ(circle->colorIndex(), 1);
    EXPECT_EQ(label->colorIndex(), 5);
    std::vector<const ZcDbEntity*> entities;
    for (void* p : parts) entities.push_back(static_cast<const ZcDbEntity*>(p));
    const std::string svg = tqheadless::renderSvg(entities);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // The circle and the cross in red, the label in blue.
    std::size_t red = 0;
    for (std::size_t at = svg.find("stroke=\"#ff0000\""); at != std::string::npos;
         at = svg.find("stroke=\"#ff0000\"", at + 1))
        ++red;
    // One stroke for the circle and one for the cross. The label is painted with a fill, so it is
    // not counted.
    EXPECT_EQ(red, 2u) << svg;
    // The cross's bar from (7, 20) to (13, 20), written in the picture's
    // pixels.
    dozuvtest::SvgWorld world;
    // Recovers the mapping between the picture's pixels and drawing units, so that path points can
    // be compared with the coordinates the entity was drawn with.
    ASSERT_TRUE(dozuvtest::svgWorld(svg, world)) << svg;
    const std::regex path("<path d=\"([^\"]*)\" stroke=\"#ff0000\"");
    int bars = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), path), end; it != end; ++it) {
        const auto points = dozuvtest::svgPathPoints((*it)[1], world);
        // Only a path of exactly two points with both ends in place counts as the bar, so the
        // circle's red outline is passed over.
        if (points.size() == 2 && std::abs(points[0].first - 7) < 1e-9 &&
            std::abs(points[0].second - 20) < 1e-9 && std::abs(points[1].first - 13) < 1e-9 &&
            std::abs(points[1].second - 20) < 1e-9)
            ++bars;
    }
    EXPECT_EQ(bars, 1) << svg;
    // The label in blue, its first glyph at the text's start.
    const std::string blue = "fill=\"#0000ff\" x=\"0 ";
    // The search for the label's text starts from this position, so text that came before the blue
    // fill would not satisfy it.
    const std::size_t at = svg.find(blue);
    ASSERT_NE(at, std::string::npos) << svg;
    EXPECT_NE(svg.find(">ПК1</text>", at), std::string::npos) << svg.substr(at);
    // These parts came from explode and never entered the fixture's recorder, so TearDown does not
    // know them.
    for (void* p : parts) delete static_cast<ZcDbEntity*>(p);
}

}  // namespace

// The serialisable polylines: kinds, archive layouts, damaged counts,
// editing, step distances and conversions to and from host polylines.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "records_testing.h"
#include "tqmathematics/tqgepolyline.h"
#include "tqmathematics/tqgepolyline2d.h"
#include "tqmathematics/tqgepolyline2dwitharc.h"
#include "tqmathematics/tqgepolyline3d.h"
#include "tqmathematics/tqgepolyline3dwitharc.h"
#include "zrx/db.h"

using namespace recordstest;

namespace {
// Both are stored unchanged; the loads below turn the NaN z and the infinite bulge into 0.
constexpr double kNaNPolyline = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfPolyline = std::numeric_limits<double>::infinity();
}  // namespace

TEST(RecordsPolyline, TypeTellsTheKindWithArcsBeforeTheirBases) {
    TqGePolyline base;
    TqGePolyline2d plan;
    TqGePolyline2dWithArc planArcs;
    TqGePolyline3d spatial;
    TqGePolyline3dWithArc spatialArcs;
    // The numbers follow no class order: spatial 0, plan 1, base 2, spatial with arcs 3, plan with
    // arcs 4. An arc kind must answer its own number, not that of the plain kind.
    EXPECT_EQ(spatialArcs.GetType(), 3);
    EXPECT_EQ(planArcs.GetType(), 4);
    EXPECT_EQ(plan.GetType(), 1);
    EXPECT_EQ(spatial.GetType(), 0);
    EXPECT_EQ(base.GetType(), 2);
    EXPECT_EQ(base.GetCount(), 0);
    EXPECT_EQ(base.IsClosed(), 0);
    // With no vertices to look up, the base answers the origin for an index instead of failing.
    EXPECT_EQ(base.GetPoint3dAt(3), TqGePoint3d(0, 0, 0));
    EXPECT_EQ(base.GetAcDbEntity(), nullptr);
    // The base writes no bytes, not even the closed flag or a count that the other kinds begin
    // with.
    EXPECT_TRUE(archiveOf(base).empty());
}

TEST(RecordsPolyline, PlanArchiveIsClosedElevationCountAndVertices) {
    TqGePolyline2d pl;
    pl.Add(1, 2);
    pl.Add(TqGePoint2d(3, 4));
    // Add answers the index of the new vertex, so the third one gives 2.
    EXPECT_EQ(pl.Add(5, 6), 2);
    pl.SetClosed(1);
    pl.SetElevation(7.5);
    Bytes expected;
    putInt(expected, 1);
    putDouble(expected, 7.5);
    putInt(expected, 3);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) putDouble(expected, v);
    const Bytes bytes = archiveOf(pl);
    // Flag 4, elevation 8, count 4 and three vertices of 16 make 64 bytes. The elevation is stored
    // once for the whole polyline, so a vertex needs only x and y.
    EXPECT_EQ(bytes.size(), 4u + 8 + 4 + 3 * 16);
    EXPECT_EQ(bytes, expected);
    // Reading the plain kind's bytes into the arc kind shows that both share one layout: if the
    // arc kind expected bulges after the vertices, this load would run past the end.
    TqGePolyline2dWithArc back;
    loadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.IsClosed(), 1);
    EXPECT_EQ(back.GetElevation(), 7.5);
    EXPECT_EQ(back.GetPoint3dAt(2), TqGePoint3d(5, 6, 7.5));
}

TEST(RecordsPolyline, SpatialArchiveReadsANonFiniteZAsZero) {
    TqGePolyline3d pl;
    pl.Add(1, 2, kNaNPolyline);
    pl.Add(TqGePoint3d(3, 4, 5));
    Bytes expected;
    // Unlike the plan layout, no elevation stands between the closed flag and the count, since the
    // vertices carry their own z.
    putInt(expected, 0);
    putInt(expected, 2);
    for (double v : {1.0, 2.0, kNaNPolyline, 3.0, 4.0, 5.0}) putDouble(expected, v);
    const Bytes bytes = archiveOf(pl);
    // Comparing bytes works even with a NaN inside. It also shows that storing leaves the NaN
    // alone and that the replacement happens on loading.
    EXPECT_EQ(bytes, expected);
    TqGePolyline3d back;
    loadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 2);
    // Only the z is replaced; the x and y of the same vertex survive.
    EXPECT_EQ(back[0], TqGePoint3d(1, 2, 0));
    EXPECT_EQ(back.GetAt(1), TqGePoint3d(3, 4, 5));
}

TEST(RecordsPolyline, ArcKindArchiveAddsDistancesAndBulges) {
    TqGePolyline3dWithArc pl;
    pl.Add(1, 2, 3, 0.5);
    pl.Add(TqGePoint3d(4, 5, 6), kInfPolyline);
    pl.SetClosed(1);
    // Only the line distance is set, so the arc distance in the archive shows its initial value.
    pl.SetLineDist(3);
    Bytes expected;
    putInt(expected, 1);
    putInt(expected, 2);
    for (double v : {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}) putDouble(expected, v);
    putDouble(expected, 5.0);  // arc distance, initially 5
    putDouble(expected, 3.0);
    // The bulges have a count of their own, apart from the vertex count, because the two lists can
    // differ in length.
    putInt(expected, 2);
    putDouble(expected, 0.5);
    putDouble(expected, kInfPolyline);
    const Bytes bytes = archiveOf(pl);
    EXPECT_EQ(bytes, expected);
    TqGePolyline3dWithArc back;
    loadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetBulgeAt(0), 0.5);
    EXPECT_EQ(back.GetBulgeAt(1), 0.0);  // not finite
    EXPECT_EQ(back.GetArcDist(), 5.0);
    EXPECT_EQ(back.GetLineDist(), 3.0);
    EXPECT_EQ(back.IsClosed(), 1);
}

TEST(RecordsPolyline, DistancesOnLoadAreNotClamped) {
    // An open polyline without vertices, an arc distance of 0.01, a line distance of -50000 and no
    // bulges. The setters would turn these distances into 0.1 and 10000; loading stores them as
    // they are.
    Bytes bytes;
    putInt(bytes, 0);
    putInt(bytes, 0);
    putDouble(bytes, 0.01);
    putDouble(bytes, -50000);
    putInt(bytes, 0);
    TqGePolyline3dWithArc back;
    loadBytes(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.GetArcDist(), 0.01);
    EXPECT_EQ(back.GetLineDist(), -50000);
}

// A count that promises more records than the archive holds is reading past
// the end: refused with the end-of-file exception before anything is
// allocated, whatever its size.
TEST(RecordsPolyline, CountBeyondTheBytesLeftIsRefused) {
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(CArchive&)> read;
    };
    TqGePolyline2d plan;
    TqGePolyline3d spatial;
    TqGePolyline3dWithArc arcs;
    Bytes planBytes, spatialBytes, arcBytes;
    putInt(planBytes, 0);
    putDouble(planBytes, 0);
    // At 16 bytes a vertex this promises nearly 32 GiB, and a size computed in 32 bits would
    // overflow, so the check against the bytes left must not rely on such a product.
    putInt(planBytes, 0x7FFFFFFF);
    putInt(spatialBytes, 0);
    putInt(spatialBytes, 2);  // two vertices promised, one there
    for (double v : {1.0, 2.0, 3.0}) putDouble(spatialBytes, v);
    // Flag, vertex count and both distances are valid here, so the load gets as far as the bulge
    // count before it is refused.
    putInt(arcBytes, 0);
    putInt(arcBytes, 0);
    putDouble(arcBytes, 5);
    putDouble(arcBytes, 0);
    putInt(arcBytes, 100000000);
    const Case cases[] = {
        {"plan", planBytes, [&](CArchive& ar) { plan.Serialize(ar); }},
        {"spatial", spatialBytes, [&](CArchive& ar) { spatial.Serialize(ar); }},
        {"bulges", arcBytes, [&](CArchive& ar) { arcs.Serialize(ar); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            loadBytes(c.bytes, c.read);
            ADD_FAILURE() << "accepted";
        } catch (CArchiveException* e) {
            EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
            e->Delete();
        }
    }
    // The polylines are declared outside the loop so that they can be inspected after the refusal:
    // none of the promised records may appear in them.
    EXPECT_EQ(plan.GetCount(), 0);
    EXPECT_EQ(spatial.GetCount(), 0);
    EXPECT_EQ(arcs.GetBulgeCount(), 0);
}

namespace {
// A kind that overrides the six operations the arc kind adds, noting each call.
class NotingArcPolyline : public TqGePolyline3dWithArc {
public:
    std::vector<std::string> calls;
    void SetAt(int i, const TqGePoint3d& p, double b) override {
        calls.push_back("SetAt");
        // The qualified call runs the base version directly; an unqualified one would come back to
        // this override without end. The other overrides forward in the same way.
        TqGePolyline3dWithArc::SetAt(i, p, b);
    }
    void SetPointAt(int i, const TqGePoint3d& p) override {
        calls.push_back("SetPointAt");
        TqGePolyline3dWithArc::SetPointAt(i, p);
    }
    void SetBulgeAt(int i, double b) override {
        calls.push_back("SetBulgeAt");
        TqGePolyline3dWithArc::SetBulgeAt(i, b);
    }
    // A const method cannot append to calls, so this override shows itself by adding 100 to the
    // result.
    double GetBulgeAt(int i) const override { return 100 + TqGePolyline3dWithArc::GetBulgeAt(i); }
    int Add(const TqGePoint3d& p, double b) override {
        calls.push_back("AddPoint");
        return TqGePolyline3dWithArc::Add(p, b);
    }
    int Add(double x, double y, double z, double b) override {
        calls.push_back("AddXYZ");
        return TqGePolyline3dWithArc::Add(x, y, z, b);
    }
};
}  // namespace

TEST(RecordsPolyline, TheArcKindsOwnOperationsAreVirtual) {
    NotingArcPolyline noting;
    // The calls go through a reference to the base, so a method that was not virtual would bypass
    // its override and leave no note.
    TqGePolyline3dWithArc& base = noting;
    EXPECT_EQ(base.Add(TqGePoint3d(1, 2, 3), 0.5), 0);
    EXPECT_EQ(base.Add(4, 5, 6, -0.25), 1);
    base.SetAt(0, TqGePoint3d(7, 8, 9), 0.75);
    base.SetPointAt(1, TqGePoint3d(0, 0, 1));
    base.SetBulgeAt(1, 0.125);
    // The stored 0.75 plus the 100 of the override.
    EXPECT_EQ(base.GetBulgeAt(0), 100.75);
    EXPECT_EQ(base.GetBulgeAt(1), 100.125);
    // The coordinate form appends through the point form, also overridden.
    const std::vector<std::string> expected{"AddPoint", "AddXYZ",     "AddPoint",
                                            "SetAt",    "SetPointAt", "SetBulgeAt"};
    // Two Add calls leave three notes. SetAt leaves only its own, so the base SetAt does not go
    // through the virtual SetPointAt or SetBulgeAt.
    EXPECT_EQ(noting.calls, expected);
    EXPECT_EQ(base.GetAt(0), TqGePoint3d(7, 8, 9));
    EXPECT_EQ(base.GetAt(1), TqGePoint3d(0, 0, 1));
}

TEST(RecordsPolyline, NegativeCountsReadAsNone) {
    Bytes bytes;
    putInt(bytes, 1);
    putDouble(bytes, 2.5);
    putInt(bytes, -3);
    // Starting with a size of 4 gives the load old vertices to drop, so the count of 0 below
    // cannot simply be left over from an empty object.
    TqGePolyline2d pl(4);
    loadBytes(bytes, [&](CArchive& ar) { pl.Serialize(ar); });
    EXPECT_EQ(pl.GetCount(), 0);
    EXPECT_EQ(pl.GetElevation(), 2.5);
}

TEST(RecordsPolyline, StepDistancesAreStoredAsMagnitudesWithinBounds) {
    // The sign is dropped first, then the value is brought into 0.1 to 10000: -0.05 becomes 0.05
    // and then 0.1, -20000 becomes 20000 and then 10000. Zero is the exception and stays 0 rather
    // than rising to 0.1.
    const struct {
        double given, stored;
    } cases[] = {{-0.05, 0.1}, {0, 0},  {-20000, 10000}, {3, 3},
                 {0.1, 0.1},   {-7, 7}, {10000, 10000}};
    for (const auto& c : cases) {
        TqGePolyline3dWithArc pl;
        pl.SetArcDist(c.given);
        pl.SetLineDist(c.given);
        EXPECT_EQ(pl.GetArcDist(), c.stored) << c.given;
        EXPECT_EQ(pl.GetLineDist(), c.stored) << c.given;
    }
}

TEST(RecordsPolyline, RemovalOutsideTheRangeChangesNothing) {
    // The size constructor creates vertices and bulges together, so the two counts start equal.
    TqGePolyline3dWithArc pl(3);
    EXPECT_EQ(pl.GetCount(), 3);
    EXPECT_EQ(pl.GetBulgeCount(), 3);
    pl.SetAt(0, TqGePoint3d(1, 1, 1), 0.1);
    pl.SetAt(1, TqGePoint3d(2, 2, 2), 0.2);
    pl.SetAt(2, TqGePoint3d(3, 3, 3), 0.3);
    // -1 and 3 are the nearest indexes outside the valid 0 to 2.
    pl.RemoveAt(-1);
    pl.RemoveAt(3);
    EXPECT_EQ(pl.GetCount(), 3);
    pl.RemoveAt(1);
    EXPECT_EQ(pl.GetCount(), 2);
    // The bulge 0.2 left together with its vertex, so 0.3 moved from index 2 to 1. If only the
    // vertex went, later bulges would belong to the wrong segments.
    EXPECT_EQ(pl.GetBulgeAt(1), 0.3);
    pl.RemoveFirst();
    EXPECT_EQ(pl.GetPoint3dAt(0), TqGePoint3d(3, 3, 3));
    pl.RemoveLast();
    // The list is already empty here, so this call and the next must do nothing.
    pl.RemoveLast();
    pl.RemoveFirst();
    EXPECT_EQ(pl.GetCount(), 0);
    EXPECT_EQ(pl.GetBulgeCount(), 0);
    // A negative size is taken as 0.
    TqGePolyline2d plan(-2);
    EXPECT_EQ(plan.GetCount(), 0);
    plan.RemoveFirst();
    plan.RemoveAt(0);
    EXPECT_EQ(plan.GetCount(), 0);
}

TEST(RecordsPolyline, CopiesTakeEverything) {
    TqGePolyline3dWithArc pl;
    pl.Add(1, 2, 3, 0.5);
    pl.SetClosed(1);
    pl.SetArcDist(7);
    // Construction and assignment are separate paths, so both copies are checked for vertex,
    // bulge, closed flag and arc distance.
    TqGePolyline3dWithArc copy(pl);
    TqGePolyline3dWithArc assigned;
    assigned = pl;
    for (const TqGePolyline3dWithArc* p : {&copy, &assigned}) {
        EXPECT_EQ(p->GetCount(), 1);
        EXPECT_EQ(p->GetBulgeAt(0), 0.5);
        EXPECT_EQ(p->IsClosed(), 1);
        EXPECT_EQ(p->GetArcDist(), 7);
    }
    TqGePolyline2d plan;
    plan.Add(1, 2);
    plan.SetElevation(4);
    TqGePolyline2d planCopy = plan;
    // The z of 4 comes from the elevation, which shows that it was copied along with the vertices.
    EXPECT_EQ(planCopy.GetPoint3dAt(0), TqGePoint3d(1, 2, 4));
}

TEST(RecordsPolyline, FromHostLightweightPolyline) {
    ZcDbPolyline host;
    host.addVertexAt(0, ZcGePoint2d(0, 0), 0.0);
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means 180 degrees, here from
    // (10, 0) to (10, 10).
    host.addVertexAt(1, ZcGePoint2d(10, 0), 1.0);  // a half circle
    host.addVertexAt(2, ZcGePoint2d(10, 10), 0.0);
    host.setElevation(4);
    host.setClosed(true);

    TqGePolyline2d plan;
    plan.ConvertFromPolyline(&host);
    // The arc is not divided into steps: its two end vertices stay, and the plan kind keeps just
    // the straight chord between them.
    EXPECT_EQ(plan.GetCount(), 3);
    EXPECT_EQ(plan.GetElevation(), 4);
    EXPECT_EQ(plan.IsClosed(), 1);
    EXPECT_EQ(plan[1], TqGePoint2d(10, 0));

    TqGePolyline3d spatial;
    spatial.ConvertFromPolyline(&host);
    EXPECT_EQ(spatial.GetCount(), 3);
    // The host's vertices are 2D, so z is filled in from its elevation of 4.
    EXPECT_EQ(spatial[2], TqGePoint3d(10, 10, 4));

    TqGePolyline3dWithArc arcs;
    arcs.ConvertFromPolyline(&host);
    EXPECT_EQ(arcs.GetCount(), 3);
    EXPECT_EQ(arcs.GetBulgeAt(1), 1.0);
    EXPECT_EQ(arcs[2], TqGePoint3d(10, 10, 4));
    EXPECT_EQ(arcs.IsClosed(), 1);
}

TEST(RecordsPolyline, ToHostLightweightPolylineKeepsShapeAndBulges) {
    TqGePolyline3dWithArc arcs;
    arcs.Add(0, 0, 5, 1.0);  // half circle of radius 5 to (10, 0)
    arcs.Add(10, 0, 6, 0.0);
    // The caller owns the new host object, hence the unique_ptr here and around the later results.
    std::unique_ptr<ZcDbPolyline> host(arcs.GetAcDbPolyline());
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->numVerts(), 2u);
    // The vertices lie at z 5 and 6, but neither reaches the host polyline, whose single elevation
    // is 0.
    EXPECT_EQ(host->elevation(), 0.0);
    double bulge = 0;
    host->getBulgeAt(0, bulge);
    EXPECT_EQ(bulge, 1.0);
    double length = 0, endParam = 0;
    host->getEndParam(endParam);
    // The distance at the end parameter is the length of the whole curve: about 15.708 for the
    // half circle, where a straight segment would give 10.
    host->getDistAtParam(endParam, length);
    EXPECT_NEAR(length, M_PI * 5, 1e-9);  // the bulge made a real arc

    TqGePolyline2d plan;
    plan.Add(0, 0);
    plan.Add(3, 4);
    plan.SetElevation(2);
    plan.SetClosed(1);
    std::unique_ptr<ZcDbPolyline> planHost(plan.GetAcDbPolyline());
    ASSERT_NE(planHost, nullptr);
    EXPECT_EQ(planHost->elevation(), 2.0);
    EXPECT_TRUE(planHost->isClosed());
    double w0 = 0, w1 = 0;
    planHost->getWidthsAt(1, w0, w1);
    // w0 started at 0, so the -1 was really read from the polyline: the conversion gives its
    // vertices this start width.
    EXPECT_EQ(w0, -1.0);
    std::unique_ptr<ZcDbEntity> entity(plan.GetAcDbEntity());
    EXPECT_NE(ZcDbPolyline::cast(entity.get()), nullptr);

    // Without vertices there is nothing to build, and the answer is null instead of an empty host
    // object, so callers have to test for it.
    EXPECT_EQ(TqGePolyline2d().GetAcDbPolyline(), nullptr);
    EXPECT_EQ(TqGePolyline3d().GetAcDbPolyline(), nullptr);
    EXPECT_EQ(TqGePolyline3d().GetAcDb3dPolyline(), nullptr);
}

TEST(RecordsPolyline, ArcKindWithMissingBulgesBuildsStraightSegments) {
    TqGePolyline3dWithArc arcs;
    arcs.Add(0, 0, 0, 0.5);
    // The bulge list now has one entry for two vertices, and the conversion must take the absent
    // one as 0 instead of reading past the list.
    arcs.Add(TqGePoint3d(10, 0, 0));  // point-only: no bulge
    std::unique_ptr<ZcDbPolyline> host(arcs.GetAcDbPolyline());
    ASSERT_NE(host, nullptr);
    // Starts at 9 so that the 0 below can only come from the host.
    double bulge = 9;
    host->getBulgeAt(1, bulge);
    EXPECT_EQ(bulge, 0.0);
}

TEST(RecordsPolyline, ToAndFromHost3dPolyline) {
    TqGePolyline3d spatial;
    spatial.Add(0, 0, 0);
    spatial.Add(1, 2, 3);
    spatial.Add(4, 5, 6);
    spatial.SetClosed(1);
    std::unique_ptr<ZcDb3dPolyline> host(spatial.GetAcDb3dPolyline());
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->isClosed());
    ZcGePoint3dArray shape;
    host->getShapePoints(shape);
    // An ASSERT, because shape[1] is read next.
    ASSERT_EQ(shape.length(), 3);
    EXPECT_EQ(shape[1], ZcGePoint3d(1, 2, 3));
    std::unique_ptr<ZcDbEntity> entity(spatial.GetAcDbEntity());
    EXPECT_NE(ZcDb3dPolyline::cast(entity.get()), nullptr);

    TqGePolyline3d back;
    // Reading the host object back closes the circle: vertices, their z and the closed flag must
    // survive both directions.
    back.ConvertFrom3dPolyline(host.get());
    EXPECT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.IsClosed(), 1);
    EXPECT_EQ(back[2], TqGePoint3d(4, 5, 6));
}

TEST(RecordsPolyline, SplineFitHostPolylineKeepsFitVerticesOrEveryVertex) {
    ZcDb3dPolyline host;
    // One fit and one simple vertex among two control vertices, so the result shows which types a
    // conversion keeps.
    const struct {
        ZcGePoint3d p;
        ZcDb::Vertex3dType type;
    } vertices[] = {{{0, 0, 0}, ZcDb::k3dControlVertex},
                    {{1, 0, 0}, ZcDb::k3dFitVertex},
                    {{2, 1, 0}, ZcDb::k3dControlVertex},
                    {{3, 1, 1}, ZcDb::k3dSimpleVertex}};
    for (const auto& v : vertices) {
        auto* vertex = new ZcDb3dPolylineVertex(v.p);
        vertex->setVertexType(v.type);
        host.appendVertex(vertex);
    }
    TqGePolyline3d spatial;
    spatial.ConvertFrom3dPolyline(&host);
    // The plain kind drops the control vertices at (0,0,0) and (2,1,0), which steer the curve
    // without having to lie on it.
    ASSERT_EQ(spatial.GetCount(), 2);
    EXPECT_EQ(spatial[0], TqGePoint3d(1, 0, 0));
    EXPECT_EQ(spatial[1], TqGePoint3d(3, 1, 1));
    TqGePolyline3dWithArc arcs;
    arcs.ConvertFrom3dPolyline(&host);
    // The arc kind does not filter by type: the control vertices stay, and a bulge is added for
    // each of the four vertices.
    ASSERT_EQ(arcs.GetCount(), 4);
    EXPECT_EQ(arcs.GetBulgeCount(), 4);
    EXPECT_EQ(arcs[2], TqGePoint3d(2, 1, 0));
    EXPECT_EQ(arcs.GetBulgeAt(3), 0.0);
}

TEST(RecordsPolyline, FromPointArrays) {
    ZcArray<ZcGePoint3d> none;
    TqGePolyline2d plan;
    plan.Add(5, 5);
    plan.SetElevation(9);
    // An empty array still replaces the content: the vertex (5, 5) goes and the elevation falls
    // from 9 to 0.
    plan.ConvertFromPoint3dArray(none, 1);
    EXPECT_EQ(plan.GetCount(), 0);
    EXPECT_EQ(plan.GetElevation(), 0.0);
    ZcArray<ZcGePoint3d> pts;
    pts.append(ZcGePoint3d(1, 2, 3));
    pts.append(ZcGePoint3d(4, 5, 6));
    plan.ConvertFromPoint3dArray(pts, 0);
    // The elevation is the z of the first point, 3; the second point's 6 is lost, since a plan
    // polyline has only one height.
    EXPECT_EQ(plan.GetElevation(), 3.0);
    EXPECT_EQ(plan[1], TqGePoint2d(4, 5));
    ZcArray<ZcGePoint2d> pts2;
    pts2.append(ZcGePoint2d(7, 8));
    plan.ConvertFromPoint2dArray(pts2, 1.5, 1);
    // The new point is at index 0, so converting replaces the earlier vertices instead of
    // appending to them. The 2D points have no z, so the elevation is passed in.
    EXPECT_EQ(plan.GetPoint3dAt(0), TqGePoint3d(7, 8, 1.5));
    EXPECT_EQ(plan.IsClosed(), 1);
    TqGePolyline3dWithArc arcs;
    arcs.ConvertFromPoint3dArray(pts, 1);
    // Points bring no bulges, so zeros are filled in to keep the two lists the same length.
    EXPECT_EQ(arcs.GetBulgeCount(), 2);
    EXPECT_EQ(arcs.GetBulgeAt(1), 0.0);
    EXPECT_EQ(arcs[1], TqGePoint3d(4, 5, 6));
}

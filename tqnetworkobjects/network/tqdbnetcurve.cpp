// The network as a host curve: the working polyline through the nodes'
// connection points, the two parameter conversions and the curve queries
// answered through it.
#include <algorithm>
#include <cmath>
#include <memory>

#include "../internal/tqntworkingpolyline.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "zrx/ge/zcgematrix3d.h"

namespace {

// Presents the network to the host as a curve, although its geometry lives in a working polyline
// that holds extra vertices where a breaking node's connection points lie off the node. A network
// parameter counts nodes, its fraction being the share of the length to the next node; a working
// parameter counts working vertices. Queries take a lease on the working polyline, convert an
// incoming parameter with netCurveLocal, ask the polyline, and convert a resulting parameter back
// with netCurveGlobal. Points and distances need no conversion. Both conversions answer -1 for a
// parameter they cannot place.
constexpr double kNetCurveSamePoint = 1e-10;

// One working vertex as the build appends it.
struct NetCurveVertex {
    ZcGePoint2d point;
    double z = 0.0;
    double bulge = 0.0;
    // 1 for a node's own vertex, 0 for a connection point added beside it. The conversions find
    // the nodes again by these flags.
    int isNetworkVertex = 0;
};

// The working sequence of a network: vertices with elevations and bulges,
// and the pipe flag of every segment (one per vertex before the last is
// dropped).
template <typename Sink>
int netCurveBuild(const TqDbNet& net, Sink&& sink, ZcDbIntArray* vertexFlags,
                  ZcDbIntArray* pipeFlags) {
    // Both arrays are optional and are emptied first, so a caller may reuse them.
    if (vertexFlags) vertexFlags->removeAll();
    if (pipeFlags) pipeFlags->removeAll();
    const int n = net.numVerts();
    const ZcDbPolyline& plan = *net.polyline();
    // Counts the vertices made, to compare with the node count at the end: the result is 1 when no
    // connection point was added and 0 when the sequence is longer than the network.
    int made = 0;
    auto emit = [&](const ZcGePoint2d& point, double z, double bulge, int isVertex) {
        sink(NetCurveVertex{point, z, bulge, isVertex});
        if (vertexFlags) vertexFlags->append(isVertex);
        ++made;
    };
    auto pipe = [&](int flag) {
        if (pipeFlags) pipeFlags->append(flag);
    };
    for (int i = 0; i < n; ++i) {
        ZcGePoint2d p;
        plan.getPointAt(static_cast<unsigned>(i), p);
        double z = 0.0;
        net.getZInVertex(i, z);
        double bulge = 0.0;
        if (plan.getBulgeAt(static_cast<unsigned>(i), bulge) != Zcad::eOk) bulge = 0.0;
        TqDbVertex* node = net.vertex(i);
        // A missing node is treated like one that does not break the pipe: one vertex, with the
        // span's bulge.
        if (!node || !node->isBreakEntity()) {
            emit(p, z, bulge, 1);
            pipe(1);
            continue;
        }
        const ZcGePoint3d in3 = node->pointConnectSegment(0);
        const ZcGePoint3d out3 = node->pointConnectSegment(1);
        const ZcGePoint2d in(in3.x, in3.y), out(out3.x, out3.y);
        // The first node has no incoming side, so the sequence always opens with the node itself.
        // A connection point on the node is skipped, as it would make a segment of no length.
        if (i > 0 && in.distanceTo(p) > kNetCurveSamePoint) {
            // The bulge is 0 because the way from the connection point to the node is straight,
            // and the 0 pipe flag marks that there is no pipe on it.
            emit(in, z, 0.0, 0);
            pipe(0);
        }
        if (i < n - 1 && out.distanceTo(p) > kNetCurveSamePoint) {
            // The span's bulge moves to the outgoing connection point, where the pipe really
            // starts; the node itself gets a straight segment without pipe. For three nodes with
            // such a break in the middle, the vertex flags are 1, 0, 1, 0, 1 and the pipe flags 1,
            // 0, 0, 1.
            emit(p, z, 0.0, 1);
            emit(out, z, bulge, 0);
            pipe(0);
            pipe(1);
        } else {
            emit(p, z, bulge, 1);
            pipe(1);
        }
    }
    // One flag was added per vertex, but the last vertex starts no segment.
    if (pipeFlags && pipeFlags->length() > 0) pipeFlags->removeLast();
    return made == n ? 1 : 0;
}

// The next network vertex after working vertex b, else the last working vertex.
int netCurveNextVertex(const ZcDbIntArray& vertexFlags, int b) {
    for (int k = b + 1; k < vertexFlags.length(); ++k)
        if (vertexFlags[k]) return k;
    return vertexFlags.length() - 1;
}

// The two conversions on a kept working polyline, by its index of network
// vertices: the same answers as the walks over the flags below.
double netCurveLocal(const TqDbNet& net, double param, const TqNtWorking& w) {
    const int n = net.numVerts();
    // The upper limit is the node count, since the last node has parameter n - 1. A single node
    // has no span to measure along.
    if (param < 0 || param >= n || n == 1) return -1.0;
    const int k = static_cast<int>(param);
    const int count = static_cast<int>(w.vertices.size());
    if (k >= count) return -1.0;
    const int b = w.vertices[static_cast<std::size_t>(k)];
    // On a node the answer is its working vertex, with no length measured. This also serves the
    // last node, which has no next one.
    if (param - k < 1e-10) return b;
    const int e =
        k + 1 < count ? w.vertices[static_cast<std::size_t>(k) + 1] : w.vertexFlags.length() - 1;
    // The length runs from node to node through any connection points between them. With nodes at
    // working vertices 2 and 4 and 10 units between them, network parameter 1.5 is the place 5
    // units past vertex 2.
    const double length = tqntWorkingDist(w.polyline, b, e);
    return tqntWorkingParamFrom(w.polyline, b, (param - k) * length);
}

double netCurveGlobal(const TqDbNet& net, double param, const TqNtWorking& w) {
    if (param < 0 || param >= w.vertexFlags.length() || net.numVerts() == 1) return -1.0;
    const int limit = std::min(static_cast<int>(param), w.vertexFlags.length() - 1);
    // Finds the last node at or before the parameter. With nodes at working vertices 0, 2 and 4
    // and a parameter of 3.4, the limit is 3 and the first entry above it is 4, so the node is
    // number 1, at vertex 2.
    const auto after = std::upper_bound(w.vertices.begin(), w.vertices.end(), limit);
    if (after == w.vertices.begin()) return -1.0;
    const int j = static_cast<int>(after - w.vertices.begin()) - 1;
    const int i = *(after - 1);
    const int e = after != w.vertices.end() ? *after : w.vertexFlags.length() - 1;
    const double length = tqntWorkingDist(w.polyline, i, e);
    // Avoids a division by zero. It is also the normal way out at the last node, where i and e are
    // the same vertex.
    if (std::fabs(length) < 1e-10) return j;
    // The inverse of netCurveLocal: 5 units past node 1 on a span of 10 gives 1.5.
    return j + tqntWorkingDist(w.polyline, i, param) / length;
}

}  // namespace

// Refills the given polyline with the sequence in 3D, each vertex at its node's elevation. The
// result is netCurveBuild's, so 0 means connection points were added, not that the build failed.
int TqDbNet::get3dPolyline(TqDb3dPolyline& working, ZcDbIntArray* vertexFlags,
                           ZcDbIntArray* pipeFlags) const {
    working.reset(0);
    return netCurveBuild(
        *this,
        [&](const NetCurveVertex& v) {
            working.addVertexAt(static_cast<int>(working.numVerts()),
                                ZcGePoint3d(v.point.x, v.point.y, v.z), v.bulge);
        },
        vertexFlags, pipeFlags);
}

// The same sequence in plan: elevations are dropped while the bulges and both flag arrays stay the
// same.
int TqDbNet::getPolyline(ZcDbPolyline& plan, ZcDbIntArray* vertexFlags,
                         ZcDbIntArray* pipeFlags) const {
    plan.reset(false, 0);
    return netCurveBuild(
        *this,
        [&](const NetCurveVertex& v) {
            plan.addVertexAt(plan.numVerts(), v.point, v.bulge, -1.0, -1.0, 0);
        },
        vertexFlags, pipeFlags);
}

// For callers that bring their own polyline and flags. The flags must come from the same build as
// the polyline, as positions in one are used as vertices of the other.
double TqDbNet::convertParamToLocal(double param, const TqDb3dPolyline& working,
                                    const ZcDbIntArray& vertexFlags, const ZcDbIntArray&) const {
    const int n = numVerts();
    if (param < 0 || param >= n || n == 1) return -1.0;
    const int k = static_cast<int>(param);
    int b = -1;
    for (int i = 0, counted = 0; i < vertexFlags.length(); ++i) {
        // Node k is the (k + 1)th flagged vertex: with flags 1, 0, 1, node 1 is found at working
        // vertex 2.
        if (vertexFlags[i] && ++counted == k + 1) {
            b = i;
            break;
        }
    }
    if (b < 0) return -1.0;
    if (param - k < 1e-10) return b;
    const int e = netCurveNextVertex(vertexFlags, b);
    const double length = tqntWorkingDist(working, b, e);
    return tqntWorkingParamFrom(working, b, (param - k) * length);
}

double TqDbNet::convertParamToLocal(double param) const {
    const TqNtWorkingLease w(*this);
    return netCurveLocal(*this, param, *w);
}

double TqDbNet::convertParamToGlobal(double param, const TqDb3dPolyline& working,
                                     const ZcDbIntArray& vertexFlags, const ZcDbIntArray&) const {
    if (param < 0 || param >= vertexFlags.length() || numVerts() == 1) return -1.0;
    int i = -1, j = -1;
    // Leaves in i the last node vertex at or before the parameter and in j that node's number. The
    // second bound keeps the walk inside the flags.
    for (int k = 0; k <= static_cast<int>(param) && k < vertexFlags.length(); ++k)
        if (vertexFlags[k]) {
            i = k;
            ++j;
        }
    if (i < 0) return -1.0;
    const int e = netCurveNextVertex(vertexFlags, i);
    const double length = tqntWorkingDist(working, i, e);
    if (std::fabs(length) < 1e-10) return j;
    return j + tqntWorkingDist(working, i, param) / length;
}

double TqDbNet::convertParamToGlobal(double param) const {
    const TqNtWorkingLease w(*this);
    return netCurveGlobal(*this, param, *w);
}

// ---- Host curve protocol

bool TqDbNet::isClosed() const {
    assertReadEnabled();
    return m_closed;
}

// Sets the stored flag alone; the nodes and the plan polyline stay as they are.
void TqDbNet::setClosed(bool closed) {
    assertWriteEnabled();
    m_closed = closed;
}

Zcad::ErrorStatus TqDbNet::getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    return w->polyline.getPlane(plane, planarity);
}

Zcad::ErrorStatus TqDbNet::getStartParam(double& param) const {
    assertReadEnabled();
    param = 0.0;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbNet::getEndParam(double& param) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    double end = 0.0;
    const Zcad::ErrorStatus es = w->polyline.getEndParam(end);
    // The working end lies on the last node, so it converts to n - 1: five working vertices for
    // three nodes end at 4, which becomes 2.
    if (es == Zcad::eOk) param = netCurveGlobal(*this, end, *w);
    return es;
}

// Read straight from the plan polyline. In plan this agrees with the working polyline, which
// begins at the first node and ends at the last one.
Zcad::ErrorStatus TqDbNet::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_plan.getStartPoint(point);
}

Zcad::ErrorStatus TqDbNet::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_plan.getEndPoint(point);
}

Zcad::ErrorStatus TqDbNet::getPointAtParam(double param, ZcGePoint3d& point) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    // A parameter outside the network becomes -1 here, which the polyline then refuses with its
    // own status.
    const double local = netCurveLocal(*this, param, *w);
    // Evaluated on its own segment; a parameter off the polyline gets the
    // polyline's own refusal.
    if (tqntWorkingPointAt(w->polyline, local, point)) return Zcad::eOk;
    return w->polyline.getPointAtParam(local, point);
}

Zcad::ErrorStatus TqDbNet::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    double local = 0.0;
    const Zcad::ErrorStatus es = w->polyline.getParamAtPoint(point, local);
    // The output is written on success alone; otherwise the caller's value stands.
    if (es == Zcad::eOk) param = netCurveGlobal(*this, local, *w);
    return es;
}

Zcad::ErrorStatus TqDbNet::getDistAtParam(double param, double& dist) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    // The distance runs along the working polyline, so it includes the stretches between a node
    // and its connection points. getParamAtDist measures the same way, which keeps the two inverse
    // to each other.
    return w->polyline.getDistAtParam(netCurveLocal(*this, param, *w), dist);
}

Zcad::ErrorStatus TqDbNet::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    double local = 0.0;
    const Zcad::ErrorStatus es = w->polyline.getParamAtDist(dist, local);
    if (es == Zcad::eOk) param = netCurveGlobal(*this, local, *w);
    return es;
}

Zcad::ErrorStatus TqDbNet::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    return w->polyline.getDistAtPoint(point, dist);
}

Zcad::ErrorStatus TqDbNet::getPointAtDist(double dist, ZcGePoint3d& point) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    return w->polyline.getPointAtDist(dist, point);
}

Zcad::ErrorStatus TqDbNet::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    // The vector is passed on as the working polyline gives it, so its length goes with the
    // working parameter, not the network's.
    return w->polyline.getFirstDeriv(netCurveLocal(*this, param, *w), deriv);
}

Zcad::ErrorStatus TqDbNet::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    return w->polyline.getFirstDeriv(point, deriv);
}

Zcad::ErrorStatus TqDbNet::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                             bool extend) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    return w->polyline.getClosestPointTo(given, closest, extend);
}

Zcad::ErrorStatus TqDbNet::getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d&,
                                             ZcGePoint3d& closest, bool extend) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    return w->polyline.getClosestPointTo(given, closest, extend);
}

Zcad::ErrorStatus TqDbNet::getSplitCurves(const ZcGeDoubleArray& params,
                                          ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    ZcGeDoubleArray local;
    // The parameters keep their order and number; one that cannot be converted goes on as -1,
    // leaving the polyline to judge it.
    for (int i = 0; i < params.length(); ++i) local.append(netCurveLocal(*this, params[i], *w));
    return w->polyline.getSplitCurves(local, curves);
}

Zcad::ErrorStatus TqDbNet::getSplitCurves(const ZcGePoint3dArray& points,
                                          ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    return w->polyline.getSplitCurves(points, curves);
}

Zcad::ErrorStatus TqDbNet::getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                             ZcDbCurve*& projected) const {
    assertReadEnabled();
    ZcDbPolyline twin;
    // A temporary plain polyline of the same sequence does the projection. The flags are not
    // needed here, hence the null arrays.
    getPolyline(twin, nullptr, nullptr);
    return twin.getProjectedCurve(plane, direction, projected);
}

Zcad::ErrorStatus TqDbNet::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                            ZcGePoint3dArray& points, ZcGsMarker,
                                            ZcGsMarker) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    // Another network crosses by its own working polyline's plan: the host
    // cannot measure a custom entity.
    if (const TqDbNet* net = TqDbNet::cast(entity)) {
        // The second lease has to last through the call, which reads both working polylines.
        const TqNtWorkingLease theirs(*net);
        return w->polyline.polyline()->intersectWith(theirs->polyline.polyline(), type, points);
    }
    // A working-type polyline is opened up to the host polyline it holds; another kind of entity
    // goes to the host as it is.
    const TqDb3dPolyline* other = TqDb3dPolyline::cast(entity);
    return w->polyline.polyline()->intersectWith(other ? other->polyline() : entity, type, points);
}

Zcad::ErrorStatus TqDbNet::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                            const ZcGePlane& plane, ZcGePoint3dArray& points,
                                            ZcGsMarker, ZcGsMarker) const {
    assertReadEnabled();
    const TqNtWorkingLease w(*this);
    // The same choice of operand as in the overload above, with the plane passed on to the host; a
    // change in one belongs in the other.
    if (const TqDbNet* net = TqDbNet::cast(entity)) {
        const TqNtWorkingLease theirs(*net);
        return w->polyline.polyline()->intersectWith(theirs->polyline.polyline(), type, plane,
                                                     points);
    }
    const TqDb3dPolyline* other = TqDb3dPolyline::cast(entity);
    return w->polyline.polyline()->intersectWith(other ? other->polyline() : entity, type, plane,
                                                 points);
}

Zcad::ErrorStatus TqDbNet::subTransformBy(const ZcGeMatrix3d& matrix) {
    assertWriteEnabled();
    // A blocked network refuses before its plan is touched, so the caller gets an error status and
    // unchanged geometry.
    if (isBlocked()) return Zcad::eOnLockedLayer;
    return m_plan.transformBy(matrix);
}

// Elevations along a network: stored pipe-bottom elevations at vertices and
// parameters (wells included), the pipe levels, ground elevations, grades,
// lengths and the profile points kept for outside modules.
#include <cmath>

#include "../internal/tqntworkingpolyline.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbnet.h"

namespace {

// This one tolerance decides both when a parameter counts as lying on a vertex and when two
// profile positions are the same entry.
constexpr double kNetElevationSame = 1e-10;

// The node's connection point in plan.
ZcGePoint2d netElevationConnection(TqDbVertex* node, int side) {
    // Side 1 is asked of the node at the start of a span and side 0 of the node at its end, as
    // getZInParam does; the height is dropped because the pipe is measured in plan.
    const ZcGePoint3d p = node->pointConnectSegment(side);
    return ZcGePoint2d(p.x, p.y);
}

// Moves the end of a pipe onto the node's outline where the straight pipe
// crosses it once.
void netElevationClip(TqDbVertex* node, const ZcGePoint2d& a, const ZcGePoint2d& b,
                      ZcGePoint2d& end) {
    // With no crossing, or more than one, the end keeps the value the caller gave it. The end may
    // be the same object as a or b, so it must be written only after the crossings are computed.
    ZcGePoint2dArray crossings;
    if (node->getIntersectPoint(a, b, 0.0, crossings) && crossings.length() == 1)
        end = crossings[0];
}

// Inserts or replaces (position within 1e-10) keeping the positions ordered.
void netElevationAddOrdered(ZcArray<ZcGePoint2d>& points, double position, double value) {
    // The whole list is searched for a match first, so adding a known position again overwrites
    // its value instead of creating a duplicate.
    for (int i = 0; i < points.length(); ++i)
        if (std::fabs(position - points[i].x) < kNetElevationSame) {
            points[i].y = value;
            return;
        }
    // The default is to append, which also covers an empty list. With positions 0, 5 and 10,
    // adding 7 stops at index 2 and gives 0, 5, 7, 10.
    int at = points.length();
    for (int i = 0; i < points.length(); ++i)
        if (position < points[i].x) {
            at = i;
            break;
        }
    points.insertAt(at, ZcGePoint2d(position, value));
}

// Replaces the target's vertices, closed flag and elevation vertex by vertex; its other properties
// are not touched here.
void netElevationCopyPolyline(const ZcDbPolyline& from, ZcDbPolyline& to) {
    to.reset(false, 0);
    for (unsigned i = 0; i < from.numVerts(); ++i) {
        ZcGePoint2d p;
        double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
        from.getPointAt(i, p);
        from.getBulgeAt(i, bulge);
        from.getWidthsAt(i, startWidth, endWidth);
        to.addVertexAt(i, p, bulge, startWidth, endWidth);
    }
    to.setClosed(from.isClosed());
    to.setElevation(from.elevation());
}

}  // namespace

// An inner vertex has two stored elevations, the end of the incoming pipe and the start of the
// outgoing one. The result is 1 only if they are exactly equal; otherwise z still holds the
// outgoing one. If one pipe ends at 101.5 and the next starts at 101.2, z is 101.2 and the result
// is 0.
int TqDbNet::getZInVertex(int index, double& z) const {
    const int n = numVerts();
    // Set before the checks, so a bad index leaves 0 in z rather than an old value.
    z = 0.0;
    if (n < 2 || index < 0 || index >= n || m_segments.length() < n - 1) return 0;
    if (index == 0) {
        z = m_segments[0]->zInStartOfSegment();
        return 1;
    }
    // The last vertex starts no segment, so its elevation comes from the end of the one before it.
    if (index == n - 1) {
        z = m_segments[n - 2]->zInEndOfSegment();
        return 1;
    }
    z = m_segments[index]->zInStartOfSegment();
    return m_segments[index - 1]->zInEndOfSegment() == z ? 1 : 0;
}

// Writes the same elevation to both pipes meeting at the vertex, which is the equality
// getZInVertex tests for. The first and last vertices have a pipe on one side only.
int TqDbNet::setZInVertex(int index, double z) {
    assertWriteEnabled();
    const int n = numVerts();
    if (n < 2 || index < 0 || index >= n || m_segments.length() < n - 1) return 0;
    if (index > 0) m_segments[index - 1]->setZInEndOfSegment(z);
    if (index < n - 1) m_segments[index]->setZInStartOfSegment(z);
    return 1;
}

// Between vertices, the elevation is interpolated along the straight pipe from wall to wall, not
// from vertex to vertex. Failures after the vertex case leave z as the caller passed it.
int TqDbNet::getZInParam(double param, double& z) const {
    const int n = numVerts();
    if (param < 0 || param >= n) return 0;
    const int k = static_cast<int>(param);
    // On a vertex the stored values answer directly, so a step between the two pipes there makes
    // this call return 0 as well.
    if (std::fabs(param - k) < kNetElevationSame) return getZInVertex(k, z);
    const TqDbSegmentInfo* run = segmentInfo(k);
    TqDbVertex* from = vertex(k);
    TqDbVertex* to = vertex(k + 1);
    if (!run || !from || !to) return 0;

    // One working polyline answers the point, its distance and the vertex's.
    const TqNtWorkingLease lease(*this);
    // These references point into what the lease holds, so they must not be used after it ends.
    const TqDb3dPolyline& working = lease->polyline;
    const ZcDbIntArray& vertexFlags = lease->vertexFlags;
    const ZcDbIntArray& pipeFlags = lease->pipeFlags;
    ZcGePoint3d q;
    // The working polyline has its own parameters, so both the point and vertex k are converted
    // before anything is measured on it; a negative result ends the call.
    const double local = convertParamToLocal(param, working, vertexFlags, pipeFlags);
    const double vertexLocal = convertParamToLocal(k, working, vertexFlags, pipeFlags);
    if (local < 0 || vertexLocal < 0 || !tqntWorkingPointAt(working, local, q)) return 0;
    // Plan distance from vertex k to the point along the network.
    const double fromVertex = tqntWorkingDist(working, static_cast<int>(vertexLocal), local);
    const ZcGePoint2d q2(q.x, q.y);

    ZcGePoint2d pk, pk1;
    getPointAt(k, pk);
    getPointAt(k + 1, pk1);
    ZcGePoint2d a = pk, b = pk1;
    const bool wellBefore = from->isKindOf(TqDbVertex::kShaft) != 0;
    const bool wellAfter = to->isKindOf(TqDbVertex::kShaft) != 0;
    // Inside a well the elevation is level: the pipe's start elevation in the well before it, its
    // end elevation in the well after it.
    if (wellBefore) {
        if (from->isPointInside(q2)) {
            z = run->zInStartOfSegment();
            return 1;
        }
        a = netElevationConnection(from, 1);
    }
    if (wellAfter) {
        if (to->isPointInside(q2)) {
            z = run->zInEndOfSegment();
            return 1;
        }
        b = netElevationConnection(to, 0);
    }
    // Both ends must already be at their connection points, since each clip needs the whole line.
    // The second clip works with the start the first may have moved.
    if (wellBefore) netElevationClip(from, a, b, a);
    if (wellAfter) netElevationClip(to, a, b, b);

    // The distance runs from vertex k but the pipe starts at a, so that offset is removed, and a
    // point before the pipe counts as its start. With vertices 12 apart and walls 1 from each, a
    // point 6 along gives e = 5, length = 10 and t = 0.5; between 100 and 99 that is 99.5.
    const double e = std::fmax(0.0, fromVertex - pk.distanceTo(a));
    const double length = a.distanceTo(b);
    // Along an arc the distance may exceed the chord from wall to wall: the
    // pipe has reached its end there, so its end elevation holds.
    const double t = length > 0 ? std::fmin(e / length, 1.0) : 0.0;
    z = run->zInStartOfSegment() + (run->zInEndOfSegment() - run->zInStartOfSegment()) * t;
    return 1;
}

// The point must lie on the network in plan; unlike segmentIndex, this does not fall back to the
// closest point.
int TqDbNet::getZInPoint(const ZcGePoint2d& point, double& z) const {
    double param = 0.0;
    if (getParamAtPoint(ZcGePoint3d(point.x, point.y, 0.0), param) != Zcad::eOk) return 0;
    return getZInParam(param, z);
}

// Returns -1 when neither the point nor its closest point on the network yields a parameter.
int TqDbNet::segmentIndex(const ZcGePoint3d& point) const {
    double param = 0.0;
    if (getParamAtPoint(point, param) != Zcad::eOk) {
        ZcGePoint3d closest;
        if (getClosestPointTo(point, closest, false) != Zcad::eOk) return -1;
        closest.z = 0.0;
        if (getParamAtPoint(closest, param) != Zcad::eOk) return -1;
    }
    // The last vertex starts no segment, so it belongs to the one before: with 4 vertices,
    // parameter 3 gives segment 2.
    int k = static_cast<int>(param);
    if (k == numVerts() - 1) k = numVerts() - 2;
    return k;
}

// Takes the stored elevation at the point and lets the segment there convert it to the requested
// type. At an inner vertex whose two pipes differ in elevation, getZInParam returns 0 and the
// result is kNoValue.
double TqDbNet::elevation(const ZcGePoint3d& point, TqNt::ElevationType type) const {
    const ZcGePoint3d flat(point.x, point.y, 0.0);
    double param = 0.0, z = 0.0;
    if (getParamAtPoint(flat, param) != Zcad::eOk || !getZInParam(param, z)) return TqNt::kNoValue;
    const TqDbSegmentInfo* run = segmentInfo(segmentIndex(flat));
    if (!run) return z;
    return run->elevationByType(z, type, 0);
}

double TqDbNet::elevation(double param, TqNt::ElevationType type) const {
    ZcGePoint3d point;
    if (getPointAtParam(param, point) != Zcad::eOk) return TqNt::kNoValue;
    return elevation(point, type);
}

// Segments are searched in order and the first match wins; a span without segment info is skipped.
TqDbCase* TqDbNet::findCase(int id) const {
    for (int span = 0; span < numVerts() - 1; ++span) {
        const TqDbSegmentInfo* run = segmentInfo(span);
        for (int i = 0; run && i < run->numberCases(); ++i)
            if (TqDbCase* casing = run->getCase(i);
                casing && casing->id() == static_cast<std::uint32_t>(id))
                return casing;
    }
    return nullptr;
}

TqDbCase* TqDbNet::findCase(const ZcGePoint3d& point) const {
    for (int span = 0; span < numVerts() - 1; ++span) {
        const TqDbSegmentInfo* run = segmentInfo(span);
        for (int i = 0; run && i < run->numberCases(); ++i)
            if (TqDbCase* casing = run->getCase(i); casing && casing->isInside(point))
                return casing;
    }
    return nullptr;
}

namespace {

// Top (sign 1) or bottom (-1) of the pipe at the point, or of the casing
// over it: its axis plus or minus half its outer diameter.
double netElevationEdge(const TqDbNet& net, const ZcGePoint3d& point, double param, bool useCasing,
                        int sign) {
    // Where no casing covers the point, the pipe's own edge is used. For a casing with axis 100
    // and outer diameter 0.6, the top is 100.3 and the bottom 99.7.
    if (useCasing) {
        if (const TqDbCase* casing = net.findCase(point))
            return net.elevation(param, TqNt::kElevationAxis) + sign * casing->diameterOuter() / 2;
    }
    return net.elevation(point, sign > 0 ? TqNt::kElevationTop : TqNt::kElevationBottom);
}

}  // namespace

double TqDbNet::elevationTop(double param, bool useCasing) const {
    ZcGePoint3d point;
    if (getPointAtParam(param, point) != Zcad::eOk) return TqNt::kNoValue;
    return netElevationEdge(*this, point, param, useCasing, 1);
}

double TqDbNet::elevationTop(const ZcGePoint3d& point, bool useCasing) const {
    double param = 0.0;
    if (getParamAtPoint(ZcGePoint3d(point.x, point.y, 0.0), param) != Zcad::eOk)
        return TqNt::kNoValue;
    return netElevationEdge(*this, point, param, useCasing, 1);
}

double TqDbNet::elevationBottom(double param, bool useCasing) const {
    ZcGePoint3d point;
    if (getPointAtParam(param, point) != Zcad::eOk) return TqNt::kNoValue;
    return netElevationEdge(*this, point, param, useCasing, -1);
}

double TqDbNet::elevationBottom(const ZcGePoint3d& point, bool useCasing) const {
    double param = 0.0;
    if (getParamAtPoint(ZcGePoint3d(point.x, point.y, 0.0), param) != Zcad::eOk)
        return TqNt::kNoValue;
    return netElevationEdge(*this, point, param, useCasing, -1);
}

// Only a self-flowing network has a tray elevation; others get kNoValue.
double TqDbNet::elevationTray(const ZcGePoint3d& point) const {
    assertReadEnabled();
    if (!m_selfFlowing) return TqNt::kNoValue;
    return elevation(point, TqNt::kElevationDefault);
}

double TqDbNet::elevationTray(double param) const {
    assertReadEnabled();
    if (!m_selfFlowing) return TqNt::kNoValue;
    ZcGePoint3d point;
    if (getPointAtParam(param, point) != Zcad::eOk) return TqNt::kNoValue;
    return elevation(point, TqNt::kElevationDefault);
}

namespace {

// A node value interpolated linearly between the nodes of the span.
template <typename Value>
double netElevationGround(const TqDbNet& net, double param, Value&& value) {
    // Parameters from 0 to n - 1 inclusive are accepted. With 100 at vertex 2 and 104 at vertex 3,
    // parameter 2.25 gives 101.
    const int n = net.numVerts();
    if (n == 0 || param < 0 || param > n - 1) return TqNt::kNoValue;
    if (n == 1) return value(net.vertex(0));
    int k = static_cast<int>(param);
    // The last vertex is treated as the end of the last span, so the fraction becomes 1 and its
    // own value results.
    if (k == n - 1) k = n - 2;
    const TqDbVertex* a = net.vertex(k);
    const TqDbVertex* b = net.vertex(k + 1);
    if (!a || !b) return TqNt::kNoValue;
    return value(a) + (value(b) - value(a)) * (param - k);
}

// The parameter of a point, else of the network's closest point to it.
bool netElevationParamNear(const TqDbNet& net, const ZcGePoint3d& point, double& param) {
    // Points off the network are therefore accepted for red and black elevations, while
    // elevation() gives kNoValue for them.
    if (net.getParamAtPoint(point, param) == Zcad::eOk) return true;
    ZcGePoint3d closest;
    if (net.getClosestPointTo(point, closest, false) != Zcad::eOk) return false;
    closest.z = 0.0;
    return net.getParamAtPoint(closest, param) == Zcad::eOk;
}

}  // namespace

double TqDbNet::elevationRed(double param) const {
    return netElevationGround(*this, param, [](const TqDbVertex* v) { return v->zRedTop(); });
}

double TqDbNet::elevationRed(const ZcGePoint3d& point) const {
    double param = 0.0;
    if (!netElevationParamNear(*this, point, param)) return TqNt::kNoValue;
    return elevationRed(param);
}

double TqDbNet::elevationBlack(double param) const {
    return netElevationGround(*this, param, [](const TqDbVertex* v) { return v->zBlackTop(); });
}

double TqDbNet::elevationBlack(const ZcGePoint3d& point) const {
    double param = 0.0;
    if (!netElevationParamNear(*this, point, param)) return TqNt::kNoValue;
    return elevationBlack(param);
}

// The grade is an angle in radians, positive when the segment rises in the network's direction. A
// drop of 0.5 over a plan length of 10 gives about -0.05, or +0.05 when direction() is false.
double TqDbNet::grade(const ZcGePoint3d& point) const {
    const int span = segmentIndex(point);
    const TqDbSegmentInfo* run = segmentInfo(span);
    ZcGePoint3d start, end;
    double bulge = 0.0;
    if (!run || !getSegment(span, start, end, bulge)) return TqNt::kNoValue;
    const double sign = direction() ? 1.0 : -1.0;
    return std::atan2(sign * (end.z - start.z), run->length2d());
}

double TqDbNet::grade(double param) const {
    ZcGePoint3d point;
    if (getPointAtParam(param, point) != Zcad::eOk) return TqNt::kNoValue;
    return grade(point);
}

double TqDbNet::length2d() const {
    double sum = 0.0;
    for (int i = 0; i < m_segments.length(); ++i) sum += m_segments[i]->length2d();
    return sum;
}

double TqDbNet::length3d() const {
    double sum = 0.0;
    for (int i = 0; i < m_segments.length(); ++i) sum += m_segments[i]->length3d();
    return sum;
}

// ---- Profile points

int TqDbNet::addPrfPoint(double position, double value, int set) {
    assertWriteEnabled();
    // A NaN position would fail every comparison in the ordered insert and land at the end of the
    // list, breaking its order.
    if (!std::isfinite(position) || !std::isfinite(value)) return 0;
    netElevationAddOrdered(set ? m_profilePoints1 : m_profilePoints0, position, value);
    return 1;
}

// Later points move down by one index, so removing several by index should go from the highest to
// the lowest.
int TqDbNet::removePrfPoint(int index, int set) {
    assertWriteEnabled();
    ZcArray<ZcGePoint2d>& points = set ? m_profilePoints1 : m_profilePoints0;
    if (index < 0 || index >= points.length()) return 0;
    points.removeAt(index);
    return 1;
}

int TqDbNet::getPrfPoint(int index, double& position, double& value, int set) const {
    const ZcArray<ZcGePoint2d>& points = set ? m_profilePoints1 : m_profilePoints0;
    if (index < 0 || index >= points.length()) return 0;
    position = points[index].x;
    value = points[index].y;
    return 1;
}

int TqDbNet::numberPrfPoints(int set) const {
    return (set ? m_profilePoints1 : m_profilePoints0).length();
}

// Clears both ordered sets; the view points have their own reset.
void TqDbNet::resetPrfPoints() {
    assertWriteEnabled();
    m_profilePoints0.removeAll();
    m_profilePoints1.removeAll();
}

// View points keep the order in which they were added and may repeat a position, unlike those of
// addPrfPoint.
int TqDbNet::addViewPrfPoint(double position, double value) {
    assertWriteEnabled();
    if (!std::isfinite(position) || !std::isfinite(value)) return 0;
    m_viewProfilePoints.append(ZcGePoint2d(position, value));
    return 1;
}

void TqDbNet::getViewPrfPoint(int index, double& position, double& value) const {
    // A bad index leaves both outputs unchanged and is not reported, so callers should check
    // against numberViewPrfPoints first.
    if (index < 0 || index >= m_viewProfilePoints.length()) return;
    position = m_viewProfilePoints[index].x;
    value = m_viewProfilePoints[index].y;
}

int TqDbNet::numberViewPrfPoints() const {
    return m_viewProfilePoints.length();
}

void TqDbNet::resetViewPrfPoints() {
    m_viewProfilePoints.removeAll();
}

void TqDbNet::getPrfSection(ZcDbPolyline& section) const {
    netElevationCopyPolyline(m_profileSection, section);
}

// The network keeps its own copy, so later changes to the caller's polyline do not reach it.
void TqDbNet::setPrfSection(const ZcDbPolyline& section) {
    netElevationCopyPolyline(section, m_profileSection);
}

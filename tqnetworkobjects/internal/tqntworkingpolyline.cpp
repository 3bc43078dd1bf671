/*
 * Converts between parameters, plan distances and points on a network's working polyline, and
 * lends that polyline out. A parameter k + f stands for the fraction f of segment k, so the
 * conversions need only the lengths of the segments they cross. The lease reuses the polyline kept
 * in the network or builds one and stores it there, even though the network is passed as const.
 */
#include "tqntworkingpolyline.h"

#include <algorithm>
#include <cmath>

namespace {

// The plan length of working segment k (straight or arc).
double workingSegmentLength(const ZcDbPolyline& plan, int k) {
    ZcGePoint2d a, b;
    double bulge = 0.0;
    // A segment whose ends cannot be read counts as zero length and adds nothing to the sums.
    if (plan.getPointAt(static_cast<unsigned>(k), a) != Zcad::eOk ||
        plan.getPointAt(static_cast<unsigned>(k + 1), b) != Zcad::eOk)
        return 0.0;
    plan.getBulgeAt(static_cast<unsigned>(k), bulge);
    const double chord = a.distanceTo(b);
    if (std::fabs(bulge) < 1e-10) return chord;
    const double angle = 4 * std::atan(std::fabs(bulge));
    // The bulge is the tangent of a quarter of the arc's angle. A bulge of 1 over a chord of 2
    // gives the angle pi and the length 2 * pi / 2 = pi, half of a unit circle.
    return chord * angle / (2 * std::sin(angle / 2));
}

}  // namespace

double tqntWorkingDist(const TqDb3dPolyline& working, int from, double to) {
    const ZcDbPolyline& plan = *working.polyline();
    const int last = static_cast<int>(plan.numVerts()) - 1;
    // From 1 to 3.25, segments 1 and 2 count whole and a quarter of segment 3 is added. The sum
    // runs forward only, so `to` must not lie before `from`.
    const int whole = std::min(static_cast<int>(to), last);
    double dist = 0.0;
    for (int k = from; k < whole; ++k) dist += workingSegmentLength(plan, k);
    if (whole < last && to > whole) dist += (to - whole) * workingSegmentLength(plan, whole);
    return dist;
}

double tqntWorkingParamFrom(const TqDb3dPolyline& working, int from, double dist) {
    const ZcDbPolyline& plan = *working.polyline();
    const int last = static_cast<int>(plan.numVerts()) - 1;
    for (int k = from; k < last; ++k) {
        const double length = workingSegmentLength(plan, k);
        // With segments of 10 and 20, a distance of 15 from vertex 0 leaves 5 for the second and
        // gives 1.25. A segment of no length answers its start instead of dividing by zero.
        if (dist <= length) return k + (length > 0 ? dist / length : 0.0);
        dist -= length;
    }
    return last;
}

bool tqntWorkingPointAt(const TqDb3dPolyline& working, double param, ZcGePoint3d& point) {
    const ZcDbPolyline& plan = *working.polyline();
    const int last = static_cast<int>(plan.numVerts()) - 1;
    // The negated comparison also refuses NaN, which `param < 0` would let through.
    if (last < 0 || !(param >= 0) || param > last) return false;
    // The last vertex is taken as the end of the last segment, with f = 1; a single vertex gives k
    // = 0.
    const int k = std::min(static_cast<int>(param), std::max(last - 1, 0));
    const double f = param - k;
    ZcGePoint2d a, b;
    plan.getPointAt(static_cast<unsigned>(k), a);
    ZcGePoint2d p = a;
    if (k < last) {
        plan.getPointAt(static_cast<unsigned>(k + 1), b);
        double bulge = 0.0;
        plan.getBulgeAt(static_cast<unsigned>(k), bulge);
        if (std::fabs(bulge) < 1e-10) {
            p = a + (b - a) * f;
        } else {
            // The centre lies off the chord's middle by half the chord times
            // (1 - bulge²) / (2 bulge), to the left for a positive bulge.
            const ZcGeVector2d chord = b - a;
            const ZcGeVector2d left(-chord.y, chord.x);
            const ZcGePoint2d centre = a + chord * 0.5 + left * ((1 - bulge * bulge) / (4 * bulge));
            // The turn keeps the bulge's sign, so a negative bulge runs clockwise.
            const double turn = 4 * std::atan(bulge) * f;
            const ZcGeVector2d r = a - centre;
            p = centre + ZcGeVector2d(r.x * std::cos(turn) - r.y * std::sin(turn),
                                      r.x * std::sin(turn) + r.y * std::cos(turn));
        }
    }
    point.set(p.x, p.y, working.elevationAtParam(param));
    return true;
}

TqNtWorkingLease::TqNtWorkingLease(const TqDbNet& net) : m_working(net.m_working) {
    if (m_working) return;
    auto built = std::make_shared<TqNtWorking>();
    net.get3dPolyline(built->polyline, &built->vertexFlags, &built->pipeFlags);
    built->vertices = tqntNetworkVertices(built->vertexFlags);
    // Stored only when complete, so a query made during the build never meets a half-filled
    // polyline.
    m_working = built;
    net.m_working = m_working;
}

std::vector<int> tqntNetworkVertices(const ZcDbIntArray& vertexFlags) {
    std::vector<int> vertices;
    vertices.reserve(static_cast<std::size_t>(vertexFlags.length()));
    // Flags 1, 0, 0, 1 give 0, 3: network vertex 1 is working vertex 3.
    for (int k = 0; k < vertexFlags.length(); ++k)
        if (vertexFlags[k]) vertices.push_back(k);
    return vertices;
}

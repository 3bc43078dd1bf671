#pragma once
// The geometry engine behind the host's built-in curves: a chain of pieces
// in world coordinates, each a straight piece, a conic piece (circular or
// elliptical arc, C + U cos t + V sin t) or a cubic Bezier piece, each
// covering a range of the curve's own (host) parameter. Every form is closed
// under affine maps, so projections and transforms keep the parameters.
#include <vector>

#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"

namespace zdbi {

struct CurvePiece {
    enum Kind { kLine, kConic, kCubic };
    Kind kind = kLine;
    // Host parameter range and the natural parameter range it maps to linearly.
    double p0 = 0.0, p1 = 0.0;
    double t0 = 0.0, t1 = 0.0;
    // Line: a + t u. Conic: a + u cos t + v sin t. Cubic: Bezier of c[0..3], t in [0, 1].
    ZcGePoint3d a;
    ZcGeVector3d u, v;
    ZcGePoint3d c[4];

    ZcGePoint3d pointAtNatural(double t) const;
    // Derivatives with respect to the natural parameter.
    ZcGeVector3d d1Natural(double t) const;
    ZcGeVector3d d2Natural(double t) const;
    double naturalOf(double p) const;
    double hostOf(double t) const;
    // dt/dp.
    double scale() const { return p1 == p0 ? 0.0 : (t1 - t0) / (p1 - p0); }
    // A conic whose axes are perpendicular and of one length.
    bool isCircular() const;
    double lengthNatural(double ta, double tb) const;
    // The natural parameter in [lo, hi] nearest to the point.
    double closestNatural(const ZcGePoint3d& point, double lo, double hi) const;
    void transformBy(const ZcGeMatrix3d& m);
};

// Which ends of a path may be extended when intersecting.
struct Extension {
    bool start = false;
    bool end = false;
};

class CurvePath {
public:
    std::vector<CurvePiece> pieces;
    bool closed = false;
    // A ray is unbounded above, a construction line both ways.
    bool unboundedStart = false;
    bool unboundedEnd = false;

    void addLine(const ZcGePoint3d& from, const ZcGePoint3d& to, double p0, double p1);
    // A line piece a + t u over host parameters p0..p1 with t = p.
    void addRay(const ZcGePoint3d& base, const ZcGeVector3d& unitDir, double p0, double p1);
    void addConic(const ZcGePoint3d& center, const ZcGeVector3d& u, const ZcGeVector3d& v,
                  double t0, double t1, double p0, double p1);
    void addCubic(const ZcGePoint3d& b0, const ZcGePoint3d& b1, const ZcGePoint3d& b2,
                  const ZcGePoint3d& b3, double p0, double p1);

    bool isEmpty() const { return pieces.empty(); }
    double startParam() const { return pieces.front().p0; }
    double endParam() const { return pieces.back().p1; }
    // The piece holding a host parameter (the last one at the end); -1 outside.
    int pieceAt(double p, double slack = 1e-9) const;
    bool pointAt(double p, ZcGePoint3d& point) const;
    bool derivAt(double p, int order, ZcGeVector3d& deriv) const;
    double distAt(double p) const;
    double paramAtDist(double dist) const;
    double length() const { return distAt(endParam()); }
    // The host parameter of the nearest point (on the path as it is).
    double closestParam(const ZcGePoint3d& point) const;
    // The nearest point, with the end pieces extended when asked (lines
    // without end, arcs to their full circle); piece and natural parameter too.
    ZcGePoint3d closestPoint(const ZcGePoint3d& point, bool extend) const;
    void closestNatural(const ZcGePoint3d& point, bool extend, int& piece, double& t) const;
    void transformBy(const ZcGeMatrix3d& m);
    // Orthogonal or oblique projection onto a plane (an affine map).
    CurvePath projected(const ZcGePlane& plane, const ZcGeVector3d& direction) const;
    // The map `projected` applies, for projecting single pieces.
    static ZcGeMatrix3d projection(const ZcGePlane& plane, const ZcGeVector3d& direction);
    void extents(ZcGePoint3d& lo, ZcGePoint3d& hi) const;
    // Points within the chord deviation, with their host parameters.
    void samples(double deviation, ZcGePoint3dArray& points,
                 ZcGeDoubleArray* params = nullptr) const;
    // The plane holding the whole path; false when it is not planar.
    bool plane(ZcGePlane& plane) const;
    // The area enclosed (closing the path by its chord when open), in its plane.
    bool area(double& value) const;
    // Crossing points with another path, each once, in the order of this path.
    void intersect(const CurvePath& other, Extension mine, Extension theirs,
                   ZcGePoint3dArray& points) const;
};

}  // namespace zdbi

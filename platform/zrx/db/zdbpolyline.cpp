/*
 * Keeps a flat polyline as 2D vertices in a plane given by a normal and an elevation; each vertex
 * carries the bulge and widths of the segment that starts there. Segment i runs from vertex i to
 * the next one, wrapping when closed, and curve parameter i + f is the fraction f along it. Points
 * are computed in the plane and turned to world coordinates at the end. Length, parameter and
 * nearest-point queries share a cached Measures object, built from the path that subCurvePath
 * produces, so an edit must drop it before changing what it was built from. Offsetting, splitting,
 * extending and grip editing all rest on a bulge being the tangent of a quarter of the arc's
 * sweep.
 */
#include "zrx/db/zdbpolyline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgearcangles.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbPolyline, L"AcDbPolyline", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbPolyline()); }, L"LWPOLYLINE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbPolyline);

namespace {

using zcge::arcangles::kTwoPi;

// An arc segment from its end points and bulge, in the polyline's plane.
struct BulgeArc {
    ZcGePoint2d center;
    double radius = 0.0;
    double startAngle = 0.0;  // counter-clockwise from X
    double sweep = 0.0;       // signed: positive counter-clockwise
};

// Turns end points and bulge into centre, radius and angles. From (0,0) to (2,0) with bulge 1 the
// sweep is 4 * atan(1) = pi, the radius 2 / (2 * sin(pi/2)) = 1, the centre (1,0) and the start
// angle pi, so the arc passes below the chord through (1,-1). It needs two distinct points and a
// bulge that is not zero: otherwise the divisions by the half sweep's sine and tangent, or the
// chord's direction, have no meaning.
BulgeArc bulgeArc(const ZcGePoint2d& a, const ZcGePoint2d& b, double bulge) {
    BulgeArc arc;
    const ZcGeVector2d chord = b - a;
    const double c = chord.length();
    arc.sweep = 4.0 * std::atan(bulge);
    const double half = arc.sweep / 2.0;
    arc.radius = c / (2.0 * std::fabs(std::sin(half)));
    // The centre is on the chord's left for a counter-clockwise arc of less than a half turn.
    const double d = c / (2.0 * std::tan(half));
    // The sign of d picks the side. For a chord of length 2, bulge 0.4142 (a quarter turn) gives d
    // = 1, left of the chord; bulge -0.4142 gives d = -1, right of it; and bulge 2.4142 (three
    // quarters of a turn) also gives -1, since the tangent changes sign past a half turn.
    arc.center = a + chord * 0.5 + chord.perpVector().normal() * d;
    arc.startAngle = (a - arc.center).angle();
    return arc;
}

// A bulge below this is a straight segment: the arc's height over a chord of
// length c would be c * 5e-13, below any drawing's resolution.
constexpr double kStraightBulge = 1e-12;
// A corner's offset pieces meet at their crossing when it lies within this
// many offset distances of the corner; farther, a turn of almost 180 degrees
// would make a long spike, and an arc about the corner joins them instead.
constexpr double kMaxMitreRatio = 4.0;

bool isBulged(double bulge) {
    return std::fabs(bulge) > kStraightBulge;
}

}  // namespace

// The area a closed polyline encloses in its plane, positive counter-clockwise:
// the polygon of its vertices plus each arc's segment (r^2 (theta - sin theta) / 2, signed).
double ZcDbPolyline::signedArea(const ZcDbPolyline& pl) {
    // Sums twice the area and halves it once at the end. Two vertices (0,0) and (2,0), both with
    // bulge 1, give 0 from the polygon and pi - sin(pi) = pi from each arc, so the result is pi,
    // the unit circle. The last vertex is always joined to the first, whatever the closed flag
    // says.
    const auto& v = pl.m_verts;
    const size_t n = v.size();
    double twice = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const ZcGePoint2d& a = v[i].point;
        const ZcGePoint2d& b = v[(i + 1) % n].point;
        twice += a.x * b.y - b.x * a.y;
        if (isBulged(v[i].bulge) && !a.isEqualTo(b)) {
            const BulgeArc g = bulgeArc(a, b, v[i].bulge);
            // The term is odd in the sweep, so a clockwise arc subtracts its segment without a
            // separate case.
            twice += g.radius * g.radius * (g.sweep - std::sin(g.sweep));
        }
    }
    return 0.5 * twice;
}

namespace {}  // namespace

// The number only reserves room; the polyline still starts with no vertices.
ZcDbPolyline::ZcDbPolyline(unsigned int numVerts) {
    m_verts.reserve(numVerts);
}
ZcDbPolyline::~ZcDbPolyline() = default;

// Four vertices make 3 segments when open and 4 when closed. A single vertex makes none even when
// closed, so loops over this count can read the next vertex modulo the size.
int ZcDbPolyline::segmentCount() const {
    const int n = static_cast<int>(m_verts.size());
    if (n < 2) return 0;
    return m_closed ? n : n - 1;
}

// The elevation serves as the third coordinate in the plane's own system, so it is applied before
// the turn to world axes.
ZcGePoint3d ZcDbPolyline::toWorld(const ZcGePoint2d& p) const {
    return ZcGeMatrix3d::planeToWorld(m_normal) * ZcGePoint3d(p.x, p.y, m_elevation);
}

// The distance from the plane is dropped: a point above the polyline comes back as its foot along
// the normal. Callers that need the point to be in the plane must test that themselves.
ZcGePoint2d ZcDbPolyline::toPlane(const ZcGePoint3d& p) const {
    const ZcGePoint3d q = ZcGeMatrix3d::worldToPlane(m_normal) * p;
    return {q.x, q.y};
}

unsigned int ZcDbPolyline::numVerts() const {
    assertReadEnabled();
    return static_cast<unsigned int>(m_verts.size());
}

Zcad::ErrorStatus ZcDbPolyline::addVertexAt(unsigned int index, const ZcGePoint2d& point,
                                            double bulge, double startWidth, double endWidth,
                                            int vertexIdentifier) {
    assertWriteEnabled();
    // The measures are a snapshot of the vertices, and measures() builds them only when none are
    // kept. An edit that left them in place would go on answering for the old shape.
    dropMeasures();
    // An index past the end appends, as the host does.
    const size_t at = std::min<size_t>(index, m_verts.size());
    m_verts.insert(m_verts.begin() + at,
                   Vertex{point, bulge, startWidth, endWidth, vertexIdentifier});
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::removeVertexAt(unsigned int index) {
    // The index is tested before write access is claimed and before the measures are dropped, so a
    // refused call costs nothing. The other indexed setters keep the same order.
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    dropMeasures();
    m_verts.erase(m_verts.begin() + index);
    return Zcad::eOk;
}

// With reuse the first numVerts vertices stay and the rest go: of 5 vertices, 3 keeps the first
// three, while 8 changes nothing, as the list is never grown here. Without reuse the list is
// emptied and the number is ignored.
Zcad::ErrorStatus ZcDbPolyline::reset(bool reuse, unsigned int numVerts) {
    assertWriteEnabled();
    dropMeasures();
    if (!reuse)
        m_verts.clear();
    else if (numVerts < m_verts.size())
        m_verts.resize(numVerts);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getPointAt(unsigned int index, ZcGePoint2d& point) const {
    assertReadEnabled();
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    point = m_verts[index].point;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getPointAt(unsigned int index, ZcGePoint3d& point) const {
    assertReadEnabled();
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    point = toWorld(m_verts[index].point);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::setPointAt(unsigned int index, const ZcGePoint2d& point) {
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    dropMeasures();
    m_verts[index].point = point;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
    assertReadEnabled();
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    bulge = m_verts[index].bulge;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::setBulgeAt(unsigned int index, double bulge) {
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    dropMeasures();
    m_verts[index].bulge = bulge;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getWidthsAt(unsigned int index, double& startWidth,
                                            double& endWidth) const {
    assertReadEnabled();
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    startWidth = m_verts[index].startWidth;
    endWidth = m_verts[index].endWidth;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::setWidthsAt(unsigned int index, double startWidth,
                                            double endWidth) {
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    dropMeasures();
    m_verts[index].startWidth = startWidth;
    m_verts[index].endWidth = endWidth;
    return Zcad::eOk;
}

// Asks for both widths and discards the end width, so the index check stays in one place.
Zcad::ErrorStatus ZcDbPolyline::getStartWidthAt(unsigned int index, double& width) const {
    double e = 0.0;
    return getWidthsAt(index, width, e);
}

Zcad::ErrorStatus ZcDbPolyline::getEndWidthAt(unsigned int index, double& width) const {
    double s = 0.0;
    return getWidthsAt(index, s, width);
}

Zcad::ErrorStatus ZcDbPolyline::getVertexIdentifierAt(unsigned int index, int& id) const {
    assertReadEnabled();
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    id = m_verts[index].id;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::setVertexIdentifierAt(unsigned int index, int id) {
    if (index >= m_verts.size()) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    dropMeasures();
    m_verts[index].id = id;
    return Zcad::eOk;
}

// The order of the tests matters. A lone vertex is a point even in a closed polyline, and so is
// the last vertex of an open one, where no segment starts. Equal end points are reported as
// coincident before the bulge is looked at, so kArc promises a chord that bulgeArc can work with.
ZcDbPolyline::SegType ZcDbPolyline::segType(unsigned int index) const {
    assertReadEnabled();
    const unsigned int n = static_cast<unsigned int>(m_verts.size());
    if (index >= n) return kEmpty;
    if (n == 1) return kPoint;
    if (!m_closed && index == n - 1) return kPoint;
    const Vertex& a = m_verts[index];
    const Vertex& b = m_verts[(index + 1) % n];
    if (a.point.isEqualTo(b.point)) return kCoincident;
    return isBulged(a.bulge) ? kArc : kLine;
}

Zcad::ErrorStatus ZcDbPolyline::getLineSegAt(unsigned int index, ZcGeLineSeg2d& line) const {
    const SegType t = segType(index);
    // A coincident segment is accepted and gives a line of zero length; arcs and lone points are
    // refused.
    if (t != kLine && t != kCoincident) return Zcad::eNotApplicable;
    line.set(m_verts[index].point, m_verts[(index + 1) % m_verts.size()].point);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getLineSegAt(unsigned int index, ZcGeLineSeg3d& line) const {
    const SegType t = segType(index);
    if (t != kLine && t != kCoincident) return Zcad::eNotApplicable;
    line.set(toWorld(m_verts[index].point), toWorld(m_verts[(index + 1) % m_verts.size()].point));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getArcSegAt(unsigned int index, ZcGeCircArc2d& arc) const {
    if (segType(index) != kArc) return Zcad::eNotApplicable;
    arc.set(m_verts[index].point, m_verts[(index + 1) % m_verts.size()].point, m_verts[index].bulge,
            false);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getArcSegAt(unsigned int index, ZcGeCircArc3d& arc) const {
    if (segType(index) != kArc) return Zcad::eNotApplicable;
    const ZcGePoint2d a = m_verts[index].point, b = m_verts[(index + 1) % m_verts.size()].point;
    const BulgeArc g = bulgeArc(a, b, m_verts[index].bulge);
    // The point at half the sweep tells the arc from the other one on the same circle. Three
    // points taken to world coordinates also fix the plane and the direction, so no normal has to
    // be passed.
    const ZcGePoint2d mid = g.center + ZcGeVector2d(std::cos(g.startAngle + g.sweep / 2),
                                                    std::sin(g.startAngle + g.sweep / 2)) *
                                           g.radius;
    arc.set(toWorld(a), toWorld(mid), toWorld(b));
    return Zcad::eOk;
}

// The answer is the segment's index plus the fraction along it, so the middle of segment 2 gives
// 2.5. The parameter is written only when the result is true, and an index where no segment starts
// gives false.
bool ZcDbPolyline::onSegAt(unsigned int index, const ZcGePoint2d& point, double& param) const {
    const SegType t = segType(index);
    if (t == kLine || t == kCoincident) {
        ZcGeLineSeg2d seg;
        getLineSegAt(index, seg);
        if (!seg.isOn(point)) return false;
        param = index + seg.paramOf(point);
        return true;
    }
    if (t == kArc) {
        ZcGeCircArc2d arc;
        getArcSegAt(index, arc);
        if (!arc.isOn(point)) return false;
        param = index + (arc.paramOf(point) - arc.startAng()) / arc.sweep();
        return true;
    }
    return false;
}

void ZcDbPolyline::setClosed(bool closed) {
    assertWriteEnabled();
    dropMeasures();
    m_closed = closed;
}

// Looks at real segments only, with the tolerance of isBulged, so a bulge left on the last vertex
// of an open polyline does not count. hasBulges is stricter: it reads every vertex and takes
// anything other than 0, so a lone bulge of 1e-13 makes both methods return true.
bool ZcDbPolyline::isOnlyLines() const {
    assertReadEnabled();
    for (int i = 0; i < segmentCount(); ++i)
        if (isBulged(m_verts[i].bulge)) return false;
    return true;
}

bool ZcDbPolyline::hasBulges() const {
    assertReadEnabled();
    for (const auto& v : m_verts)
        if (v.bulge != 0.0) return true;
    return false;
}

// Negative widths count as no width. Vertices made by getOffsetCurves and setFromPath carry -1 for
// both.
bool ZcDbPolyline::hasWidth() const {
    assertReadEnabled();
    for (const auto& v : m_verts)
        if (v.startWidth > 0.0 || v.endWidth > 0.0) return true;
    return false;
}

bool ZcDbPolyline::hasVertexIdentifiers() const {
    assertReadEnabled();
    for (const auto& v : m_verts)
        if (v.id != 0) return true;
    return false;
}

double ZcDbPolyline::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

void ZcDbPolyline::setElevation(double elevation) {
    assertWriteEnabled();
    dropMeasures();
    m_elevation = elevation;
}

double ZcDbPolyline::thickness() const {
    assertReadEnabled();
    return m_thickness;
}

Zcad::ErrorStatus ZcDbPolyline::setThickness(double thickness) {
    assertWriteEnabled();
    dropMeasures();
    m_thickness = thickness;
    return Zcad::eOk;
}

ZcGeVector3d ZcDbPolyline::normal() const {
    assertReadEnabled();
    return m_normal;
}

// Only the direction is kept, at unit length. The vertices are plane coordinates and are not
// recomputed, so a new normal swings the whole polyline in the world.
Zcad::ErrorStatus ZcDbPolyline::setNormal(const ZcGeVector3d& normal) {
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    dropMeasures();
    m_normal = normal.normal();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getConstantWidth(double& width) const {
    assertReadEnabled();
    if (m_verts.empty()) return Zcad::eNotApplicable;
    // Both widths of every vertex must equal the first start width exactly. If they are all -1 the
    // answer is 0, through the clamp below; mixed widths leave the argument untouched.
    const double w = m_verts[0].startWidth;
    for (const auto& v : m_verts)
        if (v.startWidth != w || v.endWidth != w) return Zcad::eNotApplicable;
    width = std::max(w, 0.0);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::setConstantWidth(double width) {
    assertWriteEnabled();
    dropMeasures();
    for (auto& v : m_verts) v.startWidth = v.endWidth = width;
    return Zcad::eOk;
}

bool ZcDbPolyline::hasPlinegen() const {
    assertReadEnabled();
    return m_plinegen;
}

void ZcDbPolyline::setPlinegen(bool plinegen) {
    assertWriteEnabled();
    dropMeasures();
    m_plinegen = plinegen;
}

bool ZcDbPolyline::isClosed() const {
    assertReadEnabled();
    return m_closed;
}

// ---- Measures kept with the vertices
//
// Each answer is the one the generic curve gives from a path built afresh,
// taken from one path built after the last edit: lengths are summed piece by
// piece in the same order once, the piece of a parameter or a distance is
// found by bisection, and a nearest point visits only the pieces whose
// bounds could hold something nearer than the best found so far.

struct ZcDbPolyline::Measures {
    // Pieces per leaf of the bounds tree.
    static constexpr int kLeafPieces = 8;
    // Children are named by their index in the node vector, not by pointer, because the vector may
    // move while the tree grows. A negative left child marks a leaf, and an inner node always has
    // both.
    struct Node {
        ZcGePoint3d lo, hi;
        double reach = 0.0;       // the larger of |lo| and |hi|, which sizes the rounding slack
        int first = 0, last = 0;  // pieces [first, last)
        int left = -1, right = -1;
    };

    // A copy of the geometry in world coordinates. Nothing here refers back to the polyline, which
    // is why an edit has to discard the whole object.
    zdbi::CurvePath path;
    // The distance at the start of each piece, as the path sums it walking
    // to a parameter; the last entry is the whole length.
    std::vector<double> distBefore;
    // Each piece's own length, and their sums before each piece, as the
    // path sums them walking to a distance.
    std::vector<double> lengths;
    std::vector<double> lengthBefore;
    std::vector<Node> nodes;

    explicit Measures(const ZcDbPolyline& polyline);
    int build(int first, int last);
    int pieceAt(double p) const;
    bool pointAt(double p, ZcGePoint3d& point) const;
    bool derivAt(double p, int order, ZcGeVector3d& deriv) const;
    double distAt(double p) const;
    double paramAtDist(double dist) const;
    // The earliest of the nearest pieces to the point and the natural
    // parameter there, as the path's own search over every piece finds them;
    // with a projection, nearness is measured between the point and the
    // pieces projected onto the plane through it across the direction.
    void nearest(const ZcGePoint3d& point, int& piece, double& t) const;
    void nearestAlong(const ZcGePoint3d& point, const ZcGeVector3d& direction, int& piece,
                      double& t) const;

private:
    template <class Bound, class Visit>
    void search(Bound bound, Visit visit, int& piece, double& t) const;
};

namespace {

// A box round a piece; a conic's is its whole ellipse's, a cubic's its
// control points'.
void pieceBounds(const zdbi::CurvePiece& piece, ZcGePoint3d& lo, ZcGePoint3d& hi) {
    // The first point sets both corners and later ones widen them, so the box needs no starting
    // extremes.
    auto take = [&](const ZcGePoint3d& p, bool first) {
        if (first) {
            lo = hi = p;
            return;
        }
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
    };
    switch (piece.kind) {
        case zdbi::CurvePiece::kLine:
            take(piece.pointAtNatural(piece.t0), true);
            take(piece.pointAtNatural(piece.t1), false);
            break;
        case zdbi::CurvePiece::kConic: {
            // A point of the ellipse is the centre plus u and v weighted by a cosine and a sine,
            // so it can be no farther away than the two lengths together. For a circle of radius 1
            // the box reaches 2 each way. A loose box costs the search some extra visits but never
            // hides a nearer piece.
            const double r = piece.u.length() + piece.v.length();
            const ZcGeVector3d reach(r, r, r);
            take(piece.a - reach, true);
            take(piece.a + reach, false);
            break;
        }
        case zdbi::CurvePiece::kCubic:
            for (int k = 0; k < 4; ++k) take(piece.c[k], k == 0);
            break;
    }
}

// How far a computed distance may fall below the true one by rounding, for
// points about this far from the origin.
double measureSlack(double size) {
    // At size 1000 this is about 1e-6. It is taken off every bound in the tree search, so a node
    // is passed over only when it is farther by more than rounding can explain.
    return 1e-9 * (1.0 + size);
}

// Grows with the distance from the origin, where doubles are coarser: a million units out it adds
// 1e-6 to the usual point tolerance.
double onPolylineTolerance(const ZcGePoint3d& p) {
    return ZcGeContext::gTol.equalPoint() + 1e-12 * p.asVector().length();
}

}  // namespace

// Builds the path once, then the running sums, then the tree. Pieces of length 3 and 4 give the
// sums 0, 3, 7: one entry more than there are pieces, so entry k is the length before piece k and
// the last is the total. An empty path still gets the entry 0, which distAt returns for it.
ZcDbPolyline::Measures::Measures(const ZcDbPolyline& polyline) {
    polyline.subCurvePath(path);
    const auto& pieces = path.pieces;
    const int n = static_cast<int>(pieces.size());
    distBefore.reserve(n + 1);
    lengths.reserve(n);
    lengthBefore.reserve(n + 1);
    double walked = 0.0, summed = 0.0;
    distBefore.push_back(walked);
    lengthBefore.push_back(summed);
    for (const auto& piece : pieces) {
        // Two sums are kept because they end each piece at differently computed parameters, the
        // converted p1 here and t1 below. They can differ in the last digits, and distAt and
        // paramAtDist each need their own.
        walked += piece.lengthNatural(piece.t0, piece.naturalOf(piece.p1));
        distBefore.push_back(walked);
        lengths.push_back(piece.lengthNatural(piece.t0, piece.t1));
        summed += lengths.back();
        lengthBefore.push_back(summed);
    }
    if (n > 0) {
        // Only an estimate: 20 pieces reserve 6 places but split into 10 + 10 and then four leaves
        // of 5, which is 7 nodes. The build does not depend on the vector staying put.
        nodes.reserve(static_cast<std::size_t>(2 * (n / kLeafPieces + 1)));
        build(0, n);
    }
}

// Splits the range in half until at most kLeafPieces remain, and gives each node the box round its
// pieces. The slot is taken before the children are built, so the root of the first call lands at
// index 0, where search starts.
int ZcDbPolyline::Measures::build(int first, int last) {
    const int index = static_cast<int>(nodes.size());
    nodes.push_back(Node{});
    Node node;
    node.first = first;
    node.last = last;
    if (last - first <= kLeafPieces) {
        for (int i = first; i < last; ++i) {
            ZcGePoint3d lo, hi;
            pieceBounds(path.pieces[i], lo, hi);
            if (i == first) {
                node.lo = lo;
                node.hi = hi;
                continue;
            }
            node.lo.set(std::min(node.lo.x, lo.x), std::min(node.lo.y, lo.y),
                        std::min(node.lo.z, lo.z));
            node.hi.set(std::max(node.hi.x, hi.x), std::max(node.hi.y, hi.y),
                        std::max(node.hi.z, hi.z));
        }
    } else {
        // The split follows the order along the curve, not position. Neighbouring pieces touch, so
        // the halves usually have compact boxes, and every leaf stays one unbroken run of indices.
        const int mid = first + (last - first) / 2;
        node.left = build(first, mid);
        node.right = build(mid, last);
        const Node& a = nodes[node.left];
        const Node& b = nodes[node.right];
        node.lo.set(std::min(a.lo.x, b.lo.x), std::min(a.lo.y, b.lo.y), std::min(a.lo.z, b.lo.z));
        node.hi.set(std::max(a.hi.x, b.hi.x), std::max(a.hi.y, b.hi.y), std::max(a.hi.z, b.hi.z));
    }
    node.reach = std::max(node.lo.asVector().length(), node.hi.asVector().length());
    // The finished node is stored by index, not through a reference held from the start, since the
    // calls for the children may have moved the vector.
    nodes[index] = node;
    return index;
}

// Returns -1 for an empty path or a parameter outside the ends by more than a billionth of the
// span. A parameter at an inner vertex belongs to the segment that starts there: with pieces
// ending at 1, 2 and 3, the value 1.0 finds piece 1, while 3.0 finds none ending later and falls
// back to piece 2.
int ZcDbPolyline::Measures::pieceAt(double p) const {
    const auto& pieces = path.pieces;
    if (pieces.empty()) return -1;
    const double span = std::max(1.0, std::fabs(path.endParam() - path.startParam()));
    const double eps = 1e-9 * span;
    if (p < path.startParam() - eps || p > path.endParam() + eps) return -1;
    // The first piece ending after p (the pieces' ends rise), else the last.
    const auto it = std::upper_bound(
        pieces.begin(), pieces.end(), p,
        [](double value, const zdbi::CurvePiece& piece) { return value < piece.p1; });
    return it == pieces.end() ? static_cast<int>(pieces.size()) - 1
                              : static_cast<int>(it - pieces.begin());
}

bool ZcDbPolyline::Measures::pointAt(double p, ZcGePoint3d& point) const {
    const int i = pieceAt(p);
    if (i < 0) return false;
    point = path.pieces[i].pointAtNatural(path.pieces[i].naturalOf(p));
    return true;
}

bool ZcDbPolyline::Measures::derivAt(double p, int order, ZcGeVector3d& deriv) const {
    const int i = pieceAt(p);
    if (i < 0) return false;
    const zdbi::CurvePiece& piece = path.pieces[i];
    const double k = piece.scale(), t = piece.naturalOf(p);
    // The pieces differentiate by their natural parameter, an angle for an arc, while callers want
    // the polyline's. By the chain rule the first derivative takes the scale once and the second
    // takes it squared.
    deriv = order == 1 ? piece.d1Natural(t) * k : piece.d2Natural(t) * (k * k);
    return true;
}

double ZcDbPolyline::Measures::distAt(double p) const {
    const auto& pieces = path.pieces;
    // The walk adds every piece ending before p whole, then the part of the
    // first piece reaching p.
    const auto it = std::lower_bound(
        pieces.begin(), pieces.end(), p,
        [](const zdbi::CurvePiece& piece, double value) { return piece.p1 < value; });
    // Unlike pieceAt, the search above stops at the first piece ending at or after p, so a vertex
    // closes the segment before it. With lengths 3 and 4, p = 1.0 gives 0 + 3, and p = 1.5 gives 3
    // plus half of 4, that is 5.
    if (it == pieces.end()) return distBefore.back();
    const auto k = static_cast<std::size_t>(it - pieces.begin());
    if (p <= it->p0) return distBefore[k];
    return distBefore[k] + it->lengthNatural(it->t0, it->naturalOf(std::min(p, it->p1)));
}

// The inverse of distAt. With lengths 3 and 4, distance 5 falls in piece 1, 2 units remain of its
// 4, and the result is 1 + 0.5 = 1.5. A distance at the end of a piece stays with that piece, so
// zero-length segments after it are not entered.
double ZcDbPolyline::Measures::paramAtDist(double dist) const {
    const auto& pieces = path.pieces;
    const int n = static_cast<int>(pieces.size());
    if (n == 0) return 0.0;
    // The first piece whose end reaches the distance; the last takes the rest.
    const auto it = std::lower_bound(lengthBefore.begin() + 1, lengthBefore.end(), dist);
    // A distance past the last sum finds no entry, and the limit sends it to the last piece.
    const int k = std::min(static_cast<int>(it - (lengthBefore.begin() + 1)), n - 1);
    const zdbi::CurvePiece& piece = pieces[k];
    const double len = lengths[k];
    double left = dist - lengthBefore[k];
    if (k + 1 < n) left = std::min(left, len);
    // Prevents a division by zero for a single vertex or coincident points.
    if (len == 0.0) return piece.p0;
    // Along a line or a circle the length grows evenly with the parameter, so plain proportion is
    // exact.
    if (piece.kind == zdbi::CurvePiece::kLine || piece.isCircular())
        return piece.p0 + (piece.p1 - piece.p0) * (left / len);
    return path.paramAtDist(dist);  // a polyline has no such pieces
}

// Walks the tree depth first and passes over a node once its least possible distance exceeds the
// best found. The bound must never be larger than the true distance to any piece in the node, or
// the nearest piece could be lost. On an empty path the results are piece 0 and parameter 0, so
// callers test for that first.
template <class Bound, class Visit>
void ZcDbPolyline::Measures::search(Bound bound, Visit visit, int& piece, double& t) const {
    piece = 0;
    t = path.pieces.empty() ? 0.0 : path.pieces[0].t0;
    if (nodes.empty()) return;
    double best = std::numeric_limits<double>::infinity();
    // Nodes still to see with the least distance they could hold; the
    // nearer child is seen first.
    std::vector<std::pair<int, double>> stack;
    stack.reserve(64);
    stack.emplace_back(0, bound(nodes[0]));
    while (!stack.empty()) {
        const auto [index, least] = stack.back();
        stack.pop_back();
        // The comparison is strict on purpose: a node that can only equal the best may still hold
        // an earlier piece at the same distance, and the tie rule below needs to see it.
        if (least > best) continue;
        const Node& node = nodes[index];
        if (node.left < 0) {
            for (int i = node.first; i < node.last; ++i) {
                double ti = 0.0;
                const double d = visit(i, ti);
                // The earliest of equally near pieces wins, as in a walk from the start.
                if (d < best || (d == best && i < piece)) {
                    best = d;
                    piece = i;
                    t = ti;
                }
            }
            continue;
        }
        const double a = bound(nodes[node.left]), b = bound(nodes[node.right]);
        // The stack gives back the last entry first, so the nearer child is pushed last. Seeing it
        // early lowers the best distance and lets more of the tree be skipped.
        if (a <= b) {
            stack.emplace_back(node.right, b);
            stack.emplace_back(node.left, a);
        } else {
            stack.emplace_back(node.left, a);
            stack.emplace_back(node.right, b);
        }
    }
}

void ZcDbPolyline::Measures::nearest(const ZcGePoint3d& point, int& piece, double& t) const {
    const double size = point.asVector().length();
    auto bound = [&](const Node& node) {
        double sum = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double below = node.lo[k] - point[k], above = point[k] - node.hi[k];
            // On each axis this is the distance outside the box, or 0 within its range: for a box
            // from 0 to 2 and a point at 5 the values are -5, 3 and 0, so the gap is 3. A point
            // inside the box gets a bound just below 0 and the node is visited.
            const double gap = std::max({below, above, 0.0});
            sum += gap * gap;
        }
        return std::sqrt(sum) - measureSlack(size + node.reach);
    };
    auto visit = [&](int i, double& ti) {
        const zdbi::CurvePiece& p = path.pieces[i];
        // A clockwise arc runs from a larger angle to a smaller one, so its two ends are put in
        // rising order first.
        ti = p.closestNatural(point, std::min(p.t0, p.t1), std::max(p.t0, p.t1));
        return point.distanceTo(p.pointAtNatural(ti));
    };
    search(bound, visit, piece, t);
}

// Flattens each piece onto the plane through the point and measures there. The projection is
// affine and moves a piece's points without renumbering them, so the parameter found on the
// flattened copy also fits the original piece, which is where the caller evaluates it. The
// direction must not be zero, as it serves as the plane's normal.
void ZcDbPolyline::Measures::nearestAlong(const ZcGePoint3d& point, const ZcGeVector3d& direction,
                                          int& piece, double& t) const {
    const ZcGePlane across(point, direction);
    const ZcGeMatrix3d onPlane = zdbi::CurvePath::projection(across, direction);
    const ZcGeVector3d n = across.normal().normal();
    const double size = point.asVector().length();
    // Seen along the direction a box lies within its bounding sphere.
    auto bound = [&](const Node& node) {
        const ZcGePoint3d centre = node.lo + (node.hi - node.lo) * 0.5;
        const double radius = 0.5 * node.lo.distanceTo(node.hi);
        const ZcGeVector3d w = centre - point;
        // Removes the part of the vector along the viewing direction, leaving the distance as seen
        // in the plane. Taking off the sphere's radius gives the least that anything in the box
        // can have.
        const double across = (w - n * w.dotProduct(n)).length();
        return across - radius - measureSlack(size + centre.asVector().length() + radius);
    };
    auto visit = [&](int i, double& ti) {
        // Works on a copy, because the transform would otherwise change the shared path.
        zdbi::CurvePiece p = path.pieces[i];
        p.transformBy(onPlane);
        ti = p.closestNatural(point, std::min(p.t0, p.t1), std::max(p.t0, p.t1));
        return point.distanceTo(p.pointAtNatural(ti));
    };
    search(bound, visit, piece, t);
}

// Builds the measures on the first query after an edit, even from a const method. The reference
// holds only until the next edit drops them, so it must not be kept across one.
const ZcDbPolyline::Measures& ZcDbPolyline::measures() const {
    if (!m_measures) m_measures = std::make_shared<const Measures>(*this);
    return *m_measures;
}

Zcad::ErrorStatus ZcDbPolyline::getStartParam(double& param) const {
    assertReadEnabled();
    const Measures& m = measures();
    if (m.path.isEmpty()) return Zcad::eNotApplicable;
    param = m.path.startParam();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getEndParam(double& param) const {
    assertReadEnabled();
    const Measures& m = measures();
    if (m.path.isEmpty()) return Zcad::eNotApplicable;
    param = m.path.endParam();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getPointAtParam(double param, ZcGePoint3d& point) const {
    assertReadEnabled();
    // A point needs only its own segment; the ends and what lies past them
    // keep the path's tolerance rules.
    if (param > 0 && param < segmentCount()) {
        // Strictly inside the range the segment alone gives the point, so reading many points in
        // turn with edits does not rebuild the measures each time. On three segments, 1.25 looks
        // only at segment 1.
        point = toWorld(planePointAt(param));
        return Zcad::eOk;
    }
    return measures().pointAt(param, point) ? Zcad::eOk : Zcad::eInvalidInput;
}

// Finds the nearest place on the curve and accepts it only if the point lies there within
// tolerance. The test uses the point evaluated at p, the very value returned, so getPointAtParam
// leads back to the point given. On failure the argument is left alone.
Zcad::ErrorStatus ZcDbPolyline::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    assertReadEnabled();
    const Measures& m = measures();
    if (m.path.isEmpty()) return Zcad::eInvalidInput;
    int piece = 0;
    double t = 0.0;
    m.nearest(point, piece, t);
    const double p = m.path.pieces[piece].hostOf(t);
    ZcGePoint3d on;
    m.pointAt(p, on);
    if (on.distanceTo(point) > onPolylineTolerance(point)) return Zcad::eInvalidInput;
    param = p;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getDistAtParam(double param, double& dist) const {
    assertReadEnabled();
    const Measures& m = measures();
    if (m.pieceAt(param) < 0) return Zcad::eInvalidInput;
    // pieceAt lets a parameter lie slightly outside the ends; the clamp brings it back, so the
    // distance cannot be negative or exceed the total.
    dist = m.distAt(std::clamp(param, m.path.startParam(), m.path.endParam()));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    const Measures& m = measures();
    if (m.path.isEmpty()) return Zcad::eInvalidInput;
    const double total = m.distAt(m.path.endParam());
    // A distance a little outside the curve passes as rounding and is clamped to the nearer end;
    // one beyond the slack is an error. The slack grows with the total length, where the sums
    // carry more rounding.
    const double slack = ZcGeContext::gTol.equalPoint() + 1e-12 * total;
    if (dist < -slack || dist > total + slack) return Zcad::eInvalidInput;
    param = m.paramAtDist(std::clamp(dist, 0.0, total));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getFirstDeriv(double param, ZcGeVector3d& firstDeriv) const {
    assertReadEnabled();
    return measures().derivAt(param, 1, firstDeriv) ? Zcad::eOk : Zcad::eInvalidInput;
}

Zcad::ErrorStatus ZcDbPolyline::getSecondDeriv(double param, ZcGeVector3d& secondDeriv) const {
    assertReadEnabled();
    return measures().derivAt(param, 2, secondDeriv) ? Zcad::eOk : Zcad::eInvalidInput;
}

Zcad::ErrorStatus ZcDbPolyline::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                  ZcGePoint3d& pointOnCurve, bool extend) const {
    assertReadEnabled();
    // Extended ends reach past the bounds: the full search answers those.
    if (extend && !m_closed) return ZcDbCurve::getClosestPointTo(givenPoint, pointOnCurve, extend);
    const Measures& m = measures();
    if (m.path.isEmpty()) return Zcad::eInvalidInput;
    int piece = 0;
    double t = 0.0;
    m.nearest(givenPoint, piece, t);
    pointOnCurve = m.path.pieces[piece].pointAtNatural(t);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::getClosestPointTo(const ZcGePoint3d& givenPoint,
                                                  const ZcGeVector3d& direction,
                                                  ZcGePoint3d& pointOnCurve, bool extend) const {
    assertReadEnabled();
    if (extend && !m_closed)
        return ZcDbCurve::getClosestPointTo(givenPoint, direction, pointOnCurve, extend);
    const Measures& m = measures();
    // A zero direction defines no plane to look across, so it is refused before nearestAlong
    // builds one.
    if (m.path.isEmpty() || direction.isZeroLength()) return Zcad::eInvalidInput;
    int piece = 0;
    double t = 0.0;
    m.nearestAlong(givenPoint, direction, piece, t);
    pointOnCurve = m.path.pieces[piece].pointAtNatural(t);
    return Zcad::eOk;
}

// Makes one piece per segment, with piece i covering parameters i to i + 1. The measures, and the
// conversion between parameters and lengths, rely on that numbering. With no vertices the path
// stays empty and the call still succeeds.
bool ZcDbPolyline::subCurvePath(zdbi::CurvePath& path) const {
    const int n = static_cast<int>(m_verts.size());
    if (n == 0) return true;
    if (n == 1) {
        // A single vertex is a point: a path of one empty piece.
        path.addLine(toWorld(m_verts[0].point), toWorld(m_verts[0].point), 0.0, 0.0);
        return true;
    }
    const ZcGeMatrix3d ocs = ZcGeMatrix3d::planeToWorld(m_normal);
    // The plane's axes in world coordinates serve as the arc's axes, so the angles bulgeArc
    // measures from the plane's X can be passed on unchanged.
    const ZcGeVector3d ax = ocs * ZcGeVector3d::kXAxis, ay = ocs * ZcGeVector3d::kYAxis;
    path.pieces.reserve(path.pieces.size() + segmentCount());
    for (int i = 0; i < segmentCount(); ++i) {
        const Vertex& a = m_verts[i];
        const Vertex& b = m_verts[(i + 1) % n];
        // Coincident points become a line of zero length instead of being skipped, since leaving
        // one out would shift the parameters of every later segment. The test also keeps such
        // pairs away from bulgeArc.
        if (!isBulged(a.bulge) || a.point.isEqualTo(b.point)) {
            path.addLine(toWorld(a.point), toWorld(b.point), i, i + 1);
            continue;
        }
        const BulgeArc g = bulgeArc(a.point, b.point, a.bulge);
        path.addConic(toWorld(g.center), ax * g.radius, ay * g.radius, g.startAngle,
                      g.startAngle + g.sweep, i, i + 1);
    }
    path.closed = m_closed;
    return true;
}

ZcGePoint2d ZcDbPolyline::planePointAt(double param) const {
    const int n = static_cast<int>(m_verts.size());
    const int segs = segmentCount();
    if (segs == 0) return n ? m_verts[0].point : ZcGePoint2d::kOrigin;
    // The segment is clamped but the fraction is not, so a parameter outside the range runs on
    // along the end segment. With two segments, 2.0 is segment 1 at fraction 1, its far end, and
    // 2.5 is fraction 1.5, beyond it on the same line or circle.
    int i = std::clamp(static_cast<int>(std::floor(param)), 0, segs - 1);
    const double f = param - i;
    const Vertex& a = m_verts[i];
    const Vertex& b = m_verts[(i + 1) % n];
    if (!isBulged(a.bulge) || a.point.isEqualTo(b.point)) return a.point + (b.point - a.point) * f;
    const BulgeArc g = bulgeArc(a.point, b.point, a.bulge);
    const double t = g.startAngle + g.sweep * f;
    return g.center + ZcGeVector2d(std::cos(t), std::sin(t)) * g.radius;
}

// A bulge does not scale with the length kept, but the angle behind it does. The first half of a
// half circle, bulge 1, has bulge tan(atan(1) * 0.5) = 0.4142, a quarter turn.
double ZcDbPolyline::partialBulge(int i, double a, double b) const {
    const double bulge = m_verts[i].bulge;
    if (!isBulged(bulge)) return 0.0;
    return std::tan(std::atan(bulge) * (b - a));
}

// Copies the stretch between two parameters into a new open polyline, which passes to the caller.
// On a closed square, 3.5 to 4.5 gives the middle of segment 3, then vertex 0 with half of segment
// 0, then a last vertex in the middle of segment 0. Without segments the result has no vertices.
ZcDbCurve* ZcDbPolyline::subPieceBetween(double from, double to) const {
    const int segs = segmentCount();
    auto* piece = new ZcDbPolyline();
    piece->m_normal = m_normal;
    piece->m_elevation = m_elevation;
    piece->m_thickness = m_thickness;
    if (segs == 0) return piece;
    // Parameters run past the end of a closed polyline to wrap round to its start.
    // Parameters this close to a whole number are at that vertex.
    constexpr double eps = 1e-12;
    // The double modulus keeps negative numbers in range as well: with four segments, -1 becomes
    // 3.
    auto segOf = [&](int k) { return ((k % segs) + segs) % segs; };
    double p = from;
    for (;;) {
        // The small addition makes 2.9999999999999 count as vertex 3; without it the piece would
        // begin with a sliver of segment 2. The start fraction below can then come out slightly
        // negative, hence its limit at 0.
        const int k = static_cast<int>(std::floor(p + eps));
        const double q = std::min(to, k + 1.0);
        const int seg = segOf(k);
        const double a = std::max(0.0, p - k), b = std::min(1.0, q - k);
        Vertex v = m_verts[seg];
        v.point = planePointAt(seg + a);
        v.bulge = partialBulge(seg, a, b);
        piece->m_verts.push_back(v);
        if (q >= to - eps) break;
        p = q;
    }
    // Here the tolerance is subtracted, so an end on a vertex closes the segment before it: 4.0 is
    // segment 3 at fraction 1, not segment 4 at fraction 0, which an open polyline may not have.
    const int k = static_cast<int>(std::floor(to - eps));
    Vertex last = m_verts[(segOf(k) + 1) % m_verts.size()];
    last.point = planePointAt(segOf(k) + (to - k));
    last.bulge = 0.0;
    piece->m_verts.push_back(last);
    return piece;
}

namespace {

// A piece of an offset polyline in its plane.
struct OffsetSeg {
    bool arc = false;
    ZcGePoint2d s, e;
    ZcGePoint2d center;
    // The centre, radius and direction of turn mean something only for an arc, and the original
    // direction below only for a line.
    double radius = 0.0;
    bool ccw = true;
    ZcGePoint2d corner;  // the original vertex where the piece starts
    ZcGeVector2d dir;    // a line's original direction
};

// Crossings of the unbounded carriers of two pieces (lines and full circles).
int carrierCrossings(const OffsetSeg& a, const OffsetSeg& b, ZcGePoint2d out[2]) {
    const ZcGeTol tol = ZcGeContext::gTol;
    if (!a.arc && !b.arc) {
        ZcGePoint2d p;
        if (!ZcGeLine2d(a.s, a.e).intersectWith(ZcGeLine2d(b.s, b.e), p, tol)) return 0;
        out[0] = p;
        return 1;
    }
    int n = 0;
    ZcGePoint2d p1, p2;
    if (a.arc && b.arc) {
        ZcGeCircArc2d(a.center, a.radius)
            .intersectWith(ZcGeCircArc2d(b.center, b.radius), n, p1, p2, tol);
    } else {
        const OffsetSeg& line = a.arc ? b : a;
        const OffsetSeg& arc = a.arc ? a : b;
        ZcGeCircArc2d(arc.center, arc.radius)
            .intersectWith(ZcGeLine2d(line.s, line.e), n, p1, p2, tol);
    }
    if (n >= 1) out[0] = p1;
    if (n >= 2) out[1] = p2;
    return n;
}

// The raw difference of two angles may be off by a whole turn. Counter-clockwise from 350 to 10
// degrees it is -340, which becomes 20; clockwise from 10 to 350 it gives 20 again and is returned
// as -20. Equal ends count as a full turn, not as nothing.
double arcSweep(const OffsetSeg& s) {
    double a0 = (s.s - s.center).angle(), a1 = (s.e - s.center).angle();
    double sweep = s.ccw ? a1 - a0 : a0 - a1;
    if (sweep <= 0.0) sweep += kTwoPi;
    return s.ccw ? sweep : -sweep;
}

}  // namespace

// Works in three passes: move each segment sideways, trim or fillet each pair of neighbours, then
// build one polyline and check that it has not turned inside out. A positive distance lies to the
// right of travel, which is outside a counter-clockwise loop. The array gains one new polyline on
// success and nothing on failure.
Zcad::ErrorStatus ZcDbPolyline::getOffsetCurves(double offsetDist,
                                                ZcDbVoidPtrArray& offsetCurves) const {
    assertReadEnabled();
    const int n = static_cast<int>(m_verts.size());
    const double tol = ZcGeContext::gTol.equalPoint();
    std::vector<OffsetSeg> segs;
    for (int i = 0; i < segmentCount(); ++i) {
        const Vertex& a = m_verts[i];
        const Vertex& b = m_verts[(i + 1) % n];
        if (a.point.isEqualTo(b.point)) continue;  // zero-length segments have no side
        OffsetSeg s;
        s.corner = a.point;
        if (!isBulged(a.bulge)) {
            // Right of travel in the plane: (dy, -dx).
            const ZcGeVector2d d = (b.point - a.point).normal();
            // Travelling along +X the direction is (1,0) and its right is (0,-1), so a positive
            // distance moves the line down.
            const ZcGeVector2d right(d.y, -d.x);
            s.s = a.point + right * offsetDist;
            s.e = b.point + right * offsetDist;
            s.dir = d;
        } else {
            const BulgeArc g = bulgeArc(a.point, b.point, a.bulge);
            s.arc = true;
            s.ccw = g.sweep > 0.0;
            s.center = g.center;
            // Right of travel is outward on a counter-clockwise arc.
            s.radius = s.ccw ? g.radius + offsetDist : g.radius - offsetDist;
            // A counter-clockwise arc of radius 5 offset by -6 would have radius -1. Leaving it
            // out makes its two neighbours adjacent in the list, so the join pass treats them as a
            // pair.
            if (s.radius <= tol)
                continue;  // the arc shrinks to nothing: its neighbours meet instead
            // Both ends move along their radii, so the arc keeps its centre and sweep until a join
            // trims it.
            s.s = g.center + (a.point - g.center).normal() * s.radius;
            s.e = g.center + (b.point - g.center).normal() * s.radius;
        }
        segs.push_back(s);
    }
    if (segs.empty()) return Zcad::eCannotOffset;
    // Join each piece to the next: at their carriers' crossing nearest the
    // original corner, else by an arc about the corner (the gap of a convex
    // corner between pieces that do not meet).
    std::vector<OffsetSeg> out;
    const int count = static_cast<int>(segs.size());
    std::vector<ZcGePoint2d> fillStart(count), fillEnd(count);
    std::vector<bool> needFillet(count, false);
    // A closed polyline also joins its last piece to its first; an open one leaves its two outer
    // ends untouched.
    const int joins = m_closed ? count : count - 1;
    for (int j = 0; j < joins; ++j) {
        OffsetSeg& a = segs[j];
        OffsetSeg& b = segs[(j + 1) % count];
        if (a.e.isEqualTo(b.s)) continue;  // tangent continuation
        // Collinear lines (a dropped arc between them): the straight run joins them.
        if (!a.arc && !b.arc && ZcGeLine2d(a.s, a.e).isOn(b.s) && ZcGeLine2d(a.s, a.e).isOn(b.e))
            continue;
        ZcGePoint2d x[2];
        const int k = carrierCrossings(a, b, x);
        // The corner is the original vertex where the second piece starts, even when a dropped arc
        // lay between the two.
        const ZcGePoint2d corner = b.corner;
        if (k > 0) {
            const ZcGePoint2d best =
                (k == 2 && x[1].distanceTo(corner) < x[0].distanceTo(corner)) ? x[1] : x[0];
            // A crossing far beyond the offset distance would turn a spike; a fillet is the sound
            // join then.
            if (best.distanceTo(corner) <= kMaxMitreRatio * std::fabs(offsetDist) + tol) {
                // Both pieces now share the crossing. Lines meeting at right angles at (10,0),
                // offset outwards by 1, end at (10,-1) and start at (11,0), and meet at (11,-1),
                // 1.41 from the corner. Two lines pass the limit of 4 distances only when the path
                // turns by more than about 151 degrees.
                a.e = best;
                b.s = best;
                continue;
            }
        }
        needFillet[j] = true;
    }
    // Copying waits until every join is done, because a later join may still move an end: on a
    // closed polyline the last one trims the start of piece 0.
    for (int j = 0; j < count; ++j) {
        out.push_back(segs[j]);
        if (!needFillet[j]) continue;
        const OffsetSeg& a = segs[j];
        const OffsetSeg& b = segs[(j + 1) % count];
        OffsetSeg f;
        f.arc = true;
        f.center = b.corner;
        // Both ends lie at the offset distance from the original vertex, so an arc of that radius
        // about it links them. The sign of the distance only chooses the side.
        f.radius = std::fabs(offsetDist);
        f.s = a.e;
        f.e = b.s;
        // The fillet turns the way the path turns at the corner.
        ZcGeVector2d ta = a.arc ? (a.e - a.center).perpVector() * (a.ccw ? 1.0 : -1.0) : a.e - a.s;
        ZcGeVector2d tb = b.arc ? (b.s - b.center).perpVector() * (b.ccw ? 1.0 : -1.0) : b.e - b.s;
        // A positive cross product of the tangents is a left turn, hence counter-clockwise. For
        // arcs the tangent is the radius turned by a right angle, reversed when the arc runs
        // clockwise.
        f.ccw = ta.crossProduct(tb) > 0.0;
        out.push_back(f);
    }
    auto* pl = new ZcDbPolyline();
    pl->m_normal = m_normal;
    pl->m_elevation = m_elevation;
    pl->m_thickness = m_thickness;
    pl->m_closed = m_closed;
    for (const auto& s : out) {
        const double bulge = s.arc ? std::tan(arcSweep(s) / 4.0) : 0.0;
        pl->m_verts.push_back(Vertex{s.s, bulge, -1.0, -1.0, 0});
    }
    // In a closed polyline the last piece ends at the first vertex by wrapping; an open one needs
    // its end point written out.
    if (!m_closed) pl->m_verts.push_back(Vertex{out.back().e, 0.0, -1.0, -1.0, 0});
    // Offset inwards past its own size a shape turns inside out (a trimmed
    // line runs backwards, or a loop encloses the other way): there is no offset.
    bool reversed = m_closed && signedArea(*pl) * signedArea(*this) <= 0.0;
    // The area test alone is not enough. A counter-clockwise square of side 10 offset inwards by 6
    // becomes a square of side 2 that still runs counter-clockwise, but its bottom line goes from
    // x = 6 to x = 4, against its old direction, and that is caught here.
    for (const auto& s : out)
        reversed = reversed || (!s.arc && (s.e - s.s).dotProduct(s.dir) < 0.0);
    if (reversed) {
        delete pl;
        return Zcad::eCannotOffset;
    }
    pl->setPropertiesFrom(this);
    offsetCurves.append(pl);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::extend(double newParam) {
    assertWriteEnabled();
    dropMeasures();
    const int n = static_cast<int>(m_verts.size());
    if (m_closed || n < 2) return Zcad::eNotApplicable;
    const double end = n - 1;
    int seg;
    double fStart, fEnd;  // the new extent of that segment in its own fraction
    // Only a parameter outside the present range extends the curve. With three vertices the range
    // is 0 to 2: -0.5 takes segment 0 from fraction -0.5, and 2.5 takes segment 1 up to fraction
    // 1.5.
    if (newParam < 0.0) {
        seg = 0;
        fStart = newParam;
        fEnd = 1.0;
    } else if (newParam > end) {
        seg = n - 2;
        fStart = 0.0;
        fEnd = newParam - seg;
    } else {
        return Zcad::eInvalidInput;
    }
    Vertex& a = m_verts[seg];
    Vertex& b = m_verts[seg + 1];
    if (a.point.isEqualTo(b.point)) return Zcad::eNotApplicable;
    if (!isBulged(a.bulge)) {
        const ZcGeVector2d d = b.point - a.point;
        const ZcGePoint2d p = a.point + d * (seg == 0 ? fStart : fEnd);
        (seg == 0 ? a.point : b.point) = p;
        return Zcad::eOk;
    }
    const BulgeArc g = bulgeArc(a.point, b.point, a.bulge);
    const double sweep = g.sweep * (fEnd - fStart);
    // At a full turn the two ends would meet and the quarter-angle tangent would have no finite
    // value.
    if (std::fabs(sweep) >= kTwoPi) return Zcad::eInvalidInput;
    const double t = g.startAngle + g.sweep * (seg == 0 ? fStart : fEnd);
    const ZcGePoint2d p = g.center + ZcGeVector2d(std::cos(t), std::sin(t)) * g.radius;
    (seg == 0 ? a.point : b.point) = p;
    // The longer arc needs a new bulge, since its chord and sweep both changed. A half turn
    // extended by half its length sweeps 270 degrees, so the bulge goes from 1 to tan(67.5
    // degrees) = 2.414.
    a.bulge = std::tan(sweep / 4.0);
    return Zcad::eOk;
}

// Finds the point's fraction on the end segment and leaves the change to the other overload. The
// point must lie on the segment's line or circle within tolerance. It is first dropped onto the
// plane, so its height above the plane is not tested.
Zcad::ErrorStatus ZcDbPolyline::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    dropMeasures();
    const int n = static_cast<int>(m_verts.size());
    if (m_closed || n < 2) return Zcad::eNotApplicable;
    const int seg = extendStart ? 0 : n - 2;
    const Vertex& a = m_verts[seg];
    const Vertex& b = m_verts[seg + 1];
    const ZcGePoint2d q = toPlane(toPoint);
    const double tol = ZcGeContext::gTol.equalPoint();
    double f;
    if (!isBulged(a.bulge)) {
        const ZcGeVector2d d = b.point - a.point;
        if (d.isZeroLength()) return Zcad::eNotApplicable;
        // The foot of the point on the line, as a fraction of the segment; the next line then
        // tests that the point is really there.
        f = (q - a.point).dotProduct(d) / d.lengthSqrd();
        if ((a.point + d * f).distanceTo(q) > tol) return Zcad::eInvalidInput;
    } else {
        const BulgeArc g = bulgeArc(a.point, b.point, a.bulge);
        if (std::fabs(q.distanceTo(g.center) - g.radius) > tol) return Zcad::eInvalidInput;
        // The fraction of the sweep at the point's angle, on the side being extended.
        double delta = (q - g.center).angle() - g.startAngle;
        if (g.sweep < 0) delta = -delta;
        // The double fmod brings a negative angle into the range from 0 up to a full turn.
        delta = std::fmod(std::fmod(delta, kTwoPi) + kTwoPi, kTwoPi);
        const double sw = std::fabs(g.sweep);
        // At the start the angle is counted backwards. For a 90 degree arc, a point 30 degrees
        // before the start has delta 330 and fraction (330 - 360) / 90 = -1/3; one 30 degrees past
        // the end has 120 / 90 = 1.33.
        f = extendStart ? (delta - kTwoPi) / sw : delta / sw;
    }
    // A point inside the segment is limited to the present end, and the other overload refuses
    // that as no extension.
    return extend(extendStart ? seg + std::min(f, 0.0) : seg + std::max(f, 1.0));
}

Zcad::ErrorStatus ZcDbPolyline::reverseCurve() {
    assertWriteEnabled();
    dropMeasures();
    const int n = static_cast<int>(m_verts.size());
    if (n < 2) return Zcad::eOk;
    std::vector<Vertex> rev(n);
    for (int k = 0; k < n; ++k) {
        // The whole vertex is copied, so the identifier travels with its point. Bulge and widths
        // belong to segments, not points, and are set again below.
        rev[k] = m_verts[n - 1 - k];
        std::swap(rev[k].startWidth, rev[k].endWidth);
    }
    // New segment k runs over old segment n - 2 - k backwards; a closed
    // polyline's closing segment stays the closing segment.
    for (int k = 0; k < n - 1; ++k) {
        // The bulge changes sign because the same arc is now travelled the other way. Open
        // vertices A, B, C with bulges 1, 0.5, 0 become C, B, A with -0.5, -1, 0.
        rev[k].bulge = -m_verts[n - 2 - k].bulge;
        rev[k].startWidth = m_verts[n - 2 - k].endWidth;
        rev[k].endWidth = m_verts[n - 2 - k].startWidth;
    }
    rev[n - 1].bulge = m_closed ? -m_verts[n - 1].bulge : 0.0;
    if (m_closed) {
        rev[n - 1].startWidth = m_verts[n - 1].endWidth;
        rev[n - 1].endWidth = m_verts[n - 1].startWidth;
    }
    m_verts = rev;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::subGetEcs(ZcGeMatrix3d& retVal) const {
    assertReadEnabled();
    retVal = ZcGeMatrix3d::planeToWorld(m_normal);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    dropMeasures();
    // Tested before anything is changed, so a refused transform leaves the vertices as they were.
    if (!xform.isUniScaledOrtho() && hasBulges())
        return Zcad::eNotApplicable;  // arcs would not stay arcs
    ZcGeVector3d n = xform * m_normal;
    if (n.isZeroLength()) return Zcad::eInvalidInput;
    n = n.normal();
    const bool mirrored = xform.det() < 0.0;
    std::vector<ZcGePoint3d> world;
    // World positions are taken first, while the old normal and elevation are still in place;
    // toWorld would give other points once those are replaced.
    for (const auto& v : m_verts) world.push_back(xform * toWorld(v.point));
    const ZcGeMatrix3d toNew = ZcGeMatrix3d::worldToPlane(n);
    for (size_t i = 0; i < m_verts.size(); ++i) {
        const ZcGePoint3d q = toNew * world[i];
        m_verts[i].point.set(q.x, q.y);
        // A mirror turns every arc the other way about the same normal.
        if (mirrored) m_verts[i].bulge = -m_verts[i].bulge;
        const double s = xform.scale();
        // Widths that are not positive are left alone, so the -1 that marks no width survives the
        // scaling.
        if (m_verts[i].startWidth > 0) m_verts[i].startWidth *= s;
        if (m_verts[i].endWidth > 0) m_verts[i].endWidth *= s;
    }
    if (!world.empty())
        m_elevation = (toNew * world[0]).z;
    else
        m_elevation = (toNew * (xform * toWorld(ZcGePoint2d::kOrigin))).z;
    m_normal = n;
    m_thickness *= xform.scale();
    return Zcad::eOk;
}

ZcDbCurve* ZcDbPolyline::segmentEntity(int i) const {
    const int n = static_cast<int>(m_verts.size());
    // Returns null for an index outside the segments and for coincident points, so callers must
    // test the result. A returned entity is new and belongs to the caller.
    if (i < 0 || i >= segmentCount()) return nullptr;
    const Vertex& a = m_verts[i];
    const Vertex& b = m_verts[(i + 1) % n];
    if (a.point.isEqualTo(b.point)) return nullptr;
    ZcDbCurve* piece = nullptr;
    if (!isBulged(a.bulge)) {
        auto* line = new ZcDbLine(toWorld(a.point), toWorld(b.point));
        // Thickness runs along the normal, so the line needs the polyline's own to be extruded the
        // same way.
        line->setNormal(m_normal);
        line->setThickness(m_thickness);
        piece = line;
    } else {
        const BulgeArc g = bulgeArc(a.point, b.point, a.bulge);
        // A clockwise segment is the counter-clockwise arc from its end to its start.
        const double s = g.sweep > 0 ? g.startAngle : g.startAngle + g.sweep;
        // The angles must rise: a segment starting at 90 degrees with a sweep of -90 becomes the
        // arc from 0 to 90.
        auto* arc = new ZcDbArc(toWorld(g.center), m_normal, g.radius, s, s + std::fabs(g.sweep));
        arc->setThickness(m_thickness);
        piece = arc;
    }
    piece->setPropertiesFrom(this);
    return piece;
}

Zcad::ErrorStatus ZcDbPolyline::subExplode(ZcDbVoidPtrArray& entitySet) const {
    assertReadEnabled();
    // Zero-length segments give no entity, so there may be fewer results than segments.
    for (int i = 0; i < segmentCount(); ++i)
        if (ZcDbCurve* piece = segmentEntity(i)) entitySet.append(piece);
    return Zcad::eOk;
}

ZcDbEntity* ZcDbPolyline::subSubentPtr(const ZcDbFullSubentPath& id) const {
    assertReadEnabled();
    const ZcDbSubentId& subent = id.subentId();
    if (subent.type() != ZcDb::kEdgeSubentType) return nullptr;
    const ZcGsMarker index = subent.index();
    // Edge markers count from 1, so marker 1 is segment 0. The range is tested before the marker
    // is narrowed to int.
    if (index < 1 || index > segmentCount()) return nullptr;
    return segmentEntity(static_cast<int>(index - 1));
}

Zcad::ErrorStatus ZcDbPolyline::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                                 ZcDbIntArray&) const {
    assertReadEnabled();
    // As the host lists them: each vertex, then the middle of the segment
    // that starts there (the closing segment's middle after the last vertex).
    const int segments = segmentCount();
    // An open polyline of three vertices lists v0, m0, v1, m1, v2. Even positions are therefore
    // vertices and odd ones middles, and subMoveGripPointsAt decodes its indices by that rule, so
    // the two must change together.
    for (int i = 0; i < static_cast<int>(m_verts.size()); ++i) {
        gripPoints.append(toWorld(m_verts[i].point));
        if (i < segments) gripPoints.append(toWorld(planePointAt(i + 0.5)));
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                    const ZcGeVector3d& offset) {
    assertWriteEnabled();
    dropMeasures();
    const int n = static_cast<int>(m_verts.size());
    const ZcGeMatrix3d toOcs = ZcGeMatrix3d::worldToPlane(m_normal);
    // The offset is turned into the plane's axes and its part along the normal is dropped, so
    // grips never lift the polyline off its plane.
    const ZcGeVector3d d = toOcs * offset;
    const int segments = segmentCount();
    const ZcGeVector2d shift(d.x, d.y);
    for (int index : indices) {
        if (index < 0 || index >= n + segments) continue;
        // Index 5 is the middle of segment 2, since 5 / 2 = 2 with an odd remainder. Moves are
        // applied one by one, each seeing what the earlier ones did.
        const int vertex = index / 2;
        if (index % 2 == 0) {
            m_verts[vertex].point += shift;
            continue;
        }
        const int next = (vertex + 1) % n;
        if (std::fabs(m_verts[vertex].bulge) <= kStraightBulge) {
            // A straight segment's middle moves both its ends.
            m_verts[vertex].point += shift;
            if (next != vertex) m_verts[next].point += shift;
            continue;
        }
        // An arc's middle bends the arc through the moved point: its ends
        // stay. A point on the chord's line outside the chord bends nothing.
        const ZcGePoint2d a = m_verts[vertex].point, b = m_verts[next].point;
        const ZcGePoint2d m = planePointAt(vertex + 0.5) + shift;
        const ZcGeVector2d toA = a - m, toB = b - m;
        // Positive when the moved point lies left of the way from a to b, negative when it lies
        // right, and 0 on the chord's line.
        const double cross = (b - a).x * (m - a).y - (b - a).y * (m - a).x;
        const double inscribed =
            std::atan2(std::fabs(toA.x * toB.y - toA.y * toB.x), toA.x * toB.x + toA.y * toB.y);
        if (toA.length() <= 0.0 || toB.length() <= 0.0) continue;
        if (std::fabs(cross) <= kStraightBulge) {
            // On the chord's line the angle seen from the point is pi between the ends and 0
            // outside them. Only the first flattens the arc into a straight segment.
            if (inscribed > M_PI / 2) m_verts[vertex].bulge = 0.0;
            continue;
        }
        // The arc through m spans twice the supplement of the angle a-m-b;
        // it turns counter-clockwise when m lies right of the chord.
        const double sweep = 2.0 * (M_PI - inscribed);
        m_verts[vertex].bulge = (cross < 0 ? 1.0 : -1.0) * std::tan(sweep / 4.0);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::subGetStretchPoints(ZcGePoint3dArray& stretchPoints) const {
    assertReadEnabled();
    for (const auto& v : m_verts) stretchPoints.append(toWorld(v.point));
    return Zcad::eOk;
}

// Stretch points are the vertices alone, so here an index is the vertex number itself, unlike the
// grips with their middles. Indices out of range are passed over.
Zcad::ErrorStatus ZcDbPolyline::subMoveStretchPointsAt(const ZcDbIntArray& indices,
                                                       const ZcGeVector3d& offset) {
    assertWriteEnabled();
    dropMeasures();
    const ZcGeVector3d d = ZcGeMatrix3d::worldToPlane(m_normal) * offset;
    for (int index : indices)
        if (index >= 0 && index < static_cast<int>(m_verts.size()))
            m_verts[index].point += ZcGeVector2d(d.x, d.y);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::setFromPath(const zdbi::CurvePath& path,
                                            const ZcGeVector3d& normal) {
    assertWriteEnabled();
    dropMeasures();
    m_verts.clear();
    m_normal = normal.normal();
    m_closed = path.closed;
    const ZcGeMatrix3d toOcs = ZcGeMatrix3d::worldToPlane(m_normal);
    bool first = true;
    for (const auto& p : path.pieces) {
        const ZcGePoint3d s = toOcs * p.pointAtNatural(p.t0);
        // The elevation comes from the start of the first piece; the later pieces give only their
        // plane coordinates, so the path is expected to lie in one plane across the normal.
        if (first) m_elevation = s.z;
        first = false;
        double bulge = 0.0;
        if (p.kind == zdbi::CurvePiece::kConic) {
            // A bulge can describe only a circular arc, so an ellipse or a cubic piece ends the
            // conversion.
            if (!p.isCircular()) return Zcad::eNotApplicable;
            double sweep = p.t1 - p.t0;
            // The piece's angle grows from u towards v. When that turn is clockwise as seen along
            // the polyline's normal, the sweep changes sign: a quarter turn then gives bulge
            // -0.4142 instead of 0.4142.
            if (p.u.crossProduct(p.v).dotProduct(m_normal) < 0.0) sweep = -sweep;
            bulge = std::tan(sweep / 4.0);
        } else if (p.kind != zdbi::CurvePiece::kLine) {
            return Zcad::eNotApplicable;
        }
        m_verts.push_back(Vertex{{s.x, s.y}, bulge, -1.0, -1.0, 0});
    }
    // A closed path ends where its first vertex already is; an open one needs its end point as one
    // more vertex.
    if (!path.closed && !path.pieces.empty()) {
        const auto& last = path.pieces.back();
        const ZcGePoint3d e = toOcs * last.pointAtNatural(last.t1);
        m_verts.push_back(Vertex{{e.x, e.y}, 0.0, -1.0, -1.0, 0});
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::convertFrom(ZcDbEntity*& polyline, bool) {
    assertWriteEnabled();
    dropMeasures();
    auto* src = ZcDb2dPolyline::cast(polyline);
    if (!src) return Zcad::eIllegalEntityType;
    m_verts.clear();
    ZcDb2dPolyline::VertexList list;
    // The source is only read, and the caller's pointer still names it afterwards. Its vertices
    // bring no identifiers, so those become 0.
    src->getShapeVertices(list);
    for (const auto& v : list)
        m_verts.push_back(
            Vertex{{v.position.x, v.position.y}, v.bulge, v.startWidth, v.endWidth, 0});
    m_closed = src->isClosed();
    m_elevation = src->elevation();
    m_normal = src->normal();
    m_thickness = src->thickness();
    setPropertiesFrom(src);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::convertTo(ZcDb2dPolyline*& polyline, bool) const {
    assertReadEnabled();
    auto* pl = new ZcDb2dPolyline();
    for (const auto& v : m_verts) {
        // The elevation goes into each vertex as well as into the polyline. The identifiers are
        // not passed on, so a round trip through convertFrom loses them.
        auto* vx = new ZcDb2dVertex(ZcGePoint3d(v.point.x, v.point.y, m_elevation), v.bulge,
                                    v.startWidth, v.endWidth);
        pl->appendVertex(vx);
    }
    pl->setElevation(m_elevation);
    pl->setNormal(m_normal);
    pl->setThickness(m_thickness);
    if (m_closed) pl->makeClosed();
    pl->setPropertiesFrom(this);
    polyline = pl;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbPolyline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The count comes first because the reader needs it to know how many vertices follow. Any
    // change in the order or type of a field has to be made in dwgInFields too.
    filer->writeInt32(static_cast<std::int32_t>(m_verts.size()));
    filer->writeBool(m_closed);
    filer->writeBool(m_plinegen);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    for (const auto& v : m_verts) {
        filer->writePoint2d(v.point);
        filer->writeDouble(v.bulge);
        filer->writeDouble(v.startWidth);
        filer->writeDouble(v.endWidth);
        filer->writeInt32(v.id);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbPolyline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    dropMeasures();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::int32_t count = 0;
    bool closed = false, plinegen = false;
    double elevation = 0, thickness = 0;
    ZcGeVector3d normal;
    filer->readInt32(&count);
    filer->readBool(&closed);
    filer->readBool(&plinegen);
    filer->readDouble(&elevation);
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    // A negative count is reported on the filer as well, so whoever reads on from it sees the
    // failure.
    if (count < 0) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    // The count is not trusted for a reservation: each vertex is read, and a
    // short stream stops with the filer's error.
    std::vector<Vertex> verts;
    for (std::int32_t i = 0; i < count; ++i) {
        Vertex v;
        filer->readPoint2d(&v.point);
        filer->readDouble(&v.bulge);
        filer->readDouble(&v.startWidth);
        filer->readDouble(&v.endWidth);
        std::int32_t id = 0;
        filer->readInt32(&id);
        v.id = id;
        // Tested after every vertex, so a huge count on a short stream ends at the first failed
        // read instead of looping on with default values.
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        verts.push_back(v);
    }
    // All fields are taken over together after the last read, so a failure in this class's data
    // keeps the old vertices and settings.
    m_verts = std::move(verts);
    m_closed = closed;
    m_plinegen = plinegen;
    m_elevation = elevation;
    m_thickness = thickness;
    m_normal = zdbi::filedNormal(normal);
    return Zcad::eOk;
}

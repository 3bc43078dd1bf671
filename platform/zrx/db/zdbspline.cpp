/*
 * Keeps a spline as fit points, degree, tolerance and two end tangents, and derives its geometry
 * from them when asked. subCurvePath turns the points into line or cubic pieces with chord-length
 * parameters, and subPieceBetween evaluates such a path to build a shorter spline. Edits,
 * reversal, transforms and grip moves change the stored data directly, so the next path follows
 * them without a separate refit. dwgOutFields and dwgInFields file the same fields in the same
 * order.
 */
#include "zrx/db/zdbspline.h"

#include "zrx/ge/zcgefitcubic.h"

#include <algorithm>
#include <vector>

#include "zrx/db/zdbcurvepath.h"
#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbSpline, L"AcDbSpline", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbSpline()); }, L"SPLINE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbSpline);

namespace {
// Upper limit on the point count dwgInFields accepts, 67,108,864.
constexpr std::int32_t kMaxFiledPoints = 1 << 26;
}

ZcDbSpline::ZcDbSpline() = default;

// An order is the degree plus one, so the default of 4 gives a cubic. Input that setFitData
// refuses leaves the new spline without fit points, which hasFitData shows.
ZcDbSpline::ZcDbSpline(const ZcGePoint3dArray& fitPoints, int order, double fitTolerance) {
    setFitData(fitPoints, order - 1, fitTolerance, ZcGeVector3d::kIdentity,
               ZcGeVector3d::kIdentity);
}

ZcDbSpline::ZcDbSpline(const ZcGePoint3dArray& fitPoints, const ZcGeVector3d& startTangent,
                       const ZcGeVector3d& endTangent, int order, double fitTolerance) {
    setFitData(fitPoints, order - 1, fitTolerance, startTangent, endTangent);
}

ZcDbSpline::~ZcDbSpline() = default;

Zcad::ErrorStatus ZcDbSpline::setFitData(const ZcGePoint3dArray& fitPoints, int degree,
                                         double fitTolerance, const ZcGeVector3d& startTangent,
                                         const ZcGeVector3d& endTangent) {
    // Checked before the first assignment, so refused input leaves the earlier fit data whole.
    if (fitPoints.length() < 2 || degree < 1 || degree > 3) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_fit = fitPoints;
    m_degree = degree;
    m_fitTol = fitTolerance;
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::getFitData(ZcGePoint3dArray& fitPoints, int& degree,
                                         double& fitTolerance, bool& tangentsExist,
                                         ZcGeVector3d& startTangent,
                                         ZcGeVector3d& endTangent) const {
    assertReadEnabled();
    // Without fit points the output arguments are left as they were.
    if (m_fit.isEmpty()) return Zcad::eNotApplicable;
    fitPoints = m_fit;
    degree = m_degree;
    fitTolerance = m_fitTol;
    // One non-zero tangent is enough; the other may still be zero, which means a free end there.
    tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return Zcad::eOk;
}

bool ZcDbSpline::hasFitData() const {
    assertReadEnabled();
    return !m_fit.isEmpty();
}
int ZcDbSpline::numFitPoints() const {
    assertReadEnabled();
    return m_fit.length();
}
Zcad::ErrorStatus ZcDbSpline::getFitPointAt(int index, ZcGePoint3d& point) const {
    assertReadEnabled();
    if (index < 0 || index >= m_fit.length()) return Zcad::eInvalidIndex;
    point = m_fit[index];
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbSpline::setFitPointAt(int index, const ZcGePoint3d& point) {
    if (index < 0 || index >= m_fit.length()) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    m_fit[index] = point;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbSpline::insertFitPointAt(int index, const ZcGePoint3d& point) {
    // An index equal to the length is accepted and appends the point.
    if (index < 0 || index > m_fit.length()) return Zcad::eInvalidIndex;
    assertWriteEnabled();
    m_fit.insertAt(index, point);
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbSpline::removeFitPointAt(int index) {
    if (index < 0 || index >= m_fit.length()) return Zcad::eInvalidIndex;
    // Two points are the least setFitData takes, so the last two cannot be removed.
    if (m_fit.length() <= 2) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_fit.removeAt(index);
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbSpline::getFitTangents(ZcGeVector3d& startTangent,
                                             ZcGeVector3d& endTangent) const {
    assertReadEnabled();
    startTangent = m_startTangent;
    endTangent = m_endTangent;
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbSpline::setFitTangents(const ZcGeVector3d& startTangent,
                                             const ZcGeVector3d& endTangent) {
    assertWriteEnabled();
    m_startTangent = startTangent;
    m_endTangent = endTangent;
    return Zcad::eOk;
}
double ZcDbSpline::fitTolerance() const {
    assertReadEnabled();
    return m_fitTol;
}
int ZcDbSpline::degree() const {
    assertReadEnabled();
    return m_degree;
}

bool ZcDbSpline::isClosed() const {
    assertReadEnabled();
    // Closure is read from the points: the first is repeated as the last, with at least one more
    // between them.
    return m_fit.length() > 2 && m_fit.first().isEqualTo(m_fit.last());
}

// Knots are running chord lengths: points (0,0,0), (3,4,0), (3,10,0) give h = 5, 6 and k = 0, 5,
// 11, and piece i covers k[i] to k[i + 1]. A spline without points adds no piece and still returns
// true.
bool ZcDbSpline::subCurvePath(zdbi::CurvePath& path) const {
    // Repeated fit points carry no span; they are skipped.
    std::vector<ZcGePoint3d> p;
    // Only neighbours are compared, so the repeated first point that closes a spline stays in.
    for (const auto& q : m_fit)
        if (p.empty() || !p.back().isEqualTo(q)) p.push_back(q);
    const int n = static_cast<int>(p.size());
    if (n == 0) return true;
    // All points coincide: a zero-length line gives the path one piece to evaluate.
    if (n == 1) {
        path.addLine(p[0], p[0], 0.0, 0.0);
        return true;
    }
    std::vector<double> h(n - 1), k(n, 0.0);
    for (int i = 0; i + 1 < n; ++i) {
        h[i] = p[i].distanceTo(p[i + 1]);
        k[i + 1] = k[i] + h[i];
    }
    // A cubic through two points with free ends is straight, so a line serves. Degree 2 is not
    // singled out and takes the cubic route below.
    if (m_degree == 1 || (n == 2 && m_startTangent.isZeroLength() && m_endTangent.isZeroLength())) {
        for (int i = 0; i + 1 < n; ++i) path.addLine(p[i], p[i + 1], k[i], k[i + 1]);
        return true;
    }
    // Tangents m_i of the C2 cubic through the points with knots k.
    const std::vector<ZcGeVector3d> m =
        zcge::fitcubic::tangents(p, k, m_startTangent, m_endTangent);
    // The inner control points lie a third of the span along the tangents, forward from p[i] and
    // back from p[i + 1]. With h = 6 and a unit tangent, each stands 2 away from its end.
    for (int i = 0; i + 1 < n; ++i)
        path.addCubic(p[i], p[i] + m[i] * (h[i] / 3.0), p[i + 1] - m[i + 1] * (h[i] / 3.0),
                      p[i + 1], k[i], k[i + 1]);
    return true;
}

// With breaks at 0, 5 and 11, the range 2 to 8 gives a spline through the points at 2, 5 and 8.
// The caller receives a newly allocated object.
ZcDbCurve* ZcDbSpline::subPieceBetween(double from, double to) const {
    zdbi::CurvePath path;
    subCurvePath(path);
    ZcGePoint3dArray pts;
    ZcGePoint3d a, b;
    ZcGeVector3d ta, tb;
    path.pointAt(from, a);
    path.pointAt(to, b);
    path.derivAt(from, 1, ta);
    path.derivAt(to, 1, tb);
    pts.append(a);
    // The margin keeps a break that coincides with from or to from entering the list twice.
    for (const auto& piece : path.pieces)
        if (piece.p0 > from + 1e-12 && piece.p0 < to - 1e-12)
            pts.append(piece.pointAtNatural(piece.t0));
    pts.append(b);
    auto* s = new ZcDbSpline();
    s->m_fit = pts;
    s->m_degree = m_degree;
    s->m_fitTol = m_fitTol;
    if (m_degree > 1) {
        s->m_startTangent = ta.normal();
        s->m_endTangent = tb.normal();
    }
    return s;
}

Zcad::ErrorStatus ZcDbSpline::reverseCurve() {
    assertWriteEnabled();
    m_fit.reverse();
    // Tangents point along the direction of travel, so they change places and sign: start (1,0,0)
    // and end (0,1,0) become start (0,-1,0) and end (-1,0,0).
    std::swap(m_startTangent, m_endTangent);
    m_startTangent = -m_startTangent;
    m_endTangent = -m_endTangent;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (auto& p : m_fit) p = xform * p;
    // A translation in the matrix does not affect vectors, and a zero tangent stays zero, so a
    // free end remains free.
    m_startTangent = xform * m_startTangent;
    m_endTangent = xform * m_endTangent;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                               ZcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_fit);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The order and widths must match the reads in dwgInFields, with the count ahead of its
    // points.
    filer->writeInt16(static_cast<std::int16_t>(m_degree));
    filer->writeDouble(m_fitTol);
    filer->writeVector3d(m_startTangent);
    filer->writeVector3d(m_endTangent);
    filer->writeInt32(m_fit.length());
    for (const auto& p : m_fit) filer->writePoint3d(p);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbSpline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Values go into locals first, so a failed read or a refused value leaves the earlier fit data
    // in place.
    std::int16_t degree = 3;
    double tol = 0;
    ZcGeVector3d st, et;
    std::int32_t count = 0;
    filer->readInt16(&degree);
    filer->readDouble(&tol);
    filer->readVector3d(&st);
    filer->readVector3d(&et);
    filer->readInt32(&count);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    if (degree < 1 || degree > 3 || count < 0 || count > kMaxFiledPoints) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    ZcGePoint3dArray pts;
    for (std::int32_t i = 0; i < count; ++i) {
        ZcGePoint3d p;
        filer->readPoint3d(&p);
        // Stopping at the first failed read keeps a large count from running on past the end of
        // the data.
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        pts.append(p);
    }
    m_fit = pts;
    m_degree = degree;
    m_fitTol = tol;
    m_startTangent = st;
    m_endTangent = et;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbSpline::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                  const ZcGeVector3d& offset) {
    // Every index is checked before a point moves. An index given twice moves its point twice.
    for (int i : indices)
        if (i < 0 || i >= m_fit.length()) return Zcad::eInvalidInput;
    assertWriteEnabled();
    for (int i : indices) m_fit[i] += offset;
    return Zcad::eOk;
}

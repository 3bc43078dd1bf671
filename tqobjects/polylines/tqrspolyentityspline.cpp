/*
 * Holds a spline element as an array of fit points plus end directions, an order, lock flags and
 * angles. The start, end and pass-through accessors are views of the first and last array entries,
 * so moving an end rewrites a fit point. No curve is stored: length, midpoint and derivative each
 * build a temporary host spline through fillHostSpline, so they reflect the current fields at the
 * cost of a new fit per call. Readers check for read access and writers for write access before
 * they touch the fields.
 */
#include "tqobjects/tqrspolyentityspline.h"

#include "zrx/db/zdbspline.h"

TqRsPolyEntitySpline::TqRsPolyEntitySpline() : TqRsPolyEntity(nullptr) {}

TqRsPolyEntitySpline::TqRsPolyEntitySpline(ZcDbObject* owner) : TqRsPolyEntity(owner) {}

TqRsPolyEntitySpline::TqRsPolyEntitySpline(const TqRsPolyEntitySpline& other) = default;

TqRsPolyEntitySpline& TqRsPolyEntitySpline::operator=(const TqRsPolyEntitySpline& other) = default;

TqRsPolyEntitySpline::~TqRsPolyEntitySpline() = default;

ZcGePoint3d TqRsPolyEntitySpline::startPoint() const {
    return getPointAt(0);
}

double TqRsPolyEntitySpline::startEasting() const {
    return startPoint().x;
}

double TqRsPolyEntitySpline::startNorthing() const {
    return startPoint().y;
}

// An end can be moved only once it exists: with no fit points this returns false and adds nothing,
// so a new spline is filled by appendPoint or setPointsOfSpline first.
bool TqRsPolyEntitySpline::setStartPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (m_points.isEmpty()) return false;
    m_points[0] = point;
    return true;
}

ZcGePoint3d TqRsPolyEntitySpline::endPoint() const {
    assertReadEnabled();
    // With no points the index is -1, which getPointAt answers with the origin.
    return getPointAt(m_points.length() - 1);
}

double TqRsPolyEntitySpline::endEasting() const {
    return endPoint().x;
}

double TqRsPolyEntitySpline::endNorthing() const {
    return endPoint().y;
}

bool TqRsPolyEntitySpline::setEndPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (m_points.isEmpty()) return false;
    m_points[m_points.length() - 1] = point;
    return true;
}

ZcGePoint3d TqRsPolyEntitySpline::passThroughPoint1() const {
    return startPoint();
}

bool TqRsPolyEntitySpline::setPassThroughPoint1(const ZcGePoint3d& point) {
    return setStartPoint(point);
}

// A spline has no single middle defining point, so this slot reads as the origin and its setter
// refuses. Inner fit points are reached by index instead.
ZcGePoint3d TqRsPolyEntitySpline::passThroughPoint2() const {
    return ZcGePoint3d(0, 0, 0);
}

bool TqRsPolyEntitySpline::setPassThroughPoint2(const ZcGePoint3d&) {
    return false;
}

ZcGePoint3d TqRsPolyEntitySpline::passThroughPoint3() const {
    return endPoint();
}

bool TqRsPolyEntitySpline::setPassThroughPoint3(const ZcGePoint3d& point) {
    return setEndPoint(point);
}

// Only the points, the order and the two end directions shape the curve. The lock flags and angles
// are not passed on, so changing them alone leaves length and midPoint as they were.
void TqRsPolyEntitySpline::fillHostSpline(ZcDbSpline& spline) const {
    assertReadEnabled();
    // Degree is order minus one: order 2 gives degree 1 and order 4 gives degree 3. The default
    // order 0, or a value such as 7, falls to 3 while m_order keeps what was stored.
    const int degree = m_order >= 2 && m_order <= 4 ? m_order - 1 : 3;
    spline.setFitData(m_points, degree, 0.0, m_startDir, m_endDir);
}

double TqRsPolyEntitySpline::length() const {
    ZcDbSpline spline;
    fillHostSpline(spline);
    double param = 0.0, dist = 0.0;
    // A spline that could not be fitted has no end parameter, and its length is then reported as
    // 0.
    if (spline.getEndParam(param) != Zcad::eOk) return 0.0;
    spline.getDistAtParam(param, dist);
    return dist;
}

// The middle is taken in parameter, not in distance: with parameters from 0 to 10 the point at 5
// is returned, which need not halve the length when the fit points are unevenly spaced.
ZcGePoint3d TqRsPolyEntitySpline::midPoint() const {
    ZcDbSpline spline;
    fillHostSpline(spline);
    double a = 0.0, b = 0.0;
    ZcGePoint3d p(0, 0, 0);
    if (spline.getStartParam(a) == Zcad::eOk && spline.getEndParam(b) == Zcad::eOk)
        spline.getPointAtParam((a + b) / 2, p);
    return p;
}

bool TqRsPolyEntitySpline::getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const {
    ZcDbSpline spline;
    fillHostSpline(spline);
    return spline.getFirstDeriv(point, deriv) == Zcad::eOk;
}

ZcGePoint3dArray TqRsPolyEntitySpline::pointsOfSpline() const {
    assertReadEnabled();
    return m_points;
}

void TqRsPolyEntitySpline::setPointsOfSpline(const ZcGePoint3dArray& points) {
    assertWriteEnabled();
    m_points = points;
}

ZcGePoint3d TqRsPolyEntitySpline::getPointAt(int index) const {
    assertReadEnabled();
    // A bad index gives the origin, which looks the same as a real fit point at the origin, so
    // callers that must tell them apart compare with numPoints first.
    if (index < 0 || index >= m_points.length()) return ZcGePoint3d(0, 0, 0);
    return m_points[index];
}

bool TqRsPolyEntitySpline::setPointAt(int index, const ZcGePoint3d& point) {
    assertWriteEnabled();
    if (index < 0 || index >= m_points.length()) return false;
    m_points[index] = point;
    return true;
}

// Matches within the default tolerance of isEqualTo and returns the lowest index. If the first and
// last fit points coincide, the answer is 0 and the last is never found this way. The -1 for no
// match is refused by setPointAt.
int TqRsPolyEntitySpline::indexByPoint(const ZcGePoint3d& point) const {
    assertReadEnabled();
    for (int i = 0; i < m_points.length(); ++i)
        if (m_points[i].isEqualTo(point)) return i;
    return -1;
}

int TqRsPolyEntitySpline::numPoints() const {
    assertReadEnabled();
    return m_points.length();
}

void TqRsPolyEntitySpline::appendPoint(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_points.append(point);
}

ZcGeVector3d TqRsPolyEntitySpline::vecDirAtStart() const {
    assertReadEnabled();
    return m_startDir;
}

void TqRsPolyEntitySpline::setVecDirAtStart(const ZcGeVector3d& direction) {
    assertWriteEnabled();
    m_startDir = direction;
}

ZcGeVector3d TqRsPolyEntitySpline::vecDirAtEnd() const {
    assertReadEnabled();
    return m_endDir;
}

void TqRsPolyEntitySpline::setVecDirAtEnd(const ZcGeVector3d& direction) {
    assertWriteEnabled();
    m_endDir = direction;
}

int TqRsPolyEntitySpline::order() const {
    assertReadEnabled();
    return m_order;
}

// The value is stored unchecked; the range is applied only when fillHostSpline derives the degree.
void TqRsPolyEntitySpline::setOrder(int order) {
    assertWriteEnabled();
    m_order = order;
}

bool TqRsPolyEntitySpline::isBlockedStartVecDir() const {
    assertReadEnabled();
    return m_startLocked;
}

void TqRsPolyEntitySpline::setIsBlockedStartVecDir(bool locked) {
    assertWriteEnabled();
    m_startLocked = locked;
}

bool TqRsPolyEntitySpline::isBlockedEndVecDir() const {
    assertReadEnabled();
    return m_endLocked;
}

void TqRsPolyEntitySpline::setIsBlockedEndVecDir(bool locked) {
    assertWriteEnabled();
    m_endLocked = locked;
}

double TqRsPolyEntitySpline::angleAtStart() const {
    assertReadEnabled();
    return m_startAngle;
}

bool TqRsPolyEntitySpline::setAngleAtStart(double angle) {
    assertWriteEnabled();
    m_startAngle = angle;
    return true;
}

double TqRsPolyEntitySpline::angleAtEnd() const {
    assertReadEnabled();
    return m_endAngle;
}

bool TqRsPolyEntitySpline::setAngleAtEnd(double angle) {
    assertWriteEnabled();
    m_endAngle = angle;
    return true;
}

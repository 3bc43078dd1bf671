// The host's curve operations of a sample line: it is no host curve itself,
// so each goes to its mirror polyline, the copy of its line points.
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/db/zdbcurve.h"

namespace {

// Offsets and splits tell only whether they were made.
Zcad::ErrorStatus sampleCurveMade(Zcad::ErrorStatus es) {
    // The cause of a failure is dropped here: an invalid-input status and an out-of-memory status
    // both come back as eNotImplementedYet. A caller can test for eOk but cannot learn why no
    // curves were made.
    return es == Zcad::eOk ? Zcad::eOk : Zcad::eNotImplementedYet;
}

}  // namespace

// As in the other queries here, the read check is made on the sample line itself and the mirror is
// then asked directly as a member, with no open or close of its own. The answer is therefore only
// as current as the last rebuild of the mirror.
bool TqDbSampleLine::isClosed() const {
    assertReadEnabled();
    return m_mirror.isClosed();
}

bool TqDbSampleLine::isPeriodic() const {
    assertReadEnabled();
    return m_mirror.isPeriodic();
}

// Parameters are those of the mirror, so one is good only as long as the mirror keeps its
// vertices. After the line points change and the mirror is rebuilt, fetch start and end again
// rather than keep old values.
Zcad::ErrorStatus TqDbSampleLine::getStartParam(double& param) const {
    assertReadEnabled();
    return m_mirror.getStartParam(param);
}

Zcad::ErrorStatus TqDbSampleLine::getEndParam(double& param) const {
    assertReadEnabled();
    return m_mirror.getEndParam(param);
}

Zcad::ErrorStatus TqDbSampleLine::getStartPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_mirror.getStartPoint(point);
}

Zcad::ErrorStatus TqDbSampleLine::getEndPoint(ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_mirror.getEndPoint(point);
}

// The mirror judges whether the parameter is in range, and its status comes back unchanged. Test
// it before using the point.
Zcad::ErrorStatus TqDbSampleLine::getPointAtParam(double param, ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_mirror.getPointAtParam(param, point);
}

Zcad::ErrorStatus TqDbSampleLine::getParamAtPoint(const ZcGePoint3d& point, double& param) const {
    assertReadEnabled();
    return m_mirror.getParamAtPoint(point, param);
}

Zcad::ErrorStatus TqDbSampleLine::getDistAtParam(double param, double& dist) const {
    assertReadEnabled();
    return m_mirror.getDistAtParam(param, dist);
}

// Distances here run along the mirror from its start, while pointOffset() counts from the station
// point and is negative towards the left end. The two must not be mixed.
Zcad::ErrorStatus TqDbSampleLine::getParamAtDist(double dist, double& param) const {
    assertReadEnabled();
    return m_mirror.getParamAtDist(dist, param);
}

Zcad::ErrorStatus TqDbSampleLine::getDistAtPoint(const ZcGePoint3d& point, double& dist) const {
    assertReadEnabled();
    return m_mirror.getDistAtPoint(point, dist);
}

Zcad::ErrorStatus TqDbSampleLine::getPointAtDist(double dist, ZcGePoint3d& point) const {
    assertReadEnabled();
    return m_mirror.getPointAtDist(dist, point);
}

// The point and parameter overloads each go to the mirror's matching overload, so a point that is
// not on the mirror is dealt with there and not here.
Zcad::ErrorStatus TqDbSampleLine::getFirstDeriv(const ZcGePoint3d& point,
                                                ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_mirror.getFirstDeriv(point, deriv);
}

Zcad::ErrorStatus TqDbSampleLine::getFirstDeriv(double param, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_mirror.getFirstDeriv(param, deriv);
}

Zcad::ErrorStatus TqDbSampleLine::getSecondDeriv(const ZcGePoint3d& point,
                                                 ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_mirror.getSecondDeriv(point, deriv);
}

Zcad::ErrorStatus TqDbSampleLine::getSecondDeriv(double param, ZcGeVector3d& deriv) const {
    assertReadEnabled();
    return m_mirror.getSecondDeriv(param, deriv);
}

// With extend set, the closest point may lie beyond the ends of the mirror, so it need not be on
// the drawn line.
Zcad::ErrorStatus TqDbSampleLine::getClosestPointTo(const ZcGePoint3d& given,
                                                    const ZcGeVector3d& direction,
                                                    ZcGePoint3d& onCurve, bool extend) const {
    assertReadEnabled();
    return m_mirror.getClosestPointTo(given, direction, onCurve, extend);
}

Zcad::ErrorStatus TqDbSampleLine::getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& onCurve,
                                                    bool extend) const {
    assertReadEnabled();
    return m_mirror.getClosestPointTo(given, onCurve, extend);
}

// What is handed out is a host curve made by the mirror, not another sample line, so it carries no
// station, widths or style.
Zcad::ErrorStatus TqDbSampleLine::getOrthoProjectedCurve(const ZcGePlane& plane,
                                                         ZcDbCurve*& projected) const {
    assertReadEnabled();
    return m_mirror.getOrthoProjectedCurve(plane, projected);
}

Zcad::ErrorStatus TqDbSampleLine::getProjectedCurve(const ZcGePlane& plane,
                                                    const ZcGeVector3d& direction,
                                                    ZcDbCurve*& projected) const {
    assertReadEnabled();
    return m_mirror.getProjectedCurve(plane, direction, projected);
}

// The curves are added by the mirror; only the status is narrowed, through sampleCurveMade().
Zcad::ErrorStatus TqDbSampleLine::getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    return sampleCurveMade(m_mirror.getOffsetCurves(distance, curves));
}

// Unlike the offsets and splits, the mirror's own status is returned here, so the reason for a
// failure survives.
Zcad::ErrorStatus TqDbSampleLine::getSpline(ZcDbSpline*& spline) const {
    assertReadEnabled();
    return m_mirror.getSpline(spline);
}

Zcad::ErrorStatus TqDbSampleLine::getSplitCurves(const ZcGePoint3dArray& points,
                                                 ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    return sampleCurveMade(m_mirror.getSplitCurves(points, curves));
}

Zcad::ErrorStatus TqDbSampleLine::getSplitCurves(const ZcGeDoubleArray& params,
                                                 ZcDbVoidPtrArray& curves) const {
    assertReadEnabled();
    return sampleCurveMade(m_mirror.getSplitCurves(params, curves));
}

// Write access is needed because the mirror itself is altered, which sets the two extend()
// overloads apart from the queries above.
Zcad::ErrorStatus TqDbSampleLine::extend(bool extendStart, const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    return m_mirror.extend(extendStart, toPoint);
}

Zcad::ErrorStatus TqDbSampleLine::extend(double newParam) {
    assertWriteEnabled();
    return m_mirror.extend(newParam);
}

Zcad::ErrorStatus TqDbSampleLine::getArea(double& area) const {
    assertReadEnabled();
    return m_mirror.getArea(area);
}

#pragma once
// Points, vectors and angles between the world (WCS), the current user
// coordinate system (UCS) and the display, degrees/minutes/seconds, grade
// units and the plan-view test. Angles are radians in WCS and degrees where
// they face the user in the UCS. Every conversion uses the current UCS of
// the active document at the moment of the call.
#include "zrx/ge.h"

class ZcGiWorldDraw;

class TqUtCoordinateTransformation {
public:
    TqUtCoordinateTransformation() = default;
    virtual ~TqUtCoordinateTransformation() = default;
    TqUtCoordinateTransformation(const TqUtCoordinateTransformation&) = default;
    TqUtCoordinateTransformation& operator=(const TqUtCoordinateTransformation&) = default;

    static ZcGeVector2d transWCStoUCS(const ZcGeVector2d& v);
    static ZcGeVector2d transUCStoWCS(const ZcGeVector2d& v);
    // The UCS direction (radians) as a WCS angle, 0 to 2 pi.
    static double transUCStoWCS(double dAngle);
    static ZcGePoint2d transUCStoWCS(const ZcGePoint2d& p);
    static ZcGePoint2d transWCStoUCS(const ZcGePoint2d& p);
    static ZcGePoint3d transUCStoWCS(const ZcGePoint3d& p);
    static ZcGePoint3d transWCStoUCS(const ZcGePoint3d& p);
};

// In place; the host's status of the conversion.
int tqutTransToWcs(ZcGePoint3d& point);
int tqutTransToUcs(ZcGePoint3d& point);
ZcGePoint3d tqutUcsPoint2Wcs(const ZcGePoint3d& point);
ZcGePoint3d tqutWcsPoint2Ucs(const ZcGePoint3d& point);
// Carries the vector from the UCS into the WCS (as tqutTransToWcs does).
int tqutTransVector2Ucs(ZcGeVector3d& vector);
ZcGeVector3d tqutGetUcsNormal();
// The point of the WCS XY plane seen at the same place on screen as the
// given UCS point.
void tqutTransToPlane(ZcGePoint3d& point);
// From the first to the second vector, counterclockwise about the reference.
double tqutAngleOf3d(const ZcGeVector3d& first, const ZcGeVector3d& second,
                     const ZcGeVector3d& reference);
// From b to a, counterclockwise about +Z.
double tqutAngleOf2d(const ZcGeVector2d& a, const ZcGeVector2d& b);
double tqutRadToDeg(double dRadians);
double tqutDegToRad(double dDegrees);
// Degrees in the UCS to radians in WCS, and back (360 answered as 0).
double tqutUcsAngle2Wcs(double dDegrees);
double tqutWcsAngle2Ucs(double dRadians);
// Grade units: 0 percent, 1 per mille, 2 degrees; other codes leave the value.
double tqutConvertAngle(double dValue, int nFrom, int nTo);
// Through the host's angle texts; the sign comes from the degrees alone.
void tqutDgrMntSndToDgr(int nDegrees, int nMinutes, double dSeconds, double* pdResult);
void tqutDgrToDgrMntSnd(double dDegrees, int* pnDegrees, int* pnMinutes, double* pdSeconds);
// Through the numeric library; never 60 seconds, 60 minutes or 360 degrees.
double tqutDgrMntSndToDgr2(int nDegrees, int nMinutes, double dSeconds, double* pdResult);
int tqutDgrToDgrMntSnd2(double dDegrees, int* pnDegrees, int* pnMinutes, double* pdSeconds);
double tqutDgrToRdn(double dDegrees, double* pdResult);
double tqutRdnToDgr(double dRadians, double* pdResult);
// The view looks straight down the Z axis (VIEWDIR); false while hiding,
// shading or rendering through the given context.
bool tqutIsPlanView(ZcGiWorldDraw* pWd = nullptr);

/*
 * Converts points, directions and angles between the host's coordinate systems through zcedTrans,
 * and holds the angle arithmetic that goes with it. Every conversion funnels through trans, which
 * point and vector wrap for positions and displacements; the class's static methods and the free
 * functions pick the direction on top of these. Results depend on the UCS and view current at the
 * call, so a converted value goes stale when either changes. Degrees, minutes and seconds have two
 * families of functions, one passing through the host's angle texts and one through the
 * TqMtRedirect routines.
 */
#include "tqutilities/tqutcoordinatetransformation.h"

#include <cmath>
#include <string>

#include "tqbase/tqbsfunctions.h"
#include "tqmathematics/tqmtredirect.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/crt.h"
#include "zrx/ed.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

constexpr double kTransformPi = 3.141592653589793;
// These are the codes zcedTrans itself expects in its short result buffers, so they cannot be
// renumbered.
enum { kWcs = 0, kUcs = 1, kDisplay = 2 };

// The input is copied into p before out is written, so both arguments may be the same object, as
// tqutTransToWcs and tqutTransToUcs rely on. q also starts as the input, so a call that fails
// without writing it hands the input back. A nonzero disp converts a displacement instead of a
// position.
int trans(const ZcGePoint3d& in, int from, int to, int disp, ZcGePoint3d& out) {
    resbuf rbFrom{}, rbTo{};
    rbFrom.restype = RTSHORT;
    rbFrom.resval.rint = static_cast<short>(from);
    rbTo.restype = RTSHORT;
    rbTo.resval.rint = static_cast<short>(to);
    ads_point p = {in.x, in.y, in.z}, q = {in.x, in.y, in.z};
    const int status = zcedTrans(p, &rbFrom, &rbTo, disp, q);
    out.set(q[0], q[1], q[2]);
    return status;
}

// Drops the status, so a failed conversion looks like a result; callers that must know use
// tqutTransToWcs or tqutTransToUcs.
ZcGePoint3d point(const ZcGePoint3d& p, int from, int to) {
    ZcGePoint3d q;
    trans(p, from, to, 0, q);
    return q;
}

// The displacement flag keeps the UCS origin out of the result: with the origin moved to
// (100,0,0), the vector (1,0,0) stays (1,0,0), while the same point would become (101,0,0).
ZcGeVector3d vector(const ZcGeVector3d& v, int from, int to) {
    ZcGePoint3d q;
    trans(ZcGePoint3d(v.x, v.y, v.z), from, to, 1, q);
    return ZcGeVector3d(q.x, q.y, q.z);
}

}  // namespace

// The converted Z is dropped, so under a UCS tilted out of the world XY plane the result is a
// projection and may be shorter than v.
ZcGeVector2d TqUtCoordinateTransformation::transWCStoUCS(const ZcGeVector2d& v) {
    const ZcGeVector3d r = vector(ZcGeVector3d(v.x, v.y, 0), kWcs, kUcs);
    return ZcGeVector2d(r.x, r.y);
}

ZcGeVector2d TqUtCoordinateTransformation::transUCStoWCS(const ZcGeVector2d& v) {
    const ZcGeVector3d r = vector(ZcGeVector3d(v.x, v.y, 0), kUcs, kWcs);
    return ZcGeVector2d(r.x, r.y);
}

// The angle travels as a unit vector, so the UCS origin has no influence, and it returns
// normalized: -pi/2 in an unrotated UCS gives 3*pi/2.
double TqUtCoordinateTransformation::transUCStoWCS(double dAngle) {
    const ZcGeVector2d dir = transUCStoWCS(ZcGeVector2d(std::cos(dAngle), std::sin(dAngle)));
    return dir.angle();
}

ZcGePoint2d TqUtCoordinateTransformation::transUCStoWCS(const ZcGePoint2d& p) {
    const ZcGePoint3d r = point(ZcGePoint3d(p.x, p.y, 0), kUcs, kWcs);
    return ZcGePoint2d(r.x, r.y);
}

ZcGePoint2d TqUtCoordinateTransformation::transWCStoUCS(const ZcGePoint2d& p) {
    const ZcGePoint3d r = point(ZcGePoint3d(p.x, p.y, 0), kWcs, kUcs);
    return ZcGePoint2d(r.x, r.y);
}

ZcGePoint3d TqUtCoordinateTransformation::transUCStoWCS(const ZcGePoint3d& p) {
    return point(p, kUcs, kWcs);
}

ZcGePoint3d TqUtCoordinateTransformation::transWCStoUCS(const ZcGePoint3d& p) {
    return point(p, kWcs, kUcs);
}

int tqutTransToWcs(ZcGePoint3d& pt) {
    return trans(pt, kUcs, kWcs, 0, pt);
}

int tqutTransToUcs(ZcGePoint3d& pt) {
    return trans(pt, kWcs, kUcs, 0, pt);
}

ZcGePoint3d tqutUcsPoint2Wcs(const ZcGePoint3d& pt) {
    return point(pt, kUcs, kWcs);
}

ZcGePoint3d tqutWcsPoint2Ucs(const ZcGePoint3d& pt) {
    return point(pt, kWcs, kUcs);
}

// v is overwritten whatever the status, so keep a copy if the old vector matters after a failure.
int tqutTransVector2Ucs(ZcGeVector3d& v) {
    ZcGePoint3d q;
    const int status = trans(ZcGePoint3d(v.x, v.y, v.z), kUcs, kWcs, 1, q);
    v.set(q.x, q.y, q.z);
    return status;
}

ZcGeVector3d tqutGetUcsNormal() {
    return vector(ZcGeVector3d(0, 0, 1), kUcs, kWcs);
}

void tqutTransToPlane(ZcGePoint3d& pt) {
    // Three points that are not on one line, with their display images, fix the affine map from
    // the screen back to the world XY plane. This needs a view in which the images do not fall on
    // one line.
    ZcGePoint3d w[3] = {ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 10, 0), ZcGePoint3d(10, 0, 0)};
    ZcGePoint3d d[3];
    for (int i = 0; i < 3; ++i) d[i] = point(w[i], kWcs, kDisplay);
    // From here on pt is in WCS; if the affine solution fails, that converted point is what the
    // caller gets.
    tqutTransToWcs(pt);
    const ZcGePoint3d shown = point(pt, kWcs, kDisplay);
    double x = shown.x, y = shown.y, rx = 0, ry = 0;
    if (TqMtRedirect::J_AFFTR(&d[0].x, &d[0].y, &d[1].x, &d[1].y, &d[2].x, &d[2].y, &x, &y, &w[0].x,
                              &w[0].y, &w[1].x, &w[1].y, &w[2].x, &w[2].y, &rx, &ry)) {
        pt.x = rx;
        pt.y = ry;
    }
}

double tqutAngleOf3d(const ZcGeVector3d& first, const ZcGeVector3d& second,
                     const ZcGeVector3d& reference) {
    return first.angleTo(second, reference);
}

// With a = (1,0) and b = (0,1) the result is 3*pi/2, not pi/2, because the turn starts at b.
double tqutAngleOf2d(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    return ZcGeVector3d(b.x, b.y, 0).angleTo(ZcGeVector3d(a.x, a.y, 0), ZcGeVector3d(0, 0, 1));
}

double tqutRadToDeg(double dRadians) {
    return dRadians / kTransformPi * 180;
}

double tqutDegToRad(double dDegrees) {
    return dDegrees * kTransformPi / 180;
}

double tqutUcsAngle2Wcs(double dDegrees) {
    const ZcGePoint3d o = point(ZcGePoint3d(0, 0, 0), kWcs, kUcs);
    ads_point base = {o.x, o.y, o.z}, along = {0, 0, 0};
    zcutPolar(base, tqutDegToRad(dDegrees), 1.0, along);
    const ZcGePoint3d a = point(ZcGePoint3d(base[0], base[1], base[2]), kUcs, kWcs);
    const ZcGePoint3d b = point(ZcGePoint3d(along[0], along[1], along[2]), kUcs, kWcs);
    const ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
    return zcutAngle(pa, pb);
}

double tqutWcsAngle2Ucs(double dRadians) {
    const ZcGePoint3d o = point(ZcGePoint3d(0, 0, 0), kUcs, kWcs);
    ads_point base = {o.x, o.y, o.z}, along = {0, 0, 0};
    zcutPolar(base, dRadians, 1.0, along);
    const ZcGePoint3d a = point(ZcGePoint3d(base[0], base[1], base[2]), kWcs, kUcs);
    const ZcGePoint3d b = point(ZcGePoint3d(along[0], along[1], along[2]), kWcs, kUcs);
    const ads_point pa = {a.x, a.y, a.z}, pb = {b.x, b.y, b.z};
    const double degrees = zcutAngle(pa, pb) / kTransformPi * 180;
    // A full turn and zero are the same direction; the comparison is exact, so values just below
    // 360 stay as they are.
    return degrees == 360.0 ? 0.0 : degrees;
}

// Percent and per mille are tangents scaled by 100 and 1000, so they convert by a factor of ten,
// while degrees need the arctangent or tangent: 100 percent is 1000 per mille or 45 degrees. Equal
// codes return the value unchanged.
double tqutConvertAngle(double dValue, int nFrom, int nTo) {
    const double toDeg = 180 / kTransformPi;
    switch (nFrom) {
        case 0:
            if (nTo == 1) return dValue * 10;
            if (nTo == 2) return std::atan(dValue / 100) * toDeg;
            return dValue;
        case 1:
            if (nTo == 0) return dValue / 10;
            if (nTo == 2) return std::atan(dValue / 1000) * toDeg;
            return dValue;
        case 2:
            if (nTo == 0) return std::tan(dValue / toDeg) * 100;
            if (nTo == 1) return std::tan(dValue / toDeg) * 1000;
            return dValue;
        default:
            return dValue;
    }
}

void tqutDgrMntSndToDgr(int nDegrees, int nMinutes, double dSeconds, double* pdResult) {
    CString text;
    // The text is built without a sign, which is put back at the end: -12, 30, 0 becomes 12d30'0",
    // then 12.5, then -12.5.
    text.Format(L"%sd%s'%s\"", static_cast<const wchar_t*>(tqutIntToStr(std::abs(nDegrees), 0)),
                static_cast<const wchar_t*>(tqutIntToStr(nMinutes, 0)),
                static_cast<const wchar_t*>(tqutDoubleToStr(dSeconds, 10, true)));
    double radians = 0;
    zcdbAngToF(text, 1, &radians);
    wchar_t buffer[64] = {};
    // Going back through decimal-degree text limits the result to ten decimal places.
    zcdbAngToS(radians, 0, 10, buffer, 64);
    double result = _wtof(buffer);
    if (nDegrees < 0) result = -result;
    if (pdResult) *pdResult = result;
}

void tqutDgrToDgrMntSnd(double dDegrees, int* pnDegrees, int* pnMinutes, double* pdSeconds) {
    wchar_t buffer[64] = {};
    zcdbAngToS(std::fabs(tqutDegToRad(dDegrees)), 1, 10, buffer, 64);
    const std::wstring text = buffer;
    const auto d = text.find(L'd');
    const auto apostrophe = text.find(L'\'');
    // If the host's text lacks either mark, the outputs stay untouched, so callers should
    // initialize them.
    if (d == std::wstring::npos || apostrophe == std::wstring::npos) return;
    int degrees = _wtoi(text.substr(0, d).c_str());
    if (dDegrees < 0) degrees = -degrees;
    if (pnDegrees) *pnDegrees = degrees;
    if (pnMinutes) *pnMinutes = _wtoi(text.substr(d + 1, apostrophe - d - 1).c_str());
    // The length leaves out the closing inch mark: in 12d30'15.5" the apostrophe is at 5 of 11
    // characters, so 4 characters, 15.5, are read.
    if (pdSeconds)
        *pdSeconds = _wtof(text.substr(apostrophe + 1, text.size() - apostrophe - 2).c_str());
}

double tqutDgrMntSndToDgr2(int nDegrees, int nMinutes, double dSeconds, double* pdResult) {
    const double result = TqMtRedirect::FM_GRD(&nDegrees, &nMinutes, &dSeconds);
    if (pdResult) *pdResult = result;
    return result;
}

int tqutDgrToDgrMntSnd2(double dDegrees, int* pnDegrees, int* pnMinutes, double* pdSeconds) {
    int degrees = 0, minutes = 0;
    double seconds = 0;
    TqMtRedirect::JM_GRMS(&dDegrees, &degrees, &minutes, &seconds);
    // The carries must run from seconds to minutes to degrees, since each can trigger the next:
    // 359, 59, 60 becomes 359, 60, 0, then 360, 0, 0, and finally 0, 0, 0.
    if (std::fabs(seconds - 60.0) <= ZcGeContext::gTol.equalPoint()) {
        seconds = 0;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes = 0;
        ++degrees;
    }
    if (degrees >= 360) degrees -= 360;
    if (pnDegrees) *pnDegrees = degrees;
    if (pnMinutes) *pnMinutes = minutes;
    if (pdSeconds) *pdSeconds = seconds;
    return degrees;
}

double tqutDgrToRdn(double dDegrees, double* pdResult) {
    const double result = TqMtRedirect::FM_GRRD(&dDegrees);
    if (pdResult) *pdResult = result;
    return result;
}

double tqutRdnToDgr(double dRadians, double* pdResult) {
    const double result = TqMtRedirect::FM_RDGR(&dRadians);
    if (pdResult) *pdResult = result;
    return result;
}

bool tqutIsPlanView(ZcGiWorldDraw* pWd) {
    resbuf rb{};
    // An unreadable view direction counts as plan.
    if (zcedGetVar(L"VIEWDIR", &rb) != RTNORM) return true;
    ZcGeVector3d dir(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    // VIEWDIR need not have unit length, so (0,0,5) must be scaled before it can match the unit Z
    // axis. A zero vector is left alone and fails the comparison.
    if (!dir.isZeroLength()) dir.normalize();
    // A preview draws hidden or shaded views in plan too.
    if (pWd && !tqbsIsDrawPreview() &&
        (pWd->regenType() == kZcGiHideOrShadeCommand || pWd->regenType() == kZcGiRenderCommand))
        return false;
    return dir.isEqualTo(ZcGeVector3d(0, 0, 1), ZcGeContext::gTol);
}

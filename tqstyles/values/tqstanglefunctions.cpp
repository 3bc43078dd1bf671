#include "tqstyles/tqstanglefunctions.h"

#include <cmath>

#include "tqutilities/tqutnumbers.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgevector3d.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

// Seconds beyond nine decimals are below what a double holds of a full turn
// in seconds (about 1.3e6 of them), so the split is made on the seconds
// rounded to nine decimals and its carries come out whole.
constexpr int kSecondDecimals = 9;

// Into [0, 2π); a tiny negative remainder raised by 2π that lands on 2π
// itself is the angle 0.
double normalized(double angle) {
    double a = std::fmod(angle, kTwoPi);
    if (a < 0) a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

}  // namespace

void tqstDgrMntSndToRadians(int degrees, int minutes, double seconds, double& radians) {
    const double value = (std::abs(degrees) + minutes / 60.0 + seconds / 3600.0) * kPi / 180.0;
    radians = degrees < 0 ? -value : value;
}

void tqstRadiansToDgrMntSnd(double radians, int& degrees, int& minutes, double& seconds) {
    const double total =
        tqutRoundDouble(std::fabs(radians) / kPi * 180.0 * 3600.0, kSecondDecimals);
    const double whole = std::floor(total / 3600.0);
    const double rest = total - whole * 3600.0;
    const double wholeMinutes = std::floor(rest / 60.0);
    degrees = static_cast<int>(whole);
    minutes = static_cast<int>(wholeMinutes);
    seconds = tqutRoundDouble(rest - wholeMinutes * 60.0, kSecondDecimals);
    if (radians < 0) degrees = -degrees;
}

double tqgeDirectionToAzimuth(double angle, bool useCurrentUcs, double baseAngle, bool clockwise) {
    ZcGeVector3d xAxis = ZcGeVector3d::kXAxis;
    ZcGeVector3d yAxis = ZcGeVector3d::kYAxis;
    ZcGeVector3d zAxis = ZcGeVector3d::kZAxis;
    if (useCurrentUcs) {
        // A failed read leaves the identity, so the world axes are used.
        ZcGeMatrix3d ucs;
        zcedGetCurrentUCS(ucs);
        ZcGePoint3d origin;
        ucs.getCoordSystem(origin, xAxis, yAxis, zAxis);
    }
    const double s = clockwise ? 1.0 : -1.0;
    double t = s;
    const double alpha = xAxis.angleTo(yAxis, ZcGeVector3d::kZAxis);
    if (alpha > kPi) {
        // The system is seen mirrored from above.
        t = -t;
        angle += kPi;
    }
    const double beta = ZcGeVector3d::kXAxis.angleTo(xAxis, ZcGeVector3d::kZAxis);
    return normalized(s * beta + baseAngle - t * angle);
}

double tqgeAzimuthToDirection(double angle, bool useCurrentUcs, double baseAngle, bool clockwise) {
    return tqgeDirectionToAzimuth(angle, useCurrentUcs, baseAngle, clockwise);
}

void tqgeAzimuthToBearing(double azimuth, double& bearing, CString& quadrant) {
    const double a = normalized(azimuth);
    if (a < kPi / 2) {
        quadrant = L"СВ";
        bearing = a;
    } else if (a < kPi) {
        quadrant = L"ЮВ";
        bearing = kPi - a;
    } else if (a < 3 * kPi / 2) {
        quadrant = L"ЮЗ";
        bearing = a - kPi;
    } else {
        quadrant = L"СЗ";
        bearing = kTwoPi - a;
    }
}

// Rounding of elevations by the drawing's switches, elevations from grades
// and back, and the interpolation of an elevation in plan.
#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// The drawing's rounding switches; the defaults when the module keeps no
// settings (before initialisation, after unload).
struct RoundingSwitches {
    int elevation = 1;
    int grade = 1;
    // Number of decimals, shared by the elevation and the grade rounding.
    int precision = 2;
    int regenAll = 0;
};

// The settings are read afresh on each call, so a changed switch takes effect at the next
// rounding.
RoundingSwitches roundingSwitchesOf(ZcDbDatabase* database) {
    RoundingSwitches switches;
    if (TqStSettingsDrawing* settings = tqstSettingsDrawing(database)) {
        switches.elevation = settings->useRoundProfileElevation();
        switches.grade = settings->useRoundProfileGrade();
        switches.precision = settings->roundProfilePrecision();
        switches.regenAll = settings->updateDrawingOnRegenAll();
    }
    return switches;
}

double roundElevationIf(double elevation, int on, int precision) {
    return on ? tqutTrimDouble(elevation, precision) : elevation;
}

}  // namespace

double tqstRoundProfileElevation(double elevation, ZcDbDatabase* database) {
    const RoundingSwitches s = roundingSwitchesOf(database);
    return roundElevationIf(elevation, s.elevation, s.precision);
}

// Sections have no switches of their own here; they follow those of the profile.
double tqstRoundSectionElevation(double elevation, ZcDbDatabase* database) {
    return tqstRoundProfileElevation(elevation, database);
}

// Obeys the grade switch instead of the elevation switch, but with the same precision.
double tqstRoundProfileGradeElevation(double elevation, ZcDbDatabase* database) {
    const RoundingSwitches s = roundingSwitchesOf(database);
    return roundElevationIf(elevation, s.grade, s.precision);
}

double tqstRoundSectionGradeElevation(double elevation, ZcDbDatabase* database) {
    return tqstRoundProfileGradeElevation(elevation, database);
}

// The answer -1 means that rounding is off. tqstRoundPrec leaves a value alone for a negative
// precision, so the result can be passed on to it directly.
int tqstRoundProfileGradePrecision(ZcDbDatabase* database) {
    const RoundingSwitches s = roundingSwitchesOf(database);
    return s.grade ? s.precision : -1;
}

int tqstUpdateDrawingOnRegenAll(ZcDbDatabase* database) {
    return roundingSwitchesOf(database).regenAll;
}

double tqstRoundPrec(double value, int precision) {
    if (std::isinf(value) || precision < 0) return value;
    // The sign would be 0/0 for these: zero stays zero, NaN stays NaN.
    if (value == 0.0 || std::isnan(value)) return value;
    const double sign = value > 0 ? 1.0 : -1.0;
    // The step carries the sign of the value, so adding it moves away from zero on both sides.
    const double step = sign / std::pow(10.0, precision);
    const double rest = std::fmod(value, step);
    double result = value - rest;
    // Halves go away from zero, and the small allowance catches halves that binary storage puts
    // slightly low. For 2.345 and precision 2 the rest is about 0.005, so 2.34 becomes 2.35;
    // -2.345 becomes -2.35.
    if (sign * rest - step * 0.5 * sign > -1e-10) result += step;
    return result;
}

// The length counts by its size alone, so the sign of the grade comes from the elevations: length
// -50 from 100 to 101 gives 0.02. A zero length gives grade 0 instead of a division by zero.
double tqgeElevationToGrade(double length, double elevation, double startElevation) {
    if (length == 0.0) return 0.0;
    return (elevation - startElevation) / std::fabs(length);
}

double tqgeGradeToElevation(double length, double grade, double startElevation) {
    // No run, no rise: the start elevation.
    if (length == 0.0) return startElevation;
    // The inverse of tqgeElevationToGrade: 50 at grade 0.02 from 100 gives 101.
    return std::fabs(length) * grade + startElevation;
}

double tqgeInterpolateElevation(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                const ZcGePoint2d& point) {
    const double a = std::hypot(end.x - start.x, end.y - start.y);
    // Start and end that coincide in plan give no slope, and dividing by their distance would be
    // meaningless; the unset number is returned.
    if (isEqual(a, 0.0, ZcGeContext::gTol)) return -1e20;
    // Plan distance from the start, without projecting the point onto the line. With z from 10 to
    // 20 over 100, a point 25 away gets 12.5.
    const double b = std::hypot(point.x - start.x, point.y - start.y);
    return (end.z - start.z) * b / a + start.z;
}

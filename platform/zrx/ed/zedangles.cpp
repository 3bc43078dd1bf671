/*
 * Converts angles between radians and text in decimal degrees or degrees, minutes and seconds, and
 * works out polar points and directions in the XY plane. Formatting and zcutAngle fold their angle
 * into [0, 2π) through normalizedAngle, whereas parsing keeps the sign and any full turns. A
 * failed conversion returns RTERROR and leaves an empty string in a usable buffer, or the caller's
 * value untouched.
 */
#include "zrx/ed/zedangles.h"

#include <cmath>
#include <cwctype>
#include <numbers>
#include <string>

#include "wincore/crt.h"

namespace {

constexpr double kPi = std::numbers::pi;

double normalizedAngle(double radians) {
    // fmod keeps the sign of its input, hence the added turn. For a tiny negative angle that sum
    // can round to exactly 2π, which the last test folds to 0.
    double a = std::fmod(radians, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    if (a >= 2 * kPi) a = 0;
    return a;
}

bool store(const std::wstring& text, ZCHAR* str, std::size_t size) {
    if (!str || size == 0) return false;
    // The terminator needs room too: "90.00" takes a buffer of 6. A text that does not fit is
    // dropped whole, since a cut-off number would read as another angle.
    if (text.size() + 1 > size) {
        str[0] = 0;
        return false;
    }
    text.copy(str, text.size());
    str[text.size()] = 0;
    return true;
}

// Reads a non-negative decimal number in the "C" locale; false when there is
// no digit or the number is not finite.
bool readNumber(const wchar_t*& p, double& value) {
    const wchar_t* end = p;
    if (!(std::iswdigit(*p) || (*p == L'.' && std::iswdigit(p[1])))) return false;
    value = wc::wcstodC(p, &end);
    if (end == p || !std::isfinite(value)) return false;
    p = end;
    return true;
}

}  // namespace

int zcdbAngToS(double value, int unit, int prec, ZCHAR* str, std::size_t size) {
    if (!str || size == 0) return RTERROR;
    str[0] = 0;
    if (prec < 0 || prec > 15 || !std::isfinite(value)) return RTERROR;
    const double degrees = normalizedAngle(value) * 180.0 / kPi;
    const std::wstring fixed = L"%." + std::to_wstring(prec) + L"f";
    std::wstring text;
    if (unit == 0) {
        text = wc::format(fixed, degrees);
        // 359.99999… may round to 360: the direction is 0.
        if (wc::wcstodC(text.c_str()) >= 360.0) text = wc::format(fixed, 0.0);
    } else if (unit == 1) {
        // Whole seconds scaled by the precision, so rounding happens once.
        const double scale = std::pow(10.0, prec);
        // Rounding the total before splitting it carries over properly: 29d59'59.7" at precision 0
        // becomes 108000 seconds and prints as 30d0'0", never with 60 seconds.
        const double totalSeconds = std::round(degrees * 3600.0 * scale) / scale;
        long long wholeSeconds = static_cast<long long>(std::floor(totalSeconds));
        double seconds = totalSeconds - static_cast<double>(wholeSeconds);
        long long deg = wholeSeconds / 3600;
        long long min = (wholeSeconds / 60) % 60;
        seconds += static_cast<double>(wholeSeconds % 60);
        if (deg >= 360) deg -= 360;
        text = wc::format(L"%dd%d'" + fixed + L"\"", static_cast<int>(deg), static_cast<int>(min),
                          seconds);
    } else {
        return RTERROR;
    }
    return store(text, str, size) ? RTNORM : RTERROR;
}

int zcdbAngToF(const ZCHAR* str, int unit, double* value) {
    if (!str || !value) return RTERROR;
    const wchar_t* p = str;
    while (*p == L' ') ++p;
    double sign = 1;
    if (*p == L'-' || *p == L'+') sign = (*p++ == L'-') ? -1 : 1;
    double degrees = 0;
    if (!readNumber(p, degrees)) return RTERROR;
    if (unit == 1 && (*p == L'd' || *p == L'D')) {
        ++p;
        double minutes = 0, seconds = 0;
        // Minutes and seconds may be left out, but a number that is present must have its mark.
        // 45d30' gives 45 + 30/60 = 45.5 degrees.
        if (*p && readNumber(p, minutes)) {
            if (*p != L'\'') return RTERROR;
            ++p;
            if (*p && readNumber(p, seconds)) {
                if (*p != L'"') return RTERROR;
                ++p;
            }
        }
        degrees += minutes / 60.0 + seconds / 3600.0;
    } else if (unit != 0 && unit != 1) {
        return RTERROR;
    }
    while (*p == L' ') ++p;
    if (*p) return RTERROR;
    *value = sign * degrees * kPi / 180.0;
    return RTNORM;
}

void zcutPolar(const ads_point pt, double angle, double dist, ads_point result) {
    // Both coordinates are computed before either is stored, so result may be the same array as
    // pt.
    const double x = pt[0] + dist * std::cos(angle);
    const double y = pt[1] + dist * std::sin(angle);
    result[0] = x;
    result[1] = y;
    result[2] = pt[2];
}

double zcutAngle(const ads_point pt1, const ads_point pt2) {
    // Z is ignored, and coinciding points give 0.
    return normalizedAngle(std::atan2(pt2[1] - pt1[1], pt2[0] - pt1[0]));
}

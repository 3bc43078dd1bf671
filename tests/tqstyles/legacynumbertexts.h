/*
 * Turns numbers, stations and angles into text by repeated printing and cutting of strings.
 * Doubles and angles shown as plain numbers, stations, and angles in degrees, minutes and seconds
 * each have an entry function. All of these work on the magnitude: they round it by the value's
 * rounding mode, cut out the part asked for, and put the comma and sign in late, because the cuts
 * search for a point. The value -1e20 is a mark that prints as a lone point and is tested before
 * the sign is taken off. Since results are compared character by character, the order of steps is
 * part of the result.
 */
#pragma once
// The number texts of the typed values as they were built before they were
// rounded on the digits: formatted printing, reading back and formatting
// again. Kept as the reference the digit-based texts must match byte for
// byte. The only change is the one the rounding up needed: rounding to ten
// decimals no longer counts every remainder as a half step (its tolerance
// is a tenth of the step where 1e-10 would exceed half of it).
#include <algorithm>
#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ge/zcgecontext.h"

namespace legacytexts {

// Expects a finite value and a precision of 0 or more, which doubleToString checks. The step takes
// the sign of the value, so halves move away from zero: 2.345 to two decimals loses its remainder
// 0.005 and gains a step, giving 2.35, and -2.345 gives -2.35.
inline double roundHalfAway(double value, int precision) {
    const double step = std::copysign(std::pow(10.0, -precision), value);
    // A value that already lies on a step can leave almost a whole step as remainder: 0.3 with
    // step 0.1 leaves just under 0.1. It is taken off and the step added back, so the value
    // returns to 0.3.
    const double remainder = std::fmod(value, step);
    // The tolerance lets a half that binary storage made slightly too small still count as a half.
    // At ten decimals the half step is 5e-11, so a tolerance of 1e-10 would exceed it; a tenth of
    // the step, 1e-11, is used there.
    const double tolerance = std::min(1e-10, std::fabs(step) / 10);
    value -= remainder;
    if (std::fabs(remainder) - std::fabs(step) / 2 > -tolerance) value += step;
    return value;
}

// The printer's own rounding, applied once more to the rounded number.
inline double roundAgain(double value, int precision) {
    // Zero has to leave here because the sign is found by dividing by the magnitude. Infinity and
    // NaN have no usable remainder, and a negative precision has no step.
    if (std::isinf(value) || precision < 0 || value == 0 || std::isnan(value)) return value;
    const int s = static_cast<int>(value / std::fabs(value));
    const double u = s / std::pow(10.0, precision);
    const double r = std::fmod(value, u);
    const double tolerance = std::min(1e-10, std::fabs(u) / 10);
    double result = value - r;
    // Multiplying by the sign turns both sides into magnitudes, so this is the half-step test of
    // roundHalfAway in another form.
    if (s * r - u * 0.5 * s > -tolerance) result += u;
    return result;
}

// The width counts the digits before the point only. The text "-5.25" at width 3 becomes
// "-005.25": one digit is there, so two fill characters go in behind the minus.
inline CString fillInteger(const CString& text, int width, wchar_t fill) {
    if (width <= 0) return text;
    const int sign = text.Left(1) == L"-" ? 1 : 0;
    const int point = text.Find(L'.');
    const int digits = (point < 0 ? text.GetLength() : point) - sign;
    CString filled = text;
    for (int i = digits; i < width; ++i) filled.Insert(sign, fill);
    return filled;
}

inline CString doubleToString(double value, int precision, int width = 0, wchar_t fill = L'0') {
    if (value == -1e20) return L".";
    // A negative precision skips this rounding and is printed by %f, with six decimals.
    if (std::isfinite(value) && precision >= 0) {
        value = roundHalfAway(value, precision);
    }
    value = roundAgain(value, precision);
    CString text;
    if (precision < 0) {
        text.Format(L"%f", value);
    } else {
        CString format;
        // The doubled percent sign survives the first formatting, so precision 2 builds the format
        // "%.2f".
        format.Format(L"%%.%df", precision);
        text.Format(format, value);
    }
    return fillInteger(text, width, fill);
}

inline CString integerToString(int value, int width, wchar_t fill) {
    // The smallest int is the mark for integers. It is written as a subtraction because 2147483648
    // does not fit an int.
    if (value == -2147483647 - 1) return L".";
    CString text;
    text.Format(L"%d", value);
    return fillInteger(text, width, fill);
}

inline double readBackDouble(const CString& text) {
    double value = 0;
    tqutStringToDouble(text, value);
    return value;
}

inline int decimalsOf(const TqStValueDouble& v) {
    // Values outside 0 to 8 are pulled to the nearer end, so the digit cutting in roundDigits can
    // rely on its ten printed decimals reaching past the last one kept.
    const int p = v.precision();
    return p < 0 ? 0 : (p > 8 ? 8 : p);
}

inline CString roundDigits(const TqStValueDouble& v, double x) {
    const int p = decimalsOf(v);
    // Infinity and NaN print without a decimal point, so the cuts below would find no place. They
    // are printed as they are for the known rounding modes and give an empty text for others.
    if (!std::isfinite(x))
        return v.rounding() >= TqSt::kRoundNearest && v.rounding() <= TqSt::kRoundHalfEven
                   ? doubleToString(x, p)
                   : CString();
    switch (v.rounding()) {
        case TqSt::kRoundNearest:
            return doubleToString(x, p);
        // Any non-zero digit after the kept ones must push the number up. For 1.2301 with two
        // decimals the tail "01000000" is not zero, so the digit after "1.23" becomes 9, and
        // "1.239" rounds to 1.24. For 1.23 the tail is zero and nothing moves.
        case TqSt::kRoundUp: {
            CString s = doubleToString(x, 10);
            const int point = s.Find(L'.');
            if (readBackDouble(s.Mid(point + 1 + p)) != 0) s.SetAt(point + p + 1, L'9');
            return doubleToString(readBackDouble(s.Left(point + p + 2)), p);
        }
        case TqSt::kRoundTruncate: {
            // Printing ten decimals first keeps binary noise from costing a unit: a number stored
            // a hair below 1.24 is cut from "1.2400000000" and stays 1.24.
            const CString s = doubleToString(x, 10);
            const int point = s.Find(L'.');
            // Without decimals the cut stops before the point, as otherwise the text would end in
            // it.
            return p == 0 ? s.Left(point) : s.Left(point + p + 1);
        }
        // One digit more than wanted is printed, and only a 5 there needs care. With two decimals
        // 1.225 has an even 2 before it and becomes 1.224, so 1.22; 1.235 has an odd 3 and becomes
        // 1.236, so 1.24.
        case TqSt::kRoundHalfEven: {
            CString s = doubleToString(x, p + 1);
            const int last = s.GetLength() - 1;
            if (last < 1 || s[last] != L'5') return doubleToString(x, p);
            int before = last - 1;
            // With no decimals kept, the point stands between the 5 and the digit that decides:
            // 2.5 looks at the 2 and rounds to 2.
            if (s[before] == L'.') --before;
            if (before < 0) return doubleToString(x, p);
            const int digit = s[before] - L'0';
            s.SetAt(last, digit % 2 != 0 ? L'6' : L'4');
            return doubleToString(readBackDouble(s), p);
        }
        default:
            return CString();
    }
}

inline CString roundValue(const TqStValueDouble& v, double x) {
    // Eight decimals smooth out calculation noise for the test of wholeness. Only that test and
    // the whole-number text use the smoothed value; roundDigits gets the unsmoothed one.
    const double a = tqutRoundDouble(x, 8);
    if (v.dropDecimalForWhole() == TqSt::kDropDecimalYes) {
        if (isEqual(x, 0, ZcGeContext::gTol)) return L"0";
        const double whole = std::trunc(a);
        // A whole part of 0 would make the remainder undefined, so numbers below 1 keep their
        // decimals. That includes 0.999999999: it smooths to 1, but its own whole part is 0.
        if (std::trunc(x) != 0 && whole != 0 &&
            isEqual(std::fmod(a, whole), 0, ZcGeContext::gTol)) {
            CString text;
            text.Format(L"%.0f", whole);
            return text;
        }
    }
    return roundDigits(v, x);
}

// TqStValueDouble::valueString of a number already in display units.
inline CString doubleValueString(const TqStValueDouble& v, double x) {
    if (x == -1e20) return L".";
    CString text = roundValue(v, std::fabs(x));
    double shown = 0;
    bool negative = x < 0;
    // A number that shows as zero loses its minus: -0.004 with two decimals gives "0.00". The test
    // looks at the full text before any part is cut out, so -0.5 shown left of the point is still
    // negative and gives "-0".
    if (tqutStringToDouble(text, shown) && isEqual(shown, 0, ZcGeContext::gTol)) negative = false;
    const int point = text.Find(L'.');
    switch (v.output()) {
        case TqSt::kOutputLeftOfDecimal:
            if (point >= 0) text = text.Left(point);
            break;
        case TqSt::kOutputRightOfDecimal:
            text = point >= 0 ? text.Mid(point + 1) : CString();
            break;
        case TqSt::kOutputDecimalCharacter:
            text = point >= 0 ? CString(L".") : CString();
            break;
        default:
            break;
    }
    // The comma goes in only now because the cuts above look for a point.
    if (v.decimalCharacter() == TqSt::kDecimalComma) text.Replace(L'.', L',');
    // A lone decimal character and an empty part take no sign.
    if (v.output() == TqSt::kOutputDecimalCharacter || text.IsEmpty()) return text;
    switch (v.sign()) {
        case TqSt::kSignNegative:
            if (negative) text = L"-" + text;
            break;
        case TqSt::kSignBrackets:
            if (negative) text = L"(" + text + L")";
            break;
        case TqSt::kSignAlways:
            // Zero counts as not negative here and gets a plus.
            text = (negative ? L"-" : L"+") + text;
            break;
        default:
            break;
    }
    return text;
}

// ---- Stations (plain and interval texts)

struct StationParts {
    // The number counts whole units, plus is the rest beyond them, and complement is what is
    // missing to the next one. In units of 100, 1234.5 has number 12, plus 34.5 and complement
    // 65.5. The last two are also kept as numbers so that they can be compared.
    CString number;
    CString delimiter;
    CString plus;
    CString complement;
    double plusValue = 0;
    double complementValue = 0;
};

// Rounding comes before the split into number and plus. With two decimals 199.999 becomes 200 and
// shows as 2+00.00; rounded after the split, it would show 1+100.00.
inline double stationRounded(const TqStValueStation& v, double value) {
    const CString digits = roundDigits(v, std::fabs(value));
    // An unknown rounding mode gives no digits, which counts as 0.
    const double back = digits.IsEmpty() ? 0.0 : std::wcstod(digits, nullptr);
    return value < 0 ? -back : back;
}

inline CString stationPlusText(const TqStValueStation& v, double m, int width) {
    // An empty text here also removes the delimiter, since stationDelimiter answers nothing for an
    // empty plus.
    if (v.dropPlusForWhole() == TqSt::kStationDropPlus && m == 0) return CString();
    if (v.dropDecimalForWhole() == TqSt::kDropDecimalYes) {
        const double whole = std::trunc(m);
        // A rest near zero is tested apart, because its whole part can be 0 and cannot serve as
        // divisor. At width 2 it prints as "00", and a whole rest of 5 as "05".
        if (isEqual(m, 0, ZcGeContext::gTol) ||
            (whole != 0 && isEqual(std::fmod(m, whole), 0, ZcGeContext::gTol)))
            return integerToString(static_cast<int>(whole), width, L'0');
    }
    return doubleToString(m, decimalsOf(v), width, L'0');
}

inline CString stationDelimiter(TqSt::StationDelimiterCharacterType code, bool negative,
                                const CString& plus) {
    if (plus.IsEmpty()) return CString();
    switch (code) {
        case TqSt::kStationPlus:
            return L"+";
        case TqSt::kStationMinus:
            return L"-";
        case TqSt::kStationBySign:
            return negative ? L"-" : L"+";
        case TqSt::kStationUnderscore:
            return L"_";
        default:
            return CString();
    }
}

inline CString stationFinish(const TqStValueStation& v, const StationParts& parts, bool negative,
                             bool positiveSign, const CString* signText) {
    CString text;
    const int o = v.output();
    // Found in the plus text before any comma is put in. When whole rests drop their decimals
    // there is no point, and the cases below then give the full plus or nothing.
    const int point = parts.plus.Find(L'.');
    switch (o) {
        case TqSt::kOutputFull:
            text = parts.number + parts.delimiter + parts.plus;
            break;
        case TqSt::kOutputLeftOfDecimal:
            text = point < 0 ? parts.plus : parts.plus.Left(point);
            break;
        case TqSt::kOutputRightOfDecimal:
            text = point < 0 ? CString() : parts.plus.Mid(point + 1);
            break;
        case TqSt::kOutputDecimalCharacter:
            text = point < 0 ? CString() : CString(L".");
            break;
        case TqSt::kOutputStationNumber:
            text = parts.number;
            break;
        case TqSt::kOutputStationNumberLastDigit:
            text = parts.number.Right(1);
            break;
        case TqSt::kOutputStationPlus:
            text = parts.plus;
            break;
        case TqSt::kOutputStationDelimiter:
            text = parts.delimiter;
            break;
        case TqSt::kOutputStationComplement:
            text = parts.complement;
            break;
        case TqSt::kOutputStationNearer:
            // On a tie, such as 50 and 50, the complement is shown.
            text = parts.plusValue < parts.complementValue ? parts.plus : parts.complement;
            break;
        default:
            break;
    }
    if (v.decimalCharacter() == TqSt::kDecimalComma) text.Replace(L'.', L',');
    int target = 0;
    if (o == TqSt::kOutputFull) target = v.minimalDisplayWidth();
    if (o == TqSt::kOutputStationNumber)
        target = v.minimalDisplayWidth() - parts.delimiter.GetLength() - parts.plus.GetLength();
    while (text.GetLength() < target) text.Insert(0, L'0');
    if (o == TqSt::kOutputDecimalCharacter || o == TqSt::kOutputStationDelimiter || text.IsEmpty())
        return text;
    int code = v.sign();
    // Without a sign text to place, the two text settings behave like a plain minus.
    if (!signText && (code == TqSt::kSignTextBefore || code == TqSt::kSignTextAfter))
        code = TqSt::kSignNegative;
    switch (code) {
        case TqSt::kSignNegative:
            if (negative) text = L"-" + text;
            break;
        case TqSt::kSignBrackets:
            if (negative) text = L"(" + text + L")";
            break;
        case TqSt::kSignAlways:
            // Zero is neither negative nor positive here, so it gets no sign even when one is
            // always asked for. A sign also comes on top of the minimal width, because the zeros
            // are already in place.
            if (negative)
                text = L"-" + text;
            else if (positiveSign)
                text = L"+" + text;
            break;
        case TqSt::kSignTextBefore:
            if (negative) text = *signText + text;
            break;
        case TqSt::kSignTextAfter:
            if (negative) text += *signText;
            break;
        default:
            break;
    }
    return text;
}

inline CString stationIntervalText(const TqStValueStation& v, double x, double interval,
                                   const CString* signText) {
    // The interval's own digits before the point set the width of the rest: 20 prints as
    // "20.0000000000", which gives 2, so a rest of 7.5 with two decimals becomes "07.50".
    const CString digits = doubleToString(interval, 10);
    const int point = digits.Find(L'.');
    const int width = point < 0 ? digits.GetLength() : point;
    const double m = stationRounded(v, v.valueToUnits(std::fabs(x)));
    // An interval of 0 cannot divide, so the number stays 0 and the whole value goes into the
    // rest. With interval 20, 47.5 gives number 2, rest 7.5 and complement 12.5.
    const double number = interval != 0 ? std::trunc(m / interval) : 0;
    StationParts parts;
    parts.plusValue = m - number * interval;
    parts.complementValue = interval - parts.plusValue;
    parts.number.Format(L"%.0f", number);
    parts.plus = stationPlusText(v, parts.plusValue, width);
    parts.delimiter = stationDelimiter(v.delimiterChar(), x < 0.0, parts.plus);
    parts.complement = doubleToString(parts.complementValue, decimalsOf(v), width, L'0');
    return stationFinish(v, parts, x<0, x> 0, signText);
}

// TqStValueStation::valueString(double) for the text and interval formats.
inline CString stationValueString(const TqStValueStation& v, double x) {
    if (x == -1e20) return L".";
    if (v.format() == TqSt::kStationInterval) {
        // This format always works in intervals of 20 and passes a minus as the sign text. The
        // string only has to live through the call, which takes its address.
        const CString minus = L"-";
        return stationIntervalText(v, x, 20, &minus);
    }
    const double m = stationRounded(v, v.valueToUnits(std::fabs(x)));
    // The rest has one digit more than the delimiter's digit value, and the unit follows from it:
    // a value of 1 gives width 2 and unit 100, so 1234.5 splits into 12 and 34.5.
    const int plusWidth = static_cast<int>(v.delimiterDigit()) + 1;
    const double u = std::pow(10.0, plusWidth);
    const double number = std::trunc(m / u);
    StationParts parts;
    parts.plusValue = m - number * u;
    parts.complementValue = u - parts.plusValue;
    parts.number.Format(L"%.0f", number);
    parts.plus = stationPlusText(v, parts.plusValue, plusWidth);
    parts.delimiter = stationDelimiter(v.delimiterChar(), x < 0, parts.plus);
    parts.complement = doubleToString(parts.complementValue, decimalsOf(v), plusWidth, L'0');
    return stationFinish(v, parts, x<0, x> 0, nullptr);
}

// ---- Angles in degrees, minutes and seconds

struct Dms {
    int d = 0;
    int m = 0;
    double s = 0;
    void carry() {
        // Moves any number of full hours of minutes at once: 125 minutes become 2 degrees and 5
        // minutes.
        d += m / 60;
        m %= 60;
    }
    void wrap() { d %= 360; }
    void carrySeconds() {
        // At most one minute is passed on, so the seconds must be below 120 on entry. The minutes
        // are looked at second because the carried one can bring them to 60.
        if (s >= 60) {
            s = std::fmod(s, 60);
            ++m;
        }
        if (m >= 60) {
            m -= 60;
            ++d;
        }
    }
};

// The precision picks the smallest unit kept: 0 degrees, 1 tens of minutes, 2 minutes, 3 tens of
// seconds, and from 4 on seconds with p - 4 decimals, at most 4.
inline void roundDms(Dms& a, int p, int r) {
    switch (p) {
        case 0:
            if (r == TqSt::kRoundNearest) {
                // Nearest works its way up through the units: 10 degrees 29 minutes 30 seconds
                // first becomes 30 minutes, and those then lift the degrees to 11.
                if (a.s >= 30) ++a.m;
                a.carry();
                if (a.m >= 30) ++a.d;
            } else if (r == TqSt::kRoundUp) {
                // Any rest pushes up through both units, so 10 degrees and 1 second become 11
                // degrees.
                if (a.s != 0) ++a.m;
                if (a.m != 0) ++a.d;
            }
            a.wrap();
            a.m = 0;
            a.s = 0;
            break;
        case 1:
            if (r == TqSt::kRoundNearest) {
                if (a.s >= 30) ++a.m;
                a.carry();
                // Whole-number division drops the last minute digit. From 55 minutes it leaves 50,
                // the 5 adds 10, and the second carry turns the 60 into a degree.
                a.m = a.m / 10 * 10 + (a.m % 10 >= 5 ? 10 : 0);
                a.carry();
            } else if (r == TqSt::kRoundUp) {
                if (a.s != 0) ++a.m;
                // Minutes already on a full ten stay put; 41 goes to 50.
                if (a.m % 10 != 0) a.m = (a.m / 10 + 1) * 10;
                a.carry();
            } else if (r == TqSt::kRoundTruncate) {
                a.m = a.m / 10 * 10;
            }
            a.wrap();
            a.s = 0;
            break;
        case 2:
            if (r == TqSt::kRoundNearest) {
                if (a.s >= 30) ++a.m;
                a.carry();
            } else if (r == TqSt::kRoundUp) {
                if (a.s != 0) ++a.m;
                a.carry();
            }
            a.wrap();
            a.s = 0;
            break;
        case 3: {
            const double f = std::fmod(a.s, 10);
            if (r == TqSt::kRoundNearest) {
                // For 57.2 seconds the rest is 7.2, so 50 + 10 gives 60, which carrySeconds below
                // turns into a minute.
                a.s = a.s - f + (f >= 5 ? 10 : 0);
            } else if (r == TqSt::kRoundUp) {
                if (f != 0) a.s = a.s - f + 10;
            } else if (r == TqSt::kRoundTruncate) {
                a.s -= f;
            }
            a.carry();
            a.wrap();
            a.carrySeconds();
            break;
        }
        default: {
            const int q = std::clamp(p - 4, 0, 4);
            if (r == TqSt::kRoundNearest) {
                a.s = readBackDouble(doubleToString(a.s, q));
            } else if (r == TqSt::kRoundUp) {
                // The same digit step as rounding up in roundDigits: a non-zero tail puts a 9
                // after the kept digits, and nearest rounding then lifts them.
                CString text = doubleToString(a.s, 10);
                const int point = text.Find(L'.');
                if (readBackDouble(text.Mid(point + 1 + q)) != 0) text.SetAt(point + q + 1, L'9');
                a.s = readBackDouble(doubleToString(readBackDouble(text.Left(point + q + 2)), q));
            } else if (r == TqSt::kRoundTruncate) {
                const CString text = doubleToString(a.s, 10);
                const int point = text.Find(L'.');
                a.s = readBackDouble(q == 0 ? text.Left(point) : text.Left(point + q + 1));
            }
            // Rounding can reach 60, as 59.996 does with two decimals, and that must become a
            // minute before it is printed.
            a.carrySeconds();
            break;
        }
    }
}

// TqStValueAngle::valueString.
inline CString angleValueString(const TqStValueAngle& v, double x) {
    if (x == -1e20) return L".";
    // Only degrees in a format other than decimal take the path below; the rest are converted to
    // their unit and shown as plain numbers.
    if (!(v.unit() == TqSt::kAngleDegree && v.format() != TqSt::kAngleDecimalDegrees))
        return doubleValueString(v, v.valueToUnits(x));
    constexpr wchar_t kDegreeSign = L'\u00B0';
    constexpr wchar_t kSecondSign = L'"';
    Dms a;
    tqutDgrToDgrMntSnd2(tqutRadToDeg(std::fabs(x)), &a.d, &a.m, &a.s);
    // Converting from radians can leave 59.9999999999 seconds where 60 is meant. Smoothing and
    // carrying come before roundDms, because truncation would otherwise keep the 59.
    a.s = tqutRoundDouble(a.s, 9);
    a.carrySeconds();
    const int p = v.precision();
    roundDms(a, p, v.rounding());
    const int secondDecimals = std::clamp(p - 4, 0, 4);
    CString text;
    const int o = v.output();
    if (o == TqSt::kOutputAngleDegrees) {
        text = integerToString(a.d, 0, L'0');
    } else if (o == TqSt::kOutputAngleMinutes && p > 0) {
        text = integerToString(a.m, 2, L'0');
    } else if (o == TqSt::kOutputAngleSeconds && p > 2) {
        text = doubleToString(a.s, secondDecimals, 2, L'0');
    } else {
        text = integerToString(a.d, 0, L'0') + kDegreeSign;
        if (p > 0) text += integerToString(a.m, 2, L'0') + L"'";
        if (p > 2) text += doubleToString(a.s, secondDecimals, 2, L'0') + kSecondSign;
        switch (v.format()) {
            case TqSt::kAngleDmsPacked:
                // The decimal point of the seconds has to go before the degree sign turns into a
                // point, or both would be removed or kept together. With two decimals, 10 degrees
                // 5 minutes 30.25 seconds becomes "10.053025".
                text.Remove(L'.');
                text.Remove(L'\'');
                text.Remove(kSecondSign);
                if (p > 0)
                    text.Replace(kDegreeSign, L'.');
                else
                    text.Remove(kDegreeSign);
                break;
            case TqSt::kAngleDmsBlanks:
                // Each mark becomes one blank, so a text that stops at the minutes ends with a
                // blank.
                text.Replace(kDegreeSign, L' ');
                text.Replace(L'\'', L' ');
                text.Remove(kSecondSign);
                break;
            case TqSt::kAngleDmsHyphens:
                text.Replace(kDegreeSign, L'-');
                text.Replace(L'\'', L'-');
                text.Remove(kSecondSign);
                break;
            case TqSt::kAngleDmsLetter:
                text.Replace(kDegreeSign, L'd');
                break;
            default:
                break;
        }
    }
    switch (v.sign()) {
        // The sign follows the angle as given, not the rounded text, and an angle of exactly 0
        // gets none.
        case TqSt::kSignNegative:
            if (x < 0) text = L"-" + text;
            break;
        case TqSt::kSignBrackets:
            if (x < 0) text = L"(" + text + L")";
            break;
        case TqSt::kSignAlways:
            if (x > 0) text = L"+" + text;
            if (x < 0) text = L"-" + text;
            break;
        default:
            break;
    }
    // Runs over the finished text, so the point that packed output puts after the degrees becomes
    // a comma too.
    if (v.decimalCharacter() == TqSt::kDecimalComma) text.Replace(L'.', L',');
    return text;
}

}  // namespace legacytexts

/*
 * Turns an angle in radians into display text and reads typed text back, either as a plain number
 * in the chosen unit or as degrees, minutes and seconds. Plain numbers are scaled by valueToUnits
 * and handed to TqStValueDouble; degree forms are split into a Dms, rounded by roundDms and
 * written part by part with the signs of m_format. Reading goes the other way: promptToValue
 * strips the unit text, and readDegreeForm brings the form's signs into one packed text and takes
 * it apart by position. Unit and format travel in the format string beside the base class
 * settings, and setFormatString stores them only when the string is accepted.
 */
#include "tqstyles/tqstvalueangle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "../internal/tqstnumbertext.h"
#include "tqstyles/tqstconversions.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutnumbers.h"

namespace {

constexpr double kAnglePi = 3.141592653589793;
constexpr wchar_t kDegreeSign = L'\u00B0';
constexpr wchar_t kSecondSign = L'"';

// Seconds rounded on their digits and read back; 0 when the digits are no
// number (an undefined angle).
double roundedSeconds(double seconds, int decimals, int rounding) {
    tqstyles::NumberText digits;
    double value = 0;
    if (tqstyles::roundedDigits(seconds, decimals, rounding, digits))
        tqstyles::readNumber(digits.view(), value);
    return value;
}

// Appends digits as wide characters.
void appendDigits(std::wstring& text, const tqstyles::NumberText& digits) {
    for (char c : digits.view()) text += static_cast<wchar_t>(c);
}

// Minutes pass a width of 2, since readDegreeForm tells minutes from seconds by digit position
// alone; degrees pass 0.
void appendInteger(std::wstring& text, int value, int width) {
    tqstyles::NumberText digits;
    tqstyles::integerText(value, digits);
    digits.fillWidth(width, '0');
    appendDigits(text, digits);
}

// With dropPoint the decimals follow the whole seconds directly, as the packed form needs: 30.5 is
// written as 305.
void appendSeconds(std::wstring& text, double seconds, int decimals, bool dropPoint) {
    tqstyles::NumberText digits;
    tqstyles::roundedText(seconds, decimals, digits);
    digits.fillWidth(2, '0');
    for (char c : digits.view())
        if (!(dropPoint && c == '.')) text += static_cast<wchar_t>(c);
}

// Degrees, minutes and seconds of a shown angle.
struct Dms {
    int d = 0;
    int m = 0;
    double s = 0;

    // Rounding can push the minutes to 60, so 10 degrees 60 minutes becomes 11 degrees 0.
    void carry() {
        d += m / 60;
        m %= 60;
    }
    void wrap() { d %= 360; }
    // Seconds that reached a whole minute pass it on, and a whole hour of
    // minutes a degree; the degrees are not wrapped again.
    void carrySeconds() {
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

// The precision p picks the last part kept: 0 degrees, 1 tens of minutes, 2 minutes, 3 tens of
// seconds, 4 and up seconds with p - 4 decimals. The angle must come in without its sign, so
// rounding up means away from zero.
void roundDms(Dms& a, int p, int r) {
    switch (p) {
        case 0:
            if (r == TqSt::kRoundNearest) {
                // Seconds go into the minutes before the minutes are tested, and wrap then closes
                // the circle: 359°45' becomes 360 and is shown as 0.
                if (a.s >= 30) ++a.m;
                a.carry();
                if (a.m >= 30) ++a.d;
            } else if (r == TqSt::kRoundUp) {
                // The seconds are passed to the minutes first so that 10°00'01" still counts as
                // more than 10 and becomes 11.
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
                // 10°55' gives 50 + 10 = 60 minutes, which the carry below turns into 11°00'.
                a.m = a.m / 10 * 10 + (a.m % 10 >= 5 ? 10 : 0);
                a.carry();
            } else if (r == TqSt::kRoundUp) {
                if (a.s != 0) ++a.m;
                // 10°50'01" has 51 minutes by now and goes to 60, so to 11°00'; a whole ten stays
                // as it is.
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
            // f is the part beyond the last whole ten. For 10°59'55" it is 5, the seconds become
            // 60, and carrySeconds passes them on to give 11°00'00".
            const double f = std::fmod(a.s, 10);
            if (r == TqSt::kRoundNearest) {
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
            // Must match secondDecimals in valueString, or the seconds would be rounded to one
            // number of decimals and shown with another. A precision of 6 gives 2.
            const int q = std::clamp(p - 4, 0, 4);
            // Half to even leaves the seconds as they are.
            if (r == TqSt::kRoundNearest || r == TqSt::kRoundUp || r == TqSt::kRoundTruncate)
                a.s = roundedSeconds(a.s, q, r);
            a.carrySeconds();
            break;
        }
    }
}

}  // namespace

TqStValueAngle::TqStValueAngle() = default;
// The result is not kept: a rejected string leaves unit and format at their initial values.
TqStValueAngle::TqStValueAngle(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueAngle::TqStValueAngle(const TqStValueAngle& other) = default;
TqStValueAngle& TqStValueAngle::operator=(const TqStValueAngle& other) = default;
TqStValueAngle::~TqStValueAngle() = default;

// Radians and grads take the plain number path whatever m_format holds.
bool TqStValueAngle::isDegreeForm() const {
    return m_unit == TqSt::kAngleDegree && m_format != TqSt::kAngleDecimalDegrees;
}

CString TqStValueAngle::valueString(double x) const {
    // Tested before any conversion, because a scaled -1e20 would no longer equal the unset number.
    if (x == kUnsetDouble) return L".";
    if (!isDegreeForm()) return TqStValueDouble::valueString(valueToUnits(x));

    // The split works on the magnitude; the sign is added to the finished text from x.
    Dms a;
    tqutDgrToDgrMntSnd2(tqutRadToDeg(std::fabs(x)), &a.d, &a.m, &a.s);
    // The split leaves the seconds a few ulps off a whole number (55.999...
    // for 56); nine decimals are far below any precision shown and keep the
    // tens and carries of the rounding below exact.
    a.s = tqstyles::roundOnce(a.s, 9);
    // Rounding to nine decimals can itself give 60 seconds, which must be passed on before
    // roundDms looks at the parts.
    a.carrySeconds();
    const int p = precision();
    roundDms(a, p, rounding());
    const int secondDecimals = std::clamp(p - 4, 0, 4);

    std::wstring text;
    text.reserve(24);
    // A single part is shown only if the precision reaches it. Minutes at precision 0, or seconds
    // at precision 2, fall through to the full form.
    const int o = output();
    if (o == TqSt::kOutputAngleDegrees) {
        appendInteger(text, a.d, 0);
    } else if (o == TqSt::kOutputAngleMinutes && p > 0) {
        appendInteger(text, a.m, 2);
    } else if (o == TqSt::kOutputAngleSeconds && p > 2) {
        appendSeconds(text, a.s, secondDecimals, false);
    } else {
        // The signs after degrees, minutes and seconds by form (none: 0).
        wchar_t degrees = kDegreeSign;
        wchar_t minutes = L'\'';
        wchar_t seconds = kSecondSign;
        bool dropPoint = false;
        switch (m_format) {
            // The only point in this form is the one after the degrees, so 10°05'30.5" is written
            // 10.05305. At precision 0 nothing follows and the point is left out.
            case TqSt::kAngleDmsPacked:
                degrees = p > 0 ? L'.' : 0;
                minutes = 0;
                seconds = 0;
                dropPoint = true;
                break;
            case TqSt::kAngleDmsBlanks:
                degrees = L' ';
                minutes = L' ';
                seconds = 0;
                break;
            case TqSt::kAngleDmsHyphens:
                degrees = L'-';
                minutes = L'-';
                seconds = 0;
                break;
            case TqSt::kAngleDmsLetter:
                degrees = L'd';
                break;
            default:
                break;
        }
        appendInteger(text, a.d, 0);
        if (degrees) text += degrees;
        if (p > 0) {
            appendInteger(text, a.m, 2);
            if (minutes) text += minutes;
        }
        if (p > 2) {
            appendSeconds(text, a.s, secondDecimals, dropPoint);
            if (seconds) text += seconds;
        }
    }
    // The sign of the angle itself: an angle that rounds to zero keeps it.
    switch (sign()) {
        case TqSt::kSignNegative:
            if (x < 0) text.insert(text.begin(), L'-');
            break;
        case TqSt::kSignBrackets:
            if (x < 0) {
                text.insert(text.begin(), L'(');
                text += L')';
            }
            break;
        case TqSt::kSignAlways:
            if (x > 0) text.insert(text.begin(), L'+');
            if (x < 0) text.insert(text.begin(), L'-');
            break;
        default:
            break;
    }
    // Done last over the whole text, so the packed form's point after the degrees becomes a comma
    // too; readDegreeForm turns it back.
    if (decimalCharacter() == TqSt::kDecimalComma)
        std::replace(text.begin(), text.end(), L'.', L',');
    return CString(std::move(text));
}

CString TqStValueAngle::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

// The string is tried on a temporary object, so this value keeps its settings.
int TqStValueAngle::isFormatStringValid(const CString& formatString) const {
    return TqStValueAngle().setFormatString(formatString);
}

// Takes the two angle items out of the list, leaving the rest for setFormat. The caller passes in
// the current settings, which stand when an item is absent.
void TqStValueAngle::takeAngleItems(CStringArray& items, TqSt::AngleUnitType& unit,
                                    TqSt::AngleFormatType& format) const {
    takeItem(items, unit);
    takeItem(items, format);
}

void TqStValueAngle::appendAngleItems(CStringArray& items) const {
    items.Add(enumValueToString(m_unit));
    items.Add(enumValueToString(m_format));
}

CString TqStValueAngle::formatString() const {
    CStringArray items;
    appendAngleItems(items);
    appendFormatItems(items);
    return composeFormatString(name(), items);
}

int TqStValueAngle::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    // Unit and format are read into copies, and the members and the name change only after
    // setFormat has accepted the remaining items.
    TqSt::AngleUnitType unit = m_unit;
    TqSt::AngleFormatType format = m_format;
    takeAngleItems(items, unit, format);
    if (!setFormat(items)) return 0;
    m_unit = unit;
    m_format = format;
    setName(newName);
    return 1;
}

// The copy is allocated with new and not kept here, so the caller has to delete it; the base
// destructor is virtual.
TqStValue* TqStValueAngle::clone() const {
    return new TqStValueAngle(*this);
}

// Half a circle is 180 degrees or 200 grads, so pi / 2 gives 90 or 100. unitsToValue must remain
// the exact inverse.
double TqStValueAngle::valueToUnits(double radians) const {
    switch (m_unit) {
        case TqSt::kAngleDegree:
            return radians * 180 / kAnglePi;
        case TqSt::kAngleGrad:
            return radians * 200 / kAnglePi;
        default:
            return radians;
    }
}

double TqStValueAngle::unitsToValue(double value) const {
    switch (m_unit) {
        case TqSt::kAngleDegree:
            return value * kAnglePi / 180;
        case TqSt::kAngleGrad:
            return value * kAnglePi / 200;
        default:
            return value;
    }
}

// valueToPrompt appends this text and promptToValue removes the same text, so both follow a change
// made here.
CString TqStValueAngle::unitText() const {
    switch (m_unit) {
        case TqSt::kAngleDegree:
            return L"(г)";
        case TqSt::kAngleRadian:
            return L"(р)";
        case TqSt::kAngleGrad:
            return L"(грд)";
        default:
            return CString();
    }
}

CString TqStValueAngle::valueToPrompt(double radians) const {
    if (radians == kUnsetDouble) return L".";
    return valueString(radians) + (isDegreeForm() ? CString() : unitText());
}

// Returns 0 for text it can't read and then leaves radians untouched.
int TqStValueAngle::promptToValue(const CString& text, double& radians) const {
    if (text == L".") {
        radians = kUnsetDouble;
        return 1;
    }
    CString t = text;
    const CString unitName = unitText();
    if (!unitName.IsEmpty()) t.Replace(unitName, L"");
    if (t.IsEmpty()) return 0;
    if (!isDegreeForm()) {
        double number = 0;
        if (!TqStValueDouble::promptToValue(t, number)) return 0;
        // The unset number is passed on unscaled so that later comparisons with it still hold.
        radians = number == kUnsetDouble ? number : unitsToValue(number);
        return 1;
    }
    return readDegreeForm(t, radians);
}

// Reads D.MMSSs, after the form's signs have been turned into that packing.
int TqStValueAngle::readDegreeForm(CString t, double& radians) const {
    double sign = 1;
    if (this->sign() == TqSt::kSignBrackets && t.Right(1) == L")") {
        t.Remove(L'(');
        t.Remove(L')');
        sign = -1;
    }
    if (t.IsEmpty()) return 0;
    if (t[0] == L'-') {
        t.Delete(0);
        sign = -sign;
    }
    if (t.IsEmpty()) return 0;
    // Comes before the character test below, which would otherwise take a decimal comma for a sign
    // of the form.
    if (decimalCharacter() == TqSt::kDecimalComma) t.Replace(L',', L'.');
    // Any other character is a sign of the form, turned into the packing.
    if (t.SpanIncluding(L"0123456789.").GetLength() != t.GetLength()) {
        switch (m_format) {
            case TqSt::kAngleDmsSigns:
                // The decimal point has to go before the degree sign becomes a point: 10°05'30.5"
                // turns into 10.05305, with one point left.
                t.Remove(L'.');
                t.Replace(kDegreeSign, L'.');
                t.Remove(L'\'');
                t.Remove(kSecondSign);
                break;
            case TqSt::kAngleDmsBlanks: {
                t.Remove(L'.');
                // Only the first blank marks the end of the degrees: 10 05 30.5 becomes 10.05305.
                const int blank = t.Find(L' ');
                if (blank >= 0) t.Insert(blank, L'.');
                t.Remove(L' ');
                break;
            }
            case TqSt::kAngleDmsHyphens: {
                t.Remove(L'.');
                // A leading minus was removed above, so the first hyphen found is the one after
                // the degrees.
                const int hyphen = t.Find(L'-');
                if (hyphen >= 0) t.Insert(hyphen, L'.');
                t.Remove(L'-');
                break;
            }
            case TqSt::kAngleDmsLetter:
                t.Remove(L'.');
                t.Replace(L'd', L'.');
                t.Remove(L'\'');
                t.Remove(kSecondSign);
                break;
            default:
                break;
        }
    }
    // Text without a point is whole degrees. Text of digits and points alone is read as packed in
    // every form.
    const int point = t.Find(L'.');
    if (point < 0) {
        int degrees = 0;
        if (!tqstyles::readInteger(t.str(), degrees)) return 0;
        radians = sign * unitsToValue(degrees);
        return 1;
    }
    int degrees = 0;
    if (!tqstyles::readInteger(std::wstring_view(t.str()).substr(0, point), degrees)) return 0;
    const CString rest = t.Mid(point + 1);
    // Refuses a second point or a sign left over from another form.
    if (rest.SpanIncluding(L"0123456789").GetLength() != rest.GetLength()) return 0;
    int minutes = 0;
    double seconds = 0;
    CString secondText;
    // A lone digit counts as tens, as if the zero after it were dropped: 10.5 is 10°50', not ten
    // and a half degrees.
    if (rest.GetLength() == 1) {
        minutes = (rest[0] - L'0') * 10;
    } else if (rest.GetLength() >= 2) {
        minutes = (rest[0] - L'0') * 10 + (rest[1] - L'0');
        secondText = rest.Mid(2);
    }
    if (secondText.GetLength() == 1) {
        seconds = (secondText[0] - L'0') * 10;
    } else if (secondText.GetLength() == 2) {
        seconds = (secondText[0] - L'0') * 10 + (secondText[1] - L'0');
    } else if (secondText.GetLength() > 2) {
        // Digits after the second are decimals, so 305 is read as 30.5 seconds.
        secondText.Insert(2, L'.');
        if (!tqstyles::readNumber(std::wstring_view(secondText.str()), seconds)) return 0;
    }
    // 10.0530 gives 10 + 5/60 + 30/3600, about 10.0917 degrees or 0.1761 radians.
    radians = sign * (degrees + minutes / 60.0 + seconds / 3600.0) * kAnglePi / 180;
    return 1;
}

CString TqStValueAngle::formatStringDefault() {
    return TqStValueAngle().formatString();
}

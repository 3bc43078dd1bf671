/*
 * Shows stations as number, delimiter and plus part, such as 12+34.50, and reads such text back. A
 * value is divided by the station unit, by an interval or through station equations; the pieces
 * meet in Parts, and finish chooses, pads and signs the output. The distance format skips all this
 * and goes to TqStValueDistance. The plain and interval paths round the total before dividing it,
 * while the equation path rounds the plus part it is given. Reading ends in readStation, which
 * settles the sign first, then cuts the text and joins the numbers by flavour.
 */
#include "tqstyles/tqstvaluestation.h"

#include <cmath>
#include <cwctype>

#include "internal/tqststationnumbers.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqstconversions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ge/zcgecontext.h"

// The texts of one station before the output is chosen.
struct TqStValueStation::Parts {
    CString number;
    CString delimiter;
    CString plus;
    CString complement;
    double plusValue = 0;
    double complementValue = 0;
};

namespace {

// Used where the format counts by interval but the caller has no interval to give, both for
// showing and for reading.
constexpr double kStationInterval = 20;

double readBack(const CString& text) {
    // The run-time's plain reading: an empty text is 0.
    return text.IsEmpty() ? 0.0 : std::wcstod(text, nullptr);
}

// The leading integer of a text, 0 when there is none («Wx», "W").
int leadingInteger(const CString& text) {
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

// The delimiter of a shown station; none when the plus is not shown.
CString delimiterText(TqSt::StationDelimiterCharacterType code, bool negative,
                      const CString& plus) {
    // Depends on the text, not the value: when plusText has dropped a zero plus, the station ends
    // with its number and a delimiter would be left hanging.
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

}  // namespace

TqStValueStation::TqStValueStation() = default;
TqStValueStation::TqStValueStation(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueStation::TqStValueStation(const TqStValueStation& other) = default;
TqStValueStation& TqStValueStation::operator=(const TqStValueStation& other) = default;
TqStValueStation::~TqStValueStation() = default;

// The code counts from zero: code 1 gives a unit of 100 and, in plusWidth, two digits behind the
// delimiter. The two must stay in step, since one divides the value and the other pads the result.
double TqStValueStation::stationUnit() const {
    return std::pow(10.0, static_cast<int>(m_delimiterDigit) + 1);
}

int TqStValueStation::plusWidth() const {
    return static_cast<int>(m_delimiterDigit) + 1;
}

// Goes through the digits that will be shown, so the division into number and plus works on the
// rounded value. With two decimals and a unit of 100, 99.996 becomes 100 first and shows as
// 1+00.00, not as 0+100.00.
double TqStValueStation::rounded(double value) const {
    // Half to even as the floating-point kind rounds; the codes up and
    // truncate act on the magnitude.
    const CString digits = roundDigits(std::fabs(value));
    return value < 0 ? -readBack(digits) : readBack(digits);
}

CString TqStValueStation::plusText(double m, int width) const {
    // Compared exactly with zero, which works because callers pass a value that has already been
    // rounded.
    if (m_dropPlusForWhole == TqSt::kStationDropPlus && m == 0) return CString();
    if (dropDecimalForWhole() == TqSt::kDropDecimalYes) {
        const double whole = std::trunc(m);
        // A plus of 34.0 leaves no remainder and is shown as "34"; 34.5 leaves 0.5 and keeps its
        // decimals. Near zero the first test decides, and `whole != 0` keeps fmod from dividing by
        // zero. The width holds the leading zero, so 5 in a unit of 100 is "05".
        if (isEqual(m, 0, ZcGeContext::gTol) ||
            (whole != 0 && isEqual(std::fmod(m, whole), 0, ZcGeContext::gTol)))
            return tqstIntegerToString(static_cast<int>(whole), width, L'0');
    }
    return tqstDoubleToString(m, decimals(), width, L'0');
}

// Joins the pieces into the final text: output part, decimal character, zero padding, sign.
// `positiveSign` tells whether a value that is not negative may carry a "+"; `signText` may be
// null, and then a minus takes its place.
CString TqStValueStation::finish(const Parts& parts, bool negative, bool positiveSign,
                                 const CString* signText) const {
    CString text;
    const int o = output();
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
            // Compares the values, not the texts. On a tie the complement is shown.
            text = parts.plusValue < parts.complementValue ? parts.plus : parts.complement;
            break;
        default:
            break;
    }
    // Waits until the parts are chosen, because the cuts above use the position of the point.
    if (decimalCharacter() == TqSt::kDecimalComma) text.Replace(L'.', L',');
    int target = 0;
    if (o == TqSt::kOutputFull) target = m_minimalDisplayWidth;
    // The minimal width covers the whole station, so the number alone is padded to what delimiter
    // and plus leave over. With width 8, "+" and "34.50" take six places and the number 1 becomes
    // "01".
    if (o == TqSt::kOutputStationNumber)
        target = m_minimalDisplayWidth - parts.delimiter.GetLength() - parts.plus.GetLength();
    while (text.GetLength() < target) text.Insert(0, L'0');
    // The padding is done by now, so a sign added below comes on top of the minimal width. A lone
    // decimal character, a lone delimiter and an empty text take no sign.
    if (o == TqSt::kOutputDecimalCharacter || o == TqSt::kOutputStationDelimiter || text.IsEmpty())
        return text;
    int code = sign();
    // Without a sign text the sign-text codes show a minus.
    if (!signText && (code == TqSt::kSignTextBefore || code == TqSt::kSignTextAfter))
        code = TqSt::kSignNegative;
    // The two sign-text cases dereference `signText`; the replacement just above guarantees that
    // they are not reached with null.
    switch (code) {
        case TqSt::kSignNegative:
            if (negative) text = L"-" + text;
            break;
        case TqSt::kSignBrackets:
            if (negative) text = L"(" + text + L")";
            break;
        case TqSt::kSignAlways:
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

CString TqStValueStation::valueString(double x) const {
    if (x == kUnsetDouble) return L".";
    // The order of these tests matters: unset first, then the two formats that do not use the
    // station unit.
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::valueString(x);
    if (m_format == TqSt::kStationInterval) {
        const CString minus = L"-";
        return intervalText(x, kStationInterval, &minus);
    }
    const double m = rounded(valueToUnits(std::fabs(x)));
    const double u = stationUnit();
    // For 1234.567 with two decimals and a unit of 100, `m` is 1234.57, the number 12, the plus
    // 34.57 and the complement 65.43.
    const double number = std::trunc(m / u);
    Parts parts;
    parts.plusValue = m - number * u;
    parts.complementValue = u - parts.plusValue;
    // Printed from a double, so a number beyond the range of int is still written out in full.
    parts.number.Format(L"%.0f", number);
    const bool negative = x < 0;
    // Zero is neither negative nor positive here, so it gets no "+" even when the sign is set to
    // show always.
    const bool positive = x > 0;
    parts.plus = plusText(parts.plusValue, plusWidth());
    parts.delimiter = delimiterText(m_delimiterChar, negative, parts.plus);
    parts.complement = tqstDoubleToString(parts.complementValue, decimals(), plusWidth(), L'0');
    return finish(parts, negative, positive, nullptr);
}

CString TqStValueStation::intervalText(double x, double interval, const CString* signText) const {
    const CString digits = tqstDoubleToString(interval, 10);
    const int point = digits.Find(L'.');
    // The plus is padded to the integer digits of the interval: 20 is written "20.0000000000" and
    // gives a width of 2.
    const int width = point < 0 ? digits.GetLength() : point;
    const double m = rounded(valueToUnits(std::fabs(x)));
    // An interval of 0 would divide by zero; instead the number stays 0 and the whole value goes
    // into the plus. With an interval of 20, 57 gives number 2, plus 17 and complement 3.
    const double number = interval != 0 ? std::trunc(m / interval) : 0;
    Parts parts;
    parts.plusValue = m - number * interval;
    parts.complementValue = interval - parts.plusValue;
    parts.number.Format(L"%.0f", number);
    parts.plus = plusText(parts.plusValue, width);
    parts.delimiter = delimiterText(m_delimiterChar, x < 0.0, parts.plus);
    parts.complement = tqstDoubleToString(parts.complementValue, decimals(), width, L'0');
    const bool negative = x < 0;
    const bool positive = x > 0;
    return finish(parts, negative, positive, signText);
}

// The interval and the sign text count only for the interval format; the other two formats ignore
// them and answer as the plain overload does.
CString TqStValueStation::valueString(double x, double interval, const CString& signText) const {
    if (x == kUnsetDouble) return L".";
    if (m_format == TqSt::kStationText) return valueString(x);
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::valueString(x);
    return intervalText(x, interval, &signText);
}

CString TqStValueStation::valueString(double length, TqStStationEquations& stationing,
                                      const CString& signText) const {
    if (length == kUnsetDouble) return L".";
    // The delimiter digit selects the equation set as well as the unit `u`, so the number and plus
    // it returns belong to the same station size.
    const TqStStationEquation& set = stationing[m_delimiterDigit];
    const double u = stationUnit();
    // A station whose number would not fit is shown as an error, not as 0+00.
    if (!set.canNumber(m_format == TqSt::kStationDistance ? length
                                                           : valueToUnits(std::fabs(length))))
        return kErrorText;
    if (m_format == TqSt::kStationDistance) {
        int n = 0;
        double p = 0;
        // If the length has no station, both values are reset so that nothing the failed call left
        // behind is shown.
        if (!set.externalStation(length, n, p, ZcGeContext::gTol)) {
            n = 0;
            p = 0;
        }
        // Number and plus are joined into a single value again, since the distance format knows no
        // delimiter.
        return TqStValueDistance::valueString(n * u + p);
    }
    if (m_format == TqSt::kStationInterval) {
        const CString minus = L"-";
        // Counted from the plain length: the equations and the caller's sign text play no part
        // here, and a negative value shows "-".
        return intervalText(length, kStationInterval, &minus);
    }
    const double f = valueToUnits(std::fabs(length));
    int n = 0;
    double p = 0;
    if (!set.externalStation(f, n, p, ZcGeContext::gTol)) {
        n = 0;
        p = 0;
    }
    Parts parts;
    // The complement needs a search along the stationing, so it is worked out only for the two
    // outputs that show it.
    if (output() == TqSt::kOutputStationComplement || output() == TqSt::kOutputStationNearer) {
        const double total = stationing.length();
        int ne = 0;
        double pe = 0;
        // The station at the end of the stationing gives `ne`, the last number the search below
        // may try.
        set.externalStation(total, ne, pe, ZcGeContext::gTol);
        bool found = false;
        double lk = 0;
        if (stationing.stationOrder() == TqSt::kStationIncreasing) {
            // Takes the first following number that really exists, since internalStation can fail
            // for a number the equations skip. A full station is the number with a plus of 0, and
            // `lk` receives its length.
            for (int k = n + 1; k <= ne && !found; ++k) found = set.internalStation(k, 0, lk);
        } else {
            int k = n > 0 ? n + 1 : (n < 0 ? n - 1 : (p > 0 ? 1 : -1));
            while (k >= ne && !found) {
                found = set.internalStation(k, 0, lk);
                // Steps from 1 straight to -1, so that number 0 is not tried.
                k = k == 1 ? -1 : k - 1;
            }
        }
        // A full station beyond the end does not count; the distance then runs to the end itself.
        // The same holds when no station was found.
        parts.complementValue = found ? std::fabs(std::min(total, lk) - f) : total - f;
    }
    double m = rounded(p);
    parts.number.Format(L"%d", n < 0 ? -n : n);
    // Station 0 cannot carry a sign in its number, so a negative plus also marks the station as
    // negative: number 0 with plus -25 is shown as 0+25 with the sign in front. Number and plus
    // are shown as magnitudes, and finish adds the sign once.
    const bool negative = n < 0 || m < 0;
    m = std::fabs(m);
    parts.plusValue = m;
    parts.plus = plusText(m, plusWidth());
    parts.delimiter = delimiterText(m_delimiterChar, negative, parts.plus);
    parts.complement = tqstDoubleToString(parts.complementValue, decimals(), plusWidth(), L'0');
    // Passing true means that zero also gets a "+" when the sign is set to show always, unlike in
    // the plain and interval paths.
    return finish(parts, negative, true, &signText);
}

CString TqStValueStation::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

CString TqStValueStation::valueString(const COleVariant& value, TqStStationEquations& stationing,
                                      const CString& signText) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number, stationing, signText)
                                          : CString(kErrorText);
}

CString TqStValueStation::valueString(const COleVariant& value, double interval,
                                      const CString& signText) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number, interval, signText)
                                          : CString(kErrorText);
}

int TqStValueStation::isFormatStringValid(const CString& formatString) const {
    return TqStValueStation().setFormatString(formatString);
}

CString TqStValueStation::formatString() const {
    CStringArray floating;
    appendFormatItems(floating);
    CStringArray items;
    items.Add(enumValueToString(TqStValueDistance::unit()));
    items.Add(enumValueToString(m_format));
    // The first five number items go here and the sixth, the output, is held back until after the
    // station items.
    for (INT_PTR i = 0; i < 5; ++i) items.Add(floating[i]);
    items.Add(enumValueToString(m_delimiterDigit));
    items.Add(enumValueToString(m_delimiterChar));
    items.Add(enumValueToString(m_dropPlusForWhole));
    // The letter marks the width among the other items; setFormatString finds it by that letter,
    // so a width of 8 is written "W8".
    items.Add(L"W" + tqstIntegerToString(m_minimalDisplayWidth, 0, L'0'));
    items.Add(floating[5]);
    return composeFormatString(name(), items);
}

int TqStValueStation::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    // Everything is read into locals first, so a rejected string leaves the object as it was.
    TqSt::StationFormatType format = m_format;
    TqSt::StationDelimiterDigitType digit = m_delimiterDigit;
    TqSt::StationDelimiterCharacterType delimiter = m_delimiterChar;
    TqSt::StationDropPlusType drop = m_dropPlusForWhole;
    int width = m_minimalDisplayWidth;
    TqSt::DistanceUnitType unit = TqStValueDistance::unit();
    // The station items have to leave the list before setFormat is called, because it accepts only
    // the floating-point items and refuses a list with anything left over.
    takeItem(items, format);
    takeItem(items, digit);
    takeItem(items, delimiter);
    takeItem(items, drop);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (items[i].Left(1) == L"W") {
            // A "W" without digits gives a width of 0, which means no padding.
            width = leadingInteger(items[i].Mid(1));
            items.RemoveAt(i);
            break;
        }
    }
    takeItem(items, unit);
    if (!setFormat(items)) return 0;
    m_format = format;
    m_delimiterDigit = digit;
    m_delimiterChar = delimiter;
    m_dropPlusForWhole = drop;
    m_minimalDisplayWidth = width;
    setUnit(unit);
    setName(newName);
    return 1;
}

TqStValue* TqStValueStation::clone() const {
    return new TqStValueStation(*this);
}

CString TqStValueStation::formatStringDefault() {
    return TqStValueStation().formatString();
}

CString TqStValueStation::valueToPrompt(double value) const {
    // The unit text added here is removed again by readStation, so a prompt text can be read back.
    return value == kUnsetDouble ? CString(L".") : valueString(value) + unitText();
}

CString TqStValueStation::valueToPrompt(double length, TqStStationEquations& stationing,
                                        const CString& signText) const {
    return length == kUnsetDouble ? CString(L".")
                                  : valueString(length, stationing, signText) + unitText();
}

CString TqStValueStation::valueToPrompt(double value, double interval,
                                        const CString& signText) const {
    return value == kUnsetDouble ? CString(L".")
                                 : valueString(value, interval, signText) + unitText();
}

int TqStValueStation::promptToValue(const CString& text, double& value) const {
    if (text == L".") {
        value = kUnsetDouble;
        return 1;
    }
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::promptToValue(text, value);
    // Uses the same fixed interval and the same "-" as valueString, so that the number and plus
    // shown for this format are put together with the matching interval.
    if (m_format == TqSt::kStationInterval)
        return readStation(text, value, Flavour::kInterval, kStationInterval, nullptr, L"-");
    return readStation(text, value, Flavour::kPlain, 0, nullptr, CString());
}

int TqStValueStation::promptToValue(const CString& text, double& value, double interval,
                                    const CString& signText) const {
    if (text == L".") {
        value = kUnsetDouble;
        return 1;
    }
    // The text format does not depend on the interval, so the plain overload reads it.
    if (m_format == TqSt::kStationText) return promptToValue(text, value);
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::promptToValue(text, value);
    return readStation(text, value, Flavour::kInterval, interval, nullptr, signText);
}

int TqStValueStation::promptToValue(const CString& text, double& length,
                                    TqStStationEquations& stationing,
                                    const CString& signText) const {
    if (text == L".") {
        length = kUnsetDouble;
        return 1;
    }
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::promptToValue(text, length);
    if (m_format == TqSt::kStationInterval)
        return readStation(text, length, Flavour::kInterval, kStationInterval, nullptr, L"-");
    return readStation(text, length, Flavour::kAlignment, 0, &stationing, signText);
}

// Returns 0 for text it cannot read and leaves `out` untouched in that case. `stationing` is used
// only by the alignment flavour and may be null for the others; `interval` counts only for the
// interval flavour.
int TqStValueStation::readStation(const CString& text, double& out, Flavour flavour,
                                  double interval, TqStStationEquations* stationing,
                                  const CString& signText) const {
    CString t = text;
    const CString unitName = unitText();
    if (!unitName.IsEmpty()) t.Replace(unitName, L"");
    // The caller's sign text is turned into "-", so the steps below need to know only one negative
    // mark.
    if (flavour != Flavour::kPlain && !signText.IsEmpty()) t.Replace(signText, L"-");
    int s = 1;
    if (sign() == TqSt::kSignBrackets && t.Right(1) == L")") {
        t.Remove(L'(');
        t.Remove(L')');
        s = -1;
    }
    // A sign text behind the number has just become a trailing minus and is moved to the front:
    // with the sign text "W", "1+20W" becomes "1+20-" and then "-1+20".
    if (sign() == TqSt::kSignTextAfter && t.Right(1) == L"-") {
        t.Delete(t.GetLength() - 1);
        t.Insert(0, L'-');
    }
    if (t.IsEmpty()) return 0;
    // The sign has to go before the delimiter is searched for, because the delimiter can be "-"
    // too: "-1-20" becomes "1-20" with `s` negative. A minus inside brackets turns the sign back.
    if (t[0] == L'-') {
        t.Delete(0);
        s = -s;
    }
    if (t.IsEmpty()) return 0;
    if (decimalCharacter() == TqSt::kDecimalComma) t.Replace(L',', L'.');

    CString delimiter;
    switch (m_delimiterChar) {
        case TqSt::kStationMinus:
            delimiter = L"-";
            break;
        case TqSt::kStationBySign:
            // Follows the delimiter that delimiterText shows for the sign, which is why `s` must
            // be final by now.
            delimiter = s == 1 ? L"+" : L"-";
            break;
        case TqSt::kStationUnderscore:
            delimiter = L"_";
            break;
        case TqSt::kStationNoDelimiter:
            break;
        default:
            delimiter = L"+";
            break;
    }
    // Without a delimiter in the text everything is plus, so "34.5" is read as 0+34.5.
    CString numberText = L"0";
    CString plusText = t;
    if (!delimiter.IsEmpty()) {
        const int at = t.Find(delimiter);
        if (at >= 0) {
            numberText = t.Left(at);
            plusText = t.Mid(at + delimiter.GetLength());
            // A number with nothing behind the delimiter, such as "12+", is a full station.
            if (plusText.IsEmpty()) plusText = L"0.0";
        }
    } else {
        // With no delimiter the cut is counted from the right, assuming as many decimals as the
        // format shows. In "1234.50", two digits, the point and two decimals make a width of 5,
        // which gives "12" and "34.50". A text no longer than the width is all plus.
        int width = plusWidth();
        if (flavour == Flavour::kInterval) {
            const CString digits = tqstDoubleToString(interval, 10);
            const int point = digits.Find(L'.');
            width = point < 0 ? digits.GetLength() : point;
        }
        if (t.Find(L'.') >= 0) width += decimals() + 1;
        if (t.GetLength() > width) {
            numberText = t.Left(t.GetLength() - width);
            plusText = t.Right(width);
        }
    }
    int number = 0;
    if (numberText == L".")
        number = kUnsetInteger;
    else if (!tqutStrToInt(numberText, number))
        return 0;
    double plus = 0;
    if (plusText == L".")
        plus = kUnsetDouble;
    else if (!tqutStringToDouble(plusText, plus))
        return 0;

    switch (flavour) {
        case Flavour::kPlain:
            // Number 12 and plus 34.5 with a unit of 100 give 1234.5. The sign is applied last, so
            // number and plus are added as magnitudes.
            out = unitsToValue(number * stationUnit() + plus) * s;
            return 1;
        case Flavour::kInterval:
            out = unitsToValue(number * interval + plus) * s;
            return 1;
        case Flavour::kAlignment: {
            // An equation number far beyond any stationing (or the unset
            // number, which has no negative) is not a station.
            if (!tqstyles::isStationNumber(number)) return 0;
            // The counterpart of the sign test in valueString: "-3+25" becomes number -3 with plus
            // 25, while for "-0+25" the number has no negative and the plus becomes -25.
            if (s == -1) {
                if (number != 0)
                    number = -number;
                else
                    plus = -plus;
            }
            double length = 0;
            // A station that the equations do not contain is refused, not moved to a neighbouring
            // one.
            if (!(*stationing)[m_delimiterDigit].internalStation(number, plus, length)) return 0;
            out = unitsToValue(length);
            return 1;
        }
    }
    return 0;
}

/*
 * Turns doubles into display text and back according to six settings: precision, rounding, sign,
 * decimal character, shortening of whole numbers and output part. valueString rounds the magnitude
 * through roundValue and roundDigits, then cuts out the wanted part, exchanges the decimal
 * character and adds the sign, in that order. promptToValue undoes brackets and the decimal comma
 * before parsing. Format strings are split into items, and the settings change only when all items
 * have been used up; the WithUnit methods wrap the same work with one unit item or suffix.
 */
#include "tqstyles/tqstvaluedouble.h"

#include <cmath>

#include "internal/tqstitemtables.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqstconversions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// The success flag is not looked at; the callers pass pieces of texts that tqstDoubleToString has
// written.
double readBackDouble(const CString& text) {
    double value = 0;
    tqutStringToDouble(text, value);
    return value;
}

}  // namespace

TqStValueDouble::TqStValueDouble() = default;
TqStValueDouble::TqStValueDouble(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueDouble::TqStValueDouble(const TqStValueDouble& other) = default;
TqStValueDouble& TqStValueDouble::operator=(const TqStValueDouble& other) = default;
TqStValueDouble::~TqStValueDouble() = default;

// The range 0 to 8 guarantees that the ten-decimal texts in roundDigits have at least two digits
// beyond the last kept one, which rounding up relies on.
int TqStValueDouble::decimals() const {
    return m_precision < 0 ? 0 : (m_precision > 8 ? 8 : static_cast<int>(m_precision));
}

CString TqStValueDouble::roundValue(double x) const {
    // Rounding to eight decimals removes binary noise, so 2.9999999999 counts as the whole number
    // 3 below and is shown as "3".
    const double a = tqutRoundDouble(x, 8);
    if (m_dropDecimalForWhole == TqSt::kDropDecimalYes) {
        if (isEqual(x, 0, ZcGeContext::gTol)) return L"0";
        const double whole = std::trunc(a);
        // The remainder by the whole part is the fraction: 12.0 leaves 0 and gives "12", while
        // 12.5 leaves 0.5 and goes on to roundDigits. The test on `whole` keeps fmod from dividing
        // by zero.
        if (std::trunc(x) != 0 && whole != 0 &&
            isEqual(std::fmod(a, whole), 0, ZcGeContext::gTol)) {
            CString text;
            text.Format(L"%.0f", whole);
            return text;
        }
    }
    return roundDigits(x);
}

CString TqStValueDouble::roundDigits(double x) const {
    const int p = decimals();
    // No digits to round up or cut: an infinite or undefined number is shown
    // as the run-time writes it, which no reader takes for a number.
    if (!std::isfinite(x))
        return m_rounding >= TqSt::kRoundNearest && m_rounding <= TqSt::kRoundHalfEven
                   ? tqstDoubleToString(x, p)
                   : CString();
    switch (m_rounding) {
        case TqSt::kRoundNearest:
            return tqstDoubleToString(x, p);
        case TqSt::kRoundUp: {
            // Any remainder within the first ten decimals raises the last kept one.
            CString s = tqstDoubleToString(x, 10);
            const int point = s.Find(L'.');
            // With two decimals, 1.231 is "1.2310000000"; the digits after the second decimal are
            // not zero, so the third becomes 9 and "1.239" rounds to "1.24". An exact 1.23 has
            // only zeros there and stays "1.23".
            if (readBackDouble(s.Mid(point + 1 + p)) != 0) s.SetAt(point + p + 1, L'9');
            return tqstDoubleToString(readBackDouble(s.Left(point + p + 2)), p);
        }
        case TqSt::kRoundTruncate: {
            const CString s = tqstDoubleToString(x, 10);
            const int point = s.Find(L'.');
            // Cuts the text without rounding, so 2.789 gives "2.78" with two decimals. With none,
            // the point is dropped as well.
            return p == 0 ? s.Left(point) : s.Left(point + p + 1);
        }
        case TqSt::kRoundHalfEven: {
            // Judged on the next decimal after rounding to it.
            CString s = tqstDoubleToString(x, p + 1);
            const int last = s.GetLength() - 1;
            // Only a final 5 is a tie; anything else rounds normally.
            if (last < 1 || s[last] != L'5') return tqstDoubleToString(x, p);
            int before = last - 1;
            // With no decimals kept, the character before the 5 is the point, so the digit to
            // judge is one further left: in "2.5" it is the 2.
            if (s[before] == L'.') --before;
            if (before < 0) return tqstDoubleToString(x, p);
            const int digit = s[before] - L'0';
            // The tie is broken by moving the 5 off the middle. With two decimals, "0.125" follows
            // an even 2, becomes "0.124" and gives "0.12"; "0.135" follows an odd 3, becomes
            // "0.136" and gives "0.14".
            s.SetAt(last, digit % 2 != 0 ? L'6' : L'4');
            return tqstDoubleToString(readBackDouble(s), p);
        }
        default:
            return CString();
    }
}

CString TqStValueDouble::valueString(double x) const {
    if (x == kUnsetDouble) return L".";
    CString text = roundValue(std::fabs(x));
    double shown = 0;
    // A number that rounds to zero never shows a minus.
    bool negative = x < 0;
    // Reads the complete rounded text before any part is cut away, so the sign follows the whole
    // number and not the piece that is shown. With two decimals, -0.004 becomes "0.00" and loses
    // its minus.
    if (tqutStringToDouble(text, shown) && isEqual(shown, 0, ZcGeContext::gTol)) negative = false;
    const int point = text.Find(L'.');
    switch (m_output) {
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
    // Must come after the cuts above, which look for a point.
    if (m_decimalCharacter == TqSt::kDecimalComma) text.Replace(L'.', L',');
    if (m_output == TqSt::kOutputDecimalCharacter || text.IsEmpty()) return text;
    switch (m_sign) {
        case TqSt::kSignNegative:
            if (negative) text = L"-" + text;
            break;
        case TqSt::kSignBrackets:
            if (negative) text = L"(" + text + L")";
            break;
        case TqSt::kSignAlways:
            // After the zero test a zero counts as positive: "+0.00".
            text = (negative ? L"-" : L"+") + text;
            break;
        default:
            break;
    }
    return text;
}

CString TqStValueDouble::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

// Parses into a temporary object, so this one keeps its settings and name.
int TqStValueDouble::isFormatStringValid(const CString& formatString) const {
    return TqStValueDouble().setFormatString(formatString);
}

// The order is relied on elsewhere: TqStValueStation::formatString picks these items by index and
// expects the output item in sixth place.
void TqStValueDouble::appendFormatItems(CStringArray& items) const {
    items.Add(enumValueToString(m_precision));
    items.Add(enumValueToString(m_rounding));
    items.Add(enumValueToString(m_sign));
    items.Add(enumValueToString(m_decimalCharacter));
    items.Add(enumValueToString(m_dropDecimalForWhole));
    items.Add(enumValueToString(m_output));
}

CString TqStValueDouble::formatString() const {
    CStringArray items;
    appendFormatItems(items);
    return composeFormatString(name(), items);
}

// Starts from the current settings, so an item that is not given keeps its value. Recognised items
// are taken out of the list; anything left over rejects the whole format before a member is
// changed. The caller's list is used up in the process.
int TqStValueDouble::setFormat(CStringArray& items) {
    TqSt::PrecisionType precision = m_precision;
    TqSt::RoundingType rounding = m_rounding;
    TqSt::SignType sign = m_sign;
    TqSt::DecimalCharacterType decimal = m_decimalCharacter;
    TqSt::DropDecimalType drop = m_dropDecimalForWhole;
    TqSt::OutputType output = m_output;
    takeItem(items, precision);
    takeItem(items, rounding);
    takeItem(items, sign);
    takeItem(items, decimal);
    takeItem(items, drop);
    takeItem(items, output);
    if (items.GetSize() != 0) return 0;
    m_precision = precision;
    m_rounding = rounding;
    m_sign = sign;
    m_decimalCharacter = decimal;
    m_dropDecimalForWhole = drop;
    m_output = output;
    return 1;
}

int TqStValueDouble::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items) || !setFormat(items)) return 0;
    setName(newName);
    return 1;
}

TqStValue* TqStValueDouble::clone() const {
    return new TqStValueDouble(*this);
}

double TqStValueDouble::valueToUnits(double value) const {
    return value;
}
double TqStValueDouble::unitsToValue(double value) const {
    return value;
}

CString TqStValueDouble::valueToPrompt(double value) const {
    return value == kUnsetDouble ? CString(L".") : valueString(value);
}

int TqStValueDouble::promptToValue(const CString& text, double& value) const {
    if (text == L".") {
        value = kUnsetDouble;
        return 1;
    }
    CString copy = text;
    bool negate = false;
    // "(12.50)" is read as 12.50 and negated. Only a closing bracket at the very end triggers
    // this.
    if (m_sign == TqSt::kSignBrackets && copy.Right(1) == L")") {
        copy.Remove(L'(');
        copy.Remove(L')');
        negate = true;
    }
    if (m_decimalCharacter == TqSt::kDecimalComma) copy.Replace(L',', L'.');
    // Tested a second time because brackets or a decimal comma can hide the unset mark: with the
    // comma setting, "," has only now become ".".
    if (copy == L".") {
        value = kUnsetDouble;
        return 1;
    }
    double number = 0;
    if (!tqutStringToDouble(copy, number)) return 0;
    value = negate ? -number : number;
    return 1;
}

CString TqStValueDouble::formatStringDefault() {
    return TqStValueDouble().formatString();
}

int TqStValueDouble::setFormatStringWithUnit(const CString& formatString,
                                             const TqStUnitTable& units, int& unit) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    int newUnit = unit;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        // The unit item is taken out before setFormat sees the list, since that would reject it as
        // left over. Without one, the current unit stays.
        if (tqstitems::readItem(items[i], *units.items, newUnit)) {
            items.RemoveAt(i);
            break;
        }
    }
    if (!setFormat(items)) return 0;
    unit = newUnit;
    setName(newName);
    return 1;
}

CString TqStValueDouble::formatStringWithUnit(const TqStUnitTable& units, int unit) const {
    CStringArray items;
    items.Add(tqstitems::writeItem(*units.items, unit));
    appendFormatItems(items);
    return composeFormatString(name(), items);
}

CString TqStValueDouble::promptWithUnit(double value, const CString& unitText) const {
    return value == kUnsetDouble ? CString(L".") : valueString(value) + unitText;
}

int TqStValueDouble::promptToValueWithUnit(const CString& text, double& value,
                                           const CString& unitText) const {
    if (text == L".") {
        value = kUnsetDouble;
        return 1;
    }
    CString copy = text;
    if (!unitText.IsEmpty()) copy.Replace(unitText, L"");
    double number = 0;
    // The qualified call stays with this class's reader, so an overriding promptToValue can call
    // this method without running into itself.
    if (!TqStValueDouble::promptToValue(copy, number)) return 0;
    // The unset marker must not be converted, or it would no longer compare equal to kUnsetDouble.
    value = number == kUnsetDouble ? number : unitsToValue(number);
    return 1;
}

/*
 * Rounds a number to text, decorates it with sign and decimal character, and reads such text back;
 * it also writes and parses the settings as a format string. Showing runs from valueString through
 * roundValue, which works on the magnitude, to the choice of output part and sign. Reading runs
 * through readPrompt, which undoes brackets and comma before parsing. The unit helpers at the end
 * wrap these paths for kinds with a unit table and rely on the virtual valueString and
 * unitsToValue.
 */
#include "tqstyles/tqstvaluedouble.h"

#include <cmath>
#include <string>
#include <string_view>

#include "../internal/tqstitemtables.h"
#include "../internal/tqstnumbertext.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqstconversions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ge/zcgecontext.h"

TqStValueDouble::TqStValueDouble() = default;
TqStValueDouble::TqStValueDouble(const CString& formatString) {
    // A string that is refused leaves the default settings in place, and the constructor does not
    // report it.
    setFormatString(formatString);
}
TqStValueDouble::TqStValueDouble(const TqStValueDouble& other) = default;
TqStValueDouble& TqStValueDouble::operator=(const TqStValueDouble& other) = default;
TqStValueDouble::~TqStValueDouble() = default;

int TqStValueDouble::decimals() const {
    // The precision code doubles as the number of decimals, held within 0 to 8.
    return m_precision < 0 ? 0 : (m_precision > 8 ? 8 : static_cast<int>(m_precision));
}

bool TqStValueDouble::roundValue(double x, tqstyles::NumberText& digits) const {
    return roundValue(x, m_rounding, digits);
}

bool TqStValueDouble::roundValue(double x, TqSt::RoundingType rounding,
                                 tqstyles::NumberText& digits) const {
    digits.clear();
    if (m_dropDecimalForWhole == TqSt::kDropDecimalYes) {
        // Rounding to 8 places first clears binary noise, so 2.9999999999 counts as the whole
        // number 3 and shows as "3". The test looks at the value and not at its rounded text:
        // 3.004 at two decimals is not whole and still shows as "3.00".
        const double a = tqstyles::roundOnce(x, 8);
        if (isEqual(x, 0, ZcGeContext::gTol)) {
            digits.append("0");
            return true;
        }
        const double whole = std::trunc(a);
        // Magnitudes below 1 are left to the ordinary rounding, so 0.9999999999 keeps its
        // decimals. The test of whole also keeps a zero divisor away from fmod, which would give
        // NaN.
        if (std::trunc(x) != 0 && whole != 0 &&
            isEqual(std::fmod(a, whole), 0, ZcGeContext::gTol)) {
            tqstyles::wholeText(whole, digits);
            return true;
        }
    }
    return tqstyles::roundedDigits(x, decimals(), rounding, digits);
}

CString TqStValueDouble::roundValue(double x) const {
    tqstyles::NumberText digits;
    return roundValue(x, digits) ? digits.toCString() : CString();
}

CString TqStValueDouble::roundDigits(double x) const {
    tqstyles::NumberText digits;
    // Goes past the dropping of decimals, so a whole 3 at two decimals stays "3.00" whatever that
    // setting is.
    return tqstyles::roundedDigits(x, decimals(), m_rounding, digits) ? digits.toCString()
                                                                      : CString();
}

CString TqStValueDouble::valueString(double x) const {
    if (x == kUnsetDouble) return L".";
    tqstyles::NumberText digits;
    // Rounding sees the magnitude only, and the sign is decided afterwards from x and the rounded
    // text. At two decimals -0.001 gives "0.00", which reads back as zero and loses its minus.
    roundValue(std::fabs(x), digits);
    double shown = 0;
    // A number that rounds to zero never shows a minus.
    bool negative = x < 0;
    if (negative && tqstyles::readNumber(digits.view(), shown) &&
        isEqual(shown, 0, ZcGeContext::gTol))
        negative = false;
    std::string_view text = digits.view();
    const std::size_t point = text.find('.');
    // Picks a part of the rounded text: "12.50" gives "12" on the left and "50" on the right. The
    // sign still applies to the part, so -12.50 shows as "-50" on the right. Without a point the
    // right part and the decimal character are empty.
    switch (m_output) {
        case TqSt::kOutputLeftOfDecimal:
            if (point != std::string_view::npos) text = text.substr(0, point);
            break;
        case TqSt::kOutputRightOfDecimal:
            text = point != std::string_view::npos ? text.substr(point + 1) : std::string_view();
            break;
        case TqSt::kOutputDecimalCharacter:
            text = point != std::string_view::npos ? std::string_view(".") : std::string_view();
            break;
        default:
            break;
    }
    const wchar_t decimal = m_decimalCharacter == TqSt::kDecimalComma ? L',' : L'.';
    const wchar_t* before = L"";
    const wchar_t* after = L"";
    if (m_output != TqSt::kOutputDecimalCharacter && !text.empty()) {
        switch (m_sign) {
            case TqSt::kSignNegative:
                if (negative) before = L"-";
                break;
            case TqSt::kSignBrackets:
                if (negative) {
                    before = L"(";
                    after = L")";
                }
                break;
            case TqSt::kSignAlways:
                // After the zero test a zero counts as positive: "+0.00".
                before = negative ? L"-" : L"+";
                break;
            default:
                break;
        }
    }
    std::wstring shownText;
    // Two extra places cover the longest decoration, a pair of brackets.
    shownText.reserve(text.size() + 2);
    shownText += before;
    // The digits use a point up to here, which the search above depends on; the chosen decimal
    // character goes in only while the text is widened.
    for (char c : text) shownText += c == '.' ? decimal : static_cast<wchar_t>(c);
    shownText += after;
    return CString(std::move(shownText));
}

CString TqStValueDouble::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueDouble::isFormatStringValid(const CString& formatString) const {
    return TqStValueDouble().setFormatString(formatString);
}

void TqStValueDouble::appendFormatItems(CStringArray& items) const {
    // The order matters beyond the written string: TqStValueCoordinate picks these items by index
    // to place its letter before the last one.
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

int TqStValueDouble::setFormat(CStringArray& items) {
    TqSt::PrecisionType precision = m_precision;
    TqSt::RoundingType rounding = m_rounding;
    TqSt::SignType sign = m_sign;
    TqSt::DecimalCharacterType decimal = m_decimalCharacter;
    TqSt::DropDecimalType drop = m_dropDecimalForWhole;
    TqSt::OutputType output = m_output;
    // Each call takes its own item out of the caller's list, so the list is used up on success.
    // Anything still there is unknown or surplus and refuses the whole string; the members are
    // assigned only after that test, so a refusal changes nothing.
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
    // The name is stored last, after the items are accepted, so name and settings change together
    // or not at all.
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
    return readPrompt(text.str(), value);
}

int TqStValueDouble::readPrompt(std::wstring_view text, double& value) const {
    if (text == std::wstring_view(L".")) {
        value = kUnsetDouble;
        return 1;
    }
    // Only the closing bracket decides the sign. With brackets and a decimal comma set, "(12,50)"
    // is copied as "12.50" and read as -12.5.
    const bool negate = m_sign == TqSt::kSignBrackets && !text.empty() && text.back() == L')';
    const bool comma = m_decimalCharacter == TqSt::kDecimalComma;
    // Declared outside the branch because text may become a view into it and is still read further
    // down.
    tqstyles::WideScratch copy(text.size());
    if (negate || (comma && text.find(L',') != std::wstring_view::npos)) {
        for (wchar_t c : text) {
            if (negate && (c == L'(' || c == L')')) continue;
            copy.push(comma && c == L',' ? L'.' : c);
        }
        text = copy.view();
    }
    // Tested again because cleaning can leave a lone point, as from "(.)" or from "," with the
    // comma setting. It returns before the negation, so the unset marker never changes sign.
    if (text == std::wstring_view(L".")) {
        value = kUnsetDouble;
        return 1;
    }
    double number = 0;
    // A failed read leaves value as the caller had it.
    if (!tqstyles::readNumber(text, number)) return 0;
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
    // The unit may stand anywhere in the list. The first item that reads as one is removed, as
    // setFormat would refuse it, and the loop stops at once because the removal shifts the
    // indexes. The caller's unit is written only after setFormat succeeds.
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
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
    // An unset value is a bare point without unit text, which is the form the readers test for
    // first.
    return value == kUnsetDouble ? CString(L".") : valueString(value) + unitText;
}

int TqStValueDouble::promptToValueWithUnit(const CString& text, double& value,
                                           const CString& unitText) const {
    return promptToValueWithUnit(text, value, std::wstring_view(unitText.str()));
}

int TqStValueDouble::promptToValueWithUnit(const CString& text, double& value,
                                           std::wstring_view unit) const {
    std::wstring_view read = text.str();
    if (read == std::wstring_view(L".")) {
        value = kUnsetDouble;
        return 1;
    }
    // Every copy of the unit text is left out.
    tqstyles::WideScratch copy(read.size());
    // A unit of one letter (the usual) is found by a character search.
    const auto findUnit = [&](std::size_t from) {
        return unit.size() == 1 ? read.find(unit[0], from) : read.find(unit, from);
    };
    // An empty unit counts as not found, which leaves the text whole and keeps the copying loop
    // from stepping by zero.
    const std::size_t first = unit.empty() ? std::wstring_view::npos : findUnit(0);
    // With the unit text "м", "12.5м" has its first match at 4, and 4 + 1 equals the length 5, so
    // "12.5" remains. For "(12.5)м" the cut leaves the bracket last, where readPrompt looks for
    // it.
    if (first != std::wstring_view::npos && first + unit.size() == read.size()) {
        // The usual: one unit after the number, cut off without a copy.
        read = read.substr(0, first);
    } else if (first != std::wstring_view::npos) {
        // Copies the stretches between matches: "1м2м" gives "12". When no match is left, next is
        // set to the end, so the tail is copied and the loop finishes.
        for (std::size_t at = 0; at < read.size();) {
            std::size_t next = findUnit(at);
            if (next == std::wstring_view::npos) next = read.size();
            for (; at < next; ++at) copy.push(read[at]);
            at = next == read.size() ? next : next + unit.size();
        }
        read = copy.view();
    }
    double number = 0;
    if (!readPrompt(read, number)) return 0;
    // The unset marker can also come out of readPrompt, as from ".м", and must not be converted
    // like a number.
    value = number == kUnsetDouble ? number : unitsToValue(number);
    return 1;
}

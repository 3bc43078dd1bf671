/*
 * Shows a length as a station, a number and a plus such as 12+34.50, and reads it back. The split
 * follows a power of ten, an interval or station equations; each of these paths fills a Parts,
 * from which finish picks the output, pads it and adds the sign. Reading goes through readStation,
 * which tidies the typed text, cuts it at the delimiter and joins number and plus by the matching
 * rule. The distance format hands its text work to the distance kind, and a lone dot stands for
 * the unset value.
 */
#include "tqstyles/tqstvaluestation.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <cstddef>
#include <string>
#include <string_view>

#include "../internal/tqstnumbertext.h"
#include "../internal/tqststationnumbers.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqstconversions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ge/zcgecontext.h"

// The texts of one station before the output is chosen.
struct TqStValueStation::Parts {
    tqstyles::NumberText number;
    // Points at a string literal, so nothing has to own it.
    std::string_view delimiter;
    tqstyles::NumberText plus;
    tqstyles::NumberText complement;
    // Kept beside the texts because kOutputStationNearer compares the numbers and not their
    // digits.
    double plusValue = 0;
    double complementValue = 0;
};

namespace {

// The interval used where the caller gives none. It counts in display units: 45 is two intervals
// and 5, shown as 2+05.00 at two decimals.
constexpr double kStationInterval = 20;

// A character's first place from `from` on: typed texts are a few
// characters, shorter than a library search takes to start.
std::size_t stationFindCharacter(std::wstring_view text, wchar_t c, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == c) return i;
    return std::wstring_view::npos;
}

// "." alone: the unset value's text.
bool isStationUnsetText(std::wstring_view text) {
    return text.size() == 1 && text[0] == L'.';
}

// Every copy of a part of a text replaced.
template <class Text>
void replaceEvery(Text& text, std::wstring_view part, std::wstring_view by) {
    // The part must not be empty, since an empty one is found at every place. Each search goes on
    // behind the inserted text, so a replacement that contains the part is not replaced again.
    if (part.size() == 1) {
        // A sign or unit letter: a character search.
        for (std::size_t at = text.find(part[0]); at != Text::npos;
             at = text.find(part[0], at + by.size()))
            text.replace(at, 1, by);
        return;
    }
    for (std::size_t at = text.find(part); at != Text::npos; at = text.find(part, at + by.size()))
        text.replace(at, part.size(), by);
}

// The width of the integer part of an interval.
// The complement is shown by two outputs only; the others need no digits.
void complementDigits(double value, int decimals, int width, int output,
                      tqstyles::NumberText& out) {
    // Cleared first, so the outputs without a complement get an empty text and no earlier digits.
    out.clear();
    if (output != TqSt::kOutputStationComplement && output != TqSt::kOutputStationNearer) return;
    tqstyles::roundedText(value, decimals, out);
    out.fillWidth(width, '0');
}

// Counts the digits before the point: 20 gives 2 and 12.5 gives 2 as well. Ten decimals are asked
// for so that an interval such as 9.99 is not rounded up to a longer integer part.
int intervalWidth(double interval) {
    tqstyles::NumberText digits;
    tqstyles::roundedText(interval, 10, digits);
    const int point = digits.find('.');
    return point < 0 ? digits.size() : point;
}

// The leading integer of a text, 0 when there is none («Wx», "W").
int leadingInteger(const CString& text) {
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

// The delimiter of a shown station; none when the plus is not shown.
std::string_view delimiterText(TqSt::StationDelimiterCharacterType code, bool negative,
                               const tqstyles::NumberText& plus) {
    if (plus.empty()) return {};
    switch (code) {
        case TqSt::kStationPlus:
            return "+";
        case TqSt::kStationMinus:
            return "-";
        case TqSt::kStationBySign:
            return negative ? "-" : "+";
        case TqSt::kStationUnderscore:
            return "_";
        default:
            return {};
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

// The size of one station in display units, ten to the power of the digit code plus one. Code 1
// gives 100, so 1234.5 splits into 12 and 34.5. plusWidth has to stay in step with this.
double TqStValueStation::stationUnit() const {
    static constexpr double kUnits[] = {10, 100, 1000, 10000, 100000};
    const int digit = static_cast<int>(m_delimiterDigit);
    return digit >= 0 && digit < 5 ? kUnits[digit] : std::pow(10.0, digit + 1);
}

// The plus stays below the station unit, so a unit of 100 needs two integer digits, and a plus of
// 5 is filled up to 05.
int TqStValueStation::plusWidth() const {
    return static_cast<int>(m_delimiterDigit) + 1;
}

void TqStValueStation::plusText(double m, int width, tqstyles::NumberText& out) const {
    out.clear();
    // The empty text also removes the delimiter, because delimiterText looks at the plus: 1200
    // with a unit of 100 then shows just 12.
    if (m_dropPlusForWhole == TqSt::kStationDropPlus && m == 0) return;
    if (dropDecimalForWhole() == TqSt::kDropDecimalYes) {
        // A plus counts as whole when it is close to 0 or leaves no rest against its own integer
        // part: 34 passes, 34.5 leaves 0.5. The test of whole against 0 keeps fmod from getting a
        // zero divisor.
        const double whole = std::trunc(m);
        if (isEqual(m, 0, ZcGeContext::gTol) ||
            (whole != 0 && isEqual(std::fmod(m, whole), 0, ZcGeContext::gTol))) {
            tqstyles::integerText(static_cast<int>(whole), out);
            out.fillWidth(width, '0');
            return;
        }
    }
    tqstyles::roundedText(m, decimals(), out);
    out.fillWidth(width, '0');
}

// Picks the pieces for the output, then adds zeros, sign marks and the decimal character.
// positiveSign tells whether kSignAlways may show a plus: the plain and interval paths pass x > 0,
// so 0 gets none, while the equation path passes true. signText may be null. The pieces are views
// into parts and are copied before the return.
CString TqStValueStation::finish(const Parts& parts, bool negative, bool positiveSign,
                                 const CString* signText) const {
    std::string_view text;
    std::string_view tail;  // the plus after the number and delimiter
    std::string_view middle;
    const std::string_view plus = parts.plus.view();
    const std::size_t point = plus.find('.');
    const bool hasPoint = point != std::string_view::npos;
    const int o = output();
    switch (o) {
        case TqSt::kOutputFull:
            text = parts.number.view();
            middle = parts.delimiter;
            tail = plus;
            break;
        // Left and right of the decimal refer to the plus and not to the whole station: 12+34.56
        // gives 34 and 56.
        case TqSt::kOutputLeftOfDecimal:
            text = hasPoint ? plus.substr(0, point) : plus;
            break;
        case TqSt::kOutputRightOfDecimal:
            text = hasPoint ? plus.substr(point + 1) : std::string_view();
            break;
        case TqSt::kOutputDecimalCharacter:
            text = hasPoint ? std::string_view(".") : std::string_view();
            break;
        case TqSt::kOutputStationNumber:
            text = parts.number.view();
            break;
        case TqSt::kOutputStationNumberLastDigit:
            // Without the test an empty number would make size() - 1 wrap round to a huge start
            // position.
            text = parts.number.view().substr(parts.number.empty() ? 0 : parts.number.size() - 1);
            break;
        case TqSt::kOutputStationPlus:
            text = plus;
            break;
        case TqSt::kOutputStationDelimiter:
            text = parts.delimiter;
            break;
        case TqSt::kOutputStationComplement:
            text = parts.complement.view();
            break;
        case TqSt::kOutputStationNearer:
            // On a tie, such as a plus of 50 in a station of 100, the complement is shown.
            text = parts.plusValue < parts.complementValue ? plus : parts.complement.view();
            break;
        default:
            break;
    }
    const int length = static_cast<int>(text.size() + middle.size() + tail.size());
    int target = 0;
    if (o == TqSt::kOutputFull) target = m_minimalDisplayWidth;
    // The number alone gets the same zeros as inside the full text. With a minimal width of 10,
    // 1+05.00 is filled to 0001+05.00; alone, the number has a target of 10 - 1 - 5 = 4 and shows
    // 0001. Sign marks are not counted in the width.
    if (o == TqSt::kOutputStationNumber)
        target = m_minimalDisplayWidth - static_cast<int>(parts.delimiter.size()) -
                 static_cast<int>(plus.size());
    const int zeros = std::max(0, target - length);
    // A lone decimal character, a lone delimiter and an empty text get no sign.
    const bool bare = o == TqSt::kOutputDecimalCharacter || o == TqSt::kOutputStationDelimiter ||
                      length + zeros == 0;
    int code = sign();
    // Without a sign text the sign-text codes show a minus.
    if (!signText && (code == TqSt::kSignTextBefore || code == TqSt::kSignTextAfter))
        code = TqSt::kSignNegative;
    std::wstring_view before;
    std::wstring_view after;
    if (!bare) {
        switch (code) {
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
                if (negative)
                    before = L"-";
                else if (positiveSign)
                    before = L"+";
                break;
            case TqSt::kSignTextBefore:
                if (negative) before = signText->str();
                break;
            case TqSt::kSignTextAfter:
                if (negative) after = signText->str();
                break;
            default:
                break;
        }
    }
    // The pieces carry a point up to here because the cut at the decimal above searches for one;
    // the comma is put in only while copying.
    const wchar_t decimal = decimalCharacter() == TqSt::kDecimalComma ? L',' : L'.';
    std::wstring shown;
    shown.reserve(before.size() + static_cast<std::size_t>(zeros + length) + after.size());
    shown += before;
    shown.append(static_cast<std::size_t>(zeros), L'0');
    for (std::string_view piece : {text, middle, tail})
        for (char c : piece) shown += c == '.' ? decimal : static_cast<wchar_t>(c);
    shown += after;
    return CString(std::move(shown));
}

CString TqStValueStation::valueString(double x) const {
    if (x == kUnsetDouble) return L".";
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::valueString(x);
    if (m_format == TqSt::kStationInterval) {
        // Passed as a sign text so that kSignTextAfter puts the minus behind the station; with a
        // null pointer finish would fall back to a minus in front.
        const CString minus = L"-";
        return intervalText(x, kStationInterval, &minus);
    }
    // The magnitude is split and the sign added afterwards, so -1234.5 with a unit of 100 shows
    // -12+34.50 and is not counted up from the next lower mark.
    const double u = stationUnit();
    double number = 0;
    Parts parts;
    // Rounded as a whole, then split; a rounding code without digits shows
    // the station 0.
    if (!tqstyles::splitRounded(valueToUnits(std::fabs(x)), u, decimals(), rounding(), number,
                                parts.plusValue))
        number = parts.plusValue = 0;
    // What is missing to the next mark: with a unit of 100, a plus of 34 leaves 66.
    parts.complementValue = u - parts.plusValue;
    tqstyles::wholeText(number, parts.number);
    const bool negative = x < 0;
    const bool positive = x > 0;
    // The plus has to be made before the delimiter, which is left out when the plus is empty.
    plusText(parts.plusValue, plusWidth(), parts.plus);
    parts.delimiter = delimiterText(m_delimiterChar, negative, parts.plus);
    complementDigits(parts.complementValue, decimals(), plusWidth(), output(), parts.complement);
    return finish(parts, negative, positive, nullptr);
}

// Follows the plain path with the interval in place of the station unit. The value is converted
// before the split, so the interval counts in display units, and the fill width comes from the
// interval's own integer digits.
CString TqStValueStation::intervalText(double x, double interval, const CString* signText) const {
    const int width = intervalWidth(interval);
    double number = 0;
    Parts parts;
    if (!tqstyles::splitRounded(valueToUnits(std::fabs(x)), interval, decimals(), rounding(),
                                number, parts.plusValue))
        number = parts.plusValue = 0;
    parts.complementValue = interval - parts.plusValue;
    tqstyles::wholeText(number, parts.number);
    plusText(parts.plusValue, width, parts.plus);
    parts.delimiter = delimiterText(m_delimiterChar, x < 0.0, parts.plus);
    complementDigits(parts.complementValue, decimals(), width, output(), parts.complement);
    const bool negative = x < 0;
    const bool positive = x > 0;
    return finish(parts, negative, positive, signText);
}

CString TqStValueStation::valueString(double x, double interval, const CString& signText) const {
    if (x == kUnsetDouble) return L".";
    // The text format splits by the station unit, so the interval and the sign text have no effect
    // on it.
    if (m_format == TqSt::kStationText) return valueString(x);
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::valueString(x);
    return intervalText(x, interval, &signText);
}

// Here the equations decide number and plus. The length becomes a station, is rounded, goes back
// to a length and is then split by externalStation; the delimiter digit selects which equation set
// does the splitting. A rounding code without digits leaves the length unrounded for the split.
CString TqStValueStation::valueString(double length, TqStStationEquations& stationing,
                                      const CString& signText) const {
    if (length == kUnsetDouble) return L".";
    const TqStStationEquation& set = stationing[m_delimiterDigit];
    const double u = stationUnit();
    // A station whose number would not fit is shown as an error, not as 0+00.
    if (!set.canNumber(m_format == TqSt::kStationDistance ? length
                                                          : valueToUnits(std::fabs(length))))
        return kErrorText;
    if (m_format == TqSt::kStationDistance) {
        int n = 0;
        double p = 0;
        // The distance format shows the equation station as one number: number 12 and plus 34.5
        // with a unit of 100 give 1234.5. A length without a station shows as 0.
        if (!set.externalStation(length, n, p, ZcGeContext::gTol)) {
            n = 0;
            p = 0;
        }
        return TqStValueDistance::valueString(n * u + p);
    }
    // Intervals are counted along the bare length; the equations play no part in this format.
    if (m_format == TqSt::kStationInterval) {
        const CString minus = L"-";
        return intervalText(length, kStationInterval, &minus);
    }
    double f = valueToUnits(std::fabs(length));
    // The station is rounded as a whole before the equations split it, as
    // the other flavours round before their split: a plus never rounds up to
    // the next mark (12+99.996 shows 13+00.00, not 12+100.00). A position
    // that lands a hair before a mark reads as the mark by the equations'
    // tolerance.
    double station = 0;
    const bool known =
        tqstyles::roundedNumber(stationing.lengthToStation(f), decimals(), rounding(), station);
    if (known) f = stationing.stationToLength(station);
    int n = 0;
    double p = 0;
    // Both are reset after a failure, so nothing the call may have written gets shown.
    if (!set.externalStation(f, n, p, ZcGeContext::gTol)) {
        n = 0;
        p = 0;
    }
    Parts parts;
    // Two outputs use the complement, so the others are spared the search for the next mark.
    if (output() == TqSt::kOutputStationComplement || output() == TqSt::kOutputStationNearer) {
        const double total = stationing.length();
        int ne = 0;
        double pe = 0;
        // The number at the total length ends the search below.
        set.externalStation(total, ne, pe, ZcGeContext::gTol);
        bool found = false;
        double lk = 0;
        if (stationing.stationOrder() == TqSt::kStationIncreasing) {
            // Takes the first higher number that can be placed with a plus of 0; numbers that
            // internalStation refuses are passed over.
            for (int k = n + 1; k <= ne && !found; ++k) found = set.internalStation(k, 0, lk);
        } else {
            int k = n > 0 ? n + 1 : (n < 0 ? n - 1 : (p > 0 ? 1 : -1));
            while (k >= ne && !found) {
                found = set.internalStation(k, 0, lk);
                // Number 0 is not tried: the step down from 1 goes straight to -1.
                k = k == 1 ? -1 : k - 1;
            }
        }
        // A mark beyond the total length counts as the end itself; when no mark is found, the rest
        // of the length is the complement.
        parts.complementValue = found ? std::fabs(std::min(total, lk) - f) : total - f;
    }
    // The plus of the rounded station is only shown at its decimals, as the
    // plain station's is: rounding it up or cutting it again would act on the
    // equations' binary error. A rounding code without digits shows plus 0.
    double m = 0;
    if (known) tqstyles::roundedNumber(p, decimals(), TqSt::kRoundNearest, m);
    tqstyles::integerText(n < 0 ? -n : n, parts.number);
    // A number of 0 cannot carry a sign, so there the plus supplies it. This has to be settled
    // before the magnitude of m is taken.
    const bool negative = n < 0 || m < 0;
    m = std::fabs(m);
    parts.plusValue = m;
    plusText(m, plusWidth(), parts.plus);
    parts.delimiter = delimiterText(m_delimiterChar, negative, parts.plus);
    complementDigits(parts.complementValue, decimals(), plusWidth(), output(), parts.complement);
    return finish(parts, negative, true, &signText);
}

// Takes the number out of the variant and leaves the text to the overload for a double. A variant
// without a number gives the error text, as in the two overloads below.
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
    // Tried on a temporary with default settings, so this object is not touched.
    return TqStValueStation().setFormatString(formatString);
}

// The station items stand between the first five inherited items and the sixth, so the inherited
// ones go into a list of their own and are dealt out by index. This relies on appendFormatItems
// giving six items in a fixed order.
CString TqStValueStation::formatString() const {
    CStringArray floating;
    appendFormatItems(floating);
    CStringArray items;
    items.Add(enumValueToString(TqStValueDistance::unit()));
    items.Add(enumValueToString(m_format));
    for (INT_PTR i = 0; i < 5; ++i) items.Add(floating[i]);
    items.Add(enumValueToString(m_delimiterDigit));
    items.Add(enumValueToString(m_delimiterChar));
    items.Add(enumValueToString(m_dropPlusForWhole));
    items.Add(L"W" + tqstIntegerToString(m_minimalDisplayWidth, 0, L'0'));
    items.Add(floating[5]);
    return composeFormatString(name(), items);
}

// Each setting is copied to a local that starts from the current value, and the items are taken
// out of the list one kind at a time. Nothing is stored before the list is used up, so a refused
// string leaves the object as it was.
int TqStValueStation::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    TqSt::StationFormatType format = m_format;
    TqSt::StationDelimiterDigitType digit = m_delimiterDigit;
    TqSt::StationDelimiterCharacterType delimiter = m_delimiterChar;
    TqSt::StationDropPlusType drop = m_dropPlusForWhole;
    int width = m_minimalDisplayWidth;
    TqSt::DistanceUnitType unit = TqStValueDistance::unit();
    takeItem(items, format);
    takeItem(items, digit);
    takeItem(items, delimiter);
    takeItem(items, drop);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        // The width item is known by its first letter: W12 gives 12. The loop stops after removing
        // it, so a second W item stays in the list and makes setFormat refuse the string.
        if (items[i].Left(1) == L"W") {
            width = leadingInteger(items[i].Mid(1));
            items.RemoveAt(i);
            break;
        }
    }
    takeItem(items, unit);
    // On success this already stores the six inherited settings, so no step after it may fail.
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

// The unset value is shown as a dot without the unit text, because promptToValue recognises the
// dot only when it stands alone.
CString TqStValueStation::valueToPrompt(double value) const {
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
    if (isStationUnsetText(text.str())) {
        value = kUnsetDouble;
        return 1;
    }
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::promptToValue(text, value);
    // Uses the interval and minus that valueString shows this format with, so a shown text is
    // split the same way when it is read.
    if (m_format == TqSt::kStationInterval)
        return readStation(text, value, Flavour::kInterval, kStationInterval, nullptr, L"-");
    return readStation(text, value, Flavour::kPlain, 0, nullptr, CString());
}

int TqStValueStation::promptToValue(const CString& text, double& value, double interval,
                                    const CString& signText) const {
    if (isStationUnsetText(text.str())) {
        value = kUnsetDouble;
        return 1;
    }
    // As when showing, the text format ignores the interval and the sign text.
    if (m_format == TqSt::kStationText) return promptToValue(text, value);
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::promptToValue(text, value);
    return readStation(text, value, Flavour::kInterval, interval, nullptr, signText);
}

int TqStValueStation::promptToValue(const CString& text, double& length,
                                    TqStStationEquations& stationing,
                                    const CString& signText) const {
    if (isStationUnsetText(text.str())) {
        length = kUnsetDouble;
        return 1;
    }
    if (m_format == TqSt::kStationDistance) return TqStValueDistance::promptToValue(text, length);
    if (m_format == TqSt::kStationInterval)
        return readStation(text, length, Flavour::kInterval, kStationInterval, nullptr, L"-");
    // The one flavour that passes equations on; readStation uses the pointer for it without a
    // test, and the other calls pass null.
    return readStation(text, length, Flavour::kAlignment, 0, &stationing, signText);
}

// Reads in four steps: remove unit and sign marks, split at the delimiter or by width, read both
// parts, then join them as the flavour asks. Returns 1 with out set, or 0 with out unchanged.
// interval matters for the interval flavour alone, and signText is not used by the plain one.
int TqStValueStation::readStation(const CString& text, double& out, Flavour flavour,
                                  double interval, TqStStationEquations* stationing,
                                  const CString& signText) const {
    using namespace std::literals;
    const std::wstring_view typed = text.str();
    const std::wstring_view unitName = unitView();
    const auto findUnit = [&](std::size_t from) {
        return unitName.size() == 1 ? stationFindCharacter(typed, unitName[0], from)
                                    : typed.find(unitName, from);
    };
    // The usual text (a unit, if any, only after the number; no sign text,
    // brackets, trailing sign or decimal comma to change) is read where it
    // stands; any other is copied and changed first.
    const std::size_t unitAt = unitName.empty() ? std::wstring_view::npos : findUnit(0);
    std::wstring_view view = typed;
    bool asTyped = unitAt == std::wstring_view::npos || unitAt + unitName.size() == typed.size();
    // The unit at the end is cut off here; without a unit the position is npos, which std::min
    // turns into the full length.
    if (asTyped) view = typed.substr(0, std::min(unitAt, typed.size()));
    asTyped =
        asTyped && (flavour == Flavour::kPlain || signText.IsEmpty()) &&
        !(sign() == TqSt::kSignBrackets && !view.empty() && view.back() == L')') &&
        !(sign() == TqSt::kSignTextAfter && !view.empty() && view.back() == L'-') &&
        !(decimalCharacter() == TqSt::kDecimalComma && view.find(L',') != std::wstring_view::npos);
    // The rare text that needs changes is copied (on the heap when long).
    std::wstring t;
    // Points either into the typed text or into t, so t must not change once this is set.
    std::wstring_view whole;
    int s = 1;
    if (asTyped) {
        if (view.empty()) return 0;
        // The leading minus has to go before the delimiter is searched, or -12-34 would be cut at
        // its own sign.
        if (view[0] == L'-') {
            view.remove_prefix(1);
            s = -s;
        }
        if (view.empty()) return 0;
        whole = view;
    } else {
        // Every copy of the unit text is left out as the text is copied.
        t.reserve(typed.size());
        if (unitName.empty()) {
            t.assign(typed);
        } else {
            for (std::size_t at = 0; at < typed.size();) {
                std::size_t next = findUnit(at);
                if (next == std::wstring_view::npos) next = typed.size();
                t.append(typed.substr(at, next - at));
                at = next == typed.size() ? next : next + unitName.size();
            }
        }
        // Comes before the sign checks, so that a sign text behind the number ends up as a
        // trailing minus. With the sign text L and kSignTextAfter, 1+05L becomes 1+05- and then
        // -1+05.
        if (flavour != Flavour::kPlain && !signText.IsEmpty())
            replaceEvery(t, signText.str(), L"-");
        if (sign() == TqSt::kSignBrackets && !t.empty() && t.back() == L')') {
            std::erase_if(t, [](wchar_t c) { return c == L'(' || c == L')'; });
            // The brackets stand for the minus; a minus typed inside them turns the sign back
            // again below.
            s = -1;
        }
        if (sign() == TqSt::kSignTextAfter && !t.empty() && t.back() == L'-') {
            t.pop_back();
            t.insert(t.begin(), L'-');
        }
        if (t.empty()) return 0;
        if (t[0] == L'-') {
            t.erase(0, 1);
            s = -s;
        }
        if (t.empty()) return 0;
        if (decimalCharacter() == TqSt::kDecimalComma) std::replace(t.begin(), t.end(), L',', L'.');
        whole = t;
    }

    // With kStationBySign the sign found above chooses the character, in line with delimiterText:
    // a negative station reads -12-34 and a positive one 12+34.
    std::wstring_view delimiter;
    switch (m_delimiterChar) {
        case TqSt::kStationMinus:
            delimiter = L"-"sv;
            break;
        case TqSt::kStationBySign:
            delimiter = s == 1 ? L"+"sv : L"-"sv;
            break;
        case TqSt::kStationUnderscore:
            delimiter = L"_"sv;
            break;
        case TqSt::kStationNoDelimiter:
            break;
        default:
            delimiter = L"+"sv;
            break;
    }
    // A text without the delimiter is taken as a plus of station 0: 34.5 reads as 0+34.5.
    std::wstring_view numberText = L"0"sv;
    std::wstring_view plusText = whole;
    if (!delimiter.empty()) {
        const std::size_t at = stationFindCharacter(whole, delimiter[0], 0);
        if (at != std::wstring_view::npos) {
            numberText = whole.substr(0, at);
            plusText = whole.substr(at + delimiter.size());
            // A station typed without its plus, such as 12+, means the mark itself.
            if (plusText.empty()) plusText = L"0.0"sv;
        }
    } else {
        // With no delimiter the cut is counted from the end. For a plus of two digits and two
        // decimals, 1234.50 has a width of 2 + 3 = 5 and splits into 12 and 34.50. The count
        // assumes that typed decimals match the precision; a text no longer than the width is all
        // plus.
        int width = flavour == Flavour::kInterval ? intervalWidth(interval) : plusWidth();
        if (whole.find(L'.') != std::wstring_view::npos) width += decimals() + 1;
        if (static_cast<int>(whole.size()) > width) {
            numberText = whole.substr(0, whole.size() - static_cast<std::size_t>(width));
            plusText = whole.substr(whole.size() - static_cast<std::size_t>(width));
        }
    }
    int number = 0;
    if (isStationUnsetText(numberText))
        number = kUnsetInteger;
    else if (!tqstyles::readInteger(numberText, number))
        return 0;
    double plus = 0;
    if (isStationUnsetText(plusText))
        plus = kUnsetDouble;
    else if (!tqstyles::readNumber(plusText, plus))
        return 0;

    switch (flavour) {
        case Flavour::kPlain:
            // The parts are joined in display units, then converted and given the sign: -12+34.5
            // with a unit of 100 is 1200 + 34.5, so 1234.5 before the minus.
            out = unitsToValue(number * stationUnit() + plus) * s;
            return 1;
        case Flavour::kInterval:
            out = unitsToValue(number * interval + plus) * s;
            return 1;
        case Flavour::kAlignment: {
            // An equation number far beyond any stationing (or the unset
            // number, which has no negative) is not a station.
            if (!tqstyles::isStationNumber(number)) return 0;
            // The sign goes to the number, or to the plus when the number is 0: -0+05 becomes
            // number 0 with plus -5. This reverses the sign test made when showing.
            if (s == -1) {
                if (number != 0)
                    number = -number;
                else
                    plus = -plus;
            }
            double length = 0;
            // The equations may have no such station; the text is then refused and out keeps its
            // value.
            if (!(*stationing)[m_delimiterDigit].internalStation(number, plus, length)) return 0;
            out = unitsToValue(length);
            return 1;
        }
    }
    return 0;
}

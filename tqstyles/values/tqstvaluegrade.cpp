/*
 * Turns a plain ratio into the chosen grade text and back. Showing scales or inverts the ratio,
 * lets the floating-point base make the digits and then adds the mark or the slope part; reading
 * strips those parts, lets the base read the number and undoes the scaling. One format code steers
 * both directions, so a new form needs a case in valueString and in promptToValue. Format strings
 * are parsed into locals and stored only once the whole string is accepted.
 */
#include "tqstyles/tqstvaluegrade.h"

#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "zrx/ge/zcgecontext.h"

const wchar_t* const TqStValueGrade::kHorizontal = L"Горизонтальный";
const wchar_t* const TqStValueGrade::kVertical = L"Вертикальный";

namespace {

// Puts the mark behind the number, inside the brackets of a negative one.
CString withMark(const CString& text, const wchar_t* mark) {
    CString marked = text;
    if (marked.Right(1) == L")")
        marked.Insert(marked.GetLength() - 1, mark);
    else
        marked += mark;
    return marked;
}

}  // namespace

TqStValueGrade::TqStValueGrade() = default;
TqStValueGrade::TqStValueGrade(const CString& formatString) {
    // The result is not looked at: a refused string leaves the default settings in place.
    setFormatString(formatString);
}
TqStValueGrade::TqStValueGrade(const TqStValueGrade& other) = default;
TqStValueGrade& TqStValueGrade::operator=(const TqStValueGrade& other) = default;
TqStValueGrade::~TqStValueGrade() = default;

CString TqStValueGrade::valueString(double x) const {
    if (x == kUnsetDouble) return L".";
    double y = x;
    bool negative = false;
    switch (m_format) {
        case TqSt::kGradePercent:
        case TqSt::kGradePercentSign:
            y = x * 100;
            break;
        case TqSt::kGradePerMille:
        case TqSt::kGradePerMilleSign:
            y = x * 1000;
            break;
        case TqSt::kGradeRise: {
            // The slope is shown by its run: a ratio of -0.02 gives -50, so y becomes 50 and the
            // sign is kept apart, because it has to stand before "1:" and not before the digits.
            const double run = 1 / x;
            negative = run < 0;
            y = std::fabs(run);
            break;
        }
        case TqSt::kGradeRun:
            negative = x < 0;
            break;
        default:
            break;
    }
    CString t = TqStValueDouble::valueString(y);
    double check = 0;
    // The digits are read back only to learn whether the base produced a number; a text it cannot
    // read is replaced by a word.
    if (!TqStValueDouble::promptToValue(t, check))
        return m_format == TqSt::kGradeRise ? kHorizontal : kVertical;
    if (output() == TqSt::kOutputDecimalCharacter) return t;
    const int s = sign();
    switch (m_format) {
        case TqSt::kGradePercentSign:
            return withMark(t, L"%");
        case TqSt::kGradePerMilleSign:
            return withMark(t, L"\u2030");
        case TqSt::kGradeRise:
            // A run close to 0 belongs to a very large ratio, hence the word for vertical.
            if (isEqual(y, 0, ZcGeContext::gTol)) return kVertical;
            if (negative) {
                // y is not negative here, so the sign is added by hand: -0.02 shows -1:50.00 at
                // two decimals. Under kSignAlways the text starts with its own plus, which Mid(1)
                // cuts off first.
                switch (s) {
                    case TqSt::kSignNegative:
                        return L"-1:" + t;
                    case TqSt::kSignBrackets:
                        return L"(1:" + t + L")";
                    case TqSt::kSignAlways:
                        return L"-1:" + t.Mid(1);
                    case TqSt::kSignNone:
                        return L"1:" + t;
                    default:
                        return t;
                }
            }
            return s == TqSt::kSignAlways ? L"+1:" + t.Mid(1) : L"1:" + t;
        case TqSt::kGradeRun:
            // In this form the ratio itself is the n of n:1, so a value close to 0 is level.
            if (isEqual(y, 0, ZcGeContext::gTol)) return kHorizontal;
            // The closing bracket is moved behind the slope part: (2.00) becomes (2.00:1).
            if (negative && s == TqSt::kSignBrackets) return t.Left(t.GetLength() - 1) + L":1)";
            return t + L":1";
        default:
            return t;
    }
}

CString TqStValueGrade::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueGrade::isFormatStringValid(const CString& formatString) const {
    // A temporary with default settings does the parsing, so the test leaves this object
    // unchanged.
    return TqStValueGrade().setFormatString(formatString);
}

CString TqStValueGrade::formatString() const {
    CStringArray items;
    items.Add(enumValueToString(m_format));
    appendFormatItems(items);
    return composeFormatString(name(), items);
}

int TqStValueGrade::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    TqSt::GradeFormatType format = m_format;
    takeItem(items, format);
    // Stores the six inherited settings as soon as it accepts the list, so it has to be the last
    // step that can fail; the grade format and the name follow it.
    if (!setFormat(items)) return 0;
    m_format = format;
    setName(newName);
    return 1;
}

TqStValue* TqStValueGrade::clone() const {
    return new TqStValueGrade(*this);
}

CString TqStValueGrade::valueToPrompt(double ratio) const {
    return ratio == kUnsetDouble ? CString(L".") : valueString(ratio);
}

int TqStValueGrade::promptToValue(const CString& text, double& ratio) const {
    if (text == L".") {
        ratio = kUnsetDouble;
        return 1;
    }
    CString copy = text;
    // Read into a local, so ratio keeps its value when the text is refused.
    double number = 0;
    switch (m_format) {
        case TqSt::kGradeRatio:
            if (!TqStValueDouble::promptToValue(copy, number)) return 0;
            break;
        case TqSt::kGradePercent:
        case TqSt::kGradePercentSign:
            // The sign is optional when typing: 2 and 2% both give 0.02.
            copy.Remove(L'%');
            if (!TqStValueDouble::promptToValue(copy, number)) return 0;
            number /= 100;
            break;
        case TqSt::kGradePerMille:
        case TqSt::kGradePerMilleSign:
            copy.Remove(L'\u2030');
            if (!TqStValueDouble::promptToValue(copy, number)) return 0;
            number /= 1000;
            break;
        case TqSt::kGradeRise:
            // Without its "1:" the text -1:50 reads as -50, and the inverse below gives -0.02.
            copy.Replace(L"1:", L"");
            if (!TqStValueDouble::promptToValue(copy, number)) return 0;
            number = 1 / number;
            break;
        case TqSt::kGradeRun:
            copy.Replace(L":1", L"");
            if (!TqStValueDouble::promptToValue(copy, number)) return 0;
            break;
        default:
            return 0;
    }
    ratio = number;
    return 1;
}

CString TqStValueGrade::formatStringDefault() {
    return TqStValueGrade().formatString();
}

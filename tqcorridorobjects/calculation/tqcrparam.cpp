/*
 * Holds one typed parameter and converts its value to and from prompt text. valueToPrompt and
 * promptToValue switch on the parameter type and then on the double or integer subtype to reach
 * the matching formatter or parser. One list of strings serves two uses: the choices of an integer
 * that stores an index, and the two texts of a boolean. Text that is refused leaves the stored
 * value as it was. The range guards the single number setters and typed numbers, but not
 * setParamValue, which copies a whole value.
 */
#include "tqcorridorobjects/tqcrparam.h"

#include <cstdlib>

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqutilities/tqutnumbers.h"

namespace {

// Fallback texts for a boolean whose list holds fewer than two strings. They are also accepted as
// typed input, so changing them changes what a user can enter.
const wchar_t* const kTrueText = L"Да";
const wchar_t* const kFalseText = L"Нет";

}  // namespace

TqCrParam::TqCrParam(TqCr::ParamType type) : m_type(type) {}

TqCrParam::TqCrParam(const TqCrParam& other) = default;

// A field added to the class must be added here by hand, while the defaulted copy constructor
// picks it up by itself.
TqCrParam& TqCrParam::operator=(const TqCrParam& other) {
    if (this == &other) return *this;
    m_name = other.m_name;
    m_description = other.m_description;
    m_readOnly = other.m_readOnly;
    m_type = other.m_type;
    m_order = other.m_order;
    m_doubleType = other.m_doubleType;
    m_range = other.m_range;
    m_integerType = other.m_integerType;
    m_listValues = other.m_listValues;
    m_value = other.m_value;
    m_formatString = other.m_formatString;
    return *this;
}

TqCrParam::~TqCrParam() = default;

void TqCrParam::setOrder(int order) {
    // The most negative int has no absolute value; keep the largest.
    m_order = order == -2147483647 - 1 ? 2147483647 : std::abs(order);
}

// A refused value leaves the old one in place and the caller is not told: -2.5 under
// kRangeNonNegative changes nothing.
void TqCrParam::setValueDouble(double value) {
    if (isDoubleValueCorrect(value)) m_value.setValueDouble(value);
}

// The range applies to plain numbers only. In the list and text subtypes the integer is a list
// index, or -1 for free text, which a range such as kRangePositive would wrongly refuse.
void TqCrParam::setValueInteger(int value) {
    if (m_integerType == TqCr::kIntegerNumber && !isIntegerValueCorrect(value)) return;
    m_value.setValueInteger(value);
}

// Key, redefined flag and all four typed values are copied whatever this parameter's type is. No
// range check is applied, and the result is true in every case.
bool TqCrParam::setParamValue(const TqRsParamValue& value) {
    m_value.setKey(value.key());
    m_value.setRedifined(value.isRedifined());
    m_value.setValueDouble(value.valueDouble());
    m_value.setValueBoolean(value.valueBoolean());
    m_value.setValueInteger(value.valueInteger());
    m_value.setValueString(value.valueString());
    return true;
}

// The order of calls matters, because a list integer stores the position: the first string added
// to an empty list is index 0.
int TqCrParam::addListValue(const CString& value) {
    return m_listValues.append(value);
}

// Replaces the whole list, including choices added with addListValue. The order is fixed: the true
// text sits at index 0 and the false text at 1, where the two getters below read them.
void TqCrParam::setTrueFalseStrings(const CString& trueText, const CString& falseText) {
    m_listValues.setLogicalLength(0);
    m_listValues.append(trueText);
    m_listValues.append(falseText);
}

// Both getters ask for two entries, so a list with a single string gives the built-in pair rather
// than a mix of the two.
CString TqCrParam::trueValueString() const {
    return m_listValues.length() >= 2 ? m_listValues[0] : CString(kTrueText);
}

CString TqCrParam::falseValueString() const {
    return m_listValues.length() >= 2 ? m_listValues[1] : CString(kFalseText);
}

// Negative zero compares equal to zero, so kRangeNonZero and kRangePositive refuse it while
// kRangeNonNegative accepts it. A range not named in the switch accepts everything.
bool TqCrParam::isDoubleValueCorrect(double value) const {
    // Written as refusals, so that a NaN (unordered) is never refused.
    switch (m_range) {
        case TqCr::kRangeNonZero:
            return !(value == 0.0);
        case TqCr::kRangeNonNegative:
            return !(value < 0.0);
        case TqCr::kRangePositive:
            return !(value <= 0.0);
        case TqCr::kRangeNonPositive:
            return !(value > 0.0);
        case TqCr::kRangeNegative:
            return !(value >= 0.0);
        default:
            return true;
    }
}

bool TqCrParam::isIntegerValueCorrect(int value) const {
    switch (m_range) {
        case TqCr::kRangeNonZero:
            return value != 0;
        case TqCr::kRangeNonNegative:
            return value >= 0;
        case TqCr::kRangePositive:
            return value > 0;
        case TqCr::kRangeNonPositive:
            return value <= 0;
        case TqCr::kRangeNegative:
            return value < 0;
        default:
            return true;
    }
}

// Letter case is ignored and the earliest match wins, so of two strings differing only in case the
// second can never be chosen by text.
int TqCrParam::listIndexOf(const CString& text) const {
    for (int i = 0; i < m_listValues.length(); ++i)
        if (m_listValues[i].CompareNoCase(text) == 0) return i;
    return -1;
}

CString TqCrParam::valueToPrompt() const {
    switch (m_type) {
        case TqCr::kParamInteger:
            return formatStringInteger();
        case TqCr::kParamString:
            return m_value.valueString();
        case TqCr::kParamDouble:
            return formatStringDouble();
        case TqCr::kParamBoolean:
            return formatStringBoolean();
        default:
            return CString();
    }
}

// False means that the text was refused and nothing was stored. String parameters take any text,
// the empty one included.
bool TqCrParam::promptToValue(const CString& text) {
    switch (m_type) {
        case TqCr::kParamInteger:
            return setValueIntegerFromString(text);
        case TqCr::kParamString:
            m_value.setValueString(text);
            return true;
        case TqCr::kParamDouble:
            return setValueDoubleFromString(text);
        case TqCr::kParamBoolean:
            return setValueBooleanFromString(text);
        default:
            return false;
    }
}

CString TqCrParam::formatStringDouble() const {
    const double value = m_value.valueDouble();
    // A format string takes precedence over the default conversions below. With one, grade and
    // slope share a formatter, as do angle and direction; without one, each has its own function.
    if (!m_formatString.IsEmpty()) {
        switch (m_doubleType) {
            case TqCr::kDoubleNumber:
                return TqStValueDouble(m_formatString).valueToPrompt(value);
            case TqCr::kDoubleDistance:
                return TqStValueDistance(m_formatString).valueToPrompt(value);
            case TqCr::kDoubleGrade:
            case TqCr::kDoubleSlope:
                return TqStValueGrade(m_formatString).valueToPrompt(value);
            case TqCr::kDoubleElevation:
                return TqStValueElevation(m_formatString).valueToPrompt(value);
            case TqCr::kDoubleAngle:
            case TqCr::kDoubleDirection:
                return TqStValueAngle(m_formatString).valueToPrompt(value);
            default:
                return CString();
        }
    }
    switch (m_doubleType) {
        case TqCr::kDoubleNumber:
            return tqcrDoubleToString(value);
        case TqCr::kDoubleDistance:
            return tqcrDistanceToString(value, 1, CString());
        case TqCr::kDoubleGrade:
            return tqcrGradeToString(value, 1);
        case TqCr::kDoubleElevation:
            return tqcrElevationToString(value, 1);
        case TqCr::kDoubleAngle:
            return tqcrAngleToString(value, 1);
        case TqCr::kDoubleDirection:
            return tqcrDirectionToString(value, 1);
        case TqCr::kDoubleSlope:
            return tqcrSlopeToString(value, 1);
        default:
            return CString();
    }
}

// kIntegerList shows nothing for an index outside the list, whereas kIntegerListOrText falls back
// to the stored string, which setValueIntegerFromString fills when the typed text matches no
// choice.
CString TqCrParam::formatStringInteger() const {
    const int value = m_value.valueInteger();
    switch (m_integerType) {
        case TqCr::kIntegerNumber:
            return tqcrIntegerToString(value);
        case TqCr::kIntegerList:
            return isListIndex(value) ? m_listValues[value] : CString();
        case TqCr::kIntegerListOrText:
            return isListIndex(value) ? m_listValues[value] : m_value.valueString();
        case TqCr::kIntegerText:
            return m_value.valueString();
        default:
            return CString();
    }
}

CString TqCrParam::formatStringBoolean() const {
    return m_value.valueBoolean() ? trueValueString() : falseValueString();
}

// Parses into a local variable first, so a failed read or a value out of range never reaches
// m_value. The format string plays no part in reading.
bool TqCrParam::setValueDoubleFromString(const CString& text) {
    double value = 0.0;
    int read = 0;
    switch (m_doubleType) {
        case TqCr::kDoubleNumber:
            read = tqcrStringToDouble(text, value);
            break;
        case TqCr::kDoubleDistance:
            read = tqcrStringToDistance(text, value);
            break;
        case TqCr::kDoubleElevation:
            read = tqcrStringToElevation(text, value);
            break;
        case TqCr::kDoubleAngle:
            read = tqcrStringToAngle(text, value);
            break;
        case TqCr::kDoubleDirection:
            read = tqcrStringToDirection(text, value);
            break;
        case TqCr::kDoubleGrade:
        case TqCr::kDoubleSlope: {
            // The form is taken from the text, so a bare number is per mille.
            TqStValueGrade grade;
            // The percent sign is tested first and wins over a slash or colon. So "2%" is read as
            // a percentage, "1:3" as a rise and "20" as per mille.
            if (text.Find(L'%') >= 0)
                grade.setFormat(TqSt::kGradePercentSign);
            else if (text.Find(L'/') >= 0 || text.Find(L':') >= 0)
                grade.setFormat(TqSt::kGradeRise);
            else
                grade.setFormat(TqSt::kGradePerMille);
            read = grade.promptToValue(text, value);
            break;
        }
        default:
            return false;
    }
    if (!read || !isDoubleValueCorrect(value)) return false;
    m_value.setValueDouble(value);
    return true;
}

// Only kIntegerNumber checks the range; the other subtypes store an index or -1.
bool TqCrParam::setValueIntegerFromString(const CString& text) {
    switch (m_integerType) {
        case TqCr::kIntegerNumber: {
            int value = 0;
            if (!tqutStrToInt(text, value) || !isIntegerValueCorrect(value)) return false;
            m_value.setValueInteger(value);
            return true;
        }
        case TqCr::kIntegerList: {
            const int index = listIndexOf(text);
            if (index < 0) return false;
            m_value.setValueInteger(index);
            return true;
        }
        // With choices {"A", "B"}, typing "b" stores index 1 and leaves the old string alone,
        // while typing "C" stores -1 and the string "C". The -1 is what later makes the string
        // show.
        case TqCr::kIntegerListOrText: {
            const int index = listIndexOf(text);
            m_value.setValueInteger(index);
            if (index < 0) m_value.setValueString(text);
            return true;
        }
        // The index is reset to -1 so that it does not point at a list entry if the subtype is
        // later switched to one with choices.
        case TqCr::kIntegerText:
            m_value.setValueInteger(-1);
            m_value.setValueString(text);
            return true;
        default:
            return false;
    }
}

// The texts are tried before the digits, and the true text before the false one. If the true text
// is "0", typing "0" therefore gives true. Otherwise 1 means true, 0 means false, and a number
// such as 2 is refused.
bool TqCrParam::setValueBooleanFromString(const CString& text) {
    if (trueValueString().CompareNoCase(text) == 0) {
        m_value.setValueBoolean(true);
        return true;
    }
    if (falseValueString().CompareNoCase(text) == 0) {
        m_value.setValueBoolean(false);
        return true;
    }
    int number = 0;
    if (!tqutStrToInt(text, number) || (number != 0 && number != 1)) return false;
    m_value.setValueBoolean(number == 1);
    return true;
}

/*
 * Turns a length into a group number, an axis letter and a padded remainder, and reads such text
 * back into metres. The plain format hands both directions to TqStValueDistance; the split format
 * works on the magnitude and carries the sign apart from it. Showing and reading share letter()
 * and remainderDigits(), so a change to either must suit both. The letter and the format travel in
 * the format string beside the unit and the number items.
 */
#include "tqstyles/tqstvaluecoordinate.h"

#include <cmath>

#include "../internal/tqstitemtables.h"
#include "../internal/tqstnumbertext.h"
#include "tqbase/tqbsfunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/ge/zcgecontext.h"

TqStValueCoordinate::TqStValueCoordinate() = default;
TqStValueCoordinate::TqStValueCoordinate(const CString& formatString) {
    setFormatString(formatString);
}
TqStValueCoordinate::TqStValueCoordinate(const TqStValueCoordinate& other) = default;
TqStValueCoordinate& TqStValueCoordinate::operator=(const TqStValueCoordinate& other) = default;
TqStValueCoordinate::~TqStValueCoordinate() = default;

CString TqStValueCoordinate::letter() const {
    // The first two letters are Cyrillic, so a Latin A in text being read is not matched as the
    // axis letter.
    switch (m_delimiterChar) {
        case TqSt::kCoordinateLetterA:
            return L"\u0410";
        case TqSt::kCoordinateLetterB:
            return L"\u0411";
        case TqSt::kCoordinateLetterX:
            return L"X";
        case TqSt::kCoordinateLetterY:
            return L"Y";
        default:
            return CString();
    }
}

int TqStValueCoordinate::remainderDigits() const {
    // In metres this is 2, which makes a group 10^2 = 100 units; the same count is the number of
    // digits the remainder is padded to before its decimal point.
    return 5 - static_cast<int>(unit());
}

CString TqStValueCoordinate::valueString(double x) const {
    if (x == kUnsetDouble) return L".";
    if (m_format == TqSt::kCoordinatePlain) return TqStValueDistance::valueString(x);

    // Rounded as a whole before the split, as stations are: a remainder
    // never shows as a whole group (1299.996 is 13А+00.00, not 12А+100.00).
    const int n = remainderDigits();
    const double g = std::pow(10.0, n);
    double h = 0;
    double r = 0;
    // Only the magnitude is split, so -1205.23 m gives h = 12 and r = 5.23 just as the positive
    // value does; the sign is put back below.
    const bool known =
        tqstyles::splitRounded(valueToUnits(std::fabs(x)), g, decimals(), rounding(), h, r);
    CString groups;
    groups.Format(L"%.0f", h);
    // The rest of a number already rounded by its code is only shown at its
    // decimals: rounding it up or cutting it again would act on the split's
    // binary error and move it a step off the plain text.
    tqstyles::NumberText digits;
    CString rest = roundValue(r, known ? TqSt::kRoundNearest : rounding(), digits)
                       ? digits.toCString()
                       : CString();
    // Pads the whole part of the remainder to n digits: "5.23" has its point at 1, so with n = 2
    // one zero is added and it becomes "05.23". Without a point, as with no decimals, the full
    // length is counted, and "5" becomes "05".
    const int point = rest.Find(L'.');
    for (int k = point < 0 ? rest.GetLength() : point; k < n; ++k) rest = L"0" + rest;

    bool negative = x < 0;
    double shown = 0;
    // The minus goes only when both parts show as zero. -0.001 m at two decimals becomes
    // "0А+00.00", while -1200 m has h = 12 and keeps its minus although the remainder is zero.
    if (h == 0 && tqutStringToDouble(rest, shown) && isEqual(shown, 0, ZcGeContext::gTol))
        negative = false;
    const CString axis = letter();
    const int restPoint = rest.Find(L'.');
    CString text;
    const int o = output();
    switch (o) {
        case TqSt::kOutputFull:
            text = groups + axis + (negative ? L"-" : L"+") + rest;
            break;
        case TqSt::kOutputLeftOfDecimal:
            // Both decimal parts are taken from the remainder, not from the whole number: 1205.23
            // gives "05" on the left and "23" on the right.
            text = restPoint < 0 ? rest : rest.Left(restPoint);
            break;
        case TqSt::kOutputRightOfDecimal:
            text = restPoint < 0 ? CString() : rest.Mid(restPoint + 1);
            break;
        case TqSt::kOutputDecimalCharacter:
            text = restPoint < 0 ? CString() : CString(L".");
            break;
        case TqSt::kOutputCoordinateGroups:
            text = groups;
            break;
        case TqSt::kOutputCoordinateLetter:
            text = axis;
            break;
        case TqSt::kOutputCoordinateRemainder:
            text = rest;
            break;
        default:
            break;
    }
    if (decimalCharacter() == TqSt::kDecimalComma) text.Replace(L'.', L',');
    // A lone letter, a lone decimal character and an empty text never take a sign.
    if (o == TqSt::kOutputDecimalCharacter || o == TqSt::kOutputCoordinateLetter || text.IsEmpty())
        return text;
    // This sign goes around the finished text, besides the one after the letter in the full form:
    // -1205.23 shows as "-12А-05.23", or as "(12А-05.23)" with brackets. Codes not listed add
    // nothing here.
    switch (sign()) {
        case TqSt::kSignNegative:
            if (negative) text = L"-" + text;
            break;
        case TqSt::kSignBrackets:
            if (negative) text = L"(" + text + L")";
            break;
        case TqSt::kSignAlways:
            text = (negative ? L"-" : L"+") + text;
            break;
        default:
            break;
    }
    return text;
}

CString TqStValueCoordinate::valueString(const COleVariant& value) const {
    double number = 0;
    return variantToDouble(value, number) ? valueString(number) : CString(kErrorText);
}

int TqStValueCoordinate::isFormatStringValid(const CString& formatString) const {
    return TqStValueCoordinate().setFormatString(formatString);
}

CString TqStValueCoordinate::formatString() const {
    CStringArray items;
    items.Add(enumValueToString(unit()));
    items.Add(enumValueToString(m_format));
    CStringArray floating;
    appendFormatItems(floating);
    // U, F, P, R, S, A, E, T, O.
    for (INT_PTR i = 0; i < 5; ++i) items.Add(floating[i]);
    items.Add(enumValueToString(m_delimiterChar));
    items.Add(floating[5]);
    return composeFormatString(name(), items);
}

int TqStValueCoordinate::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    TqSt::DistanceUnitType unit = this->unit();
    TqSt::CoordinateFormatType format = m_format;
    TqSt::CoordinateDelimiterCharType delimiter = m_delimiterChar;
    // The kind's own items must leave the list first, because setFormat refuses a list with
    // anything left over. They wait in locals until it succeeds, so a refused string changes no
    // setting.
    takeItem(items, unit);
    takeItem(items, format);
    takeItem(items, delimiter);
    if (!setFormat(items)) return 0;
    setUnit(unit);
    m_format = format;
    m_delimiterChar = delimiter;
    setName(newName);
    return 1;
}

TqStValue* TqStValueCoordinate::clone() const {
    return new TqStValueCoordinate(*this);
}

CString TqStValueCoordinate::valueToPrompt(double metres) const {
    return promptWithUnit(metres, unitText());
}

int TqStValueCoordinate::promptToValue(const CString& text, double& metres) const {
    if (text == L".") {
        metres = kUnsetDouble;
        return 1;
    }
    if (m_format == TqSt::kCoordinatePlain) return TqStValueDistance::promptToValue(text, metres);

    CString t = text;
    const CString unitName = unitText();
    if (!unitName.IsEmpty()) t.Replace(unitName, L"");
    double sign = 1;
    // Brackets mean a negative value only under the bracket sign setting, and the closing one at
    // the very end decides it. The unit text is removed earlier so that the bracket can be last.
    if (this->sign() == TqSt::kSignBrackets && t.Right(1) == L")") {
        t.Remove(L'(');
        t.Remove(L')');
        sign = -1;
    }
    if (this->sign() == TqSt::kSignTextAfter && t.Right(1) == L"-") {
        t.Delete(t.GetLength() - 1);
        t.Insert(0, L'-');
    }
    if (t.IsEmpty()) return 0;
    if (t[0] == L'-') {
        t.Delete(0);
        sign = -sign;
    }
    if (t.IsEmpty()) return 0;
    if (decimalCharacter() == TqSt::kDecimalComma) t.Replace(L',', L'.');

    // Text without the axis letter is taken as remainder alone with zero groups, so "1205.23"
    // still reads as 1205.23 in the display unit.
    CString groupsText = L"0";
    CString restText = t;
    const CString axis = letter();
    const int at = axis.IsEmpty() ? -1 : t.Find(axis);
    if (at >= 0) {
        groupsText = t.Left(at);
        restText = t.Mid(at + axis.GetLength());
        // The sign after the letter repeats the value's own sign.
        if (restText.Left(1) == L"-") {
            restText.Delete(0);
            // Set, not flipped: in "-12А-05.23" the leading minus has already made the sign -1,
            // and a second flip would turn the value positive. It also lets "12А-05.23" read as
            // negative.
            sign = -1;
        } else if (restText.Left(1) == L"+") {
            restText.Delete(0);
        }
        // A bare "12А+" is accepted as the start of group 12.
        if (restText.IsEmpty()) restText = L"0.0";
    }
    int groups = 0;
    double rest = 0;
    if (!tqutStrToInt(groupsText, groups) || !tqutStringToDouble(restText, rest)) return 0;
    const double g = std::pow(10.0, remainderDigits());
    // Groups and remainder are joined in display units before the conversion: 12 * 100 + 5.23 =
    // 1205.23, then to metres, then the sign. On a failed read above, metres is left untouched.
    metres = sign * unitsToValue(groups * g + rest);
    return 1;
}

CString TqStValueCoordinate::formatStringDefault() {
    return TqStValueCoordinate().formatString();
}

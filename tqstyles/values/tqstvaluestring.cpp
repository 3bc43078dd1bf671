/*
 * Turns texts into their displayed form by applying one capitalisation code, and converts that
 * setting to and from a format string. Variants are first converted to text and then take the same
 * path as plain strings. Parsing works on local copies and stores them only once the whole format
 * string is accepted.
 */
#include "tqstyles/tqstvaluestring.h"

TqStValueString::TqStValueString() = default;
TqStValueString::TqStValueString(const CString& formatString) {
    // The result is dropped, so a refused format string leaves the default capitalisation in
    // place.
    setFormatString(formatString);
}
TqStValueString::TqStValueString(const TqStValueString& other) = default;
TqStValueString& TqStValueString::operator=(const TqStValueString& other) = default;
TqStValueString::~TqStValueString() = default;

CString TqStValueString::valueString(const CString& value) const {
    CString text = value;
    switch (m_capitalization) {
        case TqSt::kCapitalizationAsWritten:
            return text;
        case TqSt::kCapitalizationUpper:
            return text.MakeUpper();
        case TqSt::kCapitalizationLower:
            return text.MakeLower();
        case TqSt::kCapitalizationTitle:
            // Only the first letter of each word is raised; the rest stay as typed.
            for (int i = 0; i < text.GetLength(); ++i) {
                // Only a blank starts a new word: "old north-east" becomes "Old North-east". The
                // look back at text[i - 1] stays valid while the text is edited, since blanks are
                // never replaced.
                if (text[i] != L' ' && (i == 0 || text[i - 1] == L' ')) {
                    CString letter(text[i]);
                    letter.MakeUpper();
                    // SetAt replaces exactly one character, so an upper-case form of any other
                    // length is not written.
                    if (letter.GetLength() == 1) text.SetAt(i, letter[0]);
                }
            }
            return text;
        default:
            return CString();
    }
}

CString TqStValueString::valueString(const COleVariant& value) const {
    CString text;
    return variantToText(value, text) ? valueString(text) : CString(kErrorText);
}

int TqStValueString::isFormatStringValid(const CString& formatString) const {
    return TqStValueString().setFormatString(formatString);
}

CString TqStValueString::formatString() const {
    CStringArray items;
    items.Add(enumValueToString(m_capitalization));
    return composeFormatString(name(), items);
}

int TqStValueString::setFormatString(const CString& formatString) {
    CString newName;
    CStringArray items;
    if (!analyzeFormatString(formatString, newName, items)) return 0;
    TqSt::CapitalizationType capitalization = m_capitalization;
    takeItem(items, capitalization);
    // An item still in the list was not recognised as a capitalisation, so the whole string is
    // refused before any member changes.
    if (items.GetSize() != 0) return 0;
    m_capitalization = capitalization;
    setName(newName);
    return 1;
}

TqStValue* TqStValueString::clone() const {
    return new TqStValueString(*this);
}

CString TqStValueString::formatStringDefault() {
    return TqStValueString().formatString();
}

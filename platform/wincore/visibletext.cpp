#include "wincore/visibletext.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace wc {

bool isHiddenCodePoint(unsigned long code) {
    if (code > 0x10FFFF) return true;
    const auto c = static_cast<UChar32>(code);
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_UNASSIGNED:  // noncharacters among them
        case U_SURROGATE:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
            return true;
        default:
            break;
    }
    return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_hasBinaryProperty(c, UCHAR_NONCHARACTER_CODE_POINT);
}

namespace {

constexpr UChar32 kZeroWidthNonJoiner = 0x200C;
constexpr UChar32 kZeroWidthJoiner = 0x200D;
constexpr UChar32 kTextPresentation = 0xFE0E;
constexpr UChar32 kEmojiPresentation = 0xFE0F;
constexpr uint8_t kViramaCombiningClass = 9;

// The code of the text's character at `i`; -1 for a code past U+10FFFF.
UChar32 codeAt(std::wstring_view text, std::size_t i) {
    const auto u = static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(text[i]));
    return u <= 0x10FFFF ? static_cast<UChar32>(u) : -1;
}

// A neighbour a joiner or a selector may act on: a character that is
// itself shown, not written out. One that is written out stays written out
// whatever stands beside it, so a text written out once is written out the
// same again.
bool showsAt(std::wstring_view text, std::size_t i) {
    return codeAt(text, i) >= 0 && !isHiddenCharacter(text[i]);
}

bool isLetter(UChar32 c) {
    return (U_GET_GC_MASK(c) & U_GC_L_MASK) != 0;
}

// A letter, then a virama among the marks that follow it, just before `i`:
// the conjunct context, in which a joiner asks for a half form or a
// non-joiner for the virama shown. No letter need follow: Malayalam's old
// chillu letters end a word with a virama and a joiner.
bool afterVirama(std::wstring_view text, std::size_t i) {
    bool virama = false;
    std::size_t j = i;
    for (; j > 0 && showsAt(text, j - 1); --j) {
        const UChar32 c = codeAt(text, j - 1);
        if ((U_GET_GC_MASK(c) & (U_GC_MN_MASK | U_GC_MC_MASK)) == 0) break;
        virama = virama || u_getCombiningClass(c) == kViramaCombiningClass;
    }
    return virama && j > 0 && showsAt(text, j - 1) && isLetter(codeAt(text, j - 1));
}

// The joining type of the nearest character from `j` on, forward or back,
// that is not transparent (a combining mark); none at the text's end or at
// a character written out.
int joiningTypeFrom(std::wstring_view text, std::size_t j, bool forward) {
    while (j < text.size() && showsAt(text, j)) {
        const int type = u_getIntPropertyValue(codeAt(text, j), UCHAR_JOINING_TYPE);
        if (type != U_JT_TRANSPARENT) return type;
        if (!forward && j == 0) break;
        j = forward ? j + 1 : j - 1;
    }
    return U_JT_NON_JOINING;
}

// Between a letter that joins what follows it and one that joins what
// precedes it (Arabic, Syriac, N'Ko...): the non-joiner parts them as a
// Persian plural or compound does.
bool betweenJoiningLetters(std::wstring_view text, std::size_t i) {
    if (i == 0 || i + 1 >= text.size()) return false;
    const int before = joiningTypeFrom(text, i - 1, false);
    const int after = joiningTypeFrom(text, i + 1, true);
    return (before == U_JT_DUAL_JOINING || before == U_JT_LEFT_JOINING) &&
           (after == U_JT_DUAL_JOINING || after == U_JT_RIGHT_JOINING);
}

// An emoji that a sequence joined by zero-width joiners may hold. The
// digits, '#' and '*' are emoji only as keycaps, which no such sequence
// holds: a joiner between two digits is one inside a plain name.
bool isJoinableEmoji(UChar32 c) {
    return c >= 0x80 && u_hasBinaryProperty(c, UCHAR_EMOJI);
}

// Between two emoji, the first maybe followed by its emoji presentation
// selector (a skin tone modifier is an emoji itself): the joiner makes one
// picture of them, as a construction worker and the female sign make a woman
// construction worker.
bool betweenEmoji(std::wstring_view text, std::size_t i) {
    if (i == 0 || i + 1 >= text.size() || !showsAt(text, i + 1)) return false;
    if (!isJoinableEmoji(codeAt(text, i + 1))) return false;
    std::size_t j = i - 1;
    if (codeAt(text, j) == kEmojiPresentation && j > 0) --j;
    return showsAt(text, j) && isJoinableEmoji(codeAt(text, j));
}

// A variation selector after a character that has the forms it selects:
// text or emoji presentation after an emoji; an ideographic variation
// (and the CJK compatibility ideographs' variants) after an ideograph; a
// Mongolian free variation selector after a Mongolian letter. Those are
// the sequences a name may well hold; the few others Unicode lists
// (mathematical symbols, Phags-pa, Manichaean...) are written out.
bool selectsAFormOfWhatPrecedes(std::wstring_view text, std::size_t i, UChar32 selector) {
    if (i == 0 || !showsAt(text, i - 1)) return false;
    const UChar32 base = codeAt(text, i - 1);
    if (u_isUWhiteSpace(base)) return false;
    if (selector == kTextPresentation || selector == kEmojiPresentation)
        return u_hasBinaryProperty(base, UCHAR_EMOJI);
    if ((selector >= 0xFE00 && selector <= 0xFE02) || (selector >= 0xE0100 && selector <= 0xE01EF))
        return u_hasBinaryProperty(base, UCHAR_IDEOGRAPHIC);
    if (selector >= 0x180B && selector <= 0x180F) {
        UErrorCode status = U_ZERO_ERROR;
        return isLetter(base) && uscript_getScript(base, &status) == USCRIPT_MONGOLIAN &&
               U_SUCCESS(status);
    }
    return false;
}

}  // namespace

bool belongsToText(std::wstring_view text, std::size_t i) {
    const UChar32 c = codeAt(text, i);
    if (c == kZeroWidthNonJoiner) return afterVirama(text, i) || betweenJoiningLetters(text, i);
    if (c == kZeroWidthJoiner) return afterVirama(text, i) || betweenEmoji(text, i);
    if (c >= 0 && u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR))
        return selectsAFormOfWhatPrecedes(text, i, c);
    return false;
}

bool showsNothing(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const UChar32 c = codeAt(text, i);
        if (!isHiddenAt(text, i) && !(c >= 0 && u_isUWhiteSpace(c))) return false;
    }
    return true;
}

}  // namespace wc

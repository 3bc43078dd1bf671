#include "wincore/visibletext.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utf16.h>

#include <string>
#include <vector>

#include "wincore/textcase.h"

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
constexpr UChar32 kCombiningGraphemeJoiner = 0x034F;
constexpr UChar32 kWordJoiner = 0x2060;
constexpr UChar32 kCombiningKeycap = 0x20E3;
constexpr UChar32 kCancelTag = 0xE007F;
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

// Whether the text from `first` to `end` (past the last) is an emoji that
// Unicode recommends for general interchange: a basic emoji, a keycap, a
// flag, a modifier or tag sequence, a joined sequence (ICU's emoji
// properties of strings).
bool isRgiEmoji(std::wstring_view text, std::size_t first, std::size_t end) {
    std::u16string units;
    for (std::size_t j = first; j < end; ++j) {
        const UChar32 c = codeAt(text, j);
        if (c < 0) return false;
        UChar buffer[U16_MAX_LENGTH];
        int32_t length = 0;
        U16_APPEND_UNSAFE(buffer, length, c);
        units.append(buffer, buffer + length);
    }
    return u_stringHasBinaryProperty(units.data(), static_cast<int32_t>(units.size()),
                                     UCHAR_RGI_EMOJI);
}

bool isEmojiAt(std::wstring_view text, std::size_t j) {
    return showsAt(text, j) && u_hasBinaryProperty(codeAt(text, j), UCHAR_EMOJI);
}

// The end (past its last character) of the emoji element that starts with
// the emoji at `base`: the emoji, its presentation selector or skin tone,
// a keycap's enclosure, the tags of a region's flag.
std::size_t emojiElementEnd(std::wstring_view text, std::size_t base) {
    std::size_t j = base + 1;
    if (j < text.size() &&
        (codeAt(text, j) == kEmojiPresentation ||
         (codeAt(text, j) >= 0 && u_hasBinaryProperty(codeAt(text, j), UCHAR_EMOJI_MODIFIER))))
        ++j;
    if (j < text.size() && codeAt(text, j) == kCombiningKeycap) ++j;
    while (j < text.size() && codeAt(text, j) >= 0xE0020 && codeAt(text, j) <= kCancelTag)
        if (codeAt(text, j++) == kCancelTag) break;
    return j;
}

// The longest element: an emoji, a selector or skin tone, and a flag's tags.
constexpr std::size_t kLongestEmojiElement = 40;

// The start of the emoji element that ends just before `end`; npos when
// none does. A skin tone is an emoji itself: the element starts at the
// emoji it modifies.
std::size_t emojiElementBefore(std::wstring_view text, std::size_t end) {
    std::size_t found = std::wstring_view::npos;
    for (std::size_t j = end; j-- > 0 && end - j <= kLongestEmojiElement;) {
        if (codeAt(text, j) == kZeroWidthJoiner) break;
        if (isEmojiAt(text, j) && emojiElementEnd(text, j) == end) found = j;
    }
    return found;
}

// The most emoji a joined sequence that Unicode recommends holds (a family
// of four, a kiss of two people with their skin tones).
constexpr std::size_t kMostJoinedEmoji = 4;

// Whether an emoji Unicode recommends holds the emoji element starting at
// `seed` and, with `joinedAfter`, the zero-width joiner after it: the
// element alone, or joined with its neighbours (ICU's emoji properties of
// strings tell).
bool withinRgiEmoji(std::wstring_view text, std::size_t seed, bool joinedAfter) {
    struct Element {
        std::size_t start, end;
    };
    std::vector<Element> chain = {{seed, emojiElementEnd(text, seed)}};
    std::size_t at = 0;  // the seed's place in the chain
    while (chain.size() < 2 * kMostJoinedEmoji && chain.front().start >= 2 &&
           codeAt(text, chain.front().start - 1) == kZeroWidthJoiner) {
        const std::size_t start = emojiElementBefore(text, chain.front().start - 1);
        if (start == std::wstring_view::npos) break;
        chain.insert(chain.begin(), {start, chain.front().start - 1});
        ++at;
    }
    while (chain.size() < 2 * kMostJoinedEmoji && chain.back().end + 1 < text.size() &&
           codeAt(text, chain.back().end) == kZeroWidthJoiner &&
           isEmojiAt(text, chain.back().end + 1)) {
        const std::size_t start = chain.back().end + 1;
        chain.push_back({start, emojiElementEnd(text, start)});
    }
    for (std::size_t first = 0; first <= at; ++first)
        for (std::size_t last = at + (joinedAfter ? 1 : 0);
             last < chain.size() && last - first < kMostJoinedEmoji; ++last)
            if (isRgiEmoji(text, chain[first].start, chain[last].end)) return true;
    return false;
}

// A presentation selector that makes an emoji Unicode defines of the
// emoji before it: the emoji selector where the emoji with it (in its
// keycap, or joined with others) is one Unicode recommends; the text
// selector after an emoji that has an emoji form and a text form, as the
// warning sign has. After a digit, '#' or '*' (emoji only as keycaps), or
// after an emoji that has one form, it selects nothing.
bool selectsAnEmojiForm(std::wstring_view text, std::size_t i, UChar32 selector) {
    const std::size_t base = i - 1;
    if (selector == kEmojiPresentation) return withinRgiEmoji(text, base, false);
    const wchar_t withEmojiForm[] = {text[base], static_cast<wchar_t>(kEmojiPresentation)};
    return isRgiEmoji(std::wstring_view(withEmojiForm, 2), 0, 2) ||
           (u_hasBinaryProperty(codeAt(text, base), UCHAR_EMOJI_PRESENTATION) &&
            isRgiEmoji(text, base, i));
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
        return u_hasBinaryProperty(base, UCHAR_EMOJI) && selectsAnEmojiForm(text, i, selector);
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

namespace {

bool isIdeographicSelector(UChar32 c) {
    return (c >= 0xFE00 && c <= 0xFE02) || (c >= 0xE0100 && c <= 0xE01EF);
}

// A joiner or a selector, which acts on its neighbours only.
bool isJoinerOrSelector(UChar32 c) {
    return c == kZeroWidthJoiner || c == kZeroWidthNonJoiner || c == kWordJoiner ||
           c == kCombiningGraphemeJoiner ||
           (c >= 0 && u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR));
}

// Whether the joiner or selector at `i` changes how the text looks there: a
// non-joiner that parts two joining letters or keeps a virama from making
// a conjunct with the letter after it; a joiner that asks for a half form or
// a chillu after a virama, or joins emoji into one Unicode recommends; an
// emoji's presentation selector, a Mongolian letter's variant. Elsewhere it
// shows nothing: at a word's end after a virama, between emoji that no
// sequence joins, after a character it selects no form of; the word joiner
// and the combining grapheme joiner never show. An ideographic variation is
// a glyph of the same ideograph, which reads the same.
bool changesLookAt(std::wstring_view text, std::size_t i) {
    const UChar32 c = codeAt(text, i);
    if (c == kZeroWidthNonJoiner)
        return betweenJoiningLetters(text, i) ||
               (afterVirama(text, i) && i + 1 < text.size() && showsAt(text, i + 1) &&
                isLetter(codeAt(text, i + 1)));
    if (c == kZeroWidthJoiner) {
        if (afterVirama(text, i)) return true;
        const std::size_t before = i > 0 ? emojiElementBefore(text, i) : std::wstring_view::npos;
        return before != std::wstring_view::npos && withinRgiEmoji(text, before, true);
    }
    if (c == kWordJoiner || c == kCombiningGraphemeJoiner || isIdeographicSelector(c)) return false;
    return belongsToText(text, i);
}

}  // namespace

std::wstring nameKey(std::wstring_view name) {
    std::wstring key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // ASCII, most of any name, holds no joiner or selector: no look in
        // the tables.
        const auto u =
            static_cast<unsigned long>(static_cast<std::make_unsigned_t<wchar_t>>(name[i]));
        if (u >= 0x80 && isJoinerOrSelector(codeAt(name, i)) && !changesLookAt(name, i)) continue;
        key += foldCase(name[i]);
    }
    return key;
}

bool showsNothing(std::wstring_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const UChar32 c = codeAt(text, i);
        if (!isHiddenAt(text, i) && !(c >= 0 && u_isUWhiteSpace(c))) return false;
    }
    return true;
}

}  // namespace wc

/*
 * Maps case, compares and collates wide text through ICU. The case functions work on one character
 * at a time, and the ordinal comparisons walk both texts in step. Collation converts the text to
 * ICU strings and uses a Russian collator cached per thread, which comparisons and sort keys
 * share, so both follow the same rules for the same ignoreCase.
 */
#include "wincore/textcase.h"

#include "wincore/collationkey.h"

#include <unicode/coll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <stdexcept>

namespace wc {
namespace {

icu::UnicodeString toIcu(std::wstring_view s) {
    // Reading the characters directly as UTF-32 works only where wchar_t is 32 bits wide, so other
    // platforms are refused at compile time.
    static_assert(sizeof(wchar_t) == sizeof(UChar32));
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(s.data()),
                                         static_cast<int32_t>(s.size()));
}

// Collators are built once per thread and strength; ICU's collation data is
// part of the library, so no installed locale is needed.
icu::Collator& russianCollator(bool ignoreCase) {
    // Slot 0 tells case apart and slot 1 ignores it. Each thread has its own pair, so no lock is
    // needed.
    thread_local std::unique_ptr<icu::Collator> coll[2];
    std::unique_ptr<icu::Collator>& c = coll[ignoreCase ? 1 : 0];
    if (!c) {
        UErrorCode status = U_ZERO_ERROR;
        c.reset(icu::Collator::createInstance(icu::Locale("ru", "RU"), status));
        if (U_FAILURE(status) || !c) throw std::runtime_error("ICU has no Russian collation");
        // Secondary strength still sees accent differences but not case; tertiary adds case.
        c->setStrength(ignoreCase ? icu::Collator::SECONDARY : icu::Collator::TERTIARY);
        // Scripts in the common order (Latin before Cyrillic), as Windows
        // sorts Russian text, instead of the Cyrillic-first order of ICU's
        // Russian tailoring.
        const int32_t none[] = {UCOL_REORDER_CODE_NONE};
        c->setReorderCodes(none, 1, status);
        if (U_FAILURE(status)) throw std::runtime_error("ICU collation reordering failed");
    }
    return *c;
}

}  // namespace

wchar_t toUpper(wchar_t ch) {
    return static_cast<wchar_t>(u_toupper(static_cast<UChar32>(ch)));
}
wchar_t toLower(wchar_t ch) {
    return static_cast<wchar_t>(u_tolower(static_cast<UChar32>(ch)));
}
wchar_t foldCase(wchar_t ch) {
    // This is simple folding, so "ß" stays one character and does not equal "ss" in compareNoCase.
    return static_cast<wchar_t>(u_foldCase(static_cast<UChar32>(ch), U_FOLD_CASE_DEFAULT));
}

std::wstring toUpper(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = toUpper(c);
    return out;
}

std::wstring toLower(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = toLower(c);
    return out;
}

std::wstring foldCase(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out) c = foldCase(c);
    return out;
}

int compareOrdinal(std::wstring_view a, std::wstring_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // wchar_t may be signed; the unsigned casts make the order that of the code points.
        auto x = static_cast<std::uint32_t>(a[i]), y = static_cast<std::uint32_t>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // After an equal common part the shorter text comes first: "ab" against "abc" gives -1.
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int compareNoCase(std::wstring_view a, std::wstring_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Folding one pair at a time avoids building folded copies and can stop at the first
        // difference.
        auto x = static_cast<std::uint32_t>(foldCase(a[i]));
        auto y = static_cast<std::uint32_t>(foldCase(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int collate(std::wstring_view a, std::wstring_view b, bool ignoreCase) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = russianCollator(ignoreCase).compare(toIcu(a), toIcu(b), status);
    // If ICU reports a failure, the texts are still ordered, by code point and with case counting
    // even when ignoreCase is set.
    if (U_FAILURE(status)) return compareOrdinal(a, b);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

std::string collationKey(std::wstring_view text, bool ignoreCase) {
    const icu::UnicodeString u = toIcu(text);
    const icu::Collator& collator = russianCollator(ignoreCase);
    // The first call has no buffer and only measures; the second fills the key. ICU counts the
    // key's closing zero byte in the length, so the string includes it.
    const int32_t length = collator.getSortKey(u, nullptr, 0);
    std::string key(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) collator.getSortKey(u, reinterpret_cast<uint8_t*>(key.data()), length);
    return key;
}

}  // namespace wc

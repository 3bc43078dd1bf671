/*
 * Implements the string class over one std::wstring, m_str, which is the whole state of a string.
 * Null pointer arguments are tolerated, mostly as empty text, and indexes and counts are clamped
 * before they reach std::wstring, whose own range checks would throw; GetAt and SetAt throw
 * instead. Narrow text is converted on entry by wc::fromNarrow, while comparing, formatting and
 * case mapping are handed to wc functions. Code that writes through GetBuffer must call
 * ReleaseBuffer before it relies on the length again.
 */
#include "wincore/cstring.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cwchar>
#include <stdexcept>

#include "wincore/codepage.h"
#include "wincore/textcase.h"

namespace wc {
namespace {
// Atomic, so a loader can be installed while other threads call LoadString; null until one is set.
std::atomic<StringLoader> gStringLoader{nullptr};
}  // namespace

void setStringLoader(StringLoader loader) {
    gStringLoader.store(loader);
}
StringLoader stringLoader() {
    return gStringLoader.load();
}

}  // namespace wc

namespace {

using size_type = std::wstring::size_type;

// Tab to carriage return is the range 9 to 13, so line feed, vertical tab and form feed count too.
// The test does not ask the locale, and a no-break space is not blank here.
bool isBlank(wchar_t c) {
    return c == L' ' || (c >= L'\t' && c <= L'\r');
}

// wcschr also finds the terminator of the set, so without the test for 0 a zero inside the text
// would match every set. A null set matches nothing: SpanExcluding then returns the whole text and
// the trims remove nothing.
bool inSet(const wchar_t* set, wchar_t c) {
    return set && c != 0 && std::wcschr(set, c) != nullptr;
}

// Needs len >= 0. With a length of 5, -2 becomes 0 and 9 becomes 5, which is still a valid place
// to insert at the end.
int clampIndex(int i, int len) {
    return i < 0 ? 0 : i > len ? len : i;
}

// A string_view must not be built from a null pointer, hence the test. The view borrows the text
// and must not outlive it.
std::wstring_view view(const wchar_t* s) {
    return s ? std::wstring_view(s) : std::wstring_view();
}

}  // namespace

CString::CString(const wchar_t* s) : m_str(s ? s : L"") {}

// Takes exactly length characters, zeros included, so s must be readable that far; a length of 0
// or less gives an empty string.
CString::CString(const wchar_t* s, int length) {
    if (s && length > 0) m_str.assign(s, static_cast<size_type>(length));
}

CString::CString(const char* s) {
    if (s) m_str = wc::fromNarrow(s);
}

CString::CString(const char* s, int length) {
    if (s && length > 0)
        m_str = wc::fromNarrow(std::string_view(s, static_cast<size_type>(length)));
}

CString::CString(wchar_t ch, int count) {
    if (count > 0) m_str.assign(static_cast<size_type>(count), ch);
}

CString& CString::operator=(const wchar_t* s) {
    m_str = s ? s : L"";
    return *this;
}

CString& CString::operator=(const char* s) {
    m_str = s ? wc::fromNarrow(s) : std::wstring();
    return *this;
}

CString& CString::operator=(wchar_t ch) {
    m_str.assign(1, ch);
    return *this;
}

CString& CString::operator=(const std::wstring& s) {
    m_str = s;
    return *this;
}

CString& CString::operator+=(const CString& s) {
    m_str += s.m_str;
    return *this;
}

CString& CString::operator+=(const wchar_t* s) {
    if (s) m_str += s;
    return *this;
}

CString& CString::operator+=(const char* s) {
    if (s) m_str += wc::fromNarrow(s);
    return *this;
}

CString& CString::operator+=(wchar_t ch) {
    m_str.push_back(ch);
    return *this;
}

wchar_t CString::GetAt(int index) const {
    if (index < 0 || index > GetLength()) throw std::out_of_range("CString index out of range");
    return m_str.c_str()[index];
}

// Refuses the index GetLength(), which GetAt accepts: the terminator may be read but not replaced.
void CString::SetAt(int index, wchar_t ch) {
    if (index < 0 || index >= GetLength()) throw std::out_of_range("CString index out of range");
    m_str[static_cast<size_type>(index)] = ch;
}

wchar_t* CString::GetBuffer() {
    return m_str.data();
}

// Growing fills with zeros and raises GetLength() at once. On an empty string, GetBuffer(10)
// followed by writing "abc" leaves the length at 10 until ReleaseBuffer() finds the first zero and
// cuts it to 3. A smaller minLength does not shorten the text.
wchar_t* CString::GetBuffer(int minLength) {
    if (minLength > GetLength()) m_str.resize(static_cast<size_type>(minLength));
    return m_str.data();
}

// Unlike GetBuffer(minLength), this shortens as well as grows; a negative length counts as 0.
wchar_t* CString::GetBufferSetLength(int length) {
    m_str.resize(static_cast<size_type>(std::max(length, 0)));
    return m_str.data();
}

// Can only shorten: Truncate ignores a length beyond the current one.
void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        newLength =
            static_cast<int>(std::wcslen(m_str.c_str()));  // c_str() is terminated at size()
    Truncate(newLength);
}

void CString::Truncate(int length) {
    if (length >= 0 && length < GetLength()) m_str.resize(static_cast<size_type>(length));
}

// formatArgs finishes before m_str is assigned, so fmt may point into this same string.
void CString::FormatV(const wchar_t* fmt, const wc::FormatArg* args, std::size_t count) {
    m_str = wc::formatArgs(view(fmt), args, count);
}

void CString::AppendFormatV(const wchar_t* fmt, const wc::FormatArg* args, std::size_t count) {
    m_str += wc::formatArgs(view(fmt), args, count);
}

int CString::Compare(const wchar_t* s) const {
    return wc::compareOrdinal(m_str, view(s));
}
int CString::CompareNoCase(const wchar_t* s) const {
    return wc::compareNoCase(m_str, view(s));
}
int CString::Collate(const wchar_t* s) const {
    return wc::collate(m_str, view(s), false);
}
int CString::CollateNoCase(const wchar_t* s) const {
    return wc::collate(m_str, view(s), true);
}

int CString::Find(wchar_t ch, int start) const {
    if (start < 0) start = 0;
    if (start >= GetLength()) return -1;
    size_type p = m_str.find(ch, static_cast<size_type>(start));
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const wchar_t* sub, int start) const {
    if (!sub) return -1;
    if (start < 0) start = 0;
    // A start equal to the length is allowed here, unlike in the search for a character, so an
    // empty sub is found at the end: Find(L"", 3) in "abc" gives 3.
    if (start > GetLength()) return -1;
    size_type p = m_str.find(sub, static_cast<size_type>(start));
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(wchar_t ch) const {
    size_type p = m_str.rfind(ch);
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const wchar_t* charSet) const {
    if (!charSet || !*charSet) return -1;
    size_type p = m_str.find_first_of(charSet);
    return p == std::wstring::npos ? -1 : static_cast<int>(p);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh) {
    int n = 0;
    for (wchar_t& c : m_str) {
        if (c == oldCh) {
            c = newCh;
            ++n;
        }
    }
    return n;
}

// The result is built aside and swapped in last, so either argument may point into this string.
// The search goes on behind each hit in the old text and does not look at inserted text: replacing
// "aa" by "a" in "aaaa" gives "aa" and the count 2.
int CString::Replace(const wchar_t* oldText, const wchar_t* newText) {
    std::wstring_view from = view(oldText), to = view(newText);
    // An empty search text would match at pos again and again without moving it, and the loop
    // would not end.
    if (from.empty()) return 0;
    int n = 0;
    std::wstring out;
    size_type pos = 0;
    for (;;) {
        size_type hit = m_str.find(from, pos);
        if (hit == std::wstring::npos) break;
        out.append(m_str, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
        ++n;
    }
    if (n == 0) return 0;
    out.append(m_str, pos, std::wstring::npos);
    m_str.swap(out);
    return n;
}

int CString::Remove(wchar_t ch) {
    size_type before = m_str.size();
    m_str.erase(std::remove(m_str.begin(), m_str.end(), ch), m_str.end());
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, wchar_t ch) {
    m_str.insert(static_cast<size_type>(clampIndex(index, GetLength())), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* s) {
    m_str.insert(static_cast<size_type>(clampIndex(index, GetLength())), view(s));
    return GetLength();
}

// The count is compared with what remains after index; adding index and count instead could
// overflow for a huge count.
int CString::Delete(int index, int count) {
    if (index < 0) index = 0;
    if (count > 0 && index < GetLength())
        m_str.erase(static_cast<size_type>(index),
                    static_cast<size_type>(std::min(count, GetLength() - index)));
    return GetLength();
}

CString CString::Left(int count) const {
    return CString(m_str.substr(0, static_cast<size_type>(clampIndex(count, GetLength()))));
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// first is clamped before count, because count is limited by what remains behind it: Mid(4, 5) of
// "abcdef" becomes first 4 and count 2, giving "ef". A first beyond the end gives an empty text.
CString CString::Mid(int first, int count) const {
    first = clampIndex(first, GetLength());
    count = clampIndex(count, GetLength() - first);
    return CString(m_str.substr(static_cast<size_type>(first), static_cast<size_type>(count)));
}

// Right(2) of "abcd" starts at 4 - 2 and gives "cd"; the clamp keeps that start from going below
// 0.
CString CString::Right(int count) const {
    count = clampIndex(count, GetLength());
    return CString(m_str.substr(static_cast<size_type>(GetLength() - count)));
}

CString CString::SpanIncluding(const wchar_t* charSet) const {
    size_type n = 0;
    while (n < m_str.size() && inSet(charSet, m_str[n])) ++n;
    return CString(m_str.substr(0, n));
}

CString CString::SpanExcluding(const wchar_t* charSet) const {
    size_type n = 0;
    while (n < m_str.size() && !inSet(charSet, m_str[n])) ++n;
    return CString(m_str.substr(0, n));
}

// start carries the position between calls and is left one past the delimiter that ended the
// token. Splitting "a,,b" at "," from 0 gives "a" with start 2, then "b" with start 5, then an
// empty text with start -1. Empty fields are skipped, so an empty answer means the end.
CString CString::Tokenize(const wchar_t* delimiters, int& start) const {
    if (start < 0) {
        start = -1;
        return CString();
    }
    // Without delimiters the rest is a single token; start then goes past the end, so the next
    // call finishes the walk.
    if (!delimiters || !*delimiters) {
        if (start < GetLength()) {
            CString rest(m_str.substr(static_cast<size_type>(start)));
            start = GetLength() + 1;
            return rest;
        }
    } else {
        size_type p = static_cast<size_type>(start);
        while (p < m_str.size() && inSet(delimiters, m_str[p])) ++p;
        if (p < m_str.size()) {
            size_type e = p;
            while (e < m_str.size() && !inSet(delimiters, m_str[e])) ++e;
            start = static_cast<int>(e) + 1;
            return CString(m_str.substr(p, e - p));
        }
    }
    start = -1;
    return CString();
}

// The right end goes first, so the erase at the front has fewer characters to move; the result is
// the same either way.
CString& CString::Trim() {
    return TrimRight().TrimLeft();
}
CString& CString::Trim(wchar_t ch) {
    return TrimRight(ch).TrimLeft(ch);
}
CString& CString::Trim(const wchar_t* charSet) {
    return TrimRight(charSet).TrimLeft(charSet);
}

CString& CString::TrimLeft() {
    size_type n = 0;
    while (n < m_str.size() && isBlank(m_str[n])) ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(wchar_t ch) {
    size_type n = 0;
    while (n < m_str.size() && m_str[n] == ch) ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(const wchar_t* charSet) {
    size_type n = 0;
    while (n < m_str.size() && inSet(charSet, m_str[n])) ++n;
    m_str.erase(0, n);
    return *this;
}

CString& CString::TrimRight() {
    size_type n = m_str.size();
    while (n > 0 && isBlank(m_str[n - 1])) --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(wchar_t ch) {
    size_type n = m_str.size();
    while (n > 0 && m_str[n - 1] == ch) --n;
    m_str.resize(n);
    return *this;
}

CString& CString::TrimRight(const wchar_t* charSet) {
    size_type n = m_str.size();
    while (n > 0 && inSet(charSet, m_str[n - 1])) --n;
    m_str.resize(n);
    return *this;
}

// Each character is mapped to one character in place, so the length does not change.
CString& CString::MakeUpper() {
    for (wchar_t& c : m_str) c = wc::toUpper(c);
    return *this;
}

CString& CString::MakeLower() {
    for (wchar_t& c : m_str) c = wc::toLower(c);
    return *this;
}

CString& CString::MakeReverse() {
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

BOOL CString::LoadString(UINT id) {
    // Read once, so that the null test and the call use the same loader even if another is
    // installed meanwhile.
    wc::StringLoader loader = wc::stringLoader();
    // Loaded aside, so that whatever a failing loader wrote is dropped.
    std::wstring text;
    if (!loader || !loader(id, text)) return FALSE;
    m_str = std::move(text);
    return TRUE;
}

std::string CString::ToUtf8() const {
    return wc::toUtf8(m_str);
}
std::string CString::ToCp1251() const {
    return wc::toCp1251(m_str);
}
std::u16string CString::ToUtf16() const {
    return wc::toUtf16(m_str);
}
// Here the caller names the encoding, whereas the const char* constructor leaves the choice to
// fromNarrow.
CString CString::FromUtf8(std::string_view bytes) {
    return CString(wc::fromUtf8(bytes));
}
CString CString::FromCp1251(std::string_view bytes) {
    return CString(wc::fromCp1251(bytes));
}
CString CString::FromUtf16(std::u16string_view units) {
    return CString(wc::fromUtf16(units));
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.m_str + b.m_str);
}
// A null pointer adds nothing, as in operator+=.
CString operator+(const CString& a, const wchar_t* b) {
    return CString(a.m_str + std::wstring(view(b)));
}
CString operator+(const wchar_t* a, const CString& b) {
    return CString(std::wstring(view(a)) + b.m_str);
}
CString operator+(const CString& a, wchar_t b) {
    return CString(a.m_str + b);
}
CString operator+(wchar_t a, const CString& b) {
    return CString(a + b.m_str);
}

bool operator==(const CString& a, const CString& b) {
    return a.str() == b.str();
}
// The pointer's text ends at its first zero but str() keeps its own, so a string with a zero
// inside does not equal any pointer text. A null pointer equals the empty string.
bool operator==(const CString& a, const wchar_t* b) {
    return a.str() == view(b);
}
bool operator==(const wchar_t* a, const CString& b) {
    return view(a) == b.str();
}
bool operator==(const CString& a, wchar_t b) {
    return a.GetLength() == 1 && a.str()[0] == b;
}
bool operator!=(const CString& a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, const wchar_t* b) {
    return !(a == b);
}
bool operator!=(const wchar_t* a, const CString& b) {
    return !(a == b);
}
bool operator!=(const CString& a, wchar_t b) {
    return !(a == b);
}
bool operator<(const CString& a, const CString& b) {
    return a.Compare(b) < 0;
}
bool operator<(const CString& a, const wchar_t* b) {
    return a.Compare(b) < 0;
}
// With the pointer on the left the call is turned round, and so is the sign: a < b holds when
// b.Compare(a) > 0.
bool operator<(const wchar_t* a, const CString& b) {
    return b.Compare(a) > 0;
}
bool operator>(const CString& a, const CString& b) {
    return a.Compare(b) > 0;
}
bool operator>(const CString& a, const wchar_t* b) {
    return a.Compare(b) > 0;
}
bool operator>(const wchar_t* a, const CString& b) {
    return b.Compare(a) < 0;
}
bool operator<=(const CString& a, const CString& b) {
    return a.Compare(b) <= 0;
}
bool operator<=(const CString& a, const wchar_t* b) {
    return a.Compare(b) <= 0;
}
bool operator<=(const wchar_t* a, const CString& b) {
    return b.Compare(a) >= 0;
}
bool operator>=(const CString& a, const CString& b) {
    return a.Compare(b) >= 0;
}
bool operator>=(const CString& a, const wchar_t* b) {
    return a.Compare(b) >= 0;
}
bool operator>=(const wchar_t* a, const CString& b) {
    return b.Compare(a) <= 0;
}

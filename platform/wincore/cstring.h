#pragma once
// MFC's CString as the modules use it: wide text over std::wstring (UTF-32 in
// memory). Every byte boundary converts explicitly (wincore/codepage.h).
// Comparisons without case and collation go through ICU, never through the
// process locale.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "wincore/format.h"
#include "wincore/wintypes.h"

class CString;

namespace wc {
// LoadString is resolved by the resource layer above this library, which
// installs its loader here; with no loader every id loads as not found.
using StringLoader = bool (*)(UINT id, std::wstring& out);
void setStringLoader(StringLoader loader);
StringLoader stringLoader();
}  // namespace wc

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const wchar_t* s);  // NOLINT: implicit like MFC
    CString(const wchar_t* s, int length);
    // Narrow text: UTF-8 when it is valid UTF-8, otherwise code page 1251.
    CString(const char* s);  // NOLINT
    CString(const char* s, int length);
    explicit CString(wchar_t ch, int count = 1);
    CString(const std::wstring& s) : m_str(s) {}                                       // NOLINT
    CString(std::wstring&& s) noexcept : m_str(std::move(s)) {}                        // NOLINT
    CString(std::wstring_view s) : m_str(s) {}                                         // NOLINT
    CString(const std::string& s) : CString(s.c_str(), static_cast<int>(s.size())) {}  // NOLINT

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* s);
    CString& operator=(const char* s);
    CString& operator=(wchar_t ch);
    CString& operator=(const std::wstring& s);

    CString& operator+=(const CString& s);
    CString& operator+=(const wchar_t* s);
    CString& operator+=(const char* s);
    CString& operator+=(wchar_t ch);

    // Access. Reading index GetLength() gives the terminating zero as MFC does.
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    operator const wchar_t*() const { return m_str.c_str(); }  // NOLINT
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }
    const std::wstring& str() const { return m_str; }
    std::wstring& str() { return m_str; }

    // Buffer access: the text may be written up to the requested length;
    // ReleaseBuffer(-1) takes the length up to the first zero.
    wchar_t* GetBuffer();
    wchar_t* GetBuffer(int minLength);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    void ReleaseBufferSetLength(int newLength) { ReleaseBuffer(newLength); }
    void Preallocate(int length) {
        m_str.reserve(length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    void Truncate(int length);

    // Formatting through the MSVC-like interpreter (wincore/format.h).
    template <class... A>
    void Format(const wchar_t* fmt, const A&... a) {
        m_str = wc::format(fmt ? fmt : L"", a...);
    }
    template <class... A>
    void Format(UINT formatId, const A&... a) {
        CString fmt;
        fmt.LoadString(formatId);
        m_str = wc::format(fmt.m_str, a...);
    }
    template <class... A>
    void AppendFormat(const wchar_t* fmt, const A&... a) {
        m_str += wc::format(fmt ? fmt : L"", a...);
    }
    // The va_list form: the arguments come packed by the caller.
    void FormatV(const wchar_t* fmt, const wc::FormatArg* args, std::size_t count);
    void AppendFormatV(const wchar_t* fmt, const wc::FormatArg* args, std::size_t count);

    // Comparison. Compare is ordinal; CompareNoCase folds case (ICU, simple
    // folding); Collate and CollateNoCase use the Russian collation of ICU.
    int Compare(const wchar_t* s) const;
    int CompareNoCase(const wchar_t* s) const;
    int Collate(const wchar_t* s) const;
    int CollateNoCase(const wchar_t* s) const;

    // Search. Indexes are in characters; -1 when not found.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* charSet) const;

    // Editing; the counts returned are those of MFC.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* s);
    int Delete(int index, int count = 1);

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* charSet) const;
    CString SpanExcluding(const wchar_t* charSet) const;
    // Next token after skipping leading delimiters; at the end answers an
    // empty text and sets start to -1.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* charSet);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* charSet);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* charSet);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Loads the text of a string resource through the installed loader;
    // false (and the text unchanged) when the id is not found.
    BOOL LoadString(UINT id);
    BOOL LoadStringW(UINT id) { return LoadString(id); }

    // Conversions at byte boundaries.
    std::string ToUtf8() const;
    std::string ToCp1251() const;
    std::u16string ToUtf16() const;
    static CString FromUtf8(std::string_view bytes);
    static CString FromCp1251(std::string_view bytes);
    static CString FromUtf16(std::u16string_view units);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const wchar_t* b);
    friend CString operator+(const wchar_t* a, const CString& b);
    friend CString operator+(const CString& a, wchar_t b);
    friend CString operator+(wchar_t a, const CString& b);

private:
    std::wstring m_str;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const wchar_t* b);
bool operator==(const wchar_t* a, const CString& b);
bool operator==(const CString& a, wchar_t b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const wchar_t* b);
bool operator!=(const wchar_t* a, const CString& b);
bool operator!=(const CString& a, wchar_t b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const wchar_t* b);
bool operator<(const wchar_t* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator>(const CString& a, const wchar_t* b);
bool operator>(const wchar_t* a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator<=(const CString& a, const wchar_t* b);
bool operator<=(const wchar_t* a, const CString& b);
bool operator>=(const CString& a, const CString& b);
bool operator>=(const CString& a, const wchar_t* b);
bool operator>=(const wchar_t* a, const CString& b);

// CString arguments format with %s (and %ls, %S: the argument's type decides).
inline wc::FormatArg tqFormatArg(const CString& v) {
    return tqFormatArg(v.GetString());
}

namespace wc {
// A CString as the format itself.
template <class S, class... A>
requires std::is_same_v<std::remove_cvref_t<S>, CString> std::wstring format(const S& fmt,
                                                                             const A&... a) {
    return format(std::wstring_view(fmt.str()), a...);
}
}  // namespace wc

template <>
struct std::hash<CString> {
    std::size_t operator()(const CString& s) const noexcept {
        return std::hash<std::wstring>()(s.str());
    }
};

using CStringW = CString;

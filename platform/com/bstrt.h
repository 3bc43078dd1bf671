#pragma once
// _bstr_t: a shared, reference-counted BSTR. Copies share the string; the
// narrow form (code page 1251) is made on request and kept with it.
#include <memory>
#include <string>

#include "com/bstr.h"
#include "wincore/format.h"

class _variant_t;

class _bstr_t {
public:
    _bstr_t() = default;
    _bstr_t(const _bstr_t&) = default;
    _bstr_t(_bstr_t&&) noexcept = default;
    _bstr_t(const char* s);          // NOLINT: implicit as in the compiler's support
    _bstr_t(const wchar_t* s);       // NOLINT
    _bstr_t(const _variant_t& var);  // NOLINT
    // Takes the string (fCopy false) or a copy of it.
    _bstr_t(BSTR bstr, bool fCopy);

    _bstr_t& operator=(const _bstr_t&) = default;
    _bstr_t& operator=(_bstr_t&&) noexcept = default;
    _bstr_t& operator=(const char* s);
    _bstr_t& operator=(const wchar_t* s);
    _bstr_t& operator=(const _variant_t& var);

    _bstr_t& operator+=(const _bstr_t& s);
    friend _bstr_t operator+(const _bstr_t& a, const _bstr_t& b);
    friend _bstr_t operator+(const wchar_t* a, const _bstr_t& b);
    friend _bstr_t operator+(const char* a, const _bstr_t& b);

    // The text, never null (an empty string for a null BSTR when asked as
    // const); wchar_t* gives the BSTR itself, null when empty.
    operator const wchar_t*() const;  // NOLINT
    explicit operator wchar_t*() const;
    explicit operator const char*() const;
    explicit operator char*() const;

    bool operator!() const { return length() == 0; }
    bool operator==(const _bstr_t& s) const { return compare(s) == 0; }
    bool operator!=(const _bstr_t& s) const { return compare(s) != 0; }
    bool operator<(const _bstr_t& s) const { return compare(s) < 0; }
    bool operator>(const _bstr_t& s) const { return compare(s) > 0; }
    bool operator<=(const _bstr_t& s) const { return compare(s) <= 0; }
    bool operator>=(const _bstr_t& s) const { return compare(s) >= 0; }

    // In UTF-16 units, as SysStringLen.
    unsigned int length() const;
    // A new BSTR owned by the caller (fCopy), or the shared one.
    BSTR copy(bool fCopy = true) const;
    void Assign(BSTR s);
    void Attach(BSTR s);
    BSTR Detach();
    BSTR GetBSTR() const { return m_data ? m_data->bstr : nullptr; }
    // Frees the string and answers the address for an out argument.
    BSTR* GetAddress();

private:
    struct Data {
        explicit Data(BSTR b) : bstr(b) {}
        ~Data() { SysFreeString(bstr); }
        Data(const Data&) = delete;
        Data& operator=(const Data&) = delete;
        BSTR bstr;
        std::string narrow;
        bool narrowReady = false;
    };
    int compare(const _bstr_t& s) const;
    // Makes the string this object's own before it is changed.
    std::shared_ptr<Data> m_data;
};

inline wc::FormatArg tqFormatArg(const _bstr_t& v) {
    return tqFormatArg(static_cast<const wchar_t*>(v));
}

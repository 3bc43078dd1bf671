#pragma once
// _variant_t: a VARIANT that owns its value, with the constructors and the
// extractors of the compiler's COM support. Failed conversions raise
// _com_error. On this platform `long` is 64 bits (and is LONGLONG) while LONG
// is `int`: a long makes VT_I4 (as MSVC's 32-bit long does) and raises
// DISP_E_OVERFLOW when its value needs more than 32 bits; a long long makes
// VT_I8; an int makes VT_INT, or VT_I4 when that type is given.
#include <type_traits>
#include <utility>

#include "com/bstrt.h"
#include "com/iunknown.h"
#include "com/variant.h"

class _variant_t : public tagVARIANT {
public:
    _variant_t();
    _variant_t(const VARIANT& varSrc);  // NOLINT
    _variant_t(const VARIANT* pSrc);    // NOLINT
    _variant_t(const _variant_t& varSrc);
    _variant_t(_variant_t&& varSrc) noexcept;
    _variant_t(VARIANT& varSrc, bool fCopy);
    _variant_t(short sSrc, VARTYPE vtSrc = VT_I2);     // NOLINT: VT_I2 or VT_BOOL
    _variant_t(long lSrc, VARTYPE vtSrc = VT_I4);      // NOLINT: VT_I4, VT_ERROR or VT_BOOL
    _variant_t(int iSrc, VARTYPE vtSrc = VT_INT);      // NOLINT: VT_INT, VT_I4, VT_ERROR or VT_BOOL
    _variant_t(float fltSrc);                          // NOLINT
    _variant_t(double dblSrc, VARTYPE vtSrc = VT_R8);  // NOLINT: VT_R8 or VT_DATE
    _variant_t(const CY& cySrc);                       // NOLINT
    _variant_t(const _bstr_t& bstrSrc);                // NOLINT
    _variant_t(const wchar_t* pSrc);                   // NOLINT
    _variant_t(const char* pSrc);                      // NOLINT
    _variant_t(IDispatch* pSrc, bool fAddRef = true);  // NOLINT
    _variant_t(bool boolSrc);                          // NOLINT
    _variant_t(IUnknown* pSrc, bool fAddRef = true);   // NOLINT
    _variant_t(BYTE bSrc);                             // NOLINT
    _variant_t(char cSrc);                             // NOLINT
    _variant_t(unsigned short usSrc);                  // NOLINT
    _variant_t(unsigned long ulSrc);                   // NOLINT: VT_UI4
    _variant_t(unsigned int uiSrc, VARTYPE vtSrc = VT_UINT);  // NOLINT: VT_UINT or VT_UI4
    _variant_t(long long i8Src);                              // NOLINT
    _variant_t(unsigned long long ui8Src);                    // NOLINT
    ~_variant_t();

    _variant_t& operator=(const VARIANT& varSrc);
    _variant_t& operator=(const _variant_t& varSrc);
    _variant_t& operator=(_variant_t&& varSrc) noexcept;
    template <class T>
    requires(!std::is_base_of_v<tagVARIANT, std::remove_cvref_t<T>>) _variant_t& operator=(
        T&& value) {
        return *this = _variant_t(std::forward<T>(value));
    }

    // Extractors: the value in the type asked, converted when the variant
    // holds another type (raising _com_error when it cannot be).
    operator short() const;
    operator long() const;
    operator int() const;
    operator float() const;
    operator double() const;
    operator CY() const;
    operator _bstr_t() const;
    operator IDispatch*() const;
    operator bool() const;
    operator IUnknown*() const;
    operator BYTE() const;
    operator char() const;
    operator unsigned short() const;
    operator unsigned long() const;
    operator unsigned int() const;
    operator long long() const;
    operator unsigned long long() const;

    // Same type and value (strings compared ordinally).
    bool operator==(const VARIANT& varSrc) const;
    // An exact match, so that comparing two of these is not ambiguous with the reversed form.
    bool operator==(const _variant_t& varSrc) const {
        return *this == static_cast<const VARIANT&>(varSrc);
    }
    bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

    void Clear();
    void Attach(VARIANT& varSrc);
    VARIANT Detach();
    VARIANT& GetVARIANT() { return *this; }
    VARIANT* GetAddress();
    // Converts in place, or from pSrc into this variant.
    void ChangeType(VARTYPE vartype, const _variant_t* pSrc = nullptr);
    void SetString(const char* pSrc);

private:
    // A copy of the value converted to vt; raises _com_error.
    _variant_t converted(VARTYPE vt) const;
};

// The omitted-argument marker (VT_ERROR with DISP_E_PARAMNOTFOUND).
extern const _variant_t vtMissing;

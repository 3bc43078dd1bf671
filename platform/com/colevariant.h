#pragma once
// MFC's COleVariant: a VARIANT that owns its value. Failed conversions raise
// COleException (through AfxThrowOleException). An int makes VT_I4 here, as
// the modules' 32-bit values expect; a long (64 bits here) whose value needs
// more than 32 bits raises DISP_E_OVERFLOW instead of being cut.
#include "com/coleexception.h"
#include "com/variant.h"
#include "wincore/cstring.h"

class COleVariant : public tagVARIANT {
public:
    COleVariant();
    COleVariant(const VARIANT& varSrc);  // NOLINT
    COleVariant(LPCVARIANT pSrc);        // NOLINT
    COleVariant(const COleVariant& varSrc);
    COleVariant(COleVariant&& varSrc) noexcept;
    COleVariant(LPCTSTR lpszSrc);                    // NOLINT
    COleVariant(const CString& strSrc);              // NOLINT
    COleVariant(BYTE nSrc);                          // NOLINT
    COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);  // NOLINT: VT_I2 or VT_BOOL
    COleVariant(int nSrc, VARTYPE vtSrc = VT_I4);    // NOLINT: VT_I4, VT_INT, VT_ERROR or VT_BOOL
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);   // NOLINT
    COleVariant(LONGLONG nSrc, int);  // VT_I8 (the second argument tells it from long)
    COleVariant(float fltSrc);        // NOLINT
    COleVariant(double dblSrc);       // NOLINT
    COleVariant(const CY& cySrc);     // NOLINT
    ~COleVariant();

    COleVariant& operator=(const VARIANT& varSrc);
    COleVariant& operator=(const COleVariant& varSrc);
    COleVariant& operator=(COleVariant&& varSrc) noexcept;
    COleVariant& operator=(LPCTSTR lpszSrc);
    COleVariant& operator=(const CString& strSrc);
    COleVariant& operator=(BYTE nSrc);
    COleVariant& operator=(short nSrc);
    COleVariant& operator=(int nSrc);
    COleVariant& operator=(long lSrc);
    COleVariant& operator=(float fltSrc);
    COleVariant& operator=(double dblSrc);

    bool operator==(const VARIANT& varSrc) const;
    // An exact match, so that comparing two of these is not ambiguous with the reversed form.
    bool operator==(const COleVariant& varSrc) const {
        return *this == static_cast<const VARIANT&>(varSrc);
    }
    bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }

    operator LPVARIANT() { return this; }         // NOLINT
    operator LPCVARIANT() const { return this; }  // NOLINT

    void Clear();
    // Converts in place, or from pSrc; raises COleException on failure.
    void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
    void Attach(VARIANT& varSrc);
    VARIANT Detach();
    void SetString(LPCTSTR lpszSrc, VARTYPE vtSrc = VT_BSTR);
};

#pragma once
// The bare stored value of a subassembly parameter: its key, the redefined
// flag and a value of every kind (the parameter's type decides which one
// means something). The applied subassembly and the subassembly entity keep
// and file these; the calculated state hands them to a calculator.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/rx/zrxerrorstatus.h"

class CArchive;
class ZcDbDwgFiler;

class TqRsParamValue : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 0;

    TqRsParamValue();
    // A copy has no owner.
    TqRsParamValue(const TqRsParamValue& other);
    // The owner stays.
    TqRsParamValue& operator=(const TqRsParamValue& other);
    ~TqRsParamValue() override;

    // The archive form; answers 1. Loading clears the redefined flag
    // whatever the archive held: a value read from a library is not a
    // change made at a station. Loading a version it does not know (newer,
    // or negative) answers 0 and changes nothing; a short archive throws
    // and changes nothing.
    virtual int serialize(CArchive& ar);

    // 1 when all six fields are equal (texts case-sensitive, the double
    // exactly).
    int operator==(const TqRsParamValue& other) const;

    CString key() const;
    void setKey(const CString& key);
    bool isRedifined() const;
    void setRedifined(bool redefined);
    double valueDouble() const;
    void setValueDouble(double value);
    bool valueBoolean() const;
    void setValueBoolean(bool value);
    int valueInteger() const;
    void setValueInteger(int value);
    CString valueString() const;
    void setValueString(const CString& value);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A newer version answers eMakeMeProxy; a read that fails leaves the
    // record as it was.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    CString m_key;
    bool m_redefined = false;
    double m_double = 0.0;
    bool m_boolean = false;
    std::int32_t m_integer = 0;
    CString m_string;
};

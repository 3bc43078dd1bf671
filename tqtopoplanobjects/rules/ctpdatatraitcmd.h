#pragma once
// One command of a point sign's small drawing language: a command code and
// one value of a stated kind, which the command owns (arrays, texts and
// records are its own copies).
#include <cstdint>
#include <variant>

#include "tqtopoplanobjects/ctpdatabase.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"

class CTpDataTrait;

class CTpDataTraitCmd : public CTpDataBase {
public:
    // The kinds of value a command holds.
    enum Kind : std::int32_t {
        kNoValue = -1,
        kFlag = 2,  // one byte, 0 or 1
        kByte = 3,  // one unsigned byte
        kInt16 = 4,
        kUInt16 = 5,
        kInt32 = 6,
        kUInt32 = 7,
        kDouble = 8,
        kNumbers = 9,  // an array of doubles
        kText = 10,
        kTextRecord = 11,
        kFontRecord = 12,
    };
    // A text placed at (x, y) of the sign with its justification.
    struct TextRecord {
        double x = 0.0;
        double y = 0.0;
        CString text;
        std::int32_t justification = 0;
    };
    // The font of the texts that follow.
    struct FontRecord {
        CString fontFile;
        double height = 0.0;
        double widthFactor = 0.0;
        double obliquingAngle = 0.0;
    };

    CTpDataTraitCmd();
    CTpDataTraitCmd(const CTpDataTraitCmd& other);
    CTpDataTraitCmd& operator=(const CTpDataTraitCmd& other);
    ~CTpDataTraitCmd() override;

    int GetCode() const { return m_code; }
    int GetKind() const { return m_kind; }
    // The value of kinds 2 to 7; false (and 0) for another kind.
    bool GetInteger(std::int64_t& value) const;
    // The value of kind 8; false (and 0) for another kind.
    bool GetDouble(double& value) const;
    // Null unless the command holds that kind of value.
    const ZcGeDoubleArray* GetNumbers() const;
    const CString* GetText() const;
    const TextRecord* GetTextRecord() const;
    const FontRecord* GetFontRecord() const;

    void Dump() const override;
    // Code (UInt8), kind (UInt8) and the value by its kind.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // 70 code, 70 kind and the value's groups by its kind.
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

private:
    friend class CTpDataTrait;
    using Value = std::variant<std::monostate, std::int64_t, double, ZcGeDoubleArray, CString,
                               TextRecord, FontRecord>;
    CTpDataTraitCmd(int code, Kind kind, Value value);
    // The integer of kinds 2 to 7 cut to the kind's width.
    std::int64_t integerOfKind(std::int64_t value) const;

    std::int32_t m_code = -1;
    std::int32_t m_kind = kNoValue;
    Value m_value;
};

#pragma once
// One quantity of a material or a work that can be attached to drawing
// objects: its number in the drawing's quantity registry, name, unit,
// category and, for each way of attaching it (per object, per metre of
// length, per square metre of area), a consumption factor and an optional
// expression. The registry owns its definitions.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class ZcDbObject;
class TqDbQuantityDataRegistry;
class TqRsQuantityValue;
class TqStValue;

namespace TqSt {

// The kind of number a quantity counts in; filed as one byte.
enum QuantityUnitType : std::uint8_t {
    kQuantityUnitInteger = 1,
    kQuantityUnitReal = 2,
};

// How a quantity is computed for an object; filed as one byte.
enum QuantityAttachType : std::uint8_t {
    kQuantityAttachCount = 0,   // per object
    kQuantityAttachLength = 1,  // per metre of the object's length
    kQuantityAttachArea = 2,    // per square metre of its area
};

}  // namespace TqSt

class TqRsQuantityDefinition : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr int kAttachTypeCount = 3;

    TqRsQuantityDefinition(const TqRsQuantityDefinition& other);
    TqRsQuantityDefinition& operator=(const TqRsQuantityDefinition& other);
    ~TqRsQuantityDefinition() override;

    // A copy of every field, GUID and number included; it keeps the owner.
    virtual TqRsQuantityDefinition* clone() const;
    virtual void copyFrom(const TqRsQuantityDefinition& other);
    // The number as a floating-point value in the definition's format, a
    // blank and the unit text.
    virtual CString valueToDisplayString(double value) const;
    // The text without the unit text, trimmed, read as a number; nonzero when read.
    virtual int displayStringToValue(const CString& text, double& value) const;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    static CString quantityUnitStringValue(const TqSt::QuantityUnitType& unit);

    GUID quantityGUID() const;
    void createGUID();
    CString quantityGUIDString() const;
    int number() const;
    int categoryNumber() const;
    void setCategoryNumber(int number);
    CString name() const;
    // False for an empty name or one another definition of the owning
    // registry has (any case); a change of letter case only is taken.
    bool setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    TqSt::QuantityUnitType quantityUnit() const;
    void setQuantityUnit(const TqSt::QuantityUnitType& unit);
    CString unitString() const;
    void setUnitString(const CString& unit);
    TqSt::QuantityAttachType defaultQuantityAttachType() const;
    void setDefaultQuantityAttachType(const TqSt::QuantityAttachType& type);
    // The attach type must be 0, 1 or 2.
    double consumption(TqSt::QuantityAttachType type) const;
    void setConsumption(const TqSt::QuantityAttachType& type, const double& consumption);
    CString expression(TqSt::QuantityAttachType type) const;
    void setExpression(const TqSt::QuantityAttachType& type, const CString& expression);
    CString valueFormat() const;
    void setValueFormat(const CString& format);
    int hintShow() const;
    void setHintShow(int show);

    // The owner when it is a registry, else null.
    TqDbQuantityDataRegistry* quantityRegistry() const;
    // Objects holding a value of this definition in the registry's storage.
    int referenceCount() const;
    TqRsQuantityValue defaultQuantityValue() const;
    // A definition offers no typed value: the pointer stays as it is.
    void getTqStValue(TqStValue*& value) const;

protected:
    friend class TqDbQuantityDataRegistry;

    explicit TqRsQuantityDefinition(const CString& name = CString(), ZcDbObject* owner = nullptr);
    void setNumber(int number);

private:
    GUID m_guid{};
    std::int32_t m_nNumber = -1;
    std::int32_t m_nCategoryNumber = -1;
    CString m_strName;
    CString m_strDescription;
    TqSt::QuantityUnitType m_quantityUnit = TqSt::kQuantityUnitInteger;
    CString m_strUnit;
    TqSt::QuantityAttachType m_defaultAttachType = TqSt::kQuantityAttachCount;
    double m_consumption[kAttachTypeCount] = {1.0, 1.0, 1.0};
    CString m_expression[kAttachTypeCount];
    CString m_strValueFormat;
    bool m_bHintShow = false;
};

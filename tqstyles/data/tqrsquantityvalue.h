#pragma once
// The quantity one object carries of one definition: how it is attached
// (per object, length or area), its consumption factor, its expression and
// a description; and the computation of the quantity for the object,
// through the expression when there is one, else from the object's count,
// length or area times the consumption.
#include <cstdint>

#include "com/colevariant.h"
#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqrsquantitydefinition.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;
class TqStFeatureData;
class TqStValue;

class TqRsQuantityValue : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // From the definition's default attach type, its consumption and
    // expression for that type; without one: per object, 1.0, no expression.
    explicit TqRsQuantityValue(const TqRsQuantityDefinition* definition = nullptr);
    TqRsQuantityValue(const TqRsQuantityValue& other);
    TqRsQuantityValue& operator=(const TqRsQuantityValue& other);
    ~TqRsQuantityValue() override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    TqSt::QuantityAttachType attachType() const;
    void setAttachType(const TqSt::QuantityAttachType& type);
    double consumption() const;
    void setConsumption(const double& consumption);
    CString expression() const;
    void setExpression(const CString& expression);
    CString description() const;
    void setDescription(const CString& description);

    static CString quantityAttachTypeStringValue(const TqSt::QuantityAttachType& type);

    // The expression's value for the object and definition number: nonzero
    // when it was evaluated. 0 without an expression, and 0 when called from
    // inside another evaluation (the context it uses is one per process).
    int expressionValue(const ZcDbObjectId& id, const int& number, COleVariant& value) const;
    // The quantity for the object: the expression's number when it gives
    // one, else by the attach type (plan or 3D length for type 1). An object
    // without a length or area gives the unset number -1e20.
    double calculateValue(const ZcDbObjectId& id, const int& number, int planLength) const;
    // The names a quantity expression may use: "Расход", "Длина", "Длина 3D"
    // and "Площадь", with the callbacks that compute them.
    static void connectToFeatureData(TqStFeatureData& data, bool unused);

    // The object and definition number being evaluated; null and 0 when idle.
    static ZcDbObjectId g_idCurrent;
    static int g_nCurrentDefNumber;

private:
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);

    TqSt::QuantityAttachType m_attachType = TqSt::kQuantityAttachCount;
    double m_dConsumption = 1.0;
    CString m_strExpression;
    CString m_strDescription;
};

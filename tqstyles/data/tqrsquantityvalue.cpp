/*
 * Keeps the quantity attached to one object, with its attach type, factor, expression and
 * description, and computes the resulting amount. calculateValue tries the expression first and
 * otherwise multiplies the factor by the measure the attach type asks for. For an expression,
 * expressionValue builds a temporary feature data table whose static callbacks supply the factor,
 * lengths and area. Those callbacks have no instance to work on, so the object and definition
 * number reach them through static members, which are set before the evaluation and cleared after
 * it. That shared context allows one evaluation at a time.
 */
#include "tqstyles/tqrsquantityvalue.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqrsexpression.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// These names are what users write in expressions. connectToFeatureData offers them and
// layout_FeatureGetValue compares against them exactly, so renaming one breaks the expressions
// already stored in drawings.
const wchar_t* const kQuantityNameConsumption = L"Расход";
const wchar_t* const kQuantityNameLength = L"Длина";
const wchar_t* const kQuantityNameLength3d = L"Длина 3D";
const wchar_t* const kQuantityNameArea = L"Площадь";
const wchar_t* const kQuantityExpressionName = L"_Выражение";

// Set while one evaluation runs: evaluations share one context and do not nest.
bool g_bQuantityEvaluating = false;

// The marker for a missing measure is a bound: anything at or below it counts as missing.
bool quantityMeasureUnset(double value) {
    return value <= TqStValue::kUnsetDouble;
}

}  // namespace

// Context of the running evaluation, read by the static callbacks. A null id means that none is
// running.
ZcDbObjectId TqRsQuantityValue::g_idCurrent;
int TqRsQuantityValue::g_nCurrentDefNumber = 0;

// Copies the factor and expression of the default attach type only, for example those at index 1
// for length. Later changes to the definition do not reach this value. Without a definition the
// members keep their initial values.
TqRsQuantityValue::TqRsQuantityValue(const TqRsQuantityDefinition* definition) {
    if (!definition) return;
    m_attachType = definition->defaultQuantityAttachType();
    m_dConsumption = definition->consumption(m_attachType);
    m_strExpression = definition->expression(m_attachType);
}

TqRsQuantityValue::TqRsQuantityValue(const TqRsQuantityValue& other) : TqRsObject(other) {
    *this = other;
}

TqRsQuantityValue& TqRsQuantityValue::operator=(const TqRsQuantityValue& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_attachType = other.m_attachType;
    m_dConsumption = other.m_dConsumption;
    m_strExpression = other.m_strExpression;
    m_strDescription = other.m_strDescription;
    return *this;
}

TqRsQuantityValue::~TqRsQuantityValue() = default;

TqSt::QuantityAttachType TqRsQuantityValue::attachType() const {
    assertReadEnabled();
    return m_attachType;
}

// Changes the type alone: the factor and expression chosen for the former type stay until they are
// set as well.
void TqRsQuantityValue::setAttachType(const TqSt::QuantityAttachType& type) {
    assertWriteEnabled();
    m_attachType = type;
}

double TqRsQuantityValue::consumption() const {
    assertReadEnabled();
    return m_dConsumption;
}

void TqRsQuantityValue::setConsumption(const double& consumption) {
    assertWriteEnabled();
    m_dConsumption = consumption;
}

CString TqRsQuantityValue::expression() const {
    assertReadEnabled();
    return m_strExpression;
}

void TqRsQuantityValue::setExpression(const CString& expression) {
    assertWriteEnabled();
    m_strExpression = expression;
}

CString TqRsQuantityValue::description() const {
    assertReadEnabled();
    return m_strDescription;
}

void TqRsQuantityValue::setDescription(const CString& description) {
    assertWriteEnabled();
    m_strDescription = description;
}

CString TqRsQuantityValue::quantityAttachTypeStringValue(const TqSt::QuantityAttachType& type) {
    switch (type) {
        case TqSt::kQuantityAttachCount:
            return L"Количество, шт";
        case TqSt::kQuantityAttachLength:
            return L"Длина, м";
        case TqSt::kQuantityAttachArea:
            return L"Площадь, м2";
        default:
            return CString();
    }
}

// The write order is the file format, matched field by field in dwgInFields.
Zcad::ErrorStatus TqRsQuantityValue::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeUInt8(static_cast<std::uint8_t>(m_attachType));
    filer->writeDouble(m_dConsumption);
    filer->writeString(m_strExpression.GetString());
    filer->writeString(m_strDescription.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsQuantityValue::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version < 1) return filer->filerStatus();
    std::uint8_t attach = 0;
    double consumption = 0.0;
    std::wstring expression, description;
    filer->readUInt8(&attach);
    filer->readDouble(&consumption);
    filer->readString(expression);
    filer->readString(description);
    // Everything was read into locals, so a failed read returns here with the value unchanged.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_attachType = static_cast<TqSt::QuantityAttachType>(attach);
    m_dConsumption = consumption;
    m_strExpression = expression.c_str();
    m_strDescription = description.c_str();
    return filer->filerStatus();
}

// The table is cleared first so that it offers just these four names. The entries only declare
// name and kind; the actual numbers come through the callbacks while an expression is evaluated.
void TqRsQuantityValue::connectToFeatureData(TqStFeatureData& data, bool) {
    data.clearData();
    data.setFeatureGetDataObjectInfoFunc(&TqRsQuantityValue::layout_FeatureGetDataObjectInfo);
    data.setFeatureGetValueFunc(&TqRsQuantityValue::layout_FeatureGetValue);
    data.valueAppend(tqstDefaultValue(TqSt::kValueDouble, kQuantityNameConsumption), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(TqSt::kValueDistance, kQuantityNameLength), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(TqSt::kValueDistance, kQuantityNameLength3d), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(TqSt::kValueArea, kQuantityNameArea), 1, 0, 0);
}

int TqRsQuantityValue::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    id = g_idCurrent;
    return 1;
}

// Answers 1 with the value filled in, or 0 when there is no current object, the name is unknown or
// the object lacks the measure.
int TqRsQuantityValue::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                              const TqStValue*) {
    if (g_idCurrent.isNull()) return 0;
    if (name.Compare(kQuantityNameConsumption) == 0) {
        if (g_nCurrentDefNumber == 0) return 0;
        // The factor comes from the record stored for the current object and definition number,
        // not from the instance whose expression is running. If the storage cannot be had, the
        // initial factor of a fresh value is used.
        TqRsQuantityValue stored;
        TqStQuantityDataManager* manager = TqStQuantityDataManager::instance();
        if (TqDbQuantityStorage* storage = manager->storage(
                ZcDb::kForRead, zcdbHostApplicationServices()->workingDatabase())) {
            storage->getValue(g_idCurrent, g_nCurrentDefNumber, stored);
            storage->close();
        }
        value = COleVariant(stored.m_dConsumption);
        return 1;
    }
    const bool length = name.Compare(kQuantityNameLength) == 0;
    const bool length3d = name.Compare(kQuantityNameLength3d) == 0;
    const bool area = name.Compare(kQuantityNameArea) == 0;
    // A name the quantities do not offer has no value.
    if (!length && !length3d && !area) return 0;
    const TqDbEntityDecorator entity(g_idCurrent);
    // Exactly one of the three flags is set at this point, so the last branch is the area.
    const double measure = length ? entity.length() : length3d ? entity.length3d() : entity.area();
    // An object without that measure gives the expression nothing to compute with.
    if (quantityMeasureUnset(measure)) return 0;
    value = COleVariant(measure);
    return 1;
}

// Returns 0 for an empty expression or when an evaluation is already running; otherwise the answer
// of the table's lookup.
int TqRsQuantityValue::expressionValue(const ZcDbObjectId& id, const int& number,
                                       COleVariant& value) const {
    assertReadEnabled();
    if (m_strExpression.IsEmpty()) return 0;
    // A nested evaluation would overwrite the context of the one running.
    if (g_bQuantityEvaluating || !g_idCurrent.isNull()) return 0;
    // From here to the reset below there must be no early return: a flag or id left set would make
    // every later evaluation answer 0.
    g_bQuantityEvaluating = true;
    g_idCurrent = id;
    g_nCurrentDefNumber = number;
    int answer = 0;
    {
        TqStFeatureData table;
        connectToFeatureData(table, false);
        auto* storage = new TqDbExpressionStorage();
        // The storage is prepared from the table, so the table must already hold the four names.
        storage->initExpressionProperties(table, false);
        if (TqRsExpression* e = storage->append(kQuantityExpressionName))
            e->setExpression(m_strExpression);
        table.setExpressionStorage(storage, true);
        answer = table.getValue(kQuantityExpressionName, value, nullptr);
    }
    // The block above has ended, so the table was destroyed while the context was still valid.
    g_idCurrent = ZcDbObjectId();
    g_nCurrentDefNumber = 0;
    g_bQuantityEvaluating = false;
    return answer;
}

// A numeric expression result is final and is not multiplied by the factor: if it yields 24 with a
// factor of 0.5, the answer is 24. Without one, a length of 12 and a factor of 0.5 give 6.
// planLength matters only for that second way, where nonzero takes length() and zero length3d().
double TqRsQuantityValue::calculateValue(const ZcDbObjectId& id, const int& number,
                                         int planLength) const {
    assertReadEnabled();
    COleVariant result;
    if (expressionValue(id, number, result)) {
        // A result of another variant type is dropped, and the attach type decides as if there
        // were no expression.
        if (result.vt == VT_R8) return result.dblVal;
        if (result.vt == VT_I4) return static_cast<double>(result.lVal);
    }
    // Per object the factor is the amount itself, so the entity is not consulted.
    if (m_attachType == TqSt::kQuantityAttachCount) return m_dConsumption;
    if (m_attachType != TqSt::kQuantityAttachLength && m_attachType != TqSt::kQuantityAttachArea)
        return 0.0;
    const TqDbEntityDecorator entity(id);
    double measure = 0.0;
    if (m_attachType == TqSt::kQuantityAttachArea)
        measure = entity.area();
    else
        measure = planLength ? entity.length() : entity.length3d();
    // No length or area: the quantity is unknown, not a huge negative number.
    if (quantityMeasureUnset(measure)) return TqStValue::kUnsetDouble;
    // Scaling comes after the check for a missing measure, because a marker multiplied by a factor
    // such as 0.5 would no longer be recognised by callers.
    return measure * m_dConsumption;
}

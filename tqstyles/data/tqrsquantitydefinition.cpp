/*
 * Holds one quantity definition: its identity, its texts and, for each attach type, a consumption
 * factor and an expression. Most methods read or set a single field, and the filing pair writes
 * and reads the fields in one fixed order. An owner that is a registry adds two things: the check
 * that a new name is free, and the storage where the uses of the definition's number are counted.
 * Numbers pass to and from display text through a double formatter and the unit text. Field
 * getters assert read access and setters write access, so the right access must be in place before
 * the call.
 */
#include "tqstyles/tqrsquantitydefinition.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbquantitystorage.h"
#include "tqstyles/tqgedwgio.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqutilities/tqutfiles.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

namespace {

const wchar_t* const kQuantityDefaultUnit = L"шт";

// Guards the arrays of kAttachTypeCount entries: 0, 1 and 2 pass, -1 and 3 do not. For a refused
// type the getters answer 0.0 or an empty text and the setters change nothing.
bool quantityAttachIndexValid(int type) {
    return type >= 0 && type < TqRsQuantityDefinition::kAttachTypeCount;
}

}  // namespace

// A new definition has a fresh GUID, while its number and category number stay at the -1 of the
// field initialisers until they are set.
TqRsQuantityDefinition::TqRsQuantityDefinition(const CString& name, ZcDbObject* owner)
    : TqRsObject(owner),
      m_guid(tqutCreateGUID()),
      m_strName(name),
      m_strUnit(kQuantityDefaultUnit) {}

// No new GUID is drawn here: the assignment takes over the GUID and the number of the other
// definition. A copy meant as a separate quantity needs createGUID and its own number afterwards.
TqRsQuantityDefinition::TqRsQuantityDefinition(const TqRsQuantityDefinition& other)
    : TqRsObject(other) {
    *this = other;
}

// The copy constructor, clone and copyFrom all rely on this list, so a field added to the class
// must be added here or copies silently lose it.
TqRsQuantityDefinition& TqRsQuantityDefinition::operator=(const TqRsQuantityDefinition& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_guid = other.m_guid;
    m_nNumber = other.m_nNumber;
    m_nCategoryNumber = other.m_nCategoryNumber;
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    m_quantityUnit = other.m_quantityUnit;
    m_strUnit = other.m_strUnit;
    m_defaultAttachType = other.m_defaultAttachType;
    for (int i = 0; i < kAttachTypeCount; ++i) {
        m_consumption[i] = other.m_consumption[i];
        m_expression[i] = other.m_expression[i];
    }
    m_strValueFormat = other.m_strValueFormat;
    m_bHintShow = other.m_bHintShow;
    return *this;
}

TqRsQuantityDefinition::~TqRsQuantityDefinition() = default;

TqRsQuantityDefinition* TqRsQuantityDefinition::clone() const {
    return new TqRsQuantityDefinition(*this);
}

// GUID and number are overwritten too, so referenceCount afterwards counts the uses of the other
// definition's number. The owner is fetched before the assignment because that also runs the base
// class's assignment.
void TqRsQuantityDefinition::copyFrom(const TqRsQuantityDefinition& other) {
    assertWriteEnabled();
    ZcDbObject* owner = ownerDbObject();
    *this = other;
    // The fields are copied; the record stays where it lives.
    setOwnerDbObject(owner);
}

// A value other than 1 and 2, such as a 0 byte taken from a drawing, gets the text for an
// undefined unit.
CString TqRsQuantityDefinition::quantityUnitStringValue(const TqSt::QuantityUnitType& unit) {
    switch (unit) {
        case TqSt::kQuantityUnitInteger:
            return L"Целое";
        case TqSt::kQuantityUnitReal:
            return L"Вещественное";
        default:
            return L"Не определено";
    }
}

CString TqRsQuantityDefinition::valueToDisplayString(double value) const {
    assertReadEnabled();
    // The number is shown as a double whatever m_quantityUnit says; the integer kind is not
    // consulted here or in displayStringToValue.
    TqStValueDouble shown;
    // A format the kind refuses leaves its defaults.
    if (!m_strValueFormat.IsEmpty()) shown.setFormatString(m_strValueFormat);
    CString text;
    // The blank is written even when the unit text is empty, so the result then ends in a blank.
    text.Format(L"%s %s", shown.valueString(value).GetString(), m_strUnit.GetString());
    return text;
}

// Reverses valueToDisplayString: with the unit "шт", the text "12 шт" becomes "12 " and, once
// trimmed, "12", which the reader turns into the value. The reader gets the same format as the one
// used for display, so that both directions work from one setting.
int TqRsQuantityDefinition::displayStringToValue(const CString& text, double& value) const {
    assertReadEnabled();
    CString number = text;
    // Each exact occurrence of the unit text is taken out, and a text typed without the unit
    // passes unchanged. Trimming comes after this step because the blank before the unit is left
    // behind.
    if (!m_strUnit.IsEmpty()) number.Replace(m_strUnit, L"");
    number.Trim();
    TqStValueDouble reader;
    if (!m_strValueFormat.IsEmpty()) reader.setFormatString(m_strValueFormat);
    return reader.promptToValue(number, value);
}

// The order of the writes is the file format and must stay in step with dwgInFields. Only the
// version write is checked at once; the filer's status at the end answers for the rest.
Zcad::ErrorStatus TqRsQuantityDefinition::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeUInt8(static_cast<std::uint8_t>(m_defaultAttachType));
    TqGeDwgIO::outFields(filer, m_guid);
    filer->writeInt32(m_nNumber);
    filer->writeInt32(m_nCategoryNumber);
    filer->writeString(m_strName.GetString());
    filer->writeString(m_strDescription.GetString());
    filer->writeUInt8(static_cast<std::uint8_t>(m_quantityUnit));
    filer->writeString(m_strUnit.GetString());
    // No count is filed for these arrays: three factors are followed by three expressions. Another
    // kAttachTypeCount would shift everything after them, so it would call for a new version
    // number and a branch in dwgInFields.
    for (double c : m_consumption) filer->writeDouble(c);
    for (const CString& e : m_expression) filer->writeString(e.GetString());
    filer->writeString(m_strValueFormat.GetString());
    filer->writeBool(m_bHintShow);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsQuantityDefinition::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // A version of 0 has no fields to read, so the definition keeps what it has.
    if (version < 1) return filer->filerStatus();
    std::uint8_t attach = TqSt::kQuantityAttachCount;
    // The attach byte came with version 2 and sits before the GUID. For a version 1 record it must
    // not be read, or the GUID would start one byte late; such a definition counts per object.
    if (version >= 2) filer->readUInt8(&attach);
    GUID guid = m_guid;
    std::int32_t number = 0, category = 0;
    std::wstring name, description, unitText, format;
    std::uint8_t unit = 0;
    double consumption[kAttachTypeCount] = {};
    std::wstring expression[kAttachTypeCount];
    bool hint = false;
    TqGeDwgIO::inFields(filer, guid);
    filer->readInt32(&number);
    filer->readInt32(&category);
    filer->readString(name);
    filer->readString(description);
    filer->readUInt8(&unit);
    filer->readString(unitText);
    for (double& c : consumption) filer->readDouble(&c);
    for (std::wstring& e : expression) filer->readString(e);
    filer->readString(format);
    filer->readBool(&hint);
    // A record that does not read leaves the definition as it was.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_defaultAttachType = static_cast<TqSt::QuantityAttachType>(attach);
    m_guid = guid;
    m_nNumber = number;
    m_nCategoryNumber = category;
    m_strName = name.c_str();
    m_strDescription = description.c_str();
    m_quantityUnit = static_cast<TqSt::QuantityUnitType>(unit);
    m_strUnit = unitText.c_str();
    for (int i = 0; i < kAttachTypeCount; ++i) {
        m_consumption[i] = consumption[i];
        m_expression[i] = expression[i].c_str();
    }
    m_strValueFormat = format.c_str();
    m_bHintShow = hint;
    return filer->filerStatus();
}

GUID TqRsQuantityDefinition::quantityGUID() const {
    assertReadEnabled();
    return m_guid;
}

// Gives the definition a new identity, for instance after clone, which repeats the GUID of its
// source. The number is not touched.
void TqRsQuantityDefinition::createGUID() {
    assertWriteEnabled();
    m_guid = tqutCreateGUID();
}

CString TqRsQuantityDefinition::quantityGUIDString() const {
    assertReadEnabled();
    return tqutGUIDToString(m_guid);
}

int TqRsQuantityDefinition::number() const {
    assertReadEnabled();
    return m_nNumber;
}

// The number is the key under which the storage counts uses, so after a change referenceCount
// looks at a different record.
void TqRsQuantityDefinition::setNumber(int number) {
    assertWriteEnabled();
    m_nNumber = number;
}

int TqRsQuantityDefinition::categoryNumber() const {
    assertReadEnabled();
    return m_nCategoryNumber;
}

void TqRsQuantityDefinition::setCategoryNumber(int number) {
    assertWriteEnabled();
    m_nCategoryNumber = number;
}

CString TqRsQuantityDefinition::name() const {
    assertReadEnabled();
    return m_strName;
}

bool TqRsQuantityDefinition::setName(const CString& name) {
    assertWriteEnabled();
    if (name.IsEmpty()) return false;
    if (m_strName.Compare(name) == 0) return true;
    // When only the letter case differs, as from "Paint" to "PAINT", the registry is not asked,
    // because its lookup ignores case and would find this very definition. Without an owning
    // registry any name that is not empty is taken.
    if (m_strName.CompareNoCase(name) != 0) {
        const TqDbQuantityDataRegistry* registry = quantityRegistry();
        if (registry && registry->isExistByName(name)) return false;
    }
    m_strName = name;
    return true;
}

CString TqRsQuantityDefinition::description() const {
    assertReadEnabled();
    return m_strDescription;
}

void TqRsQuantityDefinition::setDescription(const CString& description) {
    assertWriteEnabled();
    m_strDescription = description;
}

TqSt::QuantityUnitType TqRsQuantityDefinition::quantityUnit() const {
    assertReadEnabled();
    return m_quantityUnit;
}

void TqRsQuantityDefinition::setQuantityUnit(const TqSt::QuantityUnitType& unit) {
    assertWriteEnabled();
    m_quantityUnit = unit;
}

CString TqRsQuantityDefinition::unitString() const {
    assertReadEnabled();
    return m_strUnit;
}

// This text is both appended on display and stripped on reading, so a text shown with the old unit
// should be read back before the unit changes.
void TqRsQuantityDefinition::setUnitString(const CString& unit) {
    assertWriteEnabled();
    m_strUnit = unit;
}

TqSt::QuantityAttachType TqRsQuantityDefinition::defaultQuantityAttachType() const {
    assertReadEnabled();
    return m_defaultAttachType;
}

void TqRsQuantityDefinition::setDefaultQuantityAttachType(const TqSt::QuantityAttachType& type) {
    assertWriteEnabled();
    m_defaultAttachType = type;
}

double TqRsQuantityDefinition::consumption(TqSt::QuantityAttachType type) const {
    assertReadEnabled();
    return quantityAttachIndexValid(type) ? m_consumption[type] : 0.0;
}

void TqRsQuantityDefinition::setConsumption(const TqSt::QuantityAttachType& type,
                                            const double& consumption) {
    assertWriteEnabled();
    if (quantityAttachIndexValid(type)) m_consumption[type] = consumption;
}

CString TqRsQuantityDefinition::expression(TqSt::QuantityAttachType type) const {
    assertReadEnabled();
    return quantityAttachIndexValid(type) ? m_expression[type] : CString();
}

void TqRsQuantityDefinition::setExpression(const TqSt::QuantityAttachType& type,
                                           const CString& expression) {
    assertWriteEnabled();
    if (quantityAttachIndexValid(type)) m_expression[type] = expression;
}

CString TqRsQuantityDefinition::valueFormat() const {
    assertReadEnabled();
    return m_strValueFormat;
}

// The format is stored unchecked; it is tried only when a number is displayed or read.
void TqRsQuantityDefinition::setValueFormat(const CString& format) {
    assertWriteEnabled();
    m_strValueFormat = format;
}

int TqRsQuantityDefinition::hintShow() const {
    assertReadEnabled();
    return m_bHintShow ? 1 : 0;
}

void TqRsQuantityDefinition::setHintShow(int show) {
    assertWriteEnabled();
    m_bHintShow = show != 0;
}

TqDbQuantityDataRegistry* TqRsQuantityDefinition::quantityRegistry() const {
    return TqDbQuantityDataRegistry::cast(ownerDbObject());
}

// Returns 0 also when there is no owning registry or the storage cannot be opened, so 0 alone does
// not prove that the definition is unused.
int TqRsQuantityDefinition::referenceCount() const {
    assertReadEnabled();
    const TqDbQuantityDataRegistry* registry = quantityRegistry();
    if (!registry) return 0;
    TqDbQuantityStorage* storage = nullptr;
    if (zcdbOpenObject(storage, registry->storageId(), ZcDb::kForRead) != Zcad::eOk) return 0;
    const int count = storage->referenceCount(m_nNumber);
    // The count is taken before the close, since the pointer must not be used after it; leaving
    // the storage open would block a later open for write.
    storage->close();
    return count;
}

// The value's constructor picks the default attach type and the factor and expression that belong
// to it.
TqRsQuantityValue TqRsQuantityDefinition::defaultQuantityValue() const {
    return TqRsQuantityValue(this);
}

void TqRsQuantityDefinition::getTqStValue(TqStValue*&) const {}

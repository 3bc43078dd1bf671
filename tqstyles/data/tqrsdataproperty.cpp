/*
 * Holds one property definition: its number, name, description, GUID, format and semantic number,
 * with access checks on the getters and setters. The property set that owns it is found through
 * the owner object and is asked about name clashes, the expression prefix and the storage that
 * counts references. A definition travels in two forms, a binary record and a line of text with
 * separators. The binary form carries all fields; the text form leaves out the GUID, the
 * visibility and the domain type.
 */
#include "tqstyles/tqrsdataproperty.h"

#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbsemanticstorage.h"
#include "tqstyles/tqgedwgio.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutfiles.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

namespace {

constexpr wchar_t kFieldSeparator = L';';
constexpr wchar_t kFieldEscape = L'\\';

}  // namespace

// The name is taken without a check for emptiness or duplicates; setName makes those checks.
TqRsDataProperty::TqRsDataProperty(const CString& name, ZcDbObject* owner)
    : TqRsObject(owner), m_strName(name), m_guid(tqutCreateGUID()) {}

// Hands the copying to the assignment, so a new field has to be added to one list only.
TqRsDataProperty::TqRsDataProperty(const TqRsDataProperty& other) : TqRsObject(other) {
    *this = other;
}

TqRsDataProperty& TqRsDataProperty::operator=(const TqRsDataProperty& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_nNumber = other.m_nNumber;
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    // The copy has the same GUID as its source until createGUID is called on it.
    m_guid = other.m_guid;
    m_bVisibility = other.m_bVisibility;
    m_domenType = other.m_domenType;
    m_strValueFormat = other.m_strValueFormat;
    m_nSemanticNumber = other.m_nSemanticNumber;
    return *this;
}

TqRsDataProperty::~TqRsDataProperty() = default;

bool TqRsDataProperty::isReadOnly() const {
    return false;
}

void TqRsDataProperty::domenSort() {}

void TqRsDataProperty::setDefaultValueVariant(const COleVariant&) {}

bool TqRsDataProperty::checkValueByRange(const COleVariant&) const {
    return true;
}

// Gives null at this level, so a caller has to test the result.
TqRsDataProperty* TqRsDataProperty::clone() const {
    return nullptr;
}

void TqRsDataProperty::copyFrom(const TqRsDataProperty& other) {
    // The qualified call copies the fields of this class and its base only, even when the object
    // is of a derived type.
    TqRsDataProperty::operator=(other);
}

// Puts a backslash before each semicolon and backslash, so that nextTextField can tell text from
// separators: a;b\c becomes a\;b\\c.
CString TqRsDataProperty::escapeTextField(const CString& text) {
    if (text.FindOneOf(L";\\") < 0) return text;
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == kFieldSeparator || c == kFieldEscape) escaped += kFieldEscape;
        escaped += c;
    }
    return escaped;
}

// Returns the field at position, unescaped and trimmed, and moves position behind its separator.
// For a\;b ;7 the first call gives a;b and position 6; the second gives 7 and position 8, one past
// the length. Further calls give empty strings.
CString TqRsDataProperty::nextTextField(const CString& text, int& position) {
    const int length = text.GetLength();
    if (position < 0) position = 0;
    while (position < length && text[position] == kFieldSeparator) ++position;
    // Past the end the position is set to one fixed value, so repeated calls do not let it grow.
    if (position >= length) {
        position = length + 1;
        return CString();
    }
    CString field;
    while (position < length && text[position] != kFieldSeparator) {
        // Skips the backslash and takes the next character as it is, even a semicolon. A backslash
        // at the very end has nothing to escape and is kept.
        if (text[position] == kFieldEscape && position + 1 < length) ++position;
        field += text[position];
        ++position;
    }
    ++position;  // behind the separator (or past the end)
    field.Trim();
    return field;
}

CString TqRsDataProperty::propertyToString() const {
    assertReadEnabled();
    CString text;
    // The space before each semicolon matters: nextTextField skips runs of separators, so an empty
    // field written as ;; would vanish and shift the later ones. With the space it is read as a
    // blank and trimmed to empty. Name a, type 1, number 5, no description or format and semantic
    // number 0 give "a ;1 ;5 ; ; ;0 ".
    text.Format(L"%s ;%d ;%d ;%s ;%s ;%d ", escapeTextField(m_strName).GetString(),
                static_cast<int>(propertyType()), m_nNumber,
                escapeTextField(m_strDescription).GetString(),
                escapeTextField(m_strValueFormat).GetString(), m_nSemanticNumber);
    return text;
}

// Expects position behind the name and type, which propertyToString writes first; the caller reads
// those two. If the number does not parse, the result is 0 and the property is unchanged, but
// position has moved on.
int TqRsDataProperty::stringToProperty(const CString& text, int& position) {
    assertWriteEnabled();
    int number = 0;
    if (!tqutStrToInt(nextTextField(text, position).GetString(), number)) return 0;
    m_nNumber = number;
    m_strDescription = nextTextField(text, position);
    m_strValueFormat = nextTextField(text, position);
    int semantic = 0;
    // A missing or unreadable last field keeps the present semantic number and still counts as
    // success.
    if (tqutStrToInt(nextTextField(text, position).GetString(), semantic))
        m_nSemanticNumber = semantic;
    return 1;
}

Zcad::ErrorStatus TqRsDataProperty::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The order of these writes is the record layout and must match dwgInFields. Single results
    // are not looked at; the filer's status at the end answers for all of them.
    filer->writeInt32(m_nNumber);
    filer->writeString(m_strName.GetString());
    filer->writeString(m_strDescription.GetString());
    TqGeDwgIO::outFields(filer, m_guid);
    filer->writeBool(m_bVisibility);
    filer->writeUInt8(static_cast<std::uint8_t>(m_domenType));
    filer->writeString(m_strValueFormat.GetString());
    filer->writeInt32(m_nSemanticNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsDataProperty::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Everything is read into locals first, and the members are set only after the status check
    // below.
    std::int32_t number = 0, semantic = 0;
    std::wstring name, description, format;
    bool visibility = true;
    std::uint8_t domen = 0;
    GUID guid = m_guid;
    filer->readInt32(&number);
    filer->readString(name);
    filer->readString(description);
    TqGeDwgIO::inFields(filer, guid);
    filer->readBool(&visibility);
    filer->readUInt8(&domen);
    filer->readString(format);
    filer->readInt32(&semantic);
    // A record that does not read leaves the property as it was.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_nNumber = number;
    m_strName = name.c_str();
    m_strDescription = description.c_str();
    m_guid = guid;
    m_bVisibility = visibility;
    m_domenType = static_cast<TqSt::DataPropertyDomenType>(domen);
    m_strValueFormat = format.c_str();
    m_nSemanticNumber = semantic;
    return filer->filerStatus();
}

int TqRsDataProperty::number() const {
    assertReadEnabled();
    return m_nNumber;
}

// Changes this field only. Storages and property groups refer to a property by its number, so a
// caller that renumbers must bring them in line.
void TqRsDataProperty::setNumber(int number) {
    assertWriteEnabled();
    m_nNumber = number;
}

CString TqRsDataProperty::name() const {
    assertReadEnabled();
    return m_strName;
}

bool TqRsDataProperty::setName(const CString& name) {
    assertWriteEnabled();
    if (name.IsEmpty()) return false;
    // The set is asked only when the name differs by more than case. Otherwise setting the present
    // name again would find this very property and be refused, and changing Width to width is
    // allowed without a lookup.
    if (m_strName.CompareNoCase(name) != 0) {
        const TqDbDataPropertySet* set = propertySet();
        if (set && set->isExistByName(name)) return false;
    }
    m_strName = name;
    return true;
}

TqDbDataPropertySet* TqRsDataProperty::propertySet() const {
    // Null when the property has no owner or its owner is not a property set; callers test for
    // that.
    return TqDbDataPropertySet::cast(ownerDbObject());
}

// A property named Width gives SD:Width in the semantic registry, OD:Pipes:Width in a set named
// Pipes, and plain Width without a set.
CString TqRsDataProperty::nameForExpression() const {
    assertReadEnabled();
    const TqDbDataPropertySet* set = propertySet();
    if (!set) return m_strName;
    if (set->isSemanticRegistry()) return L"SD:" + m_strName;
    return L"OD:" + set->name() + L":" + m_strName;
}

CString TqRsDataProperty::description() const {
    assertReadEnabled();
    return m_strDescription;
}

void TqRsDataProperty::setDescription(const CString& description) {
    assertWriteEnabled();
    m_strDescription = description;
}

int TqRsDataProperty::referenceCount() const {
    assertReadEnabled();
    const TqDbDataPropertySet* set = TqDbDataPropertySet::cast(ownerDbObject());
    if (!set) return 0;
    TqDbSemanticStorage* storage = nullptr;
    // Zero also stands for a storage that cannot be opened, so it does not prove that no object
    // uses the property.
    if (zcdbOpenObject(storage, set->storageId(), ZcDb::kForRead) != Zcad::eOk) return 0;
    const int count = storage->referenceCount(m_nNumber);
    // An opened object must be closed again, or later attempts to open it for write would fail.
    storage->close();
    return count;
}

GUID TqRsDataProperty::propertyGUID() const {
    assertReadEnabled();
    return m_guid;
}

void TqRsDataProperty::createGUID() {
    assertWriteEnabled();
    m_guid = tqutCreateGUID();
}

CString TqRsDataProperty::propertyGUIDString() const {
    assertReadEnabled();
    return tqutGUIDToString(m_guid);
}

bool TqRsDataProperty::visibility() const {
    assertReadEnabled();
    return m_bVisibility;
}

void TqRsDataProperty::setVisibility(const bool& visibility) {
    assertWriteEnabled();
    m_bVisibility = visibility;
}

TqSt::DataPropertyDomenType TqRsDataProperty::domenType() const {
    assertReadEnabled();
    return m_domenType;
}

void TqRsDataProperty::setDomenType(TqSt::DataPropertyDomenType type) {
    assertWriteEnabled();
    m_domenType = type;
}

CString TqRsDataProperty::valueFormat() const {
    assertReadEnabled();
    return m_strValueFormat;
}

void TqRsDataProperty::setValueFormat(const CString& format) {
    assertWriteEnabled();
    m_strValueFormat = format;
}

// Overwrites the caller's pointer without releasing what it pointed to. The new value is built
// from the value type, the expression name and the format.
void TqRsDataProperty::getTqStValue(TqStValue*& value) const {
    assertReadEnabled();
    value = tqstDefaultValue(valueType(), nameForExpression().GetString(),
                             m_strValueFormat.GetString());
}

int TqRsDataProperty::semanticNumber() const {
    assertReadEnabled();
    return m_nSemanticNumber;
}

void TqRsDataProperty::setSemanticNumber(int number) {
    assertWriteEnabled();
    m_nSemanticNumber = number;
}

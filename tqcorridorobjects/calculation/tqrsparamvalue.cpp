/*
 * Holds one parameter's key, redefined flag and four values side by side, and moves them to and
 * from a drawing or an archive. The accessors assert read or write access through the base class
 * before touching a field. Both loaders read into locals first and assign the fields only once the
 * reading has succeeded. The six fields are listed by hand in the copy constructor, the
 * assignment, the comparison and both stored forms, so a new field has to be added to each of
 * them.
 */
#include "tqcorridorobjects/tqrsparamvalue.h"

#include "afx/carchive.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsParamValue::TqRsParamValue() = default;

TqRsParamValue::TqRsParamValue(const TqRsParamValue& other)
    : TqRsObject(nullptr),
      m_key(other.m_key),
      m_redefined(other.m_redefined),
      m_double(other.m_double),
      m_boolean(other.m_boolean),
      m_integer(other.m_integer),
      m_string(other.m_string) {}

// The base class assignment is left out on purpose of ownership: calling it could touch the owner,
// while here only the six fields change.
TqRsParamValue& TqRsParamValue::operator=(const TqRsParamValue& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_key = other.m_key;
    m_redefined = other.m_redefined;
    m_double = other.m_double;
    m_boolean = other.m_boolean;
    m_integer = other.m_integer;
    m_string = other.m_string;
    return *this;
}

TqRsParamValue::~TqRsParamValue() = default;

// The owner takes no part. Because the double is compared with ==, a record holding a NaN is
// unequal even to itself, and 0.1 + 0.2 does not match 0.3.
int TqRsParamValue::operator==(const TqRsParamValue& other) const {
    return m_key == other.m_key && m_redefined == other.m_redefined && m_double == other.m_double &&
                   m_boolean == other.m_boolean && m_integer == other.m_integer &&
                   m_string == other.m_string
               ? 1
               : 0;
}

CString TqRsParamValue::key() const {
    assertReadEnabled();
    return m_key;
}

void TqRsParamValue::setKey(const CString& key) {
    assertWriteEnabled();
    m_key = key;
}

bool TqRsParamValue::isRedifined() const {
    assertReadEnabled();
    return m_redefined;
}

void TqRsParamValue::setRedifined(bool redefined) {
    assertWriteEnabled();
    m_redefined = redefined;
}

double TqRsParamValue::valueDouble() const {
    assertReadEnabled();
    return m_double;
}

// Stores the number untested; range checks belong to TqCrParam. Like the other value setters it
// leaves the remaining three values and the redefined flag alone, so a caller who wants the change
// marked calls setRedifined() as well.
void TqRsParamValue::setValueDouble(double value) {
    assertWriteEnabled();
    m_double = value;
}

bool TqRsParamValue::valueBoolean() const {
    assertReadEnabled();
    return m_boolean;
}

void TqRsParamValue::setValueBoolean(bool value) {
    assertWriteEnabled();
    m_boolean = value;
}

int TqRsParamValue::valueInteger() const {
    assertReadEnabled();
    return m_integer;
}

void TqRsParamValue::setValueInteger(int value) {
    assertWriteEnabled();
    m_integer = value;
}

CString TqRsParamValue::valueString() const {
    assertReadEnabled();
    return m_string;
}

void TqRsParamValue::setValueString(const CString& value) {
    assertWriteEnabled();
    m_string = value;
}

// The order of the items is the format: dwgInFields() reads them back by position. A change to the
// list needs a higher version number and a branch in the reader.
Zcad::ErrorStatus TqRsParamValue::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_key.str());
    filer->writeBool(m_redefined);
    filer->writeDouble(m_double);
    filer->writeBool(m_boolean);
    filer->writeInt32(m_integer);
    filer->writeString(m_string.str());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsParamValue::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    std::wstring key, text;
    bool redefined = false, boolean = false;
    double number = 0.0;
    std::int32_t integer = 0;
    filer->readString(key);
    filer->readBool(&redefined);
    filer->readDouble(&number);
    filer->readBool(&boolean);
    filer->readInt32(&integer);
    filer->readString(text);
    // The single reads are not checked one by one; the filer's status is asked once, after the
    // last, and nothing has reached the fields before that.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_key = CString(key);
    m_redefined = redefined;
    m_double = number;
    m_boolean = boolean;
    m_integer = integer;
    m_string = CString(text);
    return Zcad::eOk;
}

// One method serves both directions, so the two halves must list the same items in the same order.
// Flags travel as 32-bit 0 or 1, unlike in the drawing form, which writes them as bools.
int TqRsParamValue::serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        assertReadEnabled();
        ar << static_cast<std::int32_t>(kCurrentVersionNumber);
        ar.WriteCString(m_key);
        ar << static_cast<std::int32_t>(m_redefined ? 1 : 0);
        ar << m_double;
        ar << static_cast<std::int32_t>(m_boolean ? 1 : 0);
        ar << static_cast<std::int32_t>(m_integer);
        ar.WriteCString(m_string);
        return 1;
    }
    assertWriteEnabled();
    // Read whole before anything changes: a short archive throws midway.
    std::int32_t version = 0, redefined = 0, boolean = 0, integer = 0;
    double number = 0.0;
    ar >> version;
    // A newer layout may differ past the version word: refused, and the
    // value stays as it was.
    if (version < 0 || version > static_cast<std::int32_t>(kCurrentVersionNumber)) return 0;
    const CString key = ar.ReadCString();
    // The redefined word has to be consumed although the load ends with the flag cleared; without
    // it the double would start four bytes too early.
    ar >> redefined >> number >> boolean >> integer;
    const CString text = ar.ReadCString();
    m_key = key;
    m_redefined = redefined != 0;
    m_double = number;
    m_boolean = boolean != 0;
    m_integer = integer;
    m_string = text;
    m_redefined = false;
    return 1;
}

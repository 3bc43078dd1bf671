/*
 * Holds the state shared by style properties, three flags and a typed value, and files it to and
 * from a drawing. The base class files a version number and the flags; the value template calls
 * the base first and then adds its own value through an overload chosen by the value's type.
 * Reading has to follow the same order as writing, because the stream carries no field tags. The
 * named properties at the end hold an object id and look the record's name up on request.
 */
#include "tqstyles/tqstproperty.h"

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtextstyletablerecord.h"

namespace {

// The status a property answers when its version cannot be filed.
constexpr Zcad::ErrorStatus kPropertyVersionNotFiled = static_cast<Zcad::ErrorStatus>(53);

// Overload resolution on the type of m_value picks the filer call, so the C++ type decides the
// stored format. A new value type needs a matching pair here, one to write and one to read.
Zcad::ErrorStatus writePropertyValue(ZcDbDwgFiler* f, double v) {
    return f->writeDouble(v);
}
Zcad::ErrorStatus writePropertyValue(ZcDbDwgFiler* f, std::uint32_t v) {
    return f->writeUInt32(v);
}
Zcad::ErrorStatus writePropertyValue(ZcDbDwgFiler* f, bool v) {
    return f->writeBool(v);
}
Zcad::ErrorStatus writePropertyValue(ZcDbDwgFiler* f, std::int32_t v) {
    return f->writeInt32(v);
}
Zcad::ErrorStatus writePropertyValue(ZcDbDwgFiler* f, const ZcCmColor& v) {
    return v.dwgOut(f);
}
Zcad::ErrorStatus writePropertyValue(ZcDbDwgFiler* f, const CString& v) {
    return f->writeString(static_cast<const wchar_t*>(v));
}
// Filed as a hard pointer, which marks the referenced object as needed and so keeps it from being
// purged.
Zcad::ErrorStatus writePropertyValue(ZcDbDwgFiler* f, const ZcDbObjectId& v) {
    return f->writeHardPointerId(v);
}

Zcad::ErrorStatus readPropertyValue(ZcDbDwgFiler* f, double& v) {
    return f->readDouble(&v);
}
Zcad::ErrorStatus readPropertyValue(ZcDbDwgFiler* f, std::uint32_t& v) {
    return f->readUInt32(&v);
}
Zcad::ErrorStatus readPropertyValue(ZcDbDwgFiler* f, bool& v) {
    return f->readBool(&v);
}
Zcad::ErrorStatus readPropertyValue(ZcDbDwgFiler* f, std::int32_t& v) {
    return f->readInt32(&v);
}
Zcad::ErrorStatus readPropertyValue(ZcDbDwgFiler* f, ZcCmColor& v) {
    return v.dwgIn(f);
}
// Reads into a temporary, so a failed read leaves the old text in place.
Zcad::ErrorStatus readPropertyValue(ZcDbDwgFiler* f, CString& v) {
    std::wstring text;
    const Zcad::ErrorStatus es = f->readString(text);
    if (es == Zcad::eOk) v = text.c_str();
    return es;
}
Zcad::ErrorStatus readPropertyValue(ZcDbDwgFiler* f, ZcDbObjectId& v) {
    ZcDbHardPointerId id;
    const Zcad::ErrorStatus es = f->readHardPointerId(&id);
    if (es == Zcad::eOk) v = id;
    return es;
}

// A null id and a record that cannot be opened give the same marker text. The name is copied into
// the returned CString before the pointer object closes the record.
template <class Record>
CString propertyRecordName(const ZcDbObjectId& id) {
    if (id.isNull()) return L"**ERROR**";
    ZcDbObjectPointer<Record> record(id, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return L"**ERROR**";
    return record->name().c_str();
}

}  // namespace

TqStProperty::TqStProperty(ZcDbObject* owner) : TqRsObject(owner) {}

TqStProperty::TqStProperty(const TqStProperty& other) = default;

TqStProperty::~TqStProperty() = default;

TqStProperty& TqStProperty::operator=(const TqStProperty& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_bLocked = other.m_bLocked;
    m_bOverridden = other.m_bOverridden;
    m_bOverrideable = other.m_bOverrideable;
    return *this;
}

bool TqStProperty::locked() const {
    assertReadEnabled();
    return m_bLocked;
}

// The flags are independent here: setting one neither consults nor changes the others.
void TqStProperty::setLocked(bool value) {
    assertWriteEnabled();
    m_bLocked = value;
}

bool TqStProperty::overridden() const {
    assertReadEnabled();
    return m_bOverridden;
}

void TqStProperty::setOverridden(bool value) {
    assertWriteEnabled();
    m_bOverridden = value;
}

bool TqStProperty::overrideable() const {
    assertReadEnabled();
    return m_bOverrideable;
}

void TqStProperty::setOverrideable(bool value) {
    assertWriteEnabled();
    m_bOverrideable = value;
}

Zcad::ErrorStatus TqStProperty::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // A failed version write is answered with the property's own status, not the filer's.
    if (filer->writeUInt32(kCurrentVersionNumber) != Zcad::eOk) return kPropertyVersionNotFiled;
    filer->writeBool(m_bLocked);
    filer->writeBool(m_bOverridden);
    filer->writeBool(m_bOverrideable);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqStProperty::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    // Passed on unchanged, so the caller can tell a proxy request from a plain read failure, which
    // becomes status 53.
    if (versionStatus == Zcad::eMakeMeProxy) return versionStatus;
    if (versionStatus != Zcad::eOk) return kPropertyVersionNotFiled;
    // With any other version number nothing more is read and the flags keep their values.
    if (version == 1) {
        filer->readBool(&m_bLocked);
        filer->readBool(&m_bOverridden);
        filer->readBool(&m_bOverrideable);
    }
    return filer->filerStatus();
}

// A double property is stored as version, locked, overridden, overrideable, then the double. If
// the base part fails, the value is not written.
template <class T>
Zcad::ErrorStatus TqStPropertyValue<T>::dwgOutFields(ZcDbDwgFiler* filer) const {
    const Zcad::ErrorStatus es = TqStProperty::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    writePropertyValue(filer, m_value);
    return filer->filerStatus();
}

template <class T>
Zcad::ErrorStatus TqStPropertyValue<T>::dwgInFields(ZcDbDwgFiler* filer) {
    const Zcad::ErrorStatus es = TqStProperty::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    readPropertyValue(filer, m_value);
    return filer->filerStatus();
}

// The template's filing bodies are defined in this source file, so other units can link only to
// the types instantiated here.
template class TqStPropertyValue<double>;
template class TqStPropertyValue<std::uint32_t>;
template class TqStPropertyValue<bool>;
template class TqStPropertyValue<std::int32_t>;
template class TqStPropertyValue<ZcCmColor>;
template class TqStPropertyValue<CString>;
template class TqStPropertyValue<ZcDbObjectId>;

// The record is opened on each call and nothing is cached, so a renamed layer shows its new name
// at once.
CString TqStPropertyLayer::name() const {
    return propertyRecordName<ZcDbLayerTableRecord>(value());
}

CString TqStPropertyLinetype::name() const {
    return propertyRecordName<ZcDbLinetypeTableRecord>(value());
}

CString TqStPropertyTextStyle::name() const {
    return propertyRecordName<ZcDbTextStyleTableRecord>(value());
}

CString TqStPropertyBlock::name() const {
    return propertyRecordName<ZcDbBlockTableRecord>(value());
}

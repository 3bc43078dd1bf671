/*
 * Keeps the fields of one code style row behind open checks and files them in a fixed order. The
 * public getters first ask for read access and the setters for write access, and both requests go
 * to the owning set when there is one, else to the row's own base class. Filing uses the same two
 * checks, then passes version, strings, visibility and the two style ids through the filer.
 * Copying and assignment move the five fields directly, without a check.
 */
#include "tqcorridorobjects/tqrscorridorcodestyle.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"
#include "zrx/db/zdbdwgfiler.h"

// Only the code and the owner are given here; the row starts visible and with null style ids from
// the member defaults.
TqRsCorridorCodeStyle::TqRsCorridorCodeStyle(const CString& code, ZcDbObject* owner)
    : TqRsObject(owner), m_code(code) {}

TqRsCorridorCodeStyle::TqRsCorridorCodeStyle(const TqRsCorridorCodeStyle& other)
    : TqRsObject(other),
      m_code(other.m_code),
      m_description(other.m_description),
      m_visibility(other.m_visibility),
      m_objectStyleId(other.m_objectStyleId),
      m_labelStyleId(other.m_labelStyleId) {}

// The base class part is not assigned, so what TqRsObject holds for the target, such as the owner
// given at construction, stays as it was.
TqRsCorridorCodeStyle& TqRsCorridorCodeStyle::operator=(const TqRsCorridorCodeStyle& other) {
    if (this == &other) return *this;
    m_code = other.m_code;
    m_description = other.m_description;
    m_visibility = other.m_visibility;
    m_objectStyleId = other.m_objectStyleId;
    m_labelStyleId = other.m_labelStyleId;
    return *this;
}

TqRsCorridorCodeStyle::~TqRsCorridorCodeStyle() = default;

TqDbCorridorCodeStyleSet* TqRsCorridorCodeStyle::ownerStyleSet() const {
    return TqDbCorridorCodeStyleSet::cast(ownerDbObject());
}

void TqRsCorridorCodeStyle::assertReadEnabled() const {
    if (const TqDbCorridorCodeStyleSet* set = ownerStyleSet())
        set->assertReadEnabled();
    else
        TqRsObject::assertReadEnabled();
}

// Both flags reach the set unchanged. The setters below call this without arguments, so they ask
// for undo recording and for the modified mark.
void TqRsCorridorCodeStyle::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (TqDbCorridorCodeStyleSet* set = ownerStyleSet())
        set->assertWriteEnabled(autoUndo, recordModified);
    else
        TqRsObject::assertWriteEnabled(autoUndo, recordModified);
}

CString TqRsCorridorCodeStyle::code() const {
    assertReadEnabled();
    return m_code;
}
void TqRsCorridorCodeStyle::setCode(const CString& code) {
    assertWriteEnabled();
    m_code = code;
}
CString TqRsCorridorCodeStyle::description() const {
    assertReadEnabled();
    return m_description;
}
void TqRsCorridorCodeStyle::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}
bool TqRsCorridorCodeStyle::visibility() const {
    assertReadEnabled();
    return m_visibility;
}
void TqRsCorridorCodeStyle::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}
ZcDbObjectId TqRsCorridorCodeStyle::objectStyleId() const {
    assertReadEnabled();
    return m_objectStyleId;
}
void TqRsCorridorCodeStyle::setObjectStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_objectStyleId = id;
}
ZcDbObjectId TqRsCorridorCodeStyle::labelStyleId() const {
    assertReadEnabled();
    return m_labelStyleId;
}
void TqRsCorridorCodeStyle::setLabelStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_labelStyleId = id;
}

// The order here is the file format: dwgInFields must read the same fields in the same order.
// Single writes are not tested; the filer's status at the end answers for them together.
Zcad::ErrorStatus TqRsCorridorCodeStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(static_cast<const wchar_t*>(m_code));
    filer->writeString(static_cast<const wchar_t*>(m_description));
    filer->writeBool(m_visibility);
    filer->writeHardPointerId(m_objectStyleId);
    filer->writeHardPointerId(m_labelStyleId);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorCodeStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    // The version comes first and is tested before a field is read, since a newer layout could not
    // be read by the steps below.
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // The fields are read into locals and reach the members only after the status test. If the
    // last id fails to read, the row still has its old code, description and styles.
    std::wstring code, description;
    bool visibility = true;
    ZcDbHardPointerId objectStyle, labelStyle;
    filer->readString(code);
    filer->readString(description);
    filer->readBool(&visibility);
    filer->readHardPointerId(&objectStyle);
    filer->readHardPointerId(&labelStyle);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_code = code.c_str();
    m_description = description.c_str();
    m_visibility = visibility;
    m_objectStyleId = objectStyle;
    m_labelStyleId = labelStyle;
    return Zcad::eOk;
}

/*
 * Holds one style set entry, which ties a code to a description, a visibility flag and a style id,
 * and files it. The accessors check access on the entry before they touch a field. The code has no
 * public setter: it changes through assignment, through reading or through the style set, which is
 * a friend.
 */
#include "tqalignmentobjects/tqrscorridorstylesetcode.h"

#include "../internal/tqagfiling.h"
#include "tqalignmentobjects/tqdbcorridorstyleset.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsCorridorStyleSetCode::TqRsCorridorStyleSetCode(ZcDbObject* owner) : TqRsObject(owner) {}

// The base part is copied from the other entry as well, whereas a copied region or strip starts
// with a null owner.
TqRsCorridorStyleSetCode::TqRsCorridorStyleSetCode(const TqRsCorridorStyleSetCode& other)
    : TqRsObject(other),
      m_code(other.m_code),
      m_description(other.m_description),
      m_visibility(other.m_visibility),
      m_objectStyleId(other.m_objectStyleId) {}

TqRsCorridorStyleSetCode& TqRsCorridorStyleSetCode::operator=(
    const TqRsCorridorStyleSetCode& other) {
    if (this == &other) return *this;
    // Checked before the base part is assigned, so the check is made on the entry as it stood.
    assertWriteEnabled();
    TqRsObject::operator=(other);
    m_code = other.m_code;
    m_description = other.m_description;
    m_visibility = other.m_visibility;
    m_objectStyleId = other.m_objectStyleId;
    return *this;
}

TqRsCorridorStyleSetCode::~TqRsCorridorStyleSetCode() = default;

CString TqRsCorridorStyleSetCode::code() const {
    assertReadEnabled();
    return m_code;
}

CString TqRsCorridorStyleSetCode::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsCorridorStyleSetCode::setDescription(const CString& text) {
    assertWriteEnabled();
    m_description = text;
}

bool TqRsCorridorStyleSetCode::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

void TqRsCorridorStyleSetCode::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}

// The id is handed out unopened. Whether it leads to a usable style shows when a strip opens it to
// draw.
ZcDbObjectId TqRsCorridorStyleSetCode::objectStyleId() const {
    assertReadEnabled();
    return m_objectStyleId;
}

void TqRsCorridorStyleSetCode::setObjectStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_objectStyleId = id;
}

TqDbCorridorStyleSet* TqRsCorridorStyleSetCode::ownerStyleSet() const {
    return TqDbCorridorStyleSet::cast(ownerDbObject());
}

Zcad::ErrorStatus TqRsCorridorStyleSetCode::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_code.GetString());
    filer->writeString(m_description.GetString());
    filer->writeBool(m_visibility);
    // Filed as a hard pointer, which marks the style as in use and keeps a purge from removing it.
    filer->writeHardPointerId(m_objectStyleId);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorStyleSetCode::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    const CString code = tqag::readText(filer);
    const CString description = tqag::readText(filer);
    bool visible = m_visibility;
    ZcDbHardPointerId style;
    // The two texts come back without a status, so the filer is asked before the flag is read. The
    // filer's own error is returned when it has one; eInvalidInput covers a read that failed while
    // the filer still reports eOk.
    if (filer->filerStatus() != Zcad::eOk || filer->readBool(&visible) != Zcad::eOk ||
        filer->readHardPointerId(&style) != Zcad::eOk)
        return filer->filerStatus() != Zcad::eOk ? filer->filerStatus() : Zcad::eInvalidInput;
    m_code = code;
    m_description = description;
    m_visibility = visible;
    m_objectStyleId = style;
    return Zcad::eOk;
}

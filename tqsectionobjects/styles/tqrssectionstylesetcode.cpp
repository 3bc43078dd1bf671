/*
 * Copies, guards and files one style record. The accessors come from a single macro, so each of
 * them checks read or write access before it touches its member. Filing puts the fields out in a
 * fixed order behind a version number; reading takes them in that same order into local variables
 * and moves them to the members only once the filer reports success. The code has no setter here:
 * construction, assignment and reading supply it.
 */
#include "tqsectionobjects/tqrssectionstylesetcode.h"

#include <string>

#include "../internal/tqscfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionstyleset.h"

TqRsSectionStyleSetCode::TqRsSectionStyleSetCode(ZcDbObject* owner, const CString& code)
    : TqRsObject(owner), m_code(code) {}

// Names the fields by hand, as the assignment does, so a new field has to be added to both, and to
// both filing methods under a higher version.
TqRsSectionStyleSetCode::TqRsSectionStyleSetCode(const TqRsSectionStyleSetCode& other)
    : TqRsObject(other),
      m_code(other.m_code),
      m_description(other.m_description),
      m_visibility(other.m_visibility),
      m_objectStyleId(other.m_objectStyleId),
      m_labelStyleId(other.m_labelStyleId),
      m_labelStyleIdAdditional(other.m_labelStyleIdAdditional),
      m_otherSurface(other.m_otherSurface) {}

TqRsSectionStyleSetCode& TqRsSectionStyleSetCode::operator=(const TqRsSectionStyleSetCode& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_code = other.m_code;
    m_description = other.m_description;
    m_visibility = other.m_visibility;
    m_objectStyleId = other.m_objectStyleId;
    m_labelStyleId = other.m_labelStyleId;
    m_labelStyleIdAdditional = other.m_labelStyleIdAdditional;
    m_otherSurface = other.m_otherSurface;
    return *this;
}

TqRsSectionStyleSetCode::~TqRsSectionStyleSetCode() = default;

// Generates the getter and setter of one member. ARG is separate from TYPE so that a bool passes
// by value while strings and ids pass by const reference; the getter hands back a copy.
#define TQSC_STYLE_SET_CODE_FIELD(TYPE, ARG, GETTER, SETTER, MEMBER) \
    TYPE TqRsSectionStyleSetCode::GETTER() const {                   \
        assertReadEnabled();                                         \
        return MEMBER;                                               \
    }                                                                \
    void TqRsSectionStyleSetCode::SETTER(ARG value) {                \
        assertWriteEnabled();                                        \
        MEMBER = value;                                              \
    }
TQSC_STYLE_SET_CODE_FIELD(CString, const CString&, description, setDescription, m_description)
TQSC_STYLE_SET_CODE_FIELD(bool, bool, visibility, setVisibility, m_visibility)
TQSC_STYLE_SET_CODE_FIELD(ZcDbObjectId, const ZcDbObjectId&, objectStyleId, setObjectStyleId,
                          m_objectStyleId)
TQSC_STYLE_SET_CODE_FIELD(ZcDbObjectId, const ZcDbObjectId&, labelStyleId, setLabelStyleId,
                          m_labelStyleId)
TQSC_STYLE_SET_CODE_FIELD(ZcDbObjectId, const ZcDbObjectId&, labelStyleIdAdditional,
                          setLabelStyleIdAdditional, m_labelStyleIdAdditional)
TQSC_STYLE_SET_CODE_FIELD(CString, const CString&, blackSurface, setOtherSurface, m_otherSurface)
#undef TQSC_STYLE_SET_CODE_FIELD

CString TqRsSectionStyleSetCode::code() const {
    assertReadEnabled();
    return m_code;
}

TqDbSectionStyleSet* TqRsSectionStyleSetCode::ownerStyleSet() const {
    return TqDbSectionStyleSet::cast(ownerDbObject());
}

Zcad::ErrorStatus TqRsSectionStyleSetCode::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The current version goes out whatever version the record was read from, so a record read as
    // version 1 is filed again as version 3 with all seven fields.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_code.GetString());
    filer->writeString(m_description.GetString());
    filer->writeBool(m_visibility);
    filer->writeHardPointerId(ZcDbHardPointerId(m_objectStyleId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleIdAdditional));
    filer->writeString(m_otherSurface.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionStyleSetCode::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Version 0 carries no fields, so the members keep what they held.
    if (version == 0) return filer->filerStatus();
    // The record is read to its end; it takes what it read only when the
    // filer kept up.
    std::wstring code, description, surface;
    bool visible = true;
    ZcDbObjectId objectStyle, labelStyle, additional;
    filer->readString(code);
    filer->readString(description);
    filer->readBool(&visible);
    tqsc::readHardId(filer, objectStyle);
    tqsc::readHardId(filer, labelStyle);
    // Later fields are read only if the stored version has them: version 1 stops after the label
    // style, version 2 adds this id, version 3 the surface as well. Reading further would consume
    // data that follows the record.
    if (version >= 2) tqsc::readHardId(filer, additional);
    if (version >= 3) filer->readString(surface);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_code = code.c_str();
    m_description = description.c_str();
    m_visibility = visible;
    m_objectStyleId = objectStyle;
    m_labelStyleId = labelStyle;
    // A field the stored version lacks keeps its present value instead of being overwritten by the
    // empty local.
    if (version >= 2) m_labelStyleIdAdditional = additional;
    if (version >= 3) m_otherSurface = surface.c_str();
    return Zcad::eOk;
}

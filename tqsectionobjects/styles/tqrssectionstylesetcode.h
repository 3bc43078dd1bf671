#pragma once
// TqRsSectionStyleSetCode: one record of a section style set: a code and
// what objects of that code are shown with (object style, label style,
// additional label style, visibility, and the other surface a section is
// compared with). The set makes its records; each reaches the set's owner
// (or the set) for the read and write checks.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbdwgfiler.h"

class TqDbSectionStyleSet;

class TqRsSectionStyleSetCode : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    // Copies every field; the owner of the source comes along until the
    // set rebinds it.
    TqRsSectionStyleSetCode& operator=(const TqRsSectionStyleSetCode& other);
    ~TqRsSectionStyleSetCode() override;

    CString code() const;
    CString description() const;
    void setDescription(const CString& description);
    bool visibility() const;
    void setVisibility(bool visible);
    ZcDbObjectId objectStyleId() const;
    void setObjectStyleId(const ZcDbObjectId& id);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);
    ZcDbObjectId labelStyleIdAdditional() const;
    void setLabelStyleIdAdditional(const ZcDbObjectId& id);
    // The name of the surface a section of this code is compared with.
    CString blackSurface() const;
    void setOtherSurface(const CString& surface);

    // The set the record belongs to; null when its owner is no style set
    // (the record of a set embedded in a view belongs to the view).
    TqDbSectionStyleSet* ownerStyleSet() const;

    // Version 3: code, description, visibility, object and label style,
    // additional label style (from version 2), other surface (from 3).
    // Version 0 reads nothing more; a newer one answers eMakeMeProxy.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    friend class TqDbSectionStyleSet;
    TqRsSectionStyleSetCode(ZcDbObject* owner, const CString& code);
    TqRsSectionStyleSetCode(const TqRsSectionStyleSetCode& other);

    CString m_code;
    CString m_description;
    bool m_visibility = true;
    ZcDbObjectId m_objectStyleId;
    ZcDbObjectId m_labelStyleId;
    ZcDbObjectId m_labelStyleIdAdditional;
    CString m_otherSurface;
};

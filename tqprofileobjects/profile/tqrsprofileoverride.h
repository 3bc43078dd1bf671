#pragma once
// TqRsProfileOverride: how one profile is shown in one profile view: whether
// it is drawn there, and whether a style or a label set of its own replaces
// the profile's there. The profile keeps one per view, in the views' order.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"

class TqDbProfileStyle;

class TqRsProfileOverride : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsProfileOverride(ZcDbObject* owner = nullptr);
    TqRsProfileOverride(const TqRsProfileOverride& other);
    TqRsProfileOverride& operator=(const TqRsProfileOverride& other);
    ~TqRsProfileOverride() override;

    // The record's and its label set's owner.
    void setOwnerDbObject(ZcDbObject* owner) override;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    bool drawProfile() const;
    void setDrawProfile(bool draw);
    bool overrideStyle() const;
    void setOverrideStyle(bool use);
    bool overrideLabelSet() const;
    void setOverrideLabelSet(bool use);
    // The stored style id; for a null one, with an owner in a drawing, the
    // drawing's standard profile style.
    ZcDbObjectId styleId() const;
    void setStyleId(const ZcDbObjectId& id);
    // The stored style opened for read (the caller closes it); a failed open
    // is reported as fatal and answers null.
    TqDbProfileStyle* style() const;
    TqDbProfileLabelSet& labelSet();
    const TqDbProfileLabelSet& labelSet() const;

private:
    bool m_drawProfile = true;
    bool m_overrideStyle = false;
    bool m_overrideLabelSet = false;
    ZcDbObjectId m_styleId;
    TqDbProfileLabelSet m_labelSet;
};

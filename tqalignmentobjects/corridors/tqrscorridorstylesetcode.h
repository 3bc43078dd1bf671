#pragma once
// One entry of a plan corridor's style set: the code that strings or
// surface strips carry, its description, whether the records of the code
// are shown, and the style they are drawn with. Only the style set makes
// entries and changes their codes.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridorStyleSet;
class ZcDbDwgFiler;

class TqRsCorridorStyleSetCode : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    ~TqRsCorridorStyleSetCode() override;

    CString code() const;
    CString description() const;
    void setDescription(const CString& text);
    bool visibility() const;
    void setVisibility(bool visible);
    ZcDbObjectId objectStyleId() const;
    void setObjectStyleId(const ZcDbObjectId& id);
    // The set the entry belongs to when that set is its owner object (a
    // set in the drawing); null for the entries of a set a region embeds.
    TqDbCorridorStyleSet* ownerStyleSet() const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // A record cut short changes nothing.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqDbCorridorStyleSet;
    explicit TqRsCorridorStyleSetCode(ZcDbObject* owner = nullptr);
    TqRsCorridorStyleSetCode(const TqRsCorridorStyleSetCode& other);
    TqRsCorridorStyleSetCode& operator=(const TqRsCorridorStyleSetCode& other);

private:
    CString m_code;
    CString m_description;
    bool m_visibility = true;
    ZcDbObjectId m_objectStyleId;
};

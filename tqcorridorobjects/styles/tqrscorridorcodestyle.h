#pragma once
// TqRsCorridorCodeStyle: one row of a code style set: the code it stands
// for (compared without regard to letter case), its description, whether
// elements drawn through it show, and the object and label styles that draw
// and label them. Only the set makes, files and deletes rows; codes are
// given by the set's append and rename.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqDbCorridorCodeStyleSet;
class ZcDbDwgFiler;

class TqRsCorridorCodeStyle : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqRsCorridorCodeStyle(const TqRsCorridorCodeStyle& other);
    TqRsCorridorCodeStyle& operator=(const TqRsCorridorCodeStyle& other);

    // The set the row belongs to; null when its owner is no set.
    TqDbCorridorCodeStyleSet* ownerStyleSet() const;

    // A row of a set is checked as the set is: by the object that embeds
    // the set, else by the set. The fixed entries stay the set's own, and
    // the host's checks of the set are not the set's forwarding ones.
    void assertReadEnabled() const override;
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) override;

    CString code() const;
    CString description() const;
    void setDescription(const CString& description);
    bool visibility() const;
    void setVisibility(bool visible);
    ZcDbObjectId objectStyleId() const;
    void setObjectStyleId(const ZcDbObjectId& id);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);

protected:
    friend class TqDbCorridorCodeStyleSet;

    explicit TqRsCorridorCodeStyle(const CString& code = CString(), ZcDbObject* owner = nullptr);
    ~TqRsCorridorCodeStyle() override;

    void setCode(const CString& code);
    // Version 1; a newer version answers eMakeMeProxy. The row changes only
    // when every field reads.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    CString m_code;
    CString m_description;
    bool m_visibility = true;
    ZcDbObjectId m_objectStyleId;
    ZcDbObjectId m_labelStyleId;
};

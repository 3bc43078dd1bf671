#pragma once
// TqDbProfileLabelSet: the label generators a profile (or one of its view
// overrides) carries. Embedded in its owner, every read and write check goes
// to the owner. The generators themselves come with the profile labels; for
// now the set is filed empty, and a drawing whose set holds generators is
// refused rather than read out of step.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabelset.h"

class TqDbProfileLabelSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileLabelSet, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbProfileLabelSet();
    TqDbProfileLabelSet(const TqDbProfileLabelSet& other);
    TqDbProfileLabelSet& operator=(const TqDbProfileLabelSet& other);
    ~TqDbProfileLabelSet() override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    virtual void assertReadEnabled() const;
    virtual void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    virtual void setOwnerDbObject(ZcDbObject* owner);
    // The owner, else the set itself.
    ZcDbObject* ownerDbObject() const;

    int count() const;

private:
    ZcDbObject* m_owner = nullptr;
};

#pragma once
// TqDbProfileStationDataSet: the columns of values by station that a profile
// carries. Embedded in its owner, every read and write check goes to the
// owner. The records themselves come with the station data; for now the set
// is filed empty, and a drawing whose set holds records is refused rather
// than read out of step.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"

class TqDbProfileStationDataSet : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileStationDataSet, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbProfileStationDataSet();
    TqDbProfileStationDataSet(const TqDbProfileStationDataSet& other);
    TqDbProfileStationDataSet& operator=(const TqDbProfileStationDataSet& other);
    ~TqDbProfileStationDataSet() override;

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

#pragma once
// TqDbProfileStationDataSet: the columns of values by station that a profile
// carries; embedded, its checks go to its owner.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfembeddedset.h"
#include "tqstyles/tqdbstyleobject.h"

class TqDbProfileStationDataSet : public TqPfEmbeddedSet<TqDbStyleObject> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileStationDataSet, TqBsAppNameChange);

    TqDbProfileStationDataSet();
    TqDbProfileStationDataSet(const TqDbProfileStationDataSet& other);
    TqDbProfileStationDataSet& operator=(const TqDbProfileStationDataSet& other);
    ~TqDbProfileStationDataSet() override;
};

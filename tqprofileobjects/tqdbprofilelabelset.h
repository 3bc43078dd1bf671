#pragma once
// TqDbProfileLabelSet: the label generators a profile (or one of its view
// overrides) carries; embedded, its checks go to its owner.
#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfembeddedset.h"
#include "tqstyles/tqdblabelset.h"

class TqDbProfileLabelSet : public TqPfEmbeddedSet<TqDbLabelSet> {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileLabelSet, TqBsAppNameChange);

    TqDbProfileLabelSet();
    TqDbProfileLabelSet(const TqDbProfileLabelSet& other);
    TqDbProfileLabelSet& operator=(const TqDbProfileLabelSet& other);
    ~TqDbProfileLabelSet() override;
};

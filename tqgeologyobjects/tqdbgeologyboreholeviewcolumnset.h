#pragma once
// The set of columns a borehole column view draws.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabelset.h"

class TqDbGeologyBoreholeViewColumnSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnSet, TqBsAppNameCallback);

    TqDbGeologyBoreholeViewColumnSet();
    ~TqDbGeologyBoreholeViewColumnSet() override;
};

#pragma once
// A borehole (geological working) with its layers, aquifer observations, probes and sounding data.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"

class TqDbGeologyBorehole : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBorehole, TqBsAppNameCallback);

    TqDbGeologyBorehole();
    ~TqDbGeologyBorehole() override;
};

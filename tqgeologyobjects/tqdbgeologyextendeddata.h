#pragma once
// The geology extended data that link a site to a sample object (a geological sample line, an
// alignment or a cross-section sample line). The class is registered under its name, so that
// drawings keep objects of it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"

class TqDbGeologyExtendedData : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyExtendedData, TqBsAppNameCallback);

    TqDbGeologyExtendedData();
    ~TqDbGeologyExtendedData() override;
};

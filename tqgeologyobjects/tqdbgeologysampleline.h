#pragma once
// A geological sample line: the plan line through boreholes along which a geological section is
// cut. The class is registered under its name, so that drawings keep objects of it; it files its
// base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"

class TqDbGeologySampleLine : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySampleLine, TqBsAppNameCallback);

    TqDbGeologySampleLine();
    ~TqDbGeologySampleLine() override;
};

#pragma once
// An aquifer of a site.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"

class TqDbGeologyAquifer : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyAquifer, TqBsAppNameCallback);

    TqDbGeologyAquifer();
    ~TqDbGeologyAquifer() override;
};

#pragma once
// An engineering-geological element of a site, with its soil classes and geological index.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"

class TqDbGeologyElement : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyElement, TqBsAppNameCallback);

    TqDbGeologyElement();
    ~TqDbGeologyElement() override;
};

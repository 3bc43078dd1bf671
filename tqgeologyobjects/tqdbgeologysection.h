#pragma once
// A geological section: the layers of the geology model cut along a sample object.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"

class TqDbGeologySection : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySection, TqBsAppNameCallback);

    TqDbGeologySection();
    ~TqDbGeologySection() override;
};

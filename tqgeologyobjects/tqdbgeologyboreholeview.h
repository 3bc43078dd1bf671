#pragma once
// A borehole column view: a borehole drawn as a column of its layers.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"

class TqDbGeologyBoreholeView : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeView, TqBsAppNameCallback);

    TqDbGeologyBoreholeView();
    ~TqDbGeologyBoreholeView() override;
};

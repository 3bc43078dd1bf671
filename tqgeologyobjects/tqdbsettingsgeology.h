#pragma once
// The geology settings of a drawing: layers, tooltips and value formats of geology objects.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbsettings.h"

class TqDbSettingsGeology : public TqDbSettings {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSettingsGeology, TqBsAppNameCallback);

    TqDbSettingsGeology();
    ~TqDbSettingsGeology() override;
};

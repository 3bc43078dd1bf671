#pragma once
// The column style of probes in borehole column views.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"

class TqDbGeologyBoreholeViewColumnStyleProbe : public TqDbGeologyBoreholeViewColumnStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleProbe, TqBsAppNameCallback);

    TqDbGeologyBoreholeViewColumnStyleProbe();
    ~TqDbGeologyBoreholeViewColumnStyleProbe() override;
};

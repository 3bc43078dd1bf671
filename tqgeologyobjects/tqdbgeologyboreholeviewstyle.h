#pragma once
// The style of borehole column views: their title.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologyBoreholeViewStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewStyle, TqBsAppNameCallback);

    TqDbGeologyBoreholeViewStyle();
    ~TqDbGeologyBoreholeViewStyle() override;
};

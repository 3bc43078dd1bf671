#pragma once
// The base of the column styles of borehole column views: the column's frame.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologyBoreholeViewColumnStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyle, TqBsAppNameCallback);

    TqDbGeologyBoreholeViewColumnStyle();
    ~TqDbGeologyBoreholeViewColumnStyle() override;
};

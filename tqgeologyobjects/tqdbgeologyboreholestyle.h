#pragma once
// The style of boreholes: their marker in plan and their column in 3D.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologyBoreholeStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeStyle, TqBsAppNameCallback);

    TqDbGeologyBoreholeStyle();
    ~TqDbGeologyBoreholeStyle() override;
};

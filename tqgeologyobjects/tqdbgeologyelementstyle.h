#pragma once
// The style of engineering-geological elements: where their hatch, background and 3D colours come
// from. The class is registered under its name, so that drawings keep objects of it; it files its
// base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologyElementStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyElementStyle, TqBsAppNameCallback);

    TqDbGeologyElementStyle();
    ~TqDbGeologyElementStyle() override;
};

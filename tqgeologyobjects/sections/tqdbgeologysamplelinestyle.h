#pragma once
// The style of geological sample lines.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologySampleLineStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySampleLineStyle, TqBsAppNameCallback);

    TqDbGeologySampleLineStyle();
    ~TqDbGeologySampleLineStyle() override;
};

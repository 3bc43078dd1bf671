#pragma once
// The style of geological sections, with the label styles of boreholes and element labels.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologySectionStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionStyle, TqBsAppNameCallback);

    TqDbGeologySectionStyle();
    ~TqDbGeologySectionStyle() override;
};

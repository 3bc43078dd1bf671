#pragma once
// The style of geological section views: grid, axes and title.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologySectionViewStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionViewStyle, TqBsAppNameCallback);

    TqDbGeologySectionViewStyle();
    ~TqDbGeologySectionViewStyle() override;
};

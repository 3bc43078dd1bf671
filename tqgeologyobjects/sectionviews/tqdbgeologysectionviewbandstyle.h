#pragma once
// The base of the band styles of geological section views.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbGeologySectionViewBandStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionViewBandStyle, TqBsAppNameCallback);

    TqDbGeologySectionViewBandStyle();
    ~TqDbGeologySectionViewBandStyle() override;
};

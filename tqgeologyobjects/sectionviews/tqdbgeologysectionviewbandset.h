#pragma once
// The bands of borehole data above and below a geological section view.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabelset.h"

class TqDbGeologySectionViewBandSet : public TqDbLabelSet {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionViewBandSet, TqBsAppNameCallback);

    TqDbGeologySectionViewBandSet();
    ~TqDbGeologySectionViewBandSet() override;
};

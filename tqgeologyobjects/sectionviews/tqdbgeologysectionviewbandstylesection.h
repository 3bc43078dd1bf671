#pragma once
// The band style of section data in geological section views.
// The class is registered under its name, so that drawings keep objects of
// it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstyle.h"

class TqDbGeologySectionViewBandStyleSection : public TqDbGeologySectionViewBandStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySectionViewBandStyleSection, TqBsAppNameCallback);

    TqDbGeologySectionViewBandStyleSection();
    ~TqDbGeologySectionViewBandStyleSection() override;
};

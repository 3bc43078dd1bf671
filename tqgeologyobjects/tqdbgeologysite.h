#pragma once
// A geology site: the survey area whose elements, aquifers, boreholes, sample lines and extended
// data it lists, with its report data and geology model. The class is registered under its name, so
// that drawings keep objects of it; it files its base part only so far.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"

class TqDbGeologySite : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologySite, TqBsAppNameCallback);

    TqDbGeologySite();
    ~TqDbGeologySite() override;
};

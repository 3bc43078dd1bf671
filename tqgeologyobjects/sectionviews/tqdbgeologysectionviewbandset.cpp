#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionViewBandSet, L"TqDbLabelSet", 0,
                     L"TQDBGEOLOGYSECTIONVIEWBANDSET",
                     {TqGo::kModuleName, L"Набор полосок окна разреза", TqGo::kFillerTabsBlank})

TqDbGeologySectionViewBandSet::TqDbGeologySectionViewBandSet() = default;

TqDbGeologySectionViewBandSet::~TqDbGeologySectionViewBandSet() = default;

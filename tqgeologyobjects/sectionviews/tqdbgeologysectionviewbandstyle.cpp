#include "tqgeologyobjects/tqdbgeologysectionviewbandstyle.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionViewBandStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYSECTIONVIEWBANDSTYLE",
                     {TqGo::kModuleName, L"Базовый стиль полоски", TqGo::kFillerTabsBlank})

TqDbGeologySectionViewBandStyle::TqDbGeologySectionViewBandStyle() = default;

TqDbGeologySectionViewBandStyle::~TqDbGeologySectionViewBandStyle() = default;

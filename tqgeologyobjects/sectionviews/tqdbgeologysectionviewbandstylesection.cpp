#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionViewBandStyleSection, L"TqDbGeologySectionViewBandStyle", 0,
                     L"TQDBGEOLOGYSECTIONVIEWBANDSTYLESECTION",
                     {TqGo::kModuleName, L"Стиль полоски данных разреза", TqGo::kFillerTabsBlank})

TqDbGeologySectionViewBandStyleSection::TqDbGeologySectionViewBandStyleSection() = default;

TqDbGeologySectionViewBandStyleSection::~TqDbGeologySectionViewBandStyleSection() = default;

#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionViewStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYSECTIONVIEWSTYLE",
                     {TqGo::kModuleName, L"Стиль окна разреза", TqGo::kFillerTabsBlank})

TqDbGeologySectionViewStyle::TqDbGeologySectionViewStyle() = default;

TqDbGeologySectionViewStyle::~TqDbGeologySectionViewStyle() = default;

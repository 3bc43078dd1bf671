#include "tqgeologyobjects/tqdbgeologysectionstyle.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionStyle, L"TqDbObjectStyle", 0, L"TQDBGEOLOGYSECTIONSTYLE",
                     {TqGo::kModuleName, L"Стиль разреза", TqGo::kFillerTabsBlank})

TqDbGeologySectionStyle::TqDbGeologySectionStyle() = default;

TqDbGeologySectionStyle::~TqDbGeologySectionStyle() = default;

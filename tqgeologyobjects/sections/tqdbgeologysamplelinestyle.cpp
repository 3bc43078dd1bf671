#include "tqgeologyobjects/tqdbgeologysamplelinestyle.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySampleLineStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYSAMPLELINESTYLE",
                     {TqGo::kModuleName, L"Стиль линии геологического разреза",
                      TqGo::kFillerTabsBlank})

TqDbGeologySampleLineStyle::TqDbGeologySampleLineStyle() = default;

TqDbGeologySampleLineStyle::~TqDbGeologySampleLineStyle() = default;

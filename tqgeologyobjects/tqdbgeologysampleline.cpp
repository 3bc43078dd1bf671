/*
 * Registers the geological sample line class, derived from TqDbStyleEntity; it passes kFillerTabs
 * where most sibling classes pass kFillerTabsBlank.
 */
#include "tqgeologyobjects/tqdbgeologysampleline.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySampleLine, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYSAMPLELINE",
                     {TqGo::kModuleName, L"Линия геологического разреза", TqGo::kFillerTabs})

TqDbGeologySampleLine::TqDbGeologySampleLine() = default;

TqDbGeologySampleLine::~TqDbGeologySampleLine() = default;

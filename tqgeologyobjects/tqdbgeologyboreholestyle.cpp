/*
 * Registers the borehole style class, derived from TqDbObjectStyle, with its Russian display
 * title; construction and destruction add no steps.
 */
#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeStyle, L"TqDbObjectStyle", 0, L"TQDBGEOLOGYBOREHOLESTYLE",
                     {TqGo::kModuleName, L"Стиль выработки", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeStyle::TqDbGeologyBoreholeStyle() = default;

TqDbGeologyBoreholeStyle::~TqDbGeologyBoreholeStyle() = default;

/*
 * Registers the style class of the borehole column view, derived from TqDbObjectStyle, with its
 * Russian display title; construction adds nothing.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWSTYLE",
                     {TqGo::kModuleName, L"Стиль окна колонки", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewStyle::TqDbGeologyBoreholeViewStyle() = default;

TqDbGeologyBoreholeViewStyle::~TqDbGeologyBoreholeViewStyle() = default;

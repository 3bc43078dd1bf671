/*
 * Registers the geological element style class, derived from TqDbObjectStyle, with its Russian
 * display title; construction adds no steps.
 */
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyElementStyle, L"TqDbObjectStyle", 0, L"TQDBGEOLOGYELEMENTSTYLE",
                     {TqGo::kModuleName, L"Стиль ИГЭ", TqGo::kFillerTabsBlank})

TqDbGeologyElementStyle::TqDbGeologyElementStyle() = default;

TqDbGeologyElementStyle::~TqDbGeologyElementStyle() = default;

/*
 * Registers the geological element class, derived from TqDbStyleEntity, with its Russian
 * abbreviation as the display title.
 */
#include "tqgeologyobjects/tqdbgeologyelement.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyElement, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYELEMENT",
                     {TqGo::kModuleName, L"ИГЭ", TqGo::kFillerTabsBlank})

TqDbGeologyElement::TqDbGeologyElement() = default;

TqDbGeologyElement::~TqDbGeologyElement() = default;

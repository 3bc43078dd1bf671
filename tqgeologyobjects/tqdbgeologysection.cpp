/*
 * Registers the geological section class, derived from TqDbStyleEntity, with its Russian display
 * title; construction adds nothing.
 */
#include "tqgeologyobjects/tqdbgeologysection.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySection, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYSECTION",
                     {TqGo::kModuleName, L"Разрез", TqGo::kFillerTabsBlank})

TqDbGeologySection::TqDbGeologySection() = default;

TqDbGeologySection::~TqDbGeologySection() = default;

/*
 * Registers the borehole class, derived from TqDbStyleEntity, with its Russian display title;
 * construction and destruction add nothing.
 */
#include "tqgeologyobjects/tqdbgeologyborehole.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBorehole, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYBOREHOLE",
                     {TqGo::kModuleName, L"Выработка", TqGo::kFillerTabsBlank})

TqDbGeologyBorehole::TqDbGeologyBorehole() = default;

TqDbGeologyBorehole::~TqDbGeologyBorehole() = default;

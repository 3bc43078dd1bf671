#include "tqgeologyobjects/tqdbgeologyextendeddata.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyExtendedData, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYEXTENDEDDATA",
                     {TqGo::kModuleName, L"Геологические данные", TqGo::kFillerTabsBlank})

TqDbGeologyExtendedData::TqDbGeologyExtendedData() = default;

TqDbGeologyExtendedData::~TqDbGeologyExtendedData() = default;

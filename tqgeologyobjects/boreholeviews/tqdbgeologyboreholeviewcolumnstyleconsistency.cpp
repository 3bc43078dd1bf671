#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleconsistency.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleConsistency,
                     L"TqDbGeologyBoreholeViewColumnStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLECONSISTENCY",
                     {TqGo::kModuleName, L"Стиль колонки консистенции", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleConsistency::TqDbGeologyBoreholeViewColumnStyleConsistency() =
    default;

TqDbGeologyBoreholeViewColumnStyleConsistency::~TqDbGeologyBoreholeViewColumnStyleConsistency() =
    default;

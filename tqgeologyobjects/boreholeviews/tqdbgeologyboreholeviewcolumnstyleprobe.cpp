#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleprobe.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleProbe, L"TqDbGeologyBoreholeViewColumnStyle",
                     0, L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEPROBE",
                     {TqGo::kModuleName, L"Стиль колонки проб", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleProbe::TqDbGeologyBoreholeViewColumnStyleProbe() = default;

TqDbGeologyBoreholeViewColumnStyleProbe::~TqDbGeologyBoreholeViewColumnStyleProbe() = default;

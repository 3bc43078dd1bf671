#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleaquifer.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleAquifer,
                     L"TqDbGeologyBoreholeViewColumnStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEAQUIFER",
                     {TqGo::kModuleName, L"Стиль колонки водоносного горизонта",
                      TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleAquifer::TqDbGeologyBoreholeViewColumnStyleAquifer() = default;

TqDbGeologyBoreholeViewColumnStyleAquifer::~TqDbGeologyBoreholeViewColumnStyleAquifer() = default;

#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleElement,
                     L"TqDbGeologyBoreholeViewColumnStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEELEMENT",
                     {TqGo::kModuleName, L"Стиль колонки ИГЭ", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleElement::TqDbGeologyBoreholeViewColumnStyleElement() = default;

TqDbGeologyBoreholeViewColumnStyleElement::~TqDbGeologyBoreholeViewColumnStyleElement() = default;

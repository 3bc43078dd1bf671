/*
 * Registers the base column style class, itself derived from TqDbObjectStyle, with a Russian title
 * that calls it the base style of a column.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyle, L"TqDbObjectStyle", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLE",
                     {TqGo::kModuleName, L"Базовый стиль колонки", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyle::TqDbGeologyBoreholeViewColumnStyle() = default;

TqDbGeologyBoreholeViewColumnStyle::~TqDbGeologyBoreholeViewColumnStyle() = default;

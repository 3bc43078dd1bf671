#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstylegraph.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnStyleGraph, L"TqDbGeologyBoreholeViewColumnStyle",
                     0, L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLEGRAPH",
                     {TqGo::kModuleName, L"Стиль колонки графика горизонта",
                      TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnStyleGraph::TqDbGeologyBoreholeViewColumnStyleGraph() = default;

TqDbGeologyBoreholeViewColumnStyleGraph::~TqDbGeologyBoreholeViewColumnStyleGraph() = default;

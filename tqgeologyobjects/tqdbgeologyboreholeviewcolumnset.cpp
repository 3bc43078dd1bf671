/*
 * Registers the column set class of the borehole column view, derived from TqDbLabelSet rather
 * than from a style class, with its Russian title.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeViewColumnSet, L"TqDbLabelSet", 0,
                     L"TQDBGEOLOGYBOREHOLEVIEWCOLUMNSET",
                     {TqGo::kModuleName, L"Набор колонок окна колонки", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeViewColumnSet::TqDbGeologyBoreholeViewColumnSet() = default;

TqDbGeologyBoreholeViewColumnSet::~TqDbGeologyBoreholeViewColumnSet() = default;

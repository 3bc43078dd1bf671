/*
 * Registers the borehole column view class, derived from TqDbStyleEntity, with its Russian display
 * title; construction and destruction add nothing.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeView, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYBOREHOLEVIEW",
                     {TqGo::kModuleName, L"Колонка", TqGo::kFillerTabsBlank})

TqDbGeologyBoreholeView::TqDbGeologyBoreholeView() = default;

TqDbGeologyBoreholeView::~TqDbGeologyBoreholeView() = default;

/*
 * Registers the site class, derived from TqDbStyleObject and not from TqDbStyleEntity as boreholes
 * are.
 */
#include "tqgeologyobjects/tqdbgeologysite.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySite, L"TqDbStyleObject", 0, L"TQDBGEOLOGYSITE",
                     {TqGo::kModuleName, L"Площадка", TqGo::kFillerTabs})

TqDbGeologySite::TqDbGeologySite() = default;

TqDbGeologySite::~TqDbGeologySite() = default;

/*
 * Registers the aquifer class, derived from TqDbStyleObject, under TQDBGEOLOGYWATERLAYER, a string
 * that says water layer, not aquifer.
 */
#include "tqgeologyobjects/tqdbgeologyaquifer.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyAquifer, L"TqDbStyleObject", 0, L"TQDBGEOLOGYWATERLAYER",
                     {TqGo::kModuleName, L"Водоносный горизонт", TqGo::kFillerTabsBlank})

TqDbGeologyAquifer::TqDbGeologyAquifer() = default;

TqDbGeologyAquifer::~TqDbGeologyAquifer() = default;

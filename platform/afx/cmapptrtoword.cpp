/*
 * Supplies this map's run-time class, with CObject named as its base.
 */
#include "afx/cmapptrtoword.h"

IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)

/*
 * Supplies this text-keyed map's run-time class, with CObject as base.
 */
#include "afx/cmapstringtoptr.h"

IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)

/*
 * Supplies the run-time class of the pointer map, with CObject as base.
 */
#include "afx/cmapptrtoptr.h"

IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)

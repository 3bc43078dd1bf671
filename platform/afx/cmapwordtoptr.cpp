/*
 * Supplies this word-keyed map's run-time class, with CObject as base.
 */
#include "afx/cmapwordtoptr.h"

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)

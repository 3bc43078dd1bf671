/*
 * Supplies the run-time class data for CUIntArray, with CObject as base.
 */
#include "afx/cuintarray.h"

IMPLEMENT_DYNAMIC(CUIntArray, CObject)

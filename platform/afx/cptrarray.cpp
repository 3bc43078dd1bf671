/*
 * Supplies the runtime class information that CPtrArray's DECLARE_DYNAMIC promises.
 */
#include "afx/cptrarray.h"

IMPLEMENT_DYNAMIC(CPtrArray, CObject)

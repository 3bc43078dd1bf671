/*
 * Supplies the runtime class information that CPtrList's DECLARE_DYNAMIC promises.
 */
#include "afx/cptrlist.h"

IMPLEMENT_DYNAMIC(CPtrList, CObject)

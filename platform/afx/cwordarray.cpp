/*
 * Supplies the out-of-line serialization definitions that DECLARE_SERIAL in the class requires.
 */
#include "afx/cwordarray.h"

// Names CObject as base, passing over the direct base CArray<WORD, WORD>.
IMPLEMENT_SERIAL(CWordArray, CObject, 1)

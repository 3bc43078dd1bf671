/*
 * Supplies CByteArray's runtime class for archiving, with schema number 1.
 */
#include "afx/cbytearray.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 1)

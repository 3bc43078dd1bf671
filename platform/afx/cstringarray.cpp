/*
 * Registers CStringArray as serialisable, with schema 1 and a factory.
 */
#include "afx/cstringarray.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 1)

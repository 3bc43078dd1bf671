/*
 * Registers CStringList as serialisable, with schema 1 and a factory.
 */
#include "afx/cstringlist.h"

IMPLEMENT_SERIAL(CStringList, CObject, 1)

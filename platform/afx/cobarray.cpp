/*
 * Supplies the run-time class and archive support of CObArray, schema 1.
 */
#include "afx/cobarray.h"

IMPLEMENT_SERIAL(CObArray, CObject, 1)

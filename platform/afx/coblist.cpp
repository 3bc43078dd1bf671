/*
 * Supplies the run-time class and archive support of CObList, schema 1.
 */
#include "afx/coblist.h"

IMPLEMENT_SERIAL(CObList, CObject, 1)

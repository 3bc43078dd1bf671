/*
 * Supplies the run-time class and archive support, under schema number 1.
 */
#include "afx/cmapstringtoob.h"

IMPLEMENT_SERIAL(CMapStringToOb, CObject, 1)

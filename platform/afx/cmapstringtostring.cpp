/*
 * Supplies the run-time class and archive support, under schema number 1.
 */
#include "afx/cmapstringtostring.h"

IMPLEMENT_SERIAL(CMapStringToString, CObject, 1)

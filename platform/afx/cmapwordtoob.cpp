/*
 * Supplies the run-time class and archive support, under schema number 1.
 */
#include "afx/cmapwordtoob.h"

IMPLEMENT_SERIAL(CMapWordToOb, CObject, 1)

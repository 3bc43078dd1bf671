/*
 * Supplies the run-time class that lets the DWORD array be serialized, with schema 1.
 */
#include "afx/cdwordarray.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 1)

#pragma once
// The geology module's helpers over the host's drawing, and the texts and
// number forms its objects show.
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"

// Every entity of the current drawing with the DXF name, in all spaces, in
// the host's selection order; empty when nothing is found.
ZcDbObjectIdArray selectGeologyByDxf(const wchar_t* dxfName);

// The texts of the working kinds (0 to 37), the consistencies (0 to 6) and
// the sample kinds (0 to 2); "Неизвестно" for any other code.
CString tqgoBoreholeTypeString(int type);
CString tqgoConsistencyTypeString(int type);
CString tqgoProbeTypeString(int type);

// Numbers as the geology objects show them: the prompt form (the text
// offered for editing) with a nonzero flag, the display form with 0. The
// drawing's geology settings keep no formats yet: the kinds' default
// formats serve.
CString tqgoDistanceToString(double value, int prompt);
CString tqgoCoordinateToString(double value, int prompt);
CString tqgoElevationToString(double value, int prompt);

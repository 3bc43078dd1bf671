#pragma once
// The host's demonstration of the utility module's conversions, in the
// objects demonstration library (which links the utility module).
#include "host/demokit/dozuvdemotable.h"

// Arguments: a range text, a number, a colour text and an angle in decimal
// degrees. Reports how the utility module reads and writes each, and, under
// a document lock, adds the layer "Преобразования" in that colour, the text
// styles "ESKD1" and "ГОСТ 2.304" and two texts written with them. The
// number of entities added; -1 (nothing added) for bad arguments.
DOZUV_DEMO_ENTRY(dozuvConversionsDemo);

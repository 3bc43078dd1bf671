#pragma once
// The host's demonstration of multiline text: its lines, its drawing into
// the objects module's recorder and its explosion into single-line texts.
#include "host/demokit/dozuvdemotable.h"

// Arguments: the insertion point "x,y", the text height, the reference width
// (0: no wrapping) and the contents with their format codes. Adds the
// multiline text to the current space and, below it in colour 1, the
// single-line texts it explodes into; reports its lines, sizes and what the
// recorder captured of it. The number of entities added; -1 for bad
// arguments.
DOZUV_DEMO_ENTRY(dozuvMTextDemo);

#pragma once
// The host's demonstration of the objects module's grip glyphs, in the
// objects demonstration library.
#include "host/demokit/dozuvdemotable.h"

// Glyphs 0 to 11, each drawn hot at its own place along a row with the
// direction (0.6, 0.8), captured by the recording context and added to
// model space with a label. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvGripsDemo);

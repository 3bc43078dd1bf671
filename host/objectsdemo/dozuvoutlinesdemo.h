#pragma once
// The host's demonstration of the utility module's outline services, in the
// objects demonstration library (which links the utility module).
#include "host/demokit/dozuvdemotable.h"

// A star-shaped contour shaded with copies of a small tree block; a zigzag
// clipped by a rectangle, its inside runs green and its outside runs red; a
// closed region found by the host's boundary command among crossing lines;
// the frame of a text widened by margins; and cross markers at the contour's
// vertices, counted as temporary vectors. The number of entities added;
// -1 on failure.
DOZUV_DEMO_ENTRY(dozuvOutlinesDemo);

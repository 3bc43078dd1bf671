#pragma once
// The host's demonstration of the objects module's survey points and
// railway switches: points with each marker kind, a leader and a turned
// description block, and switches of two and four arms.
#include "host/demokit/dozuvdemotable.h"

// Adds the points and switches to the drawing's model space. The number of
// entities added; -1 (nothing added) on failure.
DOZUV_DEMO_ENTRY(dozuvSurveyDemo);

#pragma once
// The host's demonstration of the objects module's plan-geometry curves: the
// 3D polyline with arcs placed in a drawing, with the grips and the dynamic
// dimensions a person sees while hovering over them.
#include "host/demokit/dozuvdemotable.h"

// Adds the demonstration curves, their grip glyphs and hover dimensions to
// the drawing's model space. The number of entities added; -1 (nothing
// added) on failure.
DOZUV_DEMO_ENTRY(dozuvPlanGeometryDemo);

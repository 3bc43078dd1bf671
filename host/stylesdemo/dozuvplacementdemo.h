#pragma once
// The host's demonstrations of label placement and curved label text, in the
// style module's demonstration library.
#include "host/demokit/dozuvdemotable.h"

// A polyline of two straights and a quarter circle with three small views
// beside it (a profile, a section and a geological section), and a label
// location of each of the sixteen placement kinds marked on them: a circle,
// a tick along the placement's direction and the kind's number. The kinds
// the object modules convert go through stand-in converters registered for
// the demonstration only and taken back afterwards. Every kind's location
// and direction, a dragged grip and an erased entity go to the report. The
// number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvPlacementsDemo);

// Label texts along curves, recorded as the label drawing records them and
// added to model space: one- and two-line texts with square-ended and
// round-ended bands along a polyline with arcs, a text running on straight
// past the curve's end, a text against the curve's direction, and a text
// whose anchor no copy of the curve reaches, framed straight. The number of
// entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvCurvedTextDemo);

#pragma once
// The host's demonstration of the label components other than texts (lines,
// blocks and leaders), in the style module's demonstration library.
#include "host/demokit/dozuvdemotable.h"

// A label sheet along a polyline: at every vertex a tick and a base line
// anchored to it, a sign block repeated three times in a row on the base
// line with the vertex's number above it; beside each vertex a leader whose
// arrow points at the vertex, its shelf as long as the widest of the two
// texts hanging on it, drawn to the left or the right by where the leader
// runs (the texts swap ends with it). Recorded as the label drawing records
// it and added to model space with the polyline; each label's points go to
// the report. The number of entities added; -1 on failure.
DOZUV_DEMO_ENTRY(dozuvLabelComponentsDemo);

#pragma once
// TqMathematicsNative: the numeric library under the mathematics module.
//
// Conventions every routine keeps:
// - C linkage; every argument by pointer (a point is two or three separate
//   doubles); an int result, 0 for success and a positive code for "no
//   answer"; a negative code only with a complete answer.
// - The caller owns every buffer and passes its capacity; a routine never
//   writes past it.
// - No exception crosses the C boundary: each routine catches internally and
//   answers a failure code.
// Each family of routines declares itself in its own header, included here.

#include "tqmathematicsnative/tqnativearcs.h"
#include "tqmathematicsnative/tqnativesurface.h"
#include "tqmathematicsnative/tqnativespiral.h"
#include "tqmathematicsnative/tqnativebiclothoid.h"
#include "tqmathematicsnative/tqnativetransitions.h"
#include "tqmathematicsnative/tqnativeservice.h"
#include "tqmathematicsnative/tqnativealignment.h"
#include "tqmathematicsnative/tqnativegrade.h"
#include "tqmathematicsnative/tqnativegeology.h"
#include "tqmathematicsnative/tqnativegeologyedit.h"
#include "tqmathematicsnative/tqnativegradefootprint.h"
#include "tqmathematicsnative/tqnativeslope.h"

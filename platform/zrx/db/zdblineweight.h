#pragma once
// The host's lineweights as numbers: which values an entity or a layer may
// carry, and the standard weight nearest to any other number (a weight read
// from millimetres, typed, or stored by an older program).
#include "zrx/db/zdbenums.h"

// True for the standard weights (0 to 211 hundredths of a millimetre, kLnWt…)
// and for ByLayer, ByBlock and Default (-1, -2, -3).
bool zcdbIsValidLineWeight(int weight);
// The weight itself when it is valid; else the standard weight nearest to it
// (a number halfway between two goes to the heavier), with anything below 0
// taken as 0 and anything above 211 as 211.
ZcDb::LineWeight zcdbGetNearestLineWeight(int weight);

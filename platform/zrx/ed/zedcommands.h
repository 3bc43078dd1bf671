#pragma once
// Commands called from a module, synchronously: the arguments answer the
// command's prompts one by one. The host's own commands that modules call
// this way are built in here ("-BOUNDARY").
#include "zrx/db/zdbresbuf.h"

// Arguments as (type, value) pairs ended by RTNONE: RTSTR a text (an empty
// text is Enter), RTPICKS a selection set (ads_name), RTENAME an entity,
// RTPOINT or RT3DPOINT a point (const double*, UCS), RTREAL a number,
// RTSHORT a whole number. The first argument names the command. RTNORM when
// the command ran to its end with the arguments it was given, RTERROR for an
// unknown command or an argument its prompt does not take (the command then
// ends at that argument).
int zcedCommandS(int rtype, ...);
// The same with the arguments as a list.
int zcedCmdS(const resbuf* args);

// The host's "-BOUNDARY": options "_A" (advanced) with "_O" object type
// ("_P" polyline) and "_B" boundary set ("_N" new: entities until an empty
// text); an empty text leaves the options. Then each pick point makes the
// smallest closed region around it from the lines, arcs, circles and
// lightweight polylines of the set (without a set, of the current space) a
// closed lightweight polyline in the current space; a point in no closed
// region makes nothing. An empty text ends the command.
int zcedBoundaryCommand(const resbuf* args);

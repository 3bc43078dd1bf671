#pragma once
// The host's demonstration of the style module's typed values, in a library
// that links the style module.
#include <string>
#include <vector>

// Arguments: a kind ("integer", "text", "number", "distance", "elevation",
// "area", "volume", "mass", "time", "paper", "grade", "angle", "direction",
// "coordinate", "station"), a format string, then values in the kind's base unit
// (radians for angles and directions) to show, or, with `read` set, texts to
// read back. Reports the canonical format string and one line per value.
// 0, or -1 for an unknown kind or a format string the kind rejects.
extern "C" int dozuvValuesDemo(const std::vector<std::wstring>* args,
                               std::vector<std::wstring>* report, int read);

// Arguments: a start station, the alignment's length, "up" or "down", the
// user's equations of unit 100 as "N1,L1,N2,L2" joined by ";" ("-" for
// none), then lengths along the alignment. Reports the equations with the
// implicit ones that close the gaps, and for each length its station text,
// its prompt and the length that prompt reads back to. 0, or -1 for bad
// arguments or an equation that does not fit.
extern "C" int dozuvStationsDemo(const std::vector<std::wstring>* args,
                                 std::vector<std::wstring>* report);

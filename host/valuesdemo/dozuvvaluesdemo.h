#pragma once
// The host's demonstrations of the style module's typed values, in a library
// that links the style module. They need no drawing.
#include "host/demokit/dozuvdemotable.h"

// VALUE and VALUEREAD. Arguments: a kind ("integer", "text", "number",
// "distance", "elevation", "area", "volume", "mass", "time", "paper", "grade",
// "angle", "direction", "coordinate", "station"), a format string, then
// values in the kind's base unit (radians for angles and directions) to
// show, or, to read back, texts. Reports the canonical format string and one
// line per value. 0, or -1 for an unknown kind or a format string the kind
// rejects.
DOZUV_DEMO_ENTRY(dozuvValuesDemo);
DOZUV_DEMO_ENTRY(dozuvValueReadDemo);

// Arguments: a start station, the alignment's length, "up" or "down", the
// user's equations of unit 100 as "N1,L1,N2,L2" joined by ";" ("-" for
// none), then lengths along the alignment. Reports the equations with the
// implicit ones that close the gaps, and for each length its station text,
// its prompt and the length that prompt reads back to. 0, or -1 for bad
// arguments or an equation that does not fit.
DOZUV_DEMO_ENTRY(dozuvStationsDemo);

namespace dozuv {

inline constexpr DemoCommand kValuesDemoCommands[] = {
    {.name = L"VALUE",
     .usage = L"VALUE <kind> <format string> <value>... - values (base units: metres, "
              L"radians, ratios) shown and prompted by a typed value of the style module",
     .minArgs = 2,
     .maxArgs = kDemoAnyCount,
     .argsError = L"VALUE takes a kind, a format string and at least one value",
     .entry = "dozuvValuesDemo",
     .failure = L"nothing shown"},
    {.name = L"VALUEREAD",
     .usage = L"VALUEREAD <kind> <format string> <text>... - typed texts read back by a typed "
              L"value of the style module",
     .minArgs = 2,
     .maxArgs = kDemoAnyCount,
     .argsError = L"VALUEREAD takes a kind, a format string and at least one value",
     .entry = "dozuvValueReadDemo",
     .failure = L"nothing shown"},
    {.name = L"STATIONS",
     .usage = L"STATIONS <start station> <length> up|down <N1,L1,N2,L2;...|-> <length>... - "
              L"stations along an alignment through its station equations (unit 100)",
     .minArgs = 5,
     .maxArgs = kDemoAnyCount,
     .argsError = L"STATIONS takes a start station, a length, up or down, the equations and at "
                  L"least one length",
     .entry = "dozuvStationsDemo",
     .failure = L"nothing shown"},
};

inline constexpr DemoTable kValuesDemoTable{"libdozuvvaluesdemo.so", L"TqStyles23.zrx",
                                            L"the style module", false, kValuesDemoCommands};

}  // namespace dozuv

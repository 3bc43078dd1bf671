#pragma once
// The value object a caller hands a subassembly calculator and takes the
// results out of. So far it carries only the mode every grip and dimension
// operation of a calculator is told about.
#include <cstdint>

class TqCrCalculatedState {
public:
    // 0: a subassembly computed on its own, to be drawn in its assembly;
    // 1: computed as part of an applied assembly at a station.
    enum CalculateMode : std::int32_t {
        kCalculateSubassembly = 0,
        kCalculateApplied = 1,
    };
};

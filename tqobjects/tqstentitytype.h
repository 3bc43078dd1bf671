#pragma once
// The kinds of the system's entities, numbered by the style layer; the
// entity bases answer a kind through this type. -1 is no kind.
#include <cstdint>

namespace TqSt {
enum EntityType : std::int32_t {
    kEntityTypeNone = -1,
};
}  // namespace TqSt

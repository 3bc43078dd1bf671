#pragma once
// The networks module's shared vocabulary: the texts its classes register
// with, the levels of a pipe an elevation refers to, the level at which a
// network gives the elevations of pipe ends, and the unset value of its
// numeric queries. Drawings and other modules rely on the exact values.
#include <numbers>

namespace TqNt {

inline constexpr const wchar_t* kModuleName = L"TqNetworkObjects";
// The fillers between the parts of the application texts.
inline constexpr const wchar_t* kFillerTabs = L"\t\t\t\t\t\t";
inline constexpr const wchar_t* kFillerTabsBlank = L"\t\t\t\t\t\t ";

// The value a query gives when it has none.
inline constexpr double kNoValue = -1e20;

// Which level of a pipe an elevation refers to. Stored elevations are those
// of the outer bottom of the pipe.
enum ElevationType : int {
    // The network's working level: the tray in a gravity network, the
    // bottom in any other.
    kElevationDefault = 0,
    kElevationTop = 1,
    kElevationCrown = 2,
    kElevationAxis = 3,
    kElevationTray = 4,
    kElevationBottom = 5,
};

// The level at which a network gives the elevations of pipe ends at its
// nodes.
enum PipeAligmentType : int {
    kPipeAligmentCrown = 0,
    kPipeAligmentAxis = 1,
    kPipeAligmentTray = 2,
};

// The elevation type that a pipe alignment asks for (crown, axis, tray); any
// other value gives the working level.
constexpr ElevationType elevationTypeOf(int alignment) {
    switch (alignment) {
        case kPipeAligmentCrown:
            return kElevationCrown;
        case kPipeAligmentAxis:
            return kElevationAxis;
        case kPipeAligmentTray:
            return kElevationTray;
        default:
            return kElevationDefault;
    }
}

inline constexpr double kHalfPi = std::numbers::pi / 2;

}  // namespace TqNt

#pragma once
// The kinds of the system's entities, numbered by the style layer; the
// entity bases answer a kind through this type. -1 is no kind.
#include <cstdint>

namespace TqSt {
enum EntityType : std::int32_t {
    kEntityTypeNone = -1,
    // Host entities, by exact class.
    kEntityTypePoint = 100,
    kEntityTypeBlockReference = 101,
    kEntityTypeLine = 200,
    kEntityTypeArc = 201,
    kEntityTypeCircle = 202,
    kEntityTypeEllipse = 203,
    kEntityTypeSpline = 204,
    kEntityTypePolyline = 205,
    kEntityType3dPolyline = 206,
    kEntityTypeHatch = 300,
    kEntityTypeRegion = 301,
    // The system's entities, as they answer themselves.
    kEntityTypeTqPoint = 400,
    kEntityTypeTqRedPoint = 401,
    kEntityTypeTqLine = 500,
    kEntityTypeTqArc = 501,
    kEntityTypeTqSpiral = 502,
    kEntityTypeTq3dPolyline = 503,
    kEntityTypeTq3dPolylineParam = 504,
    kEntityTypeTqBreakline = 505,
    kEntityTypeTqBoundary = 506,
    kEntityTypeTq3dFence = 507,
    kEntityTypeTqNet = 508,
    kEntityTypeTqAlignment = 509,
    kEntityTypeTqBuilding = 600,
};
// Point, linear or area entities; 4 asks for any of them.
enum EntityLocalizatonType : std::int32_t {
    kEntityLocalizationUnknown = -1,
    kEntityLocalizationPoint = 0,
    kEntityLocalizationLinear = 1,
    kEntityLocalizationArea = 2,
    kEntityLocalizationAny = 4,
};
}  // namespace TqSt

#pragma once
// Enumerations of the host's geometry library.

namespace ZcGe {

// Kinds of geometric entity, answered by type() and tested by isKindOf().
enum EntityId {
    kEntity2d,
    kEntity3d,
    kPointEnt2d,
    kPointEnt3d,
    kPosition2d,
    kPosition3d,
    kCurve2d,
    kCurve3d,
    kLinearEnt2d,
    kLinearEnt3d,
    kLine2d,
    kLine3d,
    kLineSeg2d,
    kLineSeg3d,
    kRay2d,
    kRay3d,
    kCircArc2d,
    kCircArc3d,
    kPolyline2d,
    kPolyline3d,
    kCompositeCrv2d,
    kCompositeCrv3d,
    kPlanarEnt,
    kPlane,
    kBoundBlock2d,
    kBoundBlock3d,
    kClipBoundary2d,
};

// How an offset closes the gaps between offset pieces.
enum OffsetCrvExtType { kFillet, kChamfer, kExtend };

// What a clip did to a polygon or polyline.
enum ClipCondition {
    kInvalid,
    kAllSegmentsInside,
    kSegmentsIntersect,
    kAllSegmentsOutsideZeroWinds,
    kAllSegmentsOutsideOddWinds,
    kAllSegmentsOutsideEvenWinds,
};

enum ClipError { eOk, eInvalidClipBoundary, eNotInitialized };

// Which side of a planar entity a point is on.
enum PointContainment { kInside, kOutside, kOnBoundary };

enum ErrorCondition { kOk, kNonCoplanarGeometry, kDegenerateGeometry, kSingularPoint };

}  // namespace ZcGe

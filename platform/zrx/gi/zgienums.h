/*
 * Gives entities and drawing contexts their shared vocabulary: what a drawing is made for, how
 * polygons are filled, and which coordinate system a pushed transform follows. The data classes
 * for shells and meshes borrow arrays instead of copying them, so whoever sets an array must keep
 * it alive until the primitive that takes the object has returned.
 */
#pragma once
// Kinds and small value types of the drawing interface.
#include <cstdint>

// kZcGiShadedDisplay has the same value as kZcGiRenderCommand (4), so a switch cannot hold a case
// for each.
enum ZcGiRegenType : int {
    eZcGiRegenTypeInvalid = 0,
    kZcGiStandardDisplay = 2,
    kZcGiHideOrShadeCommand = 3,
    kZcGiRenderCommand = 4,
    kZcGiShadedDisplay = kZcGiRenderCommand,
    kZcGiForExplode = 5,
    kZcGiSaveWorldDrawForProxy = 6
};

// Neither value is 0, so a zeroed field holds no valid fill type.
enum ZcGiFillType : int { kZcGiFillAlways = 1, kZcGiFillNever = 2 };

enum ZcGiArcType : int { kZcGiArcSimple = 0, kZcGiArcSector = 1, kZcGiArcChord = 2 };

enum ZcGiDeviationType : int {
    kZcGiMaxDevForCircle = 0,
    kZcGiMaxDevForCurve = 1,
    kZcGiMaxDevForBoundary = 2,
    kZcGiMaxDevForIsoline = 3,
    kZcGiMaxDevForFacet = 4
};

enum ZcGiPositionTransformBehavior : int {
    kZcGiWorldPosition = 0,
    kZcGiViewportPosition = 1,
    kZcGiScreenPosition = 2,
    kZcGiScreenLocalOriginPosition = 3,
    kZcGiWorldWithScreenOffsetPosition = 4
};

enum ZcGiScaleTransformBehavior : int {
    kZcGiWorldScale = 0,
    kZcGiViewportScale = 1,
    kZcGiScreenScale = 2,
    kZcGiViewportLocalOriginScale = 3,
    kZcGiScreenLocalOriginScale = 4
};

enum ZcGiOrientationTransformBehavior : int {
    kZcGiWorldOrientation = 0,
    kZcGiScreenOrientation = 1,
    kZcGiZAxisOrientation = 2
};

// Optional per-edge, per-face and per-vertex data of shells and meshes; the
// stand-in's contexts read the colours only.
class ZcGiEdgeData {
public:
    // Only the pointer is kept, without a length; a reader has to take the count from the shell or
    // mesh drawn.
    void setColors(const short* colors) { m_colors = colors; }
    const short* colors() const { return m_colors; }

private:
    const short* m_colors = nullptr;
};

class ZcGiFaceData {
public:
    void setColors(const short* colors) { m_colors = colors; }
    const short* colors() const { return m_colors; }

private:
    const short* m_colors = nullptr;
};

class ZcGiVertexData {
public:
    void setNormals(const class ZcGeVector3d* normals) { m_normals = normals; }
    const class ZcGeVector3d* normals() const { return m_normals; }

private:
    const class ZcGeVector3d* m_normals = nullptr;
};

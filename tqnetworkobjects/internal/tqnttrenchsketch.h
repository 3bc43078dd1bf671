#pragma once
// The pieces the trench's preview sketches are made of: plain lines, the
// barbs at a dimension's tips and the value labels. Every entity is new and
// not in a drawing; the caller's array owns it.
#include "zrx/db/zdbmtext.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zcarray.h"

namespace tqnt {

// The barbs are this long and leave the tip at this angle to the line.
inline constexpr double kSketchBarbLength = 0.05;
inline constexpr double kSketchLabelHeight = 0.1;
// Extension lines reach this far out, dimension lines stand this far out.
inline constexpr double kSketchExtensionReach = 0.6;
inline constexpr double kSketchDimensionOffset = 0.5;

void appendSketchLine(ZcArray<void*>& entities, const ZcGePoint3d& from, const ZcGePoint3d& to);
// Two barbs at the tip, pointing along the dimension towards `other`, the
// first to the +side, the second to the -side.
void appendSketchBarbs(ZcArray<void*>& entities, const ZcGePoint3d& tip, const ZcGePoint3d& other,
                       const ZcGeVector3d& side);
// The value with two decimals, halves away from zero, and the metre sign.
CString sketchValueText(double value);
void appendSketchLabel(ZcArray<void*>& entities, double value, const ZcGePoint3d& location,
                       const ZcGeVector3d& normal, const ZcGeVector3d& direction,
                       ZcDbMText::AttachmentPoint attachment);

// One dimension of a sketch.
struct SketchDimension {
    ZcGePoint3d extension[2][2];
    ZcGePoint3d line[2];
    ZcGePoint3d tips[2];
    // The normal of the plane the dimension lies in: the barbs open in it.
    ZcGeVector3d plane;
    double value;
    ZcGePoint3d labelAt;
    ZcGeVector3d labelNormal, labelDirection;
    ZcDbMText::AttachmentPoint attachment;
};
// In this order: both extension lines, the dimension line, the barbs at
// the first tip, those at the second (each pointing to the other), the label.
void appendSketchDimension(ZcArray<void*>& entities, const SketchDimension& d);

}  // namespace tqnt

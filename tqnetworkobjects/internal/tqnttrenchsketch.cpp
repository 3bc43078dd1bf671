/*
 * Builds the lines, barbs and text of a dimension as separate entities appended to one array.
 * appendSketchDimension drives the other helpers, and the order of its calls fixes the order of
 * the entities in the array.
 */
#include "tqnttrenchsketch.h"

#include <cmath>
#include <numbers>

#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbline.h"

namespace tqnt {

void appendSketchLine(ZcArray<void*>& entities, const ZcGePoint3d& from, const ZcGePoint3d& to) {
    // The array holds untyped pointers, so the cast settles that each one is a ZcDbEntity pointer;
    // whoever takes them out must cast back to that type.
    entities.append(static_cast<ZcDbEntity*>(new ZcDbLine(from, to)));
}

void appendSketchBarbs(ZcArray<void*>& entities, const ZcGePoint3d& tip, const ZcGePoint3d& other,
                       const ZcGeVector3d& side) {
    const double angle = std::numbers::pi / 6;
    ZcGeVector3d along = other - tip;
    // Coinciding points leave a zero direction, and the barbs then keep only their sideways part.
    if (!along.isZeroLength()) along.normalize();
    ZcGeVector3d across = side;
    if (!across.isZeroLength()) across.normalize();
    // At 30 degrees a barb of 0.05 runs about 0.043 along the line and 0.025 to the side.
    const ZcGeVector3d in = along * (kSketchBarbLength * std::cos(angle));
    const ZcGeVector3d out = across * (kSketchBarbLength * std::sin(angle));
    appendSketchLine(entities, tip, tip + in + out);
    appendSketchLine(entities, tip, tip + in - out);
}

CString sketchValueText(double value) {
    return tqutDoubleToStr(value, 2, true) + L"м";
}

void appendSketchLabel(ZcArray<void*>& entities, double value, const ZcGePoint3d& location,
                       const ZcGeVector3d& normal, const ZcGeVector3d& direction,
                       ZcDbMText::AttachmentPoint attachment) {
    auto* text = new ZcDbMText();
    text->setContents(sketchValueText(value));
    text->setTextHeight(kSketchLabelHeight);
    text->setNormal(normal);
    text->setDirection(direction);
    text->setLocation(location);
    text->setAttachment(attachment);
    entities.append(static_cast<ZcDbEntity*>(text));
}

void appendSketchDimension(ZcArray<void*>& entities, const SketchDimension& d) {
    for (const auto& e : d.extension) appendSketchLine(entities, e[0], e[1]);
    appendSketchLine(entities, d.line[0], d.line[1]);
    // The cross product is square to the line and lies in the dimension's plane. Both tips share
    // it, so their first barbs fall on the same side.
    const ZcGeVector3d side = d.plane.crossProduct(d.tips[1] - d.tips[0]);
    appendSketchBarbs(entities, d.tips[0], d.tips[1], side);
    appendSketchBarbs(entities, d.tips[1], d.tips[0], side);
    appendSketchLabel(entities, d.value, d.labelAt, d.labelNormal, d.labelDirection, d.attachment);
}

}  // namespace tqnt

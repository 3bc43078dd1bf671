/*
 * Builds the styles, plans and corridor parts that the corridor tests draw. The style helpers fill
 * a new style, hand it to the drawing and return its id, and newRegion puts such ids into the
 * no-code entries of a region's style set. newString and newStrip return new objects attached to
 * nothing, so the caller has to pass them on, while newRegion has already appended its region to
 * the corridor when it returns the pointer.
 */
#include "corridortesting.h"

#include "support/drawingtesting.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbobjectpointer.h"

namespace corridortest {

namespace {

void colourComponent(TqRsDisplayStyle* component, std::int16_t colour, bool visible) {
    ZcCmColor value;
    value.setColorIndex(colour);
    component->setColor(value);
    component->setVisible(visible);
}

}  // namespace

ZcDbObjectId addLineStyle(ZcDbDatabase* db, std::int16_t colour, bool vertices) {
    auto* style = new TqDbCorridorStylePolyline();
    colourComponent(style->display2dLine(), colour, true);
    // The vertices get the colour even when hidden; only their visibility follows the flag.
    colourComponent(style->display2dVertex(), colour, vertices);
    return tqtest::addObject(db, style);
}

ZcDbObjectId addSurfaceStyle(ZcDbDatabase* db, std::int16_t base) {
    auto* style = new TqDbCorridorStyleSurface();
    // A separate index for each component lets a test tell from a drawn colour which component
    // made it: base 10 gives border 11, surface 12, slope 13 and hatch 14.
    colourComponent(style->display2dBorder(), static_cast<std::int16_t>(base + 1), true);
    colourComponent(style->display2dSurface(), static_cast<std::int16_t>(base + 2), true);
    colourComponent(style->display2dSlope(), static_cast<std::int16_t>(base + 3), true);
    colourComponent(style->display2dHatch(), static_cast<std::int16_t>(base + 4), true);
    style->display2dHatchSurface()->setVisible(ZcDbHatch::kPreDefined);
    style->display2dHatchSurface()->setHatchName(L"SOLID");
    return tqtest::addObject(db, style);
}

void changeSurfaceStyle(const ZcDbObjectId& id, void (*change)(TqDbCorridorStyleSurface&)) {
    ZcDbObjectPointer<TqDbCorridorStyleSurface> style(id, ZcDb::kForWrite);
    // A failed ASSERT leaves only this helper, so the calling test runs on with the style
    // unchanged.
    ASSERT_EQ(style.openStatus(), Zcad::eOk);
    change(*style.object());
}

void buildStraightPlan(TqRsAlignmentPlan& plan, double length) {
    plan.append(new TqRsPlanEntityTangent(0, 0, length, 0));
}

TqRsCorridorPolyline* newString(const wchar_t* code, std::initializer_list<ZcGePoint3d> points) {
    auto* string = new TqRsCorridorPolyline();
    string->setName(code);
    ZcGePoint3dArray list;
    for (const ZcGePoint3d& p : points) list.append(p);
    string->setPolyline(list);
    ZcGePolyline3d segment(list);
    ZcArray<ZcGePolyline3d*> segments;
    segments.append(&segment);
    string->setSegments(segments);
    return string;
}

TqRsCorridorSurface* newStrip(const wchar_t* code, double from, double to, double zStart,
                              double zEnd) {
    auto* strip = new TqRsCorridorSurface();
    strip->setName(code);
    ZcGePoint3dArray points;
    points.append(ZcGePoint3d(from, 5, zStart));
    points.append(ZcGePoint3d(to, 5, zStart));
    points.append(ZcGePoint3d(to, -5, zEnd));
    points.append(ZcGePoint3d(from, -5, zEnd));
    strip->setCoordinate(points);
    // Three parallel lists hold the corners of the faces: face 0 is (0, 1, 2) and face 1 is (0, 2,
    // 3), sharing the diagonal from point 0 to point 2.
    ZcGeIntArray first, second, third;
    first.append(0), second.append(1), third.append(2);
    first.append(0), second.append(2), third.append(3);
    strip->setFaceIndex(first, second, third);
    ZcGePoint3dArray start, end;
    start.append(points[0]), start.append(points[1]);
    // Point 3 goes before point 2 so that the end boundary runs from `from` to `to`, the same way
    // as the start boundary.
    end.append(points[3]), end.append(points[2]);
    strip->setStartBoundary(ZcGePolyline3d(start));
    strip->setEndBoundary(ZcGePolyline3d(end));
    return strip;
}

TqRsCorridorRegion* newRegion(TqDbCorridor& corridor, const ZcDbObjectId& lineStyle,
                              const ZcDbObjectId& surfaceStyle) {
    auto* region = new TqRsCorridorRegion(&corridor);
    buildStraightPlan(region->alignPlan(), 30);
    region->styleSet().polylineCodeNoCodes()->setObjectStyleId(lineStyle);
    region->styleSet().surfaceCodeNoCodes()->setObjectStyleId(surfaceStyle);
    corridor.append(region);
    return region;
}

}  // namespace corridortest

#pragma once
// Shared pieces of the plan corridor's tests: string and surface styles in
// the test drawing with a colour per component, and builders of regions
// with strings and surface strips along a straight plan.
#include <gtest/gtest.h>

#include <cstdint>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqdbcorridor.h"
#include "tqalignmentobjects/tqdbcorridorstylepolyline.h"
#include "tqalignmentobjects/tqdbcorridorstyleset.h"
#include "tqalignmentobjects/tqdbcorridorstylesurface.h"
#include "tqalignmentobjects/tqrscorridorregion.h"

namespace corridortest {

// A string style whose lines (and vertices, when shown) take the colour.
ZcDbObjectId addLineStyle(ZcDbDatabase* db, std::int16_t colour, bool vertices = false);
// A surface style with every component shown: border 1, surface 2, slope 3
// and hatch 4 added to `base`; the hatch pattern "SOLID".
ZcDbObjectId addSurfaceStyle(ZcDbDatabase* db, std::int16_t base = 0);
void changeSurfaceStyle(const ZcDbObjectId& id, void (*change)(TqDbCorridorStyleSurface&));

// A straight plan from (0, 0) east to (length, 0).
void buildStraightPlan(TqRsAlignmentPlan& plan, double length);
// A string of one segment through the points.
TqRsCorridorPolyline* newString(const wchar_t* code, std::initializer_list<ZcGePoint3d> points);
// A strip between a start boundary along y = 5 at elevation zStart and an
// end boundary along y = -5 at zEnd, both from x = from to x = to, with the
// two triangles of that rectangle as faces.
TqRsCorridorSurface* newStrip(const wchar_t* code, double from, double to, double zStart = 10,
                              double zEnd = 0);

// A region of `corridor` along a straight of 30 whose no-code entries draw
// with the styles given.
TqRsCorridorRegion* newRegion(TqDbCorridor& corridor, const ZcDbObjectId& lineStyle,
                              const ZcDbObjectId& surfaceStyle);

}  // namespace corridortest

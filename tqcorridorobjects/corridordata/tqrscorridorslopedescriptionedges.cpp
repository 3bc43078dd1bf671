// The two edges of a slope: one chosen point per design section (and per
// imaginary section at the implicit stations) joined into polylines.
#include <cmath>
#include <utility>

#include "../internal/tqcrsurfacesectionwalk.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorslopedescription.h"
#include "zrx/ge/zcgematrix3d.h"

void TqRsCorridorSlopeDescription::takeSlopeEdgePoint(const TqDbRedSection& section,
                                                      const ZcGeMatrix3d& matrix,
                                                      const ZcArray<CString>& codes, int isMin,
                                                      ZcArray<ZcArray<ZcGePoint3d>*>& lines,
                                                      bool& lineOpen, double* maxAbsOffset) const {
    ZcArray<TqRsCorridorPoint*> left, right;
    section.getSortedPointsByPointCodes(codes, left, right);
    if (m_directionType == 1) {
        // Points on the axis count as the left side's innermost.
        while (!right.isEmpty() && right.first()->offset() == 0.0) {
            left.append(right.first());
            right.removeAt(0);
        }
        right.removeAll();
    } else if (m_directionType == 2) {
        left.removeAll();
    }
    const TqRsCorridorPoint* point = getPointForSlopeFromOneSection(left, right, isMin);
    if (!point) {
        lineOpen = false;
        return;
    }
    ZcGePoint3d mapped = point->asPoint3d();
    if (maxAbsOffset && std::fabs(point->offset()) > *maxAbsOffset)
        *maxAbsOffset = std::fabs(point->offset());
    mapped.transformBy(matrix);
    if (lineOpen) {
        lines.last()->append(mapped);
        return;
    }
    auto* line = new ZcArray<ZcGePoint3d>();
    line->append(mapped);
    lines.append(line);
    lineOpen = true;
}

void TqRsCorridorSlopeDescription::createCharacteristicLinesForSlope(
    ZcArray<ZcArray<ZcGePoint3d>*>& lines, int isMin, double* maxAbsOffset) const {
    assertReadEnabled();
    if (maxAbsOffset) *maxAbsOffset = 0.0;
    lines.removeAll();
    if (!m_corridorData) return;
    TqCrSurfaceSectionWalk::Lists lists =
        TqCrSurfaceSectionWalk::listsOf(*m_corridorData, m_intervalNumbers, m_useImplicitStations);
    if (lists.sections.length() < 2) return;
    const ZcArray<CString>& codes = isMin ? m_slopeCodesMin : m_slopeCodesMax;
    // A section without its sample line still counts, at station 0; the last
    // interval end stays so that the sections after it are walked too.
    TqCrSurfaceSectionWalk::Options options;
    options.walkWithoutSampleLine = true;
    options.stationWithoutSampleLine = 0.0;
    options.keepLastIntervalEnd = true;
    options.previousAtFirstImplicitStation = false;
    bool lineOpen = false;
    TqCrSurfaceSectionWalk::walk(
        std::move(lists), options, [this](double station) { return isInterpolated(station) != 0; },
        [&](const TqCrSurfaceSectionWalk::Visit& visit) {
            // Without its place in the drawing a section gives no point.
            if (!visit.matrix) {
                lineOpen = false;
                return;
            }
            takeSlopeEdgePoint(*visit.section, *visit.matrix, codes, isMin, lines, lineOpen,
                               maxAbsOffset);
        });
}

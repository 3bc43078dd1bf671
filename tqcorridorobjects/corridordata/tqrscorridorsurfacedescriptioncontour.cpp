// The corridor contour and the cross lines by link codes of a surface
// description, both over the section walk.
#include <memory>

#include "../internal/tqcrsurfacesectionwalk.h"
#include "tqcorridorobjects/tqcrutilities.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// The station a contour walks a section at whose sample line does not open.
constexpr double kContourNoStation = -1e20;

// The selected codes of the kind (0 point, 1 link).
ZcArray<CString> contourCodesOfKind(const ZcArray<TqCrSelectedCode>& codes, int kind) {
    ZcArray<CString> texts;
    // The codes keep the order of the selection. An empty result means that no code of this kind
    // is selected, which getCorridorContour tests before it works by codes.
    for (const TqCrSelectedCode& code : codes)
        if (code.codeKind == kind) texts.append(code.code);
    return texts;
}

// Points are compared by address, so the end two adjoining links share, or a point found both by
// its own code and as a link end, becomes a candidate once. A null point is dropped here, which
// lets the callers pass link ends untested.
void contourAppendOnce(ZcArray<const TqRsCorridorPoint*>& points, const TqRsCorridorPoint* point) {
    if (point && !points.contains(point)) points.append(point);
}

}  // namespace

void TqRsCorridorSurfaceDescription::getCorridorContour(ZcGePoint3dArray& first,
                                                        ZcGePoint3dArray& second,
                                                        bool addBounds) const {
    assertReadEnabled();
    first.removeAll();
    second.removeAll();
    // Both arrays are already empty at this point, so a record without corridor data or intervals
    // answers an empty contour and not what the caller passed in.
    if (!m_corridorData || m_intervalNumbers.isEmpty()) return;
    const TqDbCorridorData& data = *m_corridorData;
    TqCrSurfaceSectionWalk::Lists lists =
        TqCrSurfaceSectionWalk::listsOf(data, m_intervalNumbers, m_useImplicitStations);
    // The densification takes the implicit stations without the bounds.
    const ZcArray<double> densifyAt = lists.implicitStations;
    if (addBounds) {
        const TqRsCorridorInterval* opening = nullptr;
        const TqRsCorridorInterval* closing = nullptr;
        // Numbers the corridor data does not know are passed over, so the bounds come from the
        // first and the last listed interval that still exist. With a single known interval both
        // are the same one.
        for (std::int32_t number : m_intervalNumbers) {
            const TqRsCorridorInterval* interval = data.intervalByNumber(number);
            if (!interval) continue;
            if (!opening) opening = interval;
            closing = interval;
        }
        if (opening) {
            const double start = opening->stationStart(), end = closing->stationEnd();
            const double tolerance = ZcGeContext::gTol.equalPoint();
            ZcArray<double>& stations = lists.implicitStations;
            if (stations.isEmpty()) {
                stations.append(start);
                stations.append(end);
            } else {
                // A bound is added only when it lies outside the stations by more than the
                // tolerance, so none is walked twice. With implicit stations 10 and 20 and an
                // interval from 0 to 20, 0 goes in front and 20 is not repeated.
                if (start < stations.first() - tolerance) stations.insertAt(0, start);
                if (end > stations.last() + tolerance) stations.append(end);
            }
        }
    }

    const ZcArray<CString> pointCodes = contourCodesOfKind(m_codes, 0);
    const ZcArray<CString> linkCodes = contourCodesOfKind(m_codes, 1);
    // Boundary type 1 without any selected point or link code falls back to all points. The side
    // test further down looks at the boundary type alone, so it still applies in that case.
    const bool byCodes = m_boundaryType == 1 && (!pointCodes.isEmpty() || !linkCodes.isEmpty());
    const BoundaryType boundaryType = m_boundaryType;
    const DirectionType directionType = m_directionType;

    TqCrSurfaceSectionWalk::Options options;
    options.walkWithoutSampleLine = true;
    options.stationWithoutSampleLine = kContourNoStation;
    TqCrSurfaceSectionWalk::walk(
        lists, options, [this](double station) { return isInterpolated(station) != 0; },
        [&](const TqCrSurfaceSectionWalk::Visit& visit) {
            if (!visit.matrix || !visit.calculated) return;
            const TqRsAppliedAssembly& applied = visit.section->appliedAssembly();
            ZcArray<const TqRsCorridorPoint*> candidates;
            if (byCodes) {
                ZcArray<TqRsCorridorPoint*> points;
                applied.getPointsWithCodes(pointCodes, points);
                for (const TqRsCorridorPoint* point : points) contourAppendOnce(candidates, point);
                ZcArray<TqRsCorridorLink*> links;
                applied.getLinksWithCodes(linkCodes, links);
                for (const TqRsCorridorLink* link : links) {
                    contourAppendOnce(candidates, link->startPoint());
                    contourAppendOnce(candidates, link->endPoint());
                }
            } else {
                ZcArray<TqRsCorridorPoint*> points;
                applied.getPoints(points);
                for (const TqRsCorridorPoint* point : points) candidates.append(point);
            }
            const TqRsCorridorPoint* greatest = nullptr;
            const TqRsCorridorPoint* least = nullptr;
            for (const TqRsCorridorPoint* point : candidates) {
                const double offset = point->offset();
                // The side counts for boundary type 1 only. Direction 1 drops offsets above 0 and
                // direction 2 those below 0, so a point on the axis passes both.
                if (boundaryType == 1 &&
                    ((directionType == 1 && offset > 0) || (directionType == 2 && offset < 0)))
                    continue;
                // The strict comparisons keep the first of equal offsets, and a lone candidate
                // becomes both. Offsets -4, 0 and 3.5 give 3.5 and -4; with boundary type 1 and
                // direction 1 they give 0 and -4.
                if (!greatest || offset > greatest->offset()) greatest = point;
                if (!least || offset < least->offset()) least = point;
            }
            // Both pointers are set by the first candidate that passes, so one test serves for the
            // two. Leaving here adds to neither array, which keeps equal indexes on the same
            // section up to the densification.
            if (!greatest) return;
            first.append(greatest->asPoint3d().transformBy(*visit.matrix));
            second.append(least->asPoint3d().transformBy(*visit.matrix));
        });

    if (densifyAt.isEmpty()) return;
    const ZcDbObjectId alignmentId = data.alignmentId();
    first = TqCrUtilities::interpolate(alignmentId, first, densifyAt);
    second = TqCrUtilities::interpolate(alignmentId, second, densifyAt);
}

void TqRsCorridorSurfaceDescription::createLinesByLinkCodes(
    ZcArray<ZcGePoint3dArray*>& lines) const {
    assertReadEnabled();
    if (!m_corridorData || m_intervalNumbers.isEmpty()) return;
    const ZcArray<CString> noPointCodes;
    const ZcArray<CString> linkCodes = contourCodesOfKind(m_codes, 1);
    // The stored priority is turned round for the call: 0 is passed as 1, any other value as 0.
    const int priority = m_priorityLink == 0 ? 1 : 0;
    const int side = m_directionType;
    TqCrSurfaceSectionWalk::walk(
        TqCrSurfaceSectionWalk::listsOf(*m_corridorData, m_intervalNumbers, m_useImplicitStations),
        TqCrSurfaceSectionWalk::Options(),
        [this](double station) { return isInterpolated(station) != 0; },
        [&](const TqCrSurfaceSectionWalk::Visit& visit) {
            if (!visit.matrix || !visit.calculated) return;
            ZcArray<TqRsCorridorPoint*> sorted, owned;
            ZcArray<TqRsCorridorLink*> links;
            visit.section->getSortedPointsByPointAndLinkCodes(noPointCodes, linkCodes, sorted,
                                                              links, owned, priority, side);
            auto line = std::make_unique<ZcGePoint3dArray>();
            for (const TqRsCorridorLink* link : links) {
                // Each link adds both of its ends, so a joint appears twice: links A-B and B-C
                // give A, B, B, C. Offset and elevation serve as x and y of the section's plane
                // before the matrix places them in the drawing.
                for (const TqRsCorridorPoint* end : {link->startPoint(), link->endPoint()}) {
                    if (!end) continue;
                    line->append(ZcGePoint3d(end->offset(), end->elevation(), 0.0)
                                     .transformBy(*visit.matrix));
                }
            }
            // The links and the points in owned are this visit's to delete, and only after their
            // coordinates were read above. The array sorted is not walked for deletion, since what
            // has to be freed is listed in owned.
            for (TqRsCorridorLink* link : links) delete link;
            for (TqRsCorridorPoint* point : owned) delete point;
            lines.append(line.release());
        });
}

// How a corridor surface strip draws: the shell of its faces, the hatch
// between its boundaries, slope strokes square to its region's plan and the
// border, each by a display component of the style its code names.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "../internal/tqagcorridorkit.h"
#include "tqalignmentobjects/tqdbcorridorstylesurface.h"
#include "tqalignmentobjects/tqrscorridorregion.h"
#include "tqalignmentobjects/tqrscorridorstylesetcode.h"
#include "tqalignmentobjects/tqrscorridorsurface.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstcolors.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Slope strokes stand this many output-scale units apart along the plan.
constexpr double kCorridorSlopeStepFactor = 1.5;

// Where a line square to the plan first crosses a boundary: the 2D point
// and the elevation there, taken along the crossed segment.
bool corridorSlopeCrossing(const ZcGePoint3dArray& points, const ZcGeLine2d& square,
                           ZcGePoint3d& crossing) {
    // Segments wholly on one side of the line (by more than the tolerance)
    // cannot cross it: only the others are intersected.
    const ZcGePoint2d base = square.pointOnLine();
    const ZcGeVector2d along = square.direction();
    const double margin = 10.0 * ZcGeContext::gTol.equalPoint();
    // The cross product of the line's direction with the vector from base to q: positive to the
    // left, negative to the right, zero on the line. With direction (1, 0) from the origin, the
    // point (5, 2) gives 2.
    auto side = [&](const ZcGePoint3d& q) {
        return along.x * (q.y - base.y) - along.y * (q.x - base.x);
    };
    // The 0.0 merely avoids reading a point from an empty list. With fewer than two points the
    // loop does not run and the result is false.
    double before = points.isEmpty() ? 0.0 : side(points[0]);
    for (int j = 1; j < points.length(); ++j) {
        const ZcGePoint3d& from = points[j - 1];
        const ZcGePoint3d& to = points[j];
        const double here = side(to);
        // Sides of 5 and 3 mean the segment cannot reach the line; 5 and -2 mean it may cross.
        // Ends within the margin go on to the real intersection, so rounding does not lose a
        // touch.
        const bool apart =
            (before > margin && here > margin) || (before < -margin && here < -margin);
        // Moved on before the skip, since the next segment starts where this one ends.
        before = here;
        if (apart) continue;
        const ZcGeLineSeg2d segment(ZcGePoint2d(from.x, from.y), ZcGePoint2d(to.x, to.y));
        ZcGePoint2d at;
        if (!square.intersectWith(segment, at)) continue;
        const double t = segment.paramOf(at);
        // The first crossing in list order wins. Elevation is interpolated along the segment: from
        // 10 to 14 with t = 0.25 gives 11.
        crossing.set(at.x, at.y, from.z + (to.z - from.z) * t);
        return true;
    }
    return false;
}

// Runs forward along the start line, back along the end line and repeats the first point to close.
// Going back keeps the outline from crossing over itself: start A, B and end C, D give A, B, D, C,
// A. The start line needs at least one point, which draw() checks.
ZcGePoint2dArray corridorHatchLoop(const ZcGePolyline3d& start, const ZcGePolyline3d& end) {
    ZcGePoint2dArray loop;
    loop.setPhysicalLength(start.numFitPoints() + end.numFitPoints() + 1);
    for (int i = 0; i < start.numFitPoints(); ++i) {
        const ZcGePoint3d p = start.fitPointAt(i);
        loop.append(ZcGePoint2d(p.x, p.y));
    }
    for (int i = end.numFitPoints() - 1; i >= 0; --i) {
        const ZcGePoint3d p = end.fitPointAt(i);
        loop.append(ZcGePoint2d(p.x, p.y));
    }
    const ZcGePoint3d first = start.fitPointAt(0);
    loop.append(ZcGePoint2d(first.x, first.y));
    return loop;
}

}  // namespace

// What the draw steps share during one draw() call. Both pointers are borrowed; the style stays
// open because draw() holds its object pointer.
struct TqRsCorridorSurface::DrawParts {
    const TqDbCorridorStyleSurface* style;
    ZcDbEntity* owner;
};

void TqRsCorridorSurface::draw(ZcGiWorldDraw* draw) const {
    assertReadEnabled();
    const TqRsCorridorStyleSetCode* entry = tqag::corridorDrawEntry(m_ownerRegion, m_name, true);
    if (!entry || !entry->visibility()) return;
    // Held open for read until draw() returns, so parts.style stays valid through all four steps.
    ZcDbObjectPointer<TqDbCorridorStyleSurface> style(entry->objectStyleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    const DrawParts parts{style.object(), tqag::corridorDrawOwner(*this)};
    // The draw steps use their component without a null check of their own and rely on this test.
    auto shows = [&](TqRsDisplayStyle* component) {
        return component && component->visibleForDraw(parts.owner);
    };
    // The shell needs no boundaries. The other three steps do: the hatch loop reads the first
    // start point, and the border reads the first and last point of both lines.
    const bool boundaries = m_startBoundary.numFitPoints() > 0 && m_endBoundary.numFitPoints() > 0;
    if (shows(style->displaySurface(draw))) drawShell(draw, parts);
    if (boundaries && shows(style->displayHatch(draw))) drawHatch(draw, parts);
    if (boundaries && shows(style->displaySlope(draw))) drawSlopes(draw, parts);
    if (boundaries && shows(style->displayBorder(draw))) drawBorder(draw, parts);
}

void TqRsCorridorSurface::drawShell(ZcGiWorldDraw* draw, const DrawParts& parts) const {
    const int vertexCount = m_coordinates.length();
    // A face needs an entry in all three lists, so the shortest one sets the number of faces.
    const int faceCount = std::min({m_first.length(), m_second.length(), m_third.length()});
    std::vector<std::int32_t> faces;
    faces.reserve(static_cast<std::size_t>(faceCount) * 4);
    auto inside = [vertexCount](int index) { return index >= 0 && index < vertexCount; };
    for (int k = 0; k < faceCount; ++k) {
        if (!inside(m_first[k]) || !inside(m_second[k]) || !inside(m_third[k])) continue;
        // The shell's face list holds a vertex count followed by the indices. Faces (0, 1, 2) and
        // (1, 3, 2) become 3 0 1 2 3 1 3 2, and the length passed on is those 8 numbers, not 2
        // faces.
        faces.insert(faces.end(), {3, m_first[k], m_second[k], m_third[k]});
    }
    parts.style->displaySurface(draw)->setSubEntityTraits(&draw->subEntityTraits(), parts.owner);
    // Empty lists still draw their (empty) shell: the host is given lists to
    // read, never null.
    static const ZcGePoint3d kNoVertex;
    static const std::int32_t kNoFace = 0;
    draw->geometry().shell(static_cast<std::uint32_t>(vertexCount),
                           vertexCount ? m_coordinates.asArrayPtr() : &kNoVertex,
                           static_cast<std::uint32_t>(faces.size()),
                           faces.empty() ? &kNoFace : faces.data(), nullptr, nullptr, nullptr,
                           nullptr, true);
}

void TqRsCorridorSurface::drawHatch(ZcGiWorldDraw* draw, const DrawParts& parts) const {
    TqRsDisplayStyle* component = parts.style->displayHatch(draw);
    TqRsDisplayHatchStyle* pattern = parts.style->displayHatchSurface(draw);
    if (!pattern) return;
    const ZcGePoint2dArray loop = corridorHatchLoop(m_startBoundary, m_endBoundary);
    // One bulge for each loop point, all zero, so the hatch outline has straight edges. Setting
    // the length does not give the entries a value; the loop below does.
    ZcGeDoubleArray bulges(loop.length());
    bulges.setLogicalLength(loop.length());
    for (int i = 0; i < loop.length(); ++i) bulges[i] = 0.0;
    // A temporary entity that is not added to a database. It is freed on return, after it has been
    // drawn.
    auto hatch = std::make_unique<ZcDbHatch>();
    hatch->appendLoop(ZcDbHatch::kPolyline, loop, bulges);
    // Angle and scale are set before the pattern, because setPattern builds its lines from the
    // values in force at that moment.
    hatch->setPatternAngle(pattern->angle());
    hatch->setPatternScale(pattern->scale());
    hatch->setPattern(pattern->type(), pattern->hatchName());
    hatch->evaluateHatch();
    component->setSubEntityTraits(&draw->subEntityTraits(), parts.owner);
    component->setEntityProperties(hatch.get(), parts.owner);
    if (tqbsIsDrawPreview())
        hatch->worldDraw(draw);
    else
        draw->geometry().draw(hatch.get());
}

// Walks the plan in equal steps and draws one stroke at each station where the square line meets
// both boundaries, long and short in turn.
void TqRsCorridorSurface::drawSlopes(ZcGiWorldDraw* draw, const DrawParts& parts) const {
    const TqDbCorridorStyleSurface& style = *parts.style;
    // The output scale comes from the owner's database; a strip whose owner has none uses the
    // working drawing.
    ZcDbDatabase* database = ownerDbObject() ? ownerDbObject()->database() : nullptr;
    if (!database && zcdbHostApplicationServices())
        database = zcdbHostApplicationServices()->workingDatabase();
    // An output scale of 2 gives a step of 3, so a plan ending at station 10 is tried at 0, 3, 6
    // and 9.
    const double step = tqstOutputScale(database) * kCorridorSlopeStepFactor;
    // A step that does not advance would never end.
    if (!(step > 0.0) || !std::isfinite(step)) return;
    style.displaySlope(draw)->setSubEntityTraits(&draw->subEntityTraits(), parts.owner);
    // The boundaries' fit points, read in place.
    const ZcGePoint3dArray& start = m_startBoundary.fitPoints();
    const ZcGePoint3dArray& end = m_endBoundary.fitPoints();
    const ZcGePoint3dArray& firstList = style.slopeFromStart() ? start : end;
    const ZcGePoint3dArray& secondList = style.slopeFromStart() ? end : start;
    const TqRsAlignmentPlan& plan = m_ownerRegion->alignPlan();
    const double endStation = plan.endStation();
    // A location equal to this point counts as no place on the plan, and its station is skipped.
    const ZcGePoint2d unplaced(-1e20, -1e20);
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    bool longDue = true;
    for (std::int64_t i = 0;; ++i) {
        // Multiplied out from the index and not summed up, so rounding errors do not pile up along
        // a long plan.
        const double station = static_cast<double>(i) * step;
        // The end station itself gets no stroke. Written as a negated comparison, the test also
        // ends the loop when the end station is not a number.
        if (!(endStation > station)) break;
        const ZcGePoint2d p = plan.pointLocation(station, 0.0);
        if (p.isEqualTo(unplaced)) continue;
        const ZcGeVector2d d = plan.direction(station);
        // A zero direction has no perpendicular to draw along.
        if (d.isZeroLength()) continue;
        // Turns the plan direction a quarter to the left: (1, 0) becomes (0, 1).
        const ZcGeLine2d square(p, ZcGeVector2d(-d.y, d.x));
        ZcGePoint3d a, b;
        // Both boundaries must be crossed. A skipped station leaves longDue alone, so the
        // alternation follows the strokes drawn and not the stations.
        if (!corridorSlopeCrossing(firstList, square, a) ||
            !corridorSlopeCrossing(secondList, square, b))
            continue;
        // Strokes start on the higher side. At equal elevations a stays the crossing on firstList.
        if (b.z > a.z) std::swap(a, b);
        const bool byPercent =
            longDue ? style.slopeLongLengthByPercent() : style.slopeShortLengthByPercent();
        double t = 0.0;
        if (byPercent) {
            t = longDue ? style.slopeLongPercent() : style.slopeShortPercent();
            traits.setLineType(longDue ? style.slopeLongLineTypeId()
                                       : style.slopeShortLineTypeId());
            traits.setLineWeight(longDue ? style.slopeLongLineWeight()
                                         : style.slopeShortLineWeight());
        } else {
            // The length is measured in plan, without the height difference. Across a strip 4
            // wide, a length of 1 gives t = 0.25.
            const ZcGeLineSeg2d across(ZcGePoint2d(a.x, a.y), ZcGePoint2d(b.x, b.y));
            t = across.paramAtLength(0.0,
                                     longDue ? style.slopeLongLength() : style.slopeShortLength(),
                                     true, ZcGeContext::gTol.equalPoint());
        }
        // t is a fraction of the way from a to b, in height too. From (0, 0, 10) to (4, 0, 8), t =
        // 0.5 ends the stroke at (2, 0, 9).
        const ZcGePoint3d stroke[2] = {
            a, ZcGePoint3d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t)};
        draw->geometry().polyline(2, stroke);
        longDue = !longDue;
    }
}

// Draws the two boundary lines and then joins their first points and their last points, which
// closes the outline. first() and last() need filled lists, which draw() has checked.
void TqRsCorridorSurface::drawBorder(ZcGiWorldDraw* draw, const DrawParts& parts) const {
    parts.style->displayBorder(draw)->setSubEntityTraits(&draw->subEntityTraits(), parts.owner);
    const ZcGePoint3dArray& start = m_startBoundary.fitPoints();
    const ZcGePoint3dArray& end = m_endBoundary.fitPoints();
    ZcGiWorldGeometry& geometry = draw->geometry();
    geometry.polyline(static_cast<std::uint32_t>(start.length()), start.asArrayPtr());
    geometry.polyline(static_cast<std::uint32_t>(end.length()), end.asArrayPtr());
    const ZcGePoint3d firstEdge[2] = {start.first(), end.first()};
    const ZcGePoint3d lastEdge[2] = {start.last(), end.last()};
    geometry.polyline(2, firstEdge);
    geometry.polyline(2, lastEdge);
}

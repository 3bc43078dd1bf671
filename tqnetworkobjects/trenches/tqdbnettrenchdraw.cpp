// A trench in the drawing: its pits and the visible parts of its runs, each
// with its own graphics marker, the highlighting of single elements and the
// colour that reaches every element.
#include <algorithm>
#include <memory>
#include <vector>

#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Only vertex positions are taken, so whatever is drawn from them is a chain of straight lines; a
// polyline without vertices gives an empty list.
std::vector<ZcGePoint3d> trenchVertices(const ZcDbPolyline& polyline) {
    std::vector<ZcGePoint3d> points(polyline.numVerts());
    for (unsigned i = 0; i < polyline.numVerts(); ++i) polyline.getPointAt(i, points[i]);
    return points;
}

// The entries are untyped pointers that were stored as ZcDbEntity pointers, so they must be cast
// back to that same type before deletion. The list is emptied afterwards, which leaves no dangling
// pointers to be deleted twice.
void trenchDeleteEntities(ZcArray<void*>& entities) {
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    entities.removeAll();
}

}  // namespace

// The marker is the pit's place plus one, so that 0 is free to mean "not in this trench", the
// answer for null too. It changes when the pit's place in the list changes.
int TqDbNetTrench::markerOf(const TqRsNetTrenchDitch* pit) const {
    const auto it = std::find(m_ditches.begin(), m_ditches.end(), pit);
    return pit && it != m_ditches.end() ? static_cast<int>(it - m_ditches.begin()) + 1 : 0;
}

// Runs are numbered after the pits: with 3 pits, the run at index 0 has marker 4. Adding or
// removing a pit therefore shifts the marker of every run.
int TqDbNetTrench::markerOf(const TqRsNetTrenchSegment* run) const {
    const auto it = std::find(m_segments.begin(), m_segments.end(), run);
    return run && it != m_segments.end()
               ? static_cast<int>(m_ditches.size() + (it - m_segments.begin())) + 1
               : 0;
}

void TqDbNetTrench::highlightElement(TqRsNetTrenchSegment* run) {
    assertWriteEnabled();
    // A run of another trench has marker 0 and leaves no mark. The mark is stored under the
    // marker, a place in the lists, and not under the run itself.
    if (const int marker = markerOf(run)) m_highlightMarks[marker] = 1;
}

void TqDbNetTrench::highlightElement(TqRsNetTrenchDitch* pit) {
    assertWriteEnabled();
    if (const int marker = markerOf(pit)) m_highlightMarks[marker] = 1;
}

int TqDbNetTrench::isElementHightlighted(const TqRsNetTrenchSegment* run) const {
    assertReadEnabled();
    const auto it = m_highlightMarks.find(markerOf(run));
    return run && it != m_highlightMarks.end() && it->second == 1 ? 1 : 0;
}

int TqDbNetTrench::isElementHightlighted(const TqRsNetTrenchDitch* pit) const {
    assertReadEnabled();
    const auto it = m_highlightMarks.find(markerOf(pit));
    return pit && it != m_highlightMarks.end() && it->second == 1 ? 1 : 0;
}

void TqDbNetTrench::unhighlightElements() {
    assertWriteEnabled();
    m_highlightMarks.clear();
}

// The pits and runs are recoloured whatever `doSubents` says; the flag only reaches the base class
// call for the trench's own colour.
Zcad::ErrorStatus TqDbNetTrench::setColor(const ZcCmColor& color, bool doSubents, ZcDbDatabase*) {
    assertWriteEnabled();
    for (TqRsNetTrenchDitch* pit : m_ditches) pit->setColor(color, true);
    for (TqRsNetTrenchSegment* run : m_segments) run->setColor(color, true);
    return ZcDbEntity::setColor(color, doSubents);
}

Zcad::ErrorStatus TqDbNetTrench::setColorIndex(unsigned short index, bool doSubents) {
    assertWriteEnabled();
    for (TqRsNetTrenchDitch* pit : m_ditches) pit->setColorIndex(index, true);
    for (TqRsNetTrenchSegment* run : m_segments) run->setColorIndex(index, true);
    return ZcDbEntity::setColorIndex(index, doSubents);
}

// Each run starts with its whole contour, which is cut by every pit and then by every other run.
// Where two runs cross, each loses the part of its outline lying inside the other, so together
// they show one joint outline.
void TqDbNetTrench::updateDrawingEntities() {
    assertWriteEnabled();
    if (!m_needToUpdate) return;
    m_needToUpdate = false;
    // All contours are built once, before any cutting. A missing contour keeps its null entry, so
    // that the indexes here stay equal to those of m_segments.
    std::vector<std::unique_ptr<ZcDbPolyline>> runContours, pitContours;
    for (const TqRsNetTrenchSegment* run : m_segments) runContours.emplace_back(run->upContour());
    for (const TqRsNetTrenchDitch* pit : m_ditches) pitContours.emplace_back(pit->upContour());
    for (std::size_t m = 0; m < m_segments.size(); ++m) {
        ZcArray<void*> pieces;
        // The pieces start from a clone because clipping deletes them, while the contour itself is
        // still needed to cut the other runs.
        if (runContours[m]) pieces.append(static_cast<ZcDbEntity*>(runContours[m]->clone()));
        // Replaces the current pieces by their parts outside one contour. The old pieces are
        // deleted right after, so the parts collected in `outside` have to be entities of their
        // own.
        auto clipBy = [&](const ZcDbPolyline* contour) {
            if (!contour) return;
            ZcArray<void*> outside;
            for (int i = 0; i < pieces.length(); ++i)
                TqRsNetTrenchSegment::getPolylinesPartsOutsidePolyline(
                    contour, static_cast<ZcDbPolyline*>(static_cast<ZcDbEntity*>(pieces[i])),
                    outside);
            trenchDeleteEntities(pieces);
            pieces = outside;
        };
        for (const auto& pit : pitContours) clipBy(pit.get());
        // The cutting is done by the other runs' full contours, not by their clipped pieces, so
        // the result does not depend on the order of the runs. A run must skip itself, or its own
        // contour would be used to cut it.
        for (std::size_t other = 0; other < m_segments.size(); ++other)
            if (other != m) clipBy(runContours[other].get());
        // The final pieces are not deleted here; they are left to the run.
        m_segments[m]->setDrawingEntities(pieces);
    }
}

// Draws the pieces that the runs hold at this moment. The trench is open only for reading here,
// while updateDrawingEntities needs it open for writing, so the cutting has to be done before the
// drawing.
bool TqDbNetTrench::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    // Without a context the drawing counts as not being a plot.
    if (draw->context() && draw->context()->isPlotGeneration() && !m_drawOnPlot) return true;
    if (m_ditches.empty() && m_segments.empty()) return true;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    const ZcCmColor saved = traits.trueColor();
    // The highlight colour averages the elements' colours and inverts them,
    // but then takes the palette index 1 over that colour: highlighted
    // elements are red.
    ZcCmColor highlight;
    highlight.setColorIndex(1);
    auto drawPolyline = [&](const ZcDbPolyline& polyline, int marker, const ZcCmColor& own) {
        traits.setTrueColor(saved);
        const auto mark = m_highlightMarks.find(marker);
        traits.setTrueColor(mark != m_highlightMarks.end() && mark->second == 1 ? highlight : own);
        // Traits apply to the geometry that follows, so the colour and the marker have to be set
        // before the polyline is sent.
        traits.setSelectionMarker(marker);
        const std::vector<ZcGePoint3d> points = trenchVertices(polyline);
        if (!points.empty())
            draw->geometry().polyline(static_cast<std::uint32_t>(points.size()), points.data());
    };
    const int pits = static_cast<int>(m_ditches.size());
    for (int i = 0; i < pits; ++i) {
        // Each call of upContour builds a new polyline, which is freed at the end of the loop
        // step.
        std::unique_ptr<ZcDbPolyline> contour(m_ditches[i]->upContour());
        if (contour) drawPolyline(*contour, i + 1, m_ditches[i]->color());
    }
    // The parts still belong to the run and are not deleted here. All parts of one run share its
    // marker, so picking any of them picks the whole run; with 2 pits the first run draws under
    // marker 3.
    for (int j = 0; j < static_cast<int>(m_segments.size()); ++j) {
        ZcArray<void*> parts;
        m_segments[j]->getDrawingEntities(parts);
        for (int k = 0; k < parts.length(); ++k)
            if (auto* polyline = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(parts[k])))
                drawPolyline(*polyline, pits + 1 + j, m_segments[j]->color());
    }
    return true;
}

// ---- Sub-entities and snaps

Zcad::ErrorStatus TqDbNetTrench::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker marker, const ZcGePoint3d&, const ZcGeMatrix3d&,
    int& numPaths, ZcDbFullSubentPath*& paths, int numInserts,
    ZcDbObjectId* entAndInsertStack) const {
    assertReadEnabled();
    // The outputs are cleared first, so every early error return leaves the caller with no paths.
    numPaths = 0;
    paths = nullptr;
    // The check of the owner applies only to a trench picked directly. One picked through a block
    // insert, or one without an owner, goes straight on to the type check.
    if (numInserts == 0 && !entAndInsertStack && !ownerId().isNull()) {
        // Only a trench of model or paper space names its elements alone.
        ZcDbDatabase* db = database();
        if (!db) return Zcad::eNullObjectPointer;
        const ZcDbObjectId model = db->modelSpaceId(), paper = db->paperSpaceId();
        if (model.isNull() || paper.isNull()) return Zcad::eKeyNotFound;
        if (ownerId() != model && ownerId() != paper) return Zcad::eInvalidInput;
    }
    if (type != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    // The array is allocated with new[] and passes to the caller, who has to release it with
    // delete[].
    paths = new ZcDbFullSubentPath[1];
    // The marker itself becomes the sub-entity index, which is how subGetGsMarkersAtSubentPath and
    // subDeleteSubentPaths get it back.
    paths[0] = ZcDbFullSubentPath(objectId(), ZcDbSubentId(desc(), marker));
    numPaths = 1;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbNetTrench::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                             ZcArray<ZcGsMarker>& markers) const {
    assertReadEnabled();
    if (path.subentId().type() != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    markers.append(path.subentId().index());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbNetTrench::subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) {
    assertWriteEnabled();
    const auto pits = static_cast<ZcGsMarker>(m_ditches.size());
    const auto runs = static_cast<ZcGsMarker>(m_segments.size());
    // Markers are turned into record numbers before anything is removed, because each removal
    // shifts the later markers. With 2 pits and 3 runs, marker 4 is the run at index 1; once a pit
    // is gone, the same marker would mean the run at index 2.
    ZcArray<int> pitNumbers, runNumbers;
    for (int i = 0; i < paths.length(); ++i) {
        // An index outside 1..pits+runs matches neither branch and is ignored.
        const ZcGsMarker n = paths[i].subentId().index();
        if (n >= 1 && n <= pits)
            pitNumbers.append(m_ditches[n - 1]->number());
        else if (n > pits && n <= pits + runs)
            runNumbers.append(m_segments[n - pits - 1]->number());
    }
    for (int number : pitNumbers) removeDitchByNumber(number);
    for (int number : runNumbers) removeSegmentByNumber(number);
    // This recuts the runs only if the update flag is set at this point.
    updateDrawingEntities();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbNetTrench::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                   const ZcGePoint3d& pickPoint,
                                                   const ZcGePoint3d& lastPoint,
                                                   const ZcGeMatrix3d& viewXform,
                                                   ZcGePoint3dArray& snapPoints,
                                                   ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // Snaps on a polyline by the marker of its segment nearest the pick.
    auto snapOn = [&](const ZcDbPolyline& polyline) {
        ZcGePoint3d nearest;
        double at = 0;
        // When the nearest point or its parameter cannot be found, the answer is still eOk, with
        // no snap points added.
        if (polyline.getClosestPointTo(pickPoint, nearest) != Zcad::eOk ||
            polyline.getParamAtPoint(nearest, at) != Zcad::eOk)
            return Zcad::eOk;
        // The whole part of the parameter is the polyline segment counted from 0, while markers
        // count from 1: parameter 2.4 lies on the third segment and gives marker 3.
        return polyline.getOsnapPoints(mode, static_cast<ZcGsMarker>(at) + 1, pickPoint, lastPoint,
                                       viewXform, snapPoints, geomIds);
    };
    const auto pits = static_cast<ZcGsMarker>(m_ditches.size());
    const auto runs = static_cast<ZcGsMarker>(m_segments.size());
    if (marker >= 1 && marker <= pits) {
        std::unique_ptr<ZcDbPolyline> contour(m_ditches[marker - 1]->upContour());
        return contour ? snapOn(*contour) : Zcad::eOk;
    }
    if (marker > pits && marker <= pits + runs) {
        ZcArray<void*> parts;
        m_segments[marker - pits - 1]->getDrawingEntities(parts);
        const ZcDbPolyline* best = nullptr;
        // A part has to be nearer than this start value to be chosen. Of two parts equally near,
        // the first one wins, as the comparison is strict.
        double bestDistance = 1e10;
        for (int i = 0; i < parts.length(); ++i) {
            const auto* part = ZcDbPolyline::cast(static_cast<ZcDbEntity*>(parts[i]));
            ZcGePoint3d nearest;
            if (!part || part->getClosestPointTo(pickPoint, nearest) != Zcad::eOk) continue;
            if (const double d = nearest.distanceTo(pickPoint); d < bestDistance) {
                bestDistance = d;
                best = part;
            }
        }
        return best ? snapOn(*best) : Zcad::eOk;
    }
    // Marker 0 or one beyond the last run adds no snap points and is not an error.
    return Zcad::eOk;
}

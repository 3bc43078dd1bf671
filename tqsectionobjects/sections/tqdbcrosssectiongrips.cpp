// A cross section's grips, sub-entities and intersections, answered per
// section view: each drawn view has its marker, each point shown in a view
// its grip there; a grip moves its point through its view's transforms.
#include <cmath>
#include <memory>

#include "tqbase/tqbsopenlink.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqgeintersection.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/rx/zrxabort.h"

namespace {

// Answers the host's questions about a cross section: where its grips stand, what a drag does to
// its points, which part was picked, and where it snaps or crosses something else. Points are held
// as offset and elevation; a view taken from the sample line turns them into drawing coordinates
// and back. Where a graphics marker is given, m_markers tells which view it belongs to. Grip data
// made by appendGrips is kept in m_grips or m_subentGrips, returns to moveGrips when the user
// drags, and lives until the host reports the grips are to be deleted. Lines and views are closed
// by hand, so an early return must close what it has opened.
constexpr const wchar_t* kGripSource = L"tqdbcrosssection";
// Each operation hands its own number to openLine, which prints it after the @ sign of the fatal
// message. That number is what tells one failed operation from another, so two operations should
// not share one.
constexpr int kGripPointsLine = 828;
constexpr int kMoveGripsLine = 950;
constexpr int kSubentGripsLine = 1055;
constexpr int kMoveSubentGripsLine = 1092;
constexpr int kOsnapLine = 1154;
constexpr int kIntersectLine = 1212;
constexpr int kIntersectPlaneLine = 1276;
// The host's statuses these operations answer by number.
constexpr Zcad::ErrorStatus kNoGrips = static_cast<Zcad::ErrorStatus>(1);
// A section outside model and paper space (or in a drawing that does not
// say which they are) offers no sub-entity paths.
constexpr Zcad::ErrorStatus kNotOwnSpace = Zcad::eInvalidInput;

// Installed on every grip as both its hot and its hover function. It answers zero and touches
// nothing, so clicking or hovering has no effect of its own; the change comes through moveGrips.
ZcDbGripOperations::ReturnValue gripNoOperation(ZcDbGripData*, const ZcDbObjectId&, int) {
    return static_cast<ZcDbGripOperations::ReturnValue>(0);
}

// A line that should open and does not: fatal, and no grips. The fault
// names a null id whatever the open answered, as the grips always have.
TqDbSampleLine* openLine(const TqDbCrossSection& section, int line) {
    return tqbsOpenLink<TqDbSampleLine>(
        section.sampleLineId(), ZcDb::kForRead, [line](Zcad::ErrorStatus) {
            zcrx_abort(L"!%s@%d: %s", kGripSource, line, zcadErrorStatusText(Zcad::eNullObjectId));
        });
}

// A section without a project passes at once. Otherwise a project must be active, its GUID must
// equal the section's, and the section must not be marked as erased from it. Both outputs start at
// zero, so a call that leaves `active` alone gives false.
bool inProject(const TqDbCrossSection& section) {
    if (!section.hasProject()) return true;
    int active = 0;
    GUID project{};
    tqutGetProjectData(active, project);
    return active && project == section.projectGUID() && !section.isErasedFromProject();
}

// Whether the point shows in the view: set, and inside its window.
bool shownIn(const ZcGePoint2d& point, TqDbSectionView* view) {
    // A point at -1e20 in both coordinates counts as not set. The window is in offset and
    // elevation, as the point is, so no transform is needed for the test.
    if (point.isEqualTo(ZcGePoint2d(-1e20, -1e20), ZcGeContext::gTol)) return false;
    return view->bound().contains(point);
}

}  // namespace

// The sub-entity path is left out of the comparison on purpose of use: two grips that differ only
// in path stand for the same point in the same view, and moveGrips must shift that point once.
bool TqDbCrossSection::GripAppData::sameGrip(const GripAppData& other) const {
    return type == other.type && pointIndex == other.pointIndex && viewIndex == other.viewIndex;
}

bool TqDbCrossSection::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                      const ZcDbObjectId& entityId,
                                      ZcDbGripOperations::DrawType type,
                                      ZcGePoint3d* imageGripPoint, double gripSize) {
    // A grip with no data, or with a type other than 0 or 1, is answered with true and nothing is
    // drawn here. Type 0, a point without a code, is drawn with kind 3; type 1, a point with a
    // code, with kind 0.
    const auto* data = grip ? static_cast<const GripAppData*>(grip->appData()) : nullptr;
    if (!data || (data->type != 0 && data->type != 1)) return true;
    return tqobGripWorldDraw(data->type == 0 ? 3 : 0, grip, draw, entityId, type, imageGripPoint,
                             gripSize, ZcGeVector2d::kXAxis);
}

// Makes one grip for each point that shows in the view. The data stores the point's index and not
// its address, so moveGrips can test it against the list as it is at the time of the drag. The
// same data pointer goes into `list`, which is what the status methods later delete from, and into
// the grip itself.
void TqDbCrossSection::appendGrips(TqDbSectionView* view, int viewIndex,
                                   const ZcDbFullSubentPath& path, ZcArray<GripAppData*>& list,
                                   ZcDbGripDataPtrArray& grips) const {
    for (int j = 0; j < points().length(); ++j) {
        const TqRsCrossSectionPoint* point = points()[j];
        const ZcGePoint2d at(point->m_offset, point->m_elevation);
        if (!shownIn(at, view)) continue;
        auto* data = new GripAppData{point->m_code.IsEmpty() ? 0 : 1, j, viewIndex, path};
        list.append(data);
        auto* grip = new ZcDbGripData(view->transToAcad(at.x, at.y, false), data);
        grip->setHotGripFunc(&gripNoOperation);
        grip->setHoverFunc(&gripNoOperation);
        grip->setWorldDraw(&TqDbCrossSection::grip_worldDraw);
        grips.append(grip);
    }
}

// Walks all views of the line, so a point yields a grip in each view that shows it: three points
// visible in two views give six grips. In dynamic mode the answer is success with no grips, given
// before the line is opened. A view that does not open is skipped, and the indexes of the others
// do not shift.
Zcad::ErrorStatus TqDbCrossSection::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                     const ZcGeVector3d&, int) const {
    assertReadEnabled();
    if (!inProject(*this)) return kNoGrips;
    if (m_dynamicMode) return Zcad::eOk;
    TqDbSampleLine* line = openLine(*this, kGripPointsLine);
    if (!line) return kNoGrips;
    for (int v = 0; v < line->viewCount(); ++v) {
        TqDbSectionView* view = line->view(v, ZcDb::kForRead);
        if (!view) continue;
        appendGrips(view, v, ZcDbFullSubentPath(), m_grips, grips);
        view->close();
    }
    line->close();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbCrossSection::subGetGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                                 ZcDbGripDataPtrArray& grips,
                                                                 double, int, const ZcGeVector3d&,
                                                                 int) const {
    assertReadEnabled();
    if (!inProject(*this)) return kNoGrips;
    if (m_dynamicMode) return Zcad::eOk;
    GsMarkerData data;
    // The sign is tested before the marker is narrowed to int for the lookup. The marker only
    // selects the view; the grips made are those of all points shown in that view, each carrying
    // the path so that subSubentGripStatus can release them by it.
    const ZcGsMarker marker = path.subentId().index();
    if (marker < 0 || !m_markers.Lookup(static_cast<int>(marker), data)) return kNoGrips;
    TqDbSampleLine* line = openLine(*this, kSubentGripsLine);
    if (!line) return kNoGrips;
    TqDbSectionView* view = line->view(data.viewIndex, ZcDb::kForRead);
    line->close();
    if (!view) return Zcad::eOk;
    appendGrips(view, data.viewIndex, path, m_subentGrips, grips);
    view->close();
    return Zcad::eOk;
}

// Applies one drag to every grip handed in and leaves the result in the points. For each grip the
// point is carried into its view's drawing coordinates, shifted by the offset and carried back.
// Null entries are passed over, and a grip whose view does not open moves nothing.
Zcad::ErrorStatus TqDbCrossSection::moveGrips(const ZcDbVoidPtrArray& gripAppData,
                                              const ZcGeVector3d& offset, bool once, int line) {
    assertWriteEnabled();
    TqDbSampleLine* opened = openLine(*this, line);
    if (!opened) return kNoGrips;
    // Holds the point indexes of the latest drag alone. It is emptied after the line has opened,
    // so a failed open leaves the former list in place.
    m_dragged.setLogicalLength(0);
    ZcArray<const GripAppData*> moved;
    for (int i = 0; i < gripAppData.length(); ++i) {
        const auto* data = static_cast<const GripAppData*>(gripAppData[i]);
        if (!data) continue;
        // Compares with the grips already taken in this call by point, view and type. A repeat is
        // dropped before it reaches the transform, because applying the offset again would add it
        // to a point that has already moved.
        if (once) {
            bool seen = false;
            for (int k = 0; k < moved.length() && !seen; ++k) seen = moved[k]->sameGrip(*data);
            if (seen) continue;
            moved.append(data);
        }
        // Grip data outlive changes of the points: an index the list no
        // longer has moves nothing.
        if (data->pointIndex < 0 || data->pointIndex >= points().length()) continue;
        TqRsCrossSectionPoint* point = points()[data->pointIndex];
        if (TqDbSectionView* view = opened->view(data->viewIndex, ZcDb::kForRead)) {
            // The offset is in drawing units, so it must be added after the transform and not to
            // the stored values. If a view stretches heights ten times, a drag of 5 upwards raises
            // the elevation by 0.5. A result outside the window is refused whole, not clamped to
            // the edge.
            const ZcGePoint3d drawn =
                view->transToAcad(point->m_offset, point->m_elevation, false) + offset;
            const ZcGePoint2d moved2 = view->transToOfEl(drawn);
            if (view->bound().contains(moved2)) {
                point->m_offset = moved2.x;
                point->m_elevation = moved2.y;
                sortPoints();
            }
            view->close();
        }
        m_dragged.append(data->pointIndex);
    }
    opened->close();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbCrossSection::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                        const ZcGeVector3d& offset, int) {
    // Grips from subGetGripPoints come one per point and view, so no check for repeats is asked
    // for.
    return moveGrips(gripAppData, offset, false, kMoveGripsLine);
}

Zcad::ErrorStatus TqDbCrossSection::subMoveGripPointsAtSubentPaths(
    const ZcDbFullSubentPathArray&, const ZcDbVoidPtrArray& gripAppData, const ZcGeVector3d& offset,
    int) {
    // Two markers of one view each list every point shown there, so the same grip can arrive under
    // several paths. Without the check a drag of 2 would move such a point by 4. The paths
    // themselves are not needed, since the grip data names point and view.
    return moveGrips(gripAppData, offset, true, kMoveSubentGripsLine);
}

// Frees the data behind the grips of subGetGripPoints, but only when the host is done with them;
// on other statuses the host may still hand the pointers back. The list is emptied as well, so
// nothing is deleted twice.
void TqDbCrossSection::subGripStatus(ZcDb::GripStat status) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (int i = 0; i < m_grips.length(); ++i) delete m_grips[i];
    m_grips.setLogicalLength(0);
}

void TqDbCrossSection::subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    // A path without object ids stands for all sub-entity grips; otherwise only those made for an
    // equal path go.
    const bool all = path.objectIds().isEmpty();
    for (int i = m_subentGrips.length() - 1; i >= 0; --i) {
        if (!all && !(m_subentGrips[i]->path == path)) continue;
        delete m_subentGrips[i];
        // The last entry fills the gap and the list is cut by one. Walking from the end makes this
        // work: with A, B, C and B removed at index 1, C moves into its place, and C has already
        // been looked at. Order in the list is not kept.
        m_subentGrips[i] = m_subentGrips.last();
        m_subentGrips.setLogicalLength(m_subentGrips.length() - 1);
    }
}

Zcad::ErrorStatus TqDbCrossSection::subDeleteSubentPaths(const ZcDbFullSubentPathArray&) {
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbCrossSection::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker marker, const ZcGePoint3d&, const ZcGeMatrix3d&,
    int& numPaths, ZcDbFullSubentPath*& paths, int numInserts, ZcDbObjectId* insertStack) const {
    assertReadEnabled();
    // Both outputs are cleared first, so each refusal below leaves the caller with a count of zero
    // and no array.
    numPaths = 0;
    paths = nullptr;
    // The space is checked only for a direct pick, with no inserts on the way and a known owner.
    // The block table is closed before the ids are compared.
    if (numInserts == 0 && !insertStack && !ownerId().isNull()) {
        // A section inside another block is not picked apart here; one whose
        // drawing or block table does not answer is treated alike.
        ZcDbDatabase* db = database();
        ZcDbBlockTable* table = nullptr;
        if (!db || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk || !table)
            return kNotOwnSpace;
        ZcDbObjectId model, paper;
        table->getAt(L"*Model_Space", model);
        table->getAt(L"*Paper_Space", paper);
        table->close();
        if (ownerId() != model && ownerId() != paper) return kNotOwnSpace;
    }
    if (type != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    if (marker <= 0) return Zcad::eInvalidIndex;
    // The array passes to the caller. The marker itself becomes the sub-entity index, so marker 5
    // gives index 5, and subGetGsMarkersAtSubentPath gets the marker back by reading that index.
    paths = new ZcDbFullSubentPath[1];
    paths[0] = ZcDbFullSubentPath(objectId(), ZcDbSubentId(TqDbCrossSection::desc(), marker));
    numPaths = 1;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbCrossSection::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& path, ZcArray<ZcGsMarker>& markers) const {
    if (path.subentId().type() != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    markers.append(path.subentId().index());
    return Zcad::eOk;
}

// Crosses the two sections as polylines in offset and elevation, then places the crossings in the
// view of this section's marker. The other marker only has to be known to the other section; its
// view plays no part. If the line or view does not open, the status of the crossing is returned
// with no points added.
Zcad::ErrorStatus TqDbCrossSection::intersectSections(const ZcDbEntity* entity,
                                                      ZcGePoint3dArray& points,
                                                      ZcGsMarker thisMarker, ZcGsMarker otherMarker,
                                                      int line) const {
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    GsMarkerData own;
    if (thisMarker < 1 || !m_markers.Lookup(static_cast<int>(thisMarker), own)) return kNoGrips;
    if (const TqDbSectionView* view = TqDbSectionView::cast(entity))
        return intersectViewSegment(const_cast<TqDbSectionView*>(view), points, otherMarker);
    const TqDbCrossSection* other = TqDbCrossSection::cast(entity);
    if (!other) return kNoGrips;
    GsMarkerData theirs;
    std::unique_ptr<ZcDbPolyline> mine(polyline(false));
    std::unique_ptr<ZcDbPolyline> their(
        other->m_markers.Lookup(static_cast<int>(otherMarker), theirs) ? other->polyline(false)
                                                                       : nullptr);
    if (!mine || !their) return Zcad::eOk;
    ZcGePoint3dArray found;
    const Zcad::ErrorStatus es = TqGeIntersection::intPline(mine.get(), their.get(), found);
    TqDbSampleLine* opened = openLine(*this, line);
    if (!opened) return es;
    TqDbSectionView* view = opened->view(own.viewIndex, ZcDb::kForRead);
    opened->close();
    if (!view) return es;
    for (int i = 0; i < found.length(); ++i)
        points.append(view->transToAcad(found[i].x, found[i].y, false));
    view->close();
    return es;
}

// Here the crossing is with one drawn segment of a section view, and the points are placed through
// that same view. The caller keeps the view; it is not closed here.
Zcad::ErrorStatus TqDbCrossSection::intersectViewSegment(TqDbSectionView* view,
                                                         ZcGePoint3dArray& points,
                                                         ZcGsMarker viewMarker) const {
    // A marker the view's last drawing did not give crosses nothing.
    const int k = static_cast<int>(viewMarker) - 1;
    if (k < 0 || k >= view->segmentStarts().length()) return Zcad::eOk;
    std::unique_ptr<ZcDbPolyline> mine(polyline(false));
    if (!mine) return Zcad::eOk;
    const ZcGePoint2d s = view->segmentStarts()[k], e = view->segmentEnds()[k];
    const ZcGeLineSeg2d segment(view->transToOfEl(ZcGePoint3d(s.x, s.y, 0.0)),
                                view->transToOfEl(ZcGePoint3d(e.x, e.y, 0.0)));
    ZcGePoint3dArray found;
    const Zcad::ErrorStatus es = TqGeIntersection::intPline(mine.get(), segment, found);
    if (es != Zcad::eOk) return es;
    for (int i = 0; i < found.length(); ++i)
        points.append(view->transToAcad(found[i].x, found[i].y, false));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbCrossSection::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect,
                                                     ZcGePoint3dArray& points,
                                                     ZcGsMarker thisMarker,
                                                     ZcGsMarker otherMarker) const {
    return intersectSections(entity, points, thisMarker, otherMarker, kIntersectLine);
}

Zcad::ErrorStatus TqDbCrossSection::subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect,
                                                     const ZcGePlane&, ZcGePoint3dArray& points,
                                                     ZcGsMarker thisMarker,
                                                     ZcGsMarker otherMarker) const {
    // In projection a view's segments are not taken.
    if (entity && TqDbSectionView::cast(entity)) return kNoGrips;
    return intersectSections(entity, points, thisMarker, otherMarker, kIntersectPlaneLine);
}

// Snapping is done on a temporary polyline in offset and elevation: pick and last point are
// carried into that space, and the snap points found are carried back through the view of the
// marker. The view stays open throughout for these transforms, so each return after it opens has
// to close it.
Zcad::ErrorStatus TqDbCrossSection::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                      const ZcGePoint3d& pickPoint,
                                                      const ZcGePoint3d& lastPoint,
                                                      const ZcGeMatrix3d& viewXform,
                                                      ZcGePoint3dArray& snapPoints,
                                                      ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    GsMarkerData data;
    if (marker < 0 || !m_markers.Lookup(static_cast<int>(marker), data)) return kNoGrips;
    TqDbSampleLine* line = openLine(*this, kOsnapLine);
    if (!line) return kNoGrips;
    TqDbSectionView* view = line->view(data.viewIndex, ZcDb::kForRead);
    line->close();
    if (!view) return kNoGrips;
    std::unique_ptr<ZcDbPolyline> path(polyline(false));
    if (!path) {
        view->close();
        return Zcad::eOk;
    }
    auto inView = [&](const ZcGePoint3d& p) {
        const ZcGePoint2d at = view->transToOfEl(p);
        return ZcGePoint3d(at.x, at.y, 0.0);
    };
    const ZcGePoint3d pick = inView(pickPoint);
    ZcGePoint3d closest;
    double param = 0.0;
    // The parameter is asked for at the closest point and not at the pick, because the pick need
    // not lie on the polyline.
    if (path->getClosestPointTo(pick, closest, false) != Zcad::eOk ||
        path->getParamAtPoint(closest, param) != Zcad::eOk) {
        view->close();
        return kNoGrips;
    }
    ZcGePoint3dArray found;
    // The whole part of the parameter is the segment counted from 0, while the marker passed on
    // counts from 1: parameter 2.4 lies in segment 2 and gives marker 3.
    const ZcGsMarker segment = static_cast<ZcGsMarker>(std::floor(param)) + 1;
    if (path->getOsnapPoints(mode, segment, pick, inView(lastPoint), viewXform, found, geomIds) ==
        Zcad::eOk)
        for (int i = 0; i < found.length(); ++i)
            snapPoints.append(view->transToAcad(found[i].x, found[i].y, false));
    view->close();
    return Zcad::eOk;
}

// A geological section view's object snaps, the crossings of its marked
// segments, the four grips of its graph and its labels as sub-entities
// (paths, markers, grips, moves and deletion).
#include <algorithm>
#include <climits>
#include <vector>

#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqgeintersection.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

// The host's statuses these operations answer by number.
constexpr Zcad::ErrorStatus kGsvNothing = static_cast<Zcad::ErrorStatus>(1);
// Answers a request for sub-entity paths when the view does not lie directly in model or paper
// space.
constexpr Zcad::ErrorStatus kGsvNotOwnSpace = static_cast<Zcad::ErrorStatus>(3);
// This value is negative like a label marker, so it has to be excluded by name wherever the sign
// decides what a marker means.
constexpr ZcGsMarker kGsvNoMarker = INT_MIN;
// Labels of other types get no snap point and no grip from the view; the request still succeeds,
// with nothing added.
constexpr std::uint8_t kGsvLabelType = TqGo::kSectionViewLabelPoint;

// The values also index the glyph table in grip_worldDraw, which takes kGripPosition and
// kGripLabel as its bounds. A new kind needs a glyph in the same place and, if it is added last, a
// new upper bound.
enum GsvGrip {
    kGripPosition = 0,
    kGripEndStation = 1,
    kGripEndElevation = 2,
    kGripEnd = 3,
    kGripLabel = 4,
};

ZcGePoint3d gsvFlat3d(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// The label index of a negative marker other than the no-value one.
bool gsvLabelIndex(ZcGsMarker marker, int& index) {
    if (marker >= 0 || marker == kGsvNoMarker) return false;
    // Label markers count down from -1, so -1 gives index 0 and -4 gives index 3. The upper end is
    // not checked here; callers that read a label compare the index with the label count.
    index = static_cast<int>(-marker) - 1;
    return true;
}

// A view tied to no project can be edited at any time. One that has a project needs that same
// project to be the active one.
bool gsvInProject(const TqDbGeologySectionView& view) {
    if (!view.hasProject()) return true;
    int active = 0;
    GUID project{};
    tqutGetProjectData(active, project);
    return active && project == view.projectGUID();
}

// The label's point in the drawing.
ZcGePoint3d gsvLabelPoint(TqDbGeologySectionView* view, const TqDbGeologyViewLabel& label) {
    // Worked out from the station and elevation each time, so the point follows the view when its
    // position or scale changes.
    return view->transToAcadForGeology(label.placement().station(), label.placement().elevation());
}

}  // namespace

// ---- Grip callbacks

ZcDbGripData* TqDbGeologySectionView::grip_create(const ZcGePoint3d& point,
                                                  GripRecord* record) const {
    // The record travels as the grip's application data and comes back in grip_worldDraw and the
    // move methods. The grip gets a plain pointer, so the caller has to keep the record alive as
    // long as the grip is in use.
    auto* grip = new ZcDbGripData(point, record);
    grip->setHotGripFunc(&TqDbGeologySectionView::grip_hotGripFunc);
    grip->setHoverFunc(&TqDbGeologySectionView::grip_hoverFunc);
    grip->setRtClk(&TqDbGeologySectionView::grip_rtClk);
    grip->setGripOpStatFunc(&TqDbGeologySectionView::grip_gripOpStatFunc);
    grip->setToolTipFunc(&TqDbGeologySectionView::grip_toolTipFunc);
    grip->setWorldDraw(&TqDbGeologySectionView::grip_worldDraw);
    grip->setViewportDraw(&TqDbGeologySectionView::grip_viewportDraw);
    return grip;
}

ZcDbGripOperations::ReturnValue TqDbGeologySectionView::grip_hotGripFunc(ZcDbGripData*,
                                                                         const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbGeologySectionView::grip_hoverFunc(ZcDbGripData*,
                                                                       const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbGeologySectionView::grip_rtClk(ZcDbGripData*,
                                                                   const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

void TqDbGeologySectionView::grip_gripOpStatFunc(ZcDbGripData*, const ZcDbObjectId&,
                                                 ZcDbGripOperations::GripStatus) {}

const ZCHAR* TqDbGeologySectionView::grip_toolTipFunc(ZcDbGripData*) {
    return nullptr;
}

bool TqDbGeologySectionView::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                            const ZcDbObjectId& entityId,
                                            ZcDbGripOperations::DrawType type,
                                            ZcGePoint3d* imageGripPoint, double gripSize) {
    // The glyph of each kind, by kind 0 to 4.
    static constexpr int kGlyphs[] = {0, 10, 7, 9, 2};
    const auto* record = grip ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    // The range test guards the glyph lookup below; a grip without a usable record draws nothing.
    // A grip of kind 2, for example, is drawn with glyph 7.
    if (!record || record->kind < kGripPosition || record->kind > kGripLabel) return true;
    return tqobGripWorldDraw(kGlyphs[record->kind], grip, draw, entityId, type, imageGripPoint,
                             gripSize, ZcGeVector2d::kXAxis);
}

void TqDbGeologySectionView::grip_viewportDraw(ZcDbGripData*, ZcGiViewportDraw*,
                                               const ZcDbObjectId&, ZcDbGripOperations::DrawType,
                                               ZcGePoint3d*, int) {}

void TqDbGeologySectionView::grip_contextMenuItemIndexFunc(unsigned int) {}

// ---- Object snaps

Zcad::ErrorStatus TqDbGeologySectionView::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                            const ZcGePoint3d& pickPoint,
                                                            const ZcGePoint3d& lastPoint,
                                                            const ZcGeMatrix3d&,
                                                            ZcGePoint3dArray& snapPoints,
                                                            ZcDbIntArray&) const {
    assertReadEnabled();
    // Zero names neither a segment nor a label: segments have positive markers and labels negative
    // ones.
    if (marker == 0) return kGsvNothing;
    auto* self = const_cast<TqDbGeologySectionView*>(this);
    if (marker < 0) {
        int index = 0;
        if (!gsvLabelIndex(marker, index) || index >= m_labelSet->count()) return kGsvNothing;
        ZcDbObjectPointer<TqDbGeologyViewLabel> label(m_labelSet->at(index), ZcDb::kForRead);
        // A label that cannot be opened or is of another type is not treated as an error; the
        // caller gets eOk and no points.
        if (label.openStatus() != Zcad::eOk || label->type() != kGsvLabelType) return Zcad::eOk;
        // The insertion snap is the single mode a label answers, at its own point rather than at
        // the view's position.
        if (mode != ZcDb::kOsModeIns) return kGsvNothing;
        snapPoints.append(gsvLabelPoint(self, *label.object()));
        return Zcad::eOk;
    }
    // Segment markers start at 1, as subWorldDraw starts its count there, so marker 1 is the
    // segment at index 0.
    const int k = static_cast<int>(marker) - 1;
    // Both arrays are emptied and refilled on each world draw. A marker kept from an earlier
    // drawing may therefore lie past the end, and the two lengths must agree before one index is
    // used for both.
    if (m_segmentStarts.length() != m_segmentEnds.length() || k >= m_segmentStarts.length())
        return kGsvNothing;
    const ZcGePoint2d s = m_segmentStarts[k];
    const ZcGePoint2d e = m_segmentEnds[k];
    switch (mode) {
        case ZcDb::kOsModeEnd:
            snapPoints.append(gsvFlat3d(s));
            snapPoints.append(gsvFlat3d(e));
            break;
        case ZcDb::kOsModeMid:
            snapPoints.append(gsvFlat3d(s + (e - s) * 0.5));
            break;
        case ZcDb::kOsModeIns:
            // Any segment of the view offers the view's own position as its insertion point.
            snapPoints.append(m_position);
            break;
        case ZcDb::kOsModePerp: {
            const ZcGeVector2d d = e - s;
            const double length2 = d.dotProduct(d);
            // A segment of no length has no direction to be square to.
            if (length2 > 0.0) {
                // The foot of the perpendicular from the last point, in plan. For a segment from
                // (0, 0) to (10, 0) and a last point (4, 3), the factor is 40 / 100 = 0.4 and the
                // foot is (4, 0). The factor is not limited to 0..1, so the foot can lie on the
                // extension of the segment: a last point (15, 3) gives (15, 0).
                const ZcGePoint2d from(lastPoint.x, lastPoint.y);
                snapPoints.append(gsvFlat3d(s + d * ((from - s).dotProduct(d) / length2)));
            }
            break;
        }
        case ZcDb::kOsModeNear:
            // Unlike the perpendicular snap, this stays between the two ends, since the closest
            // point is sought on the bounded segment.
            snapPoints.append(gsvFlat3d(
                ZcGeLineSeg2d(s, e).closestPointTo(ZcGePoint2d(pickPoint.x, pickPoint.y))));
            break;
        default:
            return kGsvNothing;
    }
    return Zcad::eOk;
}

// ---- Crossings

Zcad::ErrorStatus TqDbGeologySectionView::intersectSegment(const ZcDbEntity* entity,
                                                           ZcDb::Intersect intType,
                                                           const ZcGePlane* plane,
                                                           ZcGePoint3dArray& points,
                                                           ZcGsMarker thisMarker) const {
    // Common body of both subIntersectWith forms. It crosses one marked segment of the view with
    // the other entity; the plane is null when the caller has none to project on.
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    // The marker may equal the length because it counts from 1; it is lowered by one just below.
    if (thisMarker <= 0 || thisMarker > m_segmentStarts.length() ||
        m_segmentStarts.length() != m_segmentEnds.length())
        return kGsvNothing;
    const int k = static_cast<int>(thisMarker) - 1;
    // The segment is passed on as a two-point path at zero elevation, the form the intersection
    // helpers take.
    ZcGePoint3dArray segment;
    segment.append(gsvFlat3d(m_segmentStarts[k]));
    segment.append(gsvFlat3d(m_segmentEnds[k]));

    if (const ZcDbLine* line = ZcDbLine::cast(entity))
        return TqGeIntersection::intLine(segment, line, intType, plane, points);
    if (const ZcDbArc* arc = ZcDbArc::cast(entity))
        return TqGeIntersection::intArc(segment, arc, intType, plane, points);
    if (const ZcDbCircle* circle = ZcDbCircle::cast(entity))
        return TqGeIntersection::intCircle(segment, circle, intType, plane, points);
    // The cast drops const because the polyline helpers take a pointer to a non-const polyline;
    // the same holds for the 3D polyline below.
    if (const ZcDb2dPolyline* polyline = ZcDb2dPolyline::cast(entity))
        return TqGeIntersection::intPline(segment, const_cast<ZcDb2dPolyline*>(polyline), intType,
                                          plane, points);
    if (const ZcDb3dPolyline* polyline = ZcDb3dPolyline::cast(entity))
        return TqGeIntersection::intPline(segment, const_cast<ZcDb3dPolyline*>(polyline), intType,
                                          plane, points);

    // Anything else: the segment with the view's other marked segments.
    const ZcGeLineSeg2d mine(m_segmentStarts[k], m_segmentEnds[k]);
    for (int i = 0; i < m_segmentStarts.length(); ++i) {
        // A segment is not compared with itself, as it would coincide along its whole length.
        if (i == k) continue;
        ZcGePoint2d at;
        if (mine.intersectWith(ZcGeLineSeg2d(m_segmentStarts[i], m_segmentEnds[i]), at,
                               ZcGeContext::gTol))
            points.append(gsvFlat3d(at));
    }
    return Zcad::eOk;
}

// The form without a projection plane. Both forms need a positive marker for the other entity as
// well as for the view, and add nothing to the points without one.
Zcad::ErrorStatus TqDbGeologySectionView::subIntersectWith(const ZcDbEntity* entity,
                                                           ZcDb::Intersect intType,
                                                           ZcGePoint3dArray& points,
                                                           ZcGsMarker thisMarker,
                                                           ZcGsMarker otherMarker) const {
    if (!entity) return Zcad::eNullEntityPointer;
    if (otherMarker <= 0) return kGsvNothing;
    return intersectSegment(entity, intType, nullptr, points, thisMarker);
}

Zcad::ErrorStatus TqDbGeologySectionView::subIntersectWith(
    const ZcDbEntity* entity, ZcDb::Intersect intType, const ZcGePlane& projPlane,
    ZcGePoint3dArray& points, ZcGsMarker thisMarker, ZcGsMarker otherMarker) const {
    if (!entity) return Zcad::eNullEntityPointer;
    if (otherMarker <= 0) return kGsvNothing;
    return intersectSegment(entity, intType, &projPlane, points, thisMarker);
}

// ---- The graph's grips

Zcad::ErrorStatus TqDbGeologySectionView::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                           const ZcGeVector3d&, int) const {
    assertReadEnabled();
    // Outside its own project the view offers no grips, so its graph cannot be stretched from
    // there.
    if (!gsvInProject(*this)) return kGsvNothing;
    auto* self = const_cast<TqDbGeologySectionView*>(this);
    // The record is handed to the grip as a plain pointer and then moved into m_gripRecords. The
    // move keeps its address, as does later growth of the vector, so the pointer in the grip stays
    // valid until subGripStatus clears the list.
    auto add = [&](int kind, const ZcGePoint3d& at) {
        auto record = std::make_unique<GripRecord>();
        record->kind = kind;
        grips.append(grip_create(at, record.get()));
        m_gripRecords.push_back(std::move(record));
    };
    add(kGripPosition, m_position);
    // The three corner grips take their places from the view's anchors. Bottom right controls the
    // end station, top left the end elevation and top right both.
    add(kGripEndStation, gsvFlat3d(self->acadLocationPoint(TqSt::kAnchorBottomRight)));
    add(kGripEndElevation, gsvFlat3d(self->acadLocationPoint(TqSt::kAnchorTopLeft)));
    add(kGripEnd, gsvFlat3d(self->acadLocationPoint(TqSt::kAnchorTopRight)));
    return Zcad::eOk;
}

// Applies the offset to every dragged grip in turn. The start station and start elevation are not
// changed here: the position grip shifts the graph as a whole and the corners change just its end
// values.
Zcad::ErrorStatus TqDbGeologySectionView::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                              const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    for (int i = 0; i < gripAppData.length(); ++i) {
        const auto* record = static_cast<const GripRecord*>(gripAppData[i]);
        if (!record) continue;
        TqSt::AnchorLocationType anchor;
        switch (record->kind) {
            case kGripPosition:
                // Moving the position is all this grip does; the jump to the next grip skips the
                // corner handling below.
                m_position += offset;
                continue;
            case kGripEndStation:
                anchor = TqSt::kAnchorBottomRight;
                break;
            case kGripEndElevation:
                anchor = TqSt::kAnchorTopLeft;
                break;
            case kGripEnd:
                anchor = TqSt::kAnchorTopRight;
                break;
            default:
                continue;
        }
        // The corner as the view stands now, moved, back in the view's terms.
        const ZcGePoint2d to = transToViewForGeology(gsvFlat3d(acadLocationPoint(anchor)) + offset);
        // True for the right-hand corners, which carry the station.
        if (record->kind != kGripEndElevation) {
            // An end before the start is refused: with a start station of 100, a corner dragged to
            // 80 leaves the end where it was. The dynamic flag is cleared in either case.
            if (to.x >= m_startStation) m_endStation = to.x;
            m_stationDynamic = false;
        }
        // The same rule for the elevation, carried by the two upper corners. The top right grip
        // passes both tests and so changes both ends at once.
        if (record->kind != kGripEndStation) {
            if (to.y >= m_startElevation) m_endElevation = to.y;
            m_elevationDynamic = false;
        }
    }
    return Zcad::eOk;
}

void TqDbGeologySectionView::subGripStatus(ZcDb::GripStat status) {
    // The grips hold plain pointers into these records, so the records are released no earlier
    // than the notice that the grips are to be deleted.
    if (status == ZcDb::kGripsToBeDeleted) m_gripRecords.clear();
}

// ---- Labels as sub-entities

Zcad::ErrorStatus TqDbGeologySectionView::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker marker, const ZcGePoint3d&, const ZcGeMatrix3d&,
    int& numPaths, ZcDbFullSubentPath*& paths, int, ZcDbObjectId* insertStack) const {
    assertReadEnabled();
    // The outputs are cleared first, so each failing return below leaves the caller with no paths.
    numPaths = 0;
    paths = nullptr;
    // The space is checked just for a view that has an owner and is not reached through inserted
    // blocks; with an insert stack given, the test is skipped.
    if (!insertStack && !ownerId().isNull()) {
        // Labels are picked apart in model or paper space only. A drawing
        // whose block table or space records do not answer is treated alike
        // rather than stopping the host.
        ZcDbDatabase* db = database();
        ZcDbBlockTable* table = nullptr;
        if (!db || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk || !table)
            return kGsvNotOwnSpace;
        ZcDbObjectId model, paper;
        const Zcad::ErrorStatus foundModel = table->getAt(L"*Model_Space", model);
        const Zcad::ErrorStatus foundPaper = table->getAt(L"*Paper_Space", paper);
        // Closed before either result is examined, so none of the returns that follow can leave
        // the block table open.
        table->close();
        if (foundModel != Zcad::eOk || foundPaper != Zcad::eOk) return kGsvNotOwnSpace;
        if (ownerId() != model && ownerId() != paper) return kGsvNotOwnSpace;
    }
    if (type != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    if (marker >= 0 || marker == kGsvNoMarker) return Zcad::eInvalidIndex;
    // Allocated as an array of one and handed over to the caller together with the count.
    paths = new ZcDbFullSubentPath[1];
    ZcDbObjectIdArray ids;
    ids.append(objectId());
    // The marker itself serves as the sub-entity index, still negative. The methods taking a path
    // therefore decode it with gsvLabelIndex; label 2, for instance, travels as -3.
    paths[0] = ZcDbFullSubentPath(ids, ZcDbSubentId(ZcDb::kClassSubentType, marker));
    numPaths = 1;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologySectionView::subGetGsMarkersAtSubentPath(
    const ZcDbFullSubentPath& path, ZcArray<ZcGsMarker>& markers) const {
    if (path.subentId().type() != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    // The reverse of the path lookup: the index stored in the path is already the marker, so no
    // conversion is needed.
    markers.append(path.subentId().index());
    return Zcad::eOk;
}

// Adds one grip for the label the path names, at the label's point in the drawing. An index past
// the last label answers kGsvNothing.
Zcad::ErrorStatus TqDbGeologySectionView::subGetGripPointsAtSubentPath(
    const ZcDbFullSubentPath& path, ZcDbGripDataPtrArray& grips, double, int, const ZcGeVector3d&,
    int) const {
    assertReadEnabled();
    int index = 0;
    if (!gsvLabelIndex(path.subentId().index(), index) || index >= m_labelSet->count())
        return kGsvNothing;
    ZcDbObjectPointer<TqDbGeologyViewLabel> label(m_labelSet->at(index), ZcDb::kForRead);
    if (label.openStatus() != Zcad::eOk || label->type() != kGsvLabelType) return Zcad::eOk;
    auto record = std::make_unique<GripRecord>();
    record->kind = kGripLabel;
    // The index tells the move method which label to shift, while the path lets
    // subSubentGripStatus find this record when the grip is dropped.
    record->labelIndex = index;
    record->path = path;
    grips.append(grip_create(
        gsvLabelPoint(const_cast<TqDbGeologySectionView*>(this), *label.object()), record.get()));
    // Label records are kept apart from those of the graph's grips because the two sets are
    // released by different notices.
    m_subentGripRecords.push_back(std::move(record));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologySectionView::subMoveGripPointsAtSubentPaths(
    const ZcDbFullSubentPathArray& paths, const ZcDbVoidPtrArray& gripAppData,
    const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // While the labels are dragged the view draws nothing of its own.
    for (int i = 0; i < paths.length(); ++i)
        gsMarkerAppend(static_cast<int>(paths[i].subentId().index()));
    // The clipping window is taken once, as moving labels does not alter the view's own stations
    // and elevations.
    const ZcGeBoundBlock2d window = bound();
    for (int i = 0; i < gripAppData.length(); ++i) {
        const auto* record = static_cast<const GripRecord*>(gripAppData[i]);
        if (!record || record->kind != kGripLabel) continue;
        // A label moves once however many of its grips are dragged.
        bool handled = false;
        // Looks back through the grips already handled. If label 2 appears twice in the selection,
        // the second entry is skipped; otherwise the label would move by twice the offset.
        for (int k = 0; k < i && !handled; ++k) {
            const auto* earlier = static_cast<const GripRecord*>(gripAppData[k]);
            handled = earlier && earlier->kind == record->kind &&
                      earlier->labelIndex == record->labelIndex;
        }
        // The index was stored when the grip was made, so it is checked again against the labels
        // that exist now.
        if (handled || record->labelIndex < 0 || record->labelIndex >= m_labelSet->count())
            continue;
        ZcDbObjectPointer<TqDbGeologyViewLabel> label(m_labelSet->at(record->labelIndex),
                                                      ZcDb::kForWrite);
        if (label.openStatus() != Zcad::eOk) continue;
        // The offset is in drawing coordinates while the label stores station and elevation. The
        // label's point is therefore taken into the drawing, shifted there and converted back.
        const ZcGePoint2d to = transToViewForGeology(gsvLabelPoint(this, *label.object()) + offset);
        // With clipping on, a target outside the window is refused altogether: the label keeps its
        // old place and is not brought to the edge.
        if (m_clipLabels && !window.contains(to)) continue;
        label->placement().setStation(to.x);
        label->placement().setElevation(to.y);
    }
    return Zcad::eOk;
}

// Releases label records once their grips are to be deleted, either those of one path or the whole
// list. Other notices change nothing.
void TqDbGeologySectionView::subSubentGripStatus(ZcDb::GripStat status,
                                                 const ZcDbFullSubentPath& path) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    // An empty path stands for all of them.
    if (path.objectIds().isEmpty()) {
        m_subentGripRecords.clear();
        return;
    }
    // Erasing the entries also frees the records, since the vector owns them. Records of other
    // paths keep their addresses, so grips still in use are not disturbed.
    m_subentGripRecords.erase(std::remove_if(m_subentGripRecords.begin(), m_subentGripRecords.end(),
                                             [&](const std::unique_ptr<GripRecord>& record) {
                                                 return record->path == path;
                                             }),
                              m_subentGripRecords.end());
}

// Collects the label indexes first and removes the labels afterwards, because each removal
// renumbers the labels behind it.
Zcad::ErrorStatus TqDbGeologySectionView::subDeleteSubentPaths(
    const ZcDbFullSubentPathArray& paths) {
    assertWriteEnabled();
    std::vector<int> indexes;
    for (int i = 0; i < paths.length(); ++i) {
        int index = 0;
        // Paths whose index does not stand for a label are passed over without an error.
        if (gsvLabelIndex(paths[i].subentId().index(), index)) indexes.push_back(index);
    }
    // Sorted upwards here and walked backwards below. For labels 1 and 3, label 3 goes first; if 1
    // went first, the old label 3 would have become 2 and the wrong one would be removed.
    std::sort(indexes.begin(), indexes.end());
    // The highest index first, so that the lower ones stay in place.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) m_labelSet->removeAt(*it);
    return Zcad::eOk;
}

// The grips of a profile view (its position and the ends of its ranges),
// and its labels as sub-entities: their selection paths and deletion.
#include <algorithm>
#include <iterator>
#include <limits>

#include "tqobjects/tqobfunctions.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db.h"
#include "zrx/rx/zrxabort.h"

namespace {

// The glyph each grip kind is drawn with; -1 draws none.
int pvgGlyph(int kind) {
    // The glyph follows the corner where subGetGripPoints puts the grip: 7 is used top left, 8
    // bottom left, 9 top right and 10 bottom right. That is why a reversed kind shares its number
    // with a different unreversed kind. Moving a grip to another corner means changing its case
    // here as well.
    switch (kind) {
        case TqDbProfileView::kGripMove:
        case TqDbProfileView::kGripLabelMiddle:
            return 0;
        case TqDbProfileView::kGripEndStationReversed:
            return 8;
        case TqDbProfileView::kGripEndStation:
            return 10;
        case TqDbProfileView::kGripEndElevation:
        case TqDbProfileView::kGripEndsReversed:
            return 7;
        case TqDbProfileView::kGripEndElevationReversed:
        case TqDbProfileView::kGripEnds:
            return 9;
        case TqDbProfileView::kGripLabelPoint:
        case TqDbProfileView::kGripLabelStart:
        case TqDbProfileView::kGripLabelEnd:
            return 2;
        default:
            // Unknown kinds end here, and grip_worldDraw then leaves them undrawn.
            return -1;
    }
}

bool pvgSameGuid(const GUID& a, const GUID& b) {
    // Compares member by member, with the eight bytes of Data4 taken one after the other.
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::equal(std::begin(a.Data4), std::end(a.Data4), std::begin(b.Data4));
}

}  // namespace

// Labels use negative markers, while the drawn lines count up from 1, so the sign keeps the two
// apart. Marker -1 is label 0 and -5 is label 4. A result of -1 means that the marker is no
// label's, and callers have to test for it before using the index.
int TqDbProfileView::labelIndexOfMarker(ZcGsMarker marker) {
    // -1 down to -2147483647; the smallest 32-bit marker is no label's.
    if (marker >= 0 || marker <= std::numeric_limits<std::int32_t>::min()) return -1;
    return static_cast<int>(-marker - 1);
}

bool TqDbProfileView::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                     const ZcDbObjectId& entityId,
                                     ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                                     double gripSize) {
    // The kind comes from the record that grip_create attached. A grip without one gets the glyph
    // -1 and is not drawn.
    const auto* record = grip ? static_cast<const ViewGripRecord*>(grip->appData()) : nullptr;
    const int glyph = record ? pvgGlyph(record->kind) : -1;
    if (glyph < 0) return true;
    return tqobGripWorldDraw(glyph, grip, draw, entityId, type, imageGripPoint, gripSize,
                             ZcGeVector2d::kXAxis);
}

// Adds nothing of its own when the grip is picked; the change to the view is made in
// subMoveGripPointsAt.
ZcDbGripOperations::ReturnValue TqDbProfileView::grip_hotGripFunc(ZcDbGripData*,
                                                                  const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbProfileView::grip_hoverFunc(ZcDbGripData*, const ZcDbObjectId&,
                                                                int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbProfileView::grip_rtClk(ZcDbGripData*, const ZcDbObjectId&,
                                                            int) {
    return ZcDbGripOperations::eOk;
}

void TqDbProfileView::grip_gripOpStatFunc(ZcDbGripData*, const ZcDbObjectId&,
                                          ZcDbGripOperations::GripStatus) {}

void TqDbProfileView::grip_viewportDraw(ZcDbGripData*, ZcGiViewportDraw*, const ZcDbObjectId&,
                                        ZcDbGripOperations::DrawType, ZcGePoint3d*, int) {}

// Null, as these grips have no tooltip text.
const ZCHAR* TqDbProfileView::grip_toolTipFunc(ZcDbGripData*) {
    return nullptr;
}

void TqDbProfileView::grip_contextMenuItemIndexFunc(unsigned int) {}

// The grip only points to the record and does not own it. The record must be in one of the view's
// record lists, which free it later, so it has to outlive its use by the grip.
ZcDbGripData* TqDbProfileView::grip_create(const ZcGePoint3d& point, ViewGripRecord* record) const {
    auto* grip = new ZcDbGripData();
    grip->setGripPoint(point);
    grip->setAppData(record);
    grip->setWorldDraw(&TqDbProfileView::grip_worldDraw);
    grip->setHotGripFunc(&TqDbProfileView::grip_hotGripFunc);
    grip->setHoverFunc(&TqDbProfileView::grip_hoverFunc);
    grip->setRtClk(&TqDbProfileView::grip_rtClk);
    grip->setContextMenuItemIndexFunc(&TqDbProfileView::grip_contextMenuItemIndexFunc);
    grip->setGripOpStatFunc(&TqDbProfileView::grip_gripOpStatFunc);
    grip->setViewportDraw(&TqDbProfileView::grip_viewportDraw);
    grip->setToolTipFunc(&TqDbProfileView::grip_toolTipFunc);
    return grip;
}

// Frees the records and empties the list in one go. A pointer left in the list would still pass
// the membership test in subMoveGripPointsAt.
void TqDbProfileView::deleteGripRecords(ZcArray<ViewGripRecord*>& records) const {
    for (ViewGripRecord* record : records) delete record;
    records.removeAll();
}

// A view without a project always offers its grips. A project view does so only while a project is
// active and its GUID equals the view's own. subGetGeomExtents uses the same answer.
bool TqDbProfileView::gripsOffered() const {
    if (!hasProject()) return true;
    int active = 0;
    GUID guid{};
    tqutGetProjectData(active, guid);
    return active != 0 && pvgSameGuid(guid, projectGUID());
}

Zcad::ErrorStatus TqDbProfileView::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                    const ZcGeVector3d&, int) const {
    assertReadEnabled();
    if (!gripsOffered()) return Zcad::eNotImplementedYet;
    auto* self = const_cast<TqDbProfileView*>(this);
    // Files the record in the view's list before the grip is made from it, because a later move
    // accepts only records found in that list.
    auto offer = [&](int kind, const ZcGePoint3d& at) {
        auto* record = new ViewGripRecord();
        record->kind = kind;
        m_gripRecords.append(record);
        grips.append(grip_create(at, record));
    };
    auto anchor = [&](TqSt::AnchorLocationType a) {
        const ZcGePoint2d p = self->acadLocationPoint(a);
        return ZcGePoint3d(p.x, p.y, 0.0);
    };
    offer(kGripMove, m_position);
    // A reversed graph runs from right to left, so its end station lies on the left side. The
    // grips for the end of the station range and for both ends therefore change sides, and the
    // elevation grip takes the corner left free.
    if (isGraphReversed()) {
        offer(kGripEndStationReversed, anchor(TqSt::kAnchorBottomLeft));
        offer(kGripEndElevationReversed, anchor(TqSt::kAnchorTopRight));
        offer(kGripEndsReversed, anchor(TqSt::kAnchorTopLeft));
    } else {
        offer(kGripEndStation, anchor(TqSt::kAnchorBottomRight));
        offer(kGripEndElevation, anchor(TqSt::kAnchorTopLeft));
        offer(kGripEnds, anchor(TqSt::kAnchorTopRight));
    }
    return Zcad::eOk;
}

// Applies the offset to each of the view's own grips among the given data. The end grips change
// only the upper ends of the ranges; the position and the start values stay. Kinds without a case
// here are ignored.
Zcad::ErrorStatus TqDbProfileView::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                       const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    const ZcGeVector2d shift(offset.x, offset.y);
    // Shifts the corner in drawing coordinates first and then converts it, so the result has a
    // station in x and an elevation in y.
    auto moved = [&](TqSt::AnchorLocationType a) {
        const ZcGePoint2d p = acadLocationPoint(a) + shift;
        return transToStEl(ZcGePoint3d(p.x, p.y, 0.0), false);
    };
    auto takeStation = [&](const ZcGePoint2d& p) {
        // The end may not fall below the start: with a start of 100, a drag to 80 leaves the old
        // end in place, while 100 itself is accepted and gives an empty range.
        if (p.x >= m_startStation) m_endStation = p.x;
        // Switched off even when the value was refused. With the flag still set, the next draw
        // would update the range and replace the end chosen by hand.
        m_stationDynamic = false;
    };
    auto takeElevation = [&](const ZcGePoint2d& p) {
        if (p.y >= m_startElevation) m_endElevation = p.y;
        m_elevationDynamic = false;
    };
    for (void* data : gripAppData) {
        const auto* record = static_cast<const ViewGripRecord*>(data);
        // The pointer is only compared with the list before its kind is read, so data belonging to
        // something else is never looked into.
        if (!record || !m_gripRecords.contains(const_cast<ViewGripRecord*>(record))) continue;
        switch (record->kind) {
            case kGripMove:
                m_position += offset;
                break;
            case kGripEndStationReversed:
                takeStation(moved(TqSt::kAnchorBottomLeft));
                break;
            case kGripEndStation:
                takeStation(moved(TqSt::kAnchorBottomRight));
                break;
            case kGripEndElevation:
                // The grip sits at the other top corner, but only the elevation is taken, and that
                // is the same along the whole top edge.
                takeElevation(moved(TqSt::kAnchorTopRight));
                break;
            case kGripEndElevationReversed:
                takeElevation(moved(TqSt::kAnchorTopLeft));
                break;
            case kGripEndsReversed:
            case kGripEnds: {
                // Worked out once before either range changes. After a new end station the corner
                // itself would lie elsewhere, and a second conversion would start from there.
                const ZcGePoint2d p =
                    moved(record->kind == kGripEnds ? TqSt::kAnchorTopRight : TqSt::kAnchorTopLeft);
                takeStation(p);
                takeElevation(p);
                break;
            }
            default:
                break;
        }
    }
    return Zcad::eOk;
}

void TqDbProfileView::subGripStatus(ZcDb::GripStat status) {
    // Records live until the host reports that the grips are going; any other status leaves them
    // alone.
    if (status == ZcDb::kGripsToBeDeleted) deleteGripRecords(m_gripRecords);
}

void TqDbProfileView::subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    // A path without objects and without a sub-entity type stands for all sub-entity grips at
    // once.
    if (path.objectIds().isEmpty() && path.subentId().type() == ZcDb::kNullSubentType) {
        deleteGripRecords(m_subentGripRecords);
        return;
    }
    // Goes from the end to the start, so the record moved into a freed place has been looked at
    // already. With matches at 1 and 3 of four records, 3 is dropped first, then record 2 moves to
    // place 1.
    for (int i = m_subentGripRecords.length() - 1; i >= 0; --i) {
        if (!(m_subentGripRecords[i]->path == path)) continue;
        delete m_subentGripRecords[i];
        // The last record takes the freed place.
        m_subentGripRecords[i] = m_subentGripRecords.last();
        m_subentGripRecords.removeLast();
    }
}

// ---- Labels as sub-entities

Zcad::ErrorStatus TqDbProfileView::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker marker, const ZcGePoint3d&, const ZcGeMatrix3d&,
    int& numPaths, ZcDbFullSubentPath*& subentPaths, int, ZcDbObjectId* entAndInsertStack) const {
    assertReadEnabled();
    // Both results are reset first, so a return with an error leaves no count and no array behind.
    numPaths = 0;
    subentPaths = nullptr;
    // Asked only when no insert stack is given and the view has an owner: it must then lie
    // directly in model or paper space.
    if (!entAndInsertStack && !ownerId().isNull()) {
        ZcDbDatabase* db = database();
        ZcDbBlockTable* table = nullptr;
        if (!db || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk)
            return Zcad::eInvalidInput;
        ZcDbObjectId model, paper;
        const Zcad::ErrorStatus modelStatus = table->getAt(L"*Model_Space", model);
        const Zcad::ErrorStatus paperStatus = table->getAt(L"*Paper_Space", paper);
        // Closed before the two results are judged, so none of the returns leaves the table open.
        table->close();
        // A drawing without either space cannot place the view: no paths.
        if (modelStatus != Zcad::eOk || paperStatus != Zcad::eOk) return Zcad::eInvalidInput;
        if (ownerId() != model && ownerId() != paper) return Zcad::eInvalidInput;
    }
    if (type != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    // Markers of grid and band lines stop here, since only labels are offered as sub-entities.
    if (labelIndexOfMarker(marker) < 0) return Zcad::eInvalidIndex;
    // An array even for a single path, allocated here and left to the caller to release.
    subentPaths = new ZcDbFullSubentPath[1];
    subentPaths[0] = ZcDbFullSubentPath(objectId(), ZcDbSubentId(TqDbProfileView::desc(), marker));
    numPaths = 1;
    return Zcad::eOk;
}

// The way back from subGetSubentPathsAtGsMarker: the path's index is the marker itself, not the
// label's place in the set, so it is returned unchanged after the same checks.
Zcad::ErrorStatus TqDbProfileView::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                               ZcArray<ZcGsMarker>& markers) const {
    assertReadEnabled();
    if (path.subentId().type() != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    if (labelIndexOfMarker(path.subentId().index()) < 0) return Zcad::eInvalidIndex;
    markers.append(path.subentId().index());
    return Zcad::eOk;
}

// Turns the paths into places in the label set first and deletes afterwards, because each removal
// shifts the places behind it. Paths that name no label are passed over.
Zcad::ErrorStatus TqDbProfileView::subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) {
    assertWriteEnabled();
    ZcArray<int> indexes;
    for (const ZcDbFullSubentPath& path : paths) {
        const int index = labelIndexOfMarker(path.subentId().index());
        // A label picked twice is listed once. A second removal at the same place would hit the
        // label that moved up into it.
        if (index >= 0 && !indexes.contains(index)) indexes.append(index);
    }
    if (indexes.isEmpty()) return Zcad::eOk;
    tqutQSort(indexes.asArrayPtr(), indexes.length());
    // From the highest index down, so that the lower ones stay in place.
    for (int i = indexes.length() - 1; i >= 0; --i) {
        // With places 1 and 3 chosen, 3 goes first. The other way round, the label from 3 would
        // already have moved to 2, and another one would be deleted.
        const ZcDbObjectId id = m_labelSet->at(indexes[i]);
        if (id.isNull()) continue;
        // The entity is erased and then its id is taken out of the set, so the view no longer
        // lists it.
        tqdbEraseEntity(id);
        m_labelSet->remove(id);
    }
    return Zcad::eOk;
}

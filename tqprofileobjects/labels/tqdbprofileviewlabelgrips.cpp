// The grips a profile view offers for its labels: a station-elevation
// label's point, a grade label's start, middle and end; moving them moves
// the label's points in stations and elevations.
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "zrx/db/zdbopen.h"

// Builds the grips of the one label whose marker the path names. A marker that stands for no label
// in the set answers eNotImplementedYet and adds nothing. The kind and label index recorded with a
// grip are what subMoveGripPointsAtSubentPaths later uses to find the point to move.
Zcad::ErrorStatus TqDbProfileView::subGetGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                                ZcDbGripDataPtrArray& grips, double,
                                                                int, const ZcGeVector3d&,
                                                                int) const {
    assertReadEnabled();
    if (!gripsOffered()) return Zcad::eNotImplementedYet;
    const int index = labelIndexOfMarker(path.subentId().index());
    if (index < 0 || index >= m_labelSet->count()) return Zcad::eNotImplementedYet;
    TqDbProfileViewLabel* label = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(label, m_labelSet->at(index), ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    auto* self = const_cast<TqDbProfileView*>(this);
    // The same record pointer goes into m_subentGripRecords and into the grip, which lets the move
    // recognise the view's own records when the grip data come back.
    auto offer = [&](int kind, const ZcGePoint3d& at) {
        auto* record = new ViewGripRecord();
        record->kind = kind;
        record->index = index;
        record->path = path;
        m_subentGripRecords.append(record);
        grips.append(grip_create(at, record));
    };
    const TqStPlacement& where = label->placement();
    switch (label->type()) {
        case TqPf::kStyleViewLabelStationElevation:
            offer(kGripLabelPoint, self->transToAcad(where.station(), where.elevation(), true));
            break;
        case TqPf::kStyleViewLabelDepth: {
            // The middle is halved between the drawn ends: (10, 0, 0) and (30, 8, 0) give (20, 4,
            // 0).
            const ZcGePoint3d start = self->transToAcad(where.startPoint(), true);
            const ZcGePoint3d end = self->transToAcad(where.endPoint(), true);
            offer(kGripLabelStart, start);
            offer(kGripLabelMiddle, start + (end - start) / 2.0);
            offer(kGripLabelEnd, end);
            break;
        }
        default:
            break;
    }
    label->close();
    return Zcad::eOk;
}

// Only labels are changed, each opened for writing in turn, so read access to the view is enough.
// A label that does not open, or whose new place is not allowed, is passed over and the answer is
// still eOk.
Zcad::ErrorStatus TqDbProfileView::subMoveGripPointsAtSubentPaths(
    const ZcDbFullSubentPathArray& paths, const ZcDbVoidPtrArray& gripAppData,
    const ZcGeVector3d& offset, int) {
    assertReadEnabled();
    // While markers are recorded, drawing during the drag leaves the title out.
    for (const ZcDbFullSubentPath& path : paths)
        gsMarkerAppend(static_cast<int>(path.subentId().index()));
    // The offset is a vector in the drawing while the label stores stations and elevations, so the
    // point is taken to the drawing, shifted there and taken back.
    auto moved = [&](const ZcGePoint2d& p) {
        return transToStEl(transToAcad(p, true) + offset, true);
    };
    // In a view that clips its labels, initLabelDraw gives a label outside nothing to show, so a
    // drag must not take it there. A refused point stays where it was and is not moved to the
    // edge.
    auto allowed = [&](const ZcGePoint2d& p) { return !m_clipLabels || containsStEl(p); };
    ZcArray<const ViewGripRecord*> done;
    for (void* data : gripAppData) {
        const auto* record = static_cast<const ViewGripRecord*>(data);
        // Membership is tested by pointer before the record is read, so data that are not among
        // the view's records are never dereferenced.
        if (!record || !m_subentGripRecords.contains(const_cast<ViewGripRecord*>(record))) continue;
        // A grip listed twice would move by twice the offset, 10 instead of 5. Kind and index are
        // compared, not pointers, because separate records can stand for the same grip.
        bool repeated = false;
        for (const ViewGripRecord* earlier : done)
            repeated =
                repeated || (earlier->kind == record->kind && earlier->index == record->index);
        if (repeated) continue;
        done.append(record);
        TqDbProfileViewLabel* label = nullptr;
        if (zcdbOpenObject(label, m_labelSet->at(record->index), ZcDb::kForWrite) != Zcad::eOk)
            continue;
        TqStPlacement& where = label->placement();
        switch (record->kind) {
            case kGripLabelPoint:
            case kGripLabelPointOther: {
                const ZcGePoint2d p = moved(ZcGePoint2d(where.station(), where.elevation()));
                if (allowed(p)) {
                    where.setStation(p.x);
                    where.setElevation(p.y);
                }
                break;
            }
            case kGripLabelStart: {
                const ZcGePoint2d p = moved(where.startPoint());
                if (allowed(p)) {
                    where.setStartPoint(p);
                    // Keeps the start at the lower station: with ends at 100 and 150, a start
                    // dragged to 170 becomes the end, giving 150 and 170. Equal stations are left
                    // alone.
                    if (p.x > where.endPoint().x) label->swap();
                }
                break;
            }
            case kGripLabelMiddle: {
                // Both ends are worked out before either is stored, and both must be allowed;
                // otherwise the whole segment stays, so it is not stretched at the view's edge.
                const ZcGePoint2d a = moved(where.startPoint());
                const ZcGePoint2d b = moved(where.endPoint());
                if (allowed(a) && allowed(b)) {
                    where.setStartPoint(a);
                    where.setEndPoint(b);
                }
                break;
            }
            case kGripLabelEnd: {
                const ZcGePoint2d p = moved(where.endPoint());
                if (allowed(p)) {
                    where.setEndPoint(p);
                    // The same rule from the other side: with the start at 100, an end dragged
                    // from 150 to 80 gives 80 and 100.
                    if (where.startPoint().x > p.x) label->swap();
                }
                break;
            }
            default:
                break;
        }
        label->close();
    }
    return Zcad::eOk;
}

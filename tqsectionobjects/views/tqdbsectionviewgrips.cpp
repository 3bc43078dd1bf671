// A section view's object snaps, the five grips of its window, its
// sub-entities (labels and intertrack dimensions: paths, markers, grips,
// moves and deletion) and the crossings of its marked segments.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "tqobjects/tqobfunctions.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrack.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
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
constexpr Zcad::ErrorStatus kSvNothing = static_cast<Zcad::ErrorStatus>(1);
// Answered when the view sits in a block other than model or paper space, or when the block table
// cannot be read.
constexpr Zcad::ErrorStatus kSvNotOwnSpace = static_cast<Zcad::ErrorStatus>(3);
// Stands for no marker at all; being negative, it has to be ruled out before a marker is read as a
// sub-entity.
constexpr ZcGsMarker kSvNoMarker = INT_MIN;
constexpr double kSvNoValue = -1e20;

// Grip kinds.
enum SvGrip {
    // The numbers index kGlyphs in grip_worldDraw, so a new kind needs an entry there. Kinds 6 to
    // 11 belong to sub-entities and must stay together, because subMoveGripPointsAtSubentPaths
    // tests them as a range.
    kGripPosition = 0,
    kGripLowerLeft = 1,
    kGripLowerRight = 2,
    kGripUpperLeft = 4,
    kGripUpperRight = 5,
    kGripLabelPoint = 6,
    kGripLabelPointOther = 7,
    kGripGradeStart = 8,
    kGripGradeMiddle = 9,
    kGripGradeEnd = 10,
    kGripIntertrack = 11,
};

// A view that belongs to no project can be edited anywhere; one that does needs its own project to
// be the active one. Both grip queries offer nothing when this fails.
bool svInProject(const TqDbSectionView& view) {
    if (!view.hasProject()) return true;
    int active = 0;
    GUID project{};
    tqutGetProjectData(active, project);
    return active && project == view.projectGUID();
}

ZcGePoint3d svFlat3d(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// The sub-entity index c of a negative marker other than the no-value one.
bool svSubentIndex(ZcGsMarker marker, int& c) {
    // Sub-entities are numbered downwards from -1, labels first and intertrack dimensions after
    // them. With 2 labels, marker -1 is index 0, the first label, and marker -3 is index 2, the
    // first dimension.
    if (marker >= 0 || marker == kSvNoMarker) return false;
    c = static_cast<int>(-marker) - 1;
    return true;
}

}  // namespace

// ---- Object snaps

Zcad::ErrorStatus TqDbSectionView::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                     const ZcGePoint3d& pickPoint,
                                                     const ZcGePoint3d& lastPoint,
                                                     const ZcGeMatrix3d&,
                                                     ZcGePoint3dArray& snapPoints,
                                                     ZcDbIntArray&) const {
    // The marker's sign selects the target: positive markers count the marked segments from 1,
    // negative ones name a label or an intertrack dimension, and 0 gives nothing.
    assertReadEnabled();
    if (marker == 0) return kSvNothing;
    // The transforms are not declared const although they only read the view, hence the cast.
    auto* self = const_cast<TqDbSectionView*>(this);
    // Insertion points of the marks do not depend on which part was picked, so they are collected
    // before the marker is examined, and a call without a marker gets them too.
    if (mode == ZcDb::kOsModeIns) {
        // Every defined mark, shown or not, inside the window or not.
        for (int i = 0; i < m_projectionSet->count(); ++i) {
            const TqRsSectionViewProjection* mark = m_projectionSet->at(i);
            // A mark counts as defined only when both its offset and its elevation are set.
            if (mark && mark->offset() != kSvNoValue && mark->elevation() != kSvNoValue)
                snapPoints.append(self->transToAcad(mark->offset(), mark->elevation(), false));
        }
        for (int i = 0; i < m_alignmentSet->count(); ++i) {
            const TqRsSectionViewAlignment* mark = m_alignmentSet->at(i);
            if (mark && mark->offset() != kSvNoValue && mark->elevation() != kSvNoValue)
                snapPoints.append(self->transToAcad(mark->offset(), mark->elevation(), false));
        }
    }
    if (marker == kSvNoMarker) return Zcad::eOk;

    if (marker > 0) {
        // The starts and ends are parallel arrays, so this one length check covers both.
        if (marker > m_segmentStarts.length()) return kSvNothing;
        const ZcGePoint2d s = m_segmentStarts[static_cast<int>(marker) - 1];
        const ZcGePoint2d e = m_segmentEnds[static_cast<int>(marker) - 1];
        switch (mode) {
            case ZcDb::kOsModeEnd:
                snapPoints.append(svFlat3d(s));
                snapPoints.append(svFlat3d(e));
                break;
            case ZcDb::kOsModeMid:
                snapPoints.append(svFlat3d(s + (e - s) * 0.5));
                break;
            case ZcDb::kOsModeIns:
                snapPoints.append(m_position);
                break;
            // The foot of the perpendicular from the last point. For a segment from (0, 0) to (10,
            // 0) and a last point (3, 4) the factor is 30 / 100, giving (3, 0). The factor is not
            // limited to 0 to 1, so the foot may lie on the segment's extension.
            case ZcDb::kOsModePerp: {
                const ZcGeVector2d d = e - s;
                const double length2 = d.dotProduct(d);
                // A segment of no length has no direction to be square to.
                if (length2 > 0.0) {
                    const ZcGePoint2d from(lastPoint.x, lastPoint.y);
                    snapPoints.append(svFlat3d(s + d * ((from - s).dotProduct(d) / length2)));
                }
                break;
            }
            case ZcDb::kOsModeNear: {
                // Unlike the perpendicular snap this starts from the pick point, and the result
                // stays within the segment's ends.
                const ZcGeLineSeg2d segment(s, e);
                snapPoints.append(
                    svFlat3d(segment.closestPointTo(ZcGePoint2d(pickPoint.x, pickPoint.y))));
                break;
            }
            default:
                return kSvNothing;
        }
        return Zcad::eOk;
    }

    int c = 0;
    // The result needs no check: zero, positive and missing markers have all returned above, so c
    // is set.
    svSubentIndex(marker, c);
    const int labels = m_labelSet->count();
    if (c < labels) {
        // A label answers by its kind; only the view's offset-elevation and
        // grade labels have points of their own.
        TqDbSectionViewLabel* label = nullptr;
        const Zcad::ErrorStatus es = zcdbOpenObject(label, m_labelSet->at(c), ZcDb::kForRead);
        if (es != Zcad::eOk) return es;
        // The answer is held in a variable so that each branch reaches the single close below; a
        // return in between would leave the label open.
        Zcad::ErrorStatus answer = Zcad::eOk;
        if (label->type() == TqDbSectionViewLabel::kTypeOffsetElevation) {
            if (mode == ZcDb::kOsModeIns)
                snapPoints.append(self->transToAcad(label->placement().offset(),
                                                    label->placement().elevation(), false));
            else
                answer = kSvNothing;
        } else if (label->type() == TqDbSectionViewLabel::kTypeGrade) {
            // A grade label offers both ends or its middle, converted from the view's terms to the
            // drawing.
            if (mode == ZcDb::kOsModeEnd) {
                snapPoints.append(self->transToAcad(label->startOE(), false));
                snapPoints.append(self->transToAcad(label->endOE(), false));
            } else if (mode == ZcDb::kOsModeMid) {
                snapPoints.append(self->transToAcad(label->middleOE(), false));
            } else {
                answer = kSvNothing;
            }
        }
        label->close();
        return answer;
    }
    // An intertrack dimension: its ends, or the middles of its pairs.
    const TqRsSectionViewIntertrack* intertrack = m_intertrackSet->at(c - labels);
    // A dimension that is not there adds no points but still counts as success.
    if (!intertrack) return Zcad::eOk;
    // Any other snap mode leaves this array empty and still answers eOk, unlike a label of the two
    // kinds above, which answers kSvNothing.
    ZcGePoint2dArray points;
    if (mode == ZcDb::kOsModeEnd) points = intertrack->dimensionPointEndArray();
    if (mode == ZcDb::kOsModeMid) points = intertrack->dimensionPointMidArray();
    for (int i = 0; i < points.length(); ++i)
        snapPoints.append(self->transToAcad(points[i], false));
    return Zcad::eOk;
}

// ---- The window's grips

ZcDbGripData* TqDbSectionView::grip_create(const ZcGePoint3d& point, void* appData) const {
    // Shared by the window's grips and those of the sub-entities. The record passed as appData
    // stays owned by the view, in m_gripDataList or m_subentGripDataList, and must outlive the
    // grip that points to it.
    auto* grip = new ZcDbGripData(point, appData);
    grip->setHotGripFunc(&TqDbSectionView::grip_hotGripFunc);
    grip->setHoverFunc(&TqDbSectionView::grip_hoverFunc);
    grip->setRtClk(&TqDbSectionView::grip_rtClk);
    grip->setGripOpStatFunc(&TqDbSectionView::grip_gripOpStatFunc);
    grip->setWorldDraw(&TqDbSectionView::grip_worldDraw);
    grip->setViewportDraw(&TqDbSectionView::grip_viewportDraw);
    grip->setToolTipFunc(&TqDbSectionView::grip_toolTipFunc);
    return grip;
}

ZcDbGripOperations::ReturnValue TqDbSectionView::grip_hotGripFunc(ZcDbGripData*,
                                                                  const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbSectionView::grip_hoverFunc(ZcDbGripData*, const ZcDbObjectId&,
                                                                int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbSectionView::grip_rtClk(ZcDbGripData*, const ZcDbObjectId&,
                                                            int) {
    return ZcDbGripOperations::eOk;
}

void TqDbSectionView::grip_gripOpStatFunc(ZcDbGripData*, const ZcDbObjectId&,
                                          ZcDbGripOperations::GripStatus) {}

void TqDbSectionView::grip_viewportDraw(ZcDbGripData*, ZcGiViewportDraw*, const ZcDbObjectId&,
                                        ZcDbGripOperations::DrawType, ZcGePoint3d*, int) {}

const ZCHAR* TqDbSectionView::grip_toolTipFunc(ZcDbGripData*) {
    return nullptr;
}

void TqDbSectionView::grip_contextMenuItemIndexFunc(unsigned int) {}

bool TqDbSectionView::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                     const ZcDbObjectId& entityId,
                                     ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                                     double gripSize) {
    // The glyph of each kind, by kind 0 to 11.
    static constexpr int kGlyphs[] = {0, 8, 10, 3, 7, 9, 2, 1, 2, 0, 2, 6};
    // The cast is unchecked, so each grip using this callback must carry a TqSectionViewGripData.
    const auto* data = grip ? static_cast<const TqSectionViewGripData*>(grip->appData()) : nullptr;
    // A grip without a record, or with a kind outside the table, draws nothing here and must not
    // reach the array access below. An upper left grip, kind 4, takes glyph 7.
    if (!data || data->kind < 0 || data->kind > 11) return true;
    return tqobGripWorldDraw(kGlyphs[data->kind], grip, draw, entityId, type, imageGripPoint,
                             gripSize, ZcGeVector2d::kXAxis);
}

// Offers the insertion point and the four corners of the window, placed by acadLocationPoint so
// that they follow the present scales and ranges. Bands outside the window have no influence on
// the corners.
Zcad::ErrorStatus TqDbSectionView::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                    const ZcGeVector3d&, int) const {
    assertReadEnabled();
    if (!svInProject(*this)) return kSvNothing;
    auto* self = const_cast<TqDbSectionView*>(this);
    struct Corner {
        int kind;
        TqSt::AnchorLocationType anchor;
    };
    auto add = [&](int kind, const ZcGePoint3d& at) {
        auto* data = new TqSectionViewGripData;
        data->kind = kind;
        // The list keeps the record alive for as long as the host holds the grip; subGripStatus or
        // freeGripData deletes it.
        m_gripDataList.append(data);
        grips.append(grip_create(at, data));
    };
    add(kGripPosition, m_position);
    for (const Corner& corner : {Corner{kGripLowerLeft, TqSt::kAnchorBottomLeft},
                                 Corner{kGripUpperLeft, TqSt::kAnchorTopLeft},
                                 Corner{kGripLowerRight, TqSt::kAnchorBottomRight},
                                 Corner{kGripUpperRight, TqSt::kAnchorTopRight}})
        add(corner.kind, svFlat3d(self->acadLocationPoint(corner.anchor)));
    return Zcad::eOk;
}

// The position grip shifts the whole view, while a corner grip changes the window's ranges and
// leaves the position alone. Null records and kinds other than these five are passed over.
Zcad::ErrorStatus TqDbSectionView::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                       const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    for (int i = 0; i < gripAppData.length(); ++i) {
        const auto* data = static_cast<const TqSectionViewGripData*>(gripAppData[i]);
        if (!data) continue;
        if (data->kind == kGripPosition) {
            m_position += offset;
            continue;
        }
        TqSt::AnchorLocationType anchor;
        switch (data->kind) {
            case kGripLowerLeft:
                anchor = TqSt::kAnchorBottomLeft;
                break;
            case kGripLowerRight:
                anchor = TqSt::kAnchorBottomRight;
                break;
            case kGripUpperLeft:
                anchor = TqSt::kAnchorTopLeft;
                break;
            case kGripUpperRight:
                anchor = TqSt::kAnchorTopRight;
                break;
            default:
                continue;
        }
        // The drag is added in drawing units and the sum is then converted back, so the scales and
        // the datum are taken into account. The corner comes from the view's present state, not
        // from the coordinates of the grip.
        const ZcGePoint2d to = transToOfEl(svFlat3d(acadLocationPoint(anchor)) + offset);
        const double o = to.x, e = to.y;
        const bool left = data->kind == kGripLowerLeft || data->kind == kGripUpperLeft;
        const bool upper = data->kind == kGripUpperLeft || data->kind == kGripUpperRight;
        // The left offset may not become positive nor the right one negative, so the window keeps
        // offset 0 inside or on its edge. With scale 1 and a left offset of -20, a drag by 30
        // would give 10 and is refused, leaving -20.
        if (left ? o <= 0.0 : o >= 0.0) (left ? m_leftOffset : m_rightOffset) = o;
        // Switched off for any corner drag, even when the new offset was refused.
        m_offsetDynamic = false;
        // Only the upper corners change an elevation; a lower corner changes its offset alone, so
        // the datum stays put. A maximum below the datum is refused.
        if (upper) {
            if (e >= m_datumElevation) m_maximumElevation = e;
            m_elevationDynamic = false;
        }
    }
    return Zcad::eOk;
}

// Empties both lists at once: the window's records here and, through the null path, the records of
// all sub-entities. Grips made from them must no longer be in use.
void TqDbSectionView::freeGripData() {
    for (int i = 0; i < m_gripDataList.length(); ++i) delete m_gripDataList[i];
    m_gripDataList.setLogicalLength(0);
    subentGripStatusImpl(ZcDb::kGripsToBeDeleted, nullptr);
}

// Frees only the window's records, and only when the host announces that the grips are going away;
// the sub-entities' records are released through subSubentGripStatus.
void TqDbSectionView::subGripStatus(ZcDb::GripStat status) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (int i = 0; i < m_gripDataList.length(); ++i) delete m_gripDataList[i];
    m_gripDataList.setLogicalLength(0);
}

void TqDbSectionView::subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) {
    subentGripStatusImpl(status, &path);
}

// A null path matches every record; otherwise only the grips of that one sub-entity go, and those
// of others still selected remain valid.
void TqDbSectionView::subentGripStatusImpl(ZcDb::GripStat status, const ZcDbFullSubentPath* path) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (int i = 0; i < m_subentGripDataList.length();) {
        if (path && !(m_subentGripDataList[i]->path == *path)) {
            ++i;
            continue;
        }
        // The last record takes the freed place and is tested in turn.
        delete m_subentGripDataList[i];
        // The index does not advance after a removal. With records A, B, A and path A, the last A
        // moves into slot 0 and is deleted next, then B moves there and stays. Order is lost,
        // which does no harm since records are found by pointer or path.
        m_subentGripDataList[i] = m_subentGripDataList.last();
        m_subentGripDataList.setLogicalLength(m_subentGripDataList.length() - 1);
    }
}

// ---- Sub-entities

Zcad::ErrorStatus TqDbSectionView::subGetSubentPathsAtGsMarker(
    ZcDb::SubentType type, ZcGsMarker marker, const ZcGePoint3d&, const ZcGeMatrix3d&,
    int& numPaths, ZcDbFullSubentPath*& paths, int numInserts, ZcDbObjectId* insertStack) const {
    assertReadEnabled();
    // Set before any test, so that each failing return leaves the caller with an empty result.
    numPaths = 0;
    paths = nullptr;
    // The space test is made only without an insert stack and with a known owner; a view not yet
    // in a block skips it.
    if (numInserts == 0 && !insertStack && !ownerId().isNull()) {
        // A view inside another block is not picked apart here; a drawing
        // whose block table does not answer is treated alike.
        ZcDbDatabase* db = database();
        ZcDbBlockTable* table = nullptr;
        if (!db || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk || !table)
            return kSvNotOwnSpace;
        ZcDbObjectId model, paper;
        table->getAt(L"*Model_Space", model);
        table->getAt(L"*Paper_Space", paper);
        // Closed before the ids are compared, so neither outcome leaves the block table open.
        table->close();
        if (ownerId() != model && ownerId() != paper) return kSvNotOwnSpace;
    }
    if (type != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    // Marked segments, which have positive markers, can be snapped to and intersected but have no
    // sub-entity path.
    if (marker >= 0 || marker == kSvNoMarker) return Zcad::eInvalidIndex;
    // The array passes to the caller, who has to release it with delete[].
    paths = new ZcDbFullSubentPath[1];
    // The marker itself serves as the sub-entity index, which lets subGetGsMarkersAtSubentPath
    // hand it back without any lookup.
    paths[0] = ZcDbFullSubentPath(objectId(), ZcDbSubentId(TqDbSectionView::desc(), marker));
    numPaths = 1;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSectionView::subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& path,
                                                               ZcArray<ZcGsMarker>& markers) const {
    if (path.subentId().type() != ZcDb::kClassSubentType) return Zcad::eInvalidSubentPath;
    // Appended, so markers already in the caller's array are kept.
    markers.append(path.subentId().index());
    return Zcad::eOk;
}

// Turns the paths into list indexes and removes the dimensions before the labels. With 2 labels
// and indexes 0, 2 and 3, dimension 1 goes first, then dimension 0, then label 0.
Zcad::ErrorStatus TqDbSectionView::subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) {
    assertWriteEnabled();
    std::vector<int> indexes;
    for (int i = 0; i < paths.length(); ++i) {
        int c = 0;
        // Paths whose marker names no sub-entity are dropped without failing the call.
        if (svSubentIndex(paths[i].subentId().index(), c)) indexes.push_back(c);
    }
    std::sort(indexes.begin(), indexes.end());
    // Taken once before anything is removed, because it is the border between the two kinds for
    // all the indexes gathered above.
    const int labels = m_labelSet->count();
    // The highest index first, so that the lower ones stay in place.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        if (*it >= labels) m_intertrackSet->removeAt(*it - labels);
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        if (*it < labels) m_labelSet->removeAt(*it);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSectionView::subGetGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                                ZcDbGripDataPtrArray& grips, double,
                                                                int, const ZcGeVector3d&,
                                                                int) const {
    assertReadEnabled();
    if (!svInProject(*this)) return kSvNothing;
    int c = 0;
    if (!svSubentIndex(path.subentId().index(), c)) return kSvNothing;
    const int labels = m_labelSet->count();
    // Valid indexes run through the labels and on through the dimensions; this check also covers
    // the lookup of the dimension further down.
    if (c >= labels + m_intertrackSet->count()) return kSvNothing;
    auto* self = const_cast<TqDbSectionView*>(this);
    auto record = [&](int kind, int index, const ZcGePoint3d& at) {
        auto* data = new TqSectionViewGripData;
        data->kind = kind;
        // For a label this is its place in the label set, for a dimension its place in the
        // intertrack set; the kind tells which one is meant when the grip is moved.
        data->index = index;
        // The grip's place is stored because the move of a dimension starts from it.
        data->x = at.x;
        data->y = at.y;
        // Lets subentGripStatusImpl release just this sub-entity's records later.
        data->path = path;
        m_subentGripDataList.append(data);
        grips.append(grip_create(ZcGePoint3d(at.x, at.y, 0.0), data));
    };
    if (c < labels) {
        // Only offset-elevation and grade labels have grips of their own.
        TqDbSectionViewLabel* label = nullptr;
        const Zcad::ErrorStatus es = zcdbOpenObject(label, m_labelSet->at(c), ZcDb::kForRead);
        if (es != Zcad::eOk) return es;
        // The kind chosen here decides how the later drag is applied: one point for an
        // offset-elevation label, and start, middle or end for a grade label. Labels of other
        // types get no grips, and the call still succeeds.
        if (label->type() == TqDbSectionViewLabel::kTypeOffsetElevation) {
            record(kGripLabelPoint, c,
                   self->transToAcad(label->placement().offset(), label->placement().elevation(),
                                     false));
        } else if (label->type() == TqDbSectionViewLabel::kTypeGrade) {
            record(kGripGradeStart, c, self->transToAcad(label->startOE(), false));
            record(kGripGradeMiddle, c, self->transToAcad(label->middleOE(), false));
            record(kGripGradeEnd, c, self->transToAcad(label->endOE(), false));
        }
        // Closed here so that a following drag can open the same label for write.
        label->close();
        return Zcad::eOk;
    }
    // An intertrack dimension: a grip at the middle of each pair.
    const TqRsSectionViewIntertrack* intertrack = m_intertrackSet->at(c - labels);
    const ZcGePoint2dArray middles = intertrack->dimensionPointMidArray();
    for (int i = 0; i < middles.length(); ++i)
        record(kGripIntertrack, c - labels, self->transToAcad(middles[i], false));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSectionView::subMoveGripPointsAtSubentPaths(
    const ZcDbFullSubentPathArray& paths, const ZcDbVoidPtrArray& gripAppData,
    const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // The drag drawing reads the dragged sub-entities back.
    for (int i = 0; i < paths.length(); ++i)
        gsMarkerAppend(static_cast<int>(paths[i].subentId().index()));
    // A drag that would leave the window is dropped as a whole, not cut back to the edge. The box
    // is in offset and elevation, so points are converted before they are tested.
    const ZcGeBoundBlock2d window = bound();
    for (int i = 0; i < gripAppData.length(); ++i) {
        const auto* data = static_cast<const TqSectionViewGripData*>(gripAppData[i]);
        // Skips missing records and the window's own grips, which subMoveGripPointsAt handles.
        if (!data || data->kind < kGripLabelPoint || data->kind > kGripIntertrack) continue;
        // One grip of a dimension moves it; its other grips follow.
        bool handled = false;
        // Looks for an earlier record of the same kind and index. If two grips of dimension 0 are
        // dragged together, both are kind 11 with index 0 and only the first one acts. The start
        // and end of one grade label differ in kind, so both are applied.
        for (int k = 0; k < i && !handled; ++k) {
            const auto* earlier = static_cast<const TqSectionViewGripData*>(gripAppData[k]);
            handled = earlier && earlier->kind == data->kind && earlier->index == data->index;
        }
        if (handled) continue;
        if (data->kind == kGripIntertrack) {
            TqRsSectionViewIntertrack* intertrack = m_intertrackSet->at(data->index);
            if (!intertrack) continue;
            // Starts from the place stored when the grip was made. Only the elevation is kept, yet
            // the window test looks at the offset too, so a drag far sideways is refused as well.
            const ZcGePoint2d to = transToOfEl(ZcGePoint3d(data->x, data->y, data->z) + offset);
            if (window.contains(to)) intertrack->setDimensionElevation(to.y);
            continue;
        }
        // The index was stored when the grip was made, so it is checked against the present number
        // of labels.
        if (data->index < 0 || data->index >= m_labelSet->count()) continue;
        TqDbSectionViewLabel* label = nullptr;
        if (zcdbOpenObject(label, m_labelSet->at(data->index), ZcDb::kForWrite) != Zcad::eOk)
            continue;
        // Each point moves by the drag in the drawing, back in the view's terms.
        auto moved = [&](const ZcGePoint2d& from) {
            return transToOfEl(transToAcad(from, false) + offset);
        };
        label->assertWriteEnabled();
        // A reference into the open label: changes take effect directly, and it must not be used
        // after the close below.
        TqStPlacement& placement = label->placement();
        switch (data->kind) {
            case kGripLabelPoint:
            case kGripLabelPointOther: {
                const ZcGePoint2d to =
                    moved(ZcGePoint2d(placement.offset(), placement.elevation()));
                // Both coordinates are tested before either is set, so the label never ends up
                // half moved.
                if (window.contains(to)) {
                    placement.setOffset(to.x);
                    placement.setElevation(to.y);
                }
                break;
            }
            case kGripGradeStart: {
                const ZcGePoint2d to = moved(placement.startPoint());
                if (!window.contains(to)) break;
                placement.setStartPoint(to);
                // The start is meant to have the smaller offset. With start at 2 and end at 8,
                // dragging the start to 10 takes it past the end and calls for the swap; equal
                // offsets do not. The new point has to be stored before this.
                if (to.x > placement.endPoint().x) label->swap();
                break;
            }
            case kGripGradeMiddle: {
                // Both ends are shifted by the same drag, which keeps the grade's length and
                // slope. Both results must lie in the window, otherwise neither end moves.
                const ZcGePoint2d start = moved(placement.startPoint());
                const ZcGePoint2d end = moved(placement.endPoint());
                if (window.contains(start) && window.contains(end)) {
                    placement.setStartPoint(start);
                    placement.setEndPoint(end);
                }
                break;
            }
            case kGripGradeEnd: {
                const ZcGePoint2d to = moved(placement.endPoint());
                if (!window.contains(to)) break;
                placement.setEndPoint(to);
                // The same order rule as for the start grip, seen from the other end: an end
                // dragged to the left of the start triggers the swap.
                if (placement.startPoint().x > to.x) label->swap();
                break;
            }
            default:
                break;
        }
        label->close();
    }
    return Zcad::eOk;
}

// ---- Crossings

Zcad::ErrorStatus TqDbSectionView::intersectSegment(const ZcDbEntity* entity,
                                                    ZcDb::Intersect intType, const ZcGePlane* plane,
                                                    ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                                    ZcGsMarker otherMarker) const {
    // Works for one marked segment, named by a positive marker; a view without such a marker
    // reports no crossings. The first entity type that matches below settles the answer, and its
    // status is passed straight back.
    assertReadEnabled();
    if (!entity) return Zcad::eNullEntityPointer;
    if (thisMarker <= 0 || thisMarker > m_segmentStarts.length()) return kSvNothing;
    const int k = static_cast<int>(thisMarker) - 1;
    // The segment is handed over as a polyline of two points at height 0, already in drawing
    // coordinates, so no transform is needed.
    ZcGePoint3dArray segment;
    segment.append(svFlat3d(m_segmentStarts[k]));
    segment.append(svFlat3d(m_segmentEnds[k]));

    if (const ZcDbLine* line = ZcDbLine::cast(entity))
        return TqGeIntersection::intLine(segment, line, intType, plane, points);
    if (const ZcDbArc* arc = ZcDbArc::cast(entity))
        return TqGeIntersection::intArc(segment, arc, intType, plane, points);
    if (const ZcDbCircle* circle = ZcDbCircle::cast(entity))
        return TqGeIntersection::intCircle(segment, circle, intType, plane, points);
    if (const ZcDb2dPolyline* polyline = ZcDb2dPolyline::cast(entity))
        return TqGeIntersection::intPline(segment, const_cast<ZcDb2dPolyline*>(polyline), intType,
                                          plane, points);
    if (const ZcDb3dPolyline* polyline = ZcDb3dPolyline::cast(entity))
        return TqGeIntersection::intPline(segment, const_cast<ZcDb3dPolyline*>(polyline), intType,
                                          plane, points);
    // A cross section answers from its side, the markers exchanged.
    if (const TqDbCrossSection* section = TqDbCrossSection::cast(entity))
        return plane
                   ? section->intersectWith(this, intType, *plane, points, otherMarker, thisMarker)
                   : section->intersectWith(this, intType, points, otherMarker, thisMarker);

    // Anything else: the segment with the view's other marked segments.
    const ZcGeLineSeg2d mine(m_segmentStarts[k], m_segmentEnds[k]);
    for (int i = 0; i < m_segmentStarts.length(); ++i) {
        // The segment is not compared with itself.
        if (i == k) continue;
        const ZcGeLineSeg2d other(m_segmentStarts[i], m_segmentEnds[i]);
        ZcGePoint2d at;
        // The point is added only when the two segments meet within the global tolerance;
        // extensions of the segments do not count here, whatever intType asks for.
        if (mine.intersectWith(other, at, ZcGeContext::gTol)) points.append(svFlat3d(at));
    }
    return Zcad::eOk;
}

// Both overloads lead to intersectSegment; the null plane means that no projection plane was
// given.
Zcad::ErrorStatus TqDbSectionView::subIntersectWith(const ZcDbEntity* entity,
                                                    ZcDb::Intersect intType,
                                                    ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                                    ZcGsMarker otherMarker) const {
    return intersectSegment(entity, intType, nullptr, points, thisMarker, otherMarker);
}

Zcad::ErrorStatus TqDbSectionView::subIntersectWith(const ZcDbEntity* entity,
                                                    ZcDb::Intersect intType,
                                                    const ZcGePlane& projPlane,
                                                    ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                                    ZcGsMarker otherMarker) const {
    // The plane is passed by address and used only during the call, so a temporary plane from the
    // caller is enough.
    return intersectSegment(entity, intType, &projPlane, points, thisMarker, otherMarker);
}

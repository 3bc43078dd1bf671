/*
 * Places one borehole in the drawing and maps its elevations to drawing y, with the view's
 * position standing for the mouth. A full draw has the style draw the title, then lets every
 * column draw itself and add its segments to m_starts and m_ends. Those two arrays run in parallel
 * and are indexed by selection marker less one; snaps and intersections work from them and so need
 * a draw, or a record read from file, first. The borehole is reached by id and opened only for the
 * length of a call. Erasing and unerasing keep the borehole's list of views in step.
 */
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"

#include <cmath>

#include "tqbase/tqbsfunctions.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqgeintersection.h"
#include "../internal/tqgosegments.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/gi/zgiworlddraw.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyBoreholeView, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYBOREHOLEVIEW",
                     {TqGo::kModuleName, L"Колонка", TqGo::kFillerTabsBlank})

namespace {

// Stands for "no value" in the conversions and the depth query. It is an ordinary finite double,
// so callers must compare with it before calculating further.
constexpr double kNoValue = -1e20;
// How far an elevation may stand above the mouth or below the bottom and
// still be the borehole's.
constexpr double kElevationTolerance = 1e-10;

// Columns and segments lie in the plane z = 0, whatever z the view's position has.
ZcGePoint3d bvPoint3(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// A scale by which no depth can be divided: the view answers no value.
bool bvScaleUsable(double scale) {
    // The size alone counts: -5 passes, while 0 and 1e-12 itself do not.
    return std::fabs(scale) > 1e-12;
}

}  // namespace

TqDbGeologyBoreholeView::TqDbGeologyBoreholeView()
    : m_columnSet(std::make_unique<TqDbGeologyBoreholeViewColumnSet>()) {
    // The set hands its owner on to each column it takes in, so it must know the view before
    // columns are added.
    m_columnSet->setOwnerDbObject(this);
}

// Delegates to the default constructor because the assignment writes through m_columnSet, which
// must exist by then.
TqDbGeologyBoreholeView::TqDbGeologyBoreholeView(const TqDbGeologyBoreholeView& other)
    : TqDbGeologyBoreholeView() {
    *this = other;
}

TqDbGeologyBoreholeView& TqDbGeologyBoreholeView::operator=(const TqDbGeologyBoreholeView& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    // The flag and the base assignment below cover what the base classes hold; the view's own
    // fields follow one by one, so a new field has to be added here as well.
    setPropertiesFrom(&other, true);
    TqDbStyleEntity::operator=(other);
    m_position = other.m_position;
    m_boreholeId = other.m_boreholeId;
    m_scaleVertical = other.m_scaleVertical;
    *m_columnSet = *other.m_columnSet;
    // Makes the set and every copied column name this view as owner, whatever the assignment above
    // left there.
    m_columnSet->setOwnerDbObject(this);
    return *this;
}

TqDbGeologyBoreholeView::~TqDbGeologyBoreholeView() = default;

ZcRxObject* TqDbGeologyBoreholeView::clone() const {
    // The copy has columns of its own but no recorded segments, so until it is drawn its snaps
    // answer eNotImplementedYet. The caller owns the new object.
    return new TqDbGeologyBoreholeView(*this);
}

CString TqDbGeologyBoreholeView::objectTypeName() const {
    return CString(L"Колонка");
}

void TqDbGeologyBoreholeView::setName(const CString& name) {
    assertWriteEnabled();
    if (this->name().CompareNoCase(name) == 0) return;
    TqDbStyleEntity::setName(name);
}

ZcGePoint3d TqDbGeologyBoreholeView::position() const {
    assertReadEnabled();
    return m_position;
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    if (!tqgo::viewUsable(position)) return Zcad::eInvalidInput;
    m_position = position;
    return Zcad::eOk;
}

ZcDbObjectId TqDbGeologyBoreholeView::boreholeId() const {
    assertReadEnabled();
    return m_boreholeId;
}

void TqDbGeologyBoreholeView::setBoreholeId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_boreholeId = id;
}

TqDbGeologyBoreholeViewColumnSet& TqDbGeologyBoreholeView::columnSet() const {
    assertReadEnabled();
    return *m_columnSet;
}

double TqDbGeologyBoreholeView::scaleVertical() const {
    assertReadEnabled();
    return m_scaleVertical;
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::setScaleVertical(double scale) {
    assertWriteEnabled();
    if (!tqgo::viewUsable(scale)) return Zcad::eInvalidInput;
    m_scaleVertical = scale;
    return Zcad::eOk;
}

// Measures down from the mouth and scales that depth. With the position at y 200, the mouth at 100
// and a scale of 5, elevation 98 lies 2 below the mouth and gives 200 - 2 * 5 = 190.
double TqDbGeologyBoreholeView::transElevationToAcad(double elevation) {
    if (!bvScaleUsable(m_scaleVertical)) return kNoValue;
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_boreholeId, ZcDb::kForRead);
    // A null id or a borehole that does not open ends here; the pointer closes an opened borehole
    // on return.
    if (borehole.openStatus() != Zcad::eOk) return kNoValue;
    const double mouth = borehole->elevation();
    const double depth = borehole->depth();
    // The tolerance lets rounding at either end pass: with the mouth at 100 and a depth of 20,
    // both 100 + 5e-11 and 80 - 5e-11 still count as inside, while 100.001 does not.
    if (elevation - mouth > kElevationTolerance ||
        elevation - (mouth - depth) < -kElevationTolerance)
        return kNoValue;
    return m_position.y - (mouth - elevation) * m_scaleVertical;
}

// The inverse of transElevationToAcad: with the position at y 200, the mouth at 100 and a scale of
// 5, y 190 gives (200 - 190) / 5 = 2 below the mouth, so elevation 98. The scale is tested before
// the division that needs it.
double TqDbGeologyBoreholeView::transAcadToElevation(double y) {
    if (y > m_position.y || !bvScaleUsable(m_scaleVertical)) return kNoValue;
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_boreholeId, ZcDb::kForRead);
    if (borehole.openStatus() != Zcad::eOk) return kNoValue;
    const double below = (m_position.y - y) / m_scaleVertical;
    if (below > borehole->depth()) return kNoValue;
    return borehole->elevation() - below;
}

double TqDbGeologyBoreholeView::boreholeDepth() const {
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_boreholeId, ZcDb::kForRead);
    return borehole.openStatus() == Zcad::eOk ? borehole->depth() : kNoValue;
}

// Works on the box of the whole view, titles of the columns included. For a box from (0, 0) to
// (30, 100), kAnchorTopCenter gives (15, 100).
ZcGePoint2d TqDbGeologyBoreholeView::acadLocationPoint(TqSt::AnchorLocationType type) {
    ZcDbExtents extents;
    getGeomExtents(extents);
    const double x0 = extents.minPoint().x, y0 = extents.minPoint().y;
    const double x1 = extents.maxPoint().x, y1 = extents.maxPoint().y;
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0;
    switch (type) {
        // The start, middle and end anchors have no line to refer to here, so they share the three
        // points of the lower edge.
        case TqSt::kAnchorStart:
        case TqSt::kAnchorBottomLeft:
            return ZcGePoint2d(x0, y0);
        case TqSt::kAnchorDiagonalMiddle:
        case TqSt::kAnchorBottomCenter:
            return ZcGePoint2d(cx, y0);
        case TqSt::kAnchorEnd:
        case TqSt::kAnchorBottomRight:
            return ZcGePoint2d(x1, y0);
        case TqSt::kAnchorTopLeft:
            return ZcGePoint2d(x0, y1);
        case TqSt::kAnchorTopCenter:
            return ZcGePoint2d(cx, y1);
        case TqSt::kAnchorTopRight:
            return ZcGePoint2d(x1, y1);
        case TqSt::kAnchorMiddleLeft:
            return ZcGePoint2d(x0, cy);
        case TqSt::kAnchorCenter:
            return ZcGePoint2d(cx, cy);
        case TqSt::kAnchorMiddleRight:
            return ZcGePoint2d(x1, cy);
    }
    return ZcGePoint2d(0, 0);
}

void TqDbGeologyBoreholeView::updateReferences() {
    assertWriteEnabled();
    // Needs the borehole open for write, so it must not be held open elsewhere at that moment. If
    // it does not open, its list stays as it was and the caller is not told.
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_boreholeId, ZcDb::kForWrite);
    if (borehole.openStatus() == Zcad::eOk) borehole->viewAppend(objectId());
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    // {F79F5FC1-B517-4443-BB26-9609B2435C6D}
    *classId = CLSID{0xF79F5FC1, 0xB517, 0x4443, {0xBB, 0x26, 0x96, 0x09, 0xB2, 0x43, 0x5C, 0x6D}};
    return Zcad::eOk;
}

bool TqDbGeologyBoreholeView::isPlanar() const {
    return true;
}

// ---- Drawing

bool TqDbGeologyBoreholeView::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (!draw) return false;
    // A drag draws only four edges and leaves before the record is reset, so the segments of the
    // last full draw stay in place.
    if (draw->isDragging()) {
        ZcDbExtents extents;
        getGeomExtents(extents);
        const ZcGePoint3d low(extents.minPoint().x, extents.minPoint().y, 0.0);
        const ZcGePoint3d high(extents.maxPoint().x, extents.maxPoint().y, 0.0);
        const ZcGePoint3d upLeft(low.x, high.y, 0.0), downRight(high.x, low.y, 0.0);
        const ZcGePoint3d sides[4][2] = {
            {low, upLeft}, {upLeft, high}, {high, downRight}, {low, downRight}};
        // The frame's edges carry marker -1, which snaps and intersections turn away because they
        // take markers from 1 up.
        for (const auto& side : sides) draw->geometry().polyline(2, side, nullptr, -1);
        return true;
    }
    {
        // The enclosing block closes the style before the columns start to draw. A style that does
        // not open ends the draw with the earlier record still whole.
        ZcDbObjectPointer<TqDbGeologyBoreholeViewStyle> style(styleId(), ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk) return false;
        style->drawTitle(draw, this);
    }
    // The columns append to these arrays, so without the reset each regeneration would add a
    // second set of segments and the markers would no longer match them.
    m_starts.setLogicalLength(0);
    m_ends.setLogicalLength(0);
    // Starts at 1 because index 0 of the record belongs to marker 1. The same counter goes to
    // every column, so that numbering runs on across the row.
    int marker = 1;
    for (int i = 0; i < m_columnSet->count(); ++i)
        m_columnSet->at(i)->worldDraw(draw, marker, m_starts, m_ends);
    // Has to follow the last column, since it works on the complete record, which dwgOutFields
    // later files and dwgInFields checks.
    tqgo::keepFiniteSegments(m_starts, m_ends);
    return true;
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // Added first so that a view without columns still has extents, namely this single point.
    extents.addPoint(m_position);
    for (int i = 0; i < m_columnSet->count(); ++i) {
        const ZcGeBoundBlock2d box = m_columnSet->at(i)->acadBoundFull();
        extents.addPoint(bvPoint3(box.minPoint()));
        extents.addPoint(bvPoint3(box.maxPoint()));
    }
    return Zcad::eOk;
}

// ---- Snaps, intersections, grip, transformation

Zcad::ErrorStatus TqDbGeologyBoreholeView::subGetOsnapPoints(
    ZcDb::OsnapMode mode, ZcGsMarker marker, const ZcGePoint3d& pickPoint,
    const ZcGePoint3d& lastPoint, const ZcGeMatrix3d&, ZcGePoint3dArray& snapPoints,
    ZcDbIntArray&) const {
    assertReadEnabled();
    const int count = m_starts.length();
    // Markers count from 1: with three segments, marker 3 means index 2 and marker 4 is turned
    // away. The same answer covers a view not drawn yet and arrays of unequal length.
    if (marker <= 0 || count == 0 || count != m_ends.length() || marker > count)
        return Zcad::eNotImplementedYet;
    const ZcGePoint2d a = m_starts[static_cast<int>(marker) - 1];
    const ZcGePoint2d b = m_ends[static_cast<int>(marker) - 1];
    switch (mode) {
        case ZcDb::kOsModeEnd:
            snapPoints.append(bvPoint3(a));
            snapPoints.append(bvPoint3(b));
            break;
        case ZcDb::kOsModeMid:
            snapPoints.append(bvPoint3(a + (b - a) / 2.0));
            break;
        // The insertion snap is the view's position, whichever segment was picked.
        case ZcDb::kOsModeIns:
            snapPoints.append(m_position);
            break;
        // The foot is sought on the endless line, so it may lie beyond the segment: for (0, 0) to
        // (10, 0) and a last point of (15, 4) it is (15, 0).
        case ZcDb::kOsModePerp:
            // A segment of no length has no line to be perpendicular to.
            if (!a.isEqualTo(b))
                snapPoints.append(bvPoint3(
                    ZcGeLine2d(a, b).closestPointTo(ZcGePoint2d(lastPoint.x, lastPoint.y))));
            break;
        // Unlike the perpendicular snap this stays on the segment: for (0, 0) to (10, 0) a pick at
        // (15, 4) gives (10, 0). A segment of no length gives its one point.
        case ZcDb::kOsModeNear: {
            const ZcGePoint2d pick(pickPoint.x, pickPoint.y);
            snapPoints.append(
                bvPoint3(a.isEqualTo(b) ? a : ZcGeLineSeg2d(a, b).closestPointTo(pick)));
            break;
        }
        default:
            return Zcad::eNotImplementedYet;
    }
    return Zcad::eOk;
}

// Crosses only the segment picked by thisMarker, not the whole view, with the other entity. Each
// cast gives null for another class, so the first match decides which helper does the work. The
// plane may be null, meaning that the caller gave none to project on.
Zcad::ErrorStatus TqDbGeologyBoreholeView::intersect(const ZcDbEntity* other, ZcDb::Intersect kind,
                                                     const ZcGePlane* plane,
                                                     ZcGePoint3dArray& points,
                                                     ZcGsMarker thisMarker,
                                                     ZcGsMarker otherMarker) const {
    if (!other) return Zcad::eNullEntityPointer;
    // The shorter length keeps the index valid in both arrays.
    const int count = std::min(m_starts.length(), m_ends.length());
    if (thisMarker <= 0 || otherMarker <= 0 || thisMarker > count) return Zcad::eNotImplementedYet;
    const int at = static_cast<int>(thisMarker) - 1;
    ZcGePoint3dArray segment;
    segment.append(bvPoint3(m_starts[at]));
    segment.append(bvPoint3(m_ends[at]));
    if (const auto* line = ZcDbLine::cast(other))
        return TqGeIntersection::intLine(segment, line, kind, plane, points);
    if (const auto* arc = ZcDbArc::cast(other))
        return TqGeIntersection::intArc(segment, arc, kind, plane, points);
    if (const auto* circle = ZcDbCircle::cast(other))
        return TqGeIntersection::intCircle(segment, circle, kind, plane, points);
    // The helper takes a polyline that is not const, hence the cast here and for the 3D polyline.
    if (const auto* polyline = ZcDb2dPolyline::cast(other))
        return TqGeIntersection::intPline(segment, const_cast<ZcDb2dPolyline*>(polyline), kind,
                                          plane, points);
    if (const auto* polyline = ZcDb3dPolyline::cast(other))
        return TqGeIntersection::intPline(segment, const_cast<ZcDb3dPolyline*>(polyline), kind,
                                          plane, points);
    // Any other entity: the picked segment crossed with the view's others.
    const ZcGeLineSeg2d picked(m_starts[at], m_ends[at]);
    for (int i = 0; i < count; ++i) {
        // A segment laid on itself has no single crossing point, so the picked one is passed over.
        if (i == at) continue;
        ZcGePoint2d crossing;
        if (picked.intersectWith(ZcGeLineSeg2d(m_starts[i], m_ends[i]), crossing))
            points.append(bvPoint3(crossing));
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::subIntersectWith(
    const ZcDbEntity* entity, ZcDb::Intersect intType, const ZcGePlane& projPlane,
    ZcGePoint3dArray& points, ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    return intersect(entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::subIntersectWith(const ZcDbEntity* entity,
                                                            ZcDb::Intersect intType,
                                                            ZcGePoint3dArray& points,
                                                            ZcGsMarker thisGsMarker,
                                                            ZcGsMarker otherGsMarker) const {
    assertReadEnabled();
    // No projection plane in this overload, which the null tells intersect.
    return intersect(entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::subGetGripPoints(ZcDbGripDataPtrArray& grips, double,
                                                            int, const ZcGeVector3d&, int) const {
    assertReadEnabled();
    // The null application data is the mark by which subMoveGripPointsAt knows this grip; a second
    // grip would need data of its own.
    grips.append(new ZcDbGripData(m_position, nullptr));
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                               const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // Only a null first entry, as set by subGetGripPoints, moves the view. An empty array moves
    // nothing and still answers eOk.
    if (gripAppData.length() > 0 && gripAppData[0] == nullptr) m_position += offset;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Scaling by 2 about the origin moves a view from (10, 20, 0) to (20, 40, 0), but
    // m_scaleVertical stays the same. The recorded segments keep their old place until the next
    // draw.
    m_position.transformBy(xform);
    return Zcad::eOk;
}

// ---- Erasing

Zcad::ErrorStatus TqDbGeologyBoreholeView::subErase(bool erasing) {
    // The style entity's part first, so that the style's list of users
    // follows the view.
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    // During an undo the borehole is not touched here, since the host's undo restores the
    // borehole's own state.
    if (es != Zcad::eOk || isUndoing()) return es;
    assertWriteEnabled();
    // The borehole erasing its views keeps its list.
    if (m_boreholeId.isNull() || m_boreholeId == idParenForErase()) return Zcad::eOk;
    ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_boreholeId, ZcDb::kForWrite);
    // A borehole that cannot be opened does not stop the view from being erased or brought back.
    if (borehole.openStatus() != Zcad::eOk) return Zcad::eOk;
    if (erasing)
        borehole->viewRemove(objectId());
    else
        borehole->viewAppend(objectId());
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbGeologyBoreholeView::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // From here on the order is the file format: position, borehole, scale, columns, starts, ends.
    // dwgInFields reads in the same order, so a change needs a new version number and a branch
    // there.
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writePoint3d(m_position);
    // A hard pointer keeps the borehole from being purged while the view refers to it.
    filer->writeHardPointerId(ZcDbHardPointerId(m_boreholeId));
    filer->writeDouble(m_scaleVertical);
    m_columnSet->dwgOutFields(filer);
    // Filing the record lets snaps and intersections work on a loaded view before its first draw.
    ZcGeDwgIO::outFields(filer, m_starts);
    ZcGeDwgIO::outFields(filer, m_ends);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyBoreholeView::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // Position, borehole, scale and segments go into locals and reach the members only at the end,
    // once all of them have been read and checked.
    ZcGePoint3d position;
    ZcDbHardPointerId borehole;
    double scale = 0.0;
    filer->readPoint3d(&position);
    filer->readHardPointerId(&borehole);
    filer->readDouble(&scale);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // A place or scale that is not a finite number, or so large that the
    // columns' lengths overflow, would make every column drawn from it
    // meaningless (and its drawing endless): damage.
    if (!tqgo::viewUsable(position) || !tqgo::viewUsable(scale)) {
        // The filer is marked as well, so that whoever reads on from it also sees the failure.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    m_columnSet->dwgInFields(filer);
    ZcGePoint2dArray starts, ends;
    ZcGeDwgIO::inFields(filer, starts);
    ZcGeDwgIO::inFields(filer, ends);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    if (!tqgo::viewUsable(starts) || !tqgo::viewUsable(ends)) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    m_position = position;
    m_boreholeId = borehole;
    m_scaleVertical = scale;
    m_starts = starts;
    m_ends = ends;
    return Zcad::eOk;
}

// A profile edited through the views that show it: object snaps by its
// elements in the view under the cursor, grips on its PVIs, tangents and
// curves with their moves and dynamic dimensions, and a whole-profile
// transformation through its first view.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "tqobjects/tqobfunctions.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"

namespace {

// The glyph of each grip kind (0 the PVI, 1 the tangent's middle, 2 to 5
// curve points, 6 an asymmetric curve's junction); -1 none.
int pfgGlyph(int kind) {
    switch (kind) {
        case TqDbProfile::kGripPVI:
            return 3;
        case TqDbProfile::kGripTangentMid:
            return 0;
        case TqDbProfile::kGripCurveStart:
        case TqDbProfile::kGripCurveMid:
        case TqDbProfile::kGripCurveEnd:
        case TqDbProfile::kGripCurveThrough:
            return 1;
        case TqDbProfile::kGripAsymmetricJunction:
            return 2;
        default:
            return -1;
    }
}

// The curve types that have one radius to show or edit; an asymmetric curve is left out and has
// its own junction grip.
bool pfgRadiusCurve(const TqRsProfilePVI* pvi) {
    return pvi->curveType() == TqRsProfilePVI::kCurveCircular ||
           pvi->curveType() == TqRsProfilePVI::kCurveParabolic;
}

// Drops the height so that the dimension points lie at elevation 0, matching setElevation(0.0) on
// the dimensions.
ZcGePoint3d pfgFlat(const ZcGePoint3d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// Takes a drawing point for comparison with a view's drawing bound; its z plays no part. The
// overload below is used with station and elevation points against the view's other bound.
bool pfgInside(const ZcGeBoundBlock2d& bound, const ZcGePoint3d& p) {
    return bound.contains(ZcGePoint2d(p.x, p.y));
}

bool pfgInside(const ZcGeBoundBlock2d& bound, const ZcGePoint2d& p) {
    return bound.contains(p);
}

// Uses the drawing's own linear precision, or 4 decimals when there is no database.
CString pfgRadiusText(double radius, const ZcDbDatabase* db) {
    const int decimals = db ? db->luprec() : 4;
    CString text;
    // GetString is needed because a CString object cannot be passed through the variable
    // arguments; the temporary lives until the call has ended.
    text.Format(L"R%s", tqutDoubleToStr(radius, decimals).GetString());
    return text;
}

CString pfgGradeText(double grade) {
    CString text;
    text.Format(L"%s", tqutDoubleToStr(grade, 3).GetString());
    return text;
}

// The object's own database, or the host's working one for an object that is not in a database. It
// can be null, so callers must allow for that.
ZcDbDatabase* pfgDatabase(const ZcDbObject* object) {
    if (object && object->database()) return object->database();
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// The grade dimension of the tangent from `first` to `second` in the view:
// its extension lines on the two PVIs, its line 0.2 × scale off them to the
// left of the direction, its text the grade. Its horizontal direction turns
// with the tangent, so that the text, turned by twice the tangent's angle
// from it, runs along the tangent.
void pfgGradeGeometry(ZcDbAlignedDimension* dimension, TqDbProfileView* view,
                      const TqRsProfilePVI* first, const TqRsProfilePVI* second, double grade,
                      double scale) {
    const ZcGePoint3d a = pfgFlat(view->transToAcad(first->position(), false));
    const ZcGePoint3d b = pfgFlat(view->transToAcad(second->position(), false));
    ZcGeVector3d d = b - a;
    // Two PVIs at the same place leave no direction to normalize; the offset to the left then
    // comes to practically nothing.
    if (!d.isZeroLength()) d.normalize();
    const double angle = std::atan2(d.y, d.x);
    const ZcGeVector3d left(-d.y, d.x, 0.0);
    dimension->setHorizontalRotation(angle);
    dimension->setXLine1Point(a);
    dimension->setXLine2Point(b);
    dimension->setDimLinePoint(a + left * (0.2 * scale));
    dimension->setTextRotation(2.0 * angle);
    dimension->setDimensionText(pfgGradeText(grade).GetString());
}

// Null when there is no dimension data or when it holds another kind of dimension, so callers test
// the result once.
ZcDbAlignedDimension* pfgDimension(ZcDbDimData* data) {
    return data ? ZcDbAlignedDimension::cast(data->dimension()) : nullptr;
}

}  // namespace

// ---- Records

TqDbProfile::GripRecord* TqDbProfile::ownGripRecord(void* record) const {
    // Compares addresses only and never reads through the pointer, so a record that was already
    // freed, or that belongs to another profile, is refused without being touched.
    for (GripRecord* r : m_gripRecords)
        if (r == record) return r;
    return nullptr;
}

// Grips and dimension data hold plain pointers to these records, so they may be freed only once
// the grips are on their way out; subGripStatus calls this then.
void TqDbProfile::freeGripRecords() const {
    for (GripRecord* r : m_gripRecords) delete r;
    m_gripRecords.removeAll();
}

// `record` must be a GripRecord made with new. The profile's list takes it over, while the grip
// merely carries the same pointer as its application data, by which the callbacks and
// subMoveGripPointsAt find it again.
ZcDbGripData* TqDbProfile::grip_create(const ZcGePoint3d& point, void* record) const {
    m_gripRecords.append(static_cast<GripRecord*>(record));
    auto* grip = new ZcDbGripData();
    grip->setGripPoint(point);
    grip->setAppData(record);
    grip->setWorldDraw(&TqDbProfile::grip_worldDraw);
    grip->setHotGripFunc(&TqDbProfile::grip_hotGripFunc);
    grip->setHoverFunc(&TqDbProfile::grip_hoverFunc);
    grip->setRtClk(&TqDbProfile::grip_rtClk);
    grip->setContextMenuItemIndexFunc(&TqDbProfile::grip_contextMenuItemIndexFunc);
    grip->setGripOpStatFunc(&TqDbProfile::grip_gripOpStatFunc);
    grip->setViewportDraw(&TqDbProfile::grip_viewportDraw);
    grip->setToolTipFunc(&TqDbProfile::grip_toolTipFunc);
    grip->setHotGripDimensionFunc(&TqDbProfile::dim_gripDimensionFunc);
    return grip;
}

// ---- Grip callbacks

bool TqDbProfile::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                 const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                 ZcGePoint3d* imageGripPoint, double gripSize) {
    const auto* record = grip ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    const int glyph = record ? pfgGlyph(record->kind) : -1;
    // With no record or no glyph for its kind, nothing is drawn and the call still reports true.
    if (glyph < 0) return true;
    return tqobGripWorldDraw(glyph, grip, draw, entityId, type, imageGripPoint, gripSize,
                             ZcGeVector2d::kXAxis);
}

// This callback and those after it, up to the context menu one, are installed by grip_create but
// take no action of their own.
ZcDbGripOperations::ReturnValue TqDbProfile::grip_hotGripFunc(ZcDbGripData*, const ZcDbObjectId&,
                                                              int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbProfile::grip_hoverFunc(ZcDbGripData*, const ZcDbObjectId&,
                                                            int) {
    return ZcDbGripOperations::eOk;
}

ZcDbGripOperations::ReturnValue TqDbProfile::grip_rtClk(ZcDbGripData*, const ZcDbObjectId&, int) {
    return ZcDbGripOperations::eOk;
}

void TqDbProfile::grip_gripOpStatFunc(ZcDbGripData*, const ZcDbObjectId&,
                                      ZcDbGripOperations::GripStatus) {}

void TqDbProfile::grip_viewportDraw(ZcDbGripData*, ZcGiViewportDraw*, const ZcDbObjectId&,
                                    ZcDbGripOperations::DrawType, ZcGePoint3d*, int) {}

const ZCHAR* TqDbProfile::grip_toolTipFunc(ZcDbGripData*) {
    return nullptr;
}

void TqDbProfile::grip_contextMenuItemIndexFunc(unsigned int) {}

// Makes the dynamic dimensions of one grip: a radius for a curve grip, or the grades on either
// side for a PVI grip. Pointers to them are kept in the grip's record, where the move updates them
// and dim_setDimValueFunc recognises them.
void TqDbProfile::dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                        double dimensionScale, ZcDbDimDataPtrArray& dimensions) {
    auto* record = grip ? static_cast<GripRecord*>(grip->appData()) : nullptr;
    if (!record) return;
    // Kept for the move, which has to place the grade lines again but is not given the scale.
    record->dimensionScale = dimensionScale;
    TqDbProfile* profile = nullptr;
    if (zcdbOpenObject(profile, entityId, ZcDb::kForRead) != Zcad::eOk || !profile) return;
    TqDbProfileStyle* style = profile->style();
    TqDbProfileView* view = profile->viewAt(record->viewIndex, ZcDb::kForRead);
    // The record holds indexes, not pointers, so the PVI is looked up afresh and an index out of
    // range gives null.
    TqRsProfilePVI* pvi = record->pviIndex >= 0 && record->pviIndex < profile->pviCount()
                              ? profile->pviAt(record->pviIndex)
                              : nullptr;
    ZcDbDatabase* db = pfgDatabase(profile);
    if (style && view && pvi) {
        const int kind = record->kind;
        // The range test relies on the curve kinds being numbered in a row from start to through;
        // a new kind put between them would be taken for a curve point.
        if (kind >= kGripCurveStart && kind <= kGripCurveThrough && style->showDimRadius() &&
            pfgRadiusCurve(pvi)) {
            auto* dimension = new ZcDbRadialDimension(
                pfgFlat(view->transToAcad(pvi->curveCenter(), false)), pfgFlat(grip->gripPoint()),
                0.0, pfgRadiusText(pvi->curveRadius(), db).GetString());
            dimension->setDatabaseDefaults(db);
            dimension->setNormal(ZcGeVector3d::kZAxis);
            dimension->setElevation(0.0);
            dimension->setDynamicDimension(true);
            // A curve set by a through point shows its radius without letting it be typed: no edit
            // flag and no callback. dim_setDimValueFunc draws the same line by stopping at
            // kGripCurveEnd.
            const bool editable = kind != kGripCurveThrough;
            unsigned flags = ZcDbDimData::kDimFocal | ZcDbDimData::kDimHideIfValueIsZero;
            if (editable) flags |= ZcDbDimData::kDimEditable;
            auto* data = new ZcDbDimData(
                dimension, editable ? &TqDbProfile::dim_setDimValueFunc : nullptr, flags, record);
            data->setOwnerId(entityId);
            dimensions.append(data);
            // Lets the move find this dimension again and update or hide it while the grip is
            // dragged.
            record->radius = data;
        } else if (kind == kGripPVI && style->showDimGrade()) {
            // Both grade dimensions share the grip's record as application data, so the returned
            // pointer is what tells them apart later.
            auto grade = [&](const TqRsProfilePVI* first, const TqRsProfilePVI* second,
                             double value) {
                auto* dimension = new ZcDbAlignedDimension();
                dimension->setDatabaseDefaults(db);
                dimension->setNormal(ZcGeVector3d::kZAxis);
                dimension->setElevation(0.0);
                dimension->setDynamicDimension(true);
                pfgGradeGeometry(dimension, view, first, second, value, record->dimensionScale);
                auto* data =
                    new ZcDbDimData(dimension, &TqDbProfile::dim_setDimValueFunc,
                                    ZcDbDimData::kDimFocal | ZcDbDimData::kDimEditable, record);
                data->setOwnerId(entityId);
                dimensions.append(data);
                return data;
            };
            // The first PVI has no tangent before it and the last none after it, so those get a
            // single dimension.
            if (pvi->prevPVI()) record->gradeBefore = grade(pvi->prevPVI(), pvi, pvi->gradeIn(0));
            if (pvi->nextPVI()) record->gradeAfter = grade(pvi, pvi->nextPVI(), pvi->gradeOut(0));
        }
    }
    // Reached on every path once the profile is open, even if the style, the view or the PVI was
    // missing, so that whatever did open is closed.
    if (view) view->close();
    if (style) style->close();
    profile->close();
}

// Applies a value typed into one of the dimensions to the PVI behind the grip. The offset is
// handed back unchanged in every case.
ZcGeVector3d TqDbProfile::dim_setDimValueFunc(ZcDbDimData* data, ZcDbEntity* entity, double value,
                                              const ZcGeVector3d& offset) {
    TqDbProfile* profile = TqDbProfile::cast(entity);
    auto* record = data ? static_cast<GripRecord*>(data->appData()) : nullptr;
    if (!profile || !record) return offset;
    profile->assertWriteEnabled();
    // Opened only to learn whether the grip's view can still be had; nothing is read from it.
    TqDbProfileView* view = profile->viewAt(record->viewIndex, ZcDb::kForRead);
    if (!view) return offset;
    view->close();
    if (record->pviIndex < 0 || record->pviIndex >= profile->pviCount()) return offset;
    TqRsProfilePVI* pvi = profile->pviAt(record->pviIndex);
    const int kind = record->kind;
    if (kind >= kGripCurveStart && kind <= kGripCurveEnd && pfgRadiusCurve(pvi)) {
        // The sign is dropped, so typing -500 sets a radius of 500.
        pvi->setCurveConditionalRadius(std::fabs(value));
    } else if (kind == kGripPVI) {
        // The data pointer shows which dimension was typed into: the one before sets the incoming
        // grade, the one after the outgoing grade.
        if (data == record->gradeBefore)
            pvi->setGradeIn(value, true);
        else if (data == record->gradeAfter)
            pvi->setGradeOut(value, true);
    }
    return offset;
}

// ---- Snaps

Zcad::ErrorStatus TqDbProfile::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                                 const ZcGePoint3d& pickPoint,
                                                 const ZcGePoint3d& lastPoint,
                                                 const ZcGeMatrix3d& viewXform,
                                                 ZcGePoint3dArray& snapPoints,
                                                 ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // Markers count views from 1, so marker 1 stands for view 0 and zero or less names no view.
    if (marker <= 0) return Zcad::eNotImplementedYet;
    TqDbProfileView* view = viewAt(static_cast<int>(marker - 1), ZcDb::kForRead);
    if (!view) return Zcad::eNotImplementedYet;
    if (view->number() != number()) {
        view->close();
        return Zcad::eNotImplementedYet;
    }
    ZcArray<void*> elements;
    // Made for this one call and owned here; they are deleted below once the snap points have been
    // collected.
    getProfileDbEntities(elements, view->objectId());
    TqDbProfileEntity* nearest = nullptr;
    // Also a limit: an element 1e10 or farther from the pick point is never chosen, and `nearest`
    // may stay null.
    double best = 1e10;
    for (void* p : elements) {
        auto* element = static_cast<TqDbProfileEntity*>(p);
        ZcGePoint3d on;
        if (element->getClosestPointTo(pickPoint, on) != Zcad::eOk) continue;
        const double d = on.distanceTo(pickPoint);
        if (d < best) {
            best = d;
            nearest = element;
        }
    }
    // Only the closest element is asked for snaps, so the other elements along the profile add
    // none.
    if (nearest)
        nearest->getOsnapPoints(mode, 0, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    for (void* p : elements) delete static_cast<TqDbProfileEntity*>(p);
    // Node snaps sit on all the PVIs, not just those of the nearest element, and are added after
    // whatever that element gave.
    if (mode == ZcDb::kOsModeNode)
        for (TqRsProfilePVI* pvi : m_pvis)
            snapPoints.append(view->transToAcad(pvi->position(), true));
    view->close();
    return Zcad::eOk;
}

// ---- Grips

Zcad::ErrorStatus TqDbProfile::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                const ZcGeVector3d&, int) const {
    assertReadEnabled();
    // Three things must hold before any grip is offered: an active project, a profile of the PVI
    // type and a style that opens, since the style decides which grips are shown.
    if (!isInActiveProject()) return Zcad::eNotImplementedYet;
    if (m_profileType != TqPf::kProfilePVI) return Zcad::eNotImplementedYet;
    TqDbProfileStyle* own = style();
    if (!own) return Zcad::eNotImplementedYet;
    Zcad::ErrorStatus status = Zcad::eOk;
    // A curve that begins or ends exactly at the profile's own end gets no grip there; these two
    // stations serve that test below.
    const double first = startStation(), last = endStation();
    for (int v = 0; v < m_viewIds.length(); ++v) {
        TqDbProfileView* view = viewAt(v, ZcDb::kForRead);
        if (!view) {
            status = Zcad::eNotImplementedYet;
            break;
        }
        // A view broken by faults, or of another alignment, cannot take
        // grips back to stations; nor can those after it.
        if (view->useFaults() || view->number() != number()) {
            // The loop stops here, but grips already added for earlier views stay in the array
            // although the status reports failure.
            view->close();
            status = Zcad::eNotImplementedYet;
            break;
        }
        const ZcGeBoundBlock2d bound = view->acadBound();
        for (int i = 0; i < m_pvis.length(); ++i) {
            const TqRsProfilePVI* pvi = m_pvis[i];
            // Offers one grip at a station and elevation point. A point outside the view's drawing
            // bound is refused before the record is made, so nothing is left over to free.
            auto offer = [&](int kind, const ZcGePoint2d& at) {
                const ZcGePoint3d point = view->transToAcad(at, false);
                if (!pfgInside(bound, point)) return;
                auto* record = new GripRecord();
                record->kind = kind;
                record->viewIndex = v;
                record->pviIndex = i;
                grips.append(grip_create(point, record));
            };
            if (own->gripPVI()) offer(kGripPVI, pvi->position());
            // The tangent's grip is recorded under the PVI at its far end, so index 3 stands for
            // the tangent from PVI 2 to PVI 3. The move relies on this when it takes prevPVI.
            if (own->gripTangentMid() && pvi->prevPVI()) {
                const ZcGeLineSeg2d tangent = pvi->tangentBefore(false);
                // Curves that meet leave a tangent of no length, which has no useful middle to
                // grip.
                if (tangent.length() > 0.0) offer(kGripTangentMid, tangent.midPoint());
            }
            const bool radiusKind = pfgRadiusCurve(pvi);
            if (pvi->curveType() == TqRsProfilePVI::kCurveAsymmetric) {
                // The junction is offered whatever the style says; unlike the other kinds it has
                // no switch of its own here.
                offer(kGripAsymmetricJunction, pvi->curveAsymmetric2().basePoint());
            } else if (radiusKind &&
                       pvi->curveCondition() == TqRsProfilePVI::kConditionThroughPoint) {
                // For a curve set by a through point that point is the only curve grip; its start,
                // middle and end are not offered.
                if (own->gripCurveThrough())
                    offer(kGripCurveThrough, pvi->curveConditionalThroughPoint());
            } else if (radiusKind) {
                if (own->gripCurveStartEnd()) {
                    if (pvi->curveStartStation() != first)
                        offer(kGripCurveStart, pvi->curveStartPoint());
                    if (pvi->curveEndStation() != last) offer(kGripCurveEnd, pvi->curveEndPoint());
                }
                if (own->gripCurveMid()) offer(kGripCurveMid, pvi->curveMidPoint());
            }
        }
        view->close();
    }
    own->close();
    return status;
}

// When the grips are about to go, all records of this profile go together; ownGripRecord then
// finds none of their pointers.
void TqDbProfile::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted) freeGripRecords();
}

// Moves each selected grip by the offset, checked against its view, and stops at the first one
// that fails. Grips moved before that one keep their new places.
Zcad::ErrorStatus TqDbProfile::subMoveGripPointsAt(const ZcDbVoidPtrArray& appData,
                                                   const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    TqDbProfileStyle* own = style();
    if (!own) return Zcad::eNotImplementedYet;
    m_draggedPVIs.removeAll();
    // With several grips moved at once the dimensions are hidden instead of updated.
    const bool single = appData.length() == 1;
    ZcDbDatabase* db = pfgDatabase(this);
    Zcad::ErrorStatus status = Zcad::eOk;
    for (void* data : appData) {
        GripRecord* record = ownGripRecord(data);
        if (!record || record->pviIndex < 0 || record->pviIndex >= m_pvis.length()) continue;
        TqDbProfileView* view = viewAt(record->viewIndex, ZcDb::kForRead);
        if (!view) continue;
        // The offset comes in drawing units; this is the same move in the view's stations and
        // elevations, for the cases that work on those.
        const ZcGeVector2d shift = tqpfGetStElVector(offset, view->objectId());
        // A move that comes to nothing ends the whole loop, not just this grip, with the status
        // still good. This break leaves the loop, so the view is closed first.
        if (shift.isZeroLength()) {
            view->close();
            break;
        }
        const int index = record->pviIndex;
        // Records a PVI once, and only if it exists. Moving PVI 3 notes 2, 3 and 4; moving 4 in
        // the same call adds just 5.
        auto drag = [&](int k) {
            if (k >= 0 && k < m_pvis.length() && !m_draggedPVIs.contains(k))
                m_draggedPVIs.append(k);
        };
        drag(index - 1);
        drag(index);
        drag(index + 1);
        std::sort(m_draggedPVIs.begin(), m_draggedPVIs.end());
        TqRsProfilePVI* pvi = m_pvis[index];
        // Two bounds of the same view, one in drawing coordinates and one in stations and
        // elevations; each case below tests against the one its moved point is in.
        const ZcGeBoundBlock2d acad = view->acadBound();
        const ZcGeBoundBlock2d stel = view->bound();
        ZcGePoint3d gripPoint;
        bool curveKind = false;
        // A break inside a case leaves the switch only, so the view is still closed below before a
        // bad status ends the loop.
        switch (record->kind) {
            case kGripPVI: {
                // Moved in drawing coordinates and then taken back to station and elevation, so
                // the bound is tested where the grip is seen.
                const ZcGePoint3d moved = view->transToAcad(pvi->position(), false) + offset;
                if (!pfgInside(acad, moved)) {
                    status = Zcad::eNotImplementedYet;
                    break;
                }
                if (!pvi->setPosition(view->transToStEl(moved, false), true)) {
                    status = Zcad::eNotImplementedYet;
                    break;
                }
                if (own->showDimGrade()) {
                    ZcDbAlignedDimension* before = pfgDimension(record->gradeBefore);
                    ZcDbAlignedDimension* after = pfgDimension(record->gradeAfter);
                    if (single) {
                        // The PVI has moved already, so the lines and grades drawn here are the
                        // new ones.
                        if (before && pvi->prevPVI())
                            pfgGradeGeometry(before, view, pvi->prevPVI(), pvi, pvi->gradeIn(0),
                                             record->dimensionScale);
                        if (after && pvi->nextPVI())
                            pfgGradeGeometry(after, view, pvi, pvi->nextPVI(), pvi->gradeOut(0),
                                             record->dimensionScale);
                    } else {
                        if (record->gradeBefore) record->gradeBefore->setDimInvisible(true);
                        if (record->gradeAfter) record->gradeAfter->setDimInvisible(true);
                    }
                }
                break;
            }
            case kGripTangentMid: {
                TqRsProfilePVI* prev = pvi->prevPVI();
                if (!prev) break;
                // Both ends take the same shift, so the tangent keeps its grade: (100, 10) and
                // (200, 20) moved by (5, 2) become (105, 12) and (205, 22), still 0.1.
                const ZcGePoint2d a = prev->position() + shift;
                const ZcGePoint2d b = pvi->position() + shift;
                // Both ends must stay in the view, not only the middle that is being dragged.
                if (!pfgInside(stel, a) || !pfgInside(stel, b)) {
                    status = Zcad::eNotImplementedYet;
                    break;
                }
                // A copy of the PVIs to go back to, taken before either end moves, because
                // validity is known only after both have moved.
                TqDbProfile saved;
                saved.loadPVIs(this);
                prev->setPosition(a, false);
                pvi->setPosition(b, false);
                // Only the curves next to the moved tangent can change.
                TqRsProfilePVI* around[4] = {prev->prevPVI(), prev, pvi, pvi->nextPVI()};
                bool valid = true;
                // All the curves are reset before the first is checked, so that no check runs
                // while a neighbour still has its old curve. An entry is null where the tangent
                // lies next to an end of the profile.
                for (TqRsProfilePVI* p : around)
                    if (p) p->resetCurve();
                // The assignment inside the test is meant: the loop stops at the first invalid
                // curve and leaves `valid` false for the test below.
                for (TqRsProfilePVI* p : around)
                    if (p && !(valid = p->isValid(0))) break;
                if (!valid) {
                    // Puts back the old PVIs and calculates them again, so a refused move leaves
                    // the profile's line as it was.
                    loadPVIs(&saved);
                    calculate();
                    status = Zcad::eNotImplementedYet;
                    break;
                }
                m_isRecalculated = true;
                break;
            }
            case kGripCurveStart:
            case kGripCurveMid:
            case kGripCurveEnd: {
                const ZcGePoint2d at = record->kind == kGripCurveStart ? pvi->curveStartPoint()
                                       : record->kind == kGripCurveMid ? pvi->curveMidPoint()
                                                                       : pvi->curveEndPoint();
                const ZcGePoint2d moved = at + shift;
                if (!pfgInside(stel, moved)) {
                    status = Zcad::eNotImplementedYet;
                    break;
                }
                const bool set = record->kind == kGripCurveStart ? pvi->setCurveStartPoint(moved)
                                 : record->kind == kGripCurveMid ? pvi->setCurveMidPoint(moved)
                                                                 : pvi->setCurveEndPoint(moved);
                // A refused curve point is reported as invalid input, unlike a point outside the
                // view, which gives eNotImplementedYet.
                if (!set) {
                    status = Zcad::eInvalidInput;
                    break;
                }
                pvi->calculate();
                // Read again after the calculation because the curve may not pass exactly where
                // the cursor asked; the radius dimension then ends on the curve's real point.
                const ZcGePoint2d now = record->kind == kGripCurveStart ? pvi->curveStartPoint()
                                        : record->kind == kGripCurveMid ? pvi->curveMidPoint()
                                                                        : pvi->curveEndPoint();
                gripPoint = view->transToAcad(now, false);
                curveKind = true;
                break;
            }
            case kGripCurveThrough: {
                // The stored through point is what moves here, not a point worked out from the
                // curve, so it needs no reading back.
                const ZcGePoint3d moved =
                    view->transToAcad(pvi->curveConditionalThroughPoint(), false) + offset;
                if (!pfgInside(acad, moved)) {
                    status = Zcad::eNotImplementedYet;
                    break;
                }
                pvi->setCurveConditionalThroughPoint(view->transToStEl(moved, false));
                gripPoint = moved;
                curveKind = true;
                break;
            }
            case kGripAsymmetricJunction: {
                const ZcGePoint2d moved = pvi->curveAsymmetric2().basePoint() + shift;
                if (!pfgInside(stel, moved)) {
                    status = Zcad::eNotImplementedYet;
                    break;
                }
                // Only the station part of the move counts: it is added to the present mid shift
                // while both lengths stay as they are. The elevation part matters for the bound
                // test alone.
                if (!pvi->setCurveAsymmetric(
                        pvi->curveCondition(), pvi->lengthProjectionAsymmetric1(),
                        pvi->lengthProjectionAsymmetric2(), pvi->midShiftAsymmetric() + shift.x)) {
                    status = Zcad::eInvalidInput;
                    break;
                }
                pvi->calculate();
                break;
            }
            default:
                break;
        }
        // Runs only for a curve grip that has moved and whose radius dimension was made;
        // `gripPoint` is set in just those cases.
        if (status == Zcad::eOk && curveKind && own->showDimRadius() && pfgRadiusCurve(pvi) &&
            record->radius) {
            if (single) {
                // The centre, the point on the curve and the text are all renewed, since moving
                // the grip can change each of them.
                if (auto* radial = ZcDbRadialDimension::cast(record->radius->dimension())) {
                    radial->setCenter(pfgFlat(view->transToAcad(pvi->curveCenter(), false)));
                    radial->setChordPoint(pfgFlat(gripPoint));
                    radial->setDimensionText(pfgRadiusText(pvi->curveRadius(), db).GetString());
                }
            } else {
                record->radius->setDimInvisible(true);
            }
        }
        view->close();
        if (status != Zcad::eOk) break;
    }
    own->close();
    return status;
}

// ---- The whole profile

Zcad::ErrorStatus TqDbProfile::subTransformBy(const ZcGeMatrix3d& xform) {
    // The matrix acts on drawing points, so a view is needed to go from station and elevation to
    // the drawing and back; the first one serves. A profile without views, or not of the PVI type,
    // is refused.
    assertWriteEnabled();
    if (m_viewIds.isEmpty() || m_profileType != TqPf::kProfilePVI) return Zcad::eNotImplementedYet;
    // Copied before any PVI moves, as the way back if the transformed line cannot be calculated.
    TqDbProfile saved;
    saved.loadPVIs(this);
    TqDbProfileView* view = viewAt(0, ZcDb::kForRead);
    if (!view) return Zcad::eNotImplementedYet;
    for (TqRsProfilePVI* pvi : m_pvis) {
        ZcGePoint3d at = view->transToAcad(pvi->position(), false);
        at.transformBy(xform);
        // All PVIs are placed first and the line is calculated once afterwards, so that the result
        // is judged as a whole and not half moved.
        pvi->setPosition(view->transToStEl(at, false), false);
    }
    view->close();
    if (calculate()) return Zcad::eOk;
    // The calculation failed: the old PVIs return and are calculated again before the failure is
    // reported.
    loadPVIs(&saved);
    calculate();
    return Zcad::eNotImplementedYet;
}

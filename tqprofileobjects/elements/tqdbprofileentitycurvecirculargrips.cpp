// The circular vertical curve's grips and the dynamic dimensions they show.
// A grip drags a point of the curve whatever the locks say; the arc is then
// rebuilt through its start, middle point and end. A typed value goes to
// the edits of the element by the grip's kind.
#include <cmath>
#include <numbers>

#include "tqobjects/tqobfunctions.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvaluetypes.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zedsysvars.h"

namespace {

constexpr double kGripsTwoPi = 2.0 * std::numbers::pi;

}  // namespace

// ---- Grips

ZcDbGripData* TqDbProfileEntityCurveCircular::grip_create(const ZcGePoint3d& point,
                                                          GripAppData* record) const {
    // The callbacks are static and get no curve: grip_worldDraw works from the record alone, and
    // dim_gripDimensionFunc opens the curve again by its id. Whatever they need about the grip
    // must therefore be in the record.
    return makeGrip(point, record, &TqDbProfileEntityCurveCircular::grip_worldDraw,
                    &TqDbProfileEntityCurveCircular::dim_gripDimensionFunc);
}

bool TqDbProfileEntityCurveCircular::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                                    const ZcDbObjectId& entityId,
                                                    ZcDbGripOperations::DrawType drawType,
                                                    ZcGePoint3d* imageGripPoint, double gripSize) {
    // The range test leans on the order of the enumeration, with kGripRadius lowest and
    // kGripExtremum highest. A kind added outside that span gets no glyph, and one added inside it
    // falls to glyph 0 until it has a case.
    const auto* record = grip ? static_cast<const GripAppData*>(grip->appData()) : nullptr;
    if (!record || record->kind < kGripRadius || record->kind > kGripExtremum) return false;
    int glyph = 0;
    ZcGeVector2d direction = ZcGeVector2d::kXAxis;
    switch (record->kind) {
        case kGripStart:
        case kGripEnd:
        case kGripMiddle:
            glyph = 1;
            break;
        case kGripRadius:
        case kGripSlideStart:
        case kGripSlideEnd:
            glyph = 4;
            direction = record->direction;
            break;
        case kGripStartGrade:
        case kGripEndGrade:
            glyph = 5;
            // The stored direction runs along the tangent, while a grade is changed by dragging
            // across it, so the glyph is turned a quarter: (1, 0) becomes (0, 1).
            direction = record->direction.perpVector();
            break;
        default:
            break;
    }
    // A zero vector cannot be normalised, so it is passed on as it is.
    if (!direction.isZeroLength()) direction = direction.normal();
    return tqobGripWorldDraw(glyph, grip, draw, entityId, drawType, imageGripPoint, gripSize,
                             direction);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subGetGripPoints(ZcDbGripDataPtrArray& grips,
                                                                   double, int, const ZcGeVector3d&,
                                                                   int) const {
    assertReadEnabled();
    {
        // The inner block closes the view again before the conversions below, which are given its
        // id and not this pointer.
        ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) return view.openStatus();
        if (view->useFaults()) return Zcad::eNotImplementedYet;
    }
    ZcGePoint3d start;
    ZcGePoint3d end;
    ZcGePoint3d center;
    const Zcad::ErrorStatus es = getAcadPoints(start, end, center);
    if (es != Zcad::eOk) return es;
    // The directions carry this step as their length, so the arrow grips stand off the curve by
    // multiples of it: 2 for the radius and the slides, 6 for the grades. dragRecord and the
    // dimension code repeat these factors to find the grip from the curve, so a factor changed
    // here must be changed there too.
    const double step = gripViewStep();
    const ZcGePoint3d middle = tqpfGetAcadPoint(middlePoint(), ownerView());
    const ZcGeVector2d dr =
        gripUnit(tqpfGetAcadVector(middlePoint() - m_center, ownerView())) * step;
    const ZcGeVector2d ds = gripUnit(tqpfGetAcadVector(startTangent(), ownerView())) * step;
    const ZcGeVector2d de = gripUnit(tqpfGetAcadVector(endTangent(), ownerView())) * step;
    struct Made {
        int kind;
        const wchar_t* tooltip;
        ZcGePoint3d at;
        ZcGeVector2d direction;
    };
    const ZcGeVector2d none(0.0, 0.0);
    // The move grip stands on the middle of the chord, off the arc, so it does not cover the
    // curvature grip on the arc's middle point. With a direction of length 5 the radius grip is 10
    // beyond that point, on the side away from the centre, and the grade grips are 30 from their
    // ends.
    const Made made[] = {
        {kGripStart, L"Изменить положение начальной точки дуги", start, none},
        {kGripEnd, L"Изменить положение конечной точки дуги", end, none},
        {kGripMove, L"Переместить дугу", start + (end - start) / 2.0, none},
        {kGripMiddle, L"Изменить кривизну дуги", middle, none},
        {kGripRadius, L"Изменить радиус дуги", middle + gripFlat(dr) * 2.0, dr},
        {kGripSlideStart, L"Перемещение начальной точки по дуге", start + gripFlat(ds) * 2.0, ds},
        {kGripStartGrade, L"Изменить уклон в начальной точке дуги", start + gripFlat(ds) * 6.0, ds},
        {kGripSlideEnd, L"Перемещение конечной точки по дуге", end + gripFlat(de) * 2.0, de},
        {kGripEndGrade, L"Изменить уклон в конечной дуги", end + gripFlat(de) * 6.0, de},
    };
    for (const Made& m : made) {
        auto* record = new GripAppData();
        record->kind = m.kind;
        record->tooltip = m.tooltip;
        record->direction = m.direction;
        grips.append(grip_create(m.at, record));
    }
    ZcGePoint2d top;
    // The extremum grip is added just when the arc has such a point, so the number of grips can
    // change with the shape. Its record gets no direction, because dragging it shifts the whole
    // arc.
    if (extremum(top)) {
        auto* record = new GripAppData();
        record->kind = kGripExtremum;
        record->tooltip = L"Экстремум дуги";
        grips.append(grip_create(tqpfGetAcadPoint(top, ownerView()), record));
    }
    return Zcad::eOk;
}

// ---- Drags

void TqDbProfileEntityCurveCircular::dragRecord(const GripAppData& record,
                                                const ZcGeVector3d& offset, ZcGePoint2d& start,
                                                ZcGePoint2d& middle, ZcGePoint2d& end) {
    // The offset comes in drawing coordinates and the curve is kept in stations and elevations.
    // The radius case below still uses the raw offset, because its grip was placed in drawn units.
    const ZcGeVector2d d = tqpfGetStElVector(offset, ownerView());
    // The cases that edit the members directly must call this before they leave the switch.
    // Otherwise the closing set() would rebuild the arc through the old three points and undo
    // their edit.
    auto reread = [&]() {
        start = m_start;
        end = m_end;
        middle = middlePoint();
    };
    switch (record.kind) {
        case kGripRadius: {
            const ZcGeVector3d a = tqpfGetAcadVector(middlePoint() - m_center, ownerView());
            // This is the vector from the drawn centre to the dragged grip; the stand-off is taken
            // from its length afterwards. With a drawn radius of 100, a direction of length 5 and
            // a drag of 20 straight outward, p is 130 long and v 120.
            const ZcGeVector3d p = gripFlat(record.direction) * 2.0 + a + offset;
            const double length = p.length();
            // With the grip exactly on the centre there is no direction to measure along, so the
            // arc is rebuilt from the points it had.
            if (!(length > 0.0)) break;
            // Dragged past the centre the length turns negative: the vector
            // reversed, its length the radius.
            const ZcGeVector3d v = p / length * (length - 2.0 * record.direction.length());
            // The length is taken after converting back, since the radius is a profile distance
            // and the drawn one may be scaled.
            setRadiusFixProj(tqpfGetStElVector(v, ownerView()).length());
            reread();
            break;
        }
        case kGripSlideStart:
        case kGripSlideEnd: {
            // A reference to the member itself: the dragged end is projected onto the present
            // circle along the line from the centre. With the centre at (0, 0) and radius 100, an
            // end dragged to (30, 40) lands on (60, 80).
            ZcGePoint2d& moved = record.kind == kGripSlideStart ? m_start : m_end;
            const ZcGeVector2d toward = moved - m_center + d;
            if (toward.isZeroLength()) break;
            moved = m_center + toward.normal() * radius();
            reread();
            break;
        }
        case kGripMove:
        case kGripExtremum:
            // The three points shift by the same vector, so the radius and the grades stay as they
            // were.
            start += d;
            end += d;
            middle += d;
            break;
        case kGripStart:
            // Three points define an arc only while they differ, so a drag that would put one on
            // another is ignored. The other two points stay put, which means that moving an end
            // also changes the radius.
            if (!(start + d).isEqualTo(end) && !(start + d).isEqualTo(middle)) start += d;
            break;
        case kGripEnd:
            if (!(end + d).isEqualTo(start) && !(end + d).isEqualTo(middle)) end += d;
            break;
        case kGripMiddle:
            if (!(middle + d).isEqualTo(start) && !(middle + d).isEqualTo(end)) middle += d;
            break;
        case kGripStartGrade:
        case kGripEndGrade: {
            // The vector from the arc's end to the dragged grip: the stand-off it was placed with
            // plus the drag, in profile units.
            const ZcGeVector2d v =
                tqpfGetStElVector(gripFlat(record.direction) * 6.0, ownerView()) + d;
            // Dragged upright the grade has no finite value.
            if (!(std::fabs(v.x) > 0.0)) break;
            const bool atStart = record.kind == kGripStartGrade;
            // The start grip stands along startTangent(), which rotateByGrade also negates, hence
            // the opposite sign. A vector of (-10, -2) is a grade of 0.2 at the start, and (10, 2)
            // is 0.2 at the end.
            const double grade = atStart ? -v.y / std::fabs(v.x) : v.y / std::fabs(v.x);
            // If the grade is refused, the three points keep their values and the closing set()
            // rebuilds the arc through them.
            if (set(start, end, grade, atStart)) reread();
            break;
        }
        default:
            // An unknown kind leaves without the rebuild below, so the curve is not touched.
            return;
    }
    set(start, middle, end);
}

Zcad::ErrorStatus TqDbProfileEntityCurveCircular::subMoveGripPointsAt(
    const ZcDbVoidPtrArray& records, const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // Both are taken before the first edit: the shape serves the undo and the slide dimension, the
    // length serves the slide text.
    const Shape before = shape();
    const double lengthBefore = lengthFull();
    ZcGePoint2d start = m_start;
    ZcGePoint2d end = m_end;
    ZcGePoint2d middle = middlePoint();
    // The three points are passed by reference through the whole loop, so the steps of several
    // grips add up: with the start and end grips selected, each moves its own point by the offset.
    // Pointers that ownGripRecord does not accept are skipped.
    for (void* p : records)
        if (const GripAppData* record = ownGripRecord(p))
            dragRecord(*record, offset, start, middle, end);
    // The result is judged once, after the last grip, so an arc that is not allowed takes back the
    // whole drag and not just the last step. The call still reports eOk.
    if (!isCurveEnable()) restore(before);
    // A dimension describes one grip's edit, so with several grips dragged together the dimensions
    // are hidden.
    if (records.length() == 1) {
        if (const GripAppData* record = ownGripRecord(records[0]))
            updateDragDimension(*record, offset, before, lengthBefore);
    } else {
        hideDragDimensions(records);
    }
    return Zcad::eOk;
}

void TqDbProfileEntityCurveCircular::updateDragDimension(const GripAppData& record,
                                                         const ZcGeVector3d& offset,
                                                         const Shape& before,
                                                         double lengthBefore) const {
    if (record.dimensions.isEmpty()) return;
    auto* dim = ZcDbAlignedDimension::cast(record.dimensions[0]->dimension());
    if (!dim) return;
    const ZcDbObjectId view = ownerView();
    const ZcDbDatabase* db = database();
    auto drawn = [&view](const ZcGePoint2d& p) { return tqpfGetAcadPoint(p, view); };
    const ZcGePoint3d start = drawn(m_start);
    const ZcGePoint3d end = drawn(m_end);
    const ZcGePoint3d center = drawn(m_center);
    // The length of the cursor's drag in profile units, not a distance measured on the curve.
    const double moved = tqpfGetStElVector(offset, view).length();
    // Where a slid end went: the circle's point halfway from the old end.
    auto halfway = [&](const ZcGePoint2d& old, const ZcGePoint2d& now) {
        // A copy, because rotateBy changes the vector in place.
        ZcGeVector2d from = old - m_center;
        const ZcGeVector2d to = now - m_center;
        const double half = std::fabs(from.angleTo(to)) / 2.0;
        // The sign of the cross product gives the side to turn to, so the point lies on the
        // shorter way round. From (1, 0) to (0, 1) the product is 1 and the turn is +45 degrees.
        from.rotateBy(from.crossProduct(to) >= 0.0 ? half : -half);
        return drawn(m_center + from);
    };
    // Where the dragged grade grip now is, seen from its end of the arc.
    const ZcGeVector3d standOff = gripFlat(record.direction) * 6.0 + offset;
    switch (record.kind) {
        case kGripRadius:
        case kGripMiddle: {
            const ZcGePoint3d middle = drawn(middlePoint());
            dim_updateAlignDimension(dim, center, middle, center,
                                     distanceText(m_center.distanceTo(middlePoint()), db));
            break;
        }
        case kGripSlideStart:
        case kGripSlideEnd: {
            const ZcGePoint3d at = record.kind == kGripSlideStart ? halfway(before.start, m_start)
                                                                  : halfway(before.end, m_end);
            // The text is the signed change of arc length, the same quantity slideByTyped accepts:
            // an arc grown from 100 to 112 shows 12.
            dim_updateAlignDimension(dim, at, at, at,
                                     distanceText(lengthFull() - lengthBefore, db));
            break;
        }
        case kGripMove: {
            const ZcGePoint3d chord = start + (end - start) / 2.0;
            // The arc has already been moved, so taking the offset off gives the point where the
            // drag began.
            dim_updateAlignDimension(dim, chord, chord - offset, chord, distanceText(moved, db));
            break;
        }
        case kGripStart:
            dim_updateAlignDimension(dim, center, start, center,
                                     distanceText(m_center.distanceTo(m_start), db));
            break;
        case kGripEnd:
            dim_updateAlignDimension(dim, center, end, center,
                                     distanceText(m_center.distanceTo(m_end), db));
            break;
        case kGripStartGrade:
            dim_updateAlignDimension(dim, start, start + standOff, start,
                                     gradeText(startGrade(), db));
            break;
        case kGripEndGrade:
            dim_updateAlignDimension(dim, end, end + standOff, end, gradeText(endGrade(), db));
            break;
        case kGripExtremum: {
            ZcGePoint2d top;
            // A rebuilt arc may no longer have an extremum; the dimension then keeps its last
            // state.
            if (!extremum(top)) break;
            const ZcGePoint3d at = drawn(top);
            dim_updateAlignDimension(dim, at, at - offset, at, distanceText(moved, db));
            break;
        }
        default:
            break;
    }
}

// ---- Dynamic dimensions

ZcDbDimData* TqDbProfileEntityCurveCircular::dim_createData(const ZcDbObjectId& entityId,
                                                            ZcDbDimension* dimension) {
    auto* data = new ZcDbDimData(dimension);
    data->setOwnerId(entityId);
    data->setBitFlags(ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    data->setDimSetFunc(&TqDbProfileEntityCurveCircular::dim_setDimValueFunc);
    return data;
}

void TqDbProfileEntityCurveCircular::dim_gripDimensionFunc(ZcDbGripData* grip,
                                                           const ZcDbObjectId& entityId, double,
                                                           ZcArray<ZcDbDimData*>& dimensionData) {
    if (!grip) return;
    ZcDbObjectPointer<TqDbProfileEntityCurveCircular> curve(entityId, ZcDb::kForRead);
    if (curve.openStatus() != Zcad::eOk) return;
    GripAppData* record = curve->ownGripRecord(grip->appData());
    if (!record) return;
    // updateDragDimension works on dimensions[0], so entries of an earlier call must go before the
    // new one is added.
    record->dimensions.removeAll();
    const ZcDbObjectId viewId = curve->ownerView();
    const ZcDbDatabase* db = curve->database();
    const ZcGePoint2d s = curve->startStationElevation();
    const ZcGePoint2d e = curve->endStationElevation();
    const ZcGePoint2d c = curve->centerStationElevation();
    const ZcGePoint3d ps = tqpfGetAcadPoint(s, viewId);
    const ZcGePoint3d pe = tqpfGetAcadPoint(e, viewId);
    const ZcGePoint3d pm = tqpfGetAcadPoint(curve->middlePoint(), viewId);
    ZcGePoint3d pc = ZcGePoint3d::kOrigin;
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        if (view.openStatus() == Zcad::eOk) pc = view->transToAcad(c, true);
    }
    const ZcGePoint3d at = grip->gripPoint();
    const ZcGeVector3d standOff = gripFlat(record->direction) * 6.0;
    // The move and extremum grips stand on the very points they are measured from, so their text
    // starts at zero and grows with the drag.
    auto movedFrom = [&](const ZcGePoint3d& from) {
        return distanceText(tqpfGetStElVector(from - at, viewId).length(), db);
    };
    ZcDbAlignedDimension* dim = nullptr;
    switch (record->kind) {
        case kGripRadius:
        case kGripMiddle:
            dim = dim_createAlignDimension(pc, pm, pc, distanceText(curve->radius(), db));
            break;
        case kGripSlideStart:
            // The value of a slide is a change of length and not the length itself, so it starts
            // at zero on a dimension of no extent.
            dim = dim_createAlignDimension(ps, ps, ps, distanceText(0.0, db));
            break;
        case kGripSlideEnd:
            dim = dim_createAlignDimension(pe, pe, pe, distanceText(0.0, db));
            break;
        case kGripMove: {
            const ZcGePoint3d chord = ps + (pe - ps) / 2.0;
            dim = dim_createAlignDimension(chord, at, chord, movedFrom(chord));
            break;
        }
        case kGripStart:
            dim = dim_createAlignDimension(pc, ps, pc, distanceText(c.distanceTo(s), db));
            break;
        case kGripEnd:
            dim = dim_createAlignDimension(pc, pe, pc, distanceText(c.distanceTo(e), db));
            break;
        case kGripStartGrade:
            dim =
                dim_createAlignDimension(ps, ps + standOff, ps, gradeText(curve->startGrade(), db));
            break;
        case kGripEndGrade:
            dim = dim_createAlignDimension(pe, pe + standOff, pe, gradeText(curve->endGrade(), db));
            break;
        case kGripExtremum: {
            ZcGePoint2d top;
            // Leaving here is harmless for ownership, as no dimension has been created yet.
            if (!curve->extremum(top)) return;
            const ZcGePoint3d pt = tqpfGetAcadPoint(top, viewId);
            dim = dim_createAlignDimension(pt, at, pt, movedFrom(pt));
            break;
        }
        default:
            return;
    }
    appendGripDimension(entityId, dim, &TqDbProfileEntityCurveCircular::dim_setDimValueFunc, record,
                        dimensionData);
}

// Lengthens the arc by the typed value, or shortens it for a negative one, by moving one end along
// the circle while the centre, the radius and the other end stay.
void TqDbProfileEntityCurveCircular::slideByTyped(double value, bool atStart) {
    const double r = radius();
    // A curve without a radius has no circle to slide along.
    if (!(r > 0.0)) return;
    const Shape old = shape();
    // The angle the new arc is to span. With radius 100, length 50 and a typed 10 it is 0.6
    // radians.
    const double theta = (lengthFull() + value) / r;
    double angle = 0.0;
    if (atStart) {
        // The start is found by going back from the end against the arc's direction, the end by
        // going forward from the start. With a span of 0.6, a counterclockwise arc starting at 1.0
        // ends at 1.6, a clockwise one at 0.4.
        angle = m_clockwise ? endAngle() + theta : endAngle() - theta;
    } else {
        angle = m_clockwise ? startAngle() - theta : startAngle() + theta;
    }
    // Brings the angle back by one turn, so -0.2 becomes about 6.083. The point is the same either
    // way, as the cosine and sine repeat with each turn.
    if (angle < 0.0) angle += kGripsTwoPi;
    if (angle > kGripsTwoPi) angle -= kGripsTwoPi;
    (atStart ? m_start : m_end) = m_center + ZcGeVector2d(std::cos(angle), std::sin(angle)) * r;
    // A length that leaves no permitted arc puts the old shape back without a message.
    if (!isCurveEnable()) restore(old);
}

// The edit is made on the curve itself, and the offset is returned unchanged on each path,
// including those where the value is refused.
ZcGeVector3d TqDbProfileEntityCurveCircular::dim_setDimValueFunc(ZcDbDimData* dimensionData,
                                                                 ZcDbEntity* entity, double value,
                                                                 const ZcGeVector3d& offset) {
    auto* curve = TqDbProfileEntityCurveCircular::cast(entity);
    if (!curve || !dimensionData) return offset;
    const GripAppData* record = curve->ownGripRecord(dimensionData->appData());
    if (!record) return offset;
    // The value as the user would have typed it, read back in internal units.
    const bool grade = record->kind == kGripStartGrade || record->kind == kGripEndGrade;
    double v = 0.0;
    if (!readTypedValue(value, grade ? TqSt::kValueGrade : TqSt::kValueDistance, curve->database(),
                        v))
        return offset;
    const ZcGeVector2d d = tqpfGetStElVector(offset, curve->ownerView());
    const Shape old = curve->shape();
    switch (record->kind) {
        case kGripRadius:
            // This is the one case that tells the user of a refusal.
            if (!curve->setRadiusFixProj(v)) zcutPrintf(L"\nНедопустимое значение радиуса!");
            break;
        case kGripSlideStart:
            curve->slideByTyped(v, true);
            break;
        case kGripSlideEnd:
            curve->slideByTyped(v, false);
            break;
        case kGripMove:
        case kGripExtremum:
            // The cursor gives the direction and the typed value the distance: an offset of (3, 4)
            // with 10 typed shifts the centre by (6, 8). Without an offset there is no direction
            // and nothing moves.
            if (!d.isZeroLength())
                curve->setCenterStationElevation(curve->m_center + d.normal() * v);
            break;
        case kGripStart:
        case kGripEnd: {
            // These grips use both inputs: the end first follows the cursor, then the typed value
            // becomes the radius through the new ends, matching the centre-to-end distance their
            // dimension shows. The arc is checked in between, so set() does not start from a shape
            // that is not allowed.
            const bool atStart = record->kind == kGripStart;
            if (atStart)
                curve->setStartStationElevation(curve->m_start + d);
            else
                curve->setEndStationElevation(curve->m_end + d);
            if (!curve->isCurveEnable())
                curve->restore(old);
            else
                curve->set(curve->m_start, curve->m_end, curve->m_clockwise, v);
            break;
        }
        case kGripMiddle:
            // The order of the last two arguments picks the overload: the direction flag followed
            // by a number sets a radius.
            curve->set(curve->m_start, curve->m_end, curve->m_clockwise, v);
            break;
        case kGripStartGrade:
            // Here the number comes first and the flag second, which selects the overload that
            // sets a grade at the start (true) or the end (false). Swapping them would compile and
            // set a radius instead.
            curve->set(curve->m_start, curve->m_end, v, true);
            break;
        case kGripEndGrade:
            curve->set(curve->m_start, curve->m_end, v, false);
            break;
        default:
            break;
    }
    return offset;
}

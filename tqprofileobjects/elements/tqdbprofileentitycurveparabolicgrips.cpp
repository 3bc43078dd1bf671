// The parabolic vertical curve's grips and the dynamic dimensions they
// show. A grip drags a point of the curve whatever the locks say: the ends
// and the middle point rebuild the parabola through the three, the slides
// follow the parabola itself and the grade grips turn one end's grade. A
// typed value moves the curve, sets its radius or an end grade.
#include <cmath>

#include "tqobjects/tqobfunctions.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqstyles/tqstvaluetypes.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"

namespace {

// Where the grade grips stand off the ends, in view-size steps; the slide
// grips stand at a third of it.
constexpr double kParabolicGradeReach = 6.0;
constexpr double kParabolicSlideReach = 2.0;

// The tolerance is read at each call, so the slide grips follow whatever the host's global
// tolerance is at that moment. It is the least station run a slide may leave between start and
// end.
double parabolicGripTol() {
    return ZcGeContext::gTol.equalPoint();
}

// The curve's start, middle point and end.
struct ParabolicGripPoints {
    // The middle point is taken at half the projected length, so it lies midway in station and not
    // midway along the arc: with the start at station 100 and a length of 40 it is the curve's
    // point at station 120.
    explicit ParabolicGripPoints(const TqGeParabola& p)
        : start(p.basePoint()),
          middle(p.pointAtLengthProj(p.lengthProj() / 2.0)),
          end(p.endPoint()) {}
    ZcGePoint2d start, middle, end;
};

}  // namespace

// ---- Grips

ZcDbGripData* TqDbProfileEntityCurveParabolic::grip_create(const ZcGePoint3d& point,
                                                           GripAppData* record) const {
    // Both callbacks are static functions that receive only the grip and the entity id. What they
    // need to know about the grip therefore has to travel in the record.
    return makeGrip(point, record, &TqDbProfileEntityCurveParabolic::grip_worldDraw,
                    &TqDbProfileEntityCurveParabolic::dim_gripDimensionFunc);
}

bool TqDbProfileEntityCurveParabolic::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                                     const ZcDbObjectId& entityId,
                                                     ZcDbGripOperations::DrawType drawType,
                                                     ZcGePoint3d* imageGripPoint, double gripSize) {
    const auto* record = grip ? static_cast<const GripAppData*>(grip->appData()) : nullptr;
    // A grip without a record, like one of an unknown kind below, answers false and draws nothing
    // here.
    if (!record) return false;
    int glyph = 0;
    ZcGeVector2d direction = ZcGeVector2d::kXAxis;
    switch (record->kind) {
        case kGripSlideStart:
        case kGripSlideEnd:
            glyph = 4;
            direction = record->direction;
            break;
        case kGripMove:
            glyph = 0;
            break;
        case kGripStart:
        case kGripEnd:
        case kGripMiddle:
            glyph = 1;
            break;
        case kGripStartGrade:
        case kGripEndGrade:
            glyph = 5;
            // The stored direction runs along the grade; the quarter turn sets the glyph across
            // it, the way the grip is meant to be dragged.
            direction = record->direction.perpVector();
            break;
        default:
            return false;
    }
    // A zero vector has no direction to normalise, so it is passed on as it is.
    if (!direction.isZeroLength()) direction = direction.normal();
    return tqobGripWorldDraw(glyph, grip, draw, entityId, drawType, imageGripPoint, gripSize,
                             direction);
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subGetGripPoints(ZcDbGripDataPtrArray& grips,
                                                                    double, int,
                                                                    const ZcGeVector3d&,
                                                                    int) const {
    assertReadEnabled();
    {
        // The inner scope closes the view again before the grip positions are worked out; the
        // helpers below are given its id and not the open object.
        ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) return view.openStatus();
        if (view->useFaults()) return Zcad::eNotImplementedYet;
    }
    ZcGePoint3dArray points;
    getSampleAcadPointsByProj(3, points);
    // The three samples are used as start, middle and end, so any other count means the curve
    // could not be sampled and no grip is made.
    if (points.length() != 3) return Zcad::eInvalidInput;
    const ZcGePoint3d& p0 = points[0];
    const ZcGePoint3d& pm = points[1];
    const ZcGePoint3d& p2 = points[2];
    const double step = gripViewStep();
    const double sign = m_parabola.lengthProj() < 0.0 ? -1.0 : 1.0;
    // The grade is turned into a drawing vector before it is scaled to one view step, so the grips
    // keep their distance from the ends whatever the grade and the view's scales. The same is done
    // for the end.
    const ZcGeVector2d ts =
        gripUnit(tqpfGetAcadVector(ZcGeVector2d(1.0, m_parabola.gradeIn() * sign), ownerView())) *
        step;
    const ZcGeVector2d te =
        gripUnit(tqpfGetAcadVector(ZcGeVector2d(1.0, m_parabola.gradeOut() * sign), ownerView())) *
        step;
    // One row per grip. The direction keeps its length of one view step and is not a unit vector:
    // dragRecord and dim_gripDimensionFunc multiply it by kParabolicGradeReach to get back the
    // offset from the end to its grade grip, so both places must change together. It points away
    // from the curve, hence the minus at the start.
    struct Made {
        int kind;
        const wchar_t* tooltip;
        ZcGePoint3d at;
        ZcGeVector2d direction;
    };
    const ZcGeVector2d none(0.0, 0.0);
    // The move grip stands on the middle of the chord, not on the curve, which keeps it apart from
    // the middle point's grip as long as the two grades differ.
    const Made made[] = {
        {kGripStart, L"Изменить положение начальной точки кривой", p0, none},
        {kGripEnd, L"Изменить положение конечной точки кривой", p2, none},
        {kGripMiddle, L"Изменить положение средней точки кривой", pm, none},
        {kGripSlideStart, L"Перемещение начальной точки по кривой",
         p0 - gripFlat(ts) * kParabolicSlideReach, -ts},
        {kGripSlideEnd, L"Перемещение конечной точки по кривой",
         p2 + gripFlat(te) * kParabolicSlideReach, te},
        {kGripMove, L"Переместить кривую", p0 + (p2 - p0) / 2.0, none},
        {kGripStartGrade, L"Изменить уклон в начальной точке кривой",
         p0 - gripFlat(ts) * kParabolicGradeReach, -ts},
        {kGripEndGrade, L"Изменить уклон в конечной кривой",
         p2 + gripFlat(te) * kParabolicGradeReach, te},
    };
    for (const Made& m : made) {
        // Each grip needs a record of its own, because dim_gripDimensionFunc later clears and
        // refills the dimension list kept in it.
        auto* record = new GripAppData();
        record->kind = m.kind;
        record->tooltip = m.tooltip;
        record->direction = m.direction;
        grips.append(grip_create(m.at, record));
    }
    return Zcad::eOk;
}

// ---- Drags

void TqDbProfileEntityCurveParabolic::dragRecord(const GripAppData& record, const ZcGeVector2d& d,
                                                 const TqGeParabola& before,
                                                 TqGeParabola& work) const {
    // The points come from the working curve, not from the one before the drag, so that several
    // grips dragged together add up: each record starts from the result of the one before it.
    ParabolicGripPoints p(work);
    const double tol = parabolicGripTol();
    const double length = work.lengthProj();
    const double rise = p.end.y - p.start.y;
    switch (record.kind) {
        case kGripSlideStart: {
            // Along the parabola as it was before the drag; a start slid to
            // or past the end would leave no curve.
            const ZcGePoint2d q = before.closestPointTo(p.start + d, true);
            // Written as a negated comparison so that a station that is not a number is refused as
            // well.
            if (!(q.x < p.end.x - tol)) return;
            // The grade is looked up by distance from the old start. With the start at station
            // 100, the end at 140 and the slid point at 110, the grade is taken at 10 and the new
            // length is 30. Dragged alone, the start therefore leaves a piece of the same parabola
            // and the end stays where it was.
            work.set(q, before.gradeAtParam(q.x - before.basePoint().x), work.gradeOut(),
                     p.end.x - q.x);
            return;
        }
        case kGripSlideEnd: {
            const ZcGePoint2d q = before.closestPointTo(p.end + d, true);
            if (!(q.x > p.start.x + tol)) return;
            // The mirror case: start and entry grade stay, while the exit grade is read from the
            // old parabola at the slid point, which may lie beyond the old end.
            work.set(p.start, work.gradeIn(), before.gradeAtParam(q.x - before.basePoint().x),
                     q.x - p.start.x);
            return;
        }
        // All three points shift by the same vector, so the rebuild below gives the same shape at
        // another place.
        case kGripMove:
            p.start += d;
            p.middle += d;
            p.end += d;
            break;
        case kGripStart:
            // The start has to stay before the middle point in station. The middle and the end
            // hold still, so both grades and the length change with the drag.
            if (!(p.start.x + d.x < p.middle.x)) return;
            p.start += d;
            break;
        case kGripEnd:
            if (!(p.end.x + d.x > p.middle.x)) return;
            p.end += d;
            break;
        case kGripMiddle: {
            const double x = p.middle.x + d.x;
            // The middle point must stay strictly between the ends, or no parabola over the
            // stations passes through the three points.
            if (!(x > p.start.x && x < p.end.x)) return;
            p.middle += d;
            break;
        }
        case kGripStartGrade:
        case kGripEndGrade: {
            // The grip's original offset from its end, converted to station and elevation, plus
            // the drag gives the line from the end to the dragged grip; its slope is the new
            // grade. At the start both parts usually run backwards, and the quotient still has the
            // right sign: (-20, -0.5) gives 0.025.
            const ZcGeVector2d v =
                tqpfGetStElVector(gripFlat(record.direction) * kParabolicGradeReach, ownerView()) +
                d;
            // Turned upright the grade has no finite value: the move is dropped.
            if (v.x == 0.0) return;
            // A parabola rises by its length times the mean of its end grades, so the other grade
            // follows from keeping both ends in place. With a rise of 2 over 100, a start grade of
            // 0.05 makes the end grade 0.04 - 0.05 = -0.01.
            const double grade = v.y / v.x;
            if (record.kind == kGripStartGrade)
                work.set(p.start, grade, 2.0 * rise / length - grade, length);
            else
                work.set(p.start, 2.0 * rise / length - grade, grade, length);
            return;
        }
        default:
            return;
    }
    // Reached by the move, start, end and middle grips; the slide and grade grips have already set
    // the curve themselves.
    work.set(p.start, p.middle, p.end);
}

Zcad::ErrorStatus TqDbProfileEntityCurveParabolic::subMoveGripPointsAt(
    const ZcDbVoidPtrArray& records, const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // The drag arrives in drawing units and is converted once, so all records work with the same
    // station and elevation offset.
    const ZcGeVector2d d = tqpfGetStElVector(offset, ownerView());
    if (d.isZeroLength()) return Zcad::eOk;
    // This copy stays untouched through the loop: the slide grips need the original parabola to
    // follow even after another record has changed the working one.
    const TqGeParabola before = m_parabola;
    TqGeParabola work = m_parabola;
    // Records that ownGripRecord does not recognise are skipped. The result is stored once after
    // the loop, so intermediate shapes never reach the entity.
    for (void* p : records)
        if (const GripAppData* record = ownGripRecord(p)) dragRecord(*record, d, before, work);
    // A curve without finite values or length is not stored.
    storeChecked(work);
    // Each dimension describes a single grip's drag, so with several grips moving they are hidden.
    if (records.length() > 1) hideDragDimensions(records);
    return Zcad::eOk;
}

// ---- Dynamic dimensions

ZcDbDimData* TqDbProfileEntityCurveParabolic::dim_createData(const ZcDbObjectId& entityId,
                                                             ZcDbDimension* dimension) {
    // No grip record is attached here. dim_setDimValueFunc finds its record through the data's
    // application pointer and changes nothing without one.
    auto* data = new ZcDbDimData(dimension);
    data->setOwnerId(entityId);
    data->setBitFlags(ZcDbDimData::kDimEditable | ZcDbDimData::kDimFocal);
    data->setDimSetFunc(&TqDbProfileEntityCurveParabolic::dim_setDimValueFunc);
    return data;
}

void TqDbProfileEntityCurveParabolic::dim_gripDimensionFunc(ZcDbGripData* grip,
                                                            const ZcDbObjectId& entityId, double,
                                                            ZcArray<ZcDbDimData*>& dimensionData) {
    if (!grip) return;
    ZcDbObjectPointer<TqDbProfileEntityCurveParabolic> curve(entityId, ZcDb::kForRead);
    if (curve.openStatus() != Zcad::eOk) return;
    GripAppData* record = curve->ownGripRecord(grip->appData());
    if (!record) return;
    // The list may still hold the dimensions of an earlier showing of this grip.
    record->dimensions.removeAll();
    const ZcDbObjectId viewId = curve->ownerView();
    const ZcDbDatabase* db = curve->database();
    const TqGeParabola& parabola = curve->m_parabola;
    const ParabolicGripPoints p(parabola);
    auto drawn = [&viewId](const ZcGePoint2d& q) { return tqpfGetAcadPoint(q, viewId); };
    // The same offset that placed the grade grip, so the grade dimension reaches from the curve's
    // end to the grip.
    const ZcGeVector3d standOff = gripFlat(record->direction) * kParabolicGradeReach;
    ZcDbAlignedDimension* dim = nullptr;
    switch (record->kind) {
        case kGripMove: {
            // Measured from where the move grip stands on the undragged chord to where it is now.
            // The difference is converted back, so the text gives the distance in profile units
            // while the dimension is drawn in drawing units.
            const ZcGePoint3d chord = drawn(p.start + (p.end - p.start) / 2.0);
            const ZcGePoint3d at = grip->gripPoint();
            dim = dim_createAlignDimension(
                chord, at, chord, distanceText(tqpfGetStElVector(chord - at, viewId).length(), db));
            break;
        }
        case kGripStart:
        case kGripEnd:
        case kGripMiddle: {
            // Equal grades have no centre to measure the radius from.
            if (parabola.gradeIn() == parabola.gradeOut()) return;
            const ZcGePoint2d on = record->kind == kGripStart ? p.start
                                   : record->kind == kGripEnd ? p.end
                                                              : p.middle;
            const ZcGePoint3d centre = drawn(curve->centerStationElevation());
            // The radius is signed: a length of 100 with grades 0.03 and -0.02 gives 100 / 0.05 =
            // 2000, and grades that increase along the curve give a negative value. The middle
            // grip's case in dim_setDimValueFunc relies on the same sign.
            const double radius =
                parabola.lengthProj() / (parabola.gradeIn() - parabola.gradeOut());
            dim = dim_createAlignDimension(drawn(on), centre, centre, distanceText(radius, db));
            break;
        }
        case kGripStartGrade: {
            const ZcGePoint3d at = drawn(p.start);
            dim =
                dim_createAlignDimension(at, at + standOff, at, gradeText(parabola.gradeIn(), db));
            break;
        }
        case kGripEndGrade: {
            const ZcGePoint3d at = drawn(p.end);
            dim =
                dim_createAlignDimension(at, at + standOff, at, gradeText(parabola.gradeOut(), db));
            break;
        }
        default:
            return;
    }
    appendGripDimension(entityId, dim, &TqDbProfileEntityCurveParabolic::dim_setDimValueFunc,
                        record, dimensionData);
}

ZcGeVector3d TqDbProfileEntityCurveParabolic::dim_setDimValueFunc(ZcDbDimData* dimensionData,
                                                                  ZcDbEntity* entity, double value,
                                                                  const ZcGeVector3d& offset) {
    auto* curve = TqDbProfileEntityCurveParabolic::cast(entity);
    if (!curve || !dimensionData) return offset;
    const GripAppData* record = curve->ownGripRecord(dimensionData->appData());
    if (!record) return offset;
    const int kind = record->kind;
    // The start and end grips show the radius too, but a typed value is taken from these four
    // kinds alone. The offset is handed back unchanged on every path; edits reach the curve
    // through storeChecked.
    if (kind != kGripMove && kind != kGripMiddle && kind != kGripStartGrade &&
        kind != kGripEndGrade)
        return offset;
    // The value as the user would have typed it, read back in stored units.
    const bool grade = kind == kGripStartGrade || kind == kGripEndGrade;
    double v = 0.0;
    if (!readTypedValue(value, grade ? TqSt::kValueGrade : TqSt::kValueDistance, curve->database(),
                        v))
        return offset;
    const TqGeParabola& now = curve->m_parabola;
    const ZcGePoint2d start = now.basePoint();
    const double length = now.lengthProj();
    const double rise = now.endPoint().y - start.y;
    // Read together with the start, length and rise before anything is stored, since they describe
    // the curve as it was.
    const bool crest = curve->isCrest();
    switch (kind) {
        case kGripMove: {
            // The drag supplies just the direction and the typed value the distance: from a start
            // at (100, 50), a drag along (3, 4) and a typed 10 put the start at (106, 58). Without
            // a drag there is no direction to move in.
            const ZcGeVector2d d = tqpfGetStElVector(offset, curve->ownerView());
            if (d.isZeroLength()) break;
            curve->storeChecked(
                TqGeParabola(start + d.normal() * v, now.gradeIn(), now.gradeOut(), length));
            break;
        }
        case kGripMiddle: {
            // A radius of 0 has no curve.
            if (v == 0.0) break;
            // Solves for the end grades with both ends held: their sum is twice the rise over the
            // length and their difference the length over the radius. Length 100, rise 1 and
            // radius 2000 give -0.015 for the end and 0.035 for the start.
            const double g2 = (2.0 * rise - length * length / v) / (2.0 * length);
            curve->storeChecked(TqGeParabola(start, g2 + length / v, g2, length));
            break;
        }
        case kGripStartGrade: {
            // The size typed; its sign that of the curve's start.
            const double g = crest ? v : -v;
            curve->storeChecked(TqGeParabola(start, g, 2.0 * rise / length - g, length));
            break;
        }
        case kGripEndGrade: {
            // The sign is opposite to the start's: a typed 0.03 becomes -0.03 at the end of a
            // crest and 0.03 otherwise. The start grade is then refitted so that both ends stay in
            // place.
            const double g = crest ? -v : v;
            curve->storeChecked(TqGeParabola(start, 2.0 * rise / length - g, g, length));
            break;
        }
        default:
            break;
    }
    return offset;
}

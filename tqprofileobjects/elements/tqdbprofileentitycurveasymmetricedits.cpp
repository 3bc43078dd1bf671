// The asymmetric vertical curve's shift point, extension and grips. Every
// edit ends by rebuilding the curve from its first half to the end, so that
// the second half always leaves the shift point with the first half's end
// grade. A move that would leave a half without a parabola (a point dragged
// past its neighbour on the half) is dropped.
#include <cmath>

#include "tqobjects/tqobfunctions.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// How many grip steps the two slide grips stand away from the curve's ends, which keeps them clear
// of the grips on the ends.
constexpr double kAsymmetricSlideReach = 2.0;

double asymmetricEditTol() {
    return ZcGeContext::gTol.equalPoint();
}

// Checks the values that describe a half, so that a division by zero during a drag does not reach
// the stored curve.
bool asymmetricFinite(const TqGeParabola& p) {
    return std::isfinite(p.basePoint().x) && std::isfinite(p.basePoint().y) &&
           std::isfinite(p.gradeIn()) && std::isfinite(p.gradeOut()) &&
           std::isfinite(p.lengthProj());
}

// A half's start, middle point and end.
struct AsymmetricHalfPoints {
    // The middle is halfway by station, not by arc length. The points are copies, so they keep
    // their old places while the half they came from is refitted.
    explicit AsymmetricHalfPoints(const TqGeParabola& p)
        : start(p.basePoint()),
          middle(p.pointAtLengthProj(p.lengthProj() / 2.0)),
          end(p.endPoint()) {}
    ZcGePoint2d start, middle, end;
};

}  // namespace

// ---- Shift point and extension

int TqDbProfileEntityCurveAsymmetric::setShiftPoint(const ZcGePoint2d& point) {
    assertWriteEnabled();
    const AsymmetricHalfPoints a(parabola1());
    // The end is held fixed. The new first half runs through the old start, the old middle and the
    // new shift point, and set fits the second half from there to this end. With a first half from
    // 0 to 40 and the end at 100, stations between 20 and 100 are accepted, both limits excluded.
    const ZcGePoint2d end = endStationElevation();
    // Outside the element nothing changes, and the answer says so; at or
    // before the first half's middle no parabola runs through the three.
    if (!std::isfinite(point.y) || !(point.x > a.middle.x && point.x < end.x)) return 0;
    return set(TqGeParabola(a.start, a.middle, point), end);
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::extend(bool extendStart,
                                                           const ZcGePoint3d& toPoint) {
    assertWriteEnabled();
    const ZcGePoint2d p = tqpfGetStElPoint(toPoint, ownerView());
    // Just the station of the given point counts; its elevation is not used, since the curve
    // continues along its own parabola.
    const double d = p.x - m_start.x;
    const double total = m_lengthProj1 + m_lengthProj2;
    if (!std::isfinite(d)) return Zcad::eInvalidInput;
    if (d > total && !extendStart) {
        const TqGeParabola second = parabola2();
        // The half was copied before its fields change, so the grade is read from the old
        // parabola. With grades 0.02 and -0.04 over 60, continuing to offset 80 gives a grade of
        // -0.06, and the half keeps its bend. The shift grade is untouched, so the joint holds
        // without a rebuild.
        const double offset = p.x - second.basePoint().x;
        m_endGrade = second.gradeAtParam(offset);
        m_lengthProj2 = offset;
        return Zcad::eOk;
    }
    if (d < 0.0 && extendStart) {
        // The first half continued back: the start lies on it, so the
        // shift point and the second half stay where they were.
        const TqGeParabola first = parabola1();
        m_start = first.pointAtLengthProj(d);
        m_startGrade = first.gradeAtParam(d);
        // The offset is negative here, so the half grows: 40 with an offset of -10 becomes 50.
        m_lengthProj1 -= d;
        return Zcad::eOk;
    }
    // A point between the ends, or on the other side than the flag names, is refused with nothing
    // changed.
    return Zcad::eInvalidInput;
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::extend(double newParam) {
    assertWriteEnabled();
    const double total = m_lengthProj1 + m_lengthProj2;
    // Parameters on the curve, ends included, would not lengthen it and are refused, as are values
    // that are not finite.
    if (!std::isfinite(newParam) || (newParam >= 0.0 && newParam <= total))
        return Zcad::eInvalidInput;
    // The parameter becomes a point on the continued half, since the other overload takes a
    // drawing point. With halves of 40 and 60, 120 is offset 80 on the second half, and -10 lies
    // before the start on the first. The sign also says which end moves.
    const ZcGePoint2d p = newParam < 0.0 ? parabola1().pointAtLengthProj(newParam)
                                         : parabola2().pointAtLengthProj(newParam - m_lengthProj1);
    return extend(newParam < 0.0, tqpfGetAcadPoint(p, ownerView()));
}

// ---- Grips

ZcDbGripData* TqDbProfileEntityCurveAsymmetric::grip_create(const ZcGePoint3d& point,
                                                            GripAppData* record) const {
    return makeGrip(point, record, &TqDbProfileEntityCurveAsymmetric::grip_worldDraw, nullptr);
}

bool TqDbProfileEntityCurveAsymmetric::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                                      const ZcDbObjectId& entityId,
                                                      ZcDbGripOperations::DrawType drawType,
                                                      ZcGePoint3d* imageGripPoint,
                                                      double gripSize) {
    const auto* record = grip ? static_cast<const GripAppData*>(grip->appData()) : nullptr;
    // The range test relies on the grip kinds from kGripSlideStart to kGripShift following one
    // another without a gap, so a new kind must be placed with that in mind.
    if (!record || record->kind < kGripSlideStart || record->kind > kGripShift) return false;
    const bool slide = record->kind == kGripSlideStart || record->kind == kGripSlideEnd;
    ZcGeVector2d direction = slide ? record->direction : ZcGeVector2d::kXAxis;
    // A direction of zero length cannot be made a unit and is passed on as it is.
    if (!direction.isZeroLength()) direction = direction.normal();
    return tqobGripWorldDraw(slide ? 4 : 1, grip, draw, entityId, drawType, imageGripPoint,
                             gripSize, direction);
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subGetGripPoints(ZcDbGripDataPtrArray& grips,
                                                                     double, int,
                                                                     const ZcGeVector3d&,
                                                                     int) const {
    assertReadEnabled();
    {
        // The braces close the view before the samples and directions below are worked out.
        ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
        if (view.openStatus() != Zcad::eOk) return view.openStatus();
        if (view->useFaults()) return Zcad::eNotImplementedYet;
    }
    ZcGePoint3dArray a;
    ZcGePoint3dArray b;
    getSampleAcadPointsFormParabola1ByProj(3, a);
    getSampleAcadPointsFormParabola2ByProj(3, b);
    // Three samples of a half are its start, middle and end, and the table below indexes them
    // directly. The last of the first half and the first of the second are both the shift point,
    // so b[0] gets no grip.
    if (a.length() != 3 || b.length() != 3) return Zcad::eInvalidInput;
    const double step = gripViewStep();
    // The start tangent as a drawing vector one grip step long. The sign turns the grade to fit an
    // x part of 1, as a half's length may be negative.
    const ZcGeVector2d v1 =
        gripUnit(tqpfGetAcadVector(
            ZcGeVector2d(1.0, m_startGrade * (m_lengthProj1 < 0.0 ? -1.0 : 1.0)), ownerView())) *
        step;
    const ZcGeVector2d v2 =
        gripUnit(tqpfGetAcadVector(
            ZcGeVector2d(1.0, m_endGrade * (m_lengthProj2 < 0.0 ? -1.0 : 1.0)), ownerView())) *
        step;
    struct Made {
        int kind;
        const wchar_t* tooltip;
        ZcGePoint3d at;
        ZcGeVector2d direction;
    };
    const ZcGeVector2d none(0.0, 0.0);
    // Five grips sit on the curve. The two slide grips stand off its ends along the tangents and
    // point away from it, hence the minus on the start's direction.
    const Made made[] = {
        {kGripStart, L"Изменить положение начальной точки дуги", a[0], none},
        {kGripMiddle1, L"Изменить положение промежуточной точки дуги", a[1], none},
        {kGripShift, L"Изменить положение средней точки дуги", a[2], none},
        {kGripMiddle2, L"Изменить положение промежуточной точки дуги", b[1], none},
        {kGripEnd, L"Изменить положение конечной точки дуги", b[2], none},
        {kGripSlideStart, L"Перемещение начальной точки по дуге",
         a[0] - gripFlat(v1) * kAsymmetricSlideReach, -v1},
        {kGripSlideEnd, L"Перемещение конечной точки по дуге",
         b[2] + gripFlat(v2) * kAsymmetricSlideReach, v2},
    };
    for (const Made& m : made) {
        // Each grip has a record of its own; its kind is what dragRecord later uses to choose the
        // edit.
        auto* record = new GripAppData();
        record->kind = m.kind;
        record->tooltip = m.tooltip;
        record->direction = m.direction;
        grips.append(grip_create(m.at, record));
    }
    return Zcad::eOk;
}

// Works on the caller's halves, not on the stored curve. False means that the move was dropped and
// both halves are unchanged. When several grips move together, each record starts from the halves
// as the one before left them.
bool TqDbProfileEntityCurveAsymmetric::dragRecord(const GripAppData& record, const ZcGeVector2d& d,
                                                  TqGeParabola& first, TqGeParabola& second) const {
    AsymmetricHalfPoints a(first);
    AsymmetricHalfPoints b(second);
    const double tol = asymmetricEditTol();
    switch (record.kind) {
        case kGripSlideStart: {
            // The dragged point is brought back onto the continued parabola, so the start slides
            // along the curve and can shorten or lengthen it.
            const ZcGePoint2d q = first.closestPointTo(a.start + d, true);
            // Slid to or past the shift point the first half would have no
            // length left.
            if (!(q.x < a.end.x - tol)) return false;
            // From a start at 0 with length 40, sliding to 10 leaves 30, and sliding to -10 gives
            // 50. The end and its grade stay, so the second half is not disturbed.
            const double offset = q.x - a.start.x;
            first.set(q, first.gradeAtParam(offset), first.gradeOut(), first.lengthProj() - offset);
            return true;
        }
        case kGripSlideEnd: {
            const ZcGePoint2d q = second.closestPointTo(b.end + d, true);
            if (!(q.x > b.start.x + tol)) return false;
            // The start and its grade stay, and the end grade is read off the same parabola at the
            // new end.
            second.set(b.start, second.gradeIn(), second.gradeAtParam(q.x - b.start.x),
                       q.x - b.start.x);
            return true;
        }
        case kGripStart:
            // Past the half's middle point no parabola runs through the three.
            if (!(a.start.x + d.x < a.middle.x)) return false;
            // The middle and the shift point are held, so the grade at the shift point changes;
            // the rebuild in subMoveGripPointsAt carries it over to the second half.
            first.set(a.start + d, a.middle, a.end);
            return true;
        case kGripEnd:
            // The end must stay beyond the middle point. Of this refit the caller takes just the
            // end point, as the rebuild starts the second half with the first half's end grade.
            if (!(b.end.x + d.x > b.middle.x)) return false;
            second.set(b.start, b.middle, b.end + d);
            return true;
        case kGripMiddle1: {
            const double x = a.middle.x + d.x;
            // The middle may move freely in elevation, but its station must stay strictly between
            // the half's ends.
            if (!(x > a.start.x && x < a.end.x)) return false;
            first.set(a.start, a.middle + d, a.end);
            return true;
        }
        case kGripMiddle2: {
            const double x = b.middle.x + d.x;
            if (!(x > b.start.x && x < b.end.x)) return false;
            second.set(b.start, b.middle + d, b.end);
            // The first half refitted to leave its start and arrive at the
            // second half's start with its grade: the joint stays smooth.
            const double out = second.gradeIn() * (second.lengthProj() < 0.0 ? -1.0 : 1.0);
            const double length = b.start.x - a.start.x;
            // A parabola's mean grade equals the slope of its chord, so the start grade is twice
            // that slope less the end grade. A rise of 1 over 40 with an end grade of 0.02 gives
            // 0.05 - 0.02 = 0.03. A length of zero gives values that are not finite, and the
            // caller then drops the move.
            first.set(a.start, 2.0 * (b.start.y - a.start.y) / length - out, out, length);
            return true;
        }
        case kGripShift: {
            const double x = a.end.x + d.x;
            // The same limits as in setShiftPoint: past the first half's middle and before the
            // curve's end.
            if (!(x > a.middle.x && x < b.end.x)) return false;
            first.set(a.start, a.middle, a.end + d);
            return true;
        }
        default:
            return false;
    }
}

Zcad::ErrorStatus TqDbProfileEntityCurveAsymmetric::subMoveGripPointsAt(
    const ZcDbVoidPtrArray& records, const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    const ZcGeVector2d d = tqpfGetStElVector(offset, ownerView());
    // Copies, so a dropped move leaves the stored curve untouched.
    TqGeParabola first = parabola1();
    TqGeParabola second = parabola2();
    bool moved = false;
    // Records that are not this curve's own are passed over. dragRecord stands before the "or", so
    // an earlier success does not keep later records from being applied.
    for (void* p : records)
        if (const GripAppData* record = ownGripRecord(p))
            moved = dragRecord(*record, d, first, second) || moved;
    // Dropped moves leave the curve exactly as it was; a half without
    // finite values or length too.
    if (moved && asymmetricFinite(first) && asymmetricFinite(second) &&
        first.lengthProj() > asymmetricEditTol())
        set(first, second.endPoint());
    // A dropped move also answers eOk, so the host sees no error while a grip is dragged too far.
    return Zcad::eOk;
}

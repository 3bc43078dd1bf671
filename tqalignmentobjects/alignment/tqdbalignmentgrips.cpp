// The alignment's grips: PIs, PIs slid along a tangent, curve ends and
// radii, junctions of curves and the two ends. A move edits the PI records
// (re-fitting a curve group where a curve grip moved) and rebuilds the plan
// from them; the dimensions of the moved grips follow.
#include <cmath>
#include <memory>
#include <vector>

#include "../internal/tqaggripdimensions.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ed/zdbdimension.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

using GripRecords = ZcArray<TqRsAlignmentPlan::PIInfo>;
using GripKind = tqag::AlignmentGripKind;

// The host's answer when an entity offers no grips or refuses a move.
constexpr Zcad::ErrorStatus kGripsRefused = Zcad::eNotImplementedYet;

const wchar_t* const kTipPI = L"Вершина угла";
const wchar_t* const kTipCurveStart = L"Начало кривой";
const wchar_t* const kTipCurveRadius = L"Радиус кривой";
const wchar_t* const kTipCurveEnd = L"Конец кривой";
const wchar_t* const kTipAlongTangent = L"Переместить вершину вдоль тангенса";
const wchar_t* const kTipCurveJoint = L"Точка стыка кривых";
const wchar_t* const kTipStart = L"Начало трассы";
const wchar_t* const kTipEnd = L"Конец трассы";

ZcGePoint3d gripsFlat(const ZcGePoint2d& p) {
    return ZcGePoint3d(p.x, p.y, 0.0);
}

// Returns a zero vector when the length is within tolerance, as such a vector has no direction.
// Offsets built from it then collapse to nothing, and callers that need a direction test for
// length 0.
ZcGeVector2d gripsUnit(const ZcGeVector2d& v) {
    return v.length() > ZcGeContext::gTol.equalPoint() ? v.normal() : ZcGeVector2d(0, 0);
}

// Decides by style flag which grips reach the host. Grips on the alignment's two ends pass
// whatever the style says, and a kind that is not listed here is hidden, so a new grip kind needs
// a case of its own.
bool gripsShown(const TqDbAlignmentStyle& style, int kind) {
    switch (kind) {
        case tqag::kGripPI:
            return style.gripPI();
        case tqag::kGripTangentMid:
            return style.gripTangentMid();
        case tqag::kGripCurveRadius:
            return style.gripCurveMid();
        case tqag::kGripCurveStart:
        case tqag::kGripCurveEnd:
            return style.gripCurveStartEnd();
        case tqag::kGripPIAlongIn:
        case tqag::kGripPIAlongOut:
            return style.gripPIOnTangent();
        case tqag::kGripCurveJoint:
            return style.gripPIImplicit();
        case tqag::kGripAlignmentEnd:
            return true;
        default:
            return false;
    }
}

bool gripsIsKind(const TqRsPlanEntity* e, TqSt::PlanEntityType kind) {
    return e && e->type() == kind;
}

// The grips of one request, each with its record, kept together until the
// filter decides which go to the host.
struct GripsMade {
    // Owns the record until it is released to a host grip; records the style filters out are freed
    // together with the vector.
    std::unique_ptr<TqDbAlignment::GripAppData> record;
    ZcGePoint2d point;
};

// The point of the line through a and b nearest to q.
ZcGePoint2d gripsOnLine(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& q) {
    // Coincident points define no line, so the first of them stands in for the nearest point.
    if (a.isEqualTo(b, ZcGeContext::gTol)) return a;
    return ZcGeLine2d(a, b).closestPointTo(q, ZcGeContext::gTol);
}

}  // namespace

// Works in two passes: candidates for every PI record and both ends are collected in made, then
// the style filter turns the shown ones into host grips. The piIndex stored in a record is a
// position in the list from getTangentIntersectionPoints, and subMoveGripPointsAt asks for that
// list with the same arguments so that the indices agree.
Zcad::ErrorStatus TqDbAlignment::subGetGripPoints(ZcDbGripDataPtrArray& grips,
                                                  double curViewUnitSize, int gripSize,
                                                  const ZcGeVector3d& /*curViewDir*/,
                                                  int /*bitflags*/) const {
    assertReadEnabled();
    if (isHiddenByProject()) return kGripsRefused;
    if (m_isCompound || сontainSpiralOffset() || !m_surveyObjectId.isNull() || !m_plan.isValid())
        return kGripsRefused;
    GripRecords records;
    if (!m_plan.getTangentIntersectionPoints(records, 0, 1, 1)) return kGripsRefused;
    TqDbAlignmentStyle* style = this->style();
    if (!style) return kGripsRefused;
    const bool countFree = style->enableEntCountChanging();
    // Grips standing off their point are moved by 2.5 grip sizes in drawing units, so the gap
    // looks the same at any zoom. A gripSize of 10 at 0.1 units gives 2.5.
    const double g = 2.5 * gripSize * curViewUnitSize;

    std::vector<GripsMade> made;
    // The returned reference stays valid while made grows, because the vector moves only the
    // unique_ptr and the record itself stays where it is on the heap.
    auto add = [&](int kind, int piIndex, const ZcGePoint2d& point, const wchar_t* tip,
                   const ZcGePoint2d& piPoint) -> TqDbAlignment::GripAppData& {
        GripsMade m{std::make_unique<GripAppData>(), point};
        m.record->gripKind = kind;
        m.record->piIndex = piIndex;
        m.record->tooltipText = tip;
        m.record->piPoint = piPoint;
        made.push_back(std::move(m));
        return *made.back().record;
    };
    // The grip stands beyond the PI on the continuation of the line from the neighbour. With from
    // at (0,0), the PI at (100,0) and g = 2.5 it lands at (102.5,0). The base point remains the PI
    // itself, not the displaced grip.
    auto slide = [&](int kind, int k, const ZcGePoint2d& pi, const ZcGePoint2d& from) {
        const ZcGeVector2d offset = gripsUnit(pi - from) * g;
        GripAppData& r = add(kind, k, pi + offset, kTipAlongTangent, pi);
        r.offsetVector = offset;
        r.basePoint = gripsFlat(pi);
    };
    // Call it only for an index already tested with isCurve, as the curve is dereferenced at once.
    // The element index is kept in the record because a radius move has to find this same curve
    // again.
    auto curveMiddle = [&](int k, int index, const ZcGePoint2d& pi) {
        const TqRsPlanEntityCurve* curve = m_plan.at(index)->asCurve();
        add(tqag::kGripCurveRadius, k, tqag::gripCurveMiddle(*curve), kTipCurveRadius, pi)
            .elementIndex = index;
    };
    const int n = records.length();
    for (int k = 0; k < n; ++k) {
        const TqRsAlignmentPlan::PIInfo& r = records[k];
        if (r.isEditable && r.type != TqSt::kPICurveJoint) {
            // A PI that is no curve PI, spans one element and has a radius set gets no grips
            // unless the style lets the number of elements change. The continue loses nothing
            // further down, since the curve grips need isCurvePI and the joint grip needs the
            // other type.
            if (!r.isCurvePI && r.startIndex == r.endIndex && r.radius != -1e20 && !countFree)
                continue;
            add(tqag::kGripPI, k, r.piPoint, kTipPI, r.piPoint);
            // Sliding needs a neighbour on both sides, so the first and last records are left out
            // and the indices k - 1 and k + 1 stay in range.
            if (r.type != TqSt::kPIPlanEnd && k > 0 && k + 1 < n) {
                slide(tqag::kGripPIAlongIn, k, r.piPoint, records[k - 1].piPoint);
                slide(tqag::kGripPIAlongOut, k, r.piPoint, records[k + 1].piPoint);
            }
        }
        if (r.isEditable && r.type == TqSt::kPICurveJoint && countFree)
            add(tqag::kGripCurveJoint, k, r.piPoint, kTipCurveJoint, r.piPoint);
        if (!r.isCurvePI) continue;
        const int f = r.startIndex, l = r.endIndex;
        // The indices are checked before the lambdas below pass them to m_plan.at.
        if (f < 0 || l >= m_plan.count()) continue;
        auto isSpiral = [&](int i) { return gripsIsKind(m_plan.at(i), TqSt::kPlanEntitySpiral); };
        auto isCurve = [&](int i) { return gripsIsKind(m_plan.at(i), TqSt::kPlanEntityCurve); };
        // The group's size decides its grips. Three elements, such as 3 to 5, get both ends and,
        // if element 4 is a curve, its radius. A group of more than three matches no branch and
        // gets no curve grips.
        if (l - f == 2) {
            add(tqag::kGripCurveStart, k, r.startPoint, kTipCurveStart, r.piPoint);
            add(tqag::kGripCurveEnd, k, r.endPoint, kTipCurveEnd, r.piPoint);
            if (isCurve(f + 1)) curveMiddle(k, f + 1, r.piPoint);
        } else if (l == f + 1) {
            // In a pair, an end has a grip only where a spiral lies there. A spiral at 4 followed
            // by a curve at 5 gives a start grip and a radius grip taken from element 5, but no
            // end grip.
            if (isSpiral(f)) add(tqag::kGripCurveStart, k, r.startPoint, kTipCurveStart, r.piPoint);
            if (isCurve(f))
                curveMiddle(k, f, r.piPoint);
            else if (isCurve(f + 1))
                curveMiddle(k, f + 1, r.piPoint);
            if (isSpiral(f + 1)) add(tqag::kGripCurveEnd, k, r.endPoint, kTipCurveEnd, r.piPoint);
        } else if (l == f) {
            if (isCurve(f)) curveMiddle(k, f, r.piPoint);
            add(tqag::kGripCurveStart, k, r.startPoint, kTipCurveStart, r.piPoint);
            add(tqag::kGripCurveEnd, k, r.endPoint, kTipCurveEnd, r.piPoint);
        }
    }
    // A spiral at the alignment's end gets no grip, matching the end move, which handles only
    // tangents and curves. A null element is answered with false.
    auto endsOpen = [](const TqRsPlanEntity* e) {
        return gripsIsKind(e, TqSt::kPlanEntityTangent) || gripsIsKind(e, TqSt::kPlanEntityCurve);
    };
    if (endsOpen(m_plan.first())) {
        const ZcGePoint2d start = m_plan.startPoint();
        // The direction is reversed so that the start grip stands outside the alignment, as the
        // end grip does with the forward direction. Index 0 in the record later marks this grip as
        // the start.
        const ZcGeVector2d offset = gripsUnit(-m_plan.direction(0.0)) * g;
        GripAppData& r = add(tqag::kGripAlignmentEnd, 0, start + offset, kTipStart, start);
        r.offsetVector = offset;
        r.basePoint = gripsFlat(start);
    }
    if (endsOpen(m_plan.last())) {
        const ZcGePoint2d end = m_plan.endPoint();
        const ZcGeVector2d offset = gripsUnit(m_plan.direction(m_plan.length())) * g;
        GripAppData& r = add(tqag::kGripAlignmentEnd, n - 1, end + offset, kTipEnd, end);
        r.offsetVector = offset;
        r.basePoint = gripsFlat(end);
    }

    // Records of an earlier request stay alive until the host deletes its
    // grips: it may still hold them.
    for (GripAppData* old : m_gripDataArray) m_retiredGripData.append(old);
    // The old records must be in the retired list before this, or nothing would free them.
    m_gripDataArray.removeAll();
    for (GripsMade& m : made) {
        if (!gripsShown(*style, m.record->gripKind)) continue;
        // Ownership leaves the unique_ptr here and passes to m_gripDataArray below; subGripStatus
        // frees the record later.
        GripAppData* record = m.record.release();
        ZcDbGripData* grip = grip_create(gripsFlat(m.point), record);
        // The grip is given the address of a member of the record, so the record has to live at
        // least as long as the grip.
        if (record->gripKind == tqag::kGripPIAlongIn || record->gripKind == tqag::kGripPIAlongOut ||
            record->gripKind == tqag::kGripAlignmentEnd)
            grip->setAlternateBasePoint(&record->basePoint);
        grips.append(grip);
        m_gripDataArray.append(record);
    }
    style->close();
    return Zcad::eOk;
}

// Edits a list of PI records, one grip after another, and passes the whole list to calculatePlan
// once. A grip starts from its record as earlier grips in the same call left it. Only after a
// successful rebuild are the dimensions updated, from records read afresh.
Zcad::ErrorStatus TqDbAlignment::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                     const ZcGeVector3d& offset3d,
                                                     int /*bitflags*/) {
    assertWriteEnabled();
    GripRecords records;
    m_plan.getTangentIntersectionPoints(records, 0, 1, 1);
    bool snap = false;
    double snapStep = 0.0;
    {
        TqDbAlignmentStyle* style = this->style();
        if (!style) return kGripsRefused;
        // Snapping applies to the radius after a curve grip is re-fitted and cuts it toward zero
        // to a multiple of the step: with a step of 5, a radius of 253.7 becomes 250.
        snap = style->useSnapRadius();
        snapStep = style->snapRadius();
        style->close();
    }
    const ZcGeVector2d v(offset3d.x, offset3d.y);
    // A moved end of a curve changes the plan before it is rebuilt: the
    // plan as it was comes back when the rebuild fails.
    std::unique_ptr<TqRsAlignmentPlan> before;
    const int n = records.length();
    for (void* data : gripAppData) {
        const auto* d = static_cast<const GripAppData*>(data);
        // An index outside the current records is skipped and does not fail the whole move.
        if (!d || d->piIndex < 0 || d->piIndex >= n) continue;
        TqRsAlignmentPlan::PIInfo c = records[d->piIndex];
        switch (d->gripKind) {
            case tqag::kGripPI:
                c.piPoint += v;
                break;
            case tqag::kGripCurveJoint:
                c.piPoint += v;
                // A dragged joint no longer lies on the curves it joined, so its record is passed
                // to calculatePlan as a PI between tangents.
                c.type = TqSt::kPITangents;
                break;
            case tqag::kGripPIAlongIn:
                // Only the part of the drag along the tangent counts. With the previous PI at
                // (0,0), this one at (100,0) and a drag of (10,5), the PI goes to (110,0).
                if (d->piIndex > 0)
                    c.piPoint =
                        gripsOnLine(records[d->piIndex - 1].piPoint, c.piPoint, c.piPoint + v);
                break;
            case tqag::kGripPIAlongOut:
                if (d->piIndex + 1 < n)
                    c.piPoint =
                        gripsOnLine(c.piPoint, records[d->piIndex + 1].piPoint, c.piPoint + v);
                break;
            case tqag::kGripCurveStart:
            case tqag::kGripCurveEnd:
            case tqag::kGripCurveRadius: {
                int ok = 0;
                if (d->gripKind == tqag::kGripCurveStart) {
                    // The start is held to the line through the old start and the PI before the
                    // fit, so a sideways drag leaves the tangent's direction alone.
                    const ZcGePoint2d p = gripsOnLine(c.startPoint, c.piPoint, c.startPoint + v);
                    ok = TqMtAlignment::filletVertexByStartPoint(m_plan, c, p);
                } else if (d->gripKind == tqag::kGripCurveEnd) {
                    const ZcGePoint2d p = gripsOnLine(c.piPoint, c.endPoint, c.endPoint + v);
                    ok = TqMtAlignment::filletVertexByEndPoint(m_plan, c, p);
                } else {
                    // The index dates from the time the grip was made, so it is tested for range
                    // and for still naming a curve before use.
                    const int index = d->elementIndex;
                    const TqRsPlanEntityCurve* curve = index >= 0 && index < m_plan.count()
                                                           ? m_plan.at(index)->asCurve()
                                                           : nullptr;
                    if (!curve) return kGripsRefused;
                    ok = TqMtAlignment::filletVertexByPoint(m_plan, c,
                                                            tqag::gripCurveMiddle(*curve) + v);
                }
                if (!ok) return kGripsRefused;
                // A step of 0 or below has no multiples to snap to.
                if (snap && snapStep > 0 && c.radius != -1e20)
                    c.radius -= std::fmod(c.radius, snapStep);
                break;
            }
            case tqag::kGripAlignmentEnd: {
                // The two ends share one grip kind and are told apart by index: 0 is the start,
                // anything else the end.
                const bool atEnd = d->piIndex != 0;
                TqRsPlanEntity* e = atEnd ? m_plan.last() : m_plan.first();
                if (TqRsPlanEntityTangent* tangent = e->asTangent()) {
                    const ZcGePoint2d fixed = atEnd ? tangent->startPoint(0) : tangent->endPoint(0);
                    const ZcGeVector2d along = gripsUnit(c.piPoint - fixed);
                    // The tangent keeps its direction and its inner end; t is its new length. With
                    // fixed at (0,0), the end at (100,0) and a drag of (-30,8), t is 70 and the
                    // end moves to (70,0). At t of 0 or below the end would pass the fixed point,
                    // so the record is left as it was.
                    const double t = (c.piPoint + v - fixed).dotProduct(along);
                    if (t > 0) c.piPoint = fixed + along * t;
                } else if (TqRsPlanEntityCurve* curve = e->asCurve()) {
                    // Copied once, before the first change to a curve, so that moving both ends in
                    // one call does not replace the copy with a half-edited plan.
                    if (!before) before = std::make_unique<TqRsAlignmentPlan>(m_plan);
                    const ZcGePoint2d centre = curve->centerPoint();
                    const ZcGeVector2d toQ = gripsUnit(c.piPoint + v - centre);
                    // A drag that ends on the centre gives no direction, so the curve and its
                    // record stay unchanged.
                    if (toQ.length() == 0) break;
                    // The target is brought back onto the curve's own circle, so the drag changes
                    // the arc's extent and never its radius. The absolute value is used so that a
                    // signed radius cannot throw the point to the opposite side.
                    const ZcGePoint2d q = centre + toQ * std::fabs(curve->radius());
                    const ZcGePoint2d old = atEnd ? curve->endPoint(0) : curve->startPoint(0);
                    // With the old end at 0.5 and the target at 0.8 radians, the change is 0.3.
                    const double change = (q - centre).angle() - (old - centre).angle();
                    // The curve's angles are counted counter-clockwise from
                    // +X whatever its sense, so the change is added as is.
                    if (atEnd) {
                        curve->setEndAngle(curve->endAngle() + change);
                        c.piPoint = curve->endPoint(0);
                        // The curve's intersection shifts with its end angle, so the neighbouring
                        // PI record must be refreshed too, or the rebuild would start from the old
                        // PI.
                        if (d->piIndex >= 1)
                            records[d->piIndex - 1].piPoint = curve->intersection();
                    } else {
                        curve->setStartAngle(curve->startAngle() + change);
                        c.piPoint = curve->startPoint(0);
                        if (n > 1) records[1].piPoint = curve->intersection();
                    }
                }
                break;
            }
            default:
                break;
        }
        // Written back here for all kinds, including those that broke out early with c unchanged.
        records[d->piIndex] = c;
    }
    if (!calculatePlan(records)) {
        if (before) m_plan = *before;
        m_plan.setOwnerDbObject(this);
        return kGripsRefused;
    }
    // The dimensions of the moved grips follow the new plan.
    GripRecords now;
    // The records edited above hold the input to the rebuild, so positions and radii are read
    // again from the finished plan. The index is checked against the new length, as the count may
    // differ.
    m_plan.getTangentIntersectionPoints(now, 0, 1, 1);
    const ZcDbDatabase* db = database();
    for (void* data : gripAppData) {
        const auto* d = static_cast<const GripAppData*>(data);
        if (!d || !d->dimData || d->piIndex < 0 || d->piIndex >= now.length()) continue;
        const TqRsAlignmentPlan::PIInfo& r = now[d->piIndex];
        ZcDbDimension* dimension = d->dimData->dimension();
        // A radius dimension is redrawn from the first curve of the PI's group, and its text shows
        // the radius without sign.
        if (d->gripKind == tqag::kGripCurveRadius && (r.isCurvePI || r.radius != -1e20)) {
            auto* radial = ZcDbRadialDimension::cast(dimension);
            const TqRsPlanEntityCurve* curve = tqag::gripFirstCurve(m_plan, r);
            if (!radial || !curve) continue;
            radial->setCenter(gripsFlat(curve->centerPoint()));
            radial->setChordPoint(gripsFlat(tqag::gripCurveMiddle(*curve)));
            d->dimData->setDimInvisible(false);
            d->dimData->setDimEditable(true);
            radial->setDimensionText(tqag::gripDimensionText(L"R", std::fabs(r.radius), db));
        } else if ((d->gripKind == tqag::kGripCurveStart || d->gripKind == tqag::kGripCurveEnd) &&
                   r.isCurvePI && r.spiralInLength != -1e20 && r.spiralOutLength != -1e20) {
            auto* radial = ZcDbRadialDimension::cast(dimension);
            // The start grip measures the group's first element and the end grip its last. If that
            // element is no spiral, the dimension is left alone.
            const int index = d->gripKind == tqag::kGripCurveStart ? r.startIndex : r.endIndex;
            const TqRsPlanEntitySpiral* spiral =
                index >= 0 && index < m_plan.count() ? m_plan.at(index)->asSpiral() : nullptr;
            ZcGePoint3d centre, chord;
            if (!radial || !spiral ||
                !tqag::gripSpiralDimensionPoints(*spiral, d->gripKind == tqag::kGripCurveEnd,
                                                 centre, chord))
                continue;
            radial->setCenter(centre);
            radial->setChordPoint(chord);
            d->dimData->setDimInvisible(false);
            d->dimData->setDimEditable(true);
            radial->setDimensionText(tqag::gripDimensionText(L"L", spiral->baseLength(), db));
        } else if (d->gripKind == tqag::kGripPIAlongIn || d->gripKind == tqag::kGripPIAlongOut) {
            auto* aligned = ZcDbAlignedDimension::cast(dimension);
            const int other = d->gripKind == tqag::kGripPIAlongIn ? d->piIndex - 1 : d->piIndex + 1;
            if (!aligned || other < 0 || other >= now.length()) continue;
            // Only the second point follows the PI. The first stays where it was, so the dimension
            // shows the distance slid.
            aligned->setXLine2Point(gripsFlat(r.piPoint));
            const ZcGePoint3d first = aligned->xLine1Point();
            const ZcGePoint2d first2d(first.x, first.y);
            const ZcGeVector2d u = gripsUnit(r.piPoint - first2d);
            const ZcGeVector2d t = gripsUnit(now[other].piPoint - first2d);
            // The minus sign marks a slide toward the grip's neighbour. With the first point at
            // (100,0), the neighbour at (0,0) and the PI now at (90,0), both unit vectors are
            // (-1,0) and the distance of 10 gets the sign; at (110,0) it does not.
            const bool back = t.isEqualTo(u, ZcGeContext::gTol);
            aligned->setDimensionText(
                tqag::gripDimensionText(back ? L"-" : L"", first2d.distanceTo(r.piPoint), db));
        }
    }
    return Zcad::eOk;
}

// Adds no grips for subentities; a visible alignment still answers with success.
Zcad::ErrorStatus TqDbAlignment::subGetGripPointsAtSubentPath(const ZcDbFullSubentPath&,
                                                              ZcDbGripDataPtrArray&, double, int,
                                                              const ZcGeVector3d&, int) const {
    assertReadEnabled();
    return isHiddenByProject() ? kGripsRefused : Zcad::eOk;
}

// Accepts the request without moving anything.
Zcad::ErrorStatus TqDbAlignment::subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray&,
                                                                const ZcDbVoidPtrArray&,
                                                                const ZcGeVector3d&, int) {
    assertWriteEnabled();
    return Zcad::eOk;
}

namespace {
// The record owns the dimension data in madeDimData, so both go together.
void gripsFree(TqDbAlignment::GripAppData* record) {
    for (ZcDbDimData* d : record->madeDimData) delete d;
    delete record;
}
// Keeps the record itself for its grip. The list is emptied so that gripsFree does not delete the
// same data twice, and dimData is cleared because the move tests it before updating a dimension.
void gripsFreeDimensions(TqDbAlignment::GripAppData* record) {
    for (ZcDbDimData* d : record->madeDimData) delete d;
    record->madeDimData.removeAll();
    record->dimData = nullptr;
}
}  // namespace

// Retired records are treated like current ones in both cases, since grips from an earlier request
// may have been alive until now. Other statuses change nothing.
void TqDbAlignment::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted) {
        for (GripAppData* record : m_gripDataArray) gripsFree(record);
        for (GripAppData* record : m_retiredGripData) gripsFree(record);
        m_gripDataArray.removeAll();
        m_retiredGripData.removeAll();
    } else if (status == ZcDb::kDimDataToBeDeleted) {
        // The host is done with the dimensions it was handed.
        for (GripAppData* record : m_gripDataArray) gripsFreeDimensions(record);
        for (GripAppData* record : m_retiredGripData) gripsFreeDimensions(record);
    }
}

void TqDbAlignment::subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) {
    if (status != ZcDb::kGripsToBeDeleted) return;
    for (int i = 0; i < m_subentGripDataArray.length();) {
        if (m_subentGripDataArray[i]->path == path) {
            gripsFree(m_subentGripDataArray[i]);
            const int last = m_subentGripDataArray.length() - 1;
            // The last entry fills the gap and the index stays put, so the moved entry is tested
            // next. With four entries and a match at 1, entry 3 moves to 1 and the length becomes
            // 3.
            m_subentGripDataArray[i] = m_subentGripDataArray[last];
            m_subentGripDataArray.setLogicalLength(last);
        } else {
            ++i;
        }
    }
}

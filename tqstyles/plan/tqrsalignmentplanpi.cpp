// The points of intersection of an alignment plan: the vertices where the
// route's tangent lines meet, each with the group of curves and spirals that
// rounds the turn there.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace {
// Walks the chain pair by pair and turns each tangent vertex and each run of curves and spirals
// into records. A run opens where a tangent meets a bend and closes at the next tangent;
// closePIGroup recognises the common shapes and leaves the rest to cutPIGroup, and both pass their
// pieces to createCurvePIInfo, which computes the geometry and halves a piece that turns too far.
// Editability is settled last, because it depends on the records on either side. The overload that
// fills parallel arrays is a separate, simpler walk that shares only the small helpers.
constexpr double kPIFullTurn = 2 * std::numbers::pi;
// Directions inside a group join within this.
constexpr ZcGeTol kPIJointTol(1e-7, 1e-7);

// A null element is of no kind, so callers need not test for it first.
bool piIsKind(const TqRsPlanEntity* e, TqSt::PlanEntityType kind) {
    return e && e->type() == kind;
}

bool piIsBend(const TqRsPlanEntity* e) {
    return piIsKind(e, TqSt::kPlanEntityCurve) || piIsKind(e, TqSt::kPlanEntitySpiral);
}

// Elements that are neither curves nor spirals count as not clockwise.
bool piTurnsClockwise(const TqRsPlanEntity* e) {
    // asCurve and asSpiral double as the type test, a null result meaning another kind; the const
    // is cast away only to call them.
    auto* element = const_cast<TqRsPlanEntity*>(e);
    if (TqRsPlanEntityCurve* curve = element->asCurve()) return curve->isClockWise() != 0;
    if (TqRsPlanEntitySpiral* spiral = element->asSpiral()) return spiral->isClockWise() != 0;
    return false;
}

// Compares directions only; whether the two end points coincide is not looked at.
bool piJoins(const TqRsPlanEntity* a, const TqRsPlanEntity* b, const ZcGeTol& tol) {
    return isEqual(a->endDirection(0), b->startDirection(0), tol);
}

// 1 when the route turns left from a through the vertex to b.
int piTurnsLeft(const ZcGePoint2d& a, const ZcGePoint2d& vertex, const ZcGePoint2d& b) {
    // Passes a circle through the three points and reads its sense: (0,0), (10,0), (10,10) runs
    // counterclockwise and gives 1. When no circle can be set, as with points in a line, the
    // answer is 0, so 0 does not by itself mean a right turn.
    bool ok = false;
    ZcGeCircArc2d arc;
    arc.set(a, vertex, b, ok);
    return ok && !arc.isClockWise() ? 1 : 0;
}

// Elements other than curves and spirals answer false, which makes cutPIGroup start a new piece at
// them.
bool piAddsToPrevious(const TqRsPlanEntity* e) {
    auto* element = const_cast<TqRsPlanEntity*>(e);
    if (TqRsPlanEntityCurve* curve = element->asCurve()) return curve->addToPrevPI();
    if (TqRsPlanEntitySpiral* spiral = element->asSpiral()) return spiral->addToPrevPI();
    return false;
}

// A record that stands for a single point.
TqRsAlignmentPlan::PIInfo piPointRecord(const ZcGePoint2d& point, double station, int startIndex,
                                        int endIndex, TqSt::PIType type) {
    // Radius and spiral lengths keep their unset -1e20. Both stations are the same because the
    // point lies on the plan itself.
    TqRsAlignmentPlan::PIInfo info;
    info.piPoint = info.startPoint = info.endPoint = point;
    info.piStation = info.planStation = station;
    info.startIndex = startIndex;
    info.endIndex = endIndex;
    info.type = type;
    info.isPointOnly = 1;
    return info;
}
}  // namespace

// Adds up the group's turn. Below half a revolution the tangent lines at its two ends are
// intersected and one record is appended; otherwise the group is cut at half its length and each
// half goes through this method again. The group only borrows its elements, and the records keep
// values and indexes, never pointers.
void TqRsAlignmentPlan::createCurvePIInfo(const ZcArray<void*>& group, int firstIndex,
                                          ZcArray<PIInfo>& pis, TqSt::PIType type,
                                          int honourFullLength, int isSplit, double radius,
                                          double spiralIn, double spiralOut) const {
    const int n = group.length();
    if (n == 0) return;
    auto element = [&](int i) { return static_cast<TqRsPlanEntity*>(group[i]); };
    TqRsPlanEntity* first = element(0);
    TqRsPlanEntity* last = element(n - 1);
    ZcGePoint2d p1 = first->startPoint(0);
    ZcGePoint2d p2 = last->endPoint(0);
    // In full-length mode a spiral at the end of the group supplies its point at parameter 0.5 in
    // place of its outer end. With useFullLengthExcludeLast this happens only where the neighbour
    // exists and is not a tangent, so a spiral next to a tangent or at the end of the chain keeps
    // its real end point.
    if (honourFullLength && useFullLength()) {
        if (TqRsPlanEntitySpiral* spiral = first->asSpiral()) {
            const TqRsPlanEntity* before = spiral->prevEntity();
            if (!useFullLengthExcludeLast() ||
                (before && before->type() != TqSt::kPlanEntityTangent))
                p1 = spiral->spiral().evalPoint(0.5);
        }
        if (TqRsPlanEntitySpiral* spiral = last->asSpiral()) {
            const TqRsPlanEntity* after = spiral->nextEntity();
            if (!useFullLengthExcludeLast() || (after && after->type() != TqSt::kPlanEntityTangent))
                p2 = spiral->spiral().evalPoint(0.5);
        }
    }

    double turn = 0;
    for (int i = 0; i < n; ++i) {
        TqRsPlanEntity* e = element(i);
        if (TqRsPlanEntityCurve* curve = e->asCurve()) {
            // Arc length over radius is the angle turned: 50 along a radius of 100 gives 0.5 rad.
            // A zero radius is passed over to avoid dividing by it.
            if (curve->radius() != 0) turn += std::fabs(curve->length(0) / curve->radius());
        } else if (TqRsPlanEntitySpiral* spiral = e->asSpiral()) {
            const double a = spiral->angle();
            // An angle above π is taken the short way round, so 6.0 counts as about 0.283.
            turn += a > std::numbers::pi ? kPIFullTurn - a : a;
        }
    }
    turn = std::fmod(turn, kPIFullTurn);
    // Elements of no measurable turn (huge or degenerate numbers) give no
    // point of intersection, and cutting them would never end.
    if (!std::isfinite(turn)) return;

    // At exactly π the two end tangents are parallel and have no meeting point, so equality
    // belongs to the cutting branch.
    if (turn < std::numbers::pi) {
        PIInfo info;
        // The group's points lie on it or next to it: the elements around it
        // are asked first, so that a long plan is not searched for each group.
        const int from = firstIndex - 1, to = firstIndex + n;
        const ZcGeVector2d in = direction(stationOffsetNear(p1, from, to).x);
        const ZcGeVector2d out = direction(stationOffsetNear(p2, from, to).x);
        ZcGePoint2d pi(0, 0);
        bool meet = false;
        // An unset x means the plan had no direction to give at that point; such a vector must not
        // be used to build a line.
        if (in.x != TqRsPlanEntity::kUnsetValue && out.x != TqRsPlanEntity::kUnsetValue)
            meet = ZcGeLine2d(p1, in).intersectWith(ZcGeLine2d(p2, out), pi, ZcGeContext::gTol);
        if (!meet) pi.set(0, 0);
        const ZcGePoint2d firstStart = first->startPoint(0);
        const double firstStation = stationOffsetNear(firstStart, from, to).x;
        info.piPoint = pi;
        if (meet) {
            // Station along the straight tangent, not along the curve. A quarter turn of radius 50
            // starting at 100 has a tangent length of 50, so piStation is 150; planStation, the
            // nearest place on the plan, is the middle of the arc at about 139.27.
            info.piStation = firstStation + firstStart.distanceTo(pi);
            // The PI lies off the plan, where a later element may pass closer
            // than the group's own: the whole plan is searched for it.
            info.planStation = stationOffset(pi).x;
        } else {
            // With no meeting point the record is still appended: its point stays at (0, 0) and
            // both stations fall back to the start of the group.
            info.piStation = info.planStation = firstStation;
        }
        info.startPoint = p1;
        info.endPoint = p2;
        info.startIndex = firstIndex;
        info.endIndex = firstIndex + n - 1;
        info.isCounterClockwise = piTurnsLeft(p1, pi, p2);
        info.type = type;
        info.isSplit = isSplit;
        // Compound pieces are not curve PIs, and the editability rules rely on that difference.
        info.isCurvePI =
            type == TqSt::kPICurve || type == TqSt::kPISpirals || type == TqSt::kPISpiralCurve ? 1
                                                                                               : 0;
        info.radius = radius;
        info.spiralInLength = spiralIn;
        info.spiralOutLength = spiralOut;
        // Replaces the absolute radius passed by closePIGroup with the value the curve itself
        // holds, and gives a radius only for this type, not for compound pieces.
        if (type == TqSt::kPICurve && n == 1 && first->asCurve())
            info.radius = first->asCurve()->radius();
        pis.append(info);
        return;
    }

    // Half a revolution or more has no single point of intersection: the
    // group is cut in two at half its length.
    double total = 0;
    for (int i = 0; i < n; ++i) total += element(i)->length(0);
    // A group without length has no half to cut at, and recursion on it would make no progress.
    if (!std::isfinite(total) || !(total > 0)) return;
    const double half = total / 2;
    int j = 0;
    double before = 0;
    for (; j < n; ++j) {
        const double len = element(j)->length(0);
        // Stops at the element that contains the halfway point. Lengths 30, 100, 30 give half = 80
        // and stop at j = 1 with before = 30, so the cut falls 50 into that element. The test for
        // the last element keeps j in range if rounding leaves the sum just short of half.
        if (before + len >= half || j == n - 1) break;
        before += len;
    }
    TqRsPlanEntity* cut = element(j);
    // These own the two temporary pieces while the halves hold plain pointers to them, so they
    // must live until both recursive calls have returned.
    std::unique_ptr<TqRsPlanEntity> firstPiece, secondPiece;
    // True when half the length falls on the joint after this element, as with two elements of 30
    // each; nothing has to be cut then.
    const bool whole = isEqual(before + cut->length(0), half, ZcGeContext::gTol);
    if (!whole) {
        const double at = half - before;
        if (TqRsPlanEntityCurve* curve = cut->asCurve()) {
            const ZcGePoint2d point = curve->pointLocation(at, 0);
            // Both pieces keep the centre and the sense of the curve and share the cut point, so
            // they cover exactly the same arc.
            firstPiece = std::make_unique<TqRsPlanEntityCurve>(
                curve->startPoint(0), curve->centerPoint(), point, curve->isClockWise());
            secondPiece = std::make_unique<TqRsPlanEntityCurve>(
                point, curve->centerPoint(), curve->endPoint(0), curve->isClockWise());
        } else if (TqRsPlanEntitySpiral* spiral = cut->asSpiral()) {
            const TqGeSpiral value = spiral->spiral();
            const double t = value.paramOf(at);
            const double r = value.radiusAtParam(t);
            const double lengthToT = value.length(t, 0);
            const ZcGeVector2d tangent = value.tangent(t);
            // The pieces meet at parameter t with the same radius r, and the second starts in the
            // tangent direction there, so the curvature runs on across the cut. Their lengths add
            // up to the spiral's base length.
            firstPiece = std::make_unique<TqRsPlanEntitySpiral>(
                spiral->basePoint(), spiral->startRadius(), spiral->startDirection(0), r, lengthToT,
                spiral->offset());
            secondPiece = std::make_unique<TqRsPlanEntitySpiral>(
                value.evalPoint(t), r, std::atan2(tangent.y, tangent.x), spiral->endRadius(),
                spiral->baseLength() - lengthToT, spiral->offset());
        } else {
            // Only curves and spirals can be cut; when another kind holds the halfway point, the
            // group yields no record.
            return;
        }
    }
    ZcArray<void*> firstHalf, secondHalf;
    for (int i = 0; i < j; ++i) firstHalf.append(element(i));
    // An uncut element goes entirely to the first half; a cut one gives its first piece to one
    // half and its second piece to the other.
    if (whole) {
        firstHalf.append(cut);
    } else {
        firstHalf.append(firstPiece.get());
        secondHalf.append(secondPiece.get());
    }
    for (int i = j + 1; i < n; ++i) secondHalf.append(element(i));
    // A cut that leaves the group whole would be cut again the same way for
    // ever.
    if (secondHalf.isEmpty()) return;
    // Halves are marked as split, which bars them and the records next to them from being
    // editable, and carry no radius or spiral lengths.
    createCurvePIInfo(firstHalf, firstIndex, pis, TqSt::kPICompound, honourFullLength, 1, -1e20,
                      -1e20, -1e20);
    // When an element was cut, both halves refer to it: a lone curve at index 4 turning 270
    // degrees gives two records of 135 degrees, each with start and end index 4. At a whole joint
    // the second half starts one element later.
    createCurvePIInfo(secondHalf, firstIndex + j + (whole ? 1 : 0), pis, TqSt::kPICompound,
                      honourFullLength, 1, -1e20, -1e20, -1e20);
}

// Gathers elements from both ends inclusive into a piece for as long as the next one may share its
// point of intersection, and records the piece as compound whenever that stops. If curves 3 and 4
// turn left and 5 turns right, the pieces are 3 to 4 and 5 alone.
void TqRsAlignmentPlan::cutPIGroup(int from, int to, ZcArray<PIInfo>& pis, int honourFullLength,
                                   int withBreaks) const {
    ZcArray<void*> piece;
    int start = from;
    for (int l = from; l <= to; ++l) {
        TqRsPlanEntity* e = m_entities[static_cast<std::size_t>(l)];
        piece.append(e);
        // Leaves before next is read, since the element after the last one may not exist; the
        // final piece is recorded after the loop.
        if (l == to) break;
        const TqRsPlanEntity* next = m_entities[static_cast<std::size_t>(l) + 1];
        const bool joins = piJoins(e, next, kPIJointTol);
        // All four conditions are needed: the direction runs on, the sense of turning is the same,
        // and the next element is a bend that is flagged as belonging to the previous point.
        if (joins && piTurnsClockwise(e) == piTurnsClockwise(next) && piIsBend(next) &&
            piAddsToPrevious(next))
            continue;
        createCurvePIInfo(piece, start, pis, TqSt::kPICompound, honourFullLength, 0, -1e20, -1e20,
                          -1e20);
        // Emptied for reuse. The records already appended hold no reference to it, and start must
        // move along with it to keep the indexes right.
        piece.setLogicalLength(0);
        start = l + 1;
        // Two curves that join smoothly but were separated get a point record at their joint. It
        // is appended after the first curve's record and before the second's, an order the last
        // editability loop depends on.
        if (withBreaks && joins && piIsKind(e, TqSt::kPlanEntityCurve) &&
            piIsKind(next, TqSt::kPlanEntityCurve))
            pis.append(
                piPointRecord(e->endPoint(0), e->endStation(0), l, l + 1, TqSt::kPICurveJoint));
    }
    if (!piece.isEmpty())
        createCurvePIInfo(piece, start, pis, TqSt::kPICompound, honourFullLength, 0, -1e20, -1e20,
                          -1e20);
}

// Matches the kinds of the elements against the few shapes with a single point of intersection.
// That is tried only when the directions run on at each joint, for otherwise the outer tangents do
// not describe one turn.
void TqRsAlignmentPlan::closePIGroup(int from, int to, ZcArray<PIInfo>& pis, int honourFullLength,
                                     int withBreaks) const {
    const int n = to - from + 1;
    auto at = [&](int i) { return m_entities[static_cast<std::size_t>(from + i)]; };
    bool joined = true;
    for (int i = 0; i + 1 < n && joined; ++i) joined = piJoins(at(i), at(i + 1), kPIJointTol);
    std::vector<int> kinds;
    for (int i = 0; i < n; ++i) kinds.push_back(at(i)->type());
    const int S = TqSt::kPlanEntitySpiral, C = TqSt::kPlanEntityCurve;
    auto spiralLength = [&](int i) { return std::fabs(at(i)->length(0)); };
    // Call this only with the index of a curve, because the result of asCurve is used unchecked.
    auto curveRadius = [&](int i) { return std::fabs(at(i)->asCurve()->radius()); };
    ZcArray<void*> group;
    for (int i = 0; i < n; ++i) group.append(at(i));
    if (joined) {
        if (kinds == std::vector<int>{S, C, S})
            return createCurvePIInfo(group, from, pis, TqSt::kPISpiralCurve, honourFullLength, 0,
                                     curveRadius(1), spiralLength(0), spiralLength(2));
        // The side without a spiral is given length 0, whereas a curve on its own leaves both
        // lengths at the unset -1e20.
        if (kinds == std::vector<int>{S, C})
            return createCurvePIInfo(group, from, pis, TqSt::kPISpiralCurve, honourFullLength, 0,
                                     curveRadius(1), spiralLength(0), 0);
        if (kinds == std::vector<int>{C, S})
            return createCurvePIInfo(group, from, pis, TqSt::kPISpiralCurve, honourFullLength, 0,
                                     curveRadius(0), 0, spiralLength(1));
        if (kinds == std::vector<int>{S, S})
            return createCurvePIInfo(group, from, pis, TqSt::kPISpirals, honourFullLength, 0, -1e20,
                                     spiralLength(0), spiralLength(1));
        if (kinds == std::vector<int>{C})
            return createCurvePIInfo(group, from, pis, TqSt::kPICurve, honourFullLength, 0,
                                     curveRadius(0), -1e20, -1e20);
    }
    // Reached by everything else, for instance two curves in a row, a single spiral, or a group
    // whose direction breaks inside.
    cutPIGroup(from, to, pis, honourFullLength, withBreaks);
}

int TqRsAlignmentPlan::getTangentIntersectionPoints(ZcArray<PIInfo>& pis, int honourFullLength,
                                                    int withEnds, int withBreaks) const {
    assertReadEnabled();
    pis.setLogicalLength(0);
    const int count = static_cast<int>(m_entities.size());
    // An empty plan gives no records, not even for its ends when they were asked for.
    if (count == 0) return 1;
    // Grown by a fixed step the records would be copied over and over on a
    // long plan: a record per element and the two ends are room enough.
    if (pis.physicalLength() < count + 2) pis.setPhysicalLength(count + 2);
    auto at = [&](int i) { return m_entities[static_cast<std::size_t>(i)]; };
    if (withEnds) pis.append(piPointRecord(startPoint(), 0, 0, 0, TqSt::kPIPlanEnd));
    // Holds the index of the first bend of the group in progress, or -1 for none. A plan that
    // begins with a bend has no tangent before it to open the group, so it is opened here.
    int open = piIsBend(at(0)) ? 0 : -1;
    for (int k = 0; k + 1 < count; ++k) {
        TqRsPlanEntity* f = at(k);
        TqRsPlanEntity* g = at(k + 1);
        if (piIsKind(g, TqSt::kPlanEntityBreak)) {
            if (withBreaks) {
                const ZcGePoint2d position = g->startPoint(0);
                // The indexes leave out the break itself: k is the element before it and k + 2 the
                // position after it.
                pis.append(piPointRecord(position, g->startStation(0), k, k + 2, TqSt::kPIBreak));
                continue;
            }
        }
        if (piIsKind(f, TqSt::kPlanEntityBreak)) continue;
        if (piIsKind(f, TqSt::kPlanEntityTangent) && piIsKind(g, TqSt::kPlanEntityTangent)) {
            PIInfo info;
            info.piPoint = g->startPoint(0);
            // The vertex is the joint of the two tangents and lies on the plan, so both stations
            // agree. Start and end point are the far ends of the tangents.
            info.piStation = info.planStation = g->startStation(0);
            info.startPoint = f->startPoint(0);
            info.endPoint = g->endPoint(0);
            info.startIndex = k;
            info.endIndex = k + 1;
            info.isCounterClockwise = piTurnsLeft(info.startPoint, info.piPoint, info.endPoint);
            info.type = TqSt::kPITangents;
            pis.append(info);
        } else if (piIsKind(f, TqSt::kPlanEntityTangent) && piIsBend(g)) {
            open = k + 1;
        } else if (piIsBend(f) && piIsKind(g, TqSt::kPlanEntityTangent)) {
            // The closing tangent at k + 1 is not part of the group, which runs from open to k.
            if (open >= 0) closePIGroup(open, k, pis, honourFullLength, withBreaks);
            open = -1;
        }
    }
    // The plan ends inside a bend, with no tangent to close the group, so it is not matched
    // against the known shapes and yields compound records only.
    if (open >= 0) cutPIGroup(open, count - 1, pis, honourFullLength, withBreaks);
    if (withEnds)
        pis.append(piPointRecord(endPoint(), endStation(), count - 1, count - 1, TqSt::kPIPlanEnd));

    // Editable records: a vertex the alignment may move without breaking the
    // groups beside it.
    auto loneCurve = [&](const PIInfo& r) {
        // A curve outside the recognised shapes shows up as a compound record with equal indexes.
        // The plan's last element is excluded here, unlike in singleCurve below.
        return !r.isCurvePI && r.startIndex == r.endIndex && r.startIndex >= 0 &&
               r.startIndex < count - 1 && piIsKind(at(r.startIndex), TqSt::kPlanEntityCurve);
    };
    auto neighbourAllows = [&](const PIInfo& r) {
        return !r.isSplit &&
               (r.isCurvePI || r.type == TqSt::kPITangents || r.type == TqSt::kPIPlanEnd ||
                r.type == TqSt::kPIBreak || loneCurve(r));
    };
    std::vector<int> list;
    // Joint records are left out so that the neighbours compared below are the real points on
    // either side; the joints get their own rule in the last loop.
    for (int i = 0; i < pis.length(); ++i)
        if (pis[i].type != TqSt::kPICurveJoint) list.push_back(i);
    for (std::size_t i = 0; i < list.size(); ++i) {
        PIInfo& r = pis[list[i]];
        // The plan's end may be moved only if its element is a tangent.
        const bool eligible =
            !r.isSplit &&
            (r.isCurvePI || r.type == TqSt::kPITangents || r.type == TqSt::kPIBreak ||
             (r.type == TqSt::kPIPlanEnd && r.startIndex >= 0 && r.startIndex < count &&
              piIsKind(at(r.startIndex), TqSt::kPlanEntityTangent)));
        // A missing neighbour counts as allowing. For tangent, curve, tangent with ends, the three
        // records are end, curve, end, and all become editable.
        const bool previousAllows = i == 0 || neighbourAllows(pis[list[i - 1]]);
        const bool nextAllows = i + 1 == list.size() || neighbourAllows(pis[list[i + 1]]);
        r.isEditable = eligible && previousAllows && nextAllows ? 1 : 0;
    }
    auto singleCurve = [&](const PIInfo& r) {
        return !r.isCurvePI && r.startIndex == r.endIndex && r.startIndex >= 0 &&
               r.startIndex < count && piIsKind(at(r.startIndex), TqSt::kPlanEntityCurve);
    };
    // Stops short of the first and last record so that both neighbours exist; a joint there would
    // keep the default 0.
    for (int i = 1; i + 1 < pis.length(); ++i)
        if (pis[i].type == TqSt::kPICurveJoint)
            pis[i].isEditable = singleCurve(pis[i - 1]) && singleCurve(pis[i + 1]) ? 1 : 0;
    return 1;
}

int TqRsAlignmentPlan::getTangentIntersectionPoints(ZcGePoint2dArray& points,
                                                    ZcArray<double>& stations, ZcArray<int>& turns,
                                                    ZcGePoint2dArray* startPoints,
                                                    ZcGePoint2dArray* endPoints,
                                                    ZcArray<int>* startIndexes,
                                                    ZcArray<int>* endIndexes) {
    assertReadEnabled();
    const int count = static_cast<int>(m_entities.size());
    bool open = false;
    ZcGePoint2d groupStart;
    int groupIndex = -1;
    // Appends to every array it was given in one step, so that the same index refers to the same
    // point throughout; optional arrays may be null.
    auto record = [&](const ZcGePoint2d& pi, int turn, const ZcGePoint2d& a, const ZcGePoint2d& b,
                      int from, int to) {
        points.append(pi);
        // The nearest place on the whole plan, not the distance along the tangent.
        stations.append(stationOffset(pi).x);
        turns.append(turn);
        if (startPoints) startPoints->append(a);
        if (endPoints) endPoints->append(b);
        if (startIndexes) startIndexes->append(from);
        if (endIndexes) endIndexes->append(to);
    };
    for (int k = 0; k + 1 < count; ++k) {
        TqRsPlanEntity* f = m_entities[static_cast<std::size_t>(k)];
        TqRsPlanEntity* g = m_entities[static_cast<std::size_t>(k) + 1];
        const bool joins = piJoins(f, g, ZcGeContext::gTol);
        // A break in direction ends the group in progress, which then gives no record. Tangent
        // pairs are recorded regardless, since a vertex is just such a break.
        if (!joins) open = false;
        if (piIsKind(f, TqSt::kPlanEntityTangent) && piIsKind(g, TqSt::kPlanEntityTangent)) {
            record(f->endPoint(0), piTurnsLeft(f->startPoint(0), f->endPoint(0), g->endPoint(0)),
                   f->startPoint(0), g->endPoint(0), k, k + 1);
        } else if (piIsKind(f, TqSt::kPlanEntityTangent) && piIsBend(g) && joins) {
            // Stays set across bends that follow one another smoothly, because no branch matches a
            // pair of bends, so a group may hold several.
            open = true;
            groupStart = f->endPoint(0);
            // The index of the incoming tangent, not of the first bend as in the other overload.
            // It is read only while open is set, and the two are set together.
            groupIndex = k;
        } else if (piIsBend(f) && piIsKind(g, TqSt::kPlanEntityTangent) && open && joins) {
            const TqRsPlanEntity* in = m_entities[static_cast<std::size_t>(groupIndex)];
            ZcGePoint2d pi(0, 0);
            // Intersects the lines of the incoming and outgoing tangents themselves. If they do
            // not meet, the point is recorded as (0, 0), so the arrays still gain an entry.
            if (!ZcGeLine2d(in->startPoint(0), in->endPoint(0))
                     .intersectWith(ZcGeLine2d(g->startPoint(0), g->endPoint(0)), pi))
                pi.set(0, 0);
            record(pi, piTurnsLeft(groupStart, pi, f->endPoint(0)), groupStart, f->endPoint(0),
                   groupIndex, k + 1);
            open = false;
        }
    }
    return 1;
}

// The superelevation calculation of a curve record: the two-side one-lane
// road's runoff, runout and widening from the plan and the norm table.
#include <algorithm>
#include <cmath>

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqagtablesuperelevation.h"
#include "tqalignmentobjects/tqagtablesuperelevationmanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgepoint2d.h"

namespace {

using SeCritical = TqRsSuperElevationCriticalStation;

// Does nothing when no application object exists, so the calculation also runs without a listener.
// `point` may be null: the event then has no place in the plan, as with the reach failures below.
void seRise(int type, const CString& first, const CString& second, const ZcGePoint2d* point) {
    if (TqAgObjectsApp* app = tqagApplication())
        app->riseEvent(type, L"Вираж", first, second, point);
}

// The quotient of a non-zero divisor; false for a zero one, whose step then
// makes no station or keeps what it had.
bool seDivide(double numerator, double denominator, double& quotient) {
    // The comparison is with exact zero, so a tiny divisor still divides. On false `quotient`
    // keeps its former value; callers must test the result before using it.
    if (denominator == 0.0) return false;
    quotient = numerator / denominator;
    return true;
}

bool seIsSpiral(const TqRsPlanEntity* entity) {
    return entity && entity->type() == TqSt::kPlanEntitySpiral;
}

bool seIsCurve(const TqRsPlanEntity* entity) {
    return entity && entity->type() == TqSt::kPlanEntityCurve;
}

// The middle of the chord between the curve's ends, not a point on the arc. It merely gives the
// events of a calculation a location.
ZcGePoint2d seMiddle(const TqRsPlanEntityCurve* curve) {
    const ZcGePoint2d a = curve->startPoint();
    const ZcGePoint2d b = curve->endPoint();
    return ZcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

// The quantities of one calculation: which side is outer (a right-turning
// curve lifts the left side), the normal grades and the full grade e.
struct SeSides {
    // The normal grades are kept with the record's sign, whereas a station's grade is negative
    // when the surface falls away from the axis. The crown is therefore -nOut and -nIn, and a
    // fully lifted outer side is +e.
    double nOut = 0.0, nIn = 0.0, sOut = 0.0, sIn = 0.0, e = 0.0;
    // Indexes (TqRsSuperElevationCriticalStation::valueAt) of the outside
    // lane grade of each side; shoulder grades, lane and shoulder widths
    // follow 4, 8 and 12 places further.
    int laneOut = 3, laneIn = 1;

    // For a clockwise curve laneOut is 1, so the outer shoulder grade is value 5, the outer lane
    // width 9 and the outer shoulder width 13; the inner side uses 3, 7, 11 and 15. The radius
    // goes in without its sign because the turning direction is handled by the side choice.
    // `curve` and `table` must not be null.
    SeSides(const TqRsSuperElevationCurve& record, const TqRsPlanEntityCurve* curve,
            const TqAgTableSuperElevation* table) {
        const bool outerLeft = curve->isClockWise() != 0;
        laneOut = outerLeft ? 1 : 3;
        laneIn = outerLeft ? 3 : 1;
        nOut = outerLeft ? record.laneLeftNormalGrade() : record.laneRightNormalGrade();
        nIn = outerLeft ? record.laneRightNormalGrade() : record.laneLeftNormalGrade();
        sOut = outerLeft ? record.shoulderLeftNormalGrade() : record.shoulderRightNormalGrade();
        sIn = outerLeft ? record.shoulderRightNormalGrade() : record.shoulderLeftNormalGrade();
        table->getSuperElevationGrade(std::fabs(curve->radius()), e, 1);
    }
    // Outer lane and outer shoulder grade.
    void setOuter(SeCritical& c, double grade) const {
        c.setValueAt(laneOut, grade);
        c.setValueAt(laneOut + 4, grade);
    }
    void setOuterLane(SeCritical& c, double grade) const { c.setValueAt(laneOut, grade); }
    void setOuterShoulder(SeCritical& c, double grade) const { c.setValueAt(laneOut + 4, grade); }
    void setInnerLane(SeCritical& c, double grade) const { c.setValueAt(laneIn, grade); }
    void setInnerShoulder(SeCritical& c, double grade) const { c.setValueAt(laneIn + 4, grade); }
    // Full superelevation: the outer side at e, the inner lane at -e and
    // the inner shoulder too when it is flatter than e.
    void setFull(SeCritical& c) const {
        setOuter(c, e);
        setInnerLane(c, -e);
        // When e does not exceed sIn the inner shoulder is left as the station had it, so a caller
        // reusing a station has to see to that grade itself. With sIn 0.04, e 0.06 tilts the
        // shoulder to -0.06, while e 0.03 leaves it alone.
        if (e > sIn) setInnerShoulder(c, -e);
    }
};

}  // namespace

// Null covers three cases alike: no manager, no table of that name, and a table without rows.
// Callers therefore need a single test before they start reading grades and radii.
TqAgTableSuperElevation* TqRsSuperElevationCurve::findTable(const CString& name) {
    TqAgTableSuperElevationManager* manager = tqagTableSuperElevationManager();
    TqAgTableSuperElevation* table = manager ? manager->getTable(name) : nullptr;
    // A table without grade rows has no largest radius and no grades.
    if (!table || table->superElevationGradeArray().isEmpty()) return nullptr;
    return table;
}

CString TqRsSuperElevationCurve::curveStationsText(const TqRsPlanEntityCurve* curve) const {
    TqDbAlignment* owner = alignment();
    return CString(L"ПК ") + tqdbStationToString(curve->startStation(), owner, 1) + L" - ПК " +
           tqdbStationToString(curve->endStation(), owner, 1);
}

void TqRsSuperElevationCurve::calculate(int start, int end) {
    // The name has to exist before any event is raised, because the event texts identify the curve
    // by it.
    if (name().IsEmpty()) createName();
    if (alignType() == TqAg::kSuperElevationTwoSideOneLaneRoad) {
        calculateTwoSideOneLaneRoad(start, end);
        return;
    }
    // A type without a calculation ends in an error event; the stations and the calculated flag
    // stay as they were.
    const TqRsPlanEntityCurve* planCurve = curve();
    if (!planCurve) return;
    const CString text = name() + L": " + curveStationsText(planCurve) +
                         L" Указанный тип виража не реализован! Создайте вираж заново.";
    const ZcGePoint2d middle = seMiddle(planCurve);
    seRise(2, text, text, &middle);
}

// Finds the curve's place k in the plan, rebuilds the rows of the requested sides, widens them,
// and then closes the alignment's ends with the normal crown. Without a plan curve or a table it
// returns before touching the stations, so an earlier result survives.
void TqRsSuperElevationCurve::calculateTwoSideOneLaneRoad(int start, int end) {
    const TqRsPlanEntityCurve* planCurve = curve();
    if (!planCurve) return;
    const TqRsAlignmentPlan& plan = alignment()->plan();
    int k = -1;
    // The place is found by pointer identity, so `curve()` must hand out the very object the plan
    // holds and not a copy.
    for (int i = 0; i < plan.count(); ++i)
        if (plan.at(i) == planCurve) k = i;
    if (k < 0) return;
    // These flags look at circular curves alone, tangents and spirals being skipped. They decide
    // which record supplies the normal crown at station 0 and at the plan's end; a curve between
    // two others supplies neither.
    bool firstCurve = true, lastCurve = true;
    for (int i = 0; i < plan.count(); ++i) {
        if (!seIsCurve(plan.at(i))) continue;
        if (i < k) firstCurve = false;
        if (i > k) lastCurve = false;
    }

    const ZcGePoint2d middle = seMiddle(planCurve);
    const TqAgTableSuperElevation* table = findTable(tableSuperElevationName());
    if (!table) {
        const CString stations = curveStationsText(planCurve);
        seRise(2, L"Не задана таблица виражей для кривой \"" + name() + L"\": " + stations,
               L"Таблица виражей для кривой \"" + name() + L"\": " + stations +
                   L" не задана или не может быть найдена. Расчет виража по данной кривой прерван.",
               &middle);
        return;
    }
    const CString calculating =
        L"Расчет кривой \"" + name() + L"\": " + curveStationsText(planCurve);
    seRise(0, calculating, calculating, &middle);
    // Stands ahead of the first change to m_stations and after the checks that can still return,
    // so a calculation broken off for lack of a table does not touch the record.
    assertWriteEnabled();

    if (start) {
        removeStationsOnStart();
        // The start rows are added at the end of the list without sorting, so the list is emptied
        // first and the remaining rows are put back behind them. Appending straight to the old
        // list would place the start rows after the end rows and break the station order.
        ZcArray<TqRsSuperElevationCriticalStation> kept = m_stations;
        m_stations.removeAll();
        chooseStartTransition(planCurve, k, table);
        for (int i = 0; i < kept.length(); ++i) m_stations.append(kept[i]);
    }
    if (end) {
        removeStationsOnEnd();
        chooseEndTransition(planCurve, k, table);
    }
    // Widening comes after both sides have their rows, because it finds them by kind and
    // interpolates between them. It also comes ahead of the crown rows added below, since the
    // width steps fall back on the first or last row of the list.
    if (start) calcTwoSideOneLaneRoadStartWidth(planCurve, k, table);
    if (end) calcTwoSideOneLaneRoadEndWidth(planCurve, k, table);

    const double tol = ZcGeContext::gTol.equalPoint();
    // A start row already within the tolerance of station 0 makes the extra crown row needless.
    // The sorted `append` is used here, as this row belongs in front of the existing ones.
    if (firstCurve && !m_stations.isEmpty() && m_stations.first().station() > tol) {
        SeCritical normal = createDefaultCriticalStation();
        normal.setOwnerDbObject(ownerDbObject());
        normal.setStationType(SeCritical::kAlignmentStart);
        normal.setStation(0.0);
        append(normal);
    }
    const double planEnd = plan.endStation();
    // An empty list counts as ending at station 0, so the last curve of the plan still gets its
    // closing crown row even when no transition was built.
    const double lastStation = m_stations.isEmpty() ? 0.0 : m_stations.last().station();
    if (lastCurve && lastStation < planEnd - tol) {
        SeCritical normal = createDefaultCriticalStation();
        normal.setOwnerDbObject(ownerDbObject());
        normal.setStationType(SeCritical::kAlignmentEnd);
        normal.setStation(planEnd);
        append(normal);
    }
    m_isCalculated = true;
}

// Picks the kind of start transition from the elements before the curve, looking back past one
// spiral and one tangent. A flat curve counts as a tangent here, because `isTangent` judges it
// against the table's largest radius. The rows land in a list that the caller has emptied. Some
// neighbours add no row at all, such as a spiral that opens the plan.
void TqRsSuperElevationCurve::chooseStartTransition(const TqRsPlanEntityCurve* curve, int k,
                                                    const TqAgTableSuperElevation* table) {
    const TqRsAlignmentPlan& plan = alignment()->plan();
    // A curve that opens the plan has no room for a transition, so it gets one row with the normal
    // crown at station 0.
    if (k == 0) {
        SeCritical normal = transitionStation();
        appendTransitionRow(normal, SeCritical::kNormal, 0.0);
        return;
    }
    auto plain = [&](int i) { return isTangent(plan.at(i), table) != 0; };
    auto same = [&](int i) { return isSameDirected(plan.at(i), curve) != 0; };
    // Short tangents between superelevated curves join their transitions.
    auto lengthTest = [&](bool sameDirected, const TqRsPlanEntity* tangent) {
        const double length = tangent->length();
        // The limit itself counts as long enough. With a same-direction minimum of 50, a tangent
        // of 49 joins the two curves and one of 50 gives each its full transition; the opposite
        // direction has its own minimum.
        if (sameDirected && length < table->minTangentLengthSameDir())
            calcTwoSideOneLaneRoadStartShortLineSameDirected(curve, k, table);
        else if (!sameDirected && length < table->minTangentLengthOppositeDir())
            calcTwoSideOneLaneRoadStartShortLineOppositelyDirected(curve, k, table);
        else
            calcTwoSideOneLaneRoadStartNormal(curve, k, table);
    };
    const TqRsPlanEntity* before = plan.at(k - 1);
    if (seIsSpiral(before)) {
        if (k == 1) return;
        const TqRsPlanEntity* second = plan.at(k - 2);
        if (plain(k - 2)) {
            // With a spiral in front, the order going back is spiral, tangent, neighbour. The
            // tangent at k - 2 is measured and the direction is taken from k - 3, whose index is
            // checked first because a plan may begin with that tangent.
            if (k >= 3 && !plain(k - 3))
                lengthTest(same(k - 3), second);
            else
                calcTwoSideOneLaneRoadStartNormal(curve, k, table);
        } else if (seIsCurve(second)) {
            if (same(k - 2)) calcTwoSideOneLaneRoadStartShortLineSameDirected(curve, k, table);
        } else if (seIsSpiral(second)) {
            if (same(k - 2))
                calcTwoSideOneLaneRoadStartShortLineSameDirected(curve, k, table);
            else
                calcTwoSideOneLaneRoadStartShortLineOppositelyDirected(curve, k, table);
        }
        return;
    }
    if (plain(k - 1)) {
        if (k >= 2 && !plain(k - 2))
            lengthTest(same(k - 2), before);
        else
            calcTwoSideOneLaneRoadStartNormal(curve, k, table);
        return;
    }
    // Two same-way curves that touch have no open element between them, so the transition consists
    // of the kFullBefore row alone and `first()` is that row. It moves half the minimum distance
    // into the curve: a start at 300 with a distance of 40 gives 320. A neighbour using the same
    // table ends its full grade at 280, which leaves 40 for the change. The list is empty when the
    // reach test failed.
    if (seIsCurve(before) && same(k - 1)) {
        calcTwoSideOneLaneRoadStartShortLineSameDirected(curve, k, table);
        if (!m_stations.isEmpty()) {
            SeCritical& first = m_stations.first();
            first.setStation(first.station() + table->minSuperElevationDist() / 2.0);
        }
    }
}

// The mirror of chooseStartTransition, looking forward from the curve, with the same length limits
// and the same treatment of flat curves. The rows go behind those already in the list, so the
// start side has to be in place beforehand.
void TqRsSuperElevationCurve::chooseEndTransition(const TqRsPlanEntityCurve* curve, int k,
                                                  const TqAgTableSuperElevation* table) {
    const TqRsAlignmentPlan& plan = alignment()->plan();
    const int n = plan.count();
    if (k == n - 1) return;
    auto plain = [&](int i) { return isTangent(plan.at(i), table) != 0; };
    auto same = [&](int i) { return isSameDirected(plan.at(i), curve) != 0; };
    auto lengthTest = [&](bool sameDirected, const TqRsPlanEntity* tangent) {
        const double length = tangent->length();
        if (sameDirected && length < table->minTangentLengthSameDir())
            calcTwoSideOneLaneRoadEndShortLineSameDirected(curve, k, table);
        else if (!sameDirected && length < table->minTangentLengthOppositeDir())
            calcTwoSideOneLaneRoadEndShortLineOppositelyDirected(curve, k, table);
        else
            calcTwoSideOneLaneRoadEndNormal(curve, k, table);
    };
    const TqRsPlanEntity* after = plan.at(k + 1);
    if (seIsSpiral(after)) {
        if (k == n - 2) return;
        const TqRsPlanEntity* second = plan.at(k + 2);
        if (plain(k + 2)) {
            // The element at k + 3 exists when k is at most n - 4, which is what k < n - 3 says;
            // the test has to precede the access.
            if (k < n - 3 && !plain(k + 3))
                lengthTest(same(k + 3), second);
            else
                calcTwoSideOneLaneRoadEndNormal(curve, k, table);
        } else if (seIsCurve(second)) {
            if (same(k + 2)) calcTwoSideOneLaneRoadEndShortLineSameDirected(curve, k, table);
        } else if (seIsSpiral(second)) {
            if (same(k + 2))
                calcTwoSideOneLaneRoadEndShortLineSameDirected(curve, k, table);
            else
                calcTwoSideOneLaneRoadEndShortLineOppositelyDirected(curve, k, table);
        }
        return;
    }
    if (plain(k + 1)) {
        if (k < n - 2 && !plain(k + 2))
            lengthTest(same(k + 2), after);
        else
            calcTwoSideOneLaneRoadEndNormal(curve, k, table);
        return;
    }
    if (seIsCurve(after) && same(k + 1)) {
        calcTwoSideOneLaneRoadEndShortLineSameDirected(curve, k, table);
        if (!m_stations.isEmpty()) {
            SeCritical& last = m_stations.last();
            last.setStation(last.station() - table->minSuperElevationDist() / 2.0);
        }
    }
}

// The length is settled in rising priority: the table's minimum cut to the room before the curve,
// then the length of an adjoining spiral, then the user's length. The cut applies to the first
// alone, so a user length of 40 before a curve starting at 30 gives a beginning at -10 and is
// refused. Both outputs are written even when the answer is false.
bool TqRsSuperElevationCurve::startTransitionReach(const TqRsPlanEntityCurve* curve, int k,
                                                   const TqAgTableSuperElevation* table,
                                                   double& length, double& full) const {
    const TqRsAlignmentPlan& plan = alignment()->plan();
    length = std::min(table->minSuperElevationDist(), curve->startStation());
    if (k > 0 && seIsSpiral(plan.at(k - 1))) length = plan.at(k - 1)->length();
    if (useUserLengthOnStart()) length = startUserLength();
    // A positive shift moves full superelevation into the curve and a negative one ahead of it.
    // The length is unchanged, so the beginning of the transition moves along.
    full = curve->startStation() + startShift();
    if (full - length >= 0.0 && full <= plan.endStation()) return true;
    seRise(2, L"Выход отгона виража начала за пределы трассы",
           L"Выход отгона виража начала за пределы трассы", nullptr);
    return false;
}

// The end counterpart: the room is what the plan has left after the curve, and the transition runs
// from `full` to full + length. With a curve end at 900, a plan end at 930 and a table minimum of
// 50, the length becomes 30 and the transition just fits.
bool TqRsSuperElevationCurve::endTransitionReach(const TqRsPlanEntityCurve* curve, int k,
                                                 const TqAgTableSuperElevation* table,
                                                 double& length, double& full) const {
    const TqRsAlignmentPlan& plan = alignment()->plan();
    length = std::min(table->minSuperElevationDist(), plan.length() - curve->endStation());
    if (k < plan.count() - 1 && seIsSpiral(plan.at(k + 1))) length = plan.at(k + 1)->length();
    if (useUserLengthOnEnd()) length = endUserLength();
    full = curve->endStation() + endShift();
    if (full >= 0.0 && full + length <= plan.endStation()) return true;
    seRise(2, L"Выход отгона виража конца за пределы трассы",
           L"Выход отгона виража конца за пределы трассы", nullptr);
    return false;
}

// The working station starts as the normal crown and is then changed step by step. A grade that a
// later step does not set carries over into the following rows, so the order of the setter calls
// in the builders matters.
TqRsSuperElevationCriticalStation TqRsSuperElevationCurve::transitionStation() const {
    SeCritical work = createDefaultCriticalStation();
    work.setOwnerDbObject(ownerDbObject());
    work.setSuperElevationCurve(this);
    return work;
}

void TqRsSuperElevationCurve::appendTransitionRow(TqRsSuperElevationCriticalStation& work, int type,
                                                  double station) {
    work.setStationType(static_cast<SeCritical::StationType>(type));
    work.setStation(station);
    // Adds at the end with no sorting and no replacing of equal kinds, unlike `append`. Callers
    // must therefore come with rising stations.
    m_stations.append(work);
}

// Turns the crown into full superelevation with the outer side rising linearly from -nOut at X0 to
// e at S. Take nOut = nIn = 0.02, sIn = 0.04, e = 0.06, L = 80, S = 200 and a shoulder distance of
// 10. The rows are 110 crown, 120 runoff start, 140 outer side level, 160 plane, 180 inner
// shoulder start and 200 full.
void TqRsSuperElevationCurve::calcTwoSideOneLaneRoadStartNormal(
    const TqRsPlanEntityCurve* curve, int k, const TqAgTableSuperElevation* table) {
    double L = 0.0, S = 0.0;
    if (!startTransitionReach(curve, k, table, L, S)) return;
    const SeSides sides(*this, curve, table);
    const double X0 = S - L;
    SeCritical work = transitionStation();
    // Rows of a station at a zero divisor are left out.
    const double level = X0 - table->shoulderElevationDistSameDir();
    // Left out when it would fall on or before station 0. Between this row and the next the outer
    // shoulder passes from its own grade to that of the lane, so both can then rise as one
    // surface.
    if (level > 0.0) appendTransitionRow(work, SeCritical::kShoulderOuterStart, level);
    sides.setOuterShoulder(work, -sides.nOut);
    appendTransitionRow(work, SeCritical::kRunoffStart, X0);
    double q = 0.0;
    // The outer side must climb nOut out of a total of e + nOut to become level. In the example
    // that is 0.02 * 80 / 0.08 = 20, hence station 140.
    if (seDivide(sides.nOut * L, sides.e + sides.nOut, q)) {
        sides.setOuter(work, 0.0);
        appendTransitionRow(work, SeCritical::kOuterLaneLevelStart, X0 + q);
    }
    double m = 0.0;
    // The outer side reaches the inner lane's slope after climbing |nIn| + nOut: 0.04 * 80 / 0.08
    // = 40, hence 160. From here the road is one plane and the inner lane begins to turn with it.
    const bool haveM = seDivide((std::fabs(sides.nIn) + sides.nOut) * L, sides.e + sides.nOut, m);
    if (haveM) {
        sides.setOuter(work, sides.nIn);
        appendTransitionRow(work, SeCritical::kPlaneStart, X0 + m);
    }
    // Needed when the inner lane becomes steeper than its shoulder. The remaining length L - m is
    // split by grade: (0.04 - 0.02) * 40 / (0.06 - 0.02) = 20 past the plane row, hence 180, where
    // the lane meets the shoulder's grade and both go on together. `haveM` is tested first because
    // the quotient uses m.
    if (sides.e > sides.sIn && haveM &&
        seDivide((sides.sIn - sides.nIn) * (L - m), sides.e - sides.nIn, q)) {
        sides.setOuter(work, sides.sIn);
        sides.setInnerLane(work, -sides.sIn);
        appendTransitionRow(work, SeCritical::kShoulderInnerStart, X0 + m + q);
        seRise(
            0,
            L"Уклон внутренней обочины меньше уклона виража. Добавлено вращение внутренней обочины",
            L"Отгон виража перед кривой. Уклон внутренней обочины меньше уклона виража. Добавлен "
            L"управляющий пикет - начало вращения внутренней обочины.",
            nullptr);
    }
    sides.setFull(work);
    appendTransitionRow(work, SeCritical::kFullBefore, S);
    const CString text = name() + L": полный отгон виража в начале";
    const ZcGePoint2d at = curve->startPoint();
    seRise(0, text, text, &at);
}

// The start transition run backwards, with distances measured from E + L. With the same grades, L
// = 80, E = 300 and a shoulder distance of 10, the rows are 300 full, 320 inner shoulder end, 340
// plane, 360 level, 380 runout end and 390 outer shoulder back at its own grade.
void TqRsSuperElevationCurve::calcTwoSideOneLaneRoadEndNormal(
    const TqRsPlanEntityCurve* curve, int k, const TqAgTableSuperElevation* table) {
    double L = 0.0, E = 0.0;
    if (!endTransitionReach(curve, k, table, L, E)) return;
    const SeSides sides(*this, curve, table);
    SeCritical work = transitionStation();
    sides.setFull(work);
    if (sides.e <= sides.sIn) sides.setInnerShoulder(work, -sides.sIn);
    appendTransitionRow(work, SeCritical::kFullAfter, E);
    double m = 0.0, q = 0.0;
    const bool haveM = seDivide((std::fabs(sides.nIn) + sides.nOut) * L, sides.e + sides.nOut, m);
    if (sides.e > sides.sIn && haveM &&
        seDivide((sides.sIn - sides.nIn) * (L - m), sides.e - sides.nIn, q)) {
        sides.setOuter(work, sides.sIn);
        sides.setInnerLane(work, -sides.sIn);
        // setFull had tilted the shoulder to -e; from this row on it rests at its normal grade
        // while the inner lane goes on flattening.
        sides.setInnerShoulder(work, -sides.sIn);
        appendTransitionRow(work, SeCritical::kShoulderInnerEnd, (E + L - m) - q);
        seRise(
            0,
            L"Уклон внутренней обочины меньше уклона виража. Добавлено вращение внутренней "
            L"обочины.",
            L"Отгон виража после кривой. Уклон внутренней обочины меньше уклона виража. Добавлен "
            L"управляющий пикет - конец вращения внутренней обочины.",
            nullptr);
    }
    if (haveM) {
        sides.setOuter(work, sides.nIn);
        sides.setInnerLane(work, -sides.nIn);
        appendTransitionRow(work, SeCritical::kPlaneEnd, E + L - m);
    }
    if (seDivide(sides.nOut * L, sides.e + sides.nOut, q)) {
        sides.setOuter(work, 0.0);
        appendTransitionRow(work, SeCritical::kOuterLaneLevelEnd, E + L - q);
    }
    sides.setOuter(work, -sides.nOut);
    appendTransitionRow(work, SeCritical::kRunoutEnd, E + L);
    // The lanes are back to the crown at E + L, but the outer shoulder still lies in the lane's
    // slope. The extra distance lets it fall from -nOut to -sOut.
    sides.setOuterShoulder(work, -sides.sOut);
    appendTransitionRow(work, SeCritical::kShoulderOuterEnd,
                        E + L + table->shoulderElevationDistSameDir());
    const CString text = name() + L": полный отгон виража в конце";
    const ZcGePoint2d at = curve->endPoint();
    seRise(0, text, text, &at);
}

// Between two close same-way curves the road does not return to the crown: the transition starts
// from a plane at the inner lane's normal grade and leads to full superelevation. With nIn = 0.02,
// e = 0.06, L = 50 and S = 400, the rows are a 0.02 plane at 350 and the full grade at 400.
void TqRsSuperElevationCurve::calcTwoSideOneLaneRoadStartShortLineSameDirected(
    const TqRsPlanEntityCurve* curve, int k, const TqAgTableSuperElevation* table) {
    double L = 0.0, S = 0.0;
    if (!startTransitionReach(curve, k, table, L, S)) return;
    const TqRsAlignmentPlan& plan = alignment()->plan();
    const SeSides sides(*this, curve, table);
    const double X0 = S - L;
    SeCritical work = transitionStation();
    sides.setOuter(work, sides.nIn);
    sides.setInnerLane(work, -sides.nIn);
    sides.setInnerShoulder(work, -sides.sIn);
    // The plane row is written when a tangent or flat curve lies before this one, directly or
    // behind a spiral. Otherwise the full row stands alone and the grade runs on from the
    // neighbouring curve's rows.
    const bool openBefore =
        (k > 0 && isTangent(plan.at(k - 1), table)) ||
        (k > 1 && seIsSpiral(plan.at(k - 1)) && isTangent(plan.at(k - 2), table));
    if (X0 > 0.0 && openBefore) appendTransitionRow(work, SeCritical::kRunoffStart, X0);
    sides.setFull(work);
    appendTransitionRow(work, SeCritical::kFullBefore, S);
    const CString text = name() + L": переходной участок виража в начале (однонаправленные кривые)";
    const ZcGePoint2d at = curve->startPoint();
    seRise(0, text, text, &at);
}

// The mirror of the start version: the full row at E, then the plane at E + L when an open element
// follows. Leaving the plane row in place is what joins this curve to the next without a crown
// between them.
void TqRsSuperElevationCurve::calcTwoSideOneLaneRoadEndShortLineSameDirected(
    const TqRsPlanEntityCurve* curve, int k, const TqAgTableSuperElevation* table) {
    double L = 0.0, E = 0.0;
    if (!endTransitionReach(curve, k, table, L, E)) return;
    const TqRsAlignmentPlan& plan = alignment()->plan();
    const int n = plan.count();
    const SeSides sides(*this, curve, table);
    SeCritical work = transitionStation();
    sides.setFull(work);
    if (sides.e <= sides.sIn) sides.setInnerShoulder(work, -sides.sIn);
    appendTransitionRow(work, SeCritical::kFullAfter, E);
    sides.setOuter(work, sides.nIn);
    sides.setInnerLane(work, -sides.nIn);
    sides.setInnerShoulder(work, -sides.sIn);
    const bool openAfter =
        (k < n - 1 && isTangent(plan.at(k + 1), table)) ||
        (k < n - 2 && seIsSpiral(plan.at(k + 1)) && isTangent(plan.at(k + 2), table));
    if (E + L <= plan.endStation() && openAfter)
        appendTransitionRow(work, SeCritical::kRunoutEnd, E + L);
    const CString text = name() + L": переходной участок виража в конце (однонаправленные кривые)";
    const ZcGePoint2d at = curve->endPoint();
    seRise(0, text, text, &at);
}

// Between close curves of opposite turn the road passes through a level section instead of the
// crown: both lanes and the inner shoulder are 0 at X0, and the tilt then grows linearly to e at
// S. `setFull` is not used, so the inner shoulder stays at -sIn even when e is steeper.
void TqRsSuperElevationCurve::calcTwoSideOneLaneRoadStartShortLineOppositelyDirected(
    const TqRsPlanEntityCurve* curve, int k, const TqAgTableSuperElevation* table) {
    double L = 0.0, S = 0.0;
    if (!startTransitionReach(curve, k, table, L, S)) return;
    const SeSides sides(*this, curve, table);
    const double X0 = S - L;
    SeCritical work = transitionStation();
    sides.setOuter(work, 0.0);
    sides.setInnerLane(work, 0.0);
    sides.setInnerShoulder(work, 0.0);
    if (X0 > 0.0) appendTransitionRow(work, SeCritical::kShoulderOuterStart, X0);
    double g = 0.0;
    // The lane grade reached after the shoulder distance, on the straight line from 0 to e. With a
    // distance of 10, e = 0.06 and L = 60 it is 0.01; over those 10 the inner shoulder goes from
    // level to its normal grade. A zero L leaves the row out.
    if (seDivide(table->shoulderElevationDistOppositeDir() * sides.e, L, g)) {
        sides.setOuter(work, g);
        sides.setInnerLane(work, -g);
        sides.setInnerShoulder(work, -sides.sIn);
        appendTransitionRow(work, SeCritical::kShoulderInnerStart,
                            X0 + table->shoulderElevationDistOppositeDir());
    }
    sides.setOuter(work, sides.e);
    sides.setInnerLane(work, -sides.e);
    appendTransitionRow(work, SeCritical::kFullBefore, S);
    const CString text = name() + L": неполный отгон виража в начале (разнонаправленные кривые)";
    const ZcGePoint2d at = curve->startPoint();
    seRise(0, text, text, &at);
}

// The mirror image: full grade at E, grade g one shoulder distance before the end, and level at E
// + L, which is where an opposite curve's start transition begins from as well.
void TqRsSuperElevationCurve::calcTwoSideOneLaneRoadEndShortLineOppositelyDirected(
    const TqRsPlanEntityCurve* curve, int k, const TqAgTableSuperElevation* table) {
    double L = 0.0, E = 0.0;
    if (!endTransitionReach(curve, k, table, L, E)) return;
    const SeSides sides(*this, curve, table);
    SeCritical work = transitionStation();
    sides.setOuter(work, sides.e);
    sides.setInnerLane(work, -sides.e);
    sides.setInnerShoulder(work, -sides.sIn);
    appendTransitionRow(work, SeCritical::kFullAfter, E);
    double g = 0.0;
    if (seDivide(table->shoulderElevationDistOppositeDir() * sides.e, L, g)) {
        sides.setOuter(work, g);
        sides.setInnerLane(work, -g);
        appendTransitionRow(work, SeCritical::kShoulderInnerEnd,
                            E + L - table->shoulderElevationDistOppositeDir());
    }
    sides.setOuter(work, 0.0);
    sides.setInnerLane(work, 0.0);
    sides.setInnerShoulder(work, 0.0);
    if (E + L <= alignment()->plan().endStation())
        appendTransitionRow(work, SeCritical::kShoulderOuterEnd, E + L);
    const CString text = name() + L": неполный отгон виража в конце (разнонаправленные кривые)";
    const ZcGePoint2d at = curve->endPoint();
    seRise(0, text, text, &at);
}

// Takes the grades and widths from the neighbouring rows, so the new row does not bend the
// existing profile. It goes in through the sorting `append`, as its place is in the middle of the
// list. On false nothing is added and no event is raised, so the caller must not move its indexes.
bool TqRsSuperElevationCurve::appendWideningControl(int type, double station, const CString& first,
                                                    const CString& second,
                                                    const ZcGePoint2d& point) {
    SeCritical control(this, nullptr);
    control.setStationType(static_cast<SeCritical::StationType>(type));
    if (!createInterpolatedCriticalStation(station, control)) return false;
    append(control);
    seRise(0, first, second, &point);
    return true;
}

// Widths are computed from the record's normal values and not from what the station holds, so a
// repeated call does not add up. With two lanes of 3.75, a shoulder of 2.5, a minimum of 2.0 and d
// = 1, the lanes become 8.5 and the shoulder 2.0. Up to the minimum the road's edge stays put;
// beyond it the road grows outwards.
void TqRsSuperElevationCurve::widenStation(int index, double d,
                                           const TqAgTableSuperElevation* table, bool outerLeft) {
    SeCritical& c = m_stations[index];
    const double minWidth = table->minShoulderWidth();
    // Inner side first, then (when asked) the outer one: lane wider by d,
    // shoulder narrower by d down to the narrowest allowed.
    const bool sidesLeft[2] = {!outerLeft, outerLeft};
    for (int s = 0; s < (m_useWidthChangingForOutsideLine ? 2 : 1); ++s) {
        const bool left = sidesLeft[s];
        const double lanes = left ? m_laneLeftCount * m_laneLeftNormalWidth
                                  : m_laneRightCount * m_laneRightNormalWidth;
        const double shoulder = left ? m_shoulderLeftNormalWidth : m_shoulderRightNormalWidth;
        const int lane = left ? 1 : 3;
        c.setValueAt(lane + 8, lanes + d);
        c.setValueAt(lane + 12, std::max(shoulder - d, minWidth));
    }
}

// Spreads the table's widening w linearly from the row where the transition begins to the full
// row. It relies on the start rows being in the list already and changes nothing when there is no
// kFullBefore row or when the table gives either of the two excluded values.
void TqRsSuperElevationCurve::calcTwoSideOneLaneRoadStartWidth(
    const TqRsPlanEntityCurve* curve, int, const TqAgTableSuperElevation* table) {
    double w = 0.0;
    table->getSuperElevationWidth(std::fabs(curve->radius()), w, 1);
    if (w == 0.0 || w == -1e20) return;
    const int t0 = findCriticalStationByType(SeCritical::kFullBefore);
    if (t0 < 0) return;
    // The widening begins at the last kShoulderOuterStart row before the full one. Transitions
    // without such a row, like the same-way one, begin at the first row of the list.
    int t = t0, s = 0;
    for (int i = 0; i < t; ++i)
        if (m_stations[i].stationType() == SeCritical::kShoulderOuterStart) s = i;
    const double D = s == t ? 1.0 : m_stations[t].station() - m_stations[s].station();
    // Two stations of one value: nothing to widen over.
    if (D == 0.0) return;
    const bool outerLeft = curve->isClockWise() != 0;
    const double aIn = outerLeft ? m_shoulderRightNormalWidth : m_shoulderLeftNormalWidth;
    const double aOut = outerLeft ? m_shoulderLeftNormalWidth : m_shoulderRightNormalWidth;
    const double minSW = table->minShoulderWidth();
    const double base = m_stations[s].station();
    const ZcGePoint2d at = curve->startPoint();
    // The shoulder can give up aIn - minSW before it reaches its minimum. With 2.5, 2.0, w = 1 and
    // D = 50 that happens halfway, 25 past the base. Widths run straight between rows, so this
    // bend needs a row of its own; the second condition drops it when the shoulder has nothing to
    // give.
    if (aIn - w < minSW && aIn - minSW > 0.0 &&
        appendWideningControl(
            SeCritical::kWideningInnerBefore, base + (aIn - minSW) * D / w,
            L"Добавлено изменение общей ширины внутренней полосы с обочиной в отгоне виража начала",
            L"Отгон виража в начале кривой. Ширины обочины, согласно таблице виража, недостаточно "
            L"для "
            L"уширения внутренней полосы за счет нее, поэтому добавлен управляющий пикет для "
            L"уширения "
            L"внутренней полосы при постоянной ширине обочины.",
            at))
        ++t;
    // Equal shoulders on both sides reach the minimum at the same station, so the inner control
    // row serves both and a second one is not asked for.
    if (m_useWidthChangingForOutsideLine && aIn != aOut && aOut - w < minSW && aOut - minSW > 0.0 &&
        appendWideningControl(
            SeCritical::kWideningOuterBefore, base + (aOut - minSW) * D / w,
            L"Расчитан учет изменения общей ширины внешней полосы с обочиной в отгоне виража "
            L"начала",
            L"Отгон виража в начале кривой. Ширины обочины, согласно таблице виража, недостаточно "
            L"для "
            L"уширения внешней полосы за счет нее, поэтому добавлен управляющий пикет для уширения "
            L"внутренней полосы при постоянной ширине обочины.",
            at))
        ++t;
    // The control rows lie before the full row, which is why t was raised for each one added. The
    // full row is included and receives the whole w; when s equals t the single row takes w
    // directly.
    for (int j = s; j <= t && j < m_stations.length(); ++j) {
        const double d = s == t ? w : (m_stations[j].station() - base) * w / D;
        widenStation(j, d, table, outerLeft);
    }
}

// Works backwards from the last row of the transition: the widening is w at kFullAfter and fades
// to nothing at t. Without a kShoulderOuterEnd row the last row of the list takes its place, and
// without a kFullAfter row before it nothing is widened.
void TqRsSuperElevationCurve::calcTwoSideOneLaneRoadEndWidth(const TqRsPlanEntityCurve* curve, int,
                                                             const TqAgTableSuperElevation* table) {
    double w = 0.0;
    table->getSuperElevationWidth(std::fabs(curve->radius()), w, 1);
    if (w == 0.0 || w == -1e20 || m_stations.isEmpty()) return;
    int t = findCriticalStationByType(SeCritical::kShoulderOuterEnd);
    if (t < 0) t = m_stations.length() - 1;
    int s = -1;
    for (int i = 0; i < t; ++i)
        if (m_stations[i].stationType() == SeCritical::kFullAfter) s = i;
    if (s < 0) return;
    const double D = m_stations[t].station() - m_stations[s].station();
    if (D == 0.0) return;
    const bool outerLeft = curve->isClockWise() != 0;
    const double aIn = outerLeft ? m_shoulderRightNormalWidth : m_shoulderLeftNormalWidth;
    const double aOut = outerLeft ? m_shoulderLeftNormalWidth : m_shoulderRightNormalWidth;
    const double minSW = table->minShoulderWidth();
    const double top = m_stations[t].station();
    const ZcGePoint2d at = curve->endPoint();
    // Measured back from `top`, since the shoulder regains its width towards the end. With a
    // shoulder of 2.5, a minimum of 2.0, w = 0.9, D = 90 and top = 390, the bend lies 50 before
    // the end at 340, where the widening is exactly 0.5.
    if (aIn - w < minSW && aIn - minSW > 0.0 &&
        appendWideningControl(SeCritical::kWideningInnerAfter, top - (aIn - minSW) * D / w,
                              L"Расчитан учет изменения общей ширины внутренней полосы с обочиной "
                              L"в отгоне виража конца",
                              L"Отгон виража в конце кривой. Ширины обочины, согласно таблице "
                              L"виража, недостаточно для "
                              L"уширения внутренней полосы за счет нее, поэтому добавлен "
                              L"управляющий пикет для уширения "
                              L"внутренней полосы при постоянной ширине обочины.",
                              at))
        ++t;
    if (m_useWidthChangingForOutsideLine && aIn != aOut && aOut - w < minSW && aOut - minSW > 0.0 &&
        appendWideningControl(
            SeCritical::kWideningOuterAfter, top - (aOut - minSW) * D / w,
            L"Расчитан учет изменения общей ширины внешней полосы с обочиной в отгоне виража конца",
            L"Отгон виража в конце кривой. Ширины обочины, согласно таблице виража, недостаточно "
            L"для "
            L"уширения внешней полосы за счет нее, поэтому добавлен управляющий пикет для уширения "
            L"внешней полосы при постоянной ширине обочины.",
            at))
        ++t;
    // Row t is left out because its widening would be zero and it already has normal widths. Each
    // control row added above pushed it one place on, hence the raised t.
    for (int j = s; j < t; ++j) {
        const double d = (top - m_stations[j].station()) * w / D;
        widenStation(j, d, table, outerLeft);
    }
}

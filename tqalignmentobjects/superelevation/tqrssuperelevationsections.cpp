// The cross-section queries and the (re)calculation of an alignment's
// superelevation.
#include <cmath>

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqalignmentobjects/tqagtablesuperelevation.h"
#include "tqalignmentobjects/tqagtablesuperelevationmanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "zrx/ge/zcgecontext.h"

namespace {

using SeSection = TqRsSuperElevationCriticalStation;

// Lane grades and lane widths: the values the blend between records moves.
constexpr int kSeLaneValues[] = {0, 1, 2, 3, 8, 9, 10, 11};

// The title is fixed, the two strings are passed on as given, and point may be null when the event
// has no place on the drawing. Without an application object the event is dropped silently.
void seSectionsRise(int type, const CString& first, const CString& second,
                    const ZcGePoint2d* point) {
    if (TqAgObjectsApp* app = tqagApplication())
        app->riseEvent(type, L"Вираж", first, second, point);
}

}  // namespace

void TqRsSuperElevation::removeFirst() {
    removeAtIndex(0);
}

void TqRsSuperElevation::removeLast() {
    removeAtIndex(count() - 1);
}

// Looks records up by the number of their alignment curve, not by the record's own number, and
// stops at the first match. An unknown number changes nothing.
void TqRsSuperElevation::removeAtNumber(int number) {
    assertWriteEnabled();
    for (int i = 0; i < m_curves.length(); ++i) {
        if (m_curves[i]->alignCurveNumber() != number) continue;
        // Has to be worked out before the removal, while i and the length still describe the list
        // that holds the record. Removing an end record makes a neighbour the new first or last
        // one, which then needs its own section at the alignment's start or end.
        const bool end = i == 0 || i == m_curves.length() - 1;
        removeAtIndex(i);
        if (end) addStartAndEndStations();
        return;
    }
}

TqRsSuperElevationCriticalStation TqRsSuperElevation::blankSection() const {
    TqRsSuperElevationCurve blank;
    blank.setSuperElevation(const_cast<TqRsSuperElevation*>(this));
    SeSection section = blank.createDefaultCriticalStation();
    // The section was made by a local record that is destroyed on return, so the pointer to it
    // must not leave this method. The null also tells appendInterpolatedCriticalStation that no
    // record stands behind the section.
    section.setSuperElevationCurve(nullptr);
    return section;
}

// Works in place: from is both the first end of the blend and the result. An f of 0 keeps its lane
// values and 1 gives those of to; values 2 and 6 with f = 0.25 give 3. Values outside
// kSeLaneValues stay as they were in from.
void TqRsSuperElevation::formatInterpolatedCriticalStation(
    TqRsSuperElevationCriticalStation& from, const TqRsSuperElevationCriticalStation& to,
    double f) const {
    for (int v : kSeLaneValues) from.setValueAt(v, (1.0 - f) * from.valueAt(v) + f * to.valueAt(v));
    // The station must be blended before the plan lookup below, which takes the direction from the
    // entity at the new station. If there is no alignment or no entity there, from keeps its old
    // direction.
    from.setStation((1.0 - f) * from.station() + f * to.station());
    if (!m_alignment) return;
    const TqRsAlignmentPlan& plan = m_alignment->plan();
    const int index = plan.findEntity(from.station());
    if (index < 0) return;
    TqRsPlanEntity* entity = plan.at(index);
    if (TqRsPlanEntityCurve* curve = entity->asCurve())
        from.setDirection(curve->isClockWise() ? 1 : -1);
    else if (TqRsPlanEntitySpiral* spiral = entity->asSpiral())
        from.setDirection(spiral->isClockWise() ? 1 : -1);
    else
        from.setDirection(0);
}

// Serves stations outside record i: in the gap before it, ahead of the first record, or past the
// last one. Only the gap has two different ends; in the other cases from and to are the same
// normal section, so f leaves the lane values unchanged.
TqRsSuperElevationCriticalStation TqRsSuperElevation::blendNear(int i, double x) const {
    const TqRsSuperElevationCurve* record = m_curves[i];
    const SeSection to = record->createDefaultCriticalStation();
    SeSection from = to;
    const double s = record->stationStart();
    const double e = record->stationEnd();
    const double planLength = m_alignment ? m_alignment->plan().length() : 0.0;
    // The value 1e20 marks f as not yet set; the fallback further down tests for exactly this
    // number.
    double f = 1e20;
    if (x > e && planLength - e != 0.0) f = (x - e) / (planLength - e);
    if (i > 0 && x < s) {
        const TqRsSuperElevationCurve* before = m_curves[i - 1];
        from = before->createDefaultCriticalStation();
        // The share of the gap already covered: with the previous record ending at 100, this one
        // starting at 200 and x = 150, f is 0.5. Both callers move past a record only when x lies
        // beyond its end.
        const double gap = s - before->stationEnd();
        if (gap != 0.0) f = (x - before->stationEnd()) / gap;
    }
    // Before the first record both ends are its normal section; a record
    // starting at station 0 leaves no length to divide by.
    if (f == 1e20) f = s != 0.0 ? x / s : 0.0;
    // An infinite or NaN factor would spread into every blended value, so it falls back to 0,
    // which keeps from.
    if (!std::isfinite(f)) f = 0.0;
    formatInterpolatedCriticalStation(from, to, f);
    return from;
}

// Walks the records in list order, which has to be the order of their stations. Inside a record,
// with the tolerance added at both ends, the record interpolates between its own sections;
// elsewhere blendNear answers.
TqRsSuperElevationCriticalStation TqRsSuperElevation::criticalInterpolatedAt(double x) const {
    assertReadEnabled();
    const double tol = ZcGeContext::gTol.equalPoint();
    SeSection answer = blankSection();
    for (int i = 0; i < m_curves.length(); ++i) {
        const TqRsSuperElevationCurve* record = m_curves[i];
        const double s = record->stationStart();
        const double e = record->stationEnd();
        if (s - tol <= x && x <= e + tol) {
            record->createInterpolatedCriticalStation(x, answer);
            return answer;
        }
        // A station in a gap is past the end of one record, so the loop moves on and the next
        // record handles it here as lying before its start. Past the end, only the last record
        // answers.
        if (x < s + tol || (x > e - tol && i == m_curves.length() - 1)) return blendNear(i, x);
    }
    // With no records the loop never runs and the blank section is returned, with no record
    // attached.
    return answer;
}

// Same search as criticalInterpolatedAt, but inside a record it gives that record's normal section
// whatever x is, ignoring the sections stored there.
TqRsSuperElevationCriticalStation TqRsSuperElevation::criticalDefaultAt(double x) const {
    assertReadEnabled();
    const double tol = ZcGeContext::gTol.equalPoint();
    for (int i = 0; i < m_curves.length(); ++i) {
        const TqRsSuperElevationCurve* record = m_curves[i];
        const double s = record->stationStart();
        const double e = record->stationEnd();
        if (s - tol <= x && x <= e + tol) {
            SeSection normal = record->createDefaultCriticalStation();
            // The default section carries a station of its own, so it is moved to the one asked
            // for.
            normal.setStation(x);
            normal.setOwnerDbObject(record->ownerDbObject());
            return normal;
        }
        if (x < s - tol || (x > e + tol && i == m_curves.length() - 1)) return blendNear(i, x);
    }
    return blankSection();
}

// Returns 1 when a section was added and 0 when nothing changed. The record that receives it is
// the one the interpolated section points to, so the section is computed first.
int TqRsSuperElevation::appendInterpolatedCriticalStation(double x) {
    SeSection section = criticalInterpolatedAt(x);
    auto* record = const_cast<TqRsSuperElevationCurve*>(section.superElevationCurve());
    if (!record) return 0;
    const TqRsPlanEntityCurve* planCurve = record->curve();
    // The half of the curve decides the kind; without its plan curve there
    // is none to place the station in.
    if (!planCurve) return 0;
    // For a plan curve from 100 to 300 the middle is 200; a station of exactly 200 still counts as
    // the first half.
    const double middle = (planCurve->startStation() + planCurve->endStation()) / 2.0;
    section.setStationType(x <= middle ? SeSection::kAddedFirstHalf : SeSection::kAddedSecondHalf);
    // A blended section carries a station mixed from its two ends, so the requested one is set
    // again before the section is stored.
    section.setStation(x);
    record->append(section);
    return 1;
}

// Extends the outer records to the ends of the alignment with normal sections. A record that
// already reaches an end within tolerance gets nothing there, and a single record can receive both
// sections, being first and last at once.
void TqRsSuperElevation::addStartAndEndStations() {
    assertWriteEnabled();
    if (m_curves.isEmpty() || !m_alignment) return;
    const double tol = ZcGeContext::gTol.equalPoint();
    TqRsSuperElevationCurve* first = m_curves.first();
    if (first->stationStart() > tol) {
        SeSection normal = first->createDefaultCriticalStation();
        normal.setStationType(SeSection::kAlignmentStart);
        normal.setOwnerDbObject(ownerDbObject());
        normal.setStation(0.0);
        first->append(normal);
    }
    TqRsSuperElevationCurve* last = m_curves.last();
    const double planEnd = m_alignment->plan().endStation();
    if (last->stationEnd() < planEnd - tol) {
        SeSection normal = last->createDefaultCriticalStation();
        normal.setStationType(SeSection::kAlignmentEnd);
        normal.setOwnerDbObject(ownerDbObject());
        normal.setStation(planEnd);
        last->append(normal);
    }
}

// The reason completes a Russian sentence after "т.к." (because), so it has to read as a clause.
// The name is copied and the event raised before the removal, since afterwards the index no longer
// leads to this record.
void TqRsSuperElevation::deleteWithEvent(int index, const wchar_t* reason) {
    const CString name = m_curves[index]->name();
    seSectionsRise(
        1, L"Кривая " + name + L" удалена из виража",
        L"Расчитанная кривая с именем \"" + name + L"\" удалена из виража, т.к. " + reason,
        nullptr);
    removeAtIndex(index);
}

void TqRsSuperElevation::clearEmpty() {
    assertWriteEnabled();
    if (!m_alignment) return;
    const TqRsAlignmentPlan& plan = m_alignment->plan();
    // The index advances only when a record is kept; after a removal the next record takes the
    // same position and must be checked too.
    for (int i = 0; i < m_curves.length();) {
        if (plan.atNumber(m_curves[i]->alignCurveNumber()))
            ++i;
        else
            deleteWithEvent(i, L"ее более не существует в трассе");
    }
    // Runs as a second pass so that each remaining record has an entity in the plan to hand to
    // isTangent. Records whose table is not found are kept.
    for (int i = 0; i < m_curves.length();) {
        const TqAgTableSuperElevation* table =
            TqRsSuperElevationCurve::findTable(m_curves[i]->tableSuperElevationName());
        const TqRsPlanEntity* entity = plan.atNumber(m_curves[i]->alignCurveNumber());
        if (table && TqRsSuperElevationCurve::isTangent(entity, table))
            deleteWithEvent(i, L"ее радиус превышает максимально допустимый для создания виража");
        else
            ++i;
    }
}

// Reports overlaps with the neighbours in the list, so the record must already be appended. The
// event is placed at the midpoint between the curve's end points, which lies on the chord, not on
// the arc.
void TqRsSuperElevation::formatCurveErrorMessagePanorama(const TqRsSuperElevationCurve* record,
                                                         const ZcArray<int>& planIndices) const {
    const TqRsPlanEntityCurve* planCurve = record->curve();
    if (!planCurve) return;
    const ZcGePoint2d a = planCurve->startPoint();
    const ZcGePoint2d b = planCurve->endPoint();
    const ZcGePoint2d middle((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    auto report = [&](const TqRsSuperElevationCurve* other) {
        const CString text = L"Наложение виражей " + other->name() + L" и " + record->name();
        seSectionsRise(1, text, text, &middle);
    };
    if (const TqRsSuperElevationCurve* before = record->prev())
        if (before->count() && record->count() && before->stationEnd() > record->stationStart())
            report(before);
    const TqRsSuperElevationCurve* after = record->next();
    if (!after) return;
    // A neighbour refreshed in the same pass reports the overlap itself.
    const TqRsAlignmentPlan& plan = m_alignment->plan();
    for (int i = 0; i < planIndices.length(); ++i) {
        const TqRsPlanEntity* entity = plan.at(planIndices[i]);
        if (entity && entity->number() == after->alignCurveNumber()) return;
    }
    if (after->count() && record->count() && record->stationEnd() > after->stationStart())
        report(after);
}

// Takes positions in the plan, not curve numbers, and skips those that are out of range or not
// curves. An existing record is overwritten from params only when replace is nonzero; otherwise it
// is just recalculated with its own settings.
void TqRsSuperElevation::refresh(ZcArray<int> planIndices, int replace,
                                 const TqRsSuperElevationCurve* params) {
    clearEmpty();
    if (!m_alignment) return;
    const TqRsAlignmentPlan& plan = m_alignment->plan();
    for (int n = 0; n < planIndices.length(); ++n) {
        const int index = planIndices[n];
        TqRsPlanEntity* entity = index >= 0 && index < plan.count() ? plan.at(index) : nullptr;
        if (!entity || entity->type() != TqSt::kPlanEntityCurve) continue;
        const int number = entity->number();
        TqRsSuperElevationCurve* record = atNumber(number);
        const bool isNew = record == nullptr;
        if (record && replace && params) {
            // The record keeps its name, and its number so that no two
            // records share one.
            const CString name = record->name();
            const int own = record->number();
            *record = *params;
            record->setName(name);
            record->setNumber(own);
        }
        if (isNew) {
            record = new TqRsSuperElevationCurve();
            if (params) record->setParams(*params);
        }
        const TqAgTableSuperElevation* table =
            TqRsSuperElevationCurve::findTable(record->tableSuperElevationName());
        // Signs are dropped, so left and right turns are treated alike. With a limit of 2000, a
        // radius of -2500 gets no superelevation. A new record is not in the list yet and is
        // deleted directly, while an existing one goes through removeAtNumber.
        if (table && std::fabs(entity->asCurve()->radius()) > std::fabs(table->maxRadius())) {
            if (isNew)
                delete record;
            else
                removeAtNumber(number);
            continue;
        }
        // After a copy from params these links may still describe the source record, so they are
        // set again for new and existing records alike, before calculate runs.
        record->setOwnerDbObject(ownerDbObject());
        record->setAlignCurveNumber(number);
        record->setSuperElevation(this);
        if (record->name().IsEmpty()) record->createName();
        record->calculate(1, 1);
        if (isNew) append(record);
        formatCurveErrorMessagePanorama(record, planIndices);
    }
    // Done once after the loop, because only then is it settled which records are first and last.
    addStartAndEndStations();
}

// Rebuilds everything from scratch: existing records are dropped first, so refresh creates new
// ones and hands them params through setParams. Without an alignment the superelevation is left
// empty.
void TqRsSuperElevation::calculate(const TqRsSuperElevationCurve* params) {
    assertWriteEnabled();
    clearAll();
    // The tables are reloaded before refresh, which looks up each record's table to check the
    // radius limit.
    if (TqAgTableSuperElevationManager* manager = tqagTableSuperElevationManager())
        manager->reload();
    if (!m_alignment) return;
    const TqRsAlignmentPlan& plan = m_alignment->plan();
    ZcArray<int> curves;
    for (int i = 0; i < plan.count(); ++i)
        if (plan.at(i)->type() == TqSt::kPlanEntityCurve) curves.append(i);
    refresh(curves, 1, params);
}

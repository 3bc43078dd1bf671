// The plan rebuilt from its points of intersection: a new chain of
// tangents, curves, spirals and breaks through the PI records, the groups
// filleted anew or kept, with the locks and numbers of the elements they
// replace.
#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "tqalignmentobjects/tqmtalignment.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/ge/zcgecontext.h"

namespace {

using PlanEditRecords = ZcArray<TqRsAlignmentPlan::PIInfo>;

// Coincidence is judged by the geometry library's global tolerance, not by equal coordinates. The
// builder uses it to decide whether a tangent is needed between the chain's end and the next
// element.
bool planEditSame(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    return a.isEqualTo(b, ZcGeContext::gTol);
}

// An absent source, or one that is no tangent, leaves `to` as it was made, so callers can pass the
// result of old() without looking at it. The const_cast is there for asTangent(); the old element
// is only read.
void planEditCopyLocks(TqRsPlanEntityTangent& to, const TqRsPlanEntity* from) {
    const TqRsPlanEntityTangent* old =
        from ? const_cast<TqRsPlanEntity*>(from)->asTangent() : nullptr;
    if (!old) return;
    to.setBlockDirection(old->blockDirection());
    to.setBlockLength(old->blockLength());
    to.setNumber(old->number());
}

// Carries the radius and angle locks and the addToPrevPI flag as well as the length lock. The
// geometry stays that of the new curve: locks, flag and number are taken over, not the values they
// lock.
void planEditCopyLocks(TqRsPlanEntityCurve& to, const TqRsPlanEntity* from) {
    const TqRsPlanEntityCurve* old = from ? const_cast<TqRsPlanEntity*>(from)->asCurve() : nullptr;
    if (!old) return;
    to.setAddToPrevPI(old->addToPrevPI());
    to.setBlockAngle(old->blockAngle());
    to.setBlockLength(old->blockLength());
    to.setBlockRadius(old->blockRadius());
    to.setNumber(old->number());
}

void planEditCopyLocks(TqRsPlanEntitySpiral& to, const TqRsPlanEntity* from) {
    const TqRsPlanEntitySpiral* old =
        from ? const_cast<TqRsPlanEntity*>(from)->asSpiral() : nullptr;
    if (!old) return;
    to.setAddToPrevPI(old->addToPrevPI());
    to.setBlockLength(old->blockLength());
    to.setNumber(old->number());
}

// The new chain with what it takes from the old one.
class PlanEditBuilder {
public:
    // The new plan starts as a copy of the old one and is then emptied, so it is not a default
    // plan but one derived from the old. The old plan and the records are held by reference and
    // must outlive the builder unchanged.
    PlanEditBuilder(const TqRsAlignmentPlan& old, const PlanEditRecords& records, bool countFree)
        : m_old(old), m_records(records), m_countFree(countFree), m_plan(old) {
        m_plan.removeAll();
    }

    TqRsAlignmentPlan& plan() { return m_plan; }

    // Record 0 gives the start point and the last record the end point; those between add elements
    // in order, each from where the chain then ends. With 4 records that is record(1), record(2),
    // then close() on record 3. The first step to return 0 stops the build, and the half-made plan
    // must then be dropped.
    int build() {
        const int n = m_records.length();
        if (n < 2) return 0;
        for (int j = 1; j <= n - 2; ++j)
            if (!record(j)) return 0;
        return close(m_records[n - 1]);
    }

private:
    // An index outside the old plan gives null, so callers may ask for the element before the
    // first or after the last without a check of their own.
    const TqRsPlanEntity* old(int index) const {
        return index >= 0 && index < m_old.count() ? m_old.at(index) : nullptr;
    }
    bool oldIsTangent(int index) const {
        const TqRsPlanEntity* e = old(index);
        return e && e->type() == TqSt::kPlanEntityTangent;
    }
    // Before the first element is appended the chain ends at record 0. That is how the start point
    // enters the plan, as record 0 makes no element itself.
    ZcGePoint2d end() const {
        return m_plan.count() > 0 ? m_plan.endPoint() : m_records[0].piPoint;
    }
    // The PI the corner at record j turns towards: junctions are passed.
    ZcGePoint2d nextCorner(int j) const {
        for (int k = j + 1; k < m_records.length(); ++k)
            if (m_records[k].type != TqSt::kPICurveJoint) return m_records[k].piPoint;
        return m_records[m_records.length() - 1].piPoint;
    }
    // The plan owns an element from the moment append() accepts it; a refused one is deleted here.
    // Callers therefore give up their pointer in either case and must not delete it afterwards.
    bool take(TqRsPlanEntity* element) {
        std::unique_ptr<TqRsPlanEntity> owned(element);
        if (!m_plan.append(element)) return false;
        owned.release();
        return true;
    }
    // The start is taken from end(), so the tangent joins the chain without a gap whatever the
    // records before it produced.
    bool appendTangent(const ZcGePoint2d& to, const TqRsPlanEntity* locksFrom) {
        auto* tangent = new TqRsPlanEntityTangent(end(), to);
        planEditCopyLocks(*tangent, locksFrom);
        return take(tangent);
    }

    // Returns 1 when the record is dealt with, even if it added nothing, and 0 when the rebuild
    // must stop. The curve flag is tested before the type, so a record with isCurvePI set is
    // filleted whatever its type says.
    int record(int j) {
        const TqRsAlignmentPlan::PIInfo& r = m_records[j];
        if (r.isCurvePI) return filleted(j);
        switch (r.type) {
            case TqSt::kPITangents:
                return appendTangent(r.piPoint, old(r.startIndex)) ? 1 : 0;
            case TqSt::kPIBreak:
                return broken(j);
            case TqSt::kPICompound: {
                const TqRsPlanEntity* single = old(r.startIndex);
                // A group of one old curve is fitted again through loneCurve() unless its radius
                // is exactly -1e20. That case, and groups of several elements, go to kept(), which
                // copies the old geometry.
                if (r.startIndex == r.endIndex && single &&
                    single->type() == TqSt::kPlanEntityCurve && r.radius != -1e20)
                    return loneCurve(j);
                return kept(j);
            }
            default:
                return 1;
        }
    }

    // Fits spirals and curve between the line from the chain's end to the PI and the line from the
    // PI to the next corner, puts a tangent before them if they start further on, and appends the
    // pieces in the order of travel.
    int filleted(int j) {
        TqRsAlignmentPlan::PIInfo r = m_records[j];
        const ZcGePoint2d s = end();
        ZcGeLineSeg2d in(s, r.piPoint), out(r.piPoint, nextCorner(j));
        TqRsPlanEntitySpiral* inSpiral = nullptr;
        TqRsPlanEntityCurve* curve = nullptr;
        TqRsPlanEntitySpiral* outSpiral = nullptr;
        if (!TqMtAlignment::filletVertex(in, out, r, inSpiral, curve, outSpiral)) return 0;
        // Ownership is taken at once so that each return below frees the pieces. The raw pointers
        // stay usable for the locks until the pieces go to the plan.
        std::unique_ptr<TqRsPlanEntity> a(inSpiral), b(curve), c(outSpiral);
        const TqRsPlanEntity* firstNew =
            inSpiral ? static_cast<TqRsPlanEntity*>(inSpiral) : static_cast<TqRsPlanEntity*>(curve);
        // With neither an incoming spiral nor a curve there is nothing to place: the record counts
        // as done and the next element runs on from the same point.
        if (!firstNew) return 1;
        const ZcGePoint2d f = firstNew->startPoint(0);
        const int first = r.startIndex, last = r.endIndex;
        std::unique_ptr<TqRsPlanEntityTangent> tangent;
        if (planEditSame(s, f)) {
            // The fillet begins right at the chain's end, so no tangent stands before it. With a
            // fixed element count this is accepted only for a group that opened the old plan.
            if (first > 0 && !m_countFree) return 0;
        } else {
            tangent = std::make_unique<TqRsPlanEntityTangent>(s, f);
            if (first > 0 && oldIsTangent(first - 1)) planEditCopyLocks(*tangent, old(first - 1));
        }
        // The locks go over before the pieces are handed on, while the three raw pointers are
        // still owned here.
        carryGroupLocks(first, last, inSpiral, curve, outSpiral);
        if (tangent && !take(tangent.release())) return 0;
        // The order of this list is the order in the chain: incoming spiral, curve, outgoing
        // spiral. If one is refused, take() deletes it and the unique_ptrs free the rest.
        for (std::unique_ptr<TqRsPlanEntity>* piece : {&a, &b, &c})
            if (*piece && !take(piece->release())) return 0;
        return 1;
    }

    // Old element `index` hands its locks to the new spiral when both are
    // spirals, else to the new curve when both are curves.
    void carryTo(int index, TqRsPlanEntitySpiral* spiral, TqRsPlanEntityCurve* curve) {
        const TqRsPlanEntity* e = old(index);
        if (!e) return;
        if (spiral && e->type() == TqSt::kPlanEntitySpiral)
            planEditCopyLocks(*spiral, e);
        else if (curve && e->type() == TqSt::kPlanEntityCurve)
            planEditCopyLocks(*curve, e);
    }
    // Matches old elements to new ones by place and kind. An old spiral, curve, spiral at 4 to 6
    // gives 4 to the incoming spiral, 5 to the curve and 6 to the outgoing spiral. An old curve,
    // spiral at 4 to 5 gives 4 to the curve and 5 to the outgoing spiral.
    void carryGroupLocks(int first, int last, TqRsPlanEntitySpiral* inSpiral,
                         TqRsPlanEntityCurve* curve, TqRsPlanEntitySpiral* outSpiral) {
        carryTo(first, inSpiral, curve);
        if (last > first) carryTo(first + 1, outSpiral, curve);
        if (last - first == 2) {
            const TqRsPlanEntity* e = old(last);
            if (outSpiral && e && e->type() == TqSt::kPlanEntitySpiral)
                planEditCopyLocks(*outSpiral, e);
        }
    }

    // Replaces an old pair, the tangent at startIndex and the break after it. The chain's end is
    // read before the tangent is appended, because afterwards it is the break point itself and the
    // incoming direction would be lost.
    int broken(int j) {
        const TqRsAlignmentPlan::PIInfo& r = m_records[j];
        const ZcGePoint2d s = end();
        if (!appendTangent(r.piPoint, old(r.startIndex))) return 0;
        const ZcGePoint2d next = j + 1 < m_records.length() ? m_records[j + 1].piPoint : r.piPoint;
        // The break holds the directions before and after it. From (0,0) to a break at (10,0) with
        // the next record at (10,5) they are 0 and pi/2. The next record is taken as it comes,
        // junctions included, unlike in nextCorner().
        auto* mark =
            new TqRsPlanEntityBreak(r.piPoint, (r.piPoint - s).angle(), (next - r.piPoint).angle());
        if (const TqRsPlanEntity* e = old(r.startIndex + 1)) mark->setNumber(e->number());
        return take(mark) ? 1 : 0;
    }

    // Fits the arc as filleted() does but appends no spirals: any that are made are freed by `a`
    // and `c`. A missing arc is a failure here, not an empty corner.
    int loneCurve(int j) {
        TqRsAlignmentPlan::PIInfo r = m_records[j];
        const ZcGePoint2d s = end();
        ZcGeLineSeg2d in(s, r.piPoint), out(r.piPoint, nextCorner(j));
        TqRsPlanEntitySpiral* inSpiral = nullptr;
        TqRsPlanEntityCurve* curve = nullptr;
        TqRsPlanEntitySpiral* outSpiral = nullptr;
        const int ok = TqMtAlignment::filletVertex(in, out, r, inSpiral, curve, outSpiral);
        std::unique_ptr<TqRsPlanEntity> a(inSpiral), c(outSpiral);
        std::unique_ptr<TqRsPlanEntityCurve> arc(curve);
        if (!ok || !arc) return 0;
        const int first = r.startIndex;
        const ZcGePoint2d k = arc->startPoint(0);
        std::unique_ptr<TqRsPlanEntityTangent> tangent;
        // With a fixed element count a tangent must stand before the new arc exactly when one
        // stood before the old curve. For an old curve at index 1 after a tangent at 0, an arc
        // that now starts at the chain's end would lose that tangent, so the rebuild is refused.
        if (!planEditSame(s, k)) {
            if (first == 0 && !m_countFree) return 0;
            if (first > 0 && !oldIsTangent(first - 1) && !m_countFree) return 0;
            tangent = std::make_unique<TqRsPlanEntityTangent>(s, k);
            if (first > 0 && oldIsTangent(first - 1)) planEditCopyLocks(*tangent, old(first - 1));
        } else if (first > 0 && oldIsTangent(first - 1) && !m_countFree) {
            return 0;
        }
        planEditCopyLocks(*arc, old(first));
        if (tangent && !take(tangent.release())) return 0;
        return take(arc.release()) ? 1 : 0;
    }

    // Copies the old elements of the group where they lie and redraws just the tangent leading up
    // to them, from the chain's end to the start of the first one copied.
    int kept(int j) {
        const TqRsAlignmentPlan::PIInfo& r = m_records[j];
        int first = r.startIndex;
        const int last = r.endIndex;
        const TqRsPlanEntity* head = old(first);
        if (!head) return 1;
        // In a split group whose first element does not start at the record's own start point,
        // that element is left out. If it was the only one, the record adds nothing.
        if (r.isSplit && !planEditSame(head->startPoint(0), r.startPoint)) {
            if (first == last) return 1;
            ++first;
            head = old(first);
            if (!head) return 1;
        }
        const ZcGePoint2d s = end();
        const ZcGePoint2d t = head->startPoint(0);
        if (first > 0 && oldIsTangent(first - 1)) {
            if (planEditSame(s, t) && !m_countFree) return 0;
            if (!appendTangent(t, old(first - 1))) return 0;
        } else if (first > 0 && j > 0 && m_records[j - 1].type == TqSt::kPICurveJoint &&
                   !planEditSame(s, t)) {
            // The gap after a junction had no tangent in the old plan, so the one that bridges it
            // has no locks or number to take over.
            if (!appendTangent(t, nullptr)) return 0;
        }
        for (int i = first; i <= last; ++i) {
            const TqRsPlanEntity* e = old(i);
            if (!e) break;
            TqRsPlanEntity* copy = e->clone();
            // The number is set from the old element explicitly, so keeping it does not depend on
            // what clone() copies.
            copy->setNumber(e->number());
            if (!take(copy)) return 0;
        }
        return 1;
    }

    // Brings the chain to the last record's point. A chain already there is complete unless it
    // ends in a break, which gets a tangent from that point to itself so that the break is not the
    // last element.
    int close(const TqRsAlignmentPlan::PIInfo& l) {
        const TqRsPlanEntity* oldLast = m_old.count() > 0 ? m_old.last() : nullptr;
        const bool oldEndsTangent = oldLast && oldLast->type() == TqSt::kPlanEntityTangent;
        if (m_plan.count() > 0 && planEditSame(m_plan.endPoint(), l.piPoint)) {
            if (m_plan.last()->type() != TqSt::kPlanEntityBreak) return 1;
            return appendTangent(m_plan.endPoint(), oldEndsTangent ? oldLast : nullptr) ? 1 : 0;
        }
        // A closing tangent where the old plan did not end in one would change the element kinds,
        // so it needs a style that lets the count vary.
        if (!oldEndsTangent && !m_countFree) return 0;
        return appendTangent(l.piPoint, oldEndsTangent ? oldLast : nullptr) ? 1 : 0;
    }

    const TqRsAlignmentPlan& m_old;
    const PlanEditRecords& m_records;
    const bool m_countFree;
    TqRsAlignmentPlan m_plan;
};

}  // namespace

// Returns 1 when the plan was replaced. On 0 the alignment keeps its old plan, since the new one
// is built apart and assigned only when complete.
int TqDbAlignment::calculatePlan(const ZcArray<TqRsAlignmentPlan::PIInfo>& records) {
    assertWriteEnabled();
    bool countFree = false;
    {
        // Without its style the alignment cannot tell whether elements may
        // come and go: nothing is rebuilt.
        TqDbAlignmentStyle* alignmentStyle = style();
        if (!alignmentStyle) return 0;
        countFree = alignmentStyle->enableEntCountChanging();
        alignmentStyle->close();
    }
    // The builder reads m_plan by reference for the old elements, so m_plan must not change before
    // build() is through.
    PlanEditBuilder builder(m_plan, records, countFree);
    if (!builder.build()) return 0;
    m_plan = builder.plan();
    m_plan.setOwnerDbObject(this);
    return 1;
}

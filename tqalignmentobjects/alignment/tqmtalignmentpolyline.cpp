// The working plan as a lightweight polyline and back: curve groups between
// straights are vertices at their points of intersection, described by
// smoothing records and filleted again on the way back; what cannot be put
// so is written element by element (arcs by bulges, clothoids as chords
// with a spiral record); breaks are break records.
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "tqalignmentobjects/tqmtalignment.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

constexpr double kMtPolylineTwoPi = 2.0 * std::numbers::pi;

bool mtPolylineIsTangent(const TqRsPlanEntity* e) {
    return e->type() == TqSt::kPlanEntityTangent;
}

bool mtPolylineIsCurved(const TqRsPlanEntity* e) {
    return e->type() == TqSt::kPlanEntityCurve || e->type() == TqSt::kPlanEntitySpiral;
}

// The turning of a curve or a clothoid; nothing for other kinds.
double mtPolylineTurn(TqRsPlanEntity* e) {
    // Length over radius is the turning in radians: 157.08 over 100 gives 1.5708, a quarter turn.
    // The magnitude is taken because the radius may carry a sign for the side.
    if (TqRsPlanEntityCurve* curve = e->asCurve())
        return std::fabs(curve->length() / curve->radius());
    if (TqRsPlanEntitySpiral* spiral = e->asSpiral()) return spiral->angle();
    return 0.0;
}

// A sum of turnings brought below a full turn, as the PI walk counts it.
double mtPolylineReduced(double sum) {
    while (sum > kMtPolylineTwoPi) sum -= kMtPolylineTwoPi;
    // A sum of 6.5 comes out as about 0.217, so a group that winds past a full turn is judged by
    // what remains. Exactly one full turn is left as it is.
    return sum;
}

ZcGeVector2d mtPolylineHeading(double direction) {
    return ZcGeVector2d(std::cos(direction), std::sin(direction));
}

// Where the two lines meet; `fallback` when they are parallel.
ZcGePoint2d mtPolylineCross(const ZcGeLine2d& first, const ZcGeLine2d& second,
                            const ZcGePoint2d& fallback) {
    ZcGePoint2d cross;
    return first.intersectWith(second, cross, ZcGeContext::gTol) ? cross : fallback;
}

}  // namespace

// Walks the joints between neighbouring elements. A straight followed smoothly by a curved element
// opens a group, and the next smooth passage from a curved element to a straight closes it and
// reports it. A plan of fewer than two elements has no joint and adds nothing.
void TqMtAlignment::getPIs(ZcGePoint2dArray& starts, ZcGePoint2dArray& pis, ZcGePoint2dArray& ends,
                           ZcArray<int>* inIndexes, ZcArray<int>* outIndexes) const {
    ZcGeTol directionTol;
    directionTol.setEqualPoint(1e-6);
    auto add = [&](const ZcGePoint2d& s, const ZcGePoint2d& p, const ZcGePoint2d& e, int in,
                   int out) {
        starts.append(s);
        pis.append(p);
        ends.append(e);
        if (inIndexes) inIndexes->append(in);
        if (outIndexes) outIndexes->append(out);
    };
    bool open = false;
    int t = -1;
    ZcGePoint2d groupStart;
    for (int k = 0; k + 1 < m_plan.count(); ++k) {
        TqRsPlanEntity* e = m_plan.at(k);
        TqRsPlanEntity* next = m_plan.at(k + 1);
        const bool smooth = isEqual(e->endDirection(), next->startDirection(), directionTol);
        // A change of direction at any joint ends the open group, so a group with a kink inside
        // gives no entry at its closing joint.
        if (!smooth) open = false;
        if (mtPolylineIsTangent(e) && mtPolylineIsTangent(next)) {
            add(e->endPoint(), e->endPoint(), e->endPoint(), k, k + 1);
        } else if (mtPolylineIsTangent(e) && mtPolylineIsCurved(next) && smooth) {
            open = true;
            t = k;
            groupStart = e->endPoint();
        } else if (mtPolylineIsCurved(e) && mtPolylineIsTangent(next) && open && smooth) {
            double sum = 0.0;
            for (int j = t + 1; j <= k; ++j) sum += mtPolylineTurn(m_plan.at(j));
            // Below half a turn the group gets one PI where the two straights, extended, meet.
            // From half a turn on that crossing no longer lies ahead of the first straight, so the
            // joints are reported instead.
            if (mtPolylineReduced(sum) < std::numbers::pi) {
                const TqRsPlanEntity* in = m_plan.at(t);
                const ZcGeLine2d before(in->startPoint(), in->endPoint());
                const ZcGeLine2d after(next->startPoint(), next->endPoint());
                add(groupStart, mtPolylineCross(before, after, groupStart), e->endPoint(), t,
                    k + 1);
            } else {
                // With the straight at 2 and one curve at 3, this gives the ends of both with the
                // index pairs (2, 3) and (3, 4).
                for (int j = t; j <= k; ++j) {
                    const ZcGePoint2d end = m_plan.at(j)->endPoint();
                    add(end, end, end, j, j + 1);
                }
            }
            open = false;
        }
    }
}

void TqMtAlignment::getPolyline(ZcDbPolyline*& polyline) {
    auto* made = new ZcDbPolyline();
    polyline = made;
    auto addVertex = [made](const ZcGePoint2d& point, double bulge) {
        made->addVertexAt(made->numVerts(), point, bulge, -1.0, -1.0, 0);
    };
    // Read before addVertex, this is the index the next vertex will get. The records rely on it,
    // so each takes its index before its vertex is added.
    auto vertexCount = [made] { return static_cast<std::int32_t>(made->numVerts()); };

    // A group that cannot be one PI vertex: arcs by their bulges, clothoids
    // as chords with their records.
    auto writeElements = [&](int first, int size) {
        // Each arc or clothoid writes just its start. Its end comes from the vertex added next,
        // which is the following element's start or the closing vertex of the polyline.
        for (int j = first; j < first + size; ++j) {
            TqRsPlanEntity* e = m_plan.at(j);
            if (TqRsPlanEntityCurve* curve = e->asCurve()) {
                addVertex(curve->startPoint(), curve->bulge());
            } else if (TqRsPlanEntitySpiral* spiral = e->asSpiral()) {
                SegmentSpiral record;
                record.vertex = vertexCount();
                addVertex(spiral->startPoint(), 0.0);
                record.basePoint = spiral->basePoint();
                record.startRadius = spiral->startRadius();
                record.endRadius = spiral->endRadius();
                record.baseLength = spiral->baseLength();
                record.offset = spiral->offset();
                // Stored relative to the chord so that setPolyline can add the chord's direction
                // back: a start angle of 0.42 on a chord at 0.5 is kept as -0.08. If the polyline
                // is turned in between, the clothoid turns with it.
                record.startAngle =
                    spiral->startAngle() - (spiral->endPoint() - spiral->startPoint()).angle();
                m_spirals.append(record);
            }
        }
    };
    // The group as one vertex at its PI, when it is tangent-continuous with
    // the straights around it, of a known pattern and turns by less than
    // half a revolution.
    auto replaceGroup = [&](int f, const std::vector<TqSt::PlanEntityType>& kinds) {
        const int n = static_cast<int>(kinds.size());
        // The group needs an element on both sides: three elements starting at index 1 need a plan
        // of at least five. The loop below then checks all joints, four in that case.
        if (f <= 0 || f + n >= m_plan.count()) return false;
        for (int j = f - 1; j < f + n; ++j)
            if (!isEqual(m_plan.at(j)->endDirection(), m_plan.at(j + 1)->startDirection(),
                         ZcGeContext::gTol))
                return false;
        double sum = 0.0;
        for (int j = f; j < f + n; ++j) sum += mtPolylineTurn(m_plan.at(j));
        // Written as a negated less-than so that a turning that is not a number is refused too.
        if (!(mtPolylineReduced(sum) < std::numbers::pi)) return false;
        VertexSmooth record;
        record.vertex = vertexCount();
        record.bBreak = 0;
        ZcGePoint2d pi;
        if (n == 1 && kinds[0] == TqSt::kPlanEntityCurve) {
            TqRsPlanEntityCurve* curve = m_plan.at(f)->asCurve();
            record.curveRadius = curve->radius();
            record.useCurve = 1;
            record.indexCurve = f;
            pi = curve->intersection();
        } else if ((n == 2 && kinds[0] == TqSt::kPlanEntitySpiral &&
                    kinds[1] == TqSt::kPlanEntitySpiral) ||
                   (n == 3 && kinds[0] == TqSt::kPlanEntitySpiral &&
                    kinds[1] == TqSt::kPlanEntityCurve && kinds[2] == TqSt::kPlanEntitySpiral)) {
            TqRsPlanEntitySpiral* in = m_plan.at(f)->asSpiral();
            TqRsPlanEntitySpiral* out = m_plan.at(f + n - 1)->asSpiral();
            record.inSpiralLength = in->baseLength();
            record.outSpiralLength = out->baseLength();
            record.indexInSpiral = f;
            record.indexOutSpiral = f + n - 1;
            if (n == 3) {
                record.curveRadius = m_plan.at(f + 1)->asCurve()->radius();
                record.useCurve = 1;
                record.indexCurve = f + 1;
            } else {
                // For a pair this radius does not shape the way back: filletVertex builds the pair
                // from the two lengths, as long as they are not both zero.
                record.curveRadius = in->endRadius();
                record.useCurve = 0;
            }
            const ZcGeLine2d before(in->startPoint(), mtPolylineHeading(in->startDirection()));
            const ZcGeLine2d after(out->endPoint(), mtPolylineHeading(out->endDirection()));
            pi = mtPolylineCross(before, after, in->startPoint());
        } else {
            return false;
        }
        m_vertexes.append(record);
        addVertex(pi, 0.0);
        return true;
    };

    std::vector<TqSt::PlanEntityType> group;
    int f = -1;
    bool skip = false;
    // A plan of straight, curve, straight becomes three vertices: the first start, the PI with a
    // record for vertex 1, and the end of the last straight.
    for (int k = 0; k < m_plan.count(); ++k) {
        TqRsPlanEntity* e = m_plan.at(k);
        if (!mtPolylineIsTangent(e)) {
            if (group.empty()) f = k;
            group.push_back(e->type());
        } else if (!skip) {
            addVertex(e->startPoint(), 0.0);
        }
        // Set after a group became a vertex, skip holds for the one straight that follows. Its
        // start is a tangent point, which the fillet in setPolyline finds again, so writing it
        // would add an extra vertex.
        skip = false;
        if (k + 1 >= m_plan.count()) continue;
        const TqRsPlanEntity* next = m_plan.at(k + 1);
        if (mtPolylineIsTangent(e) && next->type() == TqSt::kPlanEntityBreak) {
            // The break point will be the start of the straight after it.
            VertexSmooth record;
            record.vertex = vertexCount();
            record.bBreak = 1;
            m_vertexes.append(record);
        } else if (!mtPolylineIsTangent(e) && mtPolylineIsTangent(next)) {
            if (replaceGroup(f, group))
                skip = true;
            else
                writeElements(f, static_cast<int>(group.size()));
            group.clear();
        }
    }
    // A group at the end of the plan never met a closing straight, so it is still waiting here.
    if (!group.empty()) writeElements(f, static_cast<int>(group.size()));
    if (m_plan.count() > 0) addVertex(m_plan.last()->endPoint(), 0.0);
}

// Handles segment i from vertex i to e = i + 1. A smoothing record is looked up by the segment's
// end and a spiral record by its start, and the first record found for a vertex counts.
int TqMtAlignment::setPolyline(const ZcDbPolyline* polyline) {
    const int count = polyline ? static_cast<int>(polyline->numVerts()) : 0;
    // A vertex that is not a finite point (or a bulge that is not a finite
    // number) makes no plan: it is refused and the plan stays as it was.
    for (int i = 0; i < count; ++i) {
        ZcGePoint3d point;
        double bulge = 0.0;
        polyline->getPointAt(static_cast<unsigned int>(i), point);
        polyline->getBulgeAt(static_cast<unsigned int>(i), bulge);
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(bulge)) return 0;
    }
    m_plan.removeAll();
    // Null, empty and one-vertex polylines have no segment; they count as success with an empty
    // plan.
    if (count < 2) return 1;
    auto vertex = [polyline](int index) {
        ZcGePoint3d point;
        polyline->getPointAt(static_cast<unsigned int>(index), point);
        return ZcGePoint2d(point.x, point.y);
    };
    // A refused element is not the plan's: it goes, and so does the plan.
    auto append = [this](TqRsPlanEntity* element) {
        // A null element is accepted as nothing to do, which lets the pieces a fillet did not make
        // and a segment already in the plan pass through.
        if (!element) return true;
        if (m_plan.append(element)) return true;
        delete element;
        m_plan.removeAll();
        return false;
    };
    // The last filleted vertex. The segment leaving it is already in the plan, as that fillet's
    // outgoing straight.
    int a = -1;
    for (int i = 0; i + 1 < count; ++i) {
        const int e = i + 1;
        const VertexSmooth* smooth = nullptr;
        for (int r = 0; r < m_vertexes.length() && !smooth; ++r)
            if (m_vertexes[r].vertex == e) smooth = &m_vertexes[r];
        if (smooth && !smooth->bBreak) {
            // The last vertex has no outgoing segment to fillet against.
            if (e + 1 >= count) {
                m_plan.removeAll();
                return 0;
            }
            const bool afterFillet = m_plan.count() > 0 && i == a;
            // After a fillet the incoming leg begins at the previous group's end, not at the
            // polyline vertex, so the next group has just the remaining length: 70 if 30 of 100
            // are used.
            ZcGeLineSeg2d in(afterFillet ? m_plan.last()->startPoint() : vertex(e - 1), vertex(e));
            ZcGeLineSeg2d out(vertex(e), vertex(e + 1));
            // These must start as null, because filletVertex leaves the pointers of missing pieces
            // untouched.
            TqRsPlanEntitySpiral* inSpiral = nullptr;
            TqRsPlanEntityCurve* curve = nullptr;
            TqRsPlanEntitySpiral* outSpiral = nullptr;
            if (!filletVertex(in, out, *smooth, inSpiral, curve, outSpiral)) {
                m_plan.removeAll();
                return 0;
            }
            // The straight the last fillet left is replaced by the trimmed one.
            if (afterFillet) m_plan.removeLast();
            // The elements are held in route order, and each is released as it is handed over. If
            // one is refused, the early return frees those still held.
            std::unique_ptr<TqRsPlanEntity> pending[] = {
                std::make_unique<TqRsPlanEntityTangent>(in),
                std::unique_ptr<TqRsPlanEntity>(inSpiral), std::unique_ptr<TqRsPlanEntity>(curve),
                std::unique_ptr<TqRsPlanEntity>(outSpiral),
                std::make_unique<TqRsPlanEntityTangent>(out)};
            for (std::unique_ptr<TqRsPlanEntity>& element : pending)
                if (!append(element.release())) return 0;
            a = e;
            continue;
        }
        double bulge = 0.0;
        polyline->getBulgeAt(static_cast<unsigned int>(i), bulge);
        const SegmentSpiral* spiralRecord = nullptr;
        for (int r = 0; r < m_spirals.length() && !spiralRecord; ++r)
            if (m_spirals[r].vertex == i) spiralRecord = &m_spirals[r];
        TqRsPlanEntity* element = nullptr;
        if (spiralRecord) {
            const ZcGePoint2d base = m_plan.count() > 0 ? m_plan.endPoint() : vertex(i);
            const double chord = (vertex(e) - vertex(i)).angle();
            element = new TqRsPlanEntitySpiral(
                base, spiralRecord->startRadius, chord + spiralRecord->startAngle,
                spiralRecord->endRadius, spiralRecord->baseLength, spiralRecord->offset);
        } else if (bulge != 0.0) {
            ZcGeCircArc2d arc;
            polyline->getArcSegAt(static_cast<unsigned int>(i), arc);
            element = new TqRsPlanEntityCurve(arc);
        } else if (i != a) {
            ZcGeLineSeg2d segment;
            polyline->getLineSegAt(static_cast<unsigned int>(i), segment);
            element = new TqRsPlanEntityTangent(segment);
        }
        if (!append(element)) return 0;
        // A record that reaches this point is a break, since smoothed vertices have left the loop
        // pass above. The break stands at the plan's end; at the last vertex no end angle is set,
        // as no segment follows.
        if (smooth && m_plan.count() > 0) {
            auto* brk = new TqRsPlanEntityBreak(static_cast<ZcDbObject*>(nullptr));
            brk->setPosition(m_plan.endPoint());
            brk->setStartAngle(m_plan.last()->endDirection());
            if (e + 1 < count) brk->setEndAngle((vertex(e + 1) - m_plan.endPoint()).angle());
            if (!append(brk)) return 0;
        }
    }
    return 1;
}

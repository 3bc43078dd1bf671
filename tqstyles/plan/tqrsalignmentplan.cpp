/*
 * Keeps an ordered chain of plan elements and translates between stations along it and points in
 * the plane. The plan owns the elements: takeElement() links each one in, removeAt() and
 * removeAll() delete them. Station questions go through starts(), the running sum of the element
 * lengths, and point questions through boxIndex(), a box tree that picks the elements worth
 * asking; the element then answers in its own local station. Both are built on first use and kept,
 * so a change to the chain or its geometry has to be followed by stationsChanged().
 */
#include "tqstyles/tqrsalignmentplan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqmathematics/tqgeboxtree.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentityswitch.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqutilities/tqutpolyline.h"
#include "zrx/ge/zcgecontext.h"

namespace {
// A new element of a filed kind code; null for a code no kind has.
TqRsPlanEntity* planNewElementOfKind(unsigned kind) {
    switch (kind) {
        case TqSt::kPlanEntityTangent:
            return new TqRsPlanEntityTangent();
        case TqSt::kPlanEntityCurve:
            return new TqRsPlanEntityCurve();
        case TqSt::kPlanEntitySpiral:
            return new TqRsPlanEntitySpiral();
        case TqSt::kPlanEntityBreak:
            return new TqRsPlanEntityBreak();
        case TqSt::kPlanEntitySwitch:
            return new TqRsPlanEntitySwitch();
        default:
            return nullptr;
    }
}

// Offsets and box distances agree to rounding: a box this much (relative to
// the coordinates) farther than the nearest foot is still asked.
constexpr double kPlanBoxRounding = 1e-9;

ZcGeVector2d planUnitAt(double angle) {
    return ZcGeVector2d(std::cos(angle), std::sin(angle));
}
}  // namespace

TqRsAlignmentPlan::TqRsAlignmentPlan(ZcDbObject* pOwner) : TqRsObject(pOwner) {}

TqRsAlignmentPlan::TqRsAlignmentPlan(const TqRsAlignmentPlan& that) : TqRsObject(nullptr) {
    *this = that;
}

TqRsAlignmentPlan& TqRsAlignmentPlan::operator=(const TqRsAlignmentPlan& that) {
    // Clearing first would delete the very elements to be copied.
    if (this == &that) return *this;
    assertWriteEnabled();
    removeAll();
    m_blockStartPoint = that.m_blockStartPoint;
    m_blockStartDirection = that.m_blockStartDirection;
    m_blockEndPoint = that.m_blockEndPoint;
    m_blockEndDirection = that.m_blockEndDirection;
    m_useFullLength = that.m_useFullLength;
    m_useFullLengthExcludeLast = that.m_useFullLengthExcludeLast;
    // Set before the elements are taken, because takeElement() draws from this counter for a copy
    // that arrives with number -1.
    m_lastNumber = that.m_lastNumber;
    for (const TqRsPlanEntity* entity : that.m_entities)
        if (TqRsPlanEntity* copy = entity->clone()) takeElement(copy);
    return *this;
}

TqRsAlignmentPlan::~TqRsAlignmentPlan() {
    removeAll();
}

void TqRsAlignmentPlan::setOwnerDbObject(ZcDbObject* pOwner) {
    TqRsObject::setOwnerDbObject(pOwner);
    for (TqRsPlanEntity* entity : m_entities) entity->setOwnerDbObject(pOwner);
}

int TqRsAlignmentPlan::count() const {
    assertReadEnabled();
    return static_cast<int>(m_entities.size());
}

TqRsPlanEntity* TqRsAlignmentPlan::at(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_entities.size())) return nullptr;
    return m_entities[static_cast<std::size_t>(index)];
}

TqRsPlanEntity* TqRsAlignmentPlan::first() const {
    assertReadEnabled();
    return m_entities.empty() ? nullptr : m_entities.front();
}

TqRsPlanEntity* TqRsAlignmentPlan::last() const {
    assertReadEnabled();
    return m_entities.empty() ? nullptr : m_entities.back();
}

TqRsPlanEntity* TqRsAlignmentPlan::atNumber(int number) const {
    assertReadEnabled();
    // A linear look in element order; if two elements share a number, the earlier one is returned.
    // The number is not the index: it stays with an element when others are removed.
    for (TqRsPlanEntity* entity : m_entities)
        if (entity->number() == number) return entity;
    return nullptr;
}

void TqRsAlignmentPlan::takeElement(TqRsPlanEntity* entity) {
    TqRsPlanEntity* previous = m_entities.empty() ? nullptr : m_entities.back();
    if (previous) previous->m_pNext = entity;
    entity->m_pPrev = previous;
    entity->m_pNext = nullptr;
    entity->m_pPlan = this;
    // -1 marks an element without a number. Despite its name, m_lastNumber holds the next number
    // to give out: at 4, the element gets 4 and the counter moves to 5.
    if (entity->m_number == -1) entity->m_number = m_lastNumber++;
    entity->m_index = static_cast<std::int32_t>(m_entities.size());
    m_entities.push_back(entity);
    stationsChanged();
}

// Ownership passes only with the answer 1; on 0 the element still belongs to the caller. The first
// element may start anywhere, a later one has to begin or end within kAppendTolerance of the
// plan's end.
int TqRsAlignmentPlan::append(TqRsPlanEntity* entity) {
    // An element the plan's reader would refuse is not taken either.
    if (!entity || !entity->isFinite()) return 0;
    if (!m_entities.empty()) {
        const ZcGePoint2d end = m_entities.back()->endPoint(0);
        if (end.distanceTo(entity->startPoint(0)) > kAppendTolerance) {
            // The element may run the other way round: with the plan ending at (10, 0) and an
            // element from (20, 0) to (10, 0), the distance is 10 before the flip and 0 after it.
            // A gap within the tolerance is accepted, not closed.
            entity->flip();
            if (end.distanceTo(entity->startPoint(0)) > kAppendTolerance) return 0;
        }
    }
    takeElement(entity);
    return 1;
}

void TqRsAlignmentPlan::relink() {
    for (std::size_t i = 0; i < m_entities.size(); ++i) {
        m_entities[i]->m_pPrev = i > 0 ? m_entities[i - 1] : nullptr;
        m_entities[i]->m_pNext = i + 1 < m_entities.size() ? m_entities[i + 1] : nullptr;
        m_entities[i]->m_index = static_cast<std::int32_t>(i);
    }
}

// An index out of range does nothing. Later elements move down one index while their numbers stay:
// removing index 1 of four turns indexes 2 and 3 into 1 and 2.
void TqRsAlignmentPlan::removeAt(int index) {
    if (index < 0 || index >= static_cast<int>(m_entities.size())) return;
    assertWriteEnabled();
    const auto position = m_entities.begin() + index;
    TqRsPlanEntity* gone = *position;
    m_entities.erase(position);
    gone->m_pPlan = nullptr;
    delete gone;
    relink();
    stationsChanged();
}

void TqRsAlignmentPlan::removeFirst() {
    if (!m_entities.empty()) removeAt(0);
}

void TqRsAlignmentPlan::removeLast() {
    if (!m_entities.empty()) removeAt(static_cast<int>(m_entities.size()) - 1);
}

void TqRsAlignmentPlan::removeAll() {
    // Last first: the most recent blocks go back to the allocator first.
    for (auto it = m_entities.rbegin(); it != m_entities.rend(); ++it) {
        (*it)->m_pPlan = nullptr;
        delete *it;
    }
    m_entities.clear();
    m_entities.shrink_to_fit();
    stationsChanged();
}

const std::vector<double>& TqRsAlignmentPlan::starts() const {
    if (!m_stationsValid) {
        // One entry more than there are elements: entry i is where element i begins, and the last
        // is the total length. Lengths 100, 50 and 80 give 0, 100, 150, 230. An empty plan gives
        // the single entry 0, which is why back() needs no check.
        m_starts.assign(m_entities.size() + 1, 0.0);
        double s = 0;
        for (std::size_t i = 0; i < m_entities.size(); ++i) {
            s += m_entities[i]->length(0);
            m_starts[i + 1] = s;
        }
        m_stationsValid = true;
    }
    return m_starts;
}

double TqRsAlignmentPlan::startStation() const {
    assertReadEnabled();
    return 0;
}

double TqRsAlignmentPlan::endStation() const {
    assertReadEnabled();
    return starts().back();
}

double TqRsAlignmentPlan::length() const {
    return std::fabs(endStation() - startStation());
}

ZcGePoint2d TqRsAlignmentPlan::startPoint() const {
    assertReadEnabled();
    return m_entities.empty() ? TqRsPlanEntity::unsetPoint() : m_entities.front()->startPoint(0);
}

ZcGePoint2d TqRsAlignmentPlan::endPoint() const {
    assertReadEnabled();
    return m_entities.empty() ? TqRsPlanEntity::unsetPoint() : m_entities.back()->endPoint(0);
}

double TqRsAlignmentPlan::startDirection() const {
    assertReadEnabled();
    return m_entities.empty() ? TqRsPlanEntity::kUnsetValue : m_entities.front()->startDirection(0);
}

double TqRsAlignmentPlan::endDirection() const {
    assertReadEnabled();
    return m_entities.empty() ? TqRsPlanEntity::kUnsetValue : m_entities.back()->endDirection(0);
}

// The boxes of the elements that have a foot to give, in a box tree whose
// items are those elements in element order.
class tqstyles::PlanBoxIndex {
public:
    TqGeBoxTree tree;
    std::vector<std::size_t> elements;  // the element of each item
};

const tqstyles::PlanBoxIndex& TqRsAlignmentPlan::boxIndex() const {
    if (m_boxIndex) return *m_boxIndex;
    constexpr int kBoxSamples = 32;
    auto index = std::make_shared<tqstyles::PlanBoxIndex>();
    std::vector<TqGeBoxTree::Box> boxes;
    for (std::size_t i = 0; i < m_entities.size(); ++i) {
        const TqRsPlanEntity* e = m_entities[i];
        const TqSt::PlanEntityType kind = e->type();
        // Breaks and switches have no foot to give.
        if (kind != TqSt::kPlanEntityTangent && kind != TqSt::kPlanEntityCurve &&
            kind != TqSt::kPlanEntitySpiral)
            continue;
        TqGeBoxTree::Box box;
        const double length = e->length(0);
        const int samples = kind == TqSt::kPlanEntityTangent ? 1 : kBoxSamples;
        bool first = true, unknown = false;
        for (int k = 0; k <= samples; ++k) {
            const ZcGePoint2d p = k == 0         ? e->startPoint(0)
                                  : k == samples ? e->endPoint(0)
                                                 : e->pointLocation(length * k / samples, 0);
            if (TqRsPlanEntity::isUnset(p) || !std::isfinite(p.x) || !std::isfinite(p.y)) {
                unknown = true;
                break;
            }
            if (first) {
                box.minX = box.maxX = p.x;
                box.minY = box.maxY = p.y;
                first = false;
            }
            box.minX = std::min(box.minX, p.x);
            box.maxX = std::max(box.maxX, p.x);
            box.minY = std::min(box.minY, p.y);
            box.maxY = std::max(box.maxY, p.y);
        }
        // Between two samples a curve stays within half their arc length
        // of one of them.
        const double grow = kind == TqSt::kPlanEntityTangent ? 0.0 : length / (2.0 * samples);
        // A curve 320 long is sampled at steps of 10, so its box grows by 5 on each side.
        box = box.grown(grow);
        // An element whose extent is unknown gets a box that is no number:
        // the tree asks it on every question.
        if (unknown) {
            const double none = std::numeric_limits<double>::quiet_NaN();
            box = {none, none, none, none};
        }
        // Skipped elements make item and element numbers differ: tangent, break, curve gives {0,
        // 2}, so item 1 of the tree is element 2.
        index->elements.push_back(i);
        boxes.push_back(box);
    }
    index->tree = TqGeBoxTree(std::move(boxes));
    m_boxIndex = std::move(index);
    return *m_boxIndex;
}

ZcGePoint2d TqRsAlignmentPlan::stationOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    // A point near a joint has a foot on both elements: the nearer one wins,
    // the earlier one on a tie, as a look along the elements in their order
    // keeping the first strictly nearer foot finds (a foot at no offset
    // that is a number wins only as the first of all). Only elements whose
    // box is no farther than the nearest foot can win: the walk ends past
    // the first box beyond it.
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    const std::vector<double>& s = starts();
    const tqstyles::PlanBoxIndex& index = boxIndex();
    // The slack grows with the distance from the origin, as rounding does: at (300000, 400000) it
    // is 0.0005, near the origin 1e-9. Without it, rounding could pass over a box whose element
    // holds an equal or nearer foot.
    const double margin = kPlanBoxRounding * std::max(1.0, std::hypot(point.x, point.y));
    double limit = std::numeric_limits<double>::infinity();
    double nearest = limit;
    std::size_t found = none, first = none;
    ZcGePoint2d foot, firstFoot;
    index.tree.nearestFirst(point.x, point.y, limit, [&](int item, double) {
        const std::size_t i = index.elements[static_cast<std::size_t>(item)];
        const ZcGePoint2d local = m_entities[i]->stationOffset(point);
        if (TqRsPlanEntity::isUnset(local)) return;
        if (i < first) {
            first = i;
            firstFoot = local;
        }
        const double offset = std::fabs(local.y);
        // Elements arrive by box distance, not in chain order, so an equal offset needs the index
        // comparison to keep the earlier element. As `found` starts at the largest index value,
        // this also lets in a first foot whose offset is infinite.
        if (offset < nearest || (offset == nearest && i < found)) {
            nearest = offset;
            found = i;
            foot = local;
            limit = nearest + margin;
        }
    });
    // NaN fails both comparisons in the callback, so a foot with such an offset can only be chosen
    // here.
    if (first != none && std::isnan(firstFoot.y)) {
        found = first;
        foot = firstFoot;
    }
    // The foot's x is local to its element: 30 along an element that starts at 100, with offset
    // -2, becomes (130, -2).
    return found == none ? TqRsPlanEntity::unsetPoint() : ZcGePoint2d(s[found] + foot.x, foot.y);
}

// Asks only the elements `from` to `to`, both included and cut to the valid range, without the box
// tree. The strict comparison keeps the earlier element on a tie. When none of them has a foot, or
// the range is empty, the whole plan is searched, so the answer can lie outside the range.
ZcGePoint2d TqRsAlignmentPlan::stationOffsetNear(const ZcGePoint2d& point, int from, int to) const {
    const int n = static_cast<int>(m_entities.size());
    from = std::max(from, 0);
    to = std::min(to, n - 1);
    const std::vector<double>& s = starts();
    ZcGePoint2d best = TqRsPlanEntity::unsetPoint();
    for (int i = from; i <= to; ++i) {
        const ZcGePoint2d local = m_entities[static_cast<std::size_t>(i)]->stationOffset(point);
        if (TqRsPlanEntity::isUnset(local)) continue;
        if (TqRsPlanEntity::isUnset(best) || std::fabs(local.y) < std::fabs(best.y))
            best = ZcGePoint2d(s[static_cast<std::size_t>(i)] + local.x, local.y);
    }
    return TqRsPlanEntity::isUnset(best) ? stationOffset(point) : best;
}

void TqRsAlignmentPlan::stationOffset(const ZcGePoint2d& point, double& station,
                                      double& offset) const {
    const ZcGePoint2d so = stationOffset(point);
    station = so.x;
    offset = so.y;
}

ZcGePoint2d TqRsAlignmentPlan::pointLocation(const ZcGePoint2d& so) const {
    return pointLocation(so.x, so.y);
}

int TqRsAlignmentPlan::findEntity(double station, double* fraction) const {
    assertReadEnabled();
    if (station == TqRsPlanEntity::kUnsetValue || m_entities.empty()) return -1;
    const std::vector<double>& s = starts();
    // The first element whose end station lies beyond the station.
    const auto beyond = std::upper_bound(s.begin() + 1, s.end(), station);
    // The search starts at entry 1, the end of element 0, so the position found is the element
    // index itself. With starts 0, 100, 150, station 100 goes to element 1 with fraction 0, and
    // 125 to element 1 with fraction 0.5. A joint therefore belongs to the element that begins
    // there.
    if (beyond != s.end()) {
        const std::size_t i = static_cast<std::size_t>(beyond - (s.begin() + 1));
        if (fraction) {
            const double len = s[i + 1] - s[i];
            *fraction = len != 0 ? (station - s[i]) / len : 0;
        }
        return static_cast<int>(i);
    }
    // No element ends beyond the very last station, so the last element takes it with fraction 1.
    // The comparison is exact here, while pointLocation() allows a tolerance.
    if (station == s.back()) {
        if (fraction) *fraction = 1;
        return static_cast<int>(m_entities.size()) - 1;
    }
    return -1;
}

int TqRsAlignmentPlan::findEntity(const ZcGePoint2d& point, double* fraction) const {
    return findEntity(stationOffset(point).x, fraction);
}

ZcGePoint2d TqRsAlignmentPlan::pointLocation(double station, double offset) const {
    assertReadEnabled();
    if (m_entities.empty()) return TqRsPlanEntity::unsetPoint();
    const std::vector<double>& s = starts();
    const auto beyond = std::upper_bound(s.begin() + 1, s.end(), station);
    if (beyond != s.end()) {
        const std::size_t i = static_cast<std::size_t>(beyond - (s.begin() + 1));
        return m_entities[i]->pointLocation(station - s[i], offset);
    }
    // A station summed up elsewhere can exceed the total by rounding; within the tolerance it
    // counts as the end, and the last element is asked at its own full length. Farther out nothing
    // is extrapolated and the answer is unset.
    if (isEqual(station, s.back(), ZcGeContext::gTol))
        return m_entities.back()->pointLocation(m_entities.back()->length(0), offset);
    return TqRsPlanEntity::unsetPoint();
}

ZcGeVector2d TqRsAlignmentPlan::direction(double station) const {
    assertReadEnabled();
    if (m_entities.empty()) return TqRsPlanEntity::unsetVector();
    const std::vector<double>& s = starts();
    ZcGeVector2d v = TqRsPlanEntity::unsetVector();
    const auto beyond = std::upper_bound(s.begin() + 1, s.end(), station);
    if (beyond != s.end()) {
        const std::size_t i = static_cast<std::size_t>(beyond - (s.begin() + 1));
        v = m_entities[i]->direction(station - s[i]);
    } else if (isEqual(station, s.back(), ZcGeContext::gTol)) {
        v = m_entities.back()->direction(m_entities.back()->length(0));
    }
    // Scaling the unset vector to length 1 would destroy the marker that callers compare against,
    // so it is returned as it is.
    if (v.x == TqRsPlanEntity::kUnsetValue && v.y == TqRsPlanEntity::kUnsetValue) return v;
    return v.normal();
}

double TqRsAlignmentPlan::degree(double station) const {
    assertReadEnabled();
    if (m_entities.empty()) return TqRsPlanEntity::kUnsetValue;
    const std::vector<double>& s = starts();
    const auto beyond = std::upper_bound(s.begin() + 1, s.end(), station);
    if (beyond != s.end()) {
        const std::size_t i = static_cast<std::size_t>(beyond - (s.begin() + 1));
        // The element is asked in its own station: with starts 0, 100, 150, station 125 asks
        // element 1 at 25.
        return m_entities[i]->degree(station - s[i]);
    }
    if (isEqual(station, s.back(), ZcGeContext::gTol))
        return m_entities.back()->degree(m_entities.back()->length(0));
    return TqRsPlanEntity::kUnsetValue;
}

double TqRsAlignmentPlan::paramAtStation(double station) const {
    double fraction = 0;
    const int i = findEntity(station, &fraction);
    // Index plus fraction in one number: with starts 0, 100, 150, station 125 is 1.5 and the end
    // station is 2, one past the last index.
    return i < 0 ? TqRsPlanEntity::kUnsetValue : i + fraction;
}

double TqRsAlignmentPlan::stationAtParam(double param) const {
    assertReadEnabled();
    const int n = static_cast<int>(m_entities.size());
    const double whole = std::trunc(param);
    // Written as !(param >= 0) so that NaN is refused along with negative values. A whole part
    // equal to the element count is taken as the end, so the end value paramAtStation() gives
    // converts back; without this branch it would index past the last element.
    if (!(param >= 0) || whole > n - 1) {
        if (param >= 0 && n + ZcGeTol().equalPoint() > whole) return endStation();
        return TqRsPlanEntity::kUnsetValue;
    }
    const std::size_t i = static_cast<std::size_t>(whole);
    // With lengths 100 and 50, parameter 1.5 gives 100 + 50 * 0.5 = 125.
    return starts()[i] + m_entities[i]->length(0) * (param - whole);
}

int TqRsAlignmentPlan::intersectWith(const ZcGeLine2d& line, ZcGePoint2dArray& points) const {
    assertReadEnabled();
    // A plan of no length returns before the array is cleared, so `points` keeps what it held.
    if (length() == 0) return 0;
    points.setLogicalLength(0);
    for (const TqRsPlanEntity* entity : m_entities) entity->intersectWith(line, points);
    // A line through a joint can meet both neighbours there, which would list the same point
    // twice.
    tqutRemoveDuplicatesPoints2D(points);
    return points.length() > 0 ? 1 : 0;
}

int TqRsAlignmentPlan::intersectWith(const ZcGeLine2d& line, const ZcGePoint2d& near,
                                     ZcGePoint2d& found) const {
    ZcGePoint2dArray points;
    if (intersectWith(line, points) != 1) return 0;
    ZcGePoint2d best = points[0];
    for (int i = 1; i < points.length(); ++i)
        if (points[i].distanceTo(near) < best.distanceTo(near)) best = points[i];
    found = best;
    return 1;
}

// Appends the stations where elements begin and end, and on request the normals there and the
// kinds between them. Three elements of nonzero length add 4 stations, 4 normals and 3 kinds.
// Inside the loop the station is the element's end but the normal belongs to the joint at its
// start, so the normals trail by one until the end normal is added after the loop.
int TqRsAlignmentPlan::getHorizontalGeometryPoints(ZcArray<double>& stations,
                                                   ZcArray<double>* normals, ZcArray<int>* kinds,
                                                   int outward) const {
    assertReadEnabled();
    if (m_entities.empty()) return 0;
    // Despite its name this is a quarter of a full circle: added to a direction, it gives the
    // normal to the left.
    constexpr double kHalfTurn = std::numbers::pi / 2;
    stations.append(0);
    if (normals) normals->append(m_entities.front()->startDirection(0) + kHalfTurn);
    for (std::size_t i = 0; i < m_entities.size(); ++i) {
        TqRsPlanEntity* entity = m_entities[i];
        const double len = entity->length(0);
        if (len == 0) continue;
        const double station = stations.last() + len;
        stations.append(station);
        if (normals && i > 0) {
            const TqRsPlanEntity* previous = m_entities[i - 1];
            const ZcGeVector2d a = planUnitAt(entity->startDirection(0));
            const ZcGeVector2d b = planUnitAt(previous->endDirection(0));
            ZcGeVector2d n;
            // Compared through atan2 because equal directions can be held a full turn apart: pi/2
            // and 5*pi/2 both come back as pi/2.
            if (isEqual(std::atan2(a.y, a.x), std::atan2(b.y, b.x), ZcGeContext::gTol)) {
                n = a.perpVector();
            } else {
                const double p = paramAtStation(station);
                n = std::fabs(p - std::trunc(p)) < 1e-10 ? b.perpVector() : b - a;
            }
            if (outward) {
                // The normal turned to the outer side of the curve or spiral it follows.
                const TqRsPlanEntity* bend = entity;
                // Where a tangent meets a bend the bend decides, on whichever side of the joint it
                // lies; between two bends it is the one after the joint.
                if (entity->type() == TqSt::kPlanEntityTangent) bend = previous;
                if (bend->type() == TqSt::kPlanEntityCurve) {
                    // The perpendicular points to the left of travel. A counterclockwise bend has
                    // its centre there: heading east, (0, 1) points inward and (0, -1) outward.
                    // For a clockwise bend the left is the outer side already.
                    if (!const_cast<TqRsPlanEntity*>(bend)->asCurve()->isClockWise()) n = -n;
                } else if (bend->type() == TqSt::kPlanEntitySpiral) {
                    if (!const_cast<TqRsPlanEntity*>(bend)->asSpiral()->isClockWise()) n = -n;
                }
            }
            normals->append(TqRsPlanEntity::normalizeDirection(std::atan2(n.y, n.x)));
        }
        if (kinds) kinds->append(entity->type());
    }
    if (normals) normals->append(m_entities.back()->endDirection(0) + kHalfTurn);
    return stations.length() > 0 ? 1 : 0;
}

void TqRsAlignmentPlan::move(const ZcGeVector2d& offset) {
    assertWriteEnabled();
    for (TqRsPlanEntity* entity : m_entities) entity->move(offset);
    // A move leaves the lengths alone, but the boxes hold the old coordinates and would lead
    // stationOffset() to the wrong elements. The same goes for rotateBy().
    stationsChanged();
}

void TqRsAlignmentPlan::rotateBy(double angle, const ZcGePoint2d& base) {
    assertWriteEnabled();
    for (TqRsPlanEntity* entity : m_entities) entity->rotateBy(angle, base);
    stationsChanged();
}

// The four block settings are ints outside and bools inside: a setter takes a nonzero value as on,
// and the getter then answers 1.
int TqRsAlignmentPlan::blockStartPoint() const {
    assertReadEnabled();
    return m_blockStartPoint ? 1 : 0;
}
void TqRsAlignmentPlan::setBlockStartPoint(int on) {
    m_blockStartPoint = on != 0;
}
int TqRsAlignmentPlan::blockStartDirection() const {
    assertReadEnabled();
    return m_blockStartDirection ? 1 : 0;
}
void TqRsAlignmentPlan::setBlockStartDirection(int on) {
    m_blockStartDirection = on != 0;
}
int TqRsAlignmentPlan::blockEndPoint() const {
    assertReadEnabled();
    return m_blockEndPoint ? 1 : 0;
}
void TqRsAlignmentPlan::setBlockEndPoint(int on) {
    m_blockEndPoint = on != 0;
}
int TqRsAlignmentPlan::blockEndDirection() const {
    assertReadEnabled();
    return m_blockEndDirection ? 1 : 0;
}
void TqRsAlignmentPlan::setBlockEndDirection(int on) {
    m_blockEndDirection = on != 0;
}

void TqRsAlignmentPlan::setUseFullLength(bool on) {
    assertWriteEnabled();
    m_useFullLength = on;
}

void TqRsAlignmentPlan::setUseFullLengthExcludeLast(bool on) {
    assertWriteEnabled();
    m_useFullLengthExcludeLast = on;
}

int TqRsAlignmentPlan::lastNumber() const {
    assertReadEnabled();
    return m_lastNumber;
}

// `number` is the next one takeElement() gives out. It has to lie above the numbers already held;
// otherwise two elements can share one, and atNumber() finds only the earlier.
void TqRsAlignmentPlan::setLastNumber(int number) {
    assertWriteEnabled();
    m_lastNumber = number;
}

Zcad::ErrorStatus TqRsAlignmentPlan::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order written here is the order dwgInFields() reads, so a new field needs a new version
    // number and a matching branch there.
    filer->writeUInt32(kCurrentVersionNumber);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    filer->writeInt32(static_cast<std::int32_t>(m_entities.size()));
    for (const TqRsPlanEntity* entity : m_entities) {
        // The kind comes first because the reader has to choose the class before the element can
        // read its own fields.
        filer->writeUInt8(static_cast<std::uint8_t>(entity->type()));
        entity->dwgOutFields(filer);
    }
    filer->writeInt32(m_lastNumber);
    filer->writeBool(m_blockStartPoint);
    filer->writeBool(m_blockStartDirection);
    filer->writeBool(m_blockEndPoint);
    filer->writeBool(m_blockEndDirection);
    filer->writeBool(m_useFullLength);
    filer->writeBool(m_useFullLengthExcludeLast);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsAlignmentPlan::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    // Placed after the version check: when the version cannot be read, the plan keeps its content.
    // Version 0 carries nothing more and leaves the plan without elements.
    removeAll();
    if (version == 0) return filer->filerStatus();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // The count read sizes nothing: elements are taken one by one, and the
    // first that cannot be read, or a kind code no element has, ends the read.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::uint8_t kind = 0;
        filer->readUInt8(&kind);
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        // Held by the unique_ptr until takeElement() has it, so an element whose reading fails is
        // deleted on return.
        std::unique_ptr<TqRsPlanEntity> entity(planNewElementOfKind(kind));
        if (!entity) {
            removeAll();
            return Zcad::eInvalidInput;
        }
        entity->m_pPlan = this;
        const Zcad::ErrorStatus es = entity->dwgInFields(filer);
        if (es != Zcad::eOk) {
            removeAll();
            return es;
        }
        const std::int32_t number = entity->m_number;
        takeElement(entity.release());
        // takeElement() gives a number to an element filed with -1; putting the read value back
        // keeps the filed state. The counter it may have advanced is overwritten below.
        m_entities.back()->m_number = number;
    }
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    int highest = 1;
    // From version 3 the counter is filed as a 32-bit integer. Before that a bool stands in its
    // place and has to be read as one, or the fields after it would be read from the wrong
    // position.
    if (version >= 3) {
        std::int32_t lastNumber = 1;
        filer->readInt32(&lastNumber);
        m_lastNumber = lastNumber;
        if (lastNumber != 1) highest = 0;
    } else {
        bool lastNumber = false;
        filer->readBool(&lastNumber);
        m_lastNumber = lastNumber ? 1 : 0;
        highest = m_lastNumber;
    }
    // Older data did not keep the next free number: it follows the largest number held.
    if (!m_entities.empty() && (version < 3 || m_lastNumber == 1)) {
        // Numbers 1, 2 and 5 in a version 2 file give a highest of 5 and a counter of 6. A counter
        // filed as 1 alongside elements is worked out in the same way, while one filed as 9 in
        // version 3 stays as read.
        for (const TqRsPlanEntity* entity : m_entities)
            highest = std::max(highest, entity->number());
        m_lastNumber = highest + 1;
    }
    filer->readBool(&m_blockStartPoint);
    filer->readBool(&m_blockStartDirection);
    filer->readBool(&m_blockEndPoint);
    filer->readBool(&m_blockEndDirection);
    // Version 1 ends before these two flags, so a plan read from it keeps the values it had.
    if (version >= 2) {
        filer->readBool(&m_useFullLength);
        filer->readBool(&m_useFullLengthExcludeLast);
    }
    return filer->filerStatus();
}

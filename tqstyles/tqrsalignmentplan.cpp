/*
 * Keeps plan elements in a vector of owning pointers and, beside it, as a doubly linked chain
 * through their own previous and next pointers. Stations are not stored: stationOffset and
 * planLength add up the element lengths on each call, so they follow later changes to an element.
 */
#include "tqstyles/tqrsalignmentplan.h"

#include <cmath>

TqRsAlignmentPlan::TqRsAlignmentPlan(ZcDbObject* pOwner) : TqRsObject(pOwner) {}

TqRsAlignmentPlan::~TqRsAlignmentPlan() = default;

void TqRsAlignmentPlan::append(TqRsPlanEntity* entity) {
    if (!entity) return;
    assertWriteEnabled();
    TqRsPlanEntity* last = m_entities.empty() ? nullptr : m_entities.back().get();
    if (last) last->m_pNext = entity;
    entity->m_pPrev = last;
    entity->m_pNext = nullptr;
    entity->m_pPlan = this;
    // The element takes the owner the plan has at this moment; a later change of the plan's owner
    // is not passed on here.
    entity->setOwnerDbObject(ownerDbObject());
    // A negative number means unnumbered. In a new plan the first such element gets 1; an element
    // that brings 5 moves the counter to 6, and one that brings 3 after that leaves it at 6.
    if (entity->m_number < 0)
        entity->m_number = m_lastNumber++;
    else if (entity->m_number >= m_lastNumber)
        m_lastNumber = entity->m_number + 1;
    // From here the plan deletes the element. Growth of the vector moves only the owning pointers,
    // so the links between elements stay valid.
    m_entities.emplace_back(entity);
}

TqRsPlanEntity* TqRsAlignmentPlan::at(int index) const {
    if (index < 0 || index >= length()) return nullptr;
    return m_entities[static_cast<std::size_t>(index)].get();
}

void TqRsAlignmentPlan::setUseFullLength(bool on) {
    assertWriteEnabled();
    m_useFullLength = on;
}

void TqRsAlignmentPlan::setUseFullLengthExcludeLast(bool on) {
    assertWriteEnabled();
    m_useFullLengthExcludeLast = on;
}

ZcGePoint2d TqRsAlignmentPlan::stationOffset(const ZcGePoint2d& point) const {
    assertReadEnabled();
    // A point near a joint has a foot on both elements: the nearer one wins.
    ZcGePoint2d best = TqRsPlanEntity::unsetPoint();
    double before = 0;
    for (const auto& entity : m_entities) {
        const ZcGePoint2d local = entity->stationOffset(point);
        if (!TqRsPlanEntity::isUnset(local) &&
            (TqRsPlanEntity::isUnset(best) || std::fabs(local.y) < std::fabs(best.y)))
            best = ZcGePoint2d(before + local.x, local.y);
        // Added even when the element has no foot for the point, or later stations would be too
        // small. With lengths 100 and 50, a foot 20 along the second element gives station 120.
        before += entity->length(0);
    }
    return best;
}

double TqRsAlignmentPlan::planLength() const {
    assertReadEnabled();
    double total = 0;
    for (const auto& entity : m_entities) total += entity->length(0);
    return total;
}

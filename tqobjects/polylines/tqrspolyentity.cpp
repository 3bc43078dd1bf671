/*
 * Keeps the identifier, neighbour links and constraint that polyline elements share, checking the
 * open mode before each accessor touches them, and leaves geometry to derived types.
 */
#include "tqobjects/tqrspolyentity.h"

TqRsPolyEntity::TqRsPolyEntity(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsPolyEntity::~TqRsPolyEntity() = default;

// Null or self changes nothing. Only these four fields are taken over; whatever TqRsObject holds
// stays as it was.
TqRsPolyEntity* TqRsPolyEntity::operator=(TqRsPolyEntity* other) {
    if (!other || other == this) return this;
    m_id = other->m_id;
    m_entityBefore = other->m_entityBefore;
    m_entityAfter = other->m_entityAfter;
    m_constraint = other->m_constraint;
    return this;
}

// Default for types without a derivative: the output vector is left untouched.
bool TqRsPolyEntity::getFirstDeriv(const ZcGePoint3d&, ZcGeVector3d&) const {
    return false;
}

unsigned int TqRsPolyEntity::id() const {
    assertReadEnabled();
    return m_id;
}

unsigned int TqRsPolyEntity::entityBefore() const {
    assertReadEnabled();
    return m_entityBefore;
}

unsigned int TqRsPolyEntity::entityAfter() const {
    assertReadEnabled();
    return m_entityAfter;
}

TqRsPolyEntity::Constraint TqRsPolyEntity::constraint() const {
    assertReadEnabled();
    return m_constraint;
}

bool TqRsPolyEntity::setConstraint(Constraint constraint) {
    assertWriteEnabled();
    m_constraint = constraint;
    return true;
}

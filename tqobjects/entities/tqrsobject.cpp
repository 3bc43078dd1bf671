/*
 * Forwards the open-mode checks of a record to the database object it points to, which it does not
 * own.
 */
#include "tqobjects/tqrsobject.h"

#include "zrx/db/zdbobject.h"

TqRsObject::TqRsObject(ZcDbObject* pOwner) : m_pOwner(pOwner) {}

TqRsObject::TqRsObject(const TqRsObject& that) : m_pOwner(that.m_pOwner) {}

TqRsObject& TqRsObject::operator=(const TqRsObject& that) {
    m_pOwner = that.m_pOwner;
    return *this;
}

TqRsObject::~TqRsObject() = default;

void TqRsObject::assertReadEnabled() const {
    if (m_pOwner) m_pOwner->assertReadEnabled();
}

void TqRsObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (m_pOwner) m_pOwner->assertWriteEnabled(autoUndo, recordModified);
}

// Only the pointer changes; neither the old nor the new owner is notified.
void TqRsObject::setOwnerDbObject(ZcDbObject* pOwner) {
    m_pOwner = pOwner;
}

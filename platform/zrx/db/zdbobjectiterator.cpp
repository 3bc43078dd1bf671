/*
 * Walks a list of entity pointers or a list of object ids, with one position serving both forms. A
 * non-empty id list decides which form is in use. Construction settles on the first item that is
 * not erased, step() and start() move on from there, and running off either end makes done() true.
 * The entities are not owned and must outlive the iterator.
 */
#include "zrx/db/zdbobjectiterator.h"

#include <utility>

ZCRX_DEFINE_MEMBERS_WITH(ZcDbObjectIterator, L"AcDbObjectIterator", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbObjectIterator);

ZcDbObjectIterator::ZcDbObjectIterator(std::vector<ZcDbEntity*> items) : m_items(std::move(items)) {
    skipErased(false);
}
ZcDbObjectIterator::ZcDbObjectIterator(std::vector<ZcDbObjectId> ids) : m_ids(std::move(ids)) {
    skipErased(false);
}
ZcDbObjectIterator::~ZcDbObjectIterator() = default;

long ZcDbObjectIterator::size() const {
    return static_cast<long>(m_ids.empty() ? m_items.size() : m_ids.size());
}

bool ZcDbObjectIterator::erasedAt(long pos) const {
    return m_ids.empty() ? m_items[pos]->isErased() : m_ids[pos].isErased();
}

bool ZcDbObjectIterator::done() const {
    return m_pos < 0 || m_pos >= size();
}

void ZcDbObjectIterator::start(bool atEnd) {
    // With 4 items the backward start is 3; with none it is -1, which done() already treats as
    // finished.
    m_pos = atEnd ? size() - 1 : 0;
    skipErased(atEnd);
}

void ZcDbObjectIterator::skipErased(bool backwards) {
    while (!done() && erasedAt(m_pos)) m_pos += backwards ? -1 : 1;
}

void ZcDbObjectIterator::step(bool backwards, bool skipDeleted) {
    // Once past an end, stepping the other way does not come back; start() or setPosition() is
    // needed.
    if (done()) return;
    m_pos += backwards ? -1 : 1;
    if (skipDeleted) skipErased(backwards);
}

bool ZcDbObjectIterator::setPosition(ZcDbEntity* entity) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == entity) {
            // An erased entity is accepted as the position, since nothing is skipped here.
            m_pos = static_cast<long>(i);
            return true;
        }
    }
    return false;
}

ZcDbEntity* ZcDbObjectIterator::entity() {
    return done() || !m_ids.empty() ? nullptr : m_items[m_pos];
}

ZcDbObjectId ZcDbObjectIterator::objectId() const {
    if (done()) return ZcDbObjectId();
    return m_ids.empty() ? m_items[m_pos]->objectId() : m_ids[m_pos];
}

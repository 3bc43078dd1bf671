#include "zrx/db/zdbobjectiterator.h"

#include <utility>

ZCRX_DEFINE_MEMBERS_WITH(ZcDbObjectIterator, L"AcDbObjectIterator", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbObjectIterator);

ZcDbObjectIterator::ZcDbObjectIterator(std::vector<ZcDbEntity*> items) : m_items(std::move(items)) {
    skipErased(false);
}
ZcDbObjectIterator::~ZcDbObjectIterator() = default;

bool ZcDbObjectIterator::done() const {
    return m_pos < 0 || m_pos >= static_cast<long>(m_items.size());
}

void ZcDbObjectIterator::start(bool atEnd) {
    m_pos = atEnd ? static_cast<long>(m_items.size()) - 1 : 0;
    skipErased(atEnd);
}

void ZcDbObjectIterator::skipErased(bool backwards) {
    while (!done() && m_items[m_pos]->isErased()) m_pos += backwards ? -1 : 1;
}

void ZcDbObjectIterator::step(bool backwards, bool skipDeleted) {
    if (done()) return;
    m_pos += backwards ? -1 : 1;
    if (skipDeleted) skipErased(backwards);
}

bool ZcDbObjectIterator::setPosition(ZcDbEntity* entity) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == entity) {
            m_pos = static_cast<long>(i);
            return true;
        }
    }
    return false;
}

ZcDbEntity* ZcDbObjectIterator::entity() {
    return done() ? nullptr : m_items[m_pos];
}

ZcDbObjectId ZcDbObjectIterator::objectId() const {
    return done() ? ZcDbObjectId() : m_items[m_pos]->objectId();
}

#include "tqstyles/tqstreferencelist.h"

#include <algorithm>

TqStReferenceList::TqStReferenceList(const ZcDbObjectIdArray& ids) {
    *this = ids;
}

TqStReferenceList& TqStReferenceList::operator=(const ZcDbObjectIdArray& ids) {
    if (&ids == &m_ids) return *this;
    m_ids = ids;
    m_counts.clear();
    m_inOrder = std::adjacent_find(m_ids.begin(), m_ids.end(),
                                   [](const ZcDbObjectId& a, const ZcDbObjectId& b) {
                                       return !(a < b);
                                   }) == m_ids.end();
    if (!m_inOrder) {
        m_inOrder = true;
        countAll();
    }
    return *this;
}

int TqStReferenceList::findInOrder(const ZcDbObjectId& id) const {
    const ZcDbObjectId* it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    return it != m_ids.end() && *it == id ? static_cast<int>(it - m_ids.begin()) : -1;
}

void TqStReferenceList::countAll() {
    if (!m_inOrder) return;
    m_inOrder = false;
    m_counts.reserve(static_cast<std::size_t>(m_ids.length()) + 1);
    for (const ZcDbObjectId& id : m_ids) ++m_counts[id];
}

bool TqStReferenceList::contains(const ZcDbObjectId& id) const {
    if (m_inOrder) return findInOrder(id) >= 0;
    return m_counts.count(id) != 0;
}

bool TqStReferenceList::append(const ZcDbObjectId& id) {
    if (id.isNull()) return false;
    if (m_inOrder) {
        if (m_ids.isEmpty() || m_ids.last() < id) {
            m_ids.append(id);
            return true;
        }
        if (findInOrder(id) >= 0) return false;
        countAll();
    }
    // One search both asks and counts the new id in.
    if (!m_counts.try_emplace(id, 1).second) return false;
    m_ids.append(id);
    return true;
}

int TqStReferenceList::append(const ZcDbObjectIdArray& ids) {
    if (m_ids.length() + ids.length() > m_ids.physicalLength())
        m_ids.setPhysicalLength(m_ids.length() + ids.length());
    if (!m_inOrder) m_counts.reserve(static_cast<std::size_t>(m_ids.length() + ids.length()));
    int appended = 0;
    for (const ZcDbObjectId& id : ids) appended += append(id) ? 1 : 0;
    return appended;
}

bool TqStReferenceList::remove(const ZcDbObjectId& id) {
    if (m_inOrder) {
        // Taking an entry out leaves the rest increasing.
        const int i = findInOrder(id);
        if (i < 0) return false;
        m_ids.removeAt(i);
        return true;
    }
    const auto it = m_counts.find(id);
    if (it == m_counts.end()) return false;
    if (it->second == 1) {
        // The only entry: looked for from the end, where undo takes the
        // latest appends off again.
        for (int i = m_ids.length() - 1; i >= 0; --i)
            if (m_ids[i] == id) {
                m_ids.removeAt(i);
                break;
            }
        m_counts.erase(it);
        return true;
    }
    m_ids.remove(id);
    --it->second;
    return true;
}

void TqStReferenceList::removeAll() {
    m_ids.removeAll();
    m_counts.clear();
    m_inOrder = true;
}

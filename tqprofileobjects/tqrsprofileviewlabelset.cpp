#include "tqprofileobjects/tqrsprofileviewlabelset.h"

TqRsProfileViewLabelSet::TqRsProfileViewLabelSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsProfileViewLabelSet::TqRsProfileViewLabelSet(const TqRsProfileViewLabelSet& other)
    : TqRsObject(nullptr), m_labelIds(other.m_labelIds) {}

TqRsProfileViewLabelSet& TqRsProfileViewLabelSet::operator=(const TqRsProfileViewLabelSet& other) {
    if (this != &other) {
        assertWriteEnabled();
        m_labelIds = other.m_labelIds;
    }
    return *this;
}

TqRsProfileViewLabelSet::~TqRsProfileViewLabelSet() = default;

int TqRsProfileViewLabelSet::labelCount() const {
    assertReadEnabled();
    return m_labelIds.length();
}

ZcDbObjectId TqRsProfileViewLabelSet::labelIdAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_labelIds.length() ? m_labelIds[index] : ZcDbObjectId();
}

bool TqRsProfileViewLabelSet::labelAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (m_labelIds.contains(id)) return false;
    m_labelIds.append(id);
    return true;
}

bool TqRsProfileViewLabelSet::labelRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int at = m_labelIds.find(id);
    if (at < 0) return false;
    m_labelIds.removeAt(at);
    return true;
}

/*
 * Adds two block settings to TqPfEmbeddedSet and carries them through copying and assignment.
 */
#include "tqprofileobjects/tqdbprofileviewbandset.h"

#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandSet, L"TqDbLabelSet", 0, L"TQDBPROFILEVIEWBANDSET",
                     {TqPf::kModuleName, L"Набор полосок окна профиля", TqPf::kFillerTabsBlank})

TqDbProfileViewBandSet::TqDbProfileViewBandSet() = default;

// The base copy leaves the owner null, so a copy checks itself until setOwnerDbObject is called on
// it.
TqDbProfileViewBandSet::TqDbProfileViewBandSet(const TqDbProfileViewBandSet& other)
    : TqPfEmbeddedSet(other), m_insertBlock(other.m_insertBlock), m_blockName(other.m_blockName) {}

TqDbProfileViewBandSet& TqDbProfileViewBandSet::operator=(const TqDbProfileViewBandSet& other) {
    if (this == &other) return *this;
    // Comes first because it runs the write check before either setting changes; it also keeps
    // this set's own owner.
    TqPfEmbeddedSet::operator=(other);
    m_insertBlock = other.m_insertBlock;
    m_blockName = other.m_blockName;
    return *this;
}

TqDbProfileViewBandSet::~TqDbProfileViewBandSet() = default;

bool TqDbProfileViewBandSet::insertBlock() const {
    assertReadEnabled();
    return m_insertBlock;
}

void TqDbProfileViewBandSet::setInsertBlock(bool insert) {
    assertWriteEnabled();
    m_insertBlock = insert;
}

CString TqDbProfileViewBandSet::blockName() const {
    assertReadEnabled();
    return m_blockName;
}

void TqDbProfileViewBandSet::setBlockName(const CString& name) {
    assertWriteEnabled();
    m_blockName = name;
}

/*
 * Holds two separate lists for a section view: ids of label entities that live in the drawing, and
 * older label records that the set itself owns. Current drawings fill the first list. A version 1
 * set fills the second, which tqscConvertOldSectionViewLabels later turns into entities whose ids
 * join the first. Copying and writing deal with the ids alone.
 */
#include "tqsectionobjects/tqrssectionviewlabelset.h"

#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutentities.h"

TqRsSectionViewLabelSet::TqRsSectionViewLabelSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSectionViewLabelSet::TqRsSectionViewLabelSet(const TqRsSectionViewLabelSet& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsSectionViewLabelSet& TqRsSectionViewLabelSet::operator=(const TqRsSectionViewLabelSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // Both lists are emptied first, so older records held here are deleted even though the other
    // set's older records are not brought over.
    removeAll();
    m_labels = other.m_labels;
    return *this;
}

TqRsSectionViewLabelSet::~TqRsSectionViewLabelSet() {
    // Frees the older records; the label entities belong to the drawing and outlive the set.
    removeAll();
}

void TqRsSectionViewLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // The older records alone need the new owner, as the other list holds nothing but ids.
    m_oldLabels.setOwner(owner);
}

int TqRsSectionViewLabelSet::count() const {
    assertReadEnabled();
    return m_labels.length();
}

ZcDbObjectId TqRsSectionViewLabelSet::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_labels.length() ? m_labels[index] : ZcDbObjectId::kNull;
}

void TqRsSectionViewLabelSet::append(const ZcDbObjectId& labelId) {
    assertWriteEnabled();
    m_labels.append(labelId);
}

void TqRsSectionViewLabelSet::remove(const ZcDbObjectId& labelId) {
    assertReadEnabled();
    int index = -1;
    // The search comes before the write assertion, so asking for an id that is not listed changes
    // nothing and needs no write access.
    if (!m_labels.find(labelId, index)) return;
    assertWriteEnabled();
    m_labels.removeAt(index);
}

void TqRsSectionViewLabelSet::removeAt(int index) {
    assertReadEnabled();
    if (index < 0 || index >= m_labels.length()) return;
    assertWriteEnabled();
    // The entity is erased while its id is still in the list; removing the id first would shift
    // the next label into this index.
    tqdbEraseEntity(m_labels[index]);
    m_labels.removeAt(index);
}

ZcDbObjectIdArray TqRsSectionViewLabelSet::getLabelsArray() const {
    assertReadEnabled();
    return m_labels;
}

void TqRsSectionViewLabelSet::removeAll() {
    m_oldLabels.clear();
    m_labels.setLogicalLength(0);
}

void TqRsSectionViewLabelSet::append(TqRsSectionViewLabel* record) {
    if (!record) return;
    assertWriteEnabled();
    // An older record gets its owner here, which is why reading can create it with a null one.
    record->setOwnerDbObject(ownerDbObject());
    m_oldLabels.append(record);
}

int TqRsSectionViewLabelSet::countOld() const {
    assertReadEnabled();
    return m_oldLabels.count();
}

TqRsSectionViewLabel* TqRsSectionViewLabelSet::atOld(int index) const {
    assertReadEnabled();
    return m_oldLabels.at(index);
}

void TqRsSectionViewLabelSet::removeAtOld(int index) {
    assertWriteEnabled();
    m_oldLabels.removeAt(index);
}

Zcad::ErrorStatus TqRsSectionViewLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    // The older records are not part of version 2; they reach the drawing through the entities
    // made from them.
    tqbsWriteIdList(filer, m_labels);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Comes after the version check, so a version that is refused leaves both lists as they were.
    removeAll();
    if (version == 2) return tqbsReadIdList(filer, m_labels);
    if (version != 1) return filer->filerStatus();
    return tqsc::RecordList<TqRsSectionViewLabel>::read(
        filer, [] { return new TqRsSectionViewLabel(nullptr); },
        [&](TqRsSectionViewLabel* record) { append(record); });
}

/*
 * Keeps a list of marks and gives each a number that does not depend on its place in the list.
 * Appending takes the next number and raises the counter, removal leaves the counter alone, and
 * filing stores the counter ahead of the marks. The set's owner is passed down to the marks when
 * it changes and when a mark is added, copied or read.
 */
#include "tqsectionobjects/tqrssectionviewalignmentset.h"

#include "tqbase/tqbsfiling.h"

TqRsSectionViewAlignmentSet::TqRsSectionViewAlignmentSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSectionViewAlignmentSet::TqRsSectionViewAlignmentSet(const TqRsSectionViewAlignmentSet& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsSectionViewAlignmentSet& TqRsSectionViewAlignmentSet::operator=(
    const TqRsSectionViewAlignmentSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_nextNumber = other.m_nextNumber;
    // The copies are bound to this set's owner, not the source's, and the base assignment is not
    // called, so the owner stays.
    m_marks.copyFrom(other.m_marks, ownerDbObject());
    return *this;
}

TqRsSectionViewAlignmentSet::~TqRsSectionViewAlignmentSet() = default;

void TqRsSectionViewAlignmentSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_marks.setOwner(owner);
}

int TqRsSectionViewAlignmentSet::count() const {
    assertReadEnabled();
    return m_marks.count();
}

TqRsSectionViewAlignment* TqRsSectionViewAlignmentSet::at(int index) const {
    assertReadEnabled();
    return m_marks.at(index);
}

// Searches by number, as index and number part ways after a removal: of marks 4, 5 and 6, removing
// index 1 leaves number 6 at index 1.
TqRsSectionViewAlignment* TqRsSectionViewAlignmentSet::atNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_marks.count(); ++i)
        if (m_marks.at(i)->m_number == number) return m_marks.at(i);
    return nullptr;
}

int TqRsSectionViewAlignmentSet::nextNumber() const {
    assertReadEnabled();
    return m_nextNumber;
}

void TqRsSectionViewAlignmentSet::append(TqRsSectionViewAlignment* mark) {
    if (!mark) return;
    assertWriteEnabled();
    mark->setOwnerDbObject(ownerDbObject());
    mark->m_number = m_nextNumber++;
    m_marks.append(mark);
}

bool TqRsSectionViewAlignmentSet::removeAt(int index) {
    assertWriteEnabled();
    return m_marks.removeAt(index);
}

void TqRsSectionViewAlignmentSet::removeAll() {
    assertWriteEnabled();
    m_marks.clear();
}

Zcad::ErrorStatus TqRsSectionViewAlignmentSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_nextNumber);
    m_marks.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewAlignmentSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    if (Zcad::ErrorStatus es = filer->readInt32(&m_nextNumber); es != Zcad::eOk) return es;
    // The old marks go only after the counter was read; the new ones enter the list directly,
    // since this class's append would renumber them and advance the counter.
    m_marks.clear();
    ZcDbObject* owner = ownerDbObject();
    return tqsc::RecordList<TqRsSectionViewAlignment>::read(
        filer, [&] { return new TqRsSectionViewAlignment(-1e20, 0.0, owner); },
        [&](TqRsSectionViewAlignment* mark) { m_marks.append(mark); });
}

/*
 * Keeps the intertrack dimensions of a section view in a list that the set owns, and hands out
 * their numbers and free names. A new dimension enters through append, which numbers it, while one
 * read from a drawing goes straight to adopt and keeps its stored number. Both paths give the
 * dimension the set's owner and a pointer back to the set, and assignment restores the same two
 * links on its copies. Queries assert read access and changes assert write access before the list
 * is touched.
 */
#include "tqsectionobjects/tqrssectionviewintertrackset.h"

#include "internal/tqscnames.h"
#include "tqbase/tqbsfiling.h"

TqRsSectionViewIntertrackSet::TqRsSectionViewIntertrackSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSectionViewIntertrackSet::TqRsSectionViewIntertrackSet(
    const TqRsSectionViewIntertrackSet& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsSectionViewIntertrackSet& TqRsSectionViewIntertrackSet::operator=(
    const TqRsSectionViewIntertrackSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_nextNumber = other.m_nextNumber;
    m_intertracks.copyFrom(other.m_intertracks, ownerDbObject());
    // The back pointer has to be set again on every copy, since a copied dimension belongs to this
    // set and not to the one it was copied from.
    for (int i = 0; i < m_intertracks.count(); ++i) m_intertracks.at(i)->m_set = this;
    return *this;
}

TqRsSectionViewIntertrackSet::~TqRsSectionViewIntertrackSet() = default;

void TqRsSectionViewIntertrackSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // The dimensions carry the same owner as the set, so a change of owner has to reach those
    // already in the list.
    m_intertracks.setOwner(owner);
}

int TqRsSectionViewIntertrackSet::count() const {
    assertReadEnabled();
    return m_intertracks.count();
}

TqRsSectionViewIntertrack* TqRsSectionViewIntertrackSet::at(int index) const {
    assertReadEnabled();
    return m_intertracks.at(index);
}

// Searches in list order. Numbers read from a drawing are taken as stored, without a check for
// repeats, so the first match decides.
TqRsSectionViewIntertrack* TqRsSectionViewIntertrackSet::atNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_intertracks.count(); ++i)
        if (m_intertracks.at(i)->m_number == number) return m_intertracks.at(i);
    return nullptr;
}

bool TqRsSectionViewIntertrackSet::contains(const CString& name) const {
    assertReadEnabled();
    // An empty name counts as free, so unnamed dimensions do not clash with each other.
    if (name.IsEmpty()) return false;
    for (int i = 0; i < m_intertracks.count(); ++i)
        if (m_intertracks.at(i)->m_name.CompareNoCase(name) == 0) return true;
    return false;
}

CString TqRsSectionViewIntertrackSet::nextName(const CString& name) const {
    return tqsc::uniqueName(name, [this](const CString& candidate) { return contains(candidate); });
}

int TqRsSectionViewIntertrackSet::nextNumber() const {
    assertReadEnabled();
    return m_nextNumber;
}

// Links the dimension to the view and to this set before listing it. It leaves m_number alone,
// which is why reading can use it and keep the stored numbers.
void TqRsSectionViewIntertrackSet::adopt(TqRsSectionViewIntertrack* intertrack) {
    intertrack->setOwnerDbObject(ownerDbObject());
    intertrack->m_set = this;
    m_intertracks.append(intertrack);
}

void TqRsSectionViewIntertrackSet::append(TqRsSectionViewIntertrack* intertrack) {
    if (!intertrack) return;
    assertWriteEnabled();
    // The counter rises here and no removal lowers it, so a number is not handed out again: after
    // appending 1, 2 and 3 and removing 3, the next dimension gets 4.
    intertrack->m_number = m_nextNumber++;
    adopt(intertrack);
}

bool TqRsSectionViewIntertrackSet::removeAt(int index) {
    assertWriteEnabled();
    return m_intertracks.removeAt(index);
}

void TqRsSectionViewIntertrackSet::removeAll() {
    assertWriteEnabled();
    m_intertracks.clear();
}

Zcad::ErrorStatus TqRsSectionViewIntertrackSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_nextNumber);
    m_intertracks.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewIntertrackSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    if (Zcad::ErrorStatus es = filer->readInt32(&m_nextNumber); es != Zcad::eOk) return es;
    // The old dimensions go once the version and the next number have been read; a failure before
    // this point leaves the list as it was.
    m_intertracks.clear();
    ZcDbObject* owner = ownerDbObject();
    return tqsc::RecordList<TqRsSectionViewIntertrack>::read(
        filer, [&] { return new TqRsSectionViewIntertrack(owner); },
        [&](TqRsSectionViewIntertrack* intertrack) { adopt(intertrack); });
}

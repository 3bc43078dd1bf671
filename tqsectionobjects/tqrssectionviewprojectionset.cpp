/*
 * Keeps the projection marks of a section view in a list that the set owns, and keeps their names
 * apart without regard to letter case. New marks and marks read from a drawing both enter through
 * append, so both get the set's owner, a pointer back to the set and, if needed, a new name.
 * Unlike the intertrack set it gives out no numbers, so the name is what tells marks apart.
 */
#include "tqsectionobjects/tqrssectionviewprojectionset.h"

#include "internal/tqscnames.h"
#include "tqbase/tqbsfiling.h"

TqRsSectionViewProjectionSet::TqRsSectionViewProjectionSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSectionViewProjectionSet::TqRsSectionViewProjectionSet(
    const TqRsSectionViewProjectionSet& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsSectionViewProjectionSet& TqRsSectionViewProjectionSet::operator=(
    const TqRsSectionViewProjectionSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_marks.copyFrom(other.m_marks, ownerDbObject());
    // Each copy must point to this set, not to the one it came from.
    for (int i = 0; i < m_marks.count(); ++i) m_marks.at(i)->m_set = this;
    return *this;
}

TqRsSectionViewProjectionSet::~TqRsSectionViewProjectionSet() = default;

void TqRsSectionViewProjectionSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // Marks already listed follow the set to its new owner, as append gave them the old one.
    m_marks.setOwner(owner);
}

int TqRsSectionViewProjectionSet::count() const {
    assertReadEnabled();
    return m_marks.count();
}

TqRsSectionViewProjection* TqRsSectionViewProjectionSet::at(int index) const {
    assertReadEnabled();
    return m_marks.at(index);
}

bool TqRsSectionViewProjectionSet::contains(const CString& name) const {
    assertReadEnabled();
    // An empty name is never reported as taken, so append lets several unnamed marks stand side by
    // side.
    if (name.IsEmpty()) return false;
    for (int i = 0; i < m_marks.count(); ++i)
        if (m_marks.at(i)->m_name.CompareNoCase(name) == 0) return true;
    return false;
}

CString TqRsSectionViewProjectionSet::nextName(const CString& name) const {
    // Each candidate is tested with contains, so letter case is ignored here too: with a mark
    // "Pipe" in the set, "PIPE" is not free.
    return tqsc::uniqueName(name, [this](const CString& candidate) { return contains(candidate); });
}

void TqRsSectionViewProjectionSet::append(TqRsSectionViewProjection* mark) {
    if (!mark) return;
    assertWriteEnabled();
    // Owner, back pointer and name are settled before the mark is listed. The name check therefore
    // meets the other marks alone; run after the append, it would find the mark's own name and
    // rename it each time.
    mark->setOwnerDbObject(ownerDbObject());
    mark->m_set = this;
    // A name already held is replaced by the next free one.
    if (contains(mark->m_name)) mark->m_name = nextName(mark->m_name);
    m_marks.append(mark);
}

bool TqRsSectionViewProjectionSet::removeAt(int index) {
    assertWriteEnabled();
    return m_marks.removeAt(index);
}

void TqRsSectionViewProjectionSet::removeAll() {
    assertWriteEnabled();
    m_marks.clear();
}

Zcad::ErrorStatus TqRsSectionViewProjectionSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    m_marks.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewProjectionSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    // The old marks are dropped once the version is known to be 1, so they neither survive a
    // successful read nor vanish on a refused version.
    m_marks.clear();
    // The constructor arguments are placeholders until the record is read. Handing each mark to
    // append means that a stored name repeated within the set is replaced on reading.
    return tqsc::RecordList<TqRsSectionViewProjection>::read(
        filer, [] { return new TqRsSectionViewProjection(-1e20, 0.0, nullptr); },
        [&](TqRsSectionViewProjection* mark) { append(mark); });
}

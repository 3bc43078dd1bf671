/*
 * Keeps two id lists for a network, one of its own labels and one of labels elsewhere that refer
 * to it, and files both after the base label set's data. The list operations first run a read or
 * write check, which is handed to the owner object once one is set, so the owner's open mode
 * decides what may be done to the lists. Both lists offer the same operations and differ only in
 * the array they touch. Writing and reading must follow the same order: base data, version,
 * labels, references.
 */
#include "tqnetworkobjects/tqdbnetworklabelset.h"

#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqntglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbNetworkLabelSet, L"TqDbLabelSet", 0, L"TQDBNETWORKLABELSET",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationNetworkLabelSet].text))

namespace {

// Stops at the first match, so removing A from {A, B, A} leaves {B, A}. Returning at once also
// means the loop never goes on over an array whose later items have just moved down.
void removeNetworkLabelId(ZcDbObjectIdArray& ids, const ZcDbObjectId& id) {
    for (int i = 0; i < ids.length(); ++i)
        if (ids[i] == id) {
            ids.removeAt(i);
            return;
        }
}

}  // namespace

TqDbNetworkLabelSet::TqDbNetworkLabelSet() = default;

TqDbNetworkLabelSet::TqDbNetworkLabelSet(const TqDbNetworkLabelSet& other) : TqDbLabelSet() {
    // The new object's owner is still null here, so this checks the new object itself and not the
    // network that owns the source.
    assertWriteEnabled();
    TqDbLabelSet::operator=(other);
    m_labels = other.m_labels;
    m_references = other.m_references;
}

TqDbNetworkLabelSet& TqDbNetworkLabelSet::operator=(const TqDbNetworkLabelSet& other) {
    // Runs before the self test, so even a self-assignment needs write access.
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbLabelSet::operator=(other);
    m_labels = other.m_labels;
    m_references = other.m_references;
    return *this;
}

TqDbNetworkLabelSet::~TqDbNetworkLabelSet() = default;

void TqDbNetworkLabelSet::assertReadEnabled() const {
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

void TqDbNetworkLabelSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

void TqDbNetworkLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    // Only the pointer is kept, and the destructor does not delete it. The owner must outlive the
    // set or be reset to null, which returns the checks to the set itself.
    m_owner = owner;
}

ZcDbObject* TqDbNetworkLabelSet::ownerDbObject() const {
    return m_owner ? m_owner : const_cast<TqDbNetworkLabelSet*>(this);
}

// ---- Labels

int TqDbNetworkLabelSet::labelCount() const {
    assertReadEnabled();
    return m_labels.length();
}

ZcDbObjectId TqDbNetworkLabelSet::labelAt(int index) const {
    assertReadEnabled();
    // With two labels, indexes 0 and 1 are valid, while -1 and 2 give the null id.
    return index >= 0 && index < m_labels.length() ? m_labels[index] : ZcDbObjectId::kNull;
}

void TqDbNetworkLabelSet::labelAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_labels.append(id);
}

void TqDbNetworkLabelSet::labelRemoveAt(int index) {
    assertWriteEnabled();
    // Later ids move down by one, so a loop that removes several by index should run from the end.
    if (index >= 0 && index < m_labels.length()) m_labels.removeAt(index);
}

void TqDbNetworkLabelSet::labelRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    removeNetworkLabelId(m_labels, id);
}

void TqDbNetworkLabelSet::labelRemoveAll() {
    assertWriteEnabled();
    m_labels.removeAll();
}

ZcDbObjectIdArray TqDbNetworkLabelSet::getLabelsArray() const {
    assertReadEnabled();
    return m_labels;
}

// ---- References

int TqDbNetworkLabelSet::referenceCount() const {
    assertReadEnabled();
    return m_references.length();
}

ZcDbObjectId TqDbNetworkLabelSet::referenceAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_references.length() ? m_references[index] : ZcDbObjectId::kNull;
}

void TqDbNetworkLabelSet::referenceAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_references.append(id);
}

void TqDbNetworkLabelSet::referenceRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_references.length()) m_references.removeAt(index);
}

void TqDbNetworkLabelSet::referenceRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    removeNetworkLabelId(m_references, id);
}

void TqDbNetworkLabelSet::referenceRemoveAll() {
    assertWriteEnabled();
    m_references.removeAll();
}

ZcDbObjectIdArray TqDbNetworkLabelSet::getReferencesArray() const {
    assertReadEnabled();
    return m_references;
}

// ---- Filing

Zcad::ErrorStatus TqDbNetworkLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer); es != Zcad::eOk) return es;
    // Written between the base data and the lists, so that the reader knows whether lists follow.
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    tqbsWriteIdList(filer, m_labels);
    tqbsWriteIdList(filer, m_references);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbNetworkLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Version 0 has no lists after it; reading on would take items that belong to whatever comes
    // next in the stream.
    if (version == 0) return filer->filerStatus();
    // Read aside, so that a damaged list leaves the set as it was.
    ZcDbObjectIdArray labels, references;
    if (Zcad::ErrorStatus es = tqbsReadIdList(filer, labels); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = tqbsReadIdList(filer, references); es != Zcad::eOk) return es;
    // Reached only when both lists were read, so a failure in the second also discards the first.
    m_labels = labels;
    m_references = references;
    return filer->filerStatus();
}

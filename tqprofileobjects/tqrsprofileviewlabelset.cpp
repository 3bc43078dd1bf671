/*
 * Keeps the label entities of a profile view as a list of ids and, beside it, the label records
 * read from an older filing. The ids are references only, while the records are heap objects the
 * set owns and deletes. The two lists do not refer to each other and are counted and indexed
 * apart. Filing picks the form to read by version and writes the ids alone.
 */
#include "tqprofileobjects/tqrsprofileviewlabelset.h"

#include "internal/tqpffiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofileviewlabel.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdwgfiler.h"

TqRsProfileViewLabelSet::TqRsProfileViewLabelSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsProfileViewLabelSet::TqRsProfileViewLabelSet(const TqRsProfileViewLabelSet& other)
    : TqRsObject(nullptr), m_labelIds(other.m_labelIds) {}

// The ids are taken over, so both sets then list the same entities. This set's records are deleted
// and the other's are not taken: both sets would delete the same pointers otherwise.
TqRsProfileViewLabelSet& TqRsProfileViewLabelSet::operator=(const TqRsProfileViewLabelSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    for (TqRsProfileViewLabel* record : m_records) delete record;
    m_records.removeAll();
    m_labelIds = other.m_labelIds;
    return *this;
}

TqRsProfileViewLabelSet::~TqRsProfileViewLabelSet() {
    removeAll();
}

// Each record got its owner when it was added, so a change of owner has to be passed on to the
// records already held.
void TqRsProfileViewLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (TqRsProfileViewLabel* record : m_records) record->setOwnerDbObject(owner);
}

TqDbProfileView* TqRsProfileViewLabelSet::ownerView() const {
    return TqDbProfileView::cast(ownerDbObject());
}

int TqRsProfileViewLabelSet::count() const {
    assertReadEnabled();
    return m_labelIds.length();
}

ZcDbObjectId TqRsProfileViewLabelSet::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_labelIds.length() ? m_labelIds[index] : ZcDbObjectId();
}

bool TqRsProfileViewLabelSet::append(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (id.isNull() || m_labelIds.contains(id)) return false;
    m_labelIds.append(id);
    return true;
}

// Only takes the id off the list; the entity stays in the drawing, unlike with removeAt.
bool TqRsProfileViewLabelSet::remove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int at = m_labelIds.find(id);
    if (at < 0) return false;
    m_labelIds.removeAt(at);
    return true;
}

bool TqRsProfileViewLabelSet::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_labelIds.length()) return false;
    // Copied before the list shrinks, because the erase below still needs it.
    const ZcDbObjectId id = m_labelIds[index];
    m_labelIds.removeAt(index);
    // The id goes whatever the erase answers: a label that does not open
    // any more has nothing left to list.
    tqdbEraseEntity(id);
    return true;
}

ZcDbObjectIdArray TqRsProfileViewLabelSet::getLabelsArray() const {
    assertReadEnabled();
    return m_labelIds;
}

int TqRsProfileViewLabelSet::countOld() const {
    assertReadEnabled();
    return m_records.length();
}

TqRsProfileViewLabel* TqRsProfileViewLabelSet::atOld(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_records.length() ? m_records[index] : nullptr;
}

// Takes ownership: the record must come from new and must not be deleted by the caller. Null is
// ignored.
void TqRsProfileViewLabelSet::append(TqRsProfileViewLabel* record) {
    if (!record) return;
    assertWriteEnabled();
    record->setOwnerDbObject(ownerDbObject());
    m_records.append(record);
}

bool TqRsProfileViewLabelSet::removeAtOld(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_records.length()) return false;
    delete m_records[index];
    m_records.removeAt(index);
    return true;
}

// Destroys the records but only forgets the ids; the label entities are not erased.
void TqRsProfileViewLabelSet::removeAll() {
    for (TqRsProfileViewLabel* record : m_records) delete record;
    m_records.removeAll();
    m_labelIds.removeAll();
}

Zcad::ErrorStatus TqRsProfileViewLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(m_labelIds.length());
    for (const ZcDbObjectId& id : m_labelIds) filer->writeSoftPointerId(id);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileViewLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Cleared only once the version is accepted, so a refused version leaves the set as it was. A
    // failure further on leaves what was read up to that point.
    removeAll();
    std::int32_t count = 0;
    if (version == 1) {
        if ((es = tqbsReadCount(filer, count, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
        for (std::int32_t i = 0; i < count; ++i) {
            auto* record = new TqRsProfileViewLabel();
            if ((es = record->dwgInFields(filer)) != Zcad::eOk) {
                // The record is not in m_records yet, so nothing else would free it.
                delete record;
                return es;
            }
            record->setOwnerDbObject(ownerDbObject());
            m_records.append(record);
        }
    } else if (version == 2) {
        if ((es = tqbsReadCount(filer, count, tqpf::kFiledIdBytes)) != Zcad::eOk) return es;
        for (std::int32_t i = 0; i < count; ++i) {
            ZcDbSoftPointerId id;
            // A null id is read but not listed, so the list can end up shorter than the filed
            // count.
            if ((es = filer->readSoftPointerId(&id)) != Zcad::eOk) return es;
            // Duplicates of the file stay as they were filed.
            if (!static_cast<const ZcDbObjectId&>(id).isNull()) m_labelIds.append(id);
        }
    }
    return filer->filerStatus();
}

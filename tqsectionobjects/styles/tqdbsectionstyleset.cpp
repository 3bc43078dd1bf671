/*
 * Keeps three groups of code records and copies, files and looks them up. The set allocates and
 * deletes each record itself, while the object a record names as its owner is the set's host or,
 * without one, the set. Access checks follow the same choice, so an embedded set is readable or
 * writable as its host is. The two fixed records of a group live as long as the set and are
 * overwritten in place; the listed ones are deleted and rebuilt by assignment and by reading.
 */
#include "tqsectionobjects/tqdbsectionstyleset.h"

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionStyleSet, L"TqDbLabelSet", 0, L"TQDBSECTIONSTYLESET",
                     {TqSc::kModuleName, L"Стиль точек сечения", TqSc::kFillerTab})

TqDbSectionStyleSet::TqDbSectionStyleSet() {
    // The fixed records are made here and deleted in the destructor alone, so the other methods
    // use their pointers without a null test. No owner is known yet, so the records start with the
    // set itself.
    for (GroupRecords& records : m_groups) {
        records.codeDefault = new TqRsSectionStyleSetCode(this, kCodeDefault);
        records.codeNoCode = new TqRsSectionStyleSetCode(this, kCodeNoCode);
    }
}

// Delegates to the default constructor first because the assignment writes through the fixed
// record pointers, which must already exist.
TqDbSectionStyleSet::TqDbSectionStyleSet(const TqDbSectionStyleSet& other) : TqDbSectionStyleSet() {
    *this = other;
}

TqDbSectionStyleSet& TqDbSectionStyleSet::operator=(const TqDbSectionStyleSet& other) {
    assertWriteEnabled();
    // Without this test deleteListed would destroy the very records that copyListed then reads.
    if (this == &other) return *this;
    TqDbLabelSet::operator=(other);
    ZcDbObject* owner = ownerDbObject();
    for (int g = 0; g < kGroupCount; ++g) {
        *m_groups[g].codeDefault = *other.m_groups[g].codeDefault;
        // Set after the record's assignment, so the record belongs to this set's owner whatever
        // the assignment brought over.
        m_groups[g].codeDefault->setOwnerDbObject(owner);
        *m_groups[g].codeNoCode = *other.m_groups[g].codeNoCode;
        m_groups[g].codeNoCode->setOwnerDbObject(owner);
    }
    // Must come before copyListed, which appends and would otherwise put the copies behind the old
    // records.
    deleteListed();
    copyListed(other);
    m_trailingFlag = other.m_trailingFlag;
    m_trailingNumber = other.m_trailingNumber;
    return *this;
}

TqDbSectionStyleSet::~TqDbSectionStyleSet() {
    // Removes the listed records only; the fixed ones are deleted one by one below.
    deleteListed();
    for (GroupRecords& records : m_groups) {
        delete records.codeDefault;
        delete records.codeNoCode;
    }
}

void TqDbSectionStyleSet::deleteListed() {
    for (GroupRecords& records : m_groups) {
        for (int i = 0; i < records.codes.length(); ++i) delete records.codes[i];
        // Drops the pointers just deleted, so a later pass cannot delete them a second time.
        records.codes.setLogicalLength(0);
    }
}

void TqDbSectionStyleSet::copyListed(const TqDbSectionStyleSet& other) {
    ZcDbObject* owner = ownerDbObject();
    for (int g = 0; g < kGroupCount; ++g) {
        const ZcArray<TqRsSectionStyleSetCode*>& from = other.m_groups[g].codes;
        for (int i = 0; i < from.length(); ++i) {
            // Each record is duplicated, never shared, because both sets delete what their lists
            // hold.
            auto* copy = new TqRsSectionStyleSetCode(*from[i]);
            copy->setOwnerDbObject(owner);
            m_groups[g].codes.append(copy);
        }
    }
}

ZcRxObject* TqDbSectionStyleSet::clone() const {
    assertReadEnabled();
    return new TqDbSectionStyleSet(*this);
}

Zcad::ErrorStatus TqDbSectionStyleSet::copyFrom(const ZcRxObject* other) {
    const TqDbSectionStyleSet* set = TqDbSectionStyleSet::cast(other);
    if (!set) return Zcad::eWrongObjectType;
    *this = *set;
    return Zcad::eOk;
}

void TqDbSectionStyleSet::assertReadEnabled() const {
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

// Both flags pass on unchanged, so an edit of an embedded set is announced to the host with the
// caller's undo and modified choices.
void TqDbSectionStyleSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

void TqDbSectionStyleSet::setOwnerDbObject(ZcDbObject* owner) {
    // Stored first, since ownerDbObject reads it: with null it answers the set itself, and the
    // records go back to the set.
    m_owner = owner;
    ZcDbObject* recordOwner = ownerDbObject();
    for (GroupRecords& records : m_groups) {
        records.codeDefault->setOwnerDbObject(recordOwner);
        records.codeNoCode->setOwnerDbObject(recordOwner);
        for (int i = 0; i < records.codes.length(); ++i)
            records.codes[i]->setOwnerDbObject(recordOwner);
    }
}

ZcDbObject* TqDbSectionStyleSet::ownerDbObject() const {
    return m_owner ? m_owner : const_cast<TqDbSectionStyleSet*>(this);
}

const TqDbSectionStyleSet::GroupRecords* TqDbSectionStyleSet::group(Group which) const {
    // The enumeration is a plain int underneath, so a cast value can lie outside the array: 2
    // gives the volumes, 3 or -1 gives null.
    return which >= 0 && which < kGroupCount ? &m_groups[which] : nullptr;
}

TqDbSectionStyleSet::GroupRecords* TqDbSectionStyleSet::group(Group which) {
    return which >= 0 && which < kGroupCount ? &m_groups[which] : nullptr;
}

// The record stays the set's property. Its pointer holds for the life of the set, because
// assignment and reading refill the fixed records instead of replacing them.
TqRsSectionStyleSetCode* TqDbSectionStyleSet::codeDefault(Group which) const {
    assertReadEnabled();
    const GroupRecords* records = group(which);
    return records ? records->codeDefault : nullptr;
}

TqRsSectionStyleSetCode* TqDbSectionStyleSet::codeNoCodes(Group which) const {
    assertReadEnabled();
    const GroupRecords* records = group(which);
    return records ? records->codeNoCode : nullptr;
}

int TqDbSectionStyleSet::codeCount(Group which) const {
    assertReadEnabled();
    const GroupRecords* records = group(which);
    return records ? records->codes.length() : 0;
}

// The pointer is good until the list is emptied by codeRemoveAll, an assignment or a read of the
// set.
TqRsSectionStyleSetCode* TqDbSectionStyleSet::codeAt(Group which, int index) const {
    assertReadEnabled();
    const GroupRecords* records = group(which);
    if (!records || index < 0 || index >= records->codes.length()) return nullptr;
    return records->codes[index];
}

// Codes are not compared with those already listed, so the same code can stand twice in a group.
// The returned record remains the set's to delete.
TqRsSectionStyleSetCode* TqDbSectionStyleSet::codeAppend(Group which, const CString& code) {
    assertWriteEnabled();
    GroupRecords* records = group(which);
    if (!records) return nullptr;
    auto* record = new TqRsSectionStyleSetCode(ownerDbObject(), code);
    records->codes.append(record);
    return record;
}

void TqDbSectionStyleSet::codeRemoveAll(Group which) {
    assertWriteEnabled();
    GroupRecords* records = group(which);
    if (!records) return;
    for (int i = 0; i < records->codes.length(); ++i) delete records->codes[i];
    records->codes.setLogicalLength(0);
}

TqRsSectionStyleSetCode* TqDbSectionStyleSet::surfaceAt(const CString& code) const {
    assertReadEnabled();
    // The group is a constant inside the array, so no null test is needed here. With "Top" and
    // then "TOP" listed, a search for "top" gives the first of them.
    const ZcArray<TqRsSectionStyleSetCode*>& codes = m_groups[kSurfaces].codes;
    for (int i = 0; i < codes.length(); ++i)
        if (codes[i]->code().CompareNoCase(code) == 0) return codes[i];
    return nullptr;
}

TqRsSectionStyleSetCode* TqDbSectionStyleSet::surfaceCodeNoCodes() const {
    return codeNoCodes(kSurfaces);
}

bool TqDbSectionStyleSet::trailingFlag() const {
    assertReadEnabled();
    return m_trailingFlag;
}

void TqDbSectionStyleSet::setTrailingFlag(bool on) {
    assertWriteEnabled();
    m_trailingFlag = on;
}

double TqDbSectionStyleSet::trailingNumber() const {
    assertReadEnabled();
    return m_trailingNumber;
}

void TqDbSectionStyleSet::setTrailingNumber(double number) {
    assertWriteEnabled();
    m_trailingNumber = number;
}

Zcad::ErrorStatus TqDbSectionStyleSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer); es != Zcad::eOk) return es;
    // Written ahead of the groups because dwgInFields decides by it how much follows. Later write
    // results are not tested one by one; the filer status returned at the end answers for them.
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    for (const GroupRecords& records : m_groups) {
        records.codeDefault->dwgOutFields(filer);
        records.codeNoCode->dwgOutFields(filer);
        tqbsWriteList(filer, records.codes.length(),
                      [&](int i) { records.codes[i]->dwgOutFields(filer); });
    }
    filer->writeBool(m_trailingFlag);
    filer->writeDouble(m_trailingNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionStyleSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    deleteListed();
    // Version 0 has no group data: the lists end up empty, and the fixed records and the trailing
    // pair stay as they were.
    if (version == 0) return filer->filerStatus();
    ZcDbObject* owner = ownerDbObject();
    for (GroupRecords& records : m_groups) {
        if (Zcad::ErrorStatus es = records.codeDefault->dwgInFields(filer); es != Zcad::eOk)
            return es;
        if (Zcad::ErrorStatus es = records.codeNoCode->dwgInFields(filer); es != Zcad::eOk)
            return es;
        // The count comes from the file: records are read one by one up to
        // the first the filer fails, so a damaged count sizes nothing.
        const Zcad::ErrorStatus es = tqbsReadList(filer, [&] {
            // Made with an empty code and filled by its own reader. It joins the list only after a
            // complete read and is deleted otherwise, so the list never holds a half-read record.
            auto* record = new TqRsSectionStyleSetCode(owner, CString());
            const Zcad::ErrorStatus read = record->dwgInFields(filer);
            if (read == Zcad::eOk)
                records.codes.append(record);
            else
                delete record;
            return read;
        });
        // A failure in one group ends the whole read; the records already appended stay in their
        // lists.
        if (es != Zcad::eOk) return es;
    }
    if (version < 2) return filer->filerStatus();
    // Read into locals first, so a failed read leaves both members with their earlier values.
    bool flag = false;
    double number = 0.0;
    filer->readBool(&flag);
    filer->readDouble(&number);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_trailingFlag = flag;
    m_trailingNumber = number;
    return Zcad::eOk;
}

/*
 * Implements the custom classes that the database tests file, open, erase and undo. Each
 * dwgOutFields files the base class's fields first and then its own, and the matching dwgInFields
 * reads them in that order, so both sides must change together; TqTestLopsided can be told to
 * break this pairing. TqTestList also undoes step by step: append files one record per item,
 * checkPartialUndo tries records against a pretended length, and applyPartialUndo really takes
 * items back. Public counters and preset answers let a test choose which calls refuse and see how
 * often they came.
 */
#include "db_testobjects.h"

#include "zrx/db/zdbappendedentry.h"

ZCRX_DXF_DEFINE_MEMBERS(TqTestRecord, ZcDbObject, 33, 55, 1, TQTESTRECORD,
                        "TqTest|Product Desc:     Тестовая запись|Company:     ТАРВИНА")
ZCRX_DXF_DEFINE_MEMBERS(TqTestList, ZcDbObject, 33, 55, 1, TQTESTLIST, "TqTest")
ZCRX_DXF_DEFINE_MEMBERS(TqTestEntity, ZcDbEntity, 33, 55, 3071, TQTESTENTITY, "TqTest")
ZCRX_DXF_DEFINE_MEMBERS(TqTestFuture, ZcDbObject, 33, 55, 1, TQTESTFUTURE, "TqTest")
ZCRX_DXF_DEFINE_MEMBERS(TqTestLopsided, ZcDbObject, 33, 55, 1, TQTESTLOPSIDED, "TqTest")

Zcad::ErrorStatus TqTestRecord::dwgOutFields(ZcDbDwgFiler* filer) const {
    // Counted before anything is written, so a filing that fails later still counts.
    if (filer->filerType() == ZcDb::kUndoFiler) ++undoWrites;
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes ahead of the class's own fields so that a reader can decide whether it
    // knows them before it touches them.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_value);
    filer->writeString(m_text);
    filer->writeSoftPointerId(m_link);
    filer->writeHardOwnershipId(m_child);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqTestRecord::dwgInFields(ZcDbDwgFiler* filer) {
    // Counts down one refusal per call: set to 2, the next two readings fail and the third goes
    // through. It returns before the filer is touched, so neither the object nor the reading
    // position changes.
    if (refuseFilingIn > 0) {
        --refuseFilingIn;
        return Zcad::eInvalidInput;
    }
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // Version 2 is still read and version 3 is not: the caller is told to keep the data as a
    // proxy, and none of this class's own members have been changed.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    std::int32_t v = 0;
    filer->readInt32(&v);
    m_value = v;
    filer->readString(m_text);
    ZcDbSoftPointerId link;
    filer->readSoftPointerId(&link);
    m_link = link;
    // The child id is filed from version 2 on. In a version 1 stream the fields end with the link,
    // so reading on would take data that is not there, and m_child stays as it was.
    if (version >= 2) {
        ZcDbHardOwnershipId child;
        filer->readHardOwnershipId(&child);
        m_child = child;
    }
    return filer->filerStatus();
}

void TqTestList::append(std::int32_t item) {
    // False asks for no automatic pre-image of the whole object; the small record filed below
    // covers this change instead.
    assertWriteEnabled(false);
    m_items.push_back(item);
    // The item is already in the list here: without a database, or with recording off, the append
    // stands but leaves no undo record.
    if (!database() || !database()->undoRecording()) return;
    ZcDbDwgFiler items(ZcDb::kUndoFiler, database());
    items.writeInt32(item);
    // The class descriptor tags the record, and applyPartialUndo and checkPartialUndo compare it
    // to tell their own records from those of a base class.
    recordPartialUndo(TqTestList::desc(), items);
}

Zcad::ErrorStatus TqTestList::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    if (classObj != TqTestList::desc()) return ZcDbObject::applyPartialUndo(undoFiler, classObj);
    assertWriteEnabled(false);
    // The count goes up before the comparison, so with refusePartial = 2 the first record is
    // applied and the second refused, before it is read.
    if (++partialsGiven == refusePartial) return Zcad::eInvalidInput;
    std::int32_t item = 0;
    if (undoFiler->readInt32(&item) != Zcad::eOk) return undoFiler->filerStatus();
    // Undo takes back the last append first.
    if (m_items.empty() || m_items.back() != item) return Zcad::eInvalidInput;
    // With items 5, 8 only the record for 8 is accepted now, leaving 5; a record for 5 would have
    // been refused until then.
    m_items.pop_back();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqTestList::checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                               ZcDbPartialUndoTrial& trial) const {
    if (classObj != TqTestList::desc())
        return ZcDbObject::checkPartialUndo(undoFiler, classObj, trial);
    // This method is const, so the countdown works on a mutable member.
    if (refuseChecks > 0) {
        --refuseChecks;
        return Zcad::eInvalidInput;
    }
    std::int32_t item = 0;
    if (undoFiler->readInt32(&item) != Zcad::eOk) return undoFiler->filerStatus();
    // The list must not change during a check, so the trial carries the length it would have by
    // now, starting from the real size. With items 5, 8 the first check compares 8 at length 2,
    // the next 5 at length 1, and a third finds length 0 and is refused.
    const std::int32_t left = trial.length(0, static_cast<std::int32_t>(m_items.size()));
    // The length is tested first because left - 1 is used as an index.
    if (left <= 0 || m_items[static_cast<std::size_t>(left - 1)] != item)
        return Zcad::eInvalidInput;
    // Stored only after a match, so that the next record is checked against the item before this
    // one.
    trial.setLength(0, left - 1);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqTestList::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeInt32(m_value);
    // The count goes before the items because the reader sizes its list from it.
    filer->writeUInt32(static_cast<std::uint32_t>(m_items.size()));
    for (std::int32_t item : m_items) filer->writeInt32(item);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqTestList::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::int32_t value = 0;
    filer->readInt32(&value);
    m_value = value;
    std::uint32_t count = 0;
    filer->readUInt32(&count);
    m_items.assign(count, 0);
    for (std::int32_t& item : m_items) filer->readInt32(&item);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqTestRecord::subOpen(ZcDb::OpenMode mode) {
    // Noted before the answer is chosen, so refused opens appear in the list too.
    opensHeard.push_back(mode);
    if (mode == ZcDb::kForWrite && writeOpenAnswer != Zcad::eOk) return writeOpenAnswer;
    return ZcDbObject::subOpen(mode);
}

Zcad::ErrorStatus TqTestRecord::subErase(bool erasing) {
    ++subEraseCalls;
    // While undoing, eraseAnswer is ignored and the base class is not called; the preset answer
    // alone decides.
    if (isUndoing()) return undoEraseAnswer;
    if (eraseAnswer != Zcad::eOk) return eraseAnswer;
    return ZcDbObject::subErase(erasing);
}

Zcad::ErrorStatus TqTestEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(1);
    filer->writeDouble(m_radius);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqTestEntity::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    filer->readUInt32(&version);
    // Versions 0 and 1 are read on; a newer one returns before m_radius is touched.
    if (version > 1) return Zcad::eMakeMeProxy;
    filer->readDouble(&m_radius);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqTestFuture::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(7);
    filer->writeString(L"from a newer module");
    filer->writeDouble(42.5);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqTestFuture::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    filer->readUInt32(&version);
    // The flag decides here, not the version just read. With refuse off, the text and number are
    // read only to move past them, since the object has no members to hold them.
    if (refuse) return Zcad::eMakeMeProxy;
    std::wstring s;
    double d;
    filer->readString(s);
    filer->readDouble(&d);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqTestLopsided::dwgOutFields(ZcDbDwgFiler* filer) const {
    Zcad::ErrorStatus es = ZcDbObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Exactly one of the two version writes runs, either ahead of the value or behind it.
    if (versionFirst) filer->writeUInt32(version);
    filer->writeDouble(2.5);
    if (!versionFirst) filer->writeUInt32(version);
    if (trailing) filer->writeInt32(0);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqTestLopsided::dwgInFields(ZcDbDwgFiler* filer) {
    Zcad::ErrorStatus es = ZcDbObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    double value = 0.0;
    filer->readUInt32(&version);
    // Compared with a fixed 1, not with the object's own version member, so an object set to file
    // version 2 writes what this reader turns away.
    if (version > 1) return Zcad::eMakeMeProxy;
    // The value is read to move the filer past it and is then dropped.
    filer->readDouble(&value);
    return filer->filerStatus();
}

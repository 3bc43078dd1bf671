#include "zrx/db/zdbobject.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdatabaseimpl.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectreactor.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbundocheck.h"
#include "zrx/db/zdbxdata.h"
#include "zrx/rx/zrxabort.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbObject, L"AcDbObject", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbObject);

namespace {

const std::vector<ZcDbObjectId> kNoPersistentReactors;

// What a refused write changed goes as the open it was made in ends.
void giveBackRefusedWrite(ZcDbObject* obj) {
    if (ZcDbDatabase* db = obj->database(); db && !db->impl().refused.empty())
        ZcDbObjectAccess::giveBackRefusedWrite(db, obj);
}

// The object a refused write went to, as the abort line names it.
std::wstring writtenObjectText(const ZcDbObject* obj) {
    const std::wstring cls = obj->isA() ? obj->isA()->name() : L"?";
    if (obj->objectId().isNull()) return L"an object of class " + cls + L" in no drawing";
    return L"object " + obj->objectId().handle().text() + L" of class " + cls;
}

}  // namespace

struct ZcDbObject::Extras {
    ZcDbObjectId extDict;
    resbuf* xdata = nullptr;
    std::vector<ZcDbObjectReactor*> reactors;
    std::vector<ZcDbObjectId> persistentReactors;
    ~Extras() { zcutRelRb(xdata); }
};

ZcDbObject::Extras& ZcDbObject::extras() const {
    if (!m_extras) m_extras = std::make_unique<Extras>();
    return *m_extras;
}

resbuf* ZcDbObject::xdataChain() const {
    return m_extras ? m_extras->xdata : nullptr;
}

const std::vector<ZcDbObjectReactor*>& ZcDbObject::transientReactors() const {
    static const std::vector<ZcDbObjectReactor*> none;
    return m_extras ? m_extras->reactors : none;
}

namespace {

// Copies reactor lists before notifying: a reactor may remove itself. (The
// list stays put: an object's extras are never dropped while it lives.)
template <class F>
void eachReactor(const std::vector<ZcDbObjectReactor*>& reactors, F f) {
    if (reactors.empty()) return;
    std::vector<ZcDbObjectReactor*> copy = reactors;
    for (ZcDbObjectReactor* r : copy)
        if (std::find(reactors.begin(), reactors.end(), r) != reactors.end()) f(r);
}

}  // namespace

ZcDbObject::ZcDbObject() {
    // A new object is open for write until it is added to a database and closed.
    m_open.write = true;
}

ZcDbObject::~ZcDbObject() {
    eachReactor(transientReactors(), [this](ZcDbObjectReactor* r) { r->goodbye(this); });
}

ZcDbDatabase* ZcDbObject::databaseOrWorking() const {
    if (m_db) return m_db;
    ZcDbHostApplicationServices* hs = zcdbHostApplicationServices();
    return hs ? hs->workingDatabase() : nullptr;
}

Zcad::ErrorStatus ZcDbObject::setOwnerId(ZcDbObjectId ownerId) {
    if (!isWriteEnabled()) return Zcad::eNotOpenForWrite;
    // The owner is filed with the object's place, not with its fields, so
    // that no pre-image holds it: its change is recorded by itself, and
    // undo gives the object back owned as it was.
    if (m_db && ownerId != m_ownerId && m_db->undoRecording()) {
        assertWriteEnabled(false, false);
        ZcDbDwgFiler items(ZcDb::kUndoFiler, m_db);
        items.writeSoftPointerId(m_ownerId);
        recordPartialUndo(ZcDbObject::desc(), items);
    }
    m_ownerId = ownerId;
    return Zcad::eOk;
}

bool ZcDbObject::isReadEnabled() const {
    return m_open.readers > 0 || m_open.write || m_open.notify;
}
bool ZcDbObject::isWriteEnabled() const {
    return m_open.write;
}
bool ZcDbObject::isNotifyEnabled() const {
    return m_open.notify || m_open.write;
}

bool ZcDbObject::isUndoing() const {
    return m_db && m_db->isUndoing();
}

void ZcDbObject::assertReadEnabled() const {
    if (!isReadEnabled())
        zcrx_abort(L"!%s@%d: %s", L"zdbobject", 0, zcadErrorStatusText(Zcad::eNotOpenForRead));
}

void ZcDbObject::assertNotifyEnabled() const {
    if (!isNotifyEnabled())
        zcrx_abort(L"!%s@%d: %s", L"zdbobject", 0, zcadErrorStatusText(Zcad::eNotOpenForNotify));
}

void ZcDbObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (!isWriteEnabled()) {
        // The host would end here; ours returns and the caller changes the
        // object all the same: what is filed of it now is what it gets back
        // (as the open ends, or as the program ends the command).
        const bool kept = m_db && ZcDbObjectAccess::keepRefusedImage(m_db, this);
        try {
            zcrx_abort(L"!%s@%d: %s: %s", L"zdbobject", 0,
                       zcadErrorStatusText(Zcad::eNotOpenForWrite), writtenObjectText(this));
        } catch (...) {
            if (kept) ZcDbObjectAccess::forgetRefusedImage(m_db, this);
            throw;
        }
        // What was worked out from the object before the change is old.
        if (m_db) m_db->noteChange();
        return;
    }
    if (!m_db) {
        // A polyline's vertex lives in its polyline, not in the drawing: its
        // change is the drawing's all the same.
        if (recordModified && !m_ownerId.isNull())
            if (ZcDbDatabase* db = m_ownerId.database()) db->noteChange();
        return;
    }
    // An object open for write is read by no one else until it closes: its
    // first change in the open moves the stamp, and its close again.
    if (recordModified && (!m_modified || m_notifying)) m_db->noteChange();
    if (m_notifying) return;
    // An object new in the command makes no partial record (undo erases
    // it): a later open of it keeps its state for its cancel whatever it
    // changes.
    const bool keep = !m_preimageTaken && !m_newObject && !isUndoing() && m_db->undoRecording() &&
                      (autoUndo || m_db->newInUndoGroup(m_id));
    if (!m_modified && recordModified && !m_newObject && !isUndoing()) {
        // Reactors see the object before the change; the pre-image is what
        // undo puts back.
        if (keep) takePreimage();
        notifyOpenedForModify();
    } else if (keep) {
        takePreimage();
    }
    if (recordModified) m_modified = true;
}

bool ZcDbObject::recordPartialUndo(ZcRxClass* classObj, ZcDbDwgFiler& items) {
    if (!m_db || !m_db->undoRecording()) return false;
    return m_db->recordPartialUndo(this, classObj, items.takeBytes());
}

Zcad::ErrorStatus ZcDbObject::checkPartialUndo(ZcDbDwgFiler*, ZcRxClass*,
                                               ZcDbPartialUndoTrial&) const {
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) {
    if (classObj != ZcDbObject::desc()) return Zcad::eNotImplementedYet;
    // The owner before a change of it (setOwnerId).
    ZcDbSoftPointerId owner;
    if (undoFiler->readSoftPointerId(&owner) != Zcad::eOk) return undoFiler->filerStatus();
    m_ownerId = owner;
    return Zcad::eOk;
}

void ZcDbObject::takePreimage() {
    const ZcDbDatabase::Preimage taken = m_db->recordPreimage(this);
    m_preimageOwn = taken == ZcDbDatabase::Preimage::kOwn;
    if (taken == ZcDbDatabase::Preimage::kKeptForCancel ||
        taken == ZcDbDatabase::Preimage::kNotKept)
        m_openRecorded = true;
    m_preimageTaken = true;
}

void ZcDbObject::notifyOpenedForModify() {
    m_notifying = true;
    eachReactor(transientReactors(), [this](ZcDbObjectReactor* r) { r->openedForModify(this); });
    m_notifying = false;
    m_db->fireOpenedForModify(this);
}

void ZcDbObject::notifyModified() {
    m_notifying = true;
    eachReactor(transientReactors(), [this](ZcDbObjectReactor* r) { r->modified(this); });
    m_notifying = false;
    for (ZcDbObjectId rid : std::vector<ZcDbObjectId>(persistentReactors())) {
        ZcDbObject* r = nullptr;
        if (zcdbOpenObject(r, rid, ZcDb::kForNotify) == Zcad::eOk) {
            r->modified(this);
            r->close();
        }
    }
    if (m_db) m_db->fireModified(this);
}

void ZcDbObject::notifyErased(bool erasing) {
    m_notifying = true;
    eachReactor(transientReactors(),
                [this, erasing](ZcDbObjectReactor* r) { r->erased(this, erasing); });
    m_notifying = false;
    for (ZcDbObjectId rid : std::vector<ZcDbObjectId>(persistentReactors())) {
        if (rid == m_id) continue;
        ZcDbObject* r = nullptr;
        if (zcdbOpenObject(r, rid, ZcDb::kForNotify) == Zcad::eOk) {
            r->erased(this, erasing);
            r->close();
        }
    }
    if (m_db) m_db->fireErased(this, erasing);
}

void ZcDbObject::endWrite() {
    bool changed = m_modified;
    m_open.write = false;
    m_modified = false;
    m_preimageTaken = false;
    m_preimageOwn = false;
    if (m_openRecorded && m_db) m_db->forgetOpenRecords(this);
    m_newObject = false;
    if (changed) {
        if (m_db) m_db->noteChange();
        // Readers of the notification see the object as open for notify.
        m_open.notify = true;
        notifyModified();
        m_open.notify = false;
    }
}

Zcad::ErrorStatus ZcDbObject::close() {
    if (!m_db) return Zcad::eNotInDatabase;  // a non-resident object is deleted, not closed
    // A reader that opened during a notification closes as a reader; the
    // notification's own open ends with the notification.
    if (m_open.notify && m_open.readers == 0) {
        giveBackRefusedWrite(this);
        m_open.notify = false;
        return Zcad::eOk;
    }
    if (m_open.write) {
        m_reallyClosing = true;
        Zcad::ErrorStatus es = subClose();
        m_reallyClosing = false;
        m_modifiedXData = false;
        if (zdbi::undoChecking()) m_db->endUndoCheck(this);
        endWrite();
        eachReactor(transientReactors(), [this](ZcDbObjectReactor* r) { r->objectClosed(m_id); });
        return es;
    }
    if (m_open.readers > 0) {
        if (m_open.readers == 1) {
            giveBackRefusedWrite(this);
            m_reallyClosing = true;
            subClose();
            m_reallyClosing = false;
        }
        --m_open.readers;
        return Zcad::eOk;
    }
    return Zcad::eNotOpenForRead;
}

Zcad::ErrorStatus ZcDbObject::cancel() {
    if (!m_db) return Zcad::eNotInDatabase;
    const bool writeEnds = m_open.write && !(m_open.notify && m_open.readers == 0);
    if (m_open.write) {
        // A change kept nowhere (recording off, the open that made the
        // object) cannot be put back.
        const Zcad::ErrorStatus es = m_preimageTaken || m_openRecorded
                                         ? m_db->cancelWrites(this, m_preimageOwn)
                                     : m_modified ? Zcad::eNotApplicable
                                                  : Zcad::eOk;
        if (es != Zcad::eOk) {
            // What the open changed stays, recorded for undo, as a close
            // leaves it.
            close();
            return es;
        }
    }
    if (m_openRecorded) m_db->forgetOpenRecords(this);
    if (!m_open.write && m_open.readers + (m_open.notify ? 1 : 0) <= 1) giveBackRefusedWrite(this);
    if (writeEnds && zdbi::undoChecking()) m_db->endUndoCheck(this, true);
    eachReactor(transientReactors(), [this](ZcDbObjectReactor* r) { r->cancelled(this); });
    m_modified = false;
    m_preimageTaken = false;
    m_preimageOwn = false;
    if (m_open.notify && m_open.readers == 0)
        m_open.notify = false;
    else if (m_open.write)
        m_open.write = false;
    else if (m_open.readers > 0)
        --m_open.readers;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::upgradeOpen() {
    if (m_open.write) return Zcad::eWasOpenForWrite;
    if (m_open.notify) return Zcad::eWasOpenForNotify;
    if (m_open.readers > 1) return Zcad::eHadMultipleReaders;
    if (m_open.readers == 0) return Zcad::eNotOpenForRead;
    // An erased object opened for read with openErased may still be upgraded.
    // What a refused write changed goes before the writing may begin.
    giveBackRefusedWrite(this);
    // Switched to write, the object is opened for write as much as by an
    // open: it hears so and may refuse.
    if (const Zcad::ErrorStatus es = subOpen(ZcDb::kForWrite); es != Zcad::eOk) return es;
    m_open.readers = 0;
    m_open.write = true;
    if (m_db && zdbi::undoChecking()) m_db->beginUndoCheck(this);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::downgradeOpen() {
    if (!m_open.write) return Zcad::eNotOpenForWrite;
    if (m_db && zdbi::undoChecking()) m_db->endUndoCheck(this);
    endWrite();
    m_open.readers = 1;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::upgradeFromNotify(bool& wasWritable) {
    if (!m_open.notify) return Zcad::eNotOpenForNotify;
    wasWritable = m_open.write;
    if (!m_open.write) {
        giveBackRefusedWrite(this);
        if (const Zcad::ErrorStatus es = subOpen(ZcDb::kForWrite); es != Zcad::eOk) return es;
    }
    m_open.notify = false;
    m_open.write = true;
    if (!wasWritable && m_db && zdbi::undoChecking()) m_db->beginUndoCheck(this);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::downgradeToNotify(bool wasWritable) {
    if (!m_open.write) return Zcad::eNotOpenForWrite;
    if (!wasWritable && m_db && zdbi::undoChecking()) m_db->endUndoCheck(this);
    m_open.write = wasWritable;
    m_open.notify = true;
    return Zcad::eOk;
}

namespace {
bool onLockedLayer(const ZcDbObject* obj) {
    const ZcDbEntity* entity = ZcDbEntity::cast(obj);
    if (!entity || entity->layerId().isNull()) return false;
    ZcDbLayerTableRecord* layer = nullptr;
    if (zcdbOpenObject(layer, entity->layerId(), ZcDb::kForRead) != Zcad::eOk) return false;
    const bool locked = layer->isLocked();
    layer->close();
    return locked;
}
}  // namespace

Zcad::ErrorStatus ZcDbObject::erase(bool erasing) {
    if (!m_db) return Zcad::eNotInDatabase;
    if (!m_open.write) return Zcad::eNotOpenForWrite;
    if (erasing && m_erased) return Zcad::eWasErased;
    if (!erasing && !m_erased) return Zcad::eOk;  // nothing to bring back
    // The host keeps what lies on a locked layer; undo may still take it back.
    if (erasing && !isUndoing() && onLockedLayer(this)) return Zcad::eOnLockedLayer;
    m_erasing = true;
    Zcad::ErrorStatus es = subErase(erasing);
    m_erasing = false;
    if (es != Zcad::eOk) return es;
    if (!isUndoing() && m_db->undoRecording()) m_db->recordEraseToggle(m_id, m_erased);
    m_erased = erasing;
    m_db->noteChange();
    notifyErased(erasing);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::subOpen(ZcDb::OpenMode) {
    return Zcad::eOk;
}
Zcad::ErrorStatus ZcDbObject::subClose() {
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::subErase(bool erasing) {
    // What the object owns through its extension dictionary goes with it.
    if (const ZcDbObjectId ext = extensionDictionary(); !ext.isNull()) {
        ZcDbObject* dict = nullptr;
        if (zcdbOpenObject(dict, ext, ZcDb::kForWrite, true) == Zcad::eOk) {
            if (dict->isErased() != erasing) dict->erase(erasing);
            dict->close();
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::dwgIn(ZcDbDwgFiler* filer) {
    if (!filer) return Zcad::eInvalidInput;
    return dwgInFields(filer);
}

Zcad::ErrorStatus ZcDbObject::dwgOut(ZcDbDwgFiler* filer) const {
    if (!filer) return Zcad::eInvalidInput;
    return dwgOutFields(filer);
}

Zcad::ErrorStatus ZcDbObject::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The common part: persistent reactors, the extension dictionary and the
    // extended data. A plain copy gets no extension dictionary: it would
    // have two owners.
    const std::vector<ZcDbObjectId>& reactors = persistentReactors();
    filer->writeUInt32(static_cast<std::uint32_t>(reactors.size()));
    for (const ZcDbObjectId& id : reactors) filer->writeSoftPointerId(id);
    filer->writeHardOwnershipId(filer->filerType() == ZcDb::kCopyFiler ? ZcDbObjectId()
                                                                       : extensionDictionary());
    zdbi::writeXData(filer, xdataChain());
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbObject::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled(false, true);
    std::uint32_t n = 0;
    if (filer->readUInt32(&n) != Zcad::eOk) return filer->filerStatus();
    // Each id takes at least nine bytes: a count beyond that is corrupt.
    if (std::size_t(n) > filer->bytesLeft() / 9) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    std::vector<ZcDbObjectId> reactors;
    for (std::uint32_t i = 0; i < n; ++i) {
        ZcDbSoftPointerId id;
        if (filer->readSoftPointerId(&id) != Zcad::eOk) return filer->filerStatus();
        if (!id.isNull()) reactors.push_back(id);
    }
    ZcDbHardOwnershipId ext;
    if (filer->readHardOwnershipId(&ext) != Zcad::eOk) return filer->filerStatus();
    resbuf* xdata = nullptr;
    if (zdbi::readXData(filer, xdata) != Zcad::eOk) {
        zcutRelRb(xdata);
        return filer->filerStatus();
    }
    // Most objects read none of these: they make no extras for them.
    const bool setsExt = filer->filerType() != ZcDb::kCopyFiler;
    if (m_extras || !reactors.empty() || (setsExt && !ext.isNull()) || xdata) {
        Extras& x = extras();
        x.persistentReactors = std::move(reactors);
        if (setsExt) x.extDict = ext;
        zcutRelRb(x.xdata);
        x.xdata = xdata;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbObject::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    filer->writeString(0, isA()->dxfName() && *isA()->dxfName() ? isA()->dxfName() : isA()->name());
    filer->writeObjectId(330, m_ownerId);
    filer->writeString(100, L"AcDbObject");
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbObject::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    // The common groups are optional: a filer positioned at the subclass
    // marker reads on from there.
    ZcDbDxfFiler::Item item;
    while (filer->readItem(item) == Zcad::eOk) {
        if (item.code == 100 && item.text == L"AcDbObject") break;
        if (item.code == 0 || item.code == 5 || item.code == 330) continue;
        filer->pushBackItem();
        break;
    }
    return filer->filerStatus() == Zcad::eEndOfFile ? Zcad::eOk : filer->filerStatus();
}

ZcRxObject* ZcDbObject::clone() const {
    ZcRxClass* cls = isA();
    ZcRxObject* made = cls ? cls->create() : nullptr;
    ZcDbObject* copy = ZcDbObject::cast(made);
    if (!copy) {
        delete made;
        return nullptr;
    }
    if (copy->copyFrom(this) != Zcad::eOk) {
        delete copy;
        return nullptr;
    }
    return copy;
}

Zcad::ErrorStatus ZcDbObject::copyFrom(const ZcRxObject* other) {
    const ZcDbObject* src = ZcDbObject::cast(other);
    if (!src) return Zcad::eIllegalEntityType;
    if (src->isA() != isA()) return Zcad::eNotThatKindOfClass;
    assertWriteEnabled();
    ZcDbDwgFiler filer(ZcDb::kCopyFiler, src->database());
    bool wasReadable = src->isReadEnabled();
    // The source may be closed when copied by the host itself.
    auto* mutableSrc = const_cast<ZcDbObject*>(src);
    if (!wasReadable) ++mutableSrc->m_open.readers;
    Zcad::ErrorStatus es = src->dwgOutFields(&filer);
    if (!wasReadable) --mutableSrc->m_open.readers;
    if (es != Zcad::eOk) return es;
    filer.rewind();
    return dwgInFields(&filer);
}

Zcad::ErrorStatus ZcDbObject::deepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                        bool isPrimary) const {
    return subDeepClone(owner, clone, idMap, isPrimary);
}

Zcad::ErrorStatus ZcDbObject::wblockClone(ZcRxObject* owner, ZcDbObject*& clone,
                                          ZcDbIdMapping& idMap, bool isPrimary) const {
    return subWblockClone(owner, clone, idMap, isPrimary);
}

Zcad::ErrorStatus ZcDbObject::subDeepClone(ZcDbObject* owner, ZcDbObject*& clone,
                                           ZcDbIdMapping& idMap, bool isPrimary) const {
    return zdbi::defaultClone(this, owner, clone, idMap, isPrimary, ZcDb::kDeepCloneFiler);
}

Zcad::ErrorStatus ZcDbObject::subWblockClone(ZcRxObject* owner, ZcDbObject*& clone,
                                             ZcDbIdMapping& idMap, bool isPrimary) const {
    return zdbi::defaultClone(this, ZcDbObject::cast(owner), clone, idMap, isPrimary,
                              ZcDb::kWblockCloneFiler);
}

Zcad::ErrorStatus ZcDbObject::handOverTo(ZcDbObject* newObject, bool keepXData, bool keepExtDict) {
    if (!newObject || newObject == this) return Zcad::eInvalidInput;
    if (!m_db) return Zcad::eNotInDatabase;
    if (newObject->m_db) return Zcad::eAlreadyInDb;
    if (!m_open.write) return Zcad::eNotOpenForWrite;
    Zcad::ErrorStatus es = subHandOverTo(newObject);
    if (es != Zcad::eOk) return es;
    if (m_extras || newObject->m_extras) {
        Extras& to = newObject->extras();
        if (keepXData) {
            zcutRelRb(to.xdata);
            to.xdata = zcutDuplicateRb(xdataChain());
        }
        if (keepExtDict) to.extDict = extensionDictionary();
        to.persistentReactors = persistentReactors();
    }
    newObject->m_ownerId = m_ownerId;
    return m_db->handOver(this, newObject);
}

Zcad::ErrorStatus ZcDbObject::subHandOverTo(ZcDbObject*) {
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::swapIdWith(ZcDbObjectId otherId, bool swapXdata, bool swapExtDict) {
    if (!m_db) return Zcad::eNotInDatabase;
    if (!m_open.write) return Zcad::eNotOpenForWrite;
    Zcad::ErrorStatus es = subSwapIdWith(otherId, swapXdata, swapExtDict);
    if (es != Zcad::eOk) return es;
    return m_db->swapIds(this, otherId, swapXdata, swapExtDict);
}

Zcad::ErrorStatus ZcDbObject::subSwapIdWith(ZcDbObjectId, bool, bool) {
    return Zcad::eOk;
}

resbuf* ZcDbObject::xData(const ZCHAR* regappName) const {
    assertReadEnabled();
    return zdbi::xdataFor(xdataChain(), regappName);
}

Zcad::ErrorStatus ZcDbObject::setXData(const resbuf* xdata) {
    ZcDbDatabase* db = databaseOrWorking();
    Zcad::ErrorStatus es = zdbi::checkXData(xdata, db);
    if (es != Zcad::eOk) return es;
    assertWriteEnabled();
    Extras& x = extras();
    resbuf* merged = zdbi::mergeXData(x.xdata, xdata);
    zcutRelRb(x.xdata);
    x.xdata = merged;
    m_modifiedXData = true;
    eachReactor(transientReactors(), [this](ZcDbObjectReactor* r) { r->modifiedXData(this); });
    return Zcad::eOk;
}

std::vector<std::wstring> ZcDbObject::xDataApplications() const {
    return zdbi::xdataApplications(xdataChain());
}

ZcDbObjectId ZcDbObject::extensionDictionary() const {
    return m_extras ? m_extras->extDict : ZcDbObjectId();
}

Zcad::ErrorStatus ZcDbObject::createExtensionDictionary() {
    if (!m_db) return Zcad::eNotInDatabase;
    if (const ZcDbObjectId ext = extensionDictionary();
        !ext.isNull() && ext.isValid() && !ext.isErased())
        return Zcad::eAlreadyInDb;
    if (!m_open.write) return Zcad::eNotOpenForWrite;
    assertWriteEnabled();
    auto dict = std::make_unique<ZcDbDictionary>();
    dict->setOwnerId(m_id);
    ZcDbObjectId dictId;
    Zcad::ErrorStatus es = m_db->addZcDbObject(dictId, dict.get());
    if (es != Zcad::eOk) return es;
    dict.release()->close();
    extras().extDict = dictId;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbObject::releaseExtensionDictionary() {
    if (extensionDictionary().isNull()) return Zcad::eOk;
    ZcDbDictionary* dict = nullptr;
    Zcad::ErrorStatus es = zcdbOpenObject(dict, m_extras->extDict, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    if (dict->numEntries() > 0) {
        dict->close();
        return Zcad::eContainerNotEmpty;
    }
    dict->erase();
    dict->close();
    assertWriteEnabled();
    m_extras->extDict.setNull();
    return Zcad::eOk;
}

void ZcDbObject::addReactor(ZcDbObjectReactor* reactor) const {
    if (!reactor) return;
    std::vector<ZcDbObjectReactor*>& reactors = extras().reactors;
    if (std::find(reactors.begin(), reactors.end(), reactor) == reactors.end())
        reactors.push_back(reactor);
}

void ZcDbObject::removeReactor(ZcDbObjectReactor* reactor) const {
    if (!m_extras) return;
    std::vector<ZcDbObjectReactor*>& reactors = m_extras->reactors;
    reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
}

void ZcDbObject::addPersistentReactor(ZcDbObjectId objId) {
    if (objId.isNull() || hasPersistentReactor(objId)) return;
    assertWriteEnabled();
    extras().persistentReactors.push_back(objId);
}

Zcad::ErrorStatus ZcDbObject::removePersistentReactor(ZcDbObjectId objId) {
    if (!hasPersistentReactor(objId)) return Zcad::eKeyNotFound;
    assertWriteEnabled();
    std::vector<ZcDbObjectId>& reactors = m_extras->persistentReactors;
    reactors.erase(std::find(reactors.begin(), reactors.end(), objId));
    return Zcad::eOk;
}

bool ZcDbObject::hasPersistentReactor(ZcDbObjectId objId) const {
    const std::vector<ZcDbObjectId>& reactors = persistentReactors();
    return std::find(reactors.begin(), reactors.end(), objId) != reactors.end();
}

const std::vector<ZcDbObjectId>& ZcDbObject::persistentReactors() const {
    return m_extras ? m_extras->persistentReactors : kNoPersistentReactors;
}

void ZcDbObject::swapExtrasWith(ZcDbObject* other, bool xdata, bool extDict) {
    if (!xdata && !extDict) return;
    if (!m_extras && !other->m_extras) return;
    Extras &mine = extras(), &theirs = other->extras();
    if (xdata) std::swap(mine.xdata, theirs.xdata);
    if (extDict) std::swap(mine.extDict, theirs.extDict);
}

void ZcDbObject::notifyCopied(const ZcDbObject* newObj) const {
    eachReactor(transientReactors(),
                [this, newObj](ZcDbObjectReactor* r) { r->copied(this, newObj); });
    for (ZcDbObjectId rid : std::vector<ZcDbObjectId>(persistentReactors())) {
        ZcDbObject* r = nullptr;
        if (zcdbOpenObject(r, rid, ZcDb::kForNotify) == Zcad::eOk) {
            r->copied(this, newObj);
            r->close();
        }
    }
}

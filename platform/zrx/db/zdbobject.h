#pragma once
// The database object: open states, erasure, filing, reactors, extended data
// and the extension dictionary. An object made with `new` is not in a
// database and is open for write until it is added; a database-resident
// object is reached only by opening its id and is closed on every path.
#include <memory>
#include <vector>

#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/rx/zrxobject.h"

class ZcDbDatabase;
class ZcDbDwgFiler;
class ZcDbDxfFiler;
class ZcDbIdMapping;
class ZcDbObjectReactor;
class ZcDbPartialUndoTrial;

class ZcDbObject : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbObject);
    ZcDbObject();
    ~ZcDbObject() override;
    ZcDbObject(const ZcDbObject&) = delete;
    ZcDbObject& operator=(const ZcDbObject&) = delete;

    // Identity and ownership.
    ZcDbObjectId objectId() const { return m_id; }
    ZcDbObjectId ownerId() const { return m_ownerId; }
    virtual Zcad::ErrorStatus setOwnerId(ZcDbObjectId ownerId);
    ZcDbHandle getDbHandle() const { return m_id.handle(); }
    void getZcDbHandle(ZcDbHandle& handle) const { handle = m_id.handle(); }
    ZcDbDatabase* database() const { return m_db; }
    // The database the object belongs to, else the host's working database.
    ZcDbDatabase* databaseOrWorking() const;

    // Open states. A cancel puts the object back as it was when this open
    // first wrote (what earlier opens wrote and closed stays) and takes the
    // open's records out of the undo history: eOk. When the open's changes
    // cannot be put back (nothing was kept of them: recording off, the open
    // that made the object, a later open of a large object in its command)
    // eNotApplicable, and when the object's class refuses what it is given
    // back, its answer: either way the open ends as a close ends it, its
    // changes recorded for undo.
    Zcad::ErrorStatus close();
    [[nodiscard]] Zcad::ErrorStatus cancel();
    Zcad::ErrorStatus upgradeOpen();
    Zcad::ErrorStatus downgradeOpen();
    Zcad::ErrorStatus upgradeFromNotify(bool& wasWritable);
    Zcad::ErrorStatus downgradeToNotify(bool wasWritable);
    bool isReadEnabled() const;
    bool isWriteEnabled() const;
    bool isNotifyEnabled() const;
    bool isNotifying() const { return m_notifying; }
    bool isModified() const { return m_modified; }
    bool isModifiedXData() const { return m_modifiedXData; }
    bool isNewObject() const { return m_newObject; }
    bool isUndoing() const;
    bool isCancelling() const { return false; }
    bool isReallyClosing() const { return m_reallyClosing; }
    bool isTransactionResident() const { return false; }
    bool isZcDbObjectIdsInFlux() const { return false; }
    // The host's checks that the open allows reading or writing. A failed
    // check aborts through the host (eNotOpenForRead / eNotOpenForWrite).
    // The first write of an open tells the reactors that the object is about
    // to change and records its pre-image for undo.
    void assertReadEnabled() const;
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
    void assertNotifyEnabled() const;
    // Partial undo, for a change that undo reverses from a few items (ids
    // appended to a long list) rather than from a whole pre-image: after
    // assertWriteEnabled(false), the object writes the items into a filer and
    // hands it over with its class; undo gives them back to applyPartialUndo.
    // False when the drawing records no undo, or the object is new in the
    // command (undo erases it).
    bool recordPartialUndo(ZcRxClass* classObj, ZcDbDwgFiler& items);
    virtual Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj);
    // Whether applyPartialUndo would take the items back, asked before undo
    // puts anything of the step back, the last record first: `trial` holds
    // what the object's records tried before would take. A class that
    // cannot tell answers eOk (as this one does).
    virtual Zcad::ErrorStatus checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                               ZcDbPartialUndoTrial& trial) const;

    // Erasure: subErase decides first; the flag changes only when it agrees.
    Zcad::ErrorStatus erase(bool erasing = true);
    bool isErased() const { return m_erased; }
    bool isErasing() const { return m_erasing; }

    // Filing.
    Zcad::ErrorStatus dwgIn(ZcDbDwgFiler* filer);
    Zcad::ErrorStatus dwgOut(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer);
    virtual Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const;

    // Copies: `clone` makes a non-resident copy through a copy filer;
    // `copyFrom` takes another object's state the same way.
    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    Zcad::ErrorStatus deepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                bool isPrimary = true) const;
    Zcad::ErrorStatus wblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                  bool isPrimary = true) const;
    // The new object takes this one's place (id, handle, owner); this one
    // leaves the database and belongs to the caller.
    Zcad::ErrorStatus handOverTo(ZcDbObject* newObject, bool keepXData = true,
                                 bool keepExtDict = true);
    // Exchanges the ids (and handles) of two objects open for write.
    Zcad::ErrorStatus swapIdWith(ZcDbObjectId otherId, bool swapXdata = false,
                                 bool swapExtDict = false);

    // Extended data: chains of (1001 application, items...) per application.
    virtual resbuf* xData(const ZCHAR* regappName = nullptr) const;
    virtual Zcad::ErrorStatus setXData(const resbuf* xdata);
    std::vector<std::wstring> xDataApplications() const;

    // The extension dictionary.
    ZcDbObjectId extensionDictionary() const;
    Zcad::ErrorStatus createExtensionDictionary();
    Zcad::ErrorStatus releaseExtensionDictionary();

    // Reactors: transient (any ZcDbObjectReactor) and persistent (objects).
    void addReactor(ZcDbObjectReactor* reactor) const;
    void removeReactor(ZcDbObjectReactor* reactor) const;
    void addPersistentReactor(ZcDbObjectId objId);
    Zcad::ErrorStatus removePersistentReactor(ZcDbObjectId objId);
    bool hasPersistentReactor(ZcDbObjectId objId) const;
    const std::vector<ZcDbObjectId>& persistentReactors() const;

    // What a persistent reactor object hears.
    virtual void cancelled(const ZcDbObject* dbObj) {}
    virtual void copied(const ZcDbObject* dbObj, const ZcDbObject* newObj) {}
    virtual void erased(const ZcDbObject* dbObj, bool erasing = true) {}
    virtual void goodbye(const ZcDbObject* dbObj) {}
    virtual void openedForModify(const ZcDbObject* dbObj) {}
    virtual void modified(const ZcDbObject* dbObj) {}
    virtual void modifiedXData(const ZcDbObject* dbObj) {}

    // Host-internal bookkeeping of the database.
    struct OpenState {
        int readers = 0;
        bool write = false;
        bool notify = false;
    };
    const OpenState& openState() const { return m_open; }
    // Tells the reactors that this object was copied to `newObj`.
    void notifyCopied(const ZcDbObject* newObj) const;

protected:
    // Heard as the object is opened, and as an open is switched to write
    // (upgradeOpen, upgradeFromNotify) with kForWrite; a failure refuses it.
    virtual Zcad::ErrorStatus subOpen(ZcDb::OpenMode mode);
    virtual Zcad::ErrorStatus subClose();
    virtual Zcad::ErrorStatus subErase(bool erasing);
    virtual Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone,
                                           ZcDbIdMapping& idMap, bool isPrimary = true) const;
    virtual Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone,
                                             ZcDbIdMapping& idMap, bool isPrimary = true) const;
    virtual Zcad::ErrorStatus subSwapIdWith(ZcDbObjectId otherId, bool swapXdata, bool swapExtDict);
    virtual Zcad::ErrorStatus subHandOverTo(ZcDbObject* newObject);

private:
    friend class ZcDbDatabase;
    friend struct ZcDbObjectAccess;
    void notifyOpenedForModify();
    // Records the pre-image unless the undo group holds one of this object.
    void takePreimage();
    void notifyModified();
    // Leaves the write open, telling the modification to the readers when there was one.
    void endWrite();
    void notifyErased(bool erasing);
    // What few objects have (an extension dictionary, extended data,
    // reactors) lives apart, made on first use: a drawing of a million plain
    // entities pays one pointer each for it.
    struct Extras;
    Extras& extras() const;
    // The extended data, null when there is none.
    resbuf* xdataChain() const;
    const std::vector<ZcDbObjectReactor*>& transientReactors() const;
    // Exchanges the extended data and/or the extension dictionary (with the ids).
    void swapExtrasWith(ZcDbObject* other, bool xdata, bool extDict);

    ZcDbDatabase* m_db = nullptr;
    ZcDbObjectId m_id;
    ZcDbObjectId m_ownerId;
    OpenState m_open;
    bool m_erased = false;
    bool m_erasing = false;
    bool m_modified = false;
    bool m_modifiedXData = false;
    bool m_newObject = false;
    bool m_preimageTaken = false;  // this open needs no further pre-image
    bool m_preimageOwn = false;    // and this open recorded it
    bool m_openRecorded = false;   // the database keeps more of this open for its cancel
    bool m_notifying = false;
    bool m_reallyClosing = false;
    mutable std::unique_ptr<Extras> m_extras;
};

#include "tqbase/tqbskeptxdata.h"

#include <map>
#include <string>
#include <utility>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbregapp.h"

// Items of objects in one drawing that wait for their application: one entry
// per object and application, its whole chain. Few ever wait (a drawing
// read with items its application could not take), and only until the
// drawing is loaded.
struct TqBsKeptXData::DrawingWaits {
    explicit DrawingWaits(const ZcDbDatabase* drawing) : db(drawing) {}
    const ZcDbDatabase* db;
    std::map<std::pair<ZcDbObjectId, std::wstring>, Items> items;
    // Set as the drawing closes; the objects that wait here hold it, so that
    // one outliving the drawing knows its items went with it (a list that
    // went empty goes too, and its objects have nothing left to wait for).
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
};

// The drawings with items that wait, each watched so that its list goes
// when it closes: a later drawing at the same address is another.
class TqBsKeptXData::Drawings : public ZcDbDatabaseReactor {
public:
    ~Drawings() override {
        // The drawings still open must not call a watch that is gone.
        for (const auto& entry : m_waits) entry.first->removeReactor(this);
    }
    void goodbye(const ZcDbDatabase* db) override {
        // The drawing is telling its reactors goodbye: it forgets this one itself.
        const auto found = m_waits.find(db);
        if (found == m_waits.end()) return;
        *found->second->closed = true;
        m_waits.erase(found);
    }

    std::shared_ptr<DrawingWaits> find(const ZcDbDatabase* db) const {
        const auto found = m_waits.find(db);
        return found == m_waits.end() ? nullptr : found->second;
    }
    std::shared_ptr<DrawingWaits> findOrAdd(const ZcDbDatabase* db) {
        std::shared_ptr<DrawingWaits>& waits = m_waits[db];
        if (!waits) {
            waits = std::make_shared<DrawingWaits>(db);
            db->addReactor(this);
        }
        return waits;
    }
    // A list that no longer holds anything goes, and its drawing's watch.
    void dropIfEmpty(const std::shared_ptr<DrawingWaits>& waits) {
        if (!waits->items.empty()) return;
        const auto found = m_waits.find(waits->db);
        if (found == m_waits.end() || found->second != waits) return;
        m_waits.erase(found);
        waits->db->removeReactor(this);
    }

private:
    std::map<const ZcDbDatabase*, std::shared_ptr<DrawingWaits>> m_waits;
};

TqBsKeptXData::Drawings& TqBsKeptXData::drawings() {
    static Drawings drawings;
    return drawings;
}

TqBsKeptXData::TqBsKeptXData(const wchar_t* application, KeepAgain keepAgain)
    : m_application(application), m_keepAgain(keepAgain) {}

TqBsKeptXData::TqBsKeptXData(const TqBsKeptXData& other)
    : m_application(other.m_application), m_keepAgain(other.m_keepAgain) {}

TqBsKeptXData::~TqBsKeptXData() {
    forget();
}

bool TqBsKeptXData::filesFields(const ZcDbDwgFiler* filer) {
    return filer->filerType() != ZcDb::kFileFiler;
}

TqBsKeptXData::Cause TqBsKeptXData::causeOfRead(const ZcDbDwgFiler* filer) {
    switch (filer->filerType()) {
        case ZcDb::kFileFiler:
            return Cause::kDrawingRead;
        case ZcDb::kUndoFiler:
        case ZcDb::kPageFiler:
            return Cause::kFieldsRestored;
        default:
            return Cause::kObjectCopied;
    }
}

TqBsKeptXData::Items TqBsKeptXData::items(const ZcDbObject* object) const {
    resbuf* chain = object->xData(m_application);
    if (!chain) return nullptr;
    Items after(chain->rbnext);
    chain->rbnext = nullptr;
    zcutRelRb(chain);
    return after;
}

bool TqBsKeptXData::put(ZcDbObject* object, ZcDbDatabase* db, const resbuf* chain,
                        bool mayRegister) const {
    // Without a drawing at all the host checks no application.
    if (db && !db->isRegAppRegistered(m_application) &&
        (!mayRegister || zcdbRegApp(db, m_application) != Zcad::eOk))
        return false;
    // Items already there are not written again: a drawing read or loaded
    // is not modified by the objects that keep theirs.
    resbuf* standing = object->xData(m_application);
    const bool same = standing && zcutRbEqual(standing, chain);
    zcutRelRb(standing);
    return same || object->setXData(chain) == Zcad::eOk;
}

void TqBsKeptXData::wait(const ZcDbObject* object, Items chain) {
    const std::shared_ptr<DrawingWaits> waits = drawings().findOrAdd(object->database());
    if (waits != m_drawing.lock()) forget();
    m_drawing = waits;
    m_closed = waits->closed;
    m_waitingId = object->objectId();
    waits->items[{m_waitingId, m_application}] = std::move(chain);
}

void TqBsKeptXData::forget() {
    // An expired list went with its drawing, and with it the store's entry.
    const std::shared_ptr<DrawingWaits> waits = m_drawing.lock();
    m_drawing.reset();
    m_closed.reset();
    if (!waits) return;
    waits->items.erase({m_waitingId, m_application});
    drawings().dropIfEmpty(waits);
}

bool TqBsKeptXData::waitedInClosedDrawing() const {
    return m_closed && *m_closed;
}

bool TqBsKeptXData::keep(ZcDbObject* object, Items items, bool itemsAreDefaults, Cause cause) {
    if (cause == Cause::kFieldsRestored) return true;
    Items chain(zcutBuildList(1001, m_application, 0));
    chain->rbnext = items.release();
    ZcDbDatabase* db = object->database();
    // A change of an object in no drawing goes where the host checks its
    // extended data: into the working drawing, if there is one.
    const bool now = db || cause == Cause::kFieldsChanged;
    ZcDbDatabase* into = db;
    if (!into && cause == Cause::kFieldsChanged && zcdbHostApplicationServices())
        into = zcdbHostApplicationServices()->workingDatabase();
    if (now && put(object, into, chain.get(), cause != Cause::kDrawingRead)) {
        m_held = false;
        forget();
        return true;
    }
    resbuf* standing = object->xData(m_application);
    const bool older = standing != nullptr;
    zcutRelRb(standing);
    if (itemsAreDefaults && !older) {
        m_held = false;
        forget();
        return true;
    }
    if (!db) {
        m_held = true;
        return false;
    }
    m_held = false;
    wait(object, std::move(chain));
    return false;
}

bool TqBsKeptXData::waiting(const ZcDbObject* object) const {
    if (m_held || waitedInClosedDrawing()) return true;
    const std::shared_ptr<DrawingWaits> waits = m_drawing.lock();
    return waits && !object->objectId().isNull() && object->objectId() == m_waitingId &&
           waits->items.count({m_waitingId, m_application}) != 0;
}

bool TqBsKeptXData::closing(ZcDbObject* object) {
    ZcDbDatabase* db = object->database();
    if (!db || db->isUndoing() || !object->isWriteEnabled()) return false;
    if (const std::shared_ptr<DrawingWaits> waits = m_drawing.lock()) {
        const auto found = waits->items.find({m_waitingId, m_application});
        if (found != waits->items.end()) {
            if (put(object, db, found->second.get(), true)) forget();
            return false;
        }
    }
    // Items held while the object was in no drawing, left waiting in the
    // list of a drawing that closed since (the object handed over and kept
    // beyond it), or put in the extended data of another drawing's (the
    // working one's as they changed), are built again for this drawing;
    // what cannot go in waits in its list.
    bool again = m_held || waitedInClosedDrawing();
    if (!again && !db->isRegAppRegistered(m_application)) again = items(object) != nullptr;
    m_held = false;
    if (!again) return false;
    if (!m_keepAgain) return true;
    m_keepAgain(object);
    return false;
}

int tqbsKeepWaitingXData(ZcDbDatabase* db) {
    if (!db) return 0;
    const std::shared_ptr<TqBsKeptXData::DrawingWaits> waits = TqBsKeptXData::drawings().find(db);
    if (!waits) return 0;
    // Taken out while their objects are open and closed, so that a close
    // does not keep them a second time; what does not go in waits on.
    auto taken = std::move(waits->items);
    waits->items.clear();
    int kept = 0;
    for (auto& [key, chain] : taken) {
        ZcDbObjectPointer<ZcDbObject> object(key.first, ZcDb::kForWrite);
        bool done = false;
        if (object.openStatus() == Zcad::eOk) {
            const TqBsKeptXData writer(key.second.c_str(), nullptr);
            done = writer.put(object.object(), db, chain.get(), true);
        }
        if (done)
            ++kept;
        else
            waits->items.emplace(key, std::move(chain));
    }
    TqBsKeptXData::drawings().dropIfEmpty(waits);
    return kept;
}

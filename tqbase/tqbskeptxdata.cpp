#include "tqbase/tqbskeptxdata.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbregapp.h"

namespace {

// Items of objects in a drawing that wait for their application: one entry
// per object and application, its whole chain. Few ever wait (a drawing
// read with items its application could not take), and only until the
// drawing is loaded.
struct Waiting {
    ZcDbObjectId id;
    std::wstring application;
    TqBsKeptXData::Items chain;
};

std::vector<Waiting>& waitingList() {
    static std::vector<Waiting> list;
    return list;
}

std::vector<Waiting>::iterator findWaiting(const ZcDbObjectId& id, const wchar_t* application) {
    std::vector<Waiting>& list = waitingList();
    return std::find_if(list.begin(), list.end(), [&](const Waiting& w) {
        return w.id == id && w.application == application;
    });
}

void forgetWaiting(const ZcDbObjectId& id, const wchar_t* application) {
    if (id.isNull()) return;
    const auto found = findWaiting(id, application);
    if (found != waitingList().end()) waitingList().erase(found);
}

}  // namespace

TqBsKeptXData::TqBsKeptXData(const wchar_t* application, KeepAgain keepAgain)
    : m_application(application), m_keepAgain(keepAgain) {}

TqBsKeptXData::TqBsKeptXData(const TqBsKeptXData& other)
    : m_application(other.m_application), m_keepAgain(other.m_keepAgain) {}

TqBsKeptXData::~TqBsKeptXData() = default;

bool TqBsKeptXData::filesFields(const ZcDbDwgFiler* filer) {
    return filer->filerType() != ZcDb::kFileFiler;
}

TqBsKeptXData::Moment TqBsKeptXData::readMoment(const ZcDbDwgFiler* filer) {
    switch (filer->filerType()) {
        case ZcDb::kFileFiler:
            return Moment::kRead;
        case ZcDb::kUndoFiler:
        case ZcDb::kPageFiler:
            return Moment::kRestore;
        default:
            return Moment::kCopy;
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

bool TqBsKeptXData::keep(ZcDbObject* object, Items items, bool asWithout, Moment moment) {
    if (moment == Moment::kRestore) return true;
    Items chain(zcutBuildList(1001, m_application, 0));
    chain->rbnext = items.release();
    ZcDbDatabase* db = object->database();
    // A change of an object in no drawing goes where the host checks its
    // extended data: into the working drawing, if there is one.
    const bool now = db || moment == Moment::kChange;
    ZcDbDatabase* into = db;
    if (!into && moment == Moment::kChange && zcdbHostApplicationServices())
        into = zcdbHostApplicationServices()->workingDatabase();
    if (now && put(object, into, chain.get(), moment != Moment::kRead)) {
        m_held = false;
        forgetWaiting(object->objectId(), m_application);
        return true;
    }
    resbuf* standing = object->xData(m_application);
    const bool older = standing != nullptr;
    zcutRelRb(standing);
    if (asWithout && !older) {
        m_held = false;
        forgetWaiting(object->objectId(), m_application);
        return true;
    }
    if (!db) {
        m_held = true;
        return false;
    }
    m_held = false;
    const auto found = findWaiting(object->objectId(), m_application);
    if (found != waitingList().end())
        found->chain = std::move(chain);
    else
        waitingList().push_back({object->objectId(), m_application, std::move(chain)});
    return false;
}

bool TqBsKeptXData::waiting(const ZcDbObject* object) const {
    return m_held || (!object->objectId().isNull() &&
                      findWaiting(object->objectId(), m_application) != waitingList().end());
}

void TqBsKeptXData::closing(ZcDbObject* object) {
    ZcDbDatabase* db = object->database();
    if (!db || db->isUndoing() || !object->isWriteEnabled()) return;
    const auto found = findWaiting(object->objectId(), m_application);
    if (found != waitingList().end()) {
        if (put(object, db, found->chain.get(), true)) waitingList().erase(found);
        return;
    }
    // Items held while the object was in no drawing, or put in the extended
    // data of another drawing's (the working one's as they changed), are
    // built again for this drawing; what cannot go in waits in its list.
    bool again = m_held;
    if (!again && !db->isRegAppRegistered(m_application)) again = items(object) != nullptr;
    m_held = false;
    if (again && m_keepAgain) m_keepAgain(object);
}

int tqbsKeepWaitingXData(ZcDbDatabase* db) {
    if (!db) return 0;
    std::vector<Waiting>& list = waitingList();
    // Entries of drawings gone, or of objects gone from theirs, go.
    std::erase_if(list, [](const Waiting& w) { return w.id.database() == nullptr; });
    std::vector<Waiting> mine;
    for (auto it = list.begin(); it != list.end();) {
        if (it->id.database() == db) {
            mine.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    int kept = 0;
    for (Waiting& w : mine) {
        ZcDbObjectPointer<ZcDbObject> object(w.id, ZcDb::kForWrite);
        bool done = false;
        if (object.openStatus() == Zcad::eOk) {
            const TqBsKeptXData writer(w.application.c_str(), nullptr);
            done = writer.put(object.object(), db, w.chain.get(), true);
        }
        if (done)
            ++kept;
        else
            list.push_back(std::move(w));
    }
    return kept;
}

/*
 * Keeps the list of open documents and the current one, and carries creating, opening, saving,
 * closing and locking through the reactors and the loaded modules. New and opened drawings meet in
 * adopt, which lists the document, makes it current and then sends the load message; saving and
 * closing send their message before the drawing is written or dropped. m_docs owns the documents,
 * while m_current, m_sent and m_reactors hold plain pointers. The host's working database moves
 * along with the current document, so code answering a message finds the drawing it is about.
 */
#include "zrx/ap/zapdocmanager.h"

#include <algorithm>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbundorecordingswitch.h"
#include "zrx/rx/zrxdynamiclinker.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcApDocManager, L"AcApDocManager", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcApDocManager);

namespace {
// Both separators count, so C:\a/b.dwg gives b.dwg; a path without either is returned whole.
std::wstring baseName(const std::wstring& path) {
    std::size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}
}  // namespace

ZcApDocManager::ZcApDocManager() = default;
ZcApDocManager::~ZcApDocManager() = default;

template <class F>
void ZcApDocManager::eachReactor(F f) {
    // Walks a copy, because a reactor may add or remove reactors while it is being called. Each
    // pointer is looked up in the live list before its call: one removed by an earlier callback is
    // skipped, and one added meanwhile waits for the next notification.
    for (ZcApDocManagerReactor* r : std::vector<ZcApDocManagerReactor*>(m_reactors))
        if (std::find(m_reactors.begin(), m_reactors.end(), r) != m_reactors.end()) f(r);
}

ZcApDocument* ZcApDocManager::document(const ZcDbDatabase* db) const {
    for (const auto& d : m_docs)
        if (d->database() == db) return d.get();
    return nullptr;
}

// The iterator holds a snapshot of the pointers, so documents opened later do not appear in it.
// The caller deletes it.
ZcApDocumentIterator* ZcApDocManager::newZcApDocumentIterator() const {
    std::vector<ZcApDocument*> docs;
    for (const auto& d : m_docs) docs.push_back(d.get());
    return new ZcApDocumentIterator(std::move(docs));
}

// Becoming current is announced only on a real change, activation on every call that asks for it.
// A null doc leaves no current document and no working database, and no reactor is told.
Zcad::ErrorStatus ZcApDocManager::setCurDocument(ZcApDocument* doc, ZcAp::DocLockMode mode,
                                                 bool activate) {
    if (doc && !document(doc->database())) return Zcad::eInvalidInput;
    if (doc != m_current) {
        m_current = doc;
        // Switched before the reactors run, so that they already find the new drawing as the
        // working one.
        zcdbHostApplicationServices()->setWorkingDatabase(doc ? doc->database() : nullptr);
        if (doc) eachReactor([doc](ZcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
    }
    if (doc && activate)
        eachReactor([doc](ZcApDocManagerReactor* r) { r->documentActivated(doc); });
    // The lock's status becomes the answer of the call; after a veto the document is current all
    // the same.
    if (doc && mode != ZcAp::kNone) return lockDocument(doc, mode);
    return Zcad::eOk;
}

// The reactors hear documentToBeActivated, then documentBecameCurrent if the document changes,
// then documentActivated.
Zcad::ErrorStatus ZcApDocManager::activateDocument(ZcApDocument* doc, bool) {
    if (!doc) return Zcad::eNullObjectPointer;
    eachReactor([doc](ZcApDocManagerReactor* r) { r->documentToBeActivated(doc); });
    return setCurDocument(doc, ZcAp::kNone, true);
}

// A veto counts only while lockDocument is asking its reactors; at other times the flag is left
// alone.
Zcad::ErrorStatus ZcApDocManager::vetoLockChange() {
    if (!m_inWillChange) return Zcad::eNotApplicable;
    m_vetoed = true;
    return Zcad::eOk;
}

// Asks, pushes, then tells. One veto is enough to refuse the lock, though the remaining reactors
// are still asked. Taking kRead over kWrite reports kWrite as the previous mode and kRead as the
// new one, since lockMode looks at the top of the stack.
Zcad::ErrorStatus ZcApDocManager::lockDocument(ZcApDocument* doc, ZcAp::DocLockMode mode,
                                               const ZCHAR* globalCmdName,
                                               const ZCHAR* localCmdName, bool) {
    if (!doc || !document(doc->database())) return Zcad::eInvalidInput;
    ZcAp::DocLockMode current = doc->lockMode();
    // A null command name reaches the reactors as an empty string, so they need no null check.
    std::wstring global = globalCmdName ? globalCmdName : L"";
    m_vetoed = false;
    m_inWillChange = true;
    eachReactor([&](ZcApDocManagerReactor* r) {
        r->documentLockModeWillChange(doc, current, mode, current, global.c_str());
    });
    m_inWillChange = false;
    if (m_vetoed) {
        m_vetoed = false;
        eachReactor([&](ZcApDocManagerReactor* r) {
            r->documentLockModeChangeVetoed(doc, global.c_str());
        });
        return Zcad::eNotApplicable;
    }
    doc->m_locks.push_back({mode, global, localCmdName ? localCmdName : global});
    eachReactor([&](ZcApDocManagerReactor* r) {
        r->documentLockModeChanged(doc, current, mode, mode, global.c_str());
    });
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcApDocManager::unlockDocument(ZcApDocument* doc) {
    if (!doc || !document(doc->database())) return Zcad::eInvalidInput;
    if (doc->m_locks.empty()) return Zcad::eNotApplicable;
    // Mode and name are read before the pop, which destroys the entry. With kRead taken over
    // kWrite, the reactors hear kRead going to kWrite; when the last lock goes, they hear
    // kNotLocked as the new mode.
    ZcAp::DocLockMode previous = doc->lockMode();
    std::wstring global = doc->m_locks.back().globalName;
    doc->m_locks.pop_back();
    ZcAp::DocLockMode now = doc->lockMode();
    eachReactor([&](ZcApDocManagerReactor* r) {
        r->documentLockModeChanged(doc, previous, now, now, global.c_str());
    });
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcApDocManager::sendStringToExecute(ZcApDocument* doc, const ZCHAR* text,
                                                      bool activate, bool wrapUpInactiveDoc,
                                                      bool echoString) {
    if (!text) return Zcad::eInvalidInput;
    if (!doc) doc = m_current;
    if (!doc) return Zcad::eNoDatabase;
    // The text is copied, so the caller's buffer may go away; closing the document drops its
    // entries from the queue.
    m_sent.push_back({doc, text, activate, wrapUpInactiveDoc, echoString});
    return Zcad::eOk;
}

std::vector<ZcApDocManager::SentString> ZcApDocManager::takeSentStrings() {
    std::vector<SentString> out;
    // The swap empties the queue in one step, so strings sent while the taken ones run gather in a
    // fresh list.
    out.swap(m_sent);
    return out;
}

void ZcApDocManager::addReactor(ZcApDocManagerReactor* reactor) {
    // Duplicates are ignored, so a reactor hears an event once however often it was added, and one
    // removal is enough.
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void ZcApDocManager::removeReactor(ZcApDocManagerReactor* reactor) {
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

void ZcApDocManager::sendDrawingMessage(int message, ZcApDocument* doc) {
    // The message goes to every module in load order, about the current drawing.
    ZcApDocument* was = m_current;
    setCurDocument(doc);
    // The working database may have been set apart from the current
    // document: a module answering the message works on this drawing.
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    if (working != doc->database())
        zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    if (message == ZcRx::kLoadDwgMsg) {
        // What modules add to a drawing while it loads is not an undoable change.
        ZcDbUndoRecordingSwitch off(doc->database(), false);
        if (m_observer) m_observer(message, doc, doc->database()->undoRecording());
        zcrxDynamicLinker()->sendMessageToAll(ZcRx::kLoadDwgMsg, doc);
    } else {
        if (m_observer) m_observer(message, doc, doc->database()->undoRecording());
        zcrxDynamicLinker()->sendMessageToAll(static_cast<ZcRx::AppMsgCode>(message), doc);
    }
    // Making the earlier document current again also brings back its database. If doc was current
    // from the start, only a working database that had been set apart needs restoring.
    if (was && was != doc && document(was->database()))
        setCurDocument(was);
    else if (working != doc->database())
        zcdbHostApplicationServices()->setWorkingDatabase(working);
}

ZcApDocument* ZcApDocManager::adopt(std::unique_ptr<ZcDbDatabase> db, const std::wstring& fileName,
                                    const std::wstring& title) {
    auto* doc = new ZcApDocument(std::move(db), fileName, title);
    // Sent while the document is not yet in m_docs. It must be listed before setCurDocument, which
    // refuses a document it cannot find, and it is current by the time the load message goes out.
    eachReactor([doc](ZcApDocManagerReactor* r) { r->documentCreateStarted(doc); });
    m_docs.emplace_back(doc);
    // The host's order: created, then current.
    eachReactor([doc](ZcApDocManagerReactor* r) { r->documentCreated(doc); });
    setCurDocument(doc);
    sendDrawingMessage(ZcRx::kLoadDwgMsg, doc);
    return doc;
}

Zcad::ErrorStatus ZcApDocManager::newDocument(ZcApDocument*& doc) {
    auto db = std::make_unique<ZcDbDatabase>(true);
    // The counter is not lowered by a close, so titles run Drawing1.dwg, Drawing2.dwg and on
    // without reuse. The title also serves as file name until a save gives another.
    std::wstring title = L"Drawing" + std::to_wstring(++m_untitled) + L".dwg";
    doc = adopt(std::move(db), title, title);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcApDocManager::openDocument(const ZCHAR* fileName, ZcApDocument*& doc) {
    doc = nullptr;
    m_lastError.clear();
    if (!fileName || !*fileName) return Zcad::eInvalidInput;
    auto db = std::make_unique<ZcDbDatabase>(false);
    Zcad::ErrorStatus es = db->readDwgFile(fileName);
    if (es != Zcad::eOk) {
        // The reason is copied out because the database holding it is destroyed on return. Nothing
        // was adopted, so no reactor or module hears of the failed file.
        m_lastError = db->lastFileError();
        return es;
    }
    doc = adopt(std::move(db), fileName, baseName(fileName));
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcApDocManager::saveDocument(ZcApDocument* doc, const ZCHAR* fileName) {
    if (!doc) doc = m_current;
    if (!doc || !document(doc->database())) return Zcad::eInvalidInput;
    m_lastError.clear();
    std::wstring target = fileName && *fileName ? fileName : doc->m_fileName;
    // Sent before the write, so what modules change in the drawing in answer is still saved.
    sendDrawingMessage(ZcRx::kSaveMsg, doc);
    Zcad::ErrorStatus es = doc->database()->saveAs(target.c_str());
    if (es != Zcad::eOk) {
        m_lastError = doc->database()->lastFileError();
        return es;
    }
    // The document takes its new name only after a successful write; a failed save leaves name and
    // title as they were.
    doc->m_fileName = target;
    doc->m_title = baseName(target);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcApDocManager::closeDocument(ZcApDocument* doc) {
    if (!doc) doc = m_current;
    auto it =
        std::find_if(m_docs.begin(), m_docs.end(), [doc](const auto& d) { return d.get() == doc; });
    if (it == m_docs.end()) return Zcad::eInvalidInput;
    // Modules first and reactors second, both while the document is still listed and its database
    // alive. ZcApDataManager drops its data for the document on the reactor call.
    sendDrawingMessage(ZcRx::kUnloadDwgMsg, doc);
    eachReactor([doc](ZcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
    // Copied because documentDestroyed is sent when the document no longer exists.
    std::wstring name = doc->fileName();
    // Ownership leaves the list first, so the entry can be erased and another document made
    // current while this object still lives.
    std::unique_ptr<ZcApDocument> owned = std::move(*it);
    m_docs.erase(it);
    m_sent.erase(std::remove_if(m_sent.begin(), m_sent.end(),
                                [doc](const SentString& s) { return s.document == doc; }),
                 m_sent.end());
    if (m_current == doc) setCurDocument(m_docs.empty() ? nullptr : m_docs.back().get());
    owned.reset();
    eachReactor([&name](ZcApDocManagerReactor* r) { r->documentDestroyed(name.c_str()); });
    return Zcad::eOk;
}

void ZcApDocManager::closeAll() {
    while (!m_docs.empty()) closeDocument(m_docs.back().get());
}

Zcad::ErrorStatus ZcApDocManager::appContextNewDocument(const ZCHAR*) {
    ZcApDocument* doc = nullptr;
    return newDocument(doc);
}

Zcad::ErrorStatus ZcApDocManager::appContextOpenDocument(const ZCHAR* drawingName) {
    ZcApDocument* doc = nullptr;
    return openDocument(drawingName, doc);
}

ZcApDocManager* zcDocManagerPtr() {
    // Made on the first call and not deleted, so reactors that remove themselves during program
    // exit still find it.
    static ZcApDocManager* manager = new ZcApDocManager();
    return manager;
}

ZcApDocument* curDoc() {
    return zcDocManagerPtr()->curDocument();
}

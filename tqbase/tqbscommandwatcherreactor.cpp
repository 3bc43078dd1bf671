/*
 * Counts nested operations per document in one static map and keeps the outermost one's name in
 * another until it is used. A command start or a lock raises the count, and an end, cancel or
 * failure lowers it; the entry goes when the last level ends. objectOpenedForModify takes the name
 * out of the map and hands it on to be written to the drawing. Starts and ends must pair up, or
 * the document's count stays raised and later commands are treated as nested.
 */
#include "tqbase/tqbscommandwatcherreactor.h"

#include "internal/tqbasemodule.h"
#include "internal/tqbsrecord.h"
#include "wincore/crt.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"

// Built before the module's load routine runs (see TqBsApp::g_mapModules).
CMap<ZcApDocument*, ZcApDocument*, int, int> TqBsCommandWatcherReactor::m_mapLockedDocuments
    __attribute__((init_priority(1000)));
CMap<ZcApDocument*, ZcApDocument*, CString, const CString&>
    TqBsCommandWatcherReactor::m_mapDocumentCommand __attribute__((init_priority(1000)));

namespace {

// Commands that only move through the drawing's history, or open another
// drawing: they are no operation of their own.
bool isSkipped(const ZCHAR* command) {
    // A null name counts as an operation in the start and end handlers alike, so the count stays
    // paired.
    if (!command) return false;
    for (const wchar_t* name : {L"OPEN", L"UNDO", L"U", L"MREDO", L"EDITREDO", L"EDITUNDO"})
        if (_wcsicmp(command, name) == 0) return true;
    return false;
}

ZcApDocument* documentOrCurrent(ZcApDocument* doc) {
    return doc ? doc : zcDocManager->curDocument();
}

ZcDbDatabase* workingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

// Discards the drawing's undo history and switches full recording on again.
constexpr const wchar_t* kClearUndo = L"_UNDO _C _N _UNDO _A ";
constexpr const wchar_t* kClosingCommand = L"BPCLOSE";

}  // namespace

TqBsCommandWatcherReactor::TqBsCommandWatcherReactor() {
    if (ZcEditor* editor = zcedEditor()) editor->addReactor(static_cast<ZcEditorReactor*>(this));
}

TqBsCommandWatcherReactor::~TqBsCommandWatcherReactor() {
    if (ZcEditor* editor = zcedEditor()) editor->removeReactor(static_cast<ZcEditorReactor*>(this));
    // A drawing still open when the module goes must not keep a reactor that
    // is about to be deleted.
    std::unique_ptr<ZcApDocumentIterator> it(zcDocManager->newZcApDocumentIterator());
    for (; it && !it->done(); it->step())
        if (ZcDbDatabase* db = it->document()->database()) db->removeReactor(this);
    // The working database may belong to no open document, so the loop above need not have met it.
    if (ZcDbDatabase* db = workingDatabase()) db->removeReactor(this);
}

void TqBsCommandWatcherReactor::attachToDatabase() {
    if (ZcDbDatabase* db = workingDatabase()) db->addReactor(this);
}

void TqBsCommandWatcherReactor::detachFromDatabase() {
    if (ZcDbDatabase* db = workingDatabase()) db->removeReactor(this);
}

void TqBsCommandWatcherReactor::beginLockDocument(const ZCHAR* name, ZcApDocument* doc) {
    doc = documentOrCurrent(doc);
    if (int* count = m_mapLockedDocuments.PLookup(doc)) {
        ++*count;
        return;
    }
    m_mapLockedDocuments.SetAt(doc, 1);
    if (name) m_mapDocumentCommand.SetAt(doc, CString(name));
}

void TqBsCommandWatcherReactor::endLockDocument(ZcApDocument* doc) {
    doc = documentOrCurrent(doc);
    int* count = m_mapLockedDocuments.PLookup(doc);
    if (!count) return;
    // With a lock around one command the count runs 1, 2, 1, and the second end then removes both
    // entries.
    if (*count >= 2) {
        --*count;
        return;
    }
    m_mapDocumentCommand.RemoveKey(doc);
    m_mapLockedDocuments.RemoveKey(doc);
}

int TqBsCommandWatcherReactor::getDocumentLockNum(ZcApDocument* doc) const {
    int count = 0;
    return m_mapLockedDocuments.Lookup(documentOrCurrent(doc), count) ? count : 0;
}

void TqBsCommandWatcherReactor::commandWillStart(const ZCHAR* command) {
    if (isSkipped(command)) return;
    beginLockDocument(nullptr, nullptr);
    ZcApDocument* doc = zcDocManager->curDocument();
    // The begin above was given no name, so it is stored here, and only at count 1: a command
    // started inside a lock or another command leaves the outer name as it is.
    if (getDocumentLockNum(doc) == 1) m_mapDocumentCommand.SetAt(doc, CString(command));
}

void TqBsCommandWatcherReactor::commandEnded(const ZCHAR* command) {
    if (isSkipped(command)) return;
    ZcApDocument* doc = zcDocManager->curDocument();
    // Tested before endLockDocument lowers the count, so 1 means that this command is the
    // outermost operation.
    if (getDocumentLockNum(doc) == 1) {
        m_mapDocumentCommand.RemoveKey(doc);
        if (command && wcscmp(command, kClosingCommand) == 0)
            zcDocManager->sendStringToExecute(doc, kClearUndo, true, false, false);
    }
    endLockDocument(doc);
}

void TqBsCommandWatcherReactor::commandCancelled(const ZCHAR* command) {
    if (isSkipped(command)) return;
    ZcApDocument* doc = zcDocManager->curDocument();
    if (getDocumentLockNum(doc) == 1) m_mapDocumentCommand.RemoveKey(doc);
    endLockDocument(doc);
}

void TqBsCommandWatcherReactor::commandFailed(const ZCHAR* command) {
    commandCancelled(command);
}

void TqBsCommandWatcherReactor::objectOpenedForModify(const ZcDbDatabase* db, const ZcDbObject*) {
    ZcApDocument* doc = zcDocManager->document(db);
    CString name;
    // The lookup finds nothing when no operation is running, when it began without a name, or when
    // its name has already been used.
    if (!m_mapDocumentCommand.Lookup(doc, name) || name.IsEmpty()) return;
    // Only the first modification of an operation writes.
    m_mapDocumentCommand.RemoveKey(doc);
    // The name is already removed at this point, so later changes in the same project opening
    // write nothing either.
    if (name.CompareNoCase(tqbase::kProjectOpening) == 0) return;
    // A notification raised by this write finds the name gone and returns at the lookup, so the
    // handler does not recurse.
    tqbase::writeCommandRecord(workingDatabase(), name);
}

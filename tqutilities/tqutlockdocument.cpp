/*
 * Locks a document for the lifetime of an object and pauses undo recording through two flags. The
 * map of held documents decides ownership: a constructor that finds no entry locks, registers and
 * tells the watcher, and its destructor undoes those steps. A nested or failed lock leaves
 * m_bOwner at 0, so its destructor returns at once.
 */
#include "tqutilities/tqutlockdocument.h"

#include "tqbase/tqbscommandwatcherreactor.h"
#include "zrx/db/zdbdatabase.h"

CMap<ZcApDocument*, ZcApDocument*, int, int> TqUtLockDocument::m_mapLockedDocuments;

namespace {
bool g_bIsUndoDisabled = false;
bool g_bUndoRecording = false;
}  // namespace

TqUtLockDocument::TqUtLockDocument(ZcApDocument* pDoc, ZcAp::DocLockMode mode,
                                   const ZCHAR* pszGlobalCmdName, const ZCHAR* pszLocalCmdName,
                                   bool bPrompt)
    : m_pDoc(pDoc ? pDoc : zcDocManager->curDocument()) {
    int present = 0;
    if (m_mapLockedDocuments.Lookup(m_pDoc, present)) return;
    if (zcDocManager->lockDocument(m_pDoc, mode, pszGlobalCmdName, pszLocalCmdName, bPrompt) !=
        Zcad::eOk)
        return;
    m_bOwner = 1;
    m_mapLockedDocuments.SetAt(m_pDoc, 1);
    TqBsCommandWatcherReactor::beginLockDocument(pszGlobalCmdName, m_pDoc);
}

TqUtLockDocument::~TqUtLockDocument() {
    if (!m_bOwner) return;
    zcDocManager->unlockDocument(m_pDoc);
    m_mapLockedDocuments.RemoveKey(m_pDoc);
    TqBsCommandWatcherReactor::endLockDocument(m_pDoc);
}

void TqUtLockDocument::disableUndoRecording(ZcDbDatabase* pDb) {
    if (g_bIsUndoDisabled || !pDb) return;
    g_bUndoRecording = pDb->undoRecording();
    // A drawing that was not recording leaves g_bIsUndoDisabled false, so a later enable call does
    // not switch its recording on.
    if (g_bUndoRecording) {
        pDb->disableUndoRecording(true);
        g_bIsUndoDisabled = true;
    }
}

void TqUtLockDocument::enableUndoRecording(ZcDbDatabase* pDb) {
    if (!g_bIsUndoDisabled || !pDb) return;
    pDb->disableUndoRecording(!g_bUndoRecording);
    g_bIsUndoDisabled = false;
}

#pragma once
// A scoped document lock. Only the outermost lock of a document talks to the
// host and to the base module's command watcher; locks nested inside it do
// nothing at all. The two statics switch a drawing's undo recording off and
// back on once, however often they are called.
#include "afx/cmap.h"
#include "zrx/ap.h"

class TqUtLockDocument {
public:
    explicit TqUtLockDocument(ZcApDocument* pDoc = nullptr, ZcAp::DocLockMode mode = ZcAp::kWrite,
                              const ZCHAR* pszGlobalCmdName = nullptr,
                              const ZCHAR* pszLocalCmdName = nullptr, bool bPrompt = true);
    virtual ~TqUtLockDocument();
    // A copy would unlock twice.
    TqUtLockDocument(const TqUtLockDocument&) = delete;
    TqUtLockDocument& operator=(const TqUtLockDocument&) = delete;

    static void disableUndoRecording(ZcDbDatabase* pDb);
    static void enableUndoRecording(ZcDbDatabase* pDb);

    // The documents held by an owning lock (each with the value 1).
    static CMap<ZcApDocument*, ZcApDocument*, int, int> m_mapLockedDocuments;

private:
    int m_bOwner = 0;
    ZcApDocument* m_pDoc = nullptr;
};

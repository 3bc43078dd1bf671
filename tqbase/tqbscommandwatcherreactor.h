#pragma once
// The base module's editor and database reactor. Per document it follows the
// outermost running operation (a host command, or a document lock that a
// module takes outside a command); nested commands and locks only raise and
// lower the document's count. The first object modification of an operation
// writes the operation's name into the drawing's "VELMORA"/"Command" xrecord;
// after an outermost "BPCLOSE" the drawing's undo history is discarded.
#include "afx/cmap.h"
#include "wincore/cstring.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/ed/zededitor.h"

class TqBsCommandWatcherReactor : public ZcEditorReactor, public ZcDbDatabaseReactor {
public:
    TqBsCommandWatcherReactor();
    ~TqBsCommandWatcherReactor() override;
    // A copy shares the reactor bases' state only and is registered nowhere.
    TqBsCommandWatcherReactor(const TqBsCommandWatcherReactor&) = default;
    TqBsCommandWatcherReactor& operator=(const TqBsCommandWatcherReactor&) = default;

    void attachToDatabase();
    void detachFromDatabase();

    // A null document means the current one. The name is kept only for the
    // outermost begin.
    static void beginLockDocument(const ZCHAR* name, ZcApDocument* doc = nullptr);
    static void endLockDocument(ZcApDocument* doc = nullptr);
    int getDocumentLockNum(ZcApDocument* doc = nullptr) const;

    void commandWillStart(const ZCHAR* cmdStr) override;
    void commandEnded(const ZCHAR* cmdStr) override;
    void commandCancelled(const ZCHAR* cmdStr) override;
    void commandFailed(const ZCHAR* cmdStr) override;
    void objectOpenedForModify(const ZcDbDatabase* db, const ZcDbObject* obj) override;

    static CMap<ZcApDocument*, ZcApDocument*, int, int> m_mapLockedDocuments;
    static CMap<ZcApDocument*, ZcApDocument*, CString, const CString&> m_mapDocumentCommand;
};

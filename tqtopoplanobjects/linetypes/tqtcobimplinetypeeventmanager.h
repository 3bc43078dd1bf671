#pragma once
// The machinery behind the line-type event manager. A database reactor on
// every loaded drawing notes each entity and layer as it is opened for a
// change with its line type then, and each line type added; when the object
// is changed, those whose line type moved (and the added line types) wait in
// the drawing's status. An editor reactor brackets commands: at a command's
// end the waiting changes are reported to the listeners in order; the "U"
// command's are never collected. Outside commands a document's write lock
// changing reports them. A CELTYPE set to a rule-linked line type is put
// back at once. Changes the listeners make while a report runs are not
// collected.
#include <map>
#include <vector>

#include "zrx/ap/zapdocmanagerreactor.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ed/zededitor.h"

class TqTcEventLineType;
class ZcDbDatabase;

class TqTcObImpLineTypeEventManager {
public:
    class TcDatabaseReactor : public ZcDbDatabaseReactor {
    public:
        struct tagModifiedObject {
            ZcDbObjectId objectId;
            ZcDbObjectId oldLinetypeId;
            // 0 line type added, 1 entity opened for a change, 2 entity's line
            // type changed, 3 layer's line type changed; -1 none.
            int kind = -1;
        };

        explicit TcDatabaseReactor(TqTcObImpLineTypeEventManager* manager) : m_manager(manager) {}

        void objectAppended(const ZcDbDatabase* db, const ZcDbObject* obj) override;
        void objectOpenedForModify(const ZcDbDatabase* db, const ZcDbObject* obj) override;
        void objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) override;
        void headerSysVarWillChange(const ZcDbDatabase* db, const ZCHAR* name) override;
        void headerSysVarChanged(const ZcDbDatabase* db, const ZCHAR* name, bool success) override;

        // The records waiting between an object's opening and its change, per drawing.
        std::map<const ZcDbDatabase*, std::vector<tagModifiedObject>> pending;
        // CELTYPE before its change, per drawing.
        std::map<const ZcDbDatabase*, ZcDbObjectId> savedCeltype;

    private:
        TqTcObImpLineTypeEventManager* m_manager;
        // Set while CELTYPE is being put back: the changes that causes are
        // not answered again.
        bool m_puttingBack = false;
    };

    class TcEditorReactor : public ZcEditorReactor {
    public:
        explicit TcEditorReactor(TqTcObImpLineTypeEventManager* manager) : m_manager(manager) {}
        void commandWillStart(const ZCHAR* cmdStr) override;
        void commandEnded(const ZCHAR* cmdStr) override;
        void commandCancelled(const ZCHAR* cmdStr) override;
        void commandFailed(const ZCHAR* cmdStr) override;
        void unknownCommand(const ZCHAR*, void*) override {}
        void sysVarWillChange(const ZCHAR*) override {}
        void sysVarChanged(const ZCHAR*, bool) override {}

    private:
        TqTcObImpLineTypeEventManager* m_manager;
    };

    class TcDocManagerReactor : public ZcApDocManagerReactor {
    public:
        explicit TcDocManagerReactor(TqTcObImpLineTypeEventManager* manager) : m_manager(manager) {}
        void documentLockModeWillChange(ZcApDocument* doc, ZcAp::DocLockMode myCurrentMode,
                                        ZcAp::DocLockMode myNewMode, ZcAp::DocLockMode currentMode,
                                        const ZCHAR* globalCmdName) override;
        void documentLockModeChangeVetoed(ZcApDocument* doc, const ZCHAR* globalCmdName) override;
        void documentLockModeChanged(ZcApDocument* doc, ZcAp::DocLockMode myPreviousMode,
                                     ZcAp::DocLockMode myCurrentMode, ZcAp::DocLockMode currentMode,
                                     const ZCHAR* globalCmdName) override;

    private:
        TqTcObImpLineTypeEventManager* m_manager;
    };

    struct tagDbStatus {
        std::vector<TcDatabaseReactor::tagModifiedObject> records;
        int bDispatching = 0;
        int bInCommand = 0;
        int bUndo = 0;
    };

    TqTcObImpLineTypeEventManager();
    TqTcObImpLineTypeEventManager(const TqTcObImpLineTypeEventManager&) = delete;
    TqTcObImpLineTypeEventManager& operator=(const TqTcObImpLineTypeEventManager&) = delete;
    virtual ~TqTcObImpLineTypeEventManager();

    void addEvent(TqTcEventLineType* listener);
    void removeEvent(TqTcEventLineType* listener);
    const std::vector<TqTcEventLineType*>& listeners() const { return m_listeners; }

    TcDocManagerReactor* docManagerReactor() const { return m_docManagerReactor; }
    TcEditorReactor* editorReactor() const { return m_editorReactor; }
    TcDatabaseReactor* databaseReactor() const { return m_databaseReactor; }

    // The working drawing's status and reactor, made anew; CELTYPE and the
    // layers that use a rule-linked line type are reset (ByLayer, Continuous).
    void attachDatabase();
    // The working drawing's reactor and status dropped.
    void detachDatabase();
    // Every drawing still attached let go (the module is leaving).
    void detachAll();
    // Reports the drawing's waiting changes to the listeners, then drops them.
    void dispatchEvents(ZcDbDatabase* database);

    // 0 for a drawing without a status.
    int hasEvents(const ZcDbDatabase* database) const;
    int isInCommand(const ZcDbDatabase* database) const;
    int isDispatching(const ZcDbDatabase* database) const;
    int isUndo(const ZcDbDatabase* database) const;

    // The working drawing: waiting changes dropped, in a command.
    void beginCommand();
    // The working drawing: waiting changes dropped, out of the command and of undo.
    void clearEvents();
    void setUndo(const ZcDbDatabase* database);

    tagDbStatus* status(const ZcDbDatabase* database) const;

private:
    TcDocManagerReactor* m_docManagerReactor;
    TcEditorReactor* m_editorReactor;
    TcDatabaseReactor* m_databaseReactor;
    std::vector<TqTcEventLineType*> m_listeners;
    std::map<const ZcDbDatabase*, tagDbStatus*> m_status;
};

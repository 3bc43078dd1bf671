/*
 * Collects line-type changes of attached drawings in two stages and reports them to the listeners.
 * The database reactor notes an object's old line type in `pending` when it is opened for
 * modification, and adds a record to the drawing's state once the modified object shows a
 * different one. Records are reported when a command ends, or around a document lock change
 * outside commands, and dropped when a command is cancelled or fails. Kinds tell them apart: 0 an
 * added line type, 1 an entity before its change, 2 a changed entity, 3 a layer.
 */
#include "tqtopoplanobjects/tqtcobimplinetypeeventmanager.h"

#include <algorithm>

#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqtceventlinetype.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "wincore/textcase.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbvertex.h"

namespace {

using Record = TqTcObImpLineTypeEventManager::TcDatabaseReactor::tagModifiedObject;

bool lineTypeIsCeltype(const ZCHAR* name) {
    return name && wc::compareNoCase(name, L"celtype") == 0;
}

// Whether the drawing's data cache links the line type with a rule.
bool lineTypeLinked(const ZcDbObjectId& linetypeId, const ZcDbDatabase* database) {
    // Without the application or its data cache the line type counts as unlinked, and nothing is
    // reset or put back.
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app && app->dataCache() &&
           app->dataCache()->isLinetypeAssocWithRule(linetypeId,
                                                     const_cast<ZcDbDatabase*>(database)) != 0;
}

// Editor reactor calls carry a command name but no drawing, so command state is kept for the
// working drawing. The result may be null; `status` then finds no entry.
ZcDbDatabase* lineTypeWorking() {
    return zcdbHostApplicationServices()->workingDatabase();
}

}  // namespace

// ---- The database reactor

void TqTcObImpLineTypeEventManager::TcDatabaseReactor::objectAppended(const ZcDbDatabase* db,
                                                                      const ZcDbObject* obj) {
    // Every slope added to a drawing, by any command, registers with its style.
    if (TqDbSlope2d* slope = TqDbSlope2d::cast(obj)) slope->appendStyleReferences();
    // A drawing has an entry in `pending` from attaching to detaching; without one nothing is
    // noted. The added line type waits as kind 0, with no old id, until a line type is modified.
    auto waiting = pending.find(db);
    if (waiting != pending.end() && ZcDbLinetypeTableRecord::cast(obj))
        waiting->second.push_back({obj->objectId(), ZcDbObjectId::kNull, 0});
}

// The object still has its old values during this call, so the line type read here is the one to
// compare with later.
void TqTcObImpLineTypeEventManager::TcDatabaseReactor::objectOpenedForModify(
    const ZcDbDatabase* db, const ZcDbObject* obj) {
    // Changes made by listeners during a report, or by an undo, are not noted; a listener that
    // sets a line type back would otherwise cause a report of its own change.
    const tagDbStatus* state = m_manager->status(db);
    if (state && (state->bDispatching || state->bUndo)) return;
    auto waiting = pending.find(db);
    if (waiting == pending.end()) return;
    if (const ZcDbLayerTableRecord* layer = ZcDbLayerTableRecord::cast(obj)) {
        waiting->second.push_back({obj->objectId(), layer->linetypeObjectId(), 3});
        return;
    }
    const ZcDbEntity* entity = ZcDbEntity::cast(obj);
    // Polyline vertices are entities too and are passed over. Kind 1 is not reported itself;
    // objectModified turns it into kind 2.
    if (entity && !ZcDbVertex::cast(obj))
        waiting->second.push_back({obj->objectId(), entity->linetypeId(), 1});
}

// Compares the waiting notes with the modified object. An entity noted as {id, A, 1} that now has
// line type B yields the record {id, A, 2}; if it still has A, after a mere move for instance, it
// yields none.
void TqTcObImpLineTypeEventManager::TcDatabaseReactor::objectModified(const ZcDbDatabase* db,
                                                                      const ZcDbObject* obj) {
    tagDbStatus* state = m_manager->status(db);
    auto waiting = pending.find(db);
    if (!state || state->bDispatching || state->bUndo || waiting == pending.end()) return;
    const ZcDbObjectId id = obj->objectId();
    const ZcDbLayerTableRecord* layer = ZcDbLayerTableRecord::cast(obj);
    const bool linetype = ZcDbLinetypeTableRecord::cast(obj) != nullptr;
    const ZcDbEntity* entity = ZcDbEntity::cast(obj);
    for (const Record& record : waiting->second) {
        if (layer) {
            if (record.kind == 3 && record.objectId == id &&
                record.oldLinetypeId != layer->linetypeObjectId())
                state->records.push_back({record.objectId, record.oldLinetypeId, 3});
        } else if (linetype) {
            if (record.kind == 0)
                state->records.push_back({record.objectId, ZcDbObjectId::kNull, 0});
        } else if (entity) {
            if (record.objectId == id && record.oldLinetypeId != entity->linetypeId())
                state->records.push_back({record.objectId, record.oldLinetypeId, 2});
        }
    }
    waiting->second.clear();
}

void TqTcObImpLineTypeEventManager::TcDatabaseReactor::headerSysVarWillChange(
    const ZcDbDatabase* db, const ZCHAR* name) {
    if (m_puttingBack || !lineTypeIsCeltype(name)) return;
    savedCeltype[db] = db->celtype();
}

// Refuses a rule-linked current line type. If it goes from an ordinary A, saved by
// headerSysVarWillChange, to a linked L, A is set again; with no saved value, or a linked one,
// Continuous is set.
void TqTcObImpLineTypeEventManager::TcDatabaseReactor::headerSysVarChanged(const ZcDbDatabase* db,
                                                                           const ZCHAR* name,
                                                                           bool) {
    if (m_puttingBack || !lineTypeIsCeltype(name)) return;
    auto saved = savedCeltype.find(db);
    ZcDbObjectId back = saved != savedCeltype.end() ? saved->second : ZcDbObjectId::kNull;
    if (saved != savedCeltype.end()) savedCeltype.erase(saved);
    if (!lineTypeLinked(db->celtype(), db)) return;
    // A remembered value that is itself linked is never put back: it would
    // be answered again without end.
    if (back.isNull() || lineTypeLinked(back, db)) back = db->continuousLinetype();
    // Setting the variable brings both notifications again; the flag makes them return at once, so
    // the value put back is neither saved nor checked.
    m_puttingBack = true;
    const_cast<ZcDbDatabase*>(db)->setCeltype(back);
    m_puttingBack = false;
}

// ---- The command bracket

void TqTcObImpLineTypeEventManager::TcEditorReactor::commandWillStart(const ZCHAR* cmdStr) {
    m_manager->beginCommand();
    // U reverts earlier changes, and the flag keeps them from being reported as new ones. It stays
    // set until clearEvents runs at the end of the command.
    if (cmdStr && wc::compareNoCase(cmdStr, L"U") == 0) m_manager->setUndo(lineTypeWorking());
}

void TqTcObImpLineTypeEventManager::TcEditorReactor::commandEnded(const ZCHAR*) {
    ZcDbDatabase* working = lineTypeWorking();
    if (m_manager->hasEvents(working)) m_manager->dispatchEvents(working);
    m_manager->clearEvents();
}

void TqTcObImpLineTypeEventManager::TcEditorReactor::commandCancelled(const ZCHAR*) {
    m_manager->clearEvents();
}

void TqTcObImpLineTypeEventManager::TcEditorReactor::commandFailed(const ZCHAR*) {
    m_manager->clearEvents();
}

// ---- Locks outside commands

void TqTcObImpLineTypeEventManager::TcDocManagerReactor::documentLockModeWillChange(
    ZcApDocument* doc, ZcAp::DocLockMode, ZcAp::DocLockMode, ZcAp::DocLockMode, const ZCHAR*) {
    ZcDbDatabase* database = doc ? doc->database() : nullptr;
    // Reports while the document still has a write lock, since listeners may open entities and
    // layers for writing.
    if (!database || !(doc->lockMode(true) & ZcAp::kWrite)) return;
    if (m_manager->hasEvents(database) && !m_manager->isInCommand(database))
        m_manager->dispatchEvents(database);
}

void TqTcObImpLineTypeEventManager::TcDocManagerReactor::documentLockModeChangeVetoed(
    ZcApDocument*, const ZCHAR*) {
    m_manager->clearEvents();
}

void TqTcObImpLineTypeEventManager::TcDocManagerReactor::documentLockModeChanged(
    ZcApDocument* doc, ZcAp::DocLockMode, ZcAp::DocLockMode, ZcAp::DocLockMode,
    const ZCHAR* globalCmdName) {
    ZcDbDatabase* database = doc ? doc->database() : nullptr;
    if (!database) return;
    if (globalCmdName && globalCmdName[0] == L'#') {
        auto waiting = m_manager->databaseReactor()->pending.find(database);
        if (waiting != m_manager->databaseReactor()->pending.end()) waiting->second.clear();
        return;
    }
    // Inside a command the records wait for commandEnded.
    if (m_manager->hasEvents(database) && !m_manager->isInCommand(database))
        m_manager->dispatchEvents(database);
}

// ---- The manager

TqTcObImpLineTypeEventManager::TqTcObImpLineTypeEventManager()
    : m_docManagerReactor(new TcDocManagerReactor(this)),
      m_editorReactor(new TcEditorReactor(this)),
      m_databaseReactor(new TcDatabaseReactor(this)) {}

// Detaching comes first because it takes the database reactor off the open drawings and empties
// its maps. The listeners are not owned and not deleted.
TqTcObImpLineTypeEventManager::~TqTcObImpLineTypeEventManager() {
    detachAll();
    delete m_docManagerReactor;
    delete m_editorReactor;
    delete m_databaseReactor;
}

void TqTcObImpLineTypeEventManager::addEvent(TqTcEventLineType* listener) {
    m_listeners.push_back(listener);
}

// A report in progress works on its own copy of the list and may still call the listener, which
// therefore has to exist until that report is over.
void TqTcObImpLineTypeEventManager::removeEvent(TqTcEventLineType* listener) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it != m_listeners.end()) m_listeners.erase(it);
}

TqTcObImpLineTypeEventManager::tagDbStatus* TqTcObImpLineTypeEventManager::status(
    const ZcDbDatabase* database) const {
    auto it = m_status.find(database);
    return it == m_status.end() ? nullptr : it->second;
}

void TqTcObImpLineTypeEventManager::attachDatabase() {
    ZcDbDatabase* database = lineTypeWorking();
    if (!database) return;
    // Attaching again starts afresh: the old state is deleted, and the reactor is removed before
    // it is added so that it is registered once.
    delete status(database);
    m_status[database] = new tagDbStatus();
    database->removeReactor(m_databaseReactor);
    database->addReactor(m_databaseReactor);
    m_databaseReactor->pending[database].clear();
    // Line types set before attaching raised no notification here, so linked ones are corrected
    // now: the current one to ByLayer, those of layers to Continuous, since a layer cannot itself
    // be ByLayer.
    if (lineTypeLinked(database->celtype(), database))
        database->setCeltype(database->byLayerLinetype());
    ZcDbLayerTable* layers = nullptr;
    if (database->getLayerTable(layers, ZcDb::kForRead) != Zcad::eOk) return;
    ZcDbLayerTableIterator* walk = nullptr;
    if (layers->newIterator(walk) == Zcad::eOk && walk) {
        for (; !walk->done(); walk->step()) {
            ZcDbLayerTableRecord* layer = nullptr;
            if (walk->getRecord(layer, ZcDb::kForWrite) != Zcad::eOk) continue;
            if (lineTypeLinked(layer->linetypeObjectId(), database))
                layer->setLinetypeObjectId(database->continuousLinetype());
            layer->close();
        }
    }
    delete walk;
    layers->close();
}

// The maps are keyed by the drawing's address; an entry left behind could be met again by a later
// drawing at the same address.
void TqTcObImpLineTypeEventManager::detachDatabase() {
    ZcDbDatabase* database = lineTypeWorking();
    if (!database) return;
    database->removeReactor(m_databaseReactor);
    m_databaseReactor->pending.erase(database);
    m_databaseReactor->savedCeltype.erase(database);
    auto it = m_status.find(database);
    if (it == m_status.end()) return;
    delete it->second;
    m_status.erase(it);
}

void TqTcObImpLineTypeEventManager::detachAll() {
    for (const auto& [database, state] : m_status) {
        // Only drawings still open hold the reactor.
        if (zcDocManager && zcDocManager->document(const_cast<ZcDbDatabase*>(database)))
            const_cast<ZcDbDatabase*>(database)->removeReactor(m_databaseReactor);
        delete state;
    }
    m_status.clear();
    m_databaseReactor->pending.clear();
    m_databaseReactor->savedCeltype.clear();
}

// The drawing must stay attached until the report ends, because its state is written again after
// the last call. Each record goes to all listeners before the next record, so a later listener
// meets the object as earlier ones left it.
void TqTcObImpLineTypeEventManager::dispatchEvents(ZcDbDatabase* database) {
    tagDbStatus* state = status(database);
    if (!state) return;
    state->bDispatching = 1;
    // A listener that adds or removes listeners changes the next report.
    const std::vector<TqTcEventLineType*> listeners = m_listeners;
    // Taken out before the first call, so that a nested hasEvents answers 0 and no record is
    // reported twice.
    const std::vector<Record> records = std::move(state->records);
    state->records.clear();
    for (const Record& record : records) {
        for (TqTcEventLineType* listener : listeners) {
            switch (record.kind) {
                case 2:
                    listener->eventEntityLineTypeChanged(record.objectId, record.oldLinetypeId,
                                                         database);
                    break;
                case 0: {
                    ZcDbSymbolTableRecord* linetype = nullptr;
                    if (zcdbOpenObject(linetype, record.objectId, ZcDb::kForRead) != Zcad::eOk)
                        break;
                    const ZCHAR* name = nullptr;
                    const bool named = linetype->getName(name) == Zcad::eOk && name;
                    // The name is copied while the record that holds it is open, and the record is
                    // closed before the call so that the listener can open it itself.
                    const CString text = named ? CString(name) : CString();
                    linetype->close();
                    if (named) listener->eventLinetypeAppend(text, record.objectId, database);
                    break;
                }
                case 3:
                    listener->eventLayerLinetypeChanged(record.objectId, record.oldLinetypeId,
                                                        database);
                    break;
                default:
                    break;
            }
        }
    }
    state->bDispatching = 0;
}

int TqTcObImpLineTypeEventManager::hasEvents(const ZcDbDatabase* database) const {
    const tagDbStatus* state = status(database);
    return state && !state->records.empty() ? 1 : 0;
}

// beginCommand sets this for the working drawing alone, so another drawing's changes can still be
// reported on its lock change while a command runs.
int TqTcObImpLineTypeEventManager::isInCommand(const ZcDbDatabase* database) const {
    const tagDbStatus* state = status(database);
    return state ? state->bInCommand : 0;
}

int TqTcObImpLineTypeEventManager::isDispatching(const ZcDbDatabase* database) const {
    const tagDbStatus* state = status(database);
    return state ? state->bDispatching : 0;
}

int TqTcObImpLineTypeEventManager::isUndo(const ZcDbDatabase* database) const {
    const tagDbStatus* state = status(database);
    return state ? state->bUndo : 0;
}

// Records left from before the command are dropped, so commandEnded does not report them.
void TqTcObImpLineTypeEventManager::beginCommand() {
    if (tagDbStatus* state = status(lineTypeWorking())) {
        state->records.clear();
        state->bInCommand = 1;
    }
}

void TqTcObImpLineTypeEventManager::clearEvents() {
    if (tagDbStatus* state = status(lineTypeWorking())) {
        state->records.clear();
        state->bInCommand = 0;
        state->bUndo = 0;
    }
}

void TqTcObImpLineTypeEventManager::setUndo(const ZcDbDatabase* database) {
    if (tagDbStatus* state = status(database)) state->bUndo = 1;
}

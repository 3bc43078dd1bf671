/*
 * Passes database events on to a list of handlers that is shared by every reactor in the process,
 * not kept per database. Each event walks the list and calls the matching callback of the handlers
 * whose class the object belongs to. Handlers are added and removed through the static methods,
 * which need no reactor object.
 */
#include "tqstyles/tqstdatabasereactor.h"

#include <algorithm>
#include <vector>

#include "zrx/db/zdbobject.h"

namespace {

// Built on first use, so a handler can be registered before any reactor exists and regardless of
// static initialisation order.
std::vector<TqStDatabaseObjectHandler>& databaseObjectHandlers() {
    static std::vector<TqStDatabaseObjectHandler> handlers;
    return handlers;
}

// Each handler of the object's class in order, on a copy of the list: a
// handler may register or remove handlers.
template <class Call>
void eachDatabaseObjectHandler(const ZcDbObject* object, Call&& call) {
    if (!object) return;
    // Because of the copy, a handler removed during the pass is still called in it, and one added
    // waits for the next event.
    const std::vector<TqStDatabaseObjectHandler> handlers = databaseObjectHandlers();
    for (const TqStDatabaseObjectHandler& handler : handlers) {
        // The class is asked for at each event, so a handler registered before its class starts to
        // match once the class exists.
        ZcRxClass* cls = handler.desc ? handler.desc() : nullptr;
        if (cls && object->isKindOf(cls)) call(handler);
    }
}

}  // namespace

TqStDatabaseReactor::~TqStDatabaseReactor() = default;

void TqStDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    eachDatabaseObjectHandler(object, [object](const TqStDatabaseObjectHandler& handler) {
        if (handler.appended) handler.appended(object);
    });
}

void TqStDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject* object) {
    eachDatabaseObjectHandler(object, [object](const TqStDatabaseObjectHandler& handler) {
        if (handler.modified) handler.modified(object);
    });
}

// The flag is handed through because the event also comes with false, when an erasure is undone.
void TqStDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject* object, bool erased) {
    eachDatabaseObjectHandler(object, [object, erased](const TqStDatabaseObjectHandler& handler) {
        if (handler.erased) handler.erased(object, erased);
    });
}

void TqStDatabaseReactor::appendObjectHandler(const TqStDatabaseObjectHandler& handler) {
    std::vector<TqStDatabaseObjectHandler>& handlers = databaseObjectHandlers();
    // Equality covers the class function and all three callbacks, so two handlers for one class
    // with different callbacks are both kept.
    if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end())
        handlers.push_back(handler);
}

void TqStDatabaseReactor::removeObjectHandler(const TqStDatabaseObjectHandler& handler) {
    std::vector<TqStDatabaseObjectHandler>& handlers = databaseObjectHandlers();
    handlers.erase(std::remove(handlers.begin(), handlers.end(), handler), handlers.end());
}

int TqStDatabaseReactor::objectHandlerCount() {
    return static_cast<int>(databaseObjectHandlers().size());
}

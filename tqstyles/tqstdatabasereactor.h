#pragma once
// The style module's reactor on a drawing's database. What it does with an
// object appended to, modified in or erased from a drawing is given by
// handlers, each for the objects of one class (derived classes included),
// called in the order they were registered. The style module registers its
// own when it loads (styled objects enter their styles' lists, report tables
// their document node, attached data its values); a higher module registers
// its handlers the same way when it loads and removes them when it unloads,
// so copied, pasted, inserted or undone objects of any module are looked
// after without this module knowing them.
#include "zrx/db/zdbdatabasereactor.h"

class ZcDbObject;
class ZcRxClass;

struct TqStDatabaseObjectHandler {
    // The class whose objects it handles; a class not registered (null) has none.
    ZcRxClass* (*desc)();
    // Each may be null.
    void (*appended)(const ZcDbObject* object);
    void (*modified)(const ZcDbObject* object);
    void (*erased)(const ZcDbObject* object, bool erased);

    friend bool operator==(const TqStDatabaseObjectHandler&,
                           const TqStDatabaseObjectHandler&) = default;
};

class TqStDatabaseReactor : public ZcDbDatabaseReactor {
public:
    ~TqStDatabaseReactor() override;
    void objectAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectModified(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                      bool erased = true) override;

    // After those registered; a handler registered already changes nothing.
    static void appendObjectHandler(const TqStDatabaseObjectHandler& handler);
    // Nothing when it is not registered.
    static void removeObjectHandler(const TqStDatabaseObjectHandler& handler);
    static int objectHandlerCount();
};

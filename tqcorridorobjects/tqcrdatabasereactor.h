#pragma once
// The corridors module's reactor on a drawing's database: a new assembly is
// entered in the drawing's corridor tree; a moved subassembly grip, a changed
// assembly or a changed cross section has its design sections recalculated
// when the drawing's corridor settings ask for automatic updating; a section
// view redraws or recalculates the design section of its sample line; an
// erased or unerased subassembly leaves or rejoins its assembly. Only
// objects of exactly the named classes are handled. The reactor never stops
// the host: an object that does not open ends the event quietly.
#include "zrx/db/zdbdatabasereactor.h"

class TqCrDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqCrDatabaseReactor() = default;
    TqCrDatabaseReactor(const TqCrDatabaseReactor&) = delete;
    TqCrDatabaseReactor& operator=(const TqCrDatabaseReactor&) = delete;
    ~TqCrDatabaseReactor() override;

    void objectAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectModified(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                      bool erased = true) override;
};

#pragma once
// The volumes module's reactor on a drawing's database: a new material
// section is entered on its sample line; a changed cross section or design
// section recalculates the material sections of its sample line; a changed
// (or erased) section view has them redrawn. Only objects of exactly the
// named classes are handled, and changes follow the sections module's
// reactor switches. Objects that do not open are passed over quietly.
#include "zrx/db/zdbdatabasereactor.h"

class TqVlDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqVlDatabaseReactor() = default;
    TqVlDatabaseReactor(const TqVlDatabaseReactor&) = delete;
    TqVlDatabaseReactor& operator=(const TqVlDatabaseReactor&) = delete;
    ~TqVlDatabaseReactor() override;

    void objectAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectModified(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                      bool erased = true) override;
};

#pragma once
// The style module's reactor on a drawing's database: every appended
// styled entity or styled curve enters itself in its style's list of
// referencing objects, so copied, pasted, inserted or undone objects of any
// module keep their style references without the module doing it itself.
#include "zrx/db/zdbdatabasereactor.h"

class TqStDatabaseReactor : public ZcDbDatabaseReactor {
public:
    ~TqStDatabaseReactor() override;
    void objectAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectModified(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                      bool erased = true) override;
};

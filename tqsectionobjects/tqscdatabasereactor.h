#pragma once
// The sections module's reactor on a drawing's database: a sample line that
// changes brings its views, sections, container order and groups along; a
// cross section refreshes the views of its line; a view has its sections and
// labels drawn anew; an alignment moves its sample lines, and an erased one
// leaves no marks in the section views. A sample line whose append is
// undone (it then opens no more) moves the station stamp, whatever the
// switches say, as an erased one does. Appends and changes reach the
// outside modules' callbacks. Each handled event is traced to the debugger's
// output; the module's switches gate the handlers, which turn them off
// around their own updates and on again afterwards. Only objects of exactly
// the module's classes are handled.
#include "zrx/db/zdbdatabasereactor.h"

class TqScDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqScDatabaseReactor() = default;
    TqScDatabaseReactor(const TqScDatabaseReactor&) = delete;
    TqScDatabaseReactor& operator=(const TqScDatabaseReactor&) = delete;
    ~TqScDatabaseReactor() override;

    void objectAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectUnAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectModified(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                      bool erased = true) override;
};

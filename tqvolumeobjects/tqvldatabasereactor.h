#pragma once
// The volumes module's reactor on a drawing's database: it keeps the
// material sections of sample lines in step with their cross sections,
// design sections and section views.
#include "zrx/db/zdbdatabasereactor.h"

class TqVlDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqVlDatabaseReactor() = default;
    TqVlDatabaseReactor(const TqVlDatabaseReactor&) = delete;
    TqVlDatabaseReactor& operator=(const TqVlDatabaseReactor&) = delete;
    ~TqVlDatabaseReactor() override;
};

#pragma once
// The geology module's reactor on a drawing's database. The module makes one
// when it is initialised, attaches it to every usable drawing it is sent and
// detaches it when a drawing closes; what it does with changed boreholes,
// sample objects, sections and their labels comes with those classes. Until
// then it answers the host's notifications by doing nothing.
#include "zrx/db/zdbdatabasereactor.h"

class TqGoDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqGoDatabaseReactor() = default;
    TqGoDatabaseReactor(const TqGoDatabaseReactor&) = delete;
    TqGoDatabaseReactor& operator=(const TqGoDatabaseReactor&) = delete;
    ~TqGoDatabaseReactor() override;
};

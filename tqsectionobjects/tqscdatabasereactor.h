#pragma once
// The sections module's reactor on a drawing's database. The module makes
// one when it is initialised, attaches it to every usable drawing it is sent
// and detaches it when a drawing closes; what it does with appended,
// modified and erased alignments, sample lines, sources, sections, groups
// and views comes with those classes. Until then it answers the host's
// notifications as the host's own reactor does: by doing nothing.
#include "zrx/db/zdbdatabasereactor.h"

class TqScDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqScDatabaseReactor() = default;
    TqScDatabaseReactor(const TqScDatabaseReactor&) = delete;
    TqScDatabaseReactor& operator=(const TqScDatabaseReactor&) = delete;
    ~TqScDatabaseReactor() override;
};

#pragma once
// The networks module's reactor on every loaded drawing: an appended
// network enters the reference lists of the styles it uses, a modified
// network brings its labels and the crossing labels of other networks that
// name it up to date, and a modified network label follows its network.
// The module's two switches turn the updates off around bulk edits.
#include "zrx/db/zdbdatabasereactor.h"

class TqDbNet;

class TqNtDatabaseReactor : public ZcDbDatabaseReactor {
public:
    void objectAppended(const ZcDbDatabase* db, const ZcDbObject* obj) override;
    void objectModified(const ZcDbDatabase* db, const ZcDbObject* obj) override;
    void objectErased(const ZcDbDatabase* db, const ZcDbObject* obj, bool erased) override;

    // The labels of the network (its own, then the crossing labels that
    // name it), with the label switch off for the time of it and on after.
    static void updateNetworkLabels(const TqDbNet* net);
};

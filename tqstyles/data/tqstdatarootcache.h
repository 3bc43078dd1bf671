#pragma once
// The root a data manager keeps under a drawing's general tree ("General"
// under the styles root), looked up once per drawing. A drawing that goes
// away is forgotten: a later drawing at the same address is another.
#include <memory>

#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbDatabase;

class TqStDataRootCache {
public:
    // `generalKey`: the root's key under the general node.
    explicit TqStDataRootCache(const CString& generalKey);
    ~TqStDataRootCache();
    TqStDataRootCache(const TqStDataRootCache&) = delete;
    TqStDataRootCache& operator=(const TqStDataRootCache&) = delete;

    // Of the drawing, or of the working one when null. Null when it has no
    // general tree or no such root; a null root is not kept, so a later one
    // is found.
    ZcDbObjectId root(ZcDbDatabase* db);
    // The child of the root under `key`; null when either is missing.
    ZcDbObjectId child(ZcDbDatabase* db, const CString& key);
    void drop(const ZcDbDatabase* db);

private:
    class Roots;
    std::unique_ptr<Roots> m_roots;
};

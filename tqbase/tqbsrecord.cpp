/*
 * Reads and writes one string in a drawing's "Command" record, which both functions reach through
 * the same dictionary lookup. Neither creates a dictionary or record that is absent: both then
 * return false.
 */
#include "internal/tqbsrecord.h"

#include "internal/tqbasemodule.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

namespace tqbase {
namespace {

// The id of "Command", looked up with the named-objects dictionary and
// "VELMORA" each open for read and closed again at once.
ZcDbObjectId commandRecordId(ZcDbDatabase* db) {
    if (!db) return ZcDbObjectId();
    ZcDbObjectId velmoraId;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk ||
            named.object()->getAt(kCommandDictionary, velmoraId) != Zcad::eOk)
            return ZcDbObjectId();
    }
    ZcDbObjectPointer<ZcDbDictionary> velmora(velmoraId, ZcDb::kForRead);
    ZcDbObjectId recordId;
    if (velmora.openStatus() != Zcad::eOk ||
        velmora.object()->getAt(kCommandRecord, recordId) != Zcad::eOk)
        return ZcDbObjectId();
    return recordId;
}

}  // namespace

bool writeCommandRecord(ZcDbDatabase* db, const CString& name) {
    ZcDbObjectId id = commandRecordId(db);
    if (id.isNull()) return false;
    ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForWrite);
    if (record.openStatus() != Zcad::eOk) return false;
    // The list stays this function's own after the call below, so it is released whether or not
    // the record took it.
    resbuf* data = zcutBuildList(1000, name.GetString(), 0);
    Zcad::ErrorStatus es = record.object()->setFromRbChain(data);
    zcutRelRb(data);
    return es == Zcad::eOk;
}

bool readCommandRecord(ZcDbDatabase* db, CString& name) {
    ZcDbObjectId id = commandRecordId(db);
    if (id.isNull()) return false;
    ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return false;
    // True from here on means that the record opened, not that a name was found: only the first
    // item is looked at, and where there is none, or it is no string, `name` keeps what the caller
    // put in.
    resbuf* data = record.object()->rbChain();
    if (data && zdbi::groupKind(data->restype) == zdbi::GroupKind::kString && data->resval.rstring)
        name = data->resval.rstring;
    zcutRelRb(data);
    return true;
}

}  // namespace tqbase

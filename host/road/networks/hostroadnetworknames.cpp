#include "hostroadnetworknames.h"

#include <unordered_map>
#include <vector>

#include "../hostroadkept.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// The drawing's network names in capitals, counted, kept between commands.
using NetworkNames = std::unordered_map<std::wstring, int>;

KeptByDrawing<NetworkNames>& keptNetworkNames() {
    static KeptByDrawing<NetworkNames> kept;
    return kept;
}

// Reads the names of model space's networks; false when an entity did not
// open (open for write elsewhere): a walk would not have seen its name
// either, but the next asking may.
bool readNetworkNames(ZcDbDatabase* db, NetworkNames& names) {
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return false;
    const std::vector<ZcDbObjectId> ids = space->entityIds();
    space->close();
    bool whole = true;
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbNet> net(id, ZcDb::kForRead);
        if (net.openStatus() == Zcad::eOk)
            ++names[wc::toUpper(net->uniqueName().GetString())];
        else if (net.openStatus() != Zcad::eNotThatKindOfClass)
            whole = false;
    }
    return whole;
}

}  // namespace

bool networkNameTaken(ZcDbDatabase* db, const std::wstring& name) {
    return keptNetworkNames().get(db, readNetworkNames).count(wc::toUpper(name)) > 0;
}

void networkNameAdded(ZcDbDatabase* db, std::uint64_t stampBefore, const ZcDbObjectId& netId) {
    keptNetworkNames().changed(db, stampBefore, [&](ZcDbDatabase*, NetworkNames& names) {
        ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForRead);
        if (net.openStatus() != Zcad::eOk || net->isErased()) return false;
        ++names[wc::toUpper(net->uniqueName().GetString())];
        return true;
    });
}

}  // namespace dozuv::road

#include "hostroadnetworknames.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "tqnetworkobjects/tqdbnet.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// One drawing's network names in capitals, counted, and the stamp they hold at.
struct KeptNetworkNames {
    std::uint32_t serial = 0;
    std::uint64_t stamp = 0;
    std::unordered_map<std::wstring, int> names;
};

std::vector<KeptNetworkNames>& keptNetworkNames() {
    static std::vector<KeptNetworkNames> kept;
    return kept;
}

// The drawing's kept names, made when it has none; closed drawings' go.
KeptNetworkNames& keptFor(ZcDbDatabase* db) {
    std::vector<KeptNetworkNames>& kept = keptNetworkNames();
    std::erase_if(kept,
                  [](const KeptNetworkNames& k) { return !ZcDbDatabase::bySerial(k.serial); });
    const std::uint32_t serial = db->serial();
    auto at = std::find_if(kept.begin(), kept.end(),
                           [&](const KeptNetworkNames& k) { return k.serial == serial; });
    if (at != kept.end()) return *at;
    KeptNetworkNames made;
    made.serial = serial;
    made.stamp = db->changeStamp() - 1;  // read on first asking
    kept.push_back(std::move(made));
    return kept.back();
}

// Reads the names of model space's networks; false when an entity did not
// open (open for write elsewhere): a walk would not have seen its name
// either, but the next asking may.
bool readNetworkNames(ZcDbDatabase* db, std::unordered_map<std::wstring, int>& names) {
    names.clear();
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
    KeptNetworkNames& kept = keptFor(db);
    const std::uint64_t stamp = db->changeStamp();
    if (kept.stamp != stamp) {
        const bool whole = readNetworkNames(db, kept.names);
        // Reading changes nothing; should it have, the names serve this asking alone.
        kept.stamp = whole && db->changeStamp() == stamp ? stamp : stamp - 1;
    }
    return kept.names.count(wc::toUpper(name)) > 0;
}

void networkNameAdded(ZcDbDatabase* db, std::uint64_t stampBefore, const ZcDbObjectId& netId) {
    KeptNetworkNames& kept = keptFor(db);
    if (kept.stamp != stampBefore) return;
    ZcDbObjectPointer<TqDbNet> net(netId, ZcDb::kForRead);
    if (net.openStatus() != Zcad::eOk || net->isErased()) {
        kept.stamp = stampBefore - 1;
        return;
    }
    ++kept.names[wc::toUpper(net->uniqueName().GetString())];
    kept.stamp = db->changeStamp();
}

}  // namespace dozuv::road

/*
 * Keeps a document's street list, refresh queue and flags, and answers which listed streets lie
 * near a point. The street-id functions reach their data through tqcvCurrentStreetDocData and test
 * it for null first. A search brings the index in step with the list, collects list positions and
 * turns them back into ids. Change notices find their document by the street's database instead,
 * so the street may belong to a document that is not current.
 */
#include "tqsiteplanobjects/tqrsstreetdocdata.h"

#include <algorithm>
#include <utility>

#include "../internal/tqcvstreetindex.h"
#include "tqsiteplanobjects/tqcvobjectsapp.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"

TqRsStreetDocData::TqRsStreetDocData() = default;
// streetIndex is left null, so the copy makes its own at its first search; sharing the pointer
// would have two separate lists steering one index.
TqRsStreetDocData::TqRsStreetDocData(const TqRsStreetDocData& other)
    : allStreetIds(other.allStreetIds),
      streetIdsToUpdate(other.streetIdsToUpdate),
      creationInProcess(other.creationInProcess),
      needStreetsToUpdate(other.needStreetsToUpdate),
      needStreetsToReload(other.needStreetsToReload) {}

// The index described the list now replaced, so it is dropped and the next search makes another.
// Assigning an object to itself returns earlier and keeps the index.
TqRsStreetDocData& TqRsStreetDocData::operator=(const TqRsStreetDocData& other) {
    if (this == &other) return *this;
    allStreetIds = other.allStreetIds;
    streetIdsToUpdate = other.streetIdsToUpdate;
    creationInProcess = other.creationInProcess;
    needStreetsToUpdate = other.needStreetsToUpdate;
    needStreetsToReload = other.needStreetsToReload;
    streetIndex.reset();
    return *this;
}
TqRsStreetDocData::~TqRsStreetDocData() = default;

ZcApDataManager<TqRsStreetDocData>* tqcvStreetDocDataManager() {
    TqCvObjectsApp* app = tqcvGetApplication();
    return app ? app->streetDocDataManager() : nullptr;
}

TqRsStreetDocData* tqcvCurrentStreetDocData() {
    ZcApDataManager<TqRsStreetDocData>* manager = tqcvStreetDocDataManager();
    return manager ? manager->docData() : nullptr;
}

namespace {

// A street that draws no outline is not a junction candidate: fewer than
// two vertices, or two that coincide.
bool streetTooShort(const ZcDbObjectId& id) {
    ZcDbObjectPointer<TqDbStreet> street(id, ZcDb::kForRead);
    if (street.openStatus() != Zcad::eOk) return false;
    const int count = street->numVerts();
    if (count < 2) return true;
    // Two vertices are measured against the global equal-point tolerance. With a null vertex
    // pointer the answer is false, so the street counts as long enough.
    if (count == 2) {
        const TqRsStreetVertex* first = street->getVertexAt(0);
        const TqRsStreetVertex* second = street->getVertexAt(1);
        return first && second &&
               second->getVertex().distanceTo(first->getVertex()) < ZcGeContext::gTol.equalPoint();
    }
    return false;
}

// Works on list positions, not ids: sorting them restores the list's order and puts doubles side
// by side for std::unique. If the index finds 4 and 1 and `always` stands at 1 and 7, then 4, 1,
// 1, 7 becomes 1, 4, 7.
std::vector<ZcDbObjectId> streetsNear(const ZcGePoint2d& point, double reach,
                                      std::initializer_list<ZcDbObjectId> always,
                                      tqcvstreet::StreetIndex::Kind kind) {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    if (!data) return {};
    if (!data->streetIndex) data->streetIndex = std::make_shared<tqcvstreet::StreetIndex>();
    tqcvstreet::StreetIndex& index = *data->streetIndex;
    // Must come before near() and position(): their answers subscript the list below, so an index
    // behind the list would yield wrong ids.
    index.follow(data->allStreetIds);
    std::vector<int> positions = index.near(point, reach, kind);
    const std::vector<ZcDbObjectId>& ids = data->allStreetIds.ids();
    // An id that is not listed gets a negative position and is dropped.
    for (const ZcDbObjectId& id : always)
        if (const int at = index.position(id); at >= 0) positions.push_back(at);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<ZcDbObjectId> near;
    near.reserve(positions.size());
    for (int i : positions) near.push_back(ids[i]);
    return near;
}

// One body for both street classes. A document whose index is not made yet needs no notice, since
// its first search makes one.
template <class Street>
void streetChanged(const ZcDbObjectId& id, const ZcDbDatabase* database, const Street* street) {
    ZcApDataManager<TqRsStreetDocData>* manager = tqcvStreetDocDataManager();
    if (!manager || !database || !zcDocManager) return;
    TqRsStreetDocData* data = manager->findDocData(zcDocManager->document(database));
    if (data && data->streetIndex) data->streetIndex->update(id, street);
}

}  // namespace

std::vector<ZcDbObjectId> tqcvStreetsNear(const ZcGePoint2d& point, double reach,
                                          std::initializer_list<ZcDbObjectId> always) {
    return streetsNear(point, reach, always, tqcvstreet::StreetIndex::Kind::kPlan);
}

std::vector<ZcDbObjectId> tqcvStreets3DNear(const ZcGePoint2d& point, double reach,
                                            std::initializer_list<ZcDbObjectId> always) {
    return streetsNear(point, reach, always, tqcvstreet::StreetIndex::Kind::k3D);
}

void tqcvStreetChanged(const ZcDbObjectId& id, const ZcDbDatabase* database,
                       const TqDbStreet* street) {
    streetChanged(id, database, street);
}

void tqcvStreetChanged(const ZcDbObjectId& id, const ZcDbDatabase* database,
                       const TqDbStreet3D* street) {
    streetChanged(id, database, street);
}

void addAllStreetId(ZcDbObjectId id) {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    if (!data) return;
    const std::vector<ZcDbObjectId>& ids = data->allStreetIds.ids();
    // Tested before streetTooShort, so that a street already listed need not be opened again.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) return;
    if (streetTooShort(id)) return;
    data->allStreetIds.push_back(id);
}

void eraseAllStreetIdAt(ZcDbObjectId id) {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    if (!data) return;
    const std::vector<ZcDbObjectId>& ids = data->allStreetIds.ids();
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at != ids.end()) data->allStreetIds.erase(at);
}

void eraseAllStreetId() {
    if (TqRsStreetDocData* data = tqcvCurrentStreetDocData()) {
        std::vector<ZcDbObjectId> none;
        data->allStreetIds.swap(none);
    }
}

void addStreetIdsToUpdate(ZcDbObjectId id) {
    if (TqRsStreetDocData* data = tqcvCurrentStreetDocData()) data->streetIdsToUpdate.push_back(id);
}

// Swapping with an empty temporary lets the storage go at once, where the clear() in EraseAll
// keeps the queue's capacity.
void eraseStreetIdsToUpdateAll() {
    if (TqRsStreetDocData* data = tqcvCurrentStreetDocData())
        std::vector<ZcDbObjectId>().swap(data->streetIdsToUpdate);
}

// Reading does not take the id out of the queue: with 3 queued, indexes 0 to 2 go on answering
// until the queue is emptied.
ZcDbObjectId getStreetIdsToUpdateAt(int index) {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    if (!data || index < 0 || index >= static_cast<int>(data->streetIdsToUpdate.size()))
        return ZcDbObjectId();
    return data->streetIdsToUpdate[index];
}

int getStreetIdsToUpdateNum() {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    return data ? static_cast<int>(data->streetIdsToUpdate.size()) : 0;
}

void setCreationProcess(int flag) {
    if (TqRsStreetDocData* data = tqcvCurrentStreetDocData()) data->creationInProcess = flag;
}

int CreationIsInProcess() {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    return data ? data->creationInProcess : 0;
}

// Testing and resetting take one call: after a stored 1, NeedStreetsToUpdate(0) answers 1 and the
// next such call 0.
int NeedStreetsToUpdate(int flag) {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    if (!data) return 0;
    return std::exchange(data->needStreetsToUpdate, flag);
}

int NeedStreetsToReload(int flag) {
    TqRsStreetDocData* data = tqcvCurrentStreetDocData();
    if (!data) return 0;
    return std::exchange(data->needStreetsToReload, flag);
}

void EraseAll() {
    if (TqRsStreetDocData* data = tqcvCurrentStreetDocData()) {
        data->allStreetIds.clear();
        data->streetIdsToUpdate.clear();
    }
}

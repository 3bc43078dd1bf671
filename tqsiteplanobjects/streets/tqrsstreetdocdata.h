#pragma once
// The streets of one open document: every street, in the order it was
// entered (the candidates of junctions), the streets queued for refreshing,
// and three flags the outside command modules set and test around their
// commands. Not kept in the drawing: it lives while the document is open.
#include <initializer_list>
#include <memory>
#include <vector>

#include "tqsiteplanobjects/tqcvstreetidlist.h"
#include "zrx/ap/zapdatamanager.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbStreet;
class TqDbStreet3D;
class ZcDbDatabase;
namespace tqcvstreet {
class StreetIndex;
}

class TqRsStreetDocData {
public:
    TqRsStreetDocData();
    TqRsStreetDocData(const TqRsStreetDocData& other);
    TqRsStreetDocData& operator=(const TqRsStreetDocData& other);
    ~TqRsStreetDocData();

    // Counts its changes, so that the index below need not compare it whole
    // at every search; it reads and writes as a vector of ids.
    TqCvStreetIdList allStreetIds;
    std::vector<ZcDbObjectId> streetIdsToUpdate;
    int creationInProcess = 0;
    int needStreetsToUpdate = 0;
    int needStreetsToReload = 0;
    // Where the listed streets lie, kept for the junction searches; made on
    // first use, not copied.
    std::shared_ptr<tqcvstreet::StreetIndex> streetIndex;
};

// The streets of the current document's list that may pass within `reach`
// of the point, in the list's order, with `always` (when listed) among them
// whatever their place.
std::vector<ZcDbObjectId> tqcvStreetsNear(const ZcGePoint2d& point, double reach,
                                          std::initializer_list<ZcDbObjectId> always);
// The same for a 3D street's search: the 3D streets that may pass within
// `reach`, and whatever of the list may not open (it stops that search).
std::vector<ZcDbObjectId> tqcvStreets3DNear(const ZcGePoint2d& point, double reach,
                                            std::initializer_list<ZcDbObjectId> always);
// A street of the database changed (null: it cannot be read now).
void tqcvStreetChanged(const ZcDbObjectId& id, const ZcDbDatabase* database,
                       const TqDbStreet* street);
void tqcvStreetChanged(const ZcDbObjectId& id, const ZcDbDatabase* database,
                       const TqDbStreet3D* street);

// The street data of every open document, while the module is loaded.
ZcApDataManager<TqRsStreetDocData>* tqcvStreetDocDataManager();
// The current document's street data; made on first use, null without a
// document.
TqRsStreetDocData* tqcvCurrentStreetDocData();

// The street-id functions on the current document's data; without a
// current document they do nothing and answer 0 or a null id.
//
// Enters a street once; a street of fewer than two vertices, or of two that
// coincide, is not entered. An id that does not open is entered all the same.
void addAllStreetId(ZcDbObjectId id);
// Removes the first entry of the id.
void eraseAllStreetIdAt(ZcDbObjectId id);
void eraseAllStreetId();
// Queues a street for refreshing; duplicates are kept.
void addStreetIdsToUpdate(ZcDbObjectId id);
void eraseStreetIdsToUpdateAll();
// A null id outside 0 .. count - 1.
ZcDbObjectId getStreetIdsToUpdateAt(int index);
int getStreetIdsToUpdateNum();
void setCreationProcess(int flag);
int CreationIsInProcess();
// Each stores the flag and answers the value it replaced.
int NeedStreetsToUpdate(int flag);
int NeedStreetsToReload(int flag);
// Empties both lists; the flags stay.
void EraseAll();

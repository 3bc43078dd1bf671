// The list of adjoining streets and the refreshing of the streets around a
// changed one.
#include <algorithm>

#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedprompts.h"

// The id goes to the end of the list without a look for an equal one, so adding it twice gives two
// entries.
int TqDbStreet::appendSoftPtrIdStreets(const ZcDbSoftPointerId& id) {
    assertWriteEnabled();
    m_beside.softPtrIdStreets.push_back(id);
    return 1;
}

// Gives the index of the first entry equal to the id, or -1 when there is none.
int TqDbStreet::findSoftPtrIdStreets(const ZcDbSoftPointerId& id) const {
    const auto& ids = m_beside.softPtrIdStreets;
    const auto at = std::find(ids.begin(), ids.end(), ZcDbObjectId(id));
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

void TqDbStreet::removeSoftPtrIdStreets(const ZcDbSoftPointerId& id) {
    auto& ids = m_beside.softPtrIdStreets;
    // A street that does not list it is not written.
    if (std::find(ids.begin(), ids.end(), ZcDbObjectId(id)) == ids.end()) return;
    assertWriteEnabled();
    // Takes out every entry equal to the id, repeated ones too.
    ids.erase(std::remove(ids.begin(), ids.end(), ZcDbObjectId(id)), ids.end());
}

// Returns 0 for an index outside the list and leaves it as it was. Later entries move down by one:
// with index 1 deleted from three, the former entry 2 is now at 1.
int TqDbStreet::deleteSoftPtrIdStreets(int index) {
    auto& ids = m_beside.softPtrIdStreets;
    if (index < 0 || index >= static_cast<int>(ids.size())) return 0;
    ids.erase(ids.begin() + index);
    return 1;
}

void TqDbStreet::removeIdAt(int index) {
    deleteSoftPtrIdStreets(index);
}

int TqDbStreet::numSoftPtrIdStreets() const {
    assertReadEnabled();
    return static_cast<int>(m_beside.softPtrIdStreets.size());
}

// An index outside the list gives a null id.
ZcDbObjectId TqDbStreet::getSoftPtrIdStreetAt(int index) const {
    assertReadEnabled();
    const auto& ids = m_beside.softPtrIdStreets;
    return index >= 0 && index < static_cast<int>(ids.size()) ? ids[index] : ZcDbObjectId();
}

// Goes by the list alone, without checking joins as redrawAdjoiningStreets does; an id that yields
// no entity name is passed over.
void TqDbStreet::updateAdjoiningStreets() const {
    assertReadEnabled();
    for (const ZcDbObjectId& id : m_beside.softPtrIdStreets) {
        ads_name name;
        if (zcdbGetZdsName(name, id) == RTNORM) zcdbEntUpd(name);
    }
}

void TqDbStreet::redrawAdjoiningStreets() const {
    assertReadEnabled();
    // Only a join to another street adds an id here; a free end or a loop onto itself adds none.
    if (m_f->start.join == kJoinOther) addStreetIdsToUpdate(m_f->start.id);
    if (m_f->end.join == kJoinOther) addStreetIdsToUpdate(m_f->end.id);
    const ZcDbObjectId self = objectId();
    for (const ZcDbObjectId& id : m_beside.softPtrIdStreets) {
        bool lands = false;
        {
            // The pointer's block ends before the id is added, so the street is closed again by
            // then.
            ZcDbObjectPointer<TqDbStreet> other(id, ZcDb::kForWrite);
            if (other.openStatus() != Zcad::eOk) continue;
            lands = (other->m_f->start.join == kJoinOther && other->m_f->start.id == self) ||
                    (other->m_f->end.join == kJoinOther && other->m_f->end.id == self);
        }
        if (lands) addStreetIdsToUpdate(id);
    }
    NeedStreetsToUpdate(1);
}

#include "hostroadsheeterase.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "hostroadsheetdistances.h"
#include "hostroadsheetends.h"
#include "hostroadsheetplan.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// Erases the object, taken out of the style tree node or dictionary that
// lists it first; one in model space is erased as it is. False when its
// lister is neither, and it stays.
bool eraseListed(ZcDbDatabase* db, const ZcDbObjectId& id) {
    ZcDbObjectId owner;
    {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
        if (object.openStatus() != Zcad::eOk) return false;
        owner = object->ownerId();
    }
    if (!owner.isNull() && owner != db->modelSpaceId()) {
        ZcDbObjectPointer<ZcDbObject> lister(owner, ZcDb::kForWrite);
        if (lister.openStatus() != Zcad::eOk) return false;
        if (auto* node = TqDbTreeNode::cast(lister.object()))
            node->remove(id);
        else if (auto* dictionary = ZcDbDictionary::cast(lister.object()))
            dictionary->remove(id);
        else
            return false;
    }
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForWrite);
    return object.openStatus() == Zcad::eOk && object->erase() == Zcad::eOk;
}

// The styles and profiles the bands of the drawing's profile views name
// (an erased view opens as none).
std::unordered_set<ZcDbObjectId> namedByViews(ZcDbDatabase* db) {
    std::unordered_set<ZcDbObjectId> named;
    for (const ZcDbObjectId& id : db->objectIds()) {
        ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
        if (object.openStatus() != Zcad::eOk) continue;
        auto* view = TqDbProfileView::cast(object.object());
        TqDbProfileViewBandSet* set = view ? view->bandSet() : nullptr;
        if (!set) continue;
        const auto take = [&](const TqRsProfileViewBand* band) {
            if (!band) return;
            for (const ZcDbObjectId& used : {band->style(), band->profile1(), band->profile2()})
                if (!used.isNull()) named.insert(used);
        };
        for (int i = 0; i < set->bandBottomCount(); ++i) take(set->bandBottomAt(i));
        for (int i = 0; i < set->bandTopCount(); ++i) take(set->bandTopAt(i));
    }
    return named;
}

// The profile band styles the sheets make as they need them: the ones that
// write a value at a sheet's end and the one of the upright distances.
bool sheetBandStyle(const std::wstring& name) {
    return sheetEndStyle(name) || sheetDistancesStyle(name);
}

}  // namespace

void sheetEraseMadeSince(ZcDbDatabase* db, const ZcDbHandle& seed) {
    const std::vector<ZcDbObjectId> ids = db->objectIds();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it)
        if (!(it->handle() < seed)) eraseListed(db, *it);
}

void sheetEraseUnused(ZcDbDatabase* db) {
    const std::unordered_set<ZcDbObjectId> named = namedByViews(db);
    std::vector<ZcDbObjectId> unused;
    if (ZcDbObjectPointer<ZcDbDictionary> aids(sheetAidProfiles(db), ZcDb::kForRead);
        aids.openStatus() == Zcad::eOk)
        for (const auto& [key, id] : aids->entries())
            if (!named.count(id)) unused.push_back(id);
    for (const auto& [kind, made] : {std::pair{TqPf::kStyleBandHG, &sheetPlanCopy},
                                     std::pair{TqPf::kStyleBandProfile, &sheetBandStyle}}) {
        ZcDbObjectPointer<TqDbTreeNode> node(TqPfStyleManager::styleRoot(kind, db), ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) continue;
        for (int i = 0; i < node->count(); ++i) {
            CString key;
            ZcDbObjectId id;
            if (node->at(i, key, id) && made(key.GetString()) && !named.count(id))
                unused.push_back(id);
        }
    }
    for (const ZcDbObjectId& id : unused) eraseListed(db, id);
}

}  // namespace dozuv::road

#include "tqprofileobjects/tqpflegacyconversion.h"

#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentitycurve.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofileviewlabel.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqutilities/tqutselection.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed.h"

namespace {

// Every entity of the current drawing whose DXF name is the name, in
// selection order; the pick-first set is left empty.
ZcDbObjectIdArray pfcSelectAll(const wchar_t* dxfName) {
    ZcDbObjectIdArray ids;
    resbuf* filter = zcutBuildList(RTDXF0, dxfName, 0);
    ads_name selection = {0, 0};
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter, selection);
    zcedSSSetFirst(nullptr, nullptr);
    zcutRelRb(filter);
    if (status != RTNORM) return ids;
    tqdbAdsNameToObjectId(selection, ids);
    zcedSSFree(selection);
    return ids;
}

// Appends the entity to the working drawing's model space. It is never
// deleted here: a caller whose entity stays outside the drawing discards it
// itself, once.
Zcad::ErrorStatus pfcAppendToModelSpace(ZcDbEntity* entity, ZcDbObjectId& id) {
    id.setNull();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return Zcad::eNoDatabase;
    ZcDbBlockTable* table = nullptr;
    Zcad::ErrorStatus es = db->getBlockTable(table, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    ZcDbBlockTableRecord* space = nullptr;
    es = table->getAt(L"*Model_Space", space, ZcDb::kForWrite);
    table->close();
    if (es != Zcad::eOk) return es;
    es = space->appendZcDbEntity(id, entity);
    space->close();
    return es;
}

// Discards an entity whose append failed, unless the drawing took it.
void pfcDiscard(ZcDbEntity* entity) {
    if (entity && !entity->database()) delete entity;
}

// The id when it is null or a profile that still opens, else null.
ZcDbObjectId pfcLivingProfile(const ZcDbObjectId& id) {
    if (id.isNull()) return id;
    TqDbProfile* profile = nullptr;
    if (zcdbOpenObject(profile, id, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId::kNull;
    profile->close();
    return id;
}

// The label entity of a record, not in a drawing; null for a record of
// neither view label kind.
TqDbProfileViewLabel* pfcLabelOf(const TqRsProfileViewLabel& record, const ZcDbObjectId& viewId) {
    TqDbProfileViewLabel* label = nullptr;
    if (record.type() == TqPf::kStyleViewLabelStationElevation)
        label = new TqDbProfileViewLabel(record.styleId(), ZcDbObjectId::kNull, record.positionSE(),
                                         viewId);
    else if (record.type() == TqPf::kStyleViewLabelDepth)
        label =
            new TqDbProfileViewLabel(record.styleId(), record.startSE(), record.endSE(), viewId);
    if (!label) return nullptr;
    label->setProfile1(pfcLivingProfile(record.profile1()));
    label->setProfile2(pfcLivingProfile(record.profile2()));
    return label;
}

}  // namespace

int convertProfileEntityCurves() {
    int replaced = 0;
    const ZcDbObjectIdArray ids = pfcSelectAll(L"TQDBPROFILEENTITYCURVE");
    for (int i = 0; i < ids.length(); ++i) {
        TqDbProfileEntityCurve* old = nullptr;
        if (zcdbOpenObject(old, ids[i], ZcDb::kForWrite) != Zcad::eOk) continue;
        TqDbProfileEntityCurveCircular* replacement = old->convertToEntityCurve();
        // The replacement goes in first: an element that cannot take the old
        // one's place leaves it where it is.
        ZcDbObjectId id;
        if (pfcAppendToModelSpace(replacement, id) != Zcad::eOk) {
            pfcDiscard(replacement);
            old->close();
            continue;
        }
        replacement->close();
        old->erase();
        old->close();
        ++replaced;
    }
    return replaced;
}

int convertProfileViewLabels() {
    int made = 0;
    const ZcDbObjectIdArray views = pfcSelectAll(L"TQDBPROFILEVIEW");
    for (int v = 0; v < views.length(); ++v) {
        TqDbProfileView* view = nullptr;
        if (zcdbOpenObject(view, views[v], ZcDb::kForWrite) != Zcad::eOk) continue;
        TqRsProfileViewLabelSet* set = view->labelSet();
        const int count = set ? set->countOld() : 0;
        // A record leaves the list only once its label is in the drawing.
        int at = 0;
        for (int r = 0; r < count; ++r) {
            TqDbProfileViewLabel* label = pfcLabelOf(*set->atOld(at), views[v]);
            if (!label) {
                ++at;
                continue;
            }
            ZcDbObjectId id;
            if (pfcAppendToModelSpace(label, id) != Zcad::eOk) {
                pfcDiscard(label);
                ++at;
                continue;
            }
            label->close();
            set->removeAtOld(at);
            set->append(id);
            ++made;
        }
        view->close();
    }
    return made;
}

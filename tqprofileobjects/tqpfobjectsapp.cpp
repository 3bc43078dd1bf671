#include "tqprofileobjects/tqpfobjectsapp.h"

#include "tqbase/tqbsclasstable.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofileentitycurve.h"
#include "tqprofileobjects/tqdbprofileentitycurveasymmetric.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileentitycurveparabolic.h"
#include "tqprofileobjects/tqdbprofileentitytangent.h"
#include "tqprofileobjects/tqdbprofilelabelset.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqdbsettingsprofile.h"
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"
#include "tqprofileobjects/tqpfprofilequeries.h"
#include "tqprofileobjects/tqrsprofileviewlabel.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/db.h"
#include "zrx/db/zdbopen.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/ap.h"

namespace {

// The module's runtime classes in registration order; the view label and the
// report tables take their places in it as they come.
const TqBsClassTable& profileClasses() {
    static const TqBsClassTable table = TqBsClassTable::of<
        TqDbProfileStationDataSet, TqDbProfileStyle, TqDbProfileLabelSet, TqDbProfile,
        TqDbProfileViewStyle, TqDbProfileViewBandSet, TqDbProfileViewBandStyle,
        TqDbProfileViewBandStyleProfile, TqDbProfileViewBandStyleVG, TqDbProfileViewBandStyleHG,
        TqDbProfileViewBandStyleSD, TqDbProfileViewBandStyleError, TqDbProfileView,
        TqDbProfileViewLabel, TqDbSettingsProfile, TqDbProfileEntity, TqDbProfileEntityTangent,
        TqDbProfileEntityCurveParabolic, TqDbProfileEntityCurveCircular,
        TqDbProfileEntityCurveAsymmetric, TqDbProfileEntityCurve, TqDbTableDataProfileElevation>(
        TqPf::kServiceName);
    return table;
}

}  // namespace

TqPfObjectsApp::TqPfObjectsApp() = default;

TqPfObjectsApp::~TqPfObjectsApp() = default;

const ZCHAR* TqPfObjectsApp::GetModuleName() {
    return TqPf::kModuleName;
}

CStringArray* TqPfObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqAlignmentObjects");
    return &dependencies;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkInitAppMsg() {
    tqpfInstallProfileQueries();
    for (TqSt::PlacementType type : {TqSt::kPlacementStationElevation, TqSt::kPlacementGradeSE})
        TqStPlacement::appendPlacementConvertLocationFunc(type,
                                                          &tqpfPlacementConvertStationElevation);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkUnloadAppMsg() {
    tqpfRemoveProfileQueries();
    for (TqSt::PlacementType type : {TqSt::kPlacementStationElevation, TqSt::kPlacementGradeSE})
        TqStPlacement::removePlacementConvertLocationFunc(type,
                                                          &tqpfPlacementConvertStationElevation);
    return ZcRx::kRetOK;
}

CString TqPfObjectsApp::geologyElementName(const ZcDbObjectId& geologyData,
                                           const ZcGePoint2d& point, TqDbProfileView* view) {
    TqPfObjectsApp* app = tqpfGetApplication();
    if (!app || !app->geologyElementNameFunc) return CString();
    return app->geologyElementNameFunc(geologyData, point,
                                       view ? view->objectId() : ZcDbObjectId());
}

namespace {

// One record of a view's set as a label entity of the view; null when the
// record is of neither kind.
TqDbProfileViewLabel* pfaLabelOfRecord(const TqRsProfileViewLabel& record,
                                       const ZcDbObjectId& viewId) {
    TqDbProfileViewLabel* label = nullptr;
    if (record.type() == TqPf::kStyleViewLabelStationElevation)
        label =
            new TqDbProfileViewLabel(record.styleId(), ZcDbObjectId(), record.positionSE(), viewId);
    else if (record.type() == TqPf::kStyleViewLabelDepth)
        label =
            new TqDbProfileViewLabel(record.styleId(), record.startSE(), record.endSE(), viewId);
    if (!label) return nullptr;
    // Only profiles that still open come along.
    label->setProfile1(record.profile1());
    label->setProfile2(record.profile2());
    return label;
}

}  // namespace

int TqPfObjectsApp::convertLegacyViewLabels(ZcDbDatabase* database) {
    if (!database) return 0;
    ZcDbBlockTable* table = nullptr;
    if (database->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk) return 0;
    ZcDbObjectIdArray views;
    ZcDbBlockTableIterator* blocks = nullptr;
    if (table->newIterator(blocks) == Zcad::eOk) {
        for (; !blocks->done(); blocks->step()) {
            ZcDbBlockTableRecord* block = nullptr;
            if (blocks->getRecord(block, ZcDb::kForRead) != Zcad::eOk) continue;
            ZcDbBlockTableRecordIterator* entities = nullptr;
            if (block->newIterator(entities) == Zcad::eOk) {
                for (; !entities->done(); entities->step()) {
                    ZcDbEntity* entity = nullptr;
                    if (entities->getEntity(entity, ZcDb::kForRead) != Zcad::eOk) continue;
                    if (TqDbProfileView::cast(entity)) views.append(entity->objectId());
                    entity->close();
                }
                delete entities;
            }
            block->close();
        }
        delete blocks;
    }
    table->close();
    int made = 0;
    for (const ZcDbObjectId& viewId : views) {
        TqDbProfileView* view = nullptr;
        if (zcdbOpenObject(view, viewId, ZcDb::kForWrite) != Zcad::eOk) continue;
        TqRsProfileViewLabelSet* set = view->labelSet();
        ZcDbObjectId ownerBlock = view->ownerId();
        while (set->countOld() > 0) {
            TqDbProfileViewLabel* label = pfaLabelOfRecord(*set->atOld(0), viewId);
            set->removeAtOld(0);
            if (!label) continue;
            ZcDbBlockTableRecord* block = nullptr;
            ZcDbObjectId labelId;
            if (zcdbOpenObject(block, ownerBlock, ZcDb::kForWrite) == Zcad::eOk &&
                block->appendZcDbEntity(labelId, label) == Zcad::eOk) {
                label->close();
                set->append(labelId);
                ++made;
            } else {
                delete label;
            }
            if (block) block->close();
        }
        view->close();
    }
    return made;
}

ZcRx::AppRetCode TqPfObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    ZcDbDatabase* database = document ? document->database() : nullptr;
    // A drawing this build cannot use gets nothing of the module.
    if (!database || !tqstIsDrawingValid(document)) return ZcRx::kRetOK;
    styleManager.createDatabase(database);
    convertLegacyViewLabels(database);
    return ZcRx::kRetOK;
}

void TqPfObjectsApp::RegisterDatabaseObjects() {
    profileClasses().registerClasses();
}

void TqPfObjectsApp::UnregisterDatabaseObjects() {
    profileClasses().unregisterClasses({L"TqDbTableDataProfileElevation",
                                        L"TqDbSettingsProfile",
                                        L"TqDbProfile",
                                        L"TqDbProfileLabelSet",
                                        L"TqDbProfileStyle",
                                        L"TqDbProfileStationDataSet",
                                        L"TqDbProfileViewLabel",
                                        L"TqDbProfileView",
                                        L"TqDbProfileViewBandSet",
                                        L"TqDbProfileViewBandStyleError",
                                        L"TqDbProfileViewBandStyleSD",
                                        L"TqDbProfileViewBandStyleHG",
                                        L"TqDbProfileViewBandStyleVG",
                                        L"TqDbProfileViewBandStyleProfile",
                                        L"TqDbProfileViewStyle",
                                        L"TqDbProfileEntityTangent",
                                        L"TqDbProfileEntityCurveParabolic",
                                        L"TqDbProfileEntityCurveCircular",
                                        L"TqDbProfileEntityCurveAsymmetric",
                                        L"TqDbProfileEntityCurve",
                                        L"TqDbProfileEntity"});
}

int tqpfRegisteredClassCount() {
    return profileClasses().count();
}

const wchar_t* tqpfRegisteredClassName(int index) {
    return profileClasses().name(index);
}

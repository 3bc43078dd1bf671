#include "tqobjects/tqobobjectsapp.h"

#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbbreak.h"
#include "tqobjects/tqdbcurve.h"
#include "tqobjects/tqdbentities.h"
#include "tqobjects/tqdbentity.h"
#include "tqobjects/tqdbleader.h"
#include "tqobjects/tqdbline.h"
#include "tqobjects/tqdbpoint.h"
#include "tqobjects/tqdbpolyline.h"
#include "tqobjects/tqdbspiral.h"
#include "tqobjects/tqdbswitch.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// The utility module keeps this after the unload message: without a manager
// it answers the neutral scale instead of reaching a deleted one.
double outputScaleOfDrawing(ZcDbDatabase* pDb) {
    TqObSettingsDrawing* settings = tqobSettingsDrawing(pDb);
    return settings ? settings->outputScale() : 1.0;
}

// The module's runtime classes in registration order.
void (*const kRegistrations[])() = {
    &TqGiWorldDraw::rxInit,
    &TqDbEntity::rxInit,
    &TqDbCurve::rxInit,
    static_cast<void (*)()>(&TqDbPoint::rxInit),
    static_cast<void (*)()>(&TqDb3dPolyline::rxInit),
    static_cast<void (*)()>(&TqDbLeader::rxInit),
    &TqDbLine::rxInit,
    &TqDbArc::rxInit,
    static_cast<void (*)()>(&TqDbSpiral::rxInit),
    static_cast<void (*)()>(&TqDbBreak::rxInit),
    static_cast<void (*)()>(&TqDbSwitch::rxInit),
    static_cast<void (*)()>(&TqDbEntities::rxInit),
    &TqDbPolyline::rxInit,
};

// Their descriptors in the order of deletion: the recorder first, then the
// entity classes in reverse.
ZcRxClass* (*const kDeletions[])() = {
    &TqGiWorldDraw::desc, &TqDbPolyline::desc,   &TqDbEntities::desc, &TqDbSwitch::desc,
    &TqDbBreak::desc,     &TqDbSpiral::desc,
    &TqDbArc::desc,       &TqDbLine::desc,       &TqDbLeader::desc,    &TqDb3dPolyline::desc,
    &TqDbPoint::desc,     &TqDbCurve::desc,      &TqDbEntity::desc,
};

}  // namespace

TqObObjectsApp::TqObObjectsApp() = default;

TqObObjectsApp::~TqObObjectsApp() {
    delete m_pSettingsManager;
    m_pSettingsManager = nullptr;
}

const ZCHAR* TqObObjectsApp::GetModuleName() {
    return L"TqObjects";
}

CStringArray* TqObObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqUtilities");
    return &dependencies;
}

ZcRx::AppRetCode TqObObjectsApp::OnkInitAppMsg() {
    // A second initialisation keeps the manager it has.
    if (!m_pSettingsManager) m_pSettingsManager = new TqObSettingsManager();
    tqutSetGetOutputScaleFunc(&outputScaleOfDrawing);
    for (auto registration : kRegistrations) registration();
    zcrxRegisterService(kTqObjectsService);
    zcrxBuildClassHierarchy();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqObObjectsApp::OnkUnloadAppMsg() {
    delete m_pSettingsManager;
    m_pSettingsManager = nullptr;
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqObObjectsApp::OnkLoadDwgMsg() {
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqObObjectsApp::OnkUnloadDwgMsg() {
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqObObjectsApp::OnkSaveMsg() {
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (m_pSettingsManager && db) {
        if (TqObSettingsDrawing* settings = m_pSettingsManager->findData(db))
            settings->saveSettings();
    }
    return ZcRx::kRetOK;
}

void TqObObjectsApp::UnregisterDatabaseObjects() {
    for (auto desc : kDeletions) deleteZcRxClass(desc());
    auto* services = ZcRxDictionary::cast(zcrxSysRegistry()->at(L"ServiceDictionary"));
    if (services) delete services->remove(kTqObjectsService);
}

TqObSettingsDrawing* tqobSettingsDrawing(ZcDbDatabase* pDb) {
    TqObObjectsApp* app = tqobApplication();
    if (!app || !app->m_pSettingsManager) return nullptr;
    return app->m_pSettingsManager->dataForDatabase(pDb);
}

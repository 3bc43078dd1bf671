/*
 * Ties the module's services to the application's messages. Initialisation creates the settings
 * manager, installs the output-scale callback and registers the classes; unloading deletes the
 * manager. tqobSettingsDrawing is the way to a drawing's settings and answers null outside that
 * span, which its callers must expect.
 */
#include "tqobjects/tqobobjectsapp.h"

#include "tqbase/tqbsclasstable.h"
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

namespace {

// The utility module keeps this after the unload message: without a manager
// it answers the neutral scale instead of reaching a deleted one.
double outputScaleOfDrawing(ZcDbDatabase* pDb) {
    TqObSettingsDrawing* settings = tqobSettingsDrawing(pDb);
    return settings ? settings->outputScale() : 1.0;
}

// The module's runtime classes in registration order.
const TqBsClassTable& objectsClasses() {
    // Built on first use and then kept, so registering and unregistering work from the same list.
    static const TqBsClassTable table =
        TqBsClassTable::of<TqGiWorldDraw, TqDbEntity, TqDbCurve, TqDbPoint, TqDb3dPolyline,
                           TqDbLeader, TqDbLine, TqDbArc, TqDbSpiral, TqDbBreak, TqDbSwitch,
                           TqDbEntities, TqDbPolyline>(kTqObjectsService);
    return table;
}

}  // namespace

TqObObjectsApp::TqObObjectsApp() = default;

TqObObjectsApp::~TqObObjectsApp() {
    // After an unload message the pointer is already null and this delete does nothing; otherwise
    // it frees the manager.
    delete m_pSettingsManager;
    m_pSettingsManager = nullptr;
}

const ZCHAR* TqObObjectsApp::GetModuleName() {
    return L"TqObjects";
}

CStringArray* TqObObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    // The array is static and shared between calls, so it is emptied first; otherwise each call
    // would add another entry. Callers must not delete it.
    dependencies.RemoveAll();
    dependencies.Add(L"TqUtilities");
    return &dependencies;
}

ZcRx::AppRetCode TqObObjectsApp::OnkInitAppMsg() {
    // A second initialisation keeps the manager it has.
    if (!m_pSettingsManager) m_pSettingsManager = new TqObSettingsManager();
    tqutSetGetOutputScaleFunc(&outputScaleOfDrawing);
    objectsClasses().registerClasses();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqObObjectsApp::OnkUnloadAppMsg() {
    delete m_pSettingsManager;
    // Cleared so that a later initialisation builds a new manager and lookups in between return
    // null.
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
        // Only the working database's settings are saved, and a drawing for which the manager
        // returns none is passed over.
        if (TqObSettingsDrawing* settings = m_pSettingsManager->dbData(db))
            settings->saveSettings();
    }
    return ZcRx::kRetOK;
}

void TqObObjectsApp::UnregisterDatabaseObjects() {
    objectsClasses().unregisterClasses();
}

TqObSettingsDrawing* tqobSettingsDrawing(ZcDbDatabase* pDb) {
    TqObObjectsApp* app = tqobApplication();
    if (!app || !app->m_pSettingsManager) return nullptr;
    return app->m_pSettingsManager->dataForDatabase(pDb);
}

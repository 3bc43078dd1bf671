#include "tqsiteplanobjects/tqcvobjectsapp.h"

#include "tqbase/tqbsclasstable.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqsiteplanobjects/tqcvobeditorreactor.h"
#include "tqsiteplanobjects/tqcvobjectmanager.h"
#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "tqsiteplanobjects/tqdb3dfence.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "tqsiteplanobjects/tqdbsettingscivil.h"
#include "tqsiteplanobjects/tqdbstreet.h"
#include "tqsiteplanobjects/tqdbstreet3d.h"
#include "tqsiteplanobjects/tqdbstairs.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonarchitectural.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonlandscape.h"
#include "tqsiteplanobjects/tqdbtabledatacivilcommonpavement.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/ap.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// The module's runtime classes in registration order. The stairs, fence,
// building, streets and statements join as they are written, each at its
// place: stairs, 3D fence, building, street, 3D street, settings, then the
// pavement, architectural and landscape statements.
const TqBsClassTable& sitePlanClasses() {
    // clang-format off
    static const TqBsClassTable table = TqBsClassTable::of<
        TqDbStairs,
        TqDb3dFence,
        TqDbBuilding,
        TqDbStreet,
        TqDbStreet3D,
        TqDbSettingsCivil,
        TqDbTableDataCivilCommonPavement,
        TqDbTableDataCivilCommonArchitectural,
        TqDbTableDataCivilCommonLandscape>(TqCv::kServiceName);
    // clang-format on
    return table;
}

ZcEditor* hostEditor() {
    ZcRxDictionary* registry = zcrxSysRegistry();
    return registry ? ZcEditor::cast(registry->at(L"ZcEditor")) : nullptr;
}

}  // namespace

TqCvObjectsApp::TqCvObjectsApp()
    : m_editorReactor(std::make_unique<TqCvObEditorReactor>()),
      m_docData(std::make_unique<ZcApDataManager<TqCvDocData>>()),
      m_streetDocData(std::make_unique<ZcApDataManager<TqRsStreetDocData>>()) {}

TqCvObjectsApp::~TqCvObjectsApp() {
    // The reactor must not outlive its attachment.
    if (m_editorReactorAdded) {
        if (ZcEditor* editor = hostEditor()) editor->removeReactor(m_editorReactor.get());
        m_editorReactorAdded = 0;
    }
}

ZcRx::AppRetCode TqCvObjectsApp::OnkInitAppMsg() {
    if (!m_editorReactorAdded) {
        if (ZcEditor* editor = hostEditor()) {
            editor->addReactor(m_editorReactor.get());
            m_editorReactorAdded = 1;
        }
    }
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqCvObjectsApp::OnkUnloadAppMsg() {
    if (m_editorReactorAdded == 1) {
        if (ZcEditor* editor = hostEditor()) {
            editor->removeReactor(m_editorReactor.get());
            m_editorReactorAdded = 0;
        }
    }
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqCvObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (tqstIsDrawingValid(document)) {
        TqCvObjectManager::instance().createDatabase(document->database());
        TqCvStyleManager::instance().createDatabase(document->database());
    }
    tqcvRefreshFences();
    return ZcRx::kRetOK;
}

const ZCHAR* TqCvObjectsApp::GetModuleName() {
    return TqCv::kModuleName;
}

CStringArray* TqCvObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqObjects");
    // The settings class derives from the style module's settings and the
    // style tree is the style module's: without it loaded first the settings
    // class has no parent and no drawing gets its site-plan tree.
    dependencies.Add(L"TqStyles");
    return &dependencies;
}

void TqCvObjectsApp::RegisterDatabaseObjects() {
    sitePlanClasses().registerClasses();
}

void TqCvObjectsApp::UnregisterDatabaseObjects() {
    sitePlanClasses().unregisterClasses(
        {L"TqDbTableDataCivilCommonPavement", L"TqDbTableDataCivilCommonArchitectural",
         L"TqDbTableDataCivilCommonLandscape", L"TqDbSettingsCivil", L"TqDbBuilding",
         L"TqDb3dFence", L"TqDbStairs", L"TqDbStreet", L"TqDbStreet3D"});
}

int tqcvRegisteredClassCount() {
    return sitePlanClasses().count();
}

const wchar_t* tqcvRegisteredClassName(int index) {
    return sitePlanClasses().name(index);
}

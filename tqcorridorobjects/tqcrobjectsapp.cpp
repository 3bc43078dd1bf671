#include "tqcorridorobjects/tqcrobjectsapp.h"

#include "tqbase/tqbsclasstable.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbcorridorassemblystyle.h"
#include "tqcorridorobjects/tqdbcorridorcodestyleset.h"
#include "tqcorridorobjects/tqdbcorridorlinkstyle.h"
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"
#include "tqcorridorobjects/tqdbcorridorshapestyle.h"
#include "tqcorridorobjects/tqdbcorridorslopestyle.h"
#include "tqcorridorobjects/tqdbcorridorsurfacedescstyle.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "zrx/ap.h"

namespace {

// The module's runtime classes in registration order, a base before what
// derives from it.
const TqBsClassTable& corridorClasses() {
    static const TqBsClassTable table =
        TqBsClassTable::of<TqDbSubassembly, TqDbAssembly, TqDbRedSection, TqDbCorridorData,
                           TqDbSettingsCorridor, TqDbCorridorPointStyle, TqDbCorridorLinkStyle,
                           TqDbCorridorShapeStyle, TqDbCorridorSlopeStyle,
                           TqDbCorridorSurfaceDescStyle, TqDbCorridorCodeStyleSet,
                           TqDbCorridorAssemblyStyle>(TqCr::kServiceName);
    return table;
}

}  // namespace

TqCrObjectsApp::TqCrObjectsApp()
    : m_styleManager(new TqCrStyleManager()), m_objectManager(new TqCrObjectManager()) {}

TqCrObjectsApp::~TqCrObjectsApp() {
    m_registry.clear();
    delete m_objectManager;
    delete m_styleManager;
}

const ZCHAR* TqCrObjectsApp::GetModuleName() {
    return TqCr::kModuleName;
}

CStringArray* TqCrObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(L"TqSectionObjects");
    dependencies.Add(L"TqSurfaceObjects");
    dependencies.Add(L"TqNetworkObjects");
    return &dependencies;
}

ZcRx::AppRetCode TqCrObjectsApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (document) m_reportedDrawings.erase(document->database());
    return ZcRx::kRetOK;
}

void TqCrObjectsApp::RegisterDatabaseObjects() {
    corridorClasses().registerClasses();
}

void TqCrObjectsApp::UnregisterDatabaseObjects() {
    corridorClasses().unregisterClasses();
}

bool TqCrObjectsApp::firstMissingSettingsReport(const ZcDbDatabase* database) {
    return m_reportedDrawings.insert(database).second;
}

int tqcrRegisteredClassCount() {
    return corridorClasses().count();
}

const wchar_t* tqcrRegisteredClassName(int index) {
    return corridorClasses().name(index);
}

#include "tqcorridorobjects/tqcrobjectsapp.h"

#include "tqbase/tqbsclasstable.h"
#include "tqbase/tqbsdatabasereactors.h"
#include "tqcorridorobjects/tqcrdatabasereactor.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbcorridorsurfacedesc.h"
#include "zrx/db/zdbdatabase.h"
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
#include "tqsectionobjects/tqscfunctions.h"
#include "zrx/ap.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The module's runtime classes in registration order: the styles and the
// settings, then the entities. Each parent belongs to a module below this
// one, so the order is free and kept as drawings and proxies have always
// seen it.
const TqBsClassTable& corridorClasses() {
    static const TqBsClassTable table =
        TqBsClassTable::of<TqDbCorridorAssemblyStyle, TqDbCorridorPointStyle, TqDbCorridorLinkStyle,
                           TqDbCorridorShapeStyle, TqDbCorridorCodeStyleSet, TqDbCorridorSlopeStyle,
                           TqDbCorridorSurfaceDescStyle, TqDbSettingsCorridor, TqDbSubassembly,
                           TqDbAssembly, TqDbRedSection, TqDbCorridorSurfaceDesc, TqDbCorridorData>(
            TqCr::kServiceName);
    return table;
}

// The extent of a design section for the sections module's views: offsets
// and elevations of its drawn elements; 0, the points untouched, when the
// id is not a design section.
int craRedSectionBounds(const ZcDbObjectId& id, ZcGePoint2d& first, ZcGePoint2d& second) {
    ZcDbObjectPointer<TqDbRedSection> section(id, ZcDb::kForRead);
    if (section.openStatus() != Zcad::eOk) return 0;
    section->getBoundaries(first, second);
    return 1;
}

}  // namespace

TqCrObjectsApp::TqCrObjectsApp() : m_reactor(new TqCrDatabaseReactor()) {}

TqCrObjectsApp::~TqCrObjectsApp() {
    // A drawing still open must not call a deleted reactor.
    tqbsRemoveReactorFromOpenDrawings(m_reactor);
    delete m_reactor;
    m_registry.clear();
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
    if (document && document->database()) {
        document->database()->removeReactor(m_reactor);
        m_reportedDrawings.erase(document->database()->serial());
    }
    return ZcRx::kRetOK;
}

void TqCrObjectsApp::RegisterDatabaseObjects() {
    corridorClasses().registerClasses();
    tqscSetRedSectionBoundFunc(&craRedSectionBounds);
}

void TqCrObjectsApp::UnregisterDatabaseObjects() {
    // The classes leave in the order they came, not in reverse.
    corridorClasses().unregisterClasses(
        {TqDbCorridorAssemblyStyle::kRxClassName, TqDbCorridorPointStyle::kRxClassName,
         TqDbCorridorLinkStyle::kRxClassName, TqDbCorridorShapeStyle::kRxClassName,
         TqDbCorridorCodeStyleSet::kRxClassName, TqDbCorridorSlopeStyle::kRxClassName,
         TqDbCorridorSurfaceDescStyle::kRxClassName, TqDbSettingsCorridor::kRxClassName,
         TqDbSubassembly::kRxClassName, TqDbAssembly::kRxClassName, TqDbRedSection::kRxClassName,
         TqDbCorridorSurfaceDesc::kRxClassName, TqDbCorridorData::kRxClassName});
    // The sections module stays loaded after this one: it must not call
    // into code that is about to go.
    tqscSetRedSectionBoundFunc(nullptr);
}

bool TqCrObjectsApp::firstMissingSettingsReport(const ZcDbDatabase* database) {
    return m_reportedDrawings.insert(database ? database->serial() : 0).second;
}

int tqcrRegisteredClassCount() {
    return corridorClasses().count();
}

const wchar_t* tqcrRegisteredClassName(int index) {
    return corridorClasses().name(index);
}

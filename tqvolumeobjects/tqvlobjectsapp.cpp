/*
 * Ties the volumes module to its host: it registers the runtime classes and prepares each usable
 * drawing as it loads. Loading sets up the style node and the dictionary through the two managers
 * and then attaches the reactor. One reactor, made in the constructor, serves all drawings, so
 * this object owns it and no database may delete it. It has to be detached before it is deleted.
 */
#include "tqvolumeobjects/tqvlobjectsapp.h"

#include "tqbase/tqbsclasstable.h"
#include "tqbase/tqbsdatabasereactors.h"
#include "tqstyles/tqstfunctions.h"
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqvldatabasereactor.h"
#include "tqvolumeobjects/tqvlglobals.h"
#include "zrx/ap.h"

namespace {

// The module's runtime classes in registration order: the computation, the
// section, the material set. Their parents belong to the style module.
const TqBsClassTable& volumeClasses() {
    // Built on first use and shared by registration, removal and the two query functions, so that
    // all of them see the same classes in the same order.
    static const TqBsClassTable table =
        TqBsClassTable::of<TqDbVolumeComputeMaterials, TqDbVolumeMaterialSection,
                           TqDbVolumeMaterialSet>(TqVl::kServiceName);
    return table;
}

}  // namespace

TqVlObjectsApp::TqVlObjectsApp() : m_reactor(new TqVlDatabaseReactor()) {}

TqVlObjectsApp::~TqVlObjectsApp() {
    // A drawing still open must not call a deleted reactor.
    tqbsRemoveReactorFromOpenDrawings(m_reactor);
    delete m_reactor;
}

ZcRx::AppRetCode TqVlObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (!tqstIsDrawingValid(document)) return ZcRx::kRetOK;
    ZcDbDatabase* db = document->database();
    // The managers run before the reactor is attached, so on a first load it hears nothing of the
    // objects they create.
    m_styleManager.createDatabase(db);
    m_objectManager.createDatabase(db);
    db->addReactor(m_reactor);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqVlObjectsApp::OnkUnloadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    // The validity test made on loading is not repeated, so removal is also tried on a drawing
    // that never got the reactor.
    if (document && document->database()) document->database()->removeReactor(m_reactor);
    return ZcRx::kRetOK;
}

const ZCHAR* TqVlObjectsApp::GetModuleName() {
    return TqVl::kModuleName;
}

CStringArray* TqVlObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    // The array is static because the caller receives its address. Emptying it first keeps
    // repeated calls from listing the module twice.
    dependencies.RemoveAll();
    dependencies.Add(L"TqCorridorObjects");
    return &dependencies;
}

void TqVlObjectsApp::RegisterDatabaseObjects() {
    volumeClasses().registerClasses();
}

void TqVlObjectsApp::UnregisterDatabaseObjects() {
    // The classes leave in the order they came, not in reverse.
    volumeClasses().unregisterClasses({TqDbVolumeComputeMaterials::kRxClassName,
                                       TqDbVolumeMaterialSection::kRxClassName,
                                       TqDbVolumeMaterialSet::kRxClassName});
}

int tqvlRegisteredClassCount() {
    return volumeClasses().count();
}

const wchar_t* tqvlRegisteredClassName(int index) {
    return volumeClasses().name(index);
}

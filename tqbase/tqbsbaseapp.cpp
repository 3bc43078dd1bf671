/*
 * Enters the mathematics modules in the shared module map at construction, then ties the command
 * watcher's life and each drawing's preparation to the host's messages. The initialise message
 * makes the watcher, the drawing messages attach it to and detach it from the working database,
 * and the unload message deletes it. Drawing messages outside that span find a null watcher and
 * skip it, though the load message still prepares the drawing's dictionary and record.
 */
#include "tqbase/tqbsbaseapp.h"

#include "com/comruntime.h"
#include "internal/tqbasemodule.h"
#include "tqbase/tqbskeptxdata.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"

namespace {

constexpr const wchar_t* kMathematics = L"TqMathematics";
constexpr const wchar_t* kMathematicsEx = L"TqMathematicsEx";

// Opens the entry under key for write, or adds a new object of type T there.
template <class T>
bool openOrAdd(ZcDbDictionary* owner, const wchar_t* key, ZcDbObjectPointer<T>& entry) {
    ZcDbObjectId id;
    if (owner->getAt(key, id) == Zcad::eOk) return entry.open(id, ZcDb::kForWrite) == Zcad::eOk;
    auto* created = new T();
    // The dictionary takes the object over only when setAt succeeds; after a failure it is still
    // owned here and must be deleted.
    if (owner->setAt(key, created, id) != Zcad::eOk) {
        delete created;
        return false;
    }
    // Now resident and open for write: the pointer closes it.
    return entry.acquire(created) == Zcad::eOk;
}

}  // namespace

TqBsBaseApp::TqBsBaseApp() {
    CString file = CString(kMathematics) + kTqBsReleaseSuffix + L".zrx";
    g_mapModules.SetAt(kMathematics, file);
    // One string serves both entries: "TqMathematics23.zrx" becomes "TqMathematicsEx23.zrx", so
    // the release suffix is the same in each.
    file.Replace(kMathematics, kMathematicsEx);
    g_mapModules.SetAt(kMathematicsEx, file);
}

TqBsBaseApp::~TqBsBaseApp() = default;

const ZCHAR* TqBsBaseApp::GetModuleName() {
    return L"TqBase";
}

CStringArray* TqBsBaseApp::GetModuleDependencies() {
    static CStringArray dependencies;
    dependencies.RemoveAll();
    dependencies.Add(kMathematics);
    return &dependencies;
}

ZcRx::AppRetCode TqBsBaseApp::OnkInitAppMsg() {
    CoInitialize(nullptr);
    m_pCommandWatcher = new TqBsCommandWatcherReactor();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqBsBaseApp::OnkUnloadAppMsg() {
    delete m_pCommandWatcher;
    m_pCommandWatcher = nullptr;
    // Balances the CoInitialize of the initialise message, once the watcher is gone.
    CoUninitialize();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqBsBaseApp::OnkLoadDwgMsg() {
    ZcApDocument* doc = zcDocManager->curDocument();
    ZcDbDatabase* db = doc ? doc->database() : nullptr;
    // What objects read with the drawing could not keep in their extended
    // data while it was read (no application may be registered then).
    tqbsKeepWaitingXData(db);
    if (db) {
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForWrite);
        ZcDbObjectPointer<ZcDbDictionary> velmora;
        if (named.openStatus() == Zcad::eOk &&
            openOrAdd(named.object(), tqbase::kCommandDictionary, velmora)) {
            // The named objects dictionary is needed only to reach the inner one, so its write
            // access ends before the record is opened or added.
            named.close();
            ZcDbObjectPointer<ZcDbXrecord> record;
            openOrAdd(velmora.object(), tqbase::kCommandRecord, record);
        }
    }
    if (m_pCommandWatcher && zcdbHostApplicationServices()->workingDatabase())
        m_pCommandWatcher->attachToDatabase();
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqBsBaseApp::OnkUnloadDwgMsg() {
    if (m_pCommandWatcher && zcdbHostApplicationServices()->workingDatabase())
        m_pCommandWatcher->detachFromDatabase();
    return ZcRx::kRetOK;
}

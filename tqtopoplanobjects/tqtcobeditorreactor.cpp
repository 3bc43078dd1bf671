/*
 * Follows a TILEMODE switch through three callbacks that depend on their order: the view direction
 * is stored before the change, a mark is set after a successful one, and the end of the command
 * answers the mark with a single redraw. Both values live in the data cache under the working
 * database, so the reactor itself remembers only whether it attached. Each callback looks the
 * cache up anew and does nothing without it.
 */
#include "tqtopoplanobjects/tqtcobeditorreactor.h"

#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "wincore/textcase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

constexpr const wchar_t* kEditorTileMode = L"TILEMODE";

ZcEditor* editorReactorHost() {
    ZcRxDictionary* registry = zcrxSysRegistry();
    return registry ? ZcEditor::cast(registry->at(L"ZcEditor")) : nullptr;
}

bool editorReactorIsTileMode(const ZCHAR* name) {
    return name && wc::compareNoCase(name, kEditorTileMode) == 0;
}

TqTcObDataCache* editorReactorCache() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app ? app->dataCache() : nullptr;
}

}  // namespace

TqTcObEditorReactor::TqTcObEditorReactor() {
    if (ZcEditor* editor = editorReactorHost()) {
        editor->addReactor(this);
        m_attached = true;
    }
}

TqTcObEditorReactor::~TqTcObEditorReactor() {
    if (!m_attached) return;
    // The editor is looked up again instead of being kept, so when the registry no longer holds
    // one the detaching is skipped and no stale pointer is used.
    if (ZcEditor* editor = editorReactorHost()) editor->removeReactor(this);
}

void TqTcObEditorReactor::sysVarWillChange(const ZCHAR* varName) {
    if (!editorReactorIsTileMode(varName)) return;
    TqTcObDataCache* cache = editorReactorCache();
    resbuf value{};
    // VIEWDIR has to be read before the switch, because afterwards it describes the view of the
    // space switched to.
    if (!cache || zcedGetVar(L"VIEWDIR", &value) != RTNORM || value.restype != RT3DPOINT) return;
    ZcGeVector3d direction(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    direction.normalize(ZcGeContext::gTol);
    cache->setLastViewDir(zcdbHostApplicationServices()->workingDatabase(), direction);
}

void TqTcObEditorReactor::sysVarChanged(const ZCHAR* varName, bool success) {
    if (!success || !editorReactorIsTileMode(varName)) return;
    if (TqTcObDataCache* cache = editorReactorCache())
        cache->setSwitchedLayout(zcdbHostApplicationServices()->workingDatabase(), 1);
}

void TqTcObEditorReactor::commandEnded(const ZCHAR*) {
    TqTcObDataCache* cache = editorReactorCache();
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    if (!cache || !cache->isSwitchedLayout(working)) return;
    tqtcGetObjectApp()->redrawTopographicObjects();
    // Cleared after the redraw, so drawing code that asks the cache meanwhile still finds the
    // switch marked.
    cache->setSwitchedLayout(working, 0);
}

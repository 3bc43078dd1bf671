#pragma once
// The site-plan module's application object. It names the module and the
// modules it needs (objects, and styles whose settings and tree it builds on), registers the
// module's classes with its service, attaches the editor reactor that refreshes 3D fences after a
// switch between model space and a layout, keeps the per-document site-plan
// data and builds the site-plan style tree of every valid drawing it loads.
#include <memory>

#include "tqbase/tqbsapp.h"
#include "tqsiteplanobjects/tqcvdocdata.h"
#include "tqsiteplanobjects/tqrsstreetdocdata.h"

class TqCvObEditorReactor;

class TqCvObjectsApp : public TqBsApp {
public:
    TqCvObjectsApp();
    ~TqCvObjectsApp() override;

    // Attaches the editor reactor once, when the host has an editor.
    ZcRx::AppRetCode OnkInitAppMsg() override;
    // Detaches the editor reactor when it was attached.
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    // A valid drawing gets its site-plan style tree; every drawing has its
    // fences refreshed.
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqCvObEditorReactor* editorReactor() const { return m_editorReactor.get(); }
    int editorReactorAdded() const { return m_editorReactorAdded; }
    ZcApDataManager<TqCvDocData>* docDataManager() const { return m_docData.get(); }
    ZcApDataManager<TqRsStreetDocData>* streetDocDataManager() const {
        return m_streetDocData.get();
    }

private:
    std::unique_ptr<TqCvObEditorReactor> m_editorReactor;
    int m_editorReactorAdded = 0;
    std::unique_ptr<ZcApDataManager<TqCvDocData>> m_docData;
    std::unique_ptr<ZcApDataManager<TqRsStreetDocData>> m_streetDocData;
};

// The application object; null outside attach and detach.
TqCvObjectsApp* tqcvGetApplication();

// The runtime classes the module registers, in registration order.
int tqcvRegisteredClassCount();
const wchar_t* tqcvRegisteredClassName(int index);

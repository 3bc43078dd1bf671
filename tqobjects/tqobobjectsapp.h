#pragma once
// The objects module's application object: at initialisation it makes the
// per-drawing settings manager, hands the utility module the output-scale
// callback and registers the module's runtime classes and its service; the
// save message writes the working drawing's settings; unloading undoes it.
#include "afx/cptrarray.h"
#include "tqbase/tqbsapp.h"
#include "tqbase/tqbsdatamanager.h"
#include "tqobjects/tqobmatchprop.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "zrx/cm/zcmcolor.h"

using TqObSettingsManager = TqBsDataManager<TqObSettingsDrawing>;

class TqObObjectsApp : public TqBsApp {
public:
    TqObObjectsApp();
    ~TqObObjectsApp() override;

    ZcRx::AppRetCode OnkInitAppMsg() override;
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    ZcRx::AppRetCode OnkSaveMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void UnregisterDatabaseObjects() override;

    CPtrArray m_arrPreviewIsolines;
    ZcCmColor m_colorPreviewIsolines;
    TqObSettingsManager* m_pSettingsManager = nullptr;
    TqObMatchProp m_matchProp;
    int m_nEraseEnabled = 0;
};

// The module's application object; null outside attach and detach.
TqObObjectsApp* tqobApplication();

// The name of the module's service.
inline constexpr const wchar_t* kTqObjectsService = L"TqObjectsService";

// The drawing's settings object, made on first use; null without a manager
// (before initialisation and after unload).
TqObSettingsDrawing* tqobSettingsDrawing(ZcDbDatabase* pDb = nullptr);

#pragma once
// The profiles module's application object. It names the module and its one
// dependency (the alignments module), registers the module's classes with
// its service, and builds the module's part of the style tree in every
// usable drawing it is sent, and lends the modules below it its profile
// queries. The database reactor and the legacy conversions come with their
// classes.
#include "tqbase/tqbsapp.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbProfileView;

class TqPfObjectsApp : public TqBsApp {
public:
    // The elevations (the points' y) a geology module's section reaches
    // along the alignment of the geology data id; false when it has none.
    using GeologySectionBorderFunc = bool (*)(const ZcDbObjectId& geologyData, ZcGePoint2d& lower,
                                              ZcGePoint2d& upper);

    // The name of the geological element at a (station, elevation) point
    // of a view, from the geology data of the view's alignment.
    using GeologyElementNameFunc = CString (*)(const ZcDbObjectId& geologyData,
                                               const ZcGePoint2d& point, const ZcDbObjectId& view);

    TqPfObjectsApp();
    ~TqPfObjectsApp() override;

    // Lends the alignments module and the style layer the profile queries;
    // takes them back at unload.
    ZcRx::AppRetCode OnkInitAppMsg() override;
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqPfStyleManager styleManager;
    // Installed from outside; null while no geology module serves them.
    GeologySectionBorderFunc geologySectionBorderFunc = nullptr;
    GeologyElementNameFunc geologyElementNameFunc = nullptr;

    // What the installed function gives; empty without one (or without the
    // module).
    static CString geologyElementName(const ZcDbObjectId& geologyData, const ZcGePoint2d& point,
                                      TqDbProfileView* view);
    // Older drawings kept a view's labels as records of its label set: each
    // becomes a label entity listed by the view. The number made.
    static int convertLegacyViewLabels(ZcDbDatabase* database);
};

// The application object; null outside attach and detach.
TqPfObjectsApp* tqpfGetApplication();

// The runtime classes the module registers, in registration order.
int tqpfRegisteredClassCount();
const wchar_t* tqpfRegisteredClassName(int index);

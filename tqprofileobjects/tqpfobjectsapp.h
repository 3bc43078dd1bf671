#pragma once
// The profiles module's application object. It names the module and its one
// dependency (the alignments module), registers the module's classes with
// its service, lends the alignments module its profile queries and the
// style layer its placement converter, and for every usable drawing it is
// sent builds the module's part of the style tree, attaches the module's
// database reactor and converts what older versions stored. It keeps the
// callbacks outside modules install through the exported setters.
#include <cstdint>
#include <vector>

#include "tqbase/tqbsapp.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class TqDbProfile;
class TqPfDatabaseReactor;
class ZcDbDatabase;
class ZcDbEntity;

class TqPfObjectsApp : public TqBsApp {
public:
    // The name of the geological element at a point of a view: (station,
    // elevation) in a profile view, (offset, elevation) in a section view.
    using GeologyElementNameFunc = CString (*)(const ZcDbObjectId& geologyData,
                                               const ZcGePoint2d& point, ZcDbEntity* view);
    // The elevations (the points' y) a geology module's section reaches
    // along the alignment of the geology data id; false when it has none.
    using GeologySectionBorderFunc = bool (*)(const ZcDbObjectId& geologyData, ZcGePoint2d& lower,
                                              ZcGePoint2d& upper);
    // Kept for the geology modules; the module never calls it.
    using GeologyProfileByViewFunc = void (*)();
    // After the reactor has handled a modified profile.
    using ProfileModifiedFunc = void (*)(TqDbProfile* profile);
    // When a profile is erased (true) or unerased (false).
    using ProfileErasedFunc = void (*)(TqDbProfile* profile, bool erased);

    TqPfObjectsApp();
    TqPfObjectsApp(const TqPfObjectsApp&) = delete;
    TqPfObjectsApp& operator=(const TqPfObjectsApp&) = delete;
    ~TqPfObjectsApp() override;

    ZcRx::AppRetCode OnkInitAppMsg() override;
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    // What the installed function gives; empty without one.
    CString geologyElementName(const ZcDbObjectId& geologyData, const ZcGePoint2d& point,
                               ZcDbEntity* view) const;

    // Null until the module is initialised and again after its unload.
    TqPfDatabaseReactor* databaseReactor = nullptr;
    TqPfStyleManager styleManager;
    GeologyElementNameFunc geologyElementNameFunc = nullptr;
    GeologySectionBorderFunc geologySectionBorderFunc = nullptr;
    GeologyProfileByViewFunc geologyProfileByViewFunc = nullptr;
    ProfileModifiedFunc profileModifiedFunc = nullptr;
    ProfileErasedFunc profileErasedFunc = nullptr;

    // Whether the reactor watches the database (it was loaded as a usable
    // drawing and not unloaded since).
    bool isWatching(const ZcDbDatabase* database) const;

private:
    // The drawings the reactor is attached to, by the host's serial number
    // of the database: a drawing that went without its unload message is
    // found gone rather than touched.
    std::vector<std::uint32_t> m_watched;
};

// The application object; null outside attach and detach.
TqPfObjectsApp* tqpfGetApplication();

// The runtime classes the module registers, in registration order.
int tqpfRegisteredClassCount();
const wchar_t* tqpfRegisteredClassName(int index);
// The classes in the order the module removes them.
int tqpfRemovedClassCount();
const wchar_t* tqpfRemovedClassName(int index);

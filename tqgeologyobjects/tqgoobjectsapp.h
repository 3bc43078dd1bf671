#pragma once
// The geology module's application object. It names the module and its two
// dependencies (the profiles and sections modules), registers the module's
// 29 classes with its service, owns the object and style managers, keeps the
// three callback slots through which outside geology command modules serve
// the module, and on every usable drawing builds the module's part of the
// style tree and object tree, attaches its database reactor and turns the
// label records of older section views into label entities. It also lets
// labels placed by station and elevation sit inside geological section
// views, through the style layer's placement conversion.
#include "tqbase/tqbsapp.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqDbGeologyExtendedData;
class TqGoDatabaseReactor;
class TqStPlacement;
class ZcDbEntity;

class TqGoObjectsApp : public TqBsApp {
public:
    // The ground profile (station, elevation) along a geological sample line
    // from the surface its extended data names; non-zero when delivered.
    using SampleLineProfileBySurfaceFunc = int (*)(const TqDbGeologyExtendedData* data,
                                                   ZcArray<ZcGePoint2d>& profile);
    // Tells an outside form that an object changed.
    using ObjectChangedFunc = void (*)(const ZcDbObjectId& id);

    TqGoObjectsApp();
    ~TqGoObjectsApp() override;

    ZcRx::AppRetCode OnkInitAppMsg() override;
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqGoObjectManager* objectManager() { return &m_objectManager; }
    TqGoStyleManager* styleManager() { return &m_styleManager; }
    TqGoDatabaseReactor* reactor() const { return m_pReactor; }

    void setGetSampleLineProfileBySurfaceFunc(SampleLineProfileBySurfaceFunc func);
    void setUpdateBoreholeFormFunc(ObjectChangedFunc func);
    void setUpdateProfileListSampleLineFormFunc(ObjectChangedFunc func);
    // The slots' callers: an empty slot answers 0 or is skipped.
    int getSampleLineProfileBySurface(const TqDbGeologyExtendedData* data,
                                      ZcArray<ZcGePoint2d>& profile) const;
    void updateBoreholeForm(const ZcDbObjectId& id) const;
    void updateProfileListSampleLineForm(const ZcDbObjectId& id) const;

    // Turns the label records that older section views of the current
    // drawing keep into label entities in model space; a record leaves its
    // view only once its label is in the drawing.
    void convertSectionViewLabels();

private:
    TqGoObjectManager m_objectManager;
    TqGoStyleManager m_styleManager;
    TqGoDatabaseReactor* m_pReactor = nullptr;
    SampleLineProfileBySurfaceFunc m_profileBySurfaceFunc = nullptr;
    ObjectChangedFunc m_updateBoreholeFormFunc = nullptr;
    ObjectChangedFunc m_updateProfileListFunc = nullptr;
};

// The module's application object; null outside attach and detach.
TqGoObjectsApp* tqgoGetApplication();

// The two module-wide switches, on at load: the database reactor does
// nothing while its switch is off, and leaves geological sections alone
// while theirs is.
bool tqgoIsReactorActive();
void tqgoSetReactorActive(bool active);
bool tqgoIsSectionReactorActive();
void tqgoSetSectionReactorActive(bool active);

// The label layer's converter of station and elevation placements (11)
// inside a geological section view: with toLocation non-zero the drawing
// point of the placement, else the placement's station and elevation from
// the point. False, the placement unchanged, for an entity that is no
// geological section view, another placement kind, a point outside the
// view or a transform without answer.
bool geologyPlacementConvertLocation(ZcDbEntity* entity, TqStPlacement& placement,
                                     ZcGePoint2d& location, int toLocation);

// The runtime classes the module registers, in registration order.
int tqgoRegisteredClassCount();
const wchar_t* tqgoRegisteredClassName(int index);

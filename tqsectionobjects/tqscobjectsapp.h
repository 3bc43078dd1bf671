#pragma once
// The sections module's application object. It names the module and its two
// dependencies (the profiles and networks modules), registers the module's
// classes with its service, keeps the callback slots and reactor switches
// through which outside command modules and the higher modules serve and
// steer the module, builds the module's branch of the style tree in every
// usable drawing it is sent and watches that drawing through its database
// reactor. It also lets labels placed by offset and elevation sit inside
// section views, through the style layer's placement conversion.
#include "tqbase/tqbsapp.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "wincore/cstring.h"

class TqScDatabaseReactor;
class TqStPlacement;
class ZcDbDatabase;
class ZcDbEntity;
class ZcDbObject;
class ZcDbObjectId;
class ZcGePoint2d;

class TqScObjectsApp : public TqBsApp {
public:
    // An appended or modified alignment, source, section or sample line.
    using ObjectEventFunc = void (*)(ZcDbObject* object);
    // Slots kept for outside modules that install them; never called.
    using NoArgumentEventFunc = void (*)();
    // The elevation of a projection source's elevation object at a plan
    // point; non-zero when `elevation` was filled.
    using ReliefSurfaceElevationFunc = int (*)(const CString& elevationObjectName,
                                               const ZcGePoint2d& point, double& elevation);
    // The design section's or the geology data's extent as two points
    // (offset, elevation); non-zero when both were filled.
    using SectionBoundFunc = int (*)(const ZcDbObjectId& source, ZcGePoint2d& first,
                                     ZcGePoint2d& second);
    // Hands an object to an outside module to be entered in its project.
    using CreateInProjectFunc = int (*)(ZcDbObject* object);

    TqScObjectsApp();
    ~TqScObjectsApp() override;

    ZcRx::AppRetCode OnkInitAppMsg() override;
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqScDatabaseReactor* reactor() const { return m_pReactor; }
    TqScStyleManager* styleManager() { return &m_styleManager; }

    bool isSwitchOn(TqSc::ReactorSwitch which) const { return m_switches[which]; }
    void setSwitch(TqSc::ReactorSwitch which, bool on) { m_switches[which] = on; }

    // The callback slots, all null until an outside module installs them;
    // the module never clears them.
    ObjectEventFunc sectionsRactorAppendFunc = nullptr;
    ObjectEventFunc sourceRactorAppendFunc = nullptr;
    ObjectEventFunc sourceRactorModifiedFunc = nullptr;
    NoArgumentEventFunc sourceRactorErasedFunc = nullptr;
    ObjectEventFunc sectionRactorAppendFunc = nullptr;
    ObjectEventFunc sectionRactorModifiedFunc = nullptr;
    NoArgumentEventFunc sectionRactorErasedFunc = nullptr;
    NoArgumentEventFunc groupRactorModifiedFunc = nullptr;
    NoArgumentEventFunc groupRactorErasedFunc = nullptr;
    ObjectEventFunc lineRactorModifiedFunc = nullptr;
    NoArgumentEventFunc lineRactorErasedFunc = nullptr;
    ReliefSurfaceElevationFunc reliefSurfaceElevationFunc = nullptr;
    SectionBoundFunc redSectionBoundFunc = nullptr;
    SectionBoundFunc sectionViewGetGeologySectionBorderFunc = nullptr;
    CreateInProjectFunc createInProjectSampleLineFunc = nullptr;
    CreateInProjectFunc createInProjectSectionSourceFunc = nullptr;
    CreateInProjectFunc createInProjectCrossSectionFunc = nullptr;

    // A text outside modules keep here; the module gives it no meaning.
    CString currentSectionItem;

private:
    // What every load of a usable drawing mends: each section view group
    // gives its views its id, each group of all lines takes its name back.
    void fixUpDrawing(ZcDbDatabase* database);

    TqScDatabaseReactor* m_pReactor = nullptr;
    TqScStyleManager m_styleManager;
    bool m_switches[TqSc::kSwitchCount];
};

// The module's application object; null outside attach and detach.
TqScObjectsApp* tqscGetApplication();

// Whether a reactor switch is on; on while the module is not loaded.
bool tqscIsSwitchOn(TqSc::ReactorSwitch which);

// Turns a reactor switch off for its lifetime and puts back the value it
// had; does nothing while the module is not loaded.
class TqScSwitchOff {
public:
    explicit TqScSwitchOff(TqSc::ReactorSwitch which);
    TqScSwitchOff(const TqScSwitchOff&) = delete;
    TqScSwitchOff& operator=(const TqScSwitchOff&) = delete;
    ~TqScSwitchOff();

private:
    TqSc::ReactorSwitch m_which;
    bool m_saved = true;
};

// The label layer's converter of placements by offset and elevation (7) and
// by two points with a parameter (10) inside a section view: with toLocation
// non-zero the drawing point of the placement, else the placement's offset
// and elevation from the point. False, the placement unchanged, for an
// entity that is no section view, another placement kind, or a placement or
// point outside the view's window.
bool sectionViewPlacementConvertLocation(ZcDbEntity* entity, TqStPlacement& placement,
                                         ZcGePoint2d& location, int toLocation);

// The runtime classes the module registers, in registration order.
int tqscRegisteredClassCount();
const wchar_t* tqscRegisteredClassName(int index);

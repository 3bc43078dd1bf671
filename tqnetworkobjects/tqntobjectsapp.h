#pragma once
// The networks module's application object. It names the module and its one
// dependency (the style module), registers the module's classes with its
// service, keeps the hooks outside command modules install for the
// network's grips, the object and style managers, the database reactor on
// every loaded drawing and the value formatters of the exported formatting
// functions, and converts label placements on a casing (placement type 15)
// while the module is loaded.
#include "tqbase/tqbsapp.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnetworkobjects/tqntobjectmanager.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "tqstyles/tqstplacement.h"
#include "tqstyles/tqstvalueangle.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvaluecoordinate.h"
#include "tqstyles/tqstvaluedirection.h"
#include "tqstyles/tqstvaluedistance.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvalueelevation.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqstyles/tqstvalueinteger.h"
#include "tqstyles/tqstvaluepaper.h"
#include "tqstyles/tqstvaluestation.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstyles/tqstvaluevolume.h"

class TqNtDatabaseReactor;

class TqNtObjectsApp : public TqBsApp {
public:
    TqNtObjectsApp();
    ~TqNtObjectsApp() override;

    // The reactor made and the casing placements converted.
    ZcRx::AppRetCode OnkInitAppMsg() override;
    // Both taken back: the converter and the reactor would point into the
    // unloaded module.
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    // A usable drawing gets the module's style tree; every drawing the
    // reactor.
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqNtObjectManager* objectManager() { return &m_objectManager; }
    TqNtStyleManager* styleManager() { return &m_styleManager; }
    TqNtDatabaseReactor* databaseReactor() const { return m_databaseReactor; }

    GripRtClkHandler rtClkHandler() const { return m_rtClkHandler; }
    void setRtClkHandler(GripRtClkHandler handler) { m_rtClkHandler = handler; }
    TqNtElevationAtPointFunc elevationAtPoint() const { return m_elevationAtPoint; }
    void setElevationAtPoint(TqNtElevationAtPointFunc function) { m_elevationAtPoint = function; }
    TqNtGripFixTypeGetFunc gripFixTypeGet() const { return m_gripFixTypeGet; }
    void setGripFixTypeGet(TqNtGripFixTypeGetFunc function) { m_gripFixTypeGet = function; }
    TqNtGripFixTypeSetFunc gripFixTypeSet() const { return m_gripFixTypeSet; }
    void setGripFixTypeSet(TqNtGripFixTypeSetFunc function) { m_gripFixTypeSet = function; }

    // The live formatter of a code 0 to 12 (integer, string, double,
    // distance, coordinate, elevation, angle, direction, area, volume,
    // grade, station, paper); null for any other code.
    TqStValue* settingsValue(int code);

private:
    TqNtObjectManager m_objectManager;
    TqNtStyleManager m_styleManager;
    GripRtClkHandler m_rtClkHandler = nullptr;
    TqNtElevationAtPointFunc m_elevationAtPoint = nullptr;
    TqNtGripFixTypeGetFunc m_gripFixTypeGet = nullptr;
    TqNtGripFixTypeSetFunc m_gripFixTypeSet = nullptr;
    TqNtDatabaseReactor* m_databaseReactor = nullptr;
    TqStValueInteger m_valueInteger;
    TqStValueString m_valueString;
    TqStValueDouble m_valueDouble;
    TqStValueDistance m_valueDistance;
    TqStValueCoordinate m_valueCoordinate;
    TqStValueElevation m_valueElevation;
    TqStValueAngle m_valueAngle;
    TqStValueDirection m_valueDirection;
    TqStValueArea m_valueArea;
    TqStValueVolume m_valueVolume;
    TqStValueGrade m_valueGrade;
    TqStValueStation m_valueStation;
    TqStValuePaper m_valuePaper;
};

// The application object; null outside attach and detach.
TqNtObjectsApp* tqntGetApplication();

// The runtime classes the module registers, in registration order.
int tqntRegisteredClassCount();
const wchar_t* tqntRegisteredClassName(int index);
// The label placement on a casing (type 15): the element index names the
// casing by its id, a negative index its side 1 (corner 1 to corner 2),
// any other side 2; the point from the element parameter (toPoint not 0) or
// the element parameter from the point. False, nothing changed, for another
// entity or placement type or a casing the network lacks.
bool tqntPlacementConvertNetworkCase(ZcDbEntity* entity, TqStPlacement& placement,
                                     ZcGePoint2d& point, int toPoint);

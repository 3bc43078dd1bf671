#pragma once
// The alignments module's application object. It registers the module's
// persistent classes, keeps the module's managers, the hooks through which
// the profiles module and outside command modules serve it and the functions
// they want called when an alignment changes, and prepares every usable
// drawing it is sent: the active project's layout, the reactor that keeps it.
#include <cstdint>

#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqagtablesuperelevationmanager.h"
#include "tqbase/tqbsapp.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class TqAgDatabaseReactor;
class TqStPlacement;
class TqDbAlignment;
class TqDbAlignmentErrorStyle;
class ZcDbEntity;
class ZcDbObject;
class ZcDbObjectId;

class TqAgObjectsApp : public TqBsApp {
public:
    using ModifiedFunc = void (*)(const ZcDbObject* alignment);
    using ErasedFunc = void (*)(const ZcDbObject* alignment, bool erased);
    // The event kind, three texts, a point or null, and the object concerned.
    using RiseEventFunc = void (*)(int type, const CString& text1, const CString& text2,
                                   const CString& text3, const ZcGePoint2d* point,
                                   const ZcDbObjectId& object);
    using ProfileDataAtStationFunc = int (*)(ZcDbObject* profile, double station, double& elevation,
                                             double& grade);
    using ProfileSegmentAtStationFunc = int (*)(ZcDbObject* profile, double station, double& length,
                                                double& grade, double& radius);
    using ProfileStationsFunc = int (*)(ZcDbObject* profile, ZcArray<double>& stations);
    // Per point of vertical intersection: station, elevation, grade in and
    // out, grade difference, lengths before and after, curve elevation,
    // radius, length, angle, degree, tangent, chord, middle ordinate,
    // bisectrix, curve start and end points (the last two may be null).
    using ProfileDataPVIFunc = int (*)(ZcDbObject* profile, ZcArray<double>*, ZcArray<double>*,
                                       ZcArray<double>*, ZcArray<double>*, ZcArray<double>*,
                                       ZcArray<double>*, ZcArray<double>*, ZcArray<double>*,
                                       ZcArray<double>*, ZcArray<double>*, ZcArray<double>*,
                                       ZcArray<double>*, ZcArray<double>*, ZcArray<double>*,
                                       ZcArray<double>*, ZcArray<double>*, ZcArray<double>*,
                                       ZcArray<double>*);
    using ProfileErrorDataFunc = int (*)(ZcDbObject* profile, TqDbAlignmentErrorStyle* style,
                                         ZcArray<std::int32_t>& kinds, ZcArray<double>& stations,
                                         ZcArray<CString>& messages,
                                         ZcArray<ZcGePoint2d>& curveZones,
                                         ZcArray<CString>& curveMessages,
                                         ZcArray<ZcGePoint2d>& gradeZones,
                                         ZcArray<CString>& gradeMessages);
    using BorderErrorDataFunc = int (*)(TqDbAlignment* alignment, const ZcDbObjectId& borderLayer,
                                        ZcGePoint3dArray& points);
    using SubEraseFunc = int (*)(const ZcDbObjectId& surveyObject);

    TqAgObjectsApp();
    ~TqAgObjectsApp() override;

    ZcRx::AppRetCode OnkInitAppMsg() override;
    ZcRx::AppRetCode OnkUnloadAppMsg() override;
    ZcRx::AppRetCode OnkLoadDwgMsg() override;
    ZcRx::AppRetCode OnkUnloadDwgMsg() override;
    const ZCHAR* GetModuleName() override;
    CStringArray* GetModuleDependencies() override;
    bool IsModuleARX() override { return false; }
    void RegisterDatabaseObjects() override;
    void UnregisterDatabaseObjects() override;

    TqAgObjectManager* objectManager() { return &m_objectManager; }
    TqAgStyleManager* styleManager() { return &m_styleManager; }
    TqAgTableSuperElevationManager* tableSuperElevationManager() {
        return &m_tableSuperElevationManager;
    }
    TqAgDatabaseReactor* reactor() const { return m_pReactor; }

    // Each calls its hook and answers what it answers; 0 without the hook.
    int getProfileDataAtStation(ZcDbObject* profile, double station, double& elevation,
                                double& grade) const;
    int getProfileSegmentAtStation(ZcDbObject* profile, double station, double& length,
                                   double& grade, double& radius) const;
    int getProfileDataVGP(ZcDbObject* profile, ZcArray<double>& stations) const;
    int getProfileDataExtremum(ZcDbObject* profile, ZcArray<double>& stations) const;
    // The sixteen arrays up to the bisectrix; the curve start and end points
    // are not asked for.
    int getProfileDataPVI(ZcDbObject* profile, ZcArray<double>* station, ZcArray<double>* elevation,
                          ZcArray<double>* gradeIn, ZcArray<double>* gradeOut,
                          ZcArray<double>* gradeDifference, ZcArray<double>* lengthBefore,
                          ZcArray<double>* lengthAfter, ZcArray<double>* curveElevation,
                          ZcArray<double>* radius, ZcArray<double>* curveLength,
                          ZcArray<double>* angle, ZcArray<double>* degree, ZcArray<double>* tangent,
                          ZcArray<double>* chord, ZcArray<double>* middleOrdinate,
                          ZcArray<double>* bisectrix) const;
    int getProfileErrorData(ZcDbObject* profile, TqDbAlignmentErrorStyle* style,
                            ZcArray<std::int32_t>& kinds, ZcArray<double>& stations,
                            ZcArray<CString>& messages, ZcArray<ZcGePoint2d>& curveZones,
                            ZcArray<CString>& curveMessages, ZcArray<ZcGePoint2d>& gradeZones,
                            ZcArray<CString>& gradeMessages) const;
    int getBorderErrorData(TqDbAlignment* alignment, const ZcDbObjectId& borderLayer,
                           ZcGePoint3dArray& points) const;
    int alignmentSubErase(const ZcDbObjectId& surveyObject) const;
    // The rise-event hook with no object; nothing without the hook.
    void riseEvent(int type, const CString& text1, const CString& text2, const CString& text3,
                   const ZcGePoint2d* point) const;

    // Called in the order appended; never removed.
    ZcArray<ModifiedFunc> ractorModifiedFuncs;
    ZcArray<ErasedFunc> ractorErasedFuncs;

    RiseEventFunc riseEventFunc = nullptr;
    ProfileDataAtStationFunc getProfileDataAtStationFunc = nullptr;
    ProfileSegmentAtStationFunc getProfileSegmentAtStationFunc = nullptr;
    ProfileStationsFunc getProfileDataVGPFunc = nullptr;
    ProfileStationsFunc getProfileDataExtremumFunc = nullptr;
    ProfileDataPVIFunc getProfileDataPVIFunc = nullptr;
    ProfileErrorDataFunc getProfileErrorDataFunc = nullptr;
    BorderErrorDataFunc getBorderErrorDataFunc = nullptr;
    SubEraseFunc subEraseFunc = nullptr;

private:
    TqAgDatabaseReactor* m_pReactor = nullptr;
    TqAgObjectManager m_objectManager;
    TqAgStyleManager m_styleManager;
    TqAgTableSuperElevationManager m_tableSuperElevationManager;
};

// The module's application object; null outside attach and detach.
TqAgObjectsApp* tqagApplication();

// The switch of the reactor's handling of modified and erased alignments
// (appends are always handled); 1 when the module loads.
extern unsigned char alignmentRactorActive;

// The label layer's converter of placements on an alignment, for placements
// by station and offset, by plan element and parameter and by PI index:
// with toPoint non-zero the drawing point of the placement, else the
// placement's parameters from the point. False, nothing changed, for an
// entity that is no alignment, another placement kind, or a placement or
// point the alignment cannot express. Registered while the module is
// initialised, withdrawn when it unloads.
bool alignmentPlacementConvertLocation(ZcDbEntity* entity, TqStPlacement& placement,
                                       ZcGePoint2d& point, int toPoint);

// Turns the label records that alignments of an older drawing keep in
// their label sets into label entities in model space, listed by the label
// sets; works on the working drawing. A record whose label is refused by
// the drawing stays for a later load; an alignment that does not open for
// write keeps its records.
void fixDatabaseOldLabels();

// The runtime classes the module registers, in registration order; unloading
// deletes them in reverse.
int tqagRegisteredClassCount();
const wchar_t* tqagRegisteredClassName(int index);

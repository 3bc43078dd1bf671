#pragma once
// A target of a subassembly or of an assembly offset: the drawing objects
// (or surfaces) that steer a calculator's geometry at each station, how to
// choose among several answers, and the answer of the last calculation.
//
// Section coordinates: the section direction is the section plane's normal
// turned +90 degrees about Z; offsets are plan distances along it (positive
// to the right of travel for the plane a design section builds) and heights
// are elevations above the base point.
#include <cstdint>

#include "tqcorridorobjects/tqtargetsurface.h"
#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgepolyline2d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqRsAlignmentPlan;
class ZcDbDwgFiler;
class ZcDbEntity;
class ZcDbObject;
class ZcGePlane;

class TqRsTarget : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The value of an offset search that found nothing.
    static constexpr double kNoValue = -1e20;

    // A new target's type is -1: it calculates nothing.
    enum TargetType : std::int32_t {
        kTargetOffset = 0,
        kTargetElevation = 1,
        kTargetSurface = 2,
        kTargetShiftedOffset = 3,
        kTargetShiftedElevation = 4,
    };
    // Which candidate wins; any other value keeps the first one.
    enum TargetSelectionType : std::int32_t {
        kSelectNearest = 0,
        kSelectFarthest = 1,
        kSelectMinOffset = 2,
        kSelectMaxOffset = 3,
        kSelectMinElevation = 4,
        kSelectMaxElevation = 5,
    };

    TqRsTarget();
    TqRsTarget(const CString& name, const CString& description, TargetType type,
               const CString& key);
    // Everything but the open objects, which are never shared: this
    // target's own are closed.
    TqRsTarget(const TqRsTarget& other);
    TqRsTarget& operator=(const TqRsTarget& other);
    // Assignment that keeps this target's owner.
    void copyFrom(const TqRsTarget* other);
    ~TqRsTarget() override;

    void set(const CString& name, const CString& description, TargetType type);
    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    CString key() const;
    // No write check.
    void setKey(const CString& key);
    TargetType type() const;
    void setType(TargetType type);
    TargetSelectionType selectionType() const;
    void setSelectionType(TargetSelectionType selection);
    ZcDbObjectId subassemblyId() const;
    void setSubassemblyId(const ZcDbObjectId& id);
    // The sample line of the section being calculated; no write check.
    void setSampleLineId(const ZcDbObjectId& id);
    // The key after its first character as a whole number; -1 when that
    // does not read ("O12" is 12, "O" is -1).
    int offsetNumber() const;

    // ---- Objects (no duplicates)
    // The index of the id, appended when new.
    int addObjectId(const ZcDbObjectId& id);
    int objectIdCount() const;
    int openObjectsCount() const;
    // The null id outside the list.
    ZcDbObjectId objectIdAt(int index) const;
    void removeObjectId(const ZcDbObjectId& id);
    void removeObjectIdAt(int index);
    void setObjectIdArray(const ZcArray<ZcDbObjectId>& ids);
    void getObjectIdArray(ZcArray<ZcDbObjectId>& ids) const;

    // ---- Codes and surfaces
    void addCode(const CString& code);
    void setCodesArray(const ZcArray<CString>& codes);
    void getCodesArray(ZcArray<CString>& codes) const;
    // Empties the surfaces too.
    void removeAllCodes();
    void setSurfaceNamesArray(const ZcArray<TqTargetSurface>& surfaces);
    void getSurfaceNamesArray(ZcArray<TqTargetSurface>& surfaces) const;
    // 1 when codes and surfaces hold the same entries (as sets, compared
    // case-sensitively); nothing else is compared.
    int isEqualTo(const TqRsTarget& other) const;

    // ---- Calculation
    // Opens the objects for read (those that do not open are skipped) and
    // the sample line last; false when nothing opened.
    bool open();
    void close();
    // Opens and closes the objects unless the caller holds them open; the
    // answer is the new calculated flag.
    bool calculate(const ZcGePoint3d& base, const ZcGePlane& sectionPlane);
    bool isCalculated() const;
    // When calculated, the value (both read the same one) and true; else
    // false and the argument untouched.
    bool getOffset(double& value) const;
    bool getElevation(double& value) const;
    bool getSurfacePoly(ZcGePolyline2d& polyline) const;
    // Marks the target calculated; a surface target ignores it.
    void setCalculatedOffsetElevation(double value);
    void setSurfacePoly(const ZcGePolyline2d& polyline);

    // Appends the stations where the object's geometry changes, measured on
    // the base plan; nothing when it does not open.
    static void getTargetGeometryPoints(TargetType type, const TqRsAlignmentPlan& basePlan,
                                        const ZcDbObjectId& id, ZcArray<double>& stations);

    // ---- Filing
    void setOwnerDbObject(ZcDbObject* owner) override;
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    // eMakeMeProxy, unchanged, for a newer version; a count the stream
    // cannot hold stops the read with eInvalidInput, the target unchanged.
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    bool getOffset(const ZcGePoint3d& base, const ZcGePlane& sectionPlane, double& value);
    bool getElevation(const ZcGePoint3d& base, const ZcGePlane& sectionPlane, double& value);
    bool getSurfacePoly(const ZcGePoint3d& base, const ZcGePlane& sectionPlane,
                        ZcGePolyline2d& polyline);
    // Candidates of one object, appended.
    bool getAligOffsetTo(const ZcDbObject* object, const ZcGePoint3d& base,
                         const ZcGeVector3d& direction, ZcArray<double>& candidates) const;
    bool getPolyOffsetTo(const ZcDbEntity* entity, const ZcGePoint3d& base,
                         const ZcGeVector3d& direction, ZcArray<double>& candidates) const;
    // Networks are measured as curves.
    bool getNetOffsetTo() const { return true; }
    bool getAligElevationTo(const ZcDbObject* profile, const ZcGePoint3d& base,
                            const ZcGeVector3d& direction, ZcArray<double>& candidates) const;
    bool getPolyElevationTo(const ZcDbEntity* entity, const ZcGePoint3d& base,
                            const ZcGeVector3d& direction, ZcArray<double>& candidates) const;
    // One candidate against the current value, by the limits and the
    // selection; -1e20 takes any candidate within the limits.
    void setOffset(double candidate, double& current) const;
    void setElevation(double candidate, double& current) const;
    // The drawing's limits of offsets to the left and right (their absolute
    // values count): its corridor settings'; false when they do not open.
    bool offsetLimits(double& left, double& right) const;

private:
    void closeObjects();

    CString m_name;
    CString m_description;
    CString m_key;
    TargetType m_type = static_cast<TargetType>(-1);
    TargetSelectionType m_selection = kSelectNearest;
    ZcDbObjectId m_subassemblyId;
    ZcArray<ZcDbObject*> m_openObjects{0, 8};
    bool m_objectsOpen = false;
    ZcArray<ZcDbObjectId> m_objectIds{0, 8};
    ZcDbObjectId m_sampleLineId;
    ZcArray<CString> m_codes{0, 8};
    ZcArray<TqTargetSurface> m_surfaces{0, 8};
    bool m_calculated = false;
    double m_value = kNoValue;
    ZcGePolyline2d m_polyline;
};

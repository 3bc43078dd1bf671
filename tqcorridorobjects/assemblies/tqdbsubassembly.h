#pragma once
// One piece of a corridor cross section as an entity of the drawing: it
// belongs to an assembly and hangs on one of its offsets or on a numbered
// point of another subassembly of the same assembly. Its geometry comes from
// the calculator registered under its class name; the entity keeps that
// name, its link, and one applied subassembly holding its stored parameter
// values and the result of its own calculation.
#include <cstdint>
#include <map>

#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqcrparam.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ed/zdbdimdata.h"
#include "wincore/wintypes.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class CArchive;
class TqCrCalculatedState;
class TqDbCorridorCodeStyleSet;
class ZcDbDimension;
class TqDbAssembly;

class TqRsCorridorPoint;
class TqRsAppliedSubassembly;
class TqRsParamValue;
class TqRsTarget;

class TqDbSubassembly : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSubassembly, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 5;
    static constexpr std::int32_t kArchiveVersion = 5;

    // What the subassembly hangs on: a point of another subassembly, or
    // (null base) the assembly offset of the number; the insertion point
    // lies `shift` (offset, elevation) from there.
    struct BasePointLink {
        ZcDbObjectId baseSubassemblyId;
        std::int32_t pointNumber = 0;
        std::int32_t assemblyOffsetNumber = 0;
        ZcGeVector2d shift;
    };
    // What one graphics marker of the last drawing stands for: a point (0),
    // link (1) or shape (2) by its index in the applied subassembly.
    struct GsMarkerData {
        std::int32_t marker = 0;
        std::int32_t elementType = 0;
        std::int32_t index = 0;
    };

    TqDbSubassembly();
    // The applied subassembly is copied; grip records, the recalculation
    // flag and the markers are not.
    TqDbSubassembly(const TqDbSubassembly& other);
    TqDbSubassembly& operator=(const TqDbSubassembly& other);
    ~TqDbSubassembly() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    bool isPlanar() const override { return true; }

    // ---- Filing
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A version above 5 answers eMakeMeProxy and reads nothing more; older
    // versions read their own layout.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // The exported archive form (dates with the month before the day). 1;
    // 0 for a newer version or applied data that refuses to read.
    int serialize(CArchive& ar);

    // ---- Name: in a drawing, made unique among its assembly's
    // subassemblies; unchanged when no name is free or the assembly does
    // not open.
    void setName(const CString& name) override;

    // ---- Identity and links
    CString subassemblyBaseClassName() const;
    // The library item name becomes the registered calculator's display
    // name, or the class name without one.
    void setSubassemblyBaseClassName(const CString& className);
    TqCrSubassembly* subassemblyBaseClass() const;
    ZcDbObjectId idAssembly() const;
    void setIdAssembly(const ZcDbObjectId& id);
    BasePointLink basePointLink() const;
    void setBasePointLink(const BasePointLink& link);
    ZcGePoint2d position() const;
    void setPosition(const ZcGePoint2d& position);
    CString libraryItemName() const;
    void setLibraryItemName(const CString& name);
    TqRsAppliedSubassembly* appliedSubassembly() const;
    bool isGripPointModified() const;
    void setGripPointModified(bool modified);
    bool needsRecalculation() const { return m_needsRecalculation; }
    void setNeedsRecalculation(bool needs) { m_needsRecalculation = needs; }
    std::map<std::int32_t, GsMarkerData>& gsMarkers() { return m_gsMarkers; }

    // ---- Parameters; the queries answer nothing without a registered
    // calculator.
    // The value under its key (a copy when `copy`, else the record itself).
    void setInputParamValue(TqRsParamValue* value, int copy);
    void setInputParamValue(const TqRsParamValue& value);
    void setGripPointsParamValue(TqRsParamValue* value, int copy);
    void setGripPointsParamValue(const TqRsParamValue& value);
    // The calculator's parameters with the stored values over them.
    void getInputParams(ZcArray<TqCrParam>& params, bool flag) const;
    void getParamsGripPoints(ZcArray<TqCrParam>& params) const;
    void getOutputParams(ZcArray<TqCrParam>& params) const;
    // The input parameter of exactly the key.
    bool getInputParamByKey(const CString& key, TqCrParam& param) const;
    // Whether an input parameter has the key, letter case ignored.
    bool isParamExist(const CString& key) const;

    // ---- Targets: the calculator's, with the stored values (and, for a
    // design section as owner, its per-station values laid over them), the
    // stored descriptions, bound to this subassembly and to the owner. The
    // caller owns the targets appended; nothing without a calculator.
    void getTargets(ZcArray<TqRsTarget*>& targets, ZcDbObject* owner) const;
    // 1 when the calculator measures to a surface and a surface target is
    // among the subassembly's targets; 0 otherwise.
    int hasDistanceToSurface() const;

    // ---- Own calculation (mode 0): placed on its base point plus the
    // shift and computed by the calculator; nothing without one, and the
    // previous result stays when the base lacks the linked point.
    void calculate();
    // The same with the owning assembly already open (its own edits and
    // recalculation call this, the assembly being open for write).
    void calculateInAssembly(const TqDbAssembly* assembly);
    // The first point of the number, else the last point 10000, else null.
    TqRsCorridorPoint* pointByNumber(int number) const;
    // The first point of exactly the number, else the position.
    ZcGePoint2d point2dByNumber(int number) const;
    // The number of the nearest point (the first of equally near); 0
    // without points.
    int numberOfClosestPointTo(const ZcGePoint2d& point) const;
    void getInformationOfClosestElementTo(const ZcGePoint2d& point,
                                          TqCr::SubassemblyElementType& type, CString& name) const;
    // Each code once, letter case ignored, in the order met (the overrides
    // of the applied subassembly first); the arrays emptied first when
    // `clear`.
    void getCodes(ZcArray<CString>& pointCodes, ZcArray<CString>& linkCodes,
                  ZcArray<CString>& shapeCodes, int clear) const;
    // The codes of the points and links by number and the "codes..."
    // parameters of a subassembly of the same calculator class.
    void copyCodes(TqDbSubassembly* source);

    // ---- Graphics: plan views only; the points, links and shapes of the
    // last own calculation through the assembly's code style set.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subViewportDraw(ZcGiViewportDraw*) override {}
    // 1 and the entry for a marker of the last drawing, else 0.
    int getMarkerData(int marker, GsMarkerData& data) const;
    // The links' snaps; for end point, node and nearest also every point.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // Grip kinds: 0 base point, 1 position, 100 a calculator's grip. The
    // calculator is found again by class name at each use, so that a
    // calculator replaced while grips show is never called through a stale
    // pointer.
    enum GripKind : std::int32_t { kGripBasePoint = 0, kGripPosition = 1, kGripCalculator = 100 };
    struct GripRecord {
        std::int32_t kind = kGripBasePoint;
        CString className;
        TqCrSubassembly::GripData grip;
        ZcDbObjectId subassemblyId;
        ZcDbDimension* dimension = nullptr;
        BasePointLink link;
    };
    using ZcDbEntity::subGetGripPoints;
    using ZcDbEntity::subMoveGripPointsAt;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    int gripRecordCount() const { return m_gripRecords.length(); }
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static void grip_viewportDraw(ZcDbGripData*, ZcGiViewportDraw*, const ZcDbObjectId&,
                                  ZcDbGripOperations::DrawType, ZcGePoint3d*, int) {}
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData*) { return L""; }
    static void dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double dimensionScale, ZcDbDimDataPtrArray& dimensions);
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* dimension, ZcDbEntity* entity,
                                            double value, const ZcGeVector3d& offset);
    // Recalculated in place; no stored data changes.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // The computed points; empty without any.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

protected:
    void drawAll(const TqDbCorridorCodeStyleSet* set, ZcGiWorldDraw* draw, bool dragging);
    void calculateCalcState(TqCrCalculatedState& state) const;
    void calculateCalcState(TqCrCalculatedState& state, const TqDbAssembly* assembly) const;

private:
    CString m_className;
    ZcDbObjectId m_assemblyId;
    CString m_libraryItemName;
    ZcGePoint2d m_position;
    BasePointLink m_link;
    TqRsAppliedSubassembly* m_applied = nullptr;
    bool m_gripPointModified = false;
    mutable ZcArray<GripRecord*> m_gripRecords;
    bool m_needsRecalculation = false;
    std::map<std::int32_t, GsMarkerData> m_gsMarkers;
};

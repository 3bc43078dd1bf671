#pragma once
// A geological working ("Выработка"): a borehole, pit, sounding point or any
// other kind of the survey, standing at a plan point whose z is the ground
// elevation of its mouth. It belongs to a geology site and carries its log
// (layers from the ground down), the aquifers observed in it, the samples
// taken, the sounding measurements by depth, its drilling dates and the
// column views that show it. Its position may also be given as picket, plus
// and offset along an alignment. Depths are measured down from the ground;
// the borehole's depth is the sum of its layers' powers.
#include <climits>
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqrsgeologyboreholeaquifer.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqgeologyobjects/tqrsgeologyboreholeprobe.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbdate.h"
#include "zrx/db/zdbextents.h"
#include "zrx/ge/zcgepoint3d.h"

class COleVariant;
class TqDbGeologyBoreholeStyle;
class TqDbLabelStyle;
class TqRsLabelEntity;
class TqStValue;
class ZcGePoint2d;
class ZcGeVector2d;

class TqDbGeologyBorehole : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBorehole, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;
    // The picket of a position given by no station.
    static constexpr std::int32_t kPicketUnset = INT32_MIN;

    // What the label callbacks answer from while a borehole draws its label:
    // the box of the marker last drawn in plan, and the borehole.
    struct LayoutData {
        ZcDbExtents extents;
        TqDbGeologyBorehole* borehole = nullptr;
    };
    static LayoutData layout_data;
    // The graphics marker of the label: it offers no snaps.
    static constexpr std::int64_t gsMarkerLabel = -1;

    TqDbGeologyBorehole();
    TqDbGeologyBorehole(const TqDbGeologyBorehole& other);
    // Everything, the records' dates and numbers and the sounding data
    // included: copies and transformed copies are whole workings.
    TqDbGeologyBorehole& operator=(const TqDbGeologyBorehole& other);
    ~TqDbGeologyBorehole() override;

    // A whole copy through assignment.
    ZcRxObject* clone() const override;
    CString objectTypeName() const override;

    ZcDbObjectId geologySiteId() const;
    void setGeologySiteId(const ZcDbObjectId& id);
    ZcGePoint3d position() const;
    void setPosition(const ZcGePoint3d& position);
    // The ground elevation: the position's z.
    double elevation() const;
    void setElevation(double elevation);
    TqGo::BoreholeType boreholeType() const;
    void setBoreholeType(TqGo::BoreholeType type);
    ZcDbDate startDate() const;
    void setStartDate(const ZcDbDate& date);
    ZcDbDate endDate() const;
    void setEndDate(const ZcDbDate& date);
    // "dd.mm.y".
    CString startDateString() const;
    CString endDateString() const;
    bool isVirtual() const;
    void setIsVirtual(bool isVirtual);
    TqGo::BoreholePositionType positionType() const;
    void setPositionType(TqGo::BoreholePositionType type);
    ZcDbObjectId alignmentId() const;
    void setAlignmentId(const ZcDbObjectId& id);
    void picketPlusOffset(int& picket, double& plus, double& offset) const;
    void setPicketPlusOffset(int picket, double plus, double offset);
    ZcDbObjectId labelStyleId() const;
    void setLabelStyleId(const ZcDbObjectId& id);
    TqGo::MarkerRotationType individualMarkerRotationType() const;
    void setIndividualMarkerRotationType(TqGo::MarkerRotationType type);
    double individualMarkerRotation() const;
    void setIndividualMarkerRotation(double rotation);
    bool depthExtrapolation() const;
    void setDepthExtrapolation(bool extrapolate);

    // The sum of the layers' powers; the ground less it.
    double depth() const;
    double bottomElevation() const;

    // Layers. The borehole owns its records; an index passed to `...At`
    // lies within the list, removals outside it change nothing.
    int elementCount() const;
    TqRsGeologyBoreholeElement* elementAt(int index) const;
    void elementAppend(TqRsGeologyBoreholeElement* layer);
    void elementAppend(const ZcDbObjectId& elementId, double power);
    void elementRemoveAt(int index);
    // Every layer of the element.
    void elementRemove(const ZcDbObjectId& elementId);
    void elementRemoveAll();
    // Takes the layer at `from` out and puts it at `to` of the shortened
    // list; indexes outside change nothing.
    void elementMove(int from, int to);

    int aquiferCount() const;
    TqRsGeologyBoreholeAquifer* aquiferAt(int index) const;
    void aquiferAppend(TqRsGeologyBoreholeAquifer* observation);
    void aquiferAppend(const ZcDbObjectId& aquiferId, double depth);
    void aquiferRemoveAt(int index);
    void aquiferRemove(const ZcDbObjectId& aquiferId);
    void aquiferRemoveAll();
    // Shallowest first; equal depths keep their order of meeting.
    void aquiferSort();
    // Every aquifer observed below the bottom goes with all its observations.
    void aquiferValidate();

    int probeCount() const;
    TqRsGeologyBoreholeProbe* probeAt(int index) const;
    void probeAppend(TqRsGeologyBoreholeProbe* probe);
    void probeAppend(double depth, TqGo::ProbeType type);
    void probeRemoveAt(int index);
    void probeRemoveAll();
    // The largest number (at least 0) plus 1.
    int probeNextNumber() const;
    int probeIsNumberExist(int number) const;
    void probeSort();

    // The column views that show the borehole.
    int viewCount() const;
    ZcDbObjectId viewAt(int index) const;
    void viewObjectIdArray(ZcDbObjectIdArray& ids) const;
    void viewAppend(const ZcDbObjectId& id);
    void viewRemoveAt(int index);
    void viewRemove(const ZcDbObjectId& id);
    void viewRemoveAll();
    // 1 when a view bears the name, compared as names are for "already
    // exists" (wc::nameKey: case, and joiners and selectors that show
    // nothing, aside); views that do not open are passed over.
    int viewIsNameExist(const CString& name) const;
    // The base when free, else "<base> (n)" with the first free n up to 999999.
    CString viewNextName(const CString& base) const;

    // Enters the borehole into its site's list once; nothing when the site
    // does not open.
    void updateReferences();
    // The site's extended data that project this borehole, in the site's order.
    ZcDbObjectIdArray extendedDataArray() const;

    // Sets x and y from picket, plus and offset along the alignment: 1, or 0
    // and nothing changed when the station is unset or does not convert, the
    // alignment does not open or the plan has no point there.
    int updatePositionByStation(const ZcDbObjectId& alignmentId);

    // Sounding: three parallel lists by index.
    void addResistancelData(double depth, double lateral, double frontal);
    int resistanceCount() const;
    double resistanceDepthAt(int index) const;
    double lateralValueAt(int index) const;
    double frontalValueAt(int index) const;
    void setResistanceDepthAt(int index, double value);
    void setLateralValueAt(int index, double value);
    void setFrontalValueAt(int index, double value);
    void removeResistanceAt(int index);
    // The greatest depth (at least 0) plus the step.
    double nextResistanceDepth(double step) const;
    // 0 and 10 without measurements; else the extremes of the frontal and
    // lateral values measured at the depths.
    void resistanceRange(double& minimum, double& maximum) const;
    void resistanceSort();
    int depthExists(double depth) const;

    // The eight values and eight anchors a borehole offers its label style,
    // with the callbacks that answer them from `layout_data`.
    static void connectToLabelStyleBorehole(TqDbLabelStyle* labelStyle);
    static void disconnectFromLabelStyle(TqDbLabelStyle* labelStyle);
    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* entity);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // {F1044DEA-F0ED-4710-A765-78F0DDB1A395}.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Leaves the site (unless the site erases it), takes its views along and
    // leaves the site's extended data; an unerase enters the site again.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // Counts a change for the sites' kept models when written.
    Zcad::ErrorStatus subClose() override;
    void subList() const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;

    // In plan the marker and then the label; elsewhere the layers as
    // cylinders. False only when the style does not open.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // One grip, at the position; moving it moves the position.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // The position only: the rotation and the rest stay.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& copy) const override;
    // What the borehole draws, as host entities.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

    bool drawMarker(TqDbGeologyBoreholeStyle* style, ZcGiWorldDraw* draw);
    bool drawLabel(ZcGiWorldDraw* draw);
    bool draw3d(TqDbGeologyBoreholeStyle* style, ZcGiWorldDraw* draw);
    // The marker's world angle by the borehole's or the style's rotation.
    double markerRotationWCSAngle(const TqDbGeologyBoreholeStyle* style) const;

private:
    // The marker's half box by the style's two marker types; false when the
    // style cannot size the marker.
    bool markerHalfBox(const TqDbGeologyBoreholeStyle* style, double& bx, double& by) const;
    void copyRecordsFrom(const TqDbGeologyBorehole& other);

    ZcDbObjectId m_siteId;
    TqGo::BoreholeType m_boreholeType = TqGo::kBoreholeTypeNone;
    ZcGePoint3d m_position;
    ZcDbDate m_startDate;
    ZcDbDate m_endDate;
    bool m_isVirtual = false;
    TqGo::BoreholePositionType m_positionType = TqGo::kBoreholePositionPoint;
    std::int32_t m_picket = 0;
    double m_plus = -1e20;
    double m_offset = -1e20;
    ZcDbObjectId m_alignmentId;
    ZcArray<TqRsGeologyBoreholeElement*> m_elements;
    ZcArray<TqRsGeologyBoreholeAquifer*> m_aquifers;
    ZcArray<TqRsGeologyBoreholeProbe*> m_probes;
    ZcDbObjectIdArray m_views;
    ZcDbObjectId m_labelStyleId;
    TqGo::MarkerRotationType m_individualRotationType = TqGo::kMarkerRotationWorld;
    double m_individualRotation = 0.0;
    ZcArray<double> m_resistanceDepths;
    ZcArray<double> m_lateralValues;
    ZcArray<double> m_frontalValues;
    bool m_depthExtrapolation = false;
};

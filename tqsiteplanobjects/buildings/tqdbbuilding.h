#pragma once
// The site-plan building: a curve entity whose shape is a lightweight
// polyline (the outline), with a wall thickness, floors, a blind area around
// it, a flat roof and openings in the walls (apertures) that may carry risk
// marks, a porch and a face line. Apertures are placed and measured on the
// wall axis, which lies on the outline or half a wall thickness beside it.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbcurve.h"
#include "tqsiteplanobjects/tqcvstamped.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDbDwgFiler;
class ZcDbDxfFiler;
class ZcGiWorldDraw;
namespace tqcvbuilding {
class ApertureExtents;
}

class TqDbBuilding : public TqDbCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbBuilding, TqBsAppNameChange);

    static constexpr std::uint16_t kCurrentVersionNumber = 7;

    // How the outline lies against the wall: a face (the axis half a wall
    // thickness to one side) or the axis itself.
    enum JustLine : int { kJustLineNegative = 0, kJustLineAxis = 1, kJustLinePositive = 2 };
    // 1 draws the walls with the building linetype.
    enum TypeBuilding : int { kTypeOrdinary = 0, kTypeBuildingLine = 1 };
    // 0 puts the blind area on the positive-offset side of the outline.
    enum TypeOtmostka : int { kOtmostkaPositive = 0, kOtmostkaNegative = 1 };
    // Where an aperture's point lies in the opening.
    enum JustAperture : int { kApertureStart = 0, kApertureCenter = 1, kApertureEnd = 2 };

    // One opening in a wall.
    struct Aperture {
        ZcGePoint3d point;  // on the wall axis at `param`
        int side = 1;       // 1 left of the wall direction, 0 right
        double param = 0.0;
        double width = 0.0;
        int just = kApertureCenter;
        double riskLen = 0.0;
        double riskWidth = 0.0;
        double riskHeight = 0.0;
        ZcCmColor riskColor;
        ZcCmColor porchColor;
        double porchLen = 0.0;
        double porchWidth = 0.0;
        double porchLineWidth = 0.0;
        double porchHeight = 0.0;
        int riskShow = 0;
        int porchShow = 0;
        int line = 0;
    };

    // One grip's record: what it moves and how it shows.
    struct GripRecord {
        int kind = 0;  // 0 vertex, 1 arc middle, 2 aperture, 3 segment middle
        int number = -1;
        int index = -1;
        ZcGeVector2d direction = ZcGeVector2d::kXAxis;
        CString tooltip;
    };

    TqDbBuilding();
    TqDbBuilding(const TqDbBuilding&) = delete;
    TqDbBuilding& operator=(const TqDbBuilding&) = delete;
    ~TqDbBuilding() override;

    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // The outline. The setters leave the building as it was when given a
    // number that is not finite (its reader would refuse the building); the
    // vertex operations answer eInvalidInput.
    const ZcDbPolyline& polyline() const;
    void setPolyline(const ZcDbPolyline& outline);
    // Goes up with every change of the outline, so that what is worked out
    // from it (the wall axis) can be kept until the outline changes.
    std::uint64_t outlineChanges() const { return m_outline.changes(); }
    unsigned numVerts() const;
    bool isClosed() const override;
    void setClosed(bool closed);

    int justLine() const;
    void setJustLine(int value);
    int typeBuilding() const;
    // Type 1 takes "G_BUILDING_LINE" when the drawing has it (else the id
    // stays); any other type "CONTINUOUS".
    void setHouseType(int type);
    double houseWidth() const;
    void setHouseWidth(double value);
    double houseElevation() const;
    void setHouseElevation(double value);
    ZcCmColor houseColor() const;
    void setHouseColor(const ZcCmColor& color);
    // The entity's colour is the wall colour too.
    Zcad::ErrorStatus setColor(const ZcCmColor& color, bool doSubents = true);

    bool isShowOtmostka() const;
    void setShowOtmostka(bool show);
    int getOtmostkaType() const;
    void setOtmostkaType(int type);
    ZcCmColor otmostkaColor() const;
    void setOtmostkaColor(const ZcCmColor& color);
    double otmotstkaWidth() const;
    void setOtmostkaWidth(double value);
    // The blind-area outline of the last drawing.
    const ZcDbPolyline& otmostkaOutline() const { return m_otmostkaOutline; }

    bool is3dVis() const;
    void set3dVis(bool on);
    double floorHeight() const;
    void setFloorHeight(double value);
    int floorNum() const;
    void setFloorNum(int value);
    ZcCmColor roofColor() const;
    void setRoofColor(const ZcCmColor& color);
    bool isDrawRoof() const;
    void setDrawRoof(bool on);

    ZcDbObjectId getBuildingLineTypeId() const;
    void setBuildingLineTypeId(const ZcDbObjectId& id);
    // Only for type 1 and a linetype the drawing has.
    void setLineTypeFromName(const ZCHAR* name);
    // A new text the caller frees with delete[].
    ZCHAR* getLineTypeName() const;

    // Apertures. A setter with an index outside changes nothing; a getter
    // answers its fallback.
    int apertureCount() const;
    // Goes up with every change of the apertures, so that what is worked
    // out from them (their extents in order) can be kept until they change.
    std::uint64_t apertureChanges() const { return m_apertures.changes(); }
    const Aperture* aperture(int index) const;
    // Appends as it is, without the fit rules (copies made by a split).
    void appendAperture(const Aperture& aperture);
    int justAperture(int index) const;
    void setApertureJust(int index, int just);
    double apertureWidth(int index) const;
    void setApertureWidth(int index, double value);
    double apertureRiskLen(int index) const;
    void setApertureRiskLen(int index, double value);
    double apertureRiskWidht(int index) const;
    void setApertureRiskWidth(int index, double value);
    double apertureRiskHeight(int index) const;
    void setApertureRiskHeight(int index, double value);
    ZcCmColor apertureRiskColor(int index) const;
    void setApertureRiskColor(int index, const ZcCmColor& color);
    int isApertureRisk(int index) const;
    void setApertureRiskShow(int index, int show);
    double aperturePorchLen(int index) const;
    void setAperturePorchLen(int index, double value);
    double aperturePorchWidht(int index) const;
    void setAperturePorchWidth(int index, double value);
    double aperturePorchHeight(int index) const;
    void setAperturePorchHeight(int index, double value);
    double aperturePorchLineWidht(int index) const;
    void setAperturePorchLineWidht(int index, double value);
    ZcCmColor aperturePorchColor(int index) const;
    void setAperturePorchColor(int index, const ZcCmColor& color);
    int isAperturePorch(int index) const;
    void setAperturePorchShow(int index, int show);
    int isApertureLine(int index) const;
    void setApertureLine(int index, int line);
    // The wall-axis point at the aperture's parameter; the origin outside.
    ZcGePoint3d apertureInsertPoint(int index) const;

    // Vertex operations on the outline.
    Zcad::ErrorStatus getPointAt(unsigned index, ZcGePoint3d& point) const;
    Zcad::ErrorStatus getBulgeAt(unsigned index, double& bulge) const;
    [[nodiscard]] Zcad::ErrorStatus setBulgeAt(unsigned index, double bulge);
    Zcad::ErrorStatus removeVertexAt(unsigned index);
    [[nodiscard]] Zcad::ErrorStatus setPointAt(unsigned index, const ZcGePoint2d& point);
    Zcad::ErrorStatus addVertexAt(unsigned index, const ZcGePoint2d& point, double bulge = 0.0);

    // The curve protocol, answered on the wall axis.
    bool isPlanar() const override;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    Zcad::ErrorStatus getStartParam(double& param) const override;
    Zcad::ErrorStatus getEndParam(double& param) const override;
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getPointAtParam(double param, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getParamAtPoint(const ZcGePoint3d& point, double& param) const override;
    Zcad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Zcad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Zcad::ErrorStatus getDistAtPoint(const ZcGePoint3d& point, double& dist) const override;
    Zcad::ErrorStatus getPointAtDist(double dist, ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getFirstDeriv(double param, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getFirstDeriv(const ZcGePoint3d& point, ZcGeVector3d& deriv) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, ZcGePoint3d& closest,
                                        bool extend = false) const override;
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& given, const ZcGeVector3d& direction,
                                        ZcGePoint3d& closest, bool extend = false) const override;
    Zcad::ErrorStatus getArea(double& area) const override;
    // New buildings on the offset or split wall axis; the caller owns them.
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal, double distance,
                                                      ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;

    // Grips: the outline's vertices and middles by the platform's numbering,
    // then one grip per aperture a unit off the wall.
    Zcad::ErrorStatus collectGrips(ZcDbGripDataPtrArray& grips, int platformVersion) const;
    int gripRecordCount() const { return static_cast<int>(m_gripRecords.size()); }
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData* grip);

    // Geometry of the walls and apertures.
    // A new wall axis the caller deletes.
    ZcDbPolyline* GetWorkPoly() const;
    int checkPointPosition(const double& param, const ZcGePoint3d& point) const;
    int GetApertureParam(Aperture aperture, double& start, double& end) const;
    int checkInsertAppertureByAngles(Aperture aperture, double start, double end) const;
    int chekAppertureInsert(Aperture aperture) const;
    int addAperture(const ZcGePoint3d& point, const ZcGePoint3d& sidePoint, const double& width,
                    const JustAperture& just, const double& riskLen, const double& riskWidth,
                    const double& riskHeight, const ZcCmColor& riskColor,
                    const ZcCmColor& porchColor, const double& porchLen, const double& porchWidth,
                    const double& porchLineWidth, const double& porchHeight, const int& riskShow,
                    const int& porchShow, const int& line);
    void MoveAperture(const int& index, const ZcGeVector3d& offset);
    int TestAppertureAfterMove();
    int RemoveAperture(ZcGePoint3d point);
    // The gap an aperture cuts out of its wall: four points in the wall's
    // local frame; the second form gives five world points and the bulge
    // of the gap's first edge on an arc wall.
    void calcShellPoints(Aperture aperture, ZcGePoint3dArray& points) const;
    void calcShellPoints(Aperture aperture, ZcGePoint3dArray& points, double& bulge) const;
    int checkOtmostkaPorch(Aperture aperture, const ZcDbPolyline& porch,
                           ZcGePoint3dArray& points) const;
    // A copy of the source offset segment by segment, corners joined where
    // the offset segments meet; one new polyline in the result on success.
    static int GetOffsetHousePolyline(const ZcDbPolyline& source, double distance,
                                      ZcDbVoidPtrArray& result);

    // The wall axis of an outline (what GetWorkPoly builds, for values not
    // yet stored) and the side test on a given axis.
    static ZcDbPolyline* makeWallAxis(const ZcDbPolyline& outline, int justLine, double width,
                                      double outputScale);
    static int sideOnAxis(const ZcDbPolyline& axis, double param, const ZcGePoint3d& point);

    // Drawing: the plan or the 3D form by the kind of regeneration and the
    // view; each drawing renews the caches explosion and snaps use.
    bool Draw2d(ZcGiWorldDraw* draw);
    bool Draw3d(ZcGiWorldDraw* draw);
    void DrawOtmostka(ZcGiWorldDraw* draw, int type, const ZcCmColor& color, double width);
    void DrawApperture(ZcGiWorldDraw* draw, const ZcCmColor& fill, int mode);
    void DrawRoof(ZcGiWorldDraw* draw);
    void DrawShellIntersect(ZcGiWorldDraw* draw, const ZcCmColor& color,
                            const ZcGePoint3dArray& points);
    // 1 when the view looks down the Z axis ("VIEWDIR").
    static int tqobIsPlanView();
    // The colour gaps are painted in: the drawing area's background, white
    // while plotting.
    static ZcCmColor backgroundColor(ZcGiWorldDraw* draw);
    int markerCounter() const { return m_markerCounter; }
    int explodeCacheCount() const { return m_explodeCache.length(); }
    const ZcDbVoidPtrArray& porchCache() const { return m_porchCache; }
    bool explodeLastOnly() const { return m_explodeLastOnly; }

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;

private:
    // A copy of a drawn entity for the explode cache, with the building's
    // own properties and the piece's colour.
    void cacheCopy(const ZcDbEntity& drawn);
    Zcad::ErrorStatus readCurrentLayout(ZcDbDwgFiler* filer, std::uint16_t version);
    Zcad::ErrorStatus readOldLayout(ZcDbDwgFiler* filer, std::uint16_t version);
    double outputScale() const;
    // The wall axis of GetWorkPoly, kept between queries; shared so that a
    // query holding it keeps it whatever happens meanwhile.
    std::shared_ptr<const ZcDbPolyline> wallAxis() const;
    // What the memo of extents knows an aperture by.
    static std::array<std::uint64_t, 6> extentKey(const Aperture& aperture);
    // The extent of GetApertureParam measured on the axis.
    static int measureAperture(const ZcDbPolyline& axis, const Aperture& aperture, double& start,
                               double& end);
    // The extents of the apertures on the wall axis, kept in order for the
    // fit rule while the axis and the apertures stay as they were.
    const tqcvbuilding::ApertureExtents& apertureExtents() const;
    // The fit rule of chekAppertureInsert, with the extent it found.
    int fits(const Aperture& aperture, double& start, double& end) const;
    // The check of TestAppertureAfterMove on the apertures given.
    int testAfterMove(const ZcDbPolyline& axis, std::vector<Aperture>& apertures) const;
    // The apertures after a move or its check, which changes only their
    // places: taken when a place changed.
    void placeApertures(std::vector<Aperture> apertures);
    Aperture* apertureAt(int index);
    const Aperture* apertureAt(int index) const;
    void clearCaches();
    // A new building on `curve` with this one's settings (not its apertures).
    TqDbBuilding* newOnCurve(const ZcDbCurve& curve) const;
    Zcad::ErrorStatus moveGrips(const ZcDbIntArray& numbers, const ZcGeVector3d& offset);

    TqCvStamped<ZcDbPolyline> m_outline{*this};
    // The wall axis made from the outline, with what it was made for: the
    // outline's count of changes, the wall's justification and thickness
    // and the output scale.
    mutable std::shared_ptr<const ZcDbPolyline> m_axis;
    mutable std::uint64_t m_axisOutline = 0;
    mutable int m_axisJust = 0;
    mutable double m_axisWidth = 0.0, m_axisScale = 0.0;
    // Extents found on that axis, by the bits of what sets an extent (param,
    // width, porch width and line width, justification, porch shown): each
    // aperture is measured once, not at every check of another one.
    struct ExtentHash {
        std::size_t operator()(const std::array<std::uint64_t, 6>& key) const;
    };
    mutable std::unordered_map<std::array<std::uint64_t, 6>, std::array<double, 3>, ExtentHash>
        m_extents;
    // The apertures' extents on that axis in order, with the apertures'
    // count of changes they hold; a new axis drops them.
    mutable std::unique_ptr<tqcvbuilding::ApertureExtents> m_extentOrder;
    mutable std::uint64_t m_extentOrderApertures = 0;
    int m_justLine = kJustLinePositive;
    // Not settled before setHouseType; an ordinary building until then.
    int m_typeBuilding = kTypeOrdinary;
    double m_houseWidth = 0.7;
    double m_houseElevation = 0.0;
    ZcCmColor m_houseColor;
    std::int32_t m_reservedInt = 0;
    bool m_showOtmostka = false;
    int m_otmostkaType = kOtmostkaNegative;
    ZcCmColor m_otmostkaColor;
    double m_otmostkaWidth = 1.0;
    ZcDbPolyline m_otmostkaOutline;
    bool m_vis3d = true;
    double m_floorHeight = 3.0;
    int m_floorNum = 2;
    ZcCmColor m_roofColor;
    bool m_drawRoof = true;
    ZcDbObjectId m_buildingLinetypeId;
    TqCvStamped<std::vector<Aperture>> m_apertures{*this};

    // Transient: never filed.
    int m_markerCounter = 0;
    ZcDbVoidPtrArray m_porchCache;
    mutable ZcDbVoidPtrArray m_explodeCache;
    mutable bool m_explodeLastOnly = false;
    mutable std::vector<std::unique_ptr<GripRecord>> m_gripRecords;
};

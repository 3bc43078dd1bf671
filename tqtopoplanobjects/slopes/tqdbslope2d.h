#pragma once
// The plan symbol of an earth slope: the crest ("Бровка") and the toe
// ("Подошва") as 3D polylines, a block of settings of its own or taken from a
// slope style, and the strokes last computed between them (the model shade).
// Strokes are computed only at fixed points (explicit evaluation, reading of
// old records, a new crest or toe through RecalcSlope); every setter leaves
// the stored strokes as they are.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqobjects/tqdbentity.h"
#include "tqtopoplanobjects/tqdbslope2dsettings.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgecurve3d.h"
#include "zrx/ge/zcgelinearent3d.h"
#include "zrx/ge/zcgelineseg3d.h"

class TqDbSlope2dStyle;

class TqDbSlope2d : public TqDbEntity {
    TQBS_DECLARE_RX_CLASS(TqDbSlope2d, TqBsAppNameChange);
    // The test programs reach the preparation helpers through it.
    friend struct TqDbSlope2dProbe;

public:
    static constexpr std::uint32_t kCurrentVersionNumber = 10;

    enum SlopeType : int { kUnreinforced = 0, kReinforced = 1, kDesign = 2, kMiningBench = 3 };
    enum BuildMethod : int { kBuildByStep = 0, kBuildByVertices = 1 };
    enum ShadeDirection : int { kShadeForward = 0, kShadeBackward = 1 };
    // Handed to the slope mathematics as it is.
    enum ShadeDeadMethod : int { kDeadMethod0 = 0, kDeadMethod1 = 1, kDeadMethod2 = 2 };
    // The reference of a stroke length given in percent (a negative length).
    enum PercentMethod : int {
        kPercentOfStroke = 0,
        kPercentOfPolygonMax = 1,
        kPercentOfRegionMax = 2,
        kPercentOfRegionMeanMax = 3,
    };
    // The listing's text of a percent method; empty for another value.
    static const wchar_t* percentMethodText(PercentMethod method);

    // The strokes computed last.
    struct ModelShade {
        ModelShade() = default;
        ModelShade(const ModelShade& other);
        ModelShade& operator=(const ModelShade& other);
        ~ModelShade();

        // valid and crossing 0, strokes and regions deleted, dots emptied;
        // the crest line stays.
        void clear();
        // Clears this record and takes the other's flags, crest line, copies
        // of its strokes, its dots and clones of its regions.
        void copyFrom(const ModelShade& other);

        // 1 after a successful computation.
        std::int32_t valid = 0;
        // The crest after thinning, drawn as the crest line.
        ZcDbPolyline crestLine;
        std::vector<std::unique_ptr<ZcGeLineSeg3d>> longTouches;
        std::vector<std::unique_ptr<ZcGeLineSeg3d>> shortTouches;
        ZcGePoint3dArray dots;
        // Closed rings between crest and toe.
        std::vector<std::unique_ptr<ZcDbPolyline>> regions;
        // 1 when the last computation stopped on crossing or self-crossing lines.
        std::int32_t crossing = 0;
    };

    // The application data of one grip, from the grip request until the
    // grips are deleted.
    struct GripAppData {
        // Running number within one request, from 0.
        std::int32_t number = 0;
        // The vertex (kinds 0 and 1); 0 for the arrows.
        std::int32_t index = 0;
        // 0 vertex, 1 middle of an arc segment, 2 the whole crest, 3 the whole toe.
        std::int32_t kind = 0;
        // 0 crest, 1 toe.
        std::int32_t side = 0;
        CString toolTip;
        // The arrows: the unit vector towards the other line's vertex mean.
        ZcGeVector3d direction;
    };

    TqDbSlope2d();
    ~TqDbSlope2d() override;

    // The host's copy, then the style, the settings, crest, toe and strokes.
    // Another class: "Class mismatch" through the host's abort and status 3.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;

    SlopeType slopeType() const;
    [[nodiscard]] Zcad::ErrorStatus setSlopeType(SlopeType type);
    BuildMethod buildMethod() const;
    [[nodiscard]] Zcad::ErrorStatus setBuildMethod(BuildMethod method);
    ShadeDirection shadeDirection() const;
    [[nodiscard]] Zcad::ErrorStatus setShadeDirection(ShadeDirection direction);
    ShadeDeadMethod shadeDeadMethod() const;
    [[nodiscard]] Zcad::ErrorStatus setShadeDeadMethod(ShadeDeadMethod method);
    PercentMethod percentMethodLong() const;
    [[nodiscard]] Zcad::ErrorStatus setPercentMethodLong(PercentMethod method);
    PercentMethod percentMethodShort() const;
    [[nodiscard]] Zcad::ErrorStatus setPercentMethodShort(PercentMethod method);
    double stepShading() const;
    [[nodiscard]] Zcad::ErrorStatus setStepShading(double step);
    double lengthLong() const;
    Zcad::ErrorStatus setLengthLong(double length);
    double lengthShort() const;
    Zcad::ErrorStatus setLengthShort(double length);
    ZcDb::LineWeight lineWeightUp() const;
    [[nodiscard]] Zcad::ErrorStatus setLineWeightUp(ZcDb::LineWeight weight);
    ZcDb::LineWeight lineWeightDown() const;
    [[nodiscard]] Zcad::ErrorStatus setLineWeightDown(ZcDb::LineWeight weight);
    ZcDb::LineWeight lineWeightLong() const;
    [[nodiscard]] Zcad::ErrorStatus setLineWeightLong(ZcDb::LineWeight weight);
    ZcDb::LineWeight lineWeightShort() const;
    [[nodiscard]] Zcad::ErrorStatus setLineWeightShort(ZcDb::LineWeight weight);
    ZcDbObjectId linetypeUp() const;
    [[nodiscard]] Zcad::ErrorStatus setLinetypeUp(ZcDbObjectId id);
    [[nodiscard]] Zcad::ErrorStatus setLinetypeUp(const wchar_t* name);
    ZcDbObjectId linetypeDown() const;
    [[nodiscard]] Zcad::ErrorStatus setLinetypeDown(ZcDbObjectId id);
    [[nodiscard]] Zcad::ErrorStatus setLinetypeDown(const wchar_t* name);
    int backgroundFill() const;
    void setBackgroundFill(int fill);
    double weedAngle() const;
    void setWeedAngle(const double& angle);
    // The whole block at once (read access).
    const TqDbSlope2dSettings& settings() const;

    ZcDbObjectId styleId() const override;
    // Drops the reference from the old style, stores the id, references the
    // new one; the settings are not reloaded.
    void setStyleId(const ZcDbObjectId& id);
    // With a null style true and nothing else; else the slope's id is added
    // to (removed from) the style's referencing entities, false when the
    // style cannot be opened for write.
    virtual bool appendStyleReferences();
    virtual bool removeStyleReferences();

    // Crest (bUp true) or toe from a lightweight polyline, or as a copy of a
    // 3D polyline. Nothing is recomputed.
    void SetPolyline(ZcDbPolyline* polyline, bool bUp);
    void SetPolyline(TqDb3dPolyline* polyline, bool bUp);
    // From a drawing object: a lightweight polyline, a 3D polyline of this
    // system (its plan only), an old-style 2D polyline or a host 3D
    // polyline, closed explicitly first. 1 when set or when the object cannot
    // be opened (nothing changes then); 0 for any other kind.
    int SetPolylineId(const ZcDbObjectId& id, bool bUp);
    TqDb3dPolyline GetPolyline(bool bUp) const;
    // The closed outline (crest, then the toe from its nearer end); the
    // polyline stays the slope's.
    ZcDbPolyline* GetContour();

    // The stored strokes.
    const ModelShade& modelShade() const;

    // Crest and toe as host entities of their own (the first of each line's
    // model) with the slope's properties and a continuous linetype; strokes,
    // dots and regions are no part of either model.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    // Loads the style's settings and recomputes the strokes: 1 when they are
    // valid and crest and toe do not cross.
    int evaluateSlope();

    // The host's operation, then the strokes recomputed: step and stroke
    // lengths scale with the linetype scale. The host's error is returned
    // with nothing recomputed.
    Zcad::ErrorStatus setLinetypeScale(double scale, bool doSubents = true) override;

    // Lets outside code replace the crest or toe of one slope and see the
    // strokes follow: SetCurClass names the slope and the side, RecalcSlope
    // takes the polyline and recomputes (nothing without a slope named, or
    // when it cannot be opened for write).
    static void SetCurClass(TqDbSlope2d* slope, bool bUp);
    static void RecalcSlope(ZcDbPolyline& polyline);
    static ZcDbObjectId m_idSlope2d;
    static bool m_bUp;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // {44F5E297-341B-4C45-8C1D-4B1AD215D757}.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    // In plan the background, strokes, dots, crest line and toe, through the
    // style's components when there is a style; elsewhere the regions; while
    // dragging crest and toe only; a red block over a slope whose strokes are
    // missing. Selection markers: crest segment k (from 1) k, toe segment b
    // (from 0) nc + b, strokes and dots nc + nt - 1.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // What a clone of the slope draws into a recording context.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    void subList() const override;

    // Grips at every vertex and arc middle of crest, then toe, then the two
    // arrows that move a whole line; each with a record kept until the grips
    // are deleted.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int flags) const override;
    // Every record's move in order, each on what the previous left; the
    // strokes are recomputed after a drag or for a slope in a drawing.
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& appData,
                                          const ZcGeVector3d& offset, int flags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    void subDragStatus(ZcDb::DragStat status) override;
    // Crest, toe (their plans at elevation 0) and the stored strokes; the
    // strokes are recomputed after a drag.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& m) override;
    // Snap on crest or toe by the selection marker; a stroke's marker snaps
    // on the nearer of the two seen along Z (the toe on a tie).
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pick, const ZcGePoint3d& last,
                                        const ZcGeMatrix3d& view, ZcGePoint3dArray& points,
                                        ZcDbIntArray& ids) const override;
    // The style named by styleId, open for read (the caller closes it); null
    // when it cannot be opened as a slope style.
    TqDbSlope2dStyle* style() const;
    // While undoing nothing; else the host's erase, then the style reference
    // goes (erasing and unerasing alike): status 2 when it cannot.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // Only into the owner the slope already has; elsewhere no clone and eOk.
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary = true) const override;

private:
    // The custom grips' glyphs in the grip colours: a disc at an arc
    // middle, an arrow pointing away from the other line.
    static bool GripWorldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw, const ZcDbObjectId& entityId,
                              ZcDbGripOperations::DrawType type, ZcGePoint3d* imageGripPoint,
                              double gripSize);
    static const ZCHAR* GripToolTip(ZcDbGripData* grip);
    // Whether the slope draws as a plan symbol: the utility library's plan
    // test, or after a switch of layout the last view direction along +Z.
    static int IsPlanView(ZcGiWorldDraw* draw);
    // The entity's own lineweight for a stored Default (-3).
    ZcDb::LineWeight drawnLineWeight(ZcDb::LineWeight weight) const;
    // Crest or toe: whole into a recording context, else segment by segment
    // with markers from `first` on.
    void drawLine(ZcGiWorldDraw* draw, const ZcDbPolyline& line, ZcGsMarker first,
                  bool recording) const;
    bool modelOf(ZcDbVoidPtrArray& entities, bool plan) const;
    // The vertices of crest or toe, arcs with their details.
    void list(const TqDb3dPolyline& polyline) const;
    // Settings back to the defaults, style null, strokes cleared; crest and
    // toe stay.
    void reset();
    // Every setting of the block from the style (nothing without one).
    void LoadFromStyle();
    void calculateModelShade();
    // The scale and lengths one computation works with: k the linetype scale
    // times the output scale, w the short strokes' lineweight in mm, the step
    // and positive lengths times k, the percent codes of negative lengths.
    struct SlopeScale {
        double k = 1.0;
        double w = 0.0;
        double step = 2.0;
        double lengthLong = 0.0;
        double lengthShort = 0.0;
        int codeLong = 0;
        int codeShort = 0;
    };
    void buildByStep(const TqDb3dPolyline& crest, const TqDb3dPolyline& toe,
                     const SlopeScale& scale);
    // Orders the long strokes along the crest, drops those of a fan at right
    // angles to the crest and stands corner strokes off the crest.
    // Each stroke is its start and end point.
    void correctLongStrokes(const TqDb3dPolyline& crest, const TqDb3dPolyline& toe,
                            std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>>& strokes) const;
    // The touches and dots from the crest vertices towards the stored toe;
    // false when the construction cannot be carried through (a vertex whose
    // ray finds no toe, a crest segment neither line nor arc, no step).
    bool buildByVertices(const TqDb3dPolyline& crest, const SlopeScale& scale);
    // The hit of the linear entity on the curves nearest to its start: 1
    // with the point, else 0 (the point at the origin). With skipTouching a
    // curve that starts or ends at the linear entity's start is passed over.
    static int intersectContourWithLinearClosest(
        const std::vector<std::unique_ptr<ZcGeCurve3d>>& curves, const ZcGeLinearEnt3d& linear,
        ZcGePoint3d& point, int skipTouching);
    // Cleans the regions and keeps those of at least 2 vertices; the array's
    // polylines are taken over (kept or deleted) and the array emptied.
    void storeRegions(ZcArray<void*>& regions);
    // Deletes every entity of the array, the last first, and empties it.
    static void CleanArray(ZcArray<void*>& objects);
    // The lineweight in hundredths of a millimetre: ByLayer through the
    // layer (LWDEFAULT when it cannot be opened), ByBlock through the
    // drawing's current weight, Default as LWDEFAULT.
    int getLineWeightValue(int lineweight) const;

    // Reading.
    Zcad::ErrorStatus readVersion(ZcDbDwgFiler* filer, std::uint32_t version);
    void dwgInFieldsCorrect();

    // Preparation of crest and toe.
    // A flagged-closed polyline gets its first vertex again at the end when
    // it does not end there; an open one whose ends coincide gets it too.
    static void AdjustClose(ZcDbPolyline* polyline);
    // Thins the source into the result: vertices on a straight run and turns
    // not above the angle (0.001 for an angle of 0) go; arcs stay.
    static void weed(const TqDb3dPolyline& source, TqDb3dPolyline& result, double angle);
    static int IsSelfCrossing(const ZcDbPolyline* polyline);
    static int IsCrossing(const ZcDbPolyline* first, const ZcDbPolyline* second);
    // Straight-through vertices of a region ring go (directions within 1e-6
    // of one line); a seam inside a straight side moves to the next corner.
    static void cleanRegion(ZcDbPolyline& region);

    TqDb3dPolyline m_polylineUp;
    TqDb3dPolyline m_polylineDown;
    TqDb3dPolyline m_polylineContour;
    std::int32_t m_bDragEnded = 0;
    ZcDbObjectId m_styleId;
    TqDbSlope2dSettings m_settings;
    ModelShade m_shade;
    mutable std::vector<std::unique_ptr<GripAppData>> m_grips;
};

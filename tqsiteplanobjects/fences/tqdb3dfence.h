#pragma once
// The site-plan fence: a 3D polyline that carries gates. Seen in plan it
// draws its line with an opening at every gate, ticks across the line and a
// post and a bar at each end of every opening; in any other view, and in
// hidden or shaded display, it draws panels of its height standing on the
// polyline with gaps at the gates. A gate is a width and a parameter of the
// plan polyline, so gates follow the polyline when it is transformed.
// Gates keep clear of the vertices and of one another by the post side
// (`lenthSquare`); additions, edits and grip moves that would break that
// are refused.
#include <cstdint>
#include <memory>

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgecircarc3d.h"

class TqDb3dFence : public TqDb3dPolyline {
public:
    TQBS_DECLARE_RX_CLASS(TqDb3dFence, TqBsAppNameChange);

    static constexpr std::uint16_t kCurrentVersionNumber = 2;

    // The grip record of a gate grip: the 3D polyline's record of kind 5
    // with the gate's index.
    struct GateGripRecord : GripRecord {
        int gate = -1;
    };

    TqDb3dFence();
    // The base, both gate arrays and the sizes; no grip record.
    TqDb3dFence(const TqDb3dFence& source);
    TqDb3dFence& operator=(const TqDb3dFence&) = delete;
    ~TqDb3dFence() override;

    // The base's clone, then the gates and the sizes.
    ZcRxObject* clone() const override;

    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    // A copy of the plan polyline on the fence's layer.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    // A host 3D polyline through the sample points, on the fence's layer.
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    // Sizes, drawn multiplied by the linetype scale. No setter checks its
    // value (the stored drawings' values are kept as they are).
    void setLenthLittleLine(const double& value);
    double lenthLittleLine() const;
    void setDistBetWeenLines(const double& value);
    double distBetWeenLines() const;
    void setWidthLines(double value);
    double widthLines() const;
    void setWidthGate2d(const double& value);
    double widthGate2d() const;
    void setLenthSqure(const double& value);
    double lenthSquare() const;
    void setHeight3d(double value);
    void SetHeightFence(const double& value);
    double getHeight3d() const;
    double heightFence() const;

    // Gates.
    int countGates() const;
    // 0.0 without gates; the index must be below countGates.
    double gateWidthByIndex(int index) const;
    // Nothing without gates; the index must be below countGates.
    void setGateByIndex(int index, double width);
    // The gate's point on the plan polyline; the origin without gates.
    ZcGePoint3d coordinate(int index) const;
    // The width of the first gate the point hits; -1.0 when none.
    double getWidthGate(const ZcGePoint3d& point) const;
    // 1 when added; 0 with accepted 0 when the gate would come too close to
    // a vertex or overlap another gate (the fence unchanged).
    int addGate(const ZcGePoint3d& point, double width, int& accepted);
    // 1 when the gate hit takes the width; 0 with accepted 0 when refused
    // (the old width kept), 0 with accepted 1 when no gate is hit.
    int editGate(const ZcGePoint3d& point, double width, int& accepted);
    // 1 when the first gate hit was removed.
    int removeGate(const ZcGePoint3d& point);
    // The points of the gates on the segment in increasing parameter; their
    // widths appended to `widths` in the same order.
    ZcArray<ZcGePoint3d> GetGateForSeg(int segment, ZcArray<double>& widths) const;
    // 1 when the gates fit their segments, keep clear of each other and no
    // vertex lies in a gate zone.
    int TestFromMoveGRP() const;

    // The gate arrays as stored (parallel).
    const ZcGeDoubleArray& gateParams() const { return m_gateParams; }
    const ZcGeDoubleArray& gateWidths() const { return m_gateWidths; }
    // The grip records of gate grips handed out so far.
    int gateGripRecordCount() const { return m_gateGrips.length(); }
    // The two values no operation reads; filed and copied.
    double reservedValue1() const { return m_reserved1; }
    double reservedValue2() const { return m_reserved2; }
    void setReservedValues(double first, double second);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // Pieces as fences with this fence's height, layer, colour and the gates
    // that lie on each piece and keep their clearances there.
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    // Offsets as fences with this fence's height, layer and colour, no gate.
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double viewUnitSize,
                                       int gripSize, const ZcGeVector3d& viewDirection,
                                       int flags) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& points, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& records,
                                          const ZcGeVector3d& offset, int flags) override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    void subGripStatus(ZcDb::GripStat status) override;

    // 0 when the point comes within the clearance of another gate or of a
    // vertex for the gate of that index; else 1.
    int TestInsertGate(const ZcGePoint3d& point, int index) const;
    // 0 when the point lies in a gate zone; else 1.
    int IsDrawLittle(const ZcGePoint3d& point) const;
    // [start, both ends of each gate's clearance along start→end, end].
    ZcGePoint3dArray SetLineSegments(const ZcGePoint3dArray& centres, const ZcGePoint3d& start,
                                     const ZcGePoint3d& end, const ZcGeDoubleArray& widths) const;
    // [arc start, both ends of each gate's clearance along the arc, arc end].
    ZcGePoint3dArray SetArcSeg(const ZcGePoint3dArray& centres, const ZcGeCircArc3d& arc,
                               const ZcGeDoubleArray& widths) const;

    // Drawing.
    bool IsPlanView(ZcGiWorldDraw* draw) const;
    void CreateGate(ZcGiWorldDraw* draw);
    void GateDraw(ZcGiWorldDraw* draw, ZcGePoint3d point, ZcGeVector3d direction, int gate);

private:
    friend struct TqDb3dFenceTestAccess;

    // The gate points in gate order: on the plan polyline (mode non-zero) or
    // on the 3D polyline (mode 0); a gate without a point is skipped.
    ZcArray<ZcGePoint3d> GetPointFromParam(int mode) const;
    void DrawLittle(ZcGiWorldDraw* draw);
    void DrawSegmetsInPlan(ZcGiWorldDraw* draw);
    void DrawSegments3d(ZcGiWorldDraw* draw);

    // The plan polyline for reading: the writable one counts as a change of
    // the plan and would drop what is kept of it.
    const ZcDbPolyline* planPolyline() const { return polyline(); }
    // Where the gates and the vertices lie in plan, for addGate and the hit
    // test; made on first use and kept while the plan and the gates stay as
    // they were (every change of the gate arrays goes through gatesChanged).
    struct GateIndex;
    const GateIndex& gateIndex() const;
    bool gateIndexCurrent() const;
    void gatesChanged() { ++m_gateChanges; }

    // The centre of gate i's zone (the chord midpoint on an arc) and its
    // radius with the linetype scale.
    bool gateZone(int i, ZcGePoint3d& centre, double& radius) const;
    // The gates hit test of getWidthGate, editGate and removeGate; -1 none.
    int hitGate(const ZcGePoint3d& point) const;
    // Number of segments of the plan polyline.
    int segmentCount() const;
    // Draws a plan line with the plan width.
    void drawPlanLine(ZcGiWorldDraw* draw, const ZcDbPolyline& line) const;
    // Reorders both gate arrays in step by increasing parameter.
    void sortGates();
    // A new fence with the piece's geometry and this fence's height, layer
    // and colour.
    TqDb3dFence* fenceOf(const TqDb3dPolyline& piece) const;
    // Replaces the 3D polyline pieces from `first` on by fences with the
    // gates that lie on them.
    void piecesToFences(int first, ZcDbVoidPtrArray& curves) const;
    void freeGateGrips() const;
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer);
    // Moves the gates of the grip indexes after the polyline's own grips
    // moved; `undo` moves those back when the layout breaks.
    template <class MoveBase>
    void moveGates(const ZcArray<int>& gates, const ZcGeVector3d& offset, MoveBase&& moveBase);

    ZcGeDoubleArray m_gateWidths;
    ZcGeDoubleArray m_gateParams;
    double m_lenthLittleLine = 0.5;
    double m_distBetWeenLines = 3.0;
    double m_reserved1 = 3.0;
    double m_widthGate2d = 1.0;
    double m_lenthSquare = 0.5;
    double m_reserved2 = 0.0;
    double m_height = 2.0;
    double m_widthLines = 0.1;
    mutable ZcArray<GateGripRecord*> m_gateGrips;
    std::uint64_t m_gateChanges = 0;
    mutable std::unique_ptr<GateIndex> m_gateIndex;
};

#pragma once
// The topographic line ("Тополиния"): a 3D polyline with arcs that, seen in
// plan, is drawn by a conventional-sign rule of the drawing instead of a
// line type. The rule and the line type that stands for it follow each
// other: a rule brings its line type, a line type its rule. Out of plan view,
// or when the rule cannot be drawn, the line draws as a plain 3D polyline.
// While the module's object-enable switch is off, its line type cannot
// change and it is left out of deep and write-block copies.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdb3dpolyline.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/ge/zcgecompositecurve3d.h"
#include "zrx/ge/zcgeplane.h"

class TqDb3dPolylineParam : public TqDb3dPolyline {
public:
    TQBS_DECLARE_RX_CLASS(TqDb3dPolylineParam, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 4;
    using Justify = TqTpJustify;

    TqDb3dPolylineParam();
    // Stores the id only; the line type is not set.
    explicit TqDb3dPolylineParam(const ZcDbObjectId& ruleId);
    ~TqDb3dPolylineParam() override;

    // Stores the id; when the drawing's cache links a line type with that
    // rule, the line takes it through setLinetype (which obeys the switch).
    void setRuleId(const ZcDbObjectId& id);
    ZcDbObjectId getRuleId() const;
    // Kept only when 0 or more.
    void setUserWidth(const double& width);
    double getUserWidth() const;
    // The low 8 bits.
    void setGraphView(int view);
    int getGraphView() const;
    // Above 3: eInvalidInput, nothing changed.
    [[nodiscard]] Zcad::ErrorStatus setJustification(Justify justification);
    Justify getJustification() const;
    // A vector of zero length: eInvalidInput, nothing changed.
    [[nodiscard]] Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    ZcGeVector3d normal() const;

    // Every vertex with its elevation and bulge; a closed line repeats its
    // first point, an open one drops its last bulge.
    Zcad::ErrorStatus GetData(ZcGePoint3dArray& points, ZcGeDoubleArray& bulges) const;
    // The line's segments as one curve in world coordinates; eInvalidInput
    // for fewer than 2 vertices.
    Zcad::ErrorStatus GetData(ZcGeCompositeCurve3d& curve) const;
    // The segments projected onto the plane through the origin with the
    // line's normal, in that plane's coordinates (z = 0).
    Zcad::ErrorStatus GetDataOnPlane(ZcGeCompositeCurve3d& curve, ZcGePlane& plane) const;

    // The base's clone, then the rule (with its line type) and the fields.
    ZcRxObject* clone() const override;
    // Another class aborts with "Class mismatch" and answers eInvalidInput.
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    // Switch off: eNotApplicable, nothing changed. Else the host's setting,
    // then the rule linked with the new line type (or none).
    Zcad::ErrorStatus setLinetype(ZcDbObjectId linetypeId, bool doSubents = true) override;
    Zcad::ErrorStatus setLinetype(const wchar_t* name, bool doSubents = true) override;

    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    Zcad::ErrorStatus getOrthoProjectedCurve(const ZcGePlane& plane,
                                             ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getProjectedCurve(const ZcGePlane& plane, const ZcGeVector3d& direction,
                                        ZcDbCurve*& projected) const override;
    Zcad::ErrorStatus getOffsetCurves(double distance, ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const ZcGeVector3d& normal, double distance,
                                                      ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGeDoubleArray& params,
                                     ZcDbVoidPtrArray& curves) const override;
    Zcad::ErrorStatus getSplitCurves(const ZcGePoint3dArray& points,
                                     ZcDbVoidPtrArray& curves) const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // 1 and a new rule line in place of a piece that is a 3D polyline, with
    // this line's rule, view, width and justification; 0 for another piece.
    int convertEntity(const ZcDbEntity* piece, TqDb3dPolylineParam*& converted) const;
    // Whether the current view looks along the line's normal.
    bool isViewPlan() const;

protected:
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subList() const override;
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;
    Zcad::ErrorStatus subWblockClone(ZcRxObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                     bool isPrimary) const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using TqDb3dPolyline::subMoveGripPointsAt;

private:
    // Draws the line by its rule; 0 when the caller must draw it plainly.
    int DrawAuto(ZcGiWorldDraw* draw);
    // Replaces every 3D polyline piece of the list from `from` on by its
    // conversion.
    void convertPieces(ZcDbVoidPtrArray& curves, int from) const;
    // The fields other than the base's from another rule line.
    void copyRuleFields(const TqDb3dPolylineParam& source);

    ZcDbObjectId m_ruleId;
    std::uint8_t m_graphView = 0;
    double m_userWidth = 0.0;
    std::uint8_t m_justification = kTqTpJustifyDefault;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
};

#pragma once
// The older, two-dimensional topographic line: a host lightweight polyline
// drawn by a conventional-sign rule of the drawing instead of a line type.
// Drawings keep it as it was filed; the module turns it into a topographic
// 3D line when it sets a drawing up, so it is read, drawn, listed and
// exploded here, and otherwise left alone.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgecompositecurve3d.h"

class TqDbPolylineParam : public ZcDbPolyline {
public:
    TQBS_DECLARE_RX_CLASS(TqDbPolylineParam, TqBsAppNameChange);

    static constexpr std::uint16_t kCurrentVersionNumber = 5;
    using Justify = TqTpJustify;

    TqDbPolylineParam();
    ~TqDbPolylineParam() override;

    // Stored as given; the line type is not touched.
    void setRuleId(ZcDbObjectId& id);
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

    // Every vertex at the elevation with its bulge; a closed line repeats
    // its first point, an open one drops its last bulge.
    Zcad::ErrorStatus GetData(ZcGePoint3dArray& points, ZcGeDoubleArray& bulges) const;
    // The segments as one curve in world coordinates; eInvalidInput for
    // fewer than 2 vertices.
    Zcad::ErrorStatus GetData(ZcGeCompositeCurve3d& curve) const;

    // The host's clone, then the rule, view, width and justification.
    ZcRxObject* clone() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // The strokes and signs the rule draws, as host entities; nothing when
    // the rule cannot be drawn.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    void subList() const override;

private:
    // Draws the line by its rule; 0 when it cannot.
    int DrawAuto(ZcGiWorldDraw* draw);

    ZcDbObjectId m_ruleId;
    std::uint8_t m_graphView = 0;
    double m_userWidth = 0.0;
    std::uint8_t m_justification = kTqTpJustifyDefault;
};

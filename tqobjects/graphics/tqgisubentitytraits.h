#pragma once
// The current traits of a recording drawing context. Colour, layer,
// linetype, linetype scale and lineweight go to every captured entity; the
// fill type chooses between outline and solid fill; a thickness other than
// 0 goes to every captured entity that has one (lines, arcs, circles,
// polylines, texts, points). Starts from the working database's current
// settings.
#include "zrx/cm/zcmcolor.h"
#include "zrx/gi/zgisubentitytraits.h"

class TqGiSubEntityTraits : public ZcGiSubEntityTraits {
public:
    TqGiSubEntityTraits();
    ~TqGiSubEntityTraits() override;

    void setColor(std::uint16_t color) override;
    void setTrueColor(const ZcCmColor& color) override;
    void setLayer(ZcDbObjectId layerId) override;
    void setLineType(ZcDbObjectId linetypeId) override;
    void setSelectionMarker(ZcGsMarker marker) override;
    void setFillType(ZcGiFillType fillType) override;
    void setLineWeight(ZcDb::LineWeight lineWeight) override;
    void setLineTypeScale(double scale = 1.0) override;
    void setThickness(double thickness) override;

    std::uint16_t color() const override;
    ZcCmColor trueColor() const override;
    ZcDbObjectId layerId() const override;
    ZcDbObjectId lineTypeId() const override;
    ZcGiFillType fillType() const override;
    ZcDb::LineWeight lineWeight() const override;
    double lineTypeScale() const override;
    double thickness() const override;

private:
    ZcCmColor m_color;
    ZcDbObjectId m_layer;
    ZcDbObjectId m_linetype;
    ZcDb::LineWeight m_lineWeight = ZcDb::kLnWtByLayer;
    ZcGiFillType m_fillType = kZcGiFillNever;
    double m_thickness = 0.0;
    double m_linetypeScale = 1.0;
};

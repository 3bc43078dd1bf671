#pragma once
// The traits a drawing context applies to the primitives that follow:
// colour, layer, linetype, fill, lineweight, linetype scale, thickness and
// the selection marker. Contexts implement the first group; the later
// members have neutral answers of their own. True colours travel as
// `ZcCmColor` values: the stand-in's entity colour has no value form.
#include <cstdint>

#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbsubentid.h"
#include "zrx/gi/zgienums.h"
#include "zrx/rx/zrxobject.h"

class ZcGiSubEntityTraits : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiSubEntityTraits);

    virtual void setColor(std::uint16_t color) = 0;
    virtual void setTrueColor(const ZcCmColor& color) = 0;
    virtual void setLayer(ZcDbObjectId layerId) = 0;
    virtual void setLineType(ZcDbObjectId linetypeId) = 0;
    virtual void setSelectionMarker(ZcGsMarker marker) = 0;
    virtual void setFillType(ZcGiFillType fillType) = 0;
    virtual void setLineWeight(ZcDb::LineWeight lineWeight) = 0;
    virtual void setLineTypeScale(double scale = 1.0) = 0;
    virtual void setThickness(double thickness) = 0;
    virtual void setVisualStyle(ZcDbObjectId) {}
    virtual void setPlotStyleName(int, ZcDbObjectId = ZcDbObjectId::kNull) {}
    virtual void setMaterial(ZcDbObjectId) {}
    virtual void setTransparency(std::uint8_t) {}

    virtual std::uint16_t color() const = 0;
    virtual ZcCmColor trueColor() const = 0;
    virtual ZcDbObjectId layerId() const = 0;
    virtual ZcDbObjectId lineTypeId() const = 0;
    virtual ZcGiFillType fillType() const = 0;
    virtual ZcDb::LineWeight lineWeight() const = 0;
    virtual double lineTypeScale() const = 0;
    virtual double thickness() const = 0;
    virtual ZcDbObjectId visualStyle() const { return ZcDbObjectId::kNull; }
    virtual ZcDbObjectId materialId() const { return ZcDbObjectId::kNull; }
    virtual std::uint8_t transparency() const { return 0; }
};

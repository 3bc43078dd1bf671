#pragma once
// The traits of a drawing context that the drawing primitives change,
// remembered on construction and put back on destruction.
#include "zrx/db/zdbentity.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

class ZcDbPolyline;

namespace tqstyles {

class SavedTraits {
public:
    explicit SavedTraits(ZcGiWorldDraw* draw)
        : m_traits(draw->subEntityTraits()),
          m_color(m_traits.trueColor()),
          m_layer(m_traits.layerId()),
          m_linetype(m_traits.lineTypeId()),
          m_fill(m_traits.fillType()),
          m_lineweight(m_traits.lineWeight()),
          m_linetypeScale(m_traits.lineTypeScale()),
          m_thickness(m_traits.thickness()) {}
    ~SavedTraits() {
        m_traits.setTrueColor(m_color);
        m_traits.setLayer(m_layer);
        m_traits.setLineType(m_linetype);
        m_traits.setFillType(m_fill);
        m_traits.setLineWeight(m_lineweight);
        m_traits.setLineTypeScale(m_linetypeScale);
        m_traits.setThickness(m_thickness);
    }
    SavedTraits(const SavedTraits&) = delete;
    SavedTraits& operator=(const SavedTraits&) = delete;

private:
    ZcGiSubEntityTraits& m_traits;
    ZcCmColor m_color;
    ZcDbObjectId m_layer;
    ZcDbObjectId m_linetype;
    ZcGiFillType m_fill;
    ZcDb::LineWeight m_lineweight;
    double m_linetypeScale;
    double m_thickness;
};

// Whether the context is the system's recording context itself (a derived
// class does not count).
bool isRecordingContext(ZcGiWorldDraw* draw);
// An exploded part's own drawing into the context, in the context's current
// colour, linetype and lineweight as any entity drawing inside another's
// drawing: the host's built-in entities through the host's drawing, the
// others through their world drawing. The part (a temporary) takes those
// traits; the context's traits come back afterwards.
void drawOwn(ZcGiWorldDraw* draw, ZcDbEntity* part);
// The mask of a text or box: the outline filled in the mask colour, or on
// the recording context with the wipeout flag one wipeout.
void drawMask(ZcGiWorldDraw* draw, const ZcGePoint3dArray& outline, const ZcCmColor& color,
              bool wipeout);
// A closed outline in the border's colour, linetype and lineweight.
void drawBorder(ZcGiWorldDraw* draw, ZcDbPolyline& border, const ZcCmColor& color,
                const ZcDbObjectId& linetype, int lineweight);

}  // namespace tqstyles

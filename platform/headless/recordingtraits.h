/*
 * Holds the drawing state that the recording geometry stamps on primitives. A setter replaces its
 * value at once and unchecked, and the value stays in force until it is set again or restored. The
 * geometry copies the state as it starts a primitive, so changes affect only what is drawn
 * afterwards.
 */
#pragma once
// The traits of the recording context: stored as they are set.
#include "headless/recordedprimitive.h"
#include "zrx/gi/zgisubentitytraits.h"

namespace tqheadless {

class RecordingTraits : public ZcGiSubEntityTraits {
public:
    void setColor(std::uint16_t color) override;
    void setTrueColor(const ZcCmColor& color) override;
    void setLayer(ZcDbObjectId layerId) override { m_traits.layer = layerId; }
    void setLineType(ZcDbObjectId linetypeId) override { m_traits.linetype = linetypeId; }
    void setSelectionMarker(ZcGsMarker marker) override { m_marker = marker; }
    void setFillType(ZcGiFillType fillType) override { m_traits.fillType = fillType; }
    void setLineWeight(ZcDb::LineWeight lineWeight) override { m_traits.lineWeight = lineWeight; }
    void setLineTypeScale(double scale = 1.0) override { m_traits.linetypeScale = scale; }
    void setThickness(double thickness) override { m_traits.thickness = thickness; }

    std::uint16_t color() const override { return m_traits.colorIndex; }
    ZcCmColor trueColor() const override;
    ZcDbObjectId layerId() const override { return m_traits.layer; }
    ZcDbObjectId lineTypeId() const override { return m_traits.linetype; }
    ZcGiFillType fillType() const override { return m_traits.fillType; }
    ZcDb::LineWeight lineWeight() const override { return m_traits.lineWeight; }
    double lineTypeScale() const override { return m_traits.linetypeScale; }
    double thickness() const override { return m_traits.thickness; }

    // A reference to the live state: copy it to keep a snapshot.
    const RecordedTraits& current() const { return m_traits; }
    // Puts back a snapshot taken from current(), as is done around a nested drawable.
    void restore(const RecordedTraits& traits) { m_traits = traits; }
    ZcGsMarker marker() const { return m_marker; }

private:
    RecordedTraits m_traits;
    // Kept outside RecordedTraits, so restore() leaves it unchanged.
    ZcGsMarker m_marker = 0;
};

}  // namespace tqheadless

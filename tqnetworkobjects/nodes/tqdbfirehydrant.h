#pragma once
// A fire hydrant in its well: the well's circle with its half on the side
// the axis points to filled, and the circle of its action radius. Its grips
// set the symbol's diameter and its direction.
#include <cstdint>

#include "tqnetworkobjects/tqdbshaft.h"

class TqDbFireHydrant : public TqDbShaft {
public:
    // Axis (0, 0): a hydrant takes its direction when first written.
    explicit TqDbFireHydrant(TqDbNet* net = nullptr);
    ~TqDbFireHydrant() override;

    // The well's drawing, then the filled half (a diameter across the axis
    // while dragging) and, outside a recording context, the action circle
    // when the radius is above 0 and the network draws them.
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // The size grip (glyph 3, kind 2) a quarter turn from the axis, the
    // direction grip (glyph 5) on the axis, then the inscription's;
    // answers 1.
    int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                      ZcGeVector2dArray* directions = nullptr, ZcArray<int>* kinds = nullptr,
                      ZcArray<int>* ids = nullptr) const override;
    // Grip 0 sets the draw diameter as a well's, grip 1 the axis (towards
    // the dragged grip), grip 2 moves the inscription; answers 1.
    int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) override;
    // A hydrant without an axis first takes the direction of the arriving
    // pipe (at the first vertex the way to the next one, else (√2, −√2));
    // then the well's fields.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    int versionTqDbFireHydrant() const { return m_hydrantVersion; }

    // The axis as the hydrant shows it: the stored one, or while that has
    // no length the one writing would give it (not stored).
    ZcGeVector2d shownAxis() const;

private:
    std::int16_t m_hydrantVersion = 1;
};

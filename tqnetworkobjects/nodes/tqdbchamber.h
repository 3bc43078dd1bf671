#pragma once
// A chamber: a rectangular well. Its symbol is the rectangle of the well's
// draw chamber size turned to its axis (a box from its bottom to its top in
// 3D); the pipes end on the rectangle's sides instead of at its centre, and
// its grips turn and resize it.
#include <cstdint>

#include "tqnetworkobjects/tqdbshaft.h"

class TqDbChamber : public TqDbShaft {
public:
    // Axis (1, 0), inscription (3, 0, 0).
    explicit TqDbChamber(TqDbNet* net = nullptr);
    ~TqDbChamber() override;

    // The rectangle about the node's point (moved by a shown scheme's
    // offset) with the inscription; no node scheme.
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // The box from the bottom to the top, with the inscription.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    // Inside when the line from the point to the centre crosses no side (a
    // failed intersection counts as inside).
    int isPointInside(ZcGePoint2d point) override;
    // The rotation grip (glyph 5) and the size grip (glyph 3), then the
    // inscription's; answers 1.
    int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                      ZcGeVector2dArray* directions = nullptr, ZcArray<int>* kinds = nullptr,
                      ZcArray<int>* ids = nullptr) const override;
    int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) override;
    // Where a pipe meets the chamber: on the first side (left, right, top,
    // bottom) the pipe crosses, at the side's middle moved by the
    // connector's offset of the side (a third of the side when the offset
    // does not fit); the node's own point at a free end or when no side is
    // crossed. Side 0 the arriving pipe, any other the leaving one.
    ZcGePoint3d pointConnectSegment(int side) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    int isNeedExtGripPoint() const override { return 1; }
    int versionTqDbChamber() const { return m_chamberVersion; }

private:
    std::int16_t m_chamberVersion = 1;
};

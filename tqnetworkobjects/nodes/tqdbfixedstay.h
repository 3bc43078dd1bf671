#pragma once
// A fixed pipe support of a trestle network: a bar across the pipe with a
// cross at each end, a cross at the node, nothing, or a ring, by its
// drawing type; drawn as a ring (type 3) it breaks the pipe.
#include <cstdint>

#include "tqnetworkobjects/tqdbcornervertex.h"

struct TqNtStayShape;

class TqDbFixedStay : public TqDbCornerVertex {
public:
    explicit TqDbFixedStay(TqDbNet* net = nullptr);
    ~TqDbFixedStay() override;

    // The node's copy, then from another fixed stay its drawing type and
    // sizes. The node copy's answer.
    int copyFrom(TqDbVertex* source) override;
    // The inscription and node scheme, then the symbol of the drawing type.
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // The ring of drawing type 3; while dragging a plain circle in the network's
    // colour.
    bool drawCircle(ZcGiWorldDraw* draw) const;
    // The node's fields, then version 2 with the draw diameter and sizes.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The version is always read; version 1 keeps the draw diameter 2.0; a
    // newer one answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    int isBreakEntity() const override;
    TypeVertexNumber typeVertexNumber() const override;

    int versionTqDbFixedStay() const { return m_version; }
    // How the stay is drawn in plan; type 3 is a ring that breaks the pipe.
    int getTypeDrawing() const { return m_typeDrawing; }
    void setTypeDrawing(int type) {
        m_typeDrawing = static_cast<std::int16_t>(type);
        shapeChanged();
    }
    // Half-length of the bar across the pipe (drawing type 0).
    double getFStayLength() const { return m_length; }
    void setFStayLength(double length) { m_length = length; }
    // Half-length of the cross strokes at the bar's ends (drawing type 0).
    double getFStayAccros() const { return m_across; }
    void setFStayAccros(double across) { m_across = across; }
    // Half-length of the cross strokes at the node (drawing type 1).
    double getFStaySize() const { return m_size; }
    void setFStaySize(double size) { m_size = size; }
    // The ring's diameter (drawing type 3).
    double drawDiam() const { return m_drawDiam; }
    void setDrawDiam(double diameter) { m_drawDiam = diameter; }

private:
    TqNtStayShape shape() const;

    std::int16_t m_version = 2;
    std::int16_t m_typeDrawing = 0;
    double m_length = 6.0;
    double m_across = 2.0;
    double m_size = 4.0;
    double m_drawDiam = 2.0;
};

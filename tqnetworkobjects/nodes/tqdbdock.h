#pragma once
// A trestle pier carrying the pipe: a sliding support (numbering kind 23)
// or a fixed one (18) by its stay type. In plan a rectangle of its drawn
// size turned along its axis; in 3D a column with a wider cap from the
// node's design top up by its height. Its grips turn the axis and resize
// the rectangle. Setting its height sets the network's elevation at its
// vertex.
#include <cstdint>

#include "tqnetworkobjects/tqdbconnector.h"
#include "zrx/ge/zcgevector2d.h"

class TqDbDock : public TqDbConnector {
public:
    static constexpr std::int16_t kCurrentVersionDock = 3;

    // Height 1.0 (also the network's elevation at its vertex when the
    // network already holds it), sizes 2 × 2, axis (1, 0), sliding.
    explicit TqDbDock(TqDbNet* net = nullptr);
    ~TqDbDock() override;

    // The connector's copy, then from another dock its height, sizes and
    // stay type (not its axis). The connector's answer.
    int copyFrom(TqDbVertex* source) override;
    // The node's drawing parameters, and another dock's axis; 1.
    int copyDrawingParam(TqDbVertex* source) override;
    // The turned rectangle at the node's own point with the inscription.
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // Column, cap and the three solid faces closing them, from the design
    // top (moved by a defined scheme's offset), with the inscription.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    // The axis grip (glyph 5) at the middle of the far short side and the
    // size grip (glyph 3) at a corner, then the inscription's; answers 1.
    int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                      ZcGeVector2dArray* directions = nullptr, ZcArray<int>* kinds = nullptr,
                      ZcArray<int>* ids = nullptr) const override;
    // 0 turns the axis, 1 sets the drawn size from the corner (pushing the
    // inscription out by half the change of the larger size), 2 moves the
    // inscription. 0 when the dock gives no grips.
    int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) override;
    // The connector's stream, then version 3 with the dock's fields.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The version is always read (a bool stay type in version 2); a newer
    // one answers eMakeMeProxy, since what follows could not be found.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    virtual int isNeedExtGripPoint() const { return 1; }

    double getHeight() const { return m_height; }
    void setHeight(double height);
    // Sizes along the axis and across; negative ones are refused (nothing
    // changes). The dock size is kept but not drawn.
    void getDockSize(double& along, double& across) const;
    void setDockSize(double along, double across);
    void getDockDrawSize(double& a, double& b) const;
    void setDockDrawSize(double a, double b);
    ZcGeVector2d vectorAxis() const { return m_axis; }
    void setVectorAxis(const ZcGeVector2d& axis) { m_axis = axis; }
    // 1: a sliding support; any other value a fixed one.
    int getTypeStay() const { return m_stayType; }
    void setTypeStay(int type) { m_stayType = type; }
    int versionTqDbDock() const { return m_dockVersion; }

private:
    // The plan point of the rectangle's local (x, y), turned by the axis.
    ZcGePoint2d corner(const ZcGePoint2d& centre, double x, double y) const;

    double m_height = 1.0;
    double m_sizeAlong = 2.0;
    double m_sizeAcross = 2.0;
    double m_drawA = 2.0;
    double m_drawB = 2.0;
    ZcGeVector2d m_axis{1.0, 0.0};
    std::int32_t m_stayType = 1;
    std::int16_t m_dockVersion = kCurrentVersionDock;
};

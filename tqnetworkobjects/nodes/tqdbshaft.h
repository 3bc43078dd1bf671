#pragma once
// A well: a node with a size at which the pipes meet, breaking the pipe.
// It keeps the real sizes of the structure (shaft diameter, chamber length
// and width, ring type and material, tray elevation), which are data, and
// the sizes its symbol is drawn with: a draw diameter in output units (a
// circle in plan, a cylinder from its bottom to its top in 3D) and a draw
// chamber size in drawing units for the rectangular kinds, which also turn
// to its axis vector. Base of the chamber, hydrant, hydraulic lock,
// construction, storm collector and water inlet.
#include <cstdint>

#include "tqnetworkobjects/tqdbconnector.h"
#include "zrx/ge/zcgevector2d.h"

class TqDbShaft : public TqDbConnector {
public:
    static constexpr std::int16_t kCurrentVersionShaft = 1;

    explicit TqDbShaft(TqDbNet* net = nullptr);
    ~TqDbShaft() override;

    // The connector's copy, then from another well its tray (its effective
    // bottom), axis, rings and sizes.
    int copyFrom(TqDbVertex* source) override;
    // Besides the node's, the axis and the draw sizes of another well.
    int copyDrawingParam(TqDbVertex* source) override;
    // A circle of the draw diameter with the inscription and a defined node
    // scheme (while the network shows them); a plain circle while dragging.
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // A cylinder from the well's bottom to its top, with the inscription.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    // Within the draw diameter (twice the drawn radius) of the node's point.
    int isPointInside(ZcGePoint2d point) override;
    // The connector's fields, version 1 and the well's.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A version newer than 1 answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // The size grip (glyph 3, kind 2, the node's id) on the circle's edge,
    // then the inscription's; answers 1.
    int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                      ZcGeVector2dArray* directions = nullptr, ZcArray<int>* kinds = nullptr,
                      ZcArray<int>* ids = nullptr) const override;
    // Grip 0 sets the draw diameter (and a shown scheme's main way), grip 1
    // moves the inscription; answers 1.
    int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) override;
    // The higher of the design top and the pipe ends at the well (1.0 on a
    // network of one vertex); the design top when not in the network.
    double zTop() const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    int isBreakEntity() const override;
    TypeVertexNumber typeVertexNumber() const override;
    // The well's bottom: the lowest pipe end at it, or the tray when that
    // lies lower (0.0 without pipes; 0.0 when not in the network).
    virtual double zBottom() const;
    using TqDbConnector::zBottom;

    void setZLotka(double z);
    // The effective bottom (zBottom()), not the stored tray elevation.
    double zLotka() const { return zBottom(); }
    void undefineZLotka(int defined) { m_zLotkaDefined = defined != 0; }
    int isZLotkaDefined() const { return m_zLotkaDefined ? 1 : 0; }
    ZcGeVector2d vectorAxis() const { return m_axis; }
    void setVectorAxis(const ZcGeVector2d& axis) {
        m_axis = axis;
        shapeChanged();
    }
    int shaftNumber() const { return m_shaftNumber; }
    void setShaftNumber(int number) { m_shaftNumber = number; }
    // A negative diameter is ignored.
    void setShaftDiameter(double diameter);
    double shaftDiameter() const { return m_shaftDiameter; }
    // Ignored unless both are above 0.
    void setChamberSize(double length, double width);
    void getChamberSize(double& length, double& width) const;
    // A negative diameter is ignored; the inscription moves out by half the
    // change, keeping its distance from the circle's edge.
    void setDrawShaftDiameter(double diameter);
    double drawShaftDiameter() const { return m_drawDiameter; }
    // A negative size is ignored; the inscription moves out by half the
    // change of the larger side.
    void setDrawChamberSize(double length, double width);
    void getDrawChamberSize(double& length, double& width) const;
    void setTypeRing(const CString& type) { m_typeRing = type; }
    CString typeRing() const { return m_typeRing; }
    void setMaterialRing(const CString& material) { m_materialRing = material; }
    CString materialRing() const { return m_materialRing; }
    int versionTqDbShaft() const { return m_shaftVersion; }

    // 1: the rectangular kinds ask for their extended grips (nothing in
    // this system calls it).
    virtual int isNeedExtGripPoint() const { return 0; }

protected:
    // The node's plan point, moved by its scheme's offset when it has one.
    ZcGePoint2d symbolCentre() const;
    // The plan point, moved by the scheme's offset when the scheme is
    // defined and the network shows schemes.
    ZcGePoint2d shownSymbolCentre() const;

    // ---- The rectangle of the rectangular kinds: the draw chamber size
    // (length along the axis, width across, drawing units), turned by the
    // axis angle about a centre; `shift` moves the local y (a water
    // inlet's offset).
    // A local point turned about the centre.
    ZcGePoint2d rectanglePoint(const ZcGePoint2d& centre, double x, double y) const;
    // The closed outline in plan in the node's colour: width 0 while
    // dragging, else output scale x linetype scale x the network's symbol
    // line width.
    void drawRectangle2d(ZcGiWorldDraw* draw, const ZcGePoint2d& centre, double shift) const;
    // The box from the bottom to the top (a thick outline) in the
    // network's colour.
    void drawRectangle3d(ZcGiWorldDraw* draw, const ZcGePoint2d& centre, double shift) const;
    // A bar of the grate between two local points at the height, width 0,
    // in the colour.
    void drawRectangleBar(ZcGiWorldDraw* draw, const ZcGePoint2d& centre, const ZcGePoint2d& from,
                          const ZcGePoint2d& to, double z, std::uint16_t colour) const;
    // The rotation grip (glyph 5) at the middle of the far short side and
    // the size grip (glyph 3) at a corner, about the node's plan point,
    // then the node's own; answers 1.
    int rectangleGrips(double shift, ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                       ZcGeVector2dArray* directions, ZcArray<int>* kinds, ZcArray<int>* ids) const;
    // Grip 0 turns the axis (kept of unit length), grip 1 sets both sides
    // symmetric about the centre (the inscription moving out by half the
    // change of the larger), grip 2 moves the inscription. 0 when the grips
    // cannot be found, else 1.
    int moveRectangleGrips(const ZcArray<int>& indices, const ZcGeVector3d& offset, double shift);

private:
    // The elevations of the pipe ends at the well: the incoming span's end
    // and the outgoing span's start, where there are such spans.
    struct PipeEnds {
        bool found = false;
        bool hasIn = false;
        bool hasOut = false;
        double in = 0.0;
        double out = 0.0;
    };
    PipeEnds pipeEnds() const;

    double m_zLotka = 0.0;
    bool m_zLotkaDefined = false;
    ZcGeVector2d m_axis{0.0, 0.0};
    CString m_materialRing;
    CString m_typeRing;
    double m_shaftDiameter = 1.0;
    double m_drawDiameter = 1.0;
    double m_chamberLength = 2.0;
    double m_chamberWidth = 2.0;
    double m_drawChamberLength = 2.0;
    double m_drawChamberWidth = 1.0;
    std::int32_t m_shaftNumber = 0;
    std::int16_t m_shaftVersion = kCurrentVersionShaft;
};

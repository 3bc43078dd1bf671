#pragma once
// A lighting pole of a street-lighting network: one to four luminaires on
// brackets, or a park luminaire, by its luminaire type (0 to 8; -1 none),
// numbered as type + 4. In plan a symbol of lamp rings about the pole,
// sized by its own scale and turned by its rotation; in 3D the pole, its
// caps and the brackets with their lamps. Not a connector to kind tests;
// it breaks the pipe while its intersected flag is set (not filed: 1 after
// reading).
#include <cstdint>

#include "tqnetworkobjects/tqdbconnector.h"

class TqDbLight : public TqDbConnector {
public:
    static constexpr std::int16_t kCurrentVersionLight = 2;

    explicit TqDbLight(TqDbNet* net = nullptr);
    ~TqDbLight() override;

    // The connector's copy, then from another pole its type, rotation,
    // scale, intersected flag, hanger height and bracket size. The
    // connector's answer.
    int copyFrom(TqDbVertex* source) override;
    // The node's drawing parameters, and another pole's rotation, scale and
    // intersected flag; 1.
    int copyDrawingParam(TqDbVertex* source) override;
    // The inscription and node scheme, then the symbol in the network's
    // colour (plain circles while dragging).
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // The pole in two diameters, its caps and the type's brackets, in fixed
    // drawing units from the network's elevation at the vertex.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    int getIntersectPoint(ZcGePoint2d start, ZcGePoint2d end, double bulge,
                          ZcGePoint2dArray& points) override;
    // Its own fields first (the scale written twice), then the connector's.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The version from network stream version 6 on (else 0); a newer one
    // answers eMakeMeProxy, since what follows could not be found.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // The rotation grip 2.5 units out (glyph 5), then the inscription's; 1.
    int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                      ZcGeVector2dArray* directions = nullptr, ZcArray<int>* kinds = nullptr,
                      ZcArray<int>* ids = nullptr) const override;
    // Index 0 turns the symbol towards the moved grip; the inscription moves
    // by the offset whatever the indices. 0 without grips.
    int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) override;
    // The number format text without any "%d": a pole carries no number.
    CString textInscription() const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    int isBreakEntity() const override;
    TypeVertexNumber typeVertexNumber() const override;

    int typeLight() const { return m_typeLight; }
    void setTypeLight(int type) { m_typeLight = type; }
    // Radians, counter-clockwise.
    double angleRotation() const { return m_angle; }
    void setAngleRotation(double angle) { m_angle = angle; }
    // Size factor of the plan symbol.
    double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    int isIntersected() const { return m_intersected; }
    void setIntersected(int intersected) {
        m_intersected = intersected;
        shapeChanged();
    }
    // Height of the luminaires above the pole's foot (3D).
    double hangerHeight() const { return m_hangerHeight; }
    void setHangerHeight(double height) { m_hangerHeight = height; }
    // Horizontal reach of a bracket (3D).
    double bracketSize() const { return m_bracketSize; }
    int setBracketSize(double size) {
        m_bracketSize = size;
        return 1;
    }
    int versionTqDbLight() const { return m_lightVersion; }

private:
    std::int32_t m_typeLight = -1;
    double m_angle = 0.0;
    double m_scale = 1.0;
    std::int32_t m_intersected = 1;
    double m_hangerHeight = 5.0;
    double m_bracketSize = 1.0;
    std::int16_t m_lightVersion = kCurrentVersionLight;
};

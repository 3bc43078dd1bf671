#pragma once
// A storm collector (a gully) in its well. By its type it is a rectangle
// like a chamber's, with or without three bars across its shorter side (a
// box with a three-by-three grate in 3D), or a circle like a well's, with or
// without four chords. The network draws it; it draws nothing through
// worldDraw.
#include <cstdint>

#include "tqnetworkobjects/tqdbshaft.h"

class TqDbStormCollector : public TqDbShaft {
public:
    static constexpr std::int16_t kCurrentVersionCollector = 1;
    enum CollectorType : int {
        kCollectorRectangle = 0,
        kCollectorRectangleBars = 1,
        kCollectorCircleChords = 2,
    };

    // Type 0, inscription (3, 0, 0).
    explicit TqDbStormCollector(TqDbNet* net = nullptr);
    ~TqDbStormCollector() override;

    // Nothing; true.
    bool worldDraw(ZcGiWorldDraw* draw) override;
    // Types 0 and 1 (and any negative type, drawn as 1): the rectangle, the
    // bars for a type other than 0; type 2: the chords and the well's
    // circle; above 2: the well's drawing.
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // Above 1 the well's cylinder, else the box with the grate at the top
    // for a type other than 0.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    // Above 1 the well's size grip, else the chamber's rotation and size
    // grips.
    int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                      ZcGeVector2dArray* directions = nullptr, ZcArray<int>* kinds = nullptr,
                      ZcArray<int>* ids = nullptr) const override;
    int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) override;
    // The well's fields, version 1, the type.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A version above 1 answers eMakeMeProxy; another than 1 reads no type.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    int isNeedExtGripPoint() const override { return 1; }

    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    int versionTqDbStormCollector() const { return m_collectorVersion; }

private:
    bool isRectangular() const { return m_type <= kCollectorRectangleBars; }

    std::int16_t m_collectorVersion = kCurrentVersionCollector;
    std::int32_t m_type = kCollectorRectangle;
};

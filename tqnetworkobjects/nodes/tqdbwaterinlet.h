#pragma once
// A water inlet (a storm trough) in its well: a rectangle like a chamber's
// that can be shifted sideways off the network line, with a grate of bars
// every 0.5 drawing units (a box with the grate at the top in 3D). The
// network draws it; it draws nothing through worldDraw.
#include <cstdint>

#include "tqnetworkobjects/tqdbshaft.h"

class TqDbWaterInlet : public TqDbShaft {
public:
    static constexpr std::int16_t kCurrentVersionInlet = 1;
    // More bars than this are not drawn (sizes read from a drawing could
    // ask for any number).
    static constexpr double kMostInletBars = 1e4;

    // Type 1 (with a grate), offset 0.
    explicit TqDbWaterInlet(TqDbNet* net = nullptr);
    ~TqDbWaterInlet() override;

    // Nothing; true.
    bool worldDraw(ZcGiWorldDraw* draw) override;
    // The shifted rectangle and, for a type other than 0, the bars.
    bool draw2d(ZcGiWorldDraw* draw) const override;
    // The shifted box and the bars at the top.
    bool draw3d(ZcGiWorldDraw* draw) const override;
    // The chamber's rotation and size grips, shifted with the rectangle.
    int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                      ZcGeVector2dArray* directions = nullptr, ZcArray<int>* kinds = nullptr,
                      ZcArray<int>* ids = nullptr) const override;
    int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) override;
    // The well's fields, version 1, the offset, the type.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A version above 1 answers eMakeMeProxy; another than 1 reads neither
    // offset nor type.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    int isNeedExtGripPoint() const override { return 1; }

    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    // The sideways shift in percent of half the width, held within ±100.
    void setOffset(short offset);
    double getOffset() const { return m_offset; }
    int versionTqDbWaterInlet() const { return m_inletVersion; }

private:
    // The shift of the local y: offset percent of half the width.
    double shift() const;
    // The bars of the grate between local points, none when too many.
    void drawBars(ZcGiWorldDraw* draw, const ZcGePoint2d& centre, double z,
                  std::uint16_t colour) const;

    std::int16_t m_inletVersion = kCurrentVersionInlet;
    std::int32_t m_type = 1;
    std::int16_t m_offset = 0;
};

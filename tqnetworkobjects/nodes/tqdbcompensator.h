#pragma once
// A compensator of a heat network: a node with a filed version of its own;
// it draws only the inscription and node scheme, and nothing in virtual
// mode.
#include <cstdint>

#include "tqnetworkobjects/tqdbvertex.h"

class TqDbCompensator : public TqDbVertex {
public:
    static constexpr std::int16_t kCurrentVersionCompensator = 1;

    explicit TqDbCompensator(TqDbNet* net = nullptr);
    ~TqDbCompensator() override;

    bool draw2d(ZcGiWorldDraw* draw) const override;
    bool draw3d(ZcGiWorldDraw* draw) const override;
    // The node's fields, then the version.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The version is read whatever the network's stream version; a newer
    // one answers eMakeMeProxy, since what follows could not be found.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // The node's grips and moves, answering 1.
    int getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes = nullptr,
                      ZcGeVector2dArray* directions = nullptr, ZcArray<int>* kinds = nullptr,
                      ZcArray<int>* ids = nullptr) const override;
    int moveGripPoint(const ZcArray<int>& indices, const ZcGeVector3d& offset) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    virtual int isNeedExtGripPoint() const { return 1; }
    int versionTqDbCompensator() const { return m_compensatorVersion; }

private:
    std::int16_t m_compensatorVersion = kCurrentVersionCompensator;
};

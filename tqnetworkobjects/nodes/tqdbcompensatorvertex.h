#pragma once
// A corner of a compensator loop, carrying the number of its compensator.
#include <cstdint>

#include "tqnetworkobjects/tqdbcornervertex.h"

class TqDbCompensatorVertex : public TqDbCornerVertex {
public:
    static constexpr std::int16_t kCurrentVersionCompensatorVertex = 3;

    explicit TqDbCompensatorVertex(TqDbNet* net = nullptr);
    ~TqDbCompensatorVertex() override;

    // The node's copy, then the compensator number from another
    // compensator vertex. The node copy's answer.
    int copyFrom(TqDbVertex* source) override;
    // The node's fields, version 3 and the number.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The version is always read: 3 reads the number, 2 a bool taken as
    // 0 or 1, older ones nothing; a newer one answers eMakeMeProxy, since
    // what follows could not be found.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;

    int compensatorNumber() const { return m_compensatorNumber; }
    void setCompensatorNumber(int number) { m_compensatorNumber = number; }
    int versionTqDbCompensatorVertex() const { return m_compensatorVertexVersion; }

private:
    std::int16_t m_compensatorVertexVersion = kCurrentVersionCompensatorVertex;
    std::int32_t m_compensatorNumber = -1;
};

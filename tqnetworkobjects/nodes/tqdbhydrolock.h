#pragma once
// A hydraulic lock in its well. It draws nothing through worldDraw; the
// network draws it as a well. Its own version comes first in its stream.
#include <cstdint>

#include "tqnetworkobjects/tqdbshaft.h"

class TqDbHydroLock : public TqDbShaft {
public:
    explicit TqDbHydroLock(TqDbNet* net = nullptr);
    ~TqDbHydroLock() override;

    // Nothing; true.
    bool worldDraw(ZcGiWorldDraw* draw) override;
    // Version 1, then the well's fields.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The version (any is read in the same layout), then the well's fields.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;
    int versionTqDbHydroLock() const { return m_lockVersion; }

private:
    std::int16_t m_lockVersion = 1;
};

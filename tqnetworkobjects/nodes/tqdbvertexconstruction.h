#pragma once
// A construction standing in a network as a well, with a node kind and a
// numbering kind of its own. Its own version follows the well's fields in
// its stream.
#include <cstdint>

#include "tqnetworkobjects/tqdbshaft.h"

class TqDbVertexConstruction : public TqDbShaft {
public:
    // Inscription (3, 0, 0).
    explicit TqDbVertexConstruction(TqDbNet* net = nullptr);
    ~TqDbVertexConstruction() override;

    // The well's fields, then version 1.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // The well's fields, then the version (any is read in the same layout).
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex code) const override;
    TypeVertexNumber typeVertexNumber() const override;

private:
    std::int16_t m_constructionVersion = 1;
};

#pragma once
// A label entity inside a geological section view, placed by a station and
// an elevation of the view (placement kind 11) and drawn by its label style;
// its label type is the style kind of such labels (73).
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabel.h"

class TqDbGeologyViewLabel : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyViewLabel, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeologyViewLabel();
    TqDbGeologyViewLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                         const ZcDbObjectId& labelled);
    ~TqDbGeologyViewLabel() override;

    std::uint8_t type() const;
    void setType(std::uint8_t type);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    std::uint8_t m_type;
};

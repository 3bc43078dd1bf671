#pragma once
// A label inside a geological section view as older drawings kept it: a
// label record of the view's label set placed by a station and an elevation.
// Drawings of the current format keep label entities instead; these records
// are read so that loading a drawing can turn them into such entities.
#include <cstdint>

#include "tqstyles/tqrslabel.h"
#include "zrx/ge/zcgepoint2d.h"

class TqRsGeologySectionViewLabel : public TqRsLabel {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsGeologySectionViewLabel(ZcDbObject* owner = nullptr);
    TqRsGeologySectionViewLabel(const TqRsGeologySectionViewLabel& other);
    TqRsGeologySectionViewLabel& operator=(const TqRsGeologySectionViewLabel& other);
    ~TqRsGeologySectionViewLabel() override;

    // The style kind of the label: 73, the only one; other values are
    // ignored.
    std::uint8_t type() const;
    void setType(std::uint8_t type);
    // (station, elevation) of the label in the view.
    ZcGePoint2d positionSE() const;
    void setPositionSE(const ZcGePoint2d& position);

    // Drawn as any label record, with its view open for reading.
    void drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, ZcDbEntity* entity) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    std::uint8_t m_type;
    ZcGePoint2d m_position;
};

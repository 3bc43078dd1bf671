#pragma once
// A label a user placed at a point of a geological section's cut, naming
// the element found there: the point in the section's (station, elevation)
// frame and a second point a leader may run to.
#include <cstdint>

#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqrslabel.h"
#include "zrx/ge/zcgepoint2d.h"

class TqRsGeologySectionLabel : public TqRsLabel {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsGeologySectionLabel(ZcDbObject* owner = nullptr);
    TqRsGeologySectionLabel(const TqRsGeologySectionLabel& other);
    TqRsGeologySectionLabel& operator=(const TqRsGeologySectionLabel& other);
    ~TqRsGeologySectionLabel() override;

    TqGo::StyleType type() const;
    // Only the point label's type is kept; any other leaves the label as it is.
    void setType(TqGo::StyleType type);
    ZcGePoint2d positionSE() const;
    void setPositionSE(const ZcGePoint2d& position);
    ZcGePoint2d positionSEoffset() const;
    void setPositionSEoffset(const ZcGePoint2d& position);

    void drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, ZcDbEntity* entity) override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    TqGo::StyleType m_type = TqGo::kSectionViewLabelPoint;
    ZcGePoint2d m_positionSE;
    ZcGePoint2d m_positionSEoffset;
};

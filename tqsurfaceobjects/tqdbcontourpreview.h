#pragma once
// The contour preview of the surface module: an entity without data of its
// own that draws whatever contour segments the objects module's preview list
// holds at the moment, in the module-wide preview colour. Who fills the list
// and when previews come and go is the business of outside commands.
#include <cstdint>

#include "tqobjects/tqdbentity.h"
#include "zrx/db/zdbcurve.h"

class TqDbContourPreview : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbContourPreview, TqBsAppNameChange);

    // Nothing of the class is filed; the number is kept for its record's sake.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbContourPreview();
    ~TqDbContourPreview() override;

    bool isPlanar() const override;
    // Not applicable (status 2); the outputs are left as they were.
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
};

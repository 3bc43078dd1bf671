// Setters that refuse a value. Built with one TQ_DROP_ macro, the unit drops
// that setter's status and must not compile; built with none, it reads every
// status and must compile (otherwise the failures prove nothing).
#include <cstdint>

#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqrsgeologyboreholeelement.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "tqtopoplanobjects/tqdbslope2dsettings.h"

int statusesRead(TqRsGeologyBoreholeElement& layer, TqDbGeologySectionView& view,
                 TqDbBuilding& building) {
    int refused = 0;
    std::uint8_t field = 0;
#if defined(TQ_DROP_LAYER_POWER)
    layer.setPower(2.0);
#elif defined(TQ_DROP_SECTION_VIEW_SCALE)
    view.setScale(1.0, 10.0);
#elif defined(TQ_DROP_BUILDING_POINT)
    building.setPointAt(0, ZcGePoint2d(1.0, 2.0));
#elif defined(TQ_DROP_SLOPE_ENUMERATION)
    TqDbSlope2dSettings::setEnumeration(field, 1, 2);
#else
    if (layer.setPower(2.0) != Zcad::eOk) ++refused;
    if (!view.setScale(1.0, 10.0)) ++refused;
    if (building.setPointAt(0, ZcGePoint2d(1.0, 2.0)) != Zcad::eOk) ++refused;
    if (TqDbSlope2dSettings::setEnumeration(field, 1, 2) != Zcad::eOk) ++refused;
#endif
    return refused + field;
}

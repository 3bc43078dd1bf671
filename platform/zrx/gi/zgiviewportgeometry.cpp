/*
 * Registers the viewport geometry as a runtime class under the general geometry class.
 */
#include "zrx/gi/zgiviewportgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiViewportGeometry, L"AcGiViewportGeometry", L"AcGiGeometry", 0, 0, 0,
                         nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiViewportGeometry);

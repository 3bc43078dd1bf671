/*
 * Registers the world geometry as a runtime class under the general geometry class.
 */
#include "zrx/gi/zgiworldgeometry.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiWorldGeometry, L"AcGiWorldGeometry", L"AcGiGeometry", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiWorldGeometry);

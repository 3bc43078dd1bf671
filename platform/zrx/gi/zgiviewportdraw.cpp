/*
 * Registers the viewport drawing context as a runtime class under AcGiCommonDraw.
 */
#include "zrx/gi/zgiviewportdraw.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiViewportDraw, L"AcGiViewportDraw", L"AcGiCommonDraw", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiViewportDraw);

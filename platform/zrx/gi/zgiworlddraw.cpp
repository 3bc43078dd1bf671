/*
 * Registers the world drawing context as a runtime class under AcGiCommonDraw.
 */
#include "zrx/gi/zgiworlddraw.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiWorldDraw, L"AcGiWorldDraw", L"AcGiCommonDraw", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiWorldDraw);

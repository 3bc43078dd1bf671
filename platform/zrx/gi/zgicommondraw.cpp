/*
 * Defines ZcGiCommonDraw's runtime class members through macros and registers the class.
 */
#include "zrx/gi/zgicommondraw.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiCommonDraw, L"AcGiCommonDraw", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiCommonDraw);

/*
 * Defines ZcGiContext's runtime class members through macros and registers the class.
 */
#include "zrx/gi/zgicontext.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiContext, L"AcGiContext", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiContext);

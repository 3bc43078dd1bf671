/*
 * Registers the viewport interface as a runtime class under the base object class.
 */
#include "zrx/gi/zgiviewport.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiViewport, L"AcGiViewport", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiViewport);

/*
 * Registers the reactor base class with the runtime, without a factory.
 */
#include "zrx/db/zdbobjectreactor.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbObjectReactor, L"AcDbObjectReactor", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbObjectReactor);

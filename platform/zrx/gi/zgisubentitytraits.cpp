/*
 * Registers the traits interface as a runtime class under the base object class.
 */
#include "zrx/gi/zgisubentitytraits.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcGiSubEntityTraits, L"AcGiSubEntityTraits", L"AcRxObject", 0, 0, 0,
                         nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcGiSubEntityTraits);

/*
 * Registers the reactor class and passes a veto on to the document manager, which judges whether
 * it counts.
 */
#include "zrx/ap/zapdocmanagerreactor.h"

#include "zrx/ap/zapdocmanager.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcApDocManagerReactor, L"AcApDocManagerReactor", L"AcRxObject", 0, 0, 0,
                         nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcApDocManagerReactor);

Zcad::ErrorStatus ZcApDocManagerReactor::veto() {
    return zcDocManagerPtr()->vetoLockChange();
}

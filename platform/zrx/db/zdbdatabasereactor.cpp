/*
 * Registers the reactor's runtime class, giving no maker function for it.
 */
#include "zrx/db/zdbdatabasereactor.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbDatabaseReactor, L"AcDbDatabaseReactor", L"AcRxObject", 0, 0, 0,
                         nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbDatabaseReactor);

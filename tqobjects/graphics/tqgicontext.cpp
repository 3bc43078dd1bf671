/*
 * Looks up the host's working database anew on each call.
 */
#include "tqobjects/tqgicontext.h"

#include "zrx/db/zdbhostapplicationservices.h"

ZcDbDatabase* TqGiContext::database() const {
    return zcdbHostApplicationServices()->workingDatabase();
}

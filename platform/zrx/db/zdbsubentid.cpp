/*
 * The one definition of the shared null sub-entity id, default-constructed.
 */
#include "zrx/db/zdbsubentid.h"

const ZcDbSubentId kNullSubentId;

#pragma once
// Stored links that are handed out only while they still name what they
// should.
#include "zrx/db/zdbobjectid.h"

namespace tqag {

// The id while it is null or opens for read as a styled entity (a profile,
// a view); the null id otherwise (erased, missing, another kind).
ZcDbObjectId styledEntityOrNull(const ZcDbObjectId& id);

}  // namespace tqag

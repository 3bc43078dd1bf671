#pragma once
// Stored links that are handed out only while they still name what they
// should.
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobjectid.h"

namespace tqag {

// The id while it is null or opens for read as a styled entity (a profile,
// a view); the null id otherwise (erased, missing, another kind).
ZcDbObjectId styledEntityOrNull(const ZcDbObjectId& id);
// The id while it is null, opens for read as an alignment, or names an
// object open for write or notify (it is there, only busy now); the null id
// otherwise.
ZcDbObjectId alignmentOrNull(const ZcDbObjectId& id);
// Appends the ids of the current drawing's entities of one DXF name, in
// selection order; nothing when none is selected.
void entityIdsByDxfName(const wchar_t* dxfName, ZcDbObjectIdArray& ids);

}  // namespace tqag

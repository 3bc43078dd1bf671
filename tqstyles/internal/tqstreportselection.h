#pragma once
// The drawing-wide selection of report tables and data sources: every entity
// of the accepted kinds on the layers, then the chosen objects of an
// accepted kind not yet selected.
#include "tqobjects/tqstentitytype.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/rx/zcarray.h"

namespace tqstyles {

void selectReportEntities(const ZcArray<TqSt::EntityType>& types, const ZcArray<CString>& layers,
                          const ZcDbObjectIdArray& chosen, ZcDbObjectIdArray& selected);

}  // namespace tqstyles

#include "tqagobjectids.h"

#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbopen.h"

namespace tqag {

ZcDbObjectId styledEntityOrNull(const ZcDbObjectId& id) {
    if (id.isNull()) return id;
    TqDbStyleEntity* entity = nullptr;
    if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    entity->close();
    return id;
}

}  // namespace tqag

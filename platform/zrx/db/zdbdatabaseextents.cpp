/*
 * Works out a drawing's extents afresh on each call by walking the model space block and joining
 * the boxes of its entities. Nothing is kept between calls, so asking for both corners makes the
 * walk twice.
 */
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The host's extents of a drawing without geometry.
constexpr double kEmptyExtents = 1e20;

ZcDbExtents modelExtents(const ZcDbDatabase* db) {
    ZcDbExtents all;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return all;
    ZcDbBlockTableRecordIterator* it = nullptr;
    if (ms->newIterator(it) != Zcad::eOk || !it) return all;
    for (; !it->done(); it->step()) {
        ZcDbObjectId id;
        it->getEntityId(id);
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
        ZcDbExtents ext;
        // An entity that does not open or has no valid box is passed over, and the rest still
        // count.
        if (e.openStatus() == Zcad::eOk && e->getGeomExtents(ext) == Zcad::eOk && ext.isValid())
            all.addExt(ext);
    }
    delete it;
    return all;
}

}  // namespace

ZcGePoint3d ZcDbDatabase::extmin() const {
    const ZcDbExtents e = modelExtents(this);
    // Without geometry the minimum is +1e20 and extmax gives -1e20: a minimum above its maximum
    // marks the empty box.
    return e.isValid() ? e.minPoint() : ZcGePoint3d(kEmptyExtents, kEmptyExtents, kEmptyExtents);
}

ZcGePoint3d ZcDbDatabase::extmax() const {
    const ZcDbExtents e = modelExtents(this);
    return e.isValid() ? e.maxPoint() : ZcGePoint3d(-kEmptyExtents, -kEmptyExtents, -kEmptyExtents);
}

/*
 * Picks the style entry and owner a corridor record draws with, boxes point lists, and files the
 * head that corridor records have in common. The head's writer and reader are a pair: both go
 * through version, number, name and description in that order, so a change to one has to be made
 * in the other.
 */
#include "tqagcorridorkit.h"

#include "tqagfiling.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagobjectmanager.h"
#include "tqalignmentobjects/tqdbcorridorstyleset.h"
#include "tqalignmentobjects/tqrscorridorregion.h"
#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbextents.h"

namespace tqag {

const TqRsCorridorStyleSetCode* corridorDrawEntry(const TqRsCorridorRegion* region,
                                                  const CString& code, bool surface) {
    if (!region) return nullptr;
    const TqDbCorridorStyleSet& set = region->styleSet();
    const TqRsCorridorStyleSetCode* entry = surface ? set.surfaceAt(code) : set.polylineAt(code);
    if (entry) return entry;
    return surface ? set.surfaceCodeNoCodes() : set.polylineCodeNoCodes();
}

ZcDbEntity* corridorDrawOwner(const TqRsObject& record) {
    return ZcDbEntity::cast(record.ownerDbObject());
}

Zcad::ErrorStatus corridorPointsExtents(const ZcGePoint3dArray& points, ZcDbExtents& extents) {
    if (points.isEmpty()) return Zcad::eInvalidExtents;
    // The points are gathered in a fresh box, so whatever the caller's extents held before does
    // not widen the result.
    ZcDbExtents box;
    for (int i = 0; i < points.length(); ++i) box.addPoint(points[i]);
    return extents.set(box.minPoint(), box.maxPoint());
}

void updateCorridors(ZcDbDatabase* database) {
    if (TqAgObjectManager* manager = tqagObjectManager())
        manager->updateObjects(TqAg::kObjectCorridor, database);
}

void writeCorridorHead(ZcDbDwgFiler* filer, std::uint32_t version, const CorridorRecordHead& head) {
    filer->writeUInt32(version);
    filer->writeInt32(head.number);
    filer->writeString(head.name.GetString());
    filer->writeString(head.description.GetString());
}

Zcad::ErrorStatus readCorridorHead(ZcDbDwgFiler* filer, std::uint32_t current,
                                   CorridorRecordHead& head) {
    std::uint32_t version = 0;
    // A failed version check returns before head is touched, so the caller keeps its defaults.
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, current);
    if (es != Zcad::eOk) return es;
    if ((es = filer->readInt32(&head.number)) != Zcad::eOk) return es;
    head.name = readText(filer);
    head.description = readText(filer);
    // readText drops the result of its read, so a failed string shows up only in the filer's
    // status.
    return filer->filerStatus();
}

}  // namespace tqag

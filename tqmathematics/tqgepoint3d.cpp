/*
 * Files a spatial point through one call for storing and loading.
 */
#include "tqmathematics/tqgepoint3d.h"

#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGePoint3d, CObject, tqmath::kRecordSchema)

void TqGePoint3d::Serialize(CArchive& ar) {
    tqmath::serializeFields(ar, x, y, z);
}

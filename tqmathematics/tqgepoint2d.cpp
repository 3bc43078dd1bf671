/*
 * Files a plan point through one call for both directions.
 */
#include "tqmathematics/tqgepoint2d.h"

#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGePoint2d, CObject, tqmath::kRecordSchema)

void TqGePoint2d::Serialize(CArchive& ar) {
    tqmath::serializeFields(ar, x, y);
}

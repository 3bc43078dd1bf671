/*
 * Files a segment as two nested points, start before end.
 */
#include "tqmathematics/tqgeline3d.h"

#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGeLine3d, CObject, tqmath::kRecordSchema)

void TqGeLine3d::Serialize(CArchive& ar) {
    m_start.Serialize(ar);
    m_end.Serialize(ar);
}

/*
 * Moves an arc to or from an archive, centre first, then three doubles.
 */
#include "tqmathematics/tqgearc3d.h"

#include "tqmathematics/tqgerecords.h"

TQ_IMPLEMENT_SERIAL(TqGeArc3d, CObject, tqmath::kRecordSchema)

void TqGeArc3d::Serialize(CArchive& ar) {
    m_center.Serialize(ar);
    tqmath::serializeFields(ar, m_radius, m_startAngle, m_endAngle);
}

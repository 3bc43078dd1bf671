/*
 * Registers the extended data class and keeps its ordered list of borehole ids beside a
 * recalculation mark. The two are independent: changing the list leaves the mark as it is, so the
 * caller sets it.
 */
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"

#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyExtendedData, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYEXTENDEDDATA",
                     {TqGo::kModuleName, L"Геологические данные", TqGo::kFillerTabsBlank})

TqDbGeologyExtendedData::TqDbGeologyExtendedData() = default;

TqDbGeologyExtendedData::~TqDbGeologyExtendedData() = default;

int TqDbGeologyExtendedData::boreholeCount() const {
    assertReadEnabled();
    return m_boreholes.length();
}

// Duplicates are not filtered: an id appended twice stands twice, and boreholeFind gives its first
// place.
void TqDbGeologyExtendedData::boreholeAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_boreholes.append(id);
}

void TqDbGeologyExtendedData::boreholeAppend(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    m_boreholes.append(ids);
}

int TqDbGeologyExtendedData::boreholeFind(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return m_boreholes.find(id);
}

// The read check is made inside boreholeFind.
bool TqDbGeologyExtendedData::boreholeContains(const ZcDbObjectId& id) const {
    return boreholeFind(id) != -1;
}

ZcDbObjectId TqDbGeologyExtendedData::boreholeId(int index) const {
    assertReadEnabled();
    return m_boreholes[index];
}

void TqDbGeologyExtendedData::boreholeRemoveAt(int index) {
    assertWriteEnabled();
    // Later ids move down by one, so a loop that removes by index should run from the end.
    if (index >= 0 && index < m_boreholes.length()) m_boreholes.removeAt(index);
}

bool TqDbGeologyExtendedData::isNeedRecalculateSection() const {
    assertReadEnabled();
    return m_needRecalculate;
}

void TqDbGeologyExtendedData::setIsNeedRecalculateSection(bool need) {
    assertWriteEnabled();
    m_needRecalculate = need;
}

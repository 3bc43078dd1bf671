// The descriptions of the points of intersection: the user's own texts or
// texts made from the format string with a running counter and the PI's
// station, and the upkeep of the list (tied to the PIs by their
// coordinates) when the number of PIs changes.
#include <memory>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecontext.h"

namespace {
const wchar_t* const kDescriptionGenerated = L"%def%";
const wchar_t* const kDescriptionCounter = L"Следующий счетчик";
const wchar_t* const kDescriptionStation = L"Пикет";
constexpr int kDescriptionIntegerValue = 0;
constexpr int kDescriptionStationValue = 11;
}  // namespace

TqDbAlignment::LayoutData TqDbAlignment::layout_data;

CString TqDbAlignment::descriptionPI(int index) const {
    assertReadEnabled();
    const int n = m_descriptionPI.length();
    if (index < 0 || index >= n) return CString();
    if (index == 0) return m_descriptionPIStart;
    if (index == n - 1) return m_descriptionPIEnd;
    if (m_descriptionPI[index] != kDescriptionGenerated) return m_descriptionPI[index];
    return formatPIDescription(index);
}

ZcGePoint2d TqDbAlignment::descriptionPICoordinate(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_coordinatesPI.length()) return ZcGePoint2d(-1e20, -1e20);
    return m_coordinatesPI[index];
}

void TqDbAlignment::setDescriptionPI(int index, const CString& text) {
    assertWriteEnabled();
    const int n = m_descriptionPI.length();
    if (index < 0 || index >= n) return;
    if (index == 0)
        m_descriptionPIStart = text;
    else if (index == n - 1)
        m_descriptionPIEnd = text;
    else
        m_descriptionPI[index] = text;
}

void TqDbAlignment::removeDescriptionPI(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_descriptionPI.length()) return;
    m_descriptionPI[index] = kDescriptionGenerated;
}

bool TqDbAlignment::isDescriptionPIChanged(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_descriptionPI.length()) return false;
    return m_descriptionPI[index] != kDescriptionGenerated;
}

void TqDbAlignment::updatePICoordinates() {
    assertWriteEnabled();
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    m_plan.getTangentIntersectionPoints(records, 0, 1, 0);
    if (records.length() != m_descriptionPI.length()) return;
    m_coordinatesPI.setLogicalLength(0);
    for (const TqRsAlignmentPlan::PIInfo& r : records) m_coordinatesPI.append(r.piPoint);
}

void TqDbAlignment::updateInfoPI(bool eraseLabels) {
    assertWriteEnabled();
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    m_plan.getTangentIntersectionPoints(records, 0, 1, 0);
    if (records.length() == m_descriptionPI.length()) {
        updatePICoordinates();
        return;
    }
    ZcArray<CString> descriptions;
    ZcGePoint2dArray coordinates;
    for (const TqRsAlignmentPlan::PIInfo& r : records) {
        coordinates.append(r.piPoint);
        CString text;
        descriptions.append(findPIDescription(r.piPoint, text, 1) ? text
                                                                  : CString(kDescriptionGenerated));
    }
    m_descriptionPI = descriptions;
    m_coordinatesPI = coordinates;
    if (eraseLabels) erasePILabels();
}

void TqDbAlignment::erasePILabels() {
    // The PI labels stand on PIs that may have moved or gone. The alignment
    // erases them itself, so they leave its list here and not in their erase.
    int i = 0;
    while (i < m_labelSet.labelCount()) {
        TqDbAlignmentLabel* label = nullptr;
        if (zcdbOpenObject(label, m_labelSet.labelAt(i), ZcDb::kForWrite) != Zcad::eOk || !label) {
            m_labelSet.labelRemoveAt(i);
            continue;
        }
        if (label->type() != TqAg::kStyleLabelPI) {
            label->close();
            ++i;
            continue;
        }
        label->setEraseByOwner(true);
        label->erase();
        label->setEraseByOwner(false);
        label->close();
        m_labelSet.labelRemoveAt(i);
    }
}

int TqDbAlignment::findPIDescription(const ZcGePoint2d& point, CString& text, int remove) {
    for (int i = 0; i < m_coordinatesPI.length(); ++i) {
        if (!m_coordinatesPI[i].isEqualTo(point, ZcGeContext::gTol)) continue;
        // An old list shorter than its coordinates has no text here.
        text = i < m_descriptionPI.length() ? m_descriptionPI[i] : CString(kDescriptionGenerated);
        if (remove) {
            m_coordinatesPI.removeAt(i);
            if (i < m_descriptionPI.length()) m_descriptionPI.removeAt(i);
        }
        return 1;
    }
    return 0;
}

void TqDbAlignment::connectToPIDescriptionData(TqStFeatureData& data) {
    data.removeAll();
    data.setFeatureGetValueFunc(&TqDbAlignment::layout_FeatureGetValue);
    data.valueAppend(tqstDefaultValue(kDescriptionIntegerValue, kDescriptionCounter), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(kDescriptionStationValue, kDescriptionStation), 1, 0, 0);
}

CString TqDbAlignment::formatPIDescription(int index) const {
    TqStFeatureData data;
    connectToPIDescriptionData(data);
    const ZcGePoint2d at =
        index < m_coordinatesPI.length() ? m_coordinatesPI[index] : ZcGePoint2d(-1e20, -1e20);
    layout_data.station = m_plan.stationOffset(at).x;
    if (m_skipPIRedefinedDescIndexing) {
        int counter = 1;
        for (int i = 1; i < index; ++i)
            if (m_descriptionPI[i] == kDescriptionGenerated) ++counter;
        layout_data.counter = counter;
    } else {
        layout_data.counter = index;
    }
    return tqstContentToDisplay(m_descriptionPIFormatString, &data);
}

int TqDbAlignment::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                          const TqStValue* /*format*/) {
    if (key == kDescriptionCounter)
        value = COleVariant(static_cast<int>(layout_data.counter));
    else if (key == kDescriptionStation)
        value = COleVariant(layout_data.station);
    return 1;
}

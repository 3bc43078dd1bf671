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
// An entry holding this mark has no text of its own: descriptionPI makes one from the format
// string each time it is asked.
const wchar_t* const kDescriptionGenerated = L"%def%";
// These two names are keys. The values are registered under them and layout_FeatureGetValue
// compares against them, so both places must use the same constants.
const wchar_t* const kDescriptionCounter = L"Следующий счетчик";
const wchar_t* const kDescriptionStation = L"Пикет";
constexpr int kDescriptionIntegerValue = 0;
constexpr int kDescriptionStationValue = 11;
// The description of the first coordinate equal to the point; with
// `remove` the entry leaves both lists.
bool takePIDescription(ZcGePoint2dArray& points, ZcArray<CString>& texts, const ZcGePoint2d& point,
                       CString& text, bool remove) {
    // The search stops at the first match, so removing an entry inside the loop cannot upset the
    // index.
    for (int i = 0; i < points.length(); ++i) {
        if (!points[i].isEqualTo(point, ZcGeContext::gTol)) continue;
        // An old list shorter than its coordinates has no text here.
        text = i < texts.length() ? texts[i] : CString(kDescriptionGenerated);
        // Taking the entry out lets two PIs at the same place receive two different old texts, in
        // list order, instead of sharing one.
        if (remove) {
            points.removeAt(i);
            if (i < texts.length()) texts.removeAt(i);
        }
        return true;
    }
    return false;
}

}  // namespace

// Shared by all alignments, because the value callback gets no object to read from.
// formatPIDescription fills it just before each conversion, and its contents mean nothing after
// that.
TqDbAlignment::LayoutData TqDbAlignment::layout_data;

// The texts of the two plan ends live in members of their own; the first and last list entries
// only hold their places. Entries in between give the user's text, or a generated one if they hold
// the mark. An index out of range gives an empty string.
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
    // A point this far away stands for "no such PI"; formatPIDescription uses the same one.
    if (index < 0 || index >= m_coordinatesPI.length()) return ZcGePoint2d(-1e20, -1e20);
    return m_coordinatesPI[index];
}

// Writes to the same places that descriptionPI reads from: the end texts for the first and last
// index, the list for the rest.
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

// Refreshes the coordinates after PIs have moved without changing in number. If the number
// differs, the old coordinates must stay as they are, since descriptionsInStep needs them to find
// which text belongs to which PI.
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
    // The results go to local lists first. descriptionsInStep empties its outputs while it still
    // has to read the old members, so passing the members themselves would lose the old
    // coordinates.
    ZcArray<CString> descriptions;
    ZcGePoint2dArray coordinates;
    const bool rebuilt = descriptionsInStep(descriptions, coordinates);
    m_descriptionPI = descriptions;
    m_coordinatesPI = coordinates;
    // PI labels go only when the number of PIs has changed; a mere move keeps them.
    if (rebuilt && eraseLabels) erasePILabels();
}

// Makes the lists that fit the present plan without touching the members, and returns true if the
// texts had to be rebuilt. With an equal count the texts stay by position, even if PIs moved.
// Otherwise each PI looks for its old text by coordinates: if the second of four PIs goes, the
// third still finds its text and takes it to index 1, while a new PI gets the generated mark.
bool TqDbAlignment::descriptionsInStep(ZcArray<CString>& descriptions,
                                       ZcGePoint2dArray& coordinates) const {
    ZcArray<TqRsAlignmentPlan::PIInfo> records;
    m_plan.getTangentIntersectionPoints(records, 0, 1, 0);
    coordinates.setLogicalLength(0);
    for (const TqRsAlignmentPlan::PIInfo& r : records) coordinates.append(r.piPoint);
    if (records.length() == m_descriptionPI.length()) {
        descriptions = m_descriptionPI;
        return false;
    }
    // Each old entry serves one PI at most.
    ZcArray<CString> oldTexts = m_descriptionPI;
    // Working copies, since every match is removed from them.
    ZcGePoint2dArray oldPoints = m_coordinatesPI;
    descriptions.setLogicalLength(0);
    for (const TqRsAlignmentPlan::PIInfo& r : records) {
        CString text;
        descriptions.append(takePIDescription(oldPoints, oldTexts, r.piPoint, text, true)
                                ? text
                                : CString(kDescriptionGenerated));
    }
    return true;
}

void TqDbAlignment::erasePILabels() {
    // The PI labels stand on PIs that may have moved or gone. The alignment
    // erases them itself, so they leave its list here and not in their erase.
    int i = 0;
    // The index moves on only past labels that stay. After a removal the next label has slid into
    // position i.
    while (i < m_labelSet.labelCount()) {
        TqDbAlignmentLabel* label = nullptr;
        // An id that no longer opens is dropped from the list as well, or the loop would meet it
        // again for ever.
        if (zcdbOpenObject(label, m_labelSet.labelAt(i), ZcDb::kForWrite) != Zcad::eOk || !label) {
            m_labelSet.labelRemoveAt(i);
            continue;
        }
        if (label->type() != TqAg::kStyleLabelPI) {
            label->close();
            ++i;
            continue;
        }
        // The mark is set only around the erase, so that the label can tell this erase from one
        // made by the user.
        label->setEraseByOwner(true);
        label->erase();
        label->setEraseByOwner(false);
        label->close();
        m_labelSet.labelRemoveAt(i);
    }
}

int TqDbAlignment::findPIDescription(const ZcGePoint2d& point, CString& text, int remove) {
    return takePIDescription(m_coordinatesPI, m_descriptionPI, point, text, remove != 0) ? 1 : 0;
}

void TqDbAlignment::connectToPIDescriptionData(TqStFeatureData& data) {
    data.removeAll();
    data.setFeatureGetValueFunc(&TqDbAlignment::layout_FeatureGetValue);
    data.valueAppend(tqstDefaultValue(kDescriptionIntegerValue, kDescriptionCounter), 1, 0, 0);
    data.valueAppend(tqstDefaultValue(kDescriptionStationValue, kDescriptionStation), 1, 0, 0);
}

// Puts the PI's station and counter into layout_data, then converts the format string, whose
// values are read through layout_FeatureGetValue. The order matters: both values must be in place
// before the conversion.
CString TqDbAlignment::formatPIDescription(int index) const {
    TqStFeatureData data;
    connectToPIDescriptionData(data);
    const ZcGePoint2d at =
        index < m_coordinatesPI.length() ? m_coordinatesPI[index] : ZcGePoint2d(-1e20, -1e20);
    layout_data.station = m_plan.stationOffset(at).x;
    // With this switch on, PIs that have their own text use up no number. For index 4 with a user
    // text at 2, entries 1 and 3 are counted and the counter is 3; with the switch off it is 4.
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

// An unknown key leaves the value as it was, and the return is 1 all the same.
int TqDbAlignment::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                          const TqStValue* /*format*/) {
    if (key == kDescriptionCounter)
        value = COleVariant(static_cast<int>(layout_data.counter));
    else if (key == kDescriptionStation)
        value = COleVariant(layout_data.station);
    return 1;
}

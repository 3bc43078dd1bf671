/*
 * Keeps the labels of a section view in two lists: ids of label entities, and records read from
 * version 1 drawings. The connect methods give a label style its values, locations and callbacks,
 * and the callbacks answer from the static layout_data, which must hold both a view and a label
 * before they return anything. Reading a drawing fills one list or the other depending on the
 * version, while writing files the ids alone.
 */
#include "tqsectionobjects/tqrssectionviewlabelset.h"

#include "../internal/tqscviewlabelfeatures.h"

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutentities.h"

TqRsSectionViewLabelSet::LayoutData TqRsSectionViewLabelSet::layout_data;

namespace {

// Copies a record's fields into the plain structure that the tqsc helpers for values and
// directions work on.
tqsc::ViewLabelPoints svsPoints(const TqRsSectionViewLabel& label) {
    tqsc::ViewLabelPoints points;
    points.type = label.type();
    points.point = label.positionOE();
    points.start = label.startOE();
    points.end = label.endOE();
    points.section1 = label.sectionCode1();
    points.section2 = label.sectionCode2();
    return points;
}

}  // namespace

TqRsSectionViewLabelSet::TqRsSectionViewLabelSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSectionViewLabelSet::TqRsSectionViewLabelSet(const TqRsSectionViewLabelSet& other)
    : TqRsObject(other) {
    *this = other;
}

// Takes over the ids only, so both sets then refer to the same label entities. The old records
// this set held are dropped, and those of the other set are not copied.
TqRsSectionViewLabelSet& TqRsSectionViewLabelSet::operator=(const TqRsSectionViewLabelSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    removeAll();
    m_labels = other.m_labels;
    return *this;
}

TqRsSectionViewLabelSet::~TqRsSectionViewLabelSet() {
    removeAll();
}

// The old records answer to the same owner as the set, so a change of owner is passed on to them.
void TqRsSectionViewLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_oldLabels.setOwner(owner);
}

int TqRsSectionViewLabelSet::count() const {
    assertReadEnabled();
    return m_labels.length();
}

// An index out of range gives the null id.
ZcDbObjectId TqRsSectionViewLabelSet::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_labels.length() ? m_labels[index] : ZcDbObjectId::kNull;
}

void TqRsSectionViewLabelSet::append(const ZcDbObjectId& labelId) {
    assertWriteEnabled();
    m_labels.append(labelId);
}

// Only forgets the id; the label entity stays in the drawing. Write access is asserted once the id
// is found, so asking for an unknown id changes nothing.
void TqRsSectionViewLabelSet::remove(const ZcDbObjectId& labelId) {
    assertReadEnabled();
    int index = -1;
    if (!m_labels.find(labelId, index)) return;
    assertWriteEnabled();
    m_labels.removeAt(index);
}

// Unlike remove, this erases the label entity too. The erase comes first because it needs the id
// that the next step takes out of the list.
void TqRsSectionViewLabelSet::removeAt(int index) {
    assertReadEnabled();
    if (index < 0 || index >= m_labels.length()) return;
    assertWriteEnabled();
    tqdbEraseEntity(m_labels[index]);
    m_labels.removeAt(index);
}

ZcDbObjectIdArray TqRsSectionViewLabelSet::getLabelsArray() const {
    assertReadEnabled();
    return m_labels;
}

TqDbSectionView* TqRsSectionViewLabelSet::ownerView() const {
    return TqDbSectionView::cast(ownerDbObject());
}

// Draws nothing itself; it records the owner view so that the callbacks can convert a label's
// points to the drawing.
void TqRsSectionViewLabelSet::generateLabels(ZcGiWorldDraw*, const ZcArray<int>*) const {
    assertReadEnabled();
    layout_data.view = ownerView();
}

// Clears the earlier feature data first, so connecting a style twice does not double its entries.
// The grade variant below differs only in the label type that selects the values and locations.
void TqRsSectionViewLabelSet::connectToLabelStyleOffsetElevation(TqDbLabelStyle* style) {
    if (!style) return;
    TqStFeatureData& data = style->layout().featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    tqsc::appendViewLabelValues(data, TqRsSectionViewLabel::kTypeOffsetElevation);
    tqsc::appendViewLabelLocations(data, TqRsSectionViewLabel::kTypeOffsetElevation, false);
}

void TqRsSectionViewLabelSet::connectToLabelStyleGrade(TqDbLabelStyle* style) {
    if (!style) return;
    TqStFeatureData& data = style->layout().featureData();
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    tqsc::appendViewLabelValues(data, TqRsSectionViewLabel::kTypeGrade);
    tqsc::appendViewLabelLocations(data, TqRsSectionViewLabel::kTypeGrade, false);
}

void TqRsSectionViewLabelSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

int TqRsSectionViewLabelSet::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                       const TqRsLabelEntity*) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    const TqRsSectionViewLabel& label = *c.label;
    // 60 is the label's own point, and 62, 63 and 64 are the start, middle and end of a grade
    // label. 65 and 66 look up the first and the second section at the label's offset, and can
    // fail where the others cannot, hence the test of the helper's result.
    switch (number) {
        case 60:
            point = tqsc::viewLabelDrawingPoint(c.view, label.positionOE());
            return 1;
        case 62:
            point = tqsc::viewLabelDrawingPoint(c.view, label.startOE());
            return 1;
        case 63:
            point = tqsc::viewLabelDrawingPoint(c.view, label.middleOE());
            return 1;
        case 64:
            point = tqsc::viewLabelDrawingPoint(c.view, label.endOE());
            return 1;
        case 65:
        case 66:
            return tqsc::viewLabelSectionLocation(
                       c.view, number == 65 ? label.sectionCode1() : label.sectionCode2(),
                       label.positionOE().x, point)
                       ? 1
                       : 0;
        default:
            return 0;
    }
}

int TqRsSectionViewLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                    const TqStValue*) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    return tqsc::viewLabelValue(svsPoints(*c.label), c.view, name, value);
}

int TqRsSectionViewLabelSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    return tqsc::viewLabelDirection(svsPoints(*c.label), c.view, direction);
}

// Empties both lists without erasing any label entity, which is why the destructor, assignment and
// reading can use it freely.
void TqRsSectionViewLabelSet::removeAll() {
    m_oldLabels.clear();
    m_labels.setLogicalLength(0);
}

// Takes a record allocated by the caller, as dwgInFields does, and gives it the set's owner before
// storing it. A null record is ignored.
void TqRsSectionViewLabelSet::append(TqRsSectionViewLabel* record) {
    if (!record) return;
    assertWriteEnabled();
    record->setOwnerDbObject(ownerDbObject());
    m_oldLabels.append(record);
}

int TqRsSectionViewLabelSet::countOld() const {
    assertReadEnabled();
    return m_oldLabels.count();
}

TqRsSectionViewLabel* TqRsSectionViewLabelSet::atOld(int index) const {
    assertReadEnabled();
    return m_oldLabels.at(index);
}

void TqRsSectionViewLabelSet::removeAtOld(int index) {
    assertWriteEnabled();
    m_oldLabels.removeAt(index);
}

// Records in m_oldLabels are not written. The id list matches what dwgInFields expects for version
// 2.
Zcad::ErrorStatus TqRsSectionViewLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    tqbsWriteIdList(filer, m_labels);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // The set is emptied only after the version has been read successfully, so a failure there
    // leaves the old contents in place. From here on, a version other than 1 or 2 ends with an
    // empty set.
    removeAll();
    if (version == 2) return tqbsReadIdList(filer, m_labels);
    if (version != 1) return filer->filerStatus();
    // Version 1 held whole records instead of ids. Each one is created without an owner and
    // receives it in append.
    return tqsc::RecordList<TqRsSectionViewLabel>::read(
        filer, [] { return new TqRsSectionViewLabel(nullptr); },
        [&](TqRsSectionViewLabel* record) { append(record); });
}

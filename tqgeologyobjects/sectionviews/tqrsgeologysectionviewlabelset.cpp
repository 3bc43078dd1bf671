/*
 * Keeps two separate lists for a section view: ids of label entities and owned records in the old
 * form. The id list is what gets written; the records come in through version 1 data or the append
 * overload. For label styles the class supplies static callbacks, which have no object to work on
 * and so take the view and the record from the shared layout_data. generateLabels fills in the
 * view there, while the record has to be set by whoever lays out an old label, before the
 * callbacks can give a result.
 */
#include "tqgeologyobjects/tqrsgeologysectionviewlabelset.h"

#include "../internal/tqgoviewlabelfeatures.h"

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdwgfiler.h"

// One instance serves every label set, so its pointers are valid for one layout at a time and must
// not outlive the objects they point to.
TqRsGeologySectionViewLabelSet::LayoutData TqRsGeologySectionViewLabelSet::layout_data;

TqRsGeologySectionViewLabelSet::TqRsGeologySectionViewLabelSet(ZcDbObject* owner)
    : TqRsObject(owner) {}

TqRsGeologySectionViewLabelSet::TqRsGeologySectionViewLabelSet(
    const TqRsGeologySectionViewLabelSet& other)
    : TqRsObject(other), m_labels(other.m_labels) {}

TqRsGeologySectionViewLabelSet& TqRsGeologySectionViewLabelSet::operator=(
    const TqRsGeologySectionViewLabelSet& other) {
    // Without this guard a self-assignment would delete the set's own old records in the next
    // line.
    if (this == &other) return *this;
    m_old.clear();
    m_labels = other.m_labels;
    return *this;
}

TqRsGeologySectionViewLabelSet::~TqRsGeologySectionViewLabelSet() = default;

int TqRsGeologySectionViewLabelSet::count() const {
    assertReadEnabled();
    return m_labels.length();
}

ZcDbObjectId TqRsGeologySectionViewLabelSet::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_labels.length() ? m_labels[index] : ZcDbObjectId::kNull;
}

void TqRsGeologySectionViewLabelSet::append(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_labels.append(id);
}

void TqRsGeologySectionViewLabelSet::remove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    const int index = m_labels.find(id);
    if (index >= 0) m_labels.removeAt(index);
}

// An index outside the list returns before the write check. The entity is erased first because its
// id is read from the list entry that the next line drops.
void TqRsGeologySectionViewLabelSet::removeAt(int index) {
    if (index < 0 || index >= m_labels.length()) return;
    assertWriteEnabled();
    tqdbEraseEntity(m_labels[index]);
    m_labels.removeAt(index);
}

ZcDbObjectIdArray TqRsGeologySectionViewLabelSet::getLabelsArray() const {
    assertReadEnabled();
    return m_labels;
}

// The owner is set before the move, since the local pointer is null afterwards. Records get the
// set's owner, not the set, and setOwnerDbObject keeps them in step when it changes.
void TqRsGeologySectionViewLabelSet::append(std::unique_ptr<TqRsGeologySectionViewLabel> record) {
    if (!record) return;
    assertWriteEnabled();
    record->setOwnerDbObject(ownerDbObject());
    m_old.push_back(std::move(record));
}

int TqRsGeologySectionViewLabelSet::countOld() const {
    assertReadEnabled();
    return static_cast<int>(m_old.size());
}

TqRsGeologySectionViewLabel* TqRsGeologySectionViewLabelSet::atOld(int index) const {
    assertReadEnabled();
    return index >= 0 && index < countOld() ? m_old[index].get() : nullptr;
}

void TqRsGeologySectionViewLabelSet::removeAtOld(int index) {
    if (index < 0 || index >= static_cast<int>(m_old.size())) return;
    assertWriteEnabled();
    m_old.erase(m_old.begin() + index);
}

void TqRsGeologySectionViewLabelSet::removeAll() {
    assertWriteEnabled();
    m_old.clear();
    m_labels.setLogicalLength(0);
}

void TqRsGeologySectionViewLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (auto& record : m_old) record->setOwnerDbObject(owner);
}

TqDbGeologySectionView* TqRsGeologySectionViewLabelSet::ownerView() const {
    return TqDbGeologySectionView::cast(ownerDbObject());
}

// Const for the set, yet it changes the shared layout data. An owner that is not a section view
// stores null, and the label pointer stays as it was.
void TqRsGeologySectionViewLabelSet::generateLabels(ZcGiWorldDraw*, ZcArray<int>*) const {
    assertReadEnabled();
    layout_data.ownerView = ownerView();
}

// The features are added to the style's data before the three callbacks that answer for them are
// set.
void TqRsGeologySectionViewLabelSet::connectToLabelStylePoint(TqDbLabelStyle* style) {
    if (!style) return;
    TqStFeatureData& data = style->featureData();
    tqgo::appendViewLabelFeatures(data);
    data.setFeatureGetLocationFunc(&TqRsGeologySectionViewLabelSet::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&TqRsGeologySectionViewLabelSet::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&TqRsGeologySectionViewLabelSet::layout_FeatureGetDirection);
}

void TqRsGeologySectionViewLabelSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

int TqRsGeologySectionViewLabelSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                           const TqStValue* format) {
    const LayoutData& d = layout_data;
    // Returns 1 here too, with value untouched, so the return code does not tell whether a value
    // was found.
    if (!d.label || d.label->type() != TqGo::kSectionViewLabelPoint) return 1;
    tqgo::viewLabelValue(d.ownerView, d.label->positionSE(), name, value, format);
    return 1;
}

int TqRsGeologySectionViewLabelSet::layout_FeatureGetLocation(unsigned int number,
                                                              ZcGePoint2d& point,
                                                              const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    // Just the insertion point is answered; for other codes, or without a record or view, point
    // keeps the caller's value. The view turns station and elevation into a drawing point, whose z
    // is dropped.
    if (d.label && d.ownerView && number == tqgo::kViewLabelInsertionCode) {
        const ZcGePoint3d at = d.ownerView->transToAcadForGeology(d.label->positionSE());
        point = ZcGePoint2d(at.x, at.y);
    }
    return 1;
}

// Unlike the other two callbacks this one returns 0 when there is no point label. Otherwise the
// direction is the x axis, so the label lies horizontally.
int TqRsGeologySectionViewLabelSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& d = layout_data;
    if (!d.label || d.label->type() != TqGo::kSectionViewLabelPoint) return 0;
    direction = ZcGeVector2d::kXAxis;
    return 1;
}

// Records still in m_old are not written, so they have to become label entities before saving if
// they are to last.
Zcad::ErrorStatus TqRsGeologySectionViewLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeItem(kCurrentVersionNumber);
    return tqbsWriteIdList(filer, m_labels);
}

Zcad::ErrorStatus TqRsGeologySectionViewLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Cleared after the version check, so a version that cannot be read leaves both lists alone.
    // Clearing makes reading replace the contents, where a second read would otherwise append to
    // them.
    m_old.clear();
    m_labels.setLogicalLength(0);
    if (version == 2) return tqbsReadIdList(filer, m_labels);
    if (version == 1) {
        // The lambda reads one record per call. A record that fails is deleted with its pointer
        // and its error is returned, while those read before it stay in m_old.
        return tqbsReadList(filer, [&] {
            auto record = std::make_unique<TqRsGeologySectionViewLabel>(ownerDbObject());
            const Zcad::ErrorStatus read = record->dwgInFields(filer);
            if (read == Zcad::eOk) m_old.push_back(std::move(record));
            return read;
        });
    }
    return filer->filerStatus();
}

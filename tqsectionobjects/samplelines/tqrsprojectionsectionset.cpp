/*
 * Manages the projection records of a sample line and draws the labels of their points in a
 * section view. For each point to be labelled, generateProjections puts the view, record and point
 * in the static layout_data, hooks the layout functions into the label style, draws the label and
 * unhooks them. Those functions are static and receive no set, so they take the current point from
 * layout_data. Records entering the list get the set's owner, through which they find the line
 * they project onto.
 */
#include "tqsectionobjects/tqrsprojectionsectionset.h"

#include "com/colevariant.h"
#include "../internal/tqscnames.h"
#include "../internal/tqscprojection.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/gi/zgiworlddraw.h"

// One instance serves all sets, so the drawing of two sets must not overlap: the labels of one
// would take the other's point and record.
TqRsProjectionSectionSet::LayoutData TqRsProjectionSectionSet::layout_data;

TqRsProjectionSectionSet::TqRsProjectionSectionSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsProjectionSectionSet::TqRsProjectionSectionSet(const TqRsProjectionSectionSet& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsProjectionSectionSet& TqRsProjectionSectionSet::operator=(
    const TqRsProjectionSectionSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_records.copyFrom(other.m_records, ownerDbObject());
    return *this;
}

TqRsProjectionSectionSet::~TqRsProjectionSectionSet() = default;

void TqRsProjectionSectionSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // Each record finds its sample line through its own owner; one left with the old owner would
    // go on projecting onto that line.
    m_records.setOwner(owner);
}

int TqRsProjectionSectionSet::count() const {
    assertReadEnabled();
    return m_records.count();
}

TqRsProjectionSection* TqRsProjectionSectionSet::at(int index) const {
    assertReadEnabled();
    return m_records.at(index);
}

bool TqRsProjectionSectionSet::contains(const CString& name) const {
    assertReadEnabled();
    // A record without a name does not count as holding one, so several such records can stand in
    // the set.
    if (name.IsEmpty()) return false;
    for (int i = 0; i < m_records.count(); ++i)
        if (m_records.at(i)->m_name.CompareNoCase(name) == 0) return true;
    return false;
}

void TqRsProjectionSectionSet::append(TqRsProjectionSection* record) {
    if (!record) return;
    assertWriteEnabled();
    // The owner is set before the record joins the list, so that no record in it lacks the set's
    // owner. The name is not compared with the others; a caller that needs a free one gets it from
    // nextName first.
    record->setOwnerDbObject(ownerDbObject());
    m_records.append(record);
}

bool TqRsProjectionSectionSet::removeAt(int index) {
    assertWriteEnabled();
    return m_records.removeAt(index);
}

void TqRsProjectionSectionSet::removeAll() {
    assertWriteEnabled();
    m_records.clear();
}

CString TqRsProjectionSectionSet::nextName(const CString& name) const {
    // Candidates are tested with contains, so another letter case does not make a name free.
    // Nothing is reserved: two calls without an append between them give the same name.
    return tqsc::uniqueName(name, [this](const CString& candidate) { return contains(candidate); });
}

void TqRsProjectionSectionSet::updateProjections(TqDbSampleLine*, const ZcDbObjectId&) {
    // The answers are dropped on purpose of the loop: a record whose object does not open does not
    // keep the later ones from updating.
    for (int i = 0; i < m_records.count(); ++i) m_records.at(i)->updateProjection();
}

void TqRsProjectionSectionSet::generateProjections(ZcGiWorldDraw* draw, TqDbSectionView* view) {
    assertReadEnabled();
    if (!draw || !view) return;
    layout_data.view = view;
    TqRsLabel label(nullptr);
    // The window is compared with the stored points directly, so both are in offset and elevation,
    // not in drawing coordinates.
    const ZcGeBoundBlock2d window = view->bound();
    for (int i = 0; i < m_records.count(); ++i) {
        const TqRsProjectionSection* record = m_records.at(i);
        layout_data.record = record;
        ZcDbObjectPointer<TqDbLabelStyle> style(record->m_pointLabelStyleId, ZcDb::kForRead);
        // A record without a point label style is passed over here too, as a null id does not
        // open.
        if (style.openStatus() != Zcad::eOk || !record->m_visibility) continue;
        for (int k = 0; k < record->m_points.length(); ++k) {
            const ZcGePoint2d& point = record->m_points[k];
            // A point without an elevation has -1e20 in y and so falls outside any ordinary
            // window, say one from 90 to 110.
            if (!window.contains(point)) continue;
            layout_data.point = point;
            // The marker applies to what is drawn after it, so it precedes the label. Its value is
            // the same for every point.
            draw->subEntityTraits().setSelectionMarker(tqsc::kProjectionLabelMarker);
            // layout_data must be complete by now, as drawing the label calls back into the layout
            // functions. They are hooked in and removed around each label, so the style does not
            // keep them afterwards.
            connectToLabelStyleProjection(style.object());
            label.drawLabel(draw, style.object(), view);
            disconnectFromLabelStyle(style.object());
        }
    }
    // Drops the pointers to view and record, which need not outlive the drawing; with null
    // pointers the location and value functions leave their results untouched.
    layout_data = LayoutData();
}

void TqRsProjectionSectionSet::connectToLabelStyleProjection(TqDbLabelStyle* style) {
    if (!style) return;
    TqStFeatureData& featureData = style->featureData();
    // Emptied first, so that features left by an earlier use of the style do not mix with those of
    // the projection.
    featureData.removeAll();
    featureData.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    featureData.setFeatureGetValueFunc(&layout_FeatureGetValue);
    featureData.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    tqsc::projectionFeatureData(featureData);
}

void TqRsProjectionSectionSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

int TqRsProjectionSectionSet::layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                                        const TqRsLabelEntity*) {
    TqDbSectionView* view = layout_data.view;
    if (!view) return 1;
    const ZcGePoint2d& at = layout_data.point;
    ZcGePoint3d drawn;
    // All three places share the point's offset and differ in elevation. For a point (5, 101) in a
    // view from datum 95 to 110, the insertion uses (5, 101), the top (5, 110) and the bottom (5,
    // 95), each then carried into the drawing. Another code leaves the point as passed in.
    switch (code) {
        case tqsc::kProjectionInsertion:
            drawn = view->transToAcad(at, false);
            break;
        case tqsc::kProjectionViewTop:
            drawn = view->transToAcad(at.x, view->maximumElevation(), false);
            break;
        case tqsc::kProjectionViewBottom:
            drawn = view->transToAcad(at.x, view->datumElevation(), false);
            break;
        default:
            return 1;
    }
    point.set(drawn.x, drawn.y);
    return 1;
}

int TqRsProjectionSectionSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                     const TqStValue*) {
    const TqRsProjectionSection* record = layout_data.record;
    if (!record) return 1;
    const TqRsProjectionSource& source = record->source();
    // The comparison is exact, letter case included. The first two values come from the current
    // point and change from label to label; the others belong to the record or its source and are
    // the same for all its points. An unlisted name leaves the value untouched.
    if (name == L"Смещение")
        value = layout_data.point.x;
    else if (name == L"Отметка")
        value = layout_data.point.y;
    else if (name == TqSc::kFeatureViewProjectionName)
        value = record->name();
    else if (name == L"Описание проекции")
        value = record->description();
    else if (name == TqSc::kFeatureProjectedObjectType)
        value = source.objectTypeName();
    else if (name == L"Семантика - Материал")
        value = source.semanticMaterial();
    else if (name == L"Семантика - Диаметр")
        value = source.semanticDiameter();
    else if (name == L"Семантика - Количество")
        value = static_cast<long>(source.semanticCount());
    else if (name == L"Семантика - Примечание")
        value = source.semanticNote();
    else if (name == L"Название слоя")
        value = source.objectLayerName();
    return 1;
}

int TqRsProjectionSectionSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    // Labels run along the X axis whatever the point or view.
    direction = ZcGeVector2d::kXAxis;
    return 1;
}

Zcad::ErrorStatus TqRsProjectionSectionSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    m_records.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProjectionSectionSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != kCurrentVersionNumber) return filer->filerStatus();
    // Cleared only once the version is accepted. After this the old records are gone, even if
    // reading the new ones fails.
    m_records.clear();
    // Records are created without an owner and receive the set's in append.
    return tqsc::RecordList<TqRsProjectionSection>::read(
        filer, [] { return new TqRsProjectionSection(nullptr, nullptr); },
        [&](TqRsProjectionSection* record) { append(record); });
}

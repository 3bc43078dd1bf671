/*
 * Holds the projection marks of a section view, keeps their names apart, files them and draws
 * their labels. Drawing goes mark by mark: generateProjections puts the view and the mark into the
 * static layout_data, connects the static layout functions to the label style, lets the label
 * draw, then disconnects. Those functions are handed neither the set nor the mark, so the location
 * and value functions have something to answer only while layout_data is filled.
 */
#include "tqsectionobjects/tqrssectionviewprojectionset.h"

#include "com/colevariant.h"
#include "../internal/tqscnames.h"
#include "../internal/tqscprojection.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqsectionobjects/tqscstylemanager.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/gi/zgiworlddraw.h"

// One instance serves every set, so one set's drawing has to finish before another's begins.
TqRsSectionViewProjectionSet::LayoutData TqRsSectionViewProjectionSet::layout_data;

namespace {
// The style type of the projection label styles of section views.
constexpr int kProjectionLabelStyles = 85;
}  // namespace

TqRsSectionViewProjectionSet::TqRsSectionViewProjectionSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSectionViewProjectionSet::TqRsSectionViewProjectionSet(
    const TqRsSectionViewProjectionSet& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsSectionViewProjectionSet& TqRsSectionViewProjectionSet::operator=(
    const TqRsSectionViewProjectionSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_marks.copyFrom(other.m_marks, ownerDbObject());
    // A copied mark belongs to no set, so each is pointed at this one; without that its setName
    // could not see the names of its neighbours.
    for (int i = 0; i < m_marks.count(); ++i) m_marks.at(i)->m_set = this;
    return *this;
}

TqRsSectionViewProjectionSet::~TqRsSectionViewProjectionSet() = default;

void TqRsSectionViewProjectionSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_marks.setOwner(owner);
}

int TqRsSectionViewProjectionSet::count() const {
    assertReadEnabled();
    return m_marks.count();
}

TqRsSectionViewProjection* TqRsSectionViewProjectionSet::at(int index) const {
    assertReadEnabled();
    return m_marks.at(index);
}

// Compares with each mark in turn. As an empty name never counts as held, several marks may go
// unnamed.
bool TqRsSectionViewProjectionSet::contains(const CString& name) const {
    assertReadEnabled();
    if (name.IsEmpty()) return false;
    for (int i = 0; i < m_marks.count(); ++i)
        if (m_marks.at(i)->m_name.CompareNoCase(name) == 0) return true;
    return false;
}

CString TqRsSectionViewProjectionSet::nextName(const CString& name) const {
    return tqsc::uniqueName(name, [this](const CString& candidate) { return contains(candidate); });
}

// Ignores null. With "Well" in the set, a mark named "WELL" is renamed through nextName, while an
// unnamed mark stays unnamed. The caller's own object changes, so its name should be read again
// afterwards.
void TqRsSectionViewProjectionSet::append(TqRsSectionViewProjection* mark) {
    if (!mark) return;
    assertWriteEnabled();
    mark->setOwnerDbObject(ownerDbObject());
    mark->m_set = this;
    // A name already held is replaced by the next free one.
    if (contains(mark->m_name)) mark->m_name = nextName(mark->m_name);
    // Joins the list only after the name check, which would otherwise find the mark's own name and
    // rename it for no reason.
    m_marks.append(mark);
}

bool TqRsSectionViewProjectionSet::removeAt(int index) {
    assertWriteEnabled();
    return m_marks.removeAt(index);
}

void TqRsSectionViewProjectionSet::removeAll() {
    assertWriteEnabled();
    m_marks.clear();
}

TqDbSectionView* TqRsSectionViewProjectionSet::ownerView() const {
    return TqDbSectionView::cast(ownerDbObject());
}

// A mark that cannot be projected does not stop the rest, and its false result is not passed on.
void TqRsSectionViewProjectionSet::updateProjections(const TqDbSampleLine* line) {
    for (int i = 0; i < m_marks.count(); ++i) m_marks.at(i)->updateProjection(line);
}

void TqRsSectionViewProjectionSet::generateProjections(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    TqDbSectionView* view = ownerView();
    if (!draw || !view) return;
    layout_data.view = view;
    TqRsLabel label(nullptr);
    const ZcGeBoundBlock2d window = view->bound();
    for (int i = 0; i < m_marks.count(); ++i) {
        const TqRsSectionViewProjection* mark = m_marks.at(i);
        // The window test uses the mark's offset and elevation as they are, before transToAcad
        // turns them into drawing coordinates.
        if (!mark->m_visibility || !mark->isValid() || !window.contains(mark->m_position)) continue;
        layout_data.mark = mark;
        ZcDbObjectPointer<TqDbLabelStyle> style(mark->m_labelStyleId, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk || !style->visibility().value()) continue;
        draw->subEntityTraits().setSelectionMarker(tqsc::kProjectionLabelMarker);
        // The style has to be connected before drawLabel so that the label can ask for this mark's
        // texts and anchors.
        connectToLabelStyleDataProjection(style->featureData());
        label.drawLabel(draw, style.object(), view);
        disconnectFromLabelStyle(style.object());
    }
    // With the pointers cleared, a location or value function called outside drawing leaves its
    // output as it was.
    layout_data = LayoutData();
}

void TqRsSectionViewProjectionSet::connectToLabelStyleDataProjection(TqStFeatureData& featureData) {
    featureData.removeAll();
    featureData.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    featureData.setFeatureGetValueFunc(&layout_FeatureGetValue);
    featureData.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    tqsc::projectionFeatureData(featureData);
    TqScObjectsApp* app = tqscGetApplication();
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    if (!app || !database) return;
    // The expression storage is an extra: without an application, a working database or a storage,
    // the functions and values above stay connected.
    const ZcDbObjectId storage =
        app->styleManager()->styleExpressionStorage(kProjectionLabelStyles, database);
    if (!storage.isNull()) featureData.expressionStorageAttach(storage);
}

void TqRsSectionViewProjectionSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

// Takes x from the mark and chooses the elevation by the code. A mark at (12, 103) in a view from
// 100 to 110 gives (12, 103) for the insertion, (12, 110) for the top and (12, 100) for the
// bottom, each then turned into drawing coordinates. An unknown code leaves the point unchanged
// and still answers 1.
int TqRsSectionViewProjectionSet::layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                                            const TqRsLabelEntity*) {
    TqDbSectionView* view = layout_data.view;
    const TqRsSectionViewProjection* mark = layout_data.mark;
    if (!view || !mark) return 1;
    ZcGePoint3d drawn;
    switch (code) {
        case tqsc::kProjectionInsertion:
            drawn = view->transToAcad(mark->m_position, false);
            break;
        case tqsc::kProjectionViewTop:
            drawn = view->transToAcad(mark->m_position.x, view->maximumElevation(), false);
            break;
        case tqsc::kProjectionViewBottom:
            drawn = view->transToAcad(mark->m_position.x, view->datumElevation(), false);
            break;
        default:
            return 1;
    }
    point.set(drawn.x, drawn.y);
    return 1;
}

// Matches the name exactly, letter case included. An unknown name leaves the value as it came, and
// the answer is 1 either way.
int TqRsSectionViewProjectionSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                         const TqStValue*) {
    const TqRsSectionViewProjection* mark = layout_data.mark;
    if (!mark) return 1;
    if (name == L"Смещение") {
        value = mark->m_position.x;
    } else if (name == L"Отметка") {
        value = mark->m_position.y;
    } else if (name == TqSc::kFeatureViewProjectionName) {
        value = mark->m_name;
    } else if (name == L"Описание проекции") {
        value = mark->m_description;
    } else if (name == TqSc::kFeatureProjectedObjectType) {
        // A kind outside the fourteen is shown as the user's own.
        const CString known = TqSc::projectedObjectName(mark->m_objectType);
        value = known.IsEmpty() ? CString(TqSc::kProjectedObjectNames[0]) : known;
    } else if (name == L"Семантика - Материал") {
        value = mark->m_semanticMaterial;
    } else if (name == L"Семантика - Диаметр") {
        value = mark->m_semanticDiameter;
    } else if (name == L"Семантика - Количество") {
        value = static_cast<long>(mark->m_semanticCount);
    } else if (name == L"Семантика - Примечание") {
        value = mark->m_semanticNote;
    } else if (name == L"Название слоя") {
        value = mark->m_objectLayerName;
    }
    return 1;
}

int TqRsSectionViewProjectionSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    direction = ZcGeVector2d::kXAxis;
    return 1;
}

Zcad::ErrorStatus TqRsSectionViewProjectionSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    m_marks.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewProjectionSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    // Cleared only once the version is accepted, so a refused record or one of version 0 costs no
    // marks.
    m_marks.clear();
    // Marks are made without an owner because append gives them one, along with the set and, for a
    // duplicate name in the file, a new name.
    return tqsc::RecordList<TqRsSectionViewProjection>::read(
        filer, [] { return new TqRsSectionViewProjection(-1e20, 0.0, nullptr); },
        [&](TqRsSectionViewProjection* mark) { append(mark); });
}

/*
 * Keeps the list of alignment marks of a section view, numbers them as they are appended, and
 * draws their labels. generateAlignments puts the view and the current mark into the static
 * layout_data, connects the static layout functions to the mark's label style, draws, and
 * disconnects again. While a label draws, those functions answer with the names, elevations and
 * points of the mark in layout_data, so it has to be filled before drawLabel and cleared
 * afterwards. Filing writes the next number ahead of the marks, and reading follows the same
 * order.
 */
#include "tqsectionobjects/tqrssectionviewalignmentset.h"

#include "../internal/tqscnames.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewintertrack.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "com/colevariant.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Means that an offset or elevation is not known. It is compared with == below, which works
// because the value is assigned as it stands and is not the result of a calculation.
constexpr double kSvaNoValue = -1e20;
// Marks are no sub-entities of the view.
constexpr int kSvaNoMarker = -2147483647 - 1;
constexpr int kSvaStyleTypeAlignmentLabel = 83;

// These texts are keys as well as captions: connectToLabelStyleDataAlignment registers values
// under them and layout_FeatureGetValue finds the value by comparing the same text. Both must use
// the same constant, or the value stays unfilled.
constexpr const wchar_t* kSvaValueOffset = L"Смещение оси";
constexpr const wchar_t* kSvaValueElevation = L"Отметка профиля";
constexpr const wchar_t* kSvaValueOtherElevation = L"Отметка другого профиля";
constexpr const wchar_t* kSvaValueDifference = L"Разность отметок";
constexpr const wchar_t* kSvaValueName = L"Трасса - Название";
constexpr const wchar_t* kSvaValueDescription = L"Трасса - Описание";
constexpr const wchar_t* kSvaValueProfileName = L"Профиль - Название";
constexpr const wchar_t* kSvaValueOtherProfileName = L"Другой профиль - Название";

// Codes registered with the location names in connectToLabelStyleDataAlignment and handled by the
// switch in layout_FeatureGetLocation. A new place needs an entry in both.
constexpr unsigned int kSvaLocationInsertion = 70;
constexpr unsigned int kSvaLocationIntertrack = 71;
constexpr unsigned int kSvaLocationViewTop = 72;
constexpr unsigned int kSvaLocationViewBottom = 73;

}  // namespace

// The layout functions are static and get neither set nor mark as an argument, so the mark being
// drawn reaches them through this one shared object. Only one drawing can use it at a time.
TqRsSectionViewAlignmentSet::LayoutData TqRsSectionViewAlignmentSet::layout_data;

TqRsSectionViewAlignmentSet::TqRsSectionViewAlignmentSet(ZcDbObject* owner) : TqRsObject(owner) {}

// The base is copied first because the assignment asks ownerDbObject() for the owner that the
// copied marks are given.
TqRsSectionViewAlignmentSet::TqRsSectionViewAlignmentSet(const TqRsSectionViewAlignmentSet& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsSectionViewAlignmentSet& TqRsSectionViewAlignmentSet::operator=(
    const TqRsSectionViewAlignmentSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    // The counter has to come along with the marks' numbers. With marks 1 to 3 copied but the
    // counter still at 1, the next append would repeat number 1.
    m_nextNumber = other.m_nextNumber;
    m_marks.copyFrom(other.m_marks, ownerDbObject());
    return *this;
}

TqRsSectionViewAlignmentSet::~TqRsSectionViewAlignmentSet() = default;

// The marks hold the owner themselves, so a new owner must be handed on to them; otherwise they
// would still look up their view and intertrack through the old one.
void TqRsSectionViewAlignmentSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_marks.setOwner(owner);
}

int TqRsSectionViewAlignmentSet::count() const {
    assertReadEnabled();
    return m_marks.count();
}

TqRsSectionViewAlignment* TqRsSectionViewAlignmentSet::at(int index) const {
    assertReadEnabled();
    return m_marks.at(index);
}

// Searches the list because a number is no index: once mark 1 of 1, 2, 3 is removed, number 3
// stands at index 1.
TqRsSectionViewAlignment* TqRsSectionViewAlignmentSet::atNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_marks.count(); ++i)
        if (m_marks.at(i)->m_number == number) return m_marks.at(i);
    return nullptr;
}

TqRsSectionViewAlignment* TqRsSectionViewAlignmentSet::atOffset(double offset) const {
    assertReadEnabled();
    for (int i = 0; i < m_marks.count(); ++i)
        if (isEqual(m_marks.at(i)->m_offset, offset, ZcGeContext::gTol)) return m_marks.at(i);
    return nullptr;
}

int TqRsSectionViewAlignmentSet::nextNumber() const {
    assertReadEnabled();
    return m_nextNumber;
}

// Whatever number the mark had is overwritten. Numbers are not reused: after removing 2 from 1, 2,
// 3 the next mark gets 4, so an intertrack dimension that still refers to 2 does not pick up a
// different alignment.
void TqRsSectionViewAlignmentSet::append(TqRsSectionViewAlignment* mark) {
    if (!mark) return;
    assertWriteEnabled();
    mark->setOwnerDbObject(ownerDbObject());
    mark->m_number = m_nextNumber++;
    m_marks.append(mark);
}

// Intertrack dimensions that list the removed mark's number are not touched; their lookup by that
// number then gives null.
bool TqRsSectionViewAlignmentSet::removeAt(int index) {
    assertWriteEnabled();
    return m_marks.removeAt(index);
}

// The search needs read access alone; write access is asked for in removeAt, once a mark has been
// found.
bool TqRsSectionViewAlignmentSet::removeAtNumber(int number) {
    assertReadEnabled();
    for (int i = 0; i < m_marks.count(); ++i)
        if (m_marks.at(i)->m_number == number) return removeAt(i);
    return false;
}

void TqRsSectionViewAlignmentSet::removeAll() {
    assertWriteEnabled();
    m_marks.clear();
}

bool TqRsSectionViewAlignmentSet::contains(const CString& name) const {
    assertReadEnabled();
    if (name.IsEmpty()) return false;
    for (int i = 0; i < m_marks.count(); ++i)
        if (m_marks.at(i)->m_name.CompareNoCase(name) == 0) return true;
    return false;
}

// The test for a taken name is contains, so a name that differs from an existing one in letter
// case alone counts as taken.
CString TqRsSectionViewAlignmentSet::nextName(const CString& name) const {
    return tqsc::uniqueName(name, [this](const CString& candidate) { return contains(candidate); });
}

// The result of updateAlignment is not looked at: a mark that cannot be recomputed does not keep
// the later ones from their update.
void TqRsSectionViewAlignmentSet::updateAlignments(const TqDbSampleLine* line) {
    assertWriteEnabled();
    for (int i = 0; i < m_marks.count(); ++i) m_marks.at(i)->updateAlignment(line);
}

TqDbSectionView* TqRsSectionViewAlignmentSet::ownerSectionView() const {
    assertReadEnabled();
    return TqDbSectionView::cast(ownerDbObject());
}

// ---- Drawing

namespace {

// Clears the label functions' data however the drawing ends.
struct SvaLayoutScope {
    explicit SvaLayoutScope(TqDbSectionView* view) {
        // The mark starts as null, which makes the location and value functions answer 0 until the
        // loop sets one.
        TqRsSectionViewAlignmentSet::layout_data = {view, nullptr, 0.0};
    }
    ~SvaLayoutScope() { TqRsSectionViewAlignmentSet::layout_data = {}; }
};

}  // namespace

// Without a draw context or an owner that is a section view nothing is drawn. The marks are taken
// in list order, and one that cannot be shown is skipped without ending the loop.
void TqRsSectionViewAlignmentSet::generateAlignments(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    TqDbSectionView* view = ownerSectionView();
    if (!draw || !view) return;
    const SvaLayoutScope scope(view);
    TqRsLabel label(nullptr);
    const ZcGeBoundBlock2d window = view->bound();
    for (int i = 0; i < m_marks.count(); ++i) {
        const TqRsSectionViewAlignment* mark = m_marks.at(i);
        if (!mark->m_visibility || mark->m_offset == kSvaNoValue ||
            mark->m_elevation == kSvaNoValue)
            continue;
        // The window is tested with the mark's own elevation, also when its label sits at an
        // intertrack dimension. A mark whose profile lies outside the window gets no label even if
        // the dimension is inside it.
        if (!window.contains(ZcGePoint2d(mark->m_offset, mark->m_elevation))) continue;
        // The style stays open until the end of this pass, so it is still valid for the drawing
        // and the disconnecting below.
        ZcDbObjectPointer<TqDbLabelStyle> style(mark->m_labelStyleId, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk || !style->visibility().value()) continue;
        layout_data.alignment = mark;
        // A mark placed at a dimension that is gone keeps to its own
        // elevation rather than to whatever the mark before it used.
        const TqRsSectionViewIntertrack* intertrack =
            mark->m_useIntertrack ? mark->intertrack() : nullptr;
        // For a mark at 12.5 whose dimension is at 15.5 the intertrack point uses 15.5, while the
        // insertion point stays at 12.5.
        layout_data.elevation = intertrack ? intertrack->dimensionElevation() : mark->m_elevation;
        draw->subEntityTraits().setSelectionMarker(kSvaNoMarker);
        // Connected anew for each mark, since the next mark may have another label style. The
        // matching disconnect follows right after the drawing.
        connectToLabelStyleDataAlignment(style->featureData());
        label.drawLabel(draw, style.object(), view);
        disconnectFromLabelStyle(style.object());
    }
}

// ---- Label values

void TqRsSectionViewAlignmentSet::connectToLabelStyleDataAlignment(TqStFeatureData& data) {
    // The lists are filled by appending, so entries from an earlier connection must go first or
    // they would be there twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    struct Value {
        int type;
        const wchar_t* name;
    };
    // The number in each pair is the value type handed to tqstDefaultValue; the text is the key
    // that layout_FeatureGetValue answers to.
    for (const Value& v : {Value{3, kSvaValueOffset}, Value{5, kSvaValueElevation},
                           Value{5, kSvaValueOtherElevation}, Value{5, kSvaValueDifference},
                           Value{1, kSvaValueName}, Value{1, kSvaValueDescription},
                           Value{1, kSvaValueProfileName}, Value{1, kSvaValueOtherProfileName}})
        data.valueAppend(tqstDefaultValue(v.type, v.name), 1, 0, 0);
    data.locationAppend(L"Точка вставки", kSvaLocationInsertion, false);
    data.locationAppend(L"Точка междупутья", kSvaLocationIntertrack, false);
    data.locationAppend(L"Верх окна сечения", kSvaLocationViewTop, false);
    data.locationAppend(L"Низ окна сечения", kSvaLocationViewBottom, false);
    TqScObjectsApp* app = tqscGetApplication();
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    // Expressions are an extra: without an application, a working database or a storage the label
    // still has the values and places added above.
    if (app && database) {
        const ZcDbObjectId storage =
            app->styleManager()->styleExpressionStorage(kSvaStyleTypeAlignmentLabel, database);
        if (!storage.isNull()) data.expressionStorageAttach(storage);
    }
}

void TqRsSectionViewAlignmentSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

// Answers 0 when no mark is being drawn. An unknown code answers 1 and leaves the point as it came
// in.
int TqRsSectionViewAlignmentSet::layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                                           const TqRsLabelEntity*) {
    const TqRsSectionViewAlignment* mark = layout_data.alignment;
    TqDbSectionView* view = layout_data.view;
    if (!mark || !view) return 0;
    double elevation = 0.0;
    switch (code) {
        case kSvaLocationInsertion:
            elevation = mark->m_elevation;
            break;
        case kSvaLocationIntertrack:
            // Already settled by generateAlignments: the dimension's elevation, or the mark's own
            // when it has no dimension.
            elevation = layout_data.elevation;
            break;
        case kSvaLocationViewTop:
            elevation = view->maximumElevation();
            break;
        case kSvaLocationViewBottom:
            elevation = view->datumElevation();
            break;
        default:
            return 1;
    }
    // Offset and elevation are section view coordinates; the label needs the point in the drawing,
    // of which x and y are kept.
    const ZcGePoint3d at = view->transToAcad(mark->m_offset, elevation, false);
    point = ZcGePoint2d(at.x, at.y);
    return 1;
}

// A name that is not in the chain leaves the value unchanged and still answers 1. The difference
// of 12.5 and 12.0 is 0.5; with the second elevation at 0 it equals the first, and an unknown
// first elevation gives -1e20 instead of a subtraction from it.
int TqRsSectionViewAlignmentSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                        const TqStValue*) {
    const TqRsSectionViewAlignment* mark = layout_data.alignment;
    if (!mark) return 0;
    if (name == kSvaValueOffset)
        value = mark->m_offset;
    else if (name == kSvaValueElevation)
        value = mark->m_elevation;
    else if (name == kSvaValueOtherElevation)
        value = mark->m_profileOtherElevation;
    else if (name == kSvaValueDifference)
        value = mark->m_elevation == kSvaNoValue
                    ? kSvaNoValue
                    : mark->m_elevation - mark->m_profileOtherElevation;
    else if (name == kSvaValueName)
        value = mark->m_name;
    else if (name == kSvaValueDescription)
        value = mark->m_description;
    else if (name == kSvaValueProfileName)
        value = mark->m_profileName;
    else if (name == kSvaValueOtherProfileName)
        value = mark->m_profileOtherName;
    return 1;
}

// The direction is the X axis whatever the mark or the view.
int TqRsSectionViewAlignmentSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    direction = ZcGeVector2d::kXAxis;
    return 1;
}

// The order of the writes is the file format: dwgInFields must read the same fields in the same
// order.
Zcad::ErrorStatus TqRsSectionViewAlignmentSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_nextNumber);
    m_marks.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewAlignmentSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Version 0 carries no fields, so the set keeps what it has.
    if (version != 1) return filer->filerStatus();
    if (Zcad::ErrorStatus es = filer->readInt32(&m_nextNumber); es != Zcad::eOk) return es;
    // The old marks are dropped only after the version and the next number have been read.
    m_marks.clear();
    ZcDbObject* owner = ownerDbObject();
    // The marks go straight into the list and not through append, which would replace their stored
    // numbers and move the counter on. They get the view as owner when they are created.
    return tqsc::RecordList<TqRsSectionViewAlignment>::read(
        filer, [&] { return new TqRsSectionViewAlignment(-1e20, 0.0, owner); },
        [&](TqRsSectionViewAlignment* mark) { m_marks.append(mark); });
}

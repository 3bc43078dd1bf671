/*
 * Keeps a section view's intertrack dimensions in a list it owns, numbers them, files them and
 * draws their labels. Drawing hands its data over through one static: generateIntertracks fills
 * layout_data with the view, the dimension, its elevation and a pair of marks, connects the static
 * layout_ functions to the label style, and those functions read the pair back while the label is
 * drawn. The static is shared by all sets, so one drawing must finish before another starts. Both
 * append and dwgInFields bring dimensions in through adopt, which ties them to the owner and to
 * the set.
 */
#include "tqsectionobjects/tqrssectionviewintertrackset.h"

#include "com/colevariant.h"
#include "../internal/tqscnames.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

constexpr int kSvisStyleTypeIntertrackLabel = 84;
// The key of the label value: it is registered with the style and compared letter for letter in
// layout_FeatureGetValue, so both places must use this constant.
constexpr const wchar_t* kSvisValueIntertrack = L"Значение междупутья";

// Codes of the points a label can attach to. They are registered in
// connectToLabelStyleDataIntertrack and come back in layout_FeatureGetLocation, so a new code
// needs an entry in both. The Segment codes lie on the marks or between them; the Dimension codes
// take the same x at the dimension's elevation.
constexpr unsigned int kSvisSegmentStart = 80;
constexpr unsigned int kSvisSegmentMiddle = 81;
constexpr unsigned int kSvisSegmentEnd = 82;
constexpr unsigned int kSvisDimensionStart = 83;
constexpr unsigned int kSvisDimensionMiddle = 84;
constexpr unsigned int kSvisDimensionEnd = 85;

}  // namespace

TqRsSectionViewIntertrackSet::LayoutData TqRsSectionViewIntertrackSet::layout_data;

TqRsSectionViewIntertrackSet::TqRsSectionViewIntertrackSet(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSectionViewIntertrackSet::TqRsSectionViewIntertrackSet(
    const TqRsSectionViewIntertrackSet& other)
    : TqRsObject(other) {
    *this = other;
}

TqRsSectionViewIntertrackSet& TqRsSectionViewIntertrackSet::operator=(
    const TqRsSectionViewIntertrackSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_nextNumber = other.m_nextNumber;
    // The copies get this set's owner. A copied dimension belongs to no set, so the loop below
    // must link it to this one, or its names would no longer be checked for uniqueness.
    m_intertracks.copyFrom(other.m_intertracks, ownerDbObject());
    for (int i = 0; i < m_intertracks.count(); ++i) m_intertracks.at(i)->m_set = this;
    return *this;
}

TqRsSectionViewIntertrackSet::~TqRsSectionViewIntertrackSet() = default;

void TqRsSectionViewIntertrackSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    // The dimensions find their view and marks through their own owner, so it has to change
    // together with the set's.
    m_intertracks.setOwner(owner);
}

int TqRsSectionViewIntertrackSet::count() const {
    assertReadEnabled();
    return m_intertracks.count();
}

TqRsSectionViewIntertrack* TqRsSectionViewIntertrackSet::at(int index) const {
    assertReadEnabled();
    return m_intertracks.at(index);
}

// Searches by number, not by position: once the first of the dimensions 1, 2, 3 is removed, number
// 2 sits at index 0.
TqRsSectionViewIntertrack* TqRsSectionViewIntertrackSet::atNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_intertracks.count(); ++i)
        if (m_intertracks.at(i)->m_number == number) return m_intertracks.at(i);
    return nullptr;
}

bool TqRsSectionViewIntertrackSet::contains(const CString& name) const {
    assertReadEnabled();
    if (name.IsEmpty()) return false;
    for (int i = 0; i < m_intertracks.count(); ++i)
        if (m_intertracks.at(i)->m_name.CompareNoCase(name) == 0) return true;
    return false;
}

// Only proposes a name, with contains() as the test for a taken one. Nothing is reserved, so a
// second call before a dimension takes the name gives the same answer.
CString TqRsSectionViewIntertrackSet::nextName(const CString& name) const {
    return tqsc::uniqueName(name, [this](const CString& candidate) { return contains(candidate); });
}

int TqRsSectionViewIntertrackSet::nextNumber() const {
    assertReadEnabled();
    return m_nextNumber;
}

// Leaves the number alone: append sets it beforehand, while dwgInFields relies on the stored one
// being kept.
void TqRsSectionViewIntertrackSet::adopt(TqRsSectionViewIntertrack* intertrack) {
    intertrack->setOwnerDbObject(ownerDbObject());
    intertrack->m_set = this;
    m_intertracks.append(intertrack);
}

void TqRsSectionViewIntertrackSet::append(TqRsSectionViewIntertrack* intertrack) {
    if (!intertrack) return;
    assertWriteEnabled();
    // The counter only moves forward here, so the number of a removed dimension is not given out
    // again: with a counter of 4, removing dimension 3 and appending another gives number 4.
    intertrack->m_number = m_nextNumber++;
    adopt(intertrack);
}

bool TqRsSectionViewIntertrackSet::removeAt(int index) {
    assertWriteEnabled();
    const TqRsSectionViewIntertrack* intertrack = m_intertracks.at(index);
    if (!intertrack) return false;
    // Without an owner there is no view to look the marks up in.
    if (intertrack->ownerDbObject()) {
        for (int i = 0; i < intertrack->count(); ++i) {
            TqRsSectionViewAlignment* mark = intertrack->at(i);
            // Both conditions are needed: a mark spanned by this dimension may have its label at
            // another one and must keep it. The loop reads the dimension, so it has to run before
            // the deletion below.
            if (mark && mark->useIntertrack() && mark->intertrackNumber() == intertrack->m_number)
                mark->setUseIntertrack(false);
        }
    }
    return m_intertracks.removeAt(index);
}

bool TqRsSectionViewIntertrackSet::removeAtNumber(int number) {
    assertReadEnabled();
    for (int i = 0; i < m_intertracks.count(); ++i)
        if (m_intertracks.at(i)->m_number == number) return removeAt(i);
    return false;
}

TqDbSectionView* TqRsSectionViewIntertrackSet::ownerSectionView() const {
    assertReadEnabled();
    return TqDbSectionView::cast(ownerDbObject());
}

// ---- Drawing

namespace {

// Clears the label functions' data however the drawing ends.
struct SvisLayoutScope {
    explicit SvisLayoutScope(TqDbSectionView* view) {
        TqRsSectionViewIntertrackSet::layout_data = {};
        TqRsSectionViewIntertrackSet::layout_data.view = view;
    }
    // With the pointers null again, a location or value function called outside a drawing answers
    // 0 instead of reading marks that may be gone.
    ~SvisLayoutScope() { TqRsSectionViewIntertrackSet::layout_data = {}; }
};

}  // namespace

void TqRsSectionViewIntertrackSet::generateIntertracks(ZcGiWorldDraw* draw,
                                                       const ZcArray<int>* indexes) {
    assertReadEnabled();
    TqDbSectionView* view = ownerSectionView();
    if (!draw || !view) return;
    const SvisLayoutScope scope(view);
    TqRsLabel label(nullptr);
    const ZcGeBoundBlock2d window = view->bound();
    const int labels = view->labelSet().count();
    const int total = indexes ? indexes->length() : m_intertracks.count();
    for (int k = 0; k < total; ++k) {
        // i is the position in the set even when only some dimensions are drawn, so the selection
        // marker below stays the same in a partial and a full drawing. An index outside the list
        // gives null and is skipped.
        const int i = indexes ? (*indexes)[k] : k;
        const TqRsSectionViewIntertrack* intertrack = m_intertracks.at(i);
        if (!intertrack || !intertrack->m_visibility || intertrack->m_numbers.length() < 2)
            continue;
        layout_data.intertrack = intertrack;
        ZcDbObjectPointer<TqDbLabelStyle> style(intertrack->m_labelStyleId, ZcDb::kForRead);
        if (style.openStatus() != Zcad::eOk || !style->visibility().value()) continue;
        // The markers follow those of the view's labels: with 5 labels, dimension 0 gets -6 and
        // dimension 2 gets -8. Whatever decodes a selection has to use the same formula.
        draw->subEntityTraits().setSelectionMarker(-(i + 1 + labels));
        connectToLabelStyleDataIntertrack(style->featureData());
        layout_data.elevation = intertrack->dimensionElevation();
        // A mark that is gone or outside the window is bridged: the next
        // pair runs from the last mark drawn.
        int b = 0;
        // b is the left mark of the pair and j the candidate for the right one. With marks A, B,
        // C, D and B outside the window, j = 1 is skipped with b still at A, j = 2 draws A-C and
        // moves b to C, and j = 3 draws C-D.
        for (int j = 1; j < intertrack->m_numbers.length(); ++j) {
            const TqRsSectionViewAlignment* left = intertrack->at(b);
            const TqRsSectionViewAlignment* right = intertrack->at(j);
            if (!left) {
                b = j;
            } else if (!right) {
                continue;
            } else if (!window.contains(left->position())) {
                // The left mark cannot start a pair, so j takes its place unchecked; the next
                // round tests it as the left one.
                b = j;
            } else if (!window.contains(right->position())) {
                continue;
            } else {
                layout_data.left = left;
                layout_data.right = right;
                label.drawLabel(draw, style.object(), view);
                b = j;
            }
        }
        // The pair is cleared before the next dimension, whose style is connected before its own
        // first pair is known.
        layout_data.left = layout_data.right = nullptr;
        // Must come while the style is still open, since the pointer closes it at the end of this
        // round. The skips above happen before the connection and need no such step.
        disconnectFromLabelStyle(style.object());
    }
}

// ---- Label values

void TqRsSectionViewIntertrackSet::connectToLabelStyleDataIntertrack(TqStFeatureData& data) {
    // The same style may be connected again for the next dimension, so the lists are emptied first
    // and entries do not pile up.
    data.removeAll();
    data.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    data.valueAppend(tqstDefaultValue(3, kSvisValueIntertrack), 1, 0, 0);
    data.locationAppend(L"Начало сегмента", kSvisSegmentStart, false);
    data.locationAppend(L"Середина сегмента", kSvisSegmentMiddle, false);
    data.locationAppend(L"Конец сегмента", kSvisSegmentEnd, false);
    data.locationAppend(L"Начало сегмента - размер", kSvisDimensionStart, false);
    data.locationAppend(L"Середина сегмента - размер", kSvisDimensionMiddle, false);
    data.locationAppend(L"Конец сегмента - размер", kSvisDimensionEnd, false);
    TqScObjectsApp* app = tqscGetApplication();
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    if (app && database) {
        // The storage of expressions is looked up in the working database and is optional: without
        // it the value and the six locations above still stand.
        const ZcDbObjectId storage =
            app->styleManager()->styleExpressionStorage(kSvisStyleTypeIntertrackLabel, database);
        if (!storage.isNull()) data.expressionStorageAttach(storage);
    }
}

void TqRsSectionViewIntertrackSet::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (style) style->disconnectFeatureData();
}

// Answers 0 while no pair is set. An unknown code answers 1 and leaves the point as it came. For
// marks at (0, 10) and (4, 12) and an elevation of 15, the segment's middle is (2, 11) and the
// dimension's middle (2, 15), before the conversion to drawing coordinates.
int TqRsSectionViewIntertrackSet::layout_FeatureGetLocation(unsigned int code, ZcGePoint2d& point,
                                                            const TqRsLabelEntity*) {
    const LayoutData& data = layout_data;
    if (!data.view || !data.left || !data.right) return 0;
    const ZcGePoint2d a = data.left->position(), b = data.right->position();
    const ZcGePoint2d middle = a + (b - a) * 0.5;
    ZcGePoint2d at;
    switch (code) {
        case kSvisSegmentStart:
            at = a;
            break;
        case kSvisSegmentMiddle:
            at = middle;
            break;
        case kSvisSegmentEnd:
            at = b;
            break;
        case kSvisDimensionStart:
            at = ZcGePoint2d(a.x, data.elevation);
            break;
        case kSvisDimensionMiddle:
            at = ZcGePoint2d(middle.x, data.elevation);
            break;
        case kSvisDimensionEnd:
            at = ZcGePoint2d(b.x, data.elevation);
            break;
        default:
            return 1;
    }
    // Up to here the point is in the view's offsets and elevations; the label needs it in the
    // drawing's coordinates, of which z is dropped.
    const ZcGePoint3d drawn = data.view->transToAcad(at, false);
    point = ZcGePoint2d(drawn.x, drawn.y);
    return 1;
}

int TqRsSectionViewIntertrackSet::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                         const TqStValue*) {
    const LayoutData& data = layout_data;
    if (!data.left || !data.right) return 0;
    // The difference is signed: offsets 1.5 and 5.5 give 4, while the same marks listed the other
    // way round give -4. Another name leaves the value untouched.
    if (name == kSvisValueIntertrack) value = data.right->offset() - data.left->offset();
    return 1;
}

int TqRsSectionViewIntertrackSet::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    // The direction does not depend on the pair, so labels lie along the X axis even between marks
    // of different elevations.
    direction = ZcGeVector2d::kXAxis;
    return 1;
}

void TqRsSectionViewIntertrackSet::removeAll() {
    assertWriteEnabled();
    // The counter is not reset, so numbers still held by marks do not come to mean a dimension
    // appended later.
    m_intertracks.clear();
}

Zcad::ErrorStatus TqRsSectionViewIntertrackSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_nextNumber);
    m_intertracks.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewIntertrackSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    // The counter is read before the list is cleared, so a failure here leaves the present
    // dimensions in place.
    if (Zcad::ErrorStatus es = filer->readInt32(&m_nextNumber); es != Zcad::eOk) return es;
    m_intertracks.clear();
    ZcDbObject* owner = ownerDbObject();
    // New dimensions go through adopt and not append, which would renumber them and advance the
    // counter just read.
    return tqsc::RecordList<TqRsSectionViewIntertrack>::read(
        filer, [&] { return new TqRsSectionViewIntertrack(owner); },
        [&](TqRsSectionViewIntertrack* intertrack) { adopt(intertrack); });
}

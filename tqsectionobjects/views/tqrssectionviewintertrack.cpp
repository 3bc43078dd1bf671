/*
 * Describes a dimension across several alignment marks as a list of mark numbers and works out its
 * elevation and the points along it. The numbers are looked up in the owner view's alignment set
 * on each call, so changes to the marks show at once and a removed mark is simply passed over. The
 * elevation is not stored: the object keeps a distance, and dimensionBase supplies the level it
 * counts from for the current dimension type. The points follow the order of the numbers, which
 * sortAlignment arranges by offset.
 */
#include "tqsectionobjects/tqrssectionviewintertrack.h"

#include <string>

#include "../internal/tqscfieldaccessors.h"
#include "../internal/tqscfiling.h"
#include <cfloat>

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "zrx/ge/zcgedwgio.h"

TqRsSectionViewIntertrack::TqRsSectionViewIntertrack(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsSectionViewIntertrack::TqRsSectionViewIntertrack(const TqRsSectionViewIntertrack& other)
    : TqRsObject(other) {
    *this = other;
}

// m_set is not copied, so the target goes on checking names against the set it belongs to itself.
TqRsSectionViewIntertrack& TqRsSectionViewIntertrack::operator=(
    const TqRsSectionViewIntertrack& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_number = other.m_number;
    m_name = other.m_name;
    m_description = other.m_description;
    m_visibility = other.m_visibility;
    m_labelStyleId = other.m_labelStyleId;
    m_dimensionType = other.m_dimensionType;
    m_dimensionValue = other.m_dimensionValue;
    m_numbers = other.m_numbers;
    return *this;
}

TqRsSectionViewIntertrack::~TqRsSectionViewIntertrack() = default;

// Number and name get a getter alone: a name has to pass the checks in setName.
TQSC_FIELD_GETTER(TqRsSectionViewIntertrack, int, number, m_number)
TQSC_FIELD_GETTER(TqRsSectionViewIntertrack, CString, name, m_name)
TQSC_FIELD_ACCESSORS(TqRsSectionViewIntertrack, CString, const CString&, description,
                     setDescription, m_description)
TQSC_FIELD_ACCESSORS(TqRsSectionViewIntertrack, bool, bool, visibility, setVisibility, m_visibility)
TQSC_FIELD_ACCESSORS(TqRsSectionViewIntertrack, ZcDbObjectId, const ZcDbObjectId&, labelStyleId,
                     setLabelStyleId, m_labelStyleId)
TQSC_FIELD_ACCESSORS(TqRsSectionViewIntertrack, TqSc::DimensionType, TqSc::DimensionType,
                     dimensionType, setDimensionType, m_dimensionType)
TQSC_FIELD_ACCESSORS(TqRsSectionViewIntertrack, double, double, dimensionValue, setDimensionValue,
                     m_dimensionValue)

bool TqRsSectionViewIntertrack::setName(const CString& name) {
    assertReadEnabled();
    // A change of letter case alone is refused too: "Axis" cannot become "AXIS" this way.
    if (name.IsEmpty() || m_name.CompareNoCase(name) == 0) return false;
    // A name borne by another member of the set is refused. An object without a set has nothing to
    // compare with and takes the name.
    if (m_set && m_set->contains(name)) return false;
    assertWriteEnabled();
    m_name = name;
    return true;
}

// A dimension needs two ends. Stored numbers are counted here, whether or not their marks still
// exist.
bool TqRsSectionViewIntertrack::isValid() const {
    return count() > 1;
}

int TqRsSectionViewIntertrack::count() const {
    assertReadEnabled();
    return m_numbers.length();
}

// An index outside the list gives -1, which is also the number of a mark that no set has numbered
// yet.
int TqRsSectionViewIntertrack::numberAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_numbers.length() ? m_numbers[index] : -1;
}

bool TqRsSectionViewIntertrack::contains(int number) const {
    assertReadEnabled();
    return m_numbers.contains(number);
}

// The number is not checked against the marks or for duplicates. With sort false it stays at the
// end, so several can be added and sorted once with the last.
void TqRsSectionViewIntertrack::append(int number, bool sort) {
    assertWriteEnabled();
    m_numbers.append(number);
    if (sort) sortAlignment();
}

void TqRsSectionViewIntertrack::removeAt(int index) {
    if (index < 0 || index >= count()) return;
    assertWriteEnabled();
    m_numbers.removeAt(index);
}

// Removes one entry; if the number was appended twice, the other stays. Write access is asked for
// only when there is something to remove.
bool TqRsSectionViewIntertrack::removeAtNumbet(int number) {
    assertReadEnabled();
    int index = -1;
    if (!m_numbers.find(number, index)) return false;
    assertWriteEnabled();
    m_numbers.removeAt(index);
    return true;
}

void TqRsSectionViewIntertrack::removeAll() {
    assertWriteEnabled();
    m_numbers.setLogicalLength(0);
}

// Null for an owner of another class. Then at() finds no marks, and the types measured from the
// view's top or bottom have no base.
TqDbSectionView* TqRsSectionViewIntertrack::ownerSectionView() const {
    return TqDbSectionView::cast(ownerDbObject());
}

namespace {

// The same value that marks start with as their offset, so an exact comparison recognises it.
constexpr double kSvitNoValue = -1e20;

// The mark is there and its offset known.
bool svitPlaced(const TqRsSectionViewAlignment* mark) {
    return mark && mark->offset() != kSvitNoValue;
}

}  // namespace

// The index is a position in this list and the entry there a mark number: with numbers 3, 1 index
// 0 gives the mark numbered 3. Null when the view or the mark is gone.
TqRsSectionViewAlignment* TqRsSectionViewIntertrack::at(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_numbers.length()) return nullptr;
    TqDbSectionView* view = ownerSectionView();
    return view ? view->alignmentSet().atNumber(m_numbers[index]) : nullptr;
}

// Compares each position with the later ones and swaps, so after pass i the mark with the smallest
// remaining offset stands at i. Numbers 4, 7, 2 with offsets 5, unknown and -3 become 2, 7, 4 in
// the first pass and 2, 4, 7 in the second.
void TqRsSectionViewIntertrack::sortAlignment() {
    assertWriteEnabled();
    const int count = m_numbers.length();
    // A mark that is missing or has no offset sorts after every placed one.
    auto key = [this](int index, double& offset) {
        const TqRsSectionViewAlignment* mark = at(index);
        // The 0 is a filler: the returned flag tells whether the offset counts, so an unplaced
        // mark is not sorted as if it were at 0.
        offset = svitPlaced(mark) ? mark->offset() : 0.0;
        return svitPlaced(mark);
    };
    for (int i = 0; i + 1 < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            double a = 0.0, b = 0.0;
            const bool placedA = key(i, a), placedB = key(j, b);
            // Two placed marks swap when the first has the greater offset; an unplaced one swaps
            // with a placed one behind it; two unplaced ones stay as they are.
            const bool swaps = placedA ? placedB && a > b : placedB;
            if (!swaps) continue;
            const int held = m_numbers[i];
            m_numbers[i] = m_numbers[j];
            m_numbers[j] = held;
        }
}

// The highest known elevation among the marks; a mark counts here even when its offset is unknown.
// It is -DBL_MAX when no mark has an elevation.
double TqRsSectionViewIntertrack::dimensionValueAbove() const {
    double above = -DBL_MAX;
    for (int i = 0; i < count(); ++i) {
        const TqRsSectionViewAlignment* mark = at(i);
        if (mark && mark->elevation() != kSvitNoValue && mark->elevation() > above)
            above = mark->elevation();
    }
    return above;
}

// The counterpart for the lowest elevation, starting from DBL_MAX, which is also the answer when
// no elevation is known.
double TqRsSectionViewIntertrack::dimensionValueBelow() const {
    double below = DBL_MAX;
    for (int i = 0; i < count(); ++i) {
        const TqRsSectionViewAlignment* mark = at(i);
        if (mark && mark->elevation() != kSvitNoValue && mark->elevation() < below)
            below = mark->elevation();
    }
    return below;
}

// Gives the level the stored distance is added to; both dimensionElevation and
// setDimensionElevation go through it, which keeps them inverse to each other. False leaves the
// base untouched.
bool TqRsSectionViewIntertrack::dimensionBase(double& base) const {
    switch (dimensionType()) {
        case TqSc::kDimensionElevation:
            // With a base of 0 the stored value is the elevation itself.
            base = 0.0;
            return true;
        case TqSc::kDimensionAbove:
            base = dimensionValueAbove();
            return true;
        case TqSc::kDimensionBelow:
            base = dimensionValueBelow();
            return true;
        case TqSc::kDimensionViewTop:
        case TqSc::kDimensionViewBottom: {
            // These two levels come from the view, so without one there is no base.
            TqDbSectionView* view = ownerSectionView();
            if (!view) return false;
            base = dimensionType() == TqSc::kDimensionViewTop ? view->maximumElevation()
                                                              : view->datumElevation();
            return true;
        }
    }
    return false;
}

// With marks at 10.0 and 12.5, type above and a value of 3.0, the elevation is 12.5 + 3.0 = 15.5,
// and it follows when the upper mark moves. Without a base it is 0.
double TqRsSectionViewIntertrack::dimensionElevation() const {
    double base = 0.0;
    return dimensionBase(base) ? base + dimensionValue() : 0.0;
}

// Stores the distance, not the elevation: 14.0 over a highest mark at 12.5 becomes the value 1.5.
// Without a base nothing changes.
void TqRsSectionViewIntertrack::setDimensionElevation(double elevation) {
    double base = 0.0;
    if (dimensionBase(base)) setDimensionValue(elevation - base);
}

// One point for each placed mark, in list order and at the common elevation, in offset and
// elevation of the view. Neighbours are true neighbours across the section only if the list is
// sorted.
ZcGePoint2dArray TqRsSectionViewIntertrack::dimensionPointEndArray() const {
    ZcGePoint2dArray points;
    const double elevation = dimensionElevation();
    for (int i = 0; i < count(); ++i)
        if (const TqRsSectionViewAlignment* mark = at(i); svitPlaced(mark))
            points.append(ZcGePoint2d(mark->offset(), elevation));
    return points;
}

// Halfway points between successive ends, one fewer than the ends: offsets -3 and 5 give -3 + 8 *
// 0.5 = 1. Fewer than two ends give an empty array.
ZcGePoint2dArray TqRsSectionViewIntertrack::dimensionPointMidArray() const {
    ZcGePoint2dArray points;
    const ZcGePoint2dArray ends = dimensionPointEndArray();
    for (int i = 0; i + 1 < ends.length(); ++i)
        points.append(ZcGePoint2d(ends[i].x + (ends[i + 1].x - ends[i].x) * 0.5, ends[i].y));
    return points;
}

// The order must match dwgInFields. Marks are written as numbers, so they are found again through
// the set, which keeps its numbers when filed.
Zcad::ErrorStatus TqRsSectionViewIntertrack::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_number);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeBool(m_visibility);
    // A hard pointer keeps the style from being purged while the dimension uses it.
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleId));
    filer->writeInt32(m_dimensionType);
    filer->writeDouble(m_dimensionValue);
    ZcGeDwgIO::outFields(filer, m_numbers);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewIntertrack::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    // The fields are read into locals first, so that a read that fails halfway leaves the object
    // as it was.
    std::int32_t number = -1;
    std::wstring name, description;
    bool visible = true;
    ZcDbObjectId style;
    TqSc::DimensionType type = TqSc::kDimensionAbove;
    double value = 0.0;
    ZcGeIntArray numbers;
    filer->readInt32(&number);
    filer->readString(name);
    filer->readString(description);
    filer->readBool(&visible);
    tqsc::readHardId(filer, style);
    tqbsReadEnum<std::int32_t>(filer, type);
    filer->readDouble(&value);
    ZcGeDwgIO::inFields(filer, numbers);
    // One check after the last read covers the whole group; the members are assigned only past
    // this point.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_number = number;
    m_name = name.c_str();
    m_description = description.c_str();
    m_visibility = visible;
    m_labelStyleId = style;
    m_dimensionType = type;
    m_dimensionValue = value;
    // The marks themselves are not looked up here, so the alignment set need not have been read
    // yet.
    m_numbers = numbers;
    return Zcad::eOk;
}

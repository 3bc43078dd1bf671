/*
 * Keeps one vertex of a street's centre line as plain fields plus parallel lists with an entry per
 * offset, and files them through a ZcDbDwgFiler. Setters pass through assertWriteEnabled, which
 * also tells the owning street, so a change reaches the street without the caller doing anything.
 * Width, slope and colour queries first ask ownSection: a cross section found there replaces the
 * vertex's own width lists. The street and section pointers are derived from the owner and are
 * refreshed in setOwnerDbObject. Each list grows on its own, so a caller adding an offset must
 * append to every list.
 */
#include "tqsiteplanobjects/tqrsstreetvertex.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqsiteplanobjects/tqcvstreetvertexowner.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobject.h"

namespace {

// The stream width of one item: its tag byte and its payload.
constexpr std::size_t kDoubleBytes = 1 + 8;
constexpr std::size_t kInt32Bytes = 1 + 4;
constexpr std::size_t kIdBytes = 1 + 8;

// Indexes -2 and 2 both name entry 2; the width and thickness methods and getSlope fold their
// index this way before the range check.
int magnitude(int index) {
    return index < 0 ? -index : index;
}

// The size is cast to int so that a negative index compares as negative instead of turning into a
// huge unsigned number.
template <class T>
bool within(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

// Gives null for a null owner and for an owner that is not also a TqCvStreetVertexOwner; such a
// record simply has no street to notify.
TqCvStreetVertexOwner* streetOwning(ZcDbObject* owner) {
    return dynamic_cast<TqCvStreetVertexOwner*>(owner);
}

// A count of items of `itemBytes` each, filed as UInt32.
Zcad::ErrorStatus readCount(ZcDbDwgFiler* filer, int& count, std::size_t itemBytes) {
    // The count goes through a fixed-width local because tqbsReadCount fills an int32; callers use
    // `count` only after checking the status.
    std::int32_t stored = 0;
    const Zcad::ErrorStatus es = tqbsReadCount(filer, stored, itemBytes);
    count = stored;
    return es;
}

// A NaN or infinity is also set as the filer's own status, so that whoever reads on from the same
// filer can see the refusal, not just this caller.
Zcad::ErrorStatus readFinite(ZcDbDwgFiler* filer, double& value) {
    const Zcad::ErrorStatus es = filer->readDouble(&value);
    if (es != Zcad::eOk) return es;
    if (!std::isfinite(value)) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    return Zcad::eOk;
}

}  // namespace

TqRsStreetVertex::TqRsStreetVertex() : TqRsStreetVertex(static_cast<ZcDbObject*>(nullptr)) {}

// m_sections is initialised from m_street, so it depends on m_street being declared before it in
// the class.
TqRsStreetVertex::TqRsStreetVertex(ZcDbObject* owner)
    : TqRsObject(owner),
      m_street(streetOwning(owner)),
      m_sections(m_street ? m_street->vertexSections() : nullptr) {}

// Copies m_street and m_sections along with the fields, so the copy reports its changes to the
// same street; clone is the way to a detached record.
TqRsStreetVertex::TqRsStreetVertex(const TqRsStreetVertex& other) = default;

// Starts as an ownerless record, so the assignment has no former street to notify; a null pointer
// leaves the defaults in place.
TqRsStreetVertex::TqRsStreetVertex(const TqRsStreetVertex* other) : TqRsStreetVertex() {
    *this = other;
}

TqRsStreetVertex& TqRsStreetVertex::operator=(const TqRsStreetVertex& other) {
    return *this = &other;
}

TqRsStreetVertex& TqRsStreetVertex::operator=(const TqRsStreetVertex* other) {
    if (!other || other == this) return *this;
    // The street that held the record sees a vertex change (and learns it
    // lost the record when the owner changes). The other record's street
    // hears nothing: its list did not change, and it may be open only for
    // read.
    tellOwner();
    // Only the fields are copied here; the street pointers must wait for setOwnerDbObject, which
    // still needs the old m_street to tell that street it lost the record.
    copyFields(*other);
    setOwnerDbObject(other->ownerDbObject());
    return *this;
}

TqRsStreetVertex::~TqRsStreetVertex() = default;

// Leaves out the owner, m_street and m_sections and notifies nobody, which lets clone and the
// rollback in dwgInFieldsVer1 use it. A new field must be added here or assignment, clone and
// rollback will lose it.
void TqRsStreetVertex::copyFields(const TqRsStreetVertex& other) {
    m_point = other.m_point;
    m_radius = other.m_radius;
    m_joinType = other.m_joinType;
    m_thicknesses = other.m_thicknesses;
    m_scales = other.m_scales;
    m_leftWidths = other.m_leftWidths;
    m_rightWidths = other.m_rightWidths;
    m_lineTypes = other.m_lineTypes;
    m_sectionIndex = other.m_sectionIndex;
}

// Setters call this before they touch a field, so the street is told while the old value is still
// in place and must not read the new one from within the call.
void TqRsStreetVertex::assertWriteEnabled(bool autoUndo, bool recordModified) {
    TqRsObject::assertWriteEnabled(autoUndo, recordModified);
    tellOwner();
}

void TqRsStreetVertex::tellOwner() const {
    if (m_street) m_street->vertexChanged();
}

void TqRsStreetVertex::setOwnerDbObject(ZcDbObject* owner) {
    // A street that held the record no longer hears of its changes.
    if (m_street && ownerDbObject() != owner) m_street->vertexDisowned();
    // The comparison above needs the old owner, so the base is updated only after it. Both cached
    // pointers are then derived again, since the old sections belong to the former street.
    TqRsObject::setOwnerDbObject(owner);
    m_street = streetOwning(owner);
    m_sections = m_street ? m_street->vertexSections() : nullptr;
}

TqRsStreetVertex* TqRsStreetVertex::clone() const {
    assertReadEnabled();
    // Uses copyFields and not assignment, because assignment would take the owner too. The section
    // index is kept, but without an owner the copy answers from its own width lists until it is
    // given to a street with sections.
    auto* copy = new TqRsStreetVertex();
    copy->copyFields(*this);
    copy->m_point.z = 0.0;
    return copy;
}

void TqRsStreetVertex::setVertex(const ZcGePoint3d& point) {
    // Values are checked before assertWriteEnabled, here and in the other setters, so a refused
    // value causes no change notice. z is not checked because it is dropped.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    assertWriteEnabled();
    m_point = ZcGePoint3d(point.x, point.y, 0.0);
}

ZcGePoint3d TqRsStreetVertex::getVertex() const {
    assertReadEnabled();
    return ZcGePoint3d(m_point.x, m_point.y, 0.0);
}

double TqRsStreetVertex::getRadius() const {
    assertReadEnabled();
    return m_radius;
}

void TqRsStreetVertex::setRadius(double radius) {
    if (!std::isfinite(radius)) return;
    assertWriteEnabled();
    m_radius = radius;
}

TqJoinType TqRsStreetVertex::getJoinType() const {
    assertReadEnabled();
    return m_joinType;
}

void TqRsStreetVertex::setJoinType(TqJoinType type) {
    assertWriteEnabled();
    m_joinType = type;
}

// Both sides are refused together when either is non-finite, which keeps the left and right lists
// at one length.
void TqRsStreetVertex::appendWidth(double left, double right) {
    if (!std::isfinite(left) || !std::isfinite(right)) return;
    assertWriteEnabled();
    m_leftWidths.push_back(left);
    m_rightWidths.push_back(right);
}

void TqRsStreetVertex::setWidthAt(int index, double left, double right) {
    const int i = magnitude(index);
    // The left list decides whether an offset exists; the right list is tested separately before
    // it is written.
    if (!within(m_leftWidths, i) || !std::isfinite(left) || !std::isfinite(right)) return;
    assertWriteEnabled();
    m_leftWidths[i] = left;
    if (within(m_rightWidths, i)) m_rightWidths[i] = right;
}

void TqRsStreetVertex::setWidthSingleAt(int index, int side, double value) {
    const int i = magnitude(index);
    if (!within(m_leftWidths, i) || !std::isfinite(value)) return;
    assertWriteEnabled();
    std::vector<double>& list = side == -1 ? m_leftWidths : m_rightWidths;
    if (within(list, i)) list[i] = value;
}

// The street is notified even when the index is past the end and nothing is erased. Later offsets
// move down by one, but thicknesses, linetypes and scales do not: the caller removes those itself.
void TqRsStreetVertex::removeWidthAt(int index) {
    const int i = magnitude(index);
    assertWriteEnabled();
    if (within(m_leftWidths, i)) m_leftWidths.erase(m_leftWidths.begin() + i);
    if (within(m_rightWidths, i)) m_rightWidths.erase(m_rightWidths.begin() + i);
}

void TqRsStreetVertex::removeWidthAll() {
    assertWriteEnabled();
    m_leftWidths.clear();
    m_rightWidths.clear();
}

double TqRsStreetVertex::getWidthRelative(int index, int side) const {
    assertReadEnabled();
    const int i = magnitude(index);
    const std::vector<double>& list = side > 0 ? m_leftWidths : m_rightWidths;
    // The offset must exist in the left list even when the right side is asked for. This method
    // reads the vertex's own lists even when a cross section is in use, unlike getWidth.
    if (i > static_cast<int>(m_leftWidths.size()) - 1 || !within(list, i)) return -1.0;
    return list[i];
}

// Index -1 means no section. sectionAt answers null for any other index outside the set, so
// callers fall back to the vertex's own lists. The pointer is borrowed from the street's set, so
// it is looked up for each query and not stored.
const TqRsStreetSection::COneSection* TqRsStreetVertex::ownSection() const {
    return m_sections && m_sectionIndex != -1 ? m_sections->sectionAt(m_sectionIndex) : nullptr;
}

double TqRsStreetVertex::getWidth(int index, int side) const {
    assertReadEnabled();
    const int i = magnitude(index);
    if (const TqRsStreetSection::COneSection* section = ownSection()) {
        const auto& bands = side >= 1 ? section->leftBands : section->rightBands;
        if (bands.empty() || i == 0) return 0.0;
        // With 3 bands, index 2 gives bands[1] and index 7 is cut to 3 and gives bands[2]. This is
        // one band's width, not a sum.
        return bands[std::min<std::size_t>(i, bands.size()) - 1].width;
    }
    if (i > static_cast<int>(m_leftWidths.size()) - 1) return -1.0;
    const std::vector<double>& list = side >= 1 ? m_leftWidths : m_rightWidths;
    double sum = 0.0;
    // Starts at 1 because entry 0 belongs to the axis. Left widths {0, 3.5, 2} give 3.5 for index
    // 1 and 5.5 for index 2. The second condition ends the sum early if the chosen list is the
    // shorter one.
    for (int k = 1; k <= i && k < static_cast<int>(list.size()); ++k) sum += list[k];
    return sum;
}

int TqRsStreetVertex::WidthNum() const {
    assertReadEnabled();
    if (const TqRsStreetSection::COneSection* section = ownSection())
        return static_cast<int>(std::max(section->leftBands.size(), section->rightBands.size())) +
               1;
    // The left list stands for both sides, as in the range checks of the width methods.
    return static_cast<int>(m_leftWidths.size());
}

void TqRsStreetVertex::appendThickness(std::int32_t value) {
    assertWriteEnabled();
    m_thicknesses.push_back(value);
}

void TqRsStreetVertex::setThicknessAt(int index, std::int32_t value) {
    const int i = magnitude(index);
    if (!within(m_thicknesses, i)) return;
    assertWriteEnabled();
    m_thicknesses[i] = value;
}

std::int32_t TqRsStreetVertex::getThickness(int index) const {
    assertReadEnabled();
    const int i = magnitude(index);
    return within(m_thicknesses, i) ? m_thicknesses[i] : 0;
}

void TqRsStreetVertex::removeThicknessAt(int index) {
    const int i = magnitude(index);
    if (!within(m_thicknesses, i)) return;
    assertWriteEnabled();
    m_thicknesses.erase(m_thicknesses.begin() + i);
}

void TqRsStreetVertex::removeThicknessAll() {
    assertWriteEnabled();
    m_thicknesses.clear();
}

int TqRsStreetVertex::ThicknessNum() const {
    assertReadEnabled();
    return static_cast<int>(m_thicknesses.size());
}

void TqRsStreetVertex::appendLineType(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_lineTypes.push_back(id);
}

// Linetype and scale indexes are taken as they are: -1 is ignored here, while setThicknessAt would
// treat it as 1.
void TqRsStreetVertex::setLineTypeAt(int index, const ZcDbObjectId& id) {
    if (!within(m_lineTypes, index)) return;
    assertWriteEnabled();
    m_lineTypes[index] = id;
}

ZcDbObjectId TqRsStreetVertex::getLineType(int index) const {
    assertReadEnabled();
    return within(m_lineTypes, index) ? m_lineTypes[index] : ZcDbObjectId();
}

void TqRsStreetVertex::removeLineTypeAt(int index) {
    if (!within(m_lineTypes, index)) return;
    assertWriteEnabled();
    m_lineTypes.erase(m_lineTypes.begin() + index);
}

void TqRsStreetVertex::removeLineTypeAll() {
    assertWriteEnabled();
    m_lineTypes.clear();
}

int TqRsStreetVertex::LineTypeCount() const {
    assertReadEnabled();
    return static_cast<int>(m_lineTypes.size());
}

void TqRsStreetVertex::appendScale(double value) {
    if (!std::isfinite(value)) return;
    assertWriteEnabled();
    m_scales.push_back(value);
}

void TqRsStreetVertex::setScaleAt(int index, double value) {
    if (!within(m_scales, index) || !std::isfinite(value)) return;
    assertWriteEnabled();
    m_scales[index] = value;
}

double TqRsStreetVertex::getScale(int index) const {
    assertReadEnabled();
    return within(m_scales, index) ? m_scales[index] : 0.0;
}

void TqRsStreetVertex::removeScaleAt(int index) {
    if (!within(m_scales, index)) return;
    assertWriteEnabled();
    m_scales.erase(m_scales.begin() + index);
}

void TqRsStreetVertex::removeScaleAll() {
    assertWriteEnabled();
    m_scales.clear();
}

int TqRsStreetVertex::ScaleCount() const {
    assertReadEnabled();
    return static_cast<int>(m_scales.size());
}

std::int32_t TqRsStreetVertex::getSectionIndex() const {
    assertReadEnabled();
    return m_sectionIndex;
}

void TqRsStreetVertex::setSectionIndex(std::int32_t index) {
    assertWriteEnabled();
    m_sectionIndex = index;
}

ZcGePoint3d TqRsStreetVertex::getVertexOffset(const ZcGeVector3d& direction,
                                              double distance) const {
    assertReadEnabled();
    const ZcGePoint3d at(m_point.x, m_point.y, 0.0);
    if (distance == 0.0) return at;
    ZcGeVector3d unit = direction;
    unit.normalize();
    // The sign of the distance is dropped, so the side is chosen by the direction alone: from (10,
    // 5) along (0, 2, 0), both 3 and -3 give (10, 8).
    const ZcGePoint3d moved = at + unit * std::fabs(distance);
    return ZcGePoint3d(moved.x, moved.y, 0.0);
}

double TqRsStreetVertex::getSlope(int index, int side) const {
    assertReadEnabled();
    // Slopes come from a 3D street's cross sections only.
    const TqRsStreetSection::COneSection* section = ownSection();
    if (!section) return 0.0;
    const auto& bands = side > 0 ? section->leftBands : section->rightBands;
    if (bands.empty()) return 0.0;
    const std::size_t i = static_cast<std::size_t>(magnitude(index));
    // With 3 bands, index 1 gives bands[0] and index 3 gives bands[2]; index 0 and index 4 both
    // give the last band, bands[2].
    return i >= 1 && i <= bands.size() ? bands[i - 1].slope : bands.back().slope;
}

ZcCmColor TqRsStreetVertex::getBandColor(int index, int side) const {
    assertReadEnabled();
    if (!ownSection()) return ZcCmColor();
    // The set clamps the band index, so index 0 is passed as -1 and gets the colour of the first
    // band, whereas getSlope answers the last band for it.
    return m_sections->getBandColor(m_sectionIndex, index - 1, side > 0 ? 1 : 0);
}

// The order here is the file layout: the fields through the section index are what dwgInFieldsVer0
// reads, and the linetypes and scales after them are what dwgInFieldsVer1 adds. A change of order
// needs the same change in the readers.
Zcad::ErrorStatus TqRsStreetVertex::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writePoint3d(m_point);
    filer->writeDouble(m_radius);
    filer->writeUInt32(static_cast<std::uint32_t>(m_joinType));
    // One count serves both width lists, which is why the right list is written to exactly the
    // left one's length.
    filer->writeUInt32(static_cast<std::uint32_t>(m_leftWidths.size()));
    for (double width : m_leftWidths) filer->writeDouble(width);
    // The lists keep one length; the right list is padded if it ever fell short.
    for (std::size_t i = 0; i < m_leftWidths.size(); ++i)
        filer->writeDouble(i < m_rightWidths.size() ? m_rightWidths[i] : 0.0);
    filer->writeUInt32(static_cast<std::uint32_t>(m_thicknesses.size()));
    for (std::int32_t thickness : m_thicknesses)
        filer->writeUInt32(static_cast<std::uint32_t>(thickness));
    // An index of -1 is stored as 4294967295 and becomes -1 again through the cast in
    // dwgInFieldsVer0.
    filer->writeUInt32(static_cast<std::uint32_t>(m_sectionIndex));
    filer->writeUInt32(static_cast<std::uint32_t>(m_lineTypes.size()));
    for (const ZcDbObjectId& id : m_lineTypes) filer->writeHardPointerId(id);
    filer->writeUInt32(static_cast<std::uint32_t>(m_scales.size()));
    for (double scale : m_scales) filer->writeDouble(scale);
    return filer->filerStatus();
}

// Everything is read into locals first, and each step runs only while the status is still eOk. The
// members are assigned after the last check, so a refused record leaves the vertex's fields as
// they were.
Zcad::ErrorStatus TqRsStreetVertex::dwgInFieldsVer0(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    ZcGePoint3d point;
    double radius = 0.0;
    std::uint32_t joinType = 0;
    std::uint32_t sectionIndex = 0;
    std::vector<double> left, right;
    std::vector<std::int32_t> thicknesses;
    int count = 0;
    Zcad::ErrorStatus es = filer->readPoint3d(&point);
    if (es == Zcad::eOk && !(std::isfinite(point.x) && std::isfinite(point.y))) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        es = Zcad::eInvalidInput;
    }
    if (es == Zcad::eOk) es = readFinite(filer, radius);
    if (es == Zcad::eOk) es = filer->readUInt32(&joinType);
    // Each counted item stands for a left and a right width, 2 * 9 = 18 bytes, so a count of 100
    // needs 1800 bytes left. The count is tested before the lists are resized, so a damaged one
    // cannot force a huge allocation.
    if (es == Zcad::eOk) es = readCount(filer, count, 2 * kDoubleBytes);
    // The whole left list comes first, then the whole right list, as dwgOutFields writes them.
    for (int side = 0; side < 2 && es == Zcad::eOk; ++side) {
        std::vector<double>& list = side == 0 ? left : right;
        list.resize(count);
        for (int i = 0; i < count && es == Zcad::eOk; ++i) es = readFinite(filer, list[i]);
    }
    if (es == Zcad::eOk) es = readCount(filer, count, kInt32Bytes);
    if (es == Zcad::eOk) {
        thicknesses.resize(count);
        for (int i = 0; i < count && es == Zcad::eOk; ++i) es = filer->readInt32(&thicknesses[i]);
    }
    if (es == Zcad::eOk) es = filer->readUInt32(&sectionIndex);
    if (es == Zcad::eOk) es = filer->filerStatus();
    if (es != Zcad::eOk) return es;

    m_point = ZcGePoint3d(point.x, point.y, 0.0);
    m_radius = radius;
    // Any stored integer is accepted; a value other than kTqJoinRounded counts as a sharp corner.
    m_joinType = static_cast<TqJoinType>(joinType);
    m_leftWidths = std::move(left);
    m_rightWidths = std::move(right);
    m_thicknesses = std::move(thicknesses);
    m_sectionIndex = static_cast<std::int32_t>(sectionIndex);
    // This layout has no linetypes or scales: every offset gets none, so
    // that the per-offset lists keep one length.
    m_lineTypes.assign(m_thicknesses.size(), ZcDbObjectId());
    m_scales.assign(m_thicknesses.size(), 0.0);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsStreetVertex::dwgInFieldsVer1(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // Rows of the older layout first; what they replaced comes back when the
    // rest of the record is refused.
    TqRsStreetVertex kept;
    // Needed because dwgInFieldsVer0 assigns the members as soon as its own part is good, before
    // the linetypes and scales are known to be readable.
    kept.copyFields(*this);
    Zcad::ErrorStatus es = dwgInFieldsVer0(filer);
    std::vector<ZcDbObjectId> lineTypes;
    std::vector<double> scales;
    int count = 0;
    if (es == Zcad::eOk) es = readCount(filer, count, kIdBytes);
    if (es == Zcad::eOk) {
        lineTypes.resize(count);
        for (int i = 0; i < count && es == Zcad::eOk; ++i) {
            ZcDbHardPointerId id;
            es = filer->readHardPointerId(&id);
            // The id is read as a hard pointer, matching writeHardPointerId, and kept as a plain
            // ZcDbObjectId.
            lineTypes[i] = id;
        }
    }
    if (es == Zcad::eOk) es = readCount(filer, count, kDoubleBytes);
    if (es == Zcad::eOk) {
        scales.resize(count);
        for (int i = 0; i < count && es == Zcad::eOk; ++i) es = readFinite(filer, scales[i]);
    }
    if (es == Zcad::eOk) es = filer->filerStatus();
    if (es != Zcad::eOk) {
        // Restores the fields only; the owner was never changed, and the street was already
        // notified by assertWriteEnabled.
        copyFields(kept);
        return es;
    }
    // Replaces the null linetypes and zero scales that dwgInFieldsVer0 filled in. Each list takes
    // its length from its own stored count, not from the number of thicknesses.
    m_lineTypes = std::move(lineTypes);
    m_scales = std::move(scales);
    return filer->filerStatus();
}

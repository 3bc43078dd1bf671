/*
 * Implements an old drawing object that describes either a corridor surface or a slope, reads it
 * from six stream layouts and turns it into a record of the corridor data. Reading fills a fresh
 * set of fields and puts it in place with one assignment; writing uses the newest layout and
 * carries along values that the conversions ignore. A caller runs both conversions, and the slope
 * flag lets just one of them act. Reading and writing must keep the same item order, since a field
 * is found by its place in the stream.
 */
#include "tqcorridorobjects/tqdbcorridorsurfacedesc.h"

#include <string>

#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbCorridorSurfaceDesc, L"TqDbStyleObject", 3071, L"TQDBCORRIDORSURFACEDESC",
                     {TqCr::kObjectsModuleWord, L"Object of TqDbCorridorSurfaceDesc",
                      TqCr::kFillerTabsBlank})

namespace {

// The least an item takes in the stream: its tag and one byte.
constexpr std::size_t kLegacyItemBytes = 2;
// A code files four items.
constexpr std::size_t kLegacyCodeBytes = 4 * kLegacyItemBytes;
// A station set files at least its version, six steps and six switches.
constexpr std::size_t kLegacyStationSetBytes = 13 * kLegacyItemBytes;

// A count that the rest of the stream can hold, items of at least the
// given size; the filer is marked when it cannot.
Zcad::ErrorStatus readLegacyCount(ZcDbDwgFiler* filer, std::size_t itemBytes,
                                  std::uint32_t& count) {
    // Checked before any loop runs on it, so a damaged count cannot drive a huge number of reads.
    // With 20 bytes left and items of 8 bytes, 20 / 8 gives 2, so a count of 3 is refused.
    // Dividing the bytes, not multiplying the count, rules out an overflow.
    Zcad::ErrorStatus es = filer->readUInt32(&count);
    if (es != Zcad::eOk) return es;
    if (count > filer->bytesLeft() / itemBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    return Zcad::eOk;
}

// Clears the list only once the count has passed. A failure further on leaves the texts read so
// far in it, which does no harm to dwgInFields because it passes in a local record.
Zcad::ErrorStatus readLegacyTexts(ZcDbDwgFiler* filer, ZcArray<CString>& texts) {
    std::uint32_t count = 0;
    Zcad::ErrorStatus es = readLegacyCount(filer, kLegacyItemBytes, count);
    if (es != Zcad::eOk) return es;
    texts.removeAll();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::wstring text;
        if ((es = filer->readString(text)) != Zcad::eOk) return es;
        texts.append(CString(text));
    }
    return Zcad::eOk;
}

// Counterpart of readLegacyTexts: the count goes first, and an empty list is filed as a lone 0.
void writeLegacyTexts(ZcDbDwgFiler* filer, const ZcArray<CString>& texts) {
    filer->writeUInt32(static_cast<std::uint32_t>(texts.length()));
    for (const CString& text : texts) filer->writeString(text.str());
}

// Each read runs only if the one before it succeeded, so the first error is the one returned. The
// order of side, direction and position must match writeLegacyEdge.
Zcad::ErrorStatus readLegacyEdge(ZcDbDwgFiler* filer, TqDbCorridorSurfaceDesc::EdgeGroup& group) {
    Zcad::ErrorStatus es = filer->readInt32(&group.side);
    if (es == Zcad::eOk) es = filer->readInt32(&group.direction);
    if (es == Zcad::eOk) es = filer->readInt32(&group.position);
    return es;
}

void writeLegacyEdge(ZcDbDwgFiler* filer, const TqDbCorridorSurfaceDesc::EdgeGroup& group) {
    filer->writeInt32(group.side);
    filer->writeInt32(group.direction);
    filer->writeInt32(group.position);
}

}  // namespace

// The id goes to constructionId, not to the object's own id or its owner. The other fields start
// with the defaults given in Fields.
TqDbCorridorSurfaceDesc::TqDbCorridorSurfaceDesc(const ZcDbObjectId& id) {
    m_fields.constructionId = id;
}

// A field added to Fields is copied here, in the assignment and in clone without further code, but
// it still needs its own place in both filing methods and a new version number.
TqDbCorridorSurfaceDesc::TqDbCorridorSurfaceDesc(const TqDbCorridorSurfaceDesc& other)
    : TqDbStyleObject(other), m_fields(other.m_fields) {}

TqDbCorridorSurfaceDesc& TqDbCorridorSurfaceDesc::operator=(const TqDbCorridorSurfaceDesc& other) {
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_fields = other.m_fields;
    return *this;
}

TqDbCorridorSurfaceDesc::~TqDbCorridorSurfaceDesc() = default;

// The caller owns the new object.
ZcRxObject* TqDbCorridorSurfaceDesc::clone() const {
    assertReadEnabled();
    return new TqDbCorridorSurfaceDesc(*this);
}

// ---- Conversion

template <class Description>
void TqDbCorridorSurfaceDesc::addAllIntervals(const TqDbCorridorData* corridorData,
                                              Description& description) const {
    // One answer for all intervals: the station sets themselves are not handed over, only whether
    // there were any. Two sets and one set therefore give the same result.
    const bool implicit = m_fields.stationSets.length() > 0;
    // The description refers to an interval by its number, not by its index i, so the two must not
    // be swapped.
    for (int i = 0; i < corridorData->intervalCount(); ++i)
        description.addInterval(static_cast<int>(corridorData->intervalAt(i).number()), implicit);
}

void TqDbCorridorSurfaceDesc::convertToCoridorSurfaceDescription(
    TqDbCorridorData* corridorData) const {
    assertReadEnabled();
    // Tested before anything is created, so a call on a slope, or without corridor data, leaves no
    // empty description behind.
    if (m_fields.isSlope || !corridorData) return;
    TqRsCorridorSurfaceDescription& made =
        corridorData->surfaceDescriptionAt(corridorData->createSurfaceDescription());
    made.setName(name());
    made.setDescription(description());
    made.setStyleId(m_fields.styleId);
    made.setBoundaryType(m_fields.boundaryType);
    made.setDirectionType(m_fields.directionType);
    made.setPriorityLink(m_fields.priorityLink);
    // Codes go over in their stored order. Only the surface conversion takes them; a slope
    // description gets none.
    for (const TqCrSelectedCode& code : m_fields.codes) made.appendCode(code);
    addAllIntervals(corridorData, made);
    made.setUseDifferentTypeLinks(m_fields.useDifferentTypeLinks ? 1 : 0);
}

void TqDbCorridorSurfaceDesc::convertToCoridorSlopeDescription(
    TqDbCorridorData* corridorData) const {
    assertReadEnabled();
    // The reverse of the test in the surface conversion, so for given corridor data exactly one of
    // the two calls adds a description.
    if (!m_fields.isSlope || !corridorData) return;
    TqRsCorridorSlopeDescription& made =
        corridorData->slopeDescriptionAt(corridorData->createSlopeDescription());
    made.setName(name());
    made.setDescription(description());
    made.setStyleId(m_fields.styleId);
    made.setDirectionType(m_fields.directionType);
    made.setPriorityLink(m_fields.priorityLink);
    // The lower edge group supplies the Min values and the upper one the Max values, each as side,
    // direction and position. Nothing compares the two groups, so they arrive as they were set.
    made.setSlopeDirectionTypeMin(m_fields.lower.side);
    made.setSlopeCalculateDirectionMin(m_fields.lower.direction);
    made.setSlopeLineNumberMin(m_fields.lower.position);
    made.setSlopeDirectionTypeMax(m_fields.upper.side);
    made.setSlopeCalculateDirectionMax(m_fields.upper.direction);
    made.setSlopeLineNumberMax(m_fields.upper.position);
    addAllIntervals(corridorData, made);
}

// ---- Filing

Zcad::ErrorStatus TqDbCorridorSurfaceDesc::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version stands ahead of all fields of this class because dwgInFields needs it to know
    // which of them follow.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    const Fields& f = m_fields;
    // The results of the single writes from here on are not looked at; the filer's status at the
    // end answers for them.
    filer->writeUInt32(static_cast<std::uint32_t>(f.codes.length()));
    for (const TqCrSelectedCode& code : f.codes) code.dwgOutFields(filer);
    filer->writeUInt32(static_cast<std::uint32_t>(f.kept.objectIds.length()));
    for (const ZcDbObjectId& id : f.kept.objectIds) filer->writeHardPointerId(id);
    filer->writeBool(f.kept.firstFlag);
    filer->writeBool(f.kept.secondFlag);
    // No count is filed, as the array has a fixed length of three. Changing that length would
    // shift everything behind it and needs a new version.
    for (const SampleGroup& group : f.kept.groups) {
        filer->writeInt32(group.first);
        filer->writeDouble(group.step);
        filer->writeInt32(group.count);
    }
    filer->writeInt32(f.boundaryType);
    filer->writeHardPointerId(f.constructionId);
    // The owner is filed among the fields so that reading can set it again. Its place between the
    // construction and style ids is the same in all layouts.
    filer->writeHardPointerId(ownerId());
    filer->writeHardPointerId(f.styleId);
    filer->writeInt32(f.directionType);
    filer->writeBool(f.isSlope);
    writeLegacyTexts(filer, f.kept.firstTexts);
    writeLegacyEdge(filer, f.lower);
    writeLegacyTexts(filer, f.kept.secondTexts);
    writeLegacyEdge(filer, f.upper);
    filer->writeInt32(f.priorityLink);
    filer->writeBool(f.useDifferentTypeLinks);
    // The sets follow the link switch, as in layout 5 and later; the value pair that belongs to
    // layout 4 alone is not written.
    filer->writeUInt32(static_cast<std::uint32_t>(f.stationSets.length()));
    for (const TqCrAdditionalStationSet& set : f.stationSets) set.dwgOutFields(filer);
    filer->writeHardPointerId(f.formerOwner);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorSurfaceDesc::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // A newer layout is not guessed at: the object stays a proxy, whole.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // No layout ever had version 0.
    if (version == 0) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    // Read into a fresh record: what is not in an older layout keeps its
    // default, and nothing changes unless all of it was read.
    Fields f;
    std::uint32_t count = 0;
    // The variable count serves each list in turn, so every list must be read to its end before
    // the next count is fetched.
    if ((es = readLegacyCount(filer, kLegacyCodeBytes, count)) != Zcad::eOk) return es;
    for (std::uint32_t i = 0; i < count; ++i) {
        TqCrSelectedCode code;
        if ((es = code.dwgInFields(filer)) != Zcad::eOk) return es;
        f.codes.append(code);
    }
    if ((es = readLegacyCount(filer, kLegacyItemBytes, count)) != Zcad::eOk) return es;
    for (std::uint32_t i = 0; i < count; ++i) {
        ZcDbHardPointerId id;
        if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
        f.kept.objectIds.append(id);
    }
    if ((es = filer->readBool(&f.kept.firstFlag)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&f.kept.secondFlag)) != Zcad::eOk) return es;
    // Always three groups, matching the writer, so there is no count to check.
    for (SampleGroup& group : f.kept.groups) {
        if ((es = filer->readInt32(&group.first)) != Zcad::eOk) return es;
        if ((es = filer->readDouble(&group.step)) != Zcad::eOk) return es;
        if ((es = filer->readInt32(&group.count)) != Zcad::eOk) return es;
    }
    ZcDbHardPointerId construction, owner, style;
    if ((es = filer->readInt32(&f.boundaryType)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&construction)) != Zcad::eOk) return es;
    // Held in a local until the end, because the version decides whether it becomes the owner or
    // the former owner.
    if ((es = filer->readHardPointerId(&owner)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&style)) != Zcad::eOk) return es;
    f.constructionId = construction;
    f.styleId = style;
    if ((es = filer->readInt32(&f.directionType)) != Zcad::eOk) return es;
    // Layout 1 ends with the direction type. Such an object stays a surface description, because
    // isSlope keeps its default of false.
    if (version >= 2) {
        if ((es = filer->readBool(&f.isSlope)) != Zcad::eOk) return es;
        if ((es = readLegacyTexts(filer, f.kept.firstTexts)) != Zcad::eOk) return es;
        if ((es = readLegacyEdge(filer, f.lower)) != Zcad::eOk) return es;
        if ((es = readLegacyTexts(filer, f.kept.secondTexts)) != Zcad::eOk) return es;
        if ((es = readLegacyEdge(filer, f.upper)) != Zcad::eOk) return es;
    }
    // The version is tested first so that an older stream is not advanced. A layout 2 object keeps
    // priority 0.
    if (version >= 3 && (es = filer->readInt32(&f.priorityLink)) != Zcad::eOk) return es;
    // The two values must still be consumed, or the link switch behind them would be read from the
    // wrong place.
    if (version == 4) {
        // Written by that version only, and never used.
        bool dropped = false;
        double droppedValue = 0.0;
        if ((es = filer->readBool(&dropped)) != Zcad::eOk) return es;
        if ((es = filer->readDouble(&droppedValue)) != Zcad::eOk) return es;
    }
    // Layouts 1 to 3 lack this switch, which then keeps its default of true.
    if (version >= 4 && (es = filer->readBool(&f.useDifferentTypeLinks)) != Zcad::eOk) return es;
    if (version >= 5) {
        if ((es = readLegacyCount(filer, kLegacyStationSetBytes, count)) != Zcad::eOk) return es;
        for (std::uint32_t i = 0; i < count; ++i) {
            TqCrAdditionalStationSet set;
            if ((es = set.dwgInFields(filer)) != Zcad::eOk) return es;
            f.stationSets.append(set);
        }
    }
    if (version >= 6) {
        // Only older layouts need the owner kept aside.
        ZcDbHardPointerId former;
        // Read only to get past it: for this layout the owner comes from the id read earlier, and
        // the former owner is reset to null.
        if ((es = filer->readHardPointerId(&former)) != Zcad::eOk) return es;
    }
    // Last point at which reading can fail. Below it, the owner and m_fields change together.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    if (version >= 6) {
        setOwnerId(owner);
        f.formerOwner = ZcDbObjectId::kNull;
    } else {
        // An owner of 5F in a layout 5 stream, for example, ends up as former owner 5F with no
        // current owner; in layout 6 it becomes the owner and the former owner is null.
        f.formerOwner = owner;
        setOwnerId(ZcDbObjectId::kNull);
    }
    m_fields = f;
    return Zcad::eOk;
}

// ---- Data

const ZcArray<TqCrSelectedCode>& TqDbCorridorSurfaceDesc::codes() const {
    assertReadEnabled();
    return m_fields.codes;
}

void TqDbCorridorSurfaceDesc::appendCode(const TqCrSelectedCode& code) {
    assertWriteEnabled();
    m_fields.codes.append(code);
}

std::int32_t TqDbCorridorSurfaceDesc::boundaryType() const {
    assertReadEnabled();
    return m_fields.boundaryType;
}

void TqDbCorridorSurfaceDesc::setBoundaryType(std::int32_t type) {
    assertWriteEnabled();
    m_fields.boundaryType = type;
}

ZcDbObjectId TqDbCorridorSurfaceDesc::styleId() const {
    assertReadEnabled();
    return m_fields.styleId;
}

void TqDbCorridorSurfaceDesc::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_fields.styleId = id;
}

std::int32_t TqDbCorridorSurfaceDesc::directionType() const {
    assertReadEnabled();
    return m_fields.directionType;
}

void TqDbCorridorSurfaceDesc::setDirectionType(std::int32_t type) {
    assertWriteEnabled();
    m_fields.directionType = type;
}

bool TqDbCorridorSurfaceDesc::isSlope() const {
    assertReadEnabled();
    return m_fields.isSlope;
}

// Decides which conversion acts. The other fields stay as they are, so edge groups set on a
// surface are merely not converted.
void TqDbCorridorSurfaceDesc::setIsSlope(bool slope) {
    assertWriteEnabled();
    m_fields.isSlope = slope;
}

// Returns a copy; changing it has no effect until it is passed to setLowerGroup.
TqDbCorridorSurfaceDesc::EdgeGroup TqDbCorridorSurfaceDesc::lowerGroup() const {
    assertReadEnabled();
    return m_fields.lower;
}

void TqDbCorridorSurfaceDesc::setLowerGroup(const EdgeGroup& group) {
    assertWriteEnabled();
    m_fields.lower = group;
}

TqDbCorridorSurfaceDesc::EdgeGroup TqDbCorridorSurfaceDesc::upperGroup() const {
    assertReadEnabled();
    return m_fields.upper;
}

void TqDbCorridorSurfaceDesc::setUpperGroup(const EdgeGroup& group) {
    assertWriteEnabled();
    m_fields.upper = group;
}

std::int32_t TqDbCorridorSurfaceDesc::priorityLink() const {
    assertReadEnabled();
    return m_fields.priorityLink;
}

void TqDbCorridorSurfaceDesc::setPriorityLink(std::int32_t priority) {
    assertWriteEnabled();
    m_fields.priorityLink = priority;
}

bool TqDbCorridorSurfaceDesc::useDifferentTypeLinks() const {
    assertReadEnabled();
    return m_fields.useDifferentTypeLinks;
}

void TqDbCorridorSurfaceDesc::setUseDifferentTypeLinks(bool use) {
    assertWriteEnabled();
    m_fields.useDifferentTypeLinks = use;
}

// The conversions only ask whether this is above zero.
int TqDbCorridorSurfaceDesc::additionalStationSetCount() const {
    assertReadEnabled();
    return m_fields.stationSets.length();
}

void TqDbCorridorSurfaceDesc::appendAdditionalStationSet(const TqCrAdditionalStationSet& set) {
    assertWriteEnabled();
    m_fields.stationSets.append(set);
}

// Comes from the constructor, a copy or a reading; there is no setter, and the conversions do not
// pass it on.
ZcDbObjectId TqDbCorridorSurfaceDesc::constructionId() const {
    assertReadEnabled();
    return m_fields.constructionId;
}

// Tells where an object from layouts 1 to 5 used to hang, since reading those leaves it without an
// owner.
ZcDbObjectId TqDbCorridorSurfaceDesc::formerOwnerId() const {
    assertReadEnabled();
    return m_fields.formerOwner;
}

// These values matter to the filing alone: they are written back as read, so that saving does not
// lose them.
const TqDbCorridorSurfaceDesc::Kept& TqDbCorridorSurfaceDesc::kept() const {
    assertReadEnabled();
    return m_fields.kept;
}

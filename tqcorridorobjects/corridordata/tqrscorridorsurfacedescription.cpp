/*
 * Holds the settings of one corridor surface, from its name and point codes to the corridor
 * intervals it covers, and files them to and from a drawing. Getters ask for read access and
 * setters for write access before they touch a field. The intervals live in two parallel lists,
 * numbers and switches, which are handed together to the tqcr helpers whenever they are changed,
 * so entry i of one belongs to entry i of the other. Those helpers also need the corridor data to
 * resolve numbers, so that pointer has to be set, by the constructor, by assignment or by a new
 * owner, before interval work means anything.
 */
#include "tqcorridorobjects/tqrscorridorsurfacedescription.h"

#include <cstddef>
#include <string>

#include "../internal/tqcrintervals.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The least a code takes: four tagged items of at least two bytes each.
constexpr std::size_t kSurfaceCodeBytes = 4 * 2;

}  // namespace

// The one pointer serves twice: as the base's owner and as the source of intervals and of the
// other surfaces' names. It may be null, and setName then has nothing to compare with.
TqRsCorridorSurfaceDescription::TqRsCorridorSurfaceDescription(TqDbCorridorData* corridorData)
    : TqRsObject(corridorData), m_corridorData(corridorData) {}

// The base starts without an owner and the assignment does all the copying, so the list of fields
// is kept in one place: a field added to the class has to be added to operator= to survive a copy.
TqRsCorridorSurfaceDescription::TqRsCorridorSurfaceDescription(
    const TqRsCorridorSurfaceDescription& other)
    : TqRsObject(nullptr) {
    *this = other;
}

// The copy points to the same corridor data and keeps the name unchanged, so source and copy carry
// equal names until one of them is renamed.
TqRsCorridorSurfaceDescription& TqRsCorridorSurfaceDescription::operator=(
    const TqRsCorridorSurfaceDescription& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_description = other.m_description;
    m_corridorData = other.m_corridorData;
    m_autoUpdate = other.m_autoUpdate;
    m_intervalNumbers = other.m_intervalNumbers;
    m_useImplicitStations = other.m_useImplicitStations;
    m_codes = other.m_codes;
    m_drawBreaklines = other.m_drawBreaklines;
    m_styleId = other.m_styleId;
    m_boundaryType = other.m_boundaryType;
    m_directionType = other.m_directionType;
    m_priorityLink = other.m_priorityLink;
    m_useDifferentTypeLinks = other.m_useDifferentTypeLinks;
    return *this;
}

TqRsCorridorSurfaceDescription::~TqRsCorridorSurfaceDescription() = default;

void TqRsCorridorSurfaceDescription::setOwnerDbObject(ZcDbObject* owner) {
    // An owner of another class leaves the current corridor data in place; the base is still told
    // of it.
    if (TqDbCorridorData* data = TqDbCorridorData::cast(owner)) m_corridorData = data;
    TqRsObject::setOwnerDbObject(owner);
}

// ---- Data

CString TqRsCorridorSurfaceDescription::name() const {
    assertReadEnabled();
    return m_name;
}

void TqRsCorridorSurfaceDescription::setName(const CString& name) {
    assertWriteEnabled();
    // The names compared below include this record's own once it is filed in the corridor data.
    // Without this return, setting the current name again would find it taken.
    if (name == m_name) return;
    CString candidate = name;
    // The names are read straight from the records held in the corridor data, each time anew, so
    // earlier renames are taken into account. Without corridor data the name is stored as given.
    if (m_corridorData)
        candidate = tqcr::uniqueRecordName(
            name, m_corridorData->surfaceDescriptionsCount(),
            [this](int i) { return m_corridorData->surfaceDescriptionAt(i).m_name; });
    m_name = candidate;
}

// Stores the name even when another surface description already has it; setName is the one that
// compares.
void TqRsCorridorSurfaceDescription::setNameNoCheck(const CString& name) {
    assertWriteEnabled();
    m_name = name;
}

CString TqRsCorridorSurfaceDescription::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsCorridorSurfaceDescription::setDescription(const CString& text) {
    assertWriteEnabled();
    m_description = text;
}

ZcDbObjectId TqRsCorridorSurfaceDescription::styleId() const {
    assertReadEnabled();
    return m_styleId;
}

void TqRsCorridorSurfaceDescription::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_styleId = id;
}

bool TqRsCorridorSurfaceDescription::drawBreaklines() const {
    assertReadEnabled();
    return m_drawBreaklines;
}

void TqRsCorridorSurfaceDescription::setDrawBreaklines(bool draw) {
    assertWriteEnabled();
    m_drawBreaklines = draw;
}

TqRsCorridorSurfaceDescription::BoundaryType TqRsCorridorSurfaceDescription::boundaryType() const {
    assertReadEnabled();
    return m_boundaryType;
}

void TqRsCorridorSurfaceDescription::setBoundaryType(BoundaryType type) {
    assertWriteEnabled();
    m_boundaryType = type;
}

TqRsCorridorSurfaceDescription::DirectionType TqRsCorridorSurfaceDescription::directionType()
    const {
    assertReadEnabled();
    return m_directionType;
}

void TqRsCorridorSurfaceDescription::setDirectionType(DirectionType type) {
    assertWriteEnabled();
    m_directionType = type;
}

TqRsCorridorSurfaceDescription::LinkPriority TqRsCorridorSurfaceDescription::priorityLink() const {
    assertReadEnabled();
    return m_priorityLink;
}

void TqRsCorridorSurfaceDescription::setPriorityLink(LinkPriority priority) {
    assertWriteEnabled();
    m_priorityLink = priority;
}

bool TqRsCorridorSurfaceDescription::autoUpdate() const {
    assertReadEnabled();
    return m_autoUpdate;
}

void TqRsCorridorSurfaceDescription::setAutoUpdate(bool update) {
    assertWriteEnabled();
    m_autoUpdate = update;
}

// The switch is an int outside and a bool inside: setting 5 reads back as 1.
int TqRsCorridorSurfaceDescription::useDifferentTypeLinks() const {
    assertReadEnabled();
    return m_useDifferentTypeLinks ? 1 : 0;
}

void TqRsCorridorSurfaceDescription::setUseDifferentTypeLinks(int use) {
    assertWriteEnabled();
    m_useDifferentTypeLinks = use != 0;
}

// ---- Codes

int TqRsCorridorSurfaceDescription::numCodes() const {
    assertReadEnabled();
    return m_codes.length();
}

// The index must be from 0 to numCodes() - 1. The reference points into the list, so it should not
// be kept across an append or a removal.
const TqCrSelectedCode& TqRsCorridorSurfaceDescription::getCodeAt(int index) const {
    assertReadEnabled();
    return m_codes[index];
}

TqCrSelectedCode& TqRsCorridorSurfaceDescription::getCodeAt(int index) {
    assertReadEnabled();
    return m_codes[index];
}

void TqRsCorridorSurfaceDescription::getCodes(ZcArray<TqCrSelectedCode>& codes) const {
    assertReadEnabled();
    // Emptied first, so the caller gets exactly this record's codes, in their order, and nothing
    // left from an earlier call.
    codes.removeAll();
    for (const TqCrSelectedCode& code : m_codes) codes.append(code);
}

// Replaces an existing entry and cannot extend the list: the index must be valid, while
// removeCodeAt ignores one that is not.
void TqRsCorridorSurfaceDescription::setCodeAt(int index, const TqCrSelectedCode& code) {
    assertWriteEnabled();
    m_codes[index] = code;
}

void TqRsCorridorSurfaceDescription::appendCode(const TqCrSelectedCode& code) {
    assertWriteEnabled();
    m_codes.append(code);
}

void TqRsCorridorSurfaceDescription::appendCode(const ZcArray<TqCrSelectedCode>& codes) {
    assertWriteEnabled();
    for (const TqCrSelectedCode& code : codes) m_codes.append(code);
}

void TqRsCorridorSurfaceDescription::removeCodeAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_codes.length()) m_codes.removeAt(index);
}

void TqRsCorridorSurfaceDescription::removeAllCodes() {
    assertWriteEnabled();
    m_codes.removeAll();
}

// ---- Intervals

int TqRsCorridorSurfaceDescription::indexOfNumber(int number) const {
    // A negative result means the number is not listed; isIntervalExists relies on that.
    return tqcr::indexOfIntervalNumber(m_intervalNumbers, number);
}

int TqRsCorridorSurfaceDescription::intervalCount() const {
    assertReadEnabled();
    return m_intervalNumbers.length();
}

int TqRsCorridorSurfaceDescription::intervalNumberAt(int index) const {
    assertReadEnabled();
    return m_intervalNumbers[index];
}

// Both lists go to the helper so that the number and its switch enter at the same position. The
// last argument selects the treatment of a number the corridor data does not know.
void TqRsCorridorSurfaceDescription::addInterval(int number, bool useImplicitStations) {
    assertWriteEnabled();
    tqcr::addInterval(m_corridorData, m_intervalNumbers, m_useImplicitStations, number,
                      useImplicitStations, tqcr::UnknownInterval::kAppended);
}

void TqRsCorridorSurfaceDescription::removeIntervalAt(int index) {
    assertWriteEnabled();
    tqcr::removeIntervalAt(m_intervalNumbers, m_useImplicitStations, index);
}

void TqRsCorridorSurfaceDescription::removeIntervalAtNumber(int number) {
    // No access check is needed here, since removeIntervalAt makes it. A number not listed reaches
    // it as a negative index.
    removeIntervalAt(indexOfNumber(number));
}

bool TqRsCorridorSurfaceDescription::isIntervalExists(int number) const {
    assertReadEnabled();
    return indexOfNumber(number) >= 0;
}

// The record keeps bare interval numbers, which do not follow changes in the corridor data. Call
// this after intervals were removed there, so that numbers without an interval go, together with
// their switches.
void TqRsCorridorSurfaceDescription::updateIntervals() {
    assertWriteEnabled();
    tqcr::dropUnknownIntervals(m_corridorData, m_intervalNumbers, m_useImplicitStations);
}

void TqRsCorridorSurfaceDescription::setUseImplicitStationsAtNumber(int number, bool use) {
    assertWriteEnabled();
    tqcr::setIntervalSwitch(m_intervalNumbers, m_useImplicitStations, number, use,
                            tqcr::SwitchEntries::kFirst);
}

bool TqRsCorridorSurfaceDescription::useImplicitStationsAt(int index) const {
    assertReadEnabled();
    // Switches are kept as 32-bit integers beside the numbers; any value but 0 counts as on. The
    // index must be valid.
    return m_useImplicitStations[index] != 0;
}

bool TqRsCorridorSurfaceDescription::useImplicitStationsAtNumber(int number) const {
    assertReadEnabled();
    return tqcr::intervalSwitch(m_intervalNumbers, m_useImplicitStations, number);
}

ZcArray<ZcDbObjectId> TqRsCorridorSurfaceDescription::getSampleLines() const {
    assertReadEnabled();
    return tqcr::intervalSampleLines(m_corridorData, m_intervalNumbers);
}

// Only the count of listed intervals is passed, not their numbers. With 4, 7 and 9 listed the
// helper gets 3 and looks at the corridor's first three intervals.
int TqRsCorridorSurfaceDescription::isInterpolated(double station) const {
    return tqcr::isInterpolatedInFirstIntervals(m_corridorData, m_intervalNumbers.length(),
                                                station);
}

// ---- Filing

Zcad::ErrorStatus TqRsCorridorSurfaceDescription::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The order of the writes is the layout, and dwgInFields must read in the same order. A field
    // added here needs a higher version number and a reader that still accepts records without it.
    // The corridor data pointer is not filed; it comes from the owner.
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.str());
    filer->writeString(m_description.str());
    tqcr::writeIntervals(filer, m_intervalNumbers, m_useImplicitStations);
    // The count goes ahead of the codes because the reader has no other mark of where they end.
    filer->writeUInt32(static_cast<std::uint32_t>(m_codes.length()));
    for (const TqCrSelectedCode& code : m_codes) code.dwgOutFields(filer);
    filer->writeBool(m_drawBreaklines);
    // A hard pointer keeps the style from being purged while this record refers to it.
    filer->writeHardPointerId(m_styleId);
    filer->writeBool(m_autoUpdate);
    filer->writeInt32(m_boundaryType);
    filer->writeInt32(m_directionType);
    filer->writeInt32(m_priorityLink);
    filer->writeBool(m_useDifferentTypeLinks);
    // The single writes are not checked one by one; a failure among them is reported through the
    // filer's status.
    return filer->filerStatus();
}

// Everything is read into locals and assigned only at the end, so a stream that fails halfway
// leaves the record as it was.
Zcad::ErrorStatus TqRsCorridorSurfaceDescription::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Zcad::eOk) return es;
    // A newer layout is not guessed at: the owner stays a proxy, whole.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    std::wstring name, description;
    if ((es = filer->readString(name)) != Zcad::eOk) return es;
    if ((es = filer->readString(description)) != Zcad::eOk) return es;
    ZcArray<std::int32_t> numbers(0, 8), switches(0, 8);
    if ((es = tqcr::readIntervals(filer, numbers, switches)) != Zcad::eOk) return es;
    std::uint32_t count = 0;
    if ((es = filer->readUInt32(&count)) != Zcad::eOk) return es;
    // A damaged count could ask for billions of codes, so it is held against what the stream can
    // still contain: with 80 bytes left at most 10 codes fit, and 11 is refused before the loop
    // starts. Dividing the bytes, not multiplying the count, leaves no room for overflow.
    if (count > filer->bytesLeft() / kSurfaceCodeBytes) {
        // The status is set on the filer too, so that a caller looking there and not at the result
        // sees the failure.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    ZcArray<TqCrSelectedCode> codes(0, 8);
    for (std::uint32_t i = 0; i < count; ++i) {
        TqCrSelectedCode code;
        if ((es = code.dwgInFields(filer)) != Zcad::eOk) return es;
        codes.append(code);
    }
    bool draw = false, update = true, differentTypes = true;
    ZcDbHardPointerId style;
    std::int32_t boundary = 0, direction = 0, priority = 0;
    if ((es = filer->readBool(&draw)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&style)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&update)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&boundary)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&direction)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&priority)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&differentTypes)) != Zcad::eOk) return es;
    // Last look at the filer before the record changes; no step after this one returns an error.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_name = CString(name);
    m_description = CString(description);
    m_intervalNumbers = numbers;
    m_useImplicitStations = switches;
    m_codes = codes;
    m_drawBreaklines = draw;
    m_styleId = style;
    m_autoUpdate = update;
    m_boundaryType = boundary;
    m_directionType = direction;
    m_priorityLink = priority;
    m_useDifferentTypeLinks = differentTypes;
    return Zcad::eOk;
}

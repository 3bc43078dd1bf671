/*
 * Keeps one slope description of a corridor: its name, text and style, the intervals it covers,
 * and two separate groups of slope settings, Min and Max, each with its own code list. The
 * intervals are held as numbers, with a parallel list of implicit-station switches at the same
 * indexes. Work on them goes to the shared tqcr helpers, which get both lists together and, where
 * needed, the corridor data that gives the numbers their meaning. Filing writes the members in a
 * fixed order; reading fills locals first and assigns the members once everything has arrived.
 */
#include "tqcorridorobjects/tqrscorridorslopedescription.h"

#include <cstddef>
#include <string>

#include "../internal/tqcrintervals.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The least a text takes in the stream: its tag and its length.
constexpr std::size_t kSlopeTextBytes = 2;

// Reads a count of texts and the texts; a count the stream cannot hold
// fails before anything is allocated.
Zcad::ErrorStatus readSlopeCodes(ZcDbDwgFiler* filer, ZcArray<CString>& codes) {
    std::uint32_t count = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&count);
    if (es != Zcad::eOk) return es;
    // Dividing the bytes left avoids the overflow a product could have. With 7 bytes left, 7 / 2
    // allows 3 codes, so a count of 4 fails here and the error is also left on the filer.
    if (count > filer->bytesLeft() / kSlopeTextBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    // Cleared only once the count is accepted. A text that fails later leaves the list partly
    // filled, so callers should pass a local list and not a member.
    codes.removeAll();
    for (std::uint32_t i = 0; i < count; ++i) {
        std::wstring text;
        if ((es = filer->readString(text)) != Zcad::eOk) return es;
        codes.append(CString(text));
    }
    return Zcad::eOk;
}

void writeSlopeCodes(ZcDbDwgFiler* filer, const ZcArray<CString>& codes) {
    filer->writeUInt32(static_cast<std::uint32_t>(codes.length()));
    for (const CString& code : codes) filer->writeString(code.str());
}

// An index outside the list gives an empty string, which a caller cannot tell from a stored empty
// code; the count getters settle that.
CString codeAt(const ZcArray<CString>& codes, int index) {
    return index >= 0 && index < codes.length() ? codes[index] : CString();
}

// Inserts and never overwrites, so the later codes move up by one. With A and B held, X at index 1
// gives A, X, B; index 2 appends it, and index 3 or a negative one changes nothing. The
// setSlopeCode...At methods work this way too, so replacing a code takes a removal first.
void insertCode(ZcArray<CString>& codes, int index, const CString& code) {
    if (index < 0 || index > codes.length()) return;
    if (index == codes.length())
        codes.append(code);
    else
        codes.insertAt(index, code);
}

void removeCode(ZcArray<CString>& codes, int index) {
    if (index >= 0 && index < codes.length()) codes.removeAt(index);
}

}  // namespace

// The corridor data is both the owner given to the base and the typed pointer used for name and
// interval lookups. It is only referred to here, never deleted.
TqRsCorridorSlopeDescription::TqRsCorridorSlopeDescription(TqDbCorridorData* corridorData)
    : TqRsObject(corridorData), m_corridorData(corridorData) {}

// The base starts without an owner and the assignment then fills in everything, so a new member
// has to be added to the assignment only.
TqRsCorridorSlopeDescription::TqRsCorridorSlopeDescription(
    const TqRsCorridorSlopeDescription& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsCorridorSlopeDescription& TqRsCorridorSlopeDescription::operator=(
    const TqRsCorridorSlopeDescription& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_description = other.m_description;
    // The copy refers to the same corridor data as its source, so its interval numbers keep their
    // meaning. Copying into another corridor therefore needs setOwnerDbObject afterwards.
    m_corridorData = other.m_corridorData;
    m_autoUpdate = other.m_autoUpdate;
    m_intervalNumbers = other.m_intervalNumbers;
    m_useImplicitStations = other.m_useImplicitStations;
    m_directionType = other.m_directionType;
    m_priorityLink = other.m_priorityLink;
    m_styleId = other.m_styleId;
    m_slopeCodesMin = other.m_slopeCodesMin;
    m_slopeDirectionTypeMin = other.m_slopeDirectionTypeMin;
    m_slopeCalculateDirectionMin = other.m_slopeCalculateDirectionMin;
    m_slopeLineNumberMin = other.m_slopeLineNumberMin;
    m_slopeCodesMax = other.m_slopeCodesMax;
    m_slopeDirectionTypeMax = other.m_slopeDirectionTypeMax;
    m_slopeCalculateDirectionMax = other.m_slopeCalculateDirectionMax;
    m_slopeLineNumberMax = other.m_slopeLineNumberMax;
    return *this;
}

TqRsCorridorSlopeDescription::~TqRsCorridorSlopeDescription() = default;

void TqRsCorridorSlopeDescription::setOwnerDbObject(ZcDbObject* owner) {
    // The typed link changes only when the owner really is corridor data. For a null owner or
    // another class the cast gives null and the earlier link stays, while the base receives the
    // new owner in either case.
    if (TqDbCorridorData* data = TqDbCorridorData::cast(owner)) m_corridorData = data;
    TqRsObject::setOwnerDbObject(owner);
}

// ---- Data

CString TqRsCorridorSlopeDescription::name() const {
    assertReadEnabled();
    return m_name;
}

void TqRsCorridorSlopeDescription::setName(const CString& name) {
    assertWriteEnabled();
    // Setting the present name again must change nothing. Without this return, a record already in
    // the corridor's list would meet its own name in the search below and could be given a
    // different one.
    if (name == m_name) return;
    CString candidate = name;
    // Without corridor data there is nothing to compare with, and the name is stored as given. The
    // lambda reads m_name directly, so the other records go through no read check.
    if (m_corridorData)
        candidate = tqcr::uniqueRecordName(
            name, m_corridorData->slopeDescriptionsCount(),
            [this](int i) { return m_corridorData->slopeDescriptionAt(i).m_name; });
    m_name = candidate;
}

CString TqRsCorridorSlopeDescription::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsCorridorSlopeDescription::setDescription(const CString& text) {
    assertWriteEnabled();
    m_description = text;
}

ZcDbObjectId TqRsCorridorSlopeDescription::styleId() const {
    assertReadEnabled();
    return m_styleId;
}

void TqRsCorridorSlopeDescription::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_styleId = id;
}

TqRsCorridorSlopeDescription::DirectionType TqRsCorridorSlopeDescription::directionType() const {
    assertReadEnabled();
    return m_directionType;
}

void TqRsCorridorSlopeDescription::setDirectionType(DirectionType type) {
    assertWriteEnabled();
    m_directionType = type;
}

TqRsCorridorSlopeDescription::LinkPriority TqRsCorridorSlopeDescription::priorityLink() const {
    assertReadEnabled();
    return m_priorityLink;
}

void TqRsCorridorSlopeDescription::setPriorityLink(LinkPriority priority) {
    assertWriteEnabled();
    m_priorityLink = priority;
}

bool TqRsCorridorSlopeDescription::autoUpdate() const {
    assertReadEnabled();
    return m_autoUpdate;
}

void TqRsCorridorSlopeDescription::setAutoUpdate(bool update) {
    assertWriteEnabled();
    m_autoUpdate = update;
}

TqRsCorridorSlopeDescription::DirectionType TqRsCorridorSlopeDescription::slopeDirectionTypeMin()
    const {
    assertReadEnabled();
    return m_slopeDirectionTypeMin;
}

// The Min and Max groups are independent: no setter compares them or carries a value from one to
// the other.
void TqRsCorridorSlopeDescription::setSlopeDirectionTypeMin(DirectionType type) {
    assertWriteEnabled();
    m_slopeDirectionTypeMin = type;
}

TqRsCorridorSlopeDescription::DirectionType TqRsCorridorSlopeDescription::slopeDirectionTypeMax()
    const {
    assertReadEnabled();
    return m_slopeDirectionTypeMax;
}

void TqRsCorridorSlopeDescription::setSlopeDirectionTypeMax(DirectionType type) {
    assertWriteEnabled();
    m_slopeDirectionTypeMax = type;
}

TqRsCorridorSlopeDescription::SlopeCalculateDirection
TqRsCorridorSlopeDescription::slopeCalculateDirectionMin() const {
    assertReadEnabled();
    return m_slopeCalculateDirectionMin;
}

void TqRsCorridorSlopeDescription::setSlopeCalculateDirectionMin(
    SlopeCalculateDirection direction) {
    assertWriteEnabled();
    m_slopeCalculateDirectionMin = direction;
}

TqRsCorridorSlopeDescription::SlopeCalculateDirection
TqRsCorridorSlopeDescription::slopeCalculateDirectionMax() const {
    assertReadEnabled();
    return m_slopeCalculateDirectionMax;
}

void TqRsCorridorSlopeDescription::setSlopeCalculateDirectionMax(
    SlopeCalculateDirection direction) {
    assertWriteEnabled();
    m_slopeCalculateDirectionMax = direction;
}

int TqRsCorridorSlopeDescription::slopeLineNumberMin() const {
    assertReadEnabled();
    return m_slopeLineNumberMin;
}

void TqRsCorridorSlopeDescription::setSlopeLineNumberMin(int number) {
    assertWriteEnabled();
    m_slopeLineNumberMin = number;
}

int TqRsCorridorSlopeDescription::slopeLineNumberMax() const {
    assertReadEnabled();
    return m_slopeLineNumberMax;
}

void TqRsCorridorSlopeDescription::setSlopeLineNumberMax(int number) {
    assertWriteEnabled();
    m_slopeLineNumberMax = number;
}

// ---- Codes

int TqRsCorridorSlopeDescription::numSlopeCodesMin() const {
    assertReadEnabled();
    return m_slopeCodesMin.length();
}

CString TqRsCorridorSlopeDescription::slopeCodeMinAt(int index) const {
    assertReadEnabled();
    return codeAt(m_slopeCodesMin, index);
}

void TqRsCorridorSlopeDescription::setSlopeCodeMinAt(int index, const CString& code) {
    assertWriteEnabled();
    insertCode(m_slopeCodesMin, index, code);
}

void TqRsCorridorSlopeDescription::appendSlopeCodeMin(const CString& code) {
    assertWriteEnabled();
    m_slopeCodesMin.append(code);
}

void TqRsCorridorSlopeDescription::appendSlopeCodeMin(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    // Codes are added after those already held, in the given order, and are not compared, so
    // duplicates stay.
    for (const CString& code : codes) m_slopeCodesMin.append(code);
}

void TqRsCorridorSlopeDescription::removeSlopeCodeMinAt(int index) {
    assertWriteEnabled();
    removeCode(m_slopeCodesMin, index);
}

void TqRsCorridorSlopeDescription::removeAllSlopeCodesMin() {
    assertWriteEnabled();
    m_slopeCodesMin.removeAll();
}

int TqRsCorridorSlopeDescription::numSlopeCodesMax() const {
    assertReadEnabled();
    return m_slopeCodesMax.length();
}

CString TqRsCorridorSlopeDescription::slopeCodeMaxAt(int index) const {
    assertReadEnabled();
    return codeAt(m_slopeCodesMax, index);
}

void TqRsCorridorSlopeDescription::setSlopeCodeMaxAt(int index, const CString& code) {
    assertWriteEnabled();
    insertCode(m_slopeCodesMax, index, code);
}

void TqRsCorridorSlopeDescription::appendSlopeCodeMax(const CString& code) {
    assertWriteEnabled();
    m_slopeCodesMax.append(code);
}

void TqRsCorridorSlopeDescription::appendSlopeCodeMax(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    for (const CString& code : codes) m_slopeCodesMax.append(code);
}

void TqRsCorridorSlopeDescription::removeSlopeCodeMaxAt(int index) {
    assertWriteEnabled();
    removeCode(m_slopeCodesMax, index);
}

void TqRsCorridorSlopeDescription::removeAllSlopeCodesMax() {
    assertWriteEnabled();
    m_slopeCodesMax.removeAll();
}

// ---- Intervals

int TqRsCorridorSlopeDescription::indexOfNumber(int number) const {
    // A negative result means the number is not in the list. There is no access check here, so
    // each caller makes its own, for reading or for writing.
    return tqcr::indexOfIntervalNumber(m_intervalNumbers, number);
}

int TqRsCorridorSlopeDescription::intervalCount() const {
    assertReadEnabled();
    return m_intervalNumbers.length();
}

int TqRsCorridorSlopeDescription::intervalNumberAt(int index) const {
    assertReadEnabled();
    // The index must lie from 0 to intervalCount() - 1. Unlike the code getters, this one makes no
    // range test of its own, and neither does useImplicitStationsAt.
    return m_intervalNumbers[index];
}

void TqRsCorridorSlopeDescription::addInterval(int number, bool useImplicitStations) {
    assertWriteEnabled();
    // Both lists go to the helper so that the number and its switch are added at the same index.
    // The last argument is this class's choice for a number the corridor data does not know.
    tqcr::addInterval(m_corridorData, m_intervalNumbers, m_useImplicitStations, number,
                      useImplicitStations, tqcr::UnknownInterval::kIgnored);
}

void TqRsCorridorSlopeDescription::removeIntervalAt(int index) {
    assertWriteEnabled();
    tqcr::removeIntervalAt(m_intervalNumbers, m_useImplicitStations, index);
}

void TqRsCorridorSlopeDescription::removeIntervalAtNumber(int number) {
    // A number that is not held arrives as a negative index, so this relies on
    // tqcr::removeIntervalAt to ignore one. The write check is made in the method called.
    removeIntervalAt(indexOfNumber(number));
}

bool TqRsCorridorSlopeDescription::isIntervalExists(int number) const {
    assertReadEnabled();
    return indexOfNumber(number) >= 0;
}

void TqRsCorridorSlopeDescription::updateIntervals() {
    assertWriteEnabled();
    // Needed after intervals have gone from the corridor data, as the numbers held here are plain
    // integers that do not follow such changes. The switches are passed along to stay paired with
    // their numbers.
    tqcr::dropUnknownIntervals(m_corridorData, m_intervalNumbers, m_useImplicitStations);
}

void TqRsCorridorSlopeDescription::setUseImplicitStationsAtNumber(int number, bool use) {
    assertWriteEnabled();
    // The helper is asked to treat every entry with this number, which matters if the list holds
    // the number more than once.
    tqcr::setIntervalSwitch(m_intervalNumbers, m_useImplicitStations, number, use,
                            tqcr::SwitchEntries::kEvery);
}

bool TqRsCorridorSlopeDescription::useImplicitStationsAt(int index) const {
    assertReadEnabled();
    // Switches are stored as integers, the form in which they are filed, and any value other than
    // 0 counts as on.
    return m_useImplicitStations[index] != 0;
}

bool TqRsCorridorSlopeDescription::useImplicitStationsAtNumber(int number) const {
    assertReadEnabled();
    return tqcr::intervalSwitch(m_intervalNumbers, m_useImplicitStations, number);
}

ZcArray<ZcDbObjectId> TqRsCorridorSlopeDescription::getSampleLines() const {
    assertReadEnabled();
    return tqcr::intervalSampleLines(m_corridorData, m_intervalNumbers);
}

int TqRsCorridorSlopeDescription::isInterpolated(double station) const {
    return tqcr::isInterpolatedInFirstIntervals(m_corridorData, m_intervalNumbers.length(),
                                                station);
}

// ---- Filing

Zcad::ErrorStatus TqRsCorridorSlopeDescription::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order of these writes is the format, matched by position in dwgInFields. The Min and Max
    // groups share one layout: codes, direction type, calculation direction, line number.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name.str());
    filer->writeString(m_description.str());
    tqcr::writeIntervals(filer, m_intervalNumbers, m_useImplicitStations);
    filer->writeInt32(m_directionType);
    filer->writeInt32(m_priorityLink);
    // Filed as a hard pointer, which keeps the style from being purged while this record refers to
    // it.
    filer->writeHardPointerId(m_styleId);
    filer->writeBool(m_autoUpdate);
    writeSlopeCodes(filer, m_slopeCodesMin);
    filer->writeInt32(m_slopeDirectionTypeMin);
    filer->writeInt32(m_slopeCalculateDirectionMin);
    filer->writeInt32(m_slopeLineNumberMin);
    writeSlopeCodes(filer, m_slopeCodesMax);
    filer->writeInt32(m_slopeDirectionTypeMax);
    filer->writeInt32(m_slopeCalculateDirectionMax);
    filer->writeInt32(m_slopeLineNumberMax);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorSlopeDescription::dwgInFields(ZcDbDwgFiler* filer) {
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
    std::int32_t direction = 0, priority = 0;
    ZcDbHardPointerId style;
    bool update = true;
    if ((es = filer->readInt32(&direction)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&priority)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&style)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&update)) != Zcad::eOk) return es;
    ZcArray<CString> codesMin(0, 8), codesMax(0, 8);
    // Each array takes direction type, calculation direction and line number, in that order: 1, 2,
    // 5 in the stream becomes type 1, direction 2 and line number 5. The initial values never
    // reach the members, because a failing read returns before the assignments.
    std::int32_t edgeMin[3] = {0, 2, 0}, edgeMax[3] = {0, 2, 0};
    if ((es = readSlopeCodes(filer, codesMin)) != Zcad::eOk) return es;
    for (std::int32_t& value : edgeMin)
        if ((es = filer->readInt32(&value)) != Zcad::eOk) return es;
    if ((es = readSlopeCodes(filer, codesMax)) != Zcad::eOk) return es;
    for (std::int32_t& value : edgeMax)
        if ((es = filer->readInt32(&value)) != Zcad::eOk) return es;
    // Catches a failure noted on the filer but not returned by a read. From here on nothing can
    // return early, so the members change together or not at all.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_name = CString(name);
    m_description = CString(description);
    m_intervalNumbers = numbers;
    m_useImplicitStations = switches;
    m_directionType = direction;
    m_priorityLink = priority;
    m_styleId = style;
    m_autoUpdate = update;
    m_slopeCodesMin = codesMin;
    m_slopeDirectionTypeMin = edgeMin[0];
    m_slopeCalculateDirectionMin = edgeMin[1];
    m_slopeLineNumberMin = edgeMin[2];
    m_slopeCodesMax = codesMax;
    m_slopeDirectionTypeMax = edgeMax[0];
    m_slopeCalculateDirectionMax = edgeMax[1];
    m_slopeLineNumberMax = edgeMax[2];
    return Zcad::eOk;
}

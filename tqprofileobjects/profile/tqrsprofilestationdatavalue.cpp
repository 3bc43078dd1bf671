/*
 * Implements a table row whose position is a plain station number while its PVI reference is -1,
 * and the station of a profile PVI otherwise. Setters store numbers and references as given,
 * swapping range ends where needed; the real-station methods turn them into stations later,
 * against the profile passed in, so a row follows PVIs that move. Cells live in three parallel
 * arrays sharing one index, and the parent table's column type decides which of the three is read,
 * shown or used in an expression. Filing writes the fields and cells but not the parent link, and
 * the reader branches on the version number.
 */
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"

#include <string>

#include <algorithm>
#include <cmath>
#include <memory>

#include "com/colevariant.h"
#include "../internal/tqpffieldaccessors.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The fewest bytes one filed cell takes: an integer, a double and a text.
constexpr std::size_t kStationDataCellBytes = 5 + 9 + 5;

// What a station of a row is when it has none.
constexpr double kStationDataNoValue = -1e20;

// One station of a row on the profile: a PVI reference, or the plain
// number, snapped to the profile's ends when `snap` says so.
double stationDataResolve(const TqDbProfile* profile, double station, std::int32_t reference,
                          bool snap) {
    // The order of the tests matters: the last-PVI reference is far beyond the PVI count, so the
    // range test further down would reject it. With no PVIs it falls through to that test and
    // yields no value.
    if (!profile) return kStationDataNoValue;
    const int pvis = profile->pviCount();
    if (reference == TqRsProfileStationDataValue::kLastPVI && pvis > 0)
        return profile->pviLast()->station();
    // A plain number. An unset station of -1e20 also passes through here; it is nowhere near the
    // ends, so it comes back unchanged and still reads as no value.
    if (reference == -1) {
        if (!snap) return station;
        const double tolerance = TqRsProfileStationDataValue::realStationTolerance;
        const double start = profile->startStation();
        const double end = profile->endStation();
        // With the default tolerance of 0.01 and a profile starting at 100, station 100.005
        // becomes 100 while 100.02 stays. The start is tested first, so it wins when both ends are
        // in reach.
        if (std::abs(station - start) < tolerance) return start;
        if (std::abs(station - end) < tolerance) return end;
        return station;
    }
    // References below -1 or at or beyond the PVI count name no PVI and give -1e20 rather than an
    // error.
    if (reference >= 0 && reference < pvis) return profile->pviAt(reference)->station();
    return kStationDataNoValue;
}

// Leaves `text` untouched when the read fails. The wide string goes through c_str(), so the text
// ends at the first null character.
Zcad::ErrorStatus stationDataValueReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

}  // namespace

// One writable value shared by all rows: changing it shifts the snapping of each later
// real-station call, whatever the table or profile.
double TqRsProfileStationDataValue::realStationTolerance = 0.01;

TqRsProfileStationDataValue::TqRsProfileStationDataValue(ZcDbObject* owner) : TqRsObject(owner) {}

// Hands the field copying to operator=, so a new field has to be added there once to reach both.
TqRsProfileStationDataValue::TqRsProfileStationDataValue(const TqRsProfileStationDataValue& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsProfileStationDataValue& TqRsProfileStationDataValue::operator=(
    const TqRsProfileStationDataValue& other) {
    if (this == &other) return *this;
    // Copies a plain pointer: the copy refers to the same table without being one of its rows,
    // until the table adopts it or setParentData changes the link. The owner of the target row is
    // left as it is.
    m_parent = other.m_parent;
    m_station = other.m_station;
    m_stationPVI = other.m_stationPVI;
    m_elevation = other.m_elevation;
    m_startStation = other.m_startStation;
    m_startStationPVI = other.m_startStationPVI;
    m_endStation = other.m_endStation;
    m_endStationPVI = other.m_endStationPVI;
    m_startElevation = other.m_startElevation;
    m_endElevation = other.m_endElevation;
    m_integers = other.m_integers;
    m_doubles = other.m_doubles;
    m_texts = other.m_texts;
    m_visibility = other.m_visibility;
    return *this;
}

TqRsProfileStationDataValue::~TqRsProfileStationDataValue() = default;

double TqRsProfileStationDataValue::station() const {
    assertReadEnabled();
    return m_station;
}

void TqRsProfileStationDataValue::setStation(double station) {
    assertWriteEnabled();
    m_station = station;
    // Without this reset an earlier PVI reference would still take precedence over the new number
    // in realStation.
    m_stationPVI = -1;
}

// Fields whose setters touch nothing else share this macro. The station and range setters are
// written out because they may change a second field too.
#define TQPF_STATION_DATA_VALUE_FIELD(TYPE, NAME, SETTER, MEMBER) \
    TQPF_FIELD_ACCESSORS(TqRsProfileStationDataValue, TYPE, TYPE, NAME, SETTER, MEMBER)
TQPF_STATION_DATA_VALUE_FIELD(std::int32_t, stationPVI, setStationPVI, m_stationPVI)
TQPF_STATION_DATA_VALUE_FIELD(double, elevation, setElevation, m_elevation)
TQPF_STATION_DATA_VALUE_FIELD(double, startElevation, setStartElevation, m_startElevation)
TQPF_STATION_DATA_VALUE_FIELD(double, endElevation, setEndElevation, m_endElevation)
TQPF_STATION_DATA_VALUE_FIELD(bool, visibility, setVisibility, m_visibility)
#undef TQPF_STATION_DATA_VALUE_FIELD

double TqRsProfileStationDataValue::startStation() const {
    assertReadEnabled();
    return m_startStation;
}

void TqRsProfileStationDataValue::setStartStation(double station) {
    assertWriteEnabled();
    // Swaps when the new start lies beyond a plain end: with end 50, setting start 80 gives 50 to
    // 80. The -1e20 test keeps a first start from being swapped into an end that is still unset,
    // and an end given by PVI is skipped because its stored number is not the one in use.
    if (station > m_endStation && m_endStation != kStationDataNoValue && m_endStationPVI == -1) {
        m_startStation = m_endStation;
        m_endStation = station;
    } else {
        m_startStation = station;
    }
    m_startStationPVI = -1;
}

std::int32_t TqRsProfileStationDataValue::startStationPVI() const {
    assertReadEnabled();
    return m_startStationPVI;
}

void TqRsProfileStationDataValue::setStartStationPVI(std::int32_t index) {
    assertWriteEnabled();
    // Orders by index, and -1 means there is no end reference to compare with. With end 2, setting
    // start 5 gives 2 and 5. kLastPVI is the largest 32-bit integer, so it sorts behind other
    // references. The station numbers are not touched.
    if (m_endStationPVI != -1 && m_endStationPVI < index) {
        m_startStationPVI = m_endStationPVI;
        m_endStationPVI = index;
    } else {
        m_startStationPVI = index;
    }
}

double TqRsProfileStationDataValue::endStation() const {
    assertReadEnabled();
    return m_endStation;
}

void TqRsProfileStationDataValue::setEndStation(double station) {
    assertWriteEnabled();
    // Mirror of setStartStation: with a plain start of 80, setting end 50 gives 50 to 80. A start
    // given by PVI is not compared, since its position is known only with a profile;
    // realStartStation and realEndStation order such mixed ranges.
    if (m_startStation > station && m_startStation != kStationDataNoValue &&
        m_startStationPVI == -1) {
        m_endStation = m_startStation;
        m_startStation = station;
    } else {
        m_endStation = station;
    }
    m_endStationPVI = -1;
}

std::int32_t TqRsProfileStationDataValue::endStationPVI() const {
    assertReadEnabled();
    return m_endStationPVI;
}

void TqRsProfileStationDataValue::setEndStationPVI(std::int32_t index) {
    assertWriteEnabled();
    if (m_startStationPVI != -1 && m_startStationPVI > index) {
        m_endStationPVI = m_startStationPVI;
        m_startStationPVI = index;
    } else {
        m_endStationPVI = index;
    }
}

int TqRsProfileStationDataValue::valueType(int column) const {
    return m_parent ? m_parent->valueType(column) : 1;
}

bool TqRsProfileStationDataValue::isValueRange() const {
    return m_parent && m_parent->isValueRange();
}

// ---- Cells

int TqRsProfileStationDataValue::cellCount() const {
    assertReadEnabled();
    // The integer array stands for all three, which are kept at equal length; other bounds checks
    // here rely on the same rule.
    return m_integers.length();
}

bool TqRsProfileStationDataValue::getValue(int column, int& value) const {
    assertReadEnabled();
    // On failure `value` keeps what the caller put in it. valueInteger, valueDouble and
    // valueString depend on this to return their zero or empty starting value.
    if (column < 0 || column >= m_integers.length()) return false;
    value = m_integers[column];
    return true;
}

bool TqRsProfileStationDataValue::getValue(int column, double& value) const {
    assertReadEnabled();
    if (column < 0 || column >= m_doubles.length()) return false;
    value = m_doubles[column];
    return true;
}

bool TqRsProfileStationDataValue::getValue(int column, CString& value) const {
    assertReadEnabled();
    if (column < 0 || column >= m_texts.length()) return false;
    value = m_texts[column];
    return true;
}

bool TqRsProfileStationDataValue::getValue(int column, COleVariant& value) const {
    assertReadEnabled();
    if (column < 0 || column >= m_integers.length()) return false;
    if (!m_parent) {
        value = m_texts[column];
        return true;
    }
    // Type 0 selects the integer cell and 1 the text cell; other types select the double cell.
    switch (valueType(column)) {
        case 0:
            value = COleVariant(static_cast<int>(m_integers[column]), VT_I4);
            break;
        case 1:
            value = m_texts[column];
            break;
        default:
            value = m_doubles[column];
            break;
    }
    return true;
}

int TqRsProfileStationDataValue::valueInteger(int column) const {
    int value = 0;
    getValue(column, value);
    return value;
}

double TqRsProfileStationDataValue::valueDouble(int column) const {
    double value = 0.0;
    getValue(column, value);
    return value;
}

CString TqRsProfileStationDataValue::valueString(int column) const {
    CString value;
    getValue(column, value);
    return value;
}

void TqRsProfileStationDataValue::setValue(int column, int value) {
    assertWriteEnabled();
    // Writes the cell of the argument's own kind without converting or looking at the column's
    // type. Setting the integer 7 in a text column changes the integer cell, while the variant
    // getValue still answers the old text.
    if (column >= 0 && column < m_integers.length()) m_integers[column] = value;
}

void TqRsProfileStationDataValue::setValue(int column, double value) {
    assertWriteEnabled();
    if (column >= 0 && column < m_doubles.length()) m_doubles[column] = value;
}

void TqRsProfileStationDataValue::setValue(int column, const CString& value) {
    assertWriteEnabled();
    if (column >= 0 && column < m_texts.length()) m_texts[column] = value;
}

CString TqRsProfileStationDataValue::valueDisplay(int column) const {
    const CString text = valueString(column);
    if (!m_parent || column < 0 || column >= m_integers.length()) return text;
    const std::unique_ptr<TqStValue> value(
        tqstDefaultValue(valueType(column), m_parent->name().GetString()));
    // A type without a value kind shows its text cell.
    if (!value) return text;
    // The format has to be in place before valueString is called below, as that call produces the
    // shown text.
    value->setFormatString(m_parent->valueFormat(column));
    // Switches on the kind the value object reports, not on the column's type, so the cell passed
    // in matches what that object formats.
    switch (value->valueType()) {
        case 0:
            return value->valueString(static_cast<int>(m_integers[column]));
        case 1:
            return value->valueString(text);
        default:
            return value->valueString(m_doubles[column]);
    }
}

double TqRsProfileStationDataValue::valueForExpression(int column) const {
    if (!m_parent || column < 0 || column >= m_integers.length()) return 0.0;
    switch (valueType(column)) {
        case 0:
            return static_cast<double>(m_integers[column]);
        case 1: {
            double number = 0.0;
            // Returns 0.0 explicitly when parsing fails, so the result does not depend on what the
            // parser left in `number`.
            return tqstStringToDouble(m_texts[column], number) ? number : 0.0;
        }
        default:
            return m_doubles[column];
    }
}

void TqRsProfileStationDataValue::setColumnCount(int count) {
    assertWriteEnabled();
    count = std::max(count, 0);
    m_integers.setLogicalLength(count);
    m_doubles.setLogicalLength(count);
    m_texts.setLogicalLength(count);
    // Clears the kept cells as well as the added ones: a row holding 5 and 8 that is set to three
    // columns ends with three zero cells. Use appendCell or removeCell to change the count and
    // keep the values.
    for (int i = 0; i < count; ++i) {
        m_integers[i] = 0;
        m_doubles[i] = 0.0;
        m_texts[i] = CString();
    }
}

void TqRsProfileStationDataValue::appendCell(int integer, double number, const CString& text) {
    // The three appends belong together; leaving one out would shift later cells of that kind
    // against their columns.
    m_integers.append(integer);
    m_doubles.append(number);
    m_texts.append(text);
}

void TqRsProfileStationDataValue::removeCell(int column) {
    if (column < 0 || column >= m_integers.length()) return;
    // Later cells move down by one, so after removing column 1 the former column 2 is read at
    // index 1. The table's columns have to shift in the same way for types and cells to agree.
    m_integers.removeAt(column);
    m_doubles.removeAt(column);
    m_texts.removeAt(column);
}

void TqRsProfileStationDataValue::setData(
    double station, std::int32_t stationPVI, double startStation, std::int32_t startStationPVI,
    double endStation, std::int32_t endStationPVI, double elevation, double startElevation,
    double endElevation, const ZcArray<std::int32_t>& integers, const ZcArray<double>& doubles,
    const ZcArray<CString>& texts, bool visibility) {
    assertWriteEnabled();
    m_station = station;
    m_stationPVI = stationPVI;
    m_startStation = startStation;
    m_startStationPVI = startStationPVI;
    m_endStation = endStation;
    m_endStationPVI = endStationPVI;
    m_elevation = elevation;
    m_startElevation = startElevation;
    m_endElevation = endElevation;
    // The caller may pass the row's own arrays by reference; the address tests skip assigning an
    // array to itself.
    if (&integers != &m_integers) m_integers = integers;
    if (&doubles != &m_doubles) m_doubles = doubles;
    if (&texts != &m_texts) m_texts = texts;
    // The three cell arrays stay index for index.
    const int cells = std::min({m_integers.length(), m_doubles.length(), m_texts.length()});
    // Cuts to the shortest array: 3 integers, 2 doubles and 3 texts leave 2 cells. Without it, a
    // column accepted by the bounds check on the integers could lie past the end of the doubles or
    // texts.
    m_integers.setLogicalLength(cells);
    m_doubles.setLogicalLength(cells);
    m_texts.setLogicalLength(cells);
    m_visibility = visibility;
}

// Fills its arguments in the order setData takes them, except that the visibility comes out as the
// integer 1 or 0.
void TqRsProfileStationDataValue::getData(double& station, std::int32_t& stationPVI,
                                          double& startStation, std::int32_t& startStationPVI,
                                          double& endStation, std::int32_t& endStationPVI,
                                          double& elevation, double& startElevation,
                                          double& endElevation, ZcArray<std::int32_t>& integers,
                                          ZcArray<double>& doubles, ZcArray<CString>& texts,
                                          int& visibility) const {
    assertReadEnabled();
    station = m_station;
    stationPVI = m_stationPVI;
    startStation = m_startStation;
    startStationPVI = m_startStationPVI;
    endStation = m_endStation;
    endStationPVI = m_endStationPVI;
    elevation = m_elevation;
    startElevation = m_startElevation;
    endElevation = m_endElevation;
    integers = m_integers;
    doubles = m_doubles;
    texts = m_texts;
    visibility = m_visibility ? 1 : 0;
}

// ---- Stations on a profile

double TqRsProfileStationDataValue::realStation(const TqDbProfile* profile) const {
    assertReadEnabled();
    return stationDataResolve(profile, m_station, m_stationPVI, true);
}

double TqRsProfileStationDataValue::realStartStation(const TqDbProfile* profile) const {
    assertReadEnabled();
    // Both ends are resolved although one is returned, because a range mixing a PVI and a plain
    // number is first ordered here. A start PVI at 120 with a plain end of 80 gives 80. If either
    // end has no value, neither has the range.
    const double start = stationDataResolve(profile, m_startStation, m_startStationPVI, true);
    const double end = stationDataResolve(profile, m_endStation, m_endStationPVI, true);
    if (start == kStationDataNoValue || end == kStationDataNoValue) return kStationDataNoValue;
    return std::min(start, end);
}

double TqRsProfileStationDataValue::realEndStation(const TqDbProfile* profile) const {
    assertReadEnabled();
    // Resolves without snapping, unlike realStartStation: on a profile ending at 100, a range end
    // of 99.995 stays 99.995.
    const double start = stationDataResolve(profile, m_startStation, m_startStationPVI, false);
    const double end = stationDataResolve(profile, m_endStation, m_endStationPVI, false);
    if (start == kStationDataNoValue || end == kStationDataNoValue) return kStationDataNoValue;
    return std::max(start, end);
}

double TqRsProfileStationDataValue::realMiddleStation(const TqDbProfile* profile) const {
    const double start = realStartStation(profile);
    const double end = realEndStation(profile);
    // Tested before averaging, since the mean of -1e20 and an ordinary station would no longer
    // equal the no-value mark. For real ends of 0 and 50 the result is 25.
    if (start == kStationDataNoValue || end == kStationDataNoValue) return kStationDataNoValue;
    return (start + end) / 2.0;
}

// ---- Filing

Zcad::ErrorStatus TqRsProfileStationDataValue::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The version goes first because dwgInFields decides from it which fields follow. The order of
    // the writes below has to match the reads there; changing it calls for a new version number
    // and a branch in the reader.
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeDouble(m_station);
    filer->writeInt32(m_stationPVI);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_startStation);
    filer->writeInt32(m_startStationPVI);
    filer->writeDouble(m_endStation);
    filer->writeInt32(m_endStationPVI);
    filer->writeDouble(m_startElevation);
    filer->writeDouble(m_endElevation);
    filer->writeBool(m_visibility);
    // One count serves the three arrays, and each cell is then written as integer, double, text,
    // the order in which readCell takes it back.
    filer->writeInt32(m_integers.length());
    for (int i = 0; i < m_integers.length(); ++i) {
        filer->writeInt32(m_integers[i]);
        filer->writeDouble(m_doubles[i]);
        filer->writeString(m_texts[i].GetString());
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileStationDataValue::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    // Leaves before anything is changed, so a row whose version is refused keeps its cells and
    // fields.
    if (es != Zcad::eOk) return es;
    // The cells are emptied first because readCell appends; otherwise reading into a used row
    // would add to its old cells.
    m_integers.setLogicalLength(0);
    m_doubles.setLogicalLength(0);
    m_texts.setLogicalLength(0);
    // Version 0 has no fields after the number, so the row ends with no cells and its other fields
    // as they were.
    if (version == 0) return filer->filerStatus();
    auto readCell = [&]() {
        std::int32_t integer = 0;
        double number = 0.0;
        CString text;
        filer->readInt32(&integer);
        filer->readDouble(&number);
        stationDataValueReadText(filer, text);
        // Appends after the whole cell was read without error, so a failure in the middle leaves
        // no half-read cell and the three arrays stay equal in length.
        if (filer->filerStatus() == Zcad::eOk) appendCell(integer, number, text);
    };
    filer->readDouble(&m_station);
    // PVI references came with version 3, the elevation with 4 and the range elevations with 5. A
    // field the data lacks keeps its present value, which in a new row is -1 for a reference and
    // 0.0 for an elevation.
    if (version >= 3) filer->readInt32(&m_stationPVI);
    if (version >= 4) filer->readDouble(&m_elevation);
    filer->readDouble(&m_startStation);
    if (version >= 3) filer->readInt32(&m_startStationPVI);
    filer->readDouble(&m_endStation);
    if (version >= 3) filer->readInt32(&m_endStationPVI);
    if (version >= 5) {
        filer->readDouble(&m_startElevation);
        filer->readDouble(&m_endElevation);
    }
    // Version 1 holds exactly one cell with no count, placed before the visibility; later versions
    // put the visibility first and then a counted list.
    if (version == 1) {
        readCell();
        filer->readBool(&m_visibility);
        return filer->filerStatus();
    }
    filer->readBool(&m_visibility);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    std::int32_t cells = 0;
    // A cell takes at least 5 + 9 + 5 = 19 bytes, which lets the count be checked against the
    // remaining data before memory is reserved for it.
    if ((es = tqbsReadCount(filer, cells, kStationDataCellBytes)) != Zcad::eOk) return es;
    // Reserves room without changing the logical length, which stays 0 so that readCell's appends
    // start at index 0.
    m_integers.setPhysicalLength(cells);
    m_doubles.setPhysicalLength(cells);
    m_texts.setPhysicalLength(cells);
    // Stops at the first failed read. The cells before it stay in the row, and the returned status
    // tells the caller that the row is incomplete.
    for (std::int32_t i = 0; i < cells && filer->filerStatus() == Zcad::eOk; ++i) readCell();
    return filer->filerStatus();
}

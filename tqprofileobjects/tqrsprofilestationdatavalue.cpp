/*
 * Holds one row of a table: its stations, elevations and visibility, and its cells in three
 * parallel arrays, so that cell i is an integer, a double and a text at the same index. The row
 * does not know the column types; the caller picks the slot to read or write. The parent table
 * calls appendCell and removeCell when its columns change, which keeps the cells in column order.
 * A row is filed with its own version number, and the load uses it to decide which fields to
 * expect.
 */
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"

#include <string>

#include "internal/tqpffieldaccessors.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The fewest bytes one filed cell takes: an integer, a double and a text.
constexpr std::size_t kStationDataCellBytes = 5 + 9 + 5;

// The text is replaced only after a good read, and it ends at the first null character of what was
// read.
Zcad::ErrorStatus stationDataValueReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

}  // namespace

// A static that is not const: one value for all rows, starting at 0.01.
double TqRsProfileStationDataValue::realStationTolerance = 0.01;

TqRsProfileStationDataValue::TqRsProfileStationDataValue(ZcDbObject* owner) : TqRsObject(owner) {}

// Starts without an owner, yet with the parent of the source, until a table adopts the copy.
TqRsProfileStationDataValue::TqRsProfileStationDataValue(const TqRsProfileStationDataValue& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsProfileStationDataValue& TqRsProfileStationDataValue::operator=(
    const TqRsProfileStationDataValue& other) {
    if (this == &other) return *this;
    // The parent is copied along, so a row assigned from another table's row must be given its own
    // parent again. The owner is not copied.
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
    // A new station drops the stored PVI number, so setStationPVI has to come after setStation: 3
    // set before it would end up as -1.
    m_stationPVI = -1;
}

// TYPE serves as both result and parameter type, as these fields are plain numbers and flags
// passed by value.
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

double TqRsProfileStationDataValue::endStation() const {
    assertReadEnabled();
    return m_endStation;
}

// ---- Cells

int TqRsProfileStationDataValue::cellCount() const {
    assertReadEnabled();
    // The integers can speak for all three arrays, since cells are added and removed in all of
    // them together.
    return m_integers.length();
}

// `column` must be below cellCount(). Nothing is converted between slots: after a double 1.5 is
// set in a cell, its integer is still what it was.
int TqRsProfileStationDataValue::valueInteger(int column) const {
    assertReadEnabled();
    return m_integers[column];
}

double TqRsProfileStationDataValue::valueDouble(int column) const {
    assertReadEnabled();
    return m_doubles[column];
}

CString TqRsProfileStationDataValue::valueString(int column) const {
    assertReadEnabled();
    return m_texts[column];
}

// The argument's type picks the slot: setValue(0, 5) writes the integer and setValue(0, 5.0) the
// double. The cell must exist already.
void TqRsProfileStationDataValue::setValue(int column, int value) {
    assertWriteEnabled();
    m_integers[column] = value;
}

void TqRsProfileStationDataValue::setValue(int column, double value) {
    assertWriteEnabled();
    m_doubles[column] = value;
}

void TqRsProfileStationDataValue::setValue(int column, const CString& value) {
    assertWriteEnabled();
    m_texts[column] = value;
}

// The three appends belong together; leaving one out would shift the later cells of that array
// against the others.
void TqRsProfileStationDataValue::appendCell(int integer, double number, const CString& text) {
    m_integers.append(integer);
    m_doubles.append(number);
    m_texts.append(text);
}

// An index out of range changes nothing. Later cells move down by one, as the table's columns do.
void TqRsProfileStationDataValue::removeCell(int column) {
    if (column < 0 || column >= m_integers.length()) return;
    m_integers.removeAt(column);
    m_doubles.removeAt(column);
    m_texts.removeAt(column);
}

// ---- Filing

Zcad::ErrorStatus TqRsProfileStationDataValue::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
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
    // The count goes ahead of the cells so that the load knows how many to read; each cell is
    // filed with all three slots, used or not.
    filer->writeInt32(m_integers.length());
    for (int i = 0; i < m_integers.length(); ++i) {
        filer->writeInt32(m_integers[i]);
        filer->writeDouble(m_doubles[i]);
        filer->writeString(m_texts[i].GetString());
    }
    return filer->filerStatus();
}

// Reads the fields in the order dwgOutFields writes them and skips those newer than the filed
// version, which then keep their present values.
Zcad::ErrorStatus TqRsProfileStationDataValue::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The cells are emptied first because readCell appends; reading into a used row would
    // otherwise add to the old cells.
    m_integers.setLogicalLength(0);
    m_doubles.setLogicalLength(0);
    m_texts.setLogicalLength(0);
    if (version == 0) return filer->filerStatus();
    auto readCell = [&]() {
        std::int32_t integer = 0;
        double number = 0.0;
        CString text;
        filer->readInt32(&integer);
        filer->readDouble(&number);
        stationDataValueReadText(filer, text);
        // A cell goes in only if all its parts were read, so the arrays stay equally long after a
        // failure.
        if (filer->filerStatus() == Zcad::eOk) appendCell(integer, number, text);
    };
    filer->readDouble(&m_station);
    // The PVI numbers came with version 3, the elevation with 4, and the start and end elevations
    // with 5. A version 2 row thus files three stations in a row and then its visibility.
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
    // Version 1 files exactly one cell, without a count and ahead of the visibility, which matches
    // the single column of a version 1 table.
    if (version == 1) {
        readCell();
        filer->readBool(&m_visibility);
        return filer->filerStatus();
    }
    filer->readBool(&m_visibility);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    std::int32_t cells = 0;
    // A cell takes at least 19 bytes, so a count of 4 needs 76 bytes or more.
    if ((es = tqbsReadCount(filer, cells, kStationDataCellBytes)) != Zcad::eOk) return es;
    // The status is tested before each cell, so the loop ends at the first failure and the cells
    // read before it stay.
    for (std::int32_t i = 0; i < cells && filer->filerStatus() == Zcad::eOk; ++i) readCell();
    return filer->filerStatus();
}

/*
 * Holds a table of station data: captioned columns, each with a type, a format and three defaults,
 * and rows of cells owned by the record. The columns live in six parallel arrays; one index picks
 * a column in all of them and its cell in a row. A row enters through adopt(), which fits its
 * cells to the columns and sets its parent and owner, so the columns have to be in place before
 * rows are added. Adding or removing a column also changes the rows already there. Filing puts
 * columns before rows for the same reason, and reading accepts older layouts too.
 */
#include "tqprofileobjects/tqrsprofilestationdata.h"

#include <algorithm>
#include <string>

#include "../internal/tqpffieldaccessors.h"
#include "../internal/tqpffiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// The caption of the one column of a table filed before tables had columns.
const CString kStationDataSingleCaption = L"Значение";

// The fewest bytes one filed column takes: caption, type, format and the
// three defaults.
constexpr std::size_t kStationDataColumnBytes = 5 + 2 + 5 + 5 + 9 + 5;

// Leaves `text` as it was when the read fails, so callers read several fields in a row and test
// the filer's status once.
Zcad::ErrorStatus stationDataReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

// The drawing's format of a value type; empty without drawing settings and
// for a type without a value kind.
CString stationDataTemplateFormat(int type) {
    // Only types 0 to 11 are looked up, and in the settings of the working database, not of the
    // owner's drawing.
    if (type < 0 || type > 11) return CString();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    const TqStValue* value = tqstSettingsValue(type, database);
    return value ? value->formatString() : CString();
}

}  // namespace

TqRsProfileStationData::TqRsProfileStationData(ZcDbObject* owner) : TqRsObject(owner) {}

TqRsProfileStationData::TqRsProfileStationData(const TqRsProfileStationData& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsProfileStationData& TqRsProfileStationData::operator=(const TqRsProfileStationData& other) {
    if (this == &other) return *this;
    m_name = other.m_name;
    m_description = other.m_description;
    m_isValueRange = other.m_isValueRange;
    m_useElevation = other.m_useElevation;
    m_elevationDefault = other.m_elevationDefault;
    m_useStartElevation = other.m_useStartElevation;
    m_startElevationDefault = other.m_startElevationDefault;
    m_useEndElevation = other.m_useEndElevation;
    m_endElevationDefault = other.m_endElevationDefault;
    m_captions = other.m_captions;
    m_types = other.m_types;
    m_formats = other.m_formats;
    m_defaultIntegers = other.m_defaultIntegers;
    m_defaultDoubles = other.m_defaultDoubles;
    m_defaultTexts = other.m_defaultTexts;
    // The columns are already those of `other` here, which adopt() needs for fitting the copied
    // rows.
    deleteRows();
    for (int i = 0; i < other.m_rows.length(); ++i) {
        // Each row is cloned: both records delete their own rows, so a shared pointer would be
        // deleted twice.
        auto* row = new TqRsProfileStationDataValue(*other.m_rows[i]);
        adopt(row);
        m_rows.append(row);
    }
    return *this;
}

TqRsProfileStationData::~TqRsProfileStationData() {
    deleteRows();
}

// Makes a row part of this table, cells first. The caller still has to put it in m_rows, which is
// what gets it deleted with the table.
void TqRsProfileStationData::adopt(TqRsProfileStationDataValue* row) {
    fitRow(row);
    row->setParentData(this);
    row->setOwnerDbObject(ownerDbObject());
}

void TqRsProfileStationData::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < m_rows.length(); ++i) m_rows[i]->setOwnerDbObject(owner);
}

void TqRsProfileStationData::setName(const CString& name) {
    assertWriteEnabled();
    if (m_name != name) m_name = name;
}

CString TqRsProfileStationData::name() const {
    assertReadEnabled();
    return m_name;
}

#define TQPF_STATION_DATA_FIELD(TYPE, PARAM, NAME, SETTER, MEMBER) \
    TQPF_FIELD_ACCESSORS(TqRsProfileStationData, TYPE, PARAM, NAME, SETTER, MEMBER)
TQPF_STATION_DATA_FIELD(CString, const CString&, description, setDescription, m_description)
TQPF_STATION_DATA_FIELD(bool, bool, isValueRange, setIsValueRange, m_isValueRange)
TQPF_STATION_DATA_FIELD(bool, bool, useElevation, setUseElevation, m_useElevation)
TQPF_STATION_DATA_FIELD(double, double, elevationDefault, setElevationDefault, m_elevationDefault)
TQPF_STATION_DATA_FIELD(bool, bool, useStartElevation, setUseStartElevation, m_useStartElevation)
TQPF_STATION_DATA_FIELD(double, double, startElevationDefault, setStartElevationDefault,
                        m_startElevationDefault)
TQPF_STATION_DATA_FIELD(bool, bool, useEndElevation, setUseEndElevation, m_useEndElevation)
TQPF_STATION_DATA_FIELD(double, double, endElevationDefault, setEndElevationDefault,
                        m_endElevationDefault)
#undef TQPF_STATION_DATA_FIELD

// ---- Rows

int TqRsProfileStationData::count() const {
    assertReadEnabled();
    return m_rows.length();
}

// The row stays the table's: the pointer is good until the row is removed, the table is refilled
// or the record is destroyed.
TqRsProfileStationDataValue* TqRsProfileStationData::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_rows.length() ? m_rows[index] : nullptr;
}

TqRsProfileStationDataValue* TqRsProfileStationData::newValue() {
    assertWriteEnabled();
    auto* row = new TqRsProfileStationDataValue();
    // Adds one cell for each column, in column order, so that cell i starts with the three
    // defaults of column i.
    for (int i = 0; i < m_captions.length(); ++i)
        row->appendCell(m_defaultIntegers[i], m_defaultDoubles[i], m_defaultTexts[i]);
    adopt(row);
    m_rows.append(row);
    return row;
}

// Takes over the row, which must come from `new` and be in no other table, since deleteRows()
// deletes it.
bool TqRsProfileStationData::append(TqRsProfileStationDataValue* row) {
    if (!row) return false;
    assertWriteEnabled();
    adopt(row);
    m_rows.append(row);
    return true;
}

// Takes over the row on success. An index equal to the row count is accepted and appends: with 3
// rows, 0 to 3 are valid.
bool TqRsProfileStationData::insertAt(int index, TqRsProfileStationDataValue* row) {
    // A place outside the list is refused: the caller keeps the row.
    if (!row || index < 0 || index > m_rows.length()) return false;
    assertWriteEnabled();
    adopt(row);
    m_rows.insertAt(index, row);
    return true;
}

void TqRsProfileStationData::removeAt(int index) {
    if (index < 0 || index >= m_rows.length()) return;
    assertWriteEnabled();
    // The row is deleted while its pointer is still in the array; afterwards the later rows move
    // down by one index.
    delete m_rows[index];
    m_rows.removeAt(index);
}

void TqRsProfileStationData::removeAll() {
    assertWriteEnabled();
    deleteRows();
}

// Checks no access itself, so that the destructor can use it; removeAll() and dwgInFields() check
// write access before calling.
void TqRsProfileStationData::deleteRows() {
    for (int i = 0; i < m_rows.length(); ++i) delete m_rows[i];
    m_rows.setLogicalLength(0);
}

// ---- Columns

int TqRsProfileStationData::columnCount() const {
    assertReadEnabled();
    return m_captions.length();
}

// The comparison is exact, case included. columnAppend() and setValueCaption() use this search to
// refuse a caption already in use.
int TqRsProfileStationData::columnIndex(const CString& caption) const {
    assertReadEnabled();
    for (int i = 0; i < m_captions.length(); ++i)
        if (m_captions[i] == caption) return i;
    return -1;
}

CString TqRsProfileStationData::valueCaption(int column) const {
    assertReadEnabled();
    return hasColumn(column) ? m_captions[column] : CString();
}

// Returns false for a caption that is already in the table, the column's own present one included,
// so an unchanged caption also gives false.
bool TqRsProfileStationData::setValueCaption(int column, const CString& caption) {
    if (!hasColumn(column) || caption.IsEmpty() || columnIndex(caption) >= 0) return false;
    assertWriteEnabled();
    m_captions[column] = caption;
    return true;
}

int TqRsProfileStationData::valueType(int column) const {
    assertReadEnabled();
    return hasColumn(column) ? m_types[column] : -1;
}

int TqRsProfileStationData::valueType(const CString& caption) const {
    const int column = columnIndex(caption);
    return column >= 0 ? m_types[column] : -1;
}

void TqRsProfileStationData::setValueType(int column, int type) {
    // Setting the type a column already has changes nothing, so its format and defaults survive.
    if (!hasColumn(column) || valueType(column) == type) return;
    assertWriteEnabled();
    m_types[column] = type;
    // The format and defaults belonged to the old type, so they start again from the drawing's
    // format and zero values. Cells already in the rows are not touched.
    m_formats[column] = stationDataTemplateFormat(type);
    m_defaultIntegers[column] = 0;
    m_defaultDoubles[column] = 0.0;
    m_defaultTexts[column] = CString();
}

CString TqRsProfileStationData::valueFormat(int column) const {
    assertReadEnabled();
    return hasColumn(column) ? m_formats[column] : CString();
}

// An empty format is stored as it is; columnAppend() would put the drawing's format in its place.
void TqRsProfileStationData::setValueFormat(int column, const CString& format) {
    if (!hasColumn(column)) return;
    assertWriteEnabled();
    m_formats[column] = format;
}

// A column has an integer, a number and a text default side by side. The overload picks one by the
// argument's type, without looking at the column's type or converting; `value` is untouched on
// false.
bool TqRsProfileStationData::getDefaultValue(int column, int& value) const {
    assertReadEnabled();
    if (!hasColumn(column)) return false;
    value = m_defaultIntegers[column];
    return true;
}

bool TqRsProfileStationData::getDefaultValue(int column, double& value) const {
    assertReadEnabled();
    if (!hasColumn(column)) return false;
    value = m_defaultDoubles[column];
    return true;
}

bool TqRsProfileStationData::getDefaultValue(int column, CString& value) const {
    assertReadEnabled();
    if (!hasColumn(column)) return false;
    value = m_defaultTexts[column];
    return true;
}

// Sets the default for cells made later: existing cells keep their values, and so do the column's
// other two defaults.
bool TqRsProfileStationData::setDefaultValue(int column, int value) {
    if (!hasColumn(column)) return false;
    assertWriteEnabled();
    m_defaultIntegers[column] = value;
    return true;
}

bool TqRsProfileStationData::setDefaultValue(int column, double value) {
    if (!hasColumn(column)) return false;
    assertWriteEnabled();
    m_defaultDoubles[column] = value;
    return true;
}

bool TqRsProfileStationData::setDefaultValue(int column, const CString& value) {
    if (!hasColumn(column)) return false;
    assertWriteEnabled();
    m_defaultTexts[column] = value;
    return true;
}

// A missing column gives 0, because getDefaultValue() leaves the preset value alone; the number
// and text forms likewise give 0.0 and an empty text.
int TqRsProfileStationData::defaultValueInteger(int column) const {
    int value = 0;
    getDefaultValue(column, value);
    return value;
}

double TqRsProfileStationData::defaultValueDouble(int column) const {
    double value = 0.0;
    getDefaultValue(column, value);
    return value;
}

CString TqRsProfileStationData::defaultValueString(int column) const {
    CString value;
    getDefaultValue(column, value);
    return value;
}

// Adds one entry to each of the six arrays, which must stay equally long. Captions are not checked
// and rows not fitted here: that is left to the caller.
void TqRsProfileStationData::appendColumn(const CString& caption, int type, const CString& format,
                                          int integer, double number, const CString& text) {
    m_captions.append(caption);
    m_types.append(type);
    m_formats.append(format);
    m_defaultIntegers.append(integer);
    m_defaultDoubles.append(number);
    m_defaultTexts.append(text);
}

bool TqRsProfileStationData::columnAppend(const CString& caption, int type, const CString& format) {
    if (caption.IsEmpty() || columnIndex(caption) >= 0) return false;
    assertWriteEnabled();
    // An empty format asks for the drawing's format of the type.
    appendColumn(caption, type, format.IsEmpty() ? stationDataTemplateFormat(type) : format, 0, 0.0,
                 CString());
    // Each row is one cell short now and gets the new column's defaults at its end.
    for (int i = 0; i < m_rows.length(); ++i) fitRow(m_rows[i]);
    return true;
}

void TqRsProfileStationData::columnRemoveAt(int column) {
    if (column < 0 || column >= m_captions.length()) return;
    assertWriteEnabled();
    m_captions.removeAt(column);
    m_types.removeAt(column);
    m_formats.removeAt(column);
    m_defaultIntegers.removeAt(column);
    m_defaultDoubles.removeAt(column);
    m_defaultTexts.removeAt(column);
    // The cell is removed by its index; fitRow() would cut the last one instead. Removing column 1
    // of 3 has to keep cells 0 and 2.
    for (int i = 0; i < m_rows.length(); ++i) m_rows[i]->removeCell(column);
}

// Matches the cell count to the column count, working only at the end of the row. With 4 columns,
// a row of 2 cells gains cells 2 and 3 from the defaults of those columns, and a row of 6 loses
// cells 5 and 4.
void TqRsProfileStationData::fitRow(TqRsProfileStationDataValue* row) const {
    const int columns = m_captions.length();
    for (int i = row->cellCount(); i < columns; ++i)
        row->appendCell(m_defaultIntegers[i], m_defaultDoubles[i], m_defaultTexts[i]);
    while (row->cellCount() > columns) row->removeCell(row->cellCount() - 1);
}

// Replaces the whole description of the table in one call; the rows stay and are fitted at the
// end. Captions are taken as given, without the checks of columnAppend().
void TqRsProfileStationData::setData(
    const CString& name, const CString& description, bool isValueRange, bool useElevation,
    double elevationDefault, bool useStartElevation, double startElevationDefault,
    bool useEndElevation, double endElevationDefault, int columnCount,
    const ZcArray<CString>& captions, const ZcArray<std::int32_t>& types,
    const ZcArray<CString>& formats, const ZcArray<std::int32_t>& defaultIntegers,
    const ZcArray<double>& defaultDoubles, const ZcArray<CString>& defaultTexts) {
    assertWriteEnabled();
    m_name = name;
    m_description = description;
    m_isValueRange = isValueRange;
    m_useElevation = useElevation;
    m_elevationDefault = elevationDefault;
    m_useStartElevation = useStartElevation;
    m_startElevationDefault = startElevationDefault;
    m_useEndElevation = useEndElevation;
    m_endElevationDefault = endElevationDefault;
    if (&captions != &m_captions) m_captions = captions;
    if (&types != &m_types) m_types = types;
    if (&formats != &m_formats) m_formats = formats;
    if (&defaultIntegers != &m_defaultIntegers) m_defaultIntegers = defaultIntegers;
    if (&defaultDoubles != &m_defaultDoubles) m_defaultDoubles = defaultDoubles;
    if (&defaultTexts != &m_defaultTexts) m_defaultTexts = defaultTexts;
    // The column arrays stay index for index, and the rows with them.
    const int columns = std::max(0, std::min({columnCount, m_captions.length(), m_types.length(),
                                              m_formats.length(), m_defaultIntegers.length(),
                                              m_defaultDoubles.length(), m_defaultTexts.length()}));
    // The shortest array or the given count decides: a count of 5 with 4 captions and 3 types
    // gives 3 columns, and a negative count gives 0. No array is lengthened by this.
    m_captions.setLogicalLength(columns);
    m_types.setLogicalLength(columns);
    m_formats.setLogicalLength(columns);
    m_defaultIntegers.setLogicalLength(columns);
    m_defaultDoubles.setLogicalLength(columns);
    m_defaultTexts.setLogicalLength(columns);
    for (int i = 0; i < m_rows.length(); ++i) fitRow(m_rows[i]);
}

// Copies out everything but the rows. The range flag leaves as 1 or 0, although setData() takes it
// as a bool.
void TqRsProfileStationData::getData(CString& name, CString& description, int& isValueRange,
                                     bool& useElevation, double& elevationDefault,
                                     bool& useStartElevation, double& startElevationDefault,
                                     bool& useEndElevation, double& endElevationDefault,
                                     int& columnCount, ZcArray<CString>& captions,
                                     ZcArray<std::int32_t>& types, ZcArray<CString>& formats,
                                     ZcArray<std::int32_t>& defaultIntegers,
                                     ZcArray<double>& defaultDoubles,
                                     ZcArray<CString>& defaultTexts) const {
    assertReadEnabled();
    name = m_name;
    description = m_description;
    isValueRange = m_isValueRange ? 1 : 0;
    useElevation = m_useElevation;
    elevationDefault = m_elevationDefault;
    useStartElevation = m_useStartElevation;
    startElevationDefault = m_startElevationDefault;
    useEndElevation = m_useEndElevation;
    endElevationDefault = m_endElevationDefault;
    columnCount = m_captions.length();
    captions = m_captions;
    types = m_types;
    formats = m_formats;
    defaultIntegers = m_defaultIntegers;
    defaultDoubles = m_defaultDoubles;
    defaultTexts = m_defaultTexts;
}

// Does not fit the rows, so dwgInFields() deletes them first.
void TqRsProfileStationData::clearColumns() {
    m_captions.setLogicalLength(0);
    m_types.setLogicalLength(0);
    m_formats.setLogicalLength(0);
    m_defaultIntegers.setLogicalLength(0);
    m_defaultDoubles.setLogicalLength(0);
    m_defaultTexts.setLogicalLength(0);
}

// ---- Filing

Zcad::ErrorStatus TqRsProfileStationData::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order of the writes is the filed layout and has to match what dwgInFields() reads for
    // version 4 and later.
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeBool(m_isValueRange);
    filer->writeBool(m_useElevation);
    filer->writeDouble(m_elevationDefault);
    filer->writeBool(m_useStartElevation);
    filer->writeDouble(m_startElevationDefault);
    filer->writeBool(m_useEndElevation);
    filer->writeDouble(m_endElevationDefault);
    filer->writeInt32(m_captions.length());
    for (int i = 0; i < m_captions.length(); ++i) {
        filer->writeString(m_captions[i].GetString());
        // The type takes one byte, so values from 0 to 255 come back unchanged.
        filer->writeUInt8(static_cast<std::uint8_t>(m_types[i]));
        filer->writeString(m_formats[i].GetString());
        filer->writeInt32(m_defaultIntegers[i]);
        filer->writeDouble(m_defaultDoubles[i]);
        filer->writeString(m_defaultTexts[i].GetString());
    }
    filer->writeInt32(m_rows.length());
    for (int i = 0; i < m_rows.length(); ++i) m_rows[i]->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileStationData::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The old table goes before its replacement is read, so a read that fails later leaves no
    // stale rows or columns. A version refused above leaves it as it was.
    deleteRows();
    clearColumns();
    if (version == 0) return filer->filerStatus();
    stationDataReadText(filer, m_name);
    stationDataReadText(filer, m_description);
    // Version 1 files a single value description, with the range flag between its format and its
    // defaults. It becomes a table of one column.
    if (version == 1) {
        std::uint8_t type = 0;
        CString format, text;
        std::int32_t integer = 0;
        double number = 0.0;
        filer->readUInt8(&type);
        stationDataReadText(filer, format);
        filer->readBool(&m_isValueRange);
        filer->readInt32(&integer);
        filer->readDouble(&number);
        stationDataReadText(filer, text);
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        appendColumn(kStationDataSingleCaption, type, format, integer, number, text);
    } else {
        filer->readBool(&m_isValueRange);
        // Version 2 has no elevation fields, version 3 adds one pair, and version 4 the start and
        // end pairs. Fields a version lacks keep the values the record had.
        if (version >= 3) {
            filer->readBool(&m_useElevation);
            filer->readDouble(&m_elevationDefault);
        }
        if (version >= 4) {
            filer->readBool(&m_useStartElevation);
            filer->readDouble(&m_startElevationDefault);
            filer->readBool(&m_useEndElevation);
            filer->readDouble(&m_endElevationDefault);
        }
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        std::int32_t columns = 0;
        // A column takes at least 31 bytes, so ten need 310; with that size a count beyond the
        // data is refused before the loop starts.
        if ((es = tqbsReadCount(filer, columns, kStationDataColumnBytes)) != Zcad::eOk) return es;
        for (std::int32_t i = 0; i < columns; ++i) {
            CString caption, format, text;
            std::uint8_t type = 0;
            std::int32_t integer = 0;
            double number = 0.0;
            stationDataReadText(filer, caption);
            filer->readUInt8(&type);
            stationDataReadText(filer, format);
            filer->readInt32(&integer);
            filer->readDouble(&number);
            stationDataReadText(filer, text);
            // Stops before a half-read column is added; the columns read earlier stay.
            if ((es = filer->filerStatus()) != Zcad::eOk) return es;
            appendColumn(caption, type, format, integer, number, text);
        }
    }
    std::int32_t rows = 0;
    if ((es = tqbsReadCount(filer, rows, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
    // Only makes room; the list is still empty and grows with append().
    m_rows.setPhysicalLength(rows);
    for (std::int32_t i = 0; i < rows; ++i) {
        auto* row = new TqRsProfileStationDataValue();
        // The row is not in the table yet, so a failed one has to be deleted here; rows read
        // before it stay.
        if ((es = row->dwgInFields(filer)) != Zcad::eOk) {
            delete row;
            return es;
        }
        // Fitted only after reading, when the row has its filed cells: missing ones get the
        // defaults and surplus ones are dropped.
        adopt(row);
        m_rows.append(row);
    }
    return filer->filerStatus();
}

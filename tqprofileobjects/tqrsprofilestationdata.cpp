/*
 * Keeps a table as six parallel column arrays and an array of owned row pointers; an index names
 * the same column in all six arrays and in the cells of the rows. A column change therefore runs
 * in two steps, first on the arrays and then on the rows, while a new row is filled from the
 * column defaults. Rows enter through adopt, which ties them to the table and its owner. Filing
 * writes the plain fields, then the columns, then the rows, and reading follows that order with
 * branches for older versions.
 */
#include "tqprofileobjects/tqrsprofilestationdata.h"

#include <string>

#include "internal/tqpffieldaccessors.h"
#include "internal/tqpffiling.h"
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

// Leaves `text` as it was when the read fails. The loads below ignore the result and test
// filerStatus() after a group of reads instead.
Zcad::ErrorStatus stationDataReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

// The drawing's format of a value type; empty without drawing settings.
CString stationDataTemplateFormat(int type) {
    // Without services the database is null and the settings are still asked; only a null answer
    // gives the empty format.
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    const TqStValue* value = tqstSettingsValue(type, database);
    return value ? value->formatString() : CString();
}

}  // namespace

TqRsProfileStationData::TqRsProfileStationData(ZcDbObject* owner) : TqRsObject(owner) {}

// The assignment does not touch the owner, so the copy and its rows have none until
// setOwnerDbObject is called.
TqRsProfileStationData::TqRsProfileStationData(const TqRsProfileStationData& other)
    : TqRsObject(nullptr) {
    *this = other;
}

TqRsProfileStationData& TqRsProfileStationData::operator=(const TqRsProfileStationData& other) {
    // Without this test deleteRows would destroy the very rows that are to be copied.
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
    deleteRows();
    for (int i = 0; i < other.m_rows.length(); ++i) {
        // The row's copy still carries the parent of the source row; adopt points it at this
        // table.
        auto* row = new TqRsProfileStationDataValue(*other.m_rows[i]);
        adopt(row);
        m_rows.append(row);
    }
    return *this;
}

TqRsProfileStationData::~TqRsProfileStationData() {
    deleteRows();
}

// Expects ownerDbObject() to be set already if the row is to get a real owner; a later owner
// reaches the rows through setOwnerDbObject.
void TqRsProfileStationData::adopt(TqRsProfileStationDataValue* row) {
    row->setParentData(this);
    row->setOwnerDbObject(ownerDbObject());
}

// Each row holds its own owner pointer, so a change has to be handed down or the rows would keep
// the old one.
void TqRsProfileStationData::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < m_rows.length(); ++i) m_rows[i]->setOwnerDbObject(owner);
}

void TqRsProfileStationData::setName(const CString& name) {
    // The write check comes before the comparison, so setting an equal name needs write access
    // too.
    assertWriteEnabled();
    if (m_name != name) m_name = name;
}

CString TqRsProfileStationData::name() const {
    assertReadEnabled();
    return m_name;
}

// PARAM is apart from TYPE so that a text is returned by value but passed by const reference.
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

// `index` must lie in 0 to count() - 1. The pointer stays the table's and dies with the row, for
// instance in removeAt or removeAll.
TqRsProfileStationDataValue* TqRsProfileStationData::at(int index) const {
    assertReadEnabled();
    return m_rows[index];
}

TqRsProfileStationDataValue* TqRsProfileStationData::newValue() {
    assertWriteEnabled();
    auto* row = new TqRsProfileStationDataValue();
    // A cell holds an integer, a double and a text side by side, so all three defaults go in
    // whatever the column's type is. With three columns the row starts with three cells.
    for (int i = 0; i < m_captions.length(); ++i)
        row->appendCell(m_defaultIntegers[i], m_defaultDoubles[i], m_defaultTexts[i]);
    adopt(row);
    m_rows.append(row);
    return row;
}

// After true the table deletes the row, so the caller must not. The cells are taken as they are:
// the caller brings one for each column, in column order.
bool TqRsProfileStationData::append(TqRsProfileStationDataValue* row) {
    if (!row) return false;
    assertWriteEnabled();
    adopt(row);
    m_rows.append(row);
    return true;
}

void TqRsProfileStationData::removeAt(int index) {
    if (index < 0 || index >= m_rows.length()) return;
    assertWriteEnabled();
    // The row is deleted while the array still holds its pointer; removeAt then closes the gap and
    // later rows move down by one.
    delete m_rows[index];
    m_rows.removeAt(index);
}

void TqRsProfileStationData::removeAll() {
    assertWriteEnabled();
    deleteRows();
}

// The destructor and the assignment come here directly, without the write check that removeAll
// makes.
void TqRsProfileStationData::deleteRows() {
    for (int i = 0; i < m_rows.length(); ++i) delete m_rows[i];
    // Drops the pointers just deleted, so that a later pass over the rows can't reach them.
    m_rows.setLogicalLength(0);
}

// ---- Columns

int TqRsProfileStationData::columnCount() const {
    assertReadEnabled();
    return m_captions.length();
}

// Compares whole captions with case, so "Depth" and "depth" are two columns. The answer is -1 when
// none matches and must be tested before it is used as a column index.
int TqRsProfileStationData::columnIndex(const CString& caption) const {
    assertReadEnabled();
    for (int i = 0; i < m_captions.length(); ++i)
        if (m_captions[i] == caption) return i;
    return -1;
}

CString TqRsProfileStationData::valueCaption(int column) const {
    assertReadEnabled();
    return m_captions[column];
}

int TqRsProfileStationData::valueType(int column) const {
    assertReadEnabled();
    return m_types[column];
}

CString TqRsProfileStationData::valueFormat(int column) const {
    assertReadEnabled();
    return m_formats[column];
}

// Keeps the six arrays equally long, as the other methods index them all by one column number. It
// adds no cells to rows: columnAppend does that itself, and filed rows bring their own.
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
    // The defaults 0, 0.0 and empty text are the same as those given to the existing rows below,
    // so old and new rows start alike in this column.
    appendColumn(caption, type, format.IsEmpty() ? stationDataTemplateFormat(type) : format, 0, 0.0,
                 CString());
    // With 3 columns and 5 rows, the new column gets index 3 and each of the 5 rows gets a cell 3.
    for (int i = 0; i < m_rows.length(); ++i) m_rows[i]->appendCell(0, 0.0, CString());
    return true;
}

// An index out of range is ignored. Later columns move down: after removing column 1 of four, the
// former column 2 answers to 1, so indexes held by callers must be looked up again.
void TqRsProfileStationData::columnRemoveAt(int column) {
    if (column < 0 || column >= m_captions.length()) return;
    assertWriteEnabled();
    m_captions.removeAt(column);
    m_types.removeAt(column);
    m_formats.removeAt(column);
    m_defaultIntegers.removeAt(column);
    m_defaultDoubles.removeAt(column);
    m_defaultTexts.removeAt(column);
    // The rows must lose the same index, or their cells would be read under the wrong captions.
    for (int i = 0; i < m_rows.length(); ++i) m_rows[i]->removeCell(column);
}

// Leaves the cells of the rows alone, so the load deletes the rows first.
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
    // Only this first write is tested at once; failures of the later ones are left to the filer's
    // status, returned at the end.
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
        // The type is filed in one byte, so codes 0 to 255 come back unchanged.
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

// Fields that an older version lacks keep the values the object already has; in a new table these
// are the defaults of the class.
Zcad::ErrorStatus TqRsProfileStationData::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Cleared only once the version is accepted, so a refused version leaves the old rows and
    // columns in place.
    deleteRows();
    clearColumns();
    if (version == 0) return filer->filerStatus();
    stationDataReadText(filer, m_name);
    stationDataReadText(filer, m_description);
    // Version 1 has no column count: the parts of its single column are filed directly, with the
    // range flag between the format and the defaults. The column gets the fixed caption.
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
        // Version 2 goes straight from the range flag to the columns, version 3 adds one elevation
        // pair, and version 4 the start and end pairs.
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
        // The fewest bytes for a column sum to 31, so a count of 10 needs at least 310 bytes of
        // data.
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
            // Tested before the append, so a column read in part never enters the arrays.
            if ((es = filer->filerStatus()) != Zcad::eOk) return es;
            appendColumn(caption, type, format, integer, number, text);
        }
    }
    std::int32_t rows = 0;
    if ((es = tqbsReadCount(filer, rows, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < rows; ++i) {
        auto* row = new TqRsProfileStationDataValue();
        // Each row reads its own version number, apart from the table's.
        if ((es = row->dwgInFields(filer)) != Zcad::eOk) {
            // The row is not in m_rows yet, so nothing else would delete it.
            delete row;
            return es;
        }
        adopt(row);
        m_rows.append(row);
    }
    return filer->filerStatus();
}

/*
 * Keeps the settings and the ordered column list of a trench table, and saves and loads both. The
 * style owns its columns through raw pointers: they are deleted on removal, on reload, on
 * assignment and in the destructor, and copying clones them. createDefault() empties the list and
 * refills it from one of two constant arrays, chosen by the table type, so the type has to be set
 * before the call. Filing writes the settings first, then the column count, then the columns, and
 * reading follows the same order.
 */
#include "tqnetworkobjects/tqdbnettrenchtablestyle.h"

#include <string>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbNetTrenchTableStyle, L"TqDbTableStyle", 3071, L"TQDBNETTRENCHTABLESTYLE",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationNetTrenchTableStyle].text))

namespace {

// Bits of TrenchDefaultColumn::flags. A value of 0 describes a column that is created but hidden
// and read-only.
enum : unsigned { kVisible = 1u, kEditable = 2u };

// The default columns of a table in property order: the value type and
// whether the column shows and can be edited.
struct TrenchDefaultColumn {
    TqSt::ValueType valueType;
    unsigned flags;
};

// The position of a row is its property number: the filling loop casts 0, 1, 2 and so on to
// TqRsNetTrenchSegment::PropertyType. Inserting or reordering rows here without the same change in
// that enum would give columns the wrong value type and flags.
constexpr TrenchDefaultColumn kTrenchSegmentColumns[] = {
    {TqSt::kValueInteger, kVisible},    // Номер
    {TqSt::kValueString, kVisible},     // Сеть
    {TqSt::kValueString, kVisible},     // Труба
    {TqSt::kValueStation, kVisible},    // Пикет начала
    {TqSt::kValueStation, kVisible},    // Пикет конца
    {TqSt::kValueDistance, kVisible},   // Длина
    {TqSt::kValueDistance, kVisible},   // Глубина от, м
    {TqSt::kValueElevation, kVisible},  // Отметка земли в начале
    {TqSt::kValueDistance, kVisible},   // Глубина до, м
    {TqSt::kValueElevation, kVisible},  // Отметка земли в конце
    {TqSt::kValueDistance, 0},          // Средняя глубина
    {TqSt::kValueArea, kVisible},       // Площадь начального сечения
    {TqSt::kValueArea, kVisible},       // Площадь конечного сечения
    {TqSt::kValueArea, kVisible},       // Среднее сечение
    {TqSt::kValueGrade, kVisible},      // Откос
    {TqSt::kValueDistance, kVisible},   // Рабочая зона
    {TqSt::kValueDistance, kVisible | kEditable},  // Толщина недобора
    {TqSt::kValueVolume, kVisible},                // Объем труб
    {TqSt::kValueVolume, kVisible},                // Объем
    {TqSt::kValueDistance, kVisible},              // Высота подсыпки
    {TqSt::kValueDistance, kVisible},              // Высота засыпки
    {TqSt::kValueVolume, 0},                       // Объем подсыпки песка
    {TqSt::kValueVolume, 0},                       // Местный грунт
    {TqSt::kValueVolume, kVisible},                // Объем ручной копки
    {TqSt::kValueVolume, kVisible},  // Объем механизированной копки
    {TqSt::kValueVolume, kVisible},  // Объем лишнего грунта
    {TqSt::kValueDouble, kVisible},  // Вес лишнего грунта
    {TqSt::kValueDouble, kVisible | kEditable},  // Плотность грунта
    {TqSt::kValueString, kVisible | kEditable},  // Описание
};

// Indexed like the run table above, but by TqRsNetTrenchDitch::PropertyType. The same property
// number therefore means different things in the two arrays.
constexpr TrenchDefaultColumn kTrenchDitchColumns[] = {
    {TqSt::kValueInteger, kVisible},             // Номер
    {TqSt::kValueInteger, 0},                    // Номер колодца
    {TqSt::kValueString, kVisible},              // Имя сети
    {TqSt::kValueString, kVisible | kEditable},  // Марка колодца
    {TqSt::kValueDistance, kVisible},            // Диаметр колодца
    {TqSt::kValueDistance, kVisible},            // A
    {TqSt::kValueDistance, kVisible},            // B
    {TqSt::kValueGrade, kVisible | kEditable},   // Откос
    {TqSt::kValueDistance, kVisible | kEditable},  // Высота песчаного основания
    {TqSt::kValueDistance, kVisible},              // Высота колодца
    {TqSt::kValueDouble, kVisible | kEditable},    // Плотность грунта
    {TqSt::kValueDistance, kVisible | kEditable},  // Толщина недобора
    {TqSt::kValueDistance, kVisible},              // Размер рабочей зоны
    {TqSt::kValueArea, kVisible},                  // Площадь основания
    {TqSt::kValueArea, kVisible},                  // Площадь верха
    {TqSt::kValueVolume, kVisible},                // Объем котлована
    {TqSt::kValueVolume, kVisible},                // Объем колодца
    {TqSt::kValueVolume, kVisible},    // Объем колодца - объем котлована
    {TqSt::kValueVolume, kVisible},    // Объем песка
    {TqSt::kValueVolume, kVisible},    // Объем ручной копки
    {TqSt::kValueVolume, kVisible},    // Объем механизированной копки
    {TqSt::kValueVolume, kVisible},    // Объем засыпки
    {TqSt::kValueVolume, kVisible},    // Объем лишнего грунта
    {TqSt::kValueDouble, kVisible},    // Вес лишнего грунта
    {TqSt::kValueDistance, kVisible},  // Периметр
    {TqSt::kValueString, kVisible | kEditable},  // Описание
};

}  // namespace

// ---- Construction

TqDbNetTrenchTableStyle::TqDbNetTrenchTableStyle() = default;

// Sets the type alone; the column list stays empty until createDefault() or a read fills it.
TqDbNetTrenchTableStyle::TqDbNetTrenchTableStyle(TableType type) : m_tableType(type) {}

TqDbNetTrenchTableStyle::TqDbNetTrenchTableStyle(const TqDbNetTrenchTableStyle& other)
    : TqDbTableStyle(other),
      m_tableType(other.m_tableType),
      m_emptyItemText(other.m_emptyItemText),
      m_rowHeight(other.m_rowHeight),
      m_cadTableStyle(other.m_cadTableStyle),
      m_separator(other.m_separator),
      m_totalValuesEnabled(other.m_totalValuesEnabled),
      m_singleRow(other.m_singleRow),
      m_groupByTypeNet(other.m_groupByTypeNet) {
    // The column pointers cannot go in the initializer list with the other members, because the
    // copy needs clones of its own. The list is still empty here, so the deleting loop inside
    // finds nothing.
    copyColumnsOf(other);
}

// Copies the base part, the settings and then the columns. A new setting has to be added here, in
// the copy constructor and in both filing methods, since they list the members by hand.
TqDbNetTrenchTableStyle& TqDbNetTrenchTableStyle::operator=(const TqDbNetTrenchTableStyle& other) {
    // Without this check copyColumnsOf() would delete the source's own columns before cloning
    // them.
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbTableStyle::operator=(other);
    m_tableType = other.m_tableType;
    m_emptyItemText = other.m_emptyItemText;
    m_rowHeight = other.m_rowHeight;
    m_cadTableStyle = other.m_cadTableStyle;
    m_separator = other.m_separator;
    m_totalValuesEnabled = other.m_totalValuesEnabled;
    m_singleRow = other.m_singleRow;
    m_groupByTypeNet = other.m_groupByTypeNet;
    copyColumnsOf(other);
    return *this;
}

TqDbNetTrenchTableStyle::~TqDbNetTrenchTableStyle() {
    // Pointers handed out by at() or columnByType() end their life here, as they do on removal.
    for (int i = 0; i < m_columns.length(); ++i) delete m_columns[i];
}

void TqDbNetTrenchTableStyle::copyColumnsOf(const TqDbNetTrenchTableStyle& other) {
    // A style deletes the columns of its list: sharing them with the source
    // would delete them twice.
    for (int i = 0; i < m_columns.length(); ++i) delete m_columns[i];
    // The list still holds pointers to the deleted columns, so it is emptied before the clones go
    // in.
    m_columns.removeAll();
    for (int i = 0; i < other.m_columns.length(); ++i) {
        auto* column = new TqRsNetTrenchTableColumn(*other.m_columns[i]);
        // The clone came from a column that belongs to the other style, so it is pointed at this
        // one.
        column->setOwnerDbObject(this);
        m_columns.append(column);
    }
}

// ---- Default columns

void TqDbNetTrenchTableStyle::createDefault() {
    assertWriteEnabled();
    // The old columns go before the type is looked at, so a summary or unknown type leaves the
    // style with an empty list.
    removeAll();
    if (m_tableType == kTableTrenchSegment)
        createDefaultTableTrenchSegment();
    else if (m_tableType == kTableTrenchDitch)
        createDefaultTableTrenchDitch();
}

// Walks the run array with a property number that advances once per row, and builds a column for
// each property that has a name. The columns are added at the end, so the table starts in property
// order.
void TqDbNetTrenchTableStyle::createDefaultTableTrenchSegment() {
    setTypeString(L"Стиль таблицы участков траншеи");
    int type = 0;
    for (const TrenchDefaultColumn& spec : kTrenchSegmentColumns) {
        const auto property = static_cast<TqRsNetTrenchSegment::PropertyType>(type++);
        // The number was already advanced in the line above, so skipping a nameless property does
        // not shift the ones after it.
        if (TqRsNetTrenchSegment::propertyName(property).IsEmpty()) continue;
        TqRsNetTrenchTableColumn* column = createNewSegmentColumn(property);
        column->setVisibility((spec.flags & kVisible) != 0);
        column->setEditable((spec.flags & kEditable) != 0);
        column->setValueType(spec.valueType);
        // The style takes ownership at this point; until then the column is held by the local
        // pointer alone.
        append(column);
    }
}

// The pit counterpart of the run filling, with the pit array, the pit property names and pit
// columns. The two loops differ in the enum they cast to, so a change in one usually belongs in
// the other.
void TqDbNetTrenchTableStyle::createDefaultTableTrenchDitch() {
    setTypeString(L"Стиль таблицы котлованов");
    int type = 0;
    for (const TrenchDefaultColumn& spec : kTrenchDitchColumns) {
        const auto property = static_cast<TqRsNetTrenchDitch::PropertyType>(type++);
        // A property without a name gets no column, but it still uses up its number.
        if (TqRsNetTrenchDitch::propertyName(property).IsEmpty()) continue;
        TqRsNetTrenchTableColumn* column = createNewDitchColumn(property);
        column->setVisibility((spec.flags & kVisible) != 0);
        column->setEditable((spec.flags & kEditable) != 0);
        column->setValueType(spec.valueType);
        append(column);
    }
}

void TqDbNetTrenchTableStyle::createDefaultTableTrenchSummary() {}

TqRsNetTrenchTableColumn* TqDbNetTrenchTableStyle::createNewSegmentColumn(
    TqRsNetTrenchSegment::PropertyType type) {
    // The table type is fixed to runs whatever m_tableType holds, because the property number has
    // meaning only within that enum. The caller has to append the column or delete it.
    return new TqRsNetTrenchTableColumn(kTableTrenchSegment, type, this);
}

TqRsNetTrenchTableColumn* TqDbNetTrenchTableStyle::createNewDitchColumn(
    TqRsNetTrenchDitch::PropertyType type) {
    // Bound to pits in the same way; ownership passes to the style with append() or insertAt().
    return new TqRsNetTrenchTableColumn(kTableTrenchDitch, type, this);
}

// ---- Columns

int TqDbNetTrenchTableStyle::count() const {
    assertReadEnabled();
    return m_columns.length();
}

TqRsNetTrenchTableColumn* TqDbNetTrenchTableStyle::at(int index) const {
    assertReadEnabled();
    // The pointer stays the style's property and is valid until the column is removed or the list
    // is rebuilt.
    return index >= 0 && index < m_columns.length() ? m_columns[index] : nullptr;
}

void TqDbNetTrenchTableStyle::append(TqRsNetTrenchTableColumn* column) {
    assertWriteEnabled();
    // A null column is dropped without notice, so the list does not gain null entries that the
    // loops here would dereference.
    if (!column) return;
    column->setOwnerDbObject(this);
    m_columns.append(column);
}

bool TqDbNetTrenchTableStyle::insertAt(int index, TqRsNetTrenchTableColumn* column) {
    assertWriteEnabled();
    // An index equal to the length is allowed and puts the column last. On false the caller still
    // owns the column and has to free it.
    if (!column || index < 0 || index > m_columns.length()) return false;
    column->setOwnerDbObject(this);
    m_columns.insertAt(index, column);
    return true;
}

void TqDbNetTrenchTableStyle::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_columns.length()) return;
    // The object is freed first, while the list still gives its address; then the slot is closed
    // and later columns move down by one index.
    delete m_columns[index];
    m_columns.removeAt(index);
}

void TqDbNetTrenchTableStyle::removeAll() {
    assertWriteEnabled();
    for (int i = 0; i < m_columns.length(); ++i) delete m_columns[i];
    m_columns.removeAll();
}

int TqDbNetTrenchTableStyle::moveColumnUp(int index) {
    assertWriteEnabled();
    // The first column has nothing above it, so index 0 is refused along with those outside the
    // list.
    if (index < 1 || index >= m_columns.length()) return 0;
    // Only the pointers change places; the column objects stay where they are, so pointers held
    // elsewhere remain valid.
    std::swap(m_columns[index], m_columns[index - 1]);
    return 1;
}

int TqDbNetTrenchTableStyle::moveColumnDown(int index) {
    assertWriteEnabled();
    // The last column cannot go lower: with 3 columns, indices 0 and 1 are accepted and 2 is
    // refused.
    if (index < 0 || index >= m_columns.length() - 1) return 0;
    std::swap(m_columns[index], m_columns[index + 1]);
    return 1;
}

// Compares bare numbers, so in a list that mixed run and pit columns the number 3 would match
// whichever of them comes first.
TqRsNetTrenchTableColumn* TqDbNetTrenchTableStyle::columnByType(int type) const {
    for (int i = 0; i < m_columns.length(); ++i)
        if (m_columns[i]->typeAsInt() == type) return m_columns[i];
    return nullptr;
}

int TqDbNetTrenchTableStyle::isInited() const {
    assertReadEnabled();
    // Being set up means having at least one column; the table type and the other settings are not
    // consulted.
    return m_columns.length() > 0 ? 1 : 0;
}

// Looks the stored name up in the table style dictionary of the database from tqdbGetDb(). A null
// id comes back when there is no database; other failures fall back to the database's current
// table style.
ZcDbObjectId TqDbNetTrenchTableStyle::cadTableStyleId() const {
    ZcDbDatabase* db = tqdbGetDb();
    if (!db) return ZcDbObjectId::kNull;
    ZcDbDictionary* styles = nullptr;
    if (db->getTableStyleDictionary(styles, ZcDb::kForRead) != Zcad::eOk || !styles)
        return db->tablestyle();
    ZcDbObjectId id;
    const bool found = styles->getAt(static_cast<const ZCHAR*>(m_cadTableStyle), id) == Zcad::eOk;
    // The dictionary was opened for reading and is closed before the result is returned, whether
    // or not the name was found. The id is a value of its own and outlives it.
    styles->close();
    return found ? id : db->tablestyle();
}

// ---- Settings

TqDbNetTrenchTableStyle::TableType TqDbNetTrenchTableStyle::tableType() const {
    assertReadEnabled();
    return m_tableType;
}

void TqDbNetTrenchTableStyle::setTableType(TableType type) {
    assertWriteEnabled();
    // The existing columns are left as they are, still bound to the old table's properties. Call
    // createDefault() afterwards to get columns that fit the new type.
    m_tableType = type;
}

CString TqDbNetTrenchTableStyle::emptyItemText() const {
    assertReadEnabled();
    return m_emptyItemText;
}

void TqDbNetTrenchTableStyle::setEmptyItemText(const CString& text) {
    assertWriteEnabled();
    m_emptyItemText = text;
}

double TqDbNetTrenchTableStyle::rowHeight() const {
    assertReadEnabled();
    return m_rowHeight;
}

void TqDbNetTrenchTableStyle::setRowHeight(double height) {
    assertWriteEnabled();
    m_rowHeight = height;
}

CString TqDbNetTrenchTableStyle::cadTableStyle() const {
    assertReadEnabled();
    return m_cadTableStyle;
}

void TqDbNetTrenchTableStyle::setCadTableStyle(const CString& name) {
    assertWriteEnabled();
    m_cadTableStyle = name;
}

CString TqDbNetTrenchTableStyle::separator() const {
    assertReadEnabled();
    return m_separator;
}

void TqDbNetTrenchTableStyle::setSeparator(const CString& separator) {
    assertWriteEnabled();
    m_separator = separator;
}

bool TqDbNetTrenchTableStyle::totalValuesEnabled() const {
    assertReadEnabled();
    return m_totalValuesEnabled;
}

void TqDbNetTrenchTableStyle::setTotalValuesEnabled(bool enabled) {
    assertWriteEnabled();
    m_totalValuesEnabled = enabled;
}

bool TqDbNetTrenchTableStyle::singleRow() const {
    assertReadEnabled();
    return m_singleRow;
}

void TqDbNetTrenchTableStyle::setSingleRow(bool single) {
    assertWriteEnabled();
    m_singleRow = single;
}

bool TqDbNetTrenchTableStyle::groupByTypeNet() const {
    assertReadEnabled();
    return m_groupByTypeNet;
}

void TqDbNetTrenchTableStyle::setGroupByTypeNet(bool group) {
    assertWriteEnabled();
    m_groupByTypeNet = group;
}

// ---- Filing

Zcad::ErrorStatus TqDbNetTrenchTableStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbTableStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version comes right after the base fields, where dwgInFields() expects it. A change in
    // the fields below needs a new number and a matching branch in the reader.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(m_tableType);
    filer->writeString(static_cast<const ZCHAR*>(m_emptyItemText));
    filer->writeDouble(m_rowHeight);
    filer->writeString(static_cast<const ZCHAR*>(m_cadTableStyle));
    filer->writeString(static_cast<const ZCHAR*>(m_separator));
    filer->writeBool(m_totalValuesEnabled);
    filer->writeBool(m_singleRow);
    filer->writeBool(m_groupByTypeNet);
    // The count goes out ahead of the columns so that the reader knows how many to create.
    filer->writeInt32(m_columns.length());
    for (int i = 0; i < m_columns.length(); ++i)
        if ((es = m_columns[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    // The results of the single writes above are not looked at one by one; the filer's status
    // reports a failure among them.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbNetTrenchTableStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbTableStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // A version that is turned down ends the read here, before the present columns are dropped.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Reading replaces the list; without this a second read into the same object, as undo may
    // cause, would add to the old columns.
    removeAll();
    std::int32_t tableType = -1, count = 0;
    std::wstring empty, cadStyle, separator;
    filer->readInt32(&tableType);
    filer->readString(empty);
    filer->readDouble(&m_rowHeight);
    filer->readString(cadStyle);
    filer->readString(separator);
    filer->readBool(&m_totalValuesEnabled);
    filer->readBool(&m_singleRow);
    filer->readBool(&m_groupByTypeNet);
    filer->readInt32(&count);
    // Checked before the count is used, because a failed read may have left it without meaning.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The type has to be in place before the loop, which passes it to each new column.
    m_tableType = static_cast<TableType>(tableType);
    m_emptyItemText = empty.c_str();
    m_cadTableStyle = cadStyle.c_str();
    m_separator = separator.c_str();
    // Every column takes bytes of its own: a count beyond the bytes left
    // cannot be true.
    if (count < 0 || static_cast<std::size_t>(count) > filer->bytesLeft()) {
        // The error is set on the filer as well as returned, so code that looks only at the
        // filer's status learns of it too.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        auto* column = new TqRsNetTrenchTableColumn(m_tableType, this);
        if ((es = column->dwgInFields(filer)) != Zcad::eOk) {
            // The column is not in the list yet, so nobody else would free it. Those read before
            // it stay in the list and belong to the style.
            delete column;
            return es;
        }
        m_columns.append(column);
    }
    return Zcad::eOk;
}

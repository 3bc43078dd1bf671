#pragma once
// What the general tables share: the no-value markers of their row records,
// the registration of their features, the columns of their default styles,
// the answers of their value callbacks and the general settings they hold
// open while their rows are built.
#include <cstdint>
#include <utility>
#include <vector>

#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqstfeaturedata.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"

class COleVariant;
class TqDbEntityDecorator;
class ZcDbDwgFiler;
class TqDbSettingsGeneral;
class TqDbTableStyle;

namespace tqtp {

inline constexpr double kTableNoValue = -1e20;
inline constexpr std::int32_t kTableNoInteger = -2147483647 - 1;
inline constexpr std::uint64_t kTableNoHandle =
    static_cast<std::uint64_t>(static_cast<std::int64_t>(kTableNoInteger));

// The value kinds of the general tables' features.
enum TableValueKind : int {
    kTableInteger = 0,
    kTableText = 1,
    kTableDistance = 3,
    kTableCoordinate = 4,
    kTableElevation = 5,
    kTableDirection = 7,
    kTableArea = 8,
};

struct TableFeature {
    const wchar_t* caption;
    int kind;
};

// The separator of the general tables' registration texts.
inline constexpr const wchar_t* kTableFiller = L"                        ";

// The filing of a general table's own part: its version word after the
// base. Reading answers the filer's status, or 301 past `current`.
Zcad::ErrorStatus tableVersionOut(ZcDbDwgFiler* filer, std::uint32_t current);
Zcad::ErrorStatus tableVersionIn(ZcDbDwgFiler* filer, std::uint32_t& version,
                                 std::uint32_t current);
// The whole filing of a table that files nothing but its version after the
// base: the base's status when it fails, else the version's.
Zcad::ErrorStatus tableFileOut(const TqDbTableData& table, ZcDbDwgFiler* filer,
                               std::uint32_t current);
Zcad::ErrorStatus tableFileIn(TqDbTableData& table, ZcDbDwgFiler* filer, std::uint32_t current);

inline constexpr TableFeature kTableRowNumber{L"Номер строки", kTableInteger};

// Appends the features (offered in the editor, plain values). Unless
// `append`: clears the data first, installs the callbacks and registers
// the row number before them. With a style type (non-zero) the expression
// storage of that style root of the working drawing is attached.
void tableConnect(TqStFeatureData& data, bool append, TqStFeatureData::ValueFunc value,
                  TqStFeatureData::DataObjectInfoFunc objectInfo, const TableFeature* features,
                  int count, int storageType);
template <int N>
void tableConnect(TqStFeatureData& data, bool append, TqStFeatureData::ValueFunc value,
                  TqStFeatureData::DataObjectInfoFunc objectInfo, const TableFeature (&features)[N],
                  int storageType) {
    tableConnect(data, append, value, objectInfo, features, N, storageType);
}

// The style reset, sortable and not shiftable, with the "№" column first.
void tableStyleStart(TqDbTableStyle* style);
// A column (the upper header none when null) showing the feature.
void tableColumn(TqDbTableStyle* style, const wchar_t* upper, const wchar_t* header,
                 const TableFeature& feature);

// A multi-type style: reset, sortable, not shiftable, multi-content with the
// contents "Точечный", "Линейный", "Площадной".
void tableMultiStyleStart(TqDbTableStyle* style);
// A column of a multi-type style with one content per kind (a null feature
// gives an empty content).
void tableMultiColumn(TqDbTableStyle* style, const wchar_t* header, const TableFeature* point,
                      const TableFeature* linear, const TableFeature* area);

// The value callbacks' answers: 1 with the variant set; 0, the variant
// untouched, for a no-value number, count or handle.
int tableText(COleVariant& value, const CString& text);
int tableInteger(COleVariant& value, int number);
int tableNumber(COleVariant& value, double number);
int tableCount(COleVariant& value, int count);
int tableHandle(COleVariant& value, std::uint64_t handle);

// The gathered object at the current item (null outside the list); 1.
int tableCurrentObject(ZcDbObjectId& id);
// The file name of the host's current document; empty without one.
CString tableDrawingName();
// The decorated object's layer name and its colour's display name.
CString tableLayerName(const TqDbEntityDecorator& object);
CString tableColorName(const TqDbEntityDecorator& object);
// The point in the coordinate reference of the table being built; the
// no-value marker stays as it is.
void tableTranslate(double& x, double& y);

// The working drawing's general settings held open for read while rows are
// built. Nothing is read from them; a drawing without them (a damaged one)
// is reported as `source` and `line` and the table is built all the same.
class TableSettingsHold {
public:
    TableSettingsHold(const wchar_t* source, int line);
    ~TableSettingsHold();
    TableSettingsHold(const TableSettingsHold&) = delete;
    TableSettingsHold& operator=(const TableSettingsHold&) = delete;
    bool isOpen() const { return m_settings != nullptr; }

private:
    TqDbSettingsGeneral* m_settings = nullptr;
};

// The rows of an entity table: emptied (storage kept), then one fresh
// record per gathered object made by `make(index, record)`, with the
// general settings held open meanwhile.
template <class Item, class Make>
void tableBuildRows(std::vector<Item>& rows, const wchar_t* source, int line, Make make) {
    rows.clear();
    const TableSettingsHold settings(source, line);
    const int count = TqDbTableData::featureEntityIdArray().length();
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Item record;
        make(i, record);
        rows.push_back(std::move(record));
    }
}

// The row of the current item, copied; false outside the rows.
template <class Item>
bool tableCurrentRow(const std::vector<Item>& rows, Item& row) {
    const int item = TqDbTableData::currentItem();
    if (item < 0 || item >= static_cast<int>(rows.size())) return false;
    row = rows[static_cast<std::size_t>(item)];
    return true;
}

}  // namespace tqtp

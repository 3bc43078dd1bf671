#pragma once
// What the general tables share besides their base (TqTpTableStatement):
// the no-value markers of their row records, the registration of their
// features, the columns of their default styles, the answers of their value
// callbacks, the making of an entity table's rows and the general settings
// they hold open meanwhile.
#include <cstdint>
#include <utility>
#include <vector>

#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqstfeaturedata.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"

class COleVariant;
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

// The record of the gathered object at `index` (none outside the list) as
// every entity table starts and ends it: its number, the object's type,
// layer and colour, then what `fill(object)` reads of it, then its handle
// and the drawing's name.
template <class Item, class Fill>
void tableMakeRecord(int index, Item& record, Fill fill) {
    const ZcDbObjectIdArray& ids = TqDbTableData::featureEntityIdArray();
    record.number = index + 1;
    const TqDbEntityDecorator object(index >= 0 && index < ids.length() ? ids[index]
                                                                        : ZcDbObjectId::kNull);
    record.objectType = object.entityTypeString();
    record.layerName = tableLayerName(object);
    record.colorName = tableColorName(object);
    fill(object);
    record.handle = object.handleValue();
    record.drawingName = tableDrawingName();
}

}  // namespace tqtp

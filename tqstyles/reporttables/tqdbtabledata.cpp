/*
 * Keeps the settings of a report table and turns its items into rows of cell texts. collectRows
 * drives a build: it starts the module, sets the coordinate reference, connects the style,
 * evaluates the cells, then finishes the module and clears the style's feature data. Columns learn
 * which item they describe from a file-level index, and gathered source objects sit in a static
 * list, so two builds must not overlap. filterRows and sortRows are separate passes over finished
 * rows. Many setters mark the host tables out of date, and the entity part measures, erases and
 * files the report table with its host tables.
 */
#include "tqstyles/tqdbtabledata.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqstreportfiling.h"
#include "../internal/tqstreportselection.h"
#include "tqstyles/tqdbtabledatasource.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstdocumentmanager.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ed.h"
#include "zrx/rx.h"

namespace {

// These captions are also lookup keys: connectToTitleData registers values under them and
// layout_FeatureGetValue compares the requested name with the same constants, so both uses must
// stay on one spelling.
constexpr const wchar_t* kTitleTableName = L"Название ведомости";
constexpr const wchar_t* kTitleTableDescription = L"Описание ведомости";
constexpr const wchar_t* kTitleStyleName = L"Название стиля";
constexpr const wchar_t* kTitleStyleDescription = L"Описание стиля";

// The state the builds share: one build at a time on the host's main thread.
int g_tableDataCurrentItem = -1;
// Not owned. layout_FeatureGetValue dereferences these two pointers whenever a title value is
// asked for, so the objects given to setTitleSource must outlive that use.
const TqDbTableData* g_tableDataTitleTable = nullptr;
const TqDbTableStyle* g_tableDataTitleStyle = nullptr;

// The setters use this to recognise an unchanged number. A difference up to the library's point
// tolerance counts as no change, so such a value is neither stored nor a reason to rebuild.
bool tableDataSameDouble(double a, double b) {
    return std::fabs(a - b) <= ZcGeContext::gTol.equalPoint();
}

template <typename T>
bool tableDataSameArray(const ZcArray<T>& a, const ZcArray<T>& b) {
    // The lengths must agree before the loop, which indexes both arrays by the length of the
    // first.
    if (a.length() != b.length()) return false;
    for (int i = 0; i < a.length(); ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

// The cell of a row at a column; a column the row lacks reads as empty.
const CString& tableDataCell(const TqDbTableData::Row& row, int column) {
    // Static because the function returns a reference: a local string would be gone by the time
    // the caller reads it.
    static const CString kEmpty;
    // The negative test comes first and also covers the -1 of an unset sort key. With 3 cells,
    // columns 0 to 2 give their cell, and -1 or 3 gives the empty text.
    return column >= 0 && column < static_cast<int>(row.size()) ? row[column] : kEmpty;
}

// One cell that does not convert makes the whole column textual, so a column is never compared
// partly as numbers and partly as text. With no rows the answer is true.
bool tableDataColumnIsNumeric(const std::vector<TqDbTableData::Row>& rows, int column) {
    double value = 0.0;
    for (const TqDbTableData::Row& row : rows)
        if (!tqutStringToDouble(tableDataCell(row, column).GetString(), value)) return false;
    return true;
}

// A sort key: the column, its direction and, when numeric, its numbers.
struct TableDataSortKey {
    // -1 means no column chosen; tableDataCell then answers the empty text for any row.
    int column = -1;
    bool ascending = true;
    bool numeric = false;
    // Indexed by the row's position before sorting and filled only when the key is numeric;
    // tableDataCompareKey reads it only in that case.
    std::vector<double> numbers;
};

// Answers negative, zero or positive in ascending sense; the caller applies the direction. Here a
// and b are positions in the unsorted rows, which index both the rows and the key's numbers.
int tableDataCompareKey(const TableDataSortKey& key, const std::vector<TqDbTableData::Row>& rows,
                        int a, int b) {
    if (key.numeric) {
        const double x = key.numbers[a];
        const double y = key.numbers[b];
        // Nearly identical numbers count as a tie, which lets the second key decide, or the
        // original order when there is none.
        if (std::fabs(x - y) <= 2.220446049250313e-16) return 0;
        return y > x ? -1 : 1;
    }
    return tqutCompareValues(tableDataCell(rows[a], key.column).GetString(),
                             tableDataCell(rows[b], key.column).GetString(), true);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableData, L"TqDbStyleEntity", 3071, L"TQDBTABLEDATA",
                     {L"TqStyles", L"Базовый класс описания ведомости", L"    ", kTqBsProductLabel,
                      kTqBsCompanyProduct})

TqDbTableData::TqDbTableData() = default;

// The members first get their defaults from the class, then the assignment fills them, so the list
// of fields to copy exists only in operator=.
TqDbTableData::TqDbTableData(const TqDbTableData& other) : TqDbStyleEntity(other) {
    *this = other;
}

// Copies field by field. A new stored field has to be added here as well as to dwgOutFields and
// dwgInFields, or copies and saved drawings will lose it.
TqDbTableData& TqDbTableData::operator=(const TqDbTableData& other) {
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    m_position = other.m_position;
    m_idLayout = other.m_idLayout;
    // Only the ids are copied, not the host tables, so after the assignment both objects name the
    // same host tables.
    m_arrAcadTableIds = other.m_arrAcadTableIds;
    m_bNeedUpdate = other.m_bNeedUpdate;
    m_nSourceType = other.m_nSourceType;
    m_arrSourceObjectTypes = other.m_arrSourceObjectTypes;
    m_arrSourceObjectLayers = other.m_arrSourceObjectLayers;
    m_arrSourceObjectIds = other.m_arrSourceObjectIds;
    m_bUseRangeAutoStart = other.m_bUseRangeAutoStart;
    m_dRangeStartValue = other.m_dRangeStartValue;
    m_bUseRangeAutoEnd = other.m_bUseRangeAutoEnd;
    m_dRangeEndValue = other.m_dRangeEndValue;
    m_bUseSplit = other.m_bUseSplit;
    m_nMaxRowsInTable = other.m_nMaxRowsInTable;
    m_nMaxTablesInBlock = other.m_nMaxTablesInBlock;
    m_dSplitShiftDistance = other.m_dSplitShiftDistance;
    m_nSplitDirection = other.m_nSplitDirection;
    m_bShowListView = other.m_bShowListView;
    m_bFilterData = other.m_bFilterData;
    m_nFilterColumnIndex = other.m_nFilterColumnIndex;
    m_nFilterType = other.m_nFilterType;
    m_strFilterValue = other.m_strFilterValue;
    m_bFilterDataExtra = other.m_bFilterDataExtra;
    m_bApplyExtraFilterWithAnd = other.m_bApplyExtraFilterWithAnd;
    m_nFilterColumnIndexExtra = other.m_nFilterColumnIndexExtra;
    m_nFilterTypeExtra = other.m_nFilterTypeExtra;
    m_strFilterValueExtra = other.m_strFilterValueExtra;
    m_bFilterTakenFromStyle = other.m_bFilterTakenFromStyle;
    return *this;
}

TqDbTableData::~TqDbTableData() = default;

// ---- The contract

TqSt::DocumentType TqDbTableData::documentType() const {
    // A negative kind belongs to no module: moduleName answers an empty caption for it. Derived
    // tables return their own number, which also selects their node in the document tree.
    return -1;
}
int TqDbTableData::approximateItemCount() const {
    return 0;
}
ZcDbObjectId TqDbTableData::baseCurveObjectId() const {
    return ZcDbObjectId::kNull;
}
bool TqDbTableData::setBaseCurveObjectId(const ZcDbObjectId&) {
    // Write access is demanded even though the base stores nothing, so a caller meets the same
    // precondition here as with the other setters.
    assertWriteEnabled();
    return false;
}
bool TqDbTableData::isDataUsingRange() const {
    return false;
}
double TqDbTableData::rangeEndValue() const {
    assertReadEnabled();
    return m_dRangeEndValue;
}
int TqDbTableData::itemCount() const {
    return 0;
}
void TqDbTableData::connectToTableStyle(TqDbTableStyle*) const {}
// Declining is the default, so collectRows stops at once for a table whose class does not override
// this.
bool TqDbTableData::startCreateTable(TqDbTableStyle*) const {
    return false;
}
void TqDbTableData::finishCreateTable(TqDbTableStyle*) const {}

// Refills the shared list of source objects according to the source type. Any type other than
// objects or data sources leaves the list empty.
void TqDbTableData::updateFeatureEntityIdArrayBeforeStartCreate() const {
    assertReadEnabled();
    ZcDbObjectIdArray& ids = g_feature_entity_id_array;
    // Emptied before the type is looked at, so ids of a previously built table cannot leak into
    // this one.
    ids.setLogicalLength(0);
    if (m_nSourceType == TqSt::kTableSourceObjects) {
        tqstyles::selectReportEntities(m_arrSourceObjectTypes, m_arrSourceObjectLayers,
                                       m_arrSourceObjectIds, ids);
    } else if (m_nSourceType == TqSt::kTableSourceDataSources) {
        for (int i = 0; i < m_arrSourceObjectIds.length(); ++i) {
            // Appended before the source is opened, so an id whose object cannot be opened still
            // keeps its place and the list stays parallel to the stored ids.
            ids.append(m_arrSourceObjectIds[i]);
            // Opened for write because the source is asked to update itself; one that fails to
            // open is passed over without stopping the loop.
            ZcDbObjectPointer<TqDbTableDataSource> source(m_arrSourceObjectIds[i], ZcDb::kForWrite);
            if (source.openStatus() == Zcad::eOk) source->updateFeatureEntity();
        }
    }
}

// ---- Changes

void TqDbTableData::setName(const CString& name) {
    assertWriteEnabled();
    // An unchanged name must not trigger a rebuild. A changed one does matter to the host tables,
    // since the name is one of the title values.
    if (name.Compare(TqDbStyleEntity::name()) == 0) return;
    TqDbStyleEntity::setName(name);
    markNeedUpdate();
}

// Changes the style only. The report table's own copy of the filters stays as it was;
// InitFilterDataFromStyle(true) is what replaces it with the new style's filters.
void TqDbTableData::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (id == styleId()) return;
    TqDbStyleEntity::setStyleId(id);
    markNeedUpdate();
}

Zcad::ErrorStatus TqDbTableData::setLayer(const ZCHAR* newLayerName, bool doSubents,
                                          bool allowHiddenLayer) {
    assertWriteEnabled();
    // Both pointers are tested before the comparison because a std::wstring cannot be built from,
    // or compared with, a null pointer. Setting the layer it already has is reported as success
    // without a rebuild.
    if (newLayerName && layer() && std::wstring(layer()) == newLayerName) return Zcad::eOk;
    const Zcad::ErrorStatus es = ZcDbEntity::setLayer(newLayerName, doSubents, allowHiddenLayer);
    // A refused layer change leaves the host tables valid, so the mark is set only on success.
    if (es == Zcad::eOk) markNeedUpdate();
    return es;
}

ZcGePoint3d TqDbTableData::position() const {
    assertReadEnabled();
    return m_position;
}
void TqDbTableData::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    // Equality is within the library's default tolerance, so a tiny move is dropped and the old
    // position kept.
    if (position.isEqualTo(m_position)) return;
    m_position = position;
    markNeedUpdate();
}
ZcDbObjectId TqDbTableData::layoutId() const {
    assertReadEnabled();
    return m_idLayout;
}
void TqDbTableData::setLayoutId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (id == m_idLayout) return;
    m_idLayout = id;
    markNeedUpdate();
}
ZcDbObjectIdArray TqDbTableData::acadTableIdArray() const {
    assertReadEnabled();
    return m_arrAcadTableIds;
}
bool TqDbTableData::isNeedUpdate() const {
    assertReadEnabled();
    return m_bNeedUpdate;
}
// Sets the flag either way, while markNeedUpdate can only raise it; code that has brought the host
// tables up to date can lower it here.
void TqDbTableData::setNeedUpdate(bool value) {
    assertWriteEnabled();
    m_bNeedUpdate = value;
}
TqSt::TableDataSourceType TqDbTableData::sourceType() const {
    assertReadEnabled();
    return static_cast<TqSt::TableDataSourceType>(m_nSourceType);
}
void TqDbTableData::setSourceType(TqSt::TableDataSourceType type) {
    assertWriteEnabled();
    // Compared in the one-byte form that is kept and filed. A new object holds 255, which matches
    // no declared source type, so even choosing kTableSourceNone (0) on it counts as a change.
    const auto stored = static_cast<std::uint8_t>(type);
    if (stored == m_nSourceType) return;
    m_nSourceType = stored;
    markNeedUpdate();
}
ZcArray<TqSt::EntityType> TqDbTableData::sourceObjectTypeArray() const {
    assertReadEnabled();
    return m_arrSourceObjectTypes;
}
void TqDbTableData::setSourceObjectTypeArray(const ZcArray<TqSt::EntityType>& types) {
    assertWriteEnabled();
    // Order matters in this comparison: the same types in another order are stored as a new
    // selection and mark the table.
    if (tableDataSameArray(types, m_arrSourceObjectTypes)) return;
    m_arrSourceObjectTypes = types;
    markNeedUpdate();
}
ZcArray<CString> TqDbTableData::sourceObjectLayerArray() const {
    assertReadEnabled();
    return m_arrSourceObjectLayers;
}
void TqDbTableData::setSourceObjectLayerArray(const ZcArray<CString>& layers) {
    assertWriteEnabled();
    if (tableDataSameArray(layers, m_arrSourceObjectLayers)) return;
    m_arrSourceObjectLayers = layers;
    markNeedUpdate();
}
ZcDbObjectIdArray TqDbTableData::sourceObjectIdArray() const {
    assertReadEnabled();
    return m_arrSourceObjectIds;
}
void TqDbTableData::setSourceObjectIdArray(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    if (tableDataSameArray(ids, m_arrSourceObjectIds)) return;
    m_arrSourceObjectIds = ids;
    markNeedUpdate();
}
void TqDbTableData::sourceObjectIdArrayAppend(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    const int before = m_arrSourceObjectIds.length();
    // The check runs against the growing list, so duplicates inside the argument are dropped too.
    // Appending 2, 3, 3 to 1, 2 gives 1, 2, 3.
    for (int i = 0; i < ids.length(); ++i)
        if (!m_arrSourceObjectIds.contains(ids[i])) m_arrSourceObjectIds.append(ids[i]);
    // The list can only grow here, so comparing lengths is enough to see whether anything was
    // added; appending known ids alone causes no rebuild.
    if (m_arrSourceObjectIds.length() != before) markNeedUpdate();
}
void TqDbTableData::sourceObjectIdArrayRemove(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    const int before = m_arrSourceObjectIds.length();
    for (int i = 0; i < ids.length(); ++i) m_arrSourceObjectIds.remove(ids[i]);
    // Removal can only shorten the list, so an equal length means none of the given ids was
    // present.
    if (m_arrSourceObjectIds.length() != before) markNeedUpdate();
}
bool TqDbTableData::useRangeAutoStart() const {
    assertReadEnabled();
    return m_bUseRangeAutoStart;
}
void TqDbTableData::setUseRangeAutoStart(bool value) {
    assertWriteEnabled();
    if (value == m_bUseRangeAutoStart) return;
    m_bUseRangeAutoStart = value;
    markNeedUpdate();
}
double TqDbTableData::rangeStartValue() const {
    assertReadEnabled();
    // The stored start survives while the automatic mode is on and is answered again once it is
    // switched off. isInsideRange reads the field and its switch instead of this 0.
    return m_bUseRangeAutoStart ? 0.0 : m_dRangeStartValue;
}
void TqDbTableData::setRangeStartValue(double value) {
    assertWriteEnabled();
    if (tableDataSameDouble(value, m_dRangeStartValue)) return;
    m_dRangeStartValue = value;
    markNeedUpdate();
}
bool TqDbTableData::useRangeAutoEnd() const {
    assertReadEnabled();
    return m_bUseRangeAutoEnd;
}
void TqDbTableData::setUseRangeAutoEnd(bool value) {
    assertWriteEnabled();
    if (value == m_bUseRangeAutoEnd) return;
    m_bUseRangeAutoEnd = value;
    markNeedUpdate();
}
void TqDbTableData::setRangeEndValue(double value) {
    assertWriteEnabled();
    if (tableDataSameDouble(value, m_dRangeEndValue)) return;
    m_dRangeEndValue = value;
    markNeedUpdate();
}
bool TqDbTableData::useSplit() const {
    assertReadEnabled();
    return m_bUseSplit;
}
void TqDbTableData::setUseSplit(bool value) {
    assertWriteEnabled();
    if (value == m_bUseSplit) return;
    m_bUseSplit = value;
    markNeedUpdate();
}
int TqDbTableData::maxRowsInTable() const {
    assertReadEnabled();
    return m_nMaxRowsInTable;
}
void TqDbTableData::setMaxRowsInTable(int value) {
    assertWriteEnabled();
    if (value == m_nMaxRowsInTable) return;
    m_nMaxRowsInTable = value;
    markNeedUpdate();
}
int TqDbTableData::maxTablesInBlock() const {
    assertReadEnabled();
    return m_nMaxTablesInBlock;
}
void TqDbTableData::setMaxTablesInBlock(int value) {
    assertWriteEnabled();
    if (value == m_nMaxTablesInBlock) return;
    m_nMaxTablesInBlock = value;
    markNeedUpdate();
}
double TqDbTableData::splitShiftDistance() const {
    assertReadEnabled();
    return m_dSplitShiftDistance;
}
void TqDbTableData::setSplitShiftDistance(double value) {
    assertWriteEnabled();
    if (tableDataSameDouble(value, m_dSplitShiftDistance)) return;
    m_dSplitShiftDistance = value;
    markNeedUpdate();
}
TqSt::TableSplitDirectionType TqDbTableData::splitDirection() const {
    assertReadEnabled();
    return static_cast<TqSt::TableSplitDirectionType>(m_nSplitDirection);
}
void TqDbTableData::setSplitDirection(TqSt::TableSplitDirectionType value) {
    assertWriteEnabled();
    const auto stored = static_cast<std::uint8_t>(value);
    if (stored == m_nSplitDirection) return;
    m_nSplitDirection = stored;
    markNeedUpdate();
}
bool TqDbTableData::showListView() const {
    assertReadEnabled();
    return m_bShowListView;
}
void TqDbTableData::setShowListView(bool value) {
    assertWriteEnabled();
    // Stored without marking: switching the list view does not put the host tables out of date.
    m_bShowListView = value;
}

// ---- Filters

bool TqDbTableData::filterData() const {
    assertReadEnabled();
    return m_bFilterData;
}
void TqDbTableData::setFilterData(bool value) {
    assertWriteEnabled();
    // Like the other filter setters below, this only stores the value. The need-update flag is not
    // raised, so a caller that wants rebuilt host tables has to call setNeedUpdate itself.
    m_bFilterData = value;
}
int TqDbTableData::filterColumnIndex() const {
    assertReadEnabled();
    return m_nFilterColumnIndex;
}
void TqDbTableData::setFilterColumnIndex(int value) {
    assertWriteEnabled();
    m_nFilterColumnIndex = value;
}
TqSt::TableDataFilterType TqDbTableData::filterType() const {
    assertReadEnabled();
    return static_cast<TqSt::TableDataFilterType>(m_nFilterType);
}
void TqDbTableData::setFilterType(TqSt::TableDataFilterType value) {
    assertWriteEnabled();
    m_nFilterType = value;
}
CString TqDbTableData::filterValue() const {
    assertReadEnabled();
    return m_strFilterValue;
}
void TqDbTableData::setFilterValue(const CString& value) {
    assertWriteEnabled();
    m_strFilterValue = value;
}
bool TqDbTableData::filterDataExtra() const {
    assertReadEnabled();
    return m_bFilterDataExtra;
}
void TqDbTableData::setFilterDataExtra(bool value) {
    assertWriteEnabled();
    m_bFilterDataExtra = value;
}
bool TqDbTableData::applyExtraFilterWithAnd() const {
    assertReadEnabled();
    return m_bApplyExtraFilterWithAnd;
}
void TqDbTableData::setApplyExtraFilterWithAnd(bool value) {
    assertWriteEnabled();
    m_bApplyExtraFilterWithAnd = value;
}
int TqDbTableData::filterColumnIndexExtra() const {
    assertReadEnabled();
    return m_nFilterColumnIndexExtra;
}
void TqDbTableData::setFilterColumnIndexExtra(int value) {
    assertWriteEnabled();
    m_nFilterColumnIndexExtra = value;
}
TqSt::TableDataFilterType TqDbTableData::filterTypeExtra() const {
    assertReadEnabled();
    return static_cast<TqSt::TableDataFilterType>(m_nFilterTypeExtra);
}
void TqDbTableData::setFilterTypeExtra(TqSt::TableDataFilterType value) {
    assertWriteEnabled();
    m_nFilterTypeExtra = value;
}
CString TqDbTableData::filterValueExtra() const {
    assertReadEnabled();
    return m_strFilterValueExtra;
}
void TqDbTableData::setFilterValueExtra(const CString& value) {
    assertWriteEnabled();
    m_strFilterValueExtra = value;
}
bool TqDbTableData::isFilterTakenFromStyle() const {
    assertReadEnabled();
    return m_bFilterTakenFromStyle;
}

// Copies both filters of the style into the report table, after which the two can differ. If the
// style cannot be opened, nothing changes and the taken flag stays as it was, so an untaken table
// tries again at the next call.
void TqDbTableData::InitFilterDataFromStyle(bool force) {
    assertReadEnabled();
    if (m_bFilterTakenFromStyle && !force) return;
    ZcDbObjectPointer<TqDbTableStyle> style(styleId(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    // Write access is demanded only now, when something will be stored. A repeated call without
    // force returns earlier and works on an object open only for read.
    assertWriteEnabled();
    m_bFilterData = style->filterData();
    m_nFilterColumnIndex = style->filterColumnIndex();
    m_nFilterType = style->filterType();
    m_strFilterValue = style->filterValue();
    m_bApplyExtraFilterWithAnd = style->applyExtraFilterWithAnd();
    m_bFilterDataExtra = style->filterDataExtra();
    m_nFilterColumnIndexExtra = style->filterColumnIndexExtra();
    m_nFilterTypeExtra = style->filterTypeExtra();
    m_strFilterValueExtra = style->filterValueExtra();
    // Set last, after the copy is complete; from here on a call without force keeps the report
    // table's own filters.
    m_bFilterTakenFromStyle = true;
}

// ---- Ranges and captions

CString TqDbTableData::moduleName() const {
    // The hundreds of the kind select the module, tested in rising order so that each line needs
    // only its upper bound: 250 passes the 200 test and stops at 300. Kinds of 600 and above share
    // the last caption.
    const int type = documentType();
    if (type < 100) return CString();
    if (type < 200) return L"ОБЩЕЕ";
    if (type < 300) return L"ТОПОПЛАН";
    if (type < 400) return L"ГЕНПЛАН";
    if (type < 500) return L"СЕТИ";
    if (type < 600) return L"ТРАССЫ";
    return L"КОРИДОРЫ";
}

// Each end counts only when it is not automatic, and the limits themselves are inside. With a
// fixed start of 100 and an automatic end, 99.9 is out while 100 and 5000 are in.
bool TqDbTableData::isInsideRange(double x) const {
    assertReadEnabled();
    if (!m_bUseRangeAutoStart && x < m_dRangeStartValue) return false;
    if (!m_bUseRangeAutoEnd && x > m_dRangeEndValue) return false;
    return true;
}

// The interval must lie wholly inside: a is tested against the start and b against the end, so a
// is expected to be the smaller. For a range of 100 to 200, the interval 150 to 250 is rejected.
bool TqDbTableData::isInsideRange(double a, double b) const {
    assertReadEnabled();
    if (!m_bUseRangeAutoStart && a < m_dRangeStartValue) return false;
    if (!m_bUseRangeAutoEnd && b > m_dRangeEndValue) return false;
    return true;
}

// ---- Shared state and the title

ZcDbObjectIdArray TqDbTableData::g_feature_entity_id_array;

int TqDbTableData::currentItem() {
    return g_tableDataCurrentItem;
}
void TqDbTableData::setCurrentItem(int item) {
    g_tableDataCurrentItem = item;
}
ZcDbObjectIdArray& TqDbTableData::featureEntityIdArray() {
    return g_feature_entity_id_array;
}
ZcDbObjectId TqDbTableData::currentObjectId() {
    const int item = g_tableDataCurrentItem;
    // The index may be -1 before the first build or lie past the list when items are not source
    // objects one to one; both give the null id. With 3 ids, items 0 to 2 are valid.
    if (item < 0 || item >= g_feature_entity_id_array.length()) return ZcDbObjectId::kNull;
    return g_feature_entity_id_array[item];
}

void TqDbTableData::connectToTitleData(TqStFeatureData& featureData) {
    // Cleared first so that connecting the same feature data again does not pile up a second set
    // of title values.
    featureData.clearData();
    // Routes the values' lookups to layout_FeatureGetValue, which answers from the objects last
    // given to setTitleSource; that call must therefore precede reading the title.
    featureData.setFeatureGetValueFunc(&TqDbTableData::layout_FeatureGetValue);
    for (const wchar_t* name :
         {kTitleTableName, kTitleTableDescription, kTitleStyleName, kTitleStyleDescription}) {
        auto* value = new TqStValueString();
        value->setName(name);
        featureData.valueAppend(value, 1, 0, 0);
    }
}

void TqDbTableData::setTitleSource(const TqDbTableData* table, const TqDbTableStyle* style) {
    g_tableDataTitleTable = table;
    g_tableDataTitleStyle = style;
}

// An unknown name, or one whose table or style is not set, leaves the value as the caller passed
// it. The result is 1 in these cases too, so it does not tell whether a value was found.
int TqDbTableData::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                          const TqStValue*) {
    if (name == kTitleTableName && g_tableDataTitleTable)
        value = COleVariant(g_tableDataTitleTable->name());
    else if (name == kTitleTableDescription && g_tableDataTitleTable)
        value = COleVariant(g_tableDataTitleTable->description());
    else if (name == kTitleStyleName && g_tableDataTitleStyle)
        value = COleVariant(g_tableDataTitleStyle->name());
    else if (name == kTitleStyleDescription && g_tableDataTitleStyle)
        value = COleVariant(g_tableDataTitleStyle->description());
    return 1;
}

void TqDbTableData::disconnectFromTableStyle(TqDbTableStyle* style) {
    style->featureData().clearData();
}

CString TqDbTableData::cellText(const TqRsTableStyleColumn* column) {
    return column->acadTextContents();
}

// ---- Rows

bool TqDbTableData::collectRows(const TqDbTableStyle* constStyle, std::vector<Row>& rows) const {
    // Cleared before the module starts, so a false answer always comes with no rows.
    rows.clear();
    // The builders connect their values to the style's feature data and clear it afterwards, which
    // needs a non-const style even though callers hand over a const one.
    auto* style = const_cast<TqDbTableStyle*>(constStyle);
    if (!startCreateTable(style)) return false;
    const int columns = style->count();
    // The module has already started at this point, so it must be finished before leaving. The
    // style was not yet connected, so there is nothing to disconnect.
    if (columns == 0) {
        finishCreateTable(style);
        return false;
    }
    // Set from the style before any cell is evaluated, since it is static state of the feature
    // data and could otherwise still hold another style's reference.
    TqStFeatureData::coordinateReferenceInit(style->coordinateReference(),
                                             style->coordinateUCSName());
    connectToTableStyle(style);
    // itemCount is asked only after the module has started and connected, so a derived table may
    // prepare its items in those steps.
    evaluateRows(style, itemCount(), rows);
    finishCreateTable(style);
    disconnectFromTableStyle(style);
    return true;
}

void TqDbTableData::evaluateRows(const TqDbTableStyle* style, int items,
                                 std::vector<Row>& rows) const {
    rows.clear();
    // A named local, so the scope lasts until every row is evaluated; as an unnamed temporary it
    // would end on this line.
    const TqRsTableStyleColumn::BuildScope scope;
    const int columns = style->count();
    // A negative count cast to an unsigned size would ask for an enormous reserve; clamped to 0 it
    // simply yields no rows, as the loop then does not run.
    rows.reserve(static_cast<std::size_t>(std::max(items, 0)));
    for (int i = 0; i < items; ++i) {
        // cellText receives only the column, so the item reaches the column's values through this
        // shared index and must be set before the first cell. After the loop it stays on the last
        // item.
        setCurrentItem(i);
        Row row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            // With 3 items a shifted column has text in rows 0 and 1 and an empty cell in row 2;
            // with a single item it is empty throughout. The empty cell is still added, so later
            // cells keep their column index.
            const TqRsTableStyleColumn* column = style->at(c);
            // A shifted column's value lies between two items: the last has none.
            if (i == items - 1 && column->isShifted())
                row.emplace_back();
            else
                row.push_back(cellText(column));
        }
        rows.push_back(std::move(row));
    }
}

// Orders the rows by one or two columns of the style. Fewer than two rows, or a style that cannot
// or does not sort, leave them untouched.
void TqDbTableData::sortRows(const TqDbTableStyle* style, std::vector<Row>& rows) {
    if (!style->canBeSorted() || !style->sortData() || rows.size() < 2) return;
    TableDataSortKey keys[2];
    keys[0].column = style->sortColumnIndex();
    keys[0].ascending = style->isSortAscending();
    const bool second = style->sortDataExtra();
    if (second) {
        keys[1].column = style->sortColumnIndexExtra();
        keys[1].ascending = style->isSortAscendingExtra();
    }
    for (int k = 0; k < (second ? 2 : 1); ++k) {
        TableDataSortKey& key = keys[k];
        // Decided per key over the whole column. With 9 and 10 the numeric order is 9, 10; a
        // single non-numeric cell sends the column to tqutCompareValues instead.
        key.numeric = tableDataColumnIsNumeric(rows, key.column);
        if (!key.numeric) continue;
        // The texts are converted once here rather than at each comparison of the sort.
        key.numbers.resize(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r)
            tqutStringToDouble(tableDataCell(rows[r], key.column).GetString(), key.numbers[r]);
    }
    // Sorted through an index so that the keys' numbers stay with their rows;
    // rows equal in both keys keep their order.
    std::vector<int> order(rows.size());
    // Starts as 0, 1, 2 and so on. For numbers 3, 1, 2 in ascending order it ends as 1, 2, 0,
    // naming the old row for each new place.
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        int c = tableDataCompareKey(keys[0], rows, a, b);
        // Descending uses c > 0 instead of negating the ascending test: a comparator must answer
        // false for equal elements, and the stable order of ties depends on it.
        if (c != 0) return keys[0].ascending ? c < 0 : c > 0;
        if (!second) return false;
        c = tableDataCompareKey(keys[1], rows, a, b);
        return keys[1].ascending ? c < 0 : c > 0;
    });
    std::vector<Row> sorted;
    sorted.reserve(rows.size());
    // Each index occurs once, so each row is moved out exactly once. This must wait until the sort
    // is over, because the comparator still reads the rows' texts.
    for (int index : order) sorted.push_back(std::move(rows[index]));
    rows.swap(sorted);
}

// Exact comparison without tolerance. Contains has no numeric meaning and falls to the default;
// filterRows tests it as text and so does not send it here.
bool TqDbTableData::compareValues(double lhs, double rhs, TqSt::TableDataFilterType type) {
    switch (type) {
        case TqSt::kTableFilterEqual:
            return lhs == rhs;
        case TqSt::kTableFilterNotEqual:
            return lhs != rhs;
        case TqSt::kTableFilterGreater:
            return lhs > rhs;
        case TqSt::kTableFilterLess:
            return lhs < rhs;
        case TqSt::kTableFilterLessOrEqual:
            return lhs <= rhs;
        case TqSt::kTableFilterGreaterOrEqual:
            return lhs >= rhs;
        default:
            return false;
    }
}

bool TqDbTableData::compareValues(const CString& lhs, const CString& rhs,
                                  TqSt::TableDataFilterType type) {
    // Compare is case-sensitive and goes character by character, so as text 99 is greater than
    // 100. Numeric columns are kept away from this overload by filterRows.
    const int c = lhs.Compare(rhs);
    switch (type) {
        case TqSt::kTableFilterEqual:
            return c == 0;
        case TqSt::kTableFilterNotEqual:
            return c != 0;
        case TqSt::kTableFilterGreater:
            return c > 0;
        case TqSt::kTableFilterLess:
            return c < 0;
        case TqSt::kTableFilterLessOrEqual:
            return c <= 0;
        case TqSt::kTableFilterGreaterOrEqual:
            return c >= 0;
        case TqSt::kTableFilterContains:
            return lhs.Find(rhs) >= 0;
        default:
            return false;
    }
}

// Keeps the rows that pass the report table's own filters, not those currently set in the style.
// The order of the kept rows does not change.
void TqDbTableData::filterRows(std::vector<Row>& rows) const {
    assertReadEnabled();
    if (!m_bFilterData) return;
    struct Test {
        int column;
        TqSt::TableDataFilterType type;
        CString value;
        bool numeric;
        double number;
    };
    auto makeTest = [&rows](int column, std::int32_t type, const CString& value) {
        Test test{column, static_cast<TqSt::TableDataFilterType>(type), value, false, 0.0};
        // A numeric test needs three things: an operator other than Contains, a numeric filter
        // value and a numeric column. For greater than 100, cells 99 and 250 keep only 250; add a
        // cell with a dash and the test turns textual, and 99 passes too.
        test.numeric = test.type != TqSt::kTableFilterContains &&
                       tqutStringToDouble(value.GetString(), test.number) &&
                       tableDataColumnIsNumeric(rows, column);
        return test;
    };
    auto passes = [](const Test& test, const Row& row) {
        const CString& cell = tableDataCell(row, test.column);
        if (test.numeric) {
            double x = 0.0;
            // The result needs no check: test.numeric is set only after the conversion succeeded
            // for each cell of this column.
            tqutStringToDouble(cell.GetString(), x);
            return compareValues(x, test.number, test.type);
        }
        return compareValues(cell, test.value, test.type);
    };
    // Both tests are prepared before the loop because they scan whole columns, and the loop moves
    // kept rows out of the vector.
    const Test first = makeTest(m_nFilterColumnIndex, m_nFilterType, m_strFilterValue);
    const bool withSecond = m_bFilterDataExtra;
    const Test second =
        makeTest(m_nFilterColumnIndexExtra, m_nFilterTypeExtra, m_strFilterValueExtra);
    std::vector<Row> kept;
    kept.reserve(rows.size());
    for (Row& row : rows) {
        bool keep = passes(first, row);
        if (withSecond) {
            const bool other = passes(second, row);
            // For a row that passes the first filter and fails the second, And drops it and Or
            // keeps it. The second filter has no say unless it is switched on.
            keep = m_bApplyExtraFilterWithAnd ? keep && other : keep || other;
        }
        if (keep) kept.push_back(std::move(row));
    }
    rows.swap(kept);
}

// ---- The entity

bool TqDbTableData::subWorldDraw(ZcGiWorldDraw*) {
    // Nothing is drawn here, as the host tables are entities of their own; true tells the graphics
    // system that no viewport-dependent drawing is needed.
    return true;
}

// Joins the extents of the host tables, since the entity has no geometry itself. Tables that
// cannot be opened or measured are skipped, and with none left the extents stay as passed in while
// the answer is still eOk.
Zcad::ErrorStatus TqDbTableData::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    for (int i = 0; i < m_arrAcadTableIds.length(); ++i) {
        ZcDbObjectPointer<ZcDbEntity> table(m_arrAcadTableIds[i], ZcDb::kForRead);
        if (table.openStatus() != Zcad::eOk) continue;
        ZcDbExtents one;
        if (table->getGeomExtents(one) == Zcad::eOk) extents.addExt(one);
    }
    return Zcad::eOk;
}

// Erases or restores the report table together with its entry in the document tree and its host
// tables. The base class goes first, and if it refuses, neither the tree nor the host tables are
// touched.
Zcad::ErrorStatus TqDbTableData::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    const ZcDbObjectId nodeId = TqStDocumentManager::instance().root(documentType(), database());
    // Without a node for this kind there is no entry to change, and the host tables are still
    // handled below. A node that fails to open is reported but does not stop the erase either.
    if (!nodeId.isNull()) {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        if (node.openStatus() == Zcad::eOk) {
            // By id: after a rename the entry's key may name another table.
            if (erasing)
                node->remove(objectId());
            else
                node->setAtReference(name(), objectId());
        } else {
            zcutPrintf(
                L"\nTqStyles: the document tree's node of a report table cannot be "
                L"opened (%s)\n",
                zcadErrorStatusText(node.openStatus()));
        }
    }
    for (int i = 0; i < m_arrAcadTableIds.length(); ++i) {
        // The last argument allows opening erased objects. Restoring needs it, because the host
        // tables are then themselves erased and would otherwise not open.
        ZcDbObjectPointer<ZcDbEntity> table(m_arrAcadTableIds[i], ZcDb::kForWrite, true);
        if (table.openStatus() == Zcad::eOk) table->erase(erasing);
    }
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbTableData::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Written right after the base fields so that dwgInFields can choose the layout. The order and
    // types of the writes below are the file format: dwgInFields must read them in the same
    // sequence, and a change calls for a new version number.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint3d(m_position);
    filer->writeSoftPointerId(m_idLayout);
    tqbsWriteIdList(filer, m_arrAcadTableIds);
    filer->writeUInt8(m_nSourceType);
    tqstyles::writeReportSelection(filer, m_arrSourceObjectTypes, m_arrSourceObjectLayers,
                                   m_arrSourceObjectIds);
    filer->writeBool(m_bUseRangeAutoStart);
    filer->writeDouble(m_dRangeStartValue);
    filer->writeBool(m_bUseRangeAutoEnd);
    filer->writeDouble(m_dRangeEndValue);
    filer->writeBool(m_bUseSplit);
    filer->writeInt32(m_nMaxRowsInTable);
    filer->writeInt32(m_nMaxTablesInBlock);
    filer->writeDouble(m_dSplitShiftDistance);
    filer->writeUInt8(m_nSplitDirection);
    filer->writeBool(m_bShowListView);
    filer->writeBool(m_bNeedUpdate);
    // The filters and the taken flag close the record because version 1 lacks them; everything
    // before this line is common to both versions.
    tqstyles::ReportFilterFiling::write(filer, *this);
    filer->writeBool(m_bFilterTakenFromStyle);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableData::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version != 1 && version != 2) return filer->filerStatus();
    std::wstring text;
    filer->readPoint3d(&m_position);
    // The filer fills a soft pointer id, while the member is a plain object id, hence the local
    // and the assignment.
    ZcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    m_idLayout = id;
    tqbsReadIdList(filer, m_arrAcadTableIds);
    filer->readUInt8(&m_nSourceType);
    tqstyles::readReportSelection(filer, m_arrSourceObjectTypes, m_arrSourceObjectLayers,
                                  m_arrSourceObjectIds);
    filer->readBool(&m_bUseRangeAutoStart);
    filer->readDouble(&m_dRangeStartValue);
    filer->readBool(&m_bUseRangeAutoEnd);
    filer->readDouble(&m_dRangeEndValue);
    filer->readBool(&m_bUseSplit);
    filer->readInt32(&m_nMaxRowsInTable);
    filer->readInt32(&m_nMaxTablesInBlock);
    filer->readDouble(&m_dSplitShiftDistance);
    filer->readUInt8(&m_nSplitDirection);
    filer->readBool(&m_bShowListView);
    filer->readBool(&m_bNeedUpdate);
    if (version == 2) {
        tqstyles::ReportFilterFiling::read(filer, *this);
        filer->readBool(&m_bFilterTakenFromStyle);
    } else {
        // A version 1 record holds no filters. With the flag lowered, the next
        // InitFilterDataFromStyle takes them from the style even without force.
        m_bFilterTakenFromStyle = false;
    }
    return filer->filerStatus();
}

/*
 * Builds the rows of a profile's station-data table and supplies their cell values to a table
 * style. startCreateTable opens the alignment and the profiles, turns the accepted station-data
 * rows into numbered items and leaves everything in static members; layout_FeatureGetValue answers
 * feature keys for the current item from those statics, and finishCreateTable lets them go. Since
 * that state is static, only one build can be under way at a time, and values exist only between
 * start and finish. Feature names double as lookup keys, so a name offered to a style and the name
 * matched in the callback must stay identical.
 */
#include "tqprofileobjects/tqdbtabledataprofilestationdata.h"

#include <memory>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstconversions.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "../internal/tqpfopen.h"

namespace {

// Marks a missing station or elevation. It is compared with ==, so it must be exactly the double
// that the row and profile methods return for "none".
constexpr double kStationTableNoValue = -1e20;
constexpr const wchar_t* kStationTableDataValue = L"Значение данных";
// Limits only what is offered to the style. The callback checks the table's own column count
// instead, so a key numbered above 20 still resolves when the table has that column.
constexpr int kStationTableDataValues = 20;

// The type chooses the default format when the feature is put into a style; the callback looks at
// the key alone.
struct StationTableFeature {
    const wchar_t* key;
    TqSt::ValueType type;
};

// In the order the style's feature data offers them; the numbered data
// values follow.
constexpr StationTableFeature kStationTableFeatures[] = {
    {L"Номер строки", TqSt::kValueInteger},
    {L"Точечные - пикет", TqSt::kValueStation},
    {L"Точечные - отметка", TqSt::kValueElevation},
    {L"Точечные - отметка на профиле", TqSt::kValueElevation},
    {L"Точечные - отметка другого профиля", TqSt::kValueElevation},
    {L"Начало диапазона - пикет", TqSt::kValueStation},
    {L"Начало диапазона - отметка", TqSt::kValueElevation},
    {L"Начало диапазона - отметка на профиле", TqSt::kValueElevation},
    {L"Начало диапазона - отметка другого профиля", TqSt::kValueElevation},
    {L"Конец диапазона - пикет", TqSt::kValueStation},
    {L"Конец диапазона - отметка", TqSt::kValueElevation},
    {L"Конец диапазона - отметка на профиле", TqSt::kValueElevation},
    {L"Конец диапазона - отметка другого профиля", TqSt::kValueElevation},
};

// For n = 3 gives "Значение данных 3". The callback cuts the prefix off and parses the number
// back, so both sides rely on this layout.
CString stationTableNumbered(int n) {
    return CString(kStationTableDataValue) + L" " + tqstIntegerToString(n);
}

// The group of a point or range name: 0 the point, 1 the range's start, 2
// its end, -1 none; `what` gets the rest (0 station, 1 the row's elevation,
// 2 on the profile, 3 on the other profile).
int stationTableGroup(const CString& key, int& what) {
    // Entry 0, the row number, belongs to no group. The rest are three runs of four names in the
    // same inner order, which lets the index be decoded: f = 7 gives what = 6 % 4 = 2 and group 6
    // / 4 = 1, the range start's elevation on the profile. An entry inserted among them would
    // shift every later meaning.
    for (int f = 1; f < static_cast<int>(std::size(kStationTableFeatures)); ++f) {
        if (key != kStationTableFeatures[f].key) continue;
        what = (f - 1) % 4;
        return (f - 1) / 4;
    }
    // `what` is left untouched here, so the caller must test the group before using it.
    return -1;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataProfileStationData, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAPROFILESTATIONDATA",
                     {TqPf::kModuleName, L"Класс ведомости профиля - Пикетажные данные",
                      TqAg::kFillerBlanks, kTqBsProductLabel, kTqBsCompanyProduct})

TqDbAlignment* TqDbTableDataProfileStationData::feature_current_alignment = nullptr;
TqDbProfile* TqDbTableDataProfileStationData::feature_current_profile = nullptr;
TqDbProfile* TqDbTableDataProfileStationData::feature_current_profileOther = nullptr;
// Reached through the open profile and not opened by itself, so finishCreateTable only nulls it,
// and it must not be used once the profile is closed.
TqRsProfileStationData* TqDbTableDataProfileStationData::feature_current_station_data = nullptr;
TqAgStatementRows<TqDbTableDataProfileStationData::TableItem>
    TqDbTableDataProfileStationData::feature_table_data;

TqDbTableDataProfileStationData::TqDbTableDataProfileStationData() {
    setName(L"Ведомость пикетажных данных");
}

// ---- Filing

void TqDbTableDataProfileStationData::writeStatement(ZcDbDwgFiler* filer) const {
    // The order of these five fields is the stored format; readStatement has to take them in the
    // same sequence.
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeSoftPointerId(m_profileId);
    filer->writeSoftPointerId(m_profileOtherId);
    filer->writeString(m_stationDataName.GetString());
    filer->writeBool(m_showAllData);
}

Zcad::ErrorStatus TqDbTableDataProfileStationData::readStatement(ZcDbDwgFiler* filer) {
    // Values go into locals first and reach the members only after the filer's status is checked,
    // so a failed read leaves the statement as it was.
    ZcDbSoftPointerId alignment, profile, other;
    filer->readSoftPointerId(&alignment);
    filer->readSoftPointerId(&profile);
    filer->readSoftPointerId(&other);
    std::wstring name;
    filer->readString(name);
    bool all = m_showAllData;
    filer->readBool(&all);
    const Zcad::ErrorStatus es = filer->filerStatus();
    if (es != Zcad::eOk) return es;
    m_alignmentId = alignment;
    m_profileId = profile;
    m_profileOtherId = other;
    m_stationDataName = CString(name.c_str());
    m_showAllData = all;
    return es;
}

// ---- Fields

ZcDbObjectId TqDbTableDataProfileStationData::profileId() const {
    return checkedId<TqDbProfile>(m_profileId);
}

ZcDbObjectId TqDbTableDataProfileStationData::profileOtherId() const {
    return checkedId<TqDbProfile>(m_profileOtherId);
}

// ---- Rows

int TqDbTableDataProfileStationData::approximateItemCount() const {
    assertReadEnabled();
    TqDbProfile* profile = tqpfOpenForRead<TqDbProfile>(m_profileId);
    if (!profile) return 0;
    const TqRsProfileStationData* data = profile->stationDataSet().at(m_stationDataName);
    // Taken before the close, because the table is reached through the open profile.
    const int count = data ? data->count() : 0;
    profile->close();
    return count;
}

bool TqDbTableDataProfileStationData::startCreateTable(TqDbTableStyle*) const {
    // A build the base left without finishing must not add to these rows
    // nor keep its objects open.
    finishCreateTable(nullptr);
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return false;
    TqDbProfile* profile = tqpfOpenForRead<TqDbProfile>(m_profileId);
    if (!profile) {
        alignment->close();
        return false;
    }
    TqRsProfileStationData* data = profile->stationDataSet().at(m_stationDataName);
    if (!data) {
        profile->close();
        alignment->close();
        return false;
    }
    // Counts the accepted rows only, while the index keeps the place in the source table: with the
    // middle one of three rows hidden, the items are (1, 0) and (2, 2).
    int number = 1;
    for (int i = 0; i < data->count(); ++i) {
        const TqRsProfileStationDataValue* row = data->at(i);
        if (!row || !(m_showAllData || row->visibility())) continue;
        // The kind is a property of the whole table, not of a row: a range table is tested with
        // both ends, a point table with its single station.
        const bool inside = data->isValueRange() ? isInsideRange(row->realStartStation(profile),
                                                                 row->realEndStation(profile))
                                                 : isInsideRange(row->realStation(profile));
        if (!inside) continue;
        auto item = std::make_unique<TableItem>();
        item->number = number++;
        item->index = i;
        feature_table_data.append(std::move(item));
    }
    // The statics take over the open objects only when nothing can fail any more; until here each
    // early return closes them itself. The other profile is optional: when it does not open, the
    // pointer is null and just the features that read it give no value.
    feature_current_alignment = alignment;
    feature_current_profile = profile;
    feature_current_profileOther = tqpfOpenForRead<TqDbProfile>(m_profileOtherId);
    feature_current_station_data = data;
    return true;
}

// The style is not used, which is why startCreateTable can pass null. It also runs at the head of
// each start, so it has to work when nothing is open.
void TqDbTableDataProfileStationData::finishCreateTable(TqDbTableStyle*) const {
    release(feature_current_alignment);
    release(feature_current_profile);
    release(feature_current_profileOther);
    feature_current_station_data = nullptr;
    feature_table_data.clear();
}

// ---- Features

void TqDbTableDataProfileStationData::connectToTableStyleData(TqStFeatureData& data) {
    // Emptied first so that connecting the same data again does not offer the features twice.
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    offer(data, kStationTableFeatures);
    // Numbered from 1, as the callback expects when it turns the number into a column index.
    for (int n = 1; n <= kStationTableDataValues; ++n)
        data.valueAppend(
            tqstDefaultValue(TqSt::kValueString, stationTableNumbered(n).GetString(), nullptr), 1,
            0, 0);
    // The expression storage belongs to a database; without a working one the features are still
    // offered, only without stored expressions.
    if (ZcDbDatabase* db = workingDatabase())
        data.expressionStorageAttach(
            TqPfStyleManager::styleExpressionStorage(TqPf::kStyleTableStationData, db));
}

// Tries the key as the row number, then as one of the twelve point and range names, then as a
// numbered data value.
int TqDbTableDataProfileStationData::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                            const TqStValue* format) {
    const TableItem* item = currentRow();
    const TqDbProfile* profile = feature_current_profile;
    const TqRsProfileStationData* data = feature_current_station_data;
    // Outside a build the statics are null, and every key ends here.
    if (!item || !profile || !data) return 0;
    const TqRsProfileStationDataValue* row = data->at(item->index);
    if (!row) return 0;
    if (key == kStationTableFeatures[0].key) {
        value = COleVariant(static_cast<int>(item->number));
        return 1;
    }
    int what = 0;
    const int group = stationTableGroup(key, what);
    if (group >= 0) {
        // Point names suit point tables only and range names range tables only. Equality means a
        // mismatch: group 0 on a range table compares true with true, group 1 on a point table
        // false with false.
        if ((group == 0) == data->isValueRange()) return 0;
        const double station = group == 0   ? row->realStation(profile)
                               : group == 1 ? row->realStartStation(profile)
                                            : row->realEndStation(profile);
        switch (what) {
            case 0:
                if (station == kStationTableNoValue) return 0;
                // Unlike the elevations, which leave as numbers, a station leaves as text already
                // formatted with the alignment and the column's format.
                value = COleVariant(tqdbStationToString(station, feature_current_alignment, 0,
                                                        const_cast<TqStValue*>(format)));
                return 1;
            case 1:
                value = COleVariant(group == 0   ? row->elevation()
                                    : group == 1 ? row->startElevation()
                                                 : row->endElevation());
                return 1;
            default: {
                // Cases 2 and 3 differ only in the profile asked; both read it at the row's own
                // station, so a missing station rules them out too.
                const TqDbProfile* on = what == 2 ? profile : feature_current_profileOther;
                if (!on || station == kStationTableNoValue) return 0;
                const double elevation = on->elevationAt(station);
                if (elevation == kStationTableNoValue) return 0;
                value = COleVariant(elevation);
                return 1;
            }
        }
    }
    const int found = key.Find(kStationTableDataValue);
    if (found < 0) return 1;
    // The prefix has to open the key; further inside it does not name a data value.
    if (found > 0) return 0;
    CString rest = key.Mid(CString(kStationTableDataValue).GetLength());
    rest.Trim();
    // A bare name stands for the first column. "Значение данных 3" leaves "3" and so column 2; a 0
    // becomes -1 and is turned away by the range check below.
    int column = 0;
    if (!rest.IsEmpty()) {
        int n = 0;
        if (!tqstStringToInteger(rest, n)) return 0;
        column = n - 1;
    }
    if (column < 0 || column >= data->columnCount()) return 0;
    // Without a format the caller gets the value meant for expressions, with one the text shown in
    // the cell.
    if (!format) {
        value = COleVariant(row->valueForExpression(column));
        return 1;
    }
    const CString text = row->valueDisplay(column);
    // A lone dot in a cell counts as no value.
    if (text == L".") return 0;
    value = COleVariant(text);
    return 1;
}

// ---- The default table style

void TqDbTableDataProfileStationData::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!beginDefaultStyle(style, true, false)) return;
    const wchar_t* kPoints = L"Точечные";
    const wchar_t* kRanges = L"Диапазонные";
    const struct {
        const wchar_t* upper;
        const wchar_t* header;
        int feature;
    } columns[] = {
        {nullptr, L"№", 0},
        {kPoints, L"Пикет", 1},
        {kPoints, L"Отметка", 2},
        {kRanges, L"Начало - Пикет", 5},
        {kRanges, L"Начало - Отметка", 6},
        {kRanges, L"Конец - Пикет", 9},
        {kRanges, L"Конец - Отметка", 10},
    };
    // The last member of a column is an index into kStationTableFeatures: 5 is the range start's
    // station, 9 the range end's. Reordering that array would silently change these columns. Point
    // and range columns are both created, and the callback leaves the group that does not fit the
    // table without values.
    for (const auto& c : columns) {
        const StationTableFeature& f = kStationTableFeatures[c.feature];
        appendColumn(style, c.upper, c.header, tqstDefaultValueFormatString(f.type, f.key));
    }
    // Only the first five of the offered data values get a column by default.
    for (int n = 1; n <= 5; ++n)
        appendColumn(
            style, L"Данные", CString(L"Значение столбца ") + tqstIntegerToString(n),
            tqstDefaultValueFormatString(TqSt::kValueString, stationTableNumbered(n).GetString()));
}

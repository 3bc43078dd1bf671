/*
 * Builds the table of point objects that lie beside an alignment. `startCreateTable` opens the
 * alignment, turns the ids of the shared feature entity list into rows through
 * `layout_FeatureGetValueMakeItem`, sorts them by station and writes the matching ids back. The
 * value functions then answer by feature key for the current row, until `finishCreateTable` closes
 * the alignment and drops the rows. The rows, the open alignment and the id list are shared by all
 * statements of the class, so one table is built at a time, and row i must stay paired with id i.
 */
#include "tqalignmentobjects/tqdbtabledataalignmentalongpoint.h"

#include <cmath>
#include <memory>
#include <utility>

#include "com/colevariant.h"
#include "../internal/tqagstatementkit.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbresbuf.h"

namespace {

using AlongPointItem = TqDbTableDataAlignmentAlongPoint::TableItem;

// The features in the order they are offered, with their value types.
constexpr tqag::StatementFeature kAlongPointFeatures[] = {
    {L"Номер строки", 0},     {L"Тип объекта", 1},
    {L"Имя слоя", 1},         {L"Цвет", 1},
    {L"Пикет", 11},           {L"Смещение", 3},
    {L"Расстояние влево", 3}, {L"Расстояние вправо", 3},
    {L"Координата - X", 4},   {L"Координата - Y", 4},
    {L"Координата - Z", 5},   {L"Имя блока", 1},
    {L"Геоточка - Имя", 1},   {L"Геоточка - Описание", 1},
    {L"Геоточка - Код 1", 1}, {L"Геоточка - Код 2", 1},
    {L"Геоточка - Код 3", 1},
};

// The comparison is exact: only the marker itself counts as missing, and a negative station or
// offset is an ordinary value.
bool alongPointHas(double value) {
    return value != tqag::kStatementNoValue;
}

}  // namespace

// The registered parent is `TqDbTableData`, although the C++ base is `TqAgStatement`; that
// template is not itself a registered class.
TQBS_DEFINE_RX_CLASS(TqDbTableDataAlignmentAlongPoint, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAALIGNMENTALONGPOINT",
                     {TqAg::kModuleName, L"Класс ведомости трассы - Объекты вдоль трассы",
                      TqAg::kFillerBlanks, kTqBsProductLabel, kTqBsCompanyProduct})

TqDbAlignment* TqDbTableDataAlignmentAlongPoint::feature_current_alignment = nullptr;
// One list serves every instance: starting a second table clears the rows of the first.
TqAgStatementRows<TqDbTableDataAlignmentAlongPoint::TableItem>
    TqDbTableDataAlignmentAlongPoint::feature_table_data;

TqDbTableDataAlignmentAlongPoint::TqDbTableDataAlignmentAlongPoint() {
    setName(L"Ведомость объектов вдоль трассы");
    // The source is set as it is, without marking the table for update.
    const bool update = isNeedUpdate();
    // The update flag read above is put back at the end, because these setters may raise it.
    setSourceType(TqSt::kTableSourceObjects);
    ZcArray<TqSt::EntityType> types;
    TqDbEntityDecorator::entityLocalizationGetTypeArray(TqSt::kEntityLocalizationPoint, types);
    setSourceObjectTypeArray(types);
    setNeedUpdate(update);
}

// The order here is the stored format: `readStatement` must read left, right and id in the same
// sequence, and a change of it needs a new version number.
void TqDbTableDataAlignmentAlongPoint::writeStatement(ZcDbDwgFiler* filer) const {
    filer->writeDouble(m_leftOffset);
    filer->writeDouble(m_rightOffset);
    filer->writeSoftPointerId(m_alignmentId);
}

Zcad::ErrorStatus TqDbTableDataAlignmentAlongPoint::readStatement(ZcDbDwgFiler* filer) {
    // A record cut short changes nothing.
    double left = m_leftOffset, right = m_rightOffset;
    // Read into locals and assigned only when all three reads succeed, so the settings are never
    // half old and half new.
    ZcDbSoftPointerId id;
    if (filer->readDouble(&left) == Zcad::eOk && filer->readDouble(&right) == Zcad::eOk &&
        filer->readSoftPointerId(&id) == Zcad::eOk) {
        m_leftOffset = left;
        m_rightOffset = right;
        m_alignmentId = id;
    }
    // Success is returned even after a short read; `dwgInFields` then ends with the filer's own
    // status.
    return Zcad::eOk;
}

// Gives the stored id as it is, whereas `alignmentId()` opens the object first and gives the null
// id when that fails.
ZcDbObjectId TqDbTableDataAlignmentAlongPoint::baseCurveObjectId() const {
    assertReadEnabled();
    return m_alignmentId;
}

// The base curve and the alignment are one field. The id is stored untested; `openAlignment` tests
// it when a table is built.
bool TqDbTableDataAlignmentAlongPoint::setBaseCurveObjectId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentId = id;
    return true;
}

// ---- Rows

int TqDbTableDataAlignmentAlongPoint::layout_FeatureGetValueMakeItem(
    int index, TableItem& row, const TqDbTableDataAlignmentAlongPoint* table) {
    const ZcDbObjectIdArray& ids = featureEntityIdArray();
    // `feature_current_alignment` must be set before the call, as both callers do; without it no
    // object is listed.
    if (!feature_current_alignment || !table || index < 0 || index >= ids.length()) return 0;
    TqDbEntityDecorator object(ids[index]);
    if (!object.entity()) return 0;
    const ZcGePoint3d at = object.position();
    // Works on the plan position in drawing coordinates, before any translation for display; the
    // object's height plays no part in the selection.
    feature_current_alignment->plan().stationOffset(ZcGePoint2d(at.x, at.y), row.station,
                                                    row.offset);
    // From here on a return of 0 can leave the row partly filled, so the caller must discard it.
    if (!alongPointHas(row.station) || !table->isInsideRange(row.station)) return 0;
    // The sign of the offset picks the side, and the limits are inclusive. With both widths at 10,
    // an offset of -7.5 is kept with a left distance of 7.5, -12 is dropped, and exactly 10 is
    // kept on the right. An offset of 0 counts as right.
    if (row.offset < 0.0) {
        if (std::fabs(row.offset) > table->leftOffset()) return 0;
        row.leftDistance = std::fabs(row.offset);
    } else {
        if (row.offset > table->rightOffset()) return 0;
        row.rightDistance = row.offset;
    }
    row.objectType = object.entityTypeString();
    ZCHAR* layer = object.layer();
    row.layerName = layer ? CString(layer) : CString();
    // The name has been copied into the row by now, so the buffer can be freed.
    zcutDelBuffer(layer);
    row.colorName = object.color().colorNameForDisplay().c_str();
    // Only the shown X and Y go through the coordinate translation; Z is taken from the object
    // unchanged.
    const ZcGePoint2d xy = TqStFeatureData::coordinateTranslate(ZcGePoint2d(at.x, at.y));
    row.x = xy.x;
    row.y = xy.y;
    row.z = at.z;
    row.blockName = object.blockName();
    // The call needs these two outputs, but the row keeps only the texts.
    int number = 0;
    double elevation = 0.0;
    object.getGeopointData(number, elevation, row.geopointName, row.geopointDescription,
                           row.geopointCode1, row.geopointCode2, row.geopointCode3);
    return 1;
}

bool TqDbTableDataAlignmentAlongPoint::startCreateTable(TqDbTableStyle*) const {
    updateFeatureEntityIdArrayBeforeStartCreate();
    // Rows left from an earlier build go first, even when this one then fails to open its
    // alignment.
    feature_table_data.clear();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return false;
    if (!alignment->plan().isValid()) {
        alignment->close();
        return false;
    }
    // Set before the loop because the row maker reads it, and left open after success because the
    // station feature needs it while the cells are filled.
    feature_current_alignment = alignment;
    ZcDbObjectIdArray& ids = featureEntityIdArray();
    // Grows in step with the rows, so that entry i is the object of row i.
    ZcDbObjectIdArray listed;
    for (int i = 0; i < ids.length(); ++i) {
        auto row = std::make_unique<TableItem>();
        if (!layout_FeatureGetValueMakeItem(i, *row, this)) continue;
        listed.append(ids[i]);
        feature_table_data.append(std::move(row));
    }
    // By station: every later row of a smaller station is exchanged with the
    // one at the position, its object with it.
    const int n = feature_table_data.count();
    // For stations 30, 10, 20 the first pass gives 10, 30, 20 and the second gives 10, 20, 30.
    // Equal stations are not exchanged with each other, but their original order is not
    // guaranteed. With no row or one row nothing runs.
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            TableItem& a = *feature_table_data.at(i);
            TableItem& b = *feature_table_data.at(j);
            if (!(b.station < a.station)) continue;
            std::swap(a, b);
            std::swap(listed[i], listed[j]);
        }
    // Numbered after sorting, so the numbers run from 1 in order of station.
    for (int i = 0; i < n; ++i) feature_table_data.at(i)->number = i + 1;
    // The shared list now holds only the listed objects in row order;
    // `layout_FeatureGetDataObjectInfo` indexes it by the current item and would otherwise name
    // the wrong object.
    ids = listed;
    return true;
}

// Ends what `startCreateTable` began. With the rows gone `currentRow()` is null, so a later value
// request returns 0.
void TqDbTableDataAlignmentAlongPoint::finishCreateTable(TqDbTableStyle*) const {
    release(feature_current_alignment);
    feature_table_data.clear();
}

int TqDbTableDataAlignmentAlongPoint::approximateItemCount() const {
    assertReadEnabled();
    updateFeatureEntityIdArrayBeforeStartCreate();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return 0;
    // Lent to the row maker for the count only, and reset below because the alignment is closed
    // here.
    feature_current_alignment = alignment;
    int count = 0;
    for (int i = 0; i < featureEntityIdArray().length(); ++i) {
        TableItem row;
        // The same test as in a real build, adding 1 or 0 per object; the row itself is thrown
        // away and the shared rows are not touched.
        count += layout_FeatureGetValueMakeItem(i, row, this);
    }
    alignment->close();
    feature_current_alignment = nullptr;
    return count;
}

// ---- Features

void TqDbTableDataAlignmentAlongPoint::connectToTableStyleData(TqStFeatureData& data) {
    // Emptied first, so connecting the same data again does not offer the features twice.
    data.removeAll();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
    tqag::statementOffer(data, kAlongPointFeatures);
    tqag::statementAttachStorage(data, TqAg::kStyleTableAlongPoint);
}

int TqDbTableDataAlignmentAlongPoint::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                             const TqStValue* format) {
    const TableItem* row = currentRow();
    if (!row) return 0;
    const TableItem copy = *row;
    return layout_FeatureGetValueByItem(copy, key, value, format);
}

int TqDbTableDataAlignmentAlongPoint::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    const ZcDbObjectIdArray& ids = featureEntityIdArray();
    const int item = currentItem();
    // An item outside the list gives the null id, and the call still returns 1.
    id = item >= 0 && item < ids.length() ? ids[item] : ZcDbObjectId::kNull;
    return 1;
}

int TqDbTableDataAlignmentAlongPoint::layout_FeatureGetValueByItem(const TableItem& row,
                                                                   const CString& key,
                                                                   COleVariant& value,
                                                                   const TqStValue* format) {
    // The pointers refer to fields of `row`, so the table is valid only during this call. The keys
    // must be spelled as in `kAlongPointFeatures`.
    const std::pair<const wchar_t*, const CString*> texts[] = {
        {L"Тип объекта", &row.objectType},
        {L"Имя слоя", &row.layerName},
        {L"Цвет", &row.colorName},
        {L"Имя блока", &row.blockName},
        {L"Геоточка - Имя", &row.geopointName},
        {L"Геоточка - Описание", &row.geopointDescription},
        {L"Геоточка - Код 1", &row.geopointCode1},
        {L"Геоточка - Код 2", &row.geopointCode2},
        {L"Геоточка - Код 3", &row.geopointCode3},
    };
    for (const auto& [name, text] : texts)
        if (key == name) {
            value = COleVariant(*text);
            return 1;
        }
    if (key == L"Номер строки") return tqag::statementInteger(value, row.number);
    if (key == L"Пикет")
        return tqag::statementStation(value, row.station, feature_current_alignment, format);
    if (key == L"Смещение") return tqag::statementNumber(value, row.offset);
    // The two distances come from the sign of the offset: -7.5 gives 7.5 on the left and returns 0
    // on the right, while 0 belongs to the right. The marker is tested as well, since a row's
    // initial offset of -1e20 is negative too.
    if (key == L"Расстояние влево")
        return alongPointHas(row.offset) && row.offset < 0.0
                   ? tqag::statementNumber(value, std::fabs(row.offset))
                   : 0;
    if (key == L"Расстояние вправо")
        return alongPointHas(row.offset) && row.offset >= 0.0
                   ? tqag::statementNumber(value, row.offset)
                   : 0;
    if (key == L"Координата - X") return tqag::statementNumber(value, row.x);
    if (key == L"Координата - Y") return tqag::statementNumber(value, row.y);
    if (key == L"Координата - Z") return tqag::statementNumber(value, row.z);
    // A key matched by none of the above leaves `value` as it came.
    return 1;
}

// ---- The default table style

void TqDbTableDataAlignmentAlongPoint::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!beginDefaultStyle(style, true, false)) return;
    CString stationNumber, stationPlus;
    {
        // One station value yields two format strings, taken after each change of its output, so
        // that the station fills two columns. If no double value is obtained, both strings stay
        // empty and the columns are still added.
        std::unique_ptr<TqStValue> station(tqstDefaultValue(11, L"Пикет"));
        if (TqStValueDouble* s =
                station ? const_cast<TqStValueDouble*>(station->asDouble()) : nullptr) {
            s->setOutput(TqSt::kOutputStationNumber);
            stationNumber = station->formatString();
            s->setOutput(TqSt::kOutputStationPlus);
            stationPlus = station->formatString();
        }
    }
    // The type numbers must agree with those in `kAlongPointFeatures` for the same key, for
    // example 3 for the distances and 5 for Z.
    appendColumn(style, nullptr, L"№", tqstDefaultValueFormatString(0, L"Номер строки"));
    appendColumn(style, L"Общие", L"тип", tqstDefaultValueFormatString(1, L"Тип объекта"));
    appendColumn(style, L"Общие", L"слой", tqstDefaultValueFormatString(1, L"Имя слоя"));
    appendColumn(style, L"Пикетаж", L"пикет", stationNumber);
    appendColumn(style, L"Пикетаж", L"плюс", stationPlus);
    appendColumn(style, L"Расстояние", L"вправо",
                 tqstDefaultValueFormatString(3, L"Расстояние вправо"));
    appendColumn(style, L"Расстояние", L"влево",
                 tqstDefaultValueFormatString(3, L"Расстояние влево"));
    appendColumn(style, L"Координаты", L"X", tqstDefaultValueFormatString(4, L"Координата - X"));
    appendColumn(style, L"Координаты", L"Y", tqstDefaultValueFormatString(4, L"Координата - Y"));
    appendColumn(style, L"Координаты", L"Z", tqstDefaultValueFormatString(5, L"Координата - Z"));
}

/*
 * Builds the rows of the point object table and answers what a cell shows for a feature caption.
 * startCreateTable fills the static feature_table_data through makeRow, which reads a gathered
 * object into a plain record; translateRow later shifts that record's coordinates. The style side
 * meets the rows only through captions: connectToTableStyleData offers the features, and
 * layout_FeatureGetValueByItem finds the record field by comparing caption text. The rows are
 * static, so table objects of this class share one list.
 */
#include "tqtopoplanobjects/tqdbtabledatacommonentitypoint.h"

#include <utility>

#include "com/colevariant.h"
#include "../internal/tqtptablekit.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using PointTableItem = TqDbTableDataCommonEntityPoint::TableItem;

// These five are named because the feature list and the default style both use them.
// layout_FeatureGetValueByItem compares against its own literals, so a caption changed here must
// be changed there too, or its cells fall through to the final return.
constexpr tqtp::TableFeature kPointType{L"Тип объекта", tqtp::kTableText};
constexpr tqtp::TableFeature kPointLayer{L"Имя слоя", tqtp::kTableText};
constexpr tqtp::TableFeature kPointX{L"Координата - X", tqtp::kTableCoordinate};
constexpr tqtp::TableFeature kPointY{L"Координата - Y", tqtp::kTableCoordinate};
constexpr tqtp::TableFeature kPointZ{L"Координата - Z", tqtp::kTableElevation};

// The features after the row number, in the order they are offered.
constexpr tqtp::TableFeature kPointFeatures[] = {
    kPointType,
    kPointLayer,
    {L"Цвет", tqtp::kTableText},
    kPointX,
    kPointY,
    kPointZ,
    {L"Имя блока", tqtp::kTableText},
    {L"Id в чертеже", tqtp::kTableInteger},
    {L"Имя чертежа", tqtp::kTableText},
    {L"ГТ - Номер", tqtp::kTableInteger},
    {L"ГТ - Описание", tqtp::kTableText},
    {L"ГТ - Отметка", tqtp::kTableElevation},
    {L"ГТ - Имя", tqtp::kTableText},
    {L"ГТ - Код1", tqtp::kTableText},
    {L"ГТ - Код2", tqtp::kTableText},
    {L"ГТ - Код3", tqtp::kTableText},
    {L"ОТ - Номер", tqtp::kTableInteger},
    {L"ОТ - Имя поверхности", tqtp::kTableText},
    {L"ОТ - Тип", tqtp::kTableText},
    {L"ОТ - Красная отметка", tqtp::kTableElevation},
    {L"ОТ - Рабочая отметка", tqtp::kTableElevation},
    {L"ОТ - Черная отметка", tqtp::kTableElevation},
    {L"ОТ - Описание", tqtp::kTableText},
};

constexpr int kPointAbortLine = 361;
constexpr const wchar_t* kPointAbortSource = L"tqtopoplanobjects/tqdbtabledatacommonentitypoint";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCommonEntityPoint, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACOMMONENTITYPOINT",
                     {TqTp::kModuleName, L"Класс общей ведомости - Точечные объекты",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCommonEntityPoint::TableItem>
    TqDbTableDataCommonEntityPoint::feature_table_data;

TqDbTableDataCommonEntityPoint::TqDbTableDataCommonEntityPoint()
    : TqTpTableStatement(L"Ведомость точечных объектов", TqSt::kTableSourceObjects,
                         TqSt::kEntityLocalizationPoint) {}

// ---- Rows

bool TqDbTableDataCommonEntityPoint::startCreateTable(TqDbTableStyle*) const {
    // The base sets the build's coordinate reference up only after this:
    // the rows keep world X and Y until the style is connected.
    startObjectRows();
    tqtp::tableBuildRows(feature_table_data, kPointAbortSource, kPointAbortLine, &makeRow);
    return true;
}

// Runs as the filler that tableMakeRecord calls with the opened object. It adds the position,
// block, survey point and design point fields; a field it leaves alone keeps its marker from
// TableItem, -1 for numbers and -1e20 for measures.
void TqDbTableDataCommonEntityPoint::makeRow(int index, TableItem& record) {
    tqtp::tableMakeRecord(index, record, [&](const TqDbEntityDecorator& object) {
        const ZcGePoint3d at = object.position();
        record.x = at.x;
        record.y = at.y;
        record.z = at.z;
        record.blockName = object.blockName();
        // The number and elevation go through locals and reach the record only when
        // getGeopointData returns true. On false the record keeps -1 and -1e20 in these two
        // fields, whatever the call did to the locals. The texts are passed as record fields
        // directly and have no such guard.
        int number = record.geopointNumber;
        double elevation = record.geopointElevation;
        if (object.getGeopointData(number, elevation, record.geopointName,
                                   record.geopointDescription, record.geopointCode1,
                                   record.geopointCode2, record.geopointCode3)) {
            record.geopointNumber = number;
            record.geopointElevation = elevation;
        }
        // The local is reused for the design point, starting again from the record's own -1. The
        // result of the call is not tested here, so if the call leaves the number alone, the -1 is
        // simply stored back.
        number = record.redPointNumber;
        object.tableDataFieldRedPointData(number, record.surfaceName, record.redPointType,
                                          record.redElevation, record.workingElevation,
                                          record.blackElevation, record.redPointDescription);
        record.redPointNumber = number;
    });
}

// Changes the record in place, so running it twice on one record would translate twice. Z is not
// passed and stays as read from the object.
void TqDbTableDataCommonEntityPoint::translateRow(TableItem& record) {
    tqtp::tableTranslate(record.x, record.y);
}

// ---- Features

void TqDbTableDataCommonEntityPoint::connectToTableStyleData(TqStFeatureData& data, bool append) {
    // The callbacks are handed over in both modes, but with `append` they are not installed, so
    // the table of several kinds keeps its own callbacks and takes only the features from here.
    tqtp::tableConnect(data, append, &layout_FeatureGetValue, &layout_FeatureGetDataObjectInfo,
                       kPointFeatures, TqTc::kStyleGeneralTableEntityPoint);
}

// Works on the record alone and never touches the drawing or the current row, which lets the
// drawing object table call it with a record it has just made. The format argument is unused.
int TqDbTableDataCommonEntityPoint::layout_FeatureGetValueByItem(const TableItem& record,
                                                                 const CString& caption,
                                                                 COleVariant& value,
                                                                 const TqStValue*) {
    using namespace tqtp;
    if (caption == kTableRowNumber.caption) return tableInteger(value, record.number);
    // Pointers avoid copying the thirteen strings for a single cell. They point into `record`,
    // which outlives the call.
    const std::pair<const wchar_t*, const CString*> texts[] = {
        {L"Тип объекта", &record.objectType},
        {L"Имя слоя", &record.layerName},
        {L"Цвет", &record.colorName},
        {L"Имя блока", &record.blockName},
        {L"Имя чертежа", &record.drawingName},
        {L"ГТ - Описание", &record.geopointDescription},
        {L"ГТ - Имя", &record.geopointName},
        {L"ГТ - Код1", &record.geopointCode1},
        {L"ГТ - Код2", &record.geopointCode2},
        {L"ГТ - Код3", &record.geopointCode3},
        {L"ОТ - Имя поверхности", &record.surfaceName},
        {L"ОТ - Тип", &record.redPointType},
        {L"ОТ - Описание", &record.redPointDescription},
    };
    // The comparison is exact, including case and spaces, so a caption must match the text in
    // kPointFeatures to the letter.
    for (const auto& [name, text] : texts)
        if (caption == name) return tableText(value, *text);
    // Measures are held by value, and one that was not found arrives at tableNumber as the -1e20
    // marker.
    const std::pair<const wchar_t*, double> numbers[] = {
        {L"Координата - X", record.x},
        {L"Координата - Y", record.y},
        {L"Координата - Z", record.z},
        {L"ГТ - Отметка", record.geopointElevation},
        {L"ОТ - Красная отметка", record.redElevation},
        {L"ОТ - Рабочая отметка", record.workingElevation},
        {L"ОТ - Черная отметка", record.blackElevation},
    };
    for (const auto& [name, number] : numbers)
        if (caption == name) return tableNumber(value, number);
    // The handle is a 64-bit unsigned value and has its own writer, although the feature list
    // offers it as an integer feature.
    if (caption == L"Id в чертеже") return tableHandle(value, record.handle);
    if (caption == L"ГТ - Номер") return tableInteger(value, record.geopointNumber);
    if (caption == L"ОТ - Номер") return tableInteger(value, record.redPointNumber);
    // A caption that matches nothing leaves `value` untouched.
    return 1;
}

// ---- The default table style

void TqDbTableDataCommonEntityPoint::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    // The start call comes before the columns are added. Of the offered features the default style
    // shows only type, layer and the three coordinates; the survey and design point data have to
    // be added to a style by the user.
    tqtp::tableStyleStart(style);
    tqtp::tableColumn(style, L"Общие", L"Тип", kPointType);
    tqtp::tableColumn(style, L"Общие", L"Слой", kPointLayer);
    // The first text is the same for the three coordinate columns and the second differs, as with
    // type and layer above.
    tqtp::tableColumn(style, L"Координаты", L"X", kPointX);
    tqtp::tableColumn(style, L"Координаты", L"Y", kPointY);
    tqtp::tableColumn(style, L"Координаты", L"Z", kPointZ);
}

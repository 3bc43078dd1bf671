/*
 * Builds the general table of linear objects, with lengths, counts, closure and the position and
 * direction of both ends, and supplies two table styles. A build prepares the objects through the
 * base, then makeRow copies each object's values into a record. Coordinates enter the record as
 * world values, and translateRow later converts them in place. Cell values are looked up by
 * caption in the record, so the objects are not read again for them. The second style is separate
 * from this path: it takes its columns from a property set in the working database.
 */
#include "tqtopoplanobjects/tqdbtabledatacommonentityline.h"

#include <memory>
#include <utility>

#include "com/colevariant.h"
#include "../internal/tqtptablekit.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsdataproperty.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstmanagers.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstvalue.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using LineTableItem = TqDbTableDataCommonEntityLine::TableItem;
using tqtp::TableFeature;

constexpr TableFeature kLineType{L"Тип объекта", tqtp::kTableText};
constexpr TableFeature kLineLayer{L"Имя слоя", tqtp::kTableText};
constexpr TableFeature kLineLength{L"Длина", tqtp::kTableDistance};
constexpr TableFeature kLineLength3d{L"Длина 3D", tqtp::kTableDistance};
constexpr TableFeature kLineVertices{L"Количество вершин", tqtp::kTableInteger};
constexpr TableFeature kLineSegments{L"Количество сегментов", tqtp::kTableInteger};
constexpr TableFeature kLineClosure{L"Замкнутость", tqtp::kTableText};
constexpr TableFeature kLineStartX{L"Начало - X", tqtp::kTableCoordinate};
constexpr TableFeature kLineStartY{L"Начало - Y", tqtp::kTableCoordinate};
constexpr TableFeature kLineStartZ{L"Начало - Z", tqtp::kTableElevation};
constexpr TableFeature kLineStartDirection{L"Начало - Направление", tqtp::kTableDirection};
constexpr TableFeature kLineEndX{L"Конец - X", tqtp::kTableCoordinate};
constexpr TableFeature kLineEndY{L"Конец - Y", tqtp::kTableCoordinate};
constexpr TableFeature kLineEndZ{L"Конец - Z", tqtp::kTableElevation};
constexpr TableFeature kLineEndDirection{L"Конец - Направление", tqtp::kTableDirection};

// The captions are lookup keys repeated in layout_FeatureGetValueByItem, so both places must
// change together. Entries without a named constant, such as colour and area, can be served as
// values but get no column in makeDefaultTableStyle.
constexpr TableFeature kLineFeatures[] = {
    kLineType,
    kLineLayer,
    {L"Цвет", tqtp::kTableText},
    kLineLength,
    kLineLength3d,
    {L"Площадь", tqtp::kTableArea},
    kLineVertices,
    kLineSegments,
    kLineClosure,
    kLineStartX,
    kLineStartY,
    kLineStartZ,
    kLineStartDirection,
    kLineEndX,
    kLineEndY,
    kLineEndZ,
    kLineEndDirection,
    {L"Id в чертеже", tqtp::kTableInteger},
    {L"Имя чертежа", tqtp::kTableText},
};

constexpr int kLineAbortLine = 445;
constexpr const wchar_t* kLineAbortSource = L"tqtopoplanobjects/tqdbtabledatacommonentityline";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCommonEntityLine, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACOMMONENTITYLINE",
                     {TqTp::kModuleName, L"Класс общей ведомости - Линейные объекты",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCommonEntityLine::TableItem>
    TqDbTableDataCommonEntityLine::feature_table_data;

TqDbTableDataCommonEntityLine::TqDbTableDataCommonEntityLine()
    : TqTpTableStatement(L"Ведомость линейных объектов", TqSt::kTableSourceObjects,
                         TqSt::kEntityLocalizationLinear) {}

// ---- Rows

bool TqDbTableDataCommonEntityLine::startCreateTable(TqDbTableStyle*) const {
    // World X and Y until the style is connected, after the base has set
    // the build's coordinate reference up.
    startObjectRows();
    tqtp::tableBuildRows(feature_table_data, kLineAbortSource, kLineAbortLine, &makeRow);
    return true;
}

// Takes a snapshot of the object at index: later changes to the object do not reach the record
// until the rows are built again.
void TqDbTableDataCommonEntityLine::makeRow(int index, TableItem& record) {
    tqtp::tableMakeRecord(index, record, [&](const TqDbEntityDecorator& object) {
        record.length = object.length();
        record.length3d = object.length3d();
        record.area = object.area();
        record.vertexCount = object.vertexCount();
        record.segmentCount = object.segmentCount();
        // Closure is kept as text, which is why the getter finds it among the strings and not the
        // numbers.
        record.closure = object.isClosedString();
        // The point is fetched once and then split, so X, Y and Z come from the same call. X and Y
        // are still world values here.
        const ZcGePoint3d start = object.startPosition();
        record.startX = start.x;
        record.startY = start.y;
        record.startZ = start.z;
        record.startDirection = object.startDirection();
        const ZcGePoint3d end = object.endPosition();
        record.endX = end.x;
        record.endY = end.y;
        record.endZ = end.z;
        record.endDirection = object.endDirection();
    });
}

// Converts X and Y of both ends; Z and the directions stay as makeRow set them. The numbers are
// overwritten, so a second call on the same record would start from the first call's result.
void TqDbTableDataCommonEntityLine::translateRow(TableItem& record) {
    tqtp::tableTranslate(record.startX, record.startY);
    tqtp::tableTranslate(record.endX, record.endY);
}

// ---- Features

void TqDbTableDataCommonEntityLine::connectToTableStyleData(TqStFeatureData& data, bool append) {
    // Both callbacks are inherited from the base template, as this class supplies only the lookup
    // for a given record.
    tqtp::tableConnect(data, append, &layout_FeatureGetValue, &layout_FeatureGetDataObjectInfo,
                       kLineFeatures, TqTc::kStyleGeneralTableEntityLine);
}

// Tries the row number, then texts, then numbers, then the values with special handling. The
// captions differ from one another, so this order does not affect the result.
int TqDbTableDataCommonEntityLine::layout_FeatureGetValueByItem(const TableItem& record,
                                                                const CString& caption,
                                                                COleVariant& value,
                                                                const TqStValue*) {
    using namespace tqtp;
    if (caption == kTableRowNumber.caption) return tableInteger(value, record.number);
    const std::pair<const wchar_t*, const CString*> texts[] = {
        {L"Тип объекта", &record.objectType},  {L"Имя слоя", &record.layerName},
        {L"Цвет", &record.colorName},          {L"Замкнутость", &record.closure},
        {L"Имя чертежа", &record.drawingName},
    };
    for (const auto& [name, text] : texts)
        if (caption == name) return tableText(value, *text);
    const std::pair<const wchar_t*, double> numbers[] = {
        {L"Длина", record.length},
        {L"Длина 3D", record.length3d},
        {L"Площадь", record.area},
        {L"Начало - X", record.startX},
        {L"Начало - Y", record.startY},
        {L"Начало - Z", record.startZ},
        {L"Начало - Направление", record.startDirection},
        {L"Конец - X", record.endX},
        {L"Конец - Y", record.endY},
        {L"Конец - Z", record.endZ},
        {L"Конец - Направление", record.endDirection},
    };
    // The whole caption has to match, so "Длина" does not catch "Длина 3D" although one begins
    // with the other.
    for (const auto& [name, number] : numbers)
        if (caption == name) return tableNumber(value, number);
    // The vertex count may hold the marker kTableNoInteger, so it is also what tells the segment
    // lookup below that there is nothing to show; the segment count alone is not relied on for
    // that.
    if (caption == L"Количество вершин") return tableCount(value, record.vertexCount);
    // Not a curve: no segments either, whatever the count says.
    if (caption == L"Количество сегментов")
        return record.vertexCount == kTableNoInteger ? 0 : tableInteger(value, record.segmentCount);
    if (caption == L"Id в чертеже") return tableHandle(value, record.handle);
    // Nothing matched: value is left as it came in, yet the result is 1, unlike the 0 returned
    // above for missing segments.
    return 1;
}

// ---- Table styles

void TqDbTableDataCommonEntityLine::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableStyleStart(style);
    const std::pair<const wchar_t*, const TableFeature*> columns[] = {
        {L"Тип", &kLineType},
        {L"Слой", &kLineLayer},
    };
    for (const auto& [header, feature] : columns)
        tqtp::tableColumn(style, L"Общие", header, *feature);
    // These columns use the feature's caption as their heading, so renaming a caption also renames
    // the column.
    for (const TableFeature* feature :
         {&kLineLength, &kLineLength3d, &kLineVertices, &kLineSegments, &kLineClosure})
        tqtp::tableColumn(style, L"Геометрия", feature->caption, *feature);
    // The three arrays run in parallel and must keep four entries in the same order: index 0 pairs
    // "X" with kLineStartX and kLineEndX, index 3 pairs "Направление" with the two directions.
    const wchar_t* endHeaders[] = {L"X", L"Y", L"Z", L"Направление"};
    const TableFeature* starts[] = {&kLineStartX, &kLineStartY, &kLineStartZ, &kLineStartDirection};
    const TableFeature* ends[] = {&kLineEndX, &kLineEndY, &kLineEndZ, &kLineEndDirection};
    // All start columns are added before the end columns, which keeps those under one shared title
    // next to each other. With the 2 general and 5 geometry columns before them, the style gets 2
    // + 5 + 4 + 4 = 15 column calls.
    for (int i = 0; i < 4; ++i) tqtp::tableColumn(style, L"Начало", endHeaders[i], *starts[i]);
    for (int i = 0; i < 4; ++i) tqtp::tableColumn(style, L"Конец", endHeaders[i], *ends[i]);
}

// Makes one column per property of the set named kExplicationSetName, in the set's own order.
// Without a working database, a data manager or such a set, the style keeps only the default state
// and the two flags set at the start.
void TqDbTableDataCommonEntityLine::makeExplicataionBuildingTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    TqStObjectDataManager* manager = tqstObjectDataManager();
    if (!db || !manager) return;
    ZcArray<ZcDbObjectId> sets;
    manager->getAllPropertySetArray(sets, db);
    for (int i = 0; i < sets.length(); ++i) {
        ZcDbObjectPointer<TqDbDataPropertySet> set(sets[i], ZcDb::kForRead);
        // A set that cannot be opened is passed over, and the search goes on with the next one.
        if (set.openStatus() != Zcad::eOk) continue;
        // Compare is case-sensitive, so the name must match exactly.
        if (set->name().Compare(kExplicationSetName) != 0) continue;
        for (int p = 0; p < set->count(); ++p) {
            // The property is borrowed from the open set and is used only inside this loop, while
            // the set pointer is still in scope.
            const TqRsDataProperty* property = set->at(p);
            // A null entry leaves no gap: three properties with the middle one null give two
            // neighbouring columns.
            if (!property) continue;
            TqStValue* typed = nullptr;
            property->getTqStValue(typed);
            // The value arrives through a raw pointer and is owned from here on, so it is freed at
            // the end of each pass. It may be null, and then the column gets a heading but no
            // content format.
            const std::unique_ptr<TqStValue> owned(typed);
            auto* column = new TqRsTableStyleColumn();
            column->setHeaderText(property->name());
            if (owned) column->setContentValue(owned->formatString());
            // The column is passed on as a raw pointer and nothing in this function deletes it, so
            // it must not be put in a smart pointer that would free it here.
            style->append(column);
        }
        style->setSortData(true);
        // Column indexes start at 0, so rows are sorted by the first column.
        style->setSortColumnIndex(0);
        // The first matching set ends the search; going on would add the columns of another set
        // with the same name to this style.
        return;
    }
}

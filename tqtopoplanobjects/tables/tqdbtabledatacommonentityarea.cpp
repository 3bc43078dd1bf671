/*
 * Turns gathered area objects into table rows and looks up cell values by caption. When a build
 * starts, makeRow is handed to tableBuildRows and reads perimeter, area and hatch name through the
 * entity decorator. Cell values then come from the finished records in
 * layout_FeatureGetValueByItem, without going back to the objects. The rows sit in a static vector
 * shared by all tables of this class, so only one set exists at a time.
 */
#include "tqtopoplanobjects/tqdbtabledatacommonentityarea.h"

#include <utility>

#include "com/colevariant.h"
#include "../internal/tqtptablekit.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using tqtp::TableFeature;

constexpr TableFeature kAreaType{L"Тип объекта", tqtp::kTableText};
constexpr TableFeature kAreaLayer{L"Имя слоя", tqtp::kTableText};
constexpr TableFeature kAreaPerimeter{L"Периметр", tqtp::kTableDistance};
constexpr TableFeature kAreaArea{L"Площадь", tqtp::kTableArea};
constexpr TableFeature kAreaHatch{L"Имя штриховки", tqtp::kTableText};

// A feature needs both an entry here and a matching caption in layout_FeatureGetValueByItem; with
// the entry alone its value would stay unset.
constexpr TableFeature kAreaFeatures[] = {
    kAreaType,
    kAreaLayer,
    {L"Цвет", tqtp::kTableText},
    kAreaPerimeter,
    kAreaArea,
    kAreaHatch,
    {L"Id в чертеже", tqtp::kTableInteger},
    {L"Имя чертежа", tqtp::kTableText},
};

constexpr int kAreaAbortLine = 283;
constexpr const wchar_t* kAreaAbortSource = L"tqtopoplanobjects/tqdbtabledatacommonentityarea";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCommonEntityArea, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACOMMONENTITYAREA",
                     {TqTp::kModuleName, L"Класс общей ведомости - Площадные объекты",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCommonEntityArea::TableItem>
    TqDbTableDataCommonEntityArea::feature_table_data;

TqDbTableDataCommonEntityArea::TqDbTableDataCommonEntityArea()
    : TqTpTableStatement(L"Ведомость площадных объектов", TqSt::kTableSourceObjects,
                         TqSt::kEntityLocalizationArea) {}

// ---- Rows

bool TqDbTableDataCommonEntityArea::startCreateTable(TqDbTableStyle*) const {
    // The base's preparation runs before any row is built, since makeRow addresses the gathered
    // objects by index.
    startObjectRows();
    tqtp::tableBuildRows(feature_table_data, kAreaAbortSource, kAreaAbortLine, &makeRow);
    return true;
}

void TqDbTableDataCommonEntityArea::makeRow(int index, TableItem& record) {
    // The lambda adds just the three values special to area objects, while tableMakeRecord
    // receives the same record for the rest. It captures record by reference and so must not be
    // kept beyond this call.
    tqtp::tableMakeRecord(index, record, [&record](const TqDbEntityDecorator& object) {
        record.perimeter = object.perimeter();
        record.area = object.area();
        record.hatchName = object.hatchName();
    });
}

// ---- Features

void TqDbTableDataCommonEntityArea::connectToTableStyleData(TqStFeatureData& data, bool append) {
    tqtp::tableConnect(data, append, &layout_FeatureGetValue, &layout_FeatureGetDataObjectInfo,
                       kAreaFeatures, TqTc::kStyleGeneralTableEntityArea);
}

int TqDbTableDataCommonEntityArea::layout_FeatureGetValueByItem(const TableItem& record,
                                                                const CString& caption,
                                                                COleVariant& value,
                                                                const TqStValue*) {
    using namespace tqtp;
    if (caption == kTableRowNumber.caption) return tableInteger(value, record.number);
    // Pointers to the record's own strings spare a copy of every text on each lookup. They are
    // valid only while record is, which holds for the length of this call.
    const std::pair<const wchar_t*, const CString*> texts[] = {
        {L"Тип объекта", &record.objectType},  {L"Имя слоя", &record.layerName},
        {L"Цвет", &record.colorName},          {L"Имя штриховки", &record.hatchName},
        {L"Имя чертежа", &record.drawingName},
    };
    for (const auto& [name, text] : texts)
        if (caption == name) return tableText(value, *text);
    if (caption == L"Периметр") return tableNumber(value, record.perimeter);
    if (caption == L"Площадь") return tableNumber(value, record.area);
    // The handle is an unsigned 64-bit number, so it has its own conversion instead of the one
    // used for the row number.
    if (caption == L"Id в чертеже") return tableHandle(value, record.handle);
    // An unknown caption also returns 1, but value is not touched.
    return 1;
}

// ---- The default table style

void TqDbTableDataCommonEntityArea::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableStyleStart(style);
    // The heading may differ from the feature's caption: this column is headed "Тип", while its
    // value is looked up as "Тип объекта".
    tqtp::tableColumn(style, L"Общие", L"Тип", kAreaType);
    tqtp::tableColumn(style, L"Общие", L"Слой", kAreaLayer);
    tqtp::tableColumn(style, L"Геометрия", L"Периметр", kAreaPerimeter);
    tqtp::tableColumn(style, L"Геометрия", L"Площадь", kAreaArea);
    tqtp::tableColumn(style, nullptr, L"Имя штриховки", kAreaHatch);
}

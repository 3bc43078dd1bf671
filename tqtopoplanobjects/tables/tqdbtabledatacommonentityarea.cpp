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

TqDbTableDataCommonEntityArea::TqDbTableDataCommonEntityArea() {
    setName(L"Ведомость площадных объектов");
    setSourceType(TqSt::kTableSourceObjects);
    ZcArray<TqSt::EntityType> types;
    TqDbEntityDecorator::entityLocalizationGetTypeArray(TqSt::kEntityLocalizationArea, types);
    setSourceObjectTypeArray(types);
}

TqDbTableDataCommonEntityArea::TqDbTableDataCommonEntityArea(
    const TqDbTableDataCommonEntityArea& other) = default;

TqDbTableDataCommonEntityArea& TqDbTableDataCommonEntityArea::operator=(
    const TqDbTableDataCommonEntityArea& other) {
    TqDbTableData::operator=(other);
    return *this;
}

TqDbTableDataCommonEntityArea::~TqDbTableDataCommonEntityArea() = default;

TqSt::DocumentType TqDbTableDataCommonEntityArea::documentType() const {
    assertReadEnabled();
    return kDocumentType;
}

int TqDbTableDataCommonEntityArea::approximateItemCount() const {
    assertReadEnabled();
    updateFeatureEntityIdArrayBeforeStartCreate();
    return featureEntityIdArray().length();
}

Zcad::ErrorStatus TqDbTableDataCommonEntityArea::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    return tqtp::tableFileOut(*this, filer, kCurrentVersionNumber);
}

Zcad::ErrorStatus TqDbTableDataCommonEntityArea::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    return tqtp::tableFileIn(*this, filer, kCurrentVersionNumber);
}

// ---- Rows

int TqDbTableDataCommonEntityArea::itemCount() const {
    return static_cast<int>(feature_table_data.size());
}

bool TqDbTableDataCommonEntityArea::startCreateTable(TqDbTableStyle*) const {
    updateFeatureEntityIdArrayBeforeStartCreate();
    tqtp::tableBuildRows(feature_table_data, kAreaAbortSource, kAreaAbortLine,
                         &layout_FeatureGetValueMakeItem);
    return true;
}

void TqDbTableDataCommonEntityArea::finishCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
}

int TqDbTableDataCommonEntityArea::layout_FeatureGetValueMakeItem(int index, TableItem& record) {
    const ZcDbObjectIdArray& ids = featureEntityIdArray();
    record.number = index + 1;
    TqDbEntityDecorator object(index >= 0 && index < ids.length() ? ids[index]
                                                                  : ZcDbObjectId::kNull);
    record.objectType = object.entityTypeString();
    record.layerName = tqtp::tableLayerName(object);
    record.colorName = tqtp::tableColorName(object);
    record.perimeter = object.perimeter();
    record.area = object.area();
    record.hatchName = object.hatchName();
    record.handle = object.handleValue();
    record.drawingName = tqtp::tableDrawingName();
    return 1;
}

// ---- Features

void TqDbTableDataCommonEntityArea::connectToTableStyle(TqDbTableStyle* style) const {
    if (style) connectToTableStyleData(style->featureData(), false);
}

void TqDbTableDataCommonEntityArea::connectToTableStyleData(TqStFeatureData& data, bool append) {
    tqtp::tableConnect(data, append, &layout_FeatureGetValue, &layout_FeatureGetDataObjectInfo,
                       kAreaFeatures, TqTc::kStyleGeneralTableEntityArea);
}

int TqDbTableDataCommonEntityArea::layout_FeatureGetValue(const CString& caption,
                                                          COleVariant& value,
                                                          const TqStValue* format) {
    TableItem record;
    if (!tqtp::tableCurrentRow(feature_table_data, record)) return 0;
    return layout_FeatureGetValueByItem(record, caption, value, format);
}

int TqDbTableDataCommonEntityArea::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    return tqtp::tableCurrentObject(id);
}

int TqDbTableDataCommonEntityArea::layout_FeatureGetValueByItem(const TableItem& record,
                                                                const CString& caption,
                                                                COleVariant& value,
                                                                const TqStValue*) {
    using namespace tqtp;
    if (caption == kTableRowNumber.caption) return tableInteger(value, record.number);
    const std::pair<const wchar_t*, const CString*> texts[] = {
        {L"Тип объекта", &record.objectType},  {L"Имя слоя", &record.layerName},
        {L"Цвет", &record.colorName},          {L"Имя штриховки", &record.hatchName},
        {L"Имя чертежа", &record.drawingName},
    };
    for (const auto& [name, text] : texts)
        if (caption == name) return tableText(value, *text);
    if (caption == L"Периметр") return tableNumber(value, record.perimeter);
    if (caption == L"Площадь") return tableNumber(value, record.area);
    if (caption == L"Id в чертеже") return tableHandle(value, record.handle);
    return 1;
}

// ---- The default table style

void TqDbTableDataCommonEntityArea::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableStyleStart(style);
    tqtp::tableColumn(style, L"Общие", L"Тип", kAreaType);
    tqtp::tableColumn(style, L"Общие", L"Слой", kAreaLayer);
    tqtp::tableColumn(style, L"Геометрия", L"Периметр", kAreaPerimeter);
    tqtp::tableColumn(style, L"Геометрия", L"Площадь", kAreaArea);
    tqtp::tableColumn(style, nullptr, L"Имя штриховки", kAreaHatch);
}

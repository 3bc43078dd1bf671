/*
 * Builds a table that mixes point, linear and area objects, keeping only a short record per row.
 * The record's kind steers everything: it selects the part of the feature data that applies to the
 * row, and it selects the point, line or area table class that answers a cell. That class makes
 * its own full record of the object on the spot, so its own table need not have been built. Rows
 * therefore have to stay in step with the gathered object array, since the current item index is
 * used to find the object again.
 */
#include "tqtopoplanobjects/tqdbtabledatacommonentitysummary.h"

#include "com/colevariant.h"
#include "../internal/tqtptablekit.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityarea.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentityline.h"
#include "tqtopoplanobjects/tqdbtabledatacommonentitypoint.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using tqtp::TableFeature;

constexpr TableFeature kSummaryLocalization{L"Локализация", tqtp::kTableText};
// Type and layer are missing from kSummaryPartFeatures because the tables of the kinds bring them.
// The captions must equal the ones those tables use, as the point table does, or the default
// columns would find no value.
constexpr TableFeature kSummaryType{L"Тип объекта", tqtp::kTableText};
constexpr TableFeature kSummaryLayer{L"Имя слоя", tqtp::kTableText};

// The features every part lists before its table's own.
constexpr TableFeature kSummaryPartFeatures[] = {
    kSummaryLocalization,
    {L"Id в чертеже", tqtp::kTableInteger},
    {L"Имя чертежа", tqtp::kTableText},
};

constexpr int kSummaryAbortLine = 252;
constexpr const wchar_t* kSummaryAbortSource =
    L"tqtopoplanobjects/tqdbtabledatacommonentitysummary";

// The kind's record of the gathered object, made now, answering the caption.
template <class Table>
int summaryKindValue(int index, const CString& caption, COleVariant& value,
                     const TqStValue* format) {
    // A whole record is built for one cell, so a row of ten such columns reads its object ten
    // times. That keeps the rows small at the price of slower cells. `Table` must offer TableItem,
    // layout_FeatureGetValueMakeItem and layout_FeatureGetValueByItem.
    typename Table::TableItem record;
    Table::layout_FeatureGetValueMakeItem(index, record);
    return Table::layout_FeatureGetValueByItem(record, caption, value, format);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCommonEntitySummary, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACOMMONENTITYSUMMARY",
                     {TqTp::kModuleName, L"Класс общей ведомости - Объекты чертежа",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCommonEntitySummary::TableItem>
    TqDbTableDataCommonEntitySummary::feature_table_data;

TqDbTableDataCommonEntitySummary::TqDbTableDataCommonEntitySummary()
    : TqTpTableStatement(L"Ведомость объектов чертежа", TqSt::kTableSourceObjects,
                         TqSt::kEntityLocalizationAny) {}

// ---- Rows

bool TqDbTableDataCommonEntitySummary::startCreateTable(TqDbTableStyle*) const {
    startObjectRows();
    tqtp::tableBuildRows(feature_table_data, kSummaryAbortSource, kSummaryAbortLine,
                         [](int i, TableItem& record) {
                             const ZcDbObjectIdArray& ids = featureEntityIdArray();
                             const TqDbEntityDecorator object(ids[i]);
                             // Row numbers start at 1 and the array at 0: the object at index 0
                             // gets number 1. No object is skipped, whatever its kind, which keeps
                             // row and object index equal.
                             record.number = i + 1;
                             record.localization = object.entityLocalizationTypeString();
                             // The kind is stored as a plain integer because it serves twice, as
                             // the switch value in layout_FeatureGetValue and as the part index in
                             // layout_FeatureGetMultiTypeFeatureIndex.
                             record.kind = object.entityLocalizationType();
                             record.handle = object.handleValue();
                             record.drawingName = tqtp::tableDrawingName();
                         });
    return true;
}

// ---- Features

void TqDbTableDataCommonEntitySummary::connectToTableStyleData(TqStFeatureData& data) {
    // Clearing comes first, since the callbacks and parts set below are meant to be the only ones.
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
    data.setFeatureGetMultiTypeFeatureIndexFunc(&layout_FeatureGetMultiTypeFeatureIndex);
    // The order is part of the contract: a row's kind is handed out as the part index, so point,
    // linear and area must stand here in the order of their enumeration values.
    void (*const kinds[])(TqStFeatureData&, bool) = {
        &TqDbTableDataCommonEntityPoint::connectToTableStyleData,
        &TqDbTableDataCommonEntityLine::connectToTableStyleData,
        &TqDbTableDataCommonEntityArea::connectToTableStyleData,
    };
    for (auto* appendKind : kinds) {
        // The part is not deleted here; it passes to `data` with multiTypeAppend.
        auto* part = new TqStFeatureData();
        // Without append this puts the row number first and then the three features above, which
        // makes the four common ones. The kind's call must follow with append set, because
        // otherwise it would clear them and install its own callbacks.
        tqtp::tableConnect(*part, false, &layout_FeatureGetValue, &layout_FeatureGetDataObjectInfo,
                           kSummaryPartFeatures, 0);
        appendKind(*part, true);
        data.multiTypeAppend(part);
    }
}

// The row number and localization come from the stored record, and the other captions go to the
// table class of the row's kind. Without a current row, or with a kind outside the three, it
// returns 0 and leaves `value` alone.
int TqDbTableDataCommonEntitySummary::layout_FeatureGetValue(const CString& caption,
                                                             COleVariant& value,
                                                             const TqStValue* format) {
    const TableItem* record = currentRow();
    if (!record) return 0;
    if (caption == tqtp::kTableRowNumber.caption) return tqtp::tableInteger(value, record->number);
    if (caption == kSummaryLocalization.caption)
        return tqtp::tableText(value, record->localization);
    const int item = currentItem();
    switch (record->kind) {
        case TqSt::kEntityLocalizationPoint:
            return summaryKindValue<TqDbTableDataCommonEntityPoint>(item, caption, value, format);
        case TqSt::kEntityLocalizationLinear:
            return summaryKindValue<TqDbTableDataCommonEntityLine>(item, caption, value, format);
        case TqSt::kEntityLocalizationArea:
            return summaryKindValue<TqDbTableDataCommonEntityArea>(item, caption, value, format);
        default:
            return 0;
    }
}

// With no current row the index is -1, which names no part, and the result is still 1.
int TqDbTableDataCommonEntitySummary::layout_FeatureGetMultiTypeFeatureIndex(int& index) {
    const TableItem* row = currentRow();
    index = row ? row->kind : -1;
    return 1;
}

// ---- The default table style

void TqDbTableDataCommonEntitySummary::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableMultiStyleStart(style);
    const TableFeature* same[] = {&tqtp::kTableRowNumber, &kSummaryLocalization, &kSummaryType,
                                  &kSummaryLayer};
    const wchar_t* headers[] = {L"№", L"Локализация", L"Тип", L"Слой"};
    // The three feature arguments are for point, linear and area rows. These columns mean the same
    // for the three kinds, so one feature is repeated.
    for (int i = 0; i < 4; ++i)
        tqtp::tableMultiColumn(style, headers[i], same[i], same[i], same[i]);
}

/*
 * Sums the gathered objects by layer and turns each layer into at most three rows, one per kind
 * that occurs in it. groupLayers does the collecting and is run anew both by approximateItemCount
 * and by startCreateTable, so the estimate and the build rest on the same grouping.
 * startCreateTable writes the groups into the static feature_table_data, and
 * layout_FeatureGetValue answers cells from those stored rows without going back to the drawing. A
 * row's kind also decides which sums it can show and which part of the feature data applies to it.
 */
#include "tqtopoplanobjects/tqdbtabledatacommonlayersummary.h"

#include <string>
#include <unordered_map>

#include "com/colevariant.h"
#include "../internal/tqtptablekit.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using tqtp::TableFeature;
using LayerSummaryItem = TqDbTableDataCommonLayerSummary::TableItem;

constexpr TableFeature kLayerSummaryLayer{L"Имя слоя", tqtp::kTableText};
constexpr TableFeature kLayerSummaryLocalization{L"Локализация", tqtp::kTableText};
constexpr TableFeature kLayerSummaryCount{L"Количество", tqtp::kTableInteger};
constexpr TableFeature kLayerSummaryLength{L"Суммарная длина", tqtp::kTableDistance};
constexpr TableFeature kLayerSummaryLength3d{L"Суммарная длина 3D", tqtp::kTableDistance};
constexpr TableFeature kLayerSummaryArea{L"Суммарная площадь", tqtp::kTableArea};
constexpr TableFeature kLayerSummaryPerimeter{L"Суммарный периметр", tqtp::kTableDistance};

// The part features after the row number: the common three, then those of
// linear rows, then those of area rows.
constexpr TableFeature kLayerSummaryFeatures[] = {
    kLayerSummaryLayer,    kLayerSummaryLocalization, kLayerSummaryCount,     kLayerSummaryLength,
    kLayerSummaryLength3d, kLayerSummaryArea,         kLayerSummaryPerimeter,
};
// Offsets into kLayerSummaryFeatures are counted from this number, so adding a common feature or
// reordering the list means changing it and the offsets in connectToTableStyleData together.
constexpr int kLayerSummaryCommon = 3;

// An object without a measure adds nothing. Adding the marker itself would swamp the sum, as real
// lengths vanish beside a number of that size. If no object has the measure, the sum stays 0.
void layerSummaryAdd(double& sum, double measure) {
    if (measure != tqtp::kTableNoValue) sum += measure;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCommonLayerSummary, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACOMMONLAYERSUMMARY",
                     {TqTp::kModuleName, L"Класс общей ведомости - Суммарная по слоям",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCommonLayerSummary::TableItem>
    TqDbTableDataCommonLayerSummary::feature_table_data;

TqDbTableDataCommonLayerSummary::TqDbTableDataCommonLayerSummary()
    : TqTpTableStatement(L"Суммарная ведомость по слоям", TqSt::kTableSourceObjects,
                         TqSt::kEntityLocalizationAny) {}

// ---- Grouping

std::vector<TqDbTableDataCommonLayerSummary::LayerGroup>
TqDbTableDataCommonLayerSummary::groupLayers() const {
    // Gathering has to come before the array is read, or the groups would describe an earlier
    // selection.
    updateFeatureEntityIdArrayBeforeStartCreate();
    const ZcDbObjectIdArray& ids = featureEntityIdArray();
    std::vector<LayerGroup> groups;
    // The groups' places by layer name: a drawing of many layers is grouped
    // without searching the list for each object.
    std::unordered_map<std::wstring, std::size_t> places;
    for (int i = 0; i < ids.length(); ++i) {
        const TqDbEntityDecorator object(ids[i]);
        const CString layer = tqtp::tableLayerName(object);
        // A new layer gets the current group count as its place, which is the index push_back
        // gives it on the next line; a known layer keeps its old place. For objects on layers A,
        // B, A the places are 0, 1, 0, and the third object joins the first group.
        const auto [at, added] = places.try_emplace(std::wstring(layer.GetString()), groups.size());
        if (added) groups.push_back(LayerGroup{layer});
        // The reference is taken after the push_back, which may move the groups in memory, and is
        // not kept past this object.
        LayerGroup& group = groups[at->second];
        switch (object.entityLocalizationType()) {
            case TqSt::kEntityLocalizationPoint:
                ++group.pointCount;
                break;
            case TqSt::kEntityLocalizationLinear:
                ++group.linearCount;
                layerSummaryAdd(group.lengthSum, object.length());
                layerSummaryAdd(group.length3dSum, object.length3d());
                break;
            case TqSt::kEntityLocalizationArea:
                ++group.areaCount;
                layerSummaryAdd(group.areaSum, object.area());
                layerSummaryAdd(group.perimeterSum, object.perimeter());
                break;
            // An object of another kind is not counted, though its layer may already have gained a
            // group. Such a group can have three zero counts, and then it makes no row.
            default:
                break;
        }
    }
    return groups;
}

// Groups the whole selection just to count, so it costs about as much as the grouping for a build.
int TqDbTableDataCommonLayerSummary::approximateItemCount() const {
    assertReadEnabled();
    int rows = 0;
    // Each comparison adds 1 or 0: a layer with 5 points, 2 lines and no areas counts as 2 rows.
    // The tests must stay the same as those in startCreateTable.
    for (const LayerGroup& group : groupLayers())
        rows += (group.pointCount > 0) + (group.linearCount > 0) + (group.areaCount > 0);
    return rows;
}

// ---- Rows

bool TqDbTableDataCommonLayerSummary::startCreateTable(TqDbTableStyle*) const {
    // The list is static and outlives a build, so old rows must go first; the row numbers are also
    // taken from its size.
    feature_table_data.clear();
    const std::vector<LayerGroup> groups = groupLayers();
    // Fills what the three kinds share. The number comes from the current list size, so a row must
    // be pushed before the next one is made. The sums stay at the -1e20 marker until the caller
    // sets those of the kind.
    auto row = [](const LayerGroup& group, TqSt::EntityLocalizatonType kind, int count) {
        LayerSummaryItem item;
        item.number = static_cast<int>(feature_table_data.size()) + 1;
        item.localization = TqDbEntityDecorator::entityLocalizationTypeString(kind);
        item.kind = kind;
        item.layerName = group.layerName;
        item.count = count;
        return item;
    };
    for (const LayerGroup& group : groups) {
        if (group.pointCount > 0)
            feature_table_data.push_back(
                row(group, TqSt::kEntityLocalizationPoint, group.pointCount));
        // The sums are copied only for the kind they belong to, so a linear row keeps the marker
        // in its area and perimeter.
        if (group.linearCount > 0) {
            LayerSummaryItem item = row(group, TqSt::kEntityLocalizationLinear, group.linearCount);
            item.lengthSum = group.lengthSum;
            item.length3dSum = group.length3dSum;
            feature_table_data.push_back(item);
        }
        if (group.areaCount > 0) {
            LayerSummaryItem item = row(group, TqSt::kEntityLocalizationArea, group.areaCount);
            item.areaSum = group.areaSum;
            item.perimeterSum = group.perimeterSum;
            feature_table_data.push_back(item);
        }
    }
    return true;
}

// ---- Features

void TqDbTableDataCommonLayerSummary::connectToTableStyleData(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetMultiTypeFeatureIndexFunc(&layout_FeatureGetMultiTypeFeatureIndex);
    // Point rows: the common features; linear and area rows their two sums.
    const int extras[] = {0, 2, 2};
    // With 3 common features the starts are 0, 3 and 5. Linear rows take features 3 and 4, the two
    // lengths, and area rows take 5 and 6, area and perimeter. For points the count is 0, so the
    // start does not matter.
    const int firstExtra[] = {0, kLayerSummaryCommon, kLayerSummaryCommon + 2};
    // The loop counter becomes the part index that layout_FeatureGetMultiTypeFeatureIndex later
    // selects by kind, so the parts are appended in the order point, linear, area.
    for (int kind = 0; kind < 3; ++kind) {
        auto* part = new TqStFeatureData();
        // The first call sets the part up with the row number, the common features and the value
        // callback. The second must append, or it would clear them, and needs no callbacks.
        tqtp::tableConnect(*part, false, &layout_FeatureGetValue, nullptr, kLayerSummaryFeatures,
                           kLayerSummaryCommon, 0);
        tqtp::tableConnect(*part, true, nullptr, nullptr, kLayerSummaryFeatures + firstExtra[kind],
                           extras[kind], TqTc::kStyleGeneralTableLayerSummary);
        data.multiTypeAppend(part);
    }
    // The main data also lists the features of the three kinds together. Append mode leaves the
    // row number out, so it is added by hand, and before the others to keep it first.
    data.valueAppend(tqstDefaultValue(tqtp::kTableRowNumber.kind, tqtp::kTableRowNumber.caption), 1,
                     0, 0);
    tqtp::tableConnect(data, true, nullptr, nullptr, kLayerSummaryFeatures,
                       TqTc::kStyleGeneralTableLayerSummary);
}

// Captions common to the kinds are answered first, then the sums by the row's kind. It returns 0
// and leaves `value` alone when there is no current row or the caption does not apply to it.
int TqDbTableDataCommonLayerSummary::layout_FeatureGetValue(const CString& caption,
                                                            COleVariant& value, const TqStValue*) {
    const TableItem* row = currentRow();
    if (!row) return 0;
    if (caption == tqtp::kTableRowNumber.caption) return tqtp::tableInteger(value, row->number);
    if (caption == kLayerSummaryLocalization.caption)
        return tqtp::tableText(value, row->localization);
    if (caption == kLayerSummaryLayer.caption) return tqtp::tableText(value, row->layerName);
    if (caption == kLayerSummaryCount.caption) return tqtp::tableInteger(value, row->count);
    // Asking a point or area row for a length falls through to 0, so the -1e20 marker in its
    // unused sums is never passed on as a number.
    if (row->kind == TqSt::kEntityLocalizationLinear) {
        if (caption == kLayerSummaryLength.caption) return tqtp::tableNumber(value, row->lengthSum);
        if (caption == kLayerSummaryLength3d.caption)
            return tqtp::tableNumber(value, row->length3dSum);
    }
    if (row->kind == TqSt::kEntityLocalizationArea) {
        if (caption == kLayerSummaryArea.caption) return tqtp::tableNumber(value, row->areaSum);
        if (caption == kLayerSummaryPerimeter.caption)
            return tqtp::tableNumber(value, row->perimeterSum);
    }
    return 0;
}

int TqDbTableDataCommonLayerSummary::layout_FeatureGetMultiTypeFeatureIndex(int& index) {
    const TableItem* row = currentRow();
    // Before a row is current there is no part to choose, and the index is -1.
    index = row ? row->kind : -1;
    return 1;
}

// ---- The default table style

void TqDbTableDataCommonLayerSummary::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableMultiStyleStart(style);
    const TableFeature* same[] = {&tqtp::kTableRowNumber, &kLayerSummaryLocalization,
                                  &kLayerSummaryLayer, &kLayerSummaryCount};
    const wchar_t* headers[] = {L"№", L"Локализация", L"Слой", L"Количество"};
    // The first four columns show the same feature for point, linear and area rows.
    for (int i = 0; i < 4; ++i)
        tqtp::tableMultiColumn(style, headers[i], same[i], same[i], same[i]);
    // One column holds a different sum per kind: nothing for point rows, the length for linear
    // rows and the area for area rows. The 3D length and the perimeter are offered as features but
    // have no default column.
    tqtp::tableMultiColumn(style, L"Суммарное значение", nullptr, &kLayerSummaryLength,
                           &kLayerSummaryArea);
}

/*
 * Lists one row for each gathered source object and listed definition it carries a value of.
 * startCreateTable refreshes the source ids, then has tqtp::quantityWalk visit them and copies
 * each contribution into the static feature_table_data, which all instances share. Cells are
 * answered from those rows by caption, so the strings in kDetailedFeatures, in
 * layout_FeatureGetValueByItem and in the default style have to agree. The settings that filter
 * the walk live in the base class and are filed right after its head.
 */
#include "tqtopoplanobjects/tqdbtabledataquantitydetailed.h"

#include "com/colevariant.h"
#include "../internal/tqtpquantitykit.h"
#include "../internal/tqtptablekit.h"
#include "tqstyles/tqdbentitydecorator.h"
#include "tqstyles/tqdbquantitydataregistry.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsquantitydefinition.h"
#include "tqstyles/tqrsquantityvalue.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqtopoplanobjects/tqtcglobals.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using tqtp::TableFeature;

// Printed with a number when an open fails, which tells the callers apart: 382 and 385 come from a
// creation, 253 and 256 from a count.
constexpr const wchar_t* kDetailedSource = L"tqtopoplanobjects/tqdbtabledataquantitydetailed";

// A caption changed here without its twin in layout_FeatureGetValueByItem falls through to the
// last return there and leaves the cell without a value. The order is also the column order of the
// default style. The row number is absent because tableConnect and tableStyleStart add it
// themselves.
constexpr TableFeature kDetailedFeatures[] = {
    {L"Категория", tqtp::kTableText},
    {L"Название", tqtp::kTableText},
    {L"Описание", tqtp::kTableText},
    {L"Тип присоединения", tqtp::kTableText},
    {L"Единица измерения", tqtp::kTableText},
    {L"Расход", 2},
    {L"Объем", 2},
    {L"Примечание", tqtp::kTableText},
    {L"Длина", tqtp::kTableDistance},
    {L"Длина 3D", tqtp::kTableDistance},
    {L"Площадь", tqtp::kTableArea},
};

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataQuantityDetailed, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAQUANTITYDETAILED",
                     {TqTp::kModuleName, L"Класс общей ведомости - Объемы материалов детальная",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataQuantityDetailed::TableItem>
    TqDbTableDataQuantityDetailed::feature_table_data;

TqDbTableDataQuantityDetailed::TqDbTableDataQuantityDetailed()
    : TqTpQuantityStatement(L"Детальная ведомость объемов материалов") {}

// Multiplies without looking at what the objects carry: 3 listed definitions and 200 objects give
// 600, even if only 40 pairs make a row. itemCount walks the values for the real figure.
int TqDbTableDataQuantityDetailed::approximateItemCount() const {
    assertReadEnabled();
    updateFeatureEntityIdArrayBeforeStartCreate();
    return m_settings.materialTypes.length() * featureEntityIdArray().length();
}

Zcad::ErrorStatus TqDbTableDataQuantityDetailed::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Zcad::ErrorStatus es = outFieldsHead(filer); es != Zcad::eOk) return es;
    m_settings.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataQuantityDetailed::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (const Zcad::ErrorStatus es = inFieldsHead(filer, version); es != Zcad::eOk) return es;
    // Another version leaves the settings as they were. QuantityTableSettings::read assigns its
    // fields only after a full read, so a short record changes nothing either, and the caller
    // learns of it from the filer's status.
    if (version == 1) m_settings.read(filer);
    return filer->filerStatus();
}

// ---- Rows

bool TqDbTableDataQuantityDetailed::startCreateTable(TqDbTableStyle*) const {
    // Emptied before anything can fail, so a walk that returns false leaves no rows of an earlier
    // creation.
    feature_table_data.clear();
    // quantityWalk reads the shared id array as it stands, so it has to be refreshed before the
    // walk.
    updateFeatureEntityIdArrayBeforeStartCreate();
    // Needs a name although nothing uses it: an unnamed temporary would close the general settings
    // at once instead of at the end of the creation.
    const tqtp::TableSettingsHold settings(kDetailedSource, 382);
    // Captured by reference, so numbering runs on across definitions: after 4 rows of the first,
    // the second starts at 5.
    std::int32_t number = 1;
    return tqtp::quantityWalk(
        m_settings, true, kDetailedSource, 385, [&number](const tqtp::QuantityContribution& c) {
            // The row takes copies because c.value points to a local of the walk and the registry
            // is closed when the walk ends.
            TableItem row;
            row.number = number++;
            row.category = c.registry->categoryName(c.definition->categoryNumber());
            row.name = c.definition->name();
            row.description = c.definition->description();
            row.attachType =
                TqRsQuantityValue::quantityAttachTypeStringValue(c.value->attachType());
            row.unit = c.definition->unitString();
            row.consumption = c.value->consumption();
            row.quantity = c.quantity;
            row.note = c.value->description();
            row.length = c.length;
            row.length3d = c.length3d;
            row.area = c.area;
            row.object = c.object;
            feature_table_data.push_back(row);
        });
}

// Runs with measure off, as only the number of calls matters. The id array is not refreshed here,
// so the count covers the ids gathered last; it is 0 when the registry does not open.
int TqDbTableDataQuantityDetailed::itemCount() const {
    const tqtp::TableSettingsHold settings(kDetailedSource, 253);
    int count = 0;
    tqtp::quantityWalk(m_settings, false, kDetailedSource, 256,
                       [&count](const tqtp::QuantityContribution&) { ++count; });
    return count;
}

// ---- Features

void TqDbTableDataQuantityDetailed::connectToTableStyleData(TqStFeatureData& data, bool append) {
    tqtp::tableConnect(data, append, &layout_FeatureGetValue, &layout_FeatureGetDataObjectInfo,
                       kDetailedFeatures, TqTc::kStyleGeneralTableQTODetailed);
}

int TqDbTableDataQuantityDetailed::layout_FeatureGetValueByItem(const TableItem& row,
                                                                const CString& caption,
                                                                COleVariant& value) {
    if (caption == tqtp::kTableRowNumber.caption) return tqtp::tableInteger(value, row.number);
    if (caption == L"Категория") return tqtp::tableText(value, row.category);
    if (caption == L"Название") return tqtp::tableText(value, row.name);
    if (caption == L"Описание") return tqtp::tableText(value, row.description);
    if (caption == L"Тип присоединения") return tqtp::tableText(value, row.attachType);
    if (caption == L"Единица измерения") return tqtp::tableText(value, row.unit);
    if (caption == L"Расход") return tqtp::tableNumber(value, row.consumption);
    if (caption == L"Объем") return tqtp::tableNumber(value, row.quantity);
    if (caption == L"Примечание") return tqtp::tableText(value, row.note);
    if (caption == L"Длина") return tqtp::tableNumber(value, row.length);
    if (caption == L"Длина 3D") return tqtp::tableNumber(value, row.length3d);
    if (caption == L"Площадь") return tqtp::tableNumber(value, row.area);
    return 1;
}

int TqDbTableDataQuantityDetailed::layout_FeatureGetDataObjectInfo(ZcDbObjectId& id) {
    const TableItem* row = currentRow();
    // Without a current row the id is set to null, so the caller does not keep a stale one.
    id = row ? row->object : ZcDbObjectId::kNull;
    return 1;
}

// ---- The default table style

void TqDbTableDataQuantityDetailed::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableStyleStart(style);
    for (const TableFeature& feature : kDetailedFeatures)
        tqtp::tableColumn(style, nullptr, feature.caption, feature);
}

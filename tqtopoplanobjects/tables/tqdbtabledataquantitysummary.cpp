/*
 * Folds the quantities of many objects into one row per group. makeGroups serves both
 * startCreateTable and itemCount: it receives contributions from tqtp::quantityWalk one definition
 * at a time, finds or opens a group for each, merges the texts, adds the measures, and moves the
 * groups to the row list when the definition ends. Two split flags, filed after the shared
 * settings, decide whether a differing note or attach type opens a new group or is merged into the
 * present one. The finished rows go to the static feature_table_data, from which cells are read by
 * caption.
 */
#include "tqtopoplanobjects/tqdbtabledataquantitysummary.h"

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

constexpr const wchar_t* kSummarySource = L"tqtopoplanobjects/tqdbtabledataquantitysummary";

// "Расход" is a text here, not a number with 2 as in "Объем", because the consumptions of a group
// may differ and the cell then has to show kDifferentText. Each caption needs its equal in
// layout_FeatureGetValueByItem.
constexpr TableFeature kSummaryFeatures[] = {
    {L"Категория", tqtp::kTableText},
    {L"Название", tqtp::kTableText},
    {L"Описание", tqtp::kTableText},
    {L"Тип присоединения", tqtp::kTableText},
    {L"Единица измерения", tqtp::kTableText},
    {L"Расход", tqtp::kTableText},
    {L"Объем", 2},
    {L"Примечание", tqtp::kTableText},
    {L"Количество объектов", tqtp::kTableInteger},
    {L"Суммарная длина", tqtp::kTableDistance},
    {L"Суммарная длина 3D", tqtp::kTableDistance},
    {L"Суммарная площадь", tqtp::kTableArea},
};

// A member's text merged into its group's: an empty group text takes it,
// a different one becomes the mark of differing members.
void summaryMerge(CString& group, const CString& member) {
    // The mark stays once set, since later members differ from it too: "a", "a", "b", "a" gives
    // "a", "a", the mark, the mark.
    if (group.IsEmpty())
        group = member;
    else if (group != member)
        group = TqDbTableDataQuantitySummary::kDifferentText;
}

// A measure added to a sum; one the object does not have adds nothing.
void summaryAdd(double& sum, double value) {
    // A group in which no member has the measure keeps its starting sum of 0.0.
    if (value != tqtp::kTableNoValue) sum += value;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataQuantitySummary, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAQUANTITYSUMMARY",
                     {TqTp::kModuleName, L"Класс общей ведомости - Объемы материалов суммарная",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataQuantitySummary::TableItem>
    TqDbTableDataQuantitySummary::feature_table_data;

TqDbTableDataQuantitySummary::TqDbTableDataQuantitySummary()
    : TqTpQuantityStatement(L"Суммарная ведомость объемов материалов") {}

// Takes one row per listed definition and needs no source ids. The real count can be lower, when
// no object carries a definition, or higher, when the split flags make several groups of one.
int TqDbTableDataQuantitySummary::approximateItemCount() const {
    assertReadEnabled();
    return m_settings.materialTypes.length();
}

void TqDbTableDataQuantitySummary::splitSettings(int& byNote, int& byAttachType) const {
    assertReadEnabled();
    byNote = m_splitByNote ? 1 : 0;
    byAttachType = m_splitByAttachType ? 1 : 0;
}

// Stores the flags without marking the table for update, like the setters of the base class.
// Non-zero values are reduced to true, so a 2 set here is read back as 1 by splitSettings.
void TqDbTableDataQuantitySummary::setSplitSettings(int byNote, int byAttachType) {
    assertWriteEnabled();
    m_splitByNote = byNote != 0;
    m_splitByAttachType = byAttachType != 0;
}

Zcad::ErrorStatus TqDbTableDataQuantitySummary::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Zcad::ErrorStatus es = outFieldsHead(filer); es != Zcad::eOk) return es;
    m_settings.write(filer);
    // The record holds bare values, so their order is the format: settings, note flag, attach
    // flag, just as dwgInFields reads them.
    filer->writeBool(m_splitByNote);
    filer->writeBool(m_splitByAttachType);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataQuantitySummary::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (const Zcad::ErrorStatus es = inFieldsHead(filer, version); es != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // Everything is read into copies and assigned together. Without the copy, a record that ends
    // between the settings and the flags would leave new settings beside old flags.
    tqtp::QuantityTableSettings settings = m_settings;
    bool byNote = false, byAttachType = false;
    // The && chain keeps the reads in filed order and stops at the first that fails.
    if (settings.read(filer) && filer->readBool(&byNote) == Zcad::eOk &&
        filer->readBool(&byAttachType) == Zcad::eOk) {
        m_settings = settings;
        m_splitByNote = byNote;
        m_splitByAttachType = byAttachType;
    }
    return filer->filerStatus();
}

// ---- Groups

bool TqDbTableDataQuantitySummary::makeGroups(std::vector<TableItem>& rows, bool measure) const {
    rows.clear();
    // The groups of the definition being walked, in the order they arose.
    std::vector<TableItem> groups;
    // Runs across definitions. Groups are numbered as they arise and appended in that order, so
    // the row at index i has number i + 1.
    std::int32_t number = 1;
    const bool byNote = m_splitByNote, byAttach = m_splitByAttachType;
    // With measure off the walk computes no quantity, length or area, so the sums in the rows mean
    // nothing then; the texts and the number of rows are the same as in a full walk.
    return tqtp::quantityWalk(
        m_settings, measure, kSummarySource, 432,
        [&](const tqtp::QuantityContribution& c) {
            const CString note = c.value->description();
            const CString attach =
                TqRsQuantityValue::quantityAttachTypeStringValue(c.value->attachType());
            TableItem* group = nullptr;
            // Takes the first group that no active split rules out. For members (note A, count),
            // (A, length), (B, count) there is 1 group with no split, 2 by note, 2 by attach type
            // and 3 by both. A split text is equal throughout its group, so summaryMerge never
            // replaces it with the mark, and comparing with it here stays valid.
            for (TableItem& g : groups) {
                if ((byNote && g.note != note) || (byAttach && g.attachType != attach)) continue;
                group = &g;
                break;
            }
            if (!group) {
                // Consumption, attach type and note stay empty here, so that the merges below take
                // them from the first member.
                TableItem fresh;
                fresh.number = number++;
                fresh.category = c.registry->categoryName(c.definition->categoryNumber());
                fresh.name = c.definition->name();
                fresh.description = c.definition->description();
                fresh.unit = c.definition->unitString();
                groups.push_back(fresh);
                // The pointer is taken after push_back, which may move the elements, and is not
                // kept beyond this call.
                group = &groups.back();
            }
            // Consumptions are compared as display text, so two values displayed alike count as
            // equal.
            summaryMerge(group->consumption,
                         c.definition->valueToDisplayString(c.value->consumption()));
            summaryMerge(group->attachType, attach);
            summaryMerge(group->note, note);
            ++group->count;
            summaryAdd(group->quantity, c.quantity);
            summaryAdd(group->length, c.length);
            summaryAdd(group->length3d, c.length3d);
            summaryAdd(group->area, c.area);
        },
        [&](const TqRsQuantityDefinition&) {
            // Called for a listed definition without contributions too; groups is then empty and
            // no row is added. Without the clear, the next definition's objects would join these
            // groups and the rows would be appended again.
            rows.insert(rows.end(), groups.begin(), groups.end());
            groups.clear();
        });
}

bool TqDbTableDataQuantitySummary::startCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
    updateFeatureEntityIdArrayBeforeStartCreate();
    const tqtp::TableSettingsHold settings(kSummarySource, 429);
    std::vector<TableItem> rows;
    // On failure the static rows stay empty, as they were cleared above.
    if (!makeGroups(rows, true)) return false;
    feature_table_data = std::move(rows);
    return true;
}

int TqDbTableDataQuantitySummary::itemCount() const {
    // The groups are split by the texts of their members: counting them
    // needs the walk, not the measures.
    std::vector<TableItem> rows;
    // Counts over the ids gathered last, since nothing here refreshes them.
    return makeGroups(rows, false) ? static_cast<int>(rows.size()) : 0;
}

// ---- Features

void TqDbTableDataQuantitySummary::connectToTableStyleData(TqStFeatureData& data, bool append) {
    // A row stands for several objects: no object behind it.
    tqtp::tableConnect(data, append, &layout_FeatureGetValue, nullptr, kSummaryFeatures,
                       TqTc::kStyleGeneralTableQTOSummary);
}

int TqDbTableDataQuantitySummary::layout_FeatureGetValueByItem(const TableItem& row,
                                                               const CString& caption,
                                                               COleVariant& value) {
    if (caption == tqtp::kTableRowNumber.caption) return tqtp::tableInteger(value, row.number);
    if (caption == L"Категория") return tqtp::tableText(value, row.category);
    if (caption == L"Название") return tqtp::tableText(value, row.name);
    if (caption == L"Описание") return tqtp::tableText(value, row.description);
    if (caption == L"Тип присоединения") return tqtp::tableText(value, row.attachType);
    if (caption == L"Единица измерения") return tqtp::tableText(value, row.unit);
    if (caption == L"Расход") return tqtp::tableText(value, row.consumption);
    if (caption == L"Объем") return tqtp::tableNumber(value, row.quantity);
    if (caption == L"Примечание") return tqtp::tableText(value, row.note);
    if (caption == L"Количество объектов") return tqtp::tableInteger(value, row.count);
    if (caption == L"Суммарная длина") return tqtp::tableNumber(value, row.length);
    if (caption == L"Суммарная длина 3D") return tqtp::tableNumber(value, row.length3d);
    if (caption == L"Суммарная площадь") return tqtp::tableNumber(value, row.area);
    return 1;
}

// ---- The default table style

void TqDbTableDataQuantitySummary::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableStyleStart(style);
    for (const TableFeature& feature : kSummaryFeatures)
        tqtp::tableColumn(style, nullptr, feature.caption, feature);
}

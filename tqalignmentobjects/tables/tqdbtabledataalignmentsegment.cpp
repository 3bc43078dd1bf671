/*
 * Collects the elements of an alignment's plan as table rows and answers, by key, for the values
 * of the current row. startCreateTable opens the alignment and fills static storage, the layout
 * callbacks read from there, and finishCreateTable lets go of both. Two keys are answered from the
 * row itself; the others go to the label code of the element's kind. The order tangent, curve,
 * spiral is shared by the feature data and the default style and must stay the same in both.
 */
#include "tqalignmentobjects/tqdbtabledataalignmentsegment.h"

#include <memory>
#include <utility>

#include "com/colevariant.h"
#include "../internal/tqagstatementkit.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

constexpr tqag::StatementFeature kSegmentFeatures[] = {{L"Номер строки", 0}, {L"Тип элемента", 1}};

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataAlignmentSegment, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAALIGNMENTSEGMENT",
                     {TqAg::kModuleName, L"Класс ведомости трассы - Элементы плана",
                      TqAg::kFillerBlanks, kTqBsProductLabel, kTqBsCompanyProduct})

TqDbAlignment* TqDbTableDataAlignmentSegment::feature_current_alignment = nullptr;
// The layout callbacks are static and are given no table, so the rows and the open alignment reach
// them through these statics. Only one build at a time can use them.
TqAgStatementRows<TqDbTableDataAlignmentSegment::TableItem>
    TqDbTableDataAlignmentSegment::feature_table_data;

TqDbTableDataAlignmentSegment::TqDbTableDataAlignmentSegment() {
    setName(L"Ведомость элементов плана");
}

// This order is the record's format, and readStatement must take the values in the same order.
void TqDbTableDataAlignmentSegment::writeStatement(ZcDbDwgFiler* filer) const {
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeBool(m_useTangent);
    filer->writeBool(m_useCurve);
    filer->writeBool(m_useSpiral);
}

Zcad::ErrorStatus TqDbTableDataAlignmentSegment::readStatement(ZcDbDwgFiler* filer) {
    // A record cut short changes nothing.
    ZcDbSoftPointerId id;
    bool tangent = m_useTangent, curve = m_useCurve, spiral = m_useSpiral;
    if (filer->readSoftPointerId(&id) == Zcad::eOk && filer->readBool(&tangent) == Zcad::eOk &&
        filer->readBool(&curve) == Zcad::eOk && filer->readBool(&spiral) == Zcad::eOk) {
        // The members are set directly because the setters would mark the table for update merely
        // for being read.
        m_alignmentId = id;
        m_useTangent = tangent;
        m_useCurve = curve;
        m_useSpiral = spiral;
    }
    return Zcad::eOk;
}

// ---- Rows

bool TqDbTableDataAlignmentSegment::lists(const TqRsPlanEntity& element) const {
    if (!isInsideRange(element.startStation(0), element.endStation(0))) return false;
    switch (element.type()) {
        case TqSt::kPlanEntityTangent:
            return m_useTangent;
        case TqSt::kPlanEntityCurve:
            return m_useCurve;
        case TqSt::kPlanEntitySpiral:
            return m_useSpiral;
        default:
            // Breaks and switches have no content in the style and no label
            // values: a row of them would show only its number.
            return false;
    }
}

// On success the alignment stays open after the return, because the rows keep bare pointers to
// elements of its plan; finishCreateTable must follow. A failure after the opening closes the
// alignment here and leaves no rows.
bool TqDbTableDataAlignmentSegment::startCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return false;
    const TqRsAlignmentPlan& plan = alignment->plan();
    if (!plan.isValid()) {
        alignment->close();
        return false;
    }
    TqDbSettingsAlignment* settings =
        tqag::statementOpenSettings(L"tqalignmentobjects\\tqdbtabledataalignmentsegment", __LINE__);
    if (!settings) {
        alignment->close();
        return false;
    }
    // Numbers count the listed elements, not those of the plan. With spirals switched off, a plan
    // of tangent, spiral, curve, spiral, tangent gives rows 1, 2 and 3.
    int number = 0;
    for (int i = 0; i < plan.count(); ++i) {
        TqRsPlanEntity* element = plan.at(i);
        if (!lists(*element)) continue;
        auto row = std::make_unique<TableItem>();
        row->number = ++number;
        row->entityType = settings->alignmentTableEntityTypeCaption(element->type());
        row->entity = element;
        feature_table_data.append(std::move(row));
    }
    // The captions are already copied into the rows, so the settings need not stay open for the
    // layout as the alignment does.
    settings->close();
    feature_current_alignment = alignment;
    return true;
}

void TqDbTableDataAlignmentSegment::finishCreateTable(TqDbTableStyle*) const {
    // Destroying a row does not touch its element, so the rows can be cleared after the alignment
    // is released.
    release(feature_current_alignment);
    feature_table_data.clear();
}

// Applies the same test as startCreateTable, so that the count follows the same rules as the rows,
// but leaves the static rows alone and closes the alignment itself.
int TqDbTableDataAlignmentSegment::approximateItemCount() const {
    assertReadEnabled();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return 0;
    const TqRsAlignmentPlan& plan = alignment->plan();
    int count = 0;
    if (plan.isValid())
        for (int i = 0; i < plan.count(); ++i) count += lists(*plan.at(i)) ? 1 : 0;
    alignment->close();
    return count;
}

// ---- Features

void TqDbTableDataAlignmentSegment::connectToTableStyleData(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetMultiTypeFeatureIndexFunc(&layout_FeatureGetMultiTypeFeatureIndex);
    tqag::statementOffer(data, kSegmentFeatures);
    // In the order of the element type codes: the index is the code.
    using Connect = void (*)(TqStFeatureData&, bool);
    const Connect kinds[] = {&TqDbAlignmentLabel::connectToLabelStyleDataTangent,
                             &TqDbAlignmentLabel::connectToLabelStyleDataCurve,
                             &TqDbAlignmentLabel::connectToLabelStyleDataSpiral};
    for (Connect connect : kinds) {
        auto* sub = new TqStFeatureData();
        sub->setFeatureGetValueFunc(&layout_FeatureGetValue);
        // The two common features are offered again for each kind, because the default style uses
        // them inside the content of each kind.
        tqag::statementOffer(*sub, kSegmentFeatures);
        connect(*sub, true);
        data.multiTypeAppend(sub);
    }
}

// Picks the sub data for the current row: a tangent gives 0, a curve 1 and a spiral 2, the order
// in which connectToTableStyleData appends them. Without a row or an element it returns 0 and
// leaves the index unchanged.
int TqDbTableDataAlignmentSegment::layout_FeatureGetMultiTypeFeatureIndex(int& index) {
    const TableItem* row = currentRow();
    if (!row || !row->entity) return 0;
    index = row->entity->type();
    return 1;
}

int TqDbTableDataAlignmentSegment::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                          const TqStValue* format) {
    const TableItem* row = currentRow();
    if (!row) return 0;
    // These two keys are answered before the element is looked at, so they also work for a row
    // without one.
    if (key == L"Номер строки") return tqag::statementInteger(value, row->number);
    if (key == L"Тип элемента") return tqag::statementText(value, row->entityType);
    if (!row->entity) return 0;
    switch (row->entity->type()) {
        case TqSt::kPlanEntityTangent:
            return TqDbAlignmentLabel::layout_FeatureGetValueTangent(
                row->entity, feature_current_alignment, key, value, format);
        case TqSt::kPlanEntityCurve:
            return TqDbAlignmentLabel::layout_FeatureGetValueCurve(
                row->entity, feature_current_alignment, key, value, format);
        case TqSt::kPlanEntitySpiral:
            return TqDbAlignmentLabel::layout_FeatureGetValueSpiral(
                row->entity, feature_current_alignment, key, value, format);
        default:
            return 0;
    }
}

// ---- The default table style

void TqDbTableDataAlignmentSegment::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!beginDefaultStyle(style, true, false)) return;
    // The names added next must stand in the same order as the three contents of each column
    // below.
    style->setMultiContent(true);
    for (const wchar_t* name : {L"Прямая", L"Кривая", L"Клотоида"})
        style->arrayMultiContentName().Add(name);
    // Per column: the upper header, the header and the content of a tangent,
    // a curve and a spiral (null: nothing shown for that kind).
    const struct {
        const wchar_t* upper;
        const wchar_t* header;
        TqAgStatementContent contents[3];
    } columns[] = {
        {nullptr, L"№", {{0, L"Номер строки"}, {0, L"Номер строки"}, {0, L"Номер строки"}}},
        {nullptr,
         L"Тип элемента",
         {{1, L"Тип элемента"}, {1, L"Тип элемента"}, {1, L"Тип элемента"}}},
        {L"Элемент", L"Длина элемента", {{3, L"Длина"}, {3, L"Длина"}, {3, L"Длина"}}},
        {L"Элемент", L"Радиус кривой", {{0, nullptr}, {3, L"Радиус"}, {0, nullptr}}},
        {L"Пикетаж",
         L"Пикет начала",
         {{11, L"Начало - Пикет"}, {11, L"Начало - Пикет"}, {11, L"Начало - Пикет"}}},
        {L"Пикетаж",
         L"Пикет конца",
         {{11, L"Конец - Пикет"}, {11, L"Конец - Пикет"}, {11, L"Конец - Пикет"}}},
    };
    // A curve row has a content in all six columns; a tangent or a spiral has none for the radius.
    for (const auto& c : columns) appendColumn(style, c.upper, c.header, c.contents);
}

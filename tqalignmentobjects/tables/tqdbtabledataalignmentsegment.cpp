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
TqAgStatementRows<TqDbTableDataAlignmentSegment::TableItem>
    TqDbTableDataAlignmentSegment::feature_table_data;

TqDbTableDataAlignmentSegment::TqDbTableDataAlignmentSegment() {
    setName(L"Ведомость элементов плана");
}

TqDbTableDataAlignmentSegment::TqDbTableDataAlignmentSegment(
    const TqDbTableDataAlignmentSegment& other)
    : TqDbTableData(other),
      m_alignmentId(other.m_alignmentId),
      m_useTangent(other.m_useTangent),
      m_useCurve(other.m_useCurve),
      m_useSpiral(other.m_useSpiral) {}

TqDbTableDataAlignmentSegment& TqDbTableDataAlignmentSegment::operator=(
    const TqDbTableDataAlignmentSegment& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbTableData::operator=(other);
    m_alignmentId = other.m_alignmentId;
    m_useTangent = other.m_useTangent;
    m_useCurve = other.m_useCurve;
    m_useSpiral = other.m_useSpiral;
    return *this;
}

TqDbTableDataAlignmentSegment::~TqDbTableDataAlignmentSegment() = default;

Zcad::ErrorStatus TqDbTableDataAlignmentSegment::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeBool(m_useTangent);
    filer->writeBool(m_useCurve);
    filer->writeBool(m_useSpiral);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataAlignmentSegment::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbTableData::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 1) {
        // A record cut short changes nothing.
        ZcDbSoftPointerId id;
        bool tangent = m_useTangent, curve = m_useCurve, spiral = m_useSpiral;
        if (filer->readSoftPointerId(&id) == Zcad::eOk && filer->readBool(&tangent) == Zcad::eOk &&
            filer->readBool(&curve) == Zcad::eOk && filer->readBool(&spiral) == Zcad::eOk) {
            m_alignmentId = id;
            m_useTangent = tangent;
            m_useCurve = curve;
            m_useSpiral = spiral;
        }
    }
    return filer->filerStatus();
}

TqSt::DocumentType TqDbTableDataAlignmentSegment::documentType() const {
    assertReadEnabled();
    return kDocumentType;
}

bool TqDbTableDataAlignmentSegment::isDataUsingRange() const {
    assertReadEnabled();
    return true;
}

double TqDbTableDataAlignmentSegment::rangeEndValue() const {
    assertReadEnabled();
    return tqag::statementRangeEnd(*this, m_alignmentId);
}

ZcDbObjectId TqDbTableDataAlignmentSegment::alignmentId() const {
    assertReadEnabled();
    TqDbAlignment* alignment = tqag::statementOpenAlignment(m_alignmentId);
    if (!alignment) return ZcDbObjectId::kNull;
    alignment->close();
    return m_alignmentId;
}

void TqDbTableDataAlignmentSegment::setAlignmentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (id == m_alignmentId) return;
    m_alignmentId = id;
    setNeedUpdate(true);
}

bool TqDbTableDataAlignmentSegment::useTangent() const {
    assertReadEnabled();
    return m_useTangent;
}

void TqDbTableDataAlignmentSegment::setUseTangent(bool value) {
    assertWriteEnabled();
    if (value == m_useTangent) return;
    m_useTangent = value;
    setNeedUpdate(true);
}

bool TqDbTableDataAlignmentSegment::useCurve() const {
    assertReadEnabled();
    return m_useCurve;
}

void TqDbTableDataAlignmentSegment::setUseCurve(bool value) {
    assertWriteEnabled();
    if (value == m_useCurve) return;
    m_useCurve = value;
    setNeedUpdate(true);
}

bool TqDbTableDataAlignmentSegment::useSpiral() const {
    assertReadEnabled();
    return m_useSpiral;
}

void TqDbTableDataAlignmentSegment::setUseSpiral(bool value) {
    assertWriteEnabled();
    if (value == m_useSpiral) return;
    m_useSpiral = value;
    setNeedUpdate(true);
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

bool TqDbTableDataAlignmentSegment::startCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
    TqDbAlignment* alignment = tqag::statementOpenAlignment(m_alignmentId);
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
    settings->close();
    feature_current_alignment = alignment;
    return true;
}

int TqDbTableDataAlignmentSegment::itemCount() const {
    return feature_table_data.count();
}

void TqDbTableDataAlignmentSegment::finishCreateTable(TqDbTableStyle*) const {
    if (feature_current_alignment) feature_current_alignment->close();
    feature_current_alignment = nullptr;
    feature_table_data.clear();
}

int TqDbTableDataAlignmentSegment::approximateItemCount() const {
    assertReadEnabled();
    TqDbAlignment* alignment = tqag::statementOpenAlignment(m_alignmentId);
    if (!alignment) return 0;
    const TqRsAlignmentPlan& plan = alignment->plan();
    int count = 0;
    if (plan.isValid())
        for (int i = 0; i < plan.count(); ++i) count += lists(*plan.at(i)) ? 1 : 0;
    alignment->close();
    return count;
}

// ---- Features

void TqDbTableDataAlignmentSegment::connectToTableStyle(TqDbTableStyle* style) const {
    if (style) connectToTableStyleData(style->featureData());
}

void TqDbTableDataAlignmentSegment::connectToTableStyleData(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetMultiTypeFeatureIndexFunc(&layout_FeatureGetMultiTypeFeatureIndex);
    for (const tqag::StatementFeature& f : kSegmentFeatures)
        data.valueAppend(tqstDefaultValue(f.type, f.key), 1, 0, 0);
    // In the order of the element type codes: the index is the code.
    using Connect = void (*)(TqStFeatureData&, bool);
    const Connect kinds[] = {&TqDbAlignmentLabel::connectToLabelStyleDataTangent,
                             &TqDbAlignmentLabel::connectToLabelStyleDataCurve,
                             &TqDbAlignmentLabel::connectToLabelStyleDataSpiral};
    for (Connect connect : kinds) {
        auto* sub = new TqStFeatureData();
        sub->setFeatureGetValueFunc(&layout_FeatureGetValue);
        for (const tqag::StatementFeature& f : kSegmentFeatures)
            sub->valueAppend(tqstDefaultValue(f.type, f.key), 1, 0, 0);
        connect(*sub, true);
        data.multiTypeAppend(sub);
    }
}

int TqDbTableDataAlignmentSegment::layout_FeatureGetMultiTypeFeatureIndex(int& index) {
    const TableItem* row = feature_table_data.at(currentItem());
    if (!row || !row->entity) return 0;
    index = row->entity->type();
    return 1;
}

int TqDbTableDataAlignmentSegment::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                          const TqStValue* format) {
    const TableItem* row = feature_table_data.at(currentItem());
    if (!row) return 0;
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
    if (!style) return;
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    style->setMultiContent(true);
    for (const wchar_t* name : {L"Прямая", L"Кривая", L"Клотоида"})
        style->arrayMultiContentName().Add(name);
    // Per column: the upper header, the header and the content of a tangent,
    // a curve and a spiral (null: nothing shown for that kind).
    struct SegmentContent {
        int type;
        const wchar_t* key;
    };
    const struct {
        const wchar_t* upper;
        const wchar_t* header;
        SegmentContent contents[3];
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
    for (const auto& c : columns) {
        auto* column = new TqRsTableStyleColumn();
        if (c.upper) column->setUpperHeaderText(c.upper);
        column->setHeaderText(c.header);
        for (const SegmentContent& content : c.contents)
            column->arrayMultiContentValue().Add(
                content.key ? tqstDefaultValueFormatString(content.type, content.key) : CString());
        style->append(column);
    }
}

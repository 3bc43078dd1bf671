/*
 * Builds the setting-out table of an alignment: a row for the start of each listed plan element,
 * optional rows at steps along curves and spirals, and a closing row at the plan's end. `walkPlan`
 * does the work for both the build and the estimate, which passes no rows and only counts.
 * `startCreateTable` fills the shared rows and keeps the alignment open, `layout_FeatureGetValue`
 * answers by key for the current row, and `finishCreateTable` releases both. The rows and the open
 * alignment are static, so one table is built at a time.
 */
#include "tqalignmentobjects/tqdbtabledataalignmententity.h"

#include <iterator>
#include <memory>
#include <utility>

#include "com/colevariant.h"
#include "../internal/tqagstatementkit.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "tqstyles/tqstfeaturedata.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecontext.h"

namespace {

using SettingOutItem = TqDbTableDataAlignmentEntity::TableItem;

// The features in the order they are offered, with their value types.
constexpr tqag::StatementFeature kSettingOutFeatures[] = {
    {L"Номер строки", 0},          {L"Точка - Тип", 1},      {L"Точка - Пикет", 11},
    {L"Точка - Восток", 4},        {L"Точка - Север", 4},    {L"Элемент - Тип", 1},
    {L"Элемент - Направление", 7}, {L"Элемент - Длина", 3},  {L"Кривая - Угол", 6},
    {L"Кривая - Радиус", 3},       {L"Кривая - Тангенс", 3}, {L"Кривая - Длина", 3},
    {L"Кривая - Биссектриса", 3},  {L"Кривая - Домер", 3},
};

// Also guards the caption arithmetic below, which holds only for these three kinds.
bool settingOutListsKind(TqSt::PlanEntityType type) {
    return type == TqSt::kPlanEntityTangent || type == TqSt::kPlanEntityCurve ||
           type == TqSt::kPlanEntitySpiral;
}

// The point types of an element's start and end (tangent, curve, spiral).
TqAg::AlignmentPointType settingOutStartType(TqSt::PlanEntityType type) {
    // Relies on the point types lying in start and end pairs in the order of the plan entity
    // types. A type of value 0 gives `kPointTangentStart`, a type of value 1 the point type two
    // places further. Reordering either enumeration would caption the wrong points.
    return static_cast<TqAg::AlignmentPointType>(TqAg::kPointTangentStart + 2 * type);
}
TqAg::AlignmentPointType settingOutEndType(TqSt::PlanEntityType type) {
    return static_cast<TqAg::AlignmentPointType>(TqAg::kPointTangentEnd + 2 * type);
}

// Stores the point already translated, so the coordinate reference must be set before any row is
// made.
void settingOutPlace(SettingOutItem& row, double station, const ZcGePoint2d& point) {
    row.station = station;
    const ZcGePoint2d shown = TqStFeatureData::coordinateTranslate(point);
    row.easting = shown.x;
    row.northing = shown.y;
}

// The data of the element that begins at the row's point.
void settingOutElementData(SettingOutItem& row, TqRsPlanEntity& element, const CString& caption) {
    // Only the fields that suit the kind of element are filled; the others keep the defaults of a
    // new row.
    row.entityType = caption;
    if (TqRsPlanEntityTangent* tangent = element.asTangent()) {
        row.direction = tangent->azimuth();
        row.entityLength = tangent->length(0);
    } else if (TqRsPlanEntityCurve* curve = element.asCurve()) {
        // A curve's length goes to `curveLength`, not to `entityLength`, so it appears in the
        // curve's own column.
        row.curveAngle = curve->angle();
        row.curveRadius = curve->radius();
        row.curveTangent = curve->tangent();
        row.curveLength = curve->length(0);
        row.curveBisector = curve->bisectrix();
        row.curveDomer = curve->middleOrdinate();
    } else {
        // Reached by spirals, for which only the length is given.
        row.entityLength = element.length(0);
    }
}

}  // namespace

// Registered directly under `TqDbTableData`; the `TqAgStatement` template between them has no
// class record of its own.
TQBS_DEFINE_RX_CLASS(TqDbTableDataAlignmentEntity, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAALIGNMENTENTITY",
                     {TqAg::kModuleName, L"Класс ведомости трассы - Разбивочная",
                      TqAg::kFillerBlanks, kTqBsProductLabel, kTqBsCompanyProduct})

TqDbAlignment* TqDbTableDataAlignmentEntity::feature_current_alignment = nullptr;
// Shared by all instances, which lets the static value function reach the current row without a
// table pointer.
TqAgStatementRows<TqDbTableDataAlignmentEntity::TableItem>
    TqDbTableDataAlignmentEntity::feature_table_data;

TqDbTableDataAlignmentEntity::TqDbTableDataAlignmentEntity() {
    setName(L"Разбивочная ведомость");
}

// The order is the stored format and must match `readStatement`; here the alignment id comes
// first, followed by each switch with its value.
void TqDbTableDataAlignmentEntity::writeStatement(ZcDbDwgFiler* filer) const {
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeBool(m_useEntityMinLength);
    filer->writeDouble(m_entityMinLength);
    filer->writeBool(m_usePointOnCurve);
    filer->writeDouble(m_pointOnCurveStep);
}

Zcad::ErrorStatus TqDbTableDataAlignmentEntity::readStatement(ZcDbDwgFiler* filer) {
    // A record cut short changes nothing.
    ZcDbSoftPointerId id;
    // The locals start from the present settings and are assigned together, only after all five
    // reads succeed.
    bool useMin = m_useEntityMinLength, usePoints = m_usePointOnCurve;
    double minLength = m_entityMinLength, step = m_pointOnCurveStep;
    if (filer->readSoftPointerId(&id) == Zcad::eOk && filer->readBool(&useMin) == Zcad::eOk &&
        filer->readDouble(&minLength) == Zcad::eOk && filer->readBool(&usePoints) == Zcad::eOk &&
        filer->readDouble(&step) == Zcad::eOk) {
        m_alignmentId = id;
        m_useEntityMinLength = useMin;
        m_entityMinLength = minLength;
        m_usePointOnCurve = usePoints;
        m_pointOnCurveStep = step;
    }
    return Zcad::eOk;
}

// Compared within the geometry tolerance, not exactly as `setField` does: a difference below it is
// neither stored nor marks the table for update.
void TqDbTableDataAlignmentEntity::setEntityMinLength(double value) {
    assertWriteEnabled();
    if (isEqual(m_entityMinLength, value, ZcGeContext::gTol)) return;
    m_entityMinLength = value;
    setNeedUpdate(true);
}

void TqDbTableDataAlignmentEntity::setPointOnCurveStep(double value) {
    assertWriteEnabled();
    if (isEqual(m_pointOnCurveStep, value, ZcGeContext::gTol)) return;
    m_pointOnCurveStep = value;
    setNeedUpdate(true);
}

// ---- Rows

int TqDbTableDataAlignmentEntity::walkPlan(const TqRsAlignmentPlan& plan,
                                           const TqDbSettingsAlignment* settings,
                                           TqAgStatementRows<TableItem>* rows) const {
    // With `rows` null the walk only counts and never touches `settings`, which may then be null
    // too; with `rows` given, `settings` must be valid. Both modes must give the same count. A
    // tangent, a curve with 5 samples and a final tangent make 1 + (1 + 3) + (1 + 1) = 7 rows.
    const int n = plan.count();
    int count = 0;
    CString previousEnd;
    for (int i = 0; i < n; ++i) {
        TqRsPlanEntity& element = *plan.at(i);
        const TqSt::PlanEntityType type = element.type();
        // A skipped element leaves `previousEnd` alone, so the next listed one is joined to the
        // last element that was listed.
        if (!settingOutListsKind(type)) continue;
        if (m_useEntityMinLength && element.length(0) < m_entityMinLength) continue;
        // The points every step along a curve or spiral, less its two ends.
        ZcGePoint2dArray samples;
        // A step below 1 gives no inner points, which also keeps a zero or negative step away from
        // the sampling.
        if (m_usePointOnCurve && type != TqSt::kPlanEntityTangent && m_pointOnCurveStep >= 1)
            element.getSamplePoints(samples, TqSt::kFixingExactStep, m_pointOnCurveStep, 1, 0);
        // The first and last samples are the element's own ends, which have rows of their own; 5
        // samples leave indices 1 to 3, and two or fewer leave none.
        const int inner = samples.length() > 2 ? samples.length() - 2 : 0;
        const bool last = i == n - 1;
        if (!rows) {
            count += 1 + inner + (last ? 1 : 0);
            continue;
        }
        const CString elementCaption = settings->alignmentTableEntityTypeCaption(type);
        auto row = std::make_unique<TableItem>();
        row->number = ++count;
        const CString startCaption =
            settings->alignmentTablePointTypeCaption(settingOutStartType(type));
        // Where two elements meet, one row names both: the end caption of the earlier, then the
        // start caption of this one in brackets. The first listed element has nothing before it
        // and shows its start caption alone.
        row->pointType =
            previousEnd.IsEmpty() ? startCaption : previousEnd + L" (" + startCaption + L")";
        // Replaced only after the row above has used the old value; it serves the next element or
        // the closing row.
        previousEnd = settings->alignmentTablePointTypeCaption(settingOutEndType(type));
        settingOutPlace(*row, element.startStation(0), element.startPoint(0));
        settingOutElementData(*row, element, elementCaption);
        rows->append(std::move(row));
        for (int k = 1; k <= inner; ++k) {
            row = std::make_unique<TableItem>();
            row->number = ++count;
            row->pointType = settings->alignmentTablePointTypeCaption(TqAg::kPointOnCurve);
            // A sample carries no station, so it is found by projecting the point back onto the
            // plan; `x` of the result is the station.
            settingOutPlace(*row, plan.stationOffset(samples[k]).x, samples[k]);
            // Inner points repeat the data of the whole element, so its length is not the distance
            // to the next row.
            settingOutElementData(*row, element, elementCaption);
            rows->append(std::move(row));
        }
        if (!last) continue;
        // The closing row gets no element data, since no element begins there; its element type
        // stays empty.
        row = std::make_unique<TableItem>();
        row->number = ++count;
        row->pointType = previousEnd;
        settingOutPlace(*row, element.endStation(0), element.endPoint(0));
        rows->append(std::move(row));
    }
    return count;
}

bool TqDbTableDataAlignmentEntity::startCreateTable(TqDbTableStyle* style) const {
    feature_table_data.clear();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return false;
    // The settings supply the captions of points and elements. They are needed only during the
    // walk, so they are closed right after it, and the alignment must be closed here if they do
    // not open.
    TqDbSettingsAlignment* settings =
        tqag::statementOpenSettings(L"tqalignmentobjects\\tqdbtabledataalignmententity", __LINE__);
    if (!settings) {
        alignment->close();
        return false;
    }
    // The rows are shown in the coordinates of the style being built, not
    // in those of the table or label built before it.
    if (style)
        TqStFeatureData::coordinateReferenceInit(style->coordinateReference(),
                                                 style->coordinateUCSName());
    walkPlan(alignment->plan(), settings, &feature_table_data);
    settings->close();
    // Kept open for the station texts, which are formatted cell by cell after this returns;
    // `finishCreateTable` closes it.
    feature_current_alignment = alignment;
    return true;
}

void TqDbTableDataAlignmentEntity::finishCreateTable(TqDbTableStyle*) const {
    release(feature_current_alignment);
    feature_table_data.clear();
}

// Uses neither the settings nor the shared rows and alignment, so counting does not disturb a
// table being built.
int TqDbTableDataAlignmentEntity::approximateItemCount() const {
    assertReadEnabled();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return 0;
    const int count = walkPlan(alignment->plan(), nullptr, nullptr);
    alignment->close();
    return count;
}

// ---- Features

void TqDbTableDataAlignmentEntity::connectToTableStyleData(TqStFeatureData& data) {
    tqag::statementConnect(data, &layout_FeatureGetValue, kSettingOutFeatures,
                           TqAg::kStyleTableEntity);
}

int TqDbTableDataAlignmentEntity::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                         const TqStValue* format) {
    const TableItem* row = currentRow();
    if (!row) return 0;
    if (key == L"Номер строки") return tqag::statementInteger(value, row->number);
    if (key == L"Точка - Тип") return tqag::statementText(value, row->pointType);
    if (key == L"Точка - Пикет") {
        // `tqdbStationToString` takes a non-const format, hence the cast.
        value = COleVariant(tqdbStationToString(row->station, feature_current_alignment, 0,
                                                const_cast<TqStValue*>(format)));
        return 1;
    }
    if (key == L"Точка - Восток") {
        value = COleVariant(row->easting);
        return 1;
    }
    if (key == L"Точка - Север") {
        value = COleVariant(row->northing);
        return 1;
    }
    // Empty on the closing row, where 0 is returned and `value` is left untouched.
    if (key == L"Элемент - Тип")
        return row->entityType.IsEmpty() ? 0 : tqag::statementText(value, row->entityType);
    // Keys and row values side by side; a new numeric feature needs an entry here as well as in
    // `kSettingOutFeatures`.
    const std::pair<const wchar_t*, double> numbers[] = {
        {L"Элемент - Направление", row->direction},    {L"Элемент - Длина", row->entityLength},
        {L"Кривая - Угол", row->curveAngle},           {L"Кривая - Радиус", row->curveRadius},
        {L"Кривая - Тангенс", row->curveTangent},      {L"Кривая - Длина", row->curveLength},
        {L"Кривая - Биссектриса", row->curveBisector}, {L"Кривая - Домер", row->curveDomer}};
    for (const auto& [name, number] : numbers)
        if (key == name) return tqag::statementNumber(value, number);
    return 1;
}

// ---- The default table style

void TqDbTableDataAlignmentEntity::makeDefaultTableStyle(TqDbTableStyle* style) {
    // Not sortable, as the joined point captions make sense only in plan order; shifting is
    // allowed because the element columns below use it.
    if (!beginDefaultStyle(style, false, true)) return;
    const wchar_t* kPoint = L"Координаты точки";
    const wchar_t* kElement = L"Параметры участка";
    // Matched to `kSettingOutFeatures` by position: entry 6, headed D, takes the element's
    // direction. The first five columns describe the point; the rest describe the element that
    // begins there and are shifted.
    const struct {
        const wchar_t* upper;
        const wchar_t* header;
        bool shifted;
    } columns[] = {
        {nullptr, L"№", false}, {nullptr, L"Тип точки", false}, {nullptr, L"Пикетаж", false},
        {kPoint, L"X", false},  {kPoint, L"Y", false},          {nullptr, L"Вид участка", true},
        {kElement, L"D", true}, {kElement, L"L", true},         {kElement, L"A", true},
        {kElement, L"R", true}, {kElement, L"T", true},         {kElement, L"K", true},
        {kElement, L"Б", true}, {kElement, L"Д", true}};
    // Checks only that the counts agree; the order has to be kept by hand when a column or feature
    // is added.
    static_assert(std::size(columns) == std::size(kSettingOutFeatures));
    for (std::size_t i = 0; i < std::size(columns); ++i)
        appendColumn(style, columns[i].upper, columns[i].header,
                     tqag::statementFormat(kSettingOutFeatures[i]), columns[i].shifted);
}

/*
 * Lists the straight and arc segments of one curve as table rows and supplies the values of their
 * cells. The rows are built by walking the curve's segments and filtering them by range and kind;
 * creation keeps them in a static list together with the open curve. Cell values come from the
 * row, from totals of the whole curve, or from the general label's functions for that kind of
 * element. The segment kind doubles as the index of the content to show, so its numbering, the
 * registered feature sets and the style's content lists must keep one order: straight, then arc.
 */
#include "tqtopoplanobjects/tqdbtabledatacurveentitysegment.h"

#include "com/colevariant.h"
#include "../internal/tqtptablekit.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

namespace {

using tqtp::TableFeature;

constexpr TableFeature kSegmentKind{L"Тип элемента", tqtp::kTableText};
constexpr TableFeature kSegmentFeatures[] = {kSegmentKind};

// The plan length of the held curve, worked out once per creation: every
// row shows the same totals.
struct SegmentTotals {
    // The key of the cached lengths: it is compared by address, to tell whether they belong to the
    // curve being asked about.
    const ZcDbCurve* curve = nullptr;
    double length2d = tqtp::kTableNoValue;
    double length3d = tqtp::kTableNoValue;
};
// Shared by every row of a creation and reset in releaseCurrentCurve.
SegmentTotals g_segmentTotals;

const SegmentTotals& segmentTotals(ZcDbCurve* curve) {
    // The lengths are worked out again only when the pointer differs, so a table of 200 rows
    // measures the curve once. The initial null key goes with the no-value lengths, so a null
    // curve gets those without any work.
    if (g_segmentTotals.curve != curve) {
        g_segmentTotals.curve = curve;
        if (curve) {
            const TqDbCurveDecorator plan(curve);
            g_segmentTotals.length2d = plan.length2d();
            g_segmentTotals.length3d = plan.length3d();
        } else {
            g_segmentTotals.length2d = g_segmentTotals.length3d = tqtp::kTableNoValue;
        }
    }
    return g_segmentTotals;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCurveEntitySegment, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACURVEENTITYSEGMENT",
                     {TqTp::kModuleName, L"Класс ведомости линейного объекта - Сегменты объекта",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCurveEntitySegment::TableItem>
    TqDbTableDataCurveEntitySegment::feature_table_data;
// Held open from a successful startCreateTable until releaseCurrentCurve, because the totals and
// the area are read from it while cells are filled.
ZcDbCurve* TqDbTableDataCurveEntitySegment::feature_current_curve_entity = nullptr;

TqDbTableDataCurveEntitySegment::TqDbTableDataCurveEntitySegment() {
    setName(L"Ведомость сегментов объекта");
}

int TqDbTableDataCurveEntitySegment::approximateItemCount() const {
    assertReadEnabled();
    ZcDbCurve* curve = openCurve(m_curveId);
    if (!curve) return 0;
    // The rows are built in a local list with the same filters as a real creation, which leaves
    // the static list of a table in progress untouched.
    std::vector<TableItem> rows;
    makeRows(curve, rows);
    curve->close();
    return static_cast<int>(rows.size());
}

bool TqDbTableDataCurveEntitySegment::useTangent() const {
    assertReadEnabled();
    return m_useTangent;
}

void TqDbTableDataCurveEntitySegment::setUseTangent(bool value) {
    assertWriteEnabled();
    changeSetting(m_useTangent, value);
}

bool TqDbTableDataCurveEntitySegment::useCurve() const {
    assertReadEnabled();
    return m_useCurve;
}

void TqDbTableDataCurveEntitySegment::setUseCurve(bool value) {
    assertWriteEnabled();
    changeSetting(m_useCurve, value);
}

// ---- Filing

Zcad::ErrorStatus TqDbTableDataCurveEntitySegment::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Zcad::ErrorStatus es = outFieldsHead(filer); es != Zcad::eOk) return es;
    // The order of these three values is the format; dwgInFields reads them back in the same
    // sequence.
    filer->writeSoftPointerId(m_curveId);
    filer->writeBool(m_useTangent);
    filer->writeBool(m_useCurve);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataCurveEntitySegment::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (const Zcad::ErrorStatus es = inFieldsHead(filer, version); es != Zcad::eOk) return es;
    // The fields of another version are not interpreted, and the members keep their values.
    if (version != 1) return filer->filerStatus();
    ZcDbSoftPointerId id;
    bool tangent = true, curve = true;
    // Read whole into locals: a record cut short changes nothing.
    if (filer->readSoftPointerId(&id) == Zcad::eOk && filer->readBool(&tangent) == Zcad::eOk &&
        filer->readBool(&curve) == Zcad::eOk) {
        m_curveId = id;
        m_useTangent = tangent;
        m_useCurve = curve;
    }
    return filer->filerStatus();
}

// ---- Rows

void TqDbTableDataCurveEntitySegment::makeRows(ZcDbCurve* curve,
                                               std::vector<TableItem>& rows) const {
    rows.clear();
    const int count = tqgeGetCurveSegCount(curve);
    // Counts accepted rows, not segments. For a straight, an arc and a straight with arcs switched
    // off, the two straights get numbers 1 and 2.
    std::int32_t number = 1;
    for (int i = 0; i < count; ++i) {
        TableItem row;
        // Starts as a kind that is neither straight nor arc, the same value a fresh row has as its
        // segment type.
        int kind = 4;
        // The half addresses the middle of segment i: 0.5 for the first, 1.5 for the second. A
        // segment that cannot be read is skipped without using up a row number.
        if (!tqgeGetCurveSegType(curve, i + 0.5, kind, row.line, row.arc, row.startDistance,
                                 row.endDistance, row.startElevation, row.endElevation))
            continue;
        if (!isInsideRange(row.startDistance, row.endDistance)) continue;
        if (kind == 0 && !m_useTangent) continue;
        if (kind == 1 && !m_useCurve) continue;
        // Only straights and arcs have values and a content of their own: a
        // point segment (a closed line of one vertex) is not a row.
        if (kind != 0 && kind != 1) continue;
        // This number later selects the row's content through
        // layout_FeatureGetMultiTypeFeatureIndex, so it has to agree with the order of the kinds
        // in connectToTableStyleData and in the default style.
        row.segmentType = kind;
        row.typeText = kind == 0 ? L"Прямая" : L"Кривая";
        row.number = number++;
        rows.push_back(row);
    }
}

void TqDbTableDataCurveEntitySegment::releaseCurrentCurve() {
    if (feature_current_curve_entity) feature_current_curve_entity->close();
    feature_current_curve_entity = nullptr;
    // The cache goes together with the curve. A curve opened later may sit at the same address,
    // and the address test alone would then return the old lengths.
    g_segmentTotals = SegmentTotals();
}

bool TqDbTableDataCurveEntitySegment::startCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
    // A creation the base abandoned left its curve open for read.
    releaseCurrentCurve();
    ZcDbCurve* curve = openCurve(m_curveId);
    if (!curve) return false;
    // A curve without segments is closed here, as it does not become the held curve and nothing
    // else would close it. A curve whose segments are all filtered out still succeeds, with an
    // empty list.
    if (tqgeGetCurveSegCount(curve) == 0) {
        curve->close();
        return false;
    }
    {
        // The inner braces end the life of this object right after the rows are built.
        const tqtp::TableSettingsHold settings(L"tqtopoplanobjects/tqdbtabledatacurveentitysegment",
                                               380);
        makeRows(curve, feature_table_data);
    }
    // Ownership of the open curve passes to the static pointer, to be closed by
    // releaseCurrentCurve.
    feature_current_curve_entity = curve;
    return true;
}

// ---- Features

void TqDbTableDataCurveEntitySegment::connectToTableStyleData(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    data.setFeatureGetDataObjectInfoFunc(&layout_FeatureGetDataObjectInfo);
    data.setFeatureGetMultiTypeFeatureIndexFunc(&layout_FeatureGetMultiTypeFeatureIndex);
    // The position in this array is the content index: 0 for straights, 1 for arcs, matching the
    // row's segment type.
    void (*const kinds[])(TqStFeatureData&, bool) = {
        &TqDbGeneralLabelEntity::connectToLabelStyleDataTangent,
        &TqDbGeneralLabelEntity::connectToLabelStyleDataCurve,
    };
    for (auto* appendKind : kinds) {
        auto* part = new TqStFeatureData();
        // Both parts share this class's value functions and the element type feature; they differ
        // in the label values added next.
        tqtp::tableConnect(*part, false, &layout_FeatureGetValue, &layout_FeatureGetDataObjectInfo,
                           kSegmentFeatures, 0);
        appendKind(*part, true);
        data.multiTypeAppend(part);
    }
}

int TqDbTableDataCurveEntitySegment::layout_FeatureGetValue(const CString& caption,
                                                            COleVariant& value, const TqStValue*) {
    const TableItem* current = currentRow();
    if (!current) return 0;
    const TableItem& row = *current;
    // Captions that mean the same for both kinds are answered first, before the row's kind decides
    // which label function is asked.
    if (caption == tqtp::kTableRowNumber.caption) return tqtp::tableInteger(value, row.number);
    if (caption == kSegmentKind.caption) return tqtp::tableText(value, row.typeText);
    ZcDbCurve* curve = feature_current_curve_entity;
    // These describe the whole object, so each row shows the same figure whatever its own length.
    if (caption == L"Объект - общая длина" || caption == L"Объект - общая длина 3D") {
        const SegmentTotals& totals = segmentTotals(curve);
        return tqtp::tableNumber(
            value, caption == L"Объект - общая длина" ? totals.length2d : totals.length3d);
    }
    if (caption == L"Объект - общая площадь") {
        double area = 0.0;
        // The area is asked of the held curve for each cell, unlike the cached lengths. A curve
        // that gives none leaves the cell without a value.
        if (!curve || curve->getArea(area) != Zcad::eOk) return 0;
        return tqtp::tableNumber(value, area);
    }
    if (row.segmentType == 0)
        return TqDbGeneralLabelEntity::layout_FeatureGetValueTangent(
            caption, value, row.line, row.startDistance, row.endDistance, row.startElevation,
            row.endElevation);
    if (row.segmentType == 1)
        return TqDbGeneralLabelEntity::layout_FeatureGetValueCurve(
            caption, value, row.arc, row.startDistance, row.endDistance, row.startElevation,
            row.endElevation);
    // makeRows admits only kinds 0 and 1, so its rows are handled above; any other kind has no
    // value.
    return 0;
}

int TqDbTableDataCurveEntitySegment::layout_FeatureGetMultiTypeFeatureIndex(int& index) {
    const TableItem* row = currentRow();
    // Without a current row the index is -1, which matches neither content, and the function still
    // returns 1.
    index = row ? row->segmentType : -1;
    return 1;
}

// ---- The default table style

void TqDbTableDataCurveEntitySegment::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    style->setMultiContent(true);
    // The names follow the segment type: the first added is content 0, the straight, and the
    // second is content 1, the arc.
    style->arrayMultiContentName().Add(L"Прямая");
    style->arrayMultiContentName().Add(L"Кривая");
    struct Content {
        int kind;
        const wchar_t* feature;
    };
    auto column = [style](const wchar_t* upper, const wchar_t* header, Content straight,
                          Content arc) {
        auto* c = new TqRsTableStyleColumn();
        if (upper) c->setUpperHeaderText(upper);
        c->setHeaderText(header);
        // Each column receives exactly two values, straight first. A null feature still adds an
        // empty string, since leaving it out would move the arc's value into the straight's
        // position.
        for (const Content& content : {straight, arc})
            c->arrayMultiContentValue().Add(
                content.feature ? tqstDefaultValueFormatString(content.kind, content.feature)
                                : CString());
        style->append(c);
    };
    column(nullptr, L"№", {0, L"Номер строки"}, {0, L"Номер строки"});
    column(nullptr, L"Тип сегмента", {1, L"Тип элемента"}, {1, L"Тип элемента"});
    column(L"Сегмент", L"Длина сегмента, м", {3, L"Длина"}, {3, L"Длина"});
    // A straight has no radius, so its content is empty; the kind beside the null feature is not
    // used. The arc's content shows the radius.
    column(L"Сегмент", L"Радиус кривой, м", {0, nullptr}, {3, L"Радиус"});
    column(L"Расстояния", L"начала, м", {3, L"Начало - Расстояние"}, {3, L"Начало - Расстояние"});
    column(L"Расстояния", L"конца, м", {3, L"Конец - Расстояние"}, {3, L"Конец - Расстояние"});
}

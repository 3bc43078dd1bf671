/*
 * Turns one curve of the drawing into numbered table rows, one per station, and answers the cell
 * values of those rows. The station list is the core: candidates are gathered, sorted, filtered,
 * thinned and converted to curve parameters. Creating a table stores the rows in a static list and
 * leaves the curve open, because the cell values are read from that same curve afterwards. The row
 * list, the held curve and the index of the row last worked out are shared by the class, so a new
 * creation replaces the state of the one before it.
 */
#include "tqtopoplanobjects/tqdbtabledatacurveentitypointon.h"

#include <cmath>

#include "com/colevariant.h"
#include "../internal/tqtptablekit.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbcurvedecorator.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstcurvestations.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqtopoplanobjects/tqdbgenerallabelentity.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbcurve.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

using tqtp::TableFeature;

// Cell values are looked up by caption. The default style builds its column contents from these
// captions, so changing the wording here changes the key under which the general label is asked
// for the value.
constexpr TableFeature kPointOnDistance{L"Расстояние", tqtp::kTableDistance};
constexpr TableFeature kPointOnX{L"Координата - X", tqtp::kTableCoordinate};
constexpr TableFeature kPointOnY{L"Координата - Y", tqtp::kTableCoordinate};
constexpr TableFeature kPointOnZ{L"Координата - Z", tqtp::kTableElevation};
constexpr TableFeature kPointOnDirection{L"Направление", tqtp::kTableDirection};

// The stations at the step along each straight segment of the curve, its
// end station closing each; nothing for a step of 0 or less, which would
// never reach the end.
void pointOnTangentStations(ZcDbCurve* curve, const TqDbCurveDecorator& plan, double step,
                            ZcGeDoubleArray& stations) {
    // Written as a negated comparison so that a NaN step is turned away too; a plain "step <= 0"
    // would let it through.
    if (!(step > 0.0)) return;
    int lines = 0;
    const int count = tqgeGetCurveSegCount(curve, &lines);
    // A curve without straight segments ends here, before each segment is queried in turn.
    if (lines <= 0) return;
    for (int i = 0; i < count; ++i) {
        int kind = -1;
        ZcGeLineSeg2d line;
        ZcGeCircArc2d arc;
        double from = 0.0, to = 0.0, z1 = 0.0, z2 = 0.0;
        // The half puts the query in the middle of segment i, away from the vertices it shares
        // with its neighbours. Anything but a straight (kind 0) is passed over.
        if (!tqgeGetCurveSegType(curve, i + 0.5, kind, line, arc, from, to, z1, z2) || kind != 0)
            continue;
        double c = plan.station(line.startPoint());
        const double d = plan.station(line.endPoint());
        // The steps restart at each segment's own start. With a step of 20, a segment from 0 to 50
        // gives 0, 20, 40 and then 50 from the line after the loop; the next one, from 50 to 90,
        // gives 50, 70, 90. The doubled 50 is dropped later in makeParamList.
        for (; d > c; c += step) stations.append(c);
        stations.append(d);
    }
}

// The row whose point the label's drawing context holds; -1 for none.
int g_pointOnRowInContext = -1;

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataCurveEntityPointOn, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATACURVEENTITYPOINTON",
                     {TqTp::kModuleName, L"Класс ведомости линейного объекта - Точки на объекте",
                      tqtp::kTableFiller, kTqBsProductLabel, kTqBsCompanyProduct})

std::vector<TqDbTableDataCurveEntityPointOn::TableItem>
    TqDbTableDataCurveEntityPointOn::feature_table_data;
// Set by startCreateTable and closed by releaseCurrentCurve; in between, the curve stays open. It
// belongs to the class and not to a table object, so two creations cannot overlap.
ZcDbCurve* TqDbTableDataCurveEntityPointOn::feature_current_curve_entity = nullptr;

TqDbTableDataCurveEntityPointOn::TqDbTableDataCurveEntityPointOn() {
    setName(L"Ведомость точек на объекте");
}

int TqDbTableDataCurveEntityPointOn::approximateItemCount() const {
    assertReadEnabled();
    // The full station list is built here, not an estimate, so the count follows the same range,
    // duplicate and thinning rules as the rows themselves. The curve has to be closed by hand on
    // the way out.
    ZcDbCurve* curve = openCurve(m_curveId);
    if (!curve) return 0;
    ZcGeDoubleArray params;
    makeParamList(curve, params);
    curve->close();
    return params.length();
}

// ---- Settings

#define TQTP_POINT_ON_SETTING(Type, getter, setter, field)     \
    Type TqDbTableDataCurveEntityPointOn::getter() const {     \
        assertReadEnabled();                                   \
        return field;                                          \
    }                                                          \
    void TqDbTableDataCurveEntityPointOn::setter(Type value) { \
        assertWriteEnabled();                                  \
        changeSetting(field, value);                           \
    }

// Each use expands to a getter and setter pair over one field. A new setting also needs its place
// in dwgOutFields, dwgInFields and makeParamList.
TQTP_POINT_ON_SETTING(bool, useVertexStation, setUseVertexStation, m_useVertexStation)
TQTP_POINT_ON_SETTING(bool, useAdditionalStation, setUseAdditionalStation, m_useAdditionalStation)
TQTP_POINT_ON_SETTING(double, additionalStationStep, setAdditionalStationStep,
                      m_additionalStationStep)
TQTP_POINT_ON_SETTING(bool, additionalStationFromRange, setAdditionalStationFromRange,
                      m_additionalStationFromRange)
TQTP_POINT_ON_SETTING(bool, useTangentStation, setUseTangentStation, m_useTangentStation)
TQTP_POINT_ON_SETTING(double, tangentPointStep, setTangentPointStep, m_tangentPointStep)
TQTP_POINT_ON_SETTING(bool, useCurveStation, setUseCurveStation, m_useCurveStation)
TQTP_POINT_ON_SETTING(double, curveChordHeight, setCurveChordHeight, m_curveChordHeight)
TQTP_POINT_ON_SETTING(bool, useManualStation, setUseManualStation, m_useManualStation)
TQTP_POINT_ON_SETTING(bool, useMinDistance, setUseMinDistance, m_useMinDistance)
TQTP_POINT_ON_SETTING(double, minDistanceBetweenPoint, setMinDistanceBetweenPoint,
                      m_minDistanceBetweenPoint)

#undef TQTP_POINT_ON_SETTING

ZcGeDoubleArray TqDbTableDataCurveEntityPointOn::arrayManualStation() const {
    assertReadEnabled();
    return m_manualStations;
}

void TqDbTableDataCurveEntityPointOn::setArrayManualStation(const ZcGeDoubleArray& stations) {
    assertWriteEnabled();
    // The comparison of addresses skips copying the array onto itself; the table is marked for
    // update in either case.
    if (&stations != &m_manualStations) m_manualStations = stations;
    setNeedUpdate(true);
}

// ---- Filing

Zcad::ErrorStatus TqDbTableDataCurveEntityPointOn::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (const Zcad::ErrorStatus es = outFieldsHead(filer); es != Zcad::eOk) return es;
    // The values are written without tags, so their order is the format. dwgInFields must read the
    // same types in the same sequence, and any change to the sequence calls for another version
    // number.
    filer->writeSoftPointerId(m_curveId);
    filer->writeBool(m_useVertexStation);
    filer->writeBool(m_useAdditionalStation);
    filer->writeDouble(m_additionalStationStep);
    filer->writeBool(m_additionalStationFromRange);
    filer->writeBool(m_useTangentStation);
    filer->writeDouble(m_tangentPointStep);
    filer->writeBool(m_useCurveStation);
    filer->writeDouble(m_curveChordHeight);
    filer->writeBool(m_useManualStation);
    ZcGeDwgIO::outFields(filer, m_manualStations);
    filer->writeBool(m_useMinDistance);
    filer->writeDouble(m_minDistanceBetweenPoint);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbTableDataCurveEntityPointOn::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (const Zcad::ErrorStatus es = inFieldsHead(filer, version); es != Zcad::eOk) return es;
    // A record of another version leaves the members as they are, since its field order is unknown
    // to the code below.
    if (version != 1) return filer->filerStatus();
    // Read whole into a copy: a record cut short changes nothing.
    ZcDbSoftPointerId id;
    // These starting values repeat the member defaults of the class. They do not reach the members
    // by themselves, because the copy below runs only after every read has succeeded.
    bool vertex = true, additional = true, fromRange = false, tangent = false, curveSampled = false,
         manual = false, thinning = true;
    double step = 20.0, tangentStep = 20.0, chord = 0.5, minimum = 0.05;
    ZcGeDoubleArray stations;
    // The chain stops at the first read that fails, so no later field is taken from a wrong
    // position in the record.
    const bool read =
        filer->readSoftPointerId(&id) == Zcad::eOk && filer->readBool(&vertex) == Zcad::eOk &&
        filer->readBool(&additional) == Zcad::eOk && filer->readDouble(&step) == Zcad::eOk &&
        filer->readBool(&fromRange) == Zcad::eOk && filer->readBool(&tangent) == Zcad::eOk &&
        filer->readDouble(&tangentStep) == Zcad::eOk &&
        filer->readBool(&curveSampled) == Zcad::eOk && filer->readDouble(&chord) == Zcad::eOk &&
        filer->readBool(&manual) == Zcad::eOk &&
        ZcGeDwgIO::inFields(filer, stations) == Zcad::eOk &&
        filer->readBool(&thinning) == Zcad::eOk && filer->readDouble(&minimum) == Zcad::eOk;
    if (read) {
        m_curveId = id;
        m_useVertexStation = vertex;
        m_useAdditionalStation = additional;
        m_additionalStationStep = step;
        m_additionalStationFromRange = fromRange;
        m_useTangentStation = tangent;
        m_tangentPointStep = tangentStep;
        m_useCurveStation = curveSampled;
        m_curveChordHeight = chord;
        m_useManualStation = manual;
        m_manualStations = stations;
        m_useMinDistance = thinning;
        m_minDistanceBetweenPoint = minimum;
    }
    return filer->filerStatus();
}

// ---- The station list

void TqDbTableDataCurveEntityPointOn::getParamArray(ZcGeDoubleArray& params) const {
    assertReadEnabled();
    ZcDbCurve* curve = openCurve(m_curveId);
    if (!curve) return;
    makeParamList(curve, params);
    curve->close();
}

void TqDbTableDataCurveEntityPointOn::makeParamList(ZcDbCurve* curve,
                                                    ZcGeDoubleArray& params) const {
    // The caller's array is emptied first, so a null curve gives an empty list and a reused array
    // does not keep old parameters.
    params.setLogicalLength(0);
    if (!curve) return;
    const TqDbCurveDecorator plan(curve);
    const double length = plan.endStation();
    // Each source switched on appends to this one array in any order and with repeats; sorting and
    // filtering come afterwards, once for all of them.
    ZcGeDoubleArray candidates;
    if (m_useVertexStation) plan.getVertexDistArray(candidates);
    // The steps start at the range's start (0 while it is automatic): a start
    // never stored would be the no-value marker, 1e20 steps below the curve.
    // The decorator gives nothing for a step of 0 or less.
    if (m_useAdditionalStation)
        plan.getPointDistArray(m_additionalStationStep, candidates,
                               m_additionalStationFromRange ? rangeStartValue() : 0.0);
    if (m_useTangentStation) pointOnTangentStations(curve, plan, m_tangentPointStep, candidates);
    if (m_useCurveStation) {
        // The sampled stretch: the stored bounds, the whole curve where a
        // bound is automatic or was never stored.
        const double storedEnd = TqDbTableData::rangeEndValue();
        const double from = useRangeAutoStart() ? 0.0 : rangeStartValue();
        // The condition groups as (automatic or no stored value) ? length : storedEnd. On a curve
        // 100 long, an automatic end gives 100, and a stored end of 60 with the automatic end off
        // gives 60.
        const double to =
            useRangeAutoEnd() || storedEnd == tqtp::kTableNoValue ? length : storedEnd;
        double fromParam = plan.param3dAtStation(from), toParam = plan.param3dAtStation(to);
        // A bound with no parameter on the curve falls back to the curve's own start or end, so
        // the no-value marker is not passed on as a sampling limit.
        if (fromParam == tqtp::kTableNoValue) curve->getStartParam(fromParam);
        if (toParam == tqtp::kTableNoValue) curve->getEndParam(toParam);
        plan.getSamplePointsDist(fromParam, toParam, m_curveChordHeight, candidates);
    }
    if (m_useManualStation) candidates.append(m_manualStations);
    // Both range ends are candidates whatever the switches say. With every source off, they are
    // the only stations the table can show.
    candidates.append(rangeStartValue());
    candidates.append(rangeEndValue());
    // The duplicate test and the thinning both compare neighbours, so they depend on ascending
    // order.
    tqutQSortDouble(candidates);

    // In the range and unlike the candidate before it in sorted order (taken
    // or not).
    const double tolerance = ZcGeContext::gTol.equalPoint();
    ZcGeDoubleArray stations;
    for (int i = 0; i < candidates.length(); ++i) {
        const double station = candidates[i];
        // If a vertex and an equal step both give station 20, the sorted list holds 20 twice and
        // the second is skipped here.
        if (i > 0 && std::fabs(station - candidates[i - 1]) <= tolerance) continue;
        if (!isInsideRange(station)) continue;
        stations.append(station);
    }
    // Thinning: the first station stays, each later one closer than the
    // minimum to the one before it goes.
    if (m_useMinDistance && stations.length() > 2) {
        for (int i = 1; i < stations.length();) {
            // The index does not advance after a removal, so the next station is measured against
            // the same kept one. With a minimum of 0.05, the list 0, 0.03, 0.06 loses 0.03, and
            // 0.06 then stays because it is 0.06 away from 0. The last station is treated like the
            // others.
            if (stations[i] - stations[i - 1] < m_minDistanceBetweenPoint)
                stations.removeAt(i);
            else
                ++i;
        }
    }
    for (int i = 0; i < stations.length(); ++i) {
        const double param = plan.param3dAtStation(stations[i]);
        // A station that has no parameter on the curve yields no row, so the result can be shorter
        // than the station list.
        if (param != tqtp::kTableNoValue) params.append(param);
    }
}

// ---- Rows

void TqDbTableDataCurveEntityPointOn::releaseCurrentCurve() {
    // The pointer is cleared right after closing, which makes a second call harmless: it finds
    // null and does not close again.
    if (feature_current_curve_entity) feature_current_curve_entity->close();
    feature_current_curve_entity = nullptr;
    // The label's drawing context must not keep a curve that is closed now,
    // nor the projection of one read before.
    TqDbGeneralLabelEntity::resetDrawContext(true);
    // Row indexes start over with every creation. Without this reset, a new table's row could
    // match the old index and show the point of the previous curve.
    g_pointOnRowInContext = -1;
}

bool TqDbTableDataCurveEntityPointOn::startCreateTable(TqDbTableStyle*) const {
    feature_table_data.clear();
    // A creation the base abandoned left its curve open for read.
    releaseCurrentCurve();
    ZcDbCurve* curve = openCurve(m_curveId);
    // On this path the row list is already empty and no curve is held, so nothing of an earlier
    // table remains.
    if (!curve) return false;
    ZcGeDoubleArray params;
    makeParamList(curve, params);
    feature_table_data.reserve(static_cast<std::size_t>(params.length()));
    // Numbers are given after filtering and thinning, so they run 1, 2, 3 without gaps.
    for (int i = 0; i < params.length(); ++i) feature_table_data.push_back({i + 1, params[i]});
    // The curve is deliberately not closed here: layout_FeatureGetValue needs it open for every
    // row, and releaseCurrentCurve closes it.
    feature_current_curve_entity = curve;
    return true;
}

// ---- Features

void TqDbTableDataCurveEntityPointOn::connectToTableStyleData(TqStFeatureData& data) {
    // The row number, then the point-on values of the general label.
    tqtp::tableConnect(data, false, &layout_FeatureGetValue, &layout_FeatureGetDataObjectInfo,
                       static_cast<const TableFeature*>(nullptr), 0, 0);
    TqDbGeneralLabelEntity::connectToLabelStyleDataPointOn(data, true);
}

int TqDbTableDataCurveEntityPointOn::layout_FeatureGetValue(const CString& caption,
                                                            COleVariant& value,
                                                            const TqStValue* format) {
    const TableItem* row = currentRow();
    if (!row) return 0;
    // The row number is answered before the point is worked out, since it does not depend on the
    // curve.
    if (caption == tqtp::kTableRowNumber.caption) return tqtp::tableInteger(value, row->number);
    // Every cell of a row reads the same point: it is worked out once.
    const int item = currentItem();
    // The row index is the cache key. The first point value asked for in a row fills the label's
    // context, and the row's other cells reuse it until the index changes.
    if (g_pointOnRowInContext != item) {
        TqDbGeneralLabelEntity::layout_MakeFeatureDataPointOn(feature_current_curve_entity,
                                                              row->param, nullptr);
        g_pointOnRowInContext = item;
    }
    return TqDbGeneralLabelEntity::layout_FeatureGetValuePointOn(caption, value, format);
}

// ---- The default table style

void TqDbTableDataCurveEntityPointOn::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!style) return;
    tqtp::tableStyleStart(style);
    // This column is put together by hand because it also sets the shifted flag; the ones after it
    // go through the shared helper.
    auto* distance = new TqRsTableStyleColumn();
    distance->setHeaderText(L"Расстояние");
    distance->setContentValue(
        tqstDefaultValueFormatString(kPointOnDistance.kind, kPointOnDistance.caption));
    distance->setIsShifted(true);
    style->append(distance);
    // The three coordinate columns carry the same upper header text, while the direction column
    // passes null for it.
    tqtp::tableColumn(style, L"Координаты", L"X", kPointOnX);
    tqtp::tableColumn(style, L"Координаты", L"Y", kPointOnY);
    tqtp::tableColumn(style, L"Координаты", L"Z", kPointOnZ);
    tqtp::tableColumn(style, nullptr, L"Направление", kPointOnDirection);
}

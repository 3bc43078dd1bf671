/*
 * Builds a table of elevations at stations along an alignment and supplies each cell's value on
 * request. startCreateTable opens the alignment, has makeStationList gather and sort the stations,
 * samples both profiles at each one and puts the finished rows in the static feature_table_data.
 * layout_FeatureGetValue then answers by feature key from the current row, and finishCreateTable
 * releases the alignment and clears the rows. The rows and the open alignment are static, shared
 * by every object of the class, so one build has to finish before another starts.
 */
#include "tqprofileobjects/tqdbtabledataprofileelevation.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "com/colevariant.h"
#include "../internal/tqpfprofileelevation.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluegrade.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgedwgio.h"
#include "../internal/tqpfopen.h"

namespace {

using ElevationItem = TqDbTableDataProfileElevation::TableItem;
// The same number as the defaults of TableItem. It is tested with exact equality, which works
// because the value is copied and never computed with, so this constant and those defaults must
// change together.
constexpr double kElevationNoValue = -1e20;

// The position of an entry matters as much as its key: layout_FeatureGetValue switches on the
// index, and the default style's columns refer to features by it. Inserting an entry in the middle
// shifts both.
struct ElevationFeature {
    const wchar_t* key;
    TqSt::ValueType type;
};

// In the order the style's feature data offers them.
constexpr ElevationFeature kElevationFeatures[] = {
    {L"Номер строки", TqSt::kValueInteger},
    {L"Пикет", TqSt::kValueStation},
    {L"Расстояние", TqSt::kValueDistance},
    {L"Отметка - Существующая", TqSt::kValueElevation},
    {L"Отметка - Проектная", TqSt::kValueElevation},
    {L"Отметка - Рабочая", TqSt::kValueElevation},
    {L"Отметка - Рабочая насыпь", TqSt::kValueElevation},
    {L"Отметка - Рабочая выемка", TqSt::kValueElevation},
    {L"Уклон - Существующий", TqSt::kValueGrade},
    {L"Уклон - Проектный", TqSt::kValueGrade},
    {L"Уклон - Проектный входной", TqSt::kValueGrade},
    {L"Уклон - Проектный выходной", TqSt::kValueGrade},
    {L"Радиус проектной кривой", TqSt::kValueDistance},
};
const wchar_t* const kElevationPerMille = L"‰";

// The stations a profile's PVIs give by the three switches.
void elevationProfileStations(const ZcDbObjectId& id, bool geometry, bool extremum, bool pvi,
                              ZcGeDoubleArray& out) {
    // A profile that does not open simply adds no stations. One that does is closed at the end, so
    // no return may be added between the two.
    TqDbProfile* profile = tqpfOpenForRead<TqDbProfile>(id);
    if (!profile) return;
    for (int i = 0; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* p = profile->pviAt(i);
        if (!p) continue;
        const bool curve = p->curveType() != TqRsProfilePVI::kCurveNone;
        // A PVI with a curve gives the two ends of the curve and not its own station; one without
        // a curve gives its station. A PVI at 100 whose curve runs from 80 to 120 adds 80 and 120.
        if (geometry) {
            if (curve) {
                out.append(p->curveStartPoint().x);
                out.append(p->curveEndPoint().x);
            } else {
                out.append(p->station());
            }
        }
        // The extremum exists only on a curve, so PVIs without one are passed over here.
        if (extremum && curve) out.append(p->curveExtremumPoint().x);
        // The report flag of a PVI limits this switch alone, not the geometry or extremum ones. A
        // PVI without a curve can be added twice when both switches are on; makeStationList drops
        // the repeat.
        if (pvi && p->useInReport()) out.append(p->station());
    }
    profile->close();
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataProfileElevation, L"TqDbTableData", 3071,
                     L"TQDBTABLEDATAPROFILEELEVATION",
                     {TqPf::kModuleName, L"Класс ведомости профиля - Отметки профиля",
                      TqAg::kFillerBlanks, kTqBsProductLabel, kTqBsCompanyProduct})

TqDbAlignment* TqDbTableDataProfileElevation::feature_current_alignment = nullptr;
TqAgStatementRows<TqDbTableDataProfileElevation::TableItem>
    TqDbTableDataProfileElevation::feature_table_data;

TqDbTableDataProfileElevation::TqDbTableDataProfileElevation() {
    setName(L"Ведомость отметок профиля");
}

// ---- Filing

void TqDbTableDataProfileElevation::writeStatement(ZcDbDwgFiler* filer) const {
    // The order of these writes is the stored format. readStatement must read the same fields in
    // the same order, or every later value is misread.
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeSoftPointerId(m_profileBlackId);
    filer->writeSoftPointerId(m_profileRedId);
    filer->writeBool(m_useMajorStation);
    filer->writeBool(m_useAdditionalStation);
    filer->writeDouble(m_additionalStationStep);
    // The eight flags go out in exactly the order in which readStatement lists their addresses.
    for (bool flag :
         {m_useHorizontalGeometry, m_useBlackGeometry, m_useBlackExtremum, m_useBlackPVI,
          m_useRedGeometry, m_useRedExtremum, m_useRedPVI, m_useManualStation})
        filer->writeBool(flag);
    ZcGeDwgIO::outFields(filer, m_arrayManualStation);
}

Zcad::ErrorStatus TqDbTableDataProfileElevation::readStatement(ZcDbDwgFiler* filer) {
    ZcDbSoftPointerId alignment, black, red;
    filer->readSoftPointerId(&alignment);
    filer->readSoftPointerId(&black);
    filer->readSoftPointerId(&red);
    m_alignmentId = alignment;
    m_profileBlackId = black;
    m_profileRedId = red;
    filer->readBool(&m_useMajorStation);
    filer->readBool(&m_useAdditionalStation);
    // Starts from the current step, so a read that leaves the variable alone keeps that step.
    double step = m_additionalStationStep;
    filer->readDouble(&step);
    // A step that is not positive would loop forever in step mode: the
    // default stays.
    if (step > 0.0 && std::isfinite(step)) m_additionalStationStep = step;
    for (bool* flag :
         {&m_useHorizontalGeometry, &m_useBlackGeometry, &m_useBlackExtremum, &m_useBlackPVI,
          &m_useRedGeometry, &m_useRedExtremum, &m_useRedPVI, &m_useManualStation})
        filer->readBool(flag);
    return ZcGeDwgIO::inFields(filer, m_arrayManualStation);
}

// ---- Fields

ZcDbObjectId TqDbTableDataProfileElevation::profileBlackId() const {
    return checkedId<TqDbProfile>(m_profileBlackId);
}

ZcDbObjectId TqDbTableDataProfileElevation::profileRedId() const {
    return checkedId<TqDbProfile>(m_profileRedId);
}

bool TqDbTableDataProfileElevation::setAdditionalStationStep(double step) {
    assertWriteEnabled();
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with zero and negative steps.
    if (!(step > 0.0) || !std::isfinite(step)) return false;
    // Setting the step it already has succeeds but does not mark the table for update.
    if (step != m_additionalStationStep) {
        m_additionalStationStep = step;
        setNeedUpdate(true);
    }
    return true;
}

void TqDbTableDataProfileElevation::setArrayManualStation(const ZcGeDoubleArray& stations) {
    assertWriteEnabled();
    // The guard covers a caller that hands back the reference it got from arrayManualStation().
    if (&stations != &m_arrayManualStation) m_arrayManualStation = stations;
    setNeedUpdate(true);
}

// ---- Rows

void TqDbTableDataProfileElevation::makeStationList(TqDbAlignment* alignment,
                                                    ZcGeDoubleArray& stations) const {
    // Collects from all sources unsorted and with repeats; order, range and uniqueness are settled
    // once at the end.
    ZcGeDoubleArray candidates;
    const TqRsAlignmentPlan& plan = alignment->plan();
    bool major = false;
    if (m_useMajorStation) {
        ZcArray<double> lengths;
        // With both switches on, the alignment supplies the additional stations too, using the
        // step passed here. That is why the fixed-step branch below runs only when major stations
        // are off.
        if (alignment->getStationLength(lengths, 0, m_useAdditionalStation ? 1 : 0,
                                        m_additionalStationStep,
                                        static_cast<TqSt::StationDelimiterDigitType>(1))) {
            for (int i = 0; i < lengths.length(); ++i) candidates.append(std::fabs(lengths[i]));
        }
        major = true;
    }
    if (!major && m_useAdditionalStation) {
        // With a step of 20 and an end of 50 this gives 0, 20, 40 and then 50. With an end of 60
        // the strict comparison stops at 40 and the end itself supplies 60. Multiplying k by the
        // step avoids the rounding that repeated addition would pile up.
        const double end = plan.endStation();
        const double step = m_additionalStationStep;
        // A step that is not positive would never reach the end.
        if (step > 0.0)
            for (int k = 0; k * step < end; ++k) candidates.append(k * step);
        candidates.append(end);
    }
    if (m_useHorizontalGeometry) {
        ZcArray<double> points;
        if (plan.getHorizontalGeometryPoints(points, nullptr, nullptr, 0))
            for (int i = 0; i < points.length(); ++i) candidates.append(points[i]);
    }
    elevationProfileStations(m_profileBlackId, m_useBlackGeometry, m_useBlackExtremum,
                             m_useBlackPVI, candidates);
    elevationProfileStations(m_profileRedId, m_useRedGeometry, m_useRedExtremum, m_useRedPVI,
                             candidates);
    if (m_useManualStation)
        for (int i = 0; i < m_arrayManualStation.length(); ++i)
            candidates.append(m_arrayManualStation[i]);
    // The bounds of the range are candidates whatever the switches say, so the statement can begin
    // and end on them even where no source has a station.
    candidates.append(useRangeAutoStart() ? 0.0 : rangeStartValue());
    candidates.append(rangeEndValue());
    // The test for repeats below looks only at the neighbour, so it depends on this sort.
    tqutQSortDouble(candidates);
    stations.setLogicalLength(0);
    for (int i = 0; i < candidates.length(); ++i) {
        const double a = candidates[i];
        if (!isInsideRange(a)) continue;
        // Candidates 0, 0, 20, 20, 40 become 0, 20, 40. Comparing with the previous candidate
        // instead of the last one kept is enough, because an equal neighbour outside the range was
        // dropped by the same range test.
        if (i > 0 && a == candidates[i - 1]) continue;
        stations.append(a);
    }
}

// Returns true with the alignment still open, because station texts are written through it while
// cells are filled; finishCreateTable releases it. The method is const, yet it changes the static
// build state.
bool TqDbTableDataProfileElevation::startCreateTable(TqDbTableStyle*) const {
    // A build the base left without finishing must not add to these rows
    // nor keep its alignment open.
    finishCreateTable(nullptr);
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return false;
    ZcGeDoubleArray stations;
    makeStationList(alignment, stations);
    // Either profile may be missing. The table is still made, and the values that depend on that
    // profile stay without a value.
    TqDbProfile* black = tqpfOpenForRead<TqDbProfile>(m_profileBlackId);
    TqDbProfile* red = tqpfOpenForRead<TqDbProfile>(m_profileRedId);
    const double tolerance = ZcGeContext::gTol.equalPoint();
    const int n = stations.length();
    for (int i = 0; i < n; ++i) {
        const double a = stations[i];
        auto row = std::make_unique<TableItem>();
        row->number = i + 1;
        row->station = a;
        // The distance leads to the next station, so the last row has none: stations 0, 20, 50
        // give 20, 30 and no value.
        if (i < n - 1) row->distance = stations[i + 1] - a;
        // By bisection over the PVIs: asking every PVI at every station
        // made long statements grow with the square of their length.
        if (black) {
            // The results pass through locals, so a failed lookup leaves the row's defaults in
            // place.
            double elevation = kElevationNoValue, grade = kElevationNoValue;
            if (tqpf::profileDataAt(black, a, elevation, grade, nullptr)) {
                row->existingElevation = elevation;
                row->existingGrade = grade;
            }
        }
        if (red) {
            double elevation = kElevationNoValue, grade = kElevationNoValue,
                   radius = kElevationNoValue;
            if (tqpf::profileDataAt(red, a, elevation, grade, &radius)) {
                row->designElevation = elevation;
                row->designGrade = grade;
                row->designCurveRadius = radius;
            }
            // Incoming and outgoing grades are filled only where the station lies within tolerance
            // of a design PVI. In the other rows they stay without a value.
            if (const TqRsProfilePVI* p = tqpf::profilePVINear(red, a, tolerance)) {
                row->designGradeIn = p->gradeIn(0);
                row->designGradeOut = p->gradeOut(0);
            }
        }
        // Both elevations are needed; subtracting the no-value number would give a huge figure
        // that no longer equals it and would be shown as real.
        if (row->existingElevation != kElevationNoValue &&
            row->designElevation != kElevationNoValue) {
            // Design 102.5 over ground 101.0 gives 1.5, stored as fill. Design 100.0 gives -1.0,
            // stored as cut with its minus sign. Zero counts as fill, and the other field stays
            // without a value.
            row->workElevation = row->designElevation - row->existingElevation;
            (row->workElevation >= 0.0 ? row->fill : row->cut) = row->workElevation;
        }
        feature_table_data.append(std::move(row));
    }
    // The rows hold copied numbers, so the profiles can be closed before the table is filled.
    if (black) black->close();
    if (red) red->close();
    feature_current_alignment = alignment;
    return true;
}

// startCreateTable calls this first, so it also runs when no build is under way and the alignment
// pointer is still null.
void TqDbTableDataProfileElevation::finishCreateTable(TqDbTableStyle*) const {
    release(feature_current_alignment);
    feature_table_data.clear();
}

int TqDbTableDataProfileElevation::approximateItemCount() const {
    assertReadEnabled();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return 0;
    ZcGeDoubleArray stations;
    // Uses the same station list as a build, which gives one row per station. The alignment opened
    // here is local, so a build in progress keeps its own state.
    makeStationList(alignment, stations);
    alignment->close();
    return stations.length();
}

// ---- Features

void TqDbTableDataProfileElevation::connectToTableStyleData(TqStFeatureData& data) {
    // Starts from empty data so that connecting the same object again does not offer the features
    // twice.
    data.clearData();
    data.setFeatureGetValueFunc(&layout_FeatureGetValue);
    offer(data, kElevationFeatures);
    if (ZcDbDatabase* db = workingDatabase())
        data.expressionStorageAttach(
            TqPfStyleManager::styleExpressionStorage(TqPf::kStyleTableElevation, db));
}

int TqDbTableDataProfileElevation::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                          const TqStValue* format) {
    const TableItem* row = currentRow();
    if (!row) return 0;
    // The order must follow kElevationFeatures from its fourth entry on. The assertion below
    // compares only the counts, so swapping two entries would compile and show values in the wrong
    // columns.
    const double numbers[] = {row->existingElevation,
                              row->designElevation,
                              row->workElevation,
                              row->fill,
                              row->cut,
                              row->existingGrade,
                              row->designGrade,
                              row->designGradeIn,
                              row->designGradeOut,
                              row->designCurveRadius};
    constexpr int kFirstNumber = 3;  // "Отметка - Существующая"
    static_assert(std::size(numbers) + kFirstNumber == std::size(kElevationFeatures));
    for (int f = 0; f < static_cast<int>(std::size(kElevationFeatures)); ++f) {
        if (key != kElevationFeatures[f].key) continue;
        switch (f) {
            case 0:
                value = COleVariant(static_cast<int>(row->number));
                return 1;
            case 1:
                // Needs the alignment that startCreateTable left open. The cast is there because
                // the function takes a non-const format.
                value = COleVariant(tqdbStationToString(row->station, feature_current_alignment, 0,
                                                        const_cast<TqStValue*>(format)));
                return 1;
            case 2:
                // The last row's distance is shifted away by the base.
                value = COleVariant(row->distance);
                return 1;
            default:
                break;
        }
        // The first three features have returned by now, so the index cannot be negative. The
        // design grade is feature 9 and reads numbers[6].
        const double number = numbers[f - kFirstNumber];
        // Returning 0 reports that there is no value, so the internal -1e20 is never handed out as
        // a number.
        if (number == kElevationNoValue) return 0;
        value = COleVariant(number);
        return 1;
    }
    return 1;
}

// ---- The default table style

void TqDbTableDataProfileElevation::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!beginDefaultStyle(style, false, true)) return;
    const wchar_t* kDesign = L"Проектный профиль";
    // The last member is an index into kElevationFeatures. Distance is the one shifted column, as
    // it belongs to the gap between a row and the next. Columns sharing an upper text belong to
    // the design profile.
    const struct {
        const wchar_t* upper;
        CString header;
        bool shifted;
        int feature;
    } columns[] = {
        {nullptr, L"№", false, 0},
        {nullptr, L"Пикет", false, 1},
        {nullptr, L"Расстояние, м", true, 2},
        {nullptr, L"Отметка земли, м", false, 3},
        {kDesign, L"отметка, м", false, 4},
        {kDesign, L"рабочая отметка, м", false, 5},
        {kDesign, L"насыпь, м", false, 6},
        {kDesign, L"выемка, м", false, 7},
        {kDesign, CString(L"уклон, ") + kElevationPerMille, false, 9},
        {kDesign, L"радиус, м", false, 12},
    };
    for (const auto& c : columns) {
        const ElevationFeature& f = kElevationFeatures[c.feature];
        CString content = tqstDefaultValueFormatString(f.type, f.key);
        if (c.feature == 9) {
            // The design grade in per mille to one decimal.
            content.Empty();
            std::unique_ptr<TqStValue> value(tqstDefaultValue(f.type, f.key));
            if (auto* grade = dynamic_cast<TqStValueGrade*>(value.get())) {
                grade->setFormat(TqSt::kGradePerMille);
                grade->setPrecision(TqSt::kPrecision1);
                content = grade->formatString();
            }
        }
        appendColumn(style, c.upper, c.header, content, c.shifted);
    }
}

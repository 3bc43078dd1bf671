/*
 * Lists the points of intersection of an alignment's plan as table rows, and answers the table
 * style's requests for their values. startCreateTable opens the alignment, tries the walk without
 * rows, then has walkRecords fill the static row store, translating coordinates and taking
 * captions from the settings. PIWalk carries the geometry of one walk: it splits compound curves
 * into entries and finds the points of each. layout_FeatureGetValue then reads the current row by
 * feature key, and finishCreateTable drops the rows and the alignment. Rows and open alignment are
 * static, shared by all instances, so one build has to finish before the next starts.
 */
#include "tqalignmentobjects/tqdbtabledataalignmentpi.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include "com/colevariant.h"
#include "../internal/tqagstatementkit.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbsettingsalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqstanglefunctions.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

using PIItem = TqDbTableDataAlignmentPI::TableItem;
using PIRecord = TqRsAlignmentPlan::PIInfo;

// The position in this array identifies a feature: the switch and number array in
// layout_FeatureGetValue and the column list in makeDefaultTableStyle all use it. Inserting or
// moving an entry means changing them and the two constants below.
constexpr tqag::StatementFeature kPIFeatures[] = {
    {L"Номер строки", 0},
    {L"Название трассы", 1},
    {L"ВУ - Номер", 0},
    {L"ВУ - Тип", 1},
    {L"ВУ - Описание", 1},
    {L"ВУ - Пикет", 11},
    {L"ВУ - Восток", 4},
    {L"ВУ - Север", 4},
    {L"Расстояние между ВУ", 3},
    {L"Поворот влево", 6},
    {L"Поворот вправо", 6},
    {L"Кривая - Угол", 6},
    {L"Кривая - Радиус", 3},
    {L"Кривая - Входной тангенс", 3},
    {L"Кривая - Выходной тангенс", 3},
    {L"Кривая - Длина", 3},
    {L"Кривая - Биссектриса", 3},
    {L"Кривая - Домер", 3},
    {L"Кривая - Длина начальной клотоиды", 3},
    {L"Кривая - Длина конечной клотоиды", 3},
    {L"Пикетаж - Начало кривой", 11},
    {L"Пикетаж - Конец кривой", 11},
    {L"Пикетаж - Начало переходной кривой", 11},
    {L"Пикетаж - Начало круговой кривой", 11},
    {L"Пикетаж - Конец круговой кривой", 11},
    {L"Пикетаж - Конец переходной кривой", 11},
    {L"Прямая вставка - Длина", 3},
    {L"Прямая вставка - Направление", 7},
};
// Both ends of the range are inclusive; features inside it are written as stations, not as plain
// numbers.
constexpr int kPIFirstStationFeature = 20;  // "Пикетаж - Начало кривой"
constexpr int kPILastStationFeature = 25;  // "Пикетаж - Конец переходной кривой"

// A point with the direction of travel there.
struct PIPointing {
    ZcGePoint2d point;
    // In radians from the x axis, as meet() takes its cosine and sine.
    double direction = 0.0;
};

// A row's share of a compound curve: a circular curve (with the spirals
// leading into and out of it) or a spiral of its own.
struct PIEntry {
    // A position in the plan, not within the record, so index - 1 and index + 1 are the
    // neighbouring elements.
    int index = -1;
    bool curve = false;
};

// The three points of a row: where the curve leaves the incoming straight,
// the point of intersection and where it meets the outgoing straight.
struct PIRowPoints {
    ZcGePoint2d in, pi, out;
};

// Everything a record's rows are made from.
struct PIWalk {
    // Plan and records are held by reference and must outlive the walk.
    const TqRsAlignmentPlan& plan;
    const ZcArray<PIRecord>& records;
    // 0 keeps a compound record in one row, other values split it. In mode 1 a spiral joining two
    // curves is shared between their rows; in mode 2 a spiral strictly inside the record gets a
    // row of its own.
    int mode = 0;
    // The full lengths of the elements count unless each element is listed
    // with its own length.
    int full = 1;
    // The plan's full lengths are in use (the last element too).
    bool planFull = false;

    // Indexes outside the plan give false, which lets callers probe the element before the first
    // or after the last without a check of their own.
    bool isSpiral(int index) const {
        return index >= 0 && index < plan.count() &&
               plan.at(index)->type() == TqSt::kPlanEntitySpiral;
    }
    bool isCurve(int index) const {
        return index >= 0 && index < plan.count() &&
               plan.at(index)->type() == TqSt::kPlanEntityCurve;
    }
    bool isSplit(const PIRecord& r) const { return mode != 0 && r.type == TqSt::kPICompound; }

    // The entries of a compound record walked in the given mode.
    std::vector<PIEntry> entries(const PIRecord& r, int walkMode) const {
        // For spiral, curve, spiral, curve, spiral at indexes 0 to 4, mode 1 lists the curves 1
        // and 3, and mode 2 lists 1, 2 and 3. The outer spirals belong to the curves beside them.
        std::vector<PIEntry> list;
        // Starts true so that a spiral opening the record is taken as leading into the next curve,
        // not out of a previous one.
        bool afterSpiral = true;
        for (int e = r.startIndex; e <= r.endIndex; ++e) {
            const TqSt::PlanEntityType type = plan.at(e)->type();
            if (type == TqSt::kPlanEntityCurve) {
                list.push_back({e, true});
                afterSpiral = false;
            } else if (type == TqSt::kPlanEntitySpiral) {
                if (walkMode == 2 && e > r.startIndex && e < r.endIndex) {
                    list.push_back({e, false});
                    afterSpiral = true;
                } else if (!afterSpiral) {
                    // The first spiral after a curve is that curve's way out. Setting the flag in
                    // mode 1 makes a second spiral in a row count as a way in, or as a row when no
                    // curve follows it.
                    if (walkMode == 1) afterSpiral = true;
                } else if (e == r.endIndex || !isCurve(e + 1)) {
                    // A spiral that leads into no curve of the group is a row.
                    list.push_back({e, false});
                }
            }
        }
        return list;
    }

    // The spiral's point at half its length, with the direction there.
    PIPointing spiralMiddle(int index) const {
        // Half the length is turned into a curve parameter first, because the spiral is evaluated
        // by parameter and not by distance.
        const TqRsPlanEntitySpiral* spiral = plan.at(index)->asSpiral();
        const TqGeSpiral value = spiral->spiral();
        const double param = value.paramOf(spiral->length(0) * 0.5);
        return {value.evalPoint(param), value.tangent(param).angle()};
    }
    PIPointing startOf(int index) const {
        const TqRsPlanEntity* e = plan.at(index);
        return {e->startPoint(0), e->startDirection(0)};
    }
    PIPointing endOf(int index) const {
        const TqRsPlanEntity* e = plan.at(index);
        return {e->endPoint(0), e->endDirection(0)};
    }

    // Where the two lines meet; lines that do not (parallel) leave the
    // incoming point.
    static ZcGePoint2d meet(const PIPointing& in, const PIPointing& out) {
        // The lines are unbounded, so the meeting point may lie beyond either given point. From
        // (0, 0) heading along x and (10, 10) heading along y they meet at (10, 0).
        const ZcGeLine2d a(in.point, ZcGeVector2d(std::cos(in.direction), std::sin(in.direction)));
        const ZcGeLine2d b(out.point,
                           ZcGeVector2d(std::cos(out.direction), std::sin(out.direction)));
        ZcGePoint2d at;
        return a.intersectWith(b, at, ZcGeContext::gTol) ? at : in.point;
    }

    // The points of entry k of a split record.
    PIRowPoints subPI(const PIRecord& r, const std::vector<PIEntry>& list, int k) const {
        // Needs a non-empty list and k inside it. The row begins with the element's own ends,
        // which a curve then moves outwards over its adjoining spirals; a spiral row keeps its own
        // ends.
        const int m = static_cast<int>(list.size());
        const PIEntry& entry = list[static_cast<std::size_t>(k)];
        const int e = entry.index;
        PIPointing in = startOf(e), out = endOf(e);
        if (entry.curve) {
            // When set, the outermost spirals are also cut at their middle instead of being taken
            // to their far ends.
            const bool keepFull = planFull && mode == 1;
            // In mode 2 only the first curve reaches back over a spiral, as inner spirals have
            // their own rows. The test against startIndex keeps the row inside its record.
            if ((mode == 1 || k == 0) && e > r.startIndex && isSpiral(e - 1)) {
                in = spiralMiddle(e - 1);
                // The middle of the spiral is the border between two curve rows. If the previous
                // entry is not a curve, nobody shares this spiral, and the row takes it from its
                // start.
                if ((k == 0 && !keepFull) ||
                    (k > 0 && !list[static_cast<std::size_t>(k - 1)].curve))
                    in = startOf(e - 1);
            }
            // Mirrors the incoming side. For spiral, curve, spiral, curve, spiral in mode 1
            // without planFull, the first row runs from the start of spiral 0 to the middle of
            // spiral 2, and the second from there to the end of spiral 4.
            if ((mode == 1 || k == m - 1) && e < r.endIndex && isSpiral(e + 1)) {
                out = spiralMiddle(e + 1);
                if ((k == m - 1 && !keepFull) ||
                    (k < m - 1 && !list[static_cast<std::size_t>(k + 1)].curve))
                    out = endOf(e + 1);
            }
        }
        return {in.point, meet(in, out), out.point};
    }

    // The first sub-PI of a compound record that follows, by which distances
    // and directions to it are measured.
    ZcGePoint2d lookAhead(const PIRecord& r) const {
        // The entries are listed as in mode 1 whatever the walk's own mode is.
        const std::vector<PIEntry> list = entries(r, 1);
        // With no entry to measure to, the record's own point of intersection serves.
        if (list.empty()) return r.piPoint;
        const int e = list.front().index;
        PIPointing in = startOf(e), out = endOf(e);
        if (list.front().curve) {
            if (e > r.startIndex && isSpiral(e - 1)) {
                in = spiralMiddle(e - 1);
                if (!(planFull && mode == 1)) in = startOf(e - 1);
            }
            if (mode == 1 && e < r.endIndex && isSpiral(e + 1)) {
                out = spiralMiddle(e + 1);
                // The outgoing spiral is used whole only when the curve is the sole entry;
                // otherwise it is shared with a later one and ends at its middle.
                if (list.size() == 1 && !planFull) out = endOf(e + 1);
            }
        }
        return meet(in, out);
    }

    // The point the distance and direction to the next PI are measured to.
    ZcGePoint2d nextPoint(int i, bool split, const std::vector<PIEntry>& list, int k) const {
        // Must not be called for the last record, since records[i + 1] is read once the entries of
        // record i are used up.
        const PIRecord& r = records[i];
        const int m = static_cast<int>(list.size());
        if (split && k < m - 1) return subPI(r, list, k + 1).pi;
        const PIRecord& next = records[i + 1];
        if (mode != 0 && next.type == TqSt::kPICompound) return lookAhead(next);
        return next.piPoint;
    }

    // stationOffset gives the station in x and the offset from the plan in y; the bisector in
    // walkRecords uses the y part.
    double station(const ZcGePoint2d& point) const { return plan.stationOffset(point).x; }
    // Adds up every element from startIndex to endIndex inclusive, whatever its type.
    double sumLengths(const PIRecord& r) const {
        double sum = 0.0;
        for (int e = r.startIndex; e <= r.endIndex; ++e) sum += plan.at(e)->length(full);
        return sum;
    }
    // The last (or first) circular curve of the record; -1 without one.
    int curveOf(const PIRecord& r, bool last) const {
        int found = -1;
        for (int e = r.startIndex; e <= r.endIndex; ++e)
            if (isCurve(e)) {
                found = e;
                if (!last) break;
            }
        return found;
    }
};

// The curve fields of a row of a record that is not split (or has no
// entries to split by).
void piCurveFieldsWhole(const PIWalk& w, const PIRecord& r, bool split, PIItem& row) {
    const TqRsAlignmentPlan& plan = w.plan;
    const int first = r.startIndex, last = r.endIndex;
    // The first curve stands for the whole record, and the sign of its radius is dropped.
    if (!split) {
        const int firstCurve = w.curveOf(r, false);
        if (firstCurve >= 0) row.radius = std::fabs(plan.at(firstCurve)->asCurve()->radius());
    }
    switch (r.type) {
        case TqSt::kPICurve:
        case TqSt::kPISpiralCurve: {
            const int curve = w.curveOf(r, true);
            if (curve >= 0) {
                row.curveLength = plan.at(curve)->length(w.full);
                row.circularStartStation = plan.at(curve)->startStation(w.full);
                row.circularEndStation = plan.at(curve)->endStation(w.full);
            }
            [[fallthrough]];
        }
        case TqSt::kPISpirals:
            // A plain curve arrives here by falling through and stops. A curve with spirals goes
            // on to the spiral fields, and a record of spirals alone enters at this label with its
            // circular fields left empty.
            if (r.type == TqSt::kPICurve) break;
            if (w.isSpiral(first)) {
                row.spiralInLength = plan.at(first)->length(1);
                row.spiralInStartStation = plan.at(first)->startStation(w.full);
            }
            if (w.isSpiral(last)) {
                row.spiralOutLength = plan.at(last)->length(1);
                row.spiralOutEndStation = plan.at(last)->endStation(w.full);
            }
            break;
        case TqSt::kPICompound: {
            // A split record that yields no entry has no entry kind to go
            // by: its curve fields stay empty.
            if (split) break;
            const double sum = w.sumLengths(r);
            if (sum != 0.0) row.curveLength = sum;
            // The leading spiral may be the record's first element or the one just before the
            // record; the trailing one is looked for likewise at and after the end. -1 leaves the
            // fields empty.
            const int in =
                w.isSpiral(first) ? first : (first > 0 && w.isSpiral(first - 1) ? first - 1 : -1);
            const int out = w.isSpiral(last) ? last : (w.isSpiral(last + 1) ? last + 1 : -1);
            if (in >= 0) {
                row.spiralInLength = plan.at(in)->length(0);
                row.spiralInStartStation = plan.at(in)->startStation(w.full);
            }
            if (out >= 0) {
                row.spiralOutLength = plan.at(out)->length(0);
                row.spiralOutEndStation = plan.at(out)->endStation(w.full);
            }
            const int firstCurve = w.curveOf(r, false), lastCurve = w.curveOf(r, true);
            if (firstCurve >= 0)
                row.circularStartStation = plan.at(firstCurve)->startStation(w.full);
            if (lastCurve >= 0) row.circularEndStation = plan.at(lastCurve)->endStation(w.full);
            break;
        }
        default:
            break;
    }
    // For a split record walkRecords sets these two stations itself, from the row's points.
    if (!split) {
        row.curveStartStation = plan.at(first)->startStation(w.full);
        row.curveEndStation = plan.at(last)->endStation(w.full);
    }
}

// The curve fields of row k of a split record.
void piCurveFieldsEntry(const PIWalk& w, const std::vector<PIEntry>& list, int k, PIItem& row) {
    const TqRsAlignmentPlan& plan = w.plan;
    const int m = static_cast<int>(list.size());
    const PIEntry& entry = list[static_cast<std::size_t>(k)];
    const int e = entry.index;
    TqRsPlanEntity* element = plan.at(e);
    if (!entry.curve) {
        // The one spiral of the row fills both the incoming and outgoing fields; radius and
        // circular stations stay without a value.
        row.spiralInLength = row.spiralOutLength = element->length(0);
        row.spiralInStartStation = element->startStation(w.full);
        row.spiralOutEndStation = element->endStation(w.full);
        return;
    }
    row.radius = std::fabs(element->asCurve()->radius());
    const double length = element->length(w.full);
    if (length != 0.0) row.curveLength = length;
    if (w.isSpiral(e - 1)) {
        row.spiralInLength = plan.at(e - 1)->length(0);
        // In mode 2 each curve shows the lengths of the spirals beside it, but the outer stations
        // appear just in the first and last rows, because inner spirals carry theirs in their own
        // rows.
        if (w.mode == 1 || k == 0) row.spiralInStartStation = plan.at(e - 1)->startStation(w.full);
    }
    if (w.isSpiral(e + 1)) {
        row.spiralOutLength = plan.at(e + 1)->length(0);
        if (w.mode == 1 || k == m - 1) row.spiralOutEndStation = plan.at(e + 1)->endStation(w.full);
    }
    row.circularStartStation = element->startStation(w.full);
    row.circularEndStation = element->endStation(w.full);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbTableDataAlignmentPI, L"TqDbTableData", 3071, L"TQDBTABLEDATAALIGNMENTPI",
                     {TqAg::kModuleName, L"Класс ведомости трассы - Углы поворота",
                      TqAg::kFillerBlanks, kTqBsProductLabel, kTqBsCompanyProduct})

TqDbAlignment* TqDbTableDataAlignmentPI::feature_current_alignment = nullptr;
TqAgStatementRows<TqDbTableDataAlignmentPI::TableItem> TqDbTableDataAlignmentPI::feature_table_data;

TqDbTableDataAlignmentPI::TqDbTableDataAlignmentPI() {
    setName(L"Ведомость углов поворота");
}

void TqDbTableDataAlignmentPI::writeStatement(ZcDbDwgFiler* filer) const {
    // The order, id first and then one byte, is the filed format; readStatement has to read the
    // same sequence.
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeUInt8(m_breakMultiCurveType);
}

Zcad::ErrorStatus TqDbTableDataAlignmentPI::readStatement(ZcDbDwgFiler* filer) {
    // A record cut short changes nothing.
    ZcDbSoftPointerId id;
    // Both values go into locals and are stored together after both reads succeed. A failed read
    // is not passed on: the result is eOk and the previous settings stay.
    std::uint8_t mode = m_breakMultiCurveType;
    if (filer->readSoftPointerId(&id) == Zcad::eOk && filer->readUInt8(&mode) == Zcad::eOk) {
        m_alignmentId = id;
        m_breakMultiCurveType = mode;
    }
    return Zcad::eOk;
}

// ---- Rows

int TqDbTableDataAlignmentPI::walkRecords(const TqDbAlignment& alignment,
                                          const TqDbSettingsAlignment* settings,
                                          TqAgStatementRows<TableItem>* rows) const {
    // Without rows the walk just counts and never touches settings, which may then be null; with
    // rows, settings must be given. -1 means the plan cannot be listed, while 0 means that no
    // record lies inside the range.
    const TqRsAlignmentPlan& plan = alignment.plan();
    if (!plan.isValid()) return -1;
    ZcArray<PIRecord> records;
    // The first and last records stand for the ends of the plan, so fewer than two cannot make a
    // statement.
    if (!plan.getTangentIntersectionPoints(records, 1, 1, 0) || records.length() < 2) return -1;
    PIWalk w{plan, records};
    w.mode = m_breakMultiCurveType;
    w.full = w.mode != 2 ? 1 : 0;
    w.planFull = plan.useFullLength() && !plan.useFullLengthExcludeLast();
    const int n = records.length();
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const PIRecord& r = records[i];
        // The record's own station decides for all its rows, so a split curve is listed whole or
        // not at all.
        if (!isInsideRange(r.piStation)) continue;
        const bool split = w.isSplit(r);
        const std::vector<PIEntry> list = split ? w.entries(r, w.mode) : std::vector<PIEntry>();
        // A split record may yield no entries; it then gets a single row from the record's own
        // points.
        const bool byEntry = !list.empty();
        const int m = byEntry ? static_cast<int>(list.size()) : 1;
        if (!rows) {
            count += m;
            continue;
        }
        const bool inner = i > 0 && i < n - 1;
        for (int k = 0; k < m; ++k) {
            auto row = std::make_unique<TableItem>();
            // The row number runs on without gaps, while piNumber keeps the record's place in the
            // plan and so jumps over records outside the range.
            row->number = ++count;
            row->alignmentName = alignment.name();
            row->piNumber = i + 1;
            if (i == 0) {
                row->piType = settings->alignmentTablePointTypeCaption(TqAg::kPointStart);
            } else if (i == n - 1) {
                row->piType = settings->alignmentTablePointTypeCaption(TqAg::kPointEnd);
            } else {
                // Inner points count from 1 after the start point. The third record (i = 2) split
                // in two gets the caption with 2-1 and 2-2, while its piNumber is 3.
                row->piType =
                    settings->alignmentTablePointTypeCaption(TqAg::kPointPI) + tqutIntToStr(i, 0);
                if (m > 1) row->piType += L"-" + tqutIntToStr(k + 1, 0);
            }
            row->piDescription = alignment.descriptionPI(i);
            const PIRowPoints points =
                byEntry ? w.subPI(r, list, k) : PIRowPoints{r.startPoint, r.piPoint, r.endPoint};
            ZcGePoint2d shown = points.pi;
            // The end rows take station and coordinates from the plan itself, not from the record.
            if (i == 0) {
                row->station = plan.startStation();
                shown = plan.startPoint();
            } else if (i == n - 1) {
                row->station = plan.endStation();
                shown = plan.endPoint();
            } else {
                // The point lies off the plan, so its station is measured along the incoming
                // tangent: a curve starting at 100 with a tangent of 25 gives 125.
                row->station = w.station(points.in) + points.in.distanceTo(points.pi);
            }
            // Only the displayed pair is translated. Distances, angles and stations below are
            // still computed from the untranslated points.
            shown = TqStFeatureData::coordinateTranslate(shown);
            row->easting = shown.x;
            row->northing = shown.y;
            if (i < n - 1)
                row->distanceToNext = points.pi.distanceTo(w.nextPoint(i, split, list, k));
            if (inner) {
                // The turn's size whichever way it turns; its side picks the
                // column and the curve angle's sign.
                const double turn =
                    std::fabs((points.pi - points.in).angleTo(points.out - points.pi));
                // The angle between the vectors has no side, so the record supplies it. A left
                // turn of 0.5 fills leftTurn with 0.5, makes curveAngle -0.5 and leaves rightTurn
                // empty.
                const bool left = r.isCounterClockwise != 0;
                (left ? row->leftTurn : row->rightTurn) = turn;
                row->curveAngle = left ? -turn : turn;
                if (r.type != TqSt::kPITangents) {
                    row->tangentIn = points.in.distanceTo(points.pi);
                    row->tangentOut = points.out.distanceTo(points.pi);
                    // The distance from the point of intersection to the plan, taken as the size
                    // of its offset.
                    row->bisector = std::fabs(plan.stationOffset(points.pi).y);
                    // A split row may begin or end in the middle of a spiral, so its length is the
                    // difference of stations; an unsplit one adds up its elements.
                    const double length =
                        split ? w.station(points.out) - w.station(points.in) : w.sumLengths(r);
                    // What is saved by following the curve instead of both tangents. A right-angle
                    // turn of radius 100 has tangents of 100 and an arc of 157.08, which gives
                    // 42.92.
                    if (length != 0.0)
                        row->domer = points.pi.distanceTo(points.out) +
                                     points.in.distanceTo(points.pi) - length;
                }
                if (byEntry)
                    piCurveFieldsEntry(w, list, k, *row);
                else if (r.type != TqSt::kPITangents)
                    piCurveFieldsWhole(w, r, split, *row);
                if (split) {
                    row->curveStartStation = w.station(points.in);
                    row->curveEndStation = w.station(points.out);
                }
            }
            if (i < n - 1) {
                const PIRecord& next = records[i + 1];
                // The straight follows the whole record, so only the last of its rows shows it.
                if (k == m - 1) {
                    double straight = 0.0;
                    // Tells a straight of zero length, which is shown as 0, from no straight at
                    // all, which leaves the field empty.
                    bool met = false;
                    for (int e = r.endIndex; e <= next.startIndex && e < plan.count(); ++e)
                        if (plan.at(e)->type() == TqSt::kPlanEntityTangent) {
                            straight += plan.at(e)->length(w.full);
                            met = true;
                        }
                    if (met) row->straightLength = straight;
                }
                // Unsplit mode measures between the records' own points; the other modes measure
                // from this row's point to the next row's, as distanceToNext does.
                const ZcGeVector2d towards = w.mode == 0
                                                 ? next.piPoint - r.piPoint
                                                 : w.nextPoint(i, split, list, k) - points.pi;
                row->straightDirection =
                    tqgeDirectionToAzimuth(towards.angle(), false, std::numbers::pi / 2, true);
            }
            rows->append(std::move(row));
        }
    }
    return count;
}

bool TqDbTableDataAlignmentPI::startCreateTable(TqDbTableStyle* style) const {
    feature_table_data.clear();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return false;
    // A trial walk finds out whether the plan can be listed before the settings are opened. Every
    // failing path from here on closes the alignment; a count of 0 still goes on and builds an
    // empty table.
    if (walkRecords(*alignment, nullptr, nullptr) < 0) {
        alignment->close();
        return false;
    }
    TqDbSettingsAlignment* settings =
        tqag::statementOpenSettings(L"tqalignmentobjects\\tqdbtabledataalignmentpi", __LINE__);
    if (!settings) {
        alignment->close();
        return false;
    }
    // The rows are shown in the coordinates of the style being built, not
    // in those of the table or label built before it.
    if (style)
        TqStFeatureData::coordinateReferenceInit(style->coordinateReference(),
                                                 style->coordinateUCSName());
    // Must come after the coordinate reference is set, because the walk translates the coordinates
    // while it makes the rows.
    walkRecords(*alignment, settings, &feature_table_data);
    settings->close();
    // The alignment stays open past this call, since layout_FeatureGetValue needs it to write
    // stations; finishCreateTable lets it go.
    feature_current_alignment = alignment;
    return true;
}

void TqDbTableDataAlignmentPI::finishCreateTable(TqDbTableStyle*) const {
    release(feature_current_alignment);
    feature_table_data.clear();
}

int TqDbTableDataAlignmentPI::approximateItemCount() const {
    assertReadEnabled();
    TqDbAlignment* alignment = openAlignment();
    if (!alignment) return 0;
    // Uses the same walk as the build, so range and splitting affect the count alike; a plan that
    // cannot be listed counts as 0.
    const int count = walkRecords(*alignment, nullptr, nullptr);
    alignment->close();
    return count < 0 ? 0 : count;
}

// ---- Features

void TqDbTableDataAlignmentPI::connectToTableStyleData(TqStFeatureData& data) {
    tqag::statementConnect(data, &layout_FeatureGetValue, kPIFeatures, TqAg::kStyleTablePI);
}

int TqDbTableDataAlignmentPI::layout_FeatureGetValue(const CString& key, COleVariant& value,
                                                     const TqStValue* format) {
    const TableItem* row = currentRow();
    if (!row) return 0;
    // In the order of kPIFeatures from kFirstNumber on: feature 12, the radius, is numbers[7].
    const double numbers[] = {row->station,
                              row->easting,
                              row->northing,
                              row->distanceToNext,
                              row->leftTurn,
                              row->rightTurn,
                              row->curveAngle,
                              row->radius,
                              row->tangentIn,
                              row->tangentOut,
                              row->curveLength,
                              row->bisector,
                              row->domer,
                              row->spiralInLength,
                              row->spiralOutLength,
                              row->curveStartStation,
                              row->curveEndStation,
                              row->spiralInStartStation,
                              row->circularStartStation,
                              row->circularEndStation,
                              row->spiralOutEndStation,
                              row->straightLength,
                              row->straightDirection};
    constexpr int kFirstNumber = 5;  // "ВУ - Пикет"
    // Catches an entry added to one array and not the other, but not a changed order, which has to
    // be kept by hand.
    static_assert(std::size(numbers) + kFirstNumber == std::size(kPIFeatures));
    for (int f = 0; f < static_cast<int>(std::size(kPIFeatures)); ++f) {
        if (key != kPIFeatures[f].key) continue;
        switch (f) {
            case 0:
                return tqag::statementInteger(value, row->number);
            case 1:
                return tqag::statementText(value, row->alignmentName);
            case 2:
                return tqag::statementInteger(value, row->piNumber);
            case 3:
                return tqag::statementText(value, row->piType);
            case 4:
                return tqag::statementText(value, row->piDescription);
            case 6:
            case 7:
                // The coordinates always have a value.
                value = COleVariant(numbers[f - kFirstNumber]);
                return 1;
            default:
                break;
        }
        const double number = numbers[f - kFirstNumber];
        // Stations go through the alignment and the requested format; the remaining features are
        // written as plain numbers.
        if (f == 5 || (f >= kPIFirstStationFeature && f <= kPILastStationFeature))
            return tqag::statementStation(value, number, feature_current_alignment, format);
        return tqag::statementNumber(value, number);
    }
    // An unknown key leaves the value as it was and still returns 1, unlike the 0 for no current
    // row.
    return 1;
}

// ---- The default table style

void TqDbTableDataAlignmentPI::makeDefaultTableStyle(TqDbTableStyle* style) {
    if (!beginDefaultStyle(style, false, true)) return;
    const wchar_t* kPoint = L"Координаты точки";
    const wchar_t* kCurve = L"Элементы кривой";
    const wchar_t* kStation = L"Пикет";
    // The last field is a position in kPIFeatures. Columns under a common upper header share the
    // same text, and a null upper means there is none.
    const struct {
        const wchar_t* upper;
        const wchar_t* header;
        bool shifted;
        int feature;
    } columns[] = {
        {nullptr, L"№", false, 0},
        {nullptr, L"Обозначение точки", false, 3},
        {kPoint, L"А", false, 6},
        {kPoint, L"Б", false, 7},
        {nullptr, L"Расстояние между точками", true, 8},
        {kCurve, L"Угол", false, 11},
        {kCurve, L"Радиус", false, 12},
        {kCurve, L"Тангенс", false, 13},
        {kCurve, L"Кривая", false, 15},
        {kCurve, L"Длина переходной кривой", false, 18},
        {kStation, L"НК", false, 20},
        // A Latin K, then a Cyrillic К: the header as drawings have it.
        {kStation, L"K\u041a", false, 21},
        {nullptr, L"Прямая вставка", true, 26},
    };
    // Key and format both come from the feature's entry, so a column cannot disagree with the
    // feature list.
    for (const auto& c : columns)
        appendColumn(style, c.upper, c.header, tqag::statementFormat(kPIFeatures[c.feature]),
                     c.shifted);
}

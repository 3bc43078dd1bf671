/*
 * Answers questions about three alignments held open in process-wide pointers, those of a profile
 * view, a profile and a horizontal-geometry band: station texts, lists of plan elements and corner
 * groups, and single values looked up by a Russian key. A caller opens the cache it needs, asks,
 * and closes it again; queries on an empty cache give 0, null or question marks. Band lists are
 * first built in the band alignment's own lengths and, where the view has another alignment,
 * carried over to it, clamping or dropping what does not project. Fillet calls are passed on to
 * TqGeFillet.
 */
#include "tqprofileobjects/tqmtprofile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqmathematics/tqgefillet.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqstyles/tqrsplanentitybreak.h"
#include "tqstyles/tqrsplanentitycurve.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"

namespace {

// Compared for exact equality by mtpIsNoValue, so it has to be handed on as it is; after any
// arithmetic it could pass for a real length.
constexpr double kMtpNoValue = -1e20;

// The three pointers own an opened alignment each, closed by mtpRelease. They are shared by all
// callers, so an open call for one view takes the alignment away from whoever cached the one
// before.
TqDbAlignment* g_mtpAlignmentView = nullptr;
TqDbAlignment* g_mtpAlignmentProfile = nullptr;
TqDbAlignment* g_mtpAlignmentBandHG = nullptr;

// Takes the pointer by reference to null it after the close; a second release then does nothing
// and no closed alignment is left behind.
void mtpRelease(TqDbAlignment*& cached) {
    if (cached) cached->close();
    cached = nullptr;
}

bool mtpIsNoValue(double value) {
    return value == kMtpNoValue;
}

CString mtpStationText(double length, TqDbAlignment* alignment, TqStValue* format) {
    // An empty cache has no stationing to format against.
    if (!alignment || mtpIsNoValue(length)) return CString(L"?????");
    return tqdbStationToString(length, alignment, 0, format);
}

// Conversion from the band's alignment to the view's is needed when both
// are cached and they are different alignments.
bool mtpConverts() {
    // With one of the caches empty, lengths simply stay those of the band's alignment. The numbers
    // are compared and not the pointers, so one alignment opened twice does not count as two.
    if (!g_mtpAlignmentView || !g_mtpAlignmentBandHG) return false;
    return g_mtpAlignmentView->number() != g_mtpAlignmentBandHG->number();
}

// Dereferences both caches, so call it only where mtpConverts has answered true. The mark is
// passed through before the conversion can treat it as a length.
double mtpToView(double length) {
    if (mtpIsNoValue(length)) return kMtpNoValue;
    return tqdbConvertLength(length, &g_mtpAlignmentBandHG->plan(), &g_mtpAlignmentView->plan(), 1);
}

// A straight end of a spiral is taken to have a huge radius of either sign, hence the absolute
// value.
bool mtpIsInfinite(double radius) {
    return std::fabs(radius) >= 1e20;
}

int mtpElementKind(TqRsPlanEntity* element) {
    switch (element->type()) {
        case TqSt::kPlanEntityTangent:
            return TqMtProfile::kElementTangent;
        case TqSt::kPlanEntityCurve:
            return element->asCurve()->isClockWise() ? TqMtProfile::kElementCurveRight
                                                     : TqMtProfile::kElementCurveLeft;
        case TqSt::kPlanEntitySpiral: {
            TqRsPlanEntitySpiral* spiral = element->asSpiral();
            const bool right = spiral->isClockWise() != 0;
            // An infinite start radius means the spiral leaves a straight line, an infinite end
            // radius that it runs into one. With both finite it joins two curves and is a compound
            // one. The start is tested first and wins if both are infinite.
            if (mtpIsInfinite(spiral->startRadius()))
                return right ? TqMtProfile::kElementSpiralInRight
                             : TqMtProfile::kElementSpiralInLeft;
            if (mtpIsInfinite(spiral->endRadius()))
                return right ? TqMtProfile::kElementSpiralOutRight
                             : TqMtProfile::kElementSpiralOutLeft;
            return right ? TqMtProfile::kElementSpiralCompoundRight
                         : TqMtProfile::kElementSpiralCompoundLeft;
        }
        case TqSt::kPlanEntityBreak:
            return TqMtProfile::kElementBreak;
        default:
            return TqMtProfile::kElementSwitch;
    }
}

// Start and end carried to the view's alignment; false when the entry is
// to be dropped. A part that does not project is clamped to the view's
// alignment when the other part projects; when neither projects, the entry
// is kept (clamped to the whole view alignment) only when `spanning` says
// the element runs past both of its ends.
bool mtpConvertSpan(double& start, double& end, bool keepSpanning, const ZcGePoint2d& from,
                    const ZcGePoint2d& to) {
    const TqRsAlignmentPlan& view = g_mtpAlignmentView->plan();
    const double s = mtpToView(start);
    const double e = mtpToView(end);
    if (!mtpIsNoValue(s) && !mtpIsNoValue(e)) {
        start = s;
        end = e;
        return true;
    }
    // A span whose start lands at 20 and whose end does not land, on a view alignment ending at
    // 180, becomes 20 to 180.
    if (!mtpIsNoValue(s)) {
        start = s;
        end = view.endStation();
        return true;
    }
    if (!mtpIsNoValue(e)) {
        start = view.startStation();
        end = e;
        return true;
    }
    // With keepSpanning false the two points are not read, so a caller without them may pass
    // defaults.
    if (!keepSpanning) return false;
    const ZcGePoint2d viewStart = view.startPoint();
    const ZcGePoint2d viewEnd = view.endPoint();
    const double fromStart = from.distanceTo(viewStart);
    const double fromEnd = from.distanceTo(viewEnd);
    const double toStart = to.distanceTo(viewStart);
    const double toEnd = to.distanceTo(viewEnd);
    // The element spans the view's alignment if one of its points is nearer to the view's start
    // and the other nearer to its end; the second half covers an alignment running the other way.
    // With from 10 and 190 away and to 195 and 15 away the first half holds. Equal distances do
    // not count.
    const bool spans =
        (fromStart < fromEnd && toEnd < toStart) || (fromEnd < fromStart && toStart < toEnd);
    if (!spans) return false;
    start = view.startStation();
    end = view.endStation();
    return true;
}

template <class T>
void mtpRemoveAt(ZcArray<T>& list, int index) {
    list.removeAt(index);
}

// The position of a PI record among the real PIs of a band PI list: a list
// that holds the plan's ends (as the PI array's does) has its start first.
int mtpRealPIPosition(const ZcArray<TqRsAlignmentPlan::PIInfo>& pis, int at) {
    // In a list opening with the plan's start, record 1 is real PI 0; in a list without it, record
    // 1 stays 1.
    const bool holdsStart = !pis.isEmpty() && pis[0].type == TqSt::kPIPlanEnd;
    return holdsStart ? at - 1 : at;
}

// The description of the PI record at a position of a band PI list, as the
// band alignment gives it (its own text or the generated default). The
// alignment counts its PIs in a list that opens with the plan's start: the
// first real PI is its 1.
CString mtpDescriptionPI(TqDbAlignment* alignment, const ZcArray<TqRsAlignmentPlan::PIInfo>& pis,
                         int at) {
    return alignment->descriptionPI(mtpRealPIPosition(pis, at) + 1);
}

// The group radius of a PI record: that of its circular curve, or the end
// radius of the first of two spirals; -1e20 otherwise.
double mtpGroupRadius(const TqRsAlignmentPlan& plan, const TqRsAlignmentPlan::PIInfo& pi) {
    if (pi.startIndex < 0 || pi.endIndex >= plan.count() || pi.endIndex < pi.startIndex)
        return kMtpNoValue;
    TqRsPlanEntity* first = plan.at(pi.startIndex);
    TqRsPlanEntity* last = plan.at(pi.endIndex);
    const int count = pi.endIndex - pi.startIndex + 1;
    if (count == 1) return first->asCurve() ? first->asCurve()->radius() : kMtpNoValue;
    // In a pair the arc decides: a curve with a spiral on either side gives the curve's radius.
    // Only two spirals meeting directly use the end radius of the first, the radius where they
    // meet.
    if (count == 2) {
        if (first->asSpiral() && last->asSpiral()) return first->asSpiral()->endRadius();
        if (first->asCurve() && last->asSpiral()) return first->asCurve()->radius();
        if (first->asSpiral() && last->asCurve()) return last->asCurve()->radius();
        return kMtpNoValue;
    }
    if (count == 3) {
        TqRsPlanEntity* middle = plan.at(pi.startIndex + 1);
        if (first->asSpiral() && middle->asCurve() && last->asSpiral())
            return middle->asCurve()->radius();
    }
    return kMtpNoValue;
}

// Unlike mtpGroupRadius this clamps the range to the plan instead of refusing it. Indexes of -1
// and -1 sum nothing and give 0, so such a record has no length.
double mtpGroupLength(const TqRsAlignmentPlan& plan, const TqRsAlignmentPlan::PIInfo& pi) {
    double length = 0.0;
    for (int i = std::max(pi.startIndex, 0); i <= pi.endIndex && i < plan.count(); ++i)
        length += plan.at(i)->length(1);
    return length;
}

// atan2 yields the mathematical direction, counterclockwise from the x axis, and
// directionToAzimuth turns it into the azimuth the keys ask for. Swapping the points would turn
// the result around.
double mtpAzimuth(const ZcGePoint2d& from, const ZcGePoint2d& to) {
    return TqRsPlanEntity::directionToAzimuth(std::atan2(to.y - from.y, to.x - from.x));
}

// The elevation of a profile at a station; -1e20 without a profile or where
// it has none.
double mtpElevation(TqDbProfile* profile, double station) {
    if (!profile) return kMtpNoValue;
    double elevation = kMtpNoValue;
    double grade = 0.0;
    if (!profile->getProfileDataAtStation(station, elevation, grade, nullptr)) return kMtpNoValue;
    return elevation;
}

bool mtpIsKey(const CString& key, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names)
        if (key == name) return true;
    return false;
}

// The values of one key of one kind of element; each answers true when it
// knew the key (result and value set by it).
struct MtpBandValue {
    const CString& key;
    COleVariant& value;
    TqStValue* format;
    TqDbAlignment* band;
    // Starts at 1, so a key no handler knows leaves the value untouched and still reports success.
    // Only a handler that finds the value not applicable sets it to 0.
    int result = 1;

    void number(double v) { value = COleVariant(v); }
    // The station is formatted against the band's own alignment, so the length must not have been
    // converted to the view's.
    void station(double length) { value = COleVariant(mtpStationText(length, band, format)); }
    void text(const CString& t) { value = COleVariant(t); }
};

// Tried before the handlers of tangents, curves and spirals, which share these names. A known key
// counts as answered even without a profile; the number is then -1e20.
bool mtpElevationKeys(MtpBandValue& out, TqRsPlanEntity* element, TqDbProfile* profile1,
                      TqDbProfile* profile2) {
    const double start = element->startStation(0);
    const double end = element->endStation(0);
    struct Key {
        const wchar_t* name;
        int profile;
        double station;
    };
    // The middle is the mean of the two stations, so an element from 100 to 160 is read at 130.
    const Key keys[] = {
        {L"Начало - Отметка - Профиль 1", 1, start},
        {L"Середина - Отметка - Профиль 1", 1, (start + end) / 2.0},
        {L"Конец - Отметка - Профиль 1", 1, end},
        {L"Начало - Отметка - Профиль 2", 2, start},
        {L"Середина - Отметка - Профиль 2", 2, (start + end) / 2.0},
        {L"Конец - Отметка - Профиль 2", 2, end},
    };
    for (const Key& k : keys) {
        if (out.key != k.name) continue;
        out.number(mtpElevation(k.profile == 1 ? profile1 : profile2, k.station));
        return true;
    }
    return false;
}

void mtpTangentValue(MtpBandValue& out, TqRsPlanEntity* element) {
    const CString& key = out.key;
    if (mtpIsKey(key, {L"Длина", L"Полная длина"}))
        out.number(element->length(1));
    else if (key == L"Направление")
        out.number(element->asTangent()->azimuth());
    else if (mtpIsKey(key, {L"Начало - Пикет", L"Начало полной прямой - Пикет"}))
        out.station(element->startStation(1));
    else if (mtpIsKey(key, {L"Начало - Восток", L"Начало полной прямой - Восток"}))
        out.number(element->startEasting(1));
    else if (mtpIsKey(key, {L"Начало - Север", L"Начало полной прямой - Север"}))
        out.number(element->startNorthing(1));
    else if (mtpIsKey(key, {L"Конец - Пикет", L"Конец полной прямой - Пикет"}))
        out.station(element->endStation(1));
    else if (mtpIsKey(key, {L"Конец - Восток", L"Конец полной прямой - Восток"}))
        out.number(element->endEasting(1));
    else if (mtpIsKey(key, {L"Конец - Север", L"Конец полной прямой - Север"}))
        out.number(element->endNorthing(1));
}

// pis must come from the same plan, because its element indexes are compared with this one.
void mtpCurveValue(MtpBandValue& out, TqRsPlanEntity* element, int index,
                   const ZcArray<TqRsAlignmentPlan::PIInfo>& pis) {
    int at = -1;
    for (int i = 0; i < pis.length(); ++i) {
        const int kind = pis[i].type;
        // Looks for the corner whose group of elements holds this curve; a group of elements 4 to
        // 6 matches curve 5. The first hit is taken.
        if (kind >= 1 && kind <= 4 && pis[i].startIndex <= index && index <= pis[i].endIndex) {
            at = i;
            break;
        }
    }
    // Without a corner even the keys that need only the curve, such as its radius, go unanswered.
    if (at < 0) {
        out.result = 0;
        return;
    }
    const TqRsAlignmentPlan::PIInfo& pi = pis[at];
    // Types 1 and 3 hold one circular curve, so the corner has a single radius. The corner's
    // radius and bisector are refused for the other types.
    const bool simple = pi.type == 1 || pi.type == 3;
    TqRsPlanEntityCurve* curve = element->asCurve();
    const TqRsAlignmentPlan& plan = out.band->plan();
    const CString& key = out.key;
    // Where the tangents of this arc meet. It differs from pi.piPoint, the corner of the whole
    // group, as soon as spirals are involved; the keys for the curve's own corner use this one and
    // the plain ones use the record.
    const ZcGePoint2d ip = curve->intersection();
    if (mtpIsKey(key, {L"Радиус", L"Кривая - Радиус"}))
        out.number(curve->radius());
    else if (mtpIsKey(key, {L"Длина", L"Кривая - Длина", L"Полная длина"}))
        out.number(element->length(1));
    else if (mtpIsKey(key, {L"Угол кривой", L"Кривая - Угол поворота"}))
        out.number(curve->angleChange(1));
    else if (mtpIsKey(key, {L"Кривизна", L"Кривая - Кривизна"}))
        out.number(curve->degree());
    else if (mtpIsKey(key, {L"Тангенс", L"Кривая - Тангенс"}))
        out.number(curve->tangent());
    else if (mtpIsKey(key, {L"Длина хорды", L"Кривая - Длина хорды"}))
        out.number(curve->chord());
    else if (mtpIsKey(key, {L"Домер", L"Кривая - Домер"}))
        out.number(curve->middleOrdinate());
    else if (mtpIsKey(key, {L"Биссектриса", L"Кривая - Биссектриса"}))
        out.number(curve->bisectrix());
    else if (mtpIsKey(key, {L"Длина предыдущей клотоиды", L"Длина следующей клотоиды"})) {
        // prevEntity and nextEntity may give null or something other than a spiral; the key then
        // has no answer.
        TqRsPlanEntity* other =
            key == L"Длина предыдущей клотоиды" ? element->prevEntity() : element->nextEntity();
        if (other && other->asSpiral())
            out.number(other->length(0));
        else
            out.result = 0;
    } else if (mtpIsKey(key, {L"ВУ кривой - Пикет", L"Кривая - ВУ - Пикет"}))
        out.station(plan.stationOffset(ip).x);
    else if (mtpIsKey(key, {L"ВУ кривой - Восток", L"Кривая - ВУ - Восток"}))
        out.number(ip.x);
    else if (mtpIsKey(key, {L"ВУ кривой - Север", L"Кривая - ВУ - Север"}))
        out.number(ip.y);
    else if (key == L"ВУ - Номер")
        out.value = COleVariant(mtpRealPIPosition(pis, at) + out.band->startNumberPI());
    else if (key == L"ВУ - Пикет")
        out.number(pi.planStation);
    else if (key == L"ВУ - Восток")
        out.number(pi.piPoint.x);
    else if (key == L"ВУ - Север")
        out.number(pi.piPoint.y);
    else if (key == L"ВУ - Входное направление")
        out.number(mtpAzimuth(pi.startPoint, pi.piPoint));
    else if (key == L"ВУ - Выходное направление")
        out.number(mtpAzimuth(pi.piPoint, pi.endPoint));
    else if (mtpIsKey(key, {L"ВУ - Угол поворота", L"ВУ кривой - Угол поворота"}))
        out.number(piInfoTurnAngle(pi));
    else if (key == L"ВУ - Сторона поворота")
        out.text(pi.isCounterClockwise ? CString(L"Влево") : CString(L"Вправо"));
    else if (key == L"ВУ - Описание")
        out.text(mtpDescriptionPI(out.band, pis, at));
    else if (key == L"ВУ - Радиус") {
        if (simple)
            out.number(curve->radius());
        else
            out.result = 0;
    } else if (key == L"ВУ - Длина")
        out.number(mtpGroupLength(plan, pi));
    else if (key == L"ВУ - Кривизна") {
        if (simple) out.number(curve->degree());
    } else if (key == L"ВУ - Тангенс")
        // From the PI to where the corner starts, its clothoids included:
        // the tangent an engineer stakes out, where "Тангенс" is the arc's.
        out.number(pi.piPoint.distanceTo(pi.startPoint));
    else if (key == L"ВУ - Длина хорды")
        out.number(pi.startPoint.distanceTo(pi.endPoint));
    else if (key == L"ВУ - Домер")
        out.number(std::fabs(2.0 * pi.piPoint.distanceTo(pi.startPoint)) -
                   std::fabs(mtpGroupLength(plan, pi)));
    else if (key == L"ВУ - Биссектриса") {
        // The bisector is R * (1 / cos(a / 2) - 1): a turn of 90 degrees and a radius of 100 give
        // 41.42. It needs the one radius a simple corner has.
        if (simple)
            out.number((1.0 / std::cos(piInfoTurnAngle(pi) / 2.0) - 1.0) * curve->radius());
        else
            out.result = 0;
    } else if (mtpIsKey(key, {L"Центр - Восток", L"Кривая - Центр - Восток"}))
        out.number(curve->centerPoint().x);
    else if (mtpIsKey(key, {L"Центр - Север", L"Кривая - Центр - Север"}))
        out.number(curve->centerPoint().y);
    else if (mtpIsKey(key, {L"Начало - Пикет", L"Кривая - Начало - Пикет",
                            L"Начало полной кривой - Пикет"}))
        out.station(element->startStation(1));
    else if (mtpIsKey(key, {L"Начало - Восток", L"Кривая - Начало - Восток",
                            L"Начало полной кривой - Восток"}))
        out.number(element->startEasting(1));
    else if (mtpIsKey(key, {L"Начало - Север", L"Кривая - Начало - Север",
                            L"Начало полной кривой - Север"}))
        out.number(element->startNorthing(1));
    else if (mtpIsKey(key, {L"Начало - Направление", L"Кривая - Начало - Направление"}))
        out.number(element->startAzimuth(1));
    else if (mtpIsKey(key, {L"Конец - Пикет", L"Кривая - Конец - Пикет",
                            L"Конец полной кривой - Пикет"}))
        out.station(element->endStation(1));
    else if (mtpIsKey(key, {L"Конец - Восток", L"Кривая - Конец - Восток",
                            L"Конец полной кривой - Восток"}))
        out.number(element->endEasting(1));
    else if (mtpIsKey(key, {L"Конец - Север", L"Кривая - Конец - Север",
                            L"Конец полной кривой - Север"}))
        out.number(element->endNorthing(1));
    else if (mtpIsKey(key, {L"Конец - Направление", L"Кривая - Конец - Направление"}))
        out.number(element->endAzimuth(1));
}

// A spiral key is the plain name or the name after "Клотоида 1 - " or
// "Клотоида 2 - ".
bool mtpSpiralKey(const CString& key, const wchar_t* name) {
    // The number in the prefix does not choose a spiral: under both, the values are those of the
    // element asked about. Which spiral is meant has been settled by the index.
    if (key == name) return true;
    const CString plain(name);
    return key == CString(L"Клотоида 1 - ") + plain || key == CString(L"Клотоида 2 - ") + plain;
}

// The chain covers a third set of names besides the two prefixes: those for the joint of two
// spirals are answered from this element's end, so they expect the first spiral of the pair.
void mtpSpiralValue(MtpBandValue& out, TqRsPlanEntity* element) {
    TqRsPlanEntitySpiral* spiral = element->asSpiral();
    const CString& key = out.key;
    const ZcGePoint2d ip = spiral->intersection();
    if (mtpSpiralKey(key, L"Длина"))
        out.number(element->length(0));
    else if (mtpSpiralKey(key, L"Угол поворота"))
        out.number(spiral->angle());
    else if (mtpSpiralKey(key, L"Смещение"))
        out.number(spiral->offset());
    else if (mtpSpiralKey(key, L"Начало - Пикет"))
        out.station(element->startStation(0));
    else if (mtpSpiralKey(key, L"Начало - Восток"))
        out.number(element->startEasting(0));
    else if (mtpSpiralKey(key, L"Начало - Север"))
        out.number(element->startNorthing(0));
    else if (mtpSpiralKey(key, L"Начала - Радиус"))
        out.number(spiral->startRadius());
    else if (mtpSpiralKey(key, L"Начала - Кривизна"))
        out.number(element->startDegree());
    else if (mtpSpiralKey(key, L"Начало - Направление"))
        out.number(element->startAzimuth(0));
    else if (mtpSpiralKey(key, L"Конец - Пикет") || key == L"Точка стыка - Пикет")
        out.station(element->endStation(0));
    else if (mtpSpiralKey(key, L"Конец - Восток") || key == L"Точка стыка - Восток")
        out.number(element->endEasting(0));
    else if (mtpSpiralKey(key, L"Конец - Север") || key == L"Точка стыка - Север")
        out.number(element->endNorthing(0));
    else if (mtpSpiralKey(key, L"Конец - Радиус") || key == L"Точка стыка - Радиус")
        out.number(spiral->endRadius());
    else if (mtpSpiralKey(key, L"Конец - Кривизна") || key == L"Точка стыка - Кривизна")
        out.number(element->endDegree());
    else if (mtpSpiralKey(key, L"Конец - Направление") || key == L"Точка стыка - Направление")
        out.number(element->endAzimuth(0));
    else if (mtpSpiralKey(key, L"ВУ - Пикет"))
        out.station(out.band->plan().stationOffset(ip).x);
    else if (mtpSpiralKey(key, L"ВУ - Восток"))
        out.number(ip.x);
    else if (mtpSpiralKey(key, L"ВУ - Север"))
        out.number(ip.y);
}

// A break is a single point, so its start stands for the whole. Its elevation keys carry no
// beginning, middle or end and are handled here, without mtpElevationKeys.
void mtpBreakValue(MtpBandValue& out, TqRsPlanEntity* element, TqDbProfile* profile1,
                   TqDbProfile* profile2) {
    TqRsPlanEntityBreak* brk = element->asBreak();
    const CString& key = out.key;
    if (key == L"Пикет")
        out.station(element->startStation(0));
    else if (key == L"Восток")
        out.number(element->startEasting(0));
    else if (key == L"Север")
        out.number(element->startNorthing(0));
    else if (key == L"Угол поворота")
        out.number(brk->angle());
    else if (key == L"Начальное направление")
        out.number(brk->startAzimuth());
    else if (key == L"Конечное направление")
        out.number(brk->endAzimuth());
    else if (key == L"Отметка - Профиль 1")
        out.number(mtpElevation(profile1, element->startStation(0)));
    else if (key == L"Отметка - Профиль 2")
        out.number(mtpElevation(profile2, element->startStation(0)));
}

}  // namespace

// The angle between the incoming and the outgoing leg, 0 for straight on and not negative; the
// side of the turn is in isCounterClockwise. From (0,0) over (100,0) to (100,100) it is 90
// degrees, given in radians.
double piInfoTurnAngle(const TqRsAlignmentPlan::PIInfo& pi) {
    const ZcGeVector2d in = pi.piPoint - pi.startPoint;
    const ZcGeVector2d out = pi.endPoint - pi.piPoint;
    if (in.length() == 0.0 || out.length() == 0.0) return 0.0;
    return in.angleTo(out);
}

// ---- Caches

int TqMtProfile::openAlignmentView(TqDbProfileView* view) {
    // The old alignment goes first, also when the view is null, so a failed open leaves the cache
    // empty and not with the alignment of another view.
    mtpRelease(g_mtpAlignmentView);
    if (!view) return 0;
    g_mtpAlignmentView = view->alignment();
    return g_mtpAlignmentView ? 1 : 0;
}

int TqMtProfile::closeAlignmentView() {
    mtpRelease(g_mtpAlignmentView);
    return 1;
}

int TqMtProfile::openAlignmentProfile(TqDbProfile* profile) {
    mtpRelease(g_mtpAlignmentProfile);
    if (!profile) return 0;
    g_mtpAlignmentProfile = profile->alignment();
    return g_mtpAlignmentProfile ? 1 : 0;
}

int TqMtProfile::openAlignmentProfile(TqDbProfile* profile, TqDbProfileView* view) {
    mtpRelease(g_mtpAlignmentProfile);
    // Caches only for a profile that has a project and a number other than the view's; a null view
    // drops the second condition. Otherwise the cache stays empty and stationToStringProfile falls
    // back to the view's alignment, which is why 1 is returned either way.
    if (profile && profile->hasProject() && (!view || profile->number() != view->number()))
        g_mtpAlignmentProfile = profile->alignment();
    return 1;
}

int TqMtProfile::closeAlignmentProfile() {
    mtpRelease(g_mtpAlignmentProfile);
    return 1;
}

int TqMtProfile::openAlignmentBandHG(TqDbAlignment* alignment) {
    // Closing the one handed back would leave the cache holding a closed
    // alignment.
    if (alignment == g_mtpAlignmentBandHG) return 1;
    mtpRelease(g_mtpAlignmentBandHG);
    // The cache takes over the opened alignment and will close it; the caller must not. Passing
    // null just empties the cache.
    g_mtpAlignmentBandHG = alignment;
    return 1;
}

int TqMtProfile::closeAlignmentBandHG() {
    mtpRelease(g_mtpAlignmentBandHG);
    return 1;
}

// Borrowed: the pointer goes dead with the next open or close of this cache and must not be closed
// by the caller. The two getters below follow the same rule.
TqDbAlignment* TqMtProfile::alignmentView() {
    return g_mtpAlignmentView;
}

TqDbAlignment* TqMtProfile::alignmentProfile() {
    return g_mtpAlignmentProfile;
}

TqDbAlignment* TqMtProfile::alignmentBandHG() {
    return g_mtpAlignmentBandHG;
}

// ---- Station texts

CString TqMtProfile::stationToStringView(double length, TqStValue* format) {
    // The style drawing takes its station features from here, so openAlignmentView has to come
    // before a view is drawn.
    return mtpStationText(length, g_mtpAlignmentView, format);
}

CString TqMtProfile::stationToStringProfile(double length, TqStValue* format) {
    return mtpStationText(
        length, g_mtpAlignmentProfile ? g_mtpAlignmentProfile : g_mtpAlignmentView, format);
}

CString TqMtProfile::stationToStringBandHG(double length, TqStValue* format) {
    return mtpStationText(length, g_mtpAlignmentBandHG, format);
}

// With no alignment cached the list is left as it was passed; drawView goes by a result above 0
// and not by the list.
int TqMtProfile::getAlignmentViewHGP(ZcArray<double>& lengths) {
    if (!g_mtpAlignmentView) return 0;
    return g_mtpAlignmentView->plan().getHorizontalGeometryPoints(lengths, nullptr, nullptr, 0);
}

TqStStationEquations* TqMtProfile::equationsAlignmentView() {
    return g_mtpAlignmentView ? g_mtpAlignmentView->workEquations() : nullptr;
}

int TqMtProfile::convertLengthToView(double&) {
    return 1;
}

int TqMtProfile::convertLengthToProfile(double&) {
    return 1;
}

// ---- The horizontal-geometry band

int TqMtProfile::getAlignmentBandHG_Break(ZcArray<double>& lengths, ZcArray<int>& turns,
                                          ZcArray<int>& indexes) {
    lengths.removeAll();
    turns.removeAll();
    indexes.removeAll();
    if (!g_mtpAlignmentBandHG) return 0;
    const TqRsAlignmentPlan& plan = g_mtpAlignmentBandHG->plan();
    // The position of a break is the length of all elements before it. With elements of 100 and 50
    // ahead of it the break is listed at 150, counted from 0 and not from the plan's start
    // station.
    double sum = 0.0;
    for (int i = 0; i < plan.count(); ++i) {
        TqRsPlanEntity* element = plan.at(i);
        if (element->type() == TqSt::kPlanEntityBreak) {
            lengths.append(sum);
            turns.append(element->asBreak()->isClockWise() ? 1 : 0);
            indexes.append(i);
        }
        sum += element->length(0);
    }
    if (!mtpConverts()) return 1;
    // Runs backward, because removing entry i shifts the ones after it, which are done already.
    // The three lists lose the same entry, so one index keeps meaning one break.
    for (int i = lengths.length() - 1; i >= 0; --i) {
        const double converted = mtpToView(lengths[i]);
        if (mtpIsNoValue(converted)) {
            mtpRemoveAt(lengths, i);
            mtpRemoveAt(turns, i);
            mtpRemoveAt(indexes, i);
        } else {
            lengths[i] = converted;
        }
    }
    return 1;
}

int TqMtProfile::getAlignmentBandHG_Elements(ZcArray<int>& kinds, ZcArray<double>& starts,
                                             ZcArray<double>& ends, ZcArray<int>& indexes) {
    kinds.removeAll();
    starts.removeAll();
    ends.removeAll();
    indexes.removeAll();
    if (!g_mtpAlignmentBandHG) return 0;
    const TqRsAlignmentPlan& plan = g_mtpAlignmentBandHG->plan();
    double sum = 0.0;
    for (int i = 0; i < plan.count(); ++i) {
        TqRsPlanEntity* element = plan.at(i);
        // Each element begins where the one before ended: lengths 100 and 50 give 0 to 100 and 100
        // to 150.
        const double length = element->length(1);
        kinds.append(mtpElementKind(element));
        starts.append(sum);
        ends.append(sum + length);
        indexes.append(i);
        sum += length;
    }
    if (!mtpConverts()) return 1;
    for (int i = kinds.length() - 1; i >= 0; --i) {
        TqRsPlanEntity* element = plan.at(indexes[i]);
        // An element may reach past both ends of the view's alignment, so spans without a
        // projecting end are allowed and the element's end points are passed to judge them.
        if (!mtpConvertSpan(starts[i], ends[i], true, element->startPoint(1),
                            element->endPoint(1))) {
            mtpRemoveAt(kinds, i);
            mtpRemoveAt(starts, i);
            mtpRemoveAt(ends, i);
            mtpRemoveAt(indexes, i);
        }
    }
    return 1;
}

int TqMtProfile::getAlignmentBandHG_PI_Data(ZcArray<TqRsAlignmentPlan::PIInfo>& pis,
                                            ZcArray<int>& sides, ZcArray<int>& numbers,
                                            ZcArray<CString>& descriptions, ZcArray<int>& curves,
                                            ZcArray<int>& spiralsIn, ZcArray<int>& spiralsOut) {
    // The seven lists are parallel: entry j in each belongs to PI j. They are emptied before the
    // first return, so a caller with no band does not read old data.
    pis.removeAll();
    sides.removeAll();
    numbers.removeAll();
    descriptions.removeAll();
    curves.removeAll();
    spiralsIn.removeAll();
    spiralsOut.removeAll();
    if (!g_mtpAlignmentBandHG) return 0;
    const TqRsAlignmentPlan& plan = g_mtpAlignmentBandHG->plan();
    if (!plan.getTangentIntersectionPoints(pis, 1, 0, 0)) return 0;
    for (int j = 0; j < pis.length(); ++j) {
        const TqRsAlignmentPlan::PIInfo& pi = pis[j];
        sides.append(pi.isCounterClockwise ? 10 : 11);
        // Counts on from the alignment's first number: a start number of 5 gives 5, 6 and 7. The
        // numbers are fixed before the conversion below drops entries, so if the first PI goes, 6
        // and 7 remain.
        numbers.append(j + g_mtpAlignmentBandHG->startNumberPI());
        descriptions.append(mtpDescriptionPI(g_mtpAlignmentBandHG, pis, j));
        // -1 stands for a part the corner does not have; other values are indexes in the plan.
        int curve = -1;
        int in = -1;
        int out = -1;
        const int first = pi.startIndex;
        const int last = pi.endIndex;
        if (pi.type == 1) {
            curve = first;
        } else if (pi.type == 2) {
            in = first;
            out = last;
        } else if (pi.type == 3 && last - first == 2) {
            in = first;
            curve = first + 1;
            out = last;
        } else if (pi.type == 3 && last - first == 1 && first >= 0 && first < plan.count()) {
            // A group of two lacks one spiral, and the type of its first element tells which. The
            // bounds are tested before it is fetched.
            if (plan.at(first)->asCurve()) {
                curve = first;
                out = last;
            } else if (plan.at(first)->asSpiral()) {
                in = first;
                curve = last;
            }
        }
        curves.append(curve);
        spiralsIn.append(in);
        spiralsOut.append(out);
    }
    if (!mtpConverts()) return 1;
    for (int j = pis.length() - 1; j >= 0; --j) {
        // Here a PI is one point, so there is nothing to clamp: it is moved to its place on the
        // view's alignment or dropped from all seven lists.
        const double converted = mtpToView(pis[j].planStation);
        if (mtpIsNoValue(converted)) {
            mtpRemoveAt(pis, j);
            mtpRemoveAt(sides, j);
            mtpRemoveAt(numbers, j);
            mtpRemoveAt(descriptions, j);
            mtpRemoveAt(curves, j);
            mtpRemoveAt(spiralsIn, j);
            mtpRemoveAt(spiralsOut, j);
        } else {
            pis[j].planStation = converted;
        }
    }
    return 1;
}

int TqMtProfile::getAlignmentBandHG_PI_Array(
    ZcArray<TqRsAlignmentPlan::PIInfo>& pis, ZcArray<int>& kinds, ZcArray<double>& starts,
    ZcArray<double>& ends, ZcArray<int>& indexes, ZcArray<double>& spiralInStarts,
    ZcArray<double>& spiralInEnds, ZcArray<double>& curveStarts, ZcArray<double>& curveEnds,
    ZcArray<double>& spiralOutStarts, ZcArray<double>& spiralOutEnds) {
    // Its callers cache the band's alignment first; without one there is
    // nothing to list.
    pis.removeAll();
    if (!g_mtpAlignmentBandHG) return 0;
    const TqRsAlignmentPlan& plan = g_mtpAlignmentBandHG->plan();
    const int result = plan.getTangentIntersectionPoints(pis, 1, 1, 0);
    // Only pis is emptied above; the other lists are appended to. The conversion at the end stops
    // at this position and leaves entries that were there before the call alone.
    const int firstNew = kinds.length();
    for (int i = 0; i < pis.length(); ++i) {
        const TqRsAlignmentPlan::PIInfo& pi = pis[i];
        // Skips the record but leaves it in pis, so positions in pis stay as the plan gave them.
        if (pi.startIndex < 0 || pi.endIndex >= plan.count() || pi.endIndex < pi.startIndex)
            continue;
        TqRsPlanEntity* first = plan.at(pi.startIndex);
        TqRsPlanEntity* last = plan.at(pi.endIndex);
        // Pairs of start and end: 0 and 1 the entry spiral, 2 and 3 the curve, 4 and 5 the exit
        // spiral. What is not set stays marked as no value.
        double parts[6] = {kMtpNoValue, kMtpNoValue, kMtpNoValue,
                           kMtpNoValue, kMtpNoValue, kMtpNoValue};
        int code = 0;
        if (pi.type == 3) {
            // The group's curve: its first element, or the one after an
            // entry spiral.
            TqRsPlanEntity* curve =
                first->asCurve()
                    ? first
                    : (pi.startIndex + 1 <= pi.endIndex ? plan.at(pi.startIndex + 1) : nullptr);
            if (!curve || !curve->asCurve()) continue;
            const bool right = first->asSpiral() ? first->asSpiral()->isClockWise() != 0
                                                 : first->asCurve()->isClockWise() != 0;
            code = right ? kGroupSpiralCurveRight : kGroupSpiralCurveLeft;
            if (first->asSpiral()) {
                parts[0] = first->startStation(1);
                parts[1] = first->endStation(1);
            } else {
                // A missing spiral becomes a span of no length at the edge of the curve. A curve
                // from 200 to 260 with an exit spiral only, up to 300, gives 200, 200, 200, 260,
                // 260, 300.
                parts[0] = parts[1] = curve->startStation(1);
            }
            parts[2] = curve->startStation(1);
            parts[3] = curve->endStation(1);
            if (last->asSpiral() && last != first) {
                parts[4] = last->startStation(1);
                parts[5] = last->endStation(1);
            } else {
                parts[4] = parts[5] = curve->endStation(1);
            }
        } else if (pi.type == 2) {
            if (!first->asSpiral() || !last->asSpiral()) continue;
            code = first->asSpiral()->isClockWise() ? kGroupSpiralsRight : kGroupSpiralsLeft;
            parts[0] = first->startStation(1);
            parts[1] = first->endStation(1);
            parts[4] = last->startStation(1);
            parts[5] = last->endStation(1);
        } else if (pi.type == 4) {
            // For a compound group only the outer start and end are given; all six parts stay
            // marked.
            code = kGroupCompound;
        } else {
            // A corner with a single circular curve lands here and is not listed.
            continue;
        }
        // Reached only when no test above skipped the record, so the ten lists grow together.
        kinds.append(code);
        starts.append(first->startStation(1));
        ends.append(last->endStation(1));
        // A position in pis, unlike in getAlignmentBandHG_Elements, where the index is one in the
        // plan.
        indexes.append(i);
        spiralInStarts.append(parts[0]);
        spiralInEnds.append(parts[1]);
        curveStarts.append(parts[2]);
        curveEnds.append(parts[3]);
        spiralOutStarts.append(parts[4]);
        spiralOutEnds.append(parts[5]);
    }
    if (!mtpConverts()) return result;
    for (int k = kinds.length() - 1; k >= firstNew; --k) {
        ZcArray<double>* partLists[] = {&spiralInStarts, &spiralInEnds,    &curveStarts,
                                        &curveEnds,      &spiralOutStarts, &spiralOutEnds};
        // The parts are converted one by one and not clamped: one that does not project becomes
        // -1e20 even if the group as a whole is kept.
        for (ZcArray<double>* list : partLists) (*list)[k] = mtpToView((*list)[k]);
        // No points are given, so a group with neither end on the view's alignment is dropped. pis
        // itself is not shortened, or the stored indexes would point at the wrong records.
        if (!mtpConvertSpan(starts[k], ends[k], false, ZcGePoint2d(), ZcGePoint2d())) {
            mtpRemoveAt(kinds, k);
            mtpRemoveAt(starts, k);
            mtpRemoveAt(ends, k);
            mtpRemoveAt(indexes, k);
            for (ZcArray<double>* list : partLists) mtpRemoveAt(*list, k);
        }
    }
    return result;
}

int TqMtProfile::getAlignmentBandHG_PI_Value(const TqRsAlignmentPlan::PIInfo& pi,
                                             const CString& key, COleVariant& value,
                                             TqStValue* format) {
    if (!g_mtpAlignmentBandHG) return 0;
    const TqRsAlignmentPlan& plan = g_mtpAlignmentBandHG->plan();
    const bool hasGroup =
        pi.startIndex >= 0 && pi.endIndex < plan.count() && pi.startIndex <= pi.endIndex;
    const double radius = mtpGroupRadius(plan, pi);
    const bool noRadius = mtpIsNoValue(radius);
    TqRsPlanEntity* first = hasGroup ? plan.at(pi.startIndex) : nullptr;
    TqRsPlanEntity* last = hasGroup ? plan.at(pi.endIndex) : nullptr;
    const double length = mtpGroupLength(plan, pi);
    const double tangentIn = pi.startPoint.distanceTo(pi.piPoint);
    const bool endKey = key == L"Начало - Восток" || key == L"Начало - Север" ||
                        key == L"Начало - Пикет" || key == L"Начало - Направление" ||
                        key == L"Конец - Восток" || key == L"Конец - Север" ||
                        key == L"Конец - Пикет" || key == L"Конец - Направление";
    // first and last are null without a group, and the branches for these keys dereference them;
    // this test has to stay ahead of the chain.
    if (endKey && !hasGroup) return 0;
    if (key == L"ВУ - Радиус") {
        if (noRadius) return 0;
        value = COleVariant(radius);
    } else if (key == L"Начало - Восток") {
        value = COleVariant(first->startPoint(1).x);
    } else if (key == L"Начало - Север") {
        value = COleVariant(first->startPoint(1).y);
    } else if (key == L"Начало - Пикет") {
        value = COleVariant(mtpStationText(first->startStation(1), g_mtpAlignmentBandHG, format));
    } else if (key == L"Начало - Направление") {
        value = COleVariant(first->startAzimuth(1));
    } else if (key == L"Конец - Восток") {
        value = COleVariant(last->endPoint(1).x);
    } else if (key == L"Конец - Север") {
        value = COleVariant(last->endPoint(1).y);
    } else if (key == L"Конец - Пикет") {
        value = COleVariant(mtpStationText(last->endStation(0), g_mtpAlignmentBandHG, format));
    } else if (key == L"Конец - Направление") {
        value = COleVariant(last->endAzimuth(1));
    } else if (key == L"ВУ - Длина") {
        value = COleVariant(length);
    } else if (key == L"ВУ - Входной тангенс") {
        value = COleVariant(tangentIn);
    } else if (key == L"ВУ - Выходной тангенс") {
        value = COleVariant(pi.endPoint.distanceTo(pi.piPoint));
    } else if (key == L"ВУ - Длина хорды") {
        value = COleVariant(pi.startPoint.distanceTo(pi.endPoint));
    } else if (key == L"ВУ - Домер") {
        // Twice the tangent less the length along the group: 50 and 95 give 5. The incoming
        // tangent stands for both.
        value = COleVariant(2.0 * std::fabs(tangentIn) - std::fabs(length));
    } else if (key == L"ВУ - Кривизна") {
        if (noRadius) return 0;
        value = COleVariant(1.0 / radius);
    } else if (key == L"ВУ - Биссектриса") {
        if (noRadius) return 0;
        value = COleVariant((1.0 / std::cos(piInfoTurnAngle(pi) / 2.0) - 1.0) * radius);
    }
    return 1;
}

int TqMtProfile::getAlignmentBandHG_Value(int index, const CString& key,
                                          const ZcArray<TqRsAlignmentPlan::PIInfo>& pis,
                                          COleVariant& value, TqStValue* format,
                                          TqDbProfile* profile1, TqDbProfile* profile2) {
    if (!g_mtpAlignmentBandHG) return 0;
    const TqRsAlignmentPlan& plan = g_mtpAlignmentBandHG->plan();
    // An index outside the plan counts as answered with the value untouched, whereas a missing
    // band gives 0.
    if (index < 0 || index >= plan.count()) return 1;
    TqRsPlanEntity* element = plan.at(index);
    MtpBandValue out{key, value, format, g_mtpAlignmentBandHG};
    switch (element->type()) {
        case TqSt::kPlanEntityTangent:
            if (!mtpElevationKeys(out, element, profile1, profile2)) mtpTangentValue(out, element);
            break;
        case TqSt::kPlanEntityCurve:
            if (!mtpElevationKeys(out, element, profile1, profile2))
                mtpCurveValue(out, element, index, pis);
            break;
        case TqSt::kPlanEntitySpiral:
            if (!mtpElevationKeys(out, element, profile1, profile2)) mtpSpiralValue(out, element);
            break;
        case TqSt::kPlanEntityBreak:
            mtpBreakValue(out, element, profile1, profile2);
            break;
        default:
            break;
    }
    return out.result;
}

// ---- Fillets at a PVI

int TqMtProfile::fillet_PVI_circular_radius(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                            const ZcGePoint2d& p3, double radius,
                                            ZcGeCircArc2d& arc, int* code) {
    // Each of the five fillet calls passes its points, the arc and the code on unchanged and
    // differs only in what fixes the arc: a radius, a length, a start point, an end point or a
    // point on it. The return value and the code are those of TqGeFillet.
    return TqGeFillet::math_fillet_TT_arc_radius(p1, p2, p3, radius, arc, code);
}

int TqMtProfile::fillet_PVI_circular_length(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                            const ZcGePoint2d& p3, double length,
                                            ZcGeCircArc2d& arc, int* code) {
    return TqGeFillet::math_fillet_TT_arc_length(p1, p2, p3, length, arc, code);
}

int TqMtProfile::fillet_PVI_circular_start_point(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                 const ZcGePoint2d& p3, const ZcGePoint2d& start,
                                                 ZcGeCircArc2d& arc, int* code) {
    return TqGeFillet::math_fillet_TT_arc_point_start(p1, p2, p3, start, arc, code);
}

int TqMtProfile::fillet_PVI_circular_end_point(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                               const ZcGePoint2d& p3, const ZcGePoint2d& end,
                                               ZcGeCircArc2d& arc, int* code) {
    return TqGeFillet::math_fillet_TT_arc_point_end(p1, p2, p3, end, arc, code);
}

int TqMtProfile::fillet_PVI_circular_through_point(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                   const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                                   ZcGeCircArc2d& arc, int* code) {
    return TqGeFillet::math_fillet_TT_arc_point_on(p1, p2, p3, point, arc, code);
}

int TqMtProfile::fillet_PVI_asymmetrical(const ZcGePoint2d&, const ZcGePoint2d&, const ZcGePoint2d&,
                                         double, double, ZcGeCircArc2d&, ZcGeCircArc2d&, int*) {
    return 0;
}

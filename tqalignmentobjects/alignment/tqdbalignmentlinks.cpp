// What other modules reach through an alignment: the sections container
// with its sample lines and groups, and the lengths at which stations fall.
#include <cmath>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqutilities/tqutmessages.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// A step of no length would never end: stations then fall every 5 m.
constexpr double kAlignmentDefaultStationStep = 5.0;
constexpr UINT kAlignmentOutdatedFlags = 48;

}  // namespace

// Returns null if the object cannot be opened. Otherwise it comes back open in the given mode, and
// the caller has to close it.
TqDbStyleEntity* TqDbAlignment::sections(ZcDb::OpenMode mode) const {
    TqDbStyleEntity* container = nullptr;
    if (zcdbOpenObject(container, m_sectionsId, mode) != Zcad::eOk) return nullptr;
    return container;
}

// The assignment replaces whatever the caller's array held.
void TqDbAlignment::lineGetObjectIdArray(ZcDbObjectIdArray& ids) const {
    ids = sectionChildren(TqAg::kObjectSampleLine);
}

void TqDbAlignment::groupGetObjectIdArray(ZcDbObjectIdArray& ids) const {
    ids = sectionChildren(TqAg::kObjectSampleGroup);
}

// Shows a message and reports no lines, so a loop bounded by this count never runs.
int TqDbAlignment::lineCount() const {
    tqutMessage(L"Функция устарела и требует переработки!", kAlignmentOutdatedFlags);
    return 0;
}

ZcDbObjectId TqDbAlignment::lineAt(int) const {
    tqutMessage(L"Функция устарела и требует переработки!", kAlignmentOutdatedFlags);
    return ZcDbObjectId::kNull;
}

// The equations come from the station alignment if one is used, otherwise from this alignment.
// Where a station index is set for that source, it is used and first and digits are ignored;
// otherwise digits picks the set of equations.
bool TqDbAlignment::getStationLength(ZcArray<double>& lengths, int first, int second, double step,
                                     TqSt::StationDelimiterDigitType digits) {
    if (std::fabs(step) <= ZcGeContext::gTol.equalPoint()) {
        step = kAlignmentDefaultStationStep;
        second = 0;
    }
    bool done = false;
    if (!m_useStationAlignment && m_useStationIndex)
        done = equations().getStationLength(lengths, m_stationIndex, second, step);
    else if (m_useStationAlignment && m_stationAlignmentUseStationIndex)
        done = m_stationAlignmentEquations.getStationLength(lengths, m_stationAlignmentStationIndex,
                                                            second, step);
    else
        done = (m_useStationAlignment ? m_stationAlignmentEquations : equations())
                   .at(digits)
                   .getStationLength(lengths, first, second, step);
    // These lengths were measured on the station alignment and are converted to this one. The sign
    // is taken off before the conversion and put back after, so -12 becomes minus the converted
    // 12.
    if (m_useStationAlignment)
        for (double& v : lengths)
            v = v >= 0 ? convertLength(v, false) : -convertLength(std::fabs(v), false);
    return done;
}

// Finds neighbouring stations whose spacing differs between this alignment and the station
// alignment. For lengths 100 and 105 that map to 200 and 205.3, the difference is 0.3, so a
// tolerance of 0.1 reports the pair with spacing 5.3. Results are appended to the arrays, and true
// is returned even if no pair is found.
bool TqDbAlignment::getIrregularStation(ZcArray<double>& starts, ZcArray<double>& ends,
                                        ZcArray<double>& spacings, double tolerance) {
    if (!m_useStationAlignment) return false;
    ZcArray<double> lengths;
    if (!getStationLength(lengths, 0, 0, kAlignmentDefaultStationStep, TqSt::kStationDigits2))
        return false;
    auto unset = [](double v) { return v <= -1e19; };
    // Unset entries are trimmed at both ends; if all are unset, first passes last and the loop
    // below does not run.
    int first = 0, last = lengths.length() - 1;
    while (first <= last && unset(lengths[first])) ++first;
    while (last >= first && unset(lengths[last])) --last;
    // A length of this alignment mapped back onto the station alignment.
    auto onStations = [this, &unset](double length) {
        const ZcGePoint2d point = m_plan.pointLocation(length, 0.0);
        if (unset(point.x) && unset(point.y)) return -1e20;
        return m_stationAlignmentPlan.stationOffset(point).x;
    };
    for (int i = first; i < last; ++i) {
        const double a = lengths[i], b = lengths[i + 1];
        if (unset(a) || unset(b)) continue;
        const double ma = onStations(a), mb = onStations(b);
        // When either point cannot be mapped, the spacing is -1e20. The difference is then huge,
        // so the pair is reported with that marker as its spacing.
        const double d = unset(ma) || unset(mb) ? -1e20 : std::fabs(mb - ma);
        if (std::fabs((b - a) - d) < tolerance) continue;
        starts.append(a);
        ends.append(b);
        spacings.append(d);
    }
    return true;
}

// The full form of the profile-data band: one label, drawn through one of
// the style's layouts, at each point of each row its components switch on,
// and the distances between consecutive division points.
#include <algorithm>
#include <cmath>

#include "../internal/tqpfbandprofiledrawing.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqprofileobjects/tqrsprofilestationdatavalue.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsstyleselector.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Marks a missing station or elevation and is compared exactly, so it must equal what
// convertLength and getProfileDataAtStation leave. It also stands in for the plan's ends when
// there is no alignment, where no real station matches it.
constexpr double kBpfNoValue = -1e20;
// Segments drawn shorter than this are not labelled.
constexpr double kBpfShortestSegment = 0.001;

// The tolerance is absolute and inclusive: two values exactly one tolerance apart count as the
// same.
bool bpfSame(double a, double b, const ZcGeTol& tol) {
    return std::fabs(a - b) <= tol.equalPoint();
}

void bpfAppendAll(ZcArray<double>& to, const ZcArray<double>& from) {
    for (int i = 0; i < from.length(); ++i) to.append(from[i]);
}

// A superimposed profile gets no PVI, curve-point or extreme labels and gives no division points,
// yet still takes part in crossings. A null profile answers false, so callers test the pointer as
// well.
bool bpfSuperimposed(const TqDbProfile* profile) {
    return profile && profile->profileType() == TqPf::kProfileSuperimposed;
}

// Clears the drawing context's borrowed profiles when the drawing ends, so
// that a later callback never reaches a closed profile.
struct BpfContextGuard {
    // Runs on every way out of drawBandFull once the guard is built, including the early return
    // when distances are off. Only the pointers and the PVI index are reset; the plain numbers
    // hold the last label's values until the next drawing.
    ~BpfContextGuard() {
        auto& d = TqDbProfileViewBandStyleProfile::layout_data;
        d.profile1 = nullptr;
        d.profile2 = nullptr;
        d.pviProfile = nullptr;
        d.pviIndex = -1;
    }
};

}  // namespace

// ---- What both forms share

namespace TqPfBand {

// The elevation passed is a dummy, because only the X of the result is used.
double Strip::x(double station) const {
    return view->transToAcad(station, 0.0, false).x;
}

bool Strip::valid(double station) const {
    return view->isStationValid(station);
}

bool Strip::inRange(double station) const {
    return TqDbProfileViewBandStyle::inRange(station, start, end) != 0;
}

// Gives the drawing X of both ends with the left one first. On a reversed view the larger station
// lies to the left, so the two are swapped; otherwise a label's start and end anchors would change
// sides.
void Strip::ends(double from, double to, double& left, double& right) const {
    left = x(from);
    right = x(to);
    if (view->isGraphReversed()) std::swap(left, right);
}

// Yields one unit of the last digit: precision 4 gives 10 / 10^5 = 0.0001, and precision 0 gives
// 1. Clamping to 0..12 keeps a stored precision outside that range from producing a meaningless
// tolerance.
ZcGeTol tolerance(int precision, double& value) {
    const int digits = std::clamp(precision, 0, 12);
    value = 10.0 / std::pow(10.0, digits + 1);
    ZcGeTol tol;
    tol.setEqualPoint(value);
    return tol;
}

// Starts with one plain run of increasing stations from 0 to the end station, then replaces it
// whole by the alignment's working equations if it has them.
void buildEquations(TqStStationEquations& equations, double endStation, TqDbAlignment* alignment) {
    equations.set(0.0, TqSt::kStationIncreasing, endStation, 0);
    if (alignment && alignment->workEquations()) equations = *alignment->workEquations();
}

// Fills the list with station marks and, on request, intermediate points between them. Callers
// tell the two apart by sign: a negative entry is an intermediate point at its absolute value. The
// equation is used only when there is no alignment.
void stationList(TqDbAlignment* alignment, TqStStationEquation& equation, bool withPoints,
                 double step, ZcArray<double>& list) {
    list.removeAll();
    // A zero step cannot place points, so points are switched off and 5.0 merely serves as a valid
    // step.
    if (step == 0.0) {
        step = 5.0;
        withPoints = false;
    }
    if (alignment)
        alignment->getStationLength(list, 0, withPoints ? 1 : 0, step, TqSt::kStationDigits2);
    else
        equation.getStationLength(list, 0, withPoints ? 1 : 0, step);
}

// Finds the number of the mark at a length, choosing the numbering in a fixed order: the
// alignment's own station index, then the station alignment's index, then the plain equation. A
// false result means that the length has no number, and the caller must not use it.
bool stationNumber(TqDbAlignment* alignment, const TqStStationEquation& equation, double length,
                   bool convert, int& number) {
    double plus = 0.0;
    if (!alignment) return equation.externalStation(length, number, plus, ZcGeContext::gTol);
    double w = length;
    // With a station alignment the numbers belong to that other axis, so the length is carried
    // over to it first. A length with no counterpart there gives up before number is written.
    if (convert && alignment->useStationAlignment()) {
        w = alignment->convertLength(length, true);
        if (w == kBpfNoValue) return false;
    }
    if (!alignment->useStationAlignment() && alignment->useStationIndex())
        return alignment->equations().externalStation(w, number, plus, alignment->stationIndex(),
                                                      ZcGeContext::gTol);
    if (alignment->useStationAlignment() && alignment->stationAlignmentUseStationIndex())
        return alignment->stationAlignmentEquations().externalStation(
            w, number, plus, alignment->stationAlignmentStationIndex(), ZcGeContext::gTol);
    return equation.externalStation(w, number, plus, ZcGeContext::gTol);
}

// Appends to the list without clearing, sorting or thinning it, so the result follows the order of
// the names and their rows. A name the profile does not hold is passed over.
void stationDataStations(TqDbProfile* profile, const ZcArray<CString>* names,
                         ZcArray<double>& stations) {
    if (!profile || !names) return;
    for (int n = 0; n < names->length(); ++n) {
        TqRsProfileStationData* data = profile->stationDataSet().at((*names)[n]);
        if (!data) continue;
        for (int i = 0; i < data->count(); ++i) {
            TqRsProfileStationDataValue* value = data->at(i);
            if (!value || !value->visibility()) continue;
            // A range contributes both its ends, so one row can give two stations.
            if (data->isValueRange()) {
                stations.append(value->startStation());
                stations.append(value->endStation());
                continue;
            }
            // A row tied to a PVI stands where that PVI stands now.
            const int pvi = value->stationPVI();
            TqRsProfilePVI* at =
                pvi >= 0 && pvi < profile->pviCount() ? profile->pviAt(pvi) : nullptr;
            // An index outside the profile's present PVIs falls back to the station stored in the
            // row.
            stations.append(at ? at->station() : value->station());
        }
    }
}

// Appends to both lists in step, so an elevation has the same index as its station provided that
// the lists started at equal lengths.
void crossings(TqDbProfile* profile1, TqDbProfile* profile2, ZcArray<double>& stations,
               ZcArray<double>* elevations) {
    if (!profile1 || !profile2) return;
    ZcGePoint2dArray points;
    if (!profile1->intersectWithOtherProfile(profile2, points)) return;
    for (int i = 0; i < points.length(); ++i) {
        stations.append(points[i].x);
        if (elevations) elevations->append(points[i].y);
    }
}

// Needs sorted points with the gap's edges among them. With points 0, 100, 120, 140, 150 and a gap
// from 100 to 150, i is 1 and k is 4, so 140 and 120 go and 100 and 150 become neighbours.
void dropInsideEquations(ZcArray<double>& points, const TqStStationEquation& equation) {
    for (int e = 0; e < equation.count(); ++e) {
        const TqStStationEquation::Value v = equation.at(e);
        int i = -1, k = -1;
        for (int m = 0; m < points.length(); ++m) {
            // The edges are matched exactly, not by tolerance; a gap with an edge missing from the
            // points is left alone.
            if (i < 0 && points[m] == v.startLength) i = m;
            if (k < 0 && points[m] == v.endLength) k = m;
        }
        if (i < 0 || k < 0 || k == i + 1) continue;
        // Only a gap that runs forward has points inside it.
        for (int m = k - 1; m > i; --m) points.removeAt(m);
    }
}

// Exact equality works because the caller adds the gap edges to the points from these same values.
// It recognises the gap itself, not a part of it.
bool isEquationGap(const TqStStationEquation& equation, double from, double to) {
    for (int e = 0; e < equation.count(); ++e) {
        const TqStStationEquation::Value v = equation.at(e);
        if (v.startLength == from && v.endLength == to) return true;
    }
    return false;
}

// True for any stretch lying wholly within one gap, edges included, whereas isEquationGap wants
// the whole gap.
bool insideEquation(const TqStStationEquation& equation, double from, double to) {
    for (int e = 0; e < equation.count(); ++e) {
        const TqStStationEquation::Value v = equation.at(e);
        if (v.startLength <= from && v.endLength >= to) return true;
    }
    return false;
}

// Needs values in ascending order. The search starts one tolerance below the value, so an entry
// slightly smaller still matches: looking for 100 with tolerance 0.0001 finds the first entry not
// below 99.9999, which is then checked from above. Returns -1 when nothing is close enough.
int findSorted(const ZcArray<double>& values, double value, const ZcGeTol& tol) {
    const double* first = values.begin();
    const double* last = first + values.length();
    const double* at = std::lower_bound(first, last, value - tol.equalPoint());
    return at != last && bpfSame(*at, value, tol) ? static_cast<int>(at - first) : -1;
}

void sortUnique(ZcArray<double>& values, const ZcGeTol& tol) {
    std::stable_sort(values.begin(), values.end());
    ZcArray<double> kept(0, values.length());
    // Compares with the last value kept, not with the previous one, so a chain of close values
    // does not collapse into one. With tolerance 1, the values 0, 0.8, 1.6 leave 0 and 1.6.
    for (int i = 0; i < values.length(); ++i)
        if (kept.isEmpty() || !bpfSame(values[i], kept.last(), tol)) kept.append(values[i]);
    values = kept;
}

}  // namespace TqPfBand

// ---- The full form

int TqDbProfileViewBandStyleProfile::drawBand(ZcGiWorldDraw* draw, double bottom,
                                              TqDbProfileView* view, TqDbProfile* profile1,
                                              TqDbProfile* profile2, double start, double end,
                                              double weeding, TqRsStyleSelector* selector,
                                              const ZcArray<CString>* stationDataNames) {
    assertReadEnabled();
    // The compact form takes neither the weeding value nor the style selector; both serve the full
    // form only.
    if (m_settings.useProjectGraphic)
        return drawBandProj(draw, bottom, view, profile1, profile2, start, end);
    return drawBandFull(draw, bottom, view, profile1, profile2, start, end, weeding, selector,
                        stationDataNames);
}

int TqDbProfileViewBandStyleProfile::drawBandFull(ZcGiWorldDraw* draw, double bottom,
                                                  TqDbProfileView* view, TqDbProfile* profile1,
                                                  TqDbProfile* profile2, double start, double end,
                                                  double weeding, TqRsStyleSelector* selector,
                                                  const ZcArray<CString>* stationDataNames) {
    assertReadEnabled();
    // Leaves before the guard exists and before layout_data is written, so a refused call changes
    // no drawing context.
    if (!draw || !view || !isView2D(draw)) return 0;
    const Settings& s = m_settings;
    const bool super1 = bpfSuperimposed(profile1);
    const bool super2 = bpfSuperimposed(profile2);
    const bool own1 = profile1 && !super1;
    const bool own2 = profile2 && !super2;
    const TqPfBand::Strip strip{view, start, end};
    // Built before the profile pointers are stored, so that every later return clears them.
    const BpfContextGuard guard;
    LayoutData& d = layout_data;
    double tolValue = 0.0;
    const ZcGeTol tol = TqPfBand::tolerance(s.precision, tolValue);
    d.tolerance = tolValue;
    d.profile1 = profile1;
    d.profile2 = profile2;
    d.bandTopY = bottom + height();
    d.bandBottomY = bottom;
    const auto shows = [&](TqRsDisplayStyle* component) {
        return component && component->visibleForDraw(view);
    };
    // Prepares the context for a label at a single station: the segment has no width, so the
    // start, middle and end anchors share one X.
    const auto at = [&](double station) {
        d.station = d.startStation = d.endStation = station;
        d.segmentStartX = d.segmentEndX = strip.x(station);
    };
    // Moves the anchor by profile 1's elevation read as a distance along the stations. At station
    // 100 with elevation 2.5 the label stands at the X of 102.5 but still reports station 100. It
    // has to follow at, which would overwrite the shift, and leaves the anchor alone when the
    // profile has no elevation there.
    const auto shift = [&](bool on, double station) {
        if (!on || !profile1) return;
        double elevation = kBpfNoValue, grade = 0.0;
        if (!profile1->getProfileDataAtStation(station, elevation, grade, nullptr)) return;
        if (elevation == kBpfNoValue) return;
        d.segmentStartX = d.segmentEndX = strip.x(station + elevation);
    };
    const auto label = [&](TqRsLabelLayout& layout) { layout.drawLayout(draw, view); };
    // A segment's layout, or the same layout of the style the selector
    // names for the drawn length (nothing when that style does not open).
    const auto segment = [&](int place, double drawnLength) {
        ZcDbObjectId id;
        if (selector && selector->useSelector() && selector->getStyleId(drawnLength, id)) {
            // The other style's layout reads the same static layout_data, so the context set for
            // this style serves it unchanged.
            ZcDbObjectPointer<TqDbProfileViewBandStyleProfile> other(id, ZcDb::kForRead);
            if (other.openStatus() == Zcad::eOk) other->m_layouts[place].drawLayout(draw, view);
            return;
        }
        m_layouts[place].drawLayout(draw, view);
    };

    TqDbAlignment* alignment = TqMtProfile::alignmentView();
    TqStStationEquations equations;
    TqPfBand::buildEquations(equations, view->endStation(), alignment);
    // A reference into the local equations, which therefore has to outlive everything drawn below.
    TqStStationEquation& equation = equations[TqSt::kStationDigits2];
    ZcArray<double> list;
    TqPfBand::stationList(alignment, equation, s.pointInterval != 0.0, s.pointInterval, list);

    // Start and end points.
    const double viewStart = view->startStation();
    const double viewEnd = view->endStation();
    if (shows(displayStartPoint()) && strip.inRange(viewStart)) {
        at(viewStart);
        shift(s.stationShift, viewStart);
        label(m_layouts[0]);
    }
    if (shows(displayEndPoint()) && strip.inRange(viewEnd)) {
        at(viewEnd);
        shift(s.stationShift, viewEnd);
        label(m_layouts[6]);
    }
    // Marks at the view's ends go whether or not the start and end labels are shown. The absolute
    // value is taken because intermediate points are negative, and the loop runs backwards so that
    // removals do not shift entries still to be visited.
    for (int i = list.length() - 1; i >= 0; --i)
        if (bpfSame(std::fabs(list[i]), viewStart, ZcGeContext::gTol) ||
            bpfSame(std::fabs(list[i]), viewEnd, ZcGeContext::gTol))
            list.removeAt(i);

    // Kilometres, stations and intermediate points.
    if (shows(displayKilometre()) || shows(displayStation()) || shows(displayPoint())) {
        const double planStart = alignment ? alignment->plan().startStation() : kBpfNoValue;
        const double planEnd = alignment ? alignment->plan().endStation() : kBpfNoValue;
        for (int i = 0; i < list.length(); ++i) {
            const double v = list[i];
            const double a = std::fabs(v);
            if (!strip.shown(a) || bpfSame(a, planStart, ZcGeContext::gTol) ||
                bpfSame(a, planEnd, ZcGeContext::gTol))
                continue;
            at(a);
            // An entry of -150 is an intermediate point at station 150. It gets no number and
            // never counts as a kilometre or station mark.
            if (v < 0.0) {
                if (shows(displayPoint())) label(m_layouts[3]);
                continue;
            }
            int number = 0;
            if (alignment && alignment->useStationAlignment() &&
                alignment->convertLength(v, true) == kBpfNoValue)
                continue;
            const bool numbered = TqPfBand::stationNumber(alignment, equation, v, true, number);
            // A ratio that is not positive (a stored 0) marks no kilometres.
            if (numbered && s.kilometreRatio > 0 && number % s.kilometreRatio == 0) {
                // With a ratio of 10, mark 30 becomes kilometre 3, while mark 31 goes on to the
                // station label.
                d.kilometreNumber = number / s.kilometreRatio;
                if (shows(displayKilometre())) {
                    shift(s.kilometreShift, a);
                    label(m_layouts[1]);
                }
                // A kilometre mark never falls back to a station label, even when the kilometre
                // row is hidden.
                continue;
            }
            if (shows(displayStation())) {
                shift(s.stationShift, a);
                label(m_layouts[2]);
            }
        }
    }

    // Cut and irregular stations.
    if (shows(displayEquation()) || shows(displayIrregular())) {
        // Three parallel lists: segment start, segment end and length on the main axis, which is 0
        // for cuts.
        ZcArray<double> starts, ends, mains;
        if (shows(displayEquation()) && alignment && alignment->useEquations())
            for (int i = 0; i < equation.count(); ++i) {
                starts.append(equation.at(i).startLength);
                ends.append(equation.at(i).endLength);
                mains.append(0.0);
            }
        // Entries before this count are cuts and use layout 4; those after it are irregular
        // stations and use layout 5. The cuts must therefore stay at the front of the lists.
        const int cutCount = starts.length();
        if (shows(displayIrregular()) && alignment && alignment->useStationAlignment())
            alignment->getIrregularStation(starts, ends, mains, s.irregularPrecision);
        for (int j = 0; j < starts.length() && j < ends.length() && j < mains.length(); ++j) {
            const double from = starts[j];
            const double to = ends[j];
            const double drawn = std::fabs(strip.x(to) - strip.x(from));
            // A segment is dropped whole when it is too short to label or when either end is
            // outside the view or the drawn range.
            if (drawn < kBpfShortestSegment || !strip.valid(from) || !strip.valid(to) ||
                !strip.inRange(from) || !strip.inRange(to))
                continue;
            d.startStation = std::max(from, viewStart);
            d.endStation = std::min(to, viewEnd);
            strip.ends(d.startStation, d.endStation, d.segmentStartX, d.segmentEndX);
            // The equation length is taken between the ends held to the view, the irregular length
            // between the segment's own ends. A segment from 100 to 150 with a main length of 40
            // gives an irregular length of 50 and a difference of 10.
            d.equationLength = d.endStation - d.startStation;
            d.irregularLength = to - from;
            d.irregularDifference = d.irregularLength - mains[j];
            d.mainStationLength = mains[j];
            segment(j < cutCount ? 4 : 5, drawn);
        }
    }

    // PVIs and vertical-curve points of each profile of its own.
    const struct {
        TqDbProfile* profile;
        bool own;
        TqRsDisplayStyle* pviRow;
        int pviPlace;
        TqRsDisplayStyle* curveRow;
        int curvePlace;
    } profiles[] = {{profile1, own1, displayProfile1PVI(), 7, displayProfile1VGP(), 9},
                    {profile2, own2, displayProfile2PVI(), 8, displayProfile2VGP(), 10}};
    for (const auto& p : profiles) {
        if (!p.own || !shows(p.pviRow)) continue;
        // The PVI layouts find their value through this profile and the index set in the loop, so
        // both must be in place before the label is drawn.
        d.pviProfile = p.profile;
        for (int i = 0; i < p.profile->pviCount(); ++i) {
            TqRsProfilePVI* pvi = p.profile->pviAt(i);
            if (!pvi || !pvi->visibility() || !strip.shown(pvi->station())) continue;
            d.pviIndex = i;
            at(pvi->station());
            label(m_layouts[p.pviPlace]);
        }
    }
    for (const auto& p : profiles) {
        if (!p.own || !shows(p.curveRow)) continue;
        ZcGeDoubleArray stations;
        p.profile->getVGPStation(stations, weeding, false);
        for (int i = 0; i < stations.length(); ++i) {
            if (!strip.shown(stations[i])) continue;
            at(stations[i]);
            label(m_layouts[p.curvePlace]);
        }
    }

    // Where the profiles cross, superimposed or not.
    if (profile1 && profile2 && shows(displayIntersect())) {
        ZcArray<double> stations, elevations;
        TqPfBand::crossings(profile1, profile2, stations, &elevations);
        for (int i = 0; i < stations.length(); ++i) {
            if (!strip.shown(stations[i])) continue;
            at(stations[i]);
            // Overrides the X from at with that of the crossing point itself, this time passing
            // its real elevation.
            d.segmentStartX = d.segmentEndX =
                view->transToAcad(stations[i], elevations[i], false).x;
            label(m_layouts[11]);
        }
    }

    // The extremes of the vertical curves.
    const struct {
        bool own;
        TqDbProfile* profile;
        bool high;
        TqRsDisplayStyle* row;
        int place;
    } extremes[] = {{own1, profile1, true, displayProfile1ExtremumPlus(), 12},
                    {own1, profile1, false, displayProfile1ExtremumMinus(), 13},
                    {own2, profile2, true, displayProfile2ExtremumPlus(), 14},
                    {own2, profile2, false, displayProfile2ExtremumMinus(), 15}};
    for (const auto& e : extremes) {
        // Extremes are taken only from profiles that are not superimposed, like the PVIs and curve
        // points above.
        if (!e.own || !shows(e.row)) continue;
        ZcGePoint2dArray points;
        if (e.high)
            e.profile->getExtremumHighPoints(points);
        else
            e.profile->getExtremumLowPoints(points);
        for (int i = 0; i < points.length(); ++i) {
            if (!strip.shown(points[i].x)) continue;
            at(points[i].x);
            d.segmentStartX = d.segmentEndX = view->transToAcad(points[i], false).x;
            label(m_layouts[e.place]);
        }
    }

    // Station data of profile 1, less the stations the marks label.
    ZcArray<double> dataStations;
    // Collected even when the station-data row is hidden, because the same stations can serve as
    // division points for the distances.
    TqPfBand::stationDataStations(profile1, stationDataNames, dataStations);
    // Only neighbours in collection order are compared, since the list is not sorted here;
    // division points are sorted and thinned later.
    for (int i = dataStations.length() - 1; i > 0; --i)
        if (bpfSame(dataStations[i], dataStations[i - 1], tol)) dataStations.removeAt(i);
    if (profile1 && stationDataNames && shows(displayStationData())) {
        // Works on a copy so that stations dropped from the labels still divide the distances.
        ZcArray<double> remaining = dataStations;
        for (int i = 0; i < list.length(); ++i) {
            const double a = std::fabs(list[i]);
            // Exact comparison: a mark removes at most one equal data station. The view's ends
            // were taken out of the list earlier, so data standing there keeps its label.
            for (int k = 0; k < remaining.length(); ++k)
                if (remaining[k] == a) {
                    remaining.removeAt(k);
                    break;
                }
        }
        for (int i = 0; i < remaining.length(); ++i) {
            if (!strip.shown(remaining[i])) continue;
            at(remaining[i]);
            label(m_layouts[16]);
        }
    }

    if (!shows(displayDistance())) return 1;

    // Distances: the division points first.
    ZcArray<double> points;
    // The list is built afresh, because the one above has lost the view's ends and follows other
    // rules for intermediate points. The sign is dropped, as both kinds divide alike.
    if (s.stationUse) {
        ZcArray<double> marks;
        TqPfBand::stationList(alignment, equation, s.pointUse, s.pointInterval, marks);
        for (int i = 0; i < marks.length(); ++i) points.append(std::fabs(marks[i]));
    }
    for (const auto& p : profiles) {
        if (!p.own) continue;
        const bool first = p.profile == profile1;
        ZcGeDoubleArray stations;
        if (first ? s.profile1UseVGP : s.profile2UseVGP)
            p.profile->getVGPStation(stations, weeding, false);
        if (first ? s.profile1UsePVI : s.profile2UsePVI) {
            ZcGeDoubleArray pvis;
            p.profile->getPVIStation(pvis, weeding, false);
            bpfAppendAll(stations, pvis);
        }
        bpfAppendAll(points, stations);
    }
    if (own1 && stationDataNames && s.stationDataUse) bpfAppendAll(points, dataStations);
    // The gap edges are added as division points so that dropInsideEquations and isEquationGap can
    // find them by exact value.
    if (!s.equationUse)
        for (int i = 0; i < equation.count(); ++i) {
            points.append(equation.at(i).startLength);
            points.append(equation.at(i).endLength);
        }
    // Everything after this relies on the ascending order: the differences between neighbours, the
    // removal inside gaps and the binary search.
    TqPfBand::sortUnique(points, tol);
    // Without the equation flag a gap's inner points go.
    if (!s.equationUse) TqPfBand::dropInsideEquations(points, equation);

    // Entry m is the length from point m - 1 to point m, so entry 0 is a placeholder that keeps
    // the indexes aligned with the points.
    ZcArray<double> distances(0, points.length());
    for (int m = 0; m < points.length(); ++m) {
        double distance = m == 0 ? 0.0 : points[m] - points[m - 1];
        if (m > 0 && s.roundDistance)
            distance = tqutRoundDouble(distance, s.roundDistancePrecision);
        distances.append(distance);
    }
    if (s.roundDistance) {
        // Between two hundred-metre marks the rounded distances add up to
        // the rounded distance of the marks; the largest takes what is over.
        ZcArray<double> marks;
        TqPfBand::stationList(alignment, equation, false, 5.0, marks);
        for (int e = 0; e < marks.length() - 2; ++e) {
            const int i = TqPfBand::findSorted(points, marks[e], tol);
            const int k = TqPfBand::findSorted(points, marks[e + 1], tol);
            // Skips a pair of marks unless both were found among the division points and in order;
            // without both there is no closed run to balance.
            if (i < 0 || k <= i) continue;
            double sum = 0.0;
            int largest = i + 1;
            for (int m = i + 1; m <= k; ++m) {
                sum += distances[m];
                // Strictly greater, so the first of several equal distances takes the correction.
                if (distances[m] > distances[largest]) largest = m;
            }
            const double rounded =
                tqutRoundDouble(marks[e + 1] - marks[e], s.roundDistancePrecision);
            // For points 0, 33.4, 66.7, 100 at precision 0 the distances round to 33, 33, 33 and
            // add up to 99; the first becomes 34. The tolerance keeps floating-point noise from
            // altering a sum that already fits.
            if (!bpfSame(rounded, sum, ZcGeContext::gTol)) distances[largest] += rounded - sum;
        }
    }

    d.muteDistance = s.muteDistance;
    for (int m = 1; m < points.length(); ++m) {
        const double from = points[m - 1];
        const double to = points[m];
        // The gap itself gets no distance cell here; the cut row has its own label for it.
        if (!s.equationUse && TqPfBand::isEquationGap(equation, from, to)) continue;
        const double drawn = std::fabs(strip.x(to) - strip.x(from));
        if (drawn < kBpfShortestSegment || !strip.valid(from) || !strip.valid(to) ||
            !strip.inRange(from) || !strip.inRange(to))
            continue;
        d.startStation = std::max(from, viewStart);
        d.endStation = std::min(to, viewEnd);
        // The length written is the full, possibly corrected distance, not one measured again
        // between the ends held to the view.
        d.distance = distances[m];
        strip.ends(d.startStation, d.endStation, d.segmentStartX, d.segmentEndX);
        // Inside a cut the label box covers only part of the band, measured from the top: a height
        // of 10 and a factor of 0.5 put its bottom 5 below the top line. The factor 1.0 keeps the
        // whole height.
        if (s.equationUse && TqPfBand::insideEquation(equation, from, to))
            d.bandBottomY = d.bandTopY - s.distanceSDPercent * height();
        segment(17, drawn);
        // Restored after each cell, or the shortened box would carry over to the cells that
        // follow.
        d.bandBottomY = bottom;
    }
    return 1;
}

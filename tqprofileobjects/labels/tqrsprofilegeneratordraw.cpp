// How a profile label generator draws: it finds the places of its kind on
// the profile in the view (stations, PVIs, tangents, curves, geometry
// points, work elevations, the ends), writes each into the drawing context
// and draws one label there through its label style, whose values and
// anchors read the context back through the feature callbacks.
#include <algorithm>
#include <cmath>
#include <limits>

#include "../internal/tqpfprofileelevation.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestationdataset.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilegenerator.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstvaluetypes.h"
#include "tqstyles/tqststationequations.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

using Gen = TqRsProfileGenerator;

// Stands for "no value" in the results of convertLength and profileElevationAt. The tests against
// it are exact comparisons, so it has to stay the very number those calls hand back.
constexpr double kDrawNone = -1e20;

// The marker of generated labels: they are no sub-entities of the profile.
constexpr ZcGsMarker kDrawLabelMarker = std::numeric_limits<std::int32_t>::min();

// A label style for read; null, said once per session, when it does not
// open: that generator's labels are left out and the drawing goes on.
TqDbLabelStyle* drawOpenStyle(const ZcDbObjectId& id) {
    TqDbLabelStyle* style = nullptr;
    // A null id is not tried at all and ends up at the message below, like an id that fails to
    // open.
    if (!id.isNull() && zcdbOpenObject(style, id, ZcDb::kForRead) == Zcad::eOk && style)
        return style;
    // The flag is shared by all callers, so the first failure prints and later ones stay silent,
    // whichever generator or style they come from.
    static bool said = false;
    if (!said) {
        said = true;
        zcutPrintf(
            L"\nTqProfileObjects: a label style of a profile's label generator cannot be "
            L"opened; its labels are left out\n");
    }
    return nullptr;
}

bool drawStyleVisible(TqDbLabelStyle* style) {
    return style->visibility().value();
}

// A generator's style opened, and connected when visible; closed (and
// disconnected) when it goes.
class DrawStyle {
public:
    // A hidden style stays open but unconnected until the destructor runs, and drawing() answers
    // null for it, so callers need a single null test for both the missing and the hidden case.
    // generateLabels has filled layout_data before any of these is built.
    DrawStyle(const Gen& generator, const ZcDbObjectId& id) : m_style(drawOpenStyle(id)) {
        if (m_style && drawStyleVisible(m_style)) {
            generator.connectToLabelStyle(m_style);
            m_connected = true;
        }
    }
    // Disconnecting needs the style still open, so it comes before close(). A style that was never
    // connected is just closed.
    ~DrawStyle() {
        if (!m_style) return;
        if (m_connected) Gen::disconnectFromLabelStyle(m_style);
        m_style->close();
    }
    // A copy would disconnect and close the same style a second time.
    DrawStyle(const DrawStyle&) = delete;
    DrawStyle& operator=(const DrawStyle&) = delete;
    // Open and visible: its labels are drawn.
    TqDbLabelStyle* drawing() const { return m_connected ? m_style : nullptr; }

private:
    TqDbLabelStyle* m_style;
    // Set once the callbacks are in the style; both drawing() and the destructor go by it.
    bool m_connected = false;
};

// The generator's other profile, open for read in the drawing context while
// a kind draws.
class DrawOtherProfile {
public:
    // profile() has already turned an id that does not open as a profile into the null id. Any
    // failure leaves m_profile null, so the context says "no other profile" and the destructor has
    // nothing to close.
    explicit DrawOtherProfile(const Gen& generator) {
        const ZcDbObjectId id = generator.profile();
        if (!id.isNull() && zcdbOpenObject(m_profile, id, ZcDb::kForRead) != Zcad::eOk)
            m_profile = nullptr;
        Gen::layout_data.otherProfile = m_profile;
    }
    // The context lets go of the pointer before the profile is closed, so no callback can reach a
    // closed object through it.
    ~DrawOtherProfile() {
        Gen::layout_data.otherProfile = nullptr;
        if (m_profile) m_profile->close();
    }
    DrawOtherProfile(const DrawOtherProfile&) = delete;
    DrawOtherProfile& operator=(const DrawOtherProfile&) = delete;
    const TqDbProfile* profile() const { return m_profile; }

private:
    TqDbProfile* m_profile = nullptr;
};

// One label where the drawing context says, through the run's one record.
void drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, TqDbProfile* profile, TqRsLabel& label) {
    draw->subEntityTraits().setSelectionMarker(kDrawLabelMarker);
    label.drawLabel(draw, style, profile);
}

// A null view answers false, so the kinds that ask here draw nothing without a view. The start and
// end labels do not ask.
bool drawInView(const TqDbProfileView* view, double station) {
    return view && view->isStationValid(station);
}

// The external station number of a length along the alignment, as its
// stationing names it; false when it has none.
bool drawStationNumber(TqDbAlignment* alignment, double length, int& number) {
    double plus = 0.0;
    double w = length;
    // With borrowed stationing the length is first converted to it; a length it does not reach
    // comes back as kDrawNone and has no number.
    if (alignment->useStationAlignment()) w = alignment->convertLength(length, true);
    if (w == kDrawNone) return false;
    // Two switches choose the call: whether the stationing is borrowed, and whether the stationing
    // in force works with a station index, which is then passed along. The value left in `plus` is
    // not used here.
    if (!alignment->useStationAlignment() && alignment->useStationIndex())
        return alignment->equations().externalStation(w, number, plus, alignment->stationIndex(),
                                                      ZcGeContext::gTol);
    if (alignment->useStationAlignment() && alignment->stationAlignmentUseStationIndex())
        return alignment->stationAlignmentEquations().externalStation(
            w, number, plus, alignment->stationAlignmentStationIndex(), ZcGeContext::gTol);
    return alignment->equations()[TqSt::kStationDigits2].externalStation(w, number, plus,
                                                                         ZcGeContext::gTol);
}

}  // namespace

// A set flag lifts its limit; the limit counts while the flag is off. With start() at 100 and
// useStart() false, 99.9 is refused and 100 passes, since both limits include their own station.
// With useStart() true, 99.9 passes as well.
bool TqRsProfileGenerator::drawPasses(double station) const {
    return !((!useStart() && station < start()) || (!useEnd() && station > end()));
}

void TqRsProfileGenerator::generateLabels(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                          TqDbProfileView* view) const {
    assertReadEnabled();
    if (!draw || !profile || !visibility()) return;
    // layout_data is one static record for all generators, so one generation has to finish before
    // another begins. The cast is needed because the record holds a non-const pointer while
    // drawing is const.
    layout_data.generator = const_cast<TqRsProfileGenerator*>(this);
    layout_data.profile = profile;
    layout_data.view = view;
    TqDbAlignment* alignment = nullptr;
    // The name is copied into the context, so the alignment can be closed before any label draws.
    // When it does not open, the labels are still drawn, without a name set here.
    if (!profile->alignmentId().isNull() &&
        zcdbOpenObject(alignment, profile->alignmentId(), ZcDb::kForRead) == Zcad::eOk) {
        layout_data.alignmentName = alignment->name();
        alignment->close();
    }
    // Crest and sag share one method, as do the positive and negative geometry points; those
    // methods read generatorType() again to tell them apart.
    switch (generatorType()) {
        case kStationMajor:
            generateLabelStation(draw, profile, view);
            break;
        case kPVI:
            generateLabelPVI(draw, profile, view);
            break;
        case kTangent:
            generateLabelTangent(draw, profile, view);
            break;
        case kCurveCrest:
        case kCurveSag:
            generateLabelCurve(draw, profile, view);
            break;
        case kHGP:
            generateLabelHGP(draw, profile, view);
            break;
        case kVGPPositive:
        case kVGPNegative:
            generateLabelVGP(draw, profile, view);
            break;
        case kWorkElevation:
            generateLabelWorkElevation(draw, profile, view);
            break;
        case kStartEnd:
            generateLabelStartEnd(draw, profile);
            break;
        case kStationData:
            generateLabelStationData(draw, profile, view);
            break;
        default:
            // Minor stations are drawn by their major generator.
            break;
    }
    // The methods above return early wherever they like because control still comes through here.
    // A return added inside the switch would leave the context pointing at this profile and view
    // after the drawing.
    clearLayout();
}

void TqRsProfileGenerator::generateLabelStation(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                                TqDbProfileView* view) const {
    layout_data.pviIndex = -1;
    // Stations equal to the first or last PVI get no label from this kind. A profile without PVIs
    // gives 0.0 for both.
    const double first = profile->pviCount() ? profile->pviFirst()->station() : 0.0;
    const double last = profile->pviCount() ? profile->pviLast()->station() : 0.0;
    // This alignment is not opened here, so it is not closed here either.
    TqDbAlignment* alignment = TqMtProfile::alignmentProfile();
    if (!alignment) return;
    TqRsLabel label(nullptr);
    // Shared by the major and minor loops so that both apply the same tests. The comparison with
    // the two ends is exact, without a tolerance.
    auto labelAt = [&](TqDbLabelStyle* style, double station) {
        if (station == first || station == last || !drawInView(view, station) ||
            !profile->isStationValid(station))
            return;
        layout_data.station = station;
        drawLabel(draw, style, profile, label);
    };
    {
        // The block ends the major style's use before the minors begin. A minor that names the
        // same style then makes its own connection, which the end of the major one cannot undo.
        const DrawStyle major(*this, styleId());
        if (TqDbLabelStyle* style = major.drawing()) {
            ZcArray<double> list;
            alignment->getStationLength(list, 0, 0, 5.0, TqSt::kStationDigits2);
            for (double station : list) labelAt(style, station);
        }
    }
    for (int i = 0; i < m_minors.length(); ++i) {
        const TqRsProfileGenerator* minor = m_minors[i];
        ZcArray<double> list;
        // The list comes first, so a minor without stations never opens its style.
        if (!alignment->getStationLength(list, 0, 1, minor->step(), TqSt::kStationDigits2))
            continue;
        // Connected through this generator: the station features, and this
        // generator stays the one in the drawing context.
        const DrawStyle style(*this, minor->styleId());
        if (!style.drawing()) continue;
        // The list mixes both sorts and marks minor stations by a negative sign: an entry of -20
        // is labelled at station 20. Entries from zero up are major stations, already dealt with
        // above.
        for (double entry : list)
            if (entry < 0.0) labelAt(style.drawing(), -entry);
    }
}

void TqRsProfileGenerator::generateLabelPVI(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                            TqDbProfileView* view) const {
    const DrawStyle style(*this, styleId());
    if (!style.drawing()) return;
    // Held open for the feature callbacks alone; the PVI labels are drawn whether or not there is
    // another profile.
    const DrawOtherProfile other(*this);
    TqRsLabel label(nullptr);
    for (int i = 0; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        const double station = pvi->station();
        if (!pvi->visibility() || !drawInView(view, station) || !profile->isStationValid(station) ||
            !drawPasses(station))
            continue;
        // A PVI that carries a curve is passed over unless the setting asks for it; a PVI without
        // a curve is not affected by the setting.
        if (pvi->curveType() != TqRsProfilePVI::kCurveNone && !showPVILabelInCurve()) continue;
        // The place is handed over as a PVI index; layout_data.station is not written for this
        // kind.
        layout_data.pviIndex = i;
        drawLabel(draw, style.drawing(), profile, label);
    }
}

void TqRsProfileGenerator::generateLabelTangent(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                                TqDbProfileView* view) const {
    const DrawStyle style(*this, styleId());
    if (!style.drawing()) return;
    TqRsLabel label(nullptr);
    // Tangent i runs from PVI i-1 to PVI i, so four PVIs give the tangents 1 to 3, and a profile
    // with fewer than two PVIs gives none.
    for (int i = 1; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* before = profile->pviAt(i - 1);
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        const ZcGeLineSeg2d tangent = pvi->tangentBefore(false);
        // The PVI at the tangent's beginning decides whether it is shown. Both PVIs must be in the
        // view, but the range filter looks at the middle alone: a tangent from 100 to 300 is
        // tested at 200, so a start limit of 150 keeps it. A tangent without length is dropped.
        if (!before->visibility() || !drawInView(view, before->station()) ||
            !drawInView(view, pvi->station()) ||
            tangent.startPoint().isEqualTo(tangent.endPoint(), ZcGeContext::gTol) ||
            !drawPasses(tangent.midPoint().x))
            continue;
        // The tangent goes by the number of the PVI at its end, which is how the tangent callback
        // expects it.
        layout_data.pviIndex = i;
        drawLabel(draw, style.drawing(), profile, label);
    }
}

void TqRsProfileGenerator::generateLabelCurve(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                              TqDbProfileView* view) const {
    const DrawStyle style(*this, styleId());
    if (!style.drawing()) return;
    // Only the crest and sag kinds are sent here, so whatever is not crest is sag.
    const TqRsProfilePVI::CurveSide side =
        generatorType() == kCurveCrest ? TqRsProfilePVI::kSideCrest : TqRsProfilePVI::kSideSag;
    TqRsLabel label(nullptr);
    for (int i = 0; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        if (pvi->curveType() == TqRsProfilePVI::kCurveNone || pvi->curveSide() != side) continue;
        const double from = pvi->curveStartPoint().x;
        const double to = pvi->curveEndPoint().x;
        if (!drawInView(view, from) || !drawInView(view, to)) continue;
        // The whole curve must lie within the limits, unlike a tangent, which is judged by its
        // middle. With a start limit of 100 in force, a curve from 90 to 140 is left out.
        if ((!useStart() && start() > from) || (!useEnd() && to > end())) continue;
        layout_data.pviIndex = i;
        drawLabel(draw, style.drawing(), profile, label);
    }
}

void TqRsProfileGenerator::generateLabelHGP(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                            TqDbProfileView* view) const {
    layout_data.pviIndex = -1;
    TqDbAlignment* alignment = TqMtProfile::alignmentProfile();
    if (!alignment) return;
    const DrawStyle style(*this, styleId());
    if (!style.drawing()) return;
    ZcArray<double> stations;
    alignment->plan().getHorizontalGeometryPoints(stations, nullptr, nullptr, 0);
    TqRsLabel label(nullptr);
    for (double station : stations) {
        // The points come from the alignment and may lie where the profile has no height, so each
        // needs an elevation on this profile before it is labelled.
        if (!drawInView(view, station) || !drawPasses(station) ||
            tqpf::profileElevationAt(profile, station) == kDrawNone)
            continue;
        layout_data.station = station;
        drawLabel(draw, style.drawing(), profile, label);
    }
}

void TqRsProfileGenerator::generateLabelVGP(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                            TqDbProfileView* view) const {
    layout_data.pviIndex = -1;
    // This kind labels the difference between two profiles, so without a second one there is
    // nothing to do and no style is opened.
    if (this->profile().isNull()) return;
    const DrawStyle style(*this, styleId());
    if (!style.drawing()) return;
    const DrawOtherProfile other(*this);
    if (!other.profile()) return;
    ZcGePoint2dArray mine, theirs;
    profile->getVGPoints(mine);
    other.profile()->getVGPoints(theirs);
    ZcArray<double> stations;
    for (const ZcGePoint2d& p : mine) stations.append(p.x);
    // The other profile's points are compared with this profile's own ones only, which is why the
    // count is fixed before appending. Own stations 100 and 200 with the other's 200 and 300 give
    // 100, 200 and 300. Equality is exact.
    const int own = stations.length();
    for (const ZcGePoint2d& p : theirs) {
        bool known = false;
        for (int i = 0; i < own && !known; ++i) known = stations[i] == p.x;
        if (!known) stations.append(p.x);
    }
    TqRsLabel label(nullptr);
    for (double station : stations) {
        if (!drawInView(view, station) || !drawPasses(station)) continue;
        const double g = tqpf::profileElevationAt(profile, station);
        const double h = tqpf::profileElevationAt(other.profile(), station);
        // This has to come before the subtraction: a missing height would otherwise enter it as a
        // huge number and decide the sign.
        if (g == kDrawNone || h == kDrawNone) continue;
        // The difference is this profile minus the other. Heights 105 and 103 give 2, so the
        // positive kind draws and the negative one skips. Zero counts as positive, so a station
        // with both heights belongs to exactly one of the two kinds.
        if ((generatorType() == kVGPPositive) != (g - h >= 0.0)) continue;
        layout_data.station = station;
        drawLabel(draw, style.drawing(), profile, label);
    }
}

void TqRsProfileGenerator::generateLabelWorkElevation(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                                      TqDbProfileView* view) const {
    layout_data.pviIndex = -1;
    if (this->profile().isNull()) return;
    // Either the generator's own style, or the three by the sign of the
    // difference; a style of the three that does not open is left out.
    const bool bySign = useWorkElevationStyles();
    const DrawStyle own(*this, bySign ? ZcDbObjectId() : styleId());
    if (!bySign && !own.drawing()) return;
    // Holds one of the three signed styles open and connected for the run. A null id or a failed
    // open leaves `style` null without a message, and the destructor then does nothing.
    struct Signed {
        TqDbLabelStyle* style = nullptr;
        explicit Signed(const Gen& generator, const ZcDbObjectId& id) {
            if (!id.isNull() && zcdbOpenObject(style, id, ZcDb::kForRead) == Zcad::eOk && style)
                generator.connectToLabelStyle(style);
            else
                style = nullptr;
        }
        ~Signed() {
            if (!style) return;
            disconnectFromLabelStyle(style);
            style->close();
        }
    };
    // When the generator's own style is in use these three get null ids and stay empty.
    const Signed positive(*this, bySign ? stylePositive() : ZcDbObjectId());
    const Signed negative(*this, bySign ? styleNegative() : ZcDbObjectId());
    const Signed zero(*this, bySign ? styleZero() : ZcDbObjectId());
    const DrawOtherProfile other(*this);
    const TqDbProfile* second = other.profile();
    if (!second) return;

    // The sources below only gather stations. The tests for view, profile, range and height come
    // in the last loop, so a new source needs no filter of its own.
    ZcArray<double> list;
    if (workPointStart()) list.append(profile->startStation());
    if (workPointEnd()) list.append(profile->endStation());
    if ((workPointKilometre() || workPointStationMajor() || workPointStationMinor()) &&
        !profile->alignmentId().isNull()) {
        TqDbAlignment* alignment = nullptr;
        if (zcdbOpenObject(alignment, profile->alignmentId(), ZcDb::kForRead) == Zcad::eOk) {
            ZcArray<double> stations;
            alignment->getStationLength(stations, 0, 1, step(), TqSt::kStationDigits2);
            for (double entry : stations) {
                // As in the station labels, zero and above is a major station and a negative entry
                // is a minor one with its sign turned.
                if (entry >= 0.0) {
                    int number = 0;
                    const bool named = drawStationNumber(alignment, entry, number);
                    // A station its borrowed stationing does not reach is
                    // left out whatever the flags.
                    if (alignment->useStationAlignment() &&
                        alignment->convertLength(entry, true) == kDrawNone)
                        continue;
                    // `named` must be tested too: a failed lookup can leave the number at 0, which
                    // would pass the division. Number 120 passes, 123 does not.
                    if (workPointKilometre() && named && number % 10 == 0) list.append(entry);
                    if (workPointStationMajor()) list.append(entry);
                } else if (workPointStationMinor()) {
                    // The sign is only a marker, so -20 goes into the list as station 20.
                    list.append(-entry);
                }
            }
            alignment->close();
        }
    }
    auto appendStations = [&list](const ZcGeDoubleArray& stations) {
        for (double s : stations) list.append(s);
    };
    // Only the station is kept; the last loop reads the heights at it afresh from both profiles.
    auto appendX = [&list](const ZcGePoint2dArray& points) {
        for (const ZcGePoint2d& p : points) list.append(p.x);
    };
    if (workPointPVIProfile1()) {
        ZcGeDoubleArray stations;
        profile->getPVIStation(stations, 0, false);
        appendStations(stations);
    }
    if (workPointPVIProfile2()) {
        ZcGeDoubleArray stations;
        second->getPVIStation(stations, 0, false);
        appendStations(stations);
    }
    if (workPointVGProfile1()) {
        ZcGePoint2dArray points;
        profile->getVGPoints(points);
        appendX(points);
    }
    if (workPointVGProfile2()) {
        ZcGePoint2dArray points;
        second->getVGPoints(points);
        appendX(points);
    }
    if (workPointIntersect()) {
        ZcGePoint2dArray points;
        // The points are used only when the call reports success.
        if (profile->intersectWithOtherProfile(second, points)) appendX(points);
    }
    if (workPointExtremumProfile1()) {
        ZcGePoint2dArray points;
        profile->getExtremumPoints(points);
        appendX(points);
    }
    if (workPointExtremumProfile2()) {
        ZcGePoint2dArray points;
        second->getExtremumPoints(points);
        appendX(points);
    }
    if (workPointStationData()) {
        if (const TqRsProfileStationData* data = profile->stationDataSet().at(stationDataName())) {
            for (int i = 0; i < data->count(); ++i) {
                const TqRsProfileStationDataValue* row = data->at(i);
                if (!row->visibility()) continue;
                // A row that covers a range adds both its ends, any other row its one station.
                if (data->isValueRange()) {
                    list.append(row->realStartStation(profile));
                    list.append(row->realEndStation(profile));
                } else {
                    list.append(row->realStation(profile));
                }
            }
        }
    }

    TqRsLabel label(nullptr);
    for (double station : list) {
        if (!drawInView(view, station) || !profile->isStationValid(station) || !drawPasses(station))
            continue;
        const double g = tqpf::profileElevationAt(profile, station);
        const double h = tqpf::profileElevationAt(second, station);
        if (g == kDrawNone || h == kDrawNone) continue;
        // Null when the styles go by sign; the choice below then fills it in or leaves the station
        // without a label.
        TqDbLabelStyle* style = own.drawing();
        if (bySign) {
            // The zero style is tried first, within the tolerance. Heights 12.5 and 12.0 take the
            // positive style, 12.0 and 12.5 the negative one. Without a zero style a tiny
            // difference still falls to its sign, while exactly equal heights get no label.
            style = std::fabs(g - h) <= ZcGeContext::gTol.equalPoint() && zero.style ? zero.style
                    : g > h && positive.style ? positive.style
                    : h > g && negative.style ? negative.style
                                              : nullptr;
        }
        if (!style) continue;
        layout_data.station = station;
        drawLabel(draw, style, profile, label);
    }
}

void TqRsProfileGenerator::generateLabelStartEnd(ZcGiWorldDraw* draw, TqDbProfile* profile) const {
    layout_data.pviIndex = -1;
    const DrawStyle style(*this, styleId());
    if (!style.drawing()) return;
    // An offset profile is labelled where its offset range and its own stations overlap: an offset
    // range of 120 to 600 on a profile from 0 to 500 gives labels at 120 and 500.
    const bool offset = profile->profileType() == TqPf::kProfileOffset;
    const double from = offset ? std::max(profile->offsetStartStation(), profile->startStation())
                               : profile->startStation();
    const double to = offset ? std::min(profile->offsetEndStation(), profile->endStation())
                             : profile->endStation();
    TqRsLabel label(nullptr);
    // Two labels are drawn without asking the view or the start and end filter.
    for (double station : {from, to}) {
        layout_data.station = station;
        drawLabel(draw, style.drawing(), profile, label);
    }
}

void TqRsProfileGenerator::generateLabelStationData(ZcGiWorldDraw* draw, TqDbProfile* profile,
                                                    TqDbProfileView* view) const {
    layout_data.pviIndex = -1;
    const DrawStyle own(*this, styleId());
    // The generator's own style must open and be visible even when the rows name their own,
    // because its name is what selects the column.
    if (!own.drawing()) return;
    const DrawOtherProfile other(*this);
    TqRsProfileStationData* table = profile->stationDataSet().at(stationDataName());
    if (!table) return;
    // A style named "#" and a text column's caption: each row is labelled by
    // the station-data label style its cell names.
    TqDbTreeNode* styles = nullptr;
    int column = -1;
    const CString name = own.drawing()->name();
    // The mark must be the first character: a style named "#Type" looks for the column with the
    // caption "Type". An unknown caption or a column that is not text leaves `styles` null, and
    // the rows then use the generator's own style.
    if (name.Find(L'#') == 0) {
        column = table->columnIndex(name.Mid(1));
        if (column >= 0 && table->valueType(column) == TqSt::kValueString) {
            // The generator's owner supplies the database when there is one, otherwise the profile
            // being drawn does.
            ZcDbDatabase* db = ownerDbObject() ? ownerDbObject()->database() : profile->database();
            const ZcDbObjectId rootId =
                TqPfStyleManager::styleRoot(TqPf::kStyleLabelStationData, db);
            // A root that does not open leaves every row to the generator's
            // own style rather than stop the drawing.
            if (zcdbOpenObject(styles, rootId, ZcDb::kForRead) != Zcad::eOk) styles = nullptr;
        }
    }
    TqRsLabel label(nullptr);
    for (int i = 0; i < table->count(); ++i) {
        TqRsProfileStationDataValue* row = table->at(i);
        if (!row->visibility()) continue;
        if (table->isValueRange()) {
            const double from = row->realStartStation(profile);
            const double to = row->realEndStation(profile);
            // A range row is labelled only when both its ends are in the view, on the profile and
            // within the limits; one end outside drops the row.
            if (!drawInView(view, from) || !drawInView(view, to) ||
                !profile->isStationValid(from) || !profile->isStationValid(to))
                continue;
            if ((!useStart() && start() > from) || (!useEnd() && to > end())) continue;
        } else {
            const double at = row->realStation(profile);
            if (!drawInView(view, at) || !profile->isStationValid(at) || !drawPasses(at)) continue;
        }
        // The station-data callbacks read their cells from this row, so it is set before any of
        // the drawing paths below.
        layout_data.stationDataValue = row;
        if (!styles) {
            drawLabel(draw, own.drawing(), profile, label);
            continue;
        }
        CString cell;
        row->getValue(column, cell);
        const ZcDbObjectId rowStyleId = cell.IsEmpty() ? ZcDbObjectId::kNull : styles->at(cell);
        // An empty cell, or a name that yields no style id, leaves the row without a label; it
        // does not fall back to the generator's own style.
        if (rowStyleId.isNull()) continue;
        // The style is already open and connected through `own`. A second DrawStyle on it would
        // disconnect it at the end of this row, while later rows still need it.
        if (rowStyleId == own.drawing()->objectId()) {
            drawLabel(draw, own.drawing(), profile, label);
            continue;
        }
        // Opened for this row alone and released at the end of the pass, so the next row can name
        // the same style again.
        const DrawStyle rowStyle(*this, rowStyleId);
        if (rowStyle.drawing()) drawLabel(draw, rowStyle.drawing(), profile, label);
    }
    layout_data.stationDataValue = nullptr;
    // Once the root is open the loop leaves a row by `continue` and never returns, so this close
    // is reached. A return added in the loop would leave the root open.
    if (styles) styles->close();
}

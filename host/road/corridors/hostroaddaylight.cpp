/*
 * Builds a road's side slope for one section and describes it to the corridors module as a
 * subassembly. GetInputParameters and GetTargets list what can be set and which surface is wanted,
 * and calculate reads the same keys back from the state, so a key has to match on both sides.
 * calculate fetches the ground line, slopeEnd finds where the slope stops, and the result goes
 * into the state as two points, a link and two boolean outputs. The object holds no results
 * itself: they live in the TqCrCalculatedState passed in.
 */
#include "internal/hostroaddaylight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "../hostroaddrawing.h"
#include "internal/hostroadcalculators.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqcorridorobjects/tqtargetsurface.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace dozuv::road {

namespace {

// Horizontal metres per metre of height. It is both the listed default and the fallback in
// calculate, so a state without the value gives the same slope.
constexpr double kSlopeM = 1.5;
// Heights and offsets closer than this (metres) are one.
constexpr double kDaylightTiny = 1e-9;

// The ground's height at the offset, linear between its points; false
// outside them.
bool daylightGroundAt(const ZcGePolyline2d& ground, double offset, double& height) {
    const int n = ground.numFitPoints();
    if (n < 2) return false;
    if (offset < ground.fitPointAt(0).x - kDaylightTiny ||
        offset > ground.fitPointAt(n - 1).x + kDaylightTiny)
        return false;
    // Takes the first segment whose far end reaches the offset, so the points must come in
    // increasing offset. Where two share an offset the earlier one counts: with (0,10), (5,12),
    // (5,14), (10,14) the height at 5 is 12.
    for (int i = 1; i < n; ++i) {
        const ZcGePoint2d a = ground.fitPointAt(i - 1), b = ground.fitPointAt(i);
        // The last segment is never skipped, so an offset up to kDaylightTiny past the last point
        // still gets a height.
        if (offset > b.x + kDaylightTiny && i + 1 < n) continue;
        const double span = b.x - a.x;
        height = span > kDaylightTiny ? a.y + (b.y - a.y) * (offset - a.x) / span : a.y;
        return true;
    }
    return false;
}

TqRsParamValue* daylightOutput(const wchar_t* key, bool value) {
    auto* out = new TqRsParamValue();
    out->setKey(key);
    out->setValueBoolean(value);
    return out;
}

}  // namespace

HostRoadDaylight::HostRoadDaylight() {
    setName(L"Откос до поверхности");
}

CString HostRoadDaylight::className() const {
    return kDaylightClass;
}

void HostRoadDaylight::GetTargets(ZcArray<TqRsTarget*>& targets,
                                  const TqCrCalculatedState& state) const {
    const CString surface =
        stateText(const_cast<TqCrCalculatedState&>(state), kSurfaceKey, kSurfaceLayer);
    auto* target = new TqRsTarget(L"Поверхность", L"Поверхность, до которой идёт откос",
                                  TqRsTarget::kTargetSurface, kGroundTargetKey);
    ZcArray<TqTargetSurface> surfaces;
    // Not a section of the sample line: the surface by name, through the
    // module's surface-section function, which the sections between the
    // sample lines use too.
    surfaces.append(TqTargetSurface(surface, 1));
    target->setSurfaceNamesArray(surfaces);
    targets.append(target);
}

void HostRoadDaylight::GetInputParameters(ZcArray<TqCrParam>& params, bool) const {
    params.setLogicalLength(0);
    params.append(sideParam());
    params.append(distanceParam(kCutKey, L"Откос выемки 1:m", kSlopeM, TqCr::kRangeNonNegative));
    params.append(distanceParam(kFillKey, L"Откос насыпи 1:m", kSlopeM, TqCr::kRangeNonNegative));
    params.append(textParam(kSurfaceKey, L"Поверхность", kSurfaceLayer));
    params.append(textParam(kCodesHingeKey, L"Коды бровки", kCodeHinge));
    params.append(textParam(kCodesDaylightKey, L"Коды выхода откоса", kCodeDaylight));
    // calculate puts the same default together again as its fallback; change both, or a state
    // without codes gets different ones.
    params.append(textParam(kCodesSlopeKey, L"Коды откоса",
                            (CString(kCodeSlope) + L"," + kCodeTop).GetString()));
}

void HostRoadDaylight::GetOutputParameters(const TqRsAppliedSubassembly* applied,
                                           ZcArray<TqCrParam>& params) const {
    params.setLogicalLength(0);
    for (const auto& [key, name] :
         {std::pair{kIsCutKey, L"Выемка"}, std::pair{kReachedKey, L"Откос дошёл до поверхности"}}) {
        TqCrParam p(TqCr::kParamBoolean);
        p.setKey(key);
        p.setName(name);
        if (applied)
            if (const TqRsParamValue* value = applied->outputParamByKey(key))
                p.setValueBoolean(value->valueBoolean());
        params.append(p);
    }
}

double HostRoadDaylight::distanceToSurface(const TqCrCalculatedState& state) const {
    ZcGePolyline2d ground;
    double height = 0;
    const ZcGePoint2d hinge = state.subassemblyBasePoint();
    // The section is fetched first, then measured. 1e20 stands for no ground under the hinge;
    // ground at 103 over a hinge at 100 gives 3.
    if (!state.getTargetSurfacePoly(kGroundTargetKey, state.subassemblyId(), ground) ||
        !daylightGroundAt(ground, hinge.x, height))
        return 1e20;
    return height - hinge.y;
}

bool HostRoadDaylight::slopeEnd(const ZcGePolyline2d& ground, const ZcGePoint2d& hinge,
                                double direction, double cut, double fill, ZcGePoint2d& end,
                                bool& isCut, bool& reached) {
    end = hinge;
    isCut = false;
    reached = false;
    double g = 0;
    if (!daylightGroundAt(ground, hinge.x, g)) return false;
    const int n = ground.numFitPoints();
    const double reach =
        direction > 0 ? ground.fitPointAt(n - 1).x - hinge.x : hinge.x - ground.fitPointAt(0).x;
    const double start = g - hinge.y;  // the ground above the hinge: cut
    if (std::abs(start) <= kDaylightTiny) {
        reached = true;
        return true;
    }
    isCut = start > 0;
    const double m = isCut ? cut : fill;
    if (m == 0) {  // a vertical slope stands at the hinge
        end = ZcGePoint2d(hinge.x, g);
        reached = true;
        return true;
    }
    // A hinge at the outer end of the section has no ground to run over, so every slope but a
    // vertical one fails here.
    if (!(reach > kDaylightTiny)) return false;
    const double rise = isCut ? 1.0 / m : -1.0 / m;  // per metre outward
    auto slopeAt = [&](double d) { return hinge.y + rise * d; };
    std::vector<double> steps;
    // Between neighbouring ground points both the ground and the slope are straight, so comparing
    // them at each point outward finds the first meeting.
    for (int i = 0; i < n; ++i) {
        const double d = direction * (ground.fitPointAt(i).x - hinge.x);
        if (d > kDaylightTiny && d < reach - kDaylightTiny) steps.push_back(d);
    }
    // Going left, the points were collected farthest first, while the search below needs the
    // nearest first.
    std::sort(steps.begin(), steps.end());
    steps.push_back(reach);
    double before = 0, differenceBefore = start;
    for (const double d : steps) {
        if (!daylightGroundAt(ground, hinge.x + direction * d, g)) break;
        const double difference = g - slopeAt(d);
        if ((start > 0) != (difference > 0) || std::abs(difference) <= kDaylightTiny) {
            // The gap between ground and slope changes evenly over a step, so its zero follows by
            // proportion. Hinge (5, 100), flat ground at 103 up to offset 20, cut 1.5: over 15 m
            // the gap goes from 3 to 103 - 110 = -7, the crossing is 15 * 3 / 10 = 4.5 and the end
            // (9.5, 103). The gap before is always larger than kDaylightTiny, so the divisor is
            // not zero.
            const double crossing =
                before + (d - before) * differenceBefore / (differenceBefore - difference);
            end = ZcGePoint2d(hinge.x + direction * crossing, slopeAt(crossing));
            reached = true;
            return true;
        }
        before = d;
        differenceBefore = difference;
    }
    end = ZcGePoint2d(hinge.x + direction * reach, slopeAt(reach));
    return true;
}

bool HostRoadDaylight::calculate(TqCrCalculatedState& state) {
    state.clearPointsShapesLinks();
    const double side = stateSide(state);
    const double cut = stateDouble(state, kCutKey, kSlopeM);
    const double fill = stateDouble(state, kFillKey, kSlopeM);
    // The negated form makes NaN fail too. Zero passes, and slopeEnd makes a vertical slope of it.
    if (!(cut >= 0) || !(fill >= 0) || !std::isfinite(cut) || !std::isfinite(fill)) return false;
    const ZcGePoint2d hinge = state.subassemblyBasePoint();
    ZcGePoint2d end;
    bool isCut = false, reached = false;
    ZcGePolyline2d ground;
    if (state.getTargetSurfacePoly(kGroundTargetKey, state.subassemblyId(), ground)) {
        if (!slopeEnd(ground, hinge, side, cut, fill, end, isCut, reached)) return false;
    } else if (state.mode() == TqCrCalculatedState::kCalculateSubassembly) {
        // Drawn in its assembly, with no ground: a fill slope a metre down.
        end = ZcGePoint2d(hinge.x + side * fill, hinge.y - 1.0);
    } else {
        return false;
    }
    TqRsCorridorPoint* top =
        state.addPoint(hinge.x, hinge.y, 1, codeList(stateText(state, kCodesHingeKey, kCodeHinge)));
    TqRsCorridorPoint* foot = state.addPoint(
        end.x, end.y, 2, codeList(stateText(state, kCodesDaylightKey, kCodeDaylight)));
    const CString slope = CString(kCodeSlope) + L"," + kCodeTop;
    if (!top || !foot ||
        !state.addLink(top, foot, 1, codeList(stateText(state, kCodesSlopeKey, slope))))
        return false;
    state.addOutputParameter(daylightOutput(kIsCutKey, isCut), true);
    state.addOutputParameter(daylightOutput(kReachedKey, reached), true);
    return true;
}

}  // namespace dozuv::road

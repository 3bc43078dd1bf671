/*
 * Lays one traffic lane into a corridor section: calculate takes the insertion point, side, width,
 * crossfall and depth from the state and adds points, links and, with a depth, a closed shape.
 * GetInputParameters and GetTargets announce the keys calculate later reads, with the same
 * defaults it falls back on. A false from calculate means unusable values or an element the state
 * did not take.
 */
#include "internal/hostroadlane.h"

#include <cmath>

#include "internal/hostroadcalculators.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrstarget.h"

namespace dozuv::road {

namespace {
constexpr double kLaneWidth = 3.5;
constexpr double kLaneCrossfall = 0.02;
}  // namespace

HostRoadLane::HostRoadLane() {
    setName(L"Полоса");
}

CString HostRoadLane::className() const {
    return kLaneClass;
}

void HostRoadLane::GetTargets(ZcArray<TqRsTarget*>& targets, const TqCrCalculatedState&) const {
    // No line until the corridor names one: the width stands.
    auto* edge = new TqRsTarget(L"Кромка", L"Линия, по которой идёт кромка полосы",
                                TqRsTarget::kTargetOffset, kEdgeTargetKey);
    edge->setSelectionType(TqRsTarget::kSelectNearest);
    targets.append(edge);
}

void HostRoadLane::GetInputParameters(ZcArray<TqCrParam>& params, bool) const {
    params.setLogicalLength(0);
    params.append(sideParam());
    params.append(distanceParam(kWidthKey, L"Ширина", kLaneWidth, TqCr::kRangePositive));
    // Set up by hand because distanceParam takes neither a description nor a grade type. No range
    // is set, as a crossfall below 0 is allowed.
    TqCrParam crossfall(TqCr::kParamDouble);
    crossfall.setKey(kCrossfallKey);
    crossfall.setName(L"Поперечный уклон");
    crossfall.setDescription(L"Уклон от точки вставки к кромке, вниз положительный");
    crossfall.setDoubleType(TqCr::kDoubleGrade);
    crossfall.setValueDouble(kLaneCrossfall);
    crossfall.setEditable(true);
    params.append(crossfall);
    params.append(distanceParam(kDepthKey, L"Толщина покрытия", 0.0, TqCr::kRangeNonNegative));
    params.append(textParam(kCodesInnerKey, L"Коды точки вставки", kCodeCrown));
    params.append(textParam(kCodesOuterKey, L"Коды кромки", kCodeEdge));
    params.append(textParam(kCodesTopKey, L"Коды верха",
                            (CString(kCodeTop) + L"," + kCodePavement).GetString()));
    params.append(textParam(kCodesBottomKey, L"Коды низа покрытия", kCodeBottom));
    params.append(textParam(kCodesShapeKey, L"Коды покрытия", kCodePavement));
}

bool HostRoadLane::calculate(TqCrCalculatedState& state) {
    // What the run still lists belongs to the subassembly before.
    state.clearPointsShapesLinks();
    const double side = stateSide(state);
    double width = stateDouble(state, kWidthKey, kLaneWidth);
    const ZcGePoint2d base = state.subassemblyBasePoint();
    // Multiplying by side makes the distance positive on the lane's own side, left or right. With
    // the insertion point at 3.5 on the right, a line at 8 gives a width of 4.5; a line at 2 gives
    // -1.5 and is ignored, so the parameter's width stands.
    double edgeOffset = 0;
    // The target's line, where it crosses the section on the lane's side.
    if (state.getTargetOffset(kEdgeTargetKey, state.subassemblyId(), edgeOffset) &&
        side * (edgeOffset - base.x) > 0)
        width = side * (edgeOffset - base.x);
    const double crossfall = stateDouble(state, kCrossfallKey, kLaneCrossfall);
    const double depth = stateDouble(state, kDepthKey, 0.0);
    // Checked after the target, since the width may have come from it. The negated comparisons
    // make NaN fail as well.
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(crossfall) || !(depth >= 0) ||
        !std::isfinite(depth))
        return false;
    // From (0, 100) to the left with width 3.5 and crossfall 0.02 the edge is (-3.5, 99.93).
    const ZcGePoint2d edge(base.x + side * width, base.y - crossfall * width);
    TqRsCorridorPoint* inner =
        state.addPoint(base.x, base.y, 1, codeList(stateText(state, kCodesInnerKey, kCodeCrown)));
    TqRsCorridorPoint* outer =
        state.addPoint(edge.x, edge.y, 2, codeList(stateText(state, kCodesOuterKey, kCodeEdge)));
    const CString top = CString(kCodeTop) + L"," + kCodePavement;
    if (!inner || !outer ||
        !state.addLink(inner, outer, 1, codeList(stateText(state, kCodesTopKey, top))))
        return false;
    if (depth > 0) {
        const ZcArray<CString> bottom = codeList(stateText(state, kCodesBottomKey, kCodeBottom));
        // The same depth is taken off both top points, so the bottom keeps the crossfall: for a
        // depth of 0.5 under 100 and 99.93 it lies at 99.5 and 99.43.
        TqRsCorridorPoint* under = state.addPoint(edge.x, edge.y - depth, 3, bottom);
        TqRsCorridorPoint* foot = state.addPoint(base.x, base.y - depth, 4, bottom);
        if (!under || !foot || !state.addLink(foot, under, 2, bottom)) return false;
        ZcArray<TqRsCorridorPoint*> ring;
        // The order walks around the outline: out along the top, down at the edge, back along the
        // bottom. Swapping the last two would make the sides cross.
        for (TqRsCorridorPoint* p : {inner, outer, under, foot}) ring.append(p);
        if (!state.addShape(ring, codeList(stateText(state, kCodesShapeKey, kCodePavement))))
            return false;
    }
    return true;
}

}  // namespace dozuv::road

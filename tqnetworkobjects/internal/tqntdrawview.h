#pragma once
// Which drawing a regeneration asks of a network or one of its nodes.
class TqDbNet;
class ZcGiWorldDraw;

enum class TqNtDrawing { kNone, kPlan, k3d };

// Standard display, explode and proxy graphics: the plan when the network's
// UCS and the view are plan, else 3D; hide, shade and render: 3D; any other
// regeneration: nothing. Without a network the plan is never chosen.
TqNtDrawing tqntDrawingFor(ZcGiWorldDraw* draw, const TqDbNet* net);

// Runs the drawing the regeneration asks for; false when it asks none.
template <class Plan, class Solid>
bool tqntDrawAsAsked(ZcGiWorldDraw* draw, const TqDbNet* net, Plan&& plan, Solid&& solid) {
    switch (tqntDrawingFor(draw, net)) {
        case TqNtDrawing::kPlan:
            plan();
            return true;
        case TqNtDrawing::k3d:
            solid();
            return true;
        case TqNtDrawing::kNone:
            break;
    }
    return false;
}

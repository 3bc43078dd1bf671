/*
 * Turns the kind of regeneration into one of three drawings, so that callers branch on a single
 * enum.
 */
#include "tqntdrawview.h"

#include "tqnetworkobjects/tqdbnet.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/gi/zgiworlddraw.h"

TqNtDrawing tqntDrawingFor(ZcGiWorldDraw* draw, const TqDbNet* net) {
    if (!draw) return TqNtDrawing::kNone;
    switch (draw->regenType()) {
        case kZcGiStandardDisplay:
        case kZcGiForExplode:
        case kZcGiSaveWorldDrawForProxy:
            // The null test stands first, so a missing network falls through to 3D without being
            // dereferenced.
            return net && net->isView2d() && tqutIsPlanView(draw) ? TqNtDrawing::kPlan
                                                                  : TqNtDrawing::k3d;
        case kZcGiHideOrShadeCommand:
        case kZcGiRenderCommand:
            return TqNtDrawing::k3d;
        default:
            return TqNtDrawing::kNone;
    }
}

/*
 * Draws a circle about the view's target in two steps. The world step only sets the colour and
 * returns false, which makes the graphics system ask for the viewport step, where the radius
 * follows from the current zoom.
 */
#include "tqbase/tqgsvisualaids.h"

#include <algorithm>

#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiviewportdraw.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gs/zgsview.h"

namespace {
// The circle's diameter as a share of the window's shorter side.
constexpr float kRadiusShare = 0.45f;
}  // namespace

TqGsVisualAids::TqGsVisualAids() = default;
TqGsVisualAids::~TqGsVisualAids() = default;

bool TqGsVisualAids::subWorldDraw(ZcGiWorldDraw* mode) {
    if (mode) {
        ZcCmColor green;
        green.setRGB(kRed, kGreen, kBlue);
        mode->subEntityTraits().setTrueColor(green);
    }
    return false;
}

void TqGsVisualAids::subViewportDraw(ZcGiViewportDraw* mode) {
    if (!mode || !m_view) return;
    ZcGsDCRect r;
    m_view->getViewport(r);
    // World units per pixel.
    const double scale =
        (m_view->viewingMatrix() * m_view->worldToDeviceMatrix().inverse()).scale();
    const double side = static_cast<double>(std::min(r.m_max_x - r.m_min_x, r.m_max_y - r.m_min_y));
    // With viewport sides of 400 and 300 pixels and 2 world units per pixel, the radius is 2 * 301
    // * 0.45, about 271 units.
    const double radius = scale * (side + 1) * kRadiusShare;
    const ZcGeVector3d normal = m_view->target() - m_view->position();
    mode->geometry().circle(m_view->target(), radius, normal);
}

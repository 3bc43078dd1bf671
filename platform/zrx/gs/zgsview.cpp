/*
 * Holds a camera and an ordered list of drawables, and turns world coordinates into device pixels
 * for drawing. The camera is a position, a target, an up vector and a field size; the eye axes are
 * derived from these on each call, so camera moves need no cached matrix refreshed. Three matrices
 * chain from world to eye, to a -1..1 field, to pixels, with the size taken from the attached
 * device. Drawables and models are held as plain pointers and are not deleted here.
 */
#include "zrx/gs/zgsview.h"

#include <algorithm>
#include <cmath>

#include "internal/zgsdrawcontext.h"
#include "zrx/gs/zgsdevice.h"
#include "zrx/gs/zgsgraphicskernel.h"

ZcGsView::ZcGsView(ZcGsGraphicsKernel* kernel) : m_kernel(kernel) {}

// The device is told to drop this view first, so that it does not keep a pointer to a dead object.
ZcGsView::~ZcGsView() {
    if (m_device) m_device->erase(this);
}

void ZcGsView::setView(const ZcGePoint3d& position, const ZcGePoint3d& target,
                       const ZcGeVector3d& upVector, double fieldWidth, double fieldHeight,
                       Projection projection) {
    m_position = position;
    m_target = target;
    m_up = upVector;
    m_fieldWidth = fieldWidth;
    m_fieldHeight = fieldHeight;
    m_projection = projection;
}

ZcGeVector3d ZcGsView::eyeZ() const {
    const ZcGeVector3d z = m_position - m_target;
    // With position and target at the same point there is no direction to normalize, so the world
    // Z axis stands in.
    return z.isZeroLength() ? ZcGeVector3d::kZAxis : z.normal();
}

ZcGeVector3d ZcGsView::eyeX() const {
    const ZcGeVector3d z = eyeZ();
    ZcGeVector3d x = m_up.crossProduct(z);
    // An up vector parallel to the line of sight gives a zero cross product; any perpendicular
    // then keeps the axes usable.
    if (x.isZeroLength()) x = z.perpVector();
    return x.normal();
}

void ZcGsView::zoom(double factor) {
    // Written as a negated comparison so that NaN is rejected along with zero and negatives. A
    // factor of 2 turns a field of 10 by 6 into 5 by 3.
    if (!(factor > 0.0) || !std::isfinite(factor)) return;
    m_fieldWidth /= factor;
    m_fieldHeight /= factor;
}

// The vector is in eye axes, not world axes. Position and target shift together, so direction and
// distance stay the same.
void ZcGsView::dolly(const ZcGeVector3d& v) {
    const ZcGeVector3d z = eyeZ(), x = eyeX(), y = z.crossProduct(x);
    const ZcGeVector3d w = x * v.x + y * v.y + z * v.z;
    m_position += w;
    m_target += w;
}

void ZcGsView::roll(double angle) {
    m_up = ZcGeMatrix3d::rotation(angle, eyeZ()) * m_up;
}

void ZcGsView::orbit(double x, double y) {
    const ZcGeMatrix3d pitch = ZcGeMatrix3d::rotation(x, eyeX(), m_target);
    m_position = pitch * m_position;
    m_up = pitch * m_up;
    // The yaw axis is taken after the pitch, from the already turned camera; computing it earlier
    // would give a different orbit. Both rotations pass through the target, so the distance to it
    // holds.
    const ZcGeVector3d up = eyeZ().crossProduct(eyeX());
    const ZcGeMatrix3d yaw = ZcGeMatrix3d::rotation(y, up, m_target);
    m_position = yaw * m_position;
    m_up = yaw * m_up;
}

ZcGeMatrix3d ZcGsView::viewingMatrix() const {
    const ZcGeVector3d z = eyeZ(), x = eyeX(), y = z.crossProduct(x);
    ZcGeMatrix3d m;
    const ZcGeVector3d t = m_target.asVector();
    const ZcGeVector3d axes[3] = {x, y, z};
    for (int r = 0; r < 3; ++r) {
        m(r, 0) = axes[r].x;
        m(r, 1) = axes[r].y;
        m(r, 2) = axes[r].z;
        // This offset puts the target at the eye-space origin, which makes it the centre of the
        // field.
        m(r, 3) = -axes[r].dotProduct(t);
    }
    return m;
}

ZcGeMatrix3d ZcGsView::projectionMatrix() const {
    // The field grows on its shorter side to the device's aspect, so that
    // nothing of it is cut.
    ZcGsDCRect r;
    getViewport(r);
    // At least one pixel is assumed, so that an empty device cannot cause a division by zero.
    const double dw = std::max<long>(1, r.m_max_x - r.m_min_x);
    const double dh = std::max<long>(1, r.m_max_y - r.m_min_y);
    double fw = std::fabs(m_fieldWidth), fh = std::fabs(m_fieldHeight);
    if (fw <= 0.0) fw = 1.0;
    if (fh <= 0.0) fh = 1.0;
    // A 10 by 10 field on a 200 by 100 device has ratio 1 against 2, so the width grows to 20 and
    // the scales become 0.1 and 0.2.
    if (fw / fh < dw / dh)
        fw = fh * dw / dh;
    else
        fh = fw * dh / dw;
    ZcGeMatrix3d m;
    m(0, 0) = 2.0 / fw;
    m(1, 1) = 2.0 / fh;
    return m;
}

ZcGeMatrix3d ZcGsView::screenMatrix() const {
    ZcGsDCRect r;
    getViewport(r);
    const double w = static_cast<double>(r.m_max_x - r.m_min_x);
    const double h = static_cast<double>(r.m_max_y - r.m_min_y);
    ZcGeMatrix3d m;
    // For 200 by 100 pixels, x from -1 to 1 maps to 0 to 200, and y = 1 maps to row 0.
    m(0, 0) = w / 2;
    m(0, 3) = r.m_min_x + w / 2;
    m(1, 1) = -h / 2;  // device rows run downwards
    m(1, 3) = r.m_min_y + h / 2;
    return m;
}

ZcGeMatrix3d ZcGsView::worldToDeviceMatrix() const {
    // Applied right to left: viewing first, screen last.
    return screenMatrix() * projectionMatrix() * viewingMatrix();
}

void ZcGsView::getViewport(ZcGsDCRect& rect) const {
    // The arguments run min x, max x, min y, max y. Without a device the viewport is one pixel
    // square.
    rect = ZcGsDCRect(0, m_device ? m_device->width() : 1, 0, m_device ? m_device->height() : 1);
}

bool ZcGsView::add(ZcGiDrawable* drawable, ZcGsModel* model) {
    if (!drawable) return false;
    for (Entry& e : m_drawables)
        if (e.drawable == drawable) {
            // Adding a drawable again only changes its model; it keeps its place in the drawing
            // order and is never listed twice.
            e.model = model;
            return true;
        }
    m_drawables.push_back({drawable, model});
    return true;
}

bool ZcGsView::erase(ZcGiDrawable* drawable) {
    const auto it = std::find_if(m_drawables.begin(), m_drawables.end(),
                                 [&](const Entry& e) { return e.drawable == drawable; });
    if (it == m_drawables.end()) return false;
    m_drawables.erase(it);
    return true;
}

void ZcGsView::eraseAll() {
    m_drawables.clear();
}

bool ZcGsView::contains(const ZcGiDrawable* drawable) const {
    return std::any_of(m_drawables.begin(), m_drawables.end(),
                       [&](const Entry& e) { return e.drawable == drawable; });
}

void ZcGsView::invalidate() {
    ++m_invalidations;
}

void ZcGsView::invalidateCachedViewportGeometry() {
    ++m_cacheInvalidations;
}

void ZcGsView::update() {
    if (m_device) m_device->update();
}

ZcGsView* ZcGsView::clone(bool parameters, bool geometry) {
    // Going through the kernel keeps its live view count right, so such a clone should be given
    // back to deleteView.
    auto* view = m_kernel ? m_kernel->createView() : new ZcGsView(nullptr);
    if (parameters) {
        view->setView(m_position, m_target, m_up, m_fieldWidth, m_fieldHeight, m_projection);
        view->setMode(m_mode);
    }
    // The copy lists the same drawable objects; they are not duplicated.
    if (geometry) view->m_drawables = m_drawables;
    return view;
}

// Entries without a model count as main. Each pass keeps the order of adding: a sprite A, a main B
// and a model-less C are drawn as B, C, A.
void ZcGsView::draw(CDC& dc) const {
    // Auxiliary models draw over the drawing.
    for (const bool main : {true, false})
        for (const Entry& e : m_drawables)
            if ((!e.model || e.model->renderType() == ZcGsModel::kMain) == main)
                zgsi::drawDrawable(*this, dc, e.drawable);
}

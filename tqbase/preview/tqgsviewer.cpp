/*
 * Shows drawing contents in a child window through a graphics view and lets the user pan, zoom,
 * orbit and pick points. init builds the manager, kernel, device, view and models in that order,
 * and clearAll takes them down again; most methods do nothing while the view or device is missing.
 * The mouse mode decides what a left drag does, with m_lastPoint carrying the pointer position
 * from one message to the next. getPoint runs its own message loop, which the mouse, keyboard and
 * focus handlers end through endPicking.
 */
#include "tqbase/tqgsviewer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "afx/afxresource.h"
#include "afx/afxwinresource.h"
#include "afx/cdc.h"
#include "afx/cmenu.h"
#include "../internal/tqbasemodule.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbviewporttable.h"
#include "zrx/db/zdbviewporttablerecord.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/gs/zgsdevice.h"
#include "zrx/gs/zgsgraphicskernel.h"
#include "zrx/gs/zgsmanager.h"

IMPLEMENT_DYNAMIC(TqGsViewer, CWnd)

unsigned int TqGsViewer::sm_nDrawPreviewCount = 0;

// The middle button uses ON_MESSAGE, so its handlers receive the raw parameters and unpack the
// point themselves.
BEGIN_MESSAGE_MAP(TqGsViewer, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_SHOWWINDOW()
ON_WM_SETCURSOR()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_MBUTTONDOWN, &TqGsViewer::OnMButton)
ON_MESSAGE(WM_MBUTTONUP, &TqGsViewer::OnMButtonRelease)
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_COMMAND(TqGsViewer::kCmdPan, &TqGsViewer::OnMenuGsPan)
ON_COMMAND(TqGsViewer::kCmdZoom, &TqGsViewer::OnMenuGsZoom)
ON_COMMAND(TqGsViewer::kCmdOrbit, &TqGsViewer::OnMenuGsOrbit)
ON_COMMAND(TqGsViewer::kCmdSelect, &TqGsViewer::OnGsSelect)
ON_COMMAND(TqGsViewer::kCmdCancel, &TqGsViewer::OnGsEscape)
END_MESSAGE_MAP()

namespace {

// Zoom steps: a wheel notch and a pixel of a zoom drag.
constexpr double kWheelIn = 1.3;
// The factors are not inverses: one notch in and one out leave 1.3 * 0.7 = 0.91 of the starting
// scale.
constexpr double kWheelOut = 0.7;
constexpr double kDragIn = 1.02;
constexpr double kDragOut = 0.98;
// The arcball's radius as a share of the window's shorter side.
constexpr float kArcballShare = 0.4f;
// Used by the arcball to turn the angle of the rotation axis into a tilt of the view.
constexpr double kHalfPi = 1.570796326795;
constexpr auto kGhostRenderType = ZcGsModel::kDirect;  // render type 2
constexpr int kRubberBandColor = 7;

// Counts a preview drawing for as long as it lasts, however it ends.
class PreviewDrawing {
public:
    // Objects may nest: the count is back at its old value only when the last one is gone.
    PreviewDrawing() { ++TqGsViewer::sm_nDrawPreviewCount; }
    ~PreviewDrawing() { --TqGsViewer::sm_nDrawPreviewCount; }
    PreviewDrawing(const PreviewDrawing&) = delete;
    PreviewDrawing& operator=(const PreviewDrawing&) = delete;
};

// getActiveViewPortInfo fails only on kNoDatabase, so the two unsuccessful cases must stay
// distinct.
enum class Viewport { kNoDatabase, kNotRead, kRead };

// The "*Active" viewport of the host's working database; the outputs change
// only when it was read.
Viewport activeViewport(double& height, double& width, ZcGePoint3d& target, ZcGeVector3d& direction,
                        double& twist) {
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return Viewport::kNoDatabase;
    ZcDbObjectPointer<ZcDbViewportTable> table(db->viewportTableId(), ZcDb::kForRead);
    if (table.openStatus() != Zcad::eOk) return Viewport::kNotRead;
    ZcDbObjectId id;
    if (table->getAt(L"*Active", id) != Zcad::eOk) return Viewport::kNotRead;
    ZcDbObjectPointer<ZcDbViewportTableRecord> vp(id, ZcDb::kForRead);
    if (vp.openStatus() != Zcad::eOk) return Viewport::kNotRead;
    height = vp->height();
    width = vp->width();
    target = vp->target();
    direction = vp->viewDirection();
    twist = vp->viewTwist();
    return Viewport::kRead;
}

ZcGePoint3d viewCentre() {
    resbuf rb;
    // Falls back to the origin when the variable cannot be read or holds something other than a 3D
    // point.
    if (zcedGetVar(L"VIEWCTR", &rb) != RTNORM || rb.restype != RT3DPOINT) return ZcGePoint3d();
    return ZcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

}  // namespace

TqGsViewer::TqGsViewer() = default;

TqGsViewer::~TqGsViewer() {
    // Goes first: it empties and deletes the view while the rubber band line still exists.
    // dropRubberBand then finds no view and just deletes the line.
    clearAll();
    dropRubberBand();
}

void TqGsViewer::init(bool createModel) {
    {
        // The cursors live in this module's resources, which the scope makes current for this
        // block.
        CAfxResourceScope scope(tqbase::moduleInstance());
        m_panCursor = LoadCursor(tqbase::moduleInstance(), MAKEINTRESOURCEW(kCursorPan));
        m_selectCursor = LoadCursor(tqbase::moduleInstance(), MAKEINTRESOURCEW(kCursorSelect));
        m_orbitCursor = LoadCursor(tqbase::moduleInstance(), MAKEINTRESOURCEW(kCursorOrbit));
        m_zoomCursor = LoadCursor(tqbase::moduleInstance(), MAKEINTRESOURCEW(kCursorZoom));
    }
    m_picking = 0;
    // A repeated call reloads the cursors and ends a running pick but builds nothing. So a viewer
    // first set up with createModel false gets no model from a later init(true) unless clearAll
    // comes between.
    if (m_manager) return;
    m_manager = zcgsGetGsManager(nullptr);
    if (!m_manager) return;
    ZcGsKernelDescriptor descriptor;
    descriptor.addRequirement(ZcGsKernelDescriptor::k3DDrawing);
    m_kernel = m_manager->acquireGraphicsKernel(descriptor);
    if (!m_kernel) return;
    // The device is bound to the window handle as it is now, so the window should be created
    // before init.
    m_device = m_manager->createZcadDevice(*m_kernel, m_hWnd);
    if (m_device) {
        CRect client;
        if (m_hWnd) GetClientRect(&client);
        m_device->onSize(client.Width(), client.Height());
    }
    m_view = m_kernel->createView();
    if (createModel) {
        m_model = m_manager->createZcadModel(*m_kernel);
        // Tells clearAll that this viewer must destroy the model.
        m_modelOwned = 1;
    }
    m_ghostModel = m_kernel->createModel(kGhostRenderType);
    if (m_device && m_view) m_device->add(m_view);
    double height = 0, width = 0, twist = 0;
    ZcGePoint3d target;
    ZcGeVector3d direction;
    // The view looks at the current view centre along the active viewport's direction; the target
    // read from the viewport itself is replaced.
    if (activeViewport(height, width, target, direction, twist) == Viewport::kRead)
        target = viewCentre();
    if (m_view) {
        // The 1 by 1 field is a starting value that initFromDrawing, setView or zoomWindow
        // replaces.
        m_view->setView(target + direction, target, ZcGeVector3d(0, 1, 0), 1.0, 1.0,
                        ZcGsView::kParallel);
        m_view->setMode(ZcGsView::k2DOptimized);
    }
}

Zcad::ErrorStatus TqGsViewer::initFromDrawing(ZcDbDatabase* database, const wchar_t* blockName) {
    // Happens before the arguments are checked, so a failed call leaves the view empty.
    if (m_view) m_view->eraseAll();
    if (!database) return Zcad::eNullBlockName;
    ZcDbObjectId recordId;
    {
        ZcDbObjectPointer<ZcDbBlockTable> table(database->blockTableId(), ZcDb::kForRead);
        if (table.openStatus() != Zcad::eOk) return table.openStatus();
        // The block is looked up before init, so an unknown name builds no graphics objects. The
        // inner scope closes the table first.
        const Zcad::ErrorStatus es = table->getAt(blockName, recordId);
        if (es != Zcad::eOk) return es;
    }
    init(true);
    // These are the extents of the whole database, whichever block is shown.
    const ZcGePoint3d extMin = database->extmin(), extMax = database->extmax();
    double height = 0, width = 0, twist = 0;
    ZcGePoint3d target;
    ZcGeVector3d direction;
    // The result can be ignored: if nothing was read, direction and twist stay zero and the next
    // line falls back to looking down the Z axis.
    activeViewport(height, width, target, direction, twist);
    const ZcGeVector3d d = direction.isZeroLength() ? ZcGeVector3d::kZAxis : direction.normal();
    // p and u are the screen's right and up directions, with the viewport's twist applied about
    // the line of sight. When d is Z and p is X, u is Z x X = Y, the usual plan view.
    const ZcGeVector3d p = ZcGeMatrix3d::rotation(twist, -d) * d.perpVector().normal();
    const ZcGeVector3d u = d.crossProduct(p);
    const ZcGePoint3d c = extMin + (extMax - extMin) / 2;
    // The extents in the view's frame: the world axes at c onto (p, u, d) at c, inverted.
    const ZcGeMatrix3d toView =
        ZcGeMatrix3d::alignCoordSys(c, ZcGeVector3d::kXAxis, ZcGeVector3d::kYAxis,
                                    ZcGeVector3d::kZAxis, c, p, u, d)
            .inverse();
    // The mapping keeps c in place, so only differences matter. In a plan view with extents (0,0)
    // to (200,100), a and b stay as they are and the field becomes 200 by 100.
    const ZcGePoint3d a = toView * extMin, b = toView * extMax;
    if (m_view) {
        m_view->setView(c + d, c, u, std::fabs(b.x - a.x), std::fabs(b.y - a.y),
                        ZcGsView::kParallel);
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> record(recordId, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return record.openStatus();
    if (m_view) m_view->add(record.object(), m_model);
    // Set only on success; after a failure it still names the block shown before.
    m_blockId = recordId;
    return Zcad::eOk;
}

void TqGsViewer::clearAll() {
    // Teardown runs from the inside out: drawables leave the view, the view leaves the device, the
    // kernel deletes the view and ghost model, and the manager destroys the drawing model and
    // device last. Another order would leave one object pointing at a deleted one.
    if (m_view) m_view->eraseAll();
    if (m_device && m_view) m_device->erase(m_view);
    if (m_kernel) {
        m_kernel->deleteView(m_view);
        m_view = nullptr;
        m_kernel->deleteModel(m_ghostModel);
        m_ghostModel = nullptr;
        m_kernel = nullptr;
    }
    // The orbit aid keeps its own pointer to the view, which is gone by now.
    m_orbitAid.setView(nullptr);
    if (m_manager) {
        if (m_modelOwned) {
            // The host's failure to destroy its model must not take the
            // viewer down; the viewer forgets the model either way.
            try {
                m_manager->destroyZcadModel(m_model);
            } catch (...) {
            }
        }
        m_model = nullptr;
        m_modelOwned = 0;
        m_manager->destroyZcadDevice(m_device);
        m_device = nullptr;
        // With the manager cleared, init can build everything anew.
        m_manager = nullptr;
    }
}

bool TqGsViewer::isEqualInitDrawableData(const TqGsViewer& other) const {
    // Compares the last block loaded, not what is on display: neither eraseAll nor clearAll resets
    // the id.
    return m_blockId == other.m_blockId;
}

bool TqGsViewer::add(ZcGiDrawable* drawable, bool ghost) {
    if (!m_view) return false;
    // Ghost drawables go into a separate model with its own render type, as the orbit aid does.
    return m_view->add(drawable, ghost ? m_ghostModel : m_model);
}

void TqGsViewer::eraseAll() {
    if (m_view) m_view->eraseAll();
}

void TqGsViewer::setView(const ZcGePoint3d& position, const ZcGePoint3d& target,
                         const ZcGeVector3d& upVector, double fieldWidth, double fieldHeight,
                         ZcGsView::Projection projection) {
    if (m_view) m_view->setView(position, target, upVector, fieldWidth, fieldHeight, projection);
}

ZcGePoint3d TqGsViewer::viewPosition() const {
    return m_view ? m_view->position() : ZcGePoint3d();
}
ZcGePoint3d TqGsViewer::viewTarget() const {
    return m_view ? m_view->target() : ZcGePoint3d();
}
ZcGeVector3d TqGsViewer::viewUpVector() const {
    return m_view ? m_view->upVector() : ZcGeVector3d();
}
double TqGsViewer::fieldWidth() const {
    return m_view ? m_view->fieldWidth() : 0.0;
}
double TqGsViewer::fieldHeight() const {
    return m_view ? m_view->fieldHeight() : 0.0;
}

void TqGsViewer::orbit(double x, double y) {
    if (m_view) m_view->orbit(x, y);
}

void TqGsViewer::zoomWindow(const ZcGePoint3d& p1, const ZcGePoint3d& p2) {
    if (!m_view) return;
    // Becomes a plan view centred between the corners, whatever the direction was before. Corners
    // (0,0) and (40,20) give centre (20,10) and a field of 40 by 20, in either order.
    const ZcGePoint3d c = p1 + (p2 - p1) / 2;
    m_view->setView(c + ZcGeVector3d(0, 0, 1), c, ZcGeVector3d(0, 1, 0), std::fabs(p2.x - p1.x),
                    std::fabs(p2.y - p1.y), ZcGsView::kParallel);
    if (m_hWnd) Invalidate();
}

ZcGsView* TqGsViewer::cloneView(bool parameters, bool geometry) {
    return m_view ? m_view->clone(parameters, geometry) : nullptr;
}

void TqGsViewer::setMode(RenderMode mode) {
    if (m_view) m_view->setMode(mode);
}

void TqGsViewer::invalidateModel(ZcGsModel::InvalidationHint hint) {
    if (m_model) m_model->invalidate(hint);
}

void TqGsViewer::invalidateView() {
    if (m_view) m_view->invalidate();
}

void TqGsViewer::invalidateCachedViewportGeometry() {
    if (m_view) m_view->invalidateCachedViewportGeometry();
}

void TqGsViewer::setBackgroundColor(ZcGsColor color) {
    if (m_device) m_device->setBackgroundColor(color);
}

void TqGsViewer::onSizeDevice(int cx, int cy) {
    if (m_device) m_device->onSize(cx, cy);
}

void TqGsViewer::updateView() {
    // Keeps the shared drawing count raised until the update returns or throws.
    PreviewDrawing counted;
    if (m_view) m_view->update();
}

void TqGsViewer::updateDevice(ZcGsDCRect* rect) {
    PreviewDrawing counted;
    if (m_device) m_device->update(rect);
}

void TqGsViewer::showOrbitAid(bool show) {
    if (!m_view) return;
    if (show) {
        // The aid is tied to the current view before it is added; it goes into the ghost model,
        // apart from the drawing.
        m_orbitAid.setView(m_view);
        m_view->add(&m_orbitAid, m_ghostModel);
    } else {
        m_view->erase(&m_orbitAid);
    }
}

void TqGsViewer::setMouseMode(eViewerMode mode) {
    m_mode = mode;
    // Entering orbit mode adds the aid, and choosing another mode here removes it.
    showOrbitAid(mode == kOrbit);
    if (m_hWnd) Invalidate();
}

HCURSOR TqGsViewer::modeCursor() const {
    switch (m_mode) {
        case kSelect:
            return m_selectCursor;
        case kZoom:
            return m_zoomCursor;
        case kOrbit:
            return m_orbitCursor;
        case kPan:
            break;
    }
    return m_panCursor;
}

// ---- Coordinates ------------------------------------------------------------

ZcGePoint3d TqGsViewer::vcsToWcs(const CPoint& point) const {
    if (!m_view) return ZcGePoint3d();
    ZcGeMatrix3d m = m_view->worldToDeviceMatrix();
    // Replaces the depth row so that device z equals world z. The inverse then turns a pixel with
    // z = 0 into the point on the world plane z = 0 under it, instead of one at some depth along
    // the line of sight.
    m(2, 0) = 0;
    m(2, 1) = 0;
    m(2, 2) = 1;
    m(2, 3) = 0;
    return m.inverse() * ZcGePoint3d(point.x, point.y, 0);
}

CPoint TqGsViewer::wcsToVcs(const ZcGePoint3d& point) const {
    if (!m_view) return CPoint(0, 0);
    // Uses the same altered matrix as vcsToWcs, so the two agree for points on z = 0.
    ZcGeMatrix3d m = m_view->worldToDeviceMatrix();
    m(2, 0) = 0;
    m(2, 1) = 0;
    m(2, 2) = 1;
    m(2, 3) = 0;
    const ZcGePoint3d p = m * point;
    // The cast cuts towards zero, so 10.9 becomes 10; a round trip can be off by a pixel.
    return CPoint(static_cast<int>(p.x), static_cast<int>(p.y));
}

ZcGePoint3d TqGsViewer::getWCSPoint(const CPoint& point) const {
    if (!m_view) return ZcGePoint3d();
    ZcGsDCRect r;
    m_view->getViewport(r);
    // Scales by the shorter side around the view position and assumes a plan view, unlike
    // vcsToWcs. With a viewport of 0 to 399 by 0 to 199 and a field of 200 by 100, s is 100 / 200
    // = 0.5, and the pixel (299, 99) lies 50 units right of the position. The y term is subtracted
    // because window y grows downwards.
    const long x0 = r.m_min_x, x1 = r.m_max_x, y0 = r.m_min_y, y1 = r.m_max_y;
    const double s =
        std::min(fieldWidth(), fieldHeight()) / static_cast<double>(std::min(x1, y1) + 1);
    const ZcGePoint3d q = m_view->position();
    return ZcGePoint3d((point.x - (x1 - x0) / 2) * s + q.x, q.y - (point.y - (y1 - y0) / 2) * s,
                       0.0);
}

bool TqGsViewer::getActiveViewPortInfo(double& height, double& width, ZcGePoint3d& centre,
                                       ZcGeVector3d& direction, double& twist, bool useViewCentre) {
    ZcGePoint3d target = centre;
    const Viewport read = activeViewport(height, width, target, direction, twist);
    // An unreadable viewport still gives true, with the outputs as the caller set them.
    if (read == Viewport::kNoDatabase) return false;
    if (read == Viewport::kRead) centre = useViewCentre ? viewCentre() : target;
    return true;
}

// ---- Point picking ----------------------------------------------------------

void TqGsViewer::dropRubberBand() {
    if (!m_rubberBand) return;
    // The view must let go of the line before it is deleted; the viewer owns the line.
    if (m_view) m_view->erase(m_rubberBand);
    delete m_rubberBand;
    m_rubberBand = nullptr;
}

void TqGsViewer::rebuildRubberBand(const CPoint& point) {
    // The line is made afresh for each position, and its free end lies on the world plane z = 0.
    dropRubberBand();
    m_rubberBand = new ZcDbLine(m_basePoint, vcsToWcs(point));
    m_rubberBand->setColorIndex(kRubberBandColor);
    if (m_view) m_view->add(m_rubberBand, m_model);
}

void TqGsViewer::endPicking(int status) {
    // The first ending wins: after a click has set kPointNormal, a loss of focus cannot turn it
    // into an error.
    if (!m_picking) return;
    m_pickStatus = status;
    m_picking = 0;
}

int TqGsViewer::getPoint(ZcGePoint3d& result, int centre, const ZcGePoint3d* basePoint) {
    // Blocks until the user clicks, cancels or the window loses focus, while messages keep being
    // handled. result is written only for kPointNormal.
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // Keeps the pointer inside the window for the whole pick, so the matching release below must
    // be reached on each way out of the loop.
    if (!ClipCursor(&client)) return kPointError;
    CPoint cursor;
    if (centre) {
        cursor = client.CenterPoint();
        SetCursorPos(cursor.x, cursor.y);
    } else {
        GetCursorPos(&cursor);
    }
    ScreenToClient(&cursor);
    const eViewerMode savedMode = m_mode;
    // In this mode a left click ends the pick; the menu can switch to another mode meanwhile, and
    // the caller's mode returns afterwards.
    m_mode = kSelect;
    m_picking = 1;
    m_pickStatus = kPointNormal;
    m_rubberBandOn = 0;
    m_lastPoint = cursor;
    if (basePoint) {
        m_rubberBandOn = 1;
        m_basePoint = *basePoint;
        rebuildRubberBand(cursor);
    }
    // Kept in a local because the window may be destroyed while messages are pumped, which clears
    // m_hWnd.
    const HWND self = m_hWnd;
    // A loop that runs out of input ends as if the window went away: nothing
    // would ever answer it.
    while (m_picking && IsWindow(self)) {
        if (!AfxPumpMessage()) endPicking(kPointError);
    }
    ClipCursor(nullptr);
    m_mode = savedMode;
    m_rubberBandOn = 0;
    if (m_rubberBand) {
        dropRubberBand();
        if (IsWindow(self)) Invalidate();
    }
    // Still set only if the window vanished before a handler ended the pick.
    if (m_picking) {
        m_picking = 0;
        m_pickStatus = kPointError;
    }
    if (m_pickStatus != kPointNormal) return m_pickStatus;
    // OnLButtonDown stored the clicked pixel in m_lastPoint. It is converted with the view as it
    // is now, after any zooming or panning during the pick.
    result = vcsToWcs(m_lastPoint);
    return kPointNormal;
}

int TqGsViewer::getPoint(ZcGePoint2d&) {
    m_mode = kSelect;
    return 0;
}

int TqGsViewer::getDist(double&) {
    return 0;
}

// ---- Messages ---------------------------------------------------------------

BOOL TqGsViewer::PreTranslateMessage(MSG* pMsg) {
    // The handlers for these messages end the pick too; a second call finds none running and
    // changes nothing.
    if (pMsg && (pMsg->message == WM_DESTROY || pMsg->message == WM_KILLFOCUS))
        endPicking(kPointError);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL TqGsViewer::OnEraseBkgnd(CDC*) {
    // Claims the background is done, so the window is not blanked before the view redraws, which
    // would flicker.
    return TRUE;
}

void TqGsViewer::OnPaint() {
    PreviewDrawing counted;
    // Created even without a view, because it validates the window; otherwise Windows would keep
    // sending paint messages.
    CPaintDC dc(this);
    if (!m_view) return;
    // Without this, update could skip parts the view believes unchanged, though the window needs
    // them again.
    m_view->invalidate();
    PreviewDrawing update;
    m_view->update();
}

void TqGsViewer::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // The first size message can arrive before init has made a device; init sizes the device
    // itself.
    if (m_device) m_device->onSize(cx, cy);
}

void TqGsViewer::OnShowWindow(BOOL, UINT) {}

BOOL TqGsViewer::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest == HTCLIENT) {
        // Taking the focus as the pointer enters lets the wheel and the Escape key reach this
        // window without a click.
        SetFocus();
        ::SetCursor(modeCursor());
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void TqGsViewer::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_view) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // Separate from the drag branches, so the line follows the pointer even during a middle-button
    // pan.
    if (m_picking && m_rubberBandOn) {
        rebuildRubberBand(point);
        Invalidate();
    }
    if (m_panning) {
        // The step since the last message, with x reversed: from (100,100) to (110,90) gives
        // (-10,-10). dolly expects eye coordinates, so the vector goes from device to world to
        // eye.
        const ZcGeVector3d v(m_lastPoint.x - point.x, point.y - m_lastPoint.y, 0);
        const ZcGeMatrix3d toEye =
            m_view->viewingMatrix() * m_view->worldToDeviceMatrix().inverse();
        m_view->dolly(toEye * v);
    } else if (m_zooming) {
        // Makes one step per mouse message, however far the pointer moved. Upward and purely
        // sideways moves use the first factor, downward ones the second.
        m_view->zoom(point.y - m_lastPoint.y < 1 ? kDragIn : kDragOut);
    } else if (m_orbiting) {
        ZcGsDCRect r;
        m_view->getViewport(r);
        const double x0 = r.m_min_x, y0 = r.m_min_y, x1 = r.m_max_x, y1 = r.m_max_y;
        const double cx = x0 + (x1 - x0 + 1) * 0.5, cy = y0 + (y1 - y0 + 1) * 0.5;
        // For a 500 by 300 viewport the radius is 300 * 0.4 = 120 and the centre is (250,150).
        const double radius = (std::min(x1 - x0, y1 - y0) + 1) * static_cast<double>(kArcballShare);
        // Places a pixel on a unit ball facing the user. In that viewport (310,150) gives x = 0.5
        // and z = sqrt(0.75), about 0.87. Pixels outside the ball are pulled onto its rim with z =
        // 0.
        auto onBall = [&](const CPoint& p) {
            ZcGeVector3d v((p.x - cx) / radius, (cy - p.y) / radius, 0.0);
            const double d = v.x * v.x + v.y * v.y;
            if (d < 1.0)
                v.z = std::sqrt(1.0 - d);
            else
                v = v.normal();
            return v;
        };
        // The cross product of the two ball points is the rotation axis, and its length is the
        // sine of the angle between them.
        const ZcGeVector3d axis = onBall(m_lastPoint).crossProduct(onBall(point));
        const double angle = std::atan2(axis.x, axis.y);
        const double len = axis.length();
        // Coinciding points give length 0; the fixed tilt avoids dividing by it, and the rotation
        // below is then zero.
        const double tilt = len > 0.0 ? std::acos(axis.z / len) + kHalfPi : kHalfPi;
        // Roll and tilt bring the axis into line with the one orbit turns about, the middle call
        // does the turn, and the last two undo the alignment in reverse order. Changing the order
        // would leave the view skewed.
        m_view->roll(angle);
        m_view->orbit(0.0, tilt);
        // Rounding can push the length just above 1, where asin has no result.
        m_view->orbit(std::asin(std::min(1.0, len)), 0.0);
        m_view->orbit(0.0, -tilt);
        m_view->roll(-angle);
    } else {
        // A plain move must not change m_lastPoint, so this leaves before the update below.
        return;
    }
    Invalidate();
    m_lastPoint = point;
}

BOOL TqGsViewer::OnMouseWheel(UINT, short zDelta, CPoint pt) {
    if (!m_view) return TRUE;
    m_view->zoom(zDelta < 0 ? kWheelOut : kWheelIn);
    if (m_picking && m_rubberBandOn) {
        // Wheel messages carry screen coordinates. The line is rebuilt because the same pixel now
        // stands for another world point.
        CPoint client = pt;
        ScreenToClient(&client);
        rebuildRubberBand(client);
    }
    Invalidate();
    return TRUE;
}

void TqGsViewer::OnLButtonDown(UINT, CPoint point) {
    switch (m_mode) {
        case kPan:
            m_panning = 1;
            break;
        case kZoom:
            m_zooming = 1;
            break;
        case kOrbit:
            m_orbiting = 1;
            break;
        case kSelect:
            // This is the pixel getPoint converts. No drag starts, so the mouse is not captured.
            m_lastPoint = point;
            endPicking(kPointNormal);
            return;
    }
    // Capture keeps the drag going, and its release arriving, when the pointer leaves the window.
    SetCapture();
    m_lastPoint = point;
}

void TqGsViewer::OnLButtonUp(UINT, CPoint) {
    // Clears the three flags together, so releasing the left button also stops a middle-button
    // pan.
    m_zooming = m_orbiting = m_panning = 0;
    ReleaseCapture();
}

LRESULT TqGsViewer::OnMButton(WPARAM, LPARAM lParam) {
    SetCapture();
    // Pans in whatever mode is set and leaves m_mode alone, so the release returns to the earlier
    // tool. OnMouseMove tests this flag first, which puts the pan ahead of a left drag.
    m_panning = 1;
    ::SetCursor(m_panCursor);
    m_lastPoint = CPoint(lParam);
    // The orbit aid is hidden during the pan and put back on release.
    if (m_mode == kOrbit) {
        showOrbitAid(false);
        Invalidate();
    }
    return 0;
}

LRESULT TqGsViewer::OnMButtonRelease(WPARAM, LPARAM) {
    m_panning = 0;
    if (m_mode == kOrbit) {
        showOrbitAid(true);
        Invalidate();
    }
    ReleaseCapture();
    return 0;
}

void TqGsViewer::OnRButtonDown(UINT, CPoint) {
    CAfxResourceScope scope(tqbase::moduleInstance());
    CMenu menu;
    if (!menu.LoadMenu(kMenuId)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // The message map has no handler for this command.
    popup->DeleteMenu(kCmdRefresh, MF_BYCOMMAND);
    popup->EnableMenuItem(kCmdOrbit, MF_BYCOMMAND | (m_orbitEnabled ? MF_ENABLED : MF_GRAYED));
    // Select and Cancel make sense only while getPoint waits, so they are greyed otherwise.
    const UINT picking = MF_BYCOMMAND | (m_picking ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(kCmdSelect, picking);
    popup->EnableMenuItem(kCmdCancel, picking);
    // Indexed by m_mode, so the order must match the values of eViewerMode.
    const UINT checked[] = {kCmdSelect, kCmdZoom, kCmdPan, kCmdOrbit};
    popup->CheckMenuItem(checked[m_mode], MF_BYCOMMAND | MF_CHECKED);
    CPoint at;
    GetCursorPos(&at);
    // The window owns the popup, so the chosen command arrives at the ON_COMMAND handlers above.
    popup->TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, this);
}

void TqGsViewer::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    // Gives the same result as the menu's Cancel and does nothing outside a pick.
    if (nChar == VK_ESCAPE) endPicking(kPointCancel);
}

void TqGsViewer::OnKillFocus(CWnd* pNewWnd) {
    // Without focus the window would not see Escape, so a pick ends here as an error.
    endPicking(kPointError);
    CWnd::OnKillFocus(pNewWnd);
}

void TqGsViewer::OnDestroy() {
    // Ends the pick before the window goes, so the loop in getPoint stops waiting.
    endPicking(kPointError);
    CWnd::OnDestroy();
}

void TqGsViewer::OnMenuGsPan() {
    m_mode = kPan;
    // Leaving orbit mode takes the aid out of the view; the redraw then clears it from the screen.
    showOrbitAid(false);
    Invalidate();
}

void TqGsViewer::OnMenuGsZoom() {
    m_mode = kZoom;
    showOrbitAid(false);
    Invalidate();
}

void TqGsViewer::OnMenuGsOrbit() {
    m_mode = kOrbit;
    showOrbitAid(true);
    Invalidate();
}

void TqGsViewer::OnGsSelect() {
    // Lets the user return to picking after panning or zooming during getPoint; a left click ends
    // the pick again.
    m_mode = kSelect;
}

void TqGsViewer::OnGsEscape() {
    endPicking(kPointCancel);
}

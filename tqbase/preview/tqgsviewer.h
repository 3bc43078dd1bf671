#pragma once
// A child window that shows drawing content through the host's graphics
// system: a device bound to the window, one view, a model of the drawing's
// objects and a ghost model for auxiliary graphics. A dialog fills it with a
// block of a drawing or with any drawables, and the user pans, zooms, orbits
// and picks points with the mouse; a context menu switches the mouse mode.
// While a viewer paints, isDrawPreview() is true, so that custom objects can
// draw differently into a preview.
#include "afx/afxmsgmap.h"
#include "afx/cpoint.h"
#include "afx/cwnd.h"
#include "tqbase/tqgsvisualaids.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/gs/zgsdefs.h"
#include "zrx/gs/zgsmodel.h"
#include "zrx/gs/zgsview.h"

class ZcDbDatabase;
class ZcDbLine;
class ZcGsDevice;
class ZcGsGraphicsKernel;
class ZcGsManager;

class TqGsViewer : public CWnd {
    DECLARE_DYNAMIC(TqGsViewer)
public:
    enum eViewerMode { kSelect = 0, kZoom = 1, kPan = 2, kOrbit = 3 };
    using RenderMode = ZcGsView::RenderMode;

    // Results of getPoint.
    static constexpr int kPointNormal = 5100;
    static constexpr int kPointError = -5001;
    static constexpr int kPointCancel = -5002;
    // Menu commands and resources.
    static constexpr UINT kMenuId = 4001;
    static constexpr UINT kCmdSelect = 6002;
    static constexpr UINT kCmdPan = 6003;
    static constexpr UINT kCmdZoom = 6004;
    static constexpr UINT kCmdOrbit = 6005;
    static constexpr UINT kCmdCancel = 6006;
    static constexpr UINT kCmdRefresh = 6010;
    static constexpr UINT kCursorZoom = 2009;
    static constexpr UINT kCursorSelect = 2010;
    static constexpr UINT kCursorOrbit = 2011;
    static constexpr UINT kCursorPan = 2012;

    TqGsViewer();
    ~TqGsViewer() override;

    // Sets up the graphics objects once; a second call only reloads the
    // cursors. `createModel` makes the model of the drawing's objects.
    void init(bool createModel);
    // Shows a block of a database; the host's status of the block lookup.
    Zcad::ErrorStatus initFromDrawing(ZcDbDatabase* database, const wchar_t* blockName);
    // Tears the graphics objects down; a second call does nothing.
    void clearAll();
    ZcDbObjectId blockId() const { return m_blockId; }
    virtual bool isEqualInitDrawableData(const TqGsViewer& other) const;

    bool add(ZcGiDrawable* drawable, bool ghost);
    void eraseAll();
    void setView(const ZcGePoint3d& position, const ZcGePoint3d& target,
                 const ZcGeVector3d& upVector, double fieldWidth, double fieldHeight,
                 ZcGsView::Projection projection = ZcGsView::kParallel);
    ZcGePoint3d viewPosition() const;
    ZcGePoint3d viewTarget() const;
    ZcGeVector3d viewUpVector() const;
    double fieldWidth() const;
    double fieldHeight() const;
    void orbit(double x, double y);
    void zoomWindow(const ZcGePoint3d& p1, const ZcGePoint3d& p2);
    ZcGsView* cloneView(bool parameters, bool geometry);
    void setMode(RenderMode mode);
    void invalidateModel(ZcGsModel::InvalidationHint hint);
    void invalidateView();
    void invalidateCachedViewportGeometry();
    void setBackgroundColor(ZcGsColor color);
    void onSizeDevice(int cx, int cy);
    void updateView();
    void updateDevice(ZcGsDCRect* rect);

    eViewerMode mouseMode() const { return m_mode; }
    void setMouseMode(eViewerMode mode);
    int orbitEnabled() const { return m_orbitEnabled; }
    void setOrbitEnabled(int enabled) { m_orbitEnabled = enabled; }

    // Lets the user pick a point: 5100 with the point, -5001 when the cursor
    // cannot be confined, the window loses the focus or goes, -5002 on Escape
    // or Cancel. With a base point a rubber band follows the cursor.
    int getPoint(ZcGePoint3d& result, int centre, const ZcGePoint3d* basePoint);
    int getPoint(ZcGePoint2d& result);
    int getDist(double& result);
    ZcGePoint3d vcsToWcs(const CPoint& point) const;
    CPoint wcsToVcs(const ZcGePoint3d& point) const;
    ZcGePoint3d getWCSPoint(const CPoint& point) const;
    bool getActiveViewPortInfo(double& height, double& width, ZcGePoint3d& centre,
                               ZcGeVector3d& direction, double& twist, bool useViewCentre);

    static bool isDrawPreview() { return sm_nDrawPreviewCount != 0; }
    static unsigned int sm_nDrawPreviewCount;

    // What a test or a dialog may look at.
    const TqGsVisualAids& orbitAid() const { return m_orbitAid; }
    bool rubberBandShown() const { return m_rubberBand != nullptr; }
    bool picking() const { return m_picking != 0; }

    void OnMenuGsPan();
    void OnMenuGsZoom();
    void OnMenuGsOrbit();
    void OnGsSelect();
    void OnGsEscape();

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    static void incDrawPreviewCount() { ++sm_nDrawPreviewCount; }
    static void decDrawPreviewCount() { --sm_nDrawPreviewCount; }
    ZcGsModel* model() const { return m_model; }
    ZcGsView* view() const { return m_view; }
    ZcGsModel* ghostModel() const { return m_ghostModel; }
    ZcGsDevice* device() const { return m_device; }

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMButtonDown(UINT nFlags, CPoint point);
    void OnMButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKillFocus(CWnd* pNewWnd);
    void OnDestroy();
    LRESULT OnMButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnMButtonRelease(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void endPicking(int status);
    void showOrbitAid(bool show);
    void rebuildRubberBand(const CPoint& point);
    void dropRubberBand();
    HCURSOR modeCursor() const;

    TqGsVisualAids m_orbitAid;
    eViewerMode m_mode = kPan;
    int m_orbitEnabled = 0;
    HCURSOR m_selectCursor = nullptr;
    HCURSOR m_panCursor = nullptr;
    HCURSOR m_zoomCursor = nullptr;
    HCURSOR m_orbitCursor = nullptr;
    ZcGsManager* m_manager = nullptr;
    ZcGsGraphicsKernel* m_kernel = nullptr;
    ZcGsDevice* m_device = nullptr;
    ZcGsView* m_view = nullptr;
    ZcGsModel* m_model = nullptr;
    ZcGsModel* m_ghostModel = nullptr;
    int m_modelOwned = 0;
    int m_panning = 0;
    int m_zooming = 0;
    int m_orbiting = 0;
    CPoint m_lastPoint{0, 0};
    int m_picking = 0;
    int m_pickStatus = kPointNormal;
    int m_rubberBandOn = 0;
    ZcDbLine* m_rubberBand = nullptr;
    ZcGePoint3d m_basePoint;
    ZcDbObjectId m_blockId;
};

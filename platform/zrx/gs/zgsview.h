#pragma once
// A view of the graphics system: a camera (position, target, up vector,
// field width and height, projection) looking at drawables held in models.
// A view draws into its device's window: every drawable through a drawing
// context that projects world points with the view's world-to-device
// matrix. The field keeps the device's aspect: the shorter side grows.
#include <cstdint>
#include <vector>

#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/gi/zgidrawable.h"
#include "zrx/gs/zgsdefs.h"
#include "zrx/gs/zgsmodel.h"

class ZcGsDevice;
class ZcGsGraphicsKernel;
class CDC;

class ZcGsView {
public:
    enum Projection { kParallel, kPerspective };
    enum RenderMode {
        kBoundingBox = -1,
        k2DOptimized = 0,
        kWireframe,
        kHiddenLine,
        kFlatShaded,
        kGouraudShaded,
        kFlatShadedWithWireframe,
        kGouraudShadedWithWireframe
    };

    explicit ZcGsView(ZcGsGraphicsKernel* kernel = nullptr);
    virtual ~ZcGsView();
    ZcGsView(const ZcGsView&) = delete;
    ZcGsView& operator=(const ZcGsView&) = delete;

    // Camera.
    virtual void setView(const ZcGePoint3d& position, const ZcGePoint3d& target,
                         const ZcGeVector3d& upVector, double fieldWidth, double fieldHeight,
                         Projection projection = kParallel);
    ZcGePoint3d position() const { return m_position; }
    ZcGePoint3d target() const { return m_target; }
    ZcGeVector3d upVector() const { return m_up; }
    double fieldWidth() const { return m_fieldWidth; }
    double fieldHeight() const { return m_fieldHeight; }
    bool isPerspective() const { return m_projection == kPerspective; }
    // Zooming by a factor above 1 shows less: both field sizes are divided by it.
    virtual void zoom(double factor);
    // Moves camera and target by a vector of the eye's frame (x right, y up,
    // z towards the camera).
    virtual void dolly(const ZcGeVector3d& vector);
    virtual void dolly(double x, double y, double z) { dolly(ZcGeVector3d(x, y, z)); }
    // Turns the up vector about the view direction.
    virtual void roll(double angle);
    // Turns the camera about the target: by x about the eye's x axis, then
    // by y about its up vector.
    virtual void orbit(double x, double y);

    // Matrices: world to eye (viewing), eye to the unit square (projection),
    // the unit square to device pixels (screen), and their product.
    ZcGeMatrix3d viewingMatrix() const;
    ZcGeMatrix3d projectionMatrix() const;
    ZcGeMatrix3d screenMatrix() const;
    ZcGeMatrix3d worldToDeviceMatrix() const;
    // The device rectangle the view covers (its device's client area).
    void getViewport(ZcGsDCRect& rect) const;

    // Drawables.
    virtual bool add(ZcGiDrawable* drawable, ZcGsModel* model);
    virtual bool erase(ZcGiDrawable* drawable);
    virtual void eraseAll();
    bool contains(const ZcGiDrawable* drawable) const;
    std::size_t drawableCount() const { return m_drawables.size(); }

    virtual void invalidate();
    virtual void invalidateCachedViewportGeometry();
    int invalidationCount() const { return m_invalidations; }
    int cacheInvalidationCount() const { return m_cacheInvalidations; }
    // Draws the view through its device (nothing outside a device).
    virtual void update();
    // A new view of the same kernel with this view's camera and mode when
    // `parameters`, and its drawables when `geometry`; the caller owns it.
    virtual ZcGsView* clone(bool parameters = true, bool geometry = false);
    virtual void setMode(RenderMode mode) { m_mode = mode; }
    RenderMode mode() const { return m_mode; }

    ZcGsDevice* device() const { return m_device; }
    ZcGsGraphicsKernel* graphicsKernel() const { return m_kernel; }
    // Draws every drawable into the context, main models first.
    void draw(CDC& dc) const;

private:
    friend class ZcGsDevice;
    struct Entry {
        ZcGiDrawable* drawable;
        ZcGsModel* model;
    };
    ZcGeVector3d eyeX() const;
    ZcGeVector3d eyeZ() const;

    ZcGsGraphicsKernel* m_kernel;
    ZcGsDevice* m_device = nullptr;
    ZcGePoint3d m_position{0, 0, 1};
    ZcGePoint3d m_target{0, 0, 0};
    ZcGeVector3d m_up{0, 1, 0};
    double m_fieldWidth = 1.0;
    double m_fieldHeight = 1.0;
    Projection m_projection = kParallel;
    RenderMode m_mode = k2DOptimized;
    std::vector<Entry> m_drawables;
    int m_invalidations = 0;
    int m_cacheInvalidations = 0;
};

#pragma once
// A device of the graphics system bound to a window: its views, its size and
// background colour. An update paints the window: the background, then every
// view.
#include <vector>

#include "wincore/wintypes.h"
#include "zrx/gs/zgsdefs.h"

class ZcGsView;
class ZcGsGraphicsKernel;

class ZcGsDevice {
public:
    ZcGsDevice(ZcGsGraphicsKernel* kernel, HWND window);
    virtual ~ZcGsDevice();
    ZcGsDevice(const ZcGsDevice&) = delete;
    ZcGsDevice& operator=(const ZcGsDevice&) = delete;

    virtual bool add(ZcGsView* view);
    virtual bool erase(ZcGsView* view);
    virtual void eraseAll();
    const std::vector<ZcGsView*>& views() const { return m_views; }

    virtual void setBackgroundColor(ZcGsColor color) { m_background = color; }
    ZcGsColor getBackgroundColor() const { return m_background; }
    virtual void onSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Paints the window (the rectangle, when given, is the part asked for;
    // the whole window is painted). Counted for the ones who look.
    virtual void update(ZcGsDCRect* rect = nullptr);
    int updateCount() const { return m_updates; }
    virtual void invalidate() {}
    HWND window() const { return m_window; }
    ZcGsGraphicsKernel* graphicsKernel() const { return m_kernel; }

private:
    ZcGsGraphicsKernel* m_kernel;
    HWND m_window;
    std::vector<ZcGsView*> m_views;
    ZcGsColor m_background{};
    int m_width = 0;
    int m_height = 0;
    int m_updates = 0;
};

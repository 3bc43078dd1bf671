/*
 * Keeps a device and its views linked from both sides and paints them into the window. A view in
 * m_views points back through m_device, and adding or erasing changes both together; the device
 * does not delete its views.
 */
#include "zrx/gs/zgsdevice.h"

#include <algorithm>

#include "afx/cdc.h"
#include "zrx/gs/zgsview.h"

ZcGsDevice::ZcGsDevice(ZcGsGraphicsKernel* kernel, HWND window)
    : m_kernel(kernel), m_window(window) {}

ZcGsDevice::~ZcGsDevice() {
    eraseAll();
}

bool ZcGsDevice::add(ZcGsView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return false;
    // A view belongs to one device at a time, so the former one has to drop it before m_device is
    // overwritten.
    if (view->m_device) view->m_device->erase(view);
    m_views.push_back(view);
    view->m_device = this;
    return true;
}

bool ZcGsDevice::erase(ZcGsView* view) {
    const auto it = std::find(m_views.begin(), m_views.end(), view);
    if (it == m_views.end()) return false;
    m_views.erase(it);
    view->m_device = nullptr;
    return true;
}

void ZcGsDevice::eraseAll() {
    // Without this the views would keep pointing to a device that may be on its way out.
    for (ZcGsView* v : m_views) v->m_device = nullptr;
    m_views.clear();
}

void ZcGsDevice::onSize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

void ZcGsDevice::update(ZcGsDCRect*) {
    ++m_updates;
    if (!IsWindow(m_window)) return;
    // Inside the window's own paint this adds to it; on its own it is the
    // window's new picture.
    CPaintDC dc(m_window);
    const RECT all{0, 0, m_width, m_height};
    dc.FillSolidRect(&all, RGB(m_background.m_red, m_background.m_green, m_background.m_blue));
    // Views are painted in the order they were added, so a later one covers an earlier one where
    // they overlap.
    for (ZcGsView* v : m_views) v->draw(dc);
}

#pragma once
// The input-point manager of a document: the monitors and the one filter
// that hear its cursor events, and the forced-picking count.
#include <string>
#include <vector>

#include "zrx/ed/zedinputpointfilter.h"
#include "zrx/ed/zedinputpointmonitor.h"

class ZcApDocument;

class ZcEdInputPointManager {
public:
    // eInvalidInput for null, eDuplicateKey for a monitor already added.
    Zcad::ErrorStatus addPointMonitor(ZcEdInputPointMonitor* monitor);
    Zcad::ErrorStatus removePointMonitor(ZcEdInputPointMonitor* monitor);
    // A second filter is refused (eInvalidInput) while one is registered.
    Zcad::ErrorStatus registerPointFilter(ZcEdInputPointFilter* filter);
    Zcad::ErrorStatus revokePointFilter();
    ZcEdInputPointFilter* currentPointFilter() const { return m_filter; }
    Zcad::ErrorStatus turnOnForcedPick();
    Zcad::ErrorStatus turnOffForcedPick();
    int forcedPickCount() const { return m_forcedPick; }
    int monitorCount() const { return static_cast<int>(m_monitors.size()); }

    // Delivers one cursor event: the filter first, then every monitor in
    // the order they were added. The tooltip they leave is kept.
    void notify(ZcEdInputPoint& input);
    const std::wstring& lastTooltip() const { return m_tooltip; }

private:
    std::vector<ZcEdInputPointMonitor*> m_monitors;
    ZcEdInputPointFilter* m_filter = nullptr;
    int m_forcedPick = 0;
    std::wstring m_tooltip;
};

// The manager of a document (the current one when null); null without a document.
ZcEdInputPointManager* zcedInputPointManager(ZcApDocument* document = nullptr);
// A cursor event at a world point in the current document: the aperture
// entities are the model-space entities whose extents, grown by the
// aperture (APERTURE pixels at the current VIEWSIZE and SCREENSIZE), hold
// the point, last drawn first.
void zcedNotifyCursor(const ZcGePoint3d& point);

#pragma once
// The orbit circle of the drawing preview viewer: a drawable that the
// viewer adds to its view while it orbits. It draws one green circle about
// the view's target, a fixed share of the window across.
#include "zrx/db/zdbentity.h"

class ZcGsView;

class TqGsVisualAids : public ZcDbEntity {
public:
    TqGsVisualAids();
    ~TqGsVisualAids() override;
    TqGsVisualAids(const TqGsVisualAids&) = delete;
    TqGsVisualAids& operator=(const TqGsVisualAids&) = delete;

    // The graphics system's node for the drawable, kept as it was given.
    void* getGsNode() const { return m_gsNode; }
    void setGsNode(void* node) { m_gsNode = node; }
    ZcGsView* view() const { return m_view; }
    void setView(ZcGsView* view) { m_view = view; }
    bool isPersistent() const { return false; }

    // The circle's colour.
    static constexpr std::uint8_t kRed = 0, kGreen = 200, kBlue = 0;

protected:
    // Sets the colour and leaves the drawing to the viewport step.
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    void subViewportDraw(ZcGiViewportDraw* mode) override;

private:
    void* m_gsNode = nullptr;
    ZcGsView* m_view = nullptr;
};

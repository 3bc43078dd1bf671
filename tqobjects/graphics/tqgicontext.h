#pragma once
// The answers of a recording drawing context to the host's context
// queries: not paper space, not plotting, the working database, no boundary
// clipping.
#include "zrx/gi/zgicontext.h"

class TqGiContext : public ZcGiContext {
public:
    bool isPsOut() const override { return false; }
    bool isPlotGeneration() const override { return false; }
    ZcDbDatabase* database() const override;
    bool isBoundaryClipping() const override { return false; }
};

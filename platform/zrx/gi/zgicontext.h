#pragma once
// What a drawing context tells about the drawing it serves.
#include "zrx/rx/zrxobject.h"

class ZcDbDatabase;

class ZcGiContext : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcGiContext);

    virtual bool isPsOut() const = 0;
    virtual bool isPlotGeneration() const = 0;
    virtual ZcDbDatabase* database() const = 0;
    virtual bool isBoundaryClipping() const = 0;
    virtual bool isNesting() const { return false; }
};

#pragma once
// The host's ray: from its base point along its unit direction without end.
// Its parameter is the distance from the base point.
#include "zrx/db/zdbunboundedline.h"

class ZcDbRay : public zdbi::UnboundedLine {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbRay);
    ZcDbRay();
    ~ZcDbRay() override;

protected:
    UnboundedLine* newEmpty() const override { return new ZcDbRay(); }
};

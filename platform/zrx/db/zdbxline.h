#pragma once
// The host's construction line: unbounded both ways through its base point
// along its unit direction. Its parameter is the signed distance from the base point.
#include "zrx/db/zdbunboundedline.h"

class ZcDbXline : public zdbi::UnboundedLine {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbXline);
    ZcDbXline();
    ~ZcDbXline() override;

protected:
    UnboundedLine* newEmpty() const override { return new ZcDbXline(); }
};

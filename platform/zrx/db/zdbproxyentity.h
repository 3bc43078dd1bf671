#pragma once
// An entity whose class is not loaded (or whose reader answered 301): its
// filed bytes are kept and written back unchanged.
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbproxy.h"

class ZcDbProxyEntity : public zdbi::Proxy<ZcDbEntity> {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbProxyEntity);
    ZcDbProxyEntity() = default;

protected:
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
};

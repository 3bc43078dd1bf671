#include "zrx/db/zdbproxyentity.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbProxyEntity, L"AcDbProxyEntity", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbProxyEntity()); }, L"ACAD_PROXY_ENTITY", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbProxyEntity);

// Bit 1 of the proxy flags allows transforming; the kept bytes cannot follow
// a transformation, so the stand-in refuses it either way.
Zcad::ErrorStatus ZcDbProxyEntity::subTransformBy(const ZcGeMatrix3d&) {
    return Zcad::eNotAllowedForThisProxy;
}

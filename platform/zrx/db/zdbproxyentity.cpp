#include "zrx/db/zdbproxyentity.h"

#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbProxyEntity, L"AcDbProxyEntity", L"AcDbEntity", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbProxyEntity()); }, L"ACAD_PROXY_ENTITY", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbProxyEntity);

namespace zdbi {
void writeProxyBytes(ZcDbDwgFiler* filer, const std::vector<std::uint8_t>& data);
Zcad::ErrorStatus readProxyBytes(ZcDbDwgFiler* filer, std::vector<std::uint8_t>& data);
}  // namespace zdbi

Zcad::ErrorStatus ZcDbProxyEntity::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    zdbi::writeProxyBytes(filer, m_data);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbProxyEntity::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::vector<std::uint8_t> data;
    if (zdbi::readProxyBytes(filer, data) != Zcad::eOk) return filer->filerStatus();
    m_data = std::move(data);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbProxyEntity::subErase(bool erasing) {
    if (!(m_class.proxyFlags & 1) && !isUndoing()) return Zcad::eNotAllowedForThisProxy;
    return ZcDbEntity::subErase(erasing);
}

// Bit 1 of the proxy flags allows transforming; the kept bytes cannot follow
// a transformation, so the stand-in refuses it either way.
Zcad::ErrorStatus ZcDbProxyEntity::subTransformBy(const ZcGeMatrix3d&) {
    return Zcad::eNotAllowedForThisProxy;
}

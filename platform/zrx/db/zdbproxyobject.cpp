#include "zrx/db/zdbproxyobject.h"

#include "zrx/db/zdbdwgfiler.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbProxyObject, L"AcDbProxyObject", L"AcDbObject", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbProxyObject()); }, L"ACAD_PROXY_OBJECT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbProxyObject);

namespace zdbi {
// The kept bytes: verbatim in a drawing file, as one counted item elsewhere.
void writeProxyBytes(ZcDbDwgFiler* filer, const std::vector<std::uint8_t>& data) {
    if (filer->filerType() == ZcDb::kFileFiler) {
        filer->appendRaw(data.data(), data.size());
        return;
    }
    filer->writeUInt32(static_cast<std::uint32_t>(data.size()));
    filer->writeBytes(data.data(), data.size());
}

Zcad::ErrorStatus readProxyBytes(ZcDbDwgFiler* filer, std::vector<std::uint8_t>& data) {
    if (filer->filerType() == ZcDb::kFileFiler) {
        data.resize(filer->bytesLeft());
        if (!data.empty()) filer->takeRaw(data.data(), data.size());
        return filer->filerStatus();
    }
    std::uint32_t n = 0;
    if (filer->readUInt32(&n) != Zcad::eOk) return filer->filerStatus();
    if (n > filer->bytesLeft()) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    data.resize(n);
    return filer->readBytes(data.data(), n);
}
}  // namespace zdbi

Zcad::ErrorStatus ZcDbProxyObject::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    zdbi::writeProxyBytes(filer, m_data);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbProxyObject::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::vector<std::uint8_t> data;
    if (zdbi::readProxyBytes(filer, data) != Zcad::eOk) return filer->filerStatus();
    m_data = std::move(data);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbProxyObject::subErase(bool erasing) {
    if (!(m_class.proxyFlags & 1) && !isUndoing()) return Zcad::eNotAllowedForThisProxy;
    return ZcDbObject::subErase(erasing);
}

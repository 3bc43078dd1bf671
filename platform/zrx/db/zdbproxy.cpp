/*
 * Carries the filed bytes of proxies through a filer and builds the proxies themselves. The layout
 * depends on the filer: a file filer gets the bare bytes with no length, so reading takes
 * everything left in it, while other filers get a 32-bit count first. proxyClassInfoOf gathers the
 * class data, and makeProxyFor joins such data with a record's bytes in a new proxy.
 */
#include "zrx/db/zdbproxy.h"

#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbproxyentity.h"
#include "zrx/db/zdbproxyobject.h"

namespace zdbi {

namespace {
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
    // The count is checked before the resize, so a damaged one cannot ask for up to 4 GB: with 10
    // bytes left, a count of 11 fails here.
    if (n > filer->bytesLeft()) {
        filer->setFilerStatus(Zcad::eFilerError);
        return filer->filerStatus();
    }
    data.resize(n);
    return filer->readBytes(data.data(), n);
}
}  // namespace

Zcad::ErrorStatus writeProxyData(ZcDbDwgFiler* filer, const std::vector<std::uint8_t>& data) {
    writeProxyBytes(filer, data);
    return filer->filerStatus();
}

Zcad::ErrorStatus readProxyData(ZcDbDwgFiler* filer, std::vector<std::uint8_t>& kept) {
    // Reads into a local vector first, because readProxyBytes resizes its target before the read
    // can fail.
    std::vector<std::uint8_t> data;
    if (readProxyBytes(filer, data) != Zcad::eOk) return filer->filerStatus();
    kept = std::move(data);
    return Zcad::eOk;
}

ZcDbProxyClassInfo proxyClassInfoOf(const ZcDbObject* obj) {
    if (auto* p = ZcDbProxyObject::cast(obj)) return p->originalClass();
    if (auto* p = ZcDbProxyEntity::cast(obj)) return p->originalClass();
    ZcDbProxyClassInfo info;
    ZcRxClass* cls = obj->isA();
    info.name = cls->name();
    info.dxfName = cls->dxfName();
    info.appName = cls->appName();
    info.dwgVersion = cls->dwgVersion();
    info.maintenanceVersion = cls->maintenanceVersion();
    info.proxyFlags = cls->proxyFlags();
    int guard = 0;
    // The walk starts at the parent, so the class itself is not listed, and it ends after 64 names
    // should the chain loop.
    for (ZcRxClass* p = cls->myParent(); p && guard < 64; p = p->myParent(), ++guard)
        info.parents.push_back(p->name());
    return info;
}

ZcDbObject* makeProxyFor(const ZcDbObject* obj, const ZcDbProxyClassInfo& cls,
                         std::vector<std::uint8_t> data) {
    // obj only picks the kind of proxy; nothing is copied from it.
    if (ZcDbEntity::cast(obj)) {
        auto* p = new ZcDbProxyEntity();
        p->setProxyData(cls, std::move(data));
        return p;
    }
    auto* p = new ZcDbProxyObject();
    p->setProxyData(cls, std::move(data));
    return p;
}

}  // namespace zdbi

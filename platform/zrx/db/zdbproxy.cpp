#include "zrx/db/zdbproxy.h"

#include "zrx/db/zdbdwgfiler.h"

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
    std::vector<std::uint8_t> data;
    if (readProxyBytes(filer, data) != Zcad::eOk) return filer->filerStatus();
    kept = std::move(data);
    return Zcad::eOk;
}

}  // namespace zdbi

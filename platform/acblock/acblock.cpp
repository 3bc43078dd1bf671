// The host's block application, loaded by its application name "AcadBlock"
// from the file "acblock.arx". Of its services the system uses one: the
// drawing preview, a small picture of model space drawn with the recording
// context and kept in the drawing's header variable "THUMBNAIL" (the PNG
// file's bytes in base64).
#include <string>

#include "headless/png.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace {

// Wide enough to recognise a drawing in a file dialog, small enough for the
// header.
constexpr int kAcBlockPreviewWidth = 160;

std::wstring acBlockBase64(const std::string& bytes) {
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::wstring out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t chunk = 0;
        for (std::size_t k = 0; k < 3; ++k)
            chunk = (chunk << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k)
            out += k <= n ? static_cast<wchar_t>(kDigits[(chunk >> (18 - 6 * k)) & 63]) : L'=';
    }
    return out;
}

}  // namespace

// 0 when the preview is stored; 1 without a database, 2 when the picture
// cannot be drawn, 3 when the header refuses it. The second argument (the
// caller's bitmap, unused by the system) is ignored.
ZCRX_EXPORT int acdbMakeDrawingPreview(ZcDbDatabase* db, const void*) {
    if (!db) return 1;
    std::string error;
    const std::string png = tqheadless::renderPng(db, kAcBlockPreviewWidth, error);
    if (png.empty()) return 2;
    ZcDbHeaderValue value;
    value.kind = ZcDbHeaderValue::Kind::kString;
    value.text = acBlockBase64(png);
    return db->setHeaderVar(L"THUMBNAIL", value) == Zcad::eOk ? 0 : 3;
}

ZCRX_EXPORT ZcRx::AppRetCode zcrxEntryPoint(ZcRx::AppMsgCode msg, void* appId) {
    if (msg == ZcRx::kInitAppMsg) zcrxDynamicLinker()->unlockApplication(appId);
    return ZcRx::kRetOK;
}
ZCRX_DEFINE_API_VERSION()

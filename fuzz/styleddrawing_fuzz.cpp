// Fuzzes the drawing file reader with the object and style modules loaded,
// so that their classes read their own records (see drawingcheck.h for what
// must hold).
#include "drawingcheck.h"
#include "zrx/rx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The style module loads the object module it needs.
    static const bool loaded = zcrxLoadModule(L"TqStyles23.zrx", false);
    fuzz::require(loaded);
    return fuzz::checkDrawingBody(data, size);
}

// Fuzzes the drawing file reader with the host's own classes (see
// drawingcheck.h for what must hold).
#include "drawingcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::checkDrawingBody(data, size);
}

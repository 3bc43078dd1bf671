// Fuzzes the drawing file reader with every module loaded, so that the
// classes of alignments, profiles, networks, sections, boreholes, surfaces
// and the topographic plan read their own records (see drawingcheck.h for
// what must hold). The drawing is read and written in memory only.
#include "drawingcheck.h"
#include "zrx/rx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each module loads the modules it needs first.
    static const bool loaded = [] {
        for (const wchar_t* module :
             {L"TqTopoPlanObjects23.zrx", L"TqSurfaceObjects23.zrx", L"TqAlignmentObjects23.zrx",
              L"TqProfileObjects23.zrx", L"TqNetworkObjects23.zrx", L"TqSectionObjects23.zrx",
              L"TqGeologyObjects23.zrx"})
            if (!zcrxLoadModule(module, false)) return false;
        return true;
    }();
    fuzz::require(loaded);
    return fuzz::checkDrawingBody(data, size);
}

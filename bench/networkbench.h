#pragma once
// What the network benchmarks share: one current drawing with the style
// module loaded, and each size's fixture built once and kept for every run.
#include <map>
#include <memory>

#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace networkbench {

// False when the module or the drawing could not be had.
inline bool openDrawing() {
    static const bool opened = [] {
        ZcApDocument* doc = nullptr;
        const bool ok =
            zcrxLoadModule(L"TqStyles23.zrx", false) && zcDocManager->newDocument(doc) == Zcad::eOk;
        if (ok) zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
        return ok;
    }();
    return opened;
}

template <class Fixture>
Fixture& fixtureOf(int n) {
    openDrawing();
    static std::map<int, std::unique_ptr<Fixture>> made;
    auto& slot = made[n];
    if (!slot) slot = std::make_unique<Fixture>(n);
    return *slot;
}

}  // namespace networkbench

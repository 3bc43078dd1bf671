#pragma once
// Shared pieces of the volumes module's tests: the module loaded as the
// host loads it (the corridors module and those below it first), with a
// working drawing the corridors module prepared and this one not.
#include <gtest/gtest.h>

#include "support/drawingtesting.h"
#include "tqvolumeobjects/tqvlobjectsapp.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace tqvltest {

struct LoadedVolumes : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;

    void SetUp() override;
    void TearDown() override;
    // A new drawing made the current and working one; every loaded module
    // prepared it.
    ZcApDocument* openNewDrawing();
    ZcDbDatabase* db() const { return doc->database(); }
    // The drawing's root dictionary "VELMORA" holds the key.
    static bool rootHas(ZcDbDatabase* db, const wchar_t* key);
    TqVlObjectsApp* app() const { return tqvlGetApplication(); }
};

}  // namespace tqvltest

#pragma once
// What the geology module's tests share: the module loaded as the host loads
// it, with a new drawing current and working.
#include <gtest/gtest.h>

#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace gotest {

struct LoadedGeology : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    ZcDbDatabase* db() const { return doc->database(); }
    TqGoObjectsApp* app() const { return tqgoGetApplication(); }

    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
};

}  // namespace gotest

#pragma once
// Shared pieces of the objects module's tests: the module loaded through the
// host's linker with one drawing open, and entities added to a drawing.
#include <gtest/gtest.h>

#include "support/drawingtesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace tqobjectstest {

using tqtest::addLayer;
using tqtest::addToModelSpace;

// The objects module loaded as the host loads it, with one new drawing.
struct LoadedObjects : ::testing::Test {
    ZcApDocument* doc = nullptr;
    void SetUp() override {
        ASSERT_TRUE(zcrxLoadModule(L"TqObjects23.zrx", false)) << zcrxDynamicLinker()->lastError();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    }
    void TearDown() override {
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        zcDocManager->takeSentStrings();
    }
    ZcDbDatabase* db() const { return doc->database(); }
};

}  // namespace tqobjectstest

#pragma once
// Shared pieces of the base module's tests: the module loaded through the
// host's linker with a drawing open, events recorded by test modules, and a
// change to the drawing that any command might make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ed.h"
#include "zrx/rx.h"

namespace tqbasetest {

std::vector<std::wstring>& events();

// Switches layer 0 on or off: one modification of one object.
inline void touchDrawing(ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(db->layerZero(), ZcDb::kForWrite);
    ASSERT_EQ(layer.openStatus(), Zcad::eOk);
    layer.object()->setIsOff(!layer.object()->isOff());
}

// The base module loaded as the host loads it, with one new drawing.
struct LoadedBase : ::testing::Test {
    ZcApDocument* doc = nullptr;
    void SetUp() override {
        events().clear();
        ASSERT_TRUE(zcrxLoadModule(L"TqBase23.zrx", false)) << zcrxDynamicLinker()->lastError();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        zcDocManager->takeSentStrings();
    }
    void TearDown() override {
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        zcDocManager->takeSentStrings();
    }
    ZcDbDatabase* db() const { return doc->database(); }
};

}  // namespace tqbasetest

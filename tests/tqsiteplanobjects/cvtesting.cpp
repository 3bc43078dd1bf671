/*
 * Loads the module and opens a working drawing for each test, then restores the former working
 * database before the documents are closed and the modules unloaded.
 */
#include "cvtesting.h"

namespace cvtest {

void LoadedSitePlan::SetUp() {
    ASSERT_TRUE(zcrxLoadModule(kModuleFile, false)) << zcrxDynamicLinker()->lastError();
    previous = zcdbHostApplicationServices()->workingDatabase();
    doc = openNewDrawing();
}

ZcApDocument* LoadedSitePlan::openNewDrawing() {
    ZcApDocument* made = nullptr;
    EXPECT_EQ(zcDocManager->newDocument(made), Zcad::eOk);
    makeCurrent(made);
    return made;
}

void LoadedSitePlan::makeCurrent(ZcApDocument* document) {
    zcDocManager->setCurDocument(document);
    zcdbHostApplicationServices()->setWorkingDatabase(document->database());
}

void LoadedSitePlan::TearDown() {
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    // The result is dropped: strings sent by one test must not reach the next.
    zcDocManager->takeSentStrings();
}

}  // namespace cvtest

#include "crtesting.h"

#include "tqcorridorobjects/tqcrfunctions.h"

namespace tqcrtest {

void LoadedCorridor::SetUp() {
    ASSERT_TRUE(zcrxLoadModule(L"TqCorridorObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    previous = zcdbHostApplicationServices()->workingDatabase();
    doc = openNewDrawing();
}

ZcApDocument* LoadedCorridor::openNewDrawing() {
    ZcApDocument* made = nullptr;
    EXPECT_EQ(zcDocManager->newDocument(made), Zcad::eOk);
    zcDocManager->setCurDocument(made);
    zcdbHostApplicationServices()->setWorkingDatabase(made->database());
    return made;
}

void LoadedCorridor::TearDown() {
    tqcrUnregisterSubassemblyBaseClasses();
    tqcrSetCorridorGetSurfaceSectionFunc(nullptr);
    tqcrSetRiseEventFunc(nullptr);
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

}  // namespace tqcrtest

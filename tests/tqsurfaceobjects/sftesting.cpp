#include "sftesting.h"

#include "zrx/db/zdbhostapplicationservices.h"

namespace tqsftest {

std::int32_t CountingGrade::getSurfaceByName(const CString& name, TqGeSurface&) {
    ++surfaceRequests;
    lastName = name;
    return 1;
}

std::int32_t CountingGrade::calculate() {
    ++calculations;
    return 0;
}

void LoadedSurface::SetUp() {
    ASSERT_TRUE(zcrxLoadModule(L"TqSurfaceObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    previous = zcdbHostApplicationServices()->workingDatabase();
    doc = openNewDrawing();
}

ZcApDocument* LoadedSurface::openNewDrawing() {
    ZcApDocument* made = nullptr;
    EXPECT_EQ(zcDocManager->newDocument(made), Zcad::eOk);
    zcDocManager->setCurDocument(made);
    zcdbHostApplicationServices()->setWorkingDatabase(made->database());
    return made;
}

void LoadedSurface::TearDown() {
    if (TqSfObjectsApp* application = app()) {
        application->mathematicsGrade = nullptr;
        application->redPointTrimPrecision = 2;
    }
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

}  // namespace tqsftest

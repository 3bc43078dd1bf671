#include "crtesting.h"

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"

namespace tqcrtest {

bool TwoPointCalculator::calculate(TqCrCalculatedState& state) {
    const ZcGePoint2d base = state.subassemblyBasePoint();
    TqRsCorridorPoint* first = state.addPoint(base.x, base.y, 1, codes({L"ETW"}));
    TqRsCorridorPoint* second = state.addPoint(base.x + 3.5, base.y - 0.1, 2, codes({L"EOP"}));
    if (!state.addLink(first, second, 1, codes({L"Top"}))) return false;
    ZcArray<TqRsCorridorPoint*> ring;
    ring.append(first);
    ring.append(second);
    return state.addShape(ring, codes({L"Pave"}));
}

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

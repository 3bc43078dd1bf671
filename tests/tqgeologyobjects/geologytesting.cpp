#include "geologytesting.h"

#include "zrx/db/zdbhostapplicationservices.h"

namespace gotest {

void LoadedGeology::SetUp() {
    ASSERT_TRUE(zcrxLoadModule(L"TqGeologyObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    previous = zcdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

void LoadedGeology::TearDown() {
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

}  // namespace gotest

#include "vltesting.h"

#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqvltest {

void LoadedVolumes::SetUp() {
    // The drawing is opened with the corridors module loaded and this one
    // not yet: a drawing this module has not prepared (its corridor style
    // root is there). openNewDrawing gives one the module prepared.
    ASSERT_TRUE(zcrxLoadModule(L"TqCorridorObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
    previous = zcdbHostApplicationServices()->workingDatabase();
    doc = openNewDrawing();
    ASSERT_TRUE(zcrxLoadModule(L"TqVolumeObjects23.zrx", false))
        << zcrxDynamicLinker()->lastError();
}

ZcApDocument* LoadedVolumes::openNewDrawing() {
    ZcApDocument* made = nullptr;
    EXPECT_EQ(zcDocManager->newDocument(made), Zcad::eOk);
    zcDocManager->setCurDocument(made);
    zcdbHostApplicationServices()->setWorkingDatabase(made->database());
    return made;
}

bool LoadedVolumes::rootHas(ZcDbDatabase* db, const wchar_t* key) {
    ZcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, ZcDb::kForRead) != Zcad::eOk) return false;
    ZcDbObjectId rootId;
    const bool found = named->getAt(L"VELMORA", rootId) == Zcad::eOk;
    named->close();
    if (!found) return false;
    ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
    return root.openStatus() == Zcad::eOk && root->has(key);
}

void LoadedVolumes::TearDown() {
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

}  // namespace tqvltest

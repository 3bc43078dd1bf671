/*
 * Brings the surface module up for a test and takes it down again, either around each test of a
 * fixture or around one drawing that is to be saved. Both ways remember the working database, load
 * the module, then make a new drawing current and working. On the way out they put the old working
 * database back, close the drawings and only then unload the modules.
 */
#include "sftesting.h"

#include <fstream>
#include <sstream>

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
    // Read before the new drawing is opened, since opening it replaces the working database.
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
    // The application can be null here, for instance when loading the module failed in SetUp.
    if (TqSfObjectsApp* application = app()) {
        application->mathematicsGrade = nullptr;
        application->redPointTrimPrecision = 2;
        // The application outlives the unload (its library stays mapped):
        // the next test finds the curve splitting's scratch values unset.
        application->breaklineVertexCount = TqSfObjectsApp::kNoValue;
        application->boundaryVertexCount = TqSfObjectsApp::kNoValue;
        application->splitCurveClosed = 0;
    }
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    zcDocManager->takeSentStrings();
}

DrawingToSave::DrawingToSave() {
    EXPECT_TRUE(zcrxLoadModule(L"TqSurfaceObjects23.zrx", false));
    previous = zcdbHostApplicationServices()->workingDatabase();
    EXPECT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

void DrawingToSave::save(const std::filesystem::path& file) {
    EXPECT_EQ(zcDocManager->saveDocument(doc, file.wstring().c_str()), Zcad::eOk);
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    // From here `db()` returns null instead of reaching into a closed drawing.
    doc = nullptr;
}

std::string readWholeFile(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are; a file that can't be opened gives an empty string,
    // which callers test for.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tqsftest

/*
 * Checks the conversion of text heights between dialog and drawing through a replaceable scale
 * callback, and the storage of the active project's state and GUID. Both live in module-wide
 * state, so the fixture clears the callback after each of its tests and the project test resets
 * what it set. The stub callback answers with a preset factor and records which database it was
 * asked about.
 */
#include "tqutilities/tqutoutputscale.h"

#include <gtest/gtest.h>
#include <cmath>

#include "zrx/db.h"

namespace {

// The callback is a plain function pointer without a context argument, so the stub talks to the
// tests through globals.
ZcDbDatabase* gAskedFor = nullptr;
double gAnswer = 0;

double scaleOf(ZcDbDatabase* db) {
    gAskedFor = db;
    return gAnswer;
}

// Leaves the module without a callback, whatever the test set.
struct OutputScale : ::testing::Test {
    ZcDbDatabase db;
    void TearDown() override { tqutSetGetOutputScaleFunc(nullptr); }
};

TEST_F(OutputScale, WithoutACallbackHeightsStayAsTheyAre) {
    EXPECT_EQ(tqutGetTxtHeightKoef(&db), 1.0);
    EXPECT_EQ(tqutCalculateTxtHeightToDrw(2.5, &db), 2.5);
    EXPECT_EQ(tqutCalculateTxtHeightToDlg(2.5, &db), 2.5);
    EXPECT_EQ(tqutGetTxtHeightType(), 1);
}

TEST_F(OutputScale, TheCallbackScalesToTheDrawingAndBack) {
    tqutSetGetOutputScaleFunc(&scaleOf);
    gAnswer = 500;
    EXPECT_EQ(tqutGetTxtHeightKoef(&db), 500.0);
    // Proves that the caller's database reaches the callback.
    EXPECT_EQ(gAskedFor, &db);
    const double inDrawing = tqutCalculateTxtHeightToDrw(2.5, &db);
    // 2.5 * 500 = 1250, and dividing by 500 gives 2.5 back. These values are exact in binary, so
    // equality without a tolerance holds.
    EXPECT_EQ(inDrawing, 1250.0);
    EXPECT_EQ(tqutCalculateTxtHeightToDlg(inDrawing, &db), 2.5);
}

TEST_F(OutputScale, ANullCallbackRestoresTheNeutralFactor) {
    tqutSetGetOutputScaleFunc(&scaleOf);
    gAnswer = 200;
    ASSERT_EQ(tqutGetTxtHeightKoef(&db), 200.0);
    tqutSetGetOutputScaleFunc(nullptr);
    EXPECT_EQ(tqutGetTxtHeightKoef(&db), 1.0);
}

// The callback's contract: a zero scale is not allowed, and the dialog
// height then is infinite.
TEST_F(OutputScale, AZeroScaleMakesTheDialogHeightInfinite) {
    tqutSetGetOutputScaleFunc(&scaleOf);
    gAnswer = 0;
    EXPECT_TRUE(std::isinf(tqutCalculateTxtHeightToDlg(2.5, &db)));
}

TEST(ProjectData, StartsInactiveWithTheZeroGuidAndKeepsWhatIsSet) {
    // The 7 and the random GUID show that the getter overwrites both outputs even while it returns
    // 0.
    int active = 7;
    GUID id = wc::createGuid();
    // Expects the initial state, so nothing earlier in the same process may leave project data
    // set.
    EXPECT_EQ(tqutGetProjectData(active, id), 0);
    EXPECT_EQ(active, 0);
    EXPECT_EQ(id, GUID{});

    const GUID project = wc::createGuid();
    tqutSetProjectData(1, project);
    EXPECT_EQ(tqutGetProjectData(active, id), 1);
    EXPECT_EQ(active, 1);
    EXPECT_EQ(id, project);
    tqutSetProjectData(0, GUID{});
}

}  // namespace

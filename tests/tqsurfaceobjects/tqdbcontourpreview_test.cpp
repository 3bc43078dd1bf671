// The contour preview: it draws the objects module's preview list in the
// preview colour and nothing of its own.
#include "tqsurfaceobjects/tqdbcontourpreview.h"

#include "sftesting.h"
#include "headless/recordingworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/ge/zcgeplane.h"

namespace {

using ContourPreview = tqsftest::LoadedSurface;
using PreviewKind = tqheadless::RecordedPrimitive::Kind;
using PP = ZcGePoint3d;

// Two segments in the module-wide list for the test's time.
struct PreviewSegments {
    PP first[2] = {PP(0, 0, 5), PP(10, 0, 5)};
    PP second[2] = {PP(10, 0, 6), PP(10, 10, 6)};
    PreviewSegments() {
        // The list belongs to the module and not to a preview, which is why both previews in the
        // test below see the same segments.
        tqobGetPreviewIsolinesArray()->Add(first);
        tqobGetPreviewIsolinesArray()->Add(second);
        ZcCmColor colour;
        colour.setColorIndex(30);
        tqobSetPreviewIsolinesColor(colour);
    }
    // The list must be emptied here, or the test for an empty list would find these segments. The
    // preview colour stays at 30, so a test that depends on another colour has to set it.
    ~PreviewSegments() { tqobGetPreviewIsolinesArray()->RemoveAll(); }
};

TEST_F(ContourPreview, AnEmptyListDrawsNothingAndStillAnswersTrue) {
    ASSERT_NE(tqobGetPreviewIsolinesArray(), nullptr);
    // Guards the precondition: a segment left by another test would make the drawing check fail
    // for the wrong reason.
    ASSERT_EQ(tqobGetPreviewIsolinesArray()->GetSize(), 0);
    TqDbContourPreview preview;
    tqheadless::RecordingWorldDraw wd;
    EXPECT_TRUE(preview.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(ContourPreview, TwoPreviewsDrawTheSameSegmentsInThePreviewColour) {
    PreviewSegments segments;
    TqDbContourPreview one, two;
    tqheadless::RecordingWorldDraw first, second;
    ASSERT_TRUE(one.worldDraw(&first));
    ASSERT_TRUE(two.worldDraw(&second));
    const auto lines = first.ofKind(PreviewKind::kPolyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].points[0].isEqualTo(PP(0, 0, 5)));
    EXPECT_TRUE(lines[0].points[1].isEqualTo(PP(10, 0, 5)));
    EXPECT_TRUE(lines[1].points[1].isEqualTo(PP(10, 10, 6)));
    EXPECT_EQ(lines[0].traits.colorIndex, 30);
    // Comparing the complete recordings also covers what is not checked one by one above.
    EXPECT_EQ(first.dump(), second.dump());
}

TEST_F(ContourPreview, ARegenerationOutsideTheDisplayTypesDrawsNothing) {
    PreviewSegments segments;
    TqDbContourPreview preview;
    // The values 1 and 7 are cast because they lie outside the five display types listed below.
    // The answer is still true although nothing is drawn.
    for (ZcGiRegenType type :
         {eZcGiRegenTypeInvalid, static_cast<ZcGiRegenType>(1), static_cast<ZcGiRegenType>(7)}) {
        tqheadless::RecordingWorldDraw wd;
        wd.setRegenType(type);
        EXPECT_TRUE(preview.worldDraw(&wd));
        EXPECT_TRUE(wd.primitives().empty()) << type;
    }
    for (ZcGiRegenType type : {kZcGiStandardDisplay, kZcGiHideOrShadeCommand, kZcGiRenderCommand,
                               kZcGiForExplode, kZcGiSaveWorldDrawForProxy}) {
        tqheadless::RecordingWorldDraw wd;
        wd.setRegenType(type);
        EXPECT_TRUE(preview.worldDraw(&wd));
        EXPECT_EQ(wd.count(PreviewKind::kPolyline), 2u) << type;
    }
}

TEST_F(ContourPreview, ItIsNotPlanarAndHasNoPlane) {
    TqDbContourPreview preview;
    EXPECT_FALSE(preview.isPlanar());
    ZcGePlane plane;
    // Set to a definite value first, so that the last check shows the failed call leaves the
    // argument untouched.
    ZcDb::Planarity planarity = ZcDb::kLinear;
    EXPECT_EQ(preview.getPlane(plane, planarity), Zcad::eNotApplicable);
    EXPECT_EQ(planarity, ZcDb::kLinear);
}

}  // namespace

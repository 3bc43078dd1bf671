/*
 * Checks the overlay that draws an editing strip below a profile view's grid, with a stroke for
 * each tangent drawn and a grade text for some. A test gives the editor a view id and a profile
 * id, lets it draw into a recorder, and then examines the primitives and their markers. Markers
 * link the picture to selection: positive ones number strokes and texts in drawing order, while
 * the strip has one negative marker that cannot be selected. Filing and class registration are
 * covered too.
 */
#include "tqprofileobjects/tqdbprofileviewbandeditvg.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/scriptedsession.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using PvbeEditor = TqDbProfileViewBandEditVG;
// The lowest 32-bit value can never meet the positive markers that count strokes and texts, so a
// test of the sign is enough to separate the strip from them.
constexpr std::int64_t kPvbeStripMarker = std::numeric_limits<std::int32_t>::min();

// A view of stations 0 to 400 in a drawing, and the editor's class
// registered as a command module would register it.
struct ProfileViewBandEditVG : proftest::ProfileTest {
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        // The class descriptor must exist before the hierarchy is built, and the hierarchy before
        // desc() or a cast is used. The order of these two calls matters.
        PvbeEditor::rxInit();
        zcrxBuildClassHierarchy();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }

    // Elevations 90 to 110 leave room around the profiles used here, which stay between 100 and
    // 105. The start station varies so that a test can cut off the first tangent.
    ZcDbObjectId addView(double startStation) {
        auto* view = new TqDbProfileView();
        view->setStationElevation(startStation, 90, 400, 110);
        return tqtest::addToModelSpace(&database, view);
    }
    ZcDbObjectId addProfile(std::initializer_list<ZcGePoint2d> points) {
        return tqtest::addToModelSpace(&database, proftest::profileOf(points).release());
    }
    // The polylines drawn with a positive marker, by marker.
    std::vector<RecordedPrimitive> strokes(const RecordingWorldDraw& wd) {
        std::vector<RecordedPrimitive> marked;
        // Only strokes are wanted, so the strip's lines drop out by their negative marker.
        for (const RecordedPrimitive& p : wd.ofKind(RecordedPrimitive::Kind::kPolyline))
            if (p.marker > 0) marked.push_back(p);
        return marked;
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
};

// Two PVIs make one tangent and no PVI between tangents, so there is nothing to edit. The strip's
// four lines still appear and drawing still succeeds.
TEST_F(ProfileViewBandEditVG, FewerThanThreePVIsDrawTheStripOnly) {
    tqheadless::ScopedDocument doc;
    PvbeEditor editor;
    editor.setData(addView(0), addProfile({{0, 100}, {300, 103}}));
    RecordingWorldDraw wd;
    EXPECT_TRUE(editor.worldDraw(&wd));
    const std::vector<RecordedPrimitive> lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(lines.size(), 4u);
    for (const RecordedPrimitive& line : lines) EXPECT_EQ(line.marker, kPvbeStripMarker);
    // The strip hangs 10 units under the grid's bottom edge.
    EXPECT_NEAR(lines[0].points[1].y - lines[0].points[0].y, 10.0, 1e-9);
    PvbeEditor::GsMarkerData data;
    // No stroke was drawn, so marker 1 has no data behind it and the lookup fails.
    EXPECT_FALSE(editor.gsMarkerData(1, data));
}

// The profile climbs 5 in 100 to the middle PVI and then falls 3 in 100. A stroke leans the way
// its tangent goes, so its first point is the lower one when rising and the higher one when
// falling.
TEST_F(ProfileViewBandEditVG, ARisingTangentBeforeAPVITakesAStrokeAndItsGrade) {
    tqheadless::ScopedDocument doc;
    PvbeEditor editor;
    editor.setData(addView(0), addProfile({{0, 100}, {100, 105}, {200, 102}}));
    RecordingWorldDraw wd;
    EXPECT_TRUE(editor.worldDraw(&wd));
    const std::vector<RecordedPrimitive> marked = strokes(wd);
    // Rising before the PVI: stroke 1 up, text 2; falling after: stroke 3 down.
    ASSERT_EQ(marked.size(), 2u);
    EXPECT_EQ(marked[0].marker, 1);
    EXPECT_LT(marked[0].points[0].y, marked[0].points[1].y);
    EXPECT_EQ(marked[1].marker, 3);
    EXPECT_GT(marked[1].points[0].y, marked[1].points[1].y);
    PvbeEditor::GsMarkerData data;
    // Marker 2 is missing from the strokes because it belongs to the grade text, which shares the
    // same numbering.
    ASSERT_TRUE(editor.gsMarkerData(2, data));
    EXPECT_EQ(data.kind, PvbeEditor::GsMarkerData::kGradeText);
    ASSERT_TRUE(editor.gsMarkerData(3, data));
    EXPECT_EQ(data.kind, PvbeEditor::GsMarkerData::kGradeStroke);
    const std::vector<std::wstring> texts = wd.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(texts[0].empty());
    EXPECT_EQ(texts[0].find(L"12.22"), std::wstring::npos) << texts[0];
}

// A tangent is left out when it starts before the view, even if part of it is visible: 0 to 100 is
// skipped with a start station of 50. Markers are not reserved for it, so the next tangent takes
// 1.
TEST_F(ProfileViewBandEditVG, TangentsOutsideTheViewTakeNoMarker) {
    tqheadless::ScopedDocument doc;
    PvbeEditor editor;
    // The first tangent starts before the view's start station.
    editor.setData(addView(50), addProfile({{0, 100}, {100, 100}, {200, 102}}));
    RecordingWorldDraw wd;
    EXPECT_TRUE(editor.worldDraw(&wd));
    const std::vector<RecordedPrimitive> marked = strokes(wd);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].marker, 1);
    // The remaining tangent rises 2 in 100 but is the last one, with no further tangent after its
    // end, and so gets no grade text.
    EXPECT_TRUE(wd.texts().empty());

    PvbeEditor level;
    level.setData(addView(0), addProfile({{0, 100}, {100, 100}, {200, 100}}));
    RecordingWorldDraw flat;
    EXPECT_TRUE(level.worldDraw(&flat));
    const std::vector<RecordedPrimitive> both = strokes(flat);
    ASSERT_EQ(both.size(), 2u);
    // A level tangent still takes a stroke, with both ends at the same height.
    EXPECT_NEAR(both[0].points[0].y, both[0].points[1].y, 1e-9);
}

// Both ids are needed. With a null profile id even the strip is withheld, unlike the case of a
// profile with too few PVIs.
TEST_F(ProfileViewBandEditVG, WithoutItsViewOrProfileNothingIsDrawn) {
    PvbeEditor editor;
    RecordingWorldDraw wd;
    EXPECT_FALSE(editor.worldDraw(&wd));
    editor.setData(addView(0), ZcDbObjectId());
    EXPECT_FALSE(editor.worldDraw(&wd));
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(ProfileViewBandEditVG, MarkersNameSubEntitiesOfTheClass) {
    PvbeEditor editor;
    int count = -1;
    ZcDbFullSubentPath* paths = nullptr;
    // The strip's marker names no sub-entity. Both outputs are reset on failure, which is why
    // count starts at -1: the zero must come from the call.
    EXPECT_EQ(editor.getSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, kPvbeStripMarker,
                                              ZcGePoint3d(), ZcGeMatrix3d(), count, paths),
              Zcad::eInvalidInput);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
    // An edge is asked for, but the path comes back with the class sub-entity type and the marker
    // as its index. Nothing has been drawn, so marker 5 is not checked against existing strokes.
    ASSERT_EQ(editor.getSubentPathsAtGsMarker(ZcDb::kEdgeSubentType, 5, ZcGePoint3d(),
                                              ZcGeMatrix3d(), count, paths),
              Zcad::eOk);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].subentId().type(), ZcDb::kClassSubentType);
    EXPECT_EQ(paths[0].subentId().index(), 5);
    EXPECT_EQ(paths[0].subentId().typeClass(), PvbeEditor::desc());
    ZcArray<ZcGsMarker> markers;
    EXPECT_EQ(editor.getGsMarkersAtSubentPath(paths[0], markers), Zcad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], 5);
    // The array of paths was allocated by the call and belongs to the caller.
    delete[] paths;
}

TEST_F(ProfileViewBandEditVG, FilesItsTwoIdsAndRefusesANewerRecord) {
    PvbeEditor editor;
    editor.setData(proftest::idOf(41), proftest::idOf(42));
    PvbeEditor back;
    ASSERT_EQ(proftest::readBack(back, proftest::filedBytes(editor)), Zcad::eOk);
    EXPECT_EQ(back.viewId(), proftest::idOf(41));
    EXPECT_EQ(back.profileId(), proftest::idOf(42));

    ZcDbDwgFiler newer;
    // The qualified call writes the base class part alone, so the record can go on with a version
    // number chosen by the test.
    ASSERT_EQ(editor.TqDbStyleEntity::dwgOutFields(&newer), Zcad::eOk);
    newer.writeUInt32(2);
    PvbeEditor refused;
    // The version is read before the ids, so version 2 ends the reading at once with the code that
    // makes the host keep the object as a proxy. The view id stays null.
    EXPECT_EQ(proftest::readBack(refused, newer.bytes()), Zcad::eMakeMeProxy);
    EXPECT_TRUE(refused.viewId().isNull());
}

}  // namespace

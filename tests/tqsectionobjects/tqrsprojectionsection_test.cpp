// The projections a sample line carries: how a record projects its object
// onto the line and takes its elevation, its names, its filing, the set's
// filing and the labels the set draws inside a section view of the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrsprojectionsection.h"
#include "tqsectionobjects/tqrsprojectionsectionset.h"
#include "tqsectionobjects/tqrssectionviewprojection.h"
#include "tqsectionobjects/tqrssectionviewprojectionset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"

namespace {

using PsTag = ZcDbDwgFiler::Tag;
// Used for coordinates that come out of geometry or a sum. Values that are merely stored and
// handed back are compared exactly instead, -1e20 included.
constexpr double kPsTol = 1e-9;

// A sample line across "Ось 1" at station 100, from (100, 30) to
// (100, -30): the offset of a plan point (100, y) is -y.
struct ProjectedRecords : sctest::AlignmentSections {
    // The base fixture goes first because addLine belongs to it. `line` is not opened here, so a
    // test that uses `line->` has to call open() itself.
    void SetUp() override {
        AlignmentSections::SetUp();
        lineId = addLine(100);
    }
    // The line is closed while the base fixture still stands, then the base is torn down. Tests
    // that never called open() come through here as well.
    void TearDown() override {
        line.close();
        AlignmentSections::TearDown();
    }
    // A record of the object of that kind with the rule, appended to the
    // line's set; the line stays open for write in `line`.
    TqRsProjectionSection* add(TqSt::ProjectionObjectType kind, const ZcDbObjectId& object,
                               TqSt::ProjectionElevationType rule, double delta = 0.0) {
        // The source is a local: the record's constructor takes its own copy, so nothing refers to
        // this one after the return. Call open() first, since the record goes into the set of the
        // line held in `line`. A default delta of 0.0 keeps the rule's bare elevation visible in
        // the result.
        TqRsProjectionSource source;
        source.setObjectType(kind);
        source.setProjectionEntityId(object);
        source.setElevationType(rule);
        source.setElevationDelta(delta);
        auto* record = new TqRsProjectionSection(&source);
        line->projectionSet().append(record);
        return record;
    }
    // The pointer is a member, so the line stays open until TearDown. Tests that need other
    // objects in model space add them before calling this.
    void open() { line.open(lineId, ZcDb::kForWrite); }
    // A cross section of the line under the name, level at the elevation.
    ZcDbObjectId addSection(const wchar_t* name, double elevation) {
        // The section spans offsets -20 to 20 at one elevation. A point within that span therefore
        // has the same expected elevation wherever it stands, and a point at 25 lies outside it.
        auto* section = new TqDbCrossSection();
        section->setName(name);
        section->setSampleLineId(lineId);
        section->pointAppend(-20.0, elevation);
        section->pointAppend(20.0, elevation);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), section);
        // The references are updated after the section has its id in the database. The temporary
        // pointer closes the section at the end of the statement, so it is not left open for the
        // rest of the test.
        ZcDbObjectPointer<TqDbCrossSection>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    // A network from (90, 0) to (110, 0) at 100.0 with a pipe of the
    // diameter (none for a negative one) across the line at offset 0.
    ZcDbObjectId addNetwork(double diameter) {
        // The span runs along y = 0 and the line along x = 100, so they cross at (100, 0), which
        // is offset 0. Both ends lie at 100.0, so any difference from 100.0 in a result comes from
        // the elevation rule and the pipe, not from interpolation along the span.
        auto* network = new TqDbNet();
        network->addVertexAt(0, ZcGePoint2d(90, 0), TqDbVertex::kVertex, 0);
        network->addVertexAt(1, ZcGePoint2d(110, 0), TqDbVertex::kVertex, 1);
        TqDbSegmentInfo* span = network->segmentInfo(0);
        span->setZInStartOfSegment(100.0);
        span->setZInEndOfSegment(100.0);
        // Zero still counts as a pipe here; a negative value leaves the span as it was created,
        // with neither type nor diameter set.
        if (diameter >= 0) {
            span->setTypePipe(L"Сталь");
            span->setPipeDiam(diameter);
        }
        return tqtest::addToModelSpace(db(), network);
    }

    ZcDbObjectId lineId;
    // Held open for write through a test, so records returned by add() can be changed directly
    // through their pointers.
    ZcDbObjectPointer<TqDbSampleLine> line;
};

// The record lives on the stack and is in no set, so it has no owning line and its update reports
// failure. The address checks show that the source is copied and not shared, both from the
// constructor's argument and from record to record. The point appended to the copy does not show
// up in the original, so the points are separate too.
TEST_F(ProjectedRecords, ARecordStartsEmptyVisibleAndOwnsACopyOfItsSource) {
    TqRsProjectionSource source;
    source.setName(L"Труба");
    source.setSemanticDiameter(0.2);
    TqRsProjectionSection record(&source);
    EXPECT_EQ(record.pointCount(), 0);
    EXPECT_TRUE(record.visibility());
    EXPECT_EQ(record.type(), TqSt::kProjectionTypeNone);
    EXPECT_EQ(record.source().name(), CString(L"Труба"));
    EXPECT_NE(&record.source(), &source);
    EXPECT_EQ(record.ownerSampleLine(), nullptr);
    EXPECT_FALSE(record.updateProjection());
    TqRsProjectionSection copy(record);
    copy.appendPoint(ZcGePoint2d(1, 2));
    EXPECT_EQ(copy.source().semanticDiameter(), 0.2);
    EXPECT_NE(&copy.source(), &record.source());
    EXPECT_EQ(record.pointCount(), 0);
}

// A name is refused when it is empty or already in the set in any letter case. That includes the
// record's own current name: after "Труба" is set, the same record refuses "ТРУБА".
TEST_F(ProjectedRecords, NamesAreUniqueInTheLinesSetLetterCaseAside) {
    open();
    TqRsProjectionSectionSet& set = line->projectionSet();
    auto* first = new TqRsProjectionSection();
    set.append(first);
    // Appending is what ties a record to the line. Its source then reports the same line as its
    // owning object.
    EXPECT_EQ(first->ownerSampleLine(), line.object());
    // source() gives access to one lasting object and not a fresh copy for each call. Later tests
    // rely on this when they change a rule or a name through record->source().
    EXPECT_EQ(&first->source(), &first->source());
    EXPECT_EQ(first->source().ownerDbObject(), line.object());
    EXPECT_TRUE(first->setName(L"Труба"));
    EXPECT_FALSE(first->setName(L"ТРУБА"));
    EXPECT_FALSE(first->setName(L""));
    auto* second = new TqRsProjectionSection();
    set.append(second);
    EXPECT_FALSE(second->setName(L"труба"));
    EXPECT_TRUE(second->setName(L"Труба (1)"));
    EXPECT_TRUE(set.contains(L"труба (1)"));
    EXPECT_FALSE(set.contains(L""));
    // A free name comes back as it was given. For a taken one a number is added: "труба" clashes
    // with the first record and "труба (1)" with the second, so the answer is "труба (2)", in the
    // letter case of the argument.
    EXPECT_EQ(set.nextName(L"Кабель"), CString(L"Кабель"));
    EXPECT_EQ(set.nextName(L"труба"), CString(L"труба (2)"));
    // Removing the first record frees its name, which is why nextName gives back plain "Труба"
    // below. One record is then left, so index 5 is out of range and is refused without effect.
    EXPECT_TRUE(set.removeAt(0));
    EXPECT_FALSE(set.removeAt(5));
    EXPECT_EQ(set.nextName(L"Труба"), CString(L"Труба"));
}

// Records with no object keep the points entered by hand. The four rules of the first loop leave
// the elevation alone, delta included; the section rule replaces it where the named section covers
// the point's offset.
TEST_F(ProjectedRecords, PointsEnteredByHandStayUnderEveryOwnRuleAndFollowASection) {
    addSection(L"Земля", 98.0);
    open();
    for (TqSt::ProjectionElevationType rule :
         {TqSt::kProjectionElevationPipeHalf, TqSt::kProjectionElevationObject,
          TqSt::kProjectionElevationPipeFull, TqSt::kProjectionElevationPipe}) {
        TqRsProjectionSection* record =
            add(TqSt::kProjectionObject, ZcDbObjectId::kNull, rule, 0.5);
        record->appendPoint(ZcGePoint2d(2.0, 100.0));
        // Two passes show that an update can be repeated: if the delta of 0.5 were added to a
        // stored point, the elevation would creep from 100.0 to 100.5 and then to 101.0.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_TRUE(record->updateProjection()) << rule;
            ASSERT_EQ(record->pointCount(), 1);
            EXPECT_EQ(record->pointAt(0), ZcGePoint2d(2.0, 100.0)) << rule;
        }
    }
    TqRsProjectionSection* bySection =
        add(TqSt::kProjectionObject, ZcDbObjectId::kNull, TqSt::kProjectionElevationSection, 0.5);
    // The section is found with letter case aside. At offset 2 it gives 98.0, and the delta makes
    // that 98.5. Offset 25 is past the section's end at 20, so that point keeps 100.0 and gets no
    // delta.
    bySection->source().setElevationObjectName(L"ЗЕМЛЯ");
    bySection->appendPoint(ZcGePoint2d(2.0, 100.0));
    bySection->appendPoint(ZcGePoint2d(25.0, 100.0));  // beyond the section
    EXPECT_TRUE(bySection->updateProjection());
    EXPECT_NEAR(bySection->pointAt(0).y, 98.5, kPsTol);
    EXPECT_EQ(bySection->pointAt(1).y, 100.0);
    // No section of the name: the elevation stays.
    bySection->source().setElevationObjectName(L"Проект");
    // The first update has overwritten this elevation with 98.5, so it is put back to 100.0 before
    // checking that an unknown section name leaves it alone.
    bySection->setPointAt(0, ZcGePoint2d(2.0, 100.0));
    EXPECT_TRUE(bySection->updateProjection());
    EXPECT_EQ(bySection->pointAt(0).y, 100.0);
    // Without points there is nothing to update.
    TqRsProjectionSection* empty =
        add(TqSt::kProjectionObject, ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    EXPECT_FALSE(empty->updateProjection());
}

// The point at (103, -4) stands 3 off the line, and its foot is (100, -4), hence offset 4; its
// elevation is 7.5 + 0.5 = 8.0. The one at y = 50 is past the line's end at y = 30, so it has no
// foot on the line. The block is taken by its insertion point, (95, 12, 3), giving offset -12 and
// elevation 3; its two rows and columns do not matter.
TEST_F(ProjectedRecords, PointObjectsProjectByTheirFootAndGiveNoneBesideTheLine) {
    const ZcDbObjectId near =
        tqtest::addToModelSpace(db(), new ZcDbPoint(ZcGePoint3d(103, -4, 7.5)));
    const ZcDbObjectId beside =
        tqtest::addToModelSpace(db(), new ZcDbPoint(ZcGePoint3d(100, 50, 7.5)));
    const ZcDbObjectId block = tqtest::addToModelSpace(
        db(), new ZcDbMInsertBlock(ZcGePoint3d(95, 12, 3.0), ZcDbObjectId::kNull, 2, 2, 1, 1));
    open();
    TqRsProjectionSection* point =
        add(TqSt::kProjectionPlatformPoint, near, TqSt::kProjectionElevationPipe, 0.5);
    ASSERT_TRUE(point->updateProjection());
    ASSERT_EQ(point->pointCount(), 1);
    EXPECT_NEAR(point->pointAt(0).x, 4.0, kPsTol);
    EXPECT_NEAR(point->pointAt(0).y, 8.0, kPsTol);
    TqRsProjectionSection* far =
        add(TqSt::kProjectionPlatformPoint, beside, TqSt::kProjectionElevationObject);
    // The point is planted to show that a failed projection clears what was there. Compare the
    // null object below, where the update fails too but the planted point survives.
    far->appendPoint(ZcGePoint2d(1, 1));
    EXPECT_FALSE(far->updateProjection());
    EXPECT_EQ(far->pointCount(), 0);
    TqRsProjectionSection* grid =
        add(TqSt::kProjectionPlatformBlock, block, TqSt::kProjectionElevationObject);
    ASSERT_TRUE(grid->updateProjection());
    EXPECT_NEAR(grid->pointAt(0).x, -12.0, kPsTol);
    EXPECT_NEAR(grid->pointAt(0).y, 3.0, kPsTol);
    // An object that does not open leaves the points as they are.
    TqRsProjectionSection* lost =
        add(TqSt::kProjectionPlatformPoint, ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    lost->appendPoint(ZcGePoint2d(1, 1));
    EXPECT_FALSE(lost->updateProjection());
    EXPECT_EQ(lost->pointCount(), 1);
    // An object not of a point kind yields no point.
    TqRsProjectionSection* wrong =
        add(TqSt::kProjectionGeopoint, lineId, TqSt::kProjectionElevationObject);
    EXPECT_FALSE(wrong->updateProjection());
    EXPECT_EQ(wrong->pointCount(), 0);
}

TEST_F(ProjectedRecords, APolylineCrossingTwiceGivesBothCrossingsInTheLinesOrder) {
    // The line at x = 100 meets both edges halfway. On the first edge y stays 10 and the elevation
    // is midway between 50 and 52, so 51. On the second y goes from 10 to -10 and the elevation
    // from 52 to 56, giving y = 0 and 54. The line starts at y = 30, so the crossing at y = 10
    // comes first.
    const ZcGePoint3dArray vertices(
        {ZcGePoint3d(90, 10, 50), ZcGePoint3d(110, 10, 52), ZcGePoint3d(90, -10, 56)});
    const ZcDbObjectId polyline =
        tqtest::addToModelSpace(db(), new ZcDb3dPolyline(ZcDb::k3dSimplePoly, vertices));
    open();
    ZcGePoint2dArray reported;
    {
        // The block closes the curve before the records project the same polyline by its id. What
        // getProjection reports is the yardstick for the records below.
        ZcDbObjectPointer<ZcDbCurve> curve(polyline, ZcDb::kForRead);
        ASSERT_TRUE(line->getProjection(curve.object(), reported));
    }
    ASSERT_EQ(reported.length(), 2);
    // The object rule leaves the delta out, while the three pipe rules add it. A polyline has no
    // pipe diameter to contribute, so the half and full rules add the same 0.25 as the plain pipe
    // rule.
    const struct {
        TqSt::ProjectionElevationType rule;
        double added;
    } cases[] = {{TqSt::kProjectionElevationObject, 0.0},
                 {TqSt::kProjectionElevationPipeHalf, 0.25},
                 {TqSt::kProjectionElevationPipeFull, 0.25},
                 {TqSt::kProjectionElevationPipe, 0.25}};
    for (const auto& c : cases) {
        TqRsProjectionSection* record = add(TqSt::kProjectionPolyline3d, polyline, c.rule, 0.25);
        ASSERT_TRUE(record->updateProjection());
        ASSERT_EQ(record->pointCount(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(record->pointAt(i).x, reported[i].x, kPsTol);
            EXPECT_NEAR(record->pointAt(i).y, reported[i].y + c.added, kPsTol) << c.rule;
        }
    }
    // The first crossing at (100, 10) at 51, the second at (100, 0) at 54.
    EXPECT_NEAR(reported[0].x, -10.0, kPsTol);
    EXPECT_NEAR(reported[0].y, 51.0, kPsTol);
    EXPECT_NEAR(reported[1].x, 0.0, kPsTol);
    EXPECT_NEAR(reported[1].y, 54.0, kPsTol);
}

// Both networks lie in the same place and are told apart by id. With a diameter of 0.3 the full
// rule gives 100.0 + 0.3 and the half rule 100.0 + 0.15; the other two stay at 100.0. Without a
// pipe the full and half rules fall back to the span's own elevation, and the update still
// succeeds with one point.
TEST_F(ProjectedRecords, ANetworkTakesItsPipeByTheRuleAndASpanWithoutPipeAddsNothing) {
    const ZcDbObjectId piped = addNetwork(0.3);
    const ZcDbObjectId bare = addNetwork(-1);
    open();
    const struct {
        ZcDbObjectId network;
        TqSt::ProjectionElevationType rule;
        double expected;
    } cases[] = {
        {piped, TqSt::kProjectionElevationPipeFull, 100.3},
        {piped, TqSt::kProjectionElevationPipeHalf, 100.15},
        {piped, TqSt::kProjectionElevationPipe, 100.0},
        {piped, TqSt::kProjectionElevationObject, 100.0},
        {bare, TqSt::kProjectionElevationPipeFull, 100.0},
        {bare, TqSt::kProjectionElevationPipeHalf, 100.0},
    };
    for (const auto& c : cases) {
        TqRsProjectionSection* record = add(TqSt::kProjectionNetwork, c.network, c.rule);
        ASSERT_TRUE(record->updateProjection()) << c.rule;
        ASSERT_EQ(record->pointCount(), 1);
        EXPECT_NEAR(record->pointAt(0).x, 0.0, kPsTol);
        EXPECT_NEAR(record->pointAt(0).y, c.expected, kPsTol) << c.rule;
    }
}

// Stands in for a relief model behind the application's function pointer. It returns 1 when the
// surface is known and 0 otherwise, and in the second case leaves the elevation untouched. The
// name is compared exactly, letter case included.
int psReliefAt(const CString& name, const ZcGePoint2d& point, double& elevation) {
    if (name != L"Рельеф") return 0;
    elevation = 90.0 + point.y;  // rising to the left of the axis
    return 1;
}

// The point at (100, 4) has its own elevation 7.0. Once the function is installed the surface
// gives 90 + 4 = 94, and the delta of 1.0 makes it 95. When there is no function, or it does not
// know the name, the result is 7.0 and not 8.0: the delta goes with the surface's elevation.
TEST_F(ProjectedRecords, AReliefSurfaceGivesTheElevationOnlyThroughTheInstalledFunction) {
    const ZcDbObjectId point = tqtest::addToModelSpace(db(), new ZcDbPoint(ZcGePoint3d(100, 4, 7)));
    open();
    TqRsProjectionSection* record =
        add(TqSt::kProjectionPlatformPoint, point, TqSt::kProjectionElevationSurface, 1.0);
    record->source().setElevationObjectName(L"Рельеф");
    // The first half of the test means something only while no function is installed, so a
    // leftover one stops the test here.
    ASSERT_EQ(app()->reliefSurfaceElevationFunc, nullptr);
    ASSERT_TRUE(record->updateProjection());
    EXPECT_NEAR(record->pointAt(0).y, 7.0, kPsTol);
    app()->reliefSurfaceElevationFunc = &psReliefAt;
    ASSERT_TRUE(record->updateProjection());
    EXPECT_NEAR(record->pointAt(0).y, 95.0, kPsTol);
    // A surface the function does not find keeps the own elevation.
    record->source().setElevationObjectName(L"Другой");
    ASSERT_TRUE(record->updateProjection());
    EXPECT_NEAR(record->pointAt(0).y, 7.0, kPsTol);
    // The pointer belongs to the application object and not to the record, so it is cleared to
    // keep this test's surface from answering later calls.
    app()->reliefSurfaceElevationFunc = nullptr;
}

TEST_F(ProjectedRecords, AnOldMarkBecomesARecordOfItsSourceAndPosition) {
    open();
    // The offset and elevation of the mark become the record's single point. Its name goes to both
    // the record and the record's source, while the surface name arrives as the source's elevation
    // object name. The source's kind is the plain object, so the point is treated as one entered
    // by hand.
    TqRsSectionViewProjection mark(5.0, 101.2);
    mark.setName(L"Колодец");
    mark.setDescription(L"старый");
    mark.setElevationType(TqSt::kProjectionElevationObject);
    mark.setElevationSurface(L"Земля");
    mark.setElevationDelta(0.4);
    mark.setSemanticMaterial(L"Бетон");
    mark.setSemanticDiameter(1.5);
    mark.setSemanticCount(2);
    mark.setSemanticNote(L"проверить");
    auto* record = new TqRsProjectionSection();
    line->projectionSet().append(record);
    EXPECT_TRUE(record->setFromOldProjection(&mark));
    EXPECT_EQ(record->name(), CString(L"Колодец"));
    EXPECT_EQ(record->description(), CString(L"старый"));
    ASSERT_EQ(record->pointCount(), 1);
    EXPECT_EQ(record->pointAt(0), ZcGePoint2d(5.0, 101.2));
    const TqRsProjectionSource& source = record->source();
    EXPECT_EQ(source.name(), CString(L"Колодец"));
    EXPECT_EQ(source.objectType(), TqSt::kProjectionObject);
    EXPECT_EQ(source.elevationObjectName(), CString(L"Земля"));
    EXPECT_EQ(source.elevationDelta(), 0.4);
    EXPECT_EQ(source.semanticMaterial(), CString(L"Бетон"));
    EXPECT_EQ(source.semanticCount(), 2);
    EXPECT_EQ(source.semanticNote(), CString(L"проверить"));
}

// Checks the filing three ways: the order of the value kinds in the stream, a full round trip, and
// the refusal of a version above the known one. Changing the order of the writes breaks the first
// check even if the reader is changed to match.
TEST_F(ProjectedRecords, ARecordFilesItsFieldsThenItsSourceAndRefusesANewerVersion) {
    TqRsProjectionSource source;
    source.setName(L"Кабель");
    source.setElevationType(TqSt::kProjectionElevationSection);
    TqRsProjectionSection record(&source);
    record.setName(L"Кабель 1");
    record.setDescription(L"связь");
    // The number is cast in to give the type a value other than the default, so the round trip
    // shows that it is really filed.
    record.setType(static_cast<TqSt::ProjectionType>(3));
    record.appendPoint(ZcGePoint2d(-3.5, 101.25));
    record.appendPoint(ZcGePoint2d(4.0, -1e20));
    record.setVisibility(false);
    ZcDbRecordingFiler recording;
    ASSERT_EQ(record.dwgOutFields(&recording), Zcad::eOk);
    std::vector<PsTag> tags;
    for (const auto& item : recording.items()) tags.push_back(item.tag);
    // Must hold before the iterator arithmetic below, which would run past the end of a shorter
    // list. The first twelve values are the version, the two texts, the type, the point count with
    // its two points, the visibility, three ids, and the number that opens the source.
    ASSERT_GE(tags.size(), 13u);
    EXPECT_EQ(std::vector<PsTag>(tags.begin(), tags.begin() + 12),
              (std::vector<PsTag>{PsTag::kInt32, PsTag::kString, PsTag::kString, PsTag::kInt8,
                                  PsTag::kInt32, PsTag::kPoint2d, PsTag::kPoint2d, PsTag::kBool,
                                  PsTag::kHardPointerId, PsTag::kHardPointerId,
                                  PsTag::kHardPointerId, PsTag::kInt32}));

    ZcDbDwgFiler stream;
    ASSERT_EQ(record.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqRsProjectionSection back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.name(), CString(L"Кабель 1"));
    EXPECT_EQ(back.description(), CString(L"связь"));
    EXPECT_EQ(back.type(), 3);
    ASSERT_EQ(back.pointCount(), 2);
    EXPECT_EQ(back.pointAt(1), ZcGePoint2d(4.0, -1e20));
    EXPECT_FALSE(back.visibility());
    EXPECT_EQ(back.source().name(), CString(L"Кабель"));
    EXPECT_EQ(back.source().elevationType(), TqSt::kProjectionElevationSection);

    // The stream holds nothing but a version number, so the refusal has to come before any field
    // is read. The name and the two points of the earlier reading are still there afterwards.
    ZcDbDwgFiler newer;
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    EXPECT_EQ(back.name(), CString(L"Кабель 1"));
    EXPECT_EQ(back.pointCount(), 2);
}

TEST_F(ProjectedRecords, TheSetFilesItsRecordsWithTheLineAndStopsAtOneThatFails) {
    open();
    TqRsProjectionSection* first =
        add(TqSt::kProjectionObject, ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    first->setName(L"А");
    first->appendPoint(ZcGePoint2d(1, 2));
    add(TqSt::kProjectionObject, ZcDbObjectId::kNull, TqSt::kProjectionElevationObject)
        ->setName(L"Б");
    ZcDbDwgFiler stream;
    ASSERT_EQ(line->projectionSet().dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    // The set is read without belonging to a line. The order of the records is kept, so "А" is at
    // 0 and "Б" at 1.
    TqRsProjectionSectionSet back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.at(1)->name(), CString(L"Б"));
    EXPECT_EQ(back.at(0)->pointAt(0), ZcGePoint2d(1, 2));

    // A copy of the line carries copies of the records.
    TqDbSampleLine copy(*line.object());
    ASSERT_EQ(copy.projectionSet().count(), 2);
    EXPECT_EQ(copy.projectionSet().at(0)->ownerSampleLine(), &copy);
    EXPECT_NE(copy.projectionSet().at(0), line->projectionSet().at(0));

    // The stream announces three records: the first is whole, and the second begins with version
    // 7. Reading stops there and passes the record's 301 up. The set held two records before and
    // holds one after, so the old contents are dropped and the record read before the failure
    // stays.
    ZcDbDwgFiler damaged;
    damaged.writeUInt32(1);
    damaged.writeInt32(3);
    TqRsProjectionSection(nullptr).dwgOutFields(&damaged);
    damaged.writeUInt32(7);  // a record of a version this build does not know
    damaged.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&damaged)), 301);
    EXPECT_EQ(back.count(), 1);
    // When the version of the set itself is refused, its contents are not touched: the one record
    // from the damaged stream remains.
    ZcDbDwgFiler newer;
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    EXPECT_EQ(back.count(), 1);
}

// A view of the line, window -30..30 by 90..120 at (1000, 500), and a label
// style whose text shows a projection's name and elevation at its point.
struct ProjectedRecordLabels : ProjectedRecords {
    void SetUp() override {
        ProjectedRecords::SetUp();
        // With scales of 1 and a fixed window, places can be worked out by hand. The position is
        // where offset 0 meets the window's lower elevation, so offset -5 at elevation 100 lands
        // at x = 1000 - 5 = 995 and y = 500 + (100 - 90) = 510.
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        view->setStyleId(tqtest::addObject(db(), new TqDbSectionViewStyle()));
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        view->setScale(1.0, 1.0);
        view->setOffsetDynamic(false);
        view->setOffsetElevation(-30, 30, 90, 120);
        viewId = tqtest::addToModelSpace(db(), view);
        auto* style = new TqDbLabelStyle();
        style->layout().useScale() = false;
        auto* text = new TqRsLabelEntityText();
        text->setName(L"Проекция");
        style->layout().append(text);
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        text->anchorPoint() = 90u;
        text->attachment() = 0u;  // top left: the text starts at the point
        // The two fields are filled in for each labelled point with the projection's name and the
        // words for its object kind, as in "Труба 3D полилиния".
        text->contents() = CString(L"<[Название проекции]> <[Тип объекта]>");
        styleId = tqtest::addObject(db(), style);
    }
    // Runs the label drawing of the line's set alone, without drawing the view, so the texts
    // returned come from the records. Needs open() to have been called.
    std::vector<tqheadless::RecordedPrimitive> draw() {
        tqheadless::RecordingWorldDraw drawn;
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
        line->projectionSet().generateProjections(&drawn, view.object());
        return drawn.ofKind(tqheadless::RecordedPrimitive::Kind::kText);
    }
    ZcDbObjectId viewId, styleId;
};

TEST_F(ProjectedRecordLabels, EveryPointInsideTheWindowIsLabelledAtItsPlace) {
    open();
    TqRsProjectionSection* record =
        add(TqSt::kProjectionObject, ZcDbObjectId::kNull, TqSt::kProjectionElevationObject);
    record->setName(L"Труба");
    // The kind is changed just for the label's wording. updateProjection is not called in this
    // test, so the points stay as entered although no polyline is attached.
    record->source().setObjectType(TqSt::kProjectionPolyline3d);
    record->setPointLabelStyleId(styleId);
    record->appendPoint(ZcGePoint2d(-5.0, 100.0));
    record->appendPoint(ZcGePoint2d(40.0, 100.0));  // beyond the right offset
    record->appendPoint(ZcGePoint2d(2.0, -1e20));   // no elevation
    record->appendPoint(ZcGePoint2d(10.0, 110.0));
    const auto texts = draw();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"Труба 3D полилиния");
    EXPECT_EQ(texts[0].marker, -2147483648LL);
    // The second point stands 15 to the right of the first and 10 higher.
    EXPECT_NEAR(texts[1].center.x - texts[0].center.x, 15.0, 1e-6);
    EXPECT_NEAR(texts[1].center.y - texts[0].center.y, 10.0, 1e-6);
    // The recorded centre is that of the text, which starts at the point and extends away from it,
    // so the distance is given some room instead of the fine tolerance.
    EXPECT_LT(texts[0].center.distanceTo(ZcGePoint3d(995, 510, 0)), 5.0);
    // layout_data is static and so shared by the sets. It has to be empty again after drawing:
    // draw() has closed its view by now, and a pointer left behind would outlive it.
    EXPECT_EQ(TqRsProjectionSectionSet::layout_data.view, nullptr);
    EXPECT_EQ(TqRsProjectionSectionSet::layout_data.record, nullptr);
    EXPECT_EQ(TqRsProjectionSectionSet::layout_data.point, ZcGePoint2d(-1e20, -1e20));

    record->setVisibility(false);
    EXPECT_TRUE(draw().empty());
    record->setVisibility(true);
    // A visible record without a label style draws no text, just like a hidden record with one.
    record->setPointLabelStyleId(ZcDbObjectId::kNull);
    EXPECT_TRUE(draw().empty());
}

// The well is a record of the line, projected from (104, 6) to offset -6 at 98.4; the pole is a
// mark kept by the view itself. Both fall inside the window and use the same label style.
TEST_F(ProjectedRecordLabels, APictureShowsTheLinesProjectionsAndTheViewsMarks) {
    const ZcDbObjectId point =
        tqtest::addToModelSpace(db(), new ZcDbPoint(ZcGePoint3d(104, 6, 98.4)));
    open();
    TqRsProjectionSection* well =
        add(TqSt::kProjectionPlatformPoint, point, TqSt::kProjectionElevationObject);
    well->setName(L"Колодец");
    well->setPointLabelStyleId(styleId);
    ASSERT_TRUE(well->updateProjection());
    {
        // The block closes the view after the mark is added, since it is opened for write again
        // below.
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForWrite);
        auto* pole = new TqRsSectionViewProjection(12.0, 104.0);
        pole->setName(L"Опора");
        view->projectionSet().append(pole);
        pole->setLabelStyleId(styleId);
    }
    tqheadless::RecordingWorldDraw wd;
    {
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForWrite);
        // The view draws itself with its own marks, and the line's projections are then generated
        // into the same recorder, so the picture holds both.
        ASSERT_TRUE(view->worldDraw(&wd));
        line->projectionSet().generateProjections(&wd, view.object());
    }
    const std::vector<std::wstring> texts = wd.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Колодец Точка платформы"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Опора Пользовательский"), texts.end());
    // Two primitives carry the marker, one for each label, so neither label is drawn twice.
    EXPECT_EQ(wd.withMarker(-2147483648LL).size(), 2u);
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tqheadless::writeSvg(dir / "section_view_projections.svg",
                                     tqheadless::renderSvg(wd.primitives())));
    std::string error;
    // An empty result means failure, with the reason left in `error`. The file is opened as binary
    // below because text mode may alter newline bytes and spoil the image.
    const std::string png = tqheadless::renderPng(wd.primitives(), 900, error);
    ASSERT_FALSE(png.empty()) << error;
    std::ofstream(dir / "section_view_projections.png", std::ios::binary) << png;
}

}  // namespace

// A run of a trench: its defaults, pipe records, the clearance rule, the
// bucket chain, its properties, copies, reverting a pipe and the round trip
// of its record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"
#include "tqnttesting.h"

namespace {

using RunTest = nttest::NetworkDrawing;
using RunPipe = TqRsNetTrenchSegment::TqRsNetTrenchSegmentParams;

TEST_F(RunTest, ANewRunAndPipeHaveTheirDefaults) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    EXPECT_EQ(run->indexInGroup(), -1);
    EXPECT_DOUBLE_EQ(run->grade(), 2.0);
    EXPECT_EQ(run->pipePilling(), TqRsNetTrenchSegment::kPillingNone);
    EXPECT_EQ(run->bucketType(), TqDbNetTrench::kBucketNone);
    EXPECT_EQ(run->bucketVolumeType(), TqDbNetTrench::kBucketVolumeOther);
    EXPECT_EQ(run->numberPipes(), 0);
    // The pipe record belongs to the run but names the trench as its owning database object.
    RunPipe* pipe = run->addParams();
    EXPECT_EQ(pipe->ownerDbObject(), &trench);
    EXPECT_EQ(pipe->startVertexId(), -1);
    EXPECT_EQ(pipe->endVertexId(), -1);
    EXPECT_DOUBLE_EQ(pipe->endParam(), 1.0);
    EXPECT_EQ(pipe->jointConnection(), TqRsNetTrenchSegment::kJointNone);
    // The run has one pipe, so index 1 is past the end. The lookup gives null, and the joint
    // lookup by index gives the none value instead of failing.
    EXPECT_EQ(run->params(1), nullptr);
    EXPECT_EQ(run->jointConnection(5), TqRsNetTrenchSegment::kJointNone);
    run->setGrade(0);
    EXPECT_DOUBLE_EQ(run->grade(), 1e-10);
    // As with a pit, the setter has the floor of 1e-10 and the property write stores the plain
    // zero.
    ASSERT_EQ(run->setProperty(TqRsNetTrenchSegment::kGrade, 0.0), 1);
    EXPECT_DOUBLE_EQ(run->grade(), 0);
}

TEST_F(RunTest, TheMinimumBottomWidthFollowsTheLayingAndJointRules) {
    // Each row is diameter, laying, joint and the expected width. The added width depends on the
    // diameter too: with laying 0 and joint 0 a pipe of 0.3 gets 0.7, which is 0.4 more, and one
    // of 0.5 gets 0.8, which is 0.3 more. Where the width equals the diameter, as in the row 0.5,
    // 5, 0, no clearance is added.
    struct {
        double d;
        int laying, joint;
        double width;
    } const cases[] = {{0.3, 0, 0, 0.7}, {0.5, 0, 0, 0.8}, {1.0, 0, 0, 1.5}, {0.5, 1, 0, 0.7},
                       {0.5, 2, 3, 0.5}, {1.0, 4, 1, 2.0}, {4.0, 4, 0, 4.0}, {0.5, 5, 0, 0.5},
                       {0.5, 2, 0, 1.1}, {0.4, 3, 0, 0.6}, {2.0, 4, 2, 3.4}, {0.3, 4, 2, 1.1}};
    for (const auto& c : cases)
        EXPECT_NEAR(TqRsNetTrenchSegment::minBottomWidthByParams(
                        c.d, static_cast<TqRsNetTrenchSegment::PipePillingType>(c.laying),
                        static_cast<TqRsNetTrenchSegment::JointConnectionType>(c.joint)),
                    c.width, 1e-12)
            << c.d << " " << c.laying << " " << c.joint;
}

// The clearance of a pipe is half of what the minimum bottom width leaves beside it: (width -
// diameter) / 2.
TEST_F(RunTest, LayingAndJointsSetTheClearancesUntilOverridden) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    run->addParams()->setPipeDiameter(0.3);
    run->addParams()->setPipeDiameter(0.5);
    // Without joints the laying's widths do not apply.
    run->setPipePilling(TqRsNetTrenchSegment::kPilling0);
    EXPECT_DOUBLE_EQ(run->workZone(0), 0);
    for (int i = 0; i < 2; ++i) run->params(i)->setJointConnection(TqRsNetTrenchSegment::kJoint0);
    // Set once more now that the pipes have joints. The widths 0.7 and 0.8 give (0.7 - 0.3) / 2 =
    // 0.2 and (0.8 - 0.5) / 2 = 0.15.
    run->setPipePilling(TqRsNetTrenchSegment::kPilling0);
    EXPECT_NEAR(run->workZone(0), 0.2, 1e-12);
    EXPECT_NEAR(run->workZone(1), 0.15, 1e-12);
    // The run's own joint setter works out the clearance of that pipe again. This joint adds no
    // width to laying 0, so pipe 1 drops to 0 while pipe 0 keeps its 0.2.
    run->setJointConnection(1, TqRsNetTrenchSegment::kJoint1);
    EXPECT_NEAR(run->workZone(1), 0, 1e-12);
    EXPECT_NEAR(run->workZone(0), 0.2, 1e-12);
    // A clearance given by hand replaces the derived one.
    run->setWorkZone(1, 0.4);
    EXPECT_DOUBLE_EQ(run->workZone(1), 0.4);
    // There are two pipes, so index 7 is ignored, and reading the clearance there gives 0.
    run->setJointConnection(7, TqRsNetTrenchSegment::kJoint0);
    EXPECT_DOUBLE_EQ(run->workZone(7), 0);
}

TEST_F(RunTest, TheBucketVolumeAlwaysTurnsTheVolumeKindToOther) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    // The type comes first and the volume class second, the reverse of the pit's test. The
    // shortfall has to follow from either setter.
    run->setBucketType(TqDbNetTrench::kBucketDragline);
    run->setBucketVolumeType(TqDbNetTrench::kBucketVolume05To065);
    EXPECT_DOUBLE_EQ(run->shortage(), 0.2);
    // The number replaces the class, and the shortfall is looked up again from 4.0: it goes from
    // 0.2 to 0.3.
    run->setBucketVolume(4.0);
    EXPECT_EQ(run->bucketVolumeType(), TqDbNetTrench::kBucketVolumeOther);
    EXPECT_DOUBLE_EQ(run->shortage(), 0.3);
}

TEST_F(RunTest, PropertiesAnswerByKindAndListsFollowThePipes) {
    TqDbNetTrench trench;
    trench.createNewSegment();
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    for (int i = 0; i < 3; ++i) {
        RunPipe* pipe = run->addParams();
        // Each pipe gets its own height, 0.1, 0.2 and 0.3, so a list in the wrong order would
        // show.
        pipe->setPouringHeight(0.1 * (i + 1));
        pipe->setNetName(i == 1 ? L"К2" : L"К1");
    }
    run->setLength(12.3);
    // The text starts with a marker, so a property that answers 0 can be seen to have left it
    // alone.
    CString text = L"было";
    EXPECT_EQ(run->getPropertyAsString(TqRsNetTrenchSegment::kLength, text), 1);
    // Lengths are written with two decimals, so 12.3 gains a zero.
    EXPECT_EQ(text, CString(L"12.30"));
    text = L"было";
    // A list has no single text: the answer says so and nothing is written.
    EXPECT_EQ(run->getPropertyAsString(TqRsNetTrenchSegment::kStartStations, text), 0);
    EXPECT_EQ(text, CString(L"было"));
    EXPECT_EQ(run->getPropertyAsString(TqRsNetTrenchSegment::kNumber, text), 1);
    // This is the second run of the trench. As with pits, a group index set later takes the place
    // of the run's own number.
    EXPECT_EQ(text, CString(L"2"));
    run->setIndexInGroup(4);
    EXPECT_EQ(run->getPropertyAsString(TqRsNetTrenchSegment::kNumber, text), 1);
    EXPECT_EQ(text, CString(L"4"));

    ZcArray<double> values;
    ASSERT_EQ(run->getPropertyArray(TqRsNetTrenchSegment::kPouringHeights, values), 1);
    ASSERT_EQ(values.length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(values[i], 0.1 * (i + 1));
    // A single value is not a list, so the answer is 0. The array still held three heights from
    // the call before and must come back empty, not stale.
    EXPECT_EQ(run->getPropertyArray(TqRsNetTrenchSegment::kStartHeight, values), 0);
    EXPECT_EQ(values.length(), 0);
    CStringArray names;
    ASSERT_EQ(run->getPropertyArray(TqRsNetTrenchSegment::kNetNames, names), 1);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[1], CString(L"К2"));
    // The middle height refuses a write, while the trench volume just below accepts one.
    EXPECT_EQ(run->setProperty(TqRsNetTrenchSegment::kMiddleHeight, 1.0), 0);
    EXPECT_EQ(run->setProperty(TqRsNetTrenchSegment::kTrenchVolume, 9.5), 1);
    EXPECT_DOUBLE_EQ(run->trenchVolume(), 9.5);
    EXPECT_EQ(TqRsNetTrenchSegment::propertyName(TqRsNetTrenchSegment::kStartHeight),
              CString(L"Глубина от, м"));
    EXPECT_EQ(
        TqRsNetTrenchSegment::propertyName(static_cast<TqRsNetTrenchSegment::PropertyType>(29)),
        CString());
}

TEST_F(RunTest, TheDrawingEntitiesStayTheRunsAndTheCallersArrayIsNotDeleted) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    ZcArray<void*> given;
    auto* outline = new ZcDbPolyline();
    outline->addVertexAt(0, ZcGePoint2d(0, 0));
    outline->addVertexAt(1, ZcGePoint2d(5, 0));
    given.append(outline);
    // The run takes over the entities, so the test must not delete the outline.
    run->setDrawingEntities(given);
    ZcArray<void*> out;
    run->getDrawingEntities(out);
    ASSERT_EQ(out.length(), 1);
    // Passing the run's own entities back must not delete them.
    run->getDrawingEntities(out);
    ASSERT_EQ(out.length(), 1);
    // The run hands out its own entity and not a copy, so the caller must not delete what it gets
    // here either.
    EXPECT_EQ(out[0], given[0]);
    EXPECT_EQ(static_cast<ZcDbPolyline*>(out[0])->numVerts(), 2u);
}

// Reverting swaps the two ends of a pipe: vertex ids, stations, coordinates, elevations and
// parameters.
TEST_F(RunTest, RevertingAPipeTwiceRestoresIt) {
    TqDbNetTrench trench;
    RunPipe* pipe = trench.createNewSegment()->addParams();
    pipe->setStartVertexId(3);
    pipe->setEndVertexId(8);
    pipe->setStartStation(10);
    pipe->setEndStation(30);
    pipe->setStartPipeCoordinate(ZcGePoint3d(0, 0, 97));
    pipe->setEndPipeCoordinate(ZcGePoint3d(20, 0, 96));
    pipe->setStartElevation(100);
    pipe->setEndElevation(99);
    pipe->revert();
    EXPECT_EQ(pipe->startVertexId(), 8);
    EXPECT_DOUBLE_EQ(pipe->startStation(), 30);
    // The parameters are swapped as they stand, not mirrored. The start takes the end's default of
    // 1.0.
    EXPECT_DOUBLE_EQ(pipe->startParam(), 1.0);
    EXPECT_EQ(pipe->startPipeCoordinate(), ZcGePoint3d(20, 0, 96));
    EXPECT_DOUBLE_EQ(pipe->startElevation(), 99);
    pipe->revert();
    EXPECT_EQ(pipe->startVertexId(), 3);
    EXPECT_EQ(pipe->endVertexId(), 8);
    EXPECT_DOUBLE_EQ(pipe->endParam(), 1.0);
    EXPECT_EQ(pipe->endPipeCoordinate(), ZcGePoint3d(20, 0, 96));
    EXPECT_DOUBLE_EQ(pipe->endElevation(), 99);
}

// The second run is made in the same trench, so its number differs until the record replaces it.
// Values derived by setters, such as the shortfall, have to come back as they were stored.
TEST_F(RunTest, ARoundTripKeepsTheFiledFieldsPipesAndEntities) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    run->setLength(25);
    run->setStartHeight(2.1);
    run->setDensity(1.7);
    run->setBucketType(TqDbNetTrench::kBucketBackhoe);
    run->setBucketVolume(0.3);
    run->setPipePilling(TqRsNetTrenchSegment::kPilling2);
    // The group index is not part of the record. It is set here so that the -1 read back below
    // proves it.
    run->setIndexInGroup(6);
    ASSERT_EQ(run->setProperty(TqRsNetTrenchSegment::kDescription, CString(L"вдоль дома")), 1);
    RunPipe* pipe = run->addParams();
    pipe->setPipeInscription(L"Ø300");
    pipe->setPipeDiameter(0.3);
    pipe->setStartElevation(101);
    pipe->setEndElevation(100.5);
    pipe->setJointConnection(TqRsNetTrenchSegment::kJoint2);
    ZcArray<void*> entities;
    auto* outline = new ZcDbPolyline();
    for (unsigned i = 0; i < 3; ++i) outline->addVertexAt(i, ZcGePoint2d(i, i * i));
    entities.append(outline);
    // From here on the outline is the run's. Reading makes a new polyline for the second run, so
    // the two do not share one.
    run->setDrawingEntities(entities);
    run->setColorIndex(4);

    ZcDbDwgFiler filer;
    ASSERT_EQ(run->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsNetTrenchSegment* read = trench.createNewSegment();
    ASSERT_EQ(read->dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read->number(), run->number());
    EXPECT_EQ(read->indexInGroup(), -1);
    EXPECT_DOUBLE_EQ(read->length(), 25);
    EXPECT_DOUBLE_EQ(read->startHeight(), 2.1);
    EXPECT_DOUBLE_EQ(read->density(), 1.7);
    // 0.05 is what the bucket setters derived for a backhoe of volume 0.3.
    EXPECT_DOUBLE_EQ(read->shortage(), 0.05);
    EXPECT_DOUBLE_EQ(read->bucketVolume(), 0.3);
    EXPECT_EQ(read->pipePilling(), TqRsNetTrenchSegment::kPilling2);
    EXPECT_EQ(read->color().colorIndex(), 4);
    ASSERT_EQ(read->numberPipes(), 1);
    EXPECT_EQ(read->params(0)->pipeInscription(), CString(L"Ø300"));
    EXPECT_DOUBLE_EQ(read->params(0)->endElevation(), 100.5);
    EXPECT_EQ(read->jointConnection(0), TqRsNetTrenchSegment::kJoint2);
    ZcArray<void*> readEntities;
    read->getDrawingEntities(readEntities);
    ASSERT_EQ(readEntities.length(), 1);
    EXPECT_EQ(static_cast<ZcDbPolyline*>(readEntities[0])->numVerts(), 3u);
    CString text;
    ASSERT_EQ(read->getProperty(TqRsNetTrenchSegment::kDescription, text), 1);
    EXPECT_EQ(text, CString(L"вдоль дома"));
}

TEST_F(RunTest, VersionZeroReadsNothingAndDamageKeepsTheRun) {
    TqDbNetTrench trench;
    TqRsNetTrenchSegment* run = trench.createNewSegment();
    run->setLength(7);
    ZcDbDwgFiler zero;
    // Version 0 counts as a valid record without contents: the read succeeds, stops after the
    // version and changes nothing.
    zero.writeUInt32(0);
    zero.writeDouble(99);
    zero.rewind();
    EXPECT_EQ(run->dwgInFields(&zero), Zcad::eOk);
    // The double is still unread. It takes nine bytes in the filer, one more than the value
    // itself.
    EXPECT_EQ(zero.bytesLeft(), 9u);
    EXPECT_DOUBLE_EQ(run->length(), 7);

    RunPipe* pipe = run->addParams();
    pipe->setPipeDiameter(0.2);
    ZcDbDwgFiler pipeZero;
    // A pipe's record carries its own version and follows the same rule for zero.
    pipeZero.writeUInt32(0);
    pipeZero.rewind();
    EXPECT_EQ(pipe->dwgInFields(&pipeZero), Zcad::eOk);
    EXPECT_DOUBLE_EQ(pipe->pipeDiameter(), 0.2);

    ZcDbDwgFiler newer;
    // For a run 2 is already too new, whereas a pit's record goes up to 2.
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(run->dwgInFields(&newer), Zcad::eMakeMeProxy);

    ZcDbDwgFiler good;
    ASSERT_EQ(run->dwgOutFields(&good), Zcad::eOk);
    std::vector<std::uint8_t> bytes = good.bytes();
    // Cuts the good record at 5, 16, 27 bytes and so on, so that the data ends at many different
    // places, among them inside fields.
    for (std::size_t cut = 5; cut < bytes.size(); cut += 11) {
        TqRsNetTrenchSegment* target = trench.createNewSegment();
        target->setLength(3);
        ZcDbDwgFiler shortFiler;
        shortFiler.appendRaw(bytes.data(), cut);
        shortFiler.rewind();
        EXPECT_NE(target->dwgInFields(&shortFiler), Zcad::eOk) << cut;
        // Both the plain fields and the pipe list must be untouched. The good record holds length
        // 7 and one pipe, so anything taken over from a partial read would show.
        EXPECT_DOUBLE_EQ(target->length(), 3) << cut;
        EXPECT_EQ(target->numberPipes(), 0) << cut;
        // Each target is taken out again, so the trench does not fill up with runs from failed
        // reads.
        trench.removeSegment(target);
    }
}

}  // namespace

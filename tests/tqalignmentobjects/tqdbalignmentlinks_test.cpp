// What other modules reach through an alignment: the sections container's
// sample lines and groups, the lengths at which stations fall, and the
// named sets of projection sources.
#include <gtest/gtest.h>

#include "alignmenttesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqrsprojectionsourceset.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using AlignmentLinks = aligntest::AlignmentDrawing;

TEST_F(AlignmentLinks, SampleLinesAndGroupsComeFromTheSectionsContainer) {
    // The alignment keeps only the id of the container; the lines and groups themselves are lists
    // held by the container.
    auto* container = new aligntest::NamedThing();
    const ZcDbObjectId line = aligntest::addNamedEntity(db(), L"Линия");
    const ZcDbObjectId group = aligntest::addNamedEntity(db(), L"Группа");
    container->sampleLines.append(line);
    container->sampleGroups.append(group);
    const ZcDbObjectId sectionsId = tqtest::addToModelSpace(db(), container);
    TqDbAlignment alignment;
    ZcDbObjectIdArray ids;
    // The array is filled first, so that finding it empty shows the call cleared it and did not
    // just leave it alone.
    ids.append(line);
    alignment.lineGetObjectIdArray(ids);
    EXPECT_TRUE(ids.isEmpty()) << "no container: emptied";
    EXPECT_EQ(alignment.sections(ZcDb::kForRead), nullptr);
    alignment.setSectionsId(sectionsId);
    alignment.lineGetObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], line);
    alignment.groupGetObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], group);
    TqDbStyleEntity* opened = alignment.sections(ZcDb::kForRead);
    ASSERT_NE(opened, nullptr);
    // sections() hands the object over open, so the caller has to close it.
    opened->close();
    // These two do not read the container: it holds one sample line, yet the alignment counts
    // none, and lineAt gives a null id.
    EXPECT_EQ(alignment.lineCount(), 0);
    EXPECT_TRUE(alignment.lineAt(0).isNull());
}

TEST_F(AlignmentLinks, AZeroStepActsAsFiveMetresWithoutTheSecondSwitch) {
    TqDbAlignment alignment;
    aligntest::buildPlan(alignment.plan());
    ZcArray<double> zero, five;
    // The calls differ in the second switch and in the step: 1 with 0.0 here, 0 with 5.0 below.
    // Both must give the same lengths.
    const bool a = alignment.getStationLength(zero, 1, 1, 0.0, TqSt::kStationDigits1);
    const bool b = alignment.getStationLength(five, 1, 0, 5.0, TqSt::kStationDigits1);
    EXPECT_EQ(a, b);
    // Equal lengths are asserted first because the loop reads both arrays by one index.
    ASSERT_EQ(zero.length(), five.length());
    for (int i = 0; i < zero.length(); ++i) EXPECT_DOUBLE_EQ(zero[i], five[i]) << i;
    // Without this check two empty arrays would pass as equal.
    EXPECT_FALSE(five.isEmpty());
}

TEST_F(AlignmentLinks, OwnStationingHasNoIrregularStations) {
    TqDbAlignment alignment;
    aligntest::buildPlan(alignment.plan());
    ZcArray<double> starts, ends, spacings;
    // A marker value: when the call returns false, the caller's arrays must stay as they were, 7.0
    // included.
    starts.append(7.0);
    EXPECT_FALSE(alignment.getIrregularStation(starts, ends, spacings, 0.01));
    ASSERT_EQ(starts.length(), 1);
    EXPECT_EQ(starts[0], 7.0);
    EXPECT_TRUE(ends.isEmpty());
    EXPECT_TRUE(spacings.isEmpty());
    // Stations borrowed from an alignment of the same geometry fall evenly.
    alignment.setUseStationAlignment(true);
    aligntest::buildPlan(alignment.stationAlignmentPlan());
    // True does not mean that an irregular stretch was found, as ends stays empty.
    EXPECT_TRUE(alignment.getIrregularStation(starts, ends, spacings, 0.01));
    EXPECT_EQ(starts.length(), 1);
    EXPECT_TRUE(ends.isEmpty());
}

TEST_F(AlignmentLinks, ProjectionSourceSetNamesAreUniqueWithoutRegardToCase) {
    TqDbAlignment alignment;
    alignment.projectionSourceSetAppend(L"источники", L"");
    alignment.projectionSourceSetAppend(L"Источники (1)", L"");
    // The plain name is taken by the lower-case set and (1) is taken too, so the first free number
    // is 2. The result keeps the case of the name asked for.
    EXPECT_EQ(alignment.projectionSourceSetNextName(L"Источники"), CString(L"Источники (2)"));
    EXPECT_EQ(alignment.projectionSourceSetNextName(L"Другие"), CString(L"Другие"));
    TqRsProjectionSourceSet* third = alignment.projectionSourceSetAppend(L"ИСТОЧНИКИ", L"третий");
    // Appending settles clashes in the same way, so the caller must read the name back from the
    // returned set and not assume the one it passed.
    EXPECT_EQ(third->name(), CString(L"ИСТОЧНИКИ (2)"));
    EXPECT_EQ(third->description(), CString(L"третий"));
    ASSERT_EQ(alignment.projectionSourceSetCount(), 3);
    alignment.projectionSourceSetRemoveAt(7);
    alignment.projectionSourceSetRemoveAt(-1);
    EXPECT_EQ(alignment.projectionSourceSetCount(), 3);
    // Removal ignores case as well. It takes the lower-case set at index 0, not the one just
    // added, whose name ends in (2), and the others move down by one.
    alignment.projectionSourceSetRemove(L"ИСТОЧНИКИ");
    ASSERT_EQ(alignment.projectionSourceSetCount(), 2);
    EXPECT_EQ(alignment.projectionSourceSetAt(0)->name(), CString(L"Источники (1)"));
    alignment.projectionSourceSetRemove(L"нет такого");
    EXPECT_EQ(alignment.projectionSourceSetCount(), 2);
    alignment.projectionSourceSetRemoveAt(1);
    ASSERT_EQ(alignment.projectionSourceSetCount(), 1);
    EXPECT_EQ(alignment.projectionSourceSetAt(0)->name(), CString(L"Источники (1)"));
}

}  // namespace

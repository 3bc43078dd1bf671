// The geological section's records and filing: both record sets with their
// numbering, the removal of records without stale numbers, the layouts of
// every stored version (the node descriptors in their stored order), a
// broken count, copies without placed labels, and erasing only where it is
// allowed.
#include <gtest/gtest.h>

#include <memory>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqrsgeologysectionborder.h"
#include "tqgeologyobjects/tqrsgeologysectionlabel.h"
#include "tqgeologyobjects/tqrsgeologysectionlabelset.h"
#include "tqgeologyobjects/tqrsgeologysectionpoint.h"
#include "tqgeologyobjects/tqrsgeologysectionstratum.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgedwgio.h"
#include "support/recordtesting.h"

namespace {

using Section = TqDbGeologySection;
// The two record sets a section keeps. Both start from index 0 and number their records
// independently, so each call that touches records names its set. Any other value, such as the 2
// cast in a later test, selects neither.
constexpr TqGo::SectionDrawMode kMode0 = TqGo::kSectionDrawMode0;
constexpr TqGo::SectionDrawMode kMode1 = TqGo::kSectionDrawMode1;
// Written straight after the record. A reader that takes one item too few or too many finds some
// other value here, so this one number checks the length of the whole layout. It is a whole
// number, so the comparison is exact.
constexpr double kSentinel = -12345.0;

// Stores a site object in the drawing for the sections to refer to, and builds section records
// item by item. Writing the layouts by hand lets the tests cover versions that the section itself
// does not write, and keeps a mistake made alike in its reader and writer from passing unnoticed.
struct SectionFiling : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        // The base fixture has to run first, since it supplies the drawing that db() returns. The
        // site's id is then a real, non-null one, which tells a data id that was read from one
        // left as constructed.
        dataId = tqtest::addObject(db(), new TqDbGeologySite());
    }
    void TearDown() override {
        // Erase permission is a global setting that one test switches on. Resetting it here, even
        // after a failed assertion, keeps it from leaking into the next test.
        tqobSetEraseEnabled(0);
        gotest::LoadedGeology::TearDown();
    }
    // A section as a drawing of the version stored it: nodes 0 and 1 of set
    // 0 on border 1, which bounds stratum 2 and runs 0, 1, 0; one node of
    // set 1; one placed label; the node descriptor (1, 2, 3, 4, 5); then
    // every array the version holds, and a sentinel after the record.
    void writeStored(ZcDbDwgFiler* filer, std::uint32_t version, std::int32_t pointCount = 2,
                     const ZcGePoint2dArray& top = {{0, 10}, {20, 12}},
                     const ZcGePoint2dArray& bottom = {{0, 0}, {-1e20, -1e20}, {20, 0}}) const {
        Section blank;
        // The qualified call writes only the base class part. The section's own override would add
        // a complete current record, and the hand-written items could not follow.
        blank.TqDbStyleEntity::dwgOutFields(filer);
        filer->writeUInt32(version);
        // Up to version 5 a data id sits right after the version number, written null here. From
        // version 6 an id comes near the end instead, so only versions 6 and 7 are expected to
        // return dataId.
        if (version <= 5) filer->writeHardPointerId(ZcDbHardPointerId());
        // Only the count varies: two nodes follow whatever it says. With 1000000 the reader runs
        // through the rest of the record looking for nodes, and with -3 the count is impossible
        // from the start.
        filer->writeInt32(pointCount);
        for (int i = 0; i < 2; ++i) {
            TqRsGeologySectionPoint point(nullptr, kMode0);
            point.setNumber(i);
            point.setType(i == 0 ? TqRsGeologySectionPoint::kBorehole
                                 : TqRsGeologySectionPoint::kFree);
            // Positions depend on the index, node 0 at (0, 100) and node 1 at (10, 99), so swapped
            // or repeated nodes would show up when read back.
            point.setPosition(ZcGePoint2d(10.0 * i, 100.0 - i));
            // The link between node and border is filed on both sides as numbers. These records
            // have no owning section, so the node's side is set by hand and must agree with the
            // runs the border lists below.
            point.borderAppend(1);
            point.dwgOutFields(filer);
        }
        filer->writeInt32(1);
        TqRsGeologySectionStratum stratum(nullptr, kMode0);
        // The number 2 differs on purpose from the stratum's index 0 in the set, so a lookup by
        // index cannot pass for a lookup by number. The border, number 1 at index 0, does the
        // same.
        stratum.setNumber(2);
        stratum.borderAppend(1);
        stratum.dwgOutFields(filer);
        filer->writeInt32(1);
        TqRsGeologySectionBorder border(nullptr, kMode0);
        border.setNumber(1);
        TqRsGeologySectionPoint first(nullptr, kMode0), second(nullptr, kMode0);
        // The nodes need their numbers before the border is filed, because the record refers to
        // nodes by number. These two serve only as carriers of the numbers 0 and 1.
        first.setNumber(0);
        second.setNumber(1);
        border.pointAppend(&first);
        border.pointAppend(&second);
        border.pointAppend(&first);
        border.stratumAppend(2);
        border.dwgOutFields(filer);
        // The edges of set 0 as two parallel arrays, starts then ends: one edge with start -1 and
        // end 2, which getEdges returns in the round trip test.
        ZcGeDwgIO::outFields(filer, ZcGeIntArray({-1}));
        ZcGeDwgIO::outFields(filer, ZcGeIntArray({2}));
        // Set 1 repeats the layout of set 0: a point count with its points, a stratum count, a
        // border count and the two edge arrays. Only one node is present, so the other counts are
        // 0 and the arrays empty.
        filer->writeInt32(1);
        TqRsGeologySectionPoint other(nullptr, kMode1);
        other.setNumber(7);
        other.setPosition(ZcGePoint2d(55, 66));
        other.dwgOutFields(filer);
        filer->writeInt32(0);
        filer->writeInt32(0);
        ZcGeDwgIO::outFields(filer, ZcGeIntArray());
        ZcGeDwgIO::outFields(filer, ZcGeIntArray());
        filer->writeBool(true);
        TqRsGeologySectionLabelSet labels;
        auto* label = new TqRsGeologySectionLabel();
        label->setPositionSE(ZcGePoint2d(3, 4));
        labels.labelAppend(label);
        labels.dwgOutFields(filer);
        // The descriptor (1, 2, 3, 4, 5) as stored: first, third, second,
        // fifth, fourth.
        filer->writeInt32(1);
        for (std::int32_t value : {1, 3, 2, 5, 4}) filer->writeInt32(value);
        filer->writeInt32(1);
        for (std::int32_t value : {7, 1, 2}) filer->writeInt32(value);
        ZcGeDwgIO::outFields(filer, ZcGePoint2dArray({{1, 1}}));
        ZcGeDwgIO::outFields(filer, ZcGeIntArray({9}));
        // From here each version only adds items after those of the version before, apart from the
        // data id that version 6 moves. An older record simply stops earlier, and the items it
        // lacks keep their constructed values, such as an auto correlation mode of 1 instead of 5.
        if (version >= 2) {
            filer->writeInt32(5);
            ZcGeDwgIO::outFields(filer, ZcGeIntArray({4, 4}));
        }
        if (version >= 3) {
            ZcGeDwgIO::outFields(filer, top);
            ZcGeDwgIO::outFields(filer, bottom);
            filer->writeInt32(1);
            ZcGeDwgIO::outFields(filer, ZcGePolyline2d(ZcGePoint2dArray({{0, 8}, {20, 9}})));
        }
        if (version >= 4) {
            ZcGeDwgIO::outFields(filer, ZcGeIntArray({2}));
            ZcGeDwgIO::outFields(filer, ZcGeIntArray({1, 2}));
            // One polygon, which getPolygon returns as element 2 with the outline (1, 2).
            filer->writeInt32(1);
            for (std::int32_t value : {2, 1, 2}) filer->writeInt32(value);
        }
        if (version >= 5) {
            ZcGeDwgIO::outFields(filer, ZcGePoint2dArray({{5, 5}}));
            ZcGeDwgIO::outFields(filer, ZcGePoint2dArray({{6, 6}}));
            ZcGeDwgIO::outFields(filer, ZcGeIntArray({3}));
        }
        if (version >= 6) filer->writeHardPointerId(ZcDbHardPointerId(dataId));
        if (version >= 7) ZcGeDwgIO::outFields(filer, ZcGeIntArray({8, 8, 8}));
        filer->writeDouble(kSentinel);
    }
    // A section that read the stored version.
    std::unique_ptr<Section> readStored(std::uint32_t version,
                                        const ZcGePoint2dArray& top = {{0, 10}, {20, 12}},
                                        const ZcGePoint2dArray& bottom = {
                                            {0, 0}, {-1e20, -1e20}, {20, 0}}) const {
        // One filer serves for writing and reading, so it must be rewound in between. A refused
        // record gives a null pointer, which callers check before they use the section.
        ZcDbDwgFiler stream;
        writeStored(&stream, version, 2, top, bottom);
        stream.rewind();
        auto section = std::make_unique<Section>();
        if (section->dwgInFields(&stream) != Zcad::eOk) return nullptr;
        return section;
    }
    ZcDbObjectId dataId;
};

TEST_F(SectionFiling, EveryStoredVersionReadsItsItemsAndLeavesTheRestAsConstructed) {
    for (std::uint32_t version = 1; version <= 7; ++version) {
        ZcDbDwgFiler stream;
        writeStored(&stream, version);
        stream.rewind();
        Section section;
        ASSERT_EQ(section.dwgInFields(&stream), Zcad::eOk) << version;
        // The read must stop exactly at the end of the record for each version, or this double is
        // not the sentinel.
        double next = 0.0;
        stream.readDouble(&next);
        EXPECT_EQ(next, kSentinel) << version;

        EXPECT_EQ(section.pointCount(kMode0), 2) << version;
        EXPECT_EQ(section.stratumCount(kMode0), 1) << version;
        EXPECT_EQ(section.borderCount(kMode0), 1) << version;
        EXPECT_EQ(section.pointCount(kMode1), 1) << version;
        EXPECT_TRUE(section.isCorrect());
        EXPECT_EQ(section.labelSet().labelCount(), 1);
        ASSERT_EQ(section.descriptiveAdjectives().length(), 1);
        const DescriptiveAdjectives& node = section.descriptiveAdjectives()[0];
        EXPECT_EQ(node.boreholeNumber, 1);
        EXPECT_EQ(node.attribute2, 2);
        EXPECT_EQ(node.elementCode, 3);
        EXPECT_EQ(node.attribute4, 4);
        EXPECT_EQ(node.attribute5, 5);

        EXPECT_EQ(section.autoCorrelationMode(), version >= 2 ? 5 : 1) << version;
        EXPECT_EQ(section.fragmentDescription().length(), version >= 2 ? 2 : 0) << version;
        ZcArray<ZcGePoint2d> top, bottom;
        section.getSectionSurfaceBorder(top);
        section.getSectionBottomBorder(bottom);
        EXPECT_EQ(top.length(), version >= 3 ? 2 : 0) << version;
        EXPECT_EQ(bottom.length(), version >= 3 ? 3 : 0) << version;
        EXPECT_EQ(section.aquiferBorderCount(), version >= 3 ? 1 : 0) << version;
        EXPECT_EQ(section.correlationElementCount(), version >= 4 ? 1 : 0) << version;
        EXPECT_EQ(section.polygonCount(), version >= 4 ? 1 : 0) << version;
        // For versions 1 to 5 the expected id is null, because those records carry a null pointer
        // at the early position.
        EXPECT_EQ(section.geologyExtendedDataId(), version >= 6 ? dataId : ZcDbObjectId())
            << version;
    }
}

TEST_F(SectionFiling, TheCurrentLayoutRoundTripsBothSetsTheArraysAndTheLabels) {
    // Starts from the hand-written record, then goes read, write, read, write. Comparing the two
    // written records catches whatever the second reading loses or changes; the field checks below
    // catch what both passes would get wrong alike.
    std::unique_ptr<Section> first = readStored(7);
    ASSERT_TRUE(first);
    ZcDbDwgFiler once;
    ASSERT_EQ(first->dwgOutFields(&once), Zcad::eOk);
    once.rewind();
    Section second;
    ASSERT_EQ(second.dwgInFields(&once), Zcad::eOk);
    ZcDbDwgFiler twice;
    ASSERT_EQ(second.dwgOutFields(&twice), Zcad::eOk);
    // Written again, the section is the same record.
    EXPECT_SAME_RECORD(once.bytes(), twice.bytes());

    const TqRsGeologySectionPoint* node = second.pointAt(1, kMode0);
    EXPECT_EQ(node->number(), 1);
    EXPECT_EQ(node->type(), TqRsGeologySectionPoint::kFree);
    EXPECT_EQ(node->position(), ZcGePoint2d(10, 99));
    EXPECT_EQ(second.pointAt(0, kMode0)->type(), TqRsGeologySectionPoint::kBorehole);
    const TqRsGeologySectionBorder* border = second.borderAt(0, kMode0);
    ASSERT_EQ(border->pointCount(), 3);
    // The border filed only numbers. Getting the very same object as pointAt(1) shows that it
    // resolves them to the section's own nodes and not to copies.
    EXPECT_EQ(border->pointAt(1), node);
    EXPECT_EQ(border->stratumAt(0), second.stratumAtNumber(2, kMode0));
    EXPECT_EQ(second.pointAtNumber(7, kMode1)->position(), ZcGePoint2d(55, 66));
    // Number 7 exists in set 1 alone, so a search in set 0 must come back null and not fall
    // through to the other set.
    EXPECT_EQ(second.pointAtNumber(7, kMode0), nullptr);
    ZcArray<int> starts, ends;
    second.getEdges(starts, ends, kMode0);
    EXPECT_EQ(starts, ZcGeIntArray({-1}));
    EXPECT_EQ(ends, ZcGeIntArray({2}));
    EXPECT_EQ(second.labelSet().labelAt(0)->positionSE(), ZcGePoint2d(3, 4));
    EXPECT_EQ(second.aquiferBorderAt(0).fitPointAt(1), ZcGePoint2d(20, 9));
    int element = -1;
    ZcArray<int> outline;
    second.getPolygon(0, element, outline);
    EXPECT_EQ(element, 2);
    EXPECT_EQ(outline, ZcGeIntArray({1, 2}));
}

TEST_F(SectionFiling, ANewerVersionOrABrokenCountIsRefusedAndTheSectionKeepsItsRecords) {
    std::unique_ptr<Section> section = readStored(7);
    ASSERT_TRUE(section);
    {
        ZcDbDwgFiler stream;
        // Version 8 passes all the version tests in writeStored, so the record has the layout of
        // version 7. Only the version number can cause the refusal, with status 301.
        writeStored(&stream, 8);
        stream.rewind();
        EXPECT_EQ(section->dwgInFields(&stream), static_cast<Zcad::ErrorStatus>(301));
    }
    {
        // A point count far beyond what the record holds.
        ZcDbDwgFiler stream;
        writeStored(&stream, 7, 1000000);
        stream.rewind();
        EXPECT_NE(section->dwgInFields(&stream), Zcad::eOk);
    }
    {
        // A count below zero.
        ZcDbDwgFiler stream;
        writeStored(&stream, 7, -3);
        stream.rewind();
        EXPECT_NE(section->dwgInFields(&stream), Zcad::eOk);
    }
    // All three failed reads went into the same loaded section. A reader that cleared its records
    // before checking the input would leave these counts at 0.
    EXPECT_EQ(section->pointCount(kMode0), 2);
    EXPECT_EQ(section->borderCount(kMode0), 1);
    EXPECT_EQ(section->labelSet().labelCount(), 1);
    EXPECT_EQ(section->descriptiveAdjectives().length(), 1);
}

TEST_F(SectionFiling, RemovingARecordLeavesNoStaleNumberBehind) {
    {
        std::unique_ptr<Section> section = readStored(7);
        ASSERT_TRUE(section);
        // Removal takes an index, while the references between records hold numbers: index 0 here
        // is border number 1. Both nodes and the stratum list that number and must drop it, or
        // they would refer to a border that is gone.
        section->borderRemoveAt(0, kMode0);
        EXPECT_EQ(section->borderCount(kMode0), 0);
        for (int i = 0; i < section->pointCount(kMode0); ++i)
            EXPECT_EQ(section->pointAt(i, kMode0)->borderCount(), 0) << i;
        EXPECT_EQ(section->stratumAt(0, kMode0)->borderCount(), 0);
    }
    {
        // Node 0, listed twice by the border, leaves it entirely.
        std::unique_ptr<Section> section = readStored(7);
        // The border runs 0, 1, 0, so both entries of node 0 have to go: three entries become one.
        // Node 1 keeps its number and is not renumbered to fill the gap.
        section->pointRemoveAt(0, kMode0);
        const TqRsGeologySectionBorder* border = section->borderAt(0, kMode0);
        ASSERT_EQ(border->pointCount(), 1);
        EXPECT_EQ(border->pointNumberAt(0), 1);
        section->stratumRemoveAt(0, kMode0);
        EXPECT_EQ(border->stratumCount(), 0);
    }
    {
        std::unique_ptr<Section> section = readStored(7);
        section->stratumRemoveAll(kMode0);
        EXPECT_EQ(section->borderAt(0, kMode0)->stratumCount(), 0);
        section->pointRemoveAll(kMode0);
        EXPECT_EQ(section->borderAt(0, kMode0)->pointCount(), 0);
        // Clearing set 0 must not reach the node in set 1.
        EXPECT_EQ(section->pointCount(kMode1), 1);
    }
}

TEST_F(SectionFiling, AModeOtherThanTheTwoSetsHoldsNothing) {
    std::unique_ptr<Section> section = readStored(7);
    const auto other = static_cast<TqGo::SectionDrawMode>(2);
    EXPECT_EQ(section->stratumCount(other), 0);
    EXPECT_EQ(section->stratumAt(0, other), nullptr);
    EXPECT_EQ(section->pointAtNumber(0, other), nullptr);
    auto point = std::make_unique<TqRsGeologySectionPoint>(nullptr, kMode0);
    // An append to an unknown set is ignored and takes no ownership, so the unique_ptr still has
    // to free the point. That is why get() is used here and release() only before the append that
    // succeeds.
    section->pointAppend(point.get(), other);
    EXPECT_EQ(section->pointCount(kMode0), 2);
    EXPECT_EQ(section->pointCount(kMode1), 1);
    // Appended to a set, the record is the section's.
    TqRsGeologySectionPoint* kept = point.release();
    kept->setNumber(8);
    section->pointAppend(kept, kMode1);
    EXPECT_EQ(section->pointAtNumber(8, kMode1), kept);
    EXPECT_EQ(kept->ownerSection(), section.get());
    // The loaded list (2) becomes (2, 6). Removing index 5 is out of range and changes nothing;
    // removing index 0 then leaves 6 in first place.
    section->correlationElementAppend(6);
    section->correlationElementRemoveAt(5);
    EXPECT_EQ(section->correlationElementCount(), 2);
    section->correlationElementRemoveAt(0);
    EXPECT_EQ(section->correlationElementAt(0), 6);
}

TEST_F(SectionFiling, ACopyOrCloneKeepsTheRecordsAndArraysButNoPlacedLabels) {
    std::unique_ptr<Section> source = readStored(7);
    ASSERT_TRUE(source);
    // The clone is returned as a base class pointer that the caller owns. Cloning and assignment
    // are separate ways to copy, so both results go through the same checks.
    std::unique_ptr<Section> clone(static_cast<Section*>(source->clone()));
    Section assigned;
    assigned = *source;
    for (const Section* copy :
         {static_cast<const Section*>(clone.get()), static_cast<const Section*>(&assigned)}) {
        EXPECT_EQ(copy->pointCount(kMode0), 2);
        EXPECT_EQ(copy->pointCount(kMode1), 1);
        EXPECT_EQ(copy->labelSet().labelCount(), 0);
        EXPECT_EQ(copy->geologyExtendedDataId(), dataId);
        EXPECT_EQ(copy->descriptiveAdjectives().length(), 1);
        EXPECT_EQ(copy->polygonCount(), 1);
        // The copied records are the copy's own and find each other in it.
        const TqRsGeologySectionBorder* border = copy->borderAt(0, kMode0);
        // The copied border must resolve its numbers in the copy. A border still tied to the
        // source would return the source's node and be left dangling once the source is destroyed.
        EXPECT_EQ(border->pointAt(0), copy->pointAt(0, kMode0));
        EXPECT_NE(border->pointAt(0), source->pointAt(0, kMode0));
        ZcDbDwgFiler a, b;
        // Apart from the labels the copy files as its source does.
        source->labelSet().labelRemoveAll();
        source->dwgOutFields(&a);
        copy->dwgOutFields(&b);
        EXPECT_SAME_RECORD(a.bytes(), b.bytes());
    }
}

TEST_F(SectionFiling, ASectionIsErasedOnlyByItsParentOrWhereErasingIsAllowed) {
    const ZcDbObjectId id = tqtest::addToModelSpace(db(), new Section());
    {
        // With erasing disabled and no parent set, erase returns status 1 and the section stays in
        // the drawing.
        ZcDbObjectPointer<Section> section(id, ZcDb::kForWrite);
        EXPECT_EQ(section->erase(), static_cast<Zcad::ErrorStatus>(1));
        EXPECT_FALSE(section->isErased());
        // Its extended data erases it as its parent.
        ZcDbObjectPointer<TqDbGeologySite> parent(dataId, ZcDb::kForRead);
        section->setParentForErase(parent.object());
        EXPECT_EQ(section->erase(), Zcad::eOk);
        // The parent is set only around the erase it permits. After the reset, the global switch
        // alone has to allow the erase(false) that brings the section back.
        section->resetParentForErase();
        EXPECT_TRUE(section->isErased());
        tqobSetEraseEnabled(1);
        EXPECT_EQ(section->erase(false), Zcad::eOk);
        EXPECT_FALSE(section->isErased());
    }
}

TEST_F(SectionFiling, PlacedLabelsKeepThePointLabelTypeAndTheSetOwnsThem) {
    TqRsGeologySectionLabel label;
    EXPECT_EQ(label.type(), TqGo::kSectionViewLabelPoint);
    // The type of a placed label is fixed: the setter accepts another value and leaves the point
    // label type in place.
    label.setType(static_cast<TqGo::StyleType>(5));
    EXPECT_EQ(label.type(), TqGo::kSectionViewLabelPoint);
    std::unique_ptr<Section> section = readStored(7);
    TqRsGeologySectionLabelSet& labels = section->labelSet();
    auto* added = new TqRsGeologySectionLabel();
    labels.labelAppend(added);
    // The set takes over the appended label and ties it to the section, so the test must not
    // delete it.
    EXPECT_EQ(added->ownerDbObject(), section.get());
    ASSERT_EQ(labels.labelCount(), 2);
    // Index 7 is out of range and leaves both labels alone. Removing index 0 then drops the label
    // read from the record, and the one added here moves to the front.
    labels.labelRemoveAt(7);
    EXPECT_EQ(labels.labelCount(), 2);
    labels.labelRemoveAt(0);
    EXPECT_EQ(labels.labelAt(0), added);
    // A newer label set is refused.
    ZcDbDwgFiler stream;
    // The version number alone is enough for the refusal, since nothing follows it in the stream.
    // The label already in the set has to survive.
    stream.writeUInt32(2);
    stream.rewind();
    EXPECT_EQ(labels.dwgInFields(&stream), static_cast<Zcad::ErrorStatus>(301));
    EXPECT_EQ(labels.labelCount(), 1);
}

// The extents a view takes from its section: the separators of the bottom
// border lower nothing, and the view widens the elevations to fives.
TEST_F(SectionFiling, ViewsAreSizedByTheBordersWithoutTheirSeparators) {
    const double sep = -1e20;
    // The expected view limits fit rounding down to a multiple of five, then going 5 lower or 10
    // higher. For 12.3 and 31.2 that is 10 - 5 = 5 and 30 + 10 = 40; for -12.3 and 0 it is -15 - 5
    // = -20 and 0 + 10 = 10. In the second case the bottom border reaches 40 yet the high stays
    // 31.2, so the greatest elevation comes from the top border.
    const struct {
        ZcGePoint2dArray top, bottom;
        double low, high, viewLow, viewHigh;
    } cases[] = {
        {{{0, 10}, {20, 12}}, {{0, 0}, {sep, sep}, {20, 0}}, 0, 12, -5, 20},
        {{{0, 31.2}}, {{0, 12.3}, {sep, sep}, {20, 40}}, 12.3, 31.2, 5, 40},
        // The greatest elevation starts from 0.
        {{{0, -2}}, {{sep, sep}, {0, -12.3}}, -12.3, 0, -20, 10},
    };
    for (const auto& c : cases) {
        // The borders go through a version 7 record, so the separators are tested as they come
        // back from a stored drawing. Were one taken as a point, the low elevation would be -1e20.
        const std::unique_ptr<Section> section = readStored(7, c.top, c.bottom);
        ASSERT_NE(section, nullptr);
        double s0 = 0, s1 = 0, e0 = 0, e1 = 0;
        section->getBoundaries(s0, s1, e0, e1);
        // The data id names a site here: no boreholes to take stations from.
        EXPECT_EQ(s0, -30);
        EXPECT_EQ(s1, 30);
        EXPECT_EQ(e0, c.low) << c.low;
        EXPECT_EQ(e1, c.high) << c.high;
        // The same variables are reused, so the view's values replace the plain ones checked just
        // above.
        section->getBoundariesView(s0, s1, e0, e1);
        EXPECT_EQ(e0, c.viewLow) << c.low;
        EXPECT_EQ(e1, c.viewHigh) << c.high;
    }
    // Without nodes: the default elevations, not widened.
    Section empty;
    double s0 = 0, s1 = 0, e0 = 0, e1 = 0;
    empty.getBoundariesView(s0, s1, e0, e1);
    EXPECT_EQ(s0, -30);
    EXPECT_EQ(s1, 30);
    EXPECT_EQ(e0, 0);
    EXPECT_EQ(e1, 20);
}

}  // namespace

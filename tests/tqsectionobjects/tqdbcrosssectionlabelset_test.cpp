// The cross-section label set: its generators in order, the rule that a
// minor-offsets generator follows a major-offsets one, its sort, defaults,
// copies and filing with the generators' own data.
#include <gtest/gtest.h>

#include <vector>

#include "sectionstesting.h"
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

using LabelSets = sctest::LoadedSections;
using Generator = TqRsCrossSectionGenerator;

// Reads the types by position, so one expectation covers the count and the order together. As
// SortOrdersByType shows, major offsets are 0, minor offsets 1, break points 2 and straights 3,
// which is how the plain numbers below are to be read.
std::vector<int> typesOf(const TqDbCrossSectionLabelSet& set) {
    std::vector<int> types;
    for (int i = 0; i < set.count(); ++i) types.push_back(set.at(i)->generatorType());
    return types;
}

TEST_F(LabelSets, DefaultsAreBreakPointsThenStraights) {
    TqDbCrossSectionLabelSet set;
    EXPECT_EQ(set.count(), 0);
    set.createDefault();
    EXPECT_EQ(typesOf(set), (std::vector<int>{Generator::kBreakPoints, Generator::kStraights}));
    for (int i = 0; i < set.count(); ++i) {
        EXPECT_TRUE(set.at(i)->useStart());
        EXPECT_TRUE(set.at(i)->useEnd());
        EXPECT_EQ(set.at(i)->start(), 0.0);
        EXPECT_EQ(set.at(i)->end(), 0.0);
    }
}

TEST_F(LabelSets, AMinorGeneratorFollowsOnlyAMajorOne) {
    TqDbCrossSectionLabelSet set;
    // An empty set has no major generator for it.
    EXPECT_EQ(set.append(Generator::kOffsetMinor, ZcDbObjectId::kNull), nullptr);
    set.append(Generator::kBreakPoints, ZcDbObjectId::kNull);
    // The two forms of append differ in ownership. The one given a type makes the generator itself
    // and returns null on refusal; this one is given a generator and returns false. A refused
    // generator still belongs to the caller, so the test deletes it.
    auto* refused = new Generator();
    refused->setGeneratorType(Generator::kOffsetMinor);
    EXPECT_FALSE(set.append(refused));
    EXPECT_EQ(set.count(), 1);
    delete refused;
    Generator* major = set.append(Generator::kOffsetMajor, ZcDbObjectId::kNull);
    Generator* minor = set.append(Generator::kOffsetMinor, ZcDbObjectId::kNull);
    ASSERT_NE(minor, nullptr);
    EXPECT_EQ(minor->majorGenerator(), major);
    EXPECT_EQ(set.count(), 3);
    // Index 1 is the major generator, between the break points and the minor one. The minor
    // generator stays in the set, so its pointer may still be read, but its link must be cleared
    // or it would point at the removed major.
    set.removeAt(1);
    EXPECT_EQ(minor->majorGenerator(), nullptr) << "its major is gone";
}

TEST_F(LabelSets, SortOrdersByType) {
    TqDbCrossSectionLabelSet set;
    for (auto type : {Generator::kStraights, Generator::kOffsetMajor, Generator::kBreakPoints}) {
        set.append(type, ZcDbObjectId::kNull);
        // The minor generator goes in straight after its major, because append would refuse it
        // earlier. The types then stand as 3, 0, 1, 2, an order that sort has to change at each
        // position.
        if (type == Generator::kOffsetMajor) set.append(Generator::kOffsetMinor, ZcDbObjectId());
    }
    ASSERT_EQ(typesOf(set), (std::vector<int>{3, 0, 1, 2}));
    set.sort();
    EXPECT_EQ(typesOf(set), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(LabelSets, InsertAtLinksToAMajorBeforeAndKeepsTheIndexInRange) {
    TqDbCrossSectionLabelSet set;
    Generator* major = set.append(Generator::kOffsetMajor, ZcDbObjectId::kNull);
    auto* minor = new Generator();
    minor->setGeneratorType(Generator::kOffsetMinor);
    // An index equal to the count is still in range and adds at the end: here 1 with one generator
    // present. The index 5 below lies past the end, so that generator is refused and remains the
    // test's to delete.
    EXPECT_TRUE(set.insertAt(1, minor));
    EXPECT_EQ(minor->majorGenerator(), major);
    auto* outside = new Generator();
    EXPECT_FALSE(set.insertAt(5, outside));
    delete outside;
    EXPECT_EQ(set.count(), 2);
}

TEST_F(LabelSets, FilingKeepsTheGeneratorsAndTheirMinorItems) {
    TqDbCrossSectionLabelSet set;
    Generator* major = set.append(Generator::kOffsetMajor, ZcDbObjectId::kNull);
    major->setStep(5.0);
    major->setDimensionType(Generator::kDimensionBelow);
    major->setDimensionValue(2.5);
    major->setStationDataName(L"Данные");
    // This minor generator goes into the major's own list, not into the set. The one appended to
    // the set below is a separate generator, so the set files three types, 0, 1 and 3, and the
    // item comes back only through minorAt.
    auto* item = new Generator();
    item->setGeneratorType(Generator::kOffsetMinor);
    item->setStep(1.0);
    major->minorAppend(item);
    set.append(Generator::kOffsetMinor, ZcDbObjectId::kNull);
    set.append(Generator::kStraights, ZcDbObjectId::kNull);

    ZcDbDwgFiler stream;
    ASSERT_EQ(set.dwgOutFields(&stream), Zcad::eOk);
    // Writing leaves the filer at its end, so it must be rewound before the same data can be read.
    stream.rewind();
    TqDbCrossSectionLabelSet back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(typesOf(back), (std::vector<int>{0, 1, 3}));
    // The link has to lead to the major generator that was read, not to the one that was written.
    // The same holds below for the nested item and again for the copy.
    EXPECT_EQ(back.at(1)->majorGenerator(), back.at(0));
    EXPECT_EQ(back.at(0)->step(), 5.0);
    EXPECT_EQ(back.at(0)->dimensionType(), Generator::kDimensionBelow);
    EXPECT_EQ(back.at(0)->dimensionValue(), 2.5);
    EXPECT_EQ(back.at(0)->stationDataName(), CString(L"Данные"));
    ASSERT_EQ(back.at(0)->minorCount(), 1);
    EXPECT_EQ(back.at(0)->minorAt(0)->step(), 1.0);
    EXPECT_EQ(back.at(0)->minorAt(0)->majorGenerator(), back.at(0));

    // A copy is as deep as the filing.
    TqDbCrossSectionLabelSet copy(back);
    ASSERT_EQ(typesOf(copy), (std::vector<int>{0, 1, 3}));
    EXPECT_NE(copy.at(0), back.at(0));
    EXPECT_EQ(copy.at(1)->majorGenerator(), copy.at(0));
    EXPECT_EQ(copy.at(0)->minorCount(), 1);
}

TEST_F(LabelSets, AStoredMinorGeneratorWithoutMajorIsDroppedAndFreed) {
    // Written by hand: break points, then a minor generator.
    TqDbCrossSectionLabelSet empty;
    ZcDbDwgFiler stream;
    // The qualified call writes the base class part alone. The version 1 and the count 2 follow by
    // hand, then the generators, which makes a sequence that append would not allow.
    empty.TqDbLabelSet::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writeInt32(2);
    for (auto type : {Generator::kBreakPoints, Generator::kOffsetMinor}) {
        Generator generator;
        generator.setGeneratorType(type);
        generator.dwgOutFields(&stream);
    }
    stream.rewind();
    TqDbCrossSectionLabelSet back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    // The orphan does not make the read fail: the result is eOk and the set holds one generator
    // fewer than the stored count.
    EXPECT_EQ(typesOf(back), (std::vector<int>{Generator::kBreakPoints}));
}

TEST_F(LabelSets, ANewerVersionIsRefused) {
    // Version 1 is read in the test above, so 2 is the first number past it and 7 one further off.
    // A count of zero follows, so the stream is otherwise complete and the refusal rests on the
    // version.
    for (std::uint32_t version : {2u, 7u}) {
        TqDbCrossSectionLabelSet set;
        ZcDbDwgFiler stream;
        set.TqDbLabelSet::dwgOutFields(&stream);
        stream.writeUInt32(version);
        stream.writeInt32(0);
        stream.rewind();
        EXPECT_EQ(static_cast<int>(set.dwgInFields(&stream)), 301) << version;
    }
    Generator generator;
    ZcDbDwgFiler stream;
    // A generator files a version of its own after its base part, apart from the set's version.
    // Nothing needs to follow it here, since the reader stops at the number.
    generator.TqRsLabelGenerator::dwgOutFields(&stream);
    stream.writeUInt32(2);
    stream.rewind();
    EXPECT_EQ(static_cast<int>(generator.dwgInFields(&stream)), 301);
}

}  // namespace

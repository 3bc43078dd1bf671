// The soil class and the geological index class: their defaults, the index
// composed as multiline text, their filing and the redraw of their users.
#include <gtest/gtest.h>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedprompts.h"

namespace {

using GeologyClasses = gotest::LoadedGeology;

// The main and include halves are separate fields, so each is checked on its own. The doubles are
// compared exactly because no arithmetic or filing has touched them yet.
TEST_F(GeologyClasses, ANewSoilClassHasSolidHatchesInColourSeven) {
    TqDbGeologyClassGround ground;
    EXPECT_EQ(ground.hatchMainName(), CString(L"SOLID"));
    EXPECT_EQ(ground.hatchIncludeName(), CString(L"SOLID"));
    EXPECT_EQ(ground.hatchMainAngle(), 0.0);
    EXPECT_EQ(ground.hatchIncludeAngle(), 0.0);
    EXPECT_EQ(ground.hatchMainScale(), 1.0);
    EXPECT_EQ(ground.hatchIncludeScale(), 1.0);
    EXPECT_EQ(ground.colorMain().colorIndex(), 7);
    EXPECT_EQ(ground.colorInclude().colorIndex(), 7);
}

TEST_F(GeologyClasses, ANewIndexClassHasNineEmptyPartsInColourSeven) {
    TqDbGeologyClassGeoindex index;
    for (const CString& part : {index.n1(), index.h1(), index.l1(), index.n2(), index.h2(),
                                index.l2(), index.n3(), index.h3(), index.l3()})
        EXPECT_TRUE(part.IsEmpty());
    EXPECT_EQ(index.color().colorIndex(), 7);
    // The codes stand in full with every part empty.
    EXPECT_EQ(index.indexFormat(),
              CString(L"\\Q0;\\A1;{\\H0.6x;\\S^;}{\\H0.6x;\\S^;}{\\H0.6x;\\S^;}"));
}

// Each group is its name followed by a block holding the upper index, a caret and the lower index.
// With "aQ", "IV" and "2" the first group becomes aQ{\H0.6x;\SIV^2;}, while the untouched groups
// keep their bare {\H0.6x;\S^;} blocks.
TEST_F(GeologyClasses, TheIndexComposesEachGroupWithItsStackedIndexes) {
    TqDbGeologyClassGeoindex index;
    index.setN1(L"aQ");
    index.setH1(L"IV");
    index.setL1(L"2");
    EXPECT_EQ(index.indexFormat(), CString(L"\\Q0;\\A1;aQ{\\H0.6x;\\SIV^2;}{\\H0.6x;\\S^;}{\\H0.6x;"
                                           L"\\S^;}"));
    // The third group is filled while the second stays empty, so the second's empty block must
    // still stand between them. A lower index without an upper one leaves nothing before the
    // caret: \S^5%;.
    index.setN3(L"m");
    index.setL3(L"5%");
    EXPECT_EQ(index.indexFormat(), CString(L"\\Q0;\\A1;aQ{\\H0.6x;\\SIV^2;}{\\H0.6x;\\S^;}m{\\H0."
                                           L"6x;\\S^5%;}"));
}

TEST_F(GeologyClasses, IndexPartsReadBackIntoTheirOwnFields) {
    TqDbGeologyClassGeoindex index;
    // Nine different strings, so two fields swapped in a setter, a getter or the filing show up as
    // a mismatch at their own index.
    const wchar_t* parts[] = {L"n1", L"h1", L"l1", L"n2", L"h2", L"l2", L"n3", L"h3", L"l3"};
    index.setN1(parts[0]);
    index.setH1(parts[1]);
    index.setL1(parts[2]);
    index.setN2(parts[3]);
    index.setH2(parts[4]);
    index.setL2(parts[5]);
    index.setN3(parts[6]);
    index.setH3(parts[7]);
    index.setL3(parts[8]);
    ZcCmColor red;
    red.setColorIndex(1);
    index.setColor(red);

    // The file holds each group's lower index before its upper one.
    ZcDbRecordingFiler base, recorded;
    // The qualified call writes just the base class part. The number of items it records is the
    // offset at which the index class's own items begin in the full record.
    index.TqDbStyleObject::dwgOutFields(&base);
    ASSERT_EQ(index.dwgOutFields(&recorded), Zcad::eOk);
    const auto& items = recorded.items();
    // The own part holds the version word, nine strings and at least one item for the colour. This
    // check also keeps the indexing below in range, since the highest item read is at the base
    // size plus 9.
    ASSERT_GT(items.size(), base.items().size() + 10);
    EXPECT_EQ(items[base.items().size()].tag, ZcDbDwgFiler::Tag::kInt32);
    for (std::size_t i = 1; i <= 9; ++i)
        EXPECT_EQ(items[base.items().size() + i].tag, ZcDbDwgFiler::Tag::kString) << i;

    // The same filer serves for writing and reading, so it has to be rewound before the second
    // object reads from it.
    ZcDbDwgFiler stream;
    index.dwgOutFields(&stream);
    stream.rewind();
    TqDbGeologyClassGeoindex back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    const CString got[] = {back.n1(), back.h1(), back.l1(), back.n2(), back.h2(),
                           back.l2(), back.n3(), back.h3(), back.l3()};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], CString(parts[i])) << i;
    EXPECT_EQ(back.color().colorIndex(), 1);

    // Read as stored: after the base and the version, n1, l1, h1.
    ZcDbDwgFiler again;
    index.dwgOutFields(&again);
    again.rewind();
    // The round trip above would also pass if writing and reading agreed on some other order. The
    // probe therefore consumes the base part and then takes the items one by one, which pins the
    // stored order itself.
    TqDbGeologyClassGeoindex probe;
    probe.TqDbStyleObject::dwgInFields(&again);
    std::uint32_t version = 0;
    again.readItem(&version);
    EXPECT_EQ(version, 1u);
    std::wstring first, second, third;
    again.readString(first);
    again.readString(second);
    again.readString(third);
    EXPECT_EQ(first, L"n1");
    EXPECT_EQ(second, L"l1");
    EXPECT_EQ(third, L"h1");
}

TEST_F(GeologyClasses, ASoilClassFilesBackEveryValue) {
    // Main and include values differ throughout, so a mix-up of the halves cannot pass. The angles
    // and scales are exact binary fractions, which is why they can be compared without a
    // tolerance.
    TqDbGeologyClassGround ground;
    ground.setHatchMainName(L"ANSI31");
    ground.setHatchMainAngle(0.5);
    ground.setHatchMainScale(2.0);
    ZcCmColor blue;
    blue.setColorIndex(5);
    ground.setColorMain(blue);
    ground.setHatchIncludeName(L"DOTS");
    ground.setHatchIncludeAngle(-1.0);
    ground.setHatchIncludeScale(0.25);
    // A default-constructed colour goes in, and the expected index is taken from another fresh
    // one, so the test does not depend on what that default is.
    ground.setColorInclude(ZcCmColor());
    ZcDbDwgFiler stream;
    ASSERT_EQ(ground.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbGeologyClassGround back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.hatchMainName(), CString(L"ANSI31"));
    EXPECT_EQ(back.hatchMainAngle(), 0.5);
    EXPECT_EQ(back.hatchMainScale(), 2.0);
    EXPECT_EQ(back.colorMain().colorIndex(), 5);
    EXPECT_EQ(back.hatchIncludeName(), CString(L"DOTS"));
    EXPECT_EQ(back.hatchIncludeAngle(), -1.0);
    EXPECT_EQ(back.hatchIncludeScale(), 0.25);
    EXPECT_EQ(back.colorInclude().colorIndex(), ZcCmColor().colorIndex());
}

// A stored record of the class with the given version word and nothing more.
template <class Class>
Zcad::ErrorStatus readVersion(std::uint32_t version) {
    Class source;
    ZcDbDwgFiler stream;
    // The base part must come first, because dwgInFields of the class reads it before it reaches
    // the version word.
    source.TqDbStyleObject::dwgOutFields(&stream);
    stream.writeUInt32(version);
    stream.rewind();
    Class back;
    return back.dwgInFields(&stream);
}

// Version 2 must be refused from the version word alone, and version 0 must succeed although
// nothing follows that word in the stream.
TEST_F(GeologyClasses, ANewerVersionIsRefusedAndVersionZeroReadsNothingMore) {
    EXPECT_EQ(readVersion<TqDbGeologyClassGround>(2), Zcad::eMakeMeProxy);
    EXPECT_EQ(readVersion<TqDbGeologyClassGeoindex>(2), Zcad::eMakeMeProxy);
    // Pins the numeric value as well as the name, since other tests compare the status with the
    // plain number 301.
    EXPECT_EQ(static_cast<int>(Zcad::eMakeMeProxy), 301);
    EXPECT_EQ(readVersion<TqDbGeologyClassGround>(0), Zcad::eOk);
    EXPECT_EQ(readVersion<TqDbGeologyClassGeoindex>(0), Zcad::eOk);
}

TEST_F(GeologyClasses, AnUnreferencedClassRedrawsNothing) {
    const ZcDbObjectId id = tqtest::addObject(db(), new TqDbGeologyClassGeoindex());
    // The counter lives outside this test's objects, so only the difference between before and
    // after says anything.
    const int displays = zcedCommandLine().updateDisplayCount();
    ZcDbObjectPointer<TqDbGeologyClassGeoindex> index(id, ZcDb::kForRead);
    // Without this precondition an unchanged counter would not show that the missing references
    // are the reason nothing is redrawn.
    ASSERT_EQ(index->referenceCount(), 0);
    index->referenceUpdate();
    EXPECT_EQ(zcedCommandLine().updateDisplayCount(), displays);
}

}  // namespace

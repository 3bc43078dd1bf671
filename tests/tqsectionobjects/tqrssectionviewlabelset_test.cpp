// The label set of a section view: its label ids, the label records older
// drawings kept in it (read, never written), and the features it offers the
// label styles of those records.
#include "tqsectionobjects/tqrssectionviewlabelset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewlabel.h"
#include "tqsectionobjects/tqrssectionviewlabel.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "support/recordtesting.h"

namespace {

using P2 = ZcGePoint2d;
using ViewLabelSets = sctest::AlignmentSections;

// The set's drawing context and callbacks opened up: no operation of the
// module draws a record, so the tests set the record themselves.
struct OpenSet : TqRsSectionViewLabelSet {
    using TqRsSectionViewLabelSet::layout_data;
    using TqRsSectionViewLabelSet::layout_FeatureGetDirection;
    using TqRsSectionViewLabelSet::layout_FeatureGetLocation;
    using TqRsSectionViewLabelSet::layout_FeatureGetValue;
    using TqRsSectionViewLabelSet::TqRsSectionViewLabelSet;
};

// One helper serves both kinds of record: `a` goes into the position and the start alike, `b` into
// the end. The record is on the heap, and whoever receives it must delete it, as version1 does.
TqRsSectionViewLabel* legacyRecord(std::uint8_t type, const P2& a, const P2& b) {
    auto* record = new TqRsSectionViewLabel();
    record->setType(type);
    record->setPositionOE(a);
    record->setStartOE(a);
    record->setEndOE(b);
    record->setSectionCode1(L"Земля");
    return record;
}

// A set of version 1 with the records written one after another.
ZcDbDwgFiler version1(const std::vector<TqRsSectionViewLabel*>& records, std::int32_t count = -1) {
    // The layout is the version, the count of records, then the records one after another. A
    // negative `count` means the size of the vector; any other value is written as it is, so the
    // header can be made to disagree with the records.
    ZcDbDwgFiler filer;
    filer.writeUInt32(1);
    filer.writeInt32(count < 0 ? static_cast<std::int32_t>(records.size()) : count);
    for (TqRsSectionViewLabel* record : records) {
        // EXPECT, not ASSERT, for two reasons: a fatal assertion cannot stand in a function that
        // returns a value, and the loop has to reach the delete of every record.
        EXPECT_EQ(record->dwgOutFields(&filer), Zcad::eOk);
        delete record;
    }
    // The reader starts where the filer stands, so without the rewind it would begin behind the
    // last record.
    filer.rewind();
    return filer;
}

// The set holds an id before it reads, so the count of 0 afterwards shows that reading replaces
// the content instead of adding to it. The older records land in a list of their own, reached
// through countOld and atOld.
TEST_F(ViewLabelSets, ThreeOlderLabelsAreReadAndNeverWritten) {
    ZcDbDwgFiler older =
        version1({legacyRecord(81, P2(1, 100), P2()), legacyRecord(82, P2(-3, 100), P2(5, 98)),
                  legacyRecord(81, P2(2, 101), P2())});
    TqRsSectionViewLabelSet set;
    set.append(addChild(L"Подпись"));
    ASSERT_EQ(set.dwgInFields(&older), Zcad::eOk);
    // Nothing left over means each record was read at its full length; a record read short would
    // shift the start of the next one.
    EXPECT_EQ(older.bytesLeft(), 0u);
    EXPECT_EQ(set.count(), 0);
    ASSERT_EQ(set.countOld(), 3);
    EXPECT_EQ(set.atOld(1)->type(), 82);
    EXPECT_EQ(set.atOld(1)->endOE(), P2(5, 98));
    EXPECT_EQ(set.atOld(2)->positionOE(), P2(2, 101));
    // Written again: version 2 and no label.
    ZcDbDwgFiler written;
    ASSERT_EQ(set.dwgOutFields(&written), Zcad::eOk);
    ZcDbDwgFiler expected;
    expected.writeUInt32(2);
    expected.writeInt32(0);
    // The set still holds three older records here, yet the written count is 0, since it counts
    // ids alone. Saving a drawing therefore drops the older records.
    EXPECT_SAME_RECORD(written.bytes(), expected.bytes());
    // A copy holds the ids alone.
    set.append(addChild(L"Новая"));
    // Copy construction and assignment are checked apart, both from a set that holds one id and
    // three older records, so a countOld of 0 cannot come from an empty source.
    TqRsSectionViewLabelSet copy(set);
    EXPECT_EQ(copy.countOld(), 0);
    EXPECT_EQ(copy.getLabelsArray(), set.getLabelsArray());
    TqRsSectionViewLabelSet assigned;
    assigned = set;
    EXPECT_EQ(assigned.countOld(), 0);
    EXPECT_EQ(assigned.count(), 1);
}

TEST_F(ViewLabelSets, AnOlderLabelThatFailsStopsTheReadWithItsStatus) {
    // The second record claims a version this build does not know; what
    // follows it cannot be read in step.
    TqRsSectionViewLabel* bad = legacyRecord(81, P2(1, 100), P2());
    // Written by hand instead of through version1, because the second record must break off in the
    // middle.
    ZcDbDwgFiler filer;
    filer.writeUInt32(1);
    filer.writeInt32(3);
    TqRsSectionViewLabel* first = legacyRecord(81, P2(1, 100), P2());
    first->dwgOutFields(&filer);
    delete first;
    // The qualified call writes the base class's part alone, so the 7 that follows stands where
    // the record's own version is read.
    bad->TqRsLabel::dwgOutFields(&filer);
    filer.writeUInt32(7);
    delete bad;
    TqRsSectionViewLabel* third = legacyRecord(82, P2(1, 100), P2(2, 3));
    third->dwgOutFields(&filer);
    delete third;
    filer.rewind();
    TqRsSectionViewLabelSet set;
    // The status of the failing record comes out of the set's own read. The first record, read
    // before the failure, stays in the set, and the sound third one is not reached although the
    // header promised three.
    EXPECT_EQ(static_cast<int>(set.dwgInFields(&filer)), 301);
    EXPECT_EQ(set.countOld(), 1);
}

TEST_F(ViewLabelSets, IdsAreRemovedByIdOrErasedByIndex) {
    const ZcDbObjectId l1 = addChild(L"1"), l2 = addChild(L"2"), l3 = addChild(L"3");
    TqRsSectionViewLabelSet set;
    for (const ZcDbObjectId& id : {l1, l2, l3}) set.append(id);
    // Removal is tried on ids that came back from a stream, which also shows that version 2 keeps
    // the ids in order.
    TqRsSectionViewLabelSet read;
    ZcDbDwgFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.getLabelsArray(), ZcDbObjectIdArray({l1, l2, l3}));

    read.remove(l2);
    EXPECT_EQ(read.getLabelsArray(), ZcDbObjectIdArray({l1, l3}));
    // Removing an id that is no longer in the list changes nothing.
    read.remove(l2);
    EXPECT_EQ(read.getLabelsArray(), ZcDbObjectIdArray({l1, l3}));
    {
        // remove leaves the entity as it is.
        ZcDbObjectPointer<sctest::TestChild> child(l2, ZcDb::kForRead);
        EXPECT_EQ(child.openStatus(), Zcad::eOk);
    }

    // With three ids the valid indexes are 0 to 2; 3 and -1 lie just outside and are passed over
    // without a failure.
    set.removeAt(3);
    set.removeAt(-1);
    EXPECT_EQ(set.getLabelsArray(), ZcDbObjectIdArray({l1, l2, l3}));
    // Unlike remove, removeAt also erases the entity behind the id, as the opening of l2 below
    // shows.
    set.removeAt(1);
    EXPECT_EQ(set.getLabelsArray(), ZcDbObjectIdArray({l1, l3}));
    // The last argument lets an erased object be opened; without it the open would fail and the
    // erasure could not be read.
    ZcDbObjectPointer<sctest::TestChild> erased(l2, ZcDb::kForRead, true);
    ASSERT_EQ(erased.openStatus(), Zcad::eOk);
    EXPECT_TRUE(erased->isErased());
    erased.close();
    // removeAll empties the list and erases nothing.
    set.removeAll();
    EXPECT_EQ(set.count(), 0);
    // l1 was still listed when removeAll ran, so opening it without asking for erased objects
    // proves that it is alive.
    ZcDbObjectPointer<sctest::TestChild> kept(l1, ZcDb::kForRead);
    EXPECT_EQ(kept.openStatus(), Zcad::eOk);
}

TEST_F(ViewLabelSets, ARecordTakesOnlyTheTwoKindsAndTheSetItsOwner) {
    TqRsSectionViewLabel record;
    EXPECT_EQ(record.type(), 81);
    record.setType(83);
    EXPECT_EQ(record.type(), 81);
    // The refused 0 comes after an accepted 82, so keeping the old type can be told from falling
    // back to the default 81.
    record.setType(82);
    record.setType(0);
    EXPECT_EQ(record.type(), 82);

    auto* view = new TqDbSectionView();
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForWrite);
    TqRsSectionViewLabelSet& set = open->labelSet();
    EXPECT_EQ(set.ownerView(), open.object());
    // Appending a pointer adds an older record, while appending an id adds a label. The record's
    // owner becomes the view and not the set, which is no database object.
    set.append(new TqRsSectionViewLabel());
    EXPECT_EQ(set.atOld(0)->ownerDbObject(), open.object());
    // With one record, index 4 is out of range and is ignored.
    set.removeAtOld(4);
    EXPECT_EQ(set.countOld(), 1);
    set.removeAtOld(0);
    EXPECT_EQ(set.countOld(), 0);
    TqRsSectionViewLabelSet loose;
    EXPECT_EQ(loose.ownerView(), nullptr);
}

TEST_F(ViewLabelSets, GeneratingLabelsSetsOnlyTheView) {
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), new TqDbSectionView());
    ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
    // The drawing context is static and shared by all sets, so it is cleared first to rule out
    // values left by another test.
    OpenSet::layout_data = {};
    view->labelSet().generateLabels(nullptr, nullptr);
    EXPECT_EQ(TqRsSectionViewLabelSet::layoutData().view, view.object());
    EXPECT_EQ(TqRsSectionViewLabelSet::layoutData().label, nullptr);
    // Cleared again because the static context would otherwise keep a pointer to a view that is
    // closed when the test ends.
    OpenSet::layout_data = {};
}

TEST_F(ViewLabelSets, OlderLabelStylesGetTheEntitysValuesWithoutAnchorOrExpressions) {
    TqDbLabelStyle oe, grade;
    TqRsSectionViewLabelSet::connectToLabelStyleOffsetElevation(&oe);
    TqRsSectionViewLabelSet::connectToLabelStyleGrade(&grade);
    // The entity's own connection, to compare the names with.
    TqStFeatureData entityOe, entityGrade;
    TqDbSectionViewLabel::connectToLabelStyleDataOffsetElevation(entityOe);
    TqDbSectionViewLabel::connectToLabelStyleDataGrade(entityGrade);
    const struct {
        TqStFeatureData& set;
        TqStFeatureData& entity;
        std::vector<unsigned> numbers;
    } kinds[] = {{oe.featureData(), entityOe, {60, 65, 66}},
                 {grade.featureData(), entityGrade, {62, 63, 64}}};
    for (const auto& kind : kinds) {
        ASSERT_EQ(kind.set.valueCount(), 9);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(kind.set.valueAt(i)->name(), kind.entity.valueAt(i)->name());
            EXPECT_EQ(kind.set.valueAt(i)->valueType(), kind.entity.valueAt(i)->valueType());
        }
        ASSERT_EQ(kind.set.locationCount(), static_cast<int>(kind.numbers.size()));
        for (int i = 0; i < kind.set.locationCount(); ++i) {
            EXPECT_EQ(kind.set.locationNumber(i), kind.numbers[i]);
            EXPECT_EQ(kind.set.locationCaption(i), kind.entity.locationCaption(i));
        }
        // The two differences from the entity's connection: no location serves as the insertion
        // point, and there is no storage for expressions.
        EXPECT_EQ(kind.set.locationIsertion(), TqStFeatureData::kNoInsertionLocation);
        EXPECT_EQ(kind.set.expressionStorage(), nullptr);
    }
    TqRsSectionViewLabelSet::disconnectFromLabelStyle(&grade);
    EXPECT_EQ(grade.featureData().valueCount(), 0);
}

// The view maps offset o and elevation e to (1000 + o, 500 + 2 (e - 95)), because the vertical
// scale is 2 and the window's bottom is 95. The points expected below follow from this.
TEST_F(ViewLabelSets, AnOlderLabelAnswersThroughTheViewWithoutTheWindowsTest) {
    const ZcDbObjectId lineId = addLine(100);
    auto* view = new TqDbSectionView();
    view->setSampleLineId(lineId);
    view->setPosition(ZcGePoint3d(1000, 500, 0));
    view->setScale(1.0, 2.0);
    view->setOffsetDynamic(false);
    view->setOffsetElevation(-20, 20, 95, 110);
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(viewId);
    auto* section = new TqDbCrossSection();
    section->setName(L"Земля");
    section->setSampleLineId(lineId);
    for (const P2& p : {P2(-30, 100), P2(30, 106)}) section->pointAppend(p);
    const ZcDbObjectId sectionId = tqtest::addToModelSpace(db(), section);
    ZcDbObjectPointer<TqDbCrossSection>(sectionId, ZcDb::kForWrite)->updateReferences();

    ZcDbObjectPointer<TqDbSectionView> open(viewId, ZcDb::kForRead);
    // Outside the window: the records are drawn without its test.
    TqRsSectionViewLabel point;
    point.setPositionOE(P2(25, 104));
    // The section is named in another case than the record. It is still found, and the name value
    // answers in the record's own spelling.
    point.setSectionCode1(L"ЗЕМЛЯ");
    OpenSet::layout_data = {open.object(), &point};
    COleVariant value;
    ASSERT_EQ(OpenSet::layout_FeatureGetValue(L"Отметка Сечения 1", value, nullptr), 1);
    // The section rises from 100 to 106 over 60 m; at offset 25, which is 55 m from its start, it
    // stands at 100 + 6 * 55 / 60 = 105.5.
    EXPECT_NEAR(value.dblVal, 105.5, 1e-12);
    ASSERT_EQ(OpenSet::layout_FeatureGetValue(L"Название Сечения 1", value, nullptr), 1);
    EXPECT_EQ(std::wstring(value.bstrVal), L"ЗЕМЛЯ");
    EXPECT_EQ(OpenSet::layout_FeatureGetValue(L"Отметка Сечения 2", value, nullptr), 0);
    P2 at;
    ASSERT_EQ(OpenSet::layout_FeatureGetLocation(60, at, nullptr), 1);
    // Location 60 is the record's own point: elevation 104 gives 500 + 2 * 9 = 518. Location 65 is
    // on the section at the same offset: 105.5 gives 521.
    EXPECT_TRUE(at.isEqualTo(P2(1025, 518)));
    ASSERT_EQ(OpenSet::layout_FeatureGetLocation(65, at, nullptr), 1);
    EXPECT_TRUE(at.isEqualTo(P2(1025, 521)));
    // 67 is not among the location numbers offered for these records, so the callback answers 0.
    EXPECT_EQ(OpenSet::layout_FeatureGetLocation(67, at, nullptr), 0);

    TqRsSectionViewLabel grade;
    grade.setType(82);
    grade.setStartOE(P2(-4, 100));
    grade.setEndOE(P2(6, 102));
    // The view stays in the context and the record alone is exchanged, as the callbacks look at
    // both each time they are called.
    OpenSet::layout_data.label = &grade;
    ASSERT_EQ(OpenSet::layout_FeatureGetValue(L"Длина горизонтальной проекции", value, nullptr), 1);
    EXPECT_EQ(value.dblVal, 10.0);
    ASSERT_EQ(OpenSet::layout_FeatureGetLocation(63, at, nullptr), 1);
    // The middle of the segment is offset 1 and elevation 101, drawn at 500 + 2 * 6 = 512.
    EXPECT_TRUE(at.isEqualTo(P2(1001, 512)));
    ZcGeVector2d direction;
    ASSERT_EQ(OpenSet::layout_FeatureGetDirection(direction), 1);
    // The direction is that of the drawn segment: the rise of 2 m is doubled by the vertical
    // scale, giving (10, 4) before it is made a unit vector.
    EXPECT_TRUE(direction.isEqualTo(ZcGeVector2d(10, 4).normal()));
    // Without a record nothing answers.
    OpenSet::layout_data.label = nullptr;
    EXPECT_EQ(OpenSet::layout_FeatureGetValue(L"Длина уклона", value, nullptr), 0);
    EXPECT_EQ(OpenSet::layout_FeatureGetDirection(direction), 0);
    OpenSet::layout_data = {};
}

}  // namespace

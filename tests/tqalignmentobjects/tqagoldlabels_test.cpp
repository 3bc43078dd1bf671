// Label records of older drawings become label entities when a drawing is
// loaded; and the PI placement converter's ties.
#include <memory>

#include "alignmenttesting.h"
#include "tqagtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentlabel.h"
#include "tqalignmentobjects/tqrsalignmentlabel.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstplacement.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline2d.h"

namespace {

// Each test starts with a label style and one alignment already in model space, with two straights
// that meet at (100, 0). The tests hand it old records, run the conversion and look at what became
// of them.
struct OldLabelConversion : tqagtest::LoadedAlignments {
    ZcDbObjectId styleId, alignmentId, profileId;

    void SetUp() override {
        tqagtest::LoadedAlignments::SetUp();
        styleId = tqtest::addObject(db(), new TqDbLabelStyle());
        auto* alignment = new TqDbAlignment();
        ZcGePoint2dArray points;
        points.append(ZcGePoint2d(0, 0));
        points.append(ZcGePoint2d(100, 0));
        points.append(ZcGePoint2d(100, 100));
        alignment->plan().append(ZcGePolyline2d(points));
        alignmentId = tqtest::addToModelSpace(db(), alignment);
    }
    // Hands the records to the alignment as reading an older drawing does.
    void giveRecords(std::initializer_list<TqRsAlignmentLabel*> records) {
        // Open for write only inside this helper. The pointer closes the alignment on return,
        // which has to happen before the conversion opens it.
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Zcad::eOk);
        // The records go over as raw pointers, and the tests do not delete them.
        for (TqRsAlignmentLabel* record : records) alignment->labelSet().oldLabelAppend(record);
    }
    // Gives the ids of the converted labels and, if asked, the number of records still waiting.
    // Together they show whether a record was converted or kept.
    ZcDbObjectIdArray labels(int* oldCount = nullptr) {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (oldCount) *oldCount = alignment->labelSet().oldLabelCount();
        return alignment->labelSet().getLabelsArray();
    }
    int labelsInModelSpace() {
        ZcDbObjectIdArray found;
        ZcDbBlockTable* table = nullptr;
        db()->getBlockTable(table, ZcDb::kForRead);
        ZcDbBlockTableRecord* space = nullptr;
        table->getAt(L"*Model_Space", space, ZcDb::kForRead);
        // The table has done its work once the model space record is open, and each plain pointer
        // has to be closed by hand.
        table->close();
        int count = 0;
        ZcDbBlockTableRecordIterator* it = nullptr;
        space->newIterator(it);
        for (; !it->done(); it->step()) {
            ZcDbObjectId id;
            it->getEntityId(id);
            // Opening an entity as a label fails for other classes, so the alignment in the same
            // space is not counted. A label held open for write elsewhere would be missed as well.
            ZcDbObjectPointer<TqDbAlignmentLabel> label(id, ZcDb::kForRead);
            if (label.openStatus() == Zcad::eOk) ++count;
        }
        delete it;
        space->close();
        return count;
    }
};

TEST_F(OldLabelConversion, ThreeRecordsBecomeThreeEntitiesInOrderAndNothingMoreLater) {
    // Three forms of record are covered: at PI 0, at parameter 0.25 of element 2, and fixed at
    // (40, 7). Each has to become its own kind of placement.
    auto* pi = new TqRsAlignmentLabel(styleId, 0, alignmentId);
    pi->setName(L"Первая");
    auto* tangent = new TqRsAlignmentLabel(TqAg::kStyleLabelTangent, styleId, 2, 0.25);
    tangent->setDescription(L"Вторая");
    auto* fixed = new TqRsAlignmentLabel(styleId, ZcGePoint2d(40, 7), true);
    giveRecords({pi, tangent, fixed});
    fixDatabaseOldLabels();
    // Set to -1 so that a 0 afterwards must have been written by the helper.
    int old = -1;
    const ZcDbObjectIdArray ids = labels(&old);
    EXPECT_EQ(old, 0);
    ASSERT_EQ(ids.length(), 3);
    {
        // The block closes all three labels before the conversion runs a second time. The order of
        // ids has to follow the order in which the records were given.
        ZcDbObjectPointer<TqDbAlignmentLabel> first(ids[0], ZcDb::kForRead);
        ASSERT_EQ(first.openStatus(), Zcad::eOk);
        EXPECT_EQ(first->type(), TqAg::kStyleLabelPI);
        EXPECT_EQ(first->name(), CString(L"Первая"));
        EXPECT_EQ(first->placement().placementType(), TqSt::kPlacementPIIndex);
        EXPECT_EQ(first->alignment(), alignmentId) << "the alignment being converted is kept";
        EXPECT_EQ(first->labeledObject(), alignmentId);
        EXPECT_EQ(first->styleId(), styleId);
        ZcDbObjectPointer<TqDbAlignmentLabel> second(ids[1], ZcDb::kForRead);
        EXPECT_EQ(second->type(), TqAg::kStyleLabelTangent);
        EXPECT_EQ(second->description(), CString(L"Вторая"));
        EXPECT_EQ(second->placement().elementIndex(), 2);
        EXPECT_DOUBLE_EQ(second->placement().elementParam(), 0.25);
        ZcDbObjectPointer<TqDbAlignmentLabel> third(ids[2], ZcDb::kForRead);
        EXPECT_EQ(third->placement().placementType(), TqSt::kPlacementCoordinate);
        EXPECT_EQ(third->placement().coordinate(), ZcGePoint2d(40, 7));
    }
    EXPECT_EQ(labelsInModelSpace(), 3);
    // The records are used up by the first run, so a second one must find nothing. Both the
    // entities in model space and the ids in the label set are counted, since either could double
    // alone.
    fixDatabaseOldLabels();
    EXPECT_EQ(labelsInModelSpace(), 3);
    EXPECT_EQ(labels().length(), 3);
}

TEST_F(OldLabelConversion, IdsThatDoNotOpenBecomeNullAndADraggedFixedRecordStaysFixed) {
    auto* record = new TqRsAlignmentLabel(styleId, ZcGePoint2d(40, 7), true);
    // A label style is no profile, and no alignment.
    record->setProfile1(styleId);
    // The id opens, but as another class. The label must then have a null alignment and must not
    // keep the wrong id.
    record->setAlignment(styleId);
    // A fixed label has no place on the alignment to be dragged from, so the dragged position
    // takes over as its fixed position: (60, 30) replaces (40, 7).
    record->setDraggedPosition(ZcGePoint2d(60, 30));
    // With false the pair is read as station 50 and offset 5 and not as a point in the drawing.
    auto* loose = new TqRsAlignmentLabel(styleId, ZcGePoint2d(50, 5), false);
    loose->setDraggedPosition(ZcGePoint2d(55, 20));
    giveRecords({record, loose});
    fixDatabaseOldLabels();
    const ZcDbObjectIdArray ids = labels();
    ASSERT_EQ(ids.length(), 2);
    ZcDbObjectPointer<TqDbAlignmentLabel> label(ids[0], ZcDb::kForRead);
    ASSERT_EQ(label.openStatus(), Zcad::eOk);
    EXPECT_EQ(label->placement().placementType(), TqSt::kPlacementCoordinate);
    EXPECT_TRUE(label->isFixed());
    EXPECT_EQ(label->fixedPosition(), ZcGePoint2d(60, 30));
    EXPECT_TRUE(label->profile1().isNull());
    EXPECT_TRUE(label->alignment().isNull());
    ZcDbObjectPointer<TqDbAlignmentLabel> second(ids[1], ZcDb::kForRead);
    EXPECT_EQ(second->placement().placementType(), TqSt::kPlacementStationOffset);
    EXPECT_FALSE(second->isFixed());
    EXPECT_TRUE(second->isDragged());
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
    // The undragged place is asked from the alignment itself, so the check does not assume on
    // which side a positive offset lies. Its x is 50, which makes the expected offset 55 - 50 = 5
    // in x.
    const ZcGePoint2d at = alignment->pointLocation(50, 5);
    EXPECT_NEAR(second->offset().x, 55 - at.x, 1e-9) << "kept as an offset from its place";
    EXPECT_NEAR(second->offset().y, 20 - at.y, 1e-9);
}

TEST_F(OldLabelConversion, ARecordWhoseLabelIsRefusedStaysForALaterLoad) {
    giveRecords({new TqRsAlignmentLabel(styleId, 0, alignmentId)});
    {
        // Model space held open for write: it takes no label now.
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForRead), Zcad::eOk);
        ZcDbBlockTableRecord* space = nullptr;
        // Holding the record for write makes the conversion's own attempt to add a label fail,
        // which stands for any moment when model space is busy.
        ASSERT_EQ(table->getAt(L"*Model_Space", space, ZcDb::kForWrite), Zcad::eOk);
        table->close();
        fixDatabaseOldLabels();
        // Model space is released here, or the second run would be refused as well.
        space->close();
    }
    int old = -1;
    EXPECT_EQ(labels(&old).length(), 0);
    // The record is given up only after its label has been added. Removing it earlier would lose
    // the label for good.
    EXPECT_EQ(old, 1);
    fixDatabaseOldLabels();
    EXPECT_EQ(labels(&old).length(), 1);
    EXPECT_EQ(old, 0);
}

TEST_F(OldLabelConversion, ADrawingWithoutAlignmentsConvertsNothing) {
    // Replaces the drawing from SetUp, which does contain an alignment, with an empty one.
    openNewDrawing();
    fixDatabaseOldLabels();
    EXPECT_EQ(labelsInModelSpace(), 0);
}

using AlignmentPIPlacement = aligntest::AlignmentDrawing;

TEST_F(AlignmentPIPlacement, OfTwoEquallyNearPIsTheFirstIsTaken) {
    // This alignment stays on the stack and never enters a drawing; the converter needs only its
    // plan.
    TqDbAlignment alignment;
    ZcGePoint2dArray points;
    points.append(ZcGePoint2d(0, 0));
    points.append(ZcGePoint2d(100, 0));
    points.append(ZcGePoint2d(100, 100));
    points.append(ZcGePoint2d(200, 100));
    alignment.plan().append(ZcGePolyline2d(points));
    TqStPlacement placement;
    // Starts at index 1, so that the expected 0 shows that a new index was really written.
    placement.initPIIndex(1);
    // The PIs are (100, 0) and (100, 100). The point is 50 away from both in x and in y, about
    // 70.7 each, and the tie goes to the lower index.
    ZcGePoint2d point(150, 50);
    ASSERT_TRUE(alignmentPlacementConvertLocation(&alignment, placement, point, 0));
    EXPECT_EQ(placement.vertexIndex(), 0);
    // Now the second PI is clearly nearer, about 11.2 against 95.5, so the index moves to 1.
    // Taking the first PI every time would fail here.
    point.set(90, 95);
    ASSERT_TRUE(alignmentPlacementConvertLocation(&alignment, placement, point, 0));
    EXPECT_EQ(placement.vertexIndex(), 1);
    ZcGePoint2d back;
    ASSERT_TRUE(alignmentPlacementConvertLocation(&alignment, placement, back, 1));
    EXPECT_EQ(back, ZcGePoint2d(100, 100));
}

}  // namespace

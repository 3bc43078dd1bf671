/*
 * Tests the two conversions of old profile data: label records in a view's label set become label
 * entities, and old curve elements become circular elements of their view. The fixture builds the
 * old data, a conversion returns how many objects it converted, and the tests then read back the
 * view and model space. New entities go to the working drawing, so that must be the one holding
 * the view. The load message handler runs both conversions, and repeating it must change nothing.
 */
#include "tqprofileobjects/tqpflegacyconversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileentitycurve.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewlabel.h"
#include "tqprofileobjects/tqpfobjectsapp.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewlabel.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

using LcP2 = ZcGePoint2d;

// The drawing's model space entities, in order.
std::vector<ZcDbObjectId> lcModelSpace(ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
    EXPECT_EQ(space.openStatus(), Zcad::eOk);
    // A function that returns a value cannot use a fatal assertion, so a failed open is reported
    // and yields an empty list.
    return space.openStatus() == Zcad::eOk ? space->entityIds() : std::vector<ZcDbObjectId>();
}

// Puts one view and two profiles in model space and looks up the two label styles. It keeps ids,
// not pointers, so the helpers open an object briefly and close it before a conversion needs it.
struct LegacyConversion : proftest::LoadedDrawingTest {
    void SetUp() override {
        proftest::LoadedDrawingTest::SetUp();
        // A fatal failure in the base set-up returns from that function only, so without this
        // check the code below would go on with a drawing that may not be there.
        if (HasFatalFailure()) return;
        auto* view = new TqDbProfileView();
        view->setStationElevation(0, 0, 400, 20);
        viewId = tqtest::addToModelSpace(db(), view);
        profile1 = tqtest::addToModelSpace(db(), proftest::profileOf({{0, 5}, {400, 9}}).release());
        profile2 = tqtest::addToModelSpace(db(), proftest::profileOf({{0, 7}, {400, 3}}).release());
        seStyle = TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelStationElevation, db());
        gradeStyle = TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelDepth, db());
    }
    // Records as an older version kept them in the view's label set.
    void addRecord(TqPf::StyleType type, const LcP2& a, const LcP2& b, const ZcDbObjectId& first,
                   const ZcDbObjectId& second) {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Zcad::eOk);
        auto* record = new TqRsProfileViewLabel();
        record->setType(type);
        // A depth record carries two points, start and end; the other type has one position, and b
        // is ignored for it.
        if (type == TqPf::kStyleViewLabelDepth) {
            record->setStyleId(gradeStyle);
            record->setStartSE(a);
            record->setEndSE(b);
        } else {
            record->setStyleId(seStyle);
            record->setPositionSE(a);
        }
        record->setProfile1(first);
        record->setProfile2(second);
        view->labelSet()->append(record);
    }
    // A legacy curve element of the view, as an older drawing stored it.
    ZcDbObjectId addLegacyCurve() {
        // The old form is built as raw filer data and read back into a new element. The qualified
        // call writes the base class fields alone, and the writes that follow must keep the order
        // in which the element reads its own fields.
        ZcDbDwgFiler filer;
        TqDbProfileEntityCurve blank;
        EXPECT_EQ(blank.TqDbStyleCurve::dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt32(1);
        // The first two points return as the start and end of the converted element; the third is
        // equally far from both.
        filer.writePoint2d(LcP2(100, 10));
        filer.writePoint2d(LcP2(200, 10));
        filer.writePoint2d(LcP2(150, -90));
        filer.writeBool(true);
        filer.writeBool(true);
        for (int i = 0; i < TqDbProfileEntityCurve::kLockCount; ++i) filer.writeBool(false);
        filer.writeInt32(16);
        filer.writeHardPointerId(viewId);
        auto* legacy = new TqDbProfileEntityCurve();
        EXPECT_EQ(proftest::readBack(*legacy, filer.bytes()), Zcad::eOk);
        return tqtest::addToModelSpace(db(), legacy);
    }
    // Counts the records still waiting for conversion; label entities are listed by labelIds, so a
    // conversion moves the number from here to there.
    int recordCount() {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        return view->labelSet()->countOld();
    }
    ZcDbObjectIdArray labelIds() {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        return view->labelSet()->getLabelsArray();
    }
    ZcDbObjectIdArray viewElements() {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        for (int i = 0; i < view->entityCount(); ++i) ids.append(view->entityIdAt(i));
        return ids;
    }

    ZcDbObjectId viewId, profile1, profile2, seStyle, gradeStyle;
};

TEST_F(LegacyConversion, ADrawingWithoutLegacyObjectsIsLeftAsItIs) {
    const std::vector<ZcDbObjectId> before = lcModelSpace(db());
    // A pick-first set left by the user is cleared all the same.
    ads_name picked;
    zcdbGetAdsName(picked, viewId);
    ads_name set;
    // A null set name makes a new selection set holding just the view. Its handle is freed once it
    // is the pick-first set, so that the open count at the end can be zero.
    ASSERT_EQ(zcedSSAdd(picked, nullptr, set), RTNORM);
    zcedSSSetFirst(set, nullptr);
    zcedSSFree(set);
    EXPECT_EQ(convertProfileEntityCurves(), 0);
    EXPECT_EQ(convertProfileViewLabels(), 0);
    EXPECT_EQ(lcModelSpace(db()), before);
    resbuf* first = nullptr;
    ASSERT_EQ(zcedSSGetFirst(nullptr, &first), RTNORM);
    EXPECT_EQ(first, nullptr);
    if (first) {
        zcedSSFree(first->resval.rlname);
        zcutRelRb(first);
    }
    EXPECT_EQ(zcedSSOpenCount(), 0);
}

TEST_F(LegacyConversion, RecordsBecomeLabelEntitiesInTheirOrder) {
    addRecord(TqPf::kStyleViewLabelStationElevation, LcP2(50, 6), LcP2(), profile1, profile2);
    // A depth record sits between two of the other type, so output grouped by type would show up
    // as a wrong order.
    addRecord(TqPf::kStyleViewLabelDepth, LcP2(100, 10), LcP2(200, 12), profile1,
              ZcDbObjectId::kNull);
    // Only the second profile is set here, so the null must stay in the first place and not be
    // filled from the other.
    addRecord(TqPf::kStyleViewLabelStationElevation, LcP2(300, 8), LcP2(), ZcDbObjectId::kNull,
              profile2);
    const std::size_t before = lcModelSpace(db()).size();
    EXPECT_EQ(convertProfileViewLabels(), 3);
    EXPECT_EQ(recordCount(), 0);
    const ZcDbObjectIdArray labels = labelIds();
    ASSERT_EQ(labels.length(), 3);
    const std::vector<ZcDbObjectId> space = lcModelSpace(db());
    ASSERT_EQ(space.size(), before + 3);
    struct Expected {
        TqPf::StyleType type;
        LcP2 point;
        ZcDbObjectId style, first, second;
    };
    const Expected expected[] = {
        {TqPf::kStyleViewLabelStationElevation, LcP2(50, 6), seStyle, profile1, profile2},
        {TqPf::kStyleViewLabelDepth, LcP2(100, 10), gradeStyle, profile1, ZcDbObjectId::kNull},
        {TqPf::kStyleViewLabelStationElevation, LcP2(300, 8), seStyle, ZcDbObjectId::kNull,
         profile2},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // In model space in the same order as the view lists them.
        EXPECT_EQ(space[before + i], labels[i]);
        ZcDbObjectPointer<TqDbProfileViewLabel> label(labels[i], ZcDb::kForRead);
        ASSERT_EQ(label.openStatus(), Zcad::eOk);
        EXPECT_EQ(label->type(), expected[i].type);
        EXPECT_EQ(label->styleId(), expected[i].style);
        EXPECT_EQ(label->profile1(), expected[i].first);
        EXPECT_EQ(label->profile2(), expected[i].second);
        EXPECT_EQ(label->labeledObject(), viewId);
        // A grade label lies between its record's two points.
        const LcP2 at = expected[i].type == TqPf::kStyleViewLabelDepth
                            ? label->placement().startPoint()
                            : LcP2(label->placement().station(), label->placement().elevation());
        EXPECT_TRUE(at.isEqualTo(expected[i].point)) << at.x << " " << at.y;
        if (expected[i].type == TqPf::kStyleViewLabelDepth)
            EXPECT_TRUE(label->placement().endPoint().isEqualTo(LcP2(200, 12)));
    }
}

// A label is still made when one of its profiles is erased; the reference to that profile turns
// null and the other stays.
TEST_F(LegacyConversion, AnErasedProfileIsNotCarriedOver) {
    addRecord(TqPf::kStyleViewLabelDepth, LcP2(100, 10), LcP2(200, 12), profile1, profile2);
    {
        // The inner scope closes the profile, so the conversion finds it erased and no longer open
        // for writing.
        ZcDbObjectPointer<ZcDbEntity> gone(profile2, ZcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    ASSERT_EQ(convertProfileViewLabels(), 1);
    ZcDbObjectPointer<TqDbProfileViewLabel> label(labelIds()[0], ZcDb::kForRead);
    EXPECT_EQ(label->profile1(), profile1);
    EXPECT_TRUE(label->profile2().isNull());
}

TEST_F(LegacyConversion, ASecondLoadConvertsNothing) {
    addRecord(TqPf::kStyleViewLabelStationElevation, LcP2(50, 6), LcP2(), profile1, profile2);
    addLegacyCurve();
    // The first message converts both the record and the curve; the second must leave the same ids
    // in the same order.
    ASSERT_EQ(tqpfGetApplication()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    const std::vector<ZcDbObjectId> converted = lcModelSpace(db());
    EXPECT_EQ(labelIds().length(), 1);
    ASSERT_EQ(tqpfGetApplication()->OnkLoadDwgMsg(), ZcRx::kRetOK);
    EXPECT_EQ(lcModelSpace(db()), converted);
    EXPECT_EQ(labelIds().length(), 1);
    EXPECT_EQ(convertProfileEntityCurves(), 0);
    EXPECT_EQ(convertProfileViewLabels(), 0);
}

TEST_F(LegacyConversion, ARefusedAppendKeepsTheRecordAndTheOldElement) {
    addRecord(TqPf::kStyleViewLabelStationElevation, LcP2(50, 6), LcP2(), profile1, profile2);
    addRecord(TqPf::kStyleViewLabelDepth, LcP2(100, 10), LcP2(200, 12), profile1, profile2);
    const ZcDbObjectId legacy = addLegacyCurve();
    // A working drawing without tables refuses every append.
    ZcDbDatabase empty(false, true);
    // The conversions append to the working drawing and not to the view's own, so this switch
    // makes them fail while the records stay reachable.
    zcdbHostApplicationServices()->setWorkingDatabase(&empty);
    EXPECT_EQ(convertProfileViewLabels(), 0);
    EXPECT_EQ(convertProfileEntityCurves(), 0);
    // Restored before the empty drawing is destroyed at the end of the test; the checks in between
    // are non-fatal, so none can return early past this line.
    zcdbHostApplicationServices()->setWorkingDatabase(db());
    EXPECT_EQ(recordCount(), 2);
    EXPECT_EQ(labelIds().length(), 0);
    {
        ZcDbObjectPointer<TqDbProfileEntityCurve> old(legacy, ZcDb::kForRead);
        // A status of eOk means the old element was not erased, so a conversion may remove it only
        // after the new one is in the drawing.
        EXPECT_EQ(old.openStatus(), Zcad::eOk);
    }
    // The next load finds them and converts them.
    EXPECT_EQ(convertProfileViewLabels(), 2);
    EXPECT_EQ(convertProfileEntityCurves(), 1);
    EXPECT_EQ(recordCount(), 0);
}

TEST_F(LegacyConversion, ALegacyCurveBecomesACircularElementOfItsView) {
    const ZcDbObjectId legacy = addLegacyCurve();
    EXPECT_EQ(convertProfileEntityCurves(), 1);
    {
        ZcDbObjectPointer<TqDbProfileEntityCurve> old(legacy, ZcDb::kForRead);
        EXPECT_EQ(old.openStatus(), Zcad::eWasErased);
    }
    const ZcDbObjectIdArray elements = viewElements();
    // The view lists the new element alone, with the old one neither kept nor doubled.
    ASSERT_EQ(elements.length(), 1);
    ZcDbObjectPointer<TqDbProfileEntityCurveCircular> made(elements[0], ZcDb::kForRead);
    ASSERT_EQ(made.openStatus(), Zcad::eOk);
    EXPECT_EQ(made->ownerView(), viewId);
    EXPECT_EQ(made->startStationElevation(), LcP2(100, 10));
    EXPECT_EQ(made->endStationElevation(), LcP2(200, 10));
    EXPECT_EQ(lcModelSpace(db()).back(), elements[0]);
}

}  // namespace

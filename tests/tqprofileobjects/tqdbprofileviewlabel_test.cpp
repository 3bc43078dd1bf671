/*
 * Checks the labels of a profile view: what they answer while drawn, how they are filed, and how
 * they live and die with their view. The feature callbacks are static, so they read a layout
 * context that initLabelDraw sets and endLabelDraw clears; a question has to fall between the two
 * calls, with the view still open. Other tests work through the view's label set, which lists
 * labels by object id and names them by negative markers, -1 being the first. Scopes around object
 * pointers matter, since an object opened for write must be closed before another pointer opens
 * it. The last test puts similar questions to the older label records kept inside the set.
 */
#include "tqprofileobjects/tqdbprofileviewlabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "support/griptesting.h"
#include "headless/recordingworlddraw.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpflegacyconversion.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewlabel.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"

namespace {

using PvlP2 = ZcGePoint2d;
using PvlLabel = TqDbProfileViewLabel;
using tqheadless::RecordingWorldDraw;

// The drawing hooks opened up, to ask the features as a drawing pass does.
struct PvlProbe : PvlLabel {
    using PvlLabel::connectToLabelStyle;
    using PvlLabel::endLabelDraw;
    using PvlLabel::initLabelDraw;
    using PvlLabel::PvlLabel;
};

// The module loaded, a view of stations 0 to 400 and elevations 0 to 20 at
// (0, 0) drawn 1 : 5, with two profiles.
struct ProfileViewLabelTest : proftest::LoadedDrawingTest {
    // A fatal failure in the base SetUp returns from that function alone, so HasFatalFailure is
    // asked before anything uses the drawing.
    void SetUp() override {
        proftest::LoadedDrawingTest::SetUp();
        if (HasFatalFailure()) return;
        auto* view = new TqDbProfileView();
        view->setStyleId(TqPfStyleManager::styleStandardIfAny(TqPf::kStyleView, db()));
        // The vertical factor of 5 underlies the drawn coordinates in the tests: elevation 10 is
        // drawn at y = 50, while station 100 stays at x = 100.
        EXPECT_TRUE(view->setScale(1.0, 5.0, 1.0));
        view->setStationElevation(0, 0, 400, 20);
        viewId = tqtest::addToModelSpace(db(), view);
        // The two profiles cross within the view: the first rises from 5.123 to 9.456 and the
        // second falls from 7 to 3 over stations 0 to 400.
        profile1 = addProfile(5.123, 9.456);
        profile2 = addProfile(7.0, 3.0);
        seStyle = TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelStationElevation, db());
        gradeStyle = TqPfStyleManager::styleStandardIfAny(TqPf::kStyleViewLabelDepth, db());
    }
    // Makes a straight two-point profile over the full station range of the view, so its elevation
    // at any station is a linear interpolation between start and end.
    ZcDbObjectId addProfile(double start, double end) {
        auto profile = proftest::profileOf({PvlP2(0, start), PvlP2(400, end)});
        // The raw pointer is handed on with release(), so the smart pointer does not delete an
        // object that now belongs to the drawing.
        return tqtest::addToModelSpace(db(), profile.release());
    }
    // A label appended to the drawing and listed by the view.
    ZcDbObjectId addLabel(PvlLabel* label) {
        // The label goes into the drawing first because the set stores its id, which exists once
        // the label has been added. The view is closed again on return, leaving callers free to
        // open it in either mode.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), label);
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        view->labelSet()->append(id);
        return id;
    }
    // Reads the count through a fresh open, so call it when no pointer holds the view for write.
    int labelCount() {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        return view->labelSet()->count();
    }

    // Ids rather than open pointers are kept, so a test can open an object for read or write as it
    // needs and close it by scope.
    ZcDbObjectId viewId, profile1, profile2, seStyle, gradeStyle;
};

// The value of a feature while the probe is drawn in the view; 0 or 1 in
// `answered`.
struct PvlAsk {
    // Starts at 0, the same result a callback gives when it declines a name.
    int answered = 0;
    COleVariant value;
};

PvlAsk pvlAsk(const CString& name) {
    PvlAsk ask;
    // Called on the class, not on a label: the answer depends on whichever label last went through
    // initLabelDraw.
    ask.answered = PvlLabel::layout_FeatureGetValue(name, ask.value, nullptr);
    return ask;
}

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. After a
// failed check the function still returns dblVal, so a wrong type shows up as a test failure, not
// as an early exit.
double pvlNumber(const PvlAsk& ask) {
    EXPECT_EQ(ask.answered, 1);
    EXPECT_EQ(ask.value.vt, VT_R8);
    return ask.value.dblVal;
}

// The segment runs from station 100, elevation 10 to station 200, elevation 12. Values are
// computed in station and elevation units, while locations and direction come out in drawing units
// with the vertical factor applied.
TEST_F(ProfileViewLabelTest, AGradeLabelAnswersItsGradeLengthsAndDifferences) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    PvlProbe label(gradeStyle, PvlP2(100, 10), PvlP2(200, 12), viewId);
    EXPECT_EQ(label.type(), TqPf::kStyleViewLabelDepth);
    // A new grade label sits halfway along its segment, which agrees with the midpoint (150, 55)
    // found below.
    EXPECT_EQ(label.placement().param(), 0.5);
    label.initLabelDraw(nullptr, view.object());
    // Rise over run: (12 - 10) / (200 - 100) = 0.02. The vertical factor of 5 plays no part, or
    // the result would be 0.1.
    EXPECT_NEAR(pvlNumber(pvlAsk(L"Уклон между Точкой 1 и Точкой 2")), 0.02, 1e-15);
    EXPECT_NEAR(pvlNumber(pvlAsk(L"Длина горизонтальной проекции")), 100, 1e-12);
    // Also undistorted: the square root of 100² + 2², where drawn units would give 100² + 10².
    EXPECT_NEAR(pvlNumber(pvlAsk(L"Длина уклона")), std::sqrt(10004.0), 1e-12);
    EXPECT_NEAR(pvlNumber(pvlAsk(L"Разность отметок Точка 1 - Точка 2")), -2, 1e-12);
    EXPECT_NEAR(pvlNumber(pvlAsk(L"Разность отметок Точка 2 - Точка 1")), 2, 1e-12);
    EXPECT_NEAR(pvlNumber(pvlAsk(L"Отметка Точки 2")), 12, 1e-12);
    // A view without an alignment gives its stations as the number 0.
    EXPECT_EQ(pvlNumber(pvlAsk(L"Пикет Точки 1")), 0.0);
    // The insertion point belongs to station and elevation labels, so a grade label declines the
    // name instead of answering a zero.
    EXPECT_EQ(pvlAsk(L"Отметка точки вставки").answered, 0);
    // Drawn in the view: the segment's points through the view.
    ZcGePoint2d at(-7, -7);
    // Elevation 10 times 5 gives the start at (100, 50). The end is drawn at (200, 60), which puts
    // the midpoint checked next at (150, 55).
    EXPECT_EQ(PvlLabel::layout_FeatureGetLocation(92, at, nullptr), 1);
    EXPECT_TRUE(at.isEqualTo(PvlP2(100, 50)));
    EXPECT_EQ(PvlLabel::layout_FeatureGetLocation(93, at, nullptr), 1);
    EXPECT_TRUE(at.isEqualTo(PvlP2(150, 55)));
    EXPECT_EQ(PvlLabel::layout_FeatureGetLocation(95, at, nullptr), 1);
    EXPECT_TRUE(at.isEqualTo(PvlP2(150, 55)));
    ZcGeVector2d direction;
    EXPECT_EQ(PvlLabel::layout_FeatureGetDirection(direction), 1);
    // The direction is the whole drawn segment, (200 - 100, 60 - 50), and is not reduced to unit
    // length. The callback of the older records returns a unit vector instead.
    EXPECT_TRUE(direction.isEqualTo(ZcGeVector2d(100, 10)));
    label.endLabelDraw(nullptr, view.object());
    // The context must not outlive the drawing pass, since it holds a plain pointer to a view that
    // is about to close.
    EXPECT_EQ(PvlLabel::layoutData().view, nullptr);
}

// With no horizontal run the grade would be 2 / 0, so that name is declined. The lengths stay
// defined: 0 horizontally and the square root of 0² + 2² = 2 along the slope.
TEST_F(ProfileViewLabelTest, PointsAtOneStationGiveNoGrade) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    PvlProbe label(gradeStyle, PvlP2(100, 10), PvlP2(100, 12), viewId);
    label.initLabelDraw(nullptr, view.object());
    EXPECT_EQ(pvlAsk(L"Уклон между Точкой 1 и Точкой 2").answered, 0);
    EXPECT_EQ(pvlNumber(pvlAsk(L"Длина уклона")), 2.0);
    EXPECT_EQ(pvlNumber(pvlAsk(L"Длина горизонтальной проекции")), 0.0);
    label.endLabelDraw(nullptr, view.object());
}

// The label has neither profile set, so names that depend on a profile are declined, including
// both differences, while those resting on the label's own point are still answered.
TEST_F(ProfileViewLabelTest, WithoutProfilesOnlyStationElevationAndGeologyAnswer) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    PvlProbe label(seStyle, ZcDbObjectId(), PvlP2(200, 8), viewId);
    label.initLabelDraw(nullptr, view.object());
    EXPECT_EQ(pvlNumber(pvlAsk(L"Отметка точки вставки")), 8.0);
    EXPECT_EQ(pvlAsk(L"Пикет точки вставки").answered, 1);
    const PvlAsk geology = pvlAsk(L"Номер ИГЭ");
    EXPECT_EQ(geology.answered, 1);
    for (const wchar_t* name :
         {L"Название Профиля 1", L"Отметка Профиля 1", L"Название Профиля 2", L"Отметка Профиля 2",
          L"Разность отметок Профиль 1 - Профиль 2", L"Разность отметок Профиль 2 - Профиль 1"})
        EXPECT_EQ(pvlAsk(name).answered, 0) << CString(name).GetString();
    label.endLabelDraw(nullptr, view.object());
}

// At station 133 the first profile is at 5.123 + 4.333 * 133 / 400 = 6.5637225 and the second at 7
// - 4 * 133 / 400 = 5.67. The elevations are answered unrounded, but the difference is taken
// between the rounded ones, so it agrees with the two elevations once they are rounded.
TEST_F(ProfileViewLabelTest, ProfileDifferencesAreExactNegativesOfRoundedElevations) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    PvlProbe label(seStyle, ZcDbObjectId(), PvlP2(133, 8), viewId);
    label.setProfile1(profile1);
    label.setProfile2(profile2);
    label.initLabelDraw(nullptr, view.object());
    const double e1 = pvlNumber(pvlAsk(L"Отметка Профиля 1"));
    const double e2 = pvlNumber(pvlAsk(L"Отметка Профиля 2"));
    EXPECT_NEAR(e1, 5.123 + (9.456 - 5.123) * 133 / 400, 1e-9);
    const double d12 = pvlNumber(pvlAsk(L"Разность отметок Профиль 1 - Профиль 2"));
    const double d21 = pvlNumber(pvlAsk(L"Разность отметок Профиль 2 - Профиль 1"));
    // Exact equality is intended here: both differences subtract the same two rounded numbers, so
    // swapping the order changes nothing but the sign.
    EXPECT_EQ(d12, -d21);
    EXPECT_EQ(d12, tqstRoundProfileElevation(e1, db()) - tqstRoundProfileElevation(e2, db()));
    const PvlAsk name = pvlAsk(L"Название Профиля 1");
    EXPECT_EQ(name.answered, 1);
    EXPECT_EQ(name.value.vt, VT_BSTR);
    label.endLabelDraw(nullptr, view.object());
}

// One point outside is enough: the start at station 100 is within the view, but the end at 500
// lies past its last station, 400. When the view clips its labels, initLabelDraw then leaves the
// context empty and the callbacks answer 0.
TEST_F(ProfileViewLabelTest, ALabelOutsideAClippingViewGetsNoContext) {
    for (bool clip : {true, false}) {
        {
            // Opened for write in a scope of its own, so the view is closed before the read open
            // that follows.
            ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
            view->setClipLabels(clip);
        }
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        PvlProbe grade(gradeStyle, PvlP2(100, 10), PvlP2(500, 12), viewId);
        grade.initLabelDraw(nullptr, view.object());
        EXPECT_EQ(PvlLabel::layoutData().view != nullptr, !clip) << clip;
        ZcGePoint2d at(3, 4);
        EXPECT_EQ(PvlLabel::layout_FeatureGetLocation(91, at, nullptr), clip ? 0 : 1);
        // The point stays (3, 4) in both rounds. Without clipping, this location is answered with
        // 1 yet not written, so the return value alone does not tell a caller that the point was
        // set.
        EXPECT_TRUE(at.isEqualTo(PvlP2(3, 4)));
        grade.endLabelDraw(nullptr, view.object());
        EXPECT_EQ(PvlLabel::layout_FeatureGetLocation(90, at, nullptr), 0);
    }
}

// A record of version 0 carries no type, so the label reads back as type 0 and behaves like its
// base class in naming itself. It still gets a drawing context but has no values or direction to
// offer.
TEST_F(ProfileViewLabelTest, ALabelOfVersion0KeepsTypeZero) {
    PvlLabel written(seStyle, ZcDbObjectId(), PvlP2(1, 2), viewId);
    ZcDbDwgFiler filer;
    // The qualified call writes the base class part alone. The 0 that follows takes the place of
    // the version number the label's own part begins with, and nothing comes after it.
    ASSERT_EQ(written.TqDbLabel::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(0);
    PvlProbe back;
    ASSERT_EQ(proftest::readBack(back, filer.bytes()), Zcad::eOk);
    EXPECT_EQ(back.type(), 0);
    EXPECT_EQ(back.labelTypeString(), TqDbLabel().labelTypeString());
    TqDbLabelStyle style;
    // One value is put in beforehand, so the count of 1 after connecting shows both that an
    // untyped label adds no features and that it does not clear those already there.
    style.featureData().valueAppend(tqstDefaultValue(TqSt::kValueDouble, L"Своё"), 1, 0, 0);
    back.connectToLabelStyle(&style);
    EXPECT_EQ(style.featureData().valueCount(), 1);
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    back.initLabelDraw(nullptr, view.object());
    COleVariant value;
    EXPECT_EQ(PvlLabel::layout_FeatureGetValue(L"Отметка точки вставки", value, nullptr), 0);
    ZcGeVector2d direction;
    EXPECT_EQ(PvlLabel::layout_FeatureGetDirection(direction), 0);
    ZcGePoint2d at;
    // Answered although values and direction are declined: it depends on a context being present,
    // not on the label's type. After endLabelDraw the same number gets 0, as the clipping test
    // checks.
    EXPECT_EQ(PvlLabel::layout_FeatureGetLocation(90, at, nullptr), 1);
    back.endLabelDraw(nullptr, view.object());
}

// Copying and a write and read round trip must both carry the profile ids, and filing also the
// type, name, description and both points.
TEST_F(ProfileViewLabelTest, FilingAndCopyingKeepTheFields) {
    PvlLabel label(gradeStyle, PvlP2(100, 10), PvlP2(200, 12), viewId);
    label.setName(L"Уклон 1");
    label.setDescription(L"Описание");
    label.setProfile1(profile1);
    label.setProfile2(profile2);
    PvlLabel copy(label);
    EXPECT_EQ(copy.profile1(), profile1);
    EXPECT_EQ(copy.profile2(), profile2);
    PvlLabel back;
    ASSERT_EQ(proftest::readBack(back, proftest::filedBytes(label)), Zcad::eOk);
    EXPECT_EQ(back.type(), TqPf::kStyleViewLabelDepth);
    EXPECT_EQ(back.name(), CString(L"Уклон 1"));
    EXPECT_EQ(back.description(), CString(L"Описание"));
    EXPECT_EQ(back.profile2(), profile2);
    EXPECT_TRUE(back.placement().endPoint().isEqualTo(PvlP2(200, 12)));
    EXPECT_EQ(back.labelTypeString(), CString(L"Подпись окна профиля - уклон"));
    ZcDbDwgFiler newer;
    label.TqDbLabel::dwgOutFields(&newer);
    newer.writeUInt32(2);
    // A version above the known one is refused with eMakeMeProxy, which has the database keep the
    // object as a proxy instead of reading fields it does not understand.
    EXPECT_EQ(proftest::readBack(back, newer.bytes()), Zcad::eMakeMeProxy);
    // A profile id that no longer opens reads as null.
    label.setProfile1(viewId);
    // The getter tests whether the id opens, not what class it opens to, so the id of a view comes
    // back unchanged.
    EXPECT_EQ(label.profile1(), viewId);
    label.setProfile1(proftest::idOf(123456));
    EXPECT_TRUE(label.profile1().isNull());
}

// The lock is on the view's layer, yet it is the label that refuses to be erased. Both stay in
// step: the label is not erased and the set still lists it.
TEST_F(ProfileViewLabelTest, ALockedViewKeepsItsLabel) {
    const ZcDbObjectId labelId =
        addLabel(new PvlLabel(seStyle, ZcDbObjectId(), PvlP2(100, 5), viewId));
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрытый");
    {
        // Layer record and view are closed at the end of the scope, before the label is asked to
        // erase itself.
        ZcDbObjectPointer<ZcDbLayerTableRecord> record(layer, ZcDb::kForWrite);
        record->setIsLocked(true);
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        view->setLayer(layer);
    }
    {
        ZcDbObjectPointer<PvlLabel> label(labelId, ZcDb::kForWrite);
        EXPECT_EQ(label->erase(), Zcad::eOnLockedLayer);
        EXPECT_FALSE(label->isErased());
    }
    EXPECT_EQ(labelCount(), 1);
}

// The label keeps the set of its view up to date from its own erase: the count goes from 1 to 0,
// then back to 1 when the erase is undone.
TEST_F(ProfileViewLabelTest, AnErasedLabelLeavesTheSetAndAnUnerasedOneComesBack) {
    const ZcDbObjectId labelId =
        addLabel(new PvlLabel(seStyle, ZcDbObjectId(), PvlP2(100, 5), viewId));
    {
        ZcDbObjectPointer<PvlLabel> label(labelId, ZcDb::kForWrite);
        EXPECT_EQ(label->erase(), Zcad::eOk);
    }
    EXPECT_EQ(labelCount(), 0);
    {
        // The third argument allows opening an erased object; without it the open fails and there
        // is nothing to unerase.
        ZcDbObjectPointer<PvlLabel> label(labelId, ZcDb::kForWrite, true);
        EXPECT_EQ(label->erase(false), Zcad::eOk);
    }
    EXPECT_EQ(labelCount(), 1);
}

// Erasing the view reaches its labels, but unlike a label erased by itself they do not take their
// ids out of the set. The erased view therefore still lists the label, and getChildObjects still
// returns it.
TEST_F(ProfileViewLabelTest, ErasingTheViewErasesItsLabelsWhichLeaveTheSetAlone) {
    const ZcDbObjectId labelId =
        addLabel(new PvlLabel(gradeStyle, PvlP2(100, 10), PvlP2(200, 12), viewId));
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        EXPECT_EQ(view->erase(), Zcad::eOk);
        EXPECT_EQ(view->labelSet()->count(), 1);
        ZcDbObjectIdArray ids;
        EXPECT_TRUE(view->getChildObjects(11, ids));
        EXPECT_EQ(ids[0], labelId);
    }
    // The label has been erased with its view, so it has to be opened with erased objects allowed.
    ZcDbObjectPointer<PvlLabel> label(labelId, ZcDb::kForRead, true);
    ASSERT_EQ(label.openStatus(), Zcad::eOk);
    EXPECT_TRUE(label->isErased());
}

// Three labels stand at positions 0, 1 and 2, and a marker of -n names position n - 1, so -1 is a
// and -3 is c. Positions shift when an entry leaves the set: with a removed first, c would move to
// 1 and position 2 would be empty. Going from the highest down keeps the remaining markers valid.
TEST_F(ProfileViewLabelTest, DeletingLabelSubentitiesErasesThemHighestFirst) {
    const ZcDbObjectId a = addLabel(new PvlLabel(seStyle, ZcDbObjectId(), PvlP2(10, 5), viewId));
    const ZcDbObjectId b = addLabel(new PvlLabel(seStyle, ZcDbObjectId(), PvlP2(20, 5), viewId));
    const ZcDbObjectId c = addLabel(new PvlLabel(seStyle, ZcDbObjectId(), PvlP2(30, 5), viewId));
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        ZcDbFullSubentPathArray paths;
        // The positive marker names no label, so it must neither erase one nor make the call fail.
        for (ZcGsMarker marker : {-1, -3, 4})
            paths.append(ZcDbFullSubentPath(viewId, ZcDb::kClassSubentType, marker));
        EXPECT_EQ(view->deleteSubentPaths(paths), Zcad::eOk);
        ASSERT_EQ(view->labelSet()->count(), 1);
        EXPECT_EQ(view->labelSet()->at(0), b);
    }
    for (const ZcDbObjectId& id : {a, c}) {
        ZcDbObjectPointer<PvlLabel> label(id, ZcDb::kForRead, true);
        EXPECT_TRUE(label->isErased());
    }
}

// Label grips are reached through the view, with the marker choosing the label. Offsets arrive in
// drawing units and are turned back into station and elevation, so a vertical move is divided by
// 5.
TEST_F(ProfileViewLabelTest, LabelGripsMoveThePointsWithinAClippingView) {
    const ZcDbObjectId pointId =
        addLabel(new PvlLabel(seStyle, ZcDbObjectId(), PvlP2(100, 5), viewId));
    const ZcDbObjectId gradeId =
        addLabel(new PvlLabel(gradeStyle, PvlP2(100, 10), PvlP2(200, 12), viewId));
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
    auto grab = [&](ZcGsMarker marker, ZcDbGripDataPtrArray& grips) {
        return view->getGripPointsAtSubentPath(
            ZcDbFullSubentPath(viewId, ZcDbSubentId(TqDbProfileView::desc(), marker)), grips, 1.0,
            1, ZcGeVector3d::kZAxis, 0);
    };
    // Passes one path with the app data of one grip, which tells the view which point of the label
    // to move.
    auto drag = [&](ZcGsMarker marker, ZcDbGripData* grip, const ZcGeVector3d& offset) {
        ZcDbFullSubentPathArray paths;
        paths.append(ZcDbFullSubentPath(viewId, ZcDbSubentId(TqDbProfileView::desc(), marker)));
        ZcDbVoidPtrArray data;
        data.append(grip->appData());
        return view->moveGripPointsAtSubentPaths(paths, data, offset, 0);
    };
    ZcDbGripDataPtrArray pointGrips;
    ASSERT_EQ(grab(-1, pointGrips), Zcad::eOk);
    ASSERT_EQ(pointGrips.length(), 1);
    // Station 100 and elevation 5 are drawn at (100, 5 * 5).
    EXPECT_TRUE(pointGrips[0]->gripPoint().isEqualTo(ZcGePoint3d(100, 25, 0)));
    // Out of the graph: refused while the view clips its labels.
    EXPECT_EQ(drag(-1, pointGrips[0], ZcGeVector3d(1000, 0, 0)), Zcad::eOk);
    {
        // Opened in a scope of its own, so the label is closed again before the next drag has to
        // change it.
        ZcDbObjectPointer<PvlLabel> label(pointId, ZcDb::kForRead);
        EXPECT_NEAR(label->placement().station(), 100, 1e-9);
    }
    view->setClipLabels(false);
    drag(-1, pointGrips[0], ZcGeVector3d(1000, 10, 0));
    {
        ZcDbObjectPointer<PvlLabel> label(pointId, ZcDb::kForRead);
        EXPECT_NEAR(label->placement().station(), 1100, 1e-9);
        // The offset of 10 drawing units is 10 / 5 = 2 in elevation, so 5 becomes 7. Station 1100
        // lies far outside the view and is accepted because clipping is off.
        EXPECT_NEAR(label->placement().elevation(), 7, 1e-9);
    }
    ZcDbGripDataPtrArray gradeGrips;
    ASSERT_EQ(grab(-2, gradeGrips), Zcad::eOk);
    // A grade label has three grips: index 0 moves the start, and index 1 sits at the midpoint
    // (150, 55).
    ASSERT_EQ(gradeGrips.length(), 3);
    EXPECT_TRUE(gradeGrips[1]->gripPoint().isEqualTo(ZcGePoint3d(150, 55, 0)));
    // Label grips carry the view's callbacks as its own grips do.
    for (const ZcDbGripDataPtrArray* grips : {&pointGrips, &gradeGrips})
        for (ZcDbGripData* grip : *grips)
            tqtest::expectGripCallbacks<TqDbProfileView>(
                grip, viewId, nullptr, nullptr, &TqDbProfileView::grip_contextMenuItemIndexFunc);
    // The start past the end: the points change places.
    drag(-2, gradeGrips[0], ZcGeVector3d(150, 0, 0));
    {
        ZcDbObjectPointer<PvlLabel> label(gradeId, ZcDb::kForRead);
        // The start moves from station 100 to 250 and passes the end at 200. The points are
        // swapped with their elevations, leaving (200, 12) as start and (250, 10) as end, so
        // stations still increase along the segment.
        EXPECT_TRUE(label->placement().startPoint().isEqualTo(PvlP2(200, 12)));
        EXPECT_TRUE(label->placement().endPoint().isEqualTo(PvlP2(250, 10)));
    }
    // The view keeps one record per label grip handed out: 1 for the point label and 3 for the
    // grade label. Releasing marker -2 drops its three, and an empty path drops whatever is left.
    EXPECT_EQ(view->subentGripRecordCount(), 4);
    view->subentGripStatus(ZcDb::kGripsToBeDeleted,
                           ZcDbFullSubentPath(viewId, ZcDbSubentId(TqDbProfileView::desc(), -2)));
    EXPECT_EQ(view->subentGripRecordCount(), 1);
    view->subentGripStatus(ZcDb::kGripsToBeDeleted, ZcDbFullSubentPath());
    EXPECT_EQ(view->subentGripRecordCount(), 0);
    ZcDbGripDataPtrArray none;
    // The set holds two labels, so a third marker finds none and the call reports that it has no
    // grips to give.
    EXPECT_EQ(grab(-3, none), Zcad::eNotImplementedYet);
    // The grips were handed to the caller, so the test frees them itself.
    for (ZcDbGripData* grip : pointGrips) delete grip;
    for (ZcDbGripData* grip : gradeGrips) delete grip;
}

// Elevation 5 is drawn at y = 25, but 50 lies above the view's top of 20. There is no separate
// error result: x = -1e20 marks the missing point, and callers must check for it before using the
// location.
TEST_F(ProfileViewLabelTest, APlacementOutsideTheGraphHasNoDrawingPoint) {
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    PvlLabel inside(seStyle, ZcDbObjectId(), PvlP2(100, 5), viewId);
    EXPECT_TRUE(inside.placement().locationFromPlacement(view.object()).isEqualTo(PvlP2(100, 25)));
    PvlLabel outside(seStyle, ZcDbObjectId(), PvlP2(100, 50), viewId);
    EXPECT_EQ(outside.placement().locationFromPlacement(view.object()).x, -1e20);
}

// Conversion empties the old list and adds a label for each record in the same order, so the grade
// is at 0 and the point at 1. The view is closed first, by the end of the scope.
TEST_F(ProfileViewLabelTest, OlderDrawingsLabelRecordsBecomeLabels) {
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForWrite);
        auto* grade = new TqRsProfileViewLabel();
        grade->setType(TqPf::kStyleViewLabelDepth);
        grade->setStyleId(gradeStyle);
        grade->setStartSE(PvlP2(100, 10));
        grade->setEndSE(PvlP2(200, 12));
        grade->setProfile1(profile1);
        grade->setProfile2(proftest::idOf(987654));
        view->labelSet()->append(grade);
        auto* point = new TqRsProfileViewLabel();
        point->setStyleId(seStyle);
        point->setPositionSE(PvlP2(50, 4));
        view->labelSet()->append(point);
    }
    EXPECT_EQ(convertProfileViewLabels(), 2);
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    EXPECT_EQ(view->labelSet()->countOld(), 0);
    ASSERT_EQ(view->labelSet()->count(), 2);
    ZcDbObjectPointer<PvlLabel> grade(view->labelSet()->at(0), ZcDb::kForRead);
    ASSERT_EQ(grade.openStatus(), Zcad::eOk);
    EXPECT_EQ(grade->type(), TqPf::kStyleViewLabelDepth);
    EXPECT_EQ(grade->profile1(), profile1);
    // The record held an id that does not open, and the label reports it as null instead of
    // failing the conversion.
    EXPECT_TRUE(grade->profile2().isNull());
    EXPECT_EQ(grade->labeledObject(), viewId);
    ZcDbObjectPointer<PvlLabel> point(view->labelSet()->at(1), ZcDb::kForRead);
    EXPECT_NEAR(point->placement().station(), 50, 1e-12);
}

// The exported entities are returned as plain pointers that the caller owns, hence the loop that
// deletes them.
TEST_F(ProfileViewLabelTest, TheViewExportsItsLabels) {
    addLabel(new PvlLabel(seStyle, ZcDbObjectId(), PvlP2(100, 5), viewId));
    ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
    ZcDbVoidPtrArray entities;
    EXPECT_TRUE(view->modelLabels(entities, 0));
    EXPECT_FALSE(entities.isEmpty());
    for (void* e : entities) delete static_cast<ZcDbEntity*>(e);
}

// Draws both labels with their standard styles and searches the recorded text for the fixed words
// around the values, so the check does not depend on how the numbers are formatted.
TEST_F(ProfileViewLabelTest, TheStandardStylesShowTheLabelsValues) {
    {
        ZcDbObjectPointer<TqDbLabelStyle> style(seStyle, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->layout().count(), 1);
        EXPECT_TRUE(style->draggedState().canBeDragged().value());
        ZcDbObjectPointer<TqDbLabelStyle> grade(gradeStyle, ZcDb::kForRead);
        EXPECT_EQ(grade->layout().count(), 2);
    }
    const ZcDbObjectId pointId =
        addLabel(new PvlLabel(seStyle, ZcDbObjectId(), PvlP2(100, 5), viewId));
    const ZcDbObjectId gradeId =
        addLabel(new PvlLabel(gradeStyle, PvlP2(100, 10), PvlP2(200, 12), viewId));
    std::wstring all;
    for (const ZcDbObjectId& id : {pointId, gradeId}) {
        ZcDbObjectPointer<PvlLabel> label(id, ZcDb::kForRead);
        RecordingWorldDraw wd;
        wd.recordingContext().setDatabase(db());
        wd.drawEntity(label.object());
        // The separator keeps the end of one text and the start of the next from forming a match
        // together.
        for (const std::wstring& t : wd.texts()) all += t + L"|";
    }
    // The point's text has two lines; the grade label its grade.
    EXPECT_NE(all.find(L"ПК "), std::wstring::npos) << all;
    EXPECT_NE(all.find(L"H = "), std::wstring::npos) << all;
    EXPECT_NE(all.find(L"Уклон: "), std::wstring::npos) << all;
}

}  // namespace

namespace {

// The set's record callbacks opened up for the tests.
struct PvlRecordProbe : TqRsProfileViewLabelSet {
    using TqRsProfileViewLabelSet::layout_FeatureGetDirection;
    using TqRsProfileViewLabelSet::layout_FeatureGetLocation;
    using TqRsProfileViewLabelSet::layout_FeatureGetValue;
};

// The older records use the same feature names, but the set supplies the context: generateLabels
// stores the view, then setLayoutRecord chooses the record to answer for. Before that, values and
// locations are declined.
TEST_F(ProfileViewLabelTest, LegacyRecordsAnswerFromTheirPointsThroughTheView) {
    TqDbLabelStyle style;
    TqRsProfileViewLabelSet::connectToLabelStyleDepth(&style);
    const TqStFeatureData& data = style.layout().featureData();
    EXPECT_EQ(data.valueCount(), 9);
    EXPECT_EQ(data.locationCount(), 3);
    TqRsProfileViewLabel record;
    record.setType(TqPf::kStyleViewLabelDepth);
    record.setStartSE(PvlP2(100, 10));
    record.setEndSE(PvlP2(200, 12));
    COleVariant value;
    ZcGePoint2d at(1, 2);
    EXPECT_EQ(PvlRecordProbe::layout_FeatureGetValue(L"Длина уклона", value, nullptr), 0);
    EXPECT_EQ(PvlRecordProbe::layout_FeatureGetLocation(93, at, nullptr), 0);
    {
        ZcDbObjectPointer<TqDbProfileView> view(viewId, ZcDb::kForRead);
        view->labelSet()->generateLabels(nullptr, nullptr);
        EXPECT_EQ(TqRsProfileViewLabelSet::layoutData().view, view.object());
        TqRsProfileViewLabelSet::setLayoutRecord(view.object(), &record);
        EXPECT_EQ(PvlRecordProbe::layout_FeatureGetValue(L"Уклон между Точкой 1 и Точкой 2", value,
                                                         nullptr),
                  1);
        EXPECT_NEAR(value.dblVal, 0.02, 1e-15);
        EXPECT_EQ(PvlRecordProbe::layout_FeatureGetLocation(93, at, nullptr), 1);
        EXPECT_TRUE(at.isEqualTo(PvlP2(150, 55)));
        EXPECT_EQ(PvlRecordProbe::layout_FeatureGetLocation(95, at, nullptr), 1);
        EXPECT_TRUE(at.isEqualTo(PvlP2(150, 55)));
        ZcGeVector2d direction;
        EXPECT_EQ(PvlRecordProbe::layout_FeatureGetDirection(direction), 1);
        // A unit vector here, unlike the label's full segment. Its slope is the drawn one, 10 /
        // 100 = 0.1, five times the grade of 0.02 answered as a value.
        EXPECT_NEAR(direction.length(), 1.0, 1e-12);
        EXPECT_NEAR(direction.y / direction.x, 0.1, 1e-12);
        // A record's stations go through the alignment held for the view
        // drawn: without one, no station.
        EXPECT_EQ(PvlRecordProbe::layout_FeatureGetValue(L"Пикет Точки 1", value, nullptr), 1);
        // The record answers its station as a string, where a label in the same view answers the
        // number 0.
        EXPECT_EQ(value.vt, VT_BSTR);
        // Done while the view is still open, since the static layout data outlives both this scope
        // and the record on the stack.
        TqRsProfileViewLabelSet::setLayoutRecord(nullptr, nullptr);
    }
    TqRsProfileViewLabelSet::disconnectFromLabelStyle(&style);
    // Disconnecting takes back the nine values that connecting added, leaving the style's layout
    // with none.
    EXPECT_EQ(style.layout().featureData().valueCount(), 0);
}

}  // namespace

#include "tqprofileobjects/tqpfobjectsapp.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofilestyle.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewstyle.h"
#include "tqprofileobjects/tqpffunctions.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileoverride.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxdictionary.h"

namespace {

// The module loaded as the host loads it, with a new drawing current.
struct LoadedProfiles : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(zcrxLoadModule(L"TqProfileObjects23.zrx", false))
            << zcrxDynamicLinker()->lastError();
        previous = zcdbHostApplicationServices()->workingDatabase();
        ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
        zcDocManager->setCurDocument(doc);
        zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
    }
    void TearDown() override {
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        zcDocManager->closeAll();
        zcrxDynamicLinker()->unloadAll();
        zcDocManager->takeSentStrings();
    }
    ZcDbDatabase* db() const { return doc->database(); }

    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
};

TEST_F(LoadedProfiles, TheModuleNamesItselfAndDependsOnTheAlignments) {
    TqPfObjectsApp* app = tqpfGetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_STREQ(app->GetModuleName(), L"TqProfileObjects");
    EXPECT_FALSE(app->IsModuleARX());
    CStringArray* first = app->GetModuleDependencies();
    first->Add(L"Stray");
    CStringArray* again = app->GetModuleDependencies();
    ASSERT_EQ(again->GetSize(), 1);
    EXPECT_EQ(again->GetAt(0), CString(L"TqAlignmentObjects"));
}

TEST_F(LoadedProfiles, ItsClassesAreRegisteredInOrderWithTheService) {
    const std::vector<std::wstring> expected = {L"TqDbProfileStationDataSet",
                                                L"TqDbProfileStyle",
                                                L"TqDbProfileLabelSet",
                                                L"TqDbProfile",
                                                L"TqDbProfileViewStyle",
                                                L"TqDbProfileViewBandSet",
                                                L"TqDbProfileViewBandStyle",
                                                L"TqDbProfileViewBandStyleProfile",
                                                L"TqDbProfileViewBandStyleVG",
                                                L"TqDbProfileViewBandStyleHG",
                                                L"TqDbProfileViewBandStyleSD",
                                                L"TqDbProfileViewBandStyleError",
                                                L"TqDbProfileView",
                                                L"TqDbProfileViewLabel",
                                                L"TqDbSettingsProfile",
                                                L"TqDbProfileEntity",
                                                L"TqDbProfileEntityTangent",
                                                L"TqDbProfileEntityCurveParabolic",
                                                L"TqDbProfileEntityCurveCircular",
                                                L"TqDbProfileEntityCurveAsymmetric",
                                                L"TqDbProfileEntityCurve",
                                                L"TqDbTableDataProfileElevation"};
    ASSERT_EQ(tqpfRegisteredClassCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < tqpfRegisteredClassCount(); ++i) {
        EXPECT_EQ(std::wstring(tqpfRegisteredClassName(i)), expected[i]);
        EXPECT_NE(zcrxFindZcRxClass(expected[i].c_str()), nullptr) << i;
    }
    EXPECT_TRUE(zcrxServiceDictionary()->has(L"TqProfileObjectsService"));
    ZcRxClass* view = zcrxFindZcRxClass(L"TqDbProfileView");
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->dxfName(), L"TQDBPROFILEVIEW");
    ZcRxClass* style = zcrxFindZcRxClass(L"TqDbProfileViewStyle");
    ASSERT_NE(style, nullptr);
    EXPECT_STREQ(style->dxfName(), L"TQDBPROFILEVIEWSTYLE");
    EXPECT_NE(std::wstring(style->appName()).find(L"Стиль окна профиля"), std::wstring::npos);
    ZcRxClass* bandStyle = zcrxFindZcRxClass(L"TqDbProfileViewBandStyle");
    ASSERT_NE(bandStyle, nullptr);
    EXPECT_STREQ(bandStyle->dxfName(), L"TQDBPROFILEVIEWBANDSTYLE");
    EXPECT_NE(std::wstring(bandStyle->appName()).find(L"Базовый стиль полоски"),
              std::wstring::npos);
    ZcRxClass* dataBandStyle = zcrxFindZcRxClass(L"TqDbProfileViewBandStyleProfile");
    ASSERT_NE(dataBandStyle, nullptr);
    EXPECT_EQ(dataBandStyle->myParent(), bandStyle);
    EXPECT_STREQ(dataBandStyle->dxfName(), L"TQDBPROFILEVIEWBANDSTYLEPROFILE");
    EXPECT_NE(std::wstring(dataBandStyle->appName()).find(L"Стиль полоски данных профиля"),
              std::wstring::npos);
    EXPECT_STREQ(zcrxFindZcRxClass(L"TqDbProfileEntity")->dxfName(), L"");
}

TEST_F(LoadedProfiles, ADrawingGetsTheStandardStyles) {
    const ZcDbObjectId profileStyle = TqPfStyleManager::styleStandard(TqPf::kStyleProfile, db());
    ASSERT_FALSE(profileStyle.isNull());
    {
        ZcDbObjectPointer<TqDbProfileStyle> style(profileStyle, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        EXPECT_EQ(style->name(), L"Стандартный");
        EXPECT_EQ(style->typeString(), L"Стиль профиля");
    }
    ZcDbObjectPointer<TqDbProfileViewStyle> viewStyle(
        TqPfStyleManager::styleStandard(TqPfStyleManager::kStyleView, db()), ZcDb::kForRead);
    ASSERT_EQ(viewStyle.openStatus(), Zcad::eOk);
    EXPECT_EQ(viewStyle->typeString(), L"Стиль окна профиля");
    EXPECT_FALSE(
        TqPfStyleManager::styleExpressionStorage(TqPf::kStyleViewLabelStationElevation, db())
            .isNull());
    EXPECT_FALSE(
        TqPfStyleManager::styleExpressionStorage(TqPf::kStyleViewLabelDepth, db()).isNull());
    EXPECT_FALSE(TqPfStyleManager::styleRoot(TqPfStyleManager::kStyleBandSet, db()).isNull());
    EXPECT_TRUE(TqPfStyleManager::styleRoot(12345, db()).isNull());
    // A second build finds everything in place.
    EXPECT_EQ(TqPfStyleManager::createDatabase(db()), 1);
    EXPECT_EQ(TqPfStyleManager::styleStandard(TqPf::kStyleProfile, db()), profileStyle);
}

TEST_F(LoadedProfiles, AnOverridesStyleFallsBackToTheStandardOneOfItsDrawing) {
    const ZcDbObjectId standard = TqPfStyleManager::styleStandard(TqPf::kStyleProfile, db());
    auto* profile = new TqDbProfile();
    tqtest::addToModelSpace(db(), profile);
    ZcDbObjectPointer<TqDbProfile> open(profile->objectId(), ZcDb::kForWrite);
    ASSERT_EQ(open.openStatus(), Zcad::eOk);
    TqRsProfileOverride owned(open.object());
    EXPECT_EQ(owned.styleId(), standard);
    owned.setStyleId(ZcDbObjectId());
    TqRsProfileOverride alone;
    EXPECT_TRUE(alone.styleId().isNull());
    // Rebinding gives the record and its label set the new owner.
    TqRsProfileOverride moved(alone);
    moved.setOwnerDbObject(open.object());
    EXPECT_EQ(moved.ownerDbObject(), open.object());
    EXPECT_EQ(moved.labelSet().ownerDbObject(), open.object());
    EXPECT_EQ(moved.styleId(), standard);
}

TEST_F(LoadedProfiles, ConvertersGoThroughTheView) {
    auto* view = new TqDbProfileView();
    view->setPosition(ZcGePoint3d(10, 0, 0));
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    const ZcGePoint3d point = tqpfGetAcadPoint(ZcGePoint2d(2000, 50), viewId);
    EXPECT_NEAR(point.x, 1010, 1e-9);
    EXPECT_NEAR(point.y, 250, 1e-9);
    const ZcGePoint2d back = tqpfGetStElPoint(ZcGePoint3d(1010, 250, 0), viewId);
    EXPECT_NEAR(back.x, 2000, 1e-9);
    EXPECT_NEAR(back.y, 50, 1e-9);
    const ZcGeVector3d vector = tqpfGetAcadVector(ZcGeVector2d(10, 1), viewId);
    EXPECT_NEAR(vector.x, 5, 1e-9);
    EXPECT_NEAR(vector.y, 5, 1e-9);
    const ZcGeVector2d change = tqpfGetStElVector(ZcGeVector3d(5, 5, 0), viewId);
    EXPECT_NEAR(change.x, 10, 1e-9);
    EXPECT_NEAR(change.y, 1, 1e-9);
    const ZcDbObjectId missing;
    EXPECT_EQ(tqpfGetAcadPoint(ZcGePoint2d(5, 5), missing), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(tqpfGetStElPoint(ZcGePoint3d(5, 5, 0), missing), ZcGePoint2d(0, 0));
    EXPECT_EQ(tqpfGetAcadVector(ZcGeVector2d(5, 5), missing), ZcGeVector3d(0, 0, 0));
    EXPECT_EQ(tqpfGetStElVector(ZcGeVector3d(5, 5, 0), missing), ZcGeVector2d(0, 0));
}

TEST_F(LoadedProfiles, NumbersAreTypedAsTheDrawingsPlainNumber) {
    const CString text = tqpfDoubleToString(12.5);
    ASSERT_FALSE(text.IsEmpty());
    // Whatever the precision, the text reads back close to the number.
    std::wstring plain(text.GetString());
    for (wchar_t& c : plain)
        if (c == L',') c = L'.';
    EXPECT_NEAR(std::wcstod(plain.c_str(), nullptr), 12.5, 0.51);
}

}  // namespace

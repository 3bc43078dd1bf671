/*
 * Checks the free tqpf functions against the objects behind them: the application, its style
 * manager and the drawing's settings templates. Most expected values come from calling those
 * objects directly, so the tests follow whatever format the loaded drawing sets. The last test
 * stores function pointers in the application object and clears them again.
 */
#include "tqprofileobjects/tqpffunctions.h"

#include <gtest/gtest.h>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluedouble.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

using PffFunctions = proftest::LoadedDrawingTest;

// A null result means that the working drawing has no double template for this kind.
const TqStValueDouble* pffTemplate(int kind) {
    return dynamic_cast<const TqStValueDouble*>(
        tqstSettingsValue(kind, zcdbHostApplicationServices()->workingDatabase()));
}

TEST_F(PffFunctions, TheStyleManagerAndRootsAreTheApplications) {
    ASSERT_NE(tqpfGetApplication(), nullptr);
    EXPECT_EQ(tqpfStyleManager(), &tqpfGetApplication()->styleManager);
    EXPECT_EQ(tqpfProfileStylesRoot(db()), TqPfStyleManager::profileRoot(db()));
    EXPECT_EQ(tqpfViewStylesRoot(db()), TqPfStyleManager::viewRoot(db()));
    EXPECT_FALSE(tqpfProfileStylesRoot(db()).isNull());
    for (int kind : {20, 33, 70, 93, 12345})
        EXPECT_EQ(tqpfStylesRoot(kind, db()), TqPfStyleManager::styleRoot(kind, db())) << kind;
    for (int kind : {0, 2, 3, 11, 12})
        EXPECT_EQ(tqpfSettingsValue(kind), tqstSettingsValue(kind, db())) << kind;
}

TEST_F(PffFunctions, ValuesAreTheTemplatesPromptAndDisplayTexts) {
    // Pairs a settings kind with its two conversions; fromText reports success as nonzero and
    // writes the number through the reference.
    struct Case {
        int kind;
        CString (*toText)(double, int);
        int (*fromText)(const CString&, double&);
    };
    const Case cases[] = {
        {3, &tqpfDistanceToString, &tqpfStringToDistance},
        {4, &tqpfCoordinateToString, &tqpfStringToCoordinate},
        {5, &tqpfElevationToString, &tqpfStringToElevation},
        {6, &tqpfAngleToString, &tqpfStringToAngle},
        {7, &tqpfDirectionToString, &tqpfStringToDirection},
        {8, &tqpfAreaToString, &tqpfStringToArea},
        {9, &tqpfVolumeToString, &tqpfStringToVolume},
        {10, &tqpfGradeToString, &tqpfStringToGrade},
        {12, &tqpfPaperToString, &tqpfStringToPaper},
    };
    const double value = 1.2345;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const TqStValueDouble* format = pffTemplate(c.kind);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(c.toText(value, 1), format->valueToPrompt(value));
        // The second argument works as a flag: 7 gives the same prompt text as 1, and 0 gives the
        // display text.
        EXPECT_EQ(c.toText(value, 7), format->valueToPrompt(value));
        EXPECT_EQ(c.toText(value, 0), format->valueString(value));
        // The prompt text reads back to what the template makes of it.
        double back = -1.0;
        // The start values differ, -1 against -2, so the equality below fails if neither call
        // stores a result.
        double expected = -2.0;
        const CString prompt = c.toText(value, 1);
        EXPECT_EQ(c.fromText(prompt, back) != 0, format->promptToValue(prompt, expected) != 0);
        EXPECT_EQ(back, expected);
        double untouched = 42.0;
        EXPECT_EQ(c.fromText(L"не число", untouched), 0);
    }
    EXPECT_EQ(tqpfDoubleToString(value), pffTemplate(2)->valueToPrompt(value));
    double number = 0.0;
    ASSERT_NE(tqpfStringToDouble(tqpfDoubleToString(12.5), number), 0);
    // The prompt text may be rounded to whole units, which moves 12.5 by 0.5 to 12 or 13; 0.51
    // lets that pass.
    EXPECT_NEAR(number, 12.5, 0.51);
}

TEST_F(PffFunctions, IntegersGoThroughTheIntegerTemplateAndTheDotIsUnset) {
    const TqStValue* format = tqstSettingsValue(0, db());
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(tqpfIntegerToString(17), format->valueString(17));
    int value = 5;
    EXPECT_NE(tqpfStringToInteger(L".", value), 0);
    // A lone dot is accepted and stored as 0x80000000, which is -2147483648 in a 32-bit int, the
    // mark for an unset value.
    EXPECT_EQ(value, static_cast<int>(0x80000000));
    EXPECT_NE(tqpfStringToInteger(L"-23", value), 0);
    EXPECT_EQ(value, -23);
}

TEST_F(PffFunctions, AVectorAlongTheStationsTakesTheViewsHorizontalScale) {
    auto* view = new TqDbProfileView();
    EXPECT_TRUE(view->setScale(2.0, 10.0, 1.0));
    view->setStationElevation(0, 0, 400, 20);
    view->setPosition(ZcGePoint3d(30, 40, 0));
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), view);
    // With a horizontal scale of 2, 25 along the stations becomes 50 in the drawing and -7.5
    // becomes -15. The view's position of (30, 40) must not show up, since a vector has no origin.
    for (double d : {1.0, 25.0, -7.5}) {
        const ZcGeVector3d v = tqpfGetAcadVector(ZcGeVector2d(d, 0.0), viewId);
        EXPECT_NEAR(v.x, 2.0 * d, 1e-9) << d;
        EXPECT_NEAR(v.y, 0.0, 1e-9) << d;
        const ZcGeVector2d back = tqpfGetStElVector(v, viewId);
        EXPECT_NEAR(back.x, d, 1e-9);
        EXPECT_NEAR(back.y, 0.0, 1e-9);
    }
    // Without a view nothing is converted: the input (5, 5) is dropped and the origin comes back.
    EXPECT_EQ(tqpfGetAcadPoint(ZcGePoint2d(5, 5), ZcDbObjectId::kNull), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(tqpfGetStElPoint(ZcGePoint3d(5, 5, 0), ZcDbObjectId::kNull), ZcGePoint2d(0, 0));
}

// Puts the point's x in the text, so a 3 from (3, 4) shows that the caller's point reached the
// hook.
CString pffElementName(const ZcDbObjectId&, const ZcGePoint2d& point, ZcDbEntity*) {
    CString text;
    text.Format(L"ИГЭ %g", point.x);
    return text;
}

bool pffBorder(const ZcDbObjectId&, ZcGePoint2d&, ZcGePoint2d&) {
    return false;
}

void pffProfileByView() {}

TEST_F(PffFunctions, GeologyHooksAreStoredAndANullOneStopsAtOnce) {
    const ZcDbObjectId none;
    EXPECT_EQ(tqpfGeologyElementNameByPointForSection(none, ZcGePoint2d(3, 4), nullptr), L"");
    tqpfSetProfileGetGeologyElementNameFunc(&pffElementName);
    EXPECT_EQ(tqpfGeologyElementNameByPointForSection(none, ZcGePoint2d(3, 4), nullptr), L"ИГЭ 3");
    tqpfSetProfileGetGeologyElementNameFunc(nullptr);
    EXPECT_EQ(tqpfGeologyElementNameByPointForSection(none, ZcGePoint2d(3, 4), nullptr), L"");
    tqpfSetProfileGetGeologySectionBorderFunc(&pffBorder);
    tqpfSetProfileGetGeologyProfileByViewFunc(&pffProfileByView);
    EXPECT_EQ(tqpfGetApplication()->geologySectionBorderFunc, &pffBorder);
    EXPECT_EQ(tqpfGetApplication()->geologyProfileByViewFunc, &pffProfileByView);
    // The application object holds the hooks, not the drawing, so clearing them keeps them from
    // outlasting this test.
    tqpfSetProfileGetGeologySectionBorderFunc(nullptr);
    tqpfSetProfileGetGeologyProfileByViewFunc(nullptr);
    EXPECT_EQ(tqpfGetApplication()->geologySectionBorderFunc, nullptr);
}

}  // namespace

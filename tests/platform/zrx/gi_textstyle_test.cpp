#include <gtest/gtest.h>

#include "zrx/gi.h"
#include "zrx/rx.h"

TEST(ZcGiTextStyle, WidthIsHeightTimesWidthFactorTimesAdvances) {
    struct Case {
        const wchar_t* text;
        double height, widthFactor, advances;
    };
    const Case cases[] = {
        {L"", 2.5, 1.0, 0.0},
        {L"A", 2.0, 1.0, 0.7},
        {L"il", 1.0, 1.0, 0.6},
        {L"MW", 1.0, 0.5, 1.8},
        {L"12.5", 3.0, 0.8, 0.6 * 3 + 0.3},
        {L"Шаг 2", 2.0, 1.0, 0.9 + 0.6 + 0.6 + 0.5 + 0.6},
    };
    for (const Case& c : cases) {
        ZcGiTextStyle style;
        style.setTextSize(c.height);
        style.setXScale(c.widthFactor);
        ZcGePoint2d ext = style.extents(c.text);
        EXPECT_NEAR(ext.x, c.height * c.widthFactor * c.advances, 1e-12) << c.text;
        EXPECT_DOUBLE_EQ(ext.y, c.height);
    }
}

TEST(ZcGiTextStyle, ControlSequencesCountAsTheCharacterTheyStandFor) {
    ZcGiTextStyle style;
    style.setTextSize(1.0);
    // "%%d" is one degree sign (common width 0.6); "%%u" toggles underline only.
    EXPECT_NEAR(style.extents(L"45%%d").x, 0.6 * 3, 1e-12);
    EXPECT_NEAR(style.extents(L"%%uA%%u").x, 0.7, 1e-12);
    // Raw text measures every character as written ("%" is a wide one).
    EXPECT_NEAR(style.extents(L"%%d", false, -1, true).x, 2 * 0.9 + 0.6, 1e-12);
    // A length limits the measured characters.
    EXPECT_NEAR(style.extents(L"AAAA", false, 2).x, 1.4, 1e-12);
}

TEST(ZcGiTextStyle, LinesAreFiveThirdsOfTheHeightApart) {
    ZcGiTextStyle style;
    style.setTextSize(3.0);
    EXPECT_DOUBLE_EQ(style.lineSpacing(), 5.0);
}

TEST(ZcGiClasses, AreRegisteredUnderTheHostNames) {
    struct Case {
        const wchar_t* name;
        const wchar_t* parent;
    };
    const Case cases[] = {{L"AcGiCommonDraw", L"AcRxObject"},
                          {L"AcGiWorldDraw", L"AcGiCommonDraw"},
                          {L"AcGiViewportDraw", L"AcGiCommonDraw"},
                          {L"AcGiWorldGeometry", L"AcGiGeometry"},
                          {L"AcGiSubEntityTraits", L"AcRxObject"},
                          {L"AcGiContext", L"AcRxObject"},
                          {L"AcEdJig", L"AcRxObject"},
                          {L"AcEdInputPointMonitor", L"AcRxObject"}};
    for (const Case& c : cases) {
        ZcRxClass* cls = zcrxFindZcRxClass(c.name);
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_STREQ(cls->parentName(), c.parent);
    }
    EXPECT_TRUE(ZcGiWorldDraw::desc()->isDerivedFrom(ZcGiCommonDraw::desc()));
}

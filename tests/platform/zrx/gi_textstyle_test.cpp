/*
 * Checks text measuring, the decoding of control sequences, line spacing, and the names under
 * which graphics classes are registered. Expected widths are built from glyph advances in font
 * units, as height * width factor * units / 2048, so they hold only for the font named below. The
 * class test uses no text style and looks its classes up by name in the run-time registry.
 */
#include <gtest/gtest.h>

#include "zrx/gi.h"
#include "zrx/rx.h"

namespace {
// Advances of DejaVu Sans, the platform's text font, in its 2048 units to the em.
constexpr double kStyleFontUnits = 2048.0;
}  // namespace

TEST(ZcGiTextStyle, WidthIsHeightTimesWidthFactorTimesAdvances) {
    // units is the sum of the advances before scaling. For "12.5" that is 3 * 1303 + 651 = 4560,
    // and 3.0 * 0.8 * 4560 / 2048 gives a width of 5.34375.
    struct Case {
        const wchar_t* text;
        double height, widthFactor;
        int units;
    };
    const Case cases[] = {
        {L"", 2.5, 1.0, 0},
        {L"A", 2.0, 1.0, 1401},
        {L"il", 1.0, 1.0, 2 * 569},
        {L"MW", 1.0, 0.5, 1767 + 2025},
        {L"12.5", 3.0, 0.8, 3 * 1303 + 651},
        {L"Шаг 2", 2.0, 1.0, 2190 + 1255 + 1076 + 651 + 1303},
        // A tab moves to the next stop, eight average characters (1038
        // units each) from the start.
        {L"A\tB", 1.0, 1.0, 8 * 1038 + 1405},
    };
    for (const Case& c : cases) {
        ZcGiTextStyle style;
        style.setTextSize(c.height);
        style.setXScale(c.widthFactor);
        ZcGePoint2d ext = style.extents(c.text);
        EXPECT_NEAR(ext.x, c.height * c.widthFactor * c.units / kStyleFontUnits, 1e-12) << c.text;
        // The width factor scales x alone: "MW" at 0.5 still has its full height of 1.0.
        EXPECT_DOUBLE_EQ(ext.y, c.height);
    }
}

TEST(ZcGiTextStyle, ControlSequencesCountAsTheCharacterTheyStandFor) {
    ZcGiTextStyle style;
    style.setTextSize(1.0);
    // "%%d" is one degree sign; "%%u" toggles underline only.
    EXPECT_NEAR(style.extents(L"45%%d").x, (2 * 1303 + 1024) / kStyleFontUnits, 1e-12);
    EXPECT_NEAR(style.extents(L"%%uA%%u").x, 1401 / kStyleFontUnits, 1e-12);
    // Raw text measures every character as written.
    EXPECT_NEAR(style.extents(L"%%d", false, -1, true).x, (2 * 1946 + 1300) / kStyleFontUnits,
                1e-12);
    // A length limits the measured characters.
    EXPECT_NEAR(style.extents(L"AAAA", false, 2).x, 2 * 1401 / kStyleFontUnits, 1e-12);
}

TEST(ZcGiTextStyle, ShownTextResolvesTheControlSequences) {
    EXPECT_EQ(ZcGiTextStyle::shownText(L"%%c300 45%%d %%p0.5 100%%% %%uA%%u"),
              L"\u2300300 45\u00B0 \u00B10.5 100% A");
    EXPECT_EQ(ZcGiTextStyle::shownText(L"%%d", -1, true), L"%%d");
    // The length counts characters as written, before decoding. Cut to two, the sequence loses its
    // letter and the percent signs remain as plain text.
    EXPECT_EQ(ZcGiTextStyle::shownText(L"%%d", 2), L"%%");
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
        // Fatal on null, because the next check reads through the pointer.
        ASSERT_NE(cls, nullptr) << c.name;
        EXPECT_STREQ(cls->parentName(), c.parent);
    }
    EXPECT_TRUE(ZcGiWorldDraw::desc()->isDerivedFrom(ZcGiCommonDraw::desc()));
}

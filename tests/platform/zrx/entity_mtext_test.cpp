// The multiline text's lines: format codes, wrapping at the reference width,
// placement by attachment and direction, drawing, extents and explosion into
// single-line texts, the line spacing factor (in the recorded primitives and
// in the picture's pixels); and a drawing text style filled from a style
// record.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "wincore/textfont.h"
#include "zrx/db.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

using Kind = tqheadless::RecordedPrimitive::Kind;

// The font's width of a line of plain characters.
double widthOf(const std::wstring& s, double height, double widthFactor = 1.0) {
    double sum = 0.0;
    for (wchar_t c : s) sum += ZcGiTextStyle::advanceOf(c);
    return height * widthFactor * sum;
}

void expectNear(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.z, b.z, 1e-9);
}

std::unique_ptr<ZcDbMText> mtext(const wchar_t* contents, double height = 1.0, double width = 0.0) {
    auto m = std::make_unique<ZcDbMText>();
    m->setContents(contents);
    m->setTextHeight(height);
    m->setWidth(width);
    return m;
}

TEST(ZcDbMText, FormatCodesGiveThePlainLines) {
    const struct {
        const wchar_t* contents;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"{\\C1;Угол} 1\\PВторая\\~строка", {L"Угол 1", L"Вторая строка"}},
        {L"\\pi0,l0;\\fArial|b1|i0|c204|p0;A\\H1.5x;B\\W0.8;C\\Q15;D\\T1.1;E\\A1;F", {L"ABCDEF"}},
        {L"\\LUnder\\l \\OOver\\o \\KStrike\\k", {L"Under Over Strike"}},
        {L"1\\S1^2;\"", {L"11/2\""}},
        {L"\\S3#4; and \\S5/8;", {L"3/4 and 5/8"}},
        {L"a\\\\b \\{c\\} \\U+0416", {L"a\\b {c} Ж"}},
        {L"one\\Ptwo\\Nthree\\Xfour", {L"one", L"two", L"three", L"four"}},
        {L"A\\P\\PB", {L"A", L"", L"B"}},
        {L"%%c10 %%d %%p %%%", {L"\u230010 \u00B0 \u00B1 %"}},
        {L"", {}},
        // A code cut off at the end drops the rest rather than failing.
        {L"tail\\H2", {L"tail"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.contents)));
        EXPECT_EQ(mtext(c.contents)->textLines(), c.lines);
    }
}

TEST(ZcDbMText, ParagraphsWrapAtSpacesWithinTheWidth) {
    // The widths are the font's: "aaa bbb" at height 1 is what the first
    // cases wrap around.
    const double two = widthOf(L"aaa bbb", 1.0);
    ASSERT_NEAR(two, (3 * 1255 + 651 + 3 * 1300) / 2048.0, 1e-12);
    ASSERT_LT(widthOf(L"ccc ddd", 1.0), two);
    ASSERT_LT(widthOf(L"bbb ccc", 1.0), two - 0.01);
    const struct {
        const wchar_t* contents;
        double width;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"aaa bbb ccc", 0.0, {L"aaa bbb ccc"}},
        {L"aaa bbb ccc", two + 0.1, {L"aaa bbb", L"ccc"}},
        {L"aaa bbb ccc", two, {L"aaa bbb", L"ccc"}},
        // "bbb ccc" is narrower than "aaa bbb" and keeps a line.
        {L"aaa bbb ccc", two - 0.01, {L"aaa", L"bbb ccc"}},
        // A word wider than the width keeps a line of its own.
        {L"aaa bbb ccc", 1.0, {L"aaa", L"bbb", L"ccc"}},
        // A hard space does not break.
        {L"aaa\\~bbb ccc", 1.0, {L"aaa bbb", L"ccc"}},
        {L"aaa bbb\\Pccc ddd eee", two + 0.1, {L"aaa bbb", L"ccc ddd", L"eee"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.contents)) + " width " +
                     std::to_string(c.width));
        const auto m = mtext(c.contents, 1.0, c.width);
        EXPECT_EQ(m->textLines(), c.lines);
        // A line of several words fits (a hard space does not count as a break).
        if (c.width > 0.0 && std::wstring(c.contents).find(L"\\~") == std::wstring::npos) {
            for (const std::wstring& line : m->textLines())
                if (line.find(L' ') != std::wstring::npos)
                    EXPECT_LE(widthOf(line, 1.0), c.width + 1e-9);
        }
    }
}

TEST(ZcDbMText, LinesStandByTheAttachmentFiveThirdsOfTheHeightApart) {
    const double h = 2.0, step = h * 5.0 / 3.0, box = h + step;
    const double w0 = widthOf(L"AB", h), w1 = widthOf(L"CDEF", h);
    const ZcGePoint3d at(10, 20, 0);
    const struct {
        ZcDbMText::AttachmentPoint attachment;
        double top;  // y of the box's top above the location
        int column;  // 0 left, 1 centre, 2 right
    } cases[] = {
        {ZcDbMText::kTopLeft, 0, 0},
        {ZcDbMText::kTopCenter, 0, 1},
        {ZcDbMText::kTopRight, 0, 2},
        {ZcDbMText::kMiddleLeft, box / 2, 0},
        {ZcDbMText::kMiddleCenter, box / 2, 1},
        {ZcDbMText::kMiddleRight, box / 2, 2},
        {ZcDbMText::kBottomLeft, box, 0},
        {ZcDbMText::kBottomCenter, box, 1},
        {ZcDbMText::kBottomRight, box, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.attachment));
        auto m = mtext(L"AB\\PCDEF", h);
        m->setLocation(at);
        m->setAttachment(c.attachment);
        tqheadless::RecordingWorldDraw draw;
        ASSERT_TRUE(draw.drawEntity(m.get()));
        const auto texts = draw.ofKind(Kind::kText);
        ASSERT_EQ(texts.size(), 2u);
        const double shift0 = c.column == 0 ? 0 : c.column == 1 ? -w0 / 2 : -w0;
        const double shift1 = c.column == 0 ? 0 : c.column == 1 ? -w1 / 2 : -w1;
        expectNear(texts[0].center, ZcGePoint3d(at.x + shift0, at.y + c.top - h, 0));
        expectNear(texts[1].center, ZcGePoint3d(at.x + shift1, at.y + c.top - h - step, 0));
        EXPECT_EQ(texts[0].text, L"AB");
        EXPECT_EQ(texts[1].text, L"CDEF");
        EXPECT_NEAR(texts[1].height, h, 1e-12);
        EXPECT_NEAR(texts[1].width, w1, 1e-9);
        EXPECT_NEAR(m->actualWidth(), w1, 1e-12);
        EXPECT_NEAR(m->actualHeight(), box, 1e-12);
    }
}

TEST(ZcDbMText, TheDirectionTurnsTheLines) {
    auto m = mtext(L"AB\\PCD", 1.5);
    m->setLocation(ZcGePoint3d(3, 4, 0));
    m->setDirection(ZcGeVector3d(0, 1, 0));
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(m.get());
    const auto texts = draw.ofKind(Kind::kText);
    ASSERT_EQ(texts.size(), 2u);
    // Turned a quarter left, "down" the page is +X.
    expectNear(texts[0].center, ZcGePoint3d(3 + 1.5, 4, 0));
    expectNear(texts[1].center, ZcGePoint3d(3 + 1.5 + 2.5, 4, 0));
    EXPECT_TRUE(texts[0].direction.isEqualTo(ZcGeVector3d::kYAxis));
}

TEST(ZcDbMText, ExtentsAreTheLinesBoxes) {
    auto m = mtext(L"AB\\P\\PCDEF", 2.0);
    m->setLocation(ZcGePoint3d(1, 1, 0));
    ZcDbExtents ext;
    ASSERT_EQ(m->getGeomExtents(ext), Zcad::eOk);
    const double lastBase = 1 - 2.0 - 2 * (2.0 * 5.0 / 3.0);
    expectNear(ext.minPoint(), ZcGePoint3d(1, lastBase, 0));
    expectNear(ext.maxPoint(), ZcGePoint3d(1 + widthOf(L"CDEF", 2.0), 1, 0));
    EXPECT_EQ(mtext(L"")->getGeomExtents(ext), Zcad::eInvalidExtents);
    EXPECT_EQ(mtext(L"{\\C1;}")->getGeomExtents(ext), Zcad::eInvalidExtents);
}

TEST(ZcDbMText, ExplodesIntoTextsThatDrawAsItDoes) {
    ZcDbDatabase db;
    ZcDbObjectId styleId;
    {
        ZcDbTextStyleTable* table = nullptr;
        ASSERT_EQ(db.getTextStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* record = new ZcDbTextStyleTableRecord();
        record->setName(L"NARROW");
        record->setXScale(0.8);
        ASSERT_EQ(table->add(styleId, record), Zcad::eOk);
        record->close();
        table->close();
    }
    auto m = mtext(L"Ведомость углов поворота\\P\\PИтого", 2.5, 20.0);
    m->setDatabaseDefaults(&db);
    m->setColorIndex(3);
    m->setTextStyle(styleId);
    m->setLocation(ZcGePoint3d(5, 5, 0));
    m->setDirection(ZcGeVector3d(1, 1, 0));
    // The style's width factor is what the wrapping measures with.
    EXPECT_EQ(m->textLines(),
              (std::vector<std::wstring>{L"Ведомость углов", L"поворота", L"", L"Итого"}));
    EXPECT_LE(widthOf(L"Ведомость углов", 2.5, 0.8), 20.0);
    EXPECT_GT(widthOf(L"Ведомость углов поворота", 2.5, 0.8), 20.0);

    tqheadless::RecordingWorldDraw whole;
    whole.drawEntity(m.get());
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(m->explode(pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 3);
    tqheadless::RecordingWorldDraw parts;
    for (void* p : pieces) {
        std::unique_ptr<ZcDbText> t(ZcDbText::cast(static_cast<ZcRxObject*>(p)));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->colorIndex(), 3);
        EXPECT_EQ(t->textStyle(), styleId);
        EXPECT_DOUBLE_EQ(t->height(), 2.5);
        EXPECT_DOUBLE_EQ(t->widthFactor(), 0.8);
        EXPECT_TRUE(t->direction().isEqualTo(ZcGeVector3d(1, 1, 0).normal()));
        parts.drawEntity(t.get());
    }
    EXPECT_EQ(parts.dump(), whole.dump());
    EXPECT_EQ(whole.texts(),
              (std::vector<std::wstring>{L"Ведомость углов", L"поворота", L"Итого"}));
}

TEST(ZcDbMText, EmptyContentsDrawAndExplodeToNothing) {
    auto m = mtext(L"");
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(m.get());
    EXPECT_TRUE(draw.primitives().empty());
    ZcDbVoidPtrArray pieces;
    EXPECT_EQ(m->explode(pieces), Zcad::eOk);
    EXPECT_EQ(pieces.length(), 0);
}

TEST(ZcGiTextStyle, FilledFromAStyleRecordWithItsFont) {
    ZcDbDatabase db;
    ZcDbObjectId styleId;
    {
        ZcDbTextStyleTable* table = nullptr;
        ASSERT_EQ(db.getTextStyleTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* record = new ZcDbTextStyleTableRecord();
        record->setName(L"ROAD");
        record->setFileName(L"isocpeur.ttf");
        record->setBigFontFileName(L"big.shx");
        record->setTextSize(3.5);
        record->setXScale(0.75);
        record->setObliquingAngle(0.25);
        record->setFlagBits(2 | 4);
        record->setFont(L"ISOCPEUR", true, true, 204, 34);
        ASSERT_EQ(table->add(styleId, record), Zcad::eOk);
        record->close();
        table->close();
    }
    ZcGiTextStyle style;
    ASSERT_EQ(fromZcDbTextStyle(style, styleId), Zcad::eOk);
    EXPECT_STREQ(style.styleName(), L"ROAD");
    EXPECT_STREQ(style.fileName(), L"isocpeur.ttf");
    EXPECT_STREQ(style.bigFontFileName(), L"big.shx");
    EXPECT_DOUBLE_EQ(style.textSize(), 3.5);
    EXPECT_DOUBLE_EQ(style.xScale(), 0.75);
    EXPECT_DOUBLE_EQ(style.obliquingAngle(), 0.25);
    EXPECT_TRUE(style.isBackward());
    EXPECT_TRUE(style.isUpsideDown());
    const ZCHAR* typeface = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    ASSERT_EQ(style.font(typeface, bold, italic, charset, pitch), Zcad::eOk);
    EXPECT_STREQ(typeface, L"ISOCPEUR");
    EXPECT_TRUE(bold);
    EXPECT_TRUE(italic);
    EXPECT_EQ(charset, 204);
    EXPECT_EQ(pitch, 34);
    // The style's faces reach what is drawn with it.
    EXPECT_TRUE(style.isBold());
    EXPECT_TRUE(style.isItalic());
    tqheadless::RecordingWorldDraw draw;
    draw.geometry().text(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis, L"Km",
                         -1, false, style);
    const auto drawn = draw.ofKind(Kind::kText);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].bold);
    EXPECT_TRUE(drawn[0].italic);

    // No record: the status, and the style as it was.
    ZcGiTextStyle untouched(L"txt", L"", 2.0, 1.0, 0.0);
    EXPECT_NE(fromZcDbTextStyle(untouched, ZcDbObjectId::kNull), Zcad::eOk);
    EXPECT_STREQ(untouched.fileName(), L"txt");
    EXPECT_DOUBLE_EQ(untouched.textSize(), 2.0);
}

}  // namespace

TEST(ZcDbMText, FormatCodesChangeTheRunsAfterThemUpToTheirBraces) {
    auto m = mtext(L"A{\\C1;B}{\\c16711680;C}{\\H2x;D}{\\Q15;E}{\\W0.5;F}{\\fArial|b1;G}H", 1.0);
    tqheadless::RecordingWorldDraw draw;
    ASSERT_TRUE(draw.drawEntity(m.get()));
    const auto texts = draw.ofKind(Kind::kText);
    ASSERT_EQ(texts.size(), 8u);
    const wchar_t* runs[] = {L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H"};
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(texts[i].text, runs[i]);
    // Colour by index, and a Windows colour (blue in its high byte).
    EXPECT_EQ(texts[1].traits.colorIndex, 1);
    EXPECT_TRUE(texts[2].traits.hasTrueColor);
    EXPECT_EQ(texts[2].traits.trueColor, 0x0000FFu);
    EXPECT_NEAR(texts[3].height, 2.0, 1e-12);
    EXPECT_NEAR(texts[4].oblique, 15.0 * M_PI / 180.0, 1e-12);
    EXPECT_NEAR(texts[5].widthFactor, 0.5, 1e-12);
    EXPECT_TRUE(texts[6].bold);
    EXPECT_NEAR(texts[6].width, 1681 / 2048.0, 1e-12);  // the bold face's "G"
    // Past the braces the text is as it began: the entity's colour and look.
    EXPECT_EQ(texts[7].traits.colorIndex, texts[0].traits.colorIndex);
    EXPECT_FALSE(texts[7].traits.hasTrueColor);
    EXPECT_NEAR(texts[7].height, 1.0, 1e-12);
    EXPECT_FALSE(texts[7].bold);
    // Each run starts where the one before it ends, on one base line.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        EXPECT_NEAR(texts[i].center.x, texts[i - 1].center.x + texts[i - 1].width, 1e-12) << i;
        EXPECT_NEAR(texts[i].center.y, texts[0].center.y, 1e-12) << i;
    }
    EXPECT_NEAR(texts[5].width, 0.5 * widthOf(L"F", 1.0), 1e-12);
    EXPECT_NEAR(m->actualWidth(), texts[7].center.x + texts[7].width, 1e-12);
}

TEST(ZcDbMText, TheFontCodeAsksForTheBoldAndItalicFaces) {
    struct Run {
        std::wstring text;
        bool bold, italic;
    };
    const struct {
        const wchar_t* contents;
        std::vector<Run> runs;
    } cases[] = {
        {L"a{\\fArial|b0|i1;x}b",
         {{L"a", false, false}, {L"x", false, true}, {L"b", false, false}}},
        {L"{\\fArial|b1|i1;x}y", {{L"x", true, true}, {L"y", false, false}}},
        {L"{\\fArial|i1|b1|c204|p34;x}", {{L"x", true, true}}},
        {L"{\\fArial|b0|i1;x\\fArial|i0;y}", {{L"x", false, true}, {L"y", false, false}}},
        // A font without the option: the text's own, upright face.
        {L"{\\fArial|i1;x\\fArial;y}", {{L"x", false, true}, {L"y", false, false}}},
        {L"\\fArial|b0|i1;x\\PLong one", {{L"x", false, true}, {L"Long one", false, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.contents)));
        auto m = mtext(c.contents, 2.5);
        tqheadless::RecordingWorldDraw draw;
        ASSERT_TRUE(draw.drawEntity(m.get()));
        const auto texts = draw.ofKind(Kind::kText);
        ASSERT_EQ(texts.size(), c.runs.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.runs[i].text) << i;
            EXPECT_EQ(texts[i].bold, c.runs[i].bold) << i;
            EXPECT_EQ(texts[i].italic, c.runs[i].italic) << i;
            // The italic face measures as the upright one.
            if (!texts[i].bold)
                EXPECT_NEAR(texts[i].width, widthOf(c.runs[i].text, 2.5), 1e-12) << i;
        }
    }
    // An italic run takes the room the upright one takes: the lines do not move.
    auto upright = mtext(L"Km{\\fArial|b0|i0;xw}AV", 2.5),
         leaning = mtext(L"Km{\\fArial|b0|i1;xw}AV", 2.5);
    EXPECT_NEAR(leaning->actualWidth(), upright->actualWidth(), 1e-12);
    EXPECT_NEAR(leaning->actualWidth(), widthOf(L"KmxwAV", 2.5), 1e-12);
}

TEST(ZcDbMText, ATallerLineStandsFurtherFromTheOneAbove) {
    auto m = mtext(L"A\\P{\\H3;B}\\PC", 1.0);
    tqheadless::RecordingWorldDraw draw;
    ASSERT_TRUE(draw.drawEntity(m.get()));
    const auto texts = draw.ofKind(Kind::kText);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NEAR(texts[0].center.y, -1.0, 1e-12);
    EXPECT_NEAR(texts[1].center.y, -1.0 - 5.0, 1e-12);  // 5/3 of its height 3
    EXPECT_NEAR(texts[2].center.y, -6.0 - 5.0 / 3.0, 1e-12);
    EXPECT_NEAR(m->actualHeight(), 6.0 + 5.0 / 3.0, 1e-12);
}

TEST(ZcDbMText, TheBackgroundFillIsDrawnBehindTheText) {
    auto m = mtext(L"Фон\\Pи текст", 2.0);
    m->setLocation(ZcGePoint3d(5, 5, 0));
    ZcCmColor yellow;
    yellow.setColorIndex(2);
    ASSERT_EQ(m->setBackgroundFill(true), Zcad::eOk);
    ASSERT_EQ(m->setBackgroundFillColor(yellow), Zcad::eOk);
    ASSERT_EQ(m->setBackgroundScaleFactor(1.5), Zcad::eOk);
    tqheadless::RecordingWorldDraw draw;
    ASSERT_TRUE(draw.drawEntity(m.get()));
    const auto& prims = draw.primitives();
    ASSERT_EQ(prims.size(), 3u);
    const auto& fill = prims[0];
    EXPECT_EQ(fill.kind, Kind::kPolygon);
    EXPECT_EQ(fill.traits.fillType, kZcGiFillAlways);
    EXPECT_EQ(fill.traits.colorIndex, 2);
    // A quarter of the height past the frame on every side.
    ZcGePoint3dArray frame;
    m->getBoundingPoints(frame);
    ASSERT_EQ(fill.points.size(), 4u);
    expectNear(fill.points[0], frame[0] + ZcGeVector3d(-0.5, -0.5, 0));
    expectNear(fill.points[2], frame[2] + ZcGeVector3d(0.5, 0.5, 0));
    // The texts come after it, not filled and in the entity's colour.
    EXPECT_EQ(prims[1].kind, Kind::kText);
    EXPECT_EQ(prims[1].traits.fillType, kZcGiFillNever);
    EXPECT_NE(prims[1].traits.colorIndex, 2);
    // A fill whose colour was never chosen masks in the page's white.
    auto plain = mtext(L"Маска", 1.0);
    ASSERT_EQ(plain->setBackgroundFill(true), Zcad::eOk);
    tqheadless::RecordingWorldDraw masked;
    ASSERT_TRUE(masked.drawEntity(plain.get()));
    ASSERT_FALSE(masked.primitives().empty());
    EXPECT_TRUE(masked.primitives()[0].traits.hasTrueColor);
    EXPECT_EQ(masked.primitives()[0].traits.trueColor, 0xFFFFFFu);
}

TEST(ZcDbMText, TheLineSpacingFactorSetsHowFarApartTheLinesStand) {
    const double h = 2.0;
    for (const double factor : {0.25, 0.9, 1.0, 2.5, 4.0}) {
        SCOPED_TRACE(factor);
        auto m = mtext(L"A\\PB\\PC", h);
        m->setLocation(ZcGePoint3d(3, 10, 0));
        m->setAttachment(ZcDbMText::kBottomLeft);
        ASSERT_EQ(m->setLineSpacingFactor(factor), Zcad::eOk);
        EXPECT_DOUBLE_EQ(m->lineSpacingFactor(), factor);
        const double pitch = factor * 5.0 / 3.0 * h, box = h + 2 * pitch;
        tqheadless::RecordingWorldDraw draw;
        ASSERT_TRUE(draw.drawEntity(m.get()));
        const auto texts = draw.ofKind(Kind::kText);
        ASSERT_EQ(texts.size(), 3u);
        // The first line's top stays at the text's top; the last base line
        // is the bottom of the frame.
        for (std::size_t k = 0; k < texts.size(); ++k)
            EXPECT_NEAR(texts[k].center.y, 10 + box - h - pitch * static_cast<double>(k), 1e-12);
        EXPECT_NEAR(m->actualHeight(), box, 1e-12);
        ZcGePoint3dArray frame;
        m->getBoundingPoints(frame);
        EXPECT_NEAR(frame[1].y - frame[0].y, box, 1e-12);
        // Explosion places its texts on the same base lines.
        ZcDbVoidPtrArray pieces;
        ASSERT_EQ(m->explode(pieces), Zcad::eOk);
        ASSERT_EQ(pieces.length(), 3);
        for (int k = 0; k < 3; ++k) {
            std::unique_ptr<ZcDbText> t(ZcDbText::cast(static_cast<ZcRxObject*>(pieces[k])));
            ASSERT_NE(t, nullptr);
            EXPECT_NEAR(t->position().y, texts[static_cast<std::size_t>(k)].center.y, 1e-12);
        }
    }
    // Factors the host does not allow change nothing.
    auto m = mtext(L"A\\PB", h);
    ASSERT_EQ(m->setLineSpacingFactor(1.5), Zcad::eOk);
    for (const double bad : {0.0, 0.2, 4.01, -1.0, std::nan("")}) {
        EXPECT_EQ(m->setLineSpacingFactor(bad), Zcad::eInvalidInput) << bad;
        EXPECT_DOUBLE_EQ(m->lineSpacingFactor(), 1.5);
    }
    EXPECT_DOUBLE_EQ(mtext(L"x")->lineSpacingFactor(), 1.0);
}

TEST(ZcDbMText, ThePictureShowsTheLinesTheSpacingApart) {
    // The ink of three lines of capitals drawn by cairo: the tops of its
    // bands stand the factor × 5/3 of the height apart.
    const double h = 4.0;
    for (const double factor : {0.8, 1.0, 2.0}) {
        SCOPED_TRACE(factor);
        auto m = mtext(L"ЖНШ\\PЖНШ\\PЖНШ", h);
        ASSERT_EQ(m->setLineSpacingFactor(factor), Zcad::eOk);
        tqheadless::RecordingWorldDraw draw;
        ASSERT_TRUE(draw.drawEntity(m.get()));
        std::string error;
        const std::string png = tqheadless::renderPng(draw.primitives(), 400, error);
        ASSERT_TRUE(error.empty()) << error;
        tqheadless::PngPixels pixels;
        ASSERT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
        const tqheadless::PictureFrame frame =
            tqheadless::pictureFrame(draw.primitives(), 400, true);
        std::vector<int> tops;
        bool inBand = false;
        for (int y = 0; y < pixels.height; ++y) {
            bool ink = false;
            for (int x = 0; x < pixels.width && !ink; ++x) {
                const std::uint32_t px = pixels.at(x, y);
                ink = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3 < 128;
            }
            if (ink && !inBand) tops.push_back(y);
            inBand = ink;
        }
        ASSERT_EQ(tops.size(), 3u);
        const double pitch = factor * 5.0 / 3.0 * h * frame.scale;
        EXPECT_NEAR(tops[1] - tops[0], pitch, 1.5);
        EXPECT_NEAR(tops[2] - tops[1], pitch, 1.5);
    }
}

TEST(ZcDbMText, AnItalicRunIsItalicInTheSvgAndLeansInThePng) {
    // An upright "l" and an italic one: stems as high as most of the em.
    const double h = 10.0;
    auto m = mtext(L"l{\\fArial|b0|i1;l}", h);
    tqheadless::RecordingWorldDraw draw;
    ASSERT_TRUE(draw.drawEntity(m.get()));
    ASSERT_EQ(draw.count(Kind::kText), 2u);

    // The viewer is asked for the italic face of the second run only.
    const std::string svg = tqheadless::renderSvg(draw.primitives());
    std::vector<std::string> elements;
    const std::regex text("<text [^>]*>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it)
        elements.push_back(it->str());
    ASSERT_EQ(elements.size(), 2u) << svg;
    EXPECT_EQ(elements[0].find("font-style"), std::string::npos) << elements[0];
    EXPECT_NE(elements[1].find(" font-style=\"italic\""), std::string::npos) << elements[1];

    std::string error;
    const std::string png = tqheadless::renderPng(draw.primitives(), 400, error);
    ASSERT_TRUE(error.empty()) << error;
    tqheadless::PngPixels pixels;
    ASSERT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
    const tqheadless::PictureFrame frame = tqheadless::pictureFrame(draw.primitives(), 400, true);
    // Per row of the stems, the left edge of each stem (rows crossing both).
    struct Row {
        int y, upright, italic;
    };
    std::vector<Row> rows;
    for (int y = 0; y < pixels.height; ++y) {
        std::vector<int> starts;
        bool before = false;
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t px = pixels.at(x, y);
            const bool ink = (((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3 < 128;
            if (ink && !before) starts.push_back(x);
            before = ink;
        }
        if (starts.size() == 2) rows.push_back({y, starts[0], starts[1]});
    }
    ASSERT_GT(rows.size(), 100u);
    const Row& top = rows.front();
    const Row& bottom = rows.back();
    const double rise = bottom.y - top.y;
    // The upright stem stands straight; the italic one leans right by the
    // angle of DejaVu's oblique faces, 11 degrees.
    EXPECT_NEAR(top.upright, bottom.upright, 1);
    EXPECT_NEAR(std::atan2(top.italic - bottom.italic, rise) * 180.0 / M_PI, 11.0, 0.5);
    // As those faces lean their capitals, it leans about half the height of
    // the capitals: there it stands an "l" further on than the upright stem.
    const int middle =
        bottom.y -
        static_cast<int>(std::lround(wc::textFontMetrics().capHeight / 2.0 * h * frame.scale));
    const auto at =
        std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.y == middle; });
    ASSERT_NE(at, rows.end());
    EXPECT_NEAR(at->italic - at->upright, widthOf(L"l", h) * frame.scale, 1.5);
}

namespace {

std::vector<std::uint8_t> mtextFiled(const ZcDbMText& m) {
    ZcDbDwgFiler filer;
    EXPECT_EQ(m.dwgOutFields(&filer), Zcad::eOk);
    return filer.bytes();
}

}  // namespace

TEST(ZcDbMText, TheLineSpacingIsFiledOnlyWhenItIsNotTheUsualOne) {
    auto plain = mtext(L"A\\PB", 2.0);
    const std::vector<std::uint8_t> usual = mtextFiled(*plain);
    // At the usual spacing the record ends, as it always did, with the
    // background scale: a tagged double 1.5 and nothing after it.
    ASSERT_GE(usual.size(), 9u);
    EXPECT_EQ(usual[usual.size() - 9], static_cast<std::uint8_t>(ZcDbDwgFiler::Tag::kDouble));
    double last = 0;
    std::memcpy(&last, usual.data() + usual.size() - 8, 8);
    EXPECT_EQ(last, 1.5);
    // A text set back to 1 files the same bytes.
    auto changed = mtext(L"A\\PB", 2.0);
    ASSERT_EQ(changed->setLineSpacingFactor(2.5), Zcad::eOk);
    const std::vector<std::uint8_t> wide = mtextFiled(*changed);
    EXPECT_GT(wide.size(), usual.size());
    EXPECT_TRUE(std::equal(usual.begin(), usual.end(), wide.begin()));
    ASSERT_EQ(changed->setLineSpacingFactor(1.0), Zcad::eOk);
    EXPECT_EQ(mtextFiled(*changed), usual);

    // Both read back, also inside another object's stream with items after
    // them, and a text read from the usual record takes the usual spacing.
    for (const double factor : {1.0, 2.5, 0.9}) {
        SCOPED_TRACE(factor);
        auto out = mtext(L"A\\PB", 2.0);
        ASSERT_EQ(out->setLineSpacingFactor(factor), Zcad::eOk);
        ZcDbDwgFiler filer;
        ASSERT_EQ(out->dwgOutFields(&filer), Zcad::eOk);
        filer.writeUInt8(7);
        filer.writeInt16(1);
        filer.writeBytes("MTLS", 4);
        filer.rewind();
        auto in = mtext(L"", 1.0);
        ASSERT_EQ(in->setLineSpacingFactor(3.0), Zcad::eOk);
        ASSERT_EQ(in->dwgInFields(&filer), Zcad::eOk);
        EXPECT_DOUBLE_EQ(in->lineSpacingFactor(), factor);
        EXPECT_STREQ(in->contents(), L"A\\PB");
        std::uint8_t kind = 0;
        std::int16_t version = 0;
        char mark[4] = {};
        filer.readUInt8(&kind);
        filer.readInt16(&version);
        filer.readBytes(mark, 4);
        EXPECT_EQ(filer.filerStatus(), Zcad::eOk);
        EXPECT_EQ(kind, 7);
        EXPECT_EQ(version, 1);
        EXPECT_TRUE(filer.atEnd());
    }
}

TEST(ZcDbMText, AStoredSpacingOutOfRangeOrNewerIsNotTaken) {
    auto source = mtext(L"A\\PB", 2.0);
    ASSERT_EQ(source->setLineSpacingFactor(2.0), Zcad::eOk);
    const std::vector<std::uint8_t> bytes = mtextFiled(*source);
    // The spacing is the last double, its version the Int16 before it.
    const std::size_t spacingAt = bytes.size() - 8, versionAt = bytes.size() - 9 - 2;
    const struct {
        const char* what;
        std::size_t at;
        double spacing;
        std::int16_t version;
        Zcad::ErrorStatus status;
    } cases[] = {
        {"spacing 9", spacingAt, 9.0, 0, Zcad::eInvalidInput},
        {"spacing 0", spacingAt, 0.0, 0, Zcad::eInvalidInput},
        {"version 0", versionAt, 0.0, 0, Zcad::eInvalidInput},
        {"version 3", versionAt, 0.0, 3, Zcad::eMakeMeProxy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> damaged = bytes;
        if (c.at == spacingAt)
            std::memcpy(damaged.data() + c.at, &c.spacing, 8);
        else
            std::memcpy(damaged.data() + c.at, &c.version, 2);
        ZcDbDwgFiler filer;
        filer.setBytes(damaged);
        auto target = mtext(L"kept", 1.0);
        EXPECT_EQ(target->dwgInFields(&filer), c.status);
        EXPECT_STREQ(target->contents(), L"kept");
        EXPECT_DOUBLE_EQ(target->lineSpacingFactor(), 1.0);
    }
}

TEST(ZcDbMText, TheNormalSetsThePlaneTheDirectionTurnsIn) {
    // Standing in the plane y = 0, read upwards: the lines run along +Z and
    // "down" the text is +X.
    auto m = mtext(L"AB\\PCD", 1.5);
    m->setLocation(ZcGePoint3d(3, 0, 4));
    ASSERT_EQ(m->setNormal(ZcGeVector3d(0, -2, 0)), Zcad::eOk);
    ASSERT_EQ(m->setDirection(ZcGeVector3d::kZAxis), Zcad::eOk);
    EXPECT_TRUE(m->normal().isEqualTo(-ZcGeVector3d::kYAxis));
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(m.get());
    const auto texts = draw.ofKind(Kind::kText);
    ASSERT_EQ(texts.size(), 2u);
    expectNear(texts[0].center, ZcGePoint3d(3 + 1.5, 0, 4));
    expectNear(texts[1].center, ZcGePoint3d(3 + 1.5 + 2.5, 0, 4));
    EXPECT_TRUE(texts[0].direction.isEqualTo(ZcGeVector3d::kZAxis));
    // The frame stands in the same plane.
    ZcGePoint3dArray frame;
    m->getBoundingPoints(frame);
    ASSERT_EQ(frame.length(), 4);
    for (const ZcGePoint3d& p : frame) EXPECT_NEAR(p.y, 0.0, 1e-12);
    // Exploded texts keep the plane.
    ZcDbVoidPtrArray pieces;
    ASSERT_EQ(m->explode(pieces), Zcad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    for (void* p : pieces) {
        std::unique_ptr<ZcDbText> t(ZcDbText::cast(static_cast<ZcRxObject*>(p)));
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->normal().isEqualTo(-ZcGeVector3d::kYAxis));
    }
    // A direction along the normal still lays the text out in the plane.
    auto along = mtext(L"X", 1.0);
    ASSERT_EQ(along->setNormal(ZcGeVector3d::kXAxis), Zcad::eOk);
    ASSERT_EQ(along->setDirection(ZcGeVector3d::kXAxis), Zcad::eOk);
    tqheadless::RecordingWorldDraw alongDraw;
    alongDraw.drawEntity(along.get());
    ASSERT_EQ(alongDraw.ofKind(Kind::kText).size(), 1u);
    EXPECT_NEAR(alongDraw.ofKind(Kind::kText)[0].direction.dotProduct(ZcGeVector3d::kXAxis), 0.0,
                1e-12);
    EXPECT_EQ(m->setNormal(ZcGeVector3d(0, 0, 0)), Zcad::eInvalidInput);
    EXPECT_TRUE(m->normal().isEqualTo(-ZcGeVector3d::kYAxis));
}

TEST(ZcDbMText, ANormalOtherThanZIsFiledAndReadBack) {
    auto usual = mtext(L"A", 1.0);
    const std::vector<std::uint8_t> plain = mtextFiled(*usual);
    auto turned = mtext(L"A", 1.0);
    ASSERT_EQ(turned->setNormal(ZcGeVector3d::kXAxis), Zcad::eOk);
    const std::vector<std::uint8_t> bytes = mtextFiled(*turned);
    EXPECT_GT(bytes.size(), plain.size());
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    auto in = mtext(L"", 1.0);
    ASSERT_EQ(in->dwgInFields(&filer), Zcad::eOk);
    EXPECT_TRUE(in->normal().isEqualTo(ZcGeVector3d::kXAxis));
    EXPECT_DOUBLE_EQ(in->lineSpacingFactor(), 1.0);
    // Turning it back files the usual bytes again.
    ASSERT_EQ(turned->setNormal(ZcGeVector3d::kZAxis), Zcad::eOk);
    EXPECT_EQ(mtextFiled(*turned), plain);
    // A moved-and-turned text carries its normal with it.
    auto moved = mtext(L"A", 1.0);
    ASSERT_EQ(moved->transformBy(
                  ZcGeMatrix3d::rotation(M_PI / 2, ZcGeVector3d::kXAxis, ZcGePoint3d::kOrigin)),
              Zcad::eOk);
    EXPECT_TRUE(moved->normal().isEqualTo(-ZcGeVector3d::kYAxis));
}

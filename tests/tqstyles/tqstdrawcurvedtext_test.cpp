// Curved label text: the copy of the curve that carries the text, the
// characters set along it and past its end, the mirrored attachments of a
// text written against the curve, the band outline and the straight
// fallback.
#include "tqstyles/tqstdrawcurvedtext.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <vector>

#include "internal/tqstcurvedtext.h"
#include "internal/tqstmtextlayout.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqstdraw.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtext.h"

namespace {

using CurvedText = tqstylestest::Drawing;
using CurvedP2 = ZcGePoint2d;
using CurvedP3 = ZcGePoint3d;
constexpr double kCurvedPi = std::numbers::pi;

std::unique_ptr<ZcDbMText> curvedTextOf(const wchar_t* contents, int attachmentIndex,
                                        const ZcGeVector2d& direction, const CurvedP2& at,
                                        double height = 2.0) {
    auto text = std::make_unique<ZcDbMText>();
    text->setContents(contents);
    text->setTextHeight(height);
    text->setAttachment(static_cast<ZcDbMText::AttachmentPoint>(attachmentIndex + 1));
    text->setDirection(ZcGeVector3d(direction.x, direction.y, 0));
    text->setLocation(CurvedP3(at.x, at.y, 0));
    return text;
}

TqStCurvedTextFrame curvedFrameOf(const CurvedP2& anchor, const ZcGeVector2d& direction,
                                  int attachmentIndex, double offsetY) {
    TqStCurvedTextFrame frame;
    frame.anchorLocation = anchor;
    frame.direction = direction;
    frame.attachment = attachmentIndex;
    frame.offsetY = offsetY;
    frame.textPointLocation = anchor + direction.perpVector() * offsetY;
    return frame;
}

// The width of a string in the text's own style, measured apart.
double curvedWidthOf(const wchar_t* s, double height) {
    return ZcDbText(CurvedP3(0, 0, 0), s, ZcDbObjectId::kNull, height).textExtents().x;
}

struct CurvedCharacters {
    std::vector<ZcDbText*> items;
    ~CurvedCharacters() {
        for (ZcDbText* t : items) delete t;
    }
};

// A straight of 20 and a quarter circle of radius 10 to the left.
std::unique_ptr<ZcDbPolyline> curvedHook() {
    auto p = std::make_unique<ZcDbPolyline>();
    p->addVertexAt(0, CurvedP2(0, 0));
    p->addVertexAt(1, CurvedP2(20, 0), std::tan(kCurvedPi / 8));
    p->addVertexAt(2, CurvedP2(30, 10));
    return p;
}

TEST_F(CurvedText, AnAnchorOnTheCurveUsesAnUnshiftedClone) {
    ZcDbLine line(CurvedP3(0, 0, 0), CurvedP3(100, 0, 0));
    auto text = curvedTextOf(L"ABC", 6, ZcGeVector2d::kXAxis, CurvedP2(50, 0));
    // No Y offset: the anchor is moved up by 0.01 and lands on the curve.
    const TqStCurvedTextFrame frame =
        curvedFrameOf(CurvedP2(50, -0.01), ZcGeVector2d::kXAxis, 6, 0);
    bool reversed = true;
    std::unique_ptr<ZcDbCurve> base(tqstyles::curvedTextBaseCurve(*text, line, frame, reversed));
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(reversed);
    ASSERT_NE(ZcDbLine::cast(base.get()), nullptr);
    EXPECT_NE(base.get(), static_cast<ZcDbCurve*>(&line));
    EXPECT_EQ(ZcDbLine::cast(base.get())->startPoint(), CurvedP3(0, 0, 0));
    EXPECT_EQ(ZcDbLine::cast(base.get())->endPoint(), CurvedP3(100, 0, 0));
}

TEST_F(CurvedText, TheBaseRunsAlongTheTextsBottom) {
    ZcDbLine line(CurvedP3(0, 0, 0), CurvedP3(100, 0, 0));
    struct BaseCase {
        int attachment;
        double expectedY;
    };
    // Anchor 3 above the line; the text is 2 high: bottom attachments keep
    // the anchor's height, middle ones drop by half, top ones by the height.
    for (const BaseCase c : {BaseCase{6, 3}, BaseCase{7, 3}, BaseCase{3, 2}, BaseCase{0, 1}}) {
        auto text = curvedTextOf(L"ABC", c.attachment, ZcGeVector2d::kXAxis, CurvedP2(50, 3));
        bool reversed = false;
        std::unique_ptr<ZcDbCurve> base(tqstyles::curvedTextBaseCurve(
            *text, line, curvedFrameOf(CurvedP2(50, 0), ZcGeVector2d::kXAxis, c.attachment, 3),
            reversed));
        ASSERT_NE(base, nullptr) << c.attachment;
        ZcGePoint3d start;
        base->getStartPoint(start);
        EXPECT_NEAR(start.y, c.expectedY, 1e-9) << c.attachment;
    }
}

TEST_F(CurvedText, NoCopyOfTheCurveNearTheAnchorDrawsStraight) {
    ZcDbLine line(CurvedP3(0, 0, 0), CurvedP3(10, 0, 0));
    // Beyond the line's end and off to its side: the line's copies pass far from it.
    auto text = curvedTextOf(L"Прямо", 6, ZcGeVector2d::kXAxis, CurvedP2(20, 5));
    const TqStCurvedTextFrame frame = curvedFrameOf(CurvedP2(20, 4), ZcGeVector2d::kXAxis, 6, 1);
    bool reversed = false;
    EXPECT_EQ(tqstyles::curvedTextBaseCurve(*text, line, frame, reversed), nullptr);
    CurvedCharacters none;
    EXPECT_FALSE(tqstyles::curvedTextCharacters(*text, line, frame, none.items));
    EXPECT_TRUE(none.items.empty());

    ZcCmColor red, grey;
    red.setColorIndex(1);
    grey.setColorIndex(254);
    const bool noWipeout = false;
    tqheadless::RecordingWorldDraw curved, straight;
    tqstDrawCurvedMText(&curved, text.get(), &line, frame);
    tqstDrawCurvedMTextBorder(&curved, text.get(), &line, frame, 1, 0.5, true, true, red,
                              ZcDbObjectId::kNull, 25, noWipeout, grey);
    tqstDrawMText(&straight, text.get());
    tqstDrawMTextBorder(&straight, text.get(), 1, 0.5, true, true, red, ZcDbObjectId::kNull, 25,
                        noWipeout, grey);
    EXPECT_FALSE(curved.primitives().empty());
    EXPECT_EQ(curved.dump(), straight.dump());
    // Without a curve at all, the same.
    tqheadless::RecordingWorldDraw without;
    tqstDrawCurvedMText(&without, text.get(), nullptr, frame);
    tqstDrawCurvedMTextBorder(&without, text.get(), nullptr, frame, 1, 0.5, true, true, red,
                              ZcDbObjectId::kNull, 25, noWipeout, grey);
    EXPECT_EQ(without.dump(), straight.dump());
}

TEST_F(CurvedText, BottomLeftAgainstTheCurveDrawsAsBottomRight) {
    ZcDbLine line(CurvedP3(0, 0, 0), CurvedP3(100, 0, 0));
    const double h = 2.0;
    const double m = curvedWidthOf(L"ABCDE", h);
    auto charactersOf = [&](int attachment, const ZcGeVector2d& d, CurvedCharacters& out) {
        auto text = curvedTextOf(L"ABCDE", attachment, d, CurvedP2(50, 0), h);
        ASSERT_TRUE(tqstyles::curvedTextCharacters(
            *text, line, curvedFrameOf(CurvedP2(50, 0), d, attachment, 1), out.items));
        ASSERT_EQ(out.items.size(), 5u);
    };
    CurvedCharacters along, against, right;
    charactersOf(6, ZcGeVector2d::kXAxis, along);
    charactersOf(6, -ZcGeVector2d::kXAxis, against);
    charactersOf(8, ZcGeVector2d::kXAxis, right);
    // Along the curve the text starts at the anchor; written against it,
    // bottom left turns into bottom right: the text ends at the anchor.
    EXPECT_NEAR(along.items[0]->position().x, 50, 1e-9);
    EXPECT_NEAR(against.items[0]->position().x, 50 - m, 1e-9);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(against.items[i]->position().x, right.items[i]->position().x, 1e-9) << i;
        // The characters read along the curve either way.
        EXPECT_NEAR(against.items[i]->rotation(), 0, 1e-9);
        EXPECT_EQ(std::wstring(against.items[i]->textString()), std::wstring(1, L"ABCDE"[i]));
    }
    const ZcDbText* last = against.items.back();
    EXPECT_NEAR(last->position().x + curvedWidthOf(L"E", h), 50, 1e-9);
}

TEST_F(CurvedText, ALineLongerThanTheRestOfTheCurveRunsOnAlongTheEndTangent) {
    auto hook = curvedHook();
    const double h = 1.0;
    const wchar_t* contents = L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN";
    auto text = curvedTextOf(contents, 6, ZcGeVector2d::kXAxis, CurvedP2(15, 1), h);
    CurvedCharacters chars;
    ASSERT_TRUE(tqstyles::curvedTextCharacters(
        *text, *hook, curvedFrameOf(CurvedP2(15, 0), ZcGeVector2d::kXAxis, 6, 1), chars.items));
    ASSERT_EQ(chars.items.size(), std::wcslen(contents));
    // The carrier is the hook moved 1 to the left: y = 1 along the straight,
    // radius 9 about (20, 10) along the arc, ending at (29, 10).
    const double arcLength = 9 * kCurvedPi / 2;
    double run = 0;
    int onArc = 0, beyond = 0;
    for (std::size_t i = 0; i < chars.items.size(); ++i) {
        const ZcGePoint3d p = chars.items[i]->position();
        const double w = curvedWidthOf(std::wstring(1, contents[i]).c_str(), h);
        if (run <= 5 + arcLength - 1e-9) {
            if (p.x <= 20 + 1e-9) {
                EXPECT_NEAR(p.y, 1, 1e-9) << i;
            } else {
                EXPECT_NEAR(std::hypot(p.x - 20, p.y - 10), 9, 1e-6) << i;
                ++onArc;
            }
        } else {
            // Straight up from the carrier's end, along its end tangent.
            EXPECT_NEAR(p.x, 29, 1e-6) << i;
            EXPECT_NEAR(p.y, 10 + (run - 5 - arcLength), 1e-6) << i;
            EXPECT_NEAR(chars.items[i]->rotation(), kCurvedPi / 2, 1e-9) << i;
            ++beyond;
        }
        run += w;
    }
    EXPECT_GT(onArc, 2);
    EXPECT_GT(beyond, 2);
}

TEST_F(CurvedText, TheBandHasFortyTwoOrFortyFourVertices) {
    ZcDbLine line(CurvedP3(0, 0, 0), CurvedP3(100, 0, 0));
    const double gap = 0.5, h = 2.0;
    auto text = curvedTextOf(L"ABC", 6, ZcGeVector2d::kXAxis, CurvedP2(50, 1), h);
    const TqStCurvedTextFrame frame = curvedFrameOf(CurvedP2(50, 0), ZcGeVector2d::kXAxis, 6, 1);
    const double l = 2 * gap + curvedWidthOf(L"ABC", h);
    // The band reaches below the base line by the font's descent too (483
    // of its 2048 units to the em).
    const double hang = h * 483 / 2048;
    for (int type : {0, 1, 2}) {
        ZcDbPolyline outline;
        ZcGePoint3dArray mask;
        ASSERT_TRUE(tqstyles::curvedTextBand(*text, line, frame, type, gap, outline, mask));
        const unsigned expected = type == 0 ? 42u : 44u;
        ASSERT_EQ(outline.numVerts(), expected) << type;
        EXPECT_TRUE(outline.isClosed());
        int arcs = 0;
        for (unsigned i = 0; i < outline.numVerts(); ++i) {
            double bulge = 0;
            outline.getBulgeAt(i, bulge);
            if (bulge != 0) {
                ++arcs;
                EXPECT_DOUBLE_EQ(bulge, 0.5);
            }
        }
        EXPECT_EQ(arcs, type == 0 ? 0 : 4);
        EXPECT_EQ(mask.length(), static_cast<int>(expected) + 3 * arcs);
        // The inner side runs gap below the descenders from the anchor over
        // the text's width and both gaps; the outer side gap above its top.
        for (unsigned i = 0; i <= 20; ++i) {
            CurvedP2 p;
            outline.getPointAt(i, p);
            EXPECT_NEAR(p.y, 1 - hang - gap, 1e-9) << type << " " << i;
            EXPECT_NEAR(p.x, 50 + l * i / 20, 1e-9) << type << " " << i;
        }
        CurvedP2 outerFirst, outerLast;
        outline.getPointAt(type == 0 ? 41 : 42, outerFirst);
        outline.getPointAt(type == 0 ? 21 : 22, outerLast);
        EXPECT_NEAR(outerFirst.y, 1 + h + gap, 1e-9);
        EXPECT_NEAR(outerFirst.x, 50, 1e-9);
        EXPECT_NEAR(outerLast.x, 50 + l, 1e-9);
        if (type != 0) {
            // The caps' apexes stand half the band's width beyond its ends.
            CurvedP2 endApex, startApex;
            outline.getPointAt(21, endApex);
            outline.getPointAt(43, startApex);
            EXPECT_NEAR(endApex.x, 50 + l + (h + hang + 2 * gap) / 2, 1e-9);
            EXPECT_NEAR(startApex.x, 50 - (h + hang + 2 * gap) / 2, 1e-9);
            EXPECT_NEAR(startApex.y, 1 + (h - hang) / 2, 1e-9);
        }
    }
}

TEST_F(CurvedText, ACurveRunningLeftCarriesTheTextReadingRight) {
    // The curve runs to -X; the text reads to +X from its anchor, 1 above.
    ZcDbLine line(CurvedP3(100, 0, 0), CurvedP3(0, 0, 0));
    const double h = 2.0, gap = 0.5;
    auto text = curvedTextOf(L"ABC", 6, ZcGeVector2d::kXAxis, CurvedP2(50, 1), h);
    const TqStCurvedTextFrame frame = curvedFrameOf(CurvedP2(50, 0), ZcGeVector2d::kXAxis, 6, 1);
    CurvedCharacters chars;
    ASSERT_TRUE(tqstyles::curvedTextCharacters(*text, line, frame, chars.items));
    ASSERT_EQ(chars.items.size(), 3u);
    double x = 50;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(chars.items[i]->position().x, x, 1e-9) << i;
        EXPECT_NEAR(chars.items[i]->position().y, 1, 1e-9) << i;
        EXPECT_NEAR(chars.items[i]->rotation(), 0, 1e-9) << i;
        x += curvedWidthOf(std::wstring(1, L"ABC"[i]).c_str(), h);
    }
    ZcDbPolyline outline;
    ZcGePoint3dArray mask;
    ASSERT_TRUE(tqstyles::curvedTextBand(*text, line, frame, 1, gap, outline, mask));
    ASSERT_EQ(outline.numVerts(), 44u);
    double yMin = 1e9, yMax = -1e9, xMin = 1e9, xMax = -1e9;
    for (unsigned i = 0; i < outline.numVerts(); ++i) {
        CurvedP2 p;
        outline.getPointAt(i, p);
        double bulge = 0;
        outline.getBulgeAt(i, bulge);
        EXPECT_TRUE(bulge == 0 || bulge == -0.5) << i;
        if (i == 21 || i == 43) continue;  // the caps' apexes
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
    }
    // The band holds the text with the gap below its descenders (483 / 2048
    // of the height) and above it.
    EXPECT_NEAR(yMin, 1 - h * 483 / 2048 - gap, 1e-9);
    EXPECT_NEAR(yMax, 1 + h + gap, 1e-9);
    EXPECT_NEAR(xMin, 50, 1e-9);
    EXPECT_NEAR(xMax, 50 + 2 * gap + curvedWidthOf(L"ABC", h), 1e-9);
}

TEST_F(CurvedText, TheRecordingContextTakesEachCharacterAndTheBand) {
    auto hook = curvedHook();
    auto text = curvedTextOf(L"Угол", 6, ZcGeVector2d::kXAxis, CurvedP2(15, 1), 1.0);
    const TqStCurvedTextFrame frame = curvedFrameOf(CurvedP2(15, 0), ZcGeVector2d::kXAxis, 6, 1);
    TqGiWorldDraw draw;
    tqstDrawCurvedMText(&draw, text.get(), hook.get(), frame);
    ZcCmColor red, grey;
    red.setColorIndex(1);
    grey.setColorIndex(254);
    const bool wipeout = true;
    tqstDrawCurvedMTextBorder(&draw, text.get(), hook.get(), frame, 1, 0.2, true, false, red,
                              ZcDbObjectId::kNull, 25, wipeout, grey);
    ZcDbVoidPtrArray captured;
    draw.entityArray(captured);
    int texts = 0, polylines = 0;
    for (void* p : captured) {
        auto* e = static_cast<ZcDbEntity*>(p);
        texts += ZcDbText::cast(e) ? 1 : 0;
        polylines += ZcDbPolyline::cast(e) ? 1 : 0;
        delete e;
    }
    EXPECT_EQ(texts, 4);
    EXPECT_EQ(polylines, 1);
}

// A sheet for a person: straight and curved texts with their bands.
TEST_F(CurvedText, ASheetOfCurvedTexts) {
    tqheadless::RecordingWorldDraw host;
    auto hook = curvedHook();
    hook->transformBy(ZcGeMatrix3d::scaling(3.0));
    ZcCmColor red, grey;
    red.setColorIndex(1);
    grey.setColorIndex(254);
    const bool noWipeout = false;
    host.traits().setColor(7);
    host.drawEntity(hook.get());
    struct SheetCase {
        const wchar_t* contents;
        CurvedP2 anchor;
        int attachment;
        double offsetY;
        int border;
        bool against;
    };
    const SheetCase cases[] = {
        {L"Трасса А-1", CurvedP2(5, 0), 6, 1, 1, false},
        {L"Кривая\\PR = 30", CurvedP2(60, 0), 7, 1.5, 0, false},
        {L"Против хода", CurvedP2(20, 0), 6, 1, 0, true},
        // Beyond the curve's start and off to its side: framed and written straight.
        {L"Прямо", CurvedP2(-25, 10), 6, 1, 1, false},
    };
    for (const SheetCase& c : cases) {
        ZcGeVector2d d = ZcGeVector2d::kXAxis;
        if (c.against) d = -d;
        const TqStCurvedTextFrame frame = curvedFrameOf(c.anchor, d, c.attachment, c.offsetY);
        auto text = curvedTextOf(c.contents, c.attachment, d, frame.textPointLocation, 2.0);
        host.traits().setColor(3);
        tqstDrawCurvedMTextBorder(&host, text.get(), hook.get(), frame, c.border, 0.5, true, true,
                                  red, ZcDbObjectId::kNull, 25, noWipeout, grey);
        host.traits().setColor(5);
        tqstDrawCurvedMText(&host, text.get(), hook.get(), frame);
    }
    ASSERT_GT(host.count(tqheadless::RecordedPrimitive::Kind::kText), 20u);
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(
        tqheadless::writeSvg(dir / "curved_text.svg", tqheadless::renderSvg(host.primitives())));
    EXPECT_GT(std::filesystem::file_size(dir / "curved_text.svg"), 1000u);
}

}  // namespace

/*
 * Checks the drawing functions for labels: text frames and masks, borders around a box, arrows,
 * hatches, polylines and blocks. Each function is tried on one or both of two contexts:
 * TqGiWorldDraw captures whole entities, which Captured reads back and deletes, while
 * RecordingWorldDraw records the single primitives a host would draw. Tests on the latter often
 * take a TraitsSnapshot before the call and compare afterwards, because the functions must give
 * the caller's colour, linetype, weight and fill back. The last two tests also write pictures to a
 * folder under the current directory.
 */
#include "tqstyles/tqstdraw.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <unistd.h>

#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqobjects/tqgiworlddraw.h"
#include "internal/tqstmtextlayout.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbattribute.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectiterator.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbwipeout.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using tqstylestest::Drawing;
using Kind = RecordedPrimitive::Kind;

constexpr double kPiDraw = std::numbers::pi;

using LabelPrimitives = Drawing;

// The traits a function must leave as it found them.
struct TraitsSnapshot {
    // Copies the traits at the moment it is made, so it has to be created after the test sets its
    // own traits and before the function under test runs.
    explicit TraitsSnapshot(RecordingWorldDraw& d) : t(d.traits().current()) {}
    tqheadless::RecordedTraits t;
    void expectSame(RecordingWorldDraw& d) const {
        const auto& now = d.traits().current();
        EXPECT_EQ(now.colorIndex, t.colorIndex);
        EXPECT_EQ(now.hasTrueColor, t.hasTrueColor);
        // The true colour counts only while it is in force; without one the stored value has no
        // effect and is not compared.
        if (t.hasTrueColor) {
            EXPECT_EQ(now.trueColor, t.trueColor);
        }
        EXPECT_EQ(now.linetype, t.linetype);
        EXPECT_EQ(now.lineWeight, t.lineWeight);
        EXPECT_EQ(now.fillType, t.fillType);
    }
};

// What the recording context captured; the caller owns it.
struct Captured {
    ZcDbVoidPtrArray entities;
    explicit Captured(const TqGiWorldDraw& d) { d.entityArray(entities); }
    // The array holds bare pointers, so the entities are deleted here. A Captured must not be
    // copied, since the copy would delete the same entities again, and pointers from first() end
    // with it.
    ~Captured() {
        for (void* p : entities) delete static_cast<ZcDbEntity*>(p);
    }
    template <class T>
    int count() const {
        int n = 0;
        // The cast is a runtime class check that gives null for another class, so objects of
        // derived classes are counted too.
        for (void* p : entities) n += T::cast(static_cast<ZcDbEntity*>(p)) ? 1 : 0;
        return n;
    }
    template <class T>
    T* first() const {
        for (void* p : entities)
            if (T* t = T::cast(static_cast<ZcDbEntity*>(p))) return t;
        return nullptr;
    }
};

// The attachment runs from 1 to 9 in rows of three, from top left to bottom right: 5 is the middle
// and 7 the bottom left, where the text rises from its location. The text never enters a drawing,
// so the returned pointer owns it.
std::unique_ptr<ZcDbMText> makeText(const wchar_t* contents, int attachment, double height = 2.0,
                                    ZcGeVector3d direction = ZcGeVector3d::kXAxis,
                                    ZcGePoint3d at = ZcGePoint3d::kOrigin) {
    auto text = std::make_unique<ZcDbMText>();
    text->setContents(contents);
    text->setTextHeight(height);
    text->setAttachment(static_cast<ZcDbMText::AttachmentPoint>(attachment));
    text->setDirection(direction);
    text->setLocation(at);
    return text;
}

const ZcCmColor& red() {
    static ZcCmColor c = [] {
        ZcCmColor x;
        x.setRGB(255, 0, 0);
        return x;
    }();
    return c;
}
const ZcCmColor& white() {
    static ZcCmColor c = [] {
        ZcCmColor x;
        x.setRGB(255, 255, 255);
        return x;
    }();
    return c;
}

TEST_F(LabelPrimitives, TextWidthFollowsTheTextMetricModel) {
    EXPECT_EQ(tqstTextWidth(L"", 2.0, ZcDbObjectId::kNull, false), 0.0);
    // The expected width comes from a style with the same font, height and a width factor of 1,
    // which is what the function has to fall back on when it is given a null style id.
    const double measured = ZcGiTextStyle(L"txt", L"", 2.5, 1.0, 0.0).extents(L"ПК12+40").x;
    ASSERT_GT(measured, 0.0);
    EXPECT_NEAR(tqstTextWidth(L"ПК12+40", 2.5, ZcDbObjectId::kNull, false), measured, 1e-9);
    // Vertical text: the width across its lines (two lines 5/3 of the height apart).
    EXPECT_NEAR(tqstTextWidth(L"АБ\\PВГ", 3.0, ZcDbObjectId::kNull, true), 3.0 * (1 + 5.0 / 3),
                1e-9);
}

TEST_F(LabelPrimitives, TheTextFrameForEveryAttachment) {
    const double g = 0.5;
    for (int a = 1; a <= 9; ++a) {
        // The sign of the gap must not matter: the expected corners use the positive g for both,
        // so a gap of -0.5 has to widen the frame just as 0.5 does.
        for (double gap : {g, -g}) {
            auto text = makeText(L"Отметка 12.5", a);
            const double w = tqstyles::mtextActualWidth(*text),
                         h = tqstyles::mtextActualHeight(*text);
            // The frame reaches below the base line as far as the font's
            // descenders: 483 of its 2048 units to the em.
            const double hang = tqstyles::textDescent(text->textHeight());
            ASSERT_NEAR(hang, text->textHeight() * 483 / 2048, 1e-12);
            TqGiWorldDraw draw;
            const bool wipe = false;
            // The arguments after the text are the border kind (0 is a rectangle), the gap, and
            // the switches for border and mask; here just the border is drawn.
            tqstDrawMTextBorder(&draw, text.get(), 0, gap, true, false, red(), ZcDbObjectId::kNull,
                                25, wipe, white());
            Captured got(draw);
            ASSERT_EQ(got.entities.length(), 1) << a;
            ZcDbPolyline* frame = got.first<ZcDbPolyline>();
            ASSERT_NE(frame, nullptr);
            ASSERT_EQ(frame->numVerts(), 4u);
            EXPECT_TRUE(frame->isClosed());
            // Attachment 6 gives column 2 and row 1, so the text lies wholly left of its location
            // and is centred on it in height: left is -w - g and bottom is -h/2 - hang - g.
            const int column = (a - 1) % 3, row = (a - 1) / 3;
            const double left = -column * w / 2 - g;
            const double bottom = -(row == 0 ? h : row == 1 ? h / 2 : 0.0) - hang - g;
            // The descent is added at the bottom only, so the top edge stays one gap above the
            // text. For attachment 7 this comes to h + g.
            const double top = bottom + h + hang + 2 * g;
            // The corners run counterclockwise from the lower left; other tests rely on this order
            // when they read vertices 0 and 2 as opposite corners.
            const ZcGePoint2d expected[4] = {
                {left, bottom}, {left + w + 2 * g, bottom}, {left + w + 2 * g, top}, {left, top}};
            for (unsigned i = 0; i < 4; ++i) {
                ZcGePoint2d p;
                frame->getPointAt(i, p);
                EXPECT_NEAR(p.x, expected[i].x, 1e-9) << a << " " << i;
                EXPECT_NEAR(p.y, expected[i].y, 1e-9) << a << " " << i;
            }
        }
    }
}

TEST_F(LabelPrimitives, AFrameAtAttachmentSevenOfWidthTenAndHeightTwo) {
    // A text 10 wide and 2 high by the metric model: a character repeated
    // until the line is exactly 10 wide.
    const ZcGiTextStyle style(L"txt", L"", 2.0, 1.0, 0.0);
    std::wstring contents;
    // Tries the characters in turn, adding each until the line reaches 10. One that advances by
    // 2.0 fits after five; one that advances by 1.5 overshoots to 10.5 and is passed over. The
    // test needs round numbers to compare, so it stops if none fits.
    for (wchar_t c : std::wstring(L"0MWAxi-. _")) {
        std::wstring run;
        while (style.extents(run.c_str()).x < 10.0 - 1e-9) run += c;
        if (std::fabs(style.extents(run.c_str()).x - 10.0) < 1e-9) {
            contents = run;
            break;
        }
    }
    ASSERT_FALSE(contents.empty()) << "no character makes a line exactly 10 wide";
    auto text = makeText(contents.c_str(), 7);
    TqGiWorldDraw draw;
    const bool wipe = false;
    tqstDrawMTextBorder(&draw, text.get(), 0, -0.5, true, false, red(), ZcDbObjectId::kNull, 25,
                        wipe, white());
    Captured got(draw);
    ZcDbPolyline* frame = got.first<ZcDbPolyline>();
    ASSERT_NE(frame, nullptr);
    ZcGePoint2d lo, hi;
    frame->getPointAt(0, lo);
    frame->getPointAt(2, hi);
    // The gap of -0.5 again acts as 0.5. The lower left corner comes to (-0.5, -0.9717), as the
    // descent of a text 2 high is 0.4717, and the upper right one to (10.5, 2.5).
    EXPECT_NEAR(lo.x, -0.5, 1e-12);
    // Below the base line by the gap and the font's descent (483 / 2048 of
    // the height).
    EXPECT_NEAR(lo.y, -0.5 - 2.0 * 483 / 2048, 1e-12);
    EXPECT_NEAR(hi.x, 10.5, 1e-12);
    EXPECT_NEAR(hi.y, 2.5, 1e-12);
}

// Label values joined by line feeds (station and offset, station and
// elevation, soil layers, boreholes, the radii of a PI), also with a
// carriage return before the feed or mixed with "\P": drawn, measured and
// framed line by line, as the host's own multiline text lays them out.
TEST_F(LabelPrimitives, LineFeedsBreakLabelTextsAsTheHostsMultilineTextDoes) {
    const struct {
        const wchar_t* contents;
        std::size_t lines;
    } cases[] = {{L"ПИКЕТ: 1+20.00\nСМЕЩЕНИЕ: 5.00", 2},
                 {L"ПК 1+20.00\nH = 105.30", 2},
                 {L"Суглинок\nПесок\nМощность: 2.40", 3},
                 {L"Номер: 12\nОтметка: 101.50", 2},
                 {L"R = 300\nR = 450", 2},
                 {L"ПИКЕТ: 1+20\r\nСМЕЩЕНИЕ: 5", 2},
                 {L"один\\Pдва\nтри", 3}};
    const double g = 0.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::wstring(c.contents).size() << " characters");
        auto text = makeText(c.contents, 7);
        // The host's own split serves as the reference. Its line count is asserted first, so that
        // a wrong split there is not taken for agreement.
        const std::vector<std::wstring> hostLines = text->textLines();
        ASSERT_EQ(hostLines.size(), c.lines);
        EXPECT_EQ(tqstyles::mtextPlainLines(*text), hostLines);
        const double h = tqstyles::mtextActualHeight(*text);
        EXPECT_NEAR(h, text->actualHeight(), 1e-9);
        // Each line its own text, one line pitch under the one before, the
        // last on the base line.
        RecordingWorldDraw host;
        // Attachment 7 puts the last base line at the location, so the lines above it have
        // positive heights.
        tqstDrawMText(&host, text.get());
        const auto pieces = host.ofKind(Kind::kText);
        ASSERT_EQ(pieces.size(), c.lines);
        for (std::size_t i = 0; i < c.lines; ++i) {
            EXPECT_EQ(pieces[i].text, hostLines[i]) << i;
            // The line pitch is 2 * 5/3 = 3.333, so three lines lie at 6.667, 3.333 and 0.
            EXPECT_NEAR(pieces[i].center.y, (c.lines - 1 - i) * 2.0 * 5.0 / 3.0, 1e-9) << i;
        }
        // The frame is as tall as all the lines.
        TqGiWorldDraw draw;
        const bool noWipe = false;
        tqstDrawMTextBorder(&draw, text.get(), 0, g, true, false, red(), ZcDbObjectId::kNull, 25,
                            noWipe, white());
        Captured got(draw);
        ZcDbPolyline* frame = got.first<ZcDbPolyline>();
        ASSERT_NE(frame, nullptr);
        ZcGePoint2d lo, hi;
        frame->getPointAt(0, lo);
        frame->getPointAt(2, hi);
        // From corner to corner the frame spans the height of the lines, one descent below the
        // last line and a gap on either side.
        EXPECT_NEAR(hi.y - lo.y, text->actualHeight() + tqstyles::textDescent(2.0) + 2 * g, 1e-9);
    }
}

TEST_F(LabelPrimitives, BorderAndMaskVisibility) {
    auto text = makeText(L"Текст", 5);
    const bool noWipe = false, wipe = true;
    {
        // Border only on the host's context: the frame's four sides.
        RecordingWorldDraw host;
        TraitsSnapshot before(host);
        tqstDrawMTextBorder(&host, text.get(), 0, 0.5, true, false, red(), ZcDbObjectId::kNull, 25,
                            noWipe, white());
        EXPECT_EQ(host.ofKind(Kind::kPolygon).size(), 0u);
        // On the host's context the closed frame is broken into its four sides, each a primitive
        // of its own, while the recording context keeps one polyline.
        ASSERT_EQ(host.primitives().size(), 4u);
        // In the border's colour and lineweight.
        for (const auto& side : host.primitives()) {
            EXPECT_TRUE(side.traits.hasTrueColor);
            // The recorded colour is packed as red, green, blue, so pure red reads 0xFF0000, and
            // the weight argument 25 arrives as the 0.25 mm lineweight.
            EXPECT_EQ(side.traits.trueColor, 0xFF0000u);
            EXPECT_EQ(side.traits.lineWeight, ZcDb::kLnWt025);
        }
        before.expectSame(host);
    }
    {
        RecordingWorldDraw host;
        TraitsSnapshot before(host);
        // With border and mask both switched off the wipeout flag alone must draw nothing.
        tqstDrawMTextBorder(&host, text.get(), 0, 0.5, false, false, red(), ZcDbObjectId::kNull, 25,
                            wipe, white());
        EXPECT_TRUE(host.primitives().empty());
        before.expectSame(host);
    }
    {
        // The mask with the wipeout flag: a wipeout on the recording context...
        TqGiWorldDraw draw;
        tqstDrawMTextBorder(&draw, text.get(), 0, 0.5, false, true, red(), ZcDbObjectId::kNull, 25,
                            wipe, white());
        Captured got(draw);
        EXPECT_EQ(got.entities.length(), 1);
        ZcDbWipeout* mask = got.first<ZcDbWipeout>();
        ASSERT_NE(mask, nullptr);
        // Five points for four corners: the clip boundary is closed by repeating its first point.
        EXPECT_EQ(mask->clipBoundary().length(), 5);
    }
    {
        // ...and a filled polygon in the mask colour on the host's context.
        RecordingWorldDraw host;
        TraitsSnapshot before(host);
        tqstDrawMTextBorder(&host, text.get(), 0, 0.5, false, true, red(), ZcDbObjectId::kNull, 25,
                            wipe, white());
        const auto polygons = host.ofKind(Kind::kPolygon);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0].points.size(), 4u);
        EXPECT_EQ(polygons[0].traits.fillType, kZcGiFillAlways);
        EXPECT_TRUE(polygons[0].traits.hasTrueColor);
        EXPECT_EQ(polygons[0].traits.trueColor, 0xFFFFFFu);
        before.expectSame(host);
    }
    {
        // Half-circle ends: a 64-point mask and a frame with two half-circle bulges.
        TqGiWorldDraw draw;
        tqstDrawMTextBorder(&draw, text.get(), 1, 0.5, true, true, red(), ZcDbObjectId::kNull, 25,
                            noWipe, white());
        Captured got(draw);
        ZcDbPolyline* frame = got.first<ZcDbPolyline>();
        ASSERT_NE(frame, nullptr);
        double b1 = 0, b3 = 0;
        // With the corners counted from the lower left, vertices 1 and 3 start the right and left
        // sides. A bulge is the tangent of a quarter of the arc's angle, so 1 means a half circle.
        frame->getBulgeAt(1, b1);
        frame->getBulgeAt(3, b3);
        EXPECT_EQ(b1, 1.0);
        EXPECT_EQ(b3, 1.0);
    }
}

TEST_F(LabelPrimitives, BoundBorders) {
    const ZcGeBoundBlock2d box(ZcGePoint2d(0, 0), ZcGePoint2d(8, 4));
    const bool noWipe = false;
    {
        RecordingWorldDraw host;
        // Border kind 3 is not known to the function, so it draws neither border nor mask,
        // although both switches are on.
        tqstDrawBoundBorder(&host, box, 1.0, 3, 0.5, true, true, red(), ZcDbObjectId::kNull, 25,
                            noWipe, white());
        EXPECT_TRUE(host.primitives().empty());
    }
    {
        TqGiWorldDraw draw;
        tqstDrawBoundBorder(&draw, box, 1.0, 0, 0.5, true, false, red(), ZcDbObjectId::kNull, 25,
                            noWipe, white());
        Captured got(draw);
        ZcDbPolyline* frame = got.first<ZcDbPolyline>();
        ASSERT_NE(frame, nullptr);
        ZcGePoint2d q0, q2;
        frame->getPointAt(0, q0);
        frame->getPointAt(2, q2);
        // The box from (0, 0) to (8, 4) grows by the gap of 0.5 on every side.
        EXPECT_EQ(q0, ZcGePoint2d(-0.5, -0.5));
        EXPECT_EQ(q2, ZcGePoint2d(8.5, 4.5));
    }
    {
        TqGiWorldDraw draw;
        tqstDrawBoundBorder(&draw, box, 1.0, 1, 0.5, true, false, red(), ZcDbObjectId::kNull, 25,
                            noWipe, white());
        Captured got(draw);
        ZcDbPolyline* frame = got.first<ZcDbPolyline>();
        ASSERT_NE(frame, nullptr);
        // Kind 1 rounds the corners: each of the four becomes an arc between two vertices, which
        // makes eight. A bulge of 0.42 turns through 4 * atan(0.42), about 91°, so close to a
        // quarter circle.
        EXPECT_EQ(frame->numVerts(), 8u);
        double b = 0;
        frame->getBulgeAt(1, b);
        EXPECT_EQ(b, 0.42);
    }
    {
        // A circle through the framed corners, and its 64-point mask.
        RecordingWorldDraw host;
        TraitsSnapshot before(host);
        tqstDrawBoundBorder(&host, box, 1.0, 2, 0.5, true, true, red(), ZcDbObjectId::kNull, 25,
                            noWipe, white());
        const auto circles = host.ofKind(Kind::kCircle);
        ASSERT_EQ(circles.size(), 1u);
        // The half sides with the gap are 4 + 0.5 and 2 + 0.5, so the radius is the square root of
        // 26.5, about 5.148, around the middle of the box.
        EXPECT_NEAR(circles[0].radius, std::hypot(4.5, 2.5), 1e-12);
        EXPECT_EQ(circles[0].center, ZcGePoint3d(4, 2, 0));
        const auto polygons = host.ofKind(Kind::kPolygon);
        ASSERT_EQ(polygons.size(), 1u);
        // The mask follows the circle and not the box: its 64 points must lie on that same radius,
        // or it would stick out of the border or leave a rim uncovered.
        EXPECT_EQ(polygons[0].points.size(), 64u);
        for (const ZcGePoint3d& p : polygons[0].points)
            EXPECT_NEAR(p.distanceTo(ZcGePoint3d(4, 2, 0)), std::hypot(4.5, 2.5), 1e-9);
        before.expectSame(host);
    }
}

TEST_F(LabelPrimitives, MultilineTextsOnBothContexts) {
    // Two paragraphs written upwards, so that both the split into lines and the passing on of the
    // direction are seen.
    auto text = makeText(L"Первая\\PВторая", 1, 2.0, ZcGeVector3d(0, 1, 0));
    {
        TqGiWorldDraw draw;
        tqstDrawMText(&draw, text.get());
        Captured got(draw);
        EXPECT_EQ(got.entities.length(), 1);
        EXPECT_EQ(got.count<ZcDbMText>(), 1);
    }
    RecordingWorldDraw host;
    tqstDrawMText(&host, text.get());
    const auto texts = host.ofKind(Kind::kText);
    // The recording context keeps the text as one entity, whereas the host's context gets one
    // primitive for each line.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"Первая");
    EXPECT_EQ(texts[1].text, L"Вторая");
    EXPECT_NEAR(texts[0].direction.y, 1.0, 1e-12);
}

// The triangle of the solid arrow, read back from the hatch captured.
std::vector<ZcGePoint2d> hatchVertices(const ZcDbHatch& hatch) {
    std::int32_t type = 0;
    ZcGePoint2dArray v;
    ZcGeDoubleArray b;
    EXPECT_EQ(hatch.getLoopAt(0, type, v, b), Zcad::eOk);
    // 2 is the loop type that solidHatch also passes with its vertices and bulges. Reading
    // vertices back this way relies on it.
    EXPECT_EQ(type, 2);
    return std::vector<ZcGePoint2d>(v.begin(), v.end());
}

TEST_F(LabelPrimitives, ArrowsDrawTheirShapesAndConnectionPoints) {
    const ZcGePoint3d p(10, 20, 0);
    {
        TqGiWorldDraw draw;
        ZcGePoint3d connection;
        // Kind 1 with size 2, angle 0 and scale 1: the tip is at p and the leader joins 2 units
        // further along, at the middle of the arrow's base.
        tqstDrawArrow(&draw, 1, p, 2.0, 0.0, connection, true, 1.0);
        EXPECT_EQ(connection, ZcGePoint3d(12, 20, 0));
        Captured got(draw);
        ZcDbHatch* solid = got.first<ZcDbHatch>();
        ASSERT_NE(solid, nullptr);
        EXPECT_STREQ(solid->patternName(), L"SOLID");
        // Closed back to the tip; the host keeps a closing vertex or drops it.
        const auto v = hatchVertices(*solid);
        ASSERT_GE(v.size(), 3u);
        if (v.size() == 4) {
            EXPECT_EQ(v[3], v[0]);
        }
        EXPECT_EQ(v[0], ZcGePoint2d(10, 20));
        EXPECT_NEAR(v[1].x, 12, 1e-12);
        // The base reaches a sixth of the arrow's length to either side: 2 / 6 = 1/3.
        EXPECT_NEAR(v[1].y, 20 + 1.0 / 3, 1e-12);
        EXPECT_NEAR(v[2].y, 20 - 1.0 / 3, 1e-12);
    }
    // Kinds outside 1 to 17 draw nothing but must still set the connection point to p, so that a
    // leader line starts at the arrow's position. The start value (1, 1, 1) shows whether it was
    // written.
    for (int kind : {0, 18, -1}) {
        RecordingWorldDraw host;
        ZcGePoint3d connection(1, 1, 1);
        tqstDrawArrow(&host, kind, p, 2.0, 0.3, connection, true, 1.0);
        EXPECT_EQ(connection, p);
        EXPECT_TRUE(host.primitives().empty());
    }
}

TEST_F(LabelPrimitives, TheConnectionPointOfEveryKind) {
    // Angle 30°, size 2, scale 1.5: c = 3; (a, b) in the arrow's frame.
    const double angle = kPiDraw / 6, c = 3.0;
    const ZcGePoint3d p(5, -4, 2);
    // Turns coordinates in the arrow's own frame, a along it and b to its left, into world ones.
    // At 30° at(3, 0) is p + (2.598, 1.5, 0), so (7.598, -2.5, 2). The height of p is kept.
    auto at = [&](double a, double b) {
        return p + ZcGeVector3d(std::cos(angle), std::sin(angle), 0) * a +
               ZcGeVector3d(-std::sin(angle), std::cos(angle), 0) * b;
    };
    struct Case {
        int kind;
        ZcGePoint3d connection;
        std::size_t primitives;  // on the host's context
    };
    // The leader joins at the point itself, half way along or at the far end, depending on the
    // kind. The last column guards against a shape that loses or gains a part on the host's
    // context.
    const Case cases[] = {
        {1, at(c, 0), 1},
        {2, at(c / 2, 0), 1},
        {3, p, 1},
        {4, p, 1},
        {5, p, 2},
        {6, p, 1},
        {7, at(c / 2, 0), 2},
        {8, p, 2},
        {9, p, 2},
        {10, p, 1},
        {11, at(c / 2, 0), 1},
        {12, p, 1},
        {13, at(c / 2, 0), 4},
        {14, at(c / 2, 0), 1},
        {15, at(c, 0), 3},
        {16, at(c, 0), 1},
        {17, p, 2},
    };
    for (const Case& k : cases) {
        RecordingWorldDraw host;
        TraitsSnapshot before(host);
        ZcGePoint3d connection;
        tqstDrawArrow(&host, k.kind, p, 2.0, angle, connection, true, 1.5);
        EXPECT_NEAR(connection.distanceTo(k.connection), 0.0, 1e-12) << k.kind;
        EXPECT_EQ(host.primitives().size(), k.primitives) << k.kind;
        before.expectSame(host);
    }
}

// The drawing of an arrow as points, for comparing two drawings.
std::vector<ZcGePoint3d> arrowPoints(int kind, bool side) {
    // Gathers the points and the outline of each primitive in drawing order. The angle of 0.4 is
    // off the axes, so a mirrored shape is less likely to fall on the original by chance.
    RecordingWorldDraw host;
    ZcGePoint3d connection;
    tqstDrawArrow(&host, kind, ZcGePoint3d(0, 0, 0), 2.0, 0.4, connection, side, 1.0);
    std::vector<ZcGePoint3d> points;
    for (const auto& prim : host.primitives()) {
        points.insert(points.end(), prim.points.begin(), prim.points.end());
        points.insert(points.end(), prim.outline.begin(), prim.outline.end());
    }
    return points;
}

// Compares the points pair by pair, so a different drawing order counts as a difference as well.
bool samePoints(const std::vector<ZcGePoint3d>& a, const std::vector<ZcGePoint3d>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].distanceTo(b[i]) > 1e-9) return false;
    return true;
}

TEST_F(LabelPrimitives, OnlyKindsThreeFourAndSeventeenDependOnTheSide) {
    for (int kind = 1; kind <= 17; ++kind) {
        // The side is the one argument that changes between the two drawings, so whatever differs
        // comes from it.
        const bool differs = !samePoints(arrowPoints(kind, true), arrowPoints(kind, false));
        EXPECT_EQ(differs, kind == 3 || kind == 4 || kind == 17) << kind;
    }
    // Kind 4 at angle 0: the line turned +45° or -45°.
    RecordingWorldDraw host;
    ZcGePoint3d connection;
    tqstDrawArrow(&host, 4, ZcGePoint3d(0, 0, 0), 2.0, 0.0, connection, false, 1.0);
    const auto lines = host.ofKind(Kind::kPolyline);
    ASSERT_EQ(lines.size(), 1u);
    // The vector from the first to the last point gives both results: with the side false the line
    // turns to -45°, and its length stays at size times scale.
    const ZcGeVector3d v = lines[0].points.back() - lines[0].points.front();
    EXPECT_NEAR(std::atan2(v.y, v.x), -kPiDraw / 4, 1e-12);
    EXPECT_NEAR(v.length(), 2.0, 1e-12);
}

TEST_F(LabelPrimitives, KindSeventeenDrawsTwoArcsOfSixtySixDegrees) {
    RecordingWorldDraw host;
    ZcGePoint3d connection;
    tqstDrawArrow(&host, 17, ZcGePoint3d(0, 0, 0), 4.0, 0.0, connection, true, 1.0);
    const auto arcs = host.ofKind(Kind::kArc);
    ASSERT_EQ(arcs.size(), 2u);
    for (const auto& arc : arcs) {
        // Just the size of the sweep is checked, not its sign, so the direction in which each arc
        // is drawn is left open.
        EXPECT_NEAR(std::fabs(arc.sweep), 66.0 * kPiDraw / 180, 1e-5);
        // Chord c/2 = 2: radius 1 / sin 33°.
        EXPECT_NEAR(arc.radius, 1.0 / std::sin(33.0 * kPiDraw / 180), 1e-5);
    }
}

// Builds a hatch outside any drawing with two separate loops, so the tests can tell one polygon
// per loop from a merged outline. The first is a square with sides of 4.
std::unique_ptr<ZcDbHatch> solidHatch(const wchar_t* name) {
    auto owned = std::make_unique<ZcDbHatch>();
    ZcDbHatch& hatch = *owned;
    hatch.setPattern(ZcDbHatch::kPreDefined, name);
    ZcGePoint2dArray a, b;
    ZcGeDoubleArray noBulges, bulges;
    for (auto q : {ZcGePoint2d(0, 0), ZcGePoint2d(4, 0), ZcGePoint2d(4, 4), ZcGePoint2d(0, 4)}) {
        a.append(q);
        noBulges.append(0.0);
    }
    b.append(ZcGePoint2d(10, 0));
    b.append(ZcGePoint2d(14, 0));
    // The bulge of 1 makes the edge from (10, 0) to (14, 0) a half circle around (12, 0) with
    // radius 2; the edge back is straight.
    bulges.append(1.0);
    bulges.append(0.0);
    hatch.appendLoop(2, a, noBulges);
    hatch.appendLoop(2, b, bulges);
    return owned;
}

TEST_F(LabelPrimitives, SolidHatchesDrawOnePolygonPerLoop) {
    // The pattern name must be recognised in any case; a hatch not taken as solid would not come
    // out as filled polygons.
    for (const wchar_t* name : {L"SOLID", L"solid", L"Solid"}) {
        auto hatch = solidHatch(name);
        RecordingWorldDraw host;
        TraitsSnapshot before(host);
        tqstDrawHatch(&host, hatch.get());
        const auto polygons = host.ofKind(Kind::kPolygon);
        ASSERT_EQ(polygons.size(), 2u) << name;
        EXPECT_EQ(polygons[0].points.size(), 4u);
        EXPECT_EQ(polygons[0].traits.fillType, kZcGiFillAlways);
        // No point of the first polygon may belong to the second loop, which starts at x = 10.
        for (const ZcGePoint3d& q : polygons[0].points) EXPECT_LE(q.x, 4.0);
        // The second loop: its half circle sampled, every point on it.
        ASSERT_GT(polygons[1].points.size(), 3u);
        for (const ZcGePoint3d& q : polygons[1].points) {
            EXPECT_GE(q.x, 10.0 - 1e-9);
            EXPECT_NEAR(q.distanceTo(ZcGePoint3d(12, 0, 0)), 2.0, 1e-9);
        }
        before.expectSame(host);
    }
}

// A pattern the host does not break into lines is drawn whole: its lines
// take the caller's traits (a shape style's area colour), as exploded lines
// would, and the hatch keeps its own colour and weight.
TEST_F(LabelPrimitives, APatternHatchDrawsItsLinesInTheCurrentTraits) {
    // The process id keeps test processes that run side by side from writing to and deleting each
    // other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tqst-hatch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The line under the name gives angle 0, origin (0, 0) and offset (0, 1): horizontal lines one
    // unit apart.
    std::ofstream(folder / "rows.pat") << "*ROWS, one line per unit\n0, 0,0, 0,1\n";
    // The support folders are shared by the whole process, so the old list is kept and put back
    // after the drawing, ahead of the checks on the lines.
    const std::vector<std::wstring> saved = zcdbHostApplicationServices()->supportFolders();
    zcdbHostApplicationServices()->setSupportFolders({folder.wstring()});
    auto hatch = solidHatch(L"SOLID");
    ASSERT_EQ(hatch->setPattern(ZcDbHatch::kCustomDefined, L"rows"), Zcad::eOk);
    hatch->evaluateHatch();
    ZcCmColor own;
    // Colour 256 stands for ByLayer. It differs from the caller's colour 1, so the recorded lines
    // show whose traits were used.
    own.setColorIndex(256);
    hatch->setColor(own);
    hatch->setLineWeight(ZcDb::kLnWtByLayer);
    RecordingWorldDraw host;
    ZcCmColor red;
    red.setColorIndex(1);
    host.traits().setTrueColor(red);
    host.traits().setLineWeight(ZcDb::kLnWt050);
    TraitsSnapshot before(host);
    tqstDrawHatch(&host, hatch.get());
    zcdbHostApplicationServices()->setSupportFolders(saved);
    std::filesystem::remove_all(folder);
    const auto lines = host.ofKind(Kind::kPolyline);
    // The lines at heights 1, 2 and 3 cross the square's inside. Those on its edges may or may not
    // be drawn, hence a lower bound.
    ASSERT_GE(lines.size(), 3u) << "a line per unit across the 4-unit square";
    for (const RecordedPrimitive& line : lines) {
        EXPECT_EQ(line.traits.colorIndex, 1);
        EXPECT_EQ(line.traits.lineWeight, ZcDb::kLnWt050);
    }
    // The function may not leave the caller's colour and weight on the hatch, since the entity
    // belongs to the caller.
    EXPECT_EQ(hatch->color().colorIndex(), 256);
    EXPECT_EQ(hatch->lineWeight(), ZcDb::kLnWtByLayer);
    before.expectSame(host);
}

TEST_F(LabelPrimitives, PolylinesWholeOnTheRecorderAndInPiecesOnTheHost) {
    ZcDbPolyline poly;
    poly.addVertexAt(0, ZcGePoint2d(0, 0), 0.0, -1, -1);
    poly.addVertexAt(1, ZcGePoint2d(5, 0), 0.0, -1, -1);
    poly.addVertexAt(2, ZcGePoint2d(5, 5), 0.0, -1, -1);
    {
        TqGiWorldDraw draw;
        tqstDrawPolyline(&draw, &poly);
        Captured got(draw);
        ASSERT_EQ(got.entities.length(), 1);
        EXPECT_EQ(got.first<ZcDbPolyline>()->numVerts(), 3u);
    }
    RecordingWorldDraw host;
    TraitsSnapshot before(host);
    tqstDrawPolyline(&host, &poly);
    // Three vertices of an open polyline give two segments, and no closing one may appear.
    EXPECT_EQ(host.primitives().size(), 2u);
    before.expectSame(host);
}

// A block of a line, an invisible circle and an attribute definition (when
// the host has the class) in the drawing.
ZcDbObjectId makeBlock(ZcDbDatabase& db) {
    auto* record = new ZcDbBlockTableRecord();
    record->setName(L"МАРКА");
    ZcDbBlockTable* table = nullptr;
    db.getBlockTable(table, ZcDb::kForWrite);
    ZcDbObjectId id;
    // The table takes the record over, so from here on the record is closed and not deleted; the
    // same holds for the entities appended to it.
    EXPECT_EQ(table->add(id, record), Zcad::eOk);
    table->close();
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(2, 0, 0));
    record->appendZcDbEntity(line);
    line->close();
    auto* hidden = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(0, 2, 0));
    // The invisible part shows whether visibility is respected: if it were drawn, the tests would
    // count two lines instead of one.
    hidden->setVisibility(ZcDb::kInvisible);
    record->appendZcDbEntity(hidden);
    hidden->close();
    // The class is looked up by name at run time. Where it is missing the block simply has no
    // definition, and the expected primitives stay the same.
    if (ZcRxClass* definition = zcrxFindZcRxClass(L"AcDbAttributeDefinition")) {
        auto* tag = ZcDbEntity::cast(definition->create());
        if (tag) {
            record->appendZcDbEntity(tag);
            tag->close();
        }
    }
    record->close();
    return id;
}

TEST_F(LabelPrimitives, BlocksDrawTheirVisiblePartsOnTheHostAndWholeOnTheRecorder) {
    const ZcDbObjectId block = makeBlock(database);
    ZcDbBlockReference ref(ZcGePoint3d(10, 10, 0), block);
    ref.setRotation(kPiDraw / 2);
    {
        TqGiWorldDraw draw;
        tqstDrawBlock(&draw, &ref, false);
        Captured got(draw);
        EXPECT_EQ(got.entities.length(), 1);
        EXPECT_EQ(got.count<ZcDbBlockReference>(), 1);
    }
    RecordingWorldDraw host;
    TraitsSnapshot before(host);
    tqstDrawBlock(&host, &ref, false);
    ASSERT_EQ(host.primitives().size(), 1u);
    const auto& line = host.primitives()[0];
    ASSERT_EQ(line.points.size(), 2u);
    // The line's end (2, 0) turned by 90° becomes (0, 2), and moved to the insertion point it
    // becomes (10, 12).
    EXPECT_NEAR(line.points[1].distanceTo(ZcGePoint3d(10, 12, 0)), 0.0, 1e-12);
    before.expectSame(host);
}

// A reference to makeBlock's block in model space with two attributes, a
// shown one at (20, 5) and a hidden one.
ZcDbObjectId makeReferenceWithAttributes(ZcDbDatabase& db, const ZcDbObjectId& block) {
    // The reference goes into model space first, so that its attributes become objects of the
    // drawing with ids of their own, which the iterator later hands out.
    const ZcDbObjectId id =
        tqtest::addToModelSpace(&db, new ZcDbBlockReference(ZcGePoint3d(10, 10, 0), block));
    ZcDbObjectPointer<ZcDbBlockReference> ref(id, ZcDb::kForWrite);
    auto* shown = new ZcDbAttribute(ZcGePoint3d(20, 5, 0), L"А-1", L"МАРКА");
    EXPECT_EQ(ref->appendAttribute(shown), Zcad::eOk);
    // Each attribute is closed once it is appended; left open for write, it could not be opened by
    // the function that draws it.
    shown->close();
    auto* hidden = new ZcDbAttribute(ZcGePoint3d(20, 8, 0), L"скрыто", L"СКРЫТЫЙ");
    hidden->setInvisible(true);
    EXPECT_EQ(ref->appendAttribute(hidden), Zcad::eOk);
    hidden->close();
    return id;
}

TEST_F(LabelPrimitives, BlocksDrawTheirAttributesOnTheHostOnlyWhenAsked) {
    const ZcDbObjectId block = makeBlock(database);
    const ZcDbObjectId id = makeReferenceWithAttributes(database, block);
    ZcDbObjectPointer<ZcDbBlockReference> ref(id, ZcDb::kForRead);
    // Both runs use the same reference, so the shown attribute's text is the sole difference the
    // flag may make.
    for (const bool attributes : {false, true}) {
        RecordingWorldDraw host;
        TraitsSnapshot before(host);
        tqstDrawBlock(&host, ref.object(), attributes);
        // The block's visible line, then the shown attribute; never the
        // definition nor the hidden attribute.
        ASSERT_EQ(host.ofKind(Kind::kPolyline).size(), 1u) << attributes;
        const auto texts = host.ofKind(Kind::kText);
        ASSERT_EQ(texts.size(), attributes ? 1u : 0u) << attributes;
        if (attributes) {
            EXPECT_EQ(texts[0].text, L"А-1");
            EXPECT_NEAR(texts[0].center.distanceTo(ZcGePoint3d(20, 5, 0)), 0.0, 1e-12);
        }
        before.expectSame(host);
    }
    // Each attribute was closed again after its drawing.
    std::unique_ptr<ZcDbObjectIterator> it(ref->attributeIterator());
    for (it->start(); !it->done(); it->step()) {
        // Opening for write fails while an object is still open elsewhere, even just for reading,
        // so a success shows that the drawing left nothing open.
        ZcDbObjectPointer<ZcDbAttribute> attribute(it->objectId(), ZcDb::kForWrite);
        EXPECT_EQ(attribute.openStatus(), Zcad::eOk);
    }
}

// The folder is made on demand below the directory the test runs in, and a picture from an earlier
// run is overwritten.
std::filesystem::path picture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// A sheet for a person: every arrow kind with its connection point marked,
// the bordered and masked texts and a hatched block.
TEST_F(LabelPrimitives, ASheetOfEveryPrimitive) {
    RecordingWorldDraw host;
    host.traits().setColor(7);
    for (int kind = 1; kind <= 17; ++kind) {
        // A grid of six columns with 12 units between places: kind 8 stands in the second column
        // of the second row, at (12, -12).
        const ZcGePoint3d p(12.0 * ((kind - 1) % 6), -12.0 * ((kind - 1) / 6), 0);
        ZcGePoint3d connection;
        // Cycles through colours 1 to 6, so neighbours in a row can be told apart.
        host.traits().setColor(static_cast<std::uint16_t>(1 + kind % 6));
        tqstDrawArrow(&host, kind, p, 4.0, kPiDraw / 8, connection, true, 1.0);
        // The tail starts at the connection point the function returned, so a wrong one shows as a
        // gap or an overlap in the picture.
        const ZcGePoint3d tail[2] = {
            connection,
            connection + ZcGeVector3d(std::cos(kPiDraw / 8), std::sin(kPiDraw / 8), 0) * 5.0};
        host.geometry().polyline(2, tail);
    }
    host.traits().setColor(7);
    const bool noWipe = false;
    for (int border = 0; border < 2; ++border) {
        // The loop value is used as the border kind as well as for the text and place: 0 is the
        // rectangle, 1 the half-circle ends, set 40 units further right.
        auto text = makeText(border ? L"Скруглённая\\Pрамка" : L"Прямоугольная рамка", 5, 2.0,
                             ZcGeVector3d::kXAxis, ZcGePoint3d(15 + 40 * border, -45, 0));
        // Border and mask go before the text, because the filled mask would cover the letters if
        // it were drawn after them.
        tqstDrawMTextBorder(&host, text.get(), border, 1.0, true, true, red(), ZcDbObjectId::kNull,
                            50, noWipe, white());
        tqstDrawMText(&host, text.get());
    }
    const ZcGeBoundBlock2d box(ZcGePoint2d(-5, -65), ZcGePoint2d(15, -55));
    tqstDrawBoundBorder(&host, box, 2.0, 1, 1.0, true, false, red(), ZcDbObjectId::kNull, 50,
                        noWipe, white());
    auto hatch = solidHatch(L"SOLID");
    hatch->transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(30, -65, 0)));
    tqstDrawHatch(&host, hatch.get());
    const ZcDbObjectId block = makeBlock(database);
    ZcDbBlockReference ref(ZcGePoint3d(60, -60, 0), block);
    ref.setScaleFactors(ZcGeScale3d(3.0));
    tqstDrawBlock(&host, &ref, false);
    // A lower bound alone: it catches a sheet with large parts missing without tying the test to
    // an exact number of primitives.
    ASSERT_GT(host.primitives().size(), 40u);
    EXPECT_TRUE(tqheadless::writeSvg(picture("label_primitives.svg"),
                                     tqheadless::renderSvg(host.primitives())));
    EXPECT_TRUE(std::filesystem::file_size(picture("label_primitives.svg")) > 1000);
}

// The frame of a label text with the text component's usual gap (0.1):
// drawn only to the height the text measures, from the last base line up,
// its bottom edge would cross the descenders of "р", "у" and "д". The
// picture shows the ink (black), that frame (blue) and the frame drawn
// (red), which reaches the font's descent further down and holds the ink.
TEST_F(LabelPrimitives, TheFrameHoldsTheDescendersThatAFrameAtTheBaseLineCrosses) {
    const double g = 0.1;
    auto text = makeText(L"Группа руды", 7);
    const double w = tqstyles::mtextActualWidth(*text), h = tqstyles::mtextActualHeight(*text);
    const double hang = tqstyles::textDescent(text->textHeight());
    // The test rests on this: with a descent no greater than the gap, the ink would stay inside
    // the lower frame and the comparison would show nothing. Here it is 0.4717 against 0.1.
    ASSERT_GT(hang, g);
    RecordingWorldDraw host;
    const bool noWipe = false;
    tqstDrawMTextBorder(&host, text.get(), 0, g, true, false, red(), ZcDbObjectId::kNull, 25,
                        noWipe, white());
    ZcCmColor blue;
    blue.setRGB(0, 0, 255);
    host.traits().setTrueColor(blue);
    // Five points, as the polyline closes only when its first point is given again.
    const ZcGePoint3d baseLineFrame[5] = {
        {-g, -g, 0}, {w + g, -g, 0}, {w + g, h + g, 0}, {-g, h + g, 0}, {-g, -g, 0}};
    host.geometry().polyline(5, baseLineFrame);
    ZcCmColor black;
    // The text is black and drawn last, so its ink lies over both frames where they cross and can
    // be told from them by colour.
    black.setRGB(0, 0, 0);
    host.traits().setTrueColor(black);
    tqstDrawMText(&host, text.get());

    const int size = 1200;
    std::string error;
    const std::string png = tqheadless::renderPng(host.primitives(), size, error);
    ASSERT_TRUE(error.empty()) << error;
    tqheadless::PngPixels pixels;
    ASSERT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
    // Gives the mapping from drawing to picture rows. It has to be made from the same primitives
    // and size as the picture, or the rows compared below would not match it.
    const tqheadless::PictureFrame frame = tqheadless::pictureFrame(host.primitives(), size, true);
    // The lowest row of ink: dark in all three channels (the frames are
    // saturated red and blue, and lighter where they fade out).
    int inkBottom = -1;
    // Rows are numbered from the top down, so the last dark one found is the lowest.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const std::uint32_t px = pixels.at(x, y);
            // All three channels must be below 96. Pure red fails on its red channel, pure blue on
            // its blue one and a white background on each.
            if (((px >> 16) & 0xFF) < 96 && ((px >> 8) & 0xFF) < 96 && (px & 0xFF) < 96)
                inkBottom = y;
        }
    ASSERT_GE(inkBottom, 0) << "no ink drawn";
    // Larger row numbers lie further down. The margins of two pixels here and one below keep
    // softened edges from deciding the result.
    EXPECT_GT(inkBottom, frame.py(-g) + 2) << "the ink reaches below the base-line frame";
    EXPECT_LT(inkBottom, frame.py(-g - hang) - 1) << "the frame drawn holds it";
    std::ofstream(picture("label_frame_descenders.png"), std::ios::binary) << png;
}

}  // namespace

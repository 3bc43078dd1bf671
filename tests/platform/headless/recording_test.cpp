#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>

#include "headless/recordingworlddraw.h"
#include "headless/scriptedsession.h"
#include "headless/svg.h"
#include "zrx/db.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/gi.h"

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using K = RecordedPrimitive::Kind;
using std::numbers::pi;

namespace {

// A station mark as a road module draws one: a red square outline (marker
// 1), a filled circle (marker 2), a station text moved by a model transform
// and a three-point arc, on the entity's layer with a heavy lineweight.
class StationMark : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(StationMark);

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override {
        ZcGiSubEntityTraits& t = wd->subEntityTraits();
        t.setColor(1);
        t.setLineWeight(ZcDb::kLnWt050);
        t.setSelectionMarker(1);
        ZcGePoint3d square[5] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}};
        wd->geometry().polyline(5, square);
        t.setSelectionMarker(2);
        t.setFillType(kZcGiFillAlways);
        t.setColor(3);
        wd->geometry().circle(ZcGePoint3d(2, 2, 0), 1.0, ZcGeVector3d::kZAxis);
        t.setFillType(kZcGiFillNever);
        t.setSelectionMarker(3);
        ZcGeMatrix3d move = ZcGeMatrix3d::translation(ZcGeVector3d(10, 0, 0));
        wd->geometry().pushModelTransform(move);
        ZcGiTextStyle style;
        style.setTextSize(2.5);
        style.setXScale(0.8);
        wd->geometry().text(ZcGePoint3d(0, 1, 0), ZcGeVector3d::kZAxis, ZcGeVector3d::kXAxis,
                            L"ПК 1+00", -1, false, style);
        wd->geometry().circularArc(ZcGePoint3d(0, 5, 0), ZcGePoint3d(3, 8, 0),
                                   ZcGePoint3d(6, 5, 0));
        wd->geometry().popModelTransform();
        return true;
    }
};

ZCRX_DEFINE_MEMBERS_WITH(StationMark, L"TqTestStationMark", L"AcDbEntity", 0, 0, 0, nullptr,
                         nullptr, nullptr)

std::filesystem::path picture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

}  // namespace

TEST(RecordingWorldDraw, RecordsWorldPointsTraitsMarkersAndTexts) {
    StationMark mark;
    RecordingWorldDraw draw;
    ASSERT_TRUE(draw.drawEntity(&mark));
    const auto& prims = draw.primitives();
    ASSERT_EQ(prims.size(), 4u);

    EXPECT_EQ(prims[0].kind, K::kPolyline);
    EXPECT_EQ(prims[0].marker, 1);
    EXPECT_EQ(prims[0].traits.colorIndex, 1);
    EXPECT_EQ(prims[0].traits.lineWeight, ZcDb::kLnWt050);
    ASSERT_EQ(prims[0].points.size(), 5u);
    EXPECT_TRUE(prims[0].points[2].isEqualTo(ZcGePoint3d(4, 4, 0)));

    EXPECT_EQ(prims[1].kind, K::kCircle);
    EXPECT_EQ(prims[1].marker, 2);
    EXPECT_EQ(prims[1].traits.fillType, kZcGiFillAlways);
    EXPECT_DOUBLE_EQ(prims[1].radius, 1.0);
    for (const ZcGePoint3d& q : prims[1].outline)
        EXPECT_NEAR(q.distanceTo(ZcGePoint3d(2, 2, 0)), 1.0, 1e-12);

    // The text was drawn under the translation: its world point moved by 10.
    const RecordedPrimitive& text = prims[2];
    EXPECT_EQ(text.kind, K::kText);
    EXPECT_EQ(text.text, L"ПК 1+00");
    EXPECT_TRUE(text.center.isEqualTo(ZcGePoint3d(10, 1, 0)));
    EXPECT_EQ(text.marker, 3);
    // Width = height × width factor × the advances of the text font (DejaVu
    // Sans, 2048 units to the em): П, К, the blank, "1", "+" and "0" twice.
    const double advances = (1540 + 1454 + 651 + 3 * 1303 + 1716) / 2048.0;
    EXPECT_NEAR(text.width, 2.5 * 0.8 * advances, 1e-12);

    // The three-point arc: every sampled point lies on the circle through
    // the three (moved) points, and its ends are the first and last point.
    const RecordedPrimitive& arc = prims[3];
    EXPECT_EQ(arc.kind, K::kArc);
    EXPECT_TRUE(arc.center.isEqualTo(ZcGePoint3d(13, 5, 0)));
    EXPECT_NEAR(arc.radius, 3.0, 1e-12);
    EXPECT_NEAR(std::abs(arc.sweep), pi, 1e-12);
    EXPECT_TRUE(arc.outline.front().isEqualTo(ZcGePoint3d(10, 5, 0)));
    EXPECT_TRUE(arc.outline.back().isEqualTo(ZcGePoint3d(16, 5, 0)));
    for (const ZcGePoint3d& q : arc.outline) {
        EXPECT_NEAR(q.distanceTo(arc.center), 3.0, 1e-9);
        EXPECT_GE(q.y, 5.0 - 1e-9);  // the arc passes through (13, 8), not below
    }
    EXPECT_EQ(draw.withMarker(3).size(), 2u);
    EXPECT_EQ(draw.texts(), std::vector<std::wstring>{L"ПК 1+00"});

    std::string svg = tqheadless::renderSvg(draw.primitives(), {800, L"Station mark"});
    EXPECT_NE(svg.find("#ff0000"), std::string::npos);  // colour 1
    EXPECT_NE(svg.find("#00ff00"), std::string::npos);  // colour 3, filled
    // The text as written, each glyph where the font's advances put it.
    EXPECT_NE(svg.find(">ПК 1+00</text>"), std::string::npos) << svg;
    EXPECT_NE(svg.find("font-family=\"DejaVu Sans\""), std::string::npos);
    EXPECT_TRUE(tqheadless::writeSvg(picture("station_mark.svg"), svg));
}

TEST(RecordingWorldDraw, DumpIsStableAcrossDrawings) {
    StationMark mark;
    RecordingWorldDraw a, b;
    a.drawEntity(&mark);
    b.drawEntity(&mark);
    EXPECT_EQ(a.dump(), b.dump());
    EXPECT_EQ(a.dump().substr(0, a.dump().find(L'\n')),
              L"polyline color=1 layer=0 lw=50 marker=1 "
              L"pts=(0,0,0)(4,0,0)(4,4,0)(0,4,0)(0,0,0)");
}

// The strokes of a hatch inside a view's boundary are many: each holds the
// boundary in force, one list of points shared by all drawn inside it.
TEST(RecordingWorldDraw, PrimitivesInsideOneClipBoundaryShareItsPoints) {
    RecordingWorldDraw draw;
    ZcGiWorldGeometry& g = draw.geometry();
    ZcGiClipBoundary outer;
    outer.m_vNormal = ZcGeVector3d::kZAxis;
    for (const ZcGePoint2d& q : {ZcGePoint2d(0, 0), ZcGePoint2d(9, 0), ZcGePoint2d(9, 9)})
        outer.m_aptPoints.append(q);
    ZcGiClipBoundary inner = outer;
    inner.m_aptPoints.append(ZcGePoint2d(0, 9));
    ZcGePoint3d pts[2] = {{1, 1, 0}, {2, 1, 0}};
    ASSERT_TRUE(g.pushClipBoundary(&outer));
    g.polyline(2, pts);
    g.polyline(2, pts);
    ASSERT_TRUE(g.pushClipBoundary(&inner));
    g.polyline(2, pts);
    g.popClipBoundary();
    g.polyline(2, pts);
    g.popClipBoundary();
    const std::vector<tqheadless::RecordedPrimitive> drawn = draw.primitives();
    ASSERT_EQ(drawn.size(), 4u);
    for (std::size_t i : {0u, 1u, 3u}) {
        ASSERT_EQ(drawn[i].clip.size(), 3u) << i;
        EXPECT_EQ(&drawn[i].clip[0], &draw.primitives()[0].clip[0]) << i;
    }
    ASSERT_EQ(drawn[2].clip.size(), 4u);
    EXPECT_NE(&drawn[2].clip[0], &drawn[0].clip[0]);
    EXPECT_TRUE(drawn[2].clip[3].isEqualTo(ZcGePoint3d(0, 9, 0)));
}

TEST(RecordingWorldDraw, TransformAndClipStacksRefuseWhatTheyCannotTake) {
    RecordingWorldDraw draw;
    ZcGiWorldGeometry& g = draw.geometry();
    EXPECT_FALSE(g.popModelTransform());
    EXPECT_FALSE(g.pushModelTransform(ZcGeVector3d(0, 0, 0)));
    ZcGiClipBoundary one;
    one.m_vNormal = ZcGeVector3d::kZAxis;
    one.m_aptPoints.append(ZcGePoint2d(0, 0));
    EXPECT_FALSE(g.pushClipBoundary(&one));
    ZcGiClipBoundary box = one;
    box.m_aptPoints.append(ZcGePoint2d(5, 0));
    box.m_aptPoints.append(ZcGePoint2d(5, 5));
    ASSERT_TRUE(g.pushClipBoundary(&box));
    ZcGePoint3d pts[2] = {{-1, 1, 0}, {9, 1, 0}};
    g.polyline(2, pts);
    g.popClipBoundary();
    g.polyline(2, pts);
    ASSERT_EQ(draw.primitives().size(), 2u);
    EXPECT_EQ(draw.primitives()[0].clip.size(), 3u);
    EXPECT_TRUE(draw.primitives()[1].clip.empty());
    // Nested transforms compose and unwind in order.
    g.pushModelTransform(ZcGeMatrix3d::translation(ZcGeVector3d(1, 0, 0)));
    g.pushModelTransform(ZcGeMatrix3d::rotation(pi / 2, ZcGeVector3d::kZAxis, ZcGePoint3d()));
    ZcGeMatrix3d m;
    g.getModelToWorldTransform(m);
    EXPECT_TRUE((m * ZcGePoint3d(1, 0, 0)).isEqualTo(ZcGePoint3d(1, 1, 0)));
    EXPECT_TRUE(g.popModelTransform());
    EXPECT_TRUE(g.popModelTransform());
    g.getModelToWorldTransform(m);
    EXPECT_TRUE(m.isEqualTo(ZcGeMatrix3d()));
}

TEST(RecordingWorldDraw, BuiltInEntitiesDrawThroughThePrimitives) {
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
    line.setColorIndex(5);
    ZcDbCircle circle(ZcGePoint3d(5, 5, 0), ZcGeVector3d::kZAxis, 2.0);
    ZcDbArc arc(ZcGePoint3d(0, 0, 0), 4.0, 0.0, pi / 2);
    ZcDbPolyline pl;
    pl.addVertexAt(0, ZcGePoint2d(0, 0));
    pl.addVertexAt(1, ZcGePoint2d(10, 0), 1.0);  // a half circle to (10, 10)
    pl.addVertexAt(2, ZcGePoint2d(10, 10));
    RecordingWorldDraw draw;
    for (const ZcDbEntity* e : std::vector<const ZcDbEntity*>{&line, &circle, &arc, &pl})
        draw.drawEntity(e);
    ASSERT_EQ(draw.primitives().size(), 4u);
    EXPECT_EQ(draw.primitives()[0].kind, K::kPolyline);
    EXPECT_EQ(draw.primitives()[0].traits.colorIndex, 5);
    EXPECT_EQ(draw.primitives()[1].kind, K::kCircle);
    EXPECT_DOUBLE_EQ(draw.primitives()[1].radius, 2.0);
    const RecordedPrimitive& a = draw.primitives()[2];
    EXPECT_EQ(a.kind, K::kArc);
    EXPECT_TRUE(a.outline.front().isEqualTo(ZcGePoint3d(4, 0, 0)));
    EXPECT_TRUE(a.outline.back().isEqualTo(ZcGePoint3d(0, 4, 0)));
    const RecordedPrimitive& p = draw.primitives()[3];
    EXPECT_EQ(p.kind, K::kPline);
    EXPECT_EQ(p.bulges, (std::vector<double>{0.0, 1.0, 0.0}));
    // Bulge 1 is a half circle about (10, 5) of radius 5, turning left.
    bool sawFarPoint = false;
    for (const ZcGePoint3d& q : p.outline) {
        if (q.x > 10.0 + 1e-9) {
            EXPECT_NEAR(q.distanceTo(ZcGePoint3d(10, 5, 0)), 5.0, 1e-9);
            sawFarPoint = sawFarPoint || q.x > 14.9;
        }
    }
    // Counterclockwise from (10, 0) to (10, 10) passes through (15, 5).
    EXPECT_TRUE(sawFarPoint) << "a positive bulge turns counterclockwise";
    EXPECT_TRUE(p.outline.back().isEqualTo(ZcGePoint3d(10, 10, 0)));
}

TEST(RenderSvg, DrawsTheModelSpaceOfADrawing) {
    ZcDbDatabase db;
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    auto* l = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 50, 0));
    l->setColorIndex(1);
    ms->appendZcDbEntity(l);
    l->close();
    auto* c = new ZcDbCircle(ZcGePoint3d(50, 25, 0), ZcGeVector3d::kZAxis, 20.0);
    c->setColorIndex(5);
    ms->appendZcDbEntity(c);
    c->close();
    auto* mark = new StationMark();
    ms->appendZcDbEntity(mark);
    mark->close();
    ms->close();
    std::string svg = tqheadless::renderSvg(&db, {600, L"Model space & <marks>"});
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("#ff0000"), std::string::npos);
    EXPECT_NE(svg.find("#0000ff"), std::string::npos);
    EXPECT_NE(svg.find("Model space &amp; &lt;marks&gt;"), std::string::npos);
    EXPECT_TRUE(tqheadless::writeSvg(picture("model_space.svg"), svg));
}

namespace {

// Lines are written in the picture's pixels with their widths in pixels,
// kept on the screen at any zoom: a line of a long road a pixel wide stays
// a pixel wide where a viewer zooms in until the texts read.
TEST(RenderSvg, StrokeWidthsArePixelsThatAZoomKeepsAndFollowTheLayer) {
    ZcDbDatabase db;
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(db.clayer(), ZcDb::kForWrite);
        ASSERT_EQ(layer.openStatus(), Zcad::eOk);
        layer->setLineWeight(ZcDb::kLnWt100);  // 1 mm: 4 pixels
    }
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    auto* l = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(200, 100, 0));
    l->setDatabaseDefaults(&db);
    ms->appendZcDbEntity(l);
    l->close();
    auto* thin = new ZcDbLine(ZcGePoint3d(0, 100, 0), ZcGePoint3d(200, 100, 0));
    thin->setDatabaseDefaults(&db);
    thin->setLineWeight(ZcDb::kLnWt013);  // under a pixel: drawn at one
    ms->appendZcDbEntity(thin);
    thin->close();
    auto* point = new ZcDbLine(ZcGePoint3d(50, 50, 0), ZcGePoint3d(50, 50, 0));
    point->setDatabaseDefaults(&db);
    ms->appendZcDbEntity(point);
    point->close();
    ms->close();
    std::vector<RecordedPrimitive> prims = tqheadless::recordModelSpace(&db);
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_DOUBLE_EQ(tqheadless::strokePixels(prims[0]), 4.0);
    EXPECT_DOUBLE_EQ(tqheadless::strokePixels(prims[1]), 1.0);
    tqheadless::PictureFrame f = tqheadless::pictureFrame(prims, 500);
    EXPECT_EQ(f.width, 500);
    // A width in drawing units would differ from one in pixels.
    EXPECT_GT(std::abs(f.scale - 1.0), 0.5);
    // The line and half its stroke fit inside the picture.
    EXPECT_GE(f.px(0), 2.0);
    EXPECT_LE(f.px(200), f.width - 2.0);
    std::string svg = tqheadless::renderSvg(prims, {500, L""});
    // Every stroke keeps its width on the screen, in the picture's pixels.
    const std::string fixed = "vector-effect=\"non-scaling-stroke\"";
    int strokes = 0;
    for (std::size_t at = svg.find("<path"); at != std::string::npos;
         at = svg.find("<path", at + 1)) {
        const std::string element = svg.substr(at, svg.find('>', at) - at);
        if (element.find("stroke-width") == std::string::npos) continue;
        ++strokes;
        EXPECT_NE(element.find(fixed), std::string::npos) << element;
    }
    EXPECT_EQ(strokes, 3) << svg;
    EXPECT_EQ(svg.find("transform=\"matrix"), std::string::npos) << svg;
    char line[160];
    std::snprintf(line, sizeof line,
                  "d=\"M%.12g %.12g L%.12g %.12g\" stroke=\"#000000\" "
                  "stroke-width=\"4\" %s",
                  f.px(0), f.py(0), f.px(200), f.py(100), fixed.c_str());
    EXPECT_NE(svg.find(line), std::string::npos) << line << "\n" << svg;
    std::snprintf(line, sizeof line,
                  "d=\"M%.12g %.12g L%.12g %.12g\" stroke=\"#000000\" "
                  "stroke-width=\"1\" %s",
                  f.px(0), f.py(100), f.px(200), f.py(100), fixed.c_str());
    EXPECT_NE(svg.find(line), std::string::npos) << line << "\n" << svg;
    // The point: a dot of three pixels, the round cap of a line of no length.
    std::snprintf(line, sizeof line,
                  "d=\"M%.12g %.12g L%.12g %.12g\" stroke=\"#000000\" "
                  "stroke-width=\"3\" %s",
                  f.px(50), f.py(50), f.px(50), f.py(50), fixed.c_str());
    EXPECT_NE(svg.find(line), std::string::npos) << line << "\n" << svg;
}

TEST(RenderSvg, AnEmptyDrawingGivesAValidPicture) {
    ZcDbDatabase db;
    tqheadless::PictureFrame f = tqheadless::pictureFrame(tqheadless::recordModelSpace(&db), 300);
    EXPECT_EQ(f.width, 300);
    EXPECT_EQ(f.height, 300);
    std::string svg = tqheadless::renderSvg(&db, {300, L""});
    EXPECT_NE(svg.find("width=\"300\" height=\"300\""), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(RecordingWorldDraw, ASimple3dPolylineIsDrawnThroughEveryVertex) {
    // More segments than a curve is sampled with: every corner must still be drawn.
    ZcGePoint3dArray pts;
    for (int i = 0; i <= 150; ++i) pts.append(ZcGePoint3d(i, i % 2 ? 1.0 : 0.0, 0.5 * i));
    ZcDb3dPolyline pl(ZcDb::k3dSimplePoly, pts, true);
    RecordingWorldDraw draw;
    ASSERT_TRUE(draw.drawEntity(&pl));
    ASSERT_EQ(draw.primitives().size(), 1u);
    const auto& drawn = draw.primitives()[0].points;
    ASSERT_EQ(drawn.size(), std::size_t(pts.length()) + 1);  // closed: back to the start
    for (int i = 0; i < pts.length(); ++i) EXPECT_TRUE(drawn[i].isEqualTo(pts[i])) << i;
    EXPECT_TRUE(drawn.back().isEqualTo(pts[0]));
}

// Geometry that is not finite (a damaged drawing may hold it) is left out
// of the picture: the picture is the one of the finite geometry alone.
TEST(RenderSvg, LeavesOutGeometryThatIsNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto picture = [](std::vector<std::pair<ZcGePoint3d, ZcGePoint3d>> lines) {
        ZcDbDatabase db;
        ZcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(zcdbOpenObject(ms, db.modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
        for (const auto& [a, b] : lines) {
            auto* l = new ZcDbLine(a, b);
            ms->appendZcDbEntity(l);
            l->close();
        }
        ms->close();
        return tqheadless::renderSvg(&db, {600, L"P"});
    };
    const std::pair<ZcGePoint3d, ZcGePoint3d> good{ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 5, 0)};
    const std::string alone = picture({good});
    for (const auto& bad : {std::pair{ZcGePoint3d(nan, nan, 0), ZcGePoint3d(1, 1, 0)},
                            std::pair{ZcGePoint3d(0, 0, 0), ZcGePoint3d(inf, -inf, 0)}}) {
        const std::string svg = picture({good, bad});
        EXPECT_EQ(svg.find("nan"), std::string::npos);
        EXPECT_EQ(svg.find("inf"), std::string::npos);
        EXPECT_EQ(svg, alone);
    }
}

// The pictures draw the recorded primitives themselves when all are finite
// (a long drawing's are not copied), the finite ones otherwise.
TEST(RenderSvg, TakesThePrimitivesAsTheyAreWhenAllAreFinite) {
    tqheadless::RecordedPrimitive line;
    line.points = {ZcGePoint3d(0, 0, 0), ZcGePoint3d(4, 2, 0)};
    tqheadless::RecordedPrimitive broken = line;
    broken.points[1].x = std::numeric_limits<double>::infinity();
    const std::vector<tqheadless::RecordedPrimitive> finite{line, line};
    std::vector<tqheadless::RecordedPrimitive> kept;
    EXPECT_EQ(&tqheadless::finitePrimitives(finite, kept), &finite);
    EXPECT_TRUE(kept.empty());
    const std::vector<tqheadless::RecordedPrimitive> mixed{line, broken, line};
    const std::vector<tqheadless::RecordedPrimitive>& drawn =
        tqheadless::finitePrimitives(mixed, kept);
    EXPECT_EQ(&drawn, &kept);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_TRUE(drawn[1].points[1].isEqualTo(ZcGePoint3d(4, 2, 0)));
    EXPECT_EQ(tqheadless::renderSvg(mixed), tqheadless::renderSvg(finite));
}

}  // namespace

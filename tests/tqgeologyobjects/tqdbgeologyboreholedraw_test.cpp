// The borehole style and how a borehole draws: its marker shapes and sizes,
// its label's values and anchors, its layers in 3D, its grip, snap,
// transformation, explosion and extents, and a picture of boreholes in plan.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholestyle.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqobjects/tqgisubentitytraits.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zedsysvars.h"

// The style's marker drawing and sizing, reached as the borehole reaches them.
struct TqGoBoreholeStyleAccess {
    // Passes h and w by reference straight through to getMarkerSize, which reads them as well as
    // writing them: a size type it does not know works from the values that came in, so callers
    // set both first. What comes back is half the marker's height and half its width.
    static bool size(const TqDbGeologyBoreholeStyle& style, double& h, double& w) {
        return style.getMarkerSize(h, w);
    }
    // The angle is in radians, counterclockwise about the point. The return value tells success,
    // not whether anything was drawn: a marker of zero size yields true with nothing in the
    // context.
    static bool draw(const TqDbGeologyBoreholeStyle& style, const ZcGePoint3d& at, double angle,
                     ZcGiWorldDraw* draw) {
        return style.drawMarker(at, angle, draw);
    }
};

namespace {

using Style = TqDbGeologyBoreholeStyle;
using Access = TqGoBoreholeStyleAccess;
using Borehole = ZcDbObjectPointer<TqDbGeologyBorehole>;
constexpr double kPi = 3.14159265358979323846;

// What a recording context captured, as host entities owned here.
struct Captured {
    // Wraps each raw pointer the context hands out in a unique_ptr, keeping the drawing order,
    // which the tests rely on when they index the results.
    explicit Captured(TqGiWorldDraw& draw) {
        ZcDbVoidPtrArray raw;
        draw.entityArray(raw);
        for (void* p : raw) entities.emplace_back(static_cast<ZcDbEntity*>(p));
    }
    // The same for the pieces explode() returns, which belong to the caller: building a Captured
    // from them is what frees them.
    explicit Captured(const ZcDbVoidPtrArray& raw) {
        for (void* p : raw) entities.emplace_back(static_cast<ZcDbEntity*>(p));
    }
    // Picks the entities of one class by the host's runtime cast, in drawing order. The pointers
    // are borrowed from entities, so they are good only while this Captured lives; a caller that
    // keeps them must keep the Captured too.
    template <class T>
    std::vector<T*> of() const {
        std::vector<T*> found;
        for (const auto& e : entities)
            if (T* t = T::cast(e.get())) found.push_back(t);
        return found;
    }
    std::vector<std::unique_ptr<ZcDbEntity>> entities;
};

// A lightweight polyline's vertices.
std::vector<ZcGePoint2d> drawVertices(const ZcDbPolyline& polyline) {
    // Only x and y are returned. A lightweight polyline keeps its height apart, as its elevation,
    // so a test that cares about z checks that itself.
    std::vector<ZcGePoint2d> points;
    for (unsigned i = 0; i < polyline.numVerts(); ++i) {
        ZcGePoint2d p;
        polyline.getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

// The tolerance of 1e-9 absorbs the rounding of sines and cosines in turned shapes; the points
// must otherwise agree on both axes.
void expectNear(const ZcGePoint2d& a, const ZcGePoint2d& b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// ---- The style

TEST(BoreholeStyle, ANewStyleHasItsComponentsAndMarker) {
    Style style;
    // ASSERT rather than EXPECT, since the checks below reach into the two components of each view
    // through pointers.
    ASSERT_EQ(style.displayStyle2dCount(), 2);
    ASSERT_EQ(style.displayStyle3dCount(), 2);
    EXPECT_EQ(style.display2dMarker()->name(), CString(L"Условный знак"));
    EXPECT_TRUE(style.display2dMarker()->visible());
    // The second component is off in plan and on in 3D, so a new style shows layers only in a 3D
    // view.
    EXPECT_EQ(style.display2dView3d()->name(), CString(L"3D отображение"));
    EXPECT_FALSE(style.display2dView3d()->visible());
    EXPECT_TRUE(style.display3dMarker()->visible());
    EXPECT_TRUE(style.display3dView3d()->visible());
    // These defaults carry numbers used further down: a cross with additional marker 2 and an
    // absolute size of 0.3 gives the three entities and the 0.15 half size that the drawing tests
    // expect.
    EXPECT_EQ(style.markerType(), TqGo::kMarkerCross);
    EXPECT_EQ(style.additionalMarkerType(), 2);
    EXPECT_EQ(style.markerRotationType(), TqGo::kMarkerRotationWorld);
    EXPECT_EQ(style.markerRotation(), 0.0);
    EXPECT_FALSE(style.useIndividualMarkerRotation());
    EXPECT_EQ(style.markerSizeType(), TqGo::kMarkerSizeAbsolute);
    EXPECT_EQ(style.markerSize(), 0.3);
    EXPECT_EQ(style.markerScale(), ZcGeScale3d(1, 1, 1));
    EXPECT_EQ(style.markerForm(), TqGo::kMarkerFormShapes);
    EXPECT_TRUE(style.markerBlock().isNull());
    EXPECT_TRUE(style.useClassColor());
    EXPECT_TRUE(style.setMarkerRotationType(TqGo::kMarkerRotationUcs));
    // Zero is a legal size and a negative one is refused. The last check shows that the refused
    // call leaves the stored 0.0 as it was.
    EXPECT_TRUE(style.setMarkerSize(0.0));
    EXPECT_FALSE(style.setMarkerSize(-1.0));
    EXPECT_EQ(style.markerSize(), 0.0);
}

TEST(BoreholeStyle, TheDefaultMarkerIsACrossOfArmsPointThreeAndACircleHalfAsWide) {
    Style style;
    TqGiWorldDraw draw;
    // The odd z of 5 shows that the height reaches both kinds of entity: the polylines as
    // elevation, the ellipse through its centre.
    const ZcGePoint3d at(10, 20, 5);
    ASSERT_TRUE(Access::draw(style, at, 0.0, &draw));
    Captured captured(draw);
    const auto arms = captured.of<ZcDbPolyline>();
    ASSERT_EQ(arms.size(), 2u);
    // The horizontal arm is drawn before the vertical one, and each runs from its positive end to
    // its negative end.
    const auto across = drawVertices(*arms[0]), up = drawVertices(*arms[1]);
    // With size 0.3 an arm reaches the whole size to each side: 10 + 0.3 = 10.3 and 10 - 0.3 =
    // 9.7, so the cross is 0.6 across.
    expectNear(across[0], ZcGePoint2d(10.3, 20));
    expectNear(across[1], ZcGePoint2d(9.7, 20));
    expectNear(up[0], ZcGePoint2d(10, 20.3));
    expectNear(up[1], ZcGePoint2d(10, 19.7));
    EXPECT_EQ(arms[0]->elevation(), 5.0);
    const auto ellipses = captured.of<ZcDbEllipse>();
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0]->center(), at);
    // The circle is an ellipse of ratio 1 whose half axis is half the size, 0.3 / 2 = 0.15.
    EXPECT_NEAR(ellipses[0]->majorAxis().length(), 0.15, 1e-12);
    EXPECT_NEAR(ellipses[0]->radiusRatio(), 1.0, 1e-12);
}

TEST(BoreholeStyle, AScaledRectangleTurnsWithTheAngle) {
    Style style;
    style.setMarkerSizeType(TqGo::kMarkerSizeScale);
    style.setMarkerScale(2, 1, 1);
    EXPECT_TRUE(style.setMarkerSize(1.0));
    // Without a base shape the rectangle is the only polyline captured, so frames[0] is certain to
    // be it.
    style.setMarkerType(TqGo::kMarkerNone);
    style.setAdditionalMarkerType(Style::kAdditionalRectangle);
    double h = 0, w = 0;
    ASSERT_TRUE(Access::size(style, h, w));
    // Halves are returned: the y scale of 1 gives a half height of 0.5 and the x scale of 2 a half
    // width of 1.0.
    EXPECT_EQ(h, 0.5);
    EXPECT_EQ(w, 1.0);
    TqGiWorldDraw draw;
    const double angle = kPi / 6;
    ASSERT_TRUE(Access::draw(style, ZcGePoint3d(0, 0, 0), angle, &draw));
    Captured captured(draw);
    const auto frames = captured.of<ZcDbPolyline>();
    ASSERT_EQ(frames.size(), 1u);
    // The frame is closed by its flag and not by a repeated first vertex, hence four vertices and
    // not five.
    EXPECT_TRUE(frames[0]->isClosed());
    const auto corners = drawVertices(*frames[0]);
    ASSERT_EQ(corners.size(), 4u);
    const double c = std::cos(angle), s = std::sin(angle);
    // Corners before turning, in the order the marker files them: lower left, upper left, upper
    // right, lower right. They are plus or minus the half width 1 and the half height 0.5.
    const double local[4][2] = {{-1, -0.5}, {-1, 0.5}, {1, 0.5}, {1, -0.5}};
    // Each corner is turned counterclockwise about the origin: x' = x cos - y sin, y' = x sin + y
    // cos. For (-1, -0.5) at 30 degrees that is about (-0.616, -0.933).
    for (int i = 0; i < 4; ++i)
        expectNear(corners[i], ZcGePoint2d(local[i][0] * c - local[i][1] * s,
                                           local[i][0] * s + local[i][1] * c));
    // Sides 2 and 1: the whole rectangle.
    EXPECT_NEAR(corners[0].distanceTo(corners[3]), 2.0, 1e-9);
    EXPECT_NEAR(corners[0].distanceTo(corners[1]), 1.0, 1e-9);
}

// These tests need an open drawing: the output scale is asked of a database and VIEWSIZE of the
// host, neither of which a style standing alone provides.
struct BoreholeStyleInDrawing : gotest::LoadedGeology {};

TEST_F(BoreholeStyleInDrawing, EachSizeTypeMeasuresTheMarkerItsWay) {
    Style style;
    EXPECT_TRUE(style.setMarkerSize(2.0));
    double h = 0, w = 0;
    style.setMarkerSizeType(TqGo::kMarkerSizeOutputScale);
    ASSERT_TRUE(Access::size(style, h, w));
    // The size is multiplied by the drawing's output scale and halved. With size 2.0 the factor is
    // 1, so the half height equals the output scale itself.
    EXPECT_DOUBLE_EQ(h, tqstOutputScale(db()) * 2.0 / 2);
    EXPECT_DOUBLE_EQ(w, h);
    style.setMarkerSizeType(TqGo::kMarkerSizeView);
    // VIEWSIZE is read from the host instead of being written here as a number, so the check holds
    // for whatever view the test drawing opens with.
    resbuf rb{};
    ASSERT_EQ(zcedGetVar(L"VIEWSIZE", &rb), RTNORM);
    ASSERT_TRUE(Access::size(style, h, w));
    // With size 2.0 the half height is VIEWSIZE / 200; a view 100 units high would give 0.5.
    EXPECT_DOUBLE_EQ(h, rb.resval.rreal * 2.0 / 400);
    // A type of no meaning keeps what came in, halved.
    style.setMarkerSizeType(static_cast<TqGo::MarkerSizeType>(9));
    // Both are set beforehand because this case computes from them: 8.0 in, 4.0 out. Left at the
    // values of the previous call, the expected number would depend on the view.
    h = w = 8.0;
    ASSERT_TRUE(Access::size(style, h, w));
    EXPECT_EQ(h, 4.0);
}

TEST(BoreholeStyle, AMarkerOfNoSizeDrawsNoShape) {
    Style style;
    EXPECT_TRUE(style.setMarkerSize(0.0));
    // An additional marker is chosen as well, so that the empty result shows zero size suppressing
    // the additional shape along with the base one.
    style.setAdditionalMarkerType(3);
    TqGiWorldDraw draw;
    EXPECT_TRUE(Access::draw(style, ZcGePoint3d(), 0.0, &draw));
    EXPECT_EQ(draw.entityCount(), 0);
    // With nothing to draw, even a null context is accepted and the call still reports success.
    EXPECT_TRUE(Access::draw(style, ZcGePoint3d(), 0.0, nullptr));
}

TEST(BoreholeStyle, OtherBaseShapes) {
    const struct {
        TqGo::MarkerType type;
        // The vertices each base shape should have at size 1.0 about the origin, in drawing order.
        // A point is a segment of no length. The line runs from the marker's point upward by half
        // the size, 0.5. The turned cross has arms of the full size, so each end lies at 1 *
        // sqrt(2) / 2, about 0.707, on both axes. The unknown type 7 has no segments.
        std::vector<std::pair<ZcGePoint2d, ZcGePoint2d>> segments;
    } cases[] = {
        {TqGo::kMarkerPoint, {{{0, 0}, {0, 0}}}},
        {TqGo::kMarkerLine, {{{0, 0}, {0, 0.5}}}},
        {TqGo::kMarkerCrossTurned,
         {{{std::sqrt(2.0) / 2, std::sqrt(2.0) / 2}, {-std::sqrt(2.0) / 2, -std::sqrt(2.0) / 2}},
          {{-std::sqrt(2.0) / 2, std::sqrt(2.0) / 2}, {std::sqrt(2.0) / 2, -std::sqrt(2.0) / 2}}}},
        {static_cast<TqGo::MarkerType>(7), {}},
    };
    for (const auto& c : cases) {
        // Names the marker type in a failure message, since the checks below are shared by every
        // case.
        SCOPED_TRACE(static_cast<int>(c.type));
        Style style;
        EXPECT_TRUE(style.setMarkerSize(1.0));
        // No additional shape, so each polyline captured belongs to the base shape being checked.
        style.setAdditionalMarkerType(0);
        style.setMarkerType(c.type);
        TqGiWorldDraw draw;
        ASSERT_TRUE(Access::draw(style, ZcGePoint3d(), 0.0, &draw));
        Captured captured(draw);
        const auto lines = captured.of<ZcDbPolyline>();
        // The counts must agree before the loop, which indexes c.segments by the number of lines
        // drawn. For type 7 both are zero: the draw succeeds and leaves nothing.
        ASSERT_EQ(lines.size(), c.segments.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto v = drawVertices(*lines[i]);
            expectNear(v[0], c.segments[i].first);
            expectNear(v[1], c.segments[i].second);
        }
    }
}

TEST(BoreholeStyle, APointFormDrawsTheHostsPointTurnedBackByTheAngle) {
    Style style;
    style.setMarkerForm(TqGo::kMarkerFormPoint);
    TqGiWorldDraw draw;
    // The angle is neither zero nor symmetrical, so a lost sign would show: 0.4 must arrive as
    // -0.4.
    ASSERT_TRUE(Access::draw(style, ZcGePoint3d(1, 2, 3), 0.4, &draw));
    Captured captured(draw);
    const auto points = captured.of<ZcDbPoint>();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0]->position(), ZcGePoint3d(1, 2, 3));
    EXPECT_NEAR(points[0]->ecsRotation(), -0.4, 1e-12);
}

TEST(BoreholeStyle, ItFilesItsElevenFieldsInVersionOne) {
    Style style;
    // Nearly every field gets a value other than its default, so one that was skipped or read out
    // of order would come back different.
    style.setMarkerType(TqGo::kMarkerLine);
    style.setAdditionalMarkerType(3);
    style.setMarkerRotationType(TqGo::kMarkerRotationUcs);
    style.setMarkerRotation(0.25);
    style.setUseIndividualMarkerRotation(true);
    style.setMarkerSizeType(TqGo::kMarkerSizeScale);
    EXPECT_TRUE(style.setMarkerSize(1.5));
    style.setMarkerScale(2, 3, 4);
    style.setMarkerForm(TqGo::kMarkerFormBlock);
    style.setUseClassColor(false);
    // Two recorders: base takes only what the parent class files, recorded takes the whole object.
    // The difference is this class's own part.
    ZcDbRecordingFiler base, recorded;
    // The qualified name bypasses the override and files the parent's fields alone.
    style.TqDbObjectStyle::dwgOutFields(&base);
    ASSERT_EQ(style.dwgOutFields(&recorded), Zcad::eOk);
    // Drops the parent's item names and the space after them. The leading Int32 left over is the
    // version; the eleven items behind it are the fields. Changing their order or width breaks
    // reading of drawings already filed, so such a change needs a new version.
    EXPECT_EQ(recorded.itemNames().substr(base.itemNames().size() + 1),
              L"Int32 Int8 Int8 Int8 Double Bool Int8 Double Scale3d Int8 HardPointerId Bool");
    ZcDbDwgFiler stream;
    style.dwgOutFields(&stream);
    // Writing leaves the filer at its end; it has to go back to the start before the same data can
    // be read.
    stream.rewind();
    Style back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.markerType(), TqGo::kMarkerLine);
    EXPECT_EQ(back.additionalMarkerType(), 3);
    EXPECT_EQ(back.markerRotationType(), TqGo::kMarkerRotationUcs);
    EXPECT_EQ(back.markerRotation(), 0.25);
    EXPECT_TRUE(back.useIndividualMarkerRotation());
    EXPECT_EQ(back.markerSizeType(), TqGo::kMarkerSizeScale);
    EXPECT_EQ(back.markerSize(), 1.5);
    EXPECT_EQ(back.markerScale(), ZcGeScale3d(2, 3, 4));
    EXPECT_EQ(back.markerForm(), TqGo::kMarkerFormBlock);
    EXPECT_FALSE(back.useClassColor());

    // Builds a stream from a later version by hand: the parent's fields as usual, then the number
    // 2 where this class files its 1. Reading must give up with 301 and not take what follows for
    // known fields.
    ZcDbDwgFiler newer;
    style.TqDbObjectStyle::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
}

TEST_F(BoreholeStyleInDrawing, CopyingTakesOnlyBoreholeStyles) {
    Style style, other;
    // The other style differs from the defaults in its size, its form and a component's
    // visibility, so the copy can be seen to take both plain fields and components.
    EXPECT_TRUE(other.setMarkerSize(0.7));
    other.setMarkerForm(TqGo::kMarkerFormPoint);
    other.display2dMarker()->setVisible(false);
    TqDbLabelStyle label;
    // The codes tell the cases apart: 15 for no source, 0 for copying onto itself, 46 for a style
    // of another class.
    EXPECT_EQ(static_cast<int>(style.copyFrom(nullptr)), 15);
    EXPECT_EQ(static_cast<int>(style.copyFrom(&style)), 0);
    EXPECT_EQ(static_cast<int>(style.copyFrom(&label)), 46);
    // Still the default: the refused copies above changed nothing.
    EXPECT_EQ(style.markerSize(), 0.3);
    EXPECT_EQ(static_cast<int>(style.copyFrom(&other)), 0);
    EXPECT_EQ(style.markerSize(), 0.7);
    EXPECT_FALSE(style.display2dMarker()->visible());
    // clone() returns a new object that the caller owns and that no database holds, so a
    // unique_ptr frees it.
    std::unique_ptr<Style> copy(static_cast<Style*>(other.clone()));
    EXPECT_EQ(copy->markerForm(), TqGo::kMarkerFormPoint);
    // Two and not four: the clone's components are not added on top of those its constructor made.
    EXPECT_EQ(copy->displayStyle2dCount(), 2);
}

// ---- Boreholes in a drawing

struct BoreholeDrawing : gotest::LoadedGeology {
    void SetUp() override {
        // The base opens the drawing, so it has to run before db() can take the style.
        gotest::LoadedGeology::SetUp();
        styleId = tqtest::addObject(db(), new Style());
    }
    void TearDown() override {
        // layout_data is static and holds a bare pointer to a borehole. It is emptied before the
        // base closes the drawing, so that no test starts with a borehole or extents left by the
        // one before.
        TqDbGeologyBorehole::layout_data = TqDbGeologyBorehole::LayoutData{};
        gotest::LoadedGeology::TearDown();
    }
    // Opens the shared style for writing, lets the caller alter it and closes it on return. The
    // closing matters: a borehole drawn next has to open the same style for itself.
    template <class Change>
    void changeStyle(Change&& change) {
        ZcDbObjectPointer<Style> style(styleId, ZcDb::kForWrite);
        change(*style.object());
    }
    ZcDbObjectId addBorehole(const ZcGePoint3d& at, TqDbGeologyBorehole* borehole = nullptr) {
        // A test that needs layers, a type or a rotation passes in its own borehole already
        // filled; otherwise a plain one is made. Either way its name, position and style are set
        // here, over any it had.
        if (!borehole) borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setName(L"С-1");
        borehole->setPosition(at);
        borehole->setStyleId(styleId);
        return tqtest::addToModelSpace(db(), borehole);
    }
    // A label style whose one text shows the value of the caption at the anchor.
    ZcDbObjectId addLabelStyle(const wchar_t* caption, unsigned anchor, bool visible = true) {
        auto* style = new TqDbLabelStyle();
        style->setName(caption);
        auto* text = new TqRsLabelEntityText(nullptr);
        // The default value is made only to obtain the format string for its caption. The caller
        // owns it and deletes it once the string has been copied into the text.
        TqStValue* value = tqstDefaultValue(1, caption);
        text->contents() = value->formatString();
        delete value;
        // Ties the text to the labelled object itself; the number then picks one of that object's
        // anchors, 10 to 13 or 15 to 18 for a borehole.
        text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
        text->anchorPoint() = anchor;
        text->height() = 0.5;
        text->attachment() = 6u;
        style->layout().append(text);
        // A hidden label style can still be assigned and opened; it is this flag that keeps the
        // label from being drawn.
        style->visibility() = visible;
        return tqtest::addObject(db(), style);
    }
    // What the borehole draws into a recording context.
    std::unique_ptr<Captured> drawn(const ZcDbObjectId& id, bool plan = true) {
        TqGiWorldDraw draw;
        // The regeneration type decides which set of components is used: the shaded one selects
        // the style's 3D components, the context's initial one those for plan.
        if (!plan) draw.setRegenType(kZcGiHideOrShadeCommand);
        // The borehole is opened for this statement only and closed at its end, so callers may
        // open it for writing straight afterwards.
        Borehole(id, ZcDb::kForRead)->worldDraw(&draw);
        return std::make_unique<Captured>(draw);
    }
    // Asks the label callback for an anchor's position. The callback knows its borehole only
    // through the static layout_data, so that must point at an open borehole first. The start
    // value (-1, -1) makes an unset result easy to see.
    ZcGePoint2d anchor(unsigned number) {
        ZcGePoint2d point(-1, -1);
        EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetLocation(number, point, nullptr), 1);
        return point;
    }
    // The one borehole style shared by every borehole a test adds, so changeStyle alters them all
    // at once.
    ZcDbObjectId styleId;
};

TEST_F(BoreholeDrawing, WithoutALabelStyleOnlyTheMarkerDraws) {
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(5, 5, 0));
    const auto captured = drawn(id);
    // Two arms and one circle make three entities. The later tests count on this number to tell
    // whether a label was drawn as well.
    EXPECT_EQ(captured->of<ZcDbPolyline>().size(), 2u);
    EXPECT_EQ(captured->of<ZcDbEllipse>().size(), 1u);
    EXPECT_EQ(captured->entities.size(), 3u);
}

TEST_F(BoreholeDrawing, AnInvisibleLabelStyleDrawsNoLabel) {
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(5, 5, 0));
    Borehole(id, ZcDb::kForWrite)->setLabelStyleId(addLabelStyle(L"Номер выработки", 12, false));
    EXPECT_EQ(drawn(id)->entities.size(), 3u);
    // A label style that does not open leaves the borehole unlabelled.
    ZcDbObjectId missing;
    // An id made from a number that belongs to no object in the drawing: not null, yet opening it
    // fails.
    missing.setFromOldId(999999);
    Borehole(id, ZcDb::kForWrite)->setLabelStyleId(missing);
    EXPECT_EQ(drawn(id)->entities.size(), 3u);
}

TEST_F(BoreholeDrawing, TheLabelShowsItsValuesAtTheMarkersAnchors) {
    auto* made = new TqDbGeologyBorehole();
    // Type 13 is the one whose caption is looked for in the recorded texts below.
    made->setBoreholeType(static_cast<TqGo::BoreholeType>(13));
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(10, 20, 0), made);
    Borehole(id, ZcDb::kForWrite)->setLabelStyleId(addLabelStyle(L"Тип выработки", 10));
    tqheadless::RecordingWorldDraw draw;
    // Held open for the rest of the test. The draw leaves this borehole's address in layout_data,
    // and the anchor calls below read it from there.
    Borehole open(id, ZcDb::kForRead);
    open->worldDraw(&draw);
    const auto labels = draw.withMarker(TqDbGeologyBorehole::gsMarkerLabel);
    ASSERT_FALSE(labels.empty());
    bool typeShown = false;
    // The caption may be one part of a longer text, so it is searched for and not compared whole.
    for (const auto& text : draw.texts()) typeShown |= text.find(L"Шурф") != std::wstring::npos;
    EXPECT_TRUE(typeShown);
    EXPECT_EQ(TqDbGeologyBorehole::layout_data.borehole, open.object());
    // The anchors lie on a box of half size 0.15 about (10, 20). Number 10 is its top left corner,
    // 11 the middle of the top, 15 the middle of the right side and 18 the bottom right corner.
    expectNear(anchor(10), ZcGePoint2d(9.85, 20.15));
    expectNear(anchor(11), ZcGePoint2d(10, 20.15));
    expectNear(anchor(15), ZcGePoint2d(10.15, 20));
    expectNear(anchor(18), ZcGePoint2d(10.15, 19.85));
    ZcGePoint2d none;
    // Number 14 would be the middle of the box and is not offered; 9 and 19 lie just outside the
    // range. Each answers 0.
    for (unsigned number : {14u, 9u, 19u})
        EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetLocation(number, none, nullptr), 0);
    ZcGeVector2d direction;
    EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, ZcGeVector2d::kXAxis);
    // Cleared while the borehole is still open, so the static pointer does not outlast it.
    TqDbGeologyBorehole::layout_data.borehole = nullptr;
}

TEST_F(BoreholeDrawing, TheHalfBoxFollowsTheTwoMarkerTypes) {
    const struct {
        TqGo::MarkerType type;
        std::uint8_t additional;
        // Half the side of the box at the default size 0.3. An additional marker gives 0.3 / 2 =
        // 0.15 whatever the base; a base shape alone gives half of that, 0.075; no shape at all
        // shrinks the box to the point.
        double half;
    } cases[] = {{TqGo::kMarkerCross, 2, 0.15},
                 {TqGo::kMarkerCross, 0, 0.075},
                 {TqGo::kMarkerNone, 0, 0.0},
                 {TqGo::kMarkerNone, 1, 0.15}};
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(3, 4, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.half);
        changeStyle([&](Style& style) {
            style.setMarkerType(c.type);
            style.setAdditionalMarkerType(c.additional);
        });
        // Drawn for its side effect: it refreshes the extents in layout_data from the style just
        // changed. The captured entities are dropped at once.
        drawn(id);
        TqDbGeologyBorehole::layout_data.borehole = nullptr;
        {
            Borehole open(id, ZcDb::kForRead);
            // The draw worked on a borehole that has since been closed, so the callbacks are
            // pointed at one that stays open for the length of this block.
            TqDbGeologyBorehole::layout_data.borehole = open.object();
            for (unsigned number : {10u, 11u, 12u, 13u, 15u, 16u, 17u, 18u}) {
                const ZcGePoint2d p = anchor(number);
                // The distances along both axes are added, so one check serves all eight anchors.
                // A side's middle is off on one axis only and gives half; a corner is off on both
                // and gives twice that. For 0.15 these are 0.15 and 0.3.
                EXPECT_NEAR(std::fabs(p.x - 3) + std::fabs(p.y - 4),
                            (number == 11 || number == 13 || number == 15 || number == 17)
                                ? c.half
                                : 2 * c.half,
                            1e-12);
            }
            TqDbGeologyBorehole::layout_data.borehole = nullptr;
        }
        ZcDbExtents extents;
        ASSERT_EQ(Borehole(id, ZcDb::kForRead)->getGeomExtents(extents), Zcad::eOk);
        // The entity's own extents come to the same half size as the label's box, so the two must
        // be changed together.
        EXPECT_NEAR(extents.maxPoint().x - 3, c.half, 1e-12);
    }
}

TEST_F(BoreholeDrawing, AHiddenMarkerAnchorsTheLabelOnItsOwnPosition) {
    const ZcDbObjectId big = addBorehole(ZcGePoint3d(100, 100, 0));
    // Fills the static extents with a box near (100, 100). If the next draw failed to replace it,
    // the second borehole's label would be anchored there.
    drawn(big);
    EXPECT_GT(TqDbGeologyBorehole::layout_data.extents.maxPoint().x, 100.0);
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(1, 2, 0));
    // With its marker hidden the second borehole has no shape to measure, and its box has to
    // shrink to its own position.
    changeStyle([](Style& style) { style.display2dMarker()->setVisible(false); });
    Borehole(id, ZcDb::kForWrite)->setLabelStyleId(addLabelStyle(L"Номер выработки", 12));
    drawn(id);
    Borehole open(id, ZcDb::kForRead);
    TqDbGeologyBorehole::layout_data.borehole = open.object();
    // Two opposite corners fall on the same point, which shows that the box has no width or
    // height.
    expectNear(anchor(12), ZcGePoint2d(1, 2));
    expectNear(anchor(16), ZcGePoint2d(1, 2));
    TqDbGeologyBorehole::layout_data.borehole = nullptr;
}

TEST_F(BoreholeDrawing, TheLabelValuesComeFromTheBorehole) {
    auto* made = new TqDbGeologyBorehole();
    made->setDescription(L"опорная");
    // A layer without an element still counts towards the depth, which is therefore 3.5.
    made->elementAppend(ZcDbObjectId(), 3.5);
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(1, 2, 150), made);
    // Opened for writing because aquifers are added further down while the callbacks keep reading
    // the same object.
    Borehole open(id, ZcDb::kForWrite);
    TqDbGeologyBorehole::layout_data.borehole = nullptr;
    COleVariant value;
    // Without a current borehole the callback answers 0, even for a caption it knows.
    EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetValue(L"Глубина", value, nullptr), 0);
    TqDbGeologyBorehole::layout_data.borehole = open.object();
    // Reads a value as a double. Expecting 1 first matters, since an unanswered call would leave
    // the variant without a number.
    auto number = [&](const wchar_t* caption) {
        COleVariant v;
        EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetValue(caption, v, nullptr), 1);
        return v.dblVal;
    };
    auto text = [&](const wchar_t* caption) {
        COleVariant v;
        EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetValue(caption, v, nullptr), 1);
        // The string is copied into a CString because the variant frees its own when it goes out
        // of scope.
        return CString(v.bstrVal);
    };
    // The absolute mark is the z of the position, 150.
    EXPECT_EQ(number(L"Абсолютная отметка"), 150.0);
    EXPECT_EQ(number(L"Глубина"), 3.5);
    EXPECT_EQ(text(L"Номер выработки"), CString(L"С-1"));
    EXPECT_EQ(text(L"Описание"), CString(L"опорная"));
    EXPECT_EQ(text(L"Тип выработки"), CString(L"Неизвестно"));
    EXPECT_EQ(text(L"Дата начала бурения"), open->startDateString());
    // Without an aquifer the level is still answered, as -1e20, a number far outside real heights.
    // Code that uses the value has to expect it.
    EXPECT_EQ(number(L"Уровень грунтовых вод"), -1e20);
    open->aquiferAppend(ZcDbObjectId(), 4.0);
    open->aquiferAppend(ZcDbObjectId(), 2.5);
    // With 4.0 added before 2.5 the value is 4.0; the later, smaller entry does not replace it.
    EXPECT_EQ(number(L"Уровень грунтовых вод"), 4.0);
    // Captions are compared with regard to case, so the same word with a small first letter is not
    // found.
    EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetValue(L"глубина", value, nullptr), 0);
    TqDbGeologyBorehole::layout_data.borehole = nullptr;
}

TEST_F(BoreholeDrawing, ConnectingALabelStyleOffersEightValuesAndEightAnchors) {
    TqDbLabelStyle style;
    TqDbGeologyBorehole::connectToLabelStyleBorehole(&style);
    const TqStFeatureData& data = style.featureData();
    ASSERT_EQ(data.valueCount(), 8);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Абсолютная отметка"));
    EXPECT_EQ(data.valueAt(7)->name(), CString(L"Уровень грунтовых вод"));
    ASSERT_EQ(data.locationCount(), 8);
    // The eight numbers are not consecutive: index 3 is 13 and index 4 is 15, because 14 is left
    // out. An index must not be turned into a number by adding 10.
    EXPECT_EQ(data.locationNumber(3), 13u);
    EXPECT_EQ(data.locationNumber(4), 15u);
    TqDbGeologyBorehole::disconnectFromLabelStyle(&style);
    // Disconnecting empties the list again, so a style can later be connected to another kind of
    // object without keeping these values.
    EXPECT_EQ(style.featureData().valueCount(), 0);
}

TEST_F(BoreholeDrawing, InThreeDTheLayersStandAsCylindersInTheirElementsColours) {
    ZcCmColor red, blue;
    red.setColorIndex(1);
    blue.setColorIndex(5);
    auto* elementStyle = new TqDbGeologyElementStyle();
    // Makes the element style take its 3D colour from the element, which is how red and blue reach
    // the cylinders.
    elementStyle->setColor3d(TqDbGeologyElementStyle::kColorElement);
    const ZcDbObjectId elementStyleId = tqtest::addObject(db(), elementStyle);
    ZcDbObjectIdArray elements;
    for (const ZcCmColor* colour : {&red, &blue}) {
        auto* element = new TqDbGeologyElement();
        element->setColor(*colour);
        element->setStyleId(elementStyleId);
        elements.append(tqtest::addToModelSpace(db(), element));
    }
    auto* made = new TqDbGeologyBorehole();
    made->elementAppend(elements[0], 2.0);
    made->elementAppend(elements[1], 3.0);
    // The third layer has no element, so there is no style or colour to look up; it must still be
    // drawn, in colour 7.
    made->elementAppend(ZcDbObjectId(), 1.0);
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(7, 8, 100), made);
    const auto captured = drawn(id, false);
    const auto circles = captured->of<ZcDbCircle>();
    // One circle for the marker and one for each of the three layers.
    ASSERT_EQ(circles.size(), 4u);
    // The marker's circle at the ground first.
    EXPECT_EQ(circles[0]->center(), ZcGePoint3d(7, 8, 100));
    EXPECT_NEAR(circles[0]->radius(), 0.15, 1e-12);
    // The layers go down from the ground at 100, each starting where the last one ended: 100 - 2 =
    // 98, 98 - 3 = 95, 95 - 1 = 94. A cylinder is a circle at the layer's bottom whose thickness
    // reaches back up to its top.
    const double bottoms[3] = {98.0, 95.0, 94.0}, powers[3] = {2.0, 3.0, 1.0};
    const int colours[3] = {1, 5, 7};
    for (int i = 0; i < 3; ++i) {
        // Shifted by one, past the marker's circle.
        const ZcDbCircle* layer = circles[i + 1];
        EXPECT_EQ(layer->center(), ZcGePoint3d(7, 8, bottoms[i]));
        EXPECT_EQ(layer->thickness(), powers[i]);
        EXPECT_NEAR(layer->radius(), 0.15, 1e-12);
        EXPECT_EQ(layer->color().colorIndex(), colours[i]);
    }
    // Drawn twice into one context, the second marker lies flat again and
    // the context keeps no layer's thickness.
    {
        TqGiWorldDraw twice;
        twice.setRegenType(kZcGiHideOrShadeCommand);
        Borehole open(id, ZcDb::kForRead);
        open->worldDraw(&twice);
        open->worldDraw(&twice);
        Captured both(twice);
        const auto all = both.of<ZcDbCircle>();
        ASSERT_EQ(all.size(), 8u);
        // Circles 0 to 3 come from the first draw, so number 4 is the second marker. Thickness is
        // a trait of the context and stays set for whatever is drawn next; were it not put back
        // after the layers, this marker would become a cylinder too.
        EXPECT_EQ(all[4]->thickness(), 0.0);
        EXPECT_EQ(twice.traits().thickness(), 0.0);
    }
    // Without its 3D component only the marker's circle is left.
    changeStyle([](Style& style) { style.display3dView3d()->setVisible(false); });
    EXPECT_EQ(drawn(id, false)->of<ZcDbCircle>().size(), 1u);
}

TEST_F(BoreholeDrawing, ABoreholeWhoseStyleDoesNotOpenDrawsNothing) {
    const ZcDbObjectId id = addBorehole(ZcGePoint3d());
    ZcDbObjectId missing;
    missing.setFromOldId(999999);
    Borehole(id, ZcDb::kForWrite)->setStyleId(missing);
    TqGiWorldDraw draw;
    // Here false means that the style could not be opened, unlike a marker of no size, which
    // counts as a successful draw.
    EXPECT_FALSE(Borehole(id, ZcDb::kForRead)->worldDraw(&draw));
    EXPECT_EQ(draw.entityCount(), 0);
    ZcDbExtents extents;
    // The extents fail with code 1 for the same reason, as there is no style to give a size.
    EXPECT_EQ(static_cast<int>(Borehole(id, ZcDb::kForRead)->getGeomExtents(extents)), 1);
}

TEST_F(BoreholeDrawing, TheGripMovesThePositionWithTheGround) {
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(1, 1, 10));
    Borehole open(id, ZcDb::kForWrite);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(open->getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_EQ(grips.length(), 1);
    EXPECT_EQ(grips[0]->gripPoint(), ZcGePoint3d(1, 1, 10));
    ZcDbVoidPtrArray data;
    // The grip's own data is handed back to say which grip moves, as the host does when a user
    // drags it.
    data.append(grips[0]->appData());
    ASSERT_EQ(open->moveGripPointsAt(data, ZcGeVector3d(1, 2, 3), 0), Zcad::eOk);
    // The offset is applied on all three axes, so the ground height moves along with the plan
    // position: 10 + 3 = 13.
    EXPECT_EQ(open->position(), ZcGePoint3d(2, 3, 13));
    // The grip data was made for the caller, who has to delete it.
    for (ZcDbGripData* grip : grips) delete grip;
}

TEST_F(BoreholeDrawing, TheInsertionSnapIsOnTheMarkerOnly) {
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(4, 5, 6));
    Borehole open(id, ZcDb::kForRead);
    ZcGePoint3dArray points;
    ZcDbIntArray geomIds;
    ASSERT_EQ(open->getOsnapPoints(ZcDb::kOsModeIns, 0, ZcGePoint3d(), ZcGePoint3d(),
                                   ZcGeMatrix3d(), points, geomIds),
              Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0], ZcGePoint3d(4, 5, 6));
    // Emptied so that the last check can show that neither of the next two calls added a point.
    points.setLogicalLength(0);
    // A snap mode the borehole does not serve is no error: it answers eOk and adds nothing. Asking
    // on the label, below, is answered with 1.
    EXPECT_EQ(open->getOsnapPoints(ZcDb::kOsModeEnd, 0, ZcGePoint3d(), ZcGePoint3d(),
                                   ZcGeMatrix3d(), points, geomIds),
              Zcad::eOk);
    EXPECT_EQ(static_cast<int>(open->getOsnapPoints(
                  ZcDb::kOsModeIns, static_cast<ZcGsMarker>(TqDbGeologyBorehole::gsMarkerLabel),
                  ZcGePoint3d(), ZcGePoint3d(), ZcGeMatrix3d(), points, geomIds)),
              1);
    EXPECT_TRUE(points.isEmpty());
}

TEST_F(BoreholeDrawing, ATransformedCopyMovesThePositionAndKeepsTheRotation) {
    auto* made = new TqDbGeologyBorehole();
    made->setIndividualMarkerRotation(0.3);
    made->elementAppend(ZcDbObjectId(), 2.0);
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(1, 0, 5), made);
    Borehole open(id, ZcDb::kForRead);
    ZcDbEntity* copy = nullptr;
    // A quarter turn about the world origin takes (1, 0) to (0, 1) and leaves z alone.
    const ZcGeMatrix3d turn = ZcGeMatrix3d::rotation(kPi / 2, ZcGeVector3d::kZAxis, ZcGePoint3d());
    ASSERT_EQ(open->getTransformedCopy(turn, copy), Zcad::eOk);
    // The copy belongs to the caller and is in no database. It is taken over before the cast, so a
    // failed check further on still frees it.
    std::unique_ptr<ZcDbEntity> owned(copy);
    auto* moved = TqDbGeologyBorehole::cast(copy);
    ASSERT_TRUE(moved);
    EXPECT_TRUE(moved->position().isEqualTo(ZcGePoint3d(0, 1, 5)));
    // The turn is not added to the marker's own rotation: it stays 0.3 and does not become 0.3 +
    // pi / 2.
    EXPECT_EQ(moved->individualMarkerRotation(), 0.3);
    EXPECT_EQ(moved->depth(), 2.0);
    // The source is open for reading only and keeps its place; the transformation touches the copy
    // alone.
    EXPECT_EQ(open->position(), ZcGePoint3d(1, 0, 5));
}

TEST_F(BoreholeDrawing, ExplodingGivesWhatItDraws) {
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(2, 2, 0));
    Borehole(id, ZcDb::kForWrite)->setLabelStyleId(addLabelStyle(L"Номер выработки", 12));
    // Counted before the explosion, so the two results are compared for the same borehole, style
    // and label.
    const std::size_t drawnCount = drawn(id)->entities.size();
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(Borehole(id, ZcDb::kForRead)->explode(parts), Zcad::eOk);
    Captured exploded(parts);
    EXPECT_EQ(exploded.entities.size(), drawnCount);
    // More than the marker's three entities, so the equal counts above include the label.
    EXPECT_GT(drawnCount, 3u);
    EXPECT_EQ(exploded.of<ZcDbEllipse>().size(), 1u);
}

// The copy an explosion draws is gone afterwards: the label callbacks then
// answer nothing rather than read it.
TEST_F(BoreholeDrawing, AfterAnExplosionTheLabelCallbacksAnswerNothing) {
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(2, 2, 0));
    Borehole(id, ZcDb::kForWrite)->setLabelStyleId(addLabelStyle(L"Номер выработки", 12));
    ZcDbVoidPtrArray parts;
    ASSERT_EQ(Borehole(id, ZcDb::kForRead)->explode(parts), Zcad::eOk);
    // Takes over the pieces, so they are freed at the end of the test.
    Captured exploded(parts);
    // The marker's three parts and the label.
    EXPECT_GT(exploded.entities.size(), 3u);
    COleVariant value;
    // The caption and the anchor number are both valid ones, so the 0 can only come from there
    // being no current borehole.
    EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetValue(L"Номер выработки", value, nullptr), 0);
    ZcGePoint2d point;
    EXPECT_EQ(TqDbGeologyBorehole::layout_FeatureGetLocation(12, point, nullptr), 0);
}

TEST_F(BoreholeDrawing, ABlockMarkerDrawsAtItsSizeWhileItsExtentsTakeTheScale) {
    auto* record = new ZcDbBlockTableRecord();
    record->setName(L"Знак");
    ZcDbBlockTable* table = nullptr;
    ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId block;
    ASSERT_EQ(table->add(block, record), Zcad::eOk);
    // Adding the record gave it an id and left it open, so the table can be closed here while the
    // record is still being filled.
    table->close();
    auto* side = new ZcDbLine(ZcGePoint3d(-1, -1, 0), ZcGePoint3d(1, 1, 0));
    record->appendZcDbEntity(side);
    // An entity appended to a block stays open until closed; both it and the record must be closed
    // before a draw can open them.
    side->close();
    record->close();
    changeStyle([&](Style& style) {
        ZcDbObjectId stranger;
        stranger.setFromOldId(999999);
        // A block id that cannot be opened is refused, so a style does not end up pointing at
        // nothing.
        EXPECT_FALSE(style.setMarkerBlock(stranger));
        EXPECT_TRUE(style.setMarkerBlock(block));
        style.setMarkerForm(TqGo::kMarkerFormBlock);
        style.setMarkerScale(3, 3, 3);
    });
    const ZcDbObjectId id = addBorehole(ZcGePoint3d(10, 10, 0));
    const auto captured = drawn(id);
    const auto lines = captured->of<ZcDbLine>();
    ASSERT_EQ(lines.size(), 1u);
    // The line from (-1, -1) to (1, 1) is only moved to the insertion point: 10 - 1 = 9 and 10 + 1
    // = 11, with the scale of 3 left out.
    EXPECT_TRUE(lines[0]->startPoint().isEqualTo(ZcGePoint3d(9, 9, 0)));
    EXPECT_TRUE(lines[0]->endPoint().isEqualTo(ZcGePoint3d(11, 11, 0)));
    ZcDbExtents extents;
    ASSERT_EQ(Borehole(id, ZcDb::kForRead)->getGeomExtents(extents), Zcad::eOk);
    // The extents do apply the scale: 10 - 3 = 7 and 10 + 3 = 13.
    EXPECT_TRUE(extents.minPoint().isEqualTo(ZcGePoint3d(7, 7, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(ZcGePoint3d(13, 13, 0)));
}

TEST_F(BoreholeDrawing, TheUcsRotationTurnsIntoAWorldAngle) {
    changeStyle([](Style& style) {
        style.setMarkerRotation(kPi / 2);
        // The single line has a direction, unlike the cross, so its end point shows which way the
        // marker was turned. At size 2.0 it is 1 long and points up when not turned.
        style.setMarkerType(TqGo::kMarkerLine);
        style.setAdditionalMarkerType(0);
        EXPECT_TRUE(style.setMarkerSize(2.0));
    });
    const ZcDbObjectId id = addBorehole(ZcGePoint3d());
    // Both types give the same result here; a drawing whose UCS is turned against the world would
    // set them apart.
    for (TqGo::MarkerRotationType type : {TqGo::kMarkerRotationWorld, TqGo::kMarkerRotationUcs}) {
        changeStyle([&](Style& style) { style.setMarkerRotationType(type); });
        // The capture owns the lines: it is kept while they are looked at.
        const auto captured = drawn(id);
        const auto lines = captured->of<ZcDbPolyline>();
        ASSERT_EQ(lines.size(), 1u);
        // The line turned a quarter goes from the point to the left.
        expectNear(drawVertices(*lines[0])[1], ZcGePoint2d(-1, 0));
    }
    changeStyle([](Style& style) {
        style.setMarkerRotationType(static_cast<TqGo::MarkerRotationType>(5));
    });
    // An unknown rotation type ignores the style's quarter turn, so the line points straight up.
    // The Captured made by drawn() lives to the end of the whole statement, which is why its line
    // may be read in this one expression.
    expectNear(drawVertices(*drawn(id)->of<ZcDbPolyline>()[0])[1], ZcGePoint2d(0, 1));
    // The borehole's own rotation when the style asks for it.
    changeStyle([](Style& style) { style.setUseIndividualMarkerRotation(true); });
    Borehole(id, ZcDb::kForWrite)->setIndividualMarkerRotation(kPi);
    // Half a turn points the line down. The rotation type is still the unknown 5, so the
    // borehole's own rotation is used whatever the type, and the style's quarter turn is not added
    // to it.
    expectNear(drawVertices(*drawn(id)->of<ZcDbPolyline>()[0])[1], ZcGePoint2d(0, -1));
}

// ---- A picture of boreholes in plan

std::filesystem::path drawPicture(const char* name) {
    // Pictures go below the directory the test is run from. The folder is made when needed, and
    // one that is already there is no error.
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

TEST_F(BoreholeDrawing, APictureShowsBoreholesWithMarkersAndLabels) {
    // One label style serves all three boreholes; each label still shows its own name, because the
    // value is asked of the borehole being drawn.
    const ZcDbObjectId label = addLabelStyle(L"Номер выработки", 12);
    const struct {
        const wchar_t* name;
        ZcGePoint3d at;
    } boreholes[] = {{L"С-1", {0, 0, 0}}, {L"С-2", {6, 2, 0}}, {L"С-3", {12, -1, 0}}};
    for (const auto& b : boreholes) {
        const ZcDbObjectId id = addBorehole(b.at);
        // Closed at the end of each pass, so all three are free to be opened when the model space
        // is recorded.
        Borehole open(id, ZcDb::kForWrite);
        // Replaces the name that addBorehole gives to every borehole.
        open->setName(b.name);
        open->setLabelStyleId(label);
    }
    const std::vector<tqheadless::RecordedPrimitive> recorded = tqheadless::recordModelSpace(db());
    int texts = 0;
    for (const auto& p : recorded) texts += p.kind == tqheadless::RecordedPrimitive::Kind::kText;
    // One text for each borehole.
    EXPECT_EQ(texts, 3);
    ASSERT_TRUE(
        tqheadless::writeSvg(drawPicture("boreholes_plan.svg"), tqheadless::renderSvg(recorded)));
    std::string error;
    const std::string png = tqheadless::renderPng(recorded, 800, error);
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode keeps the bytes as they are; text mode on Windows would put a carriage return
    // before each newline byte and spoil the PNG.
    std::ofstream(drawPicture("boreholes_plan.png"), std::ios::binary) << png;
    tqheadless::PngPixels pixels;
    // Decoding the result again shows that it is a readable PNG of the width asked for, which a
    // check for mere content would not.
    ASSERT_TRUE(tqheadless::decodePng(png, pixels, error)) << error;
    EXPECT_EQ(pixels.width, 800);
}

}  // namespace

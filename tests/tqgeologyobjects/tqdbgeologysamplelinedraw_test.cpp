// The geological sample line's style (its components, stroke and filing),
// and what the line draws, how it names its views and splits its name, its
// curve operations, and a picture of a line with its label.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysamplelinestyle.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

// A style of the older layout: six components in each set, or version 1.
struct OldSampleLineStyle : TqDbGeologySampleLineStyle {
    // The base constructor has already made the four current components in each set, so these two
    // land at indexes 4 and 5. Filing such a style writes six, as older drawings hold, while the
    // first four keep their places.
    OldSampleLineStyle() {
        for (auto* list : {&m_arrDisplayStyles2d, &m_arrDisplayStyles3d}) {
            list->append(new TqRsDisplayStyle(L"Проекция выработки", this, true, false));
            list->append(new TqRsDisplayStyle(L"Линия проекции", this, true, false));
        }
    }
    // The object style's part, then version 1 with two doubles.
    void writeVersionOne(ZcDbDwgFiler* filer, double stroke, double unused) const {
        // The qualified call goes past the style's own filing, which would write the current
        // version and a single stroke.
        TqDbObjectStyle::dwgOutFields(filer);
        filer->writeUInt32(1);
        filer->writeDouble(stroke);
        filer->writeDouble(unused);
    }
};

namespace {

using Line = TqDbGeologySampleLine;
using Style = TqDbGeologySampleLineStyle;
using Kind = tqheadless::RecordedPrimitive::Kind;

// Each component drawn in its own colour, to tell the parts apart.
constexpr std::int16_t kSegmentColor = 1, kStrokeColor = 2, kVertexColor = 3, kArrowColor = 4;

// The recorder reports colours by index, so the colours are set by index too and can be compared
// directly.
ZcCmColor indexColor(std::int16_t index) {
    ZcCmColor color;
    color.setColorIndex(index);
    return color;
}

TEST(SampleLineStyle, ANewStyleShowsSegmentsAndTicksOfTenUnits) {
    Style style;
    // The rows stand in the order of the component indexes, and the 2d and 3d sets must agree on
    // both caption and visibility.
    const struct {
        const wchar_t* caption;
        bool visible;
    } expected[] = {
        {L"Сегмент", true}, {L"Штрих", true}, {L"Вершина", false}, {L"Стрелка направления", false}};
    ASSERT_EQ(style.displayStyle2dCount(), 4);
    ASSERT_EQ(style.displayStyle3dCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), CString(expected[i].caption)) << i;
        EXPECT_EQ(style.displayStyle3dAt(i)->name(), CString(expected[i].caption)) << i;
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), expected[i].visible) << i;
        EXPECT_EQ(style.displayStyle3dAt(i)->visible(), expected[i].visible) << i;
    }
    EXPECT_EQ(style.stroke(), 10.0);
    // The current four components include none for borehole projections, so both queries answer
    // null.
    EXPECT_EQ(style.displayBoreholeProjection(nullptr), nullptr);
    EXPECT_EQ(style.displayBoreholeProjectionLine(nullptr), nullptr);
}

TEST(SampleLineStyle, FilesItsStrokeAndCopiesIt) {
    Style style;
    // Both values differ from a new style's, which has stroke 10 and a hidden vertex component, so
    // a field left out of the filing would show.
    style.setStroke(4.5);
    style.displayStyle2dAt(Style::kVertex)->setVisible(true);
    ZcDbDwgFiler stream;
    ASSERT_EQ(style.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    Style back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.stroke(), 4.5);
    EXPECT_TRUE(back.displayStyle2dAt(Style::kVertex)->visible());
    // The clone belongs to the caller and comes back as a base pointer, hence the cast and the
    // owning pointer.
    std::unique_ptr<Style> copy(static_cast<Style*>(style.clone()));
    EXPECT_EQ(copy->stroke(), 4.5);
    EXPECT_EQ(back.copyFrom(nullptr), Zcad::eNullObjectPointer);
}

TEST(SampleLineStyle, AnOlderStyleKeepsFourComponentsAndTheFirstOfTwoDoubles) {
    OldSampleLineStyle old;
    // The first and the last of the four current components are marked, one in each set, to show
    // that reading keeps them at their indexes and drops what lies beyond.
    old.displayStyle2dAt(Style::kSegment)->setColor(indexColor(5));
    old.displayStyle3dAt(Style::kArrow)->setColor(indexColor(6));
    old.setStroke(3.0);
    // Six components, version 2.
    {
        ZcDbDwgFiler stream;
        old.dwgOutFields(&stream);
        stream.rewind();
        Style back;
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
        ASSERT_EQ(back.displayStyle2dCount(), 4);
        ASSERT_EQ(back.displayStyle3dCount(), 4);
        EXPECT_EQ(back.displayStyle2dAt(Style::kSegment)->color().colorIndex(), 5);
        EXPECT_EQ(back.displayStyle3dAt(Style::kArrow)->color().colorIndex(), 6);
        EXPECT_EQ(back.displayStyle3dAt(Style::kArrow)->name(), CString(L"Стрелка направления"));
        EXPECT_EQ(back.stroke(), 3.0);
    }
    // Version 1: both doubles are read, the first is the stroke.
    {
        ZcDbDwgFiler stream;
        old.writeVersionOne(&stream, 7.0, 99.0);
        // A marker value after the style: reading it next proves that exactly two doubles were
        // taken. Had the second been left in the stream, 99 would come back and every later field
        // would be shifted.
        stream.writeDouble(-1.0);
        stream.rewind();
        Style back;
        ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
        EXPECT_EQ(back.stroke(), 7.0);
        double next = 0.0;
        stream.readDouble(&next);
        EXPECT_EQ(next, -1.0);
    }
    // A newer version is refused.
    {
        ZcDbDwgFiler stream;
        Style newer;
        // Only the object style's part is written, so the version that follows is the first thing
        // the sample line style itself reads.
        static_cast<const TqDbObjectStyle&>(newer).TqDbObjectStyle::dwgOutFields(&stream);
        stream.writeUInt32(3);
        stream.rewind();
        Style back;
        // A stroke unlike the default of 10 shows that a refused read neither changes the value
        // nor resets it.
        back.setStroke(2.0);
        EXPECT_EQ(static_cast<int>(back.dwgInFields(&stream)), 301);
        EXPECT_EQ(back.stroke(), 2.0);
    }
}

// ---- Lines in a drawing

struct SampleLineDrawing : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        styleId = tqtest::addObject(db(), new Style());
        // Listed in component order and given to both sets, so the colours tell the parts apart
        // whichever set the drawing uses.
        const std::int16_t colors[] = {kSegmentColor, kStrokeColor, kVertexColor, kArrowColor};
        changeStyle([&](Style& style) {
            for (int i = 0; i < 4; ++i) {
                style.displayStyle2dAt(i)->setColor(indexColor(colors[i]));
                style.displayStyle3dAt(i)->setColor(indexColor(colors[i]));
            }
        });
    }
    // The style is open for write only while the change runs and is closed on return, so a drawing
    // made afterwards can open it and sees the new values.
    template <class Change>
    void changeStyle(Change&& change) {
        ZcDbObjectPointer<Style> style(styleId, ZcDb::kForWrite);
        change(*style.object());
    }
    // Vertices and arrows are hidden in a new style, so tests of those parts call this first.
    void showAll() {
        changeStyle([](Style& style) {
            for (int i = 0; i < 4; ++i) {
                style.displayStyle2dAt(i)->setVisible(true);
                style.displayStyle3dAt(i)->setVisible(true);
            }
        });
    }
    ZcDbObjectId addBorehole(const ZcGePoint2d& at) {
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setGeologySiteId(siteId);
        borehole->setPosition(ZcGePoint3d(at.x, at.y, 100));
        return tqtest::addToModelSpace(db(), borehole);
    }
    // A line of the style through boreholes at the points.
    ZcDbObjectId addLine(std::initializer_list<ZcGePoint2d> points, const wchar_t* name = L"Л-1") {
        ZcDbObjectIdArray boreholes;
        for (const ZcGePoint2d& at : points) boreholes.append(addBorehole(at));
        auto* made = new Line();
        made->setDatabaseDefaults(db());
        made->setStyleId(styleId);
        made->setName(name);
        // The line is added before its data are made, because the data are built with the line's
        // id.
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        const ZcDbObjectId dataId =
            tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, id));
        {
            // The data are closed at the end of this block, before the line is updated from them.
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
            data->updateReferences();
            data->boreholeAppend(boreholes);
        }
        ZcDbObjectPointer<Line> line(id, ZcDb::kForWrite);
        // The link to the data must stand before updateLine, since a line without data that open
        // ends up empty.
        line->setGeologyExtendedDataId(dataId);
        line->updateLine();
        return id;
    }
    // A label style whose one text shows the value of the caption at the anchor.
    ZcDbObjectId addLabelStyle(const wchar_t* caption, unsigned anchor) {
        auto* style = new TqDbLabelStyle();
        style->setName(caption);
        auto* text = new TqRsLabelEntityText(nullptr);
        // The value is needed only for its format string, which becomes the text's contents, and
        // is deleted here; the text itself is handed on to the layout.
        TqStValue* value = tqstDefaultValue(1, caption);
        text->contents() = value->formatString();
        delete value;
        // The text hangs on the labelled object itself, so the anchor number is one of the line's
        // own anchors, such as kAnchorEnd.
        text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
        text->anchorPoint() = anchor;
        text->height() = 2.0;
        text->attachment() = 8u;
        style->layout().append(text);
        style->visibility() = true;
        return tqtest::addObject(db(), style);
    }
    std::unique_ptr<tqheadless::RecordingWorldDraw> drawn(const ZcDbObjectId& id) {
        auto draw = std::make_unique<tqheadless::RecordingWorldDraw>();
        // The recorder gets its database before anything is drawn. The pointer in the next
        // statement is a temporary that lasts until the call returns, so the line stays open for
        // the whole drawing.
        draw->recordingContext().setDatabase(db());
        draw->drawEntity(ZcDbObjectPointer<Line>(id, ZcDb::kForRead).object());
        return draw;
    }
    // Works only while each component has a colour of its own, as SetUp arranges; a label drawn in
    // one of those colours would be counted as well.
    static std::vector<tqheadless::RecordedPrimitive> ofColor(
        const tqheadless::RecordingWorldDraw& draw, std::int16_t color) {
        std::vector<tqheadless::RecordedPrimitive> out;
        for (const auto& p : draw.primitives())
            if (p.traits.colorIndex == color) out.push_back(p);
        return out;
    }
    ZcDbObjectId siteId, styleId;
};

TEST_F(SampleLineDrawing, AOneVertexLineIsNotValidAndDrawsNothing) {
    // One borehole gives at most one vertex. The queries must still answer, with the origin, the x
    // axis and length 0, rather than index into a line that has no segment.
    const ZcDbObjectId id = addLine({{5, 5}});
    {
        ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
        EXPECT_FALSE(line->isValid());
        EXPECT_EQ(line->startPoint(), ZcGePoint2d(0, 0));
        EXPECT_EQ(line->middlePoint(), ZcGePoint2d(0, 0));
        EXPECT_EQ(line->endPoint(), ZcGePoint2d(0, 0));
        EXPECT_EQ(line->middleDirection(), ZcGeVector2d::kXAxis);
        EXPECT_EQ(line->length(), 0.0);
    }
    EXPECT_TRUE(drawn(id)->primitives().empty());
}

TEST_F(SampleLineDrawing, ANewStyleDrawsTheSegmentsAndTenUnitTicksAcrossTheEnds) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}});
    const auto draw = drawn(id);
    const auto segments = ofColor(*draw, kSegmentColor);
    // The segments come as one polyline through all three vertices, not as a primitive for each
    // segment.
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].points.size(), 3u);
    EXPECT_TRUE(ofColor(*draw, kVertexColor).empty());
    EXPECT_TRUE(ofColor(*draw, kArrowColor).empty());
    const auto ticks = ofColor(*draw, kStrokeColor);
    ASSERT_EQ(ticks.size(), 2u);
    // Each tick reaches 10 to either side of its end vertex, square to the
    // end segment.
    const struct {
        ZcGePoint3d vertex;
        ZcGeVector3d along;
    } ends[] = {{{0, 0, 0}, {1, 0, 0}}, {{10, 30, 0}, {0, 1, 0}}};
    // The first tick spans (0, -10) and (0, 10), the second (0, 30) and (20, 30). The order of the
    // two ends is left open, so only distances and the right angle are checked.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(ticks[i].points.size(), 2u);
        const ZcGePoint3d& a = ticks[i].points[0];
        const ZcGePoint3d& b = ticks[i].points[1];
        EXPECT_NEAR(a.distanceTo(ends[i].vertex), 10.0, 1e-9) << i;
        EXPECT_NEAR(b.distanceTo(ends[i].vertex), 10.0, 1e-9) << i;
        EXPECT_NEAR((b - a).dotProduct(ends[i].along), 0.0, 1e-9) << i;
        // Two ends at distance 10 could still coincide on one side; a length of 20 puts them on
        // opposite sides.
        EXPECT_NEAR(a.distanceTo(b), 20.0, 1e-9) << i;
    }
    // Stroke 0: no ticks, though the component is visible.
    changeStyle([](Style& style) { style.setStroke(0.0); });
    // The line is drawn anew for each check, so the changed stroke takes effect without updating
    // the line.
    EXPECT_TRUE(ofColor(*drawn(id), kStrokeColor).empty());
    EXPECT_EQ(ofColor(*drawn(id), kSegmentColor).size(), 1u);
}

TEST_F(SampleLineDrawing, AThreeVertexLineDrawsOneCrossAndTwoArrows) {
    showAll();
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}});
    const auto draw = drawn(id);
    // The cross's strokes all meet at the middle vertex.
    const auto cross = ofColor(*draw, kVertexColor);
    ASSERT_FALSE(cross.empty());
    for (const auto& p : cross) {
        ASSERT_EQ(p.points.size(), 2u);
        const ZcGePoint3d mid(0.5 * (p.points[0].x + p.points[1].x),
                              0.5 * (p.points[0].y + p.points[1].y), 0.0);
        EXPECT_NEAR(mid.distanceTo(ZcGePoint3d(10, 0, 0)), 0.0, 1e-9);
    }
    // As many arrow primitives beside the first segment as beside the second.
    int first = 0, second = 0;
    const auto arrows = ofColor(*draw, kArrowColor);
    for (const auto& p : arrows) {
        // A primitive belongs to a segment when all its points lie strictly between the segment's
        // ends and less than 1 unit to the side. One stray point rules it out.
        bool onFirst = true, onSecond = true;
        for (const ZcGePoint3d& q : p.points) {
            onFirst = onFirst && std::fabs(q.y) < 1.0 && q.x > 0 && q.x < 10;
            onSecond = onSecond && std::fabs(q.x - 10) < 1.0 && q.y > 0 && q.y < 30;
        }
        first += onFirst;
        second += onSecond;
    }
    // The number of primitives in an arrow is left open; what counts is that there are some and
    // that both segments have equally many.
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, second);
    // An arrow primitive that fitted neither segment would leave this sum short.
    EXPECT_EQ(first + second, static_cast<int>(arrows.size()));

    ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
    // The middle vertex, not the point at half the length (10, 10).
    EXPECT_EQ(line->middlePoint(), ZcGePoint2d(10, 0));
    EXPECT_EQ(line->startPoint(), ZcGePoint2d(0, 0));
    EXPECT_EQ(line->endPoint(), ZcGePoint2d(10, 30));
    EXPECT_NEAR(line->length(), 40.0, 1e-9);
    EXPECT_NEAR(line->endDirection().angleTo(ZcGeVector2d::kYAxis), 0.0, 1e-9);
    // Four vertices: the middle of the middle segment.
    const ZcDbObjectId four = addLine({{0, 0}, {10, 0}, {10, 30}, {40, 30}});
    // With an even number of vertices there is no middle one. The middle segment runs from (10, 0)
    // to (10, 30), which gives (10, 15).
    EXPECT_EQ(ZcDbObjectPointer<Line>(four, ZcDb::kForRead)->middlePoint(), ZcGePoint2d(10, 15));
}

TEST_F(SampleLineDrawing, TheLabelShowsTheNameAtItsAnchorWithTheLowestMarker) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}}, L"ИГ-12-3");
    ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)
        ->setLabelStyleId(addLabelStyle(L"Первая часть названия", Line::kAnchorEnd));
    const auto draw = drawn(id);
    const auto texts = draw->ofKind(Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    // The caption chosen for the label stands for the part of the name before the first hyphen, so
    // ИГ-12-3 is shown as ИГ.
    EXPECT_EQ(texts[0].shown, L"ИГ");
    EXPECT_EQ(texts[0].marker, INT_MIN);
    // Not drawing, the features answer nothing.
    ZcGePoint2d point(-1, -1);
    // The call is static and names no line, so it depends on a drawing in progress; outside one it
    // returns 0.
    EXPECT_EQ(Line::layout_FeatureGetLocation(Line::kAnchorStart, point, nullptr), 0);
    // A label style that does not open leaves the line unlabelled.
    ZcDbObjectId missing;
    // An id that is not null but leads to no object in the drawing, which is a different case from
    // having no label style set.
    missing.setFromOldId(999999);
    ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)->setLabelStyleId(missing);
    const auto unlabelled = drawn(id);
    EXPECT_TRUE(unlabelled->ofKind(Kind::kText).empty());
    // The failed label must not take the rest of the drawing with it: the segments are still
    // there.
    EXPECT_EQ(ofColor(*unlabelled, kSegmentColor).size(), 1u);
}

TEST_F(SampleLineDrawing, ViewNamesCountOnIgnoringCase) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}});
    // The second name is already a numbered form of the first, so the search for a free name has
    // to go past it.
    for (const wchar_t* name : {L"Разрез", L"Разрез (1)"}) {
        auto* view = new TqDbGeologySectionView();
        view->setName(name);
        ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)
            ->viewAppend(tqtest::addToModelSpace(db(), view));
    }
    ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
    EXPECT_TRUE(line->viewIsNameExist(L"РАЗРЕЗ (1)"));
    // Joiners and selectors that show nothing where they stand are no part
    // of a name.
    EXPECT_TRUE(line->viewIsNameExist(L"Разрез (1\uFE0F)"));
    EXPECT_TRUE(line->viewIsNameExist(L"Раз\u200Cрез"));
    // The bare name is taken despite its case, (1) is taken too, and (2) is free. The spelling
    // asked for is kept, and a name nobody uses comes back unchanged.
    EXPECT_EQ(line->viewNextName(L"разрез"), CString(L"разрез (2)"));
    EXPECT_EQ(line->viewNextName(L"Другой"), CString(L"Другой"));
}

TEST_F(SampleLineDrawing, NamesSplitAtTheFirstHyphen) {
    // Only the first hyphen splits, so later ones stay in the second part. A leading hyphen still
    // counts as a split, with an empty first part.
    const struct {
        const wchar_t* name;
        bool split;
        const wchar_t *first, *second;
    } cases[] = {{L"ИГ-12-3", true, L"ИГ", L"12-3"},
                 {L"-5", true, L"", L"5"},
                 {L"ИГ12", false, L"(a)", L"(b)"}};
    for (const auto& c : cases) {
        const ZcDbObjectId id = addLine({{0, 0}, {10, 0}}, c.name);
        // The strings are filled beforehand to show that a name without a hyphen leaves both of
        // them untouched.
        CString first = L"(a)", second = L"(b)";
        EXPECT_EQ(ZcDbObjectPointer<Line>(id, ZcDb::kForRead)->splitName(first, second), c.split);
        EXPECT_EQ(first, CString(c.first)) << c.name;
        EXPECT_EQ(second, CString(c.second)) << c.name;
    }
}

TEST_F(SampleLineDrawing, CurveQueriesAnswerAsThePolylineThroughTheVertices) {
    const ZcDbObjectId id = addLine({{0, 0}, {10, 0}, {10, 30}});
    ZcDbObjectPointer<Line> line(id, ZcDb::kForRead);
    double param = -1, dist = -1, end = -1;
    ASSERT_EQ(line->getParamAtPoint(ZcGePoint3d(10, 0, 0), param), Zcad::eOk);
    // Parameters count vertices from 0: the corner is 1 and the end of the two segments is 2.
    // Distances are true lengths, 10 + 30 = 40 at the end.
    EXPECT_NEAR(param, 1.0, 1e-9);
    ASSERT_EQ(line->getDistAtPoint(ZcGePoint3d(10, 30, 0), dist), Zcad::eOk);
    EXPECT_NEAR(dist, 40.0, 1e-9);
    ASSERT_EQ(line->getEndParam(end), Zcad::eOk);
    EXPECT_NEAR(end, 2.0, 1e-9);
    ZcGePoint3d closest, at;
    ASSERT_EQ(line->getClosestPointTo(ZcGePoint3d(12, 15, 0), closest), Zcad::eOk);
    EXPECT_NEAR(closest.distanceTo(ZcGePoint3d(10, 15, 0)), 0.0, 1e-9);
    // Distance 25 uses up the first segment's 10 and goes 15 up the second, to (10, 15).
    ASSERT_EQ(line->getPointAtDist(25.0, at), Zcad::eOk);
    EXPECT_NEAR(at.distanceTo(ZcGePoint3d(10, 15, 0)), 0.0, 1e-9);
    EXPECT_FALSE(line->isClosed());
    CLSID cls{};
    ASSERT_EQ(line->subGetClassID(&cls), Zcad::eOk);
    EXPECT_EQ(cls.Data1, 0x111B93C6u);
    EXPECT_EQ(line->objectTypeName(), CString(L"Линия разреза"));
}

TEST_F(SampleLineDrawing, APictureShowsALineWithItsLabel) {
    showAll();
    const ZcDbObjectId id = addLine({{0, 0}, {40, 10}, {70, -20}}, L"ИГ-1");
    // With three vertices the middle anchor is the inner vertex, (40, 10).
    ZcDbObjectPointer<Line>(id, ZcDb::kForWrite)
        ->setLabelStyleId(addLabelStyle(L"Название линии разреза", Line::kAnchorMiddle));
    const auto draw = drawn(id);
    ASSERT_EQ(draw->ofKind(Kind::kText).size(), 1u);
    // The picture goes below the working directory for someone to look at. The test checks only
    // that one text was drawn and the file could be written, not how it looks.
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(tqheadless::writeSvg(dir / "geology_sample_line.svg",
                                     tqheadless::renderSvg(draw->primitives())));
}

}  // namespace

// Borehole column views: the conversions between the borehole's elevations
// and the drawing, the columns' boxes and set editing, the drawing of the
// title and the column frames, the snaps, intersections, grip and erasing
// that follow the recorded segments, the filing of view, set, column and
// styles, and a picture of a view.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyboreholeview.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnset.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyle.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewcolumnstyleelement.h"
#include "tqgeologyobjects/tqdbgeologyboreholeviewstyle.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqgeologyobjects/tqrsgeologyboreholeviewcolumn.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using View = TqDbGeologyBoreholeView;
using Column = TqRsGeologyBoreholeViewColumn;
using ColumnStyle = TqDbGeologyBoreholeViewColumnStyle;
using ViewStyle = TqDbGeologyBoreholeViewStyle;
using Kind = tqheadless::RecordedPrimitive::Kind;
// Returned by the elevation conversions and by boreholeDepth when there is no answer: no borehole,
// a zero scale, or a level outside the borehole. The tests compare it with EXPECT_EQ, so the view
// must return exactly this number and not a result computed from it.
constexpr double kNoValue = -1e20;
// The borehole of the fixture: mouth at 150, three layers, 9.5 deep.
constexpr double kMouth = 150.0;
// The sum of the layer thicknesses that SetUp appends, 2.5 + 4.0 + 3.0, and it must change
// together with them. At the usual vertical scale of 5 a column strip is 9.5 * 5 = 47.5 high in
// the drawing.
constexpr double kDepth = 9.5;

// Gives a path in a "pictures" folder under the working directory of the test run. The folder is
// created when absent and left alone when present; the file itself is left to the caller to write.
std::filesystem::path viewPicture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// The formatted field of a text value of the name, as a title content holds it.
CString field(int kind, const wchar_t* name) {
    // The value made here belongs to this function and is released on return; only its formatted
    // string goes out. If no value is made, the field is an empty string and the surrounding title
    // text stays as it is.
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    return value ? value->formatString() : CString();
}

// Takes the polylines whether they carry a marker or not, so column frames and the unmarked title
// border come back together. Tests that index the result also check the order in which the lines
// were drawn.
std::vector<tqheadless::RecordedPrimitive> lines(const tqheadless::RecordingWorldDraw& draw) {
    return draw.ofKind(Kind::kPolyline);
}

// Gives each test a fresh drawing with one borehole in model space and one view style. A test
// builds columns with column(), hands them to addView(), then draws with drawn() or opens the view
// by its id. The helpers return ids instead of open pointers, so each step opens the object in the
// mode it needs and closes it again.
struct ViewDrawing : gotest::LoadedGeology {
    // The base set-up has to run first, since the steps below already put objects into db().
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        auto* borehole = new TqDbGeologyBorehole();
        borehole->setDatabaseDefaults(db());
        borehole->setName(L"С-7");
        borehole->setPosition(ZcGePoint3d(0, 0, kMouth));
        // The layers have a null element id: only their thicknesses matter here. They reach down
        // from the mouth at 150 to 147.5, 143.5 and 140.5.
        for (double power : {2.5, 4.0, 3.0}) borehole->elementAppend(ZcDbObjectId(), power);
        boreholeId = tqtest::addToModelSpace(db(), borehole);
        viewStyleId = tqtest::addObject(db(), new ViewStyle());
    }
    void TearDown() override {
        // The layout data is static and so shared by all column styles. Resetting it keeps what
        // one test leaves there from reaching the next.
        ColumnStyle::layout_data = ColumnStyle::LayoutData{};
        gotest::LoadedGeology::TearDown();
    }
    // Sets the width and the title content only, so the title box keeps the style's default height
    // of 30. The expected tops of 80 in the tests rest on that: a strip starting at y 50 plus 30.
    ZcDbObjectId columnStyle(double width, const wchar_t* content = L"Заголовок") {
        auto* style = new TqDbGeologyBoreholeViewColumnStyleElement();
        style->setWidth(width);
        style->setTitleTextContent(content);
        return tqtest::addObject(db(), style);
    }
    // Each call files a new style of its own. The returned column is a bare pointer that nothing
    // owns yet, so the caller must pass it on to a view's set.
    Column* column(double width, double gap, Column::ColumnType type = Column::kElement) {
        auto* made = new Column(type);
        made->setStyle(columnStyle(width));
        made->setGap(gap);
        return made;
    }
    // A view of the fixture's borehole at the point, with the columns.
    ZcDbObjectId addView(const ZcGePoint3d& at, std::initializer_list<Column*> columns,
                         double scale = 5.0) {
        auto* view = new View();
        view->setDatabaseDefaults(db());
        EXPECT_EQ(view->setPosition(at), Zcad::eOk);
        view->setBoreholeId(boreholeId);
        EXPECT_EQ(view->setScaleVertical(scale), Zcad::eOk);
        view->setStyleId(viewStyleId);
        // From here on the set holds the column, and the order of the list is the order of the
        // columns from left to right.
        for (Column* c : columns) view->columnSet().append(c);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), view);
        // Links the view to its borehole, which then counts it in viewCount. It is called once the
        // view is in the drawing and has an id. The temporary pointer closes the view at the end
        // of the statement, so a test can open it again at once.
        ZcDbObjectPointer<View>(id, ZcDb::kForWrite)->updateReferences();
        return id;
    }
    // Draws the view into a recorder and returns what was drawn. Drawing also has a lasting effect
    // on the view: it records the column segments that snaps, intersections and filing use later.
    // The view is closed again on return, so the caller may open it for writing.
    std::unique_ptr<tqheadless::RecordingWorldDraw> drawn(const ZcDbObjectId& id,
                                                          bool dragging = false) {
        auto draw = std::make_unique<tqheadless::RecordingWorldDraw>();
        // Must be set before drawEntity, because the view draws only a plain box while it is
        // dragged.
        draw->setDragging(dragging);
        ZcDbObjectPointer<View> view(id, ZcDb::kForRead);
        draw->drawEntity(view.object());
        return draw;
    }
    ZcDbObjectId boreholeId, viewStyleId;
};

// The record classes answer by the registered classes: the module loaded.
struct ColumnSet : gotest::LoadedGeology {};
struct BoreholeView : gotest::LoadedGeology {};

// ---- Conversions

TEST_F(ViewDrawing, ElevationsTurnIntoDrawingYDownFromThePosition) {
    const ZcDbObjectId id = addView(ZcGePoint3d(10, 200, 0), {});
    ZcDbObjectPointer<View> view(id, ZcDb::kForWrite);
    // The mouth lies at the position's y, and depth is multiplied by the scale: y = 200 - (150 -
    // elevation) * 5. An elevation of 148 therefore gives 200 - 2 * 5 = 190, and the bottom at
    // 140.5 gives 152.5.
    EXPECT_DOUBLE_EQ(view->transElevationToAcad(kMouth), 200.0);
    EXPECT_DOUBLE_EQ(view->transElevationToAcad(kMouth - kDepth), 200.0 - kDepth * 5.0);
    EXPECT_DOUBLE_EQ(view->transElevationToAcad(kMouth - 2.0), 190.0);
    // An elevation may pass the mouth by a rounding error but no more: 1e-9 above has no value,
    // while 1e-11 above still converts. That second result lies about 5e-11 over 200, hence the
    // comparison with a tolerance.
    EXPECT_EQ(view->transElevationToAcad(kMouth + 1e-9), kNoValue);
    EXPECT_NEAR(view->transElevationToAcad(kMouth + 1e-11), 200.0, 1e-9);
    EXPECT_EQ(view->transElevationToAcad(kMouth - kDepth - 1e-9), kNoValue);

    EXPECT_DOUBLE_EQ(view->transAcadToElevation(200.0), kMouth);
    EXPECT_DOUBLE_EQ(view->transAcadToElevation(190.0), kMouth - 2.0);
    // The way back is stricter at the top: a y only 1e-12 above the position, or 2e-13 in
    // elevation, is already outside. The lower limit checked next is the borehole's bottom at 200
    // - 47.5 = 152.5.
    EXPECT_EQ(view->transAcadToElevation(200.0 + 1e-12), kNoValue);
    EXPECT_EQ(view->transAcadToElevation(200.0 - kDepth * 5.0 - 1e-6), kNoValue);
    EXPECT_DOUBLE_EQ(view->boreholeDepth(), kDepth);
}

TEST_F(ViewDrawing, WithoutBoreholeOrWithScaleZeroThereIsNoValue) {
    const ZcDbObjectId id = addView(ZcGePoint3d(0, 0, 0), {});
    ZcDbObjectPointer<View> view(id, ZcDb::kForWrite);
    // The setter accepts zero, so the conversions have to guard against it themselves; the way
    // back would otherwise divide by it.
    EXPECT_EQ(view->setScaleVertical(0.0), Zcad::eOk);
    EXPECT_EQ(view->scaleVertical(), 0.0);
    EXPECT_EQ(view->transElevationToAcad(kMouth), kNoValue);
    EXPECT_EQ(view->transAcadToElevation(-1.0), kNoValue);
    // With the scale usable again only the missing borehole can explain the results below. At
    // scale 5 a y of -1 lies inside the borehole and would give 150 - 1 / 5 = 149.8.
    EXPECT_EQ(view->setScaleVertical(5.0), Zcad::eOk);
    view->setBoreholeId(ZcDbObjectId());
    EXPECT_EQ(view->transElevationToAcad(kMouth), kNoValue);
    EXPECT_EQ(view->transAcadToElevation(-1.0), kNoValue);
    EXPECT_EQ(view->boreholeDepth(), kNoValue);
}

// ---- Columns and their boxes

TEST_F(ViewDrawing, ColumnsStandSideBySideByTheirGapsAndWidths) {
    // The right edges add up the gaps and widths: 100 + 2 + 10 = 112, then 112 + 2 + 20 = 134, or
    // 112 + 5 + 20 = 137 with the wider second gap. In that second row the box starts at 115 and
    // not at 112, so it is 22 wide in both rows.
    const struct {
        double gap1, gap2, left2, right2;
    } cases[] = {{2, 2, 112, 134}, {2, 5, 115, 137}};
    for (const auto& c : cases) {
        const ZcDbObjectId id =
            addView(ZcGePoint3d(100, 50, 0), {column(10, c.gap1), column(20, c.gap2)});
        ZcDbObjectPointer<View> view(id, ZcDb::kForRead);
        const ZcGeBoundBlock2d first = view->columnSet().at(0)->acadBound();
        const ZcGeBoundBlock2d second = view->columnSet().at(1)->acadBound();
        EXPECT_DOUBLE_EQ(first.minPoint().x, 100.0);
        EXPECT_DOUBLE_EQ(first.maxPoint().x, 112.0);
        EXPECT_DOUBLE_EQ(second.minPoint().x, c.left2);
        EXPECT_DOUBLE_EQ(second.maxPoint().x, c.right2);
        // The height of a strip comes from the borehole and the view's scale, not from the column,
        // so both boxes reach from y 50 down to 50 - 47.5 = 2.5.
        for (const ZcGeBoundBlock2d& box : {first, second}) {
            EXPECT_DOUBLE_EQ(box.maxPoint().y, 50.0);
            EXPECT_DOUBLE_EQ(box.minPoint().y, 50.0 - kDepth * 5.0);
        }
        const Column* right = view->columnSet().at(1);
        EXPECT_DOUBLE_EQ(right->top(), 50.0);
        EXPECT_DOUBLE_EQ(right->bottom(), 50.0 - kDepth * 5.0);
        // The title box of the style (30 high) stands above the strip.
        EXPECT_DOUBLE_EQ(right->acadBoundFull().maxPoint().y, 80.0);
        EXPECT_DOUBLE_EQ(right->width(), 20.0);
    }
}

TEST_F(ViewDrawing, AColumnWithoutStyleOrBoreholeHasNoWidthAndACollapsedBox) {
    const ZcDbObjectId id = addView(ZcGePoint3d(100, 50, 0), {new Column(Column::kElement)});
    ZcDbObjectPointer<View> view(id, ZcDb::kForWrite);
    const Column* first = view->columnSet().at(0);
    // Without a style there is neither a width nor a title box, so the full box ends at the
    // strip's top of 50 instead of 80.
    EXPECT_EQ(first->width(), 0.0);
    EXPECT_DOUBLE_EQ(first->acadBoundFull().maxPoint().y, 50.0);
    // Without a borehole the strip has no depth. The box then falls back to the origin and not to
    // the view's position at (100, 50), so a caller cannot take it for a place in the drawing.
    view->setBoreholeId(ZcDbObjectId());
    EXPECT_EQ(first->acadBound().minPoint(), ZcGePoint2d(0, 0));
    EXPECT_EQ(first->acadBound().maxPoint(), ZcGePoint2d(0, 0));
}

TEST_F(ColumnSet, AppendLinksAndMovesMakeNewRecordsInTheNewOrder) {
    TqDbGeologyBoreholeViewColumnSet set;
    Column* p = new Column(Column::kElement);
    Column* q = new Column(Column::kProbe);
    Column* r = new Column(Column::kAquifer);
    p->setDescription(L"P");
    // append returns the index the column was given, counted from zero.
    EXPECT_EQ(set.append(p), 0);
    EXPECT_EQ(set.append(q), 1);
    EXPECT_EQ(set.append(r), 2);
    EXPECT_EQ(p->nextColumn(), q);
    EXPECT_EQ(q->prevColumn(), p);
    // Without an owner the set is every column's owner, and no view's.
    EXPECT_EQ(p->ownerDbObject(), &set);
    EXPECT_EQ(p->ownerColumnSet(), &set);
    EXPECT_EQ(p->ownerBoreholeView(), nullptr);

    // A move past either end is refused and reports false: index 0 has nothing to its left, and
    // index 2 is the last of three.
    EXPECT_FALSE(set.moveColumnLeft(0));
    EXPECT_FALSE(set.moveColumnRight(2));
    // The move puts a new record in place of p, so p must not be used after this line. The moved
    // column is read back from the set at index 1.
    EXPECT_TRUE(set.moveColumnRight(0));
    ASSERT_EQ(set.count(), 3);
    Column* moved = set.at(1);
    EXPECT_EQ(set.at(0), q);
    EXPECT_EQ(set.at(2), r);
    // The new record has to carry the old one's content over, here the description and the type.
    EXPECT_EQ(moved->description(), CString(L"P"));
    EXPECT_EQ(moved->type(), Column::kElement);
    // The neighbours q and r keep their records, yet their links must now point at the new one. A
    // link left on the old record would lead to a column that is no longer in the set.
    EXPECT_EQ(q->prevColumn(), nullptr);
    EXPECT_EQ(q->nextColumn(), moved);
    EXPECT_EQ(moved->prevColumn(), q);
    EXPECT_EQ(moved->nextColumn(), r);
    EXPECT_EQ(r->prevColumn(), moved);
    EXPECT_EQ(set.first(), q);
    EXPECT_EQ(set.last(), r);
}

TEST_F(ColumnSet, RemovingAndInsertingKeepTheLinksAndRefuseIndexesOutside) {
    TqDbGeologyBoreholeViewColumnSet set;
    Column* p = new Column(Column::kElement);
    Column* q = new Column(Column::kElement);
    set.append(p);
    set.append(q);
    // An index outside the set, past the end or negative, is ignored without any report; only the
    // unchanged count shows it.
    set.removeAt(5);
    set.removeAt(-1);
    EXPECT_EQ(set.count(), 2);
    set.removeAt(0);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.first(), q);
    // Removing the first column must also clear its neighbour's back link, or q would still point
    // at the removed record.
    EXPECT_EQ(q->prevColumn(), nullptr);

    // A refused insert leaves the column with the caller, so this one is held by a unique_ptr. The
    // columns inserted below are accepted and pass to the set, which is why they are bare
    // pointers.
    auto outside = std::make_unique<Column>(Column::kGraph);
    EXPECT_FALSE(set.insertAt(3, outside.get()));
    EXPECT_EQ(set.at(3), nullptr);
    Column* front = new Column(Column::kConsistency);
    ASSERT_TRUE(set.insertAt(0, front));
    Column* back = new Column(Column::kGraph);
    // The set holds front and q at this point, so index 2 equals the count. Inserting there is
    // allowed and puts the column at the end.
    ASSERT_TRUE(set.insertAt(2, back));
    Column* middle = new Column(Column::kProbe);
    ASSERT_TRUE(set.insertAt(1, middle));
    const Column* expected[] = {front, middle, q, back};
    // Walks the set once and compares both links of every column with its neighbours in the
    // expected order. The outer ends must be null.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(set.at(i), expected[i]);
        EXPECT_EQ(set.at(i)->prevColumn(), i > 0 ? expected[i - 1] : nullptr);
        EXPECT_EQ(set.at(i)->nextColumn(), i < 3 ? expected[i + 1] : nullptr);
    }
}

TEST_F(ColumnSet, EachTypeHasItsText) {
    const struct {
        // Held as a plain integer so that 5, a number without a text of its own, can be cast to
        // the type as well. It gives an empty text.
        int type;
        const wchar_t* text;
    } cases[] = {{0, L"ИГЭ"},
                 {1, L"Консистенция"},
                 {2, L"Пробы"},
                 {3, L"Водоносный горизонт"},
                 {4, L"Графики зондирования"},
                 {5, L""}};
    for (const auto& c : cases)
        EXPECT_EQ(Column(static_cast<Column::ColumnType>(c.type)).typeString(), CString(c.text))
            << c.type;
}

TEST_F(ViewDrawing, TheDefaultColumnTakesTheStandardElementColumnStyle) {
    TqDbGeologyBoreholeViewColumnSet set;
    set.append(new Column(Column::kProbe));
    // The default column goes behind the columns already there; the probe column stays first.
    set.createDefault();
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set.last()->type(), Column::kElement);
    EXPECT_EQ(set.last()->gap(), 5.0);
    // The standard element column style of the new drawing.
    EXPECT_EQ(set.last()->style(),
              app()->styleManager()->styleStandard(TqGo::kBoreholeViewColumnElement, db()));
    EXPECT_FALSE(set.last()->style().isNull());

    const ZcDbObjectId standard = columnStyle(12);
    const ZcDbObjectId root =
        app()->styleManager()->styleRoot(TqGo::kBoreholeViewColumnElement, db());
    ASSERT_FALSE(root.isNull());
    // Files another style under the standard name in the style tree. The next createDefault picks
    // it up, so the standard style is looked up again at each call and not remembered from the
    // first.
    ZcDbObjectPointer<TqDbTreeNode>(root, ZcDb::kForWrite)->setAt(L"Стандартный", standard, true);
    set.createDefault();
    ASSERT_EQ(set.count(), 3);
    EXPECT_EQ(set.last()->style(), standard);
    EXPECT_EQ(set.at(1)->nextColumn(), set.last());
}

// ---- Drawing

TEST_F(ViewDrawing, AViewWithoutColumnsDrawsOnlyItsTitleAndIsItsPosition) {
    const ZcDbObjectId id = addView(ZcGePoint3d(3, 4, 0), {});
    const auto draw = drawn(id);
    ASSERT_EQ(draw->texts().size(), 1u);
    EXPECT_EQ(draw->texts()[0], L"Инженерно-геологический разрез скважины");
    // The title's border only.
    EXPECT_EQ(lines(*draw).size(), 4u);
    ZcDbObjectPointer<View> view(id, ZcDb::kForRead);
    ZcDbExtents extents;
    // The title is drawn, but it does not count towards the extents. With no columns they shrink
    // to the position itself, a box of zero size at (3, 4).
    ASSERT_EQ(view->getGeomExtents(extents), Zcad::eOk);
    EXPECT_EQ(extents.minPoint(), ZcGePoint3d(3, 4, 0));
    EXPECT_EQ(extents.maxPoint(), ZcGePoint3d(3, 4, 0));
    ZcGePoint3dArray snaps;
    ZcDbIntArray geomIds;
    // Without columns there is no recorded segment for marker 1. Even the insertion snap is
    // refused then, although it would need only the position.
    for (ZcDb::OsnapMode mode : {ZcDb::kOsModeEnd, ZcDb::kOsModeIns, ZcDb::kOsModeNear})
        EXPECT_EQ(view->getOsnapPoints(mode, 1, ZcGePoint3d(), ZcGePoint3d(), ZcGeMatrix3d(), snaps,
                                       geomIds),
                  Zcad::eNotImplementedYet);
    EXPECT_TRUE(snaps.isEmpty());
}

TEST_F(ViewDrawing, EveryColumnDrawsItsFrameAndTitleAsEightSelectableSegments) {
    const ZcDbObjectId id = addView(ZcGePoint3d(100, 50, 0), {column(10, 2), column(20, 2)});
    const auto draw = drawn(id);
    ZcDbObjectPointer<View> view(id, ZcDb::kForRead);
    // Each column adds eight segments, four for the strip and four for the title box, so two
    // columns give 16. The starts and ends are parallel arrays: index k in both describes one
    // segment. They are filled by the drawing above, so the view has to be drawn before they are
    // read.
    ASSERT_EQ(view->segmentStarts().length(), 16);
    ASSERT_EQ(view->segmentEnds().length(), 16);
    // Segment k is drawn with marker k + 1 between the recorded points.
    for (int k = 0; k < 16; ++k) {
        // The title text after the last border keeps that border's marker.
        std::vector<tqheadless::RecordedPrimitive> marked;
        // Markers count from 1 and the arrays from 0, so marker 1 belongs to segment 0. Both kinds
        // of primitive can carry the same marker, and only the lines are kept here.
        for (const auto& p : draw->withMarker(k + 1))
            if (p.kind == Kind::kPolyline) marked.push_back(p);
        ASSERT_EQ(marked.size(), 1u) << k;
        ASSERT_EQ(marked[0].points.size(), 2u);
        EXPECT_EQ(marked[0].points[0].x, view->segmentStarts()[k].x);
        EXPECT_EQ(marked[0].points[1].y, view->segmentEnds()[k].y);
    }
    // The second column's strip: up its left side from the bottom, then along the top.
    EXPECT_EQ(view->segmentStarts()[8], ZcGePoint2d(112, 50 - kDepth * 5));
    EXPECT_EQ(view->segmentEnds()[8], ZcGePoint2d(112, 50));
    EXPECT_EQ(view->segmentEnds()[9], ZcGePoint2d(134, 50));
    // Its title box 30 high above the strip.
    EXPECT_EQ(view->segmentEnds()[12], ZcGePoint2d(112, 80));
    // The view's title and the two column titles.
    EXPECT_EQ(draw->texts().size(), 3u);
    ZcDbExtents extents;
    view->getGeomExtents(extents);
    // The extents join the strips and the column title boxes, from y 2.5 up to 50 + 30 = 80. The
    // view's own title stands above that and is left out.
    EXPECT_EQ(extents.minPoint(), ZcGePoint3d(100, 50 - kDepth * 5, 0));
    EXPECT_EQ(extents.maxPoint(), ZcGePoint3d(134, 80, 0));
}

TEST_F(ViewDrawing, HiddenOrUnknownColumnsDrawTheirFramesAndStylelessOnesNothing) {
    Column* hidden = column(10, 2);
    hidden->setVisibility(false);
    Column* unknown = column(10, 2, static_cast<Column::ColumnType>(5));
    const ZcDbObjectId id =
        addView(ZcGePoint3d(0, 0, 0), {hidden, new Column(Column::kElement), unknown});
    const auto draw = drawn(id);
    ZcDbObjectPointer<View> view(id, ZcDb::kForRead);
    // Two of the three columns draw, eight segments each. The styleless one between them adds
    // nothing and does not stop the one after it. The three texts are the view's title and two
    // column titles.
    EXPECT_EQ(view->segmentStarts().length(), 16);
    EXPECT_EQ(draw->texts().size(), 3u);
}

TEST_F(ViewDrawing, AColumnTitleShowsItsValueFields) {
    // The content holds two formatted fields with plain text between them. Drawing replaces the
    // fields by the column's type text and its style's name and keeps the " / ".
    const CString content = field(1, L"Тип колонки") + L" / " + field(1, L"Стиль колонки");
    auto* style = new TqDbGeologyBoreholeViewColumnStyleElement();
    style->setName(L"Слои");
    style->setTitleTextContent(content);
    auto* made = new Column(Column::kElement);
    made->setStyle(tqtest::addObject(db(), style));
    const ZcDbObjectId id = addView(ZcGePoint3d(0, 0, 0), {made});
    const auto draw = drawn(id);
    const auto texts = draw->texts();
    // The recorder also holds the view's own title, so the column title is searched for among the
    // texts instead of being expected at a fixed index.
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"ИГЭ / Слои"), texts.end());
}

TEST_F(ViewDrawing, DraggingDrawsTheFourSidesOfTheExtentsOnly) {
    const ZcDbObjectId id = addView(ZcGePoint3d(100, 50, 0), {column(10, 2), column(20, 2)});
    const auto draw = drawn(id, true);
    const auto drawnLines = lines(*draw);
    // Counting all primitives as well as the lines shows that no text is drawn while dragging.
    ASSERT_EQ(draw->primitives().size(), 4u);
    ASSERT_EQ(drawnLines.size(), 4u);
    const double bottom = 50 - kDepth * 5;
    // The sides are compared in drawing order and direction: left side up, top to the right, right
    // side down. The bottom runs from left to right again, so the four lines do not form one
    // continuous loop.
    const ZcGePoint3d expected[4][2] = {{{100, bottom, 0}, {100, 80, 0}},
                                        {{100, 80, 0}, {134, 80, 0}},
                                        {{134, 80, 0}, {134, bottom, 0}},
                                        {{100, bottom, 0}, {134, bottom, 0}}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(drawnLines[i].points[0], expected[i][0]) << i;
        EXPECT_EQ(drawnLines[i].points[1], expected[i][1]) << i;
    }
}

TEST_F(ViewDrawing, AViewWhoseStyleDoesNotOpenDrawsNothing) {
    const ZcDbObjectId id = addView(ZcGePoint3d(0, 0, 0), {column(10, 2)});
    // The column still has a style of its own, but without the view's style nothing is drawn, the
    // column frames included. The temporary pointer closes the view before drawn() opens it.
    ZcDbObjectPointer<View>(id, ZcDb::kForWrite)->setStyleId(ZcDbObjectId());
    EXPECT_TRUE(drawn(id)->primitives().empty());
}

TEST_F(ViewDrawing, AnchorsArePointsOfTheExtents) {
    const ZcDbObjectId id = addView(ZcGePoint3d(100, 50, 0), {column(10, 2), column(20, 2)});
    ZcDbObjectPointer<View> view(id, ZcDb::kForRead);
    // The extents run from (100, 2.5) to (134, 80), so the middle is (2.5 + 80) / 2 = 41.25 in
    // height and (100 + 134) / 2 = 117 across.
    const double bottom = 50 - kDepth * 5, middle = (bottom + 80) / 2;
    // The numbers go in threes, left, centre and right: 0 to 2 along the bottom, 3 to 5 along the
    // top, 6 to 8 at half height, and 9 to 11 along the bottom once more. A number past these
    // gives the origin.
    const struct {
        int type;
        ZcGePoint2d at;
    } cases[] = {{0, {100, bottom}}, {1, {117, bottom}}, {2, {134, bottom}},  {3, {100, 80}},
                 {4, {117, 80}},     {5, {134, 80}},     {6, {100, middle}},  {7, {117, middle}},
                 {8, {134, middle}}, {9, {100, bottom}}, {10, {117, bottom}}, {11, {134, bottom}},
                 {12, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(view->acadLocationPoint(static_cast<TqSt::AnchorLocationType>(c.type)), c.at)
            << c.type;
}

// ---- The view style's title

TEST_F(ViewDrawing, TheDefaultTitleStandsBottomCentredFiveAboveTheTopInsideItsBorder) {
    const ZcDbObjectId id = addView(ZcGePoint3d(100, 50, 0), {column(10, 2), column(20, 2)});
    const auto draw = drawn(id);
    const auto texts = draw->ofKind(Kind::kText);
    ASSERT_FALSE(texts.empty());
    // The same text as the title, built here: bottom centre at (117, 85).
    ZcDbMText text;
    // The size of the text box depends on how the text is measured, so the test lets an equal text
    // compute its box instead of writing numbers down. The place is the top centre of the extents,
    // (117, 80), raised by the default offset of 5.
    text.setTextHeight(2.0);
    text.setLocation(ZcGePoint3d(117, 85, 0));
    text.setAttachment(ZcDbMText::kBottomCenter);
    text.setContents(L"Инженерно-геологический разрез скважины");
    ZcDbExtents box;
    ASSERT_EQ(text.getGeomExtents(box), Zcad::eOk);
    EXPECT_NEAR((box.minPoint().x + box.maxPoint().x) / 2, 117.0, 1e-9);
    EXPECT_EQ(texts[0].height, 2.0);
    // The border: the four unmarked lines around the text, 1.75 out.
    std::vector<tqheadless::RecordedPrimitive> border;
    // The column frames reach y 80 but do not pass it, so a line with an end above 80 belongs to
    // the title's border.
    for (const auto& p : lines(*draw))
        if (p.points.front().y > 80.0 || p.points.back().y > 80.0) border.push_back(p);
    ASSERT_EQ(border.size(), 4u);
    const double x0 = box.minPoint().x - 1.75, y0 = box.minPoint().y - 1.75;
    const double x1 = box.maxPoint().x + 1.75, y1 = box.maxPoint().y + 1.75;
    // The border is drawn as a closed loop from the lower left corner: up the left side, along the
    // top, down the right side and back along the bottom.
    EXPECT_EQ(border[0].points[0], ZcGePoint3d(x0, y0, 0));
    EXPECT_EQ(border[0].points[1], ZcGePoint3d(x0, y1, 0));
    EXPECT_EQ(border[1].points[1], ZcGePoint3d(x1, y1, 0));
    EXPECT_EQ(border[2].points[1], ZcGePoint3d(x1, y0, 0));
    EXPECT_EQ(border[3].points[1], ZcGePoint3d(x0, y0, 0));
}

TEST_F(ViewDrawing, TheTitleValuesComeFromTheViewAndItsBorehole) {
    {
        // The inner block closes the style before the views are drawn, since drawing has to open
        // it again.
        ZcDbObjectPointer<ViewStyle> style(viewStyleId, ZcDb::kForWrite);
        style->setTitleContent(field(1, L"Номер выработки") + L" 1:" +
                               field(0, L"Вертикальный масштаб") + L" " + field(1, L"Название"));
        style->displayTitleBorder()->setVisible(false);
    }
    // The scale is shown as 1000 divided by the view's vertical scale: 10 gives 1:100, and 3 gives
    // 333.33, shown as 333. The borehole's name and the view's own name stand around it.
    const struct {
        double scale;
        const wchar_t* shown;
    } cases[] = {{10.0, L"С-7 1:100 К-1"}, {3.0, L"С-7 1:333 К-1"}};
    for (const auto& c : cases) {
        const ZcDbObjectId id = addView(ZcGePoint3d(0, 0, 0), {}, c.scale);
        ZcDbObjectPointer<View>(id, ZcDb::kForWrite)->setName(L"К-1");
        const auto draw = drawn(id);
        ASSERT_EQ(draw->texts().size(), 1u);
        EXPECT_EQ(draw->texts()[0], c.shown);
        EXPECT_TRUE(lines(*draw).empty());
    }
}

TEST_F(ViewDrawing, AHiddenTitleTextStillHasItsBorder) {
    // The title's text and its border are switched separately. The border is still laid around the
    // place of the text, even when the text itself is not drawn.
    ZcDbObjectPointer<ViewStyle>(viewStyleId, ZcDb::kForWrite)
        ->displayTitleText()
        ->setVisible(false);
    const auto draw = drawn(addView(ZcGePoint3d(0, 0, 0), {}));
    EXPECT_TRUE(draw->texts().empty());
    EXPECT_EQ(lines(*draw).size(), 4u);
}

TEST_F(ViewDrawing, ATitleWithoutItsBoreholeLeavesTheBoreholeValuesOut) {
    {
        ZcDbObjectPointer<ViewStyle> style(viewStyleId, ZcDb::kForWrite);
        // The brackets keep the title from being empty, so one text is drawn even when the field
        // inside yields nothing.
        style->setTitleContent(L"[" + field(1, L"Номер выработки") + L"]");
    }
    const ZcDbObjectId id = addView(ZcGePoint3d(0, 0, 0), {});
    ZcDbObjectPointer<View>(id, ZcDb::kForWrite)->setBoreholeId(ZcDbObjectId());
    const auto draw = drawn(id);
    ASSERT_EQ(draw->texts().size(), 1u);
    EXPECT_EQ(draw->texts()[0].find(L"С-7"), std::wstring::npos);
}

// ---- Snaps, intersections, grip, names

// A view's record with the place, scale and recorded segments given, rewound
// for reading.
void writeViewRecord(ZcDbDwgFiler& stream, const ZcGePoint2dArray& starts,
                     const ZcGePoint2dArray& ends, const ZcGePoint3d& at, double scale) {
    // Writes the record field by field, which allows values that the setters would refuse. The
    // order must match what the view reads: base fields, version 1, position, borehole id, scale,
    // column set, segment starts, segment ends. The empty source view supplies only the base part
    // and a set without columns.
    View source;
    source.TqDbStyleEntity::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writePoint3d(at);
    stream.writeHardPointerId(ZcDbHardPointerId());
    stream.writeDouble(scale);
    source.columnSet().dwgOutFields(&stream);
    ZcGeDwgIO::outFields(&stream, starts);
    ZcGeDwgIO::outFields(&stream, ends);
    stream.rewind();
}

// A view whose recorded segments are those given, read as a drawing would give it.
std::unique_ptr<View> viewWithSegments(const ZcGePoint2dArray& starts, const ZcGePoint2dArray& ends,
                                       const ZcGePoint3d& at = ZcGePoint3d(7, 8, 9)) {
    // Reading a record gives a view its segments without a borehole, styles or a drawing pass. The
    // default position (7, 8, 9) lies on none of the segments used in the tests, so a snap to it
    // cannot be mistaken for a segment point.
    ZcDbDwgFiler stream;
    writeViewRecord(stream, starts, ends, at, 5.0);
    auto view = std::make_unique<View>();
    EXPECT_EQ(view->dwgInFields(&stream), Zcad::eOk);
    return view;
}

TEST_F(BoreholeView, SnapsFollowTheRecordedSegmentOfTheMarker) {
    const auto view = viewWithSegments({ZcGePoint2d(0, 0), ZcGePoint2d(10, 0)},
                                       {ZcGePoint2d(0, 10), ZcGePoint2d(10, 4)});
    // The pick point is (2, 14) and the last point (-5, 3). Segment 1 runs from (0, 0) to (0, 10):
    // the perpendicular from the last point meets it at (0, 3), and the nearest point to the pick
    // stops at its end (0, 10) instead of going on to (0, 14). The insertion snap gives the view's
    // position, z included. Markers 0 and 3 name no segment, since there are two.
    const struct {
        ZcDb::OsnapMode mode;
        ZcGsMarker marker;
        Zcad::ErrorStatus status;
        std::vector<ZcGePoint3d> points;
    } cases[] = {
        {ZcDb::kOsModeEnd, 2, Zcad::eOk, {{10, 0, 0}, {10, 4, 0}}},
        {ZcDb::kOsModeMid, 1, Zcad::eOk, {{0, 5, 0}}},
        {ZcDb::kOsModeIns, 2, Zcad::eOk, {{7, 8, 9}}},
        {ZcDb::kOsModePerp, 1, Zcad::eOk, {{0, 3, 0}}},
        {ZcDb::kOsModeNear, 1, Zcad::eOk, {{0, 10, 0}}},
        {ZcDb::kOsModeCen, 1, Zcad::eNotImplementedYet, {}},
        {ZcDb::kOsModeEnd, 3, Zcad::eNotImplementedYet, {}},
        {ZcDb::kOsModeEnd, 0, Zcad::eNotImplementedYet, {}},
    };
    for (const auto& c : cases) {
        ZcGePoint3dArray snaps;
        ZcDbIntArray ids;
        EXPECT_EQ(view->getOsnapPoints(c.mode, c.marker, ZcGePoint3d(2, 14, 0),
                                       ZcGePoint3d(-5, 3, 0), ZcGeMatrix3d(), snaps, ids),
                  c.status)
            << c.mode << " " << c.marker;
        // A refused snap must leave the array empty, as its row lists no points.
        ASSERT_EQ(snaps.length(), static_cast<int>(c.points.size()));
        for (int i = 0; i < snaps.length(); ++i) EXPECT_EQ(snaps[i], c.points[i]);
    }
}

TEST_F(BoreholeView, AForeignEntityCrossesOnlyTheOtherSegments) {
    // Segment 1 along the x axis; 2 and 3 cross it; 4 lies on it (itself
    // again); 5 misses it.
    const auto view = viewWithSegments({ZcGePoint2d(0, 0), ZcGePoint2d(3, -1), ZcGePoint2d(8, -1),
                                        ZcGePoint2d(0, 0), ZcGePoint2d(0, 5)},
                                       {ZcGePoint2d(10, 0), ZcGePoint2d(3, 1), ZcGePoint2d(8, 1),
                                        ZcGePoint2d(10, 0), ZcGePoint2d(10, 5)});
    // The point lies on none of the segments, so the crossings found come from the view's own
    // lines: segment 1 at y 0 meets segment 2 at x 3 and segment 3 at x 8.
    ZcDbPoint foreign(ZcGePoint3d(1, 1, 0));
    ZcGePoint3dArray points;
    EXPECT_EQ(view->intersectWith(&foreign, ZcDb::kOnBothOperands, points, 1, 1), Zcad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0], ZcGePoint3d(3, 0, 0));
    EXPECT_EQ(points[1], ZcGePoint3d(8, 0, 0));

    // A host line: only the marker's segment against the line.
    ZcDbLine line(ZcGePoint3d(5, -3, 0), ZcGePoint3d(5, 3, 0));
    // Emptied between the calls so that the next count covers the next call alone.
    points.setLogicalLength(0);
    EXPECT_EQ(view->intersectWith(&line, ZcDb::kOnBothOperands, points, 1, 1), Zcad::eOk);
    // The line also passes through segment 4, which lies on segment 1, yet a single point comes
    // back because only the marked segment is tested.
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(ZcGePoint3d(5, 0, 0)));

    points.setLogicalLength(0);
    // Three refusals, none of which adds a point: no entity at all, marker 6 where the view has
    // five segments, and a marker of 0 for the other entity.
    EXPECT_EQ(view->intersectWith(nullptr, ZcDb::kOnBothOperands, points, 1, 1),
              Zcad::eNullEntityPointer);
    EXPECT_EQ(view->intersectWith(&line, ZcDb::kOnBothOperands, points, 6, 1),
              Zcad::eNotImplementedYet);
    EXPECT_EQ(view->intersectWith(&line, ZcDb::kOnBothOperands, points, 1, 0),
              Zcad::eNotImplementedYet);
    EXPECT_TRUE(points.isEmpty());
}

TEST_F(BoreholeView, TheGripAndTransformationsMoveOnlyThePosition) {
    View view;
    EXPECT_EQ(view.setPosition(ZcGePoint3d(1, 1, 1)), Zcad::eOk);
    EXPECT_EQ(view.setScaleVertical(4.0), Zcad::eOk);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(view.getGripPoints(grips, 1.0, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_EQ(grips.length(), 1);
    EXPECT_EQ(grips[0]->gripPoint(), ZcGePoint3d(1, 1, 1));
    ZcDbVoidPtrArray data;
    // The grip's application data is what moveGripPointsAt receives, so it is taken out before the
    // grips are deleted. The caller owns the grips that getGripPoints hands out.
    data.append(grips[0]->appData());
    for (ZcDbGripData* grip : grips) delete grip;
    // The position moves by the offset, from (1, 1, 1) to (2, 3, 4). Scaling by 2 about the origin
    // then doubles it to (4, 6, 8), while the vertical scale stays 4 because a transformation does
    // not touch it.
    EXPECT_EQ(view.moveGripPointsAt(data, ZcGeVector3d(1, 2, 3), 0), Zcad::eOk);
    EXPECT_EQ(view.position(), ZcGePoint3d(2, 3, 4));
    EXPECT_EQ(view.transformBy(ZcGeMatrix3d::scaling(2.0)), Zcad::eOk);
    EXPECT_EQ(view.position(), ZcGePoint3d(4, 6, 8));
    EXPECT_EQ(view.scaleVertical(), 4.0);
    EXPECT_TRUE(view.isPlanar());
    CLSID id{};
    ASSERT_EQ(view.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xF79F5FC1u);
    EXPECT_EQ(id.Data4[7], 0x6D);
    EXPECT_EQ(view.objectTypeName(), CString(L"Колонка"));
}

TEST_F(BoreholeView, AChangeOfLetterCaseAloneKeepsTheName) {
    View view;
    view.setName(L"Колонка С-1");
    // The new name is compared without regard to letter case, Cyrillic letters included. Equal
    // names leave the old spelling in place; the next one differs in a digit and is taken.
    view.setName(L"КОЛОНКА с-1");
    EXPECT_EQ(view.name(), CString(L"Колонка С-1"));
    view.setName(L"Колонка С-2");
    EXPECT_EQ(view.name(), CString(L"Колонка С-2"));
}

TEST_F(BoreholeView, ACopyTakesTheColumnsAsItsOwnAndNotTheSegments) {
    const auto view = viewWithSegments({ZcGePoint2d(0, 0)}, {ZcGePoint2d(1, 1)});
    view->columnSet().append(new Column(Column::kProbe));
    EXPECT_EQ(view->setScaleVertical(2.0), Zcad::eOk);
    // clone hands over a new object that the caller has to release.
    std::unique_ptr<View> copy(static_cast<View*>(view->clone()));
    EXPECT_EQ(copy->position(), view->position());
    EXPECT_EQ(copy->scaleVertical(), 2.0);
    ASSERT_EQ(copy->columnSet().count(), 1);
    // The copy needs column records of its own whose owner links lead to the copy. Links still
    // leading to the source would make the columns measure themselves by the wrong view.
    EXPECT_NE(copy->columnSet().at(0), view->columnSet().at(0));
    EXPECT_EQ(copy->columnSet().at(0)->ownerBoreholeView(), copy.get());
    EXPECT_EQ(copy->columnSet().at(0)->ownerColumnSet(), &copy->columnSet());
    // The segments come from drawing a view, so the copy has none until it is drawn itself.
    EXPECT_TRUE(copy->segmentStarts().isEmpty());
}

// ---- Borehole's list of views

TEST_F(ViewDrawing, TheBoreholeKnowsItsViewsThroughErasesAndUnerases) {
    const ZcDbObjectId id = addView(ZcGePoint3d(0, 0, 0), {});
    // addView has done this once already. The second call must not put the view on the borehole's
    // list again, so the count below stays 1.
    ZcDbObjectPointer<View>(id, ZcDb::kForWrite)->updateReferences();
    // Opens the borehole anew for each count and closes it straight away, which leaves it free for
    // the erases in between to change.
    auto views = [&] {
        return ZcDbObjectPointer<TqDbGeologyBorehole>(boreholeId, ZcDb::kForRead)->viewCount();
    };
    EXPECT_EQ(views(), 1);
    ASSERT_EQ(ZcDbObjectPointer<View>(id, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_EQ(views(), 0);
    {
        // The last argument lets an erased object be opened, without which it could not be
        // unerased.
        ZcDbObjectPointer<View> view(id, ZcDb::kForWrite, true);
        ASSERT_EQ(view->erase(false), Zcad::eOk);
    }
    EXPECT_EQ(views(), 1);
    // The borehole erasing its views keeps them on its list for its unerase.
    ASSERT_EQ(ZcDbObjectPointer<TqDbGeologyBorehole>(boreholeId, ZcDb::kForWrite)->erase(true),
              Zcad::eOk);
    // Erasing the borehole erases its views too. Unlike a view erased by itself, which brings the
    // count to 0, this one stays on the list.
    EXPECT_TRUE(ZcDbObjectPointer<View>(id, ZcDb::kForRead, true)->isErased());
    {
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(boreholeId, ZcDb::kForRead, true);
        EXPECT_EQ(borehole->viewCount(), 1);
    }
}

// ---- Filing

TEST_F(ViewDrawing, AViewFilesItsFieldsColumnsAndSegments) {
    const ZcDbObjectId id = addView(ZcGePoint3d(100, 50, 0), {column(10, 2), column(20, 5)}, 7.0);
    // Drawn only for its effect on the view: without it there would be no segments to file.
    drawn(id);
    ZcDbObjectPointer<View> view(id, ZcDb::kForWrite);
    view->columnSet().at(1)->setVisibility(false);
    view->columnSet().at(1)->setDescription(L"Вторая");
    view->columnSet().setBlockName(L"Блок");
    ZcDbDwgFiler stream;
    ASSERT_EQ(view->dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    // This view is outside the drawing and starts empty, so what it holds afterwards came from the
    // stream. The links between columns, set and view have to be rebuilt on reading, which the
    // checks on the second column cover.
    View back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.position(), ZcGePoint3d(100, 50, 0));
    EXPECT_EQ(back.boreholeId(), boreholeId);
    EXPECT_EQ(back.scaleVertical(), 7.0);
    EXPECT_EQ(back.columnSet().blockName(), CString(L"Блок"));
    ASSERT_EQ(back.columnSet().count(), 2);
    const Column* second = back.columnSet().at(1);
    EXPECT_FALSE(second->visibility());
    EXPECT_EQ(second->description(), CString(L"Вторая"));
    EXPECT_EQ(second->gap(), 5.0);
    EXPECT_EQ(second->style(), view->columnSet().at(1)->style());
    EXPECT_EQ(second->prevColumn(), back.columnSet().at(0));
    EXPECT_EQ(second->ownerBoreholeView(), &back);
    EXPECT_EQ(back.segmentStarts().length(), 16);
    EXPECT_EQ(back.segmentEnds()[15], view->segmentEnds()[15]);

    // The base fields are read before the version, so they have to be in the stream even for this
    // refusal. A version above 1 ends the reading with status 301 before the view's own fields are
    // touched, and the scale stays 7.
    ZcDbDwgFiler newer;
    view->TqDbStyleEntity::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
    EXPECT_EQ(back.scaleVertical(), 7.0);
}

// A place, scale or recorded segment that is not a finite number: the
// reader refuses the view (a column drawn from it would be meaningless) and
// the setters refuse the same, the view keeping what it had.
TEST_F(BoreholeView, APlaceScaleOrSegmentThatIsNotFiniteIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        struct Case {
            ZcGePoint3d at;
            double scale;
            ZcGePoint2d segment;
        };
        // Each row spoils a single number and leaves the rest usable, so a refusal can be traced
        // to that number.
        const Case cases[] = {{ZcGePoint3d(7, bad, 9), 5.0, ZcGePoint2d(1, 2)},
                              {ZcGePoint3d(bad, 8, 9), 5.0, ZcGePoint2d(1, 2)},
                              {ZcGePoint3d(7, 8, 9), bad, ZcGePoint2d(1, 2)},
                              {ZcGePoint3d(7, 8, 9), 5.0, ZcGePoint2d(bad, 2)}};
        for (const Case& c : cases) {
            View source;
            ZcDbDwgFiler stream;
            source.TqDbStyleEntity::dwgOutFields(&stream);
            stream.writeUInt32(1);
            stream.writePoint3d(c.at);
            stream.writeHardPointerId(ZcDbHardPointerId());
            stream.writeDouble(c.scale);
            source.columnSet().dwgOutFields(&stream);
            ZcGeDwgIO::outFields(&stream, ZcGePoint2dArray{c.segment});
            ZcGeDwgIO::outFields(&stream, ZcGePoint2dArray{ZcGePoint2d(3, 4)});
            stream.rewind();
            View read;
            ASSERT_EQ(read.setPosition(ZcGePoint3d(1, 2, 3)), Zcad::eOk);
            EXPECT_EQ(read.dwgInFields(&stream), Zcad::eInvalidInput);
            // The segments stand after the position and the scale in the record, yet a bad segment
            // leaves the position unchanged too. The reader must therefore check the whole record
            // before it stores any of it.
            EXPECT_EQ(read.position(), ZcGePoint3d(1, 2, 3));
            EXPECT_TRUE(read.segmentStarts().isEmpty());
        }
        View view;
        ASSERT_EQ(view.setPosition(ZcGePoint3d(1, 2, 3)), Zcad::eOk);
        ASSERT_EQ(view.setScaleVertical(4.0), Zcad::eOk);
        EXPECT_EQ(view.setPosition(ZcGePoint3d(1, bad, 3)), Zcad::eInvalidInput);
        EXPECT_EQ(view.setScaleVertical(bad), Zcad::eInvalidInput);
        EXPECT_EQ(view.position(), ZcGePoint3d(1, 2, 3));
        EXPECT_EQ(view.scaleVertical(), 4.0);
    }
}

// Numbers drawing cannot use, finite or not: a place, scale or recorded
// segment beyond 1e150 (where the columns' lengths overflow) is refused by
// the reader and by the setters alike; ordinary numbers are taken by both.
TEST_F(BoreholeView, APlaceScaleOrSegmentDrawingCannotUseIsRefusedByReaderAndSetters) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The limit goes by size and not by sign: 1e150 itself is still taken, while 1e151 and -2e150
    // are not. A negative scale such as -250.5 is accepted as well.
    const struct {
        double value;
        bool usable;
    } values[] = {{nan, false},   {inf, false},    {-inf, false}, {1e308, false}, {-1e308, false},
                  {1e151, false}, {-2e150, false}, {1e150, true}, {-250.5, true}, {12.0, true}};
    for (const auto& v : values) {
        SCOPED_TRACE(v.value);
        // Puts the value into one place at a time: 0 is the position's y, 1 the scale, 2 the y of
        // the segment's start. The other two keep ordinary numbers.
        for (int field = 0; field < 3; ++field) {
            ZcGePoint3d at(7, field == 0 ? v.value : 8, 9);
            const double scale = field == 1 ? v.value : 5.0;
            const ZcGePoint2d segment(1, field == 2 ? v.value : 2);
            ZcDbDwgFiler stream;
            writeViewRecord(stream, ZcGePoint2dArray{segment}, ZcGePoint2dArray{ZcGePoint2d(3, 4)},
                            at, scale);
            View read;
            ASSERT_EQ(read.setPosition(ZcGePoint3d(1, 2, 3)), Zcad::eOk);
            EXPECT_EQ(read.dwgInFields(&stream), v.usable ? Zcad::eOk : Zcad::eInvalidInput)
                << field;
            EXPECT_EQ(read.position(), v.usable ? at : ZcGePoint3d(1, 2, 3)) << field;
        }
        View view;
        ASSERT_EQ(view.setPosition(ZcGePoint3d(1, 2, 3)), Zcad::eOk);
        ASSERT_EQ(view.setScaleVertical(4.0), Zcad::eOk);
        const Zcad::ErrorStatus expected = v.usable ? Zcad::eOk : Zcad::eInvalidInput;
        // The setters must agree with the reader on each value, or a view could be given a number
        // that it then refuses to read back from its own record.
        EXPECT_EQ(view.setPosition(ZcGePoint3d(1, v.value, 3)), expected);
        EXPECT_EQ(view.setScaleVertical(v.value), expected);
        EXPECT_EQ(view.position(), v.usable ? ZcGePoint3d(1, v.value, 3) : ZcGePoint3d(1, 2, 3));
        if (v.usable)
            EXPECT_EQ(view.scaleVertical(), v.value);
        else
            EXPECT_EQ(view.scaleVertical(), 4.0);
    }
}

TEST_F(ColumnSet, SetsAndColumnsRefuseNewerVersionsAndStopAtDamage) {
    TqDbGeologyBoreholeViewColumnSet set;
    ZcDbDwgFiler newer;
    // The set's base fields come before its version, while a column's record starts with its
    // version directly. That is why the column stream below holds nothing but the number.
    set.TqDbLabelSet::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(set.dwgInFields(&newer)), 301);

    Column column(Column::kElement);
    ZcDbDwgFiler newerColumn;
    newerColumn.writeUInt32(2);
    newerColumn.rewind();
    EXPECT_EQ(static_cast<int>(column.dwgInFields(&newerColumn)), 301);

    // A count far beyond the columns stored reads the stored ones only.
    ZcDbDwgFiler damaged;
    set.TqDbLabelSet::dwgOutFields(&damaged);
    damaged.writeUInt32(1);
    damaged.writeBool(true);
    damaged.writeString(L"");
    // Announces a million columns while one follows. The reader has to stop when the stream runs
    // out and may not add empty columns to make up the count. Its status is left unchecked, since
    // the test is about what the set holds afterwards.
    damaged.writeInt32(1000000);
    Column stored(Column::kAquifer);
    stored.dwgOutFields(&damaged);
    damaged.rewind();
    set.dwgInFields(&damaged);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0)->type(), Column::kAquifer);
    EXPECT_TRUE(set.insertBlock());

    ZcDbRecordingFiler recorded;
    // Fixes the order and the types of a column's stored items. A change here would make records
    // already saved unreadable unless the version goes up with it.
    stored.dwgOutFields(&recorded);
    EXPECT_EQ(recorded.itemNames(), L"Int32 Int8 Bool HardPointerId String Double");
}

TEST(BoreholeViewStyle, ANewStyleHasItsDefaultsAndFilesThemInVersionOne) {
    ViewStyle style;
    EXPECT_EQ(style.titleTextHeight(), 2.0);
    EXPECT_EQ(style.titleContent(), CString(L"Инженерно-геологический разрез скважины"));
    EXPECT_EQ(style.titleLocation(), TqSt::kAnchorTopCenter);
    EXPECT_EQ(style.titleAttachment(), TqSt::kTextAttachmentBottomCenter);
    EXPECT_EQ(style.titleOffsetX(), 0.0);
    EXPECT_EQ(style.titleOffsetY(), 5.0);
    EXPECT_EQ(style.titleBorderGap(), 1.75);
    ASSERT_EQ(style.displayStyle2dCount(), 2);
    EXPECT_EQ(style.displayTitleText()->name(), CString(L"Заголовок окна - текст"));
    EXPECT_EQ(style.displayTitleBorder()->name(), CString(L"Заголовок окна - граница"));

    // These values all differ from the defaults, so finding them in the style read back proves
    // that they were filed and not merely set up by the constructor.
    style.setTitleLocation(TqSt::kAnchorBottomLeft);
    style.setTitleAttachment(TqSt::kTextAttachmentTopLeft);
    style.setTitleOffsetX(-1.5);
    style.setTitleBorderGap(0.5);
    style.setTitleContent(L"Колонка");
    ZcDbRecordingFiler base, recorded;
    style.TqDbObjectStyle::dwgOutFields(&base);
    ASSERT_EQ(style.dwgOutFields(&recorded), Zcad::eOk);
    // Cuts off the names of the base class's items and the space behind them, so that only the
    // items added by this style are compared, the version first.
    EXPECT_EQ(recorded.itemNames().substr(base.itemNames().size() + 1),
              L"Int32 HardPointerId Double String Int8 Int8 Double Double Double");
    ZcDbDwgFiler stream;
    style.dwgOutFields(&stream);
    stream.rewind();
    ViewStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.titleLocation(), TqSt::kAnchorBottomLeft);
    EXPECT_EQ(back.titleAttachment(), TqSt::kTextAttachmentTopLeft);
    EXPECT_EQ(back.titleOffsetX(), -1.5);
    EXPECT_EQ(back.titleBorderGap(), 0.5);
    EXPECT_EQ(back.titleContent(), CString(L"Колонка"));

    ZcDbDwgFiler newer;
    style.TqDbObjectStyle::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
}

TEST(BoreholeViewColumnStyle, ANewStyleHasItsComponentsAndFilesItsFields) {
    ColumnStyle style;
    EXPECT_EQ(style.width(), 20.0);
    EXPECT_EQ(style.titleHeight(), 30.0);
    EXPECT_EQ(style.titleTextContent(), CString(L"Заголовок"));
    EXPECT_EQ(style.titleTextDirection(), ZcGeVector3d::kYAxis);
    ASSERT_EQ(style.displayStyle2dCount(), 3);
    EXPECT_EQ(style.displayColumnBorder()->name(), CString(L"Граница полоски"));
    EXPECT_EQ(style.displayTitleBorder()->color().colorIndex(), 5);
    EXPECT_EQ(style.displayTitleText()->color().colorIndex(), 7);
    EXPECT_EQ(style.layoutCount(), 0);

    // Again values other than the defaults, one for each of the four fields read back below.
    style.setWidth(12.0);
    style.setTitleHeight(8.0);
    style.setTitleTextContent(L"Слои");
    style.setTitleTextDirection(ZcGeVector3d::kXAxis);
    ZcDbRecordingFiler base, recorded;
    style.TqDbObjectStyle::dwgOutFields(&base);
    ASSERT_EQ(style.dwgOutFields(&recorded), Zcad::eOk);
    EXPECT_EQ(recorded.itemNames().substr(base.itemNames().size() + 1),
              L"Int32 Double HardPointerId Double Double HardPointerId String Vector3d");
    ZcDbDwgFiler stream;
    style.dwgOutFields(&stream);
    stream.rewind();
    ColumnStyle back;
    ASSERT_EQ(back.dwgInFields(&stream), Zcad::eOk);
    EXPECT_EQ(back.width(), 12.0);
    EXPECT_EQ(back.titleHeight(), 8.0);
    EXPECT_EQ(back.titleTextContent(), CString(L"Слои"));
    EXPECT_EQ(back.titleTextDirection(), ZcGeVector3d::kXAxis);
    ZcDbDwgFiler newer;
    style.TqDbObjectStyle::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(back.dwgInFields(&newer)), 301);
}

// ---- Picture

TEST_F(ViewDrawing, APictureShowsAViewWithItsTitleAndColumnFrames) {
    addView(ZcGePoint3d(0, 0, 0), {column(20, 0), column(15, 2), column(25, 2)});
    const std::vector<tqheadless::RecordedPrimitive> recorded = tqheadless::recordModelSpace(db());
    int marked = 0;
    // Model space holds the borehole as well, and the titles are drawn too, so only lines with a
    // marker are counted. Three columns with eight segments each give 24.
    for (const auto& p : recorded) marked += p.marker > 0 && p.kind == Kind::kPolyline;
    EXPECT_EQ(marked, 24);
    ASSERT_TRUE(
        tqheadless::writeSvg(viewPicture("borehole_view.svg"), tqheadless::renderSvg(recorded)));
    std::string error;
    const std::string png = tqheadless::renderPng(recorded, 600, error);
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode matters: on Windows a text stream would change the line-feed bytes within the
    // PNG data and spoil the picture.
    std::ofstream(viewPicture("borehole_view.png"), std::ios::binary) << png;
}

}  // namespace

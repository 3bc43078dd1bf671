/*
 * Checks label entities, from their links to styles and labelled objects to their drawing, grips,
 * snaps, cloning and filing. A test label fills in the hooks that a drawing passes through: init
 * stores the label's location in a global, connect registers plain callback functions with the
 * style's feature data, and these answer that location and two texts, while end only counts. The
 * globals must be reset before each test, which the fixture does. Drawings go to a recorder, so
 * the tests can look at primitives, markers and layers. Some tests draw the default and dragged
 * forms directly, others draw the label as an entity of the working document.
 */
#include "tqstyles/tqdblabel.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "labeltesting.h"
#include "headless/recordingworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqrslabelentityleader.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstdatabasereactor.h"
#include "tqstyles/tqstvaluestring.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"

namespace {

using labeltest::SegmentComponent;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;

// ---- A label of a test object: its value callback answers the texts
// "Верх" and "Низ", its only location is the placement's location.

ZcGePoint2d g_labelTestLocation;
// The hook counters are globals like the location; the fixture sets them back to 0, so a test sees
// only its own calls.
int g_labelTestInits = 0;
int g_labelTestEnds = 0;

// Answers the one location whatever the component asking. Numbers above 1 give 0, meaning there is
// no such location, and the point is left as it was.
int labelTestLocationFunc(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number > 1) return 0;
    point = g_labelTestLocation;
    return 1;
}

// A name other than the two known ones returns 0 and leaves the value alone, so a field with a
// misspelt name gets no text from here.
int labelTestValueFunc(const CString& name, COleVariant& value, const TqStValue*) {
    if (name == L"Верх")
        value = COleVariant(L"Верхний текст");
    else if (name == L"Низ")
        value = COleVariant(L"Нижний");
    else
        return 0;
    return 1;
}

// Location number 1 is the one that addText and the line component anchor to; with another number
// they would find no point. The value objects are handed to the feature data and not deleted here.
void labelTestConnect(TqStFeatureData& data) {
    data.locationAppend(L"Точка", 1, true);
    data.setFeatureGetLocationFunc(&labelTestLocationFunc);
    data.setFeatureGetValueFunc(&labelTestValueFunc);
    for (const wchar_t* name : {L"Верх", L"Низ"}) {
        auto* value = new TqStValueString();
        value->setName(name);
        data.valueAppend(value, 1, 0, 0);
    }
}

// The using declaration makes the leader drawing callable from the tests, and the three overrides
// replace the hooks around the drawing of a label.
class TestLabel : public TqDbLabel {
public:
    using TqDbLabel::drawLabelLeaderLine;
    using TqDbLabel::TqDbLabel;

protected:
    void initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) override {
        ++g_labelTestInits;
        // The callback is a plain function without access to the label, so the location worked out
        // from the placement is left in the global for it.
        g_labelTestLocation = placement().locationFromPlacement(labelled);
    }
    void connectToLabelStyle(TqDbLabelStyle* style) override {
        labelTestConnect(style->featureData());
    }
    void endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) override { ++g_labelTestEnds; }
};

// Grade placements of the test: station and elevation are the point.
bool labelTestGradeConverter(ZcDbEntity*, TqStPlacement& placement, ZcGePoint2d& point,
                             int toLocation) {
    // Converts in one direction only, from the placement to a point; the way back is declined.
    if (!toLocation) return false;
    point = ZcGePoint2d(placement.station(), placement.elevation());
    return true;
}

// Base of the label tests: a working document, the test's own segment component and world
// coordinates. addToWorking and addEntityToWorking place objects in that document's database,
// which the tests that draw entities use.
struct Labels : tqstylestest::WorkingDocument {
    // Held for the length of a test, and released in TearDown while the document still exists.
    std::unique_ptr<labeltest::SegmentKindScope> kinds;

    void SetUp() override {
        // A fatal failure inside the base SetUp would only return from that function. The wrapper
        // makes this SetUp stop as well, instead of going on without a document.
        ASSERT_NO_FATAL_FAILURE(WorkingDocument::SetUp());
        // The labels' sides and angles are read in the current UCS: the world's here.
        zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
        kinds = std::make_unique<labeltest::SegmentKindScope>();
        g_labelTestInits = g_labelTestEnds = 0;
        g_labelTestLocation = ZcGePoint2d(0, 0);
    }
    void TearDown() override {
        kinds.reset();
        WorkingDocument::TearDown();
        // The UCS is reset once more at the end, so a test that changed it does not pass it on to
        // the next.
        zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
    }

    // Adds a text anchored to location 1 of the labelled object, moved by dx and dy, and shown in
    // the dragged form too. The layout takes the text over; the returned pointer is for further
    // settings only.
    static TqRsLabelEntityText* addText(TqRsLabelLayout& layout, const wchar_t* name,
                                        const wchar_t* contents, double dx = 0.0, double dy = 0.0) {
        auto* text = new TqRsLabelEntityText();
        text->setName(name);
        // The name is set before the text joins the layout, and the anchor to the object only
        // after it.
        EXPECT_TRUE(layout.append(text));
        text->setAnchorEntity(L"<ОБЪЕКТ>");
        text->anchorPoint() = 1u;
        text->contents() = CString(contents);
        text->offsetX() = dx;
        text->offsetY() = dy;
        text->draggedVisibility() = true;
        return text;
    }
    // Texts "Верх", "Низ" and a segment: the three-component style.
    static TqDbLabelStyle* newStyle() {
        auto* style = new TqDbLabelStyle();
        style->setName(L"Подпись");
        // Scaling is off, so the offsets and lengths below can be compared as plain numbers.
        style->layout().useScale() = false;
        addText(style->layout(), L"Текст1", L"<[Верх]>", 0, 1);
        addText(style->layout(), L"Текст2", L"<[Низ]>", 0, -3);
        // The third component makes the count 3, from which the expected markers follow: 5 to 7 in
        // the default form and 4 for a dragged label's leader.
        auto* segment = new SegmentComponent();
        EXPECT_TRUE(style->layout().append(segment));
        return style;
    }
    ZcDbObjectId addToWorking(ZcDbObject* object) {
        ZcDbObjectId id;
        EXPECT_EQ(doc->database()->addZcDbObject(id, object), Zcad::eOk);
        // The database owns the object now, but the pointer is still open. It has to be closed, or
        // the tests could not open the object by its id.
        object->close();
        return id;
    }
    ZcDbObjectId addEntityToWorking(ZcDbEntity* entity) {
        return tqtest::addToModelSpace(doc->database(), entity);
    }
    // Gives the labels a style lists as its users. If the style cannot be opened the array is
    // empty, so a test expecting 0 should use a style known to open or to be erased.
    ZcDbObjectIdArray listOf(const ZcDbObjectId& style) {
        ZcDbObjectPointer<TqDbStyleObject> s(style, ZcDb::kForRead);
        ZcDbObjectIdArray ids;
        if (s.openStatus() == Zcad::eOk) s->referenceEntityGetArray(ids);
        return ids;
    }
    // An eightieth of the current view height. The grip test uses it as its unit, because the
    // label grip stands at a distance that follows the zoom.
    static double viewA() {
        resbuf rb{};
        EXPECT_EQ(zcedGetVar(L"VIEWSIZE", &rb), RTNORM);
        return rb.resval.rreal / 80.0;
    }
};

// Picks the recorded polylines with exactly n points and keeps them in drawing order, which the
// search for the shelf relies on.
std::vector<RecordedPrimitive> labelPolylines(const RecordingWorldDraw& draw, std::size_t n) {
    std::vector<RecordedPrimitive> out;
    for (const RecordedPrimitive& p : draw.ofKind(RecordedPrimitive::Kind::kPolyline))
        if (p.points.size() == n) out.push_back(p);
    return out;
}

// The frame's segments and the shelf, drawn after the frame as the last
// two-point polyline.
void labelFrameAndShelf(const RecordingWorldDraw& draw, std::vector<ZcGePoint3d>& frame,
                        RecordedPrimitive& shelf) {
    // The frame's sides and the shelf are both two-point polylines, so only the order tells them
    // apart: the last is the shelf and those before it are the frame.
    std::vector<RecordedPrimitive> lines = labelPolylines(draw, 2);
    // Ends only this helper, not the test. The callers therefore check that the frame is not empty
    // before they measure it.
    ASSERT_FALSE(lines.empty());
    shelf = lines.back();
    lines.pop_back();
    for (const RecordedPrimitive& p : lines)
        frame.insert(frame.end(), p.points.begin(), p.points.end());
}

void labelExtent(const std::vector<ZcGePoint3d>& points, double& x0, double& x1, double& y0,
                 double& y1) {
    // The bounds start inverted, so the first point sets all four. An empty list would leave them
    // at 1e300 and -1e300.
    x0 = y0 = 1e300;
    x1 = y1 = -1e300;
    for (const ZcGePoint3d& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
}

// ---- Labeling base -----------------------------------------------------------------

TEST_F(Labels, ConstructorsMarkerAndLeaderAttachment) {
    const ZcDbObjectId style = add(new TqDbLabelStyle());
    const ZcDbObjectId marker = add(new TqDbMarkerStyle());
    const ZcDbObjectId object = addEntity(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)));
    // Both labels live on the stack, outside the database.
    TqDbLabeling three(style, marker, object);
    TqDbLabeling two(style, object);
    EXPECT_TRUE(three.useMarker());
    EXPECT_FALSE(two.useMarker());
    EXPECT_EQ(three.markerStyleId(), marker);
    EXPECT_TRUE(two.markerStyleId().isNull());
    for (const TqDbLabeling* l : {&three, &two}) {
        EXPECT_EQ(l->markerLeaderAttachment(), TqSt::kMarkerLeaderByMarkerStyle);
        EXPECT_EQ(l->styleId(), style);
        EXPECT_EQ(l->labeledObject(), object);
    }
    // The constructors leave the lists alone.
    EXPECT_EQ(listOf(style).length(), 0);
    EXPECT_EQ(three.labelTypeName(), CString(L"Базовый стиль для всех подписей"));
    EXPECT_EQ(three.markerPosition(), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(TqDbLabel().labelTypeString(), CString(L"Общая подпись"));
    EXPECT_EQ(TqDbLabel().labeledObjectString(), CString(L"Неизвестен"));
    ASSERT_NE(TqDbLabeling::desc(), nullptr);
    // The derivation is registered in the class descriptors, apart from the C++ inheritance, so it
    // is checked on its own.
    EXPECT_TRUE(TqDbLabel::desc()->isDerivedFrom(TqDbLabeling::desc()));
    EXPECT_STREQ(TqDbLabeling::desc()->dxfName(), L"TQDBLABELING");
    EXPECT_STREQ(TqDbLabel::desc()->dxfName(), L"TQDBLABEL");
}

// Both label classes name the product as their maker, padded by blanks and
// by tabs respectively.
TEST_F(Labels, RegisterWithTheirTexts) {
    struct Case {
        const wchar_t* name;
        const wchar_t* parent;
        int proxyFlags;
        const wchar_t* description;
        // The padding that follows the first three entries of the text: 24 blanks for the base
        // class and six tabs for the label.
        const wchar_t* space;
    };
    const Case cases[] = {
        {L"TqDbLabeling", L"TqDbEntity", 3071, L"Подписывание. Базовый класс",
         L"                        "},
        {L"TqDbLabel", L"TqDbLabeling", 0, L"Базовый класс подписи", L"\t\t\t\t\t\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name);
        // The class is looked up by its registered name, so a missing registration ends this row's
        // test before the pointer is used.
        ZcRxClass* cls = zcrxFindZcRxClass(c.name);
        ASSERT_NE(cls, nullptr);
        EXPECT_STREQ(cls->parentName(), c.parent);
        EXPECT_EQ(cls->proxyFlags(), c.proxyFlags);
        const std::wstring space = c.space;
        // The same padding stands after the product name, the description and the maker, but not
        // before the closing quote, so one field per row is enough to build the whole text.
        EXPECT_EQ(std::wstring(cls->appName()), L"\"TqStyles" + space + L"|Product Desc:     " +
                                                    c.description + space +
                                                    L"|Company:          Velmora" + space +
                                                    L"|WEB Address:      www.tarvina.ru\"");
    }
}

TEST_F(Labels, AppendingTakesTheLabelBranchAndTheMarkerOnlyWhenUsed) {
    const ZcDbObjectId style = add(new TqDbLabelStyle());
    const ZcDbObjectId marker = add(new TqDbMarkerStyle());
    // Both labels carry the same marker style id and differ only in whether the marker is used.
    auto* off = new TqDbLabel(style, marker, ZcDbObjectId());
    off->setUseMarker(false);
    auto* on = new TqDbLabel(style, marker, ZcDbObjectId());
    TqStDatabaseReactor reactor;
    ZcDbObjectId ids[2];
    int i = 0;
    for (TqDbLabel* label : {off, on}) {
        ids[i] = addEntity(label);
        ZcDbObjectPointer<TqDbLabel> opened(ids[i], ZcDb::kForRead);
        // The reactor is called by hand with the opened label, as it would be told of an appended
        // object.
        reactor.objectAppended(db(), opened.object());
        ++i;
    }
    const ZcDbObjectIdArray styles = listOf(style);
    // Both labels use the label style and enter its list in the order they were appended.
    ASSERT_EQ(styles.length(), 2);
    EXPECT_EQ(styles[0], ids[0]);
    EXPECT_EQ(styles[1], ids[1]);
    const ZcDbObjectIdArray markers = listOf(marker);
    // The first label names the marker style too, but with the marker off it must not be listed
    // there; only the second is.
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], ids[1]);
}

TEST_F(Labels, ErasingLeavesTheListUnerasingReentersIt) {
    const ZcDbObjectId style = add(new TqDbLabelStyle());
    // The label begins without a style; setting one later is what puts it on the style's list.
    const ZcDbObjectId id = addEntity(new TqDbLabel());
    {
        ZcDbObjectPointer<TqDbLabel> label(id, ZcDb::kForWrite);
        EXPECT_EQ(label->setStyleId(style), Zcad::eOk);
    }
    ASSERT_EQ(listOf(style).length(), 1);
    {
        ZcDbObjectPointer<TqDbLabel> label(id, ZcDb::kForWrite);
        // Erasing has to take the label off the list, or the style would go on naming an erased
        // user.
        EXPECT_EQ(label->erase(true), Zcad::eOk);
    }
    EXPECT_EQ(listOf(style).length(), 0);
    {
        // The label is erased at this point, so the third argument is needed to open it at all.
        ZcDbObjectPointer<TqDbLabel> label(id, ZcDb::kForWrite, true);
        EXPECT_EQ(label->erase(false), Zcad::eOk);
    }
    const ZcDbObjectIdArray back = listOf(style);
    // Exactly one entry with the same id: restoring the label must neither leave it out nor list
    // it twice.
    ASSERT_EQ(back.length(), 1);
    EXPECT_EQ(back[0], id);
}

TEST_F(Labels, SettingStylesMovesTheReferencesAndReportsAnErasedStyle) {
    const ZcDbObjectId first = add(new TqDbLabelStyle());
    const ZcDbObjectId second = add(new TqDbLabelStyle());
    const ZcDbObjectId markerA = add(new TqDbMarkerStyle());
    const ZcDbObjectId markerB = add(new TqDbMarkerStyle());
    const ZcDbObjectId id = addEntity(new TqDbLabel());
    ZcDbObjectPointer<TqDbLabel> label(id, ZcDb::kForWrite);
    EXPECT_EQ(label->setStyleId(first), Zcad::eOk);
    // Going over to the second style takes the label off the first one's list before it counts for
    // the second, so a label is listed by one style at a time.
    EXPECT_EQ(label->setStyleId(second), Zcad::eOk);
    EXPECT_EQ(listOf(first).length(), 0);
    EXPECT_EQ(listOf(second).length(), 1);
    // The marker style's list does not depend on use marker.
    EXPECT_EQ(label->setMarkerStyleId(markerA), Zcad::eOk);
    // The label was made without a marker in use, and the marker lists still follow the change
    // from one style to the other.
    EXPECT_EQ(label->setMarkerStyleId(markerB), Zcad::eOk);
    EXPECT_EQ(listOf(markerA).length(), 0);
    EXPECT_EQ(listOf(markerB).length(), 1);
    {
        ZcDbObjectPointer<TqDbLabelStyle> s(first, ZcDb::kForWrite);
        ASSERT_EQ(s->erase(true), Zcad::eOk);
    }
    // An erased style cannot take the label; the id is kept all the same.
    EXPECT_NE(label->setStyleId(first), Zcad::eOk);
    EXPECT_EQ(label->styleId(), first);
    EXPECT_EQ(listOf(second).length(), 0);
}

// ---- Default and dragged forms ------------------------------------------------------------

struct LabelForms : Labels {
    // Neither the style nor the label is in a database here. The tests pass the style to the
    // drawing functions directly and can change it freely between draws.
    std::unique_ptr<TqDbLabelStyle> style;
    std::unique_ptr<TestLabel> label;
    void SetUp() override {
        Labels::SetUp();
        style.reset(newStyle());
        // These tests call the drawing functions themselves, so the fixture connects the callbacks
        // and sets the location that the hooks would otherwise provide.
        labelTestConnect(style->featureData());
        g_labelTestLocation = ZcGePoint2d(10, 20);
        label = std::make_unique<TestLabel>();
        label->setDatabaseDefaults(doc->database());
    }
};

TEST_F(LabelForms, DefaultFormNumbersTheComponents) {
    RecordingWorldDraw draw;
    int next = 0;
    // The 5 is the first marker and the 0 asks for a marker per component. Three components take
    // 5, 6 and 7, and next answers 8, the first free one.
    ASSERT_EQ(label->drawLabelDefault(&draw, style.get(), nullptr, 5, 0, &next), Zcad::eOk);
    EXPECT_EQ(next, 8);
    for (int m = 5; m <= 7; ++m) EXPECT_FALSE(draw.withMarker(m).empty()) << m;
    EXPECT_TRUE(draw.withMarker(8).empty());
    EXPECT_EQ(style->layout().at(0)->asText()->firstText(), 1);
    EXPECT_EQ(style->layout().at(1)->asText()->firstText(), 0);

    RecordingWorldDraw one;
    // With 1 in place of 0 every primitive carries marker 5 and next stays at 5. The primitives
    // are as many as before, so only the numbering changes.
    ASSERT_EQ(label->drawLabelDefault(&one, style.get(), nullptr, 5, 1, &next), Zcad::eOk);
    EXPECT_EQ(next, 5);
    EXPECT_EQ(one.withMarker(5).size(), one.primitives().size());
    EXPECT_EQ(one.primitives().size(), draw.primitives().size());
}

TEST_F(LabelForms, TheLayoutsOwnKindsDrawInTheDefaultForm) {
    // A text, a line and a leader: each component under its own marker.
    auto real = std::make_unique<TqDbLabelStyle>();
    real->layout().useScale() = false;
    addText(real->layout(), L"Текст1", L"<[Верх]>");
    auto* line = new TqRsLabelEntityLine();
    ASSERT_TRUE(real->layout().append(line));
    line->setStartPointAnchorEntity(L"<ОБЪЕКТ>");
    // Without this anchor the line would have no start; it refers to location 1, the only one the
    // callback answers.
    line->startPointAnchorPoint() = 1u;
    line->length() = 10.0;
    ASSERT_TRUE(real->layout().append(new TqRsLabelEntityLeader()));
    labelTestConnect(real->featureData());
    RecordingWorldDraw draw;
    int next = 0;
    ASSERT_EQ(label->drawLabelDefault(&draw, real.get(), nullptr, 1, 0, &next), Zcad::eOk);
    // Started at 1, the text, the line and the leader take markers 1, 2 and 3, so 4 is the next
    // free one.
    EXPECT_EQ(next, 4);
    EXPECT_EQ(draw.texts().size(), 1u);
    EXPECT_FALSE(draw.withMarker(1).empty());
    const auto segment = draw.withMarker(2);
    ASSERT_FALSE(segment.empty());
    // Measured from the first to the last point of the primitive, so the check depends on the
    // line's length of 10 and not on its direction.
    EXPECT_NEAR(segment[0].points.front().distanceTo(segment[0].points.back()), 10.0, 1e-9);
}

TEST_F(LabelForms, DraggedWithEmptyTextsDrawsAZeroWidthFrameAndAShortShelf) {
    // Both texts are emptied and the segment is removed, which leaves a text block of width 0; the
    // gap alone then decides the sizes below.
    style->layout().at(0)->asText()->contents() = CString();
    style->layout().at(1)->asText()->contents() = CString();
    style->layout().removeAt(2);
    TqRsLabelDraggedState& state = style->draggedState();
    state.borderVisibility() = true;
    const double gap = state.borderGap().value();
    const ZcGePoint2d L(10, 20), Q(30, 25);
    // The feature data has to know of the drag and its offset Q - L, here (20, 5), since the label
    // itself was never moved.
    style->featureData().setDraggedParams(1, Q - L);
    ZcArray<ZcGePoint2d> points;
    points.append(L);
    points.append(Q);
    RecordingWorldDraw draw;
    // The last argument is null: a caller that does not need the next marker may leave it out.
    ASSERT_EQ(label->drawLabelDragged(&draw, style.get(), label.get(), points, TqSt::kElementShown,
                                      0.0, 1, nullptr, false, nullptr),
              Zcad::eOk);
    EXPECT_TRUE(draw.texts().empty());
    // The shelf: from Q, 2·|X|·S long with X the gap.
    std::vector<ZcGePoint3d> frame;
    RecordedPrimitive shelf;
    labelFrameAndShelf(draw, frame, shelf);
    EXPECT_NEAR(shelf.points[0].distanceTo(ZcGePoint3d(Q.x, Q.y, 0)), 0.0, 1e-9);
    // The width is 0, so the shelf is twice the gap long and runs to the right from Q.
    EXPECT_NEAR(shelf.points[1].x - Q.x, 2 * gap, 1e-9);
    EXPECT_NEAR(shelf.points[1].y, Q.y, 1e-9);
    // The frame: a box of width 0 grown by the gap on both sides.
    ASSERT_FALSE(frame.empty());
    double x0, x1, y0, y1;
    labelExtent(frame, x0, x1, y0, y1);
    EXPECT_NEAR(x1 - x0, 2 * gap, 1e-9);
    // The box lies from Q.x to Q.x + 2 · gap, exactly over the shelf, so its middle is one gap to
    // the right of Q.
    EXPECT_NEAR((x0 + x1) / 2, Q.x + gap, 1e-9);
}

TEST_F(LabelForms, OneUpperTextSitsAHalfGapAboveTheShelf) {
    // The segment at index 2 goes first, so index 1 still means the lower text in the next call;
    // the upper text is left alone.
    style->layout().removeAt(2);
    style->layout().removeAt(1);
    TqRsLabelDraggedState& state = style->draggedState();
    state.borderVisibility() = true;
    const double H = state.textHeight().value();
    // The distance between the shelf and the bottom of the text is a third of the text height,
    // before the frame adds its own gap.
    const double g = H / 3.0;
    const double gap = state.borderGap().value();
    const ZcGePoint2d L(10, 20), Q(30, 25);
    style->featureData().setDraggedParams(1, Q - L);
    ZcArray<ZcGePoint2d> points;
    points.append(L);
    points.append(Q);
    RecordingWorldDraw draw;
    int next = 0;
    label->drawLabelDragged(&draw, style.get(), label.get(), points, TqSt::kElementShown, 0.0, 1,
                            nullptr, false, &next);
    // The drawing began at marker 1, and next answers the same number.
    EXPECT_EQ(next, 1);
    const auto texts = draw.ofKind(RecordedPrimitive::Kind::kText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"Верхний текст");
    // The frame spans from g to A above the shelf (grown by the gap).
    std::vector<ZcGePoint3d> frame;
    RecordedPrimitive shelf;
    labelFrameAndShelf(draw, frame, shelf);
    ASSERT_FALSE(frame.empty());
    double x0, x1, y0, y1;
    labelExtent(frame, x0, x1, y0, y1);
    EXPECT_NEAR(shelf.points[0].y, Q.y, 1e-9);
    // The text block begins g above the shelf, and the frame reaches one gap lower. With a gap
    // larger than g it would even pass below the shelf.
    EXPECT_NEAR(y0, Q.y + g - gap, 1e-9);
    // The top has to lie above the block's lower edge by more than the gap, which shows that the
    // text gives the block a height.
    EXPECT_GT(y1, Q.y + g + gap);
    // The text lies inside the frame, right of Q.
    EXPECT_GE(texts[0].points[0].y, y0);
    EXPECT_LE(texts[0].points[0].y, y1);
    EXPECT_GT(texts[0].points[0].x, Q.x);
}

TEST_F(LabelForms, ComposedDraggedFormIsTheDefaultForm) {
    // With this setting the drag parameters are set as before, yet the text keeps its layout and
    // neither frame nor shelf is drawn.
    style->draggedState().textDrawAsComposed() = true;
    const ZcGePoint2d L(10, 20), Q(30, 25);
    style->featureData().setDraggedParams(1, Q - L);
    ZcArray<ZcGePoint2d> points;
    points.append(L);
    points.append(Q);
    RecordingWorldDraw dragged, plain;
    label->drawLabelDragged(&dragged, style.get(), label.get(), points, TqSt::kElementShown, 0.0, 1,
                            nullptr, false, nullptr);
    label->drawLabelDefault(&plain, style.get(), label.get(), 1, 0, nullptr);
    // Guards the comparison that follows, because two empty drawings would be equal as well.
    EXPECT_FALSE(plain.primitives().empty());
    // The dumps are compared as a whole, so a difference in a marker or in the order would fail
    // the test too.
    EXPECT_EQ(dragged.dump(), plain.dump());
}

TEST_F(LabelForms, LeaderIndentAddsOnePointBeforeTheLast) {
    ZcArray<ZcGePoint2d> points;
    points.append(ZcGePoint2d(0, 0));
    points.append(ZcGePoint2d(10, 5));
    // The length of the level end piece. The added point lies at 10 - indent and at the height of
    // the last point, 5, so the leader arrives horizontally.
    const double indent = style->draggedState().leaderIndentSize().value();
    for (TqSt::ElementVisibility v :
         {TqSt::kElementHidden, TqSt::kElementByStyle, TqSt::kElementShown}) {
        RecordingWorldDraw draw;
        label->drawLabelLeaderLine(&draw, style.get(), label.get(), points, 0.0, v, nullptr);
        const auto lines = draw.ofKind(RecordedPrimitive::Kind::kPolyline);
        ASSERT_FALSE(lines.empty());
        // The leader is taken as the last polyline recorded.
        const RecordedPrimitive& leader = lines.back();
        // Hidden leaves the two given points as they are. Both Shown and ByStyle give three, since
        // the style used here shows the piece.
        const std::size_t expected = v == TqSt::kElementHidden ? 2u : 3u;
        ASSERT_EQ(leader.points.size(), expected) << int(v);
        EXPECT_EQ(leader.points.back(), ZcGePoint3d(10, 5, 0));
        if (expected == 3u) {
            EXPECT_NEAR(leader.points[1].x, 10 - indent, 1e-9);
            EXPECT_NEAR(leader.points[1].y, 5, 1e-9);
        }
    }
}

// ---- Label entity -----------------------------------------------------------------------

TEST_F(Labels, DraggedFixedAndOverrides) {
    TqDbLabel label;
    label.placement().initCoordinate(ZcGePoint2d(5, 5));
    EXPECT_FALSE(label.isDragged());
    // An offset in a single direction is enough to count as dragged.
    label.setOffset(ZcGeVector2d(0.5, 0));
    EXPECT_TRUE(label.isDragged());
    label.setComponentOverridenText(L"Текст", L"первый");
    // Component names are compared without regard to case, so this replaces the first text and one
    // entry remains.
    label.setComponentOverridenText(L"ТЕКСТ", L"второй");
    CStringArray names, texts;
    EXPECT_EQ(label.getComponentOverridens(names, texts), 1);
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(texts[0], CString(L"второй"));
    label.componentErase(L"Низ");
    // The same holds for erased components: the second spelling adds nothing to the list.
    label.componentErase(L"низ");
    CStringArray erased;
    label.getComponentsErased(erased);
    EXPECT_EQ(erased.GetSize(), 1);
    EXPECT_TRUE(label.isOverridenByAnyParam());
    // Takes back the drag but leaves the overridden texts and the erased components, which have to
    // be undone by other means.
    label.removeOverriding();
    EXPECT_FALSE(label.isDragged());
    EXPECT_TRUE(label.isComponentOverriden(L"текст"));
    EXPECT_TRUE(label.isComponentErased(L"НИЗ"));
    // A component without an override answers an empty text.
    EXPECT_EQ(label.componentOverridenText(L"нет"), CString());

    // Fixing keeps the place; unfixing gives back the offset from the new location.
    label.setOffset(ZcGeVector2d(3, 4));
    label.setFixed(true);
    // The fixed place is the location plus the offset: (5, 5) + (3, 4) = (8, 9).
    EXPECT_EQ(label.fixedPosition(), ZcGePoint2d(8, 9));
    EXPECT_TRUE(label.isDragged());
    // The location moves while the label is fixed, so the label stays at (8, 9) and only the
    // distance between the two changes.
    label.placement().initCoordinate(ZcGePoint2d(1, 1));
    label.setFixed(false);
    // The offset is worked out from the new location: (8, 9) - (1, 1) = (7, 8), not the old (3,
    // 4).
    EXPECT_EQ(label.offset(), ZcGeVector2d(7, 8));
    // A fixed label standing on its location is not dragged.
    label.setFixedPosition(ZcGePoint2d(1, 1));
    EXPECT_FALSE(label.isDragged());
}

// Overrides belong to the label and not to the style, which other labels may share. The test draws
// a label with overrides and then looks at the stored style for traces.
TEST_F(Labels, OverriddenTextsDrawThroughATemporaryStyle) {
    const ZcDbObjectId styleId = addToWorking(newStyle());
    auto* label = new TestLabel(styleId, ZcDbObjectId());
    label->placement().initCoordinate(ZcGePoint2d(40, 10));
    // Both names are spelt in another case than in the style, so the lookup while drawing has to
    // ignore case as well.
    label->setComponentOverridenText(L"ТЕКСТ1", L"Замена");
    label->componentErase(L"текст2");
    const ZcDbObjectId id = addEntityToWorking(label);
    RecordingWorldDraw draw;
    {
        ZcDbObjectPointer<TqDbLabel> opened(id, ZcDb::kForRead);
        ASSERT_EQ(opened.openStatus(), Zcad::eOk);
        draw.drawEntity(opened.object());
    }
    const auto texts = draw.texts();
    // The first text is replaced and the second left out; the third component is a segment and
    // adds no text.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], L"Замена");
    EXPECT_EQ(g_labelTestInits, 1);
    EXPECT_EQ(g_labelTestEnds, 1);
    ZcDbObjectPointer<TqDbLabelStyle> stored(styleId, ZcDb::kForRead);
    EXPECT_EQ(stored->layout().at(0)->asText()->contents().value(), CString(L"<[Верх]>"));
    EXPECT_TRUE(stored->layout().at(1)->visibility().value());
    // The connect hook appends two values to the style it is given. A count of 0 shows that this
    // was the temporary one.
    EXPECT_EQ(stored->featureData().valueCount(), 0);
}

TEST_F(Labels, AnInvisibleLayoutCallsNeitherHook) {
    auto* style = newStyle();
    // The layout as a whole is switched off, so the drawing has to stop before the hooks: with
    // nothing to draw, the values need not be prepared.
    style->layout().visibility() = false;
    const ZcDbObjectId styleId = addToWorking(style);
    auto* label = new TestLabel(styleId, ZcDbObjectId());
    label->placement().initCoordinate(ZcGePoint2d(0, 0));
    const ZcDbObjectId id = addEntityToWorking(label);
    RecordingWorldDraw draw;
    ZcDbObjectPointer<TqDbLabel> opened(id, ZcDb::kForRead);
    draw.drawEntity(opened.object());
    EXPECT_EQ(g_labelTestInits, 0);
    EXPECT_EQ(g_labelTestEnds, 0);
    EXPECT_TRUE(draw.primitives().empty());
}

TEST_F(Labels, ADraggedLabelDrawsTextsShelfAndLeader) {
    const ZcDbObjectId styleId = addToWorking(newStyle());
    auto* label = new TestLabel(styleId, ZcDbObjectId());
    label->placement().initCoordinate(ZcGePoint2d(0, 0));
    // The offset alone puts the label into its dragged form; the dragged point is the location (0,
    // 0) plus (20, 10).
    label->setOffset(ZcGeVector2d(20, 10));
    const ZcDbObjectId id = addEntityToWorking(label);
    RecordingWorldDraw draw;
    {
        ZcDbObjectPointer<TqDbLabel> opened(id, ZcDb::kForRead);
        draw.drawEntity(opened.object());
    }
    // Both texts appear because addText switched on their visibility in the dragged form.
    EXPECT_EQ(draw.texts().size(), 2u);
    // Leader: marker = components + 1, from the location to the dragged point.
    const auto leader = draw.withMarker(4);
    ASSERT_FALSE(leader.empty());
    EXPECT_EQ(leader.back().points.back(), ZcGePoint3d(20, 10, 0));
    // Nothing of the drawing stays in the style.
    ZcDbObjectPointer<TqDbLabelStyle> stored(styleId, ZcDb::kForRead);
    // The drag and the rotation are put into the feature data only for the time of drawing. Left
    // there, they would shape the next label that uses this style.
    EXPECT_EQ(stored->featureData().isDragged(), 0);
    EXPECT_EQ(stored->featureData().rotation(), TqStFeatureData::kNoRotation);
}

TEST_F(Labels, ADraggedLabelWhoseLayoutLayerIsErasedDrawsOnItsOwnLayer) {
    ZcDbDatabase* working = doc->database();
    ZcDbObjectId erasedLayer;
    {
        ZcDbLayerTable* table = nullptr;
        ASSERT_EQ(working->getLayerTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* record = new ZcDbLayerTableRecord();
        record->setName(L"Подписи");
        // The table takes the record, but record and table stay open until closed here; otherwise
        // the layer could not be opened for erasing below.
        ASSERT_EQ(table->add(erasedLayer, record), Zcad::eOk);
        record->close();
        table->close();
    }
    auto* style = newStyle();
    style->layout().layer() = erasedLayer;
    const ZcDbObjectId styleId = addToWorking(style);
    {
        ZcDbObjectPointer<ZcDbLayerTableRecord> layer(erasedLayer, ZcDb::kForWrite);
        // The layer is erased only after the style has been stored with it, so the style is left
        // naming a layer that no longer exists.
        ASSERT_EQ(layer->erase(true), Zcad::eOk);
    }
    auto* label = new TestLabel(styleId, ZcDbObjectId());
    label->placement().initCoordinate(ZcGePoint2d(0, 0));
    label->setOffset(ZcGeVector2d(20, 10));
    const ZcDbObjectId id = addEntityToWorking(label);
    RecordingWorldDraw draw;
    ZcDbObjectPointer<TqDbLabel> opened(id, ZcDb::kForRead);
    draw.drawEntity(opened.object());
    EXPECT_EQ(draw.texts().size(), 2u);
    const auto leader = draw.withMarker(4);
    ASSERT_FALSE(leader.empty());
    // The leader must not be given the erased layer's id; it falls back to the layer of the label
    // itself.
    EXPECT_EQ(leader.back().traits.layer, opened->layerId());
}

TEST_F(Labels, GripsAndTheirMoves) {
    const double a = viewA();
    const ZcDbObjectId line =
        addEntityToWorking(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0)));
    auto* label = new TqDbLabel(ZcDbObjectId(), line);
    // The distance is measured along the line on the x axis, which puts the location at (30, 0).
    label->placement().initDistance(30);
    const ZcDbObjectId id = addEntityToWorking(label);
    ZcDbObjectPointer<TqDbLabel> l(id, ZcDb::kForWrite);
    ZcDbGripDataPtrArray grips;
    ASSERT_EQ(l->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    ASSERT_EQ(grips.length(), 2);
    // A grip carries its kind in its application data: 1 for the location, 2 for the label, 3 for
    // the reset grip.
    auto kindOf = [](ZcDbGripData* g) {
        return static_cast<TqStLabelGripData*>(g->appData())->kind;
    };
    EXPECT_EQ(kindOf(grips[0]), 1);
    EXPECT_EQ(grips[0]->gripPoint(), ZcGePoint3d(30, 0, 0));
    EXPECT_EQ(kindOf(grips[1]), 2);
    // With no offset the label grip would cover the location grip, so it is shown 1.5 a above it.
    EXPECT_NEAR(grips[1]->gripPoint().distanceTo(ZcGePoint3d(30, 1.5 * a, 0)), 0, 1e-9);
    // The label grip moved by v: offset = grip + v − L.
    const ZcGeVector3d v(4, 6, 0);
    ZcDbVoidPtrArray moved;
    // The move gets the application data of the grips concerned, not the grips themselves, so the
    // label tells by the kind what to move.
    moved.append(grips[1]->appData());
    ASSERT_EQ(l->moveGripPointsAt(moved, v, 0), Zcad::eOk);
    EXPECT_NEAR(l->offset().x, 4, 1e-9);
    // The grip began 1.5 a above the location, and this distance enters the offset together with
    // the move of 6.
    EXPECT_NEAR(l->offset().y, 1.5 * a + 6, 1e-9);
    EXPECT_EQ(l->gripDataCount(), 2);
    // Ownership is shared out: the caller deletes the grips, while their application data belongs
    // to the label, which frees it when told that the grips are going.
    for (ZcDbGripData* g : grips) delete g;
    l->gripStatus(ZcDb::kGripsToBeDeleted);
    EXPECT_EQ(l->gripDataCount(), 0);
    // Dragged: the reset grip comes too, and its hot function undrags.
    grips.removeAll();
    l->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    ASSERT_EQ(grips.length(), 3);
    EXPECT_EQ(kindOf(grips[2]), 3);
    EXPECT_NE(grips[2]->hotGripFunc(), nullptr);
    // The location grip moves the placement along the line.
    moved.removeAll();
    moved.append(grips[0]->appData());
    l->moveGripPointsAt(moved, ZcGeVector3d(10, 0, 0), 0);
    // A move of 10 along the line brings the distance from 30 to 40.
    EXPECT_NEAR(l->placement().distance(), 40, 1e-9);
    // The hot function receives only the id and changes the label, so the label has to be closed
    // before the call.
    l.close();
    EXPECT_EQ(TqDbLabel::hotGripfunc(grips[2], id, 0), ZcDbGripOperations::eGetNewGripPoints);
    {
        ZcDbObjectPointer<TqDbLabel> back(id, ZcDb::kForRead);
        EXPECT_FALSE(back->isDragged());
        // gripStatus is not const, while the label was opened for read; the cast lets the test
        // have the grip data freed.
        const_cast<TqDbLabel*>(back.object())->gripStatus(ZcDb::kGripsToBeDeleted);
    }
    for (ZcDbGripData* g : grips) delete g;
}

TEST_F(Labels, TwoPointPlacementsAddStartAndEndGrips) {
    auto* label = new TqDbLabel();
    // The end points have different heights, 3 and 7, so the test notices if the grips drop them
    // to the plan.
    label->placement().initTwoPoints(ZcGePoint3d(0, 0, 3), ZcGePoint3d(10, 0, 7), 0.5);
    const ZcDbObjectId id = addEntityToWorking(label);
    ZcDbObjectPointer<TqDbLabel> l(id, ZcDb::kForRead);
    ZcDbGripDataPtrArray grips;
    l->getGripPoints(grips, 1.0, 5, ZcGeVector3d::kZAxis, 0);
    // The location and label grips come first, then the start with kind 5 and the end with kind 6.
    // The label is not dragged, so there is no reset grip among them.
    ASSERT_EQ(grips.length(), 4);
    EXPECT_EQ(static_cast<TqStLabelGripData*>(grips[2]->appData())->kind, 5);
    EXPECT_EQ(grips[2]->gripPoint(), ZcGePoint3d(0, 0, 3));
    EXPECT_EQ(static_cast<TqStLabelGripData*>(grips[3]->appData())->kind, 6);
    EXPECT_EQ(grips[3]->gripPoint(), ZcGePoint3d(10, 0, 7));
    for (ZcDbGripData* g : grips) delete g;
    const_cast<TqDbLabel*>(l.object())->gripStatus(ZcDb::kGripsToBeDeleted);
}

TEST_F(Labels, EndSnaps) {
    const ZcDbObjectId line =
        addEntityToWorking(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(100, 0, 0)));
    TqDbLabel onLine(ZcDbObjectId(), line);
    onLine.placement().initDistance(30);
    ZcGePoint3dArray snaps;
    ZcDbIntArray geomIds;
    const ZcGePoint3d pick(0, 0, 0);
    // A placement by distance has no end points of its own, so end snapping finds nothing even on
    // the label's marker.
    onLine.getOsnapPoints(ZcDb::kOsModeEnd, ZcGsMarker(1), pick, pick, ZcGeMatrix3d::kIdentity,
                          snaps, geomIds);
    EXPECT_EQ(snaps.length(), 0);
    // Insertion snapping answers the location, but only when the marker is that of a drawn
    // component; marker 0 below gives nothing.
    onLine.getOsnapPoints(ZcDb::kOsModeIns, ZcGsMarker(1), pick, pick, ZcGeMatrix3d::kIdentity,
                          snaps, geomIds);
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_EQ(snaps[0], ZcGePoint3d(30, 0, 0));
    snaps.removeAll();
    onLine.getOsnapPoints(ZcDb::kOsModeIns, ZcGsMarker(0), pick, pick, ZcGeMatrix3d::kIdentity,
                          snaps, geomIds);
    EXPECT_EQ(snaps.length(), 0);

    // The converter is registered for all placements of this kind, not just for this label, and so
    // has to be taken out again.
    ASSERT_TRUE(TqStPlacement::appendPlacementConvertLocationFunc(TqSt::kPlacementGradeSE,
                                                                  &labelTestGradeConverter));
    TqDbLabel grade(ZcDbObjectId(), line);
    // The two points are station and elevation pairs. The converter passes them on as x and y,
    // which makes the expected snaps (10, 2) and (50, 6).
    grade.placement().initGradeSE(ZcGePoint2d(10, 2), ZcGePoint2d(50, 6), 0.5);
    grade.getOsnapPoints(ZcDb::kOsModeEnd, ZcGsMarker(2), pick, pick, ZcGeMatrix3d::kIdentity,
                         snaps, geomIds);
    // Removed before the results are checked, because a failed assertion would leave the test and
    // the converter would still be registered for the others.
    TqStPlacement::removePlacementConvertLocationFunc(TqSt::kPlacementGradeSE,
                                                      &labelTestGradeConverter);
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_EQ(snaps[0], ZcGePoint3d(10, 2, 0));
    EXPECT_EQ(snaps[1], ZcGePoint3d(50, 6, 0));
}

TEST_F(Labels, CopiesAndWriteBlocksHoldNoLabel) {
    const ZcDbObjectId line = addEntity(new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0)));
    const ZcDbObjectId label = addEntity(new TqDbLabel(ZcDbObjectId(), line));
    // Counts the entities of a class in the model space, derived classes included. Each entity is
    // closed after its check, and the iterator is deleted here because newIterator hands it to the
    // caller.
    auto countOf = [](ZcDbDatabase* d, ZcRxClass* cls) {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(d->modelSpaceId(), ZcDb::kForRead);
        ZcDbBlockTableRecordIterator* it = nullptr;
        ms->newIterator(it);
        int n = 0;
        for (; !it->done(); it->step()) {
            ZcDbEntity* e = nullptr;
            if (it->getEntity(e) != Zcad::eOk) continue;
            if (e->isKindOf(cls)) ++n;
            e->close();
        }
        delete it;
        return n;
    };
    ZcDbObjectIdArray ids;
    ids.append(line);
    ids.append(label);
    ZcDbIdMapping copyMap;
    // Cloning succeeds as a whole although the label is left out: the line is there twice
    // afterwards and the label still once.
    ASSERT_EQ(db()->deepCloneObjects(ids, db()->modelSpaceId(), copyMap), Zcad::eOk);
    EXPECT_EQ(countOf(db(), ZcDbLine::desc()), 2);
    EXPECT_EQ(countOf(db(), TqDbLabel::desc()), 1);
    ZcDbDatabase other;
    ZcDbIdMapping blockMap;
    // The same two ids go to another database, where only the line arrives.
    ASSERT_EQ(db()->wblockCloneObjects(ids, other.modelSpaceId(), blockMap, ZcDb::kDrcIgnore),
              Zcad::eOk);
    EXPECT_EQ(countOf(&other, ZcDbLine::desc()), 1);
    EXPECT_EQ(countOf(&other, TqDbLabel::desc()), 0);
}

TEST_F(Labels, FilingRoundTripAndVersionOne) {
    TqDbLabel source{ZcDbObjectId(), ZcDbObjectId()};
    source.setName(L"Имя");
    source.setDescription(L"Описание");
    source.placement().initCoordinate(ZcGePoint2d(3, 4));
    source.setOffset(ZcGeVector2d(1, 2));
    source.setTextAngle(0.25);
    source.setIsFliped(true);
    source.setLeaderShelfVisible(TqSt::kElementShown);
    source.setComponentOverridenText(L"Т1", L"замена");
    source.componentErase(L"Т2");
    // The copy filer keeps the data in memory, so writing, rewinding and reading use the same
    // object.
    ZcDbDwgFiler f(ZcDb::kCopyFiler);
    ASSERT_EQ(source.dwgOutFields(&f), Zcad::eOk);
    f.rewind();
    TqDbLabel copy;
    // An override from before the reading, which must be gone afterwards; otherwise reading would
    // mix old entries with the filed ones.
    copy.setComponentOverridenText(L"старое", L"x");
    ASSERT_EQ(copy.dwgInFields(&f), Zcad::eOk);
    EXPECT_EQ(copy.name(), CString(L"Имя"));
    EXPECT_EQ(copy.description(), CString(L"Описание"));
    EXPECT_EQ(copy.placement().coordinate(), ZcGePoint2d(3, 4));
    EXPECT_EQ(copy.offset(), ZcGeVector2d(1, 2));
    EXPECT_EQ(copy.textAngle(), 0.25);
    EXPECT_TRUE(copy.isFliped());
    EXPECT_EQ(copy.isLeaderShelfVisible(), TqSt::kElementShown);
    EXPECT_FALSE(copy.isComponentOverriden(L"старое"));
    EXPECT_EQ(copy.componentOverridenText(L"т1"), CString(L"замена"));
    EXPECT_TRUE(copy.isComponentErased(L"Т2"));

    // Version 1 of both parts: no marker fields, no name or description.
    ZcDbDwgFiler old(ZcDb::kCopyFiler);
    {
        // A blank label supplies the entity part that comes before the label's own data. The
        // qualified call stops there, so the rest can be written by hand.
        TqDbLabel blank;
        blank.ZcDbEntity::dwgOutFields(&old);
    }
    // From here the values stand in the order in which version 1 is read. They carry no names, so
    // a missing, added or exchanged line would shift what follows it.
    old.writeUInt32(1);
    old.writeHardPointerId(ZcDbHardPointerId());
    old.writeSoftPointerId(ZcDbSoftPointerId());
    old.writeUInt32(1);
    source.placement().dwgOutFields(&old);
    old.writeVector2d(ZcGeVector2d(5, 6));
    old.writeDouble(0.0);
    old.writeDouble(0.0);
    old.writeBool(false);
    old.writeBool(false);
    old.writePoint2d(ZcGePoint2d());
    old.writeUInt8(1);
    old.writeUInt8(1);
    old.writeUInt8(0);
    old.writeInt32(0);
    old.writeInt32(0);
    old.rewind();
    TqDbLabel fromOld;
    ASSERT_EQ(fromOld.dwgInFields(&old), Zcad::eOk);
    // What version 1 does not hold keeps the values of a new label: empty texts, no marker and the
    // leader attachment set by the marker style.
    EXPECT_TRUE(fromOld.name().IsEmpty());
    EXPECT_TRUE(fromOld.description().IsEmpty());
    EXPECT_FALSE(fromOld.useMarker());
    EXPECT_EQ(fromOld.markerLeaderAttachment(), TqSt::kMarkerLeaderByMarkerStyle);
    EXPECT_EQ(fromOld.offset(), ZcGeVector2d(5, 6));
    EXPECT_EQ(fromOld.isLeaderShelfVisible(), TqSt::kElementHidden);

    // A newer version answers 301.
    ZcDbDwgFiler newer(ZcDb::kCopyFiler);
    {
        TqDbLabel blank;
        blank.ZcDbEntity::dwgOutFields(&newer);
    }
    // The first version number after the entity part is already too new, so reading ends there and
    // asks for the object to be kept as a proxy.
    newer.writeUInt32(3);
    newer.rewind();
    TqDbLabel none;
    EXPECT_EQ(none.dwgInFields(&newer), Zcad::eMakeMeProxy);
}

}  // namespace

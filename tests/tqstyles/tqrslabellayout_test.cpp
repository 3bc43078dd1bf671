/*
 * Exercises label layouts, the ordered lists of components that place, file and draw a label,
 * along with the marker factory that numbers label markers. A component is named, appended to a
 * layout that then owns it, and anchored by name either to another component or to the labelled
 * object. Its points are resolved by following those names down to a location supplied by a
 * callback on the layout's feature data. Filing tests write a stream, rewind it and read it into a
 * fresh object, often with hand-written bytes for other versions or damaged data. The layout tests
 * share the working document, the table of component makers and the current UCS, which the fixture
 * sets up or puts back around them.
 */
#include "tqstyles/tqrslabellayout.h"

#include <memory>
#include <numbers>

#include "labeltesting.h"
#include "headless/recordingworlddraw.h"
#include "tqobjects/tqobobjectsapp.h"
#include "tqobjects/tqobsettingsdrawing.h"
#include "tqstyles/tqrslabelmarkerfactory.h"
#include "tqstylestesting.h"
#include "zrx/ap.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbrecordingfiler.h"
#include "zrx/ed/zeducs.h"

namespace {

using labeltest::SegmentComponent;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;

// A document whose drawing is the working one, with the segment kind
// entered as kind 1 of the layout's table.
struct LabelLayouts : tqstylestest::WorkingDocument {
    // Held by pointer so that the kind can be entered after the base document is up and withdrawn
    // before it goes down. It stays null if the base SetUp fails, and reset() on null does
    // nothing.
    std::unique_ptr<labeltest::SegmentKindScope> kinds;
    void SetUp() override {
        // A fatal failure in the base returns from here at once, so no kind is entered without a
        // document.
        ASSERT_NO_FATAL_FAILURE(WorkingDocument::SetUp());
        kinds = std::make_unique<labeltest::SegmentKindScope>();
    }
    void TearDown() override {
        kinds.reset();
        WorkingDocument::TearDown();
        // One test rotates the current UCS, so it is put back to identity for whichever test runs
        // next.
        zcedSetCurrentUCS(ZcGeMatrix3d::kIdentity);
    }
    ZcDbDatabase* working() { return doc->database(); }
};

// Builds a component, names it if a name is given, and hands it to the layout. The name is set
// while the component has no layout, so a duplicate is caught by append() and not by setName().
// With a null name the layout picks a numbered one itself. The returned pointer is borrowed: it is
// good only while the component stays in the layout.
SegmentComponent* named(TqRsLabelLayout& layout, const wchar_t* name) {
    auto* c = new SegmentComponent();
    if (name) c->setName(name);
    EXPECT_TRUE(layout.append(c));
    return c;
}

TEST_F(LabelLayouts, NewComponentDefaults) {
    SegmentComponent c;
    EXPECT_TRUE(c.visibility().value());
    EXPECT_TRUE(c.isPlotGeneration().value());
    EXPECT_EQ(c.displayMode().value(), 0u);
    EXPECT_FALSE(c.draggedVisibility().value());
    EXPECT_TRUE(c.elevationSDString().IsEmpty());
    EXPECT_TRUE(c.startElevationSDString().IsEmpty());
    EXPECT_TRUE(c.endElevationSDString().IsEmpty());
    EXPECT_EQ(c.ownerLayout(), nullptr);
    EXPECT_EQ(c.anchorName(), CString(L"<ОБЪЕКТ>"));
    // The two pointers have different static types, so they are compared as plain addresses:
    // asLine() must give back the component itself.
    EXPECT_EQ(static_cast<void*>(c.asLine()), static_cast<void*>(&c));
    EXPECT_EQ(c.asText(), nullptr);
    EXPECT_EQ(c.asBlock(), nullptr);
    EXPECT_EQ(c.asLeader(), nullptr);
    EXPECT_EQ(c.acadDirection(), ZcGeVector2d(1, 0));
}

TEST_F(LabelLayouts, CommonPartVersions) {
    // Writes the common part as a given version would have it. Fields are only added at the end
    // from version to version, so the early returns cut the stream where an older version stopped.
    // For 0 and 4 nothing follows the version number.
    auto writeCommon = [](ZcDbDwgFiler& f, std::uint32_t version) {
        f.writeUInt32(version);
        if (version == 0 || version > 3) return;
        f.writeString(L"Имя");
        f.writeString(L"Описание");
        // False is the opposite of the default for visibility and plot generation, so a value that
        // was really read can be told from one left alone.
        TqStPropertyBoolean hidden(false);
        hidden.dwgOutFields(&f);
        hidden.dwgOutFields(&f);
        if (version < 2) return;
        TqStPropertyEnum mode(3u);
        mode.dwgOutFields(&f);
        TqStPropertyString sd(CString(L"Отметка"));
        sd.dwgOutFields(&f);
        sd.dwgOutFields(&f);
        sd.dwgOutFields(&f);
        if (version < 3) return;
        // Dragged visibility starts out false, so here true is the value that shows the field was
        // read.
        TqStPropertyBoolean shown(true);
        shown.dwgOutFields(&f);
    };
    struct Case {
        std::uint32_t version;
        int status;
        bool named, moded, dragged;
    };
    // Version 0 reads as success but sets nothing, while 4 is refused with status 301 and also
    // leaves the defaults. Version 2 is the first to carry the display mode and the three
    // elevation strings, version 3 the first with dragged visibility.
    const Case cases[] = {
        {0, 0, false, false, false}, {1, 0, true, false, false},    {2, 0, true, true, false},
        {3, 0, true, true, true},    {4, 301, false, false, false},
    };
    for (const Case& c : cases) {
        ZcDbDwgFiler f;
        writeCommon(f, c.version);
        f.rewind();
        SegmentComponent read;
        EXPECT_EQ(static_cast<int>(read.readCommon(&f)), c.status) << c.version;
        EXPECT_EQ(read.name() == CString(L"Имя"), c.named) << c.version;
        // Visibility was written as false wherever a name was written, so it must be false exactly
        // in the cases where the name arrived.
        EXPECT_EQ(read.visibility().value(), !c.named) << c.version;
        EXPECT_EQ(read.displayMode().value(), c.moded ? 3u : 0u) << c.version;
        EXPECT_EQ(read.endElevationSDString() == CString(L"Отметка"), c.moded) << c.version;
        EXPECT_EQ(read.draggedVisibility().value(), c.dragged) << c.version;
    }
    // The common part writes version 3 and ten fields.
    SegmentComponent c;
    ZcDbRecordingFiler filer;
    ASSERT_EQ(c.fileOut(&filer), Zcad::eOk);
    filer.rewind();
    std::uint32_t version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 3u);
    // The common part gives 3 items for the version, name and description, then 7 properties of 5
    // items each, 38 in all. The other 13 are what fileOut() adds after it, for a total of 51. A
    // field added to the filing must change this sum.
    EXPECT_EQ(filer.items().size(), 3u + 7 * 5 + 5 + 5 + 3);
}

TEST_F(LabelLayouts, RenamingRules) {
    TqRsLabelLayout layout;
    SegmentComponent* a = named(layout, L"A");
    named(layout, L"B");
    struct Case {
        const wchar_t* name;
        int answer;
        const wchar_t* after;
    };
    // The cases run in order on one component, so each expected name builds on the one before: the
    // refused names leave A, then b is taken, then C replaces b.
    const Case cases[] = {
        {L"A", 1, L"A"},         // its own name
        {L"", 0, L"A"},          // empty
        {L"<ОБЪЕКТ>", 0, L"A"},  // reserved
        {L"B", 0, L"A"},         // another component's
        {L"b", 1, L"b"},         // names are compared exactly
        {L"C", 1, L"C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a->setName(c.name), c.answer) << CString(c.name).GetString();
        EXPECT_EQ(a->name(), CString(c.after));
    }
    // Without a layout any other name is taken.
    SegmentComponent loose;
    // B is in use in the layout above, but a component without an owner has no neighbours to be
    // compared with.
    EXPECT_EQ(loose.setName(L"B"), 1);
}

// Builds the chain A to B to C and checks that no link may close it into a ring. A refused call
// answers 0 and leaves the former anchor in place.
TEST_F(LabelLayouts, AnchorsRefuseCyclesAndMissingNames) {
    TqRsLabelLayout layout;
    SegmentComponent* a = named(layout, L"A");
    SegmentComponent* b = named(layout, L"B");
    SegmentComponent* c = named(layout, L"C");
    EXPECT_EQ(b->isNameUsed(), 0);
    ASSERT_EQ(a->setAnchorName(L"B"), 1);
    EXPECT_EQ(a->anchorPoint(), 0u) << "a line's default point is its start";
    EXPECT_EQ(b->isNameUsed(), 1);
    EXPECT_EQ(b->setAnchorName(L"A"), 0) << "direct cycle";
    EXPECT_EQ(b->anchorName(), CString(L"<ОБЪЕКТ>"));
    ASSERT_EQ(b->setAnchorName(L"C"), 1);
    // A already hangs on B and B on C, so C on A would close the ring even though A and C are not
    // directly linked.
    EXPECT_EQ(c->setAnchorName(L"A"), 0) << "cycle through a third";
    EXPECT_EQ(c->anchorName(), CString(L"<ОБЪЕКТ>"));
    EXPECT_EQ(c->setAnchorName(L"C"), 0) << "itself";
    EXPECT_EQ(c->setAnchorName(L"Нет такого"), 0) << "a name no component bears";
    EXPECT_EQ(c->anchorName(), CString(L"<ОБЪЕКТ>"));
    // checkAnchor() answers 0 when the component's own chain reaches the given name: A goes to B
    // and then to C. C hangs on the object, so A is not met on its way and the answer is 1.
    EXPECT_EQ(a->checkAnchor(L"C"), 0);
    EXPECT_EQ(c->checkAnchor(L"A"), 1);
}

// Follows a position from the callback through one component to the next. In these tests location
// 2 lies at (20, 0) and a segment is 10 long along x.
TEST_F(LabelLayouts, AnchorsResolveThroughComponentsAndLocations) {
    TqRsLabelLayout layout;
    // With scaling off, offsets and lengths count as they stand, whatever output scale the drawing
    // has.
    layout.useScale() = false;
    layout.featureData().setFeatureGetLocationFunc(&labeltest::labelTestLocation);
    layout.featureData().locationAppend(L"Вторая", 2, true);
    SegmentComponent* a = named(layout, L"A");
    a->setAnchorName(L"<ОБЪЕКТ>");
    // The anchor point takes the number given to locationAppend(), 2 here, and not the position in
    // the list, which would be 0.
    EXPECT_EQ(a->anchorPoint(), 2u) << "the first location number";
    a->setOffset(1, 2);
    // Location (20, 0) plus the offset (1, 2) gives (21, 2).
    EXPECT_EQ(a->acadPointLocation(0), ZcGePoint2d(21, 2));
    SegmentComponent* b = named(layout, L"B");
    ASSERT_EQ(b->setAnchorName(L"A"), 1);
    // B starts at A's start: change the point to A's end.
    b->setOffset(0, 0);
    // B's anchor point is the start of A, so with a zero offset B starts at (21, 2). Point 2 is
    // the segment's end, 10 further along x.
    EXPECT_EQ(b->acadPointLocation(0), ZcGePoint2d(21, 2));
    EXPECT_EQ(b->acadPointLocation(2), ZcGePoint2d(31, 2));
    // Without a location callback nothing can be placed.
    layout.featureData().setFeatureGetLocationFunc(nullptr);
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(a->acadPointLocation(0)));
    // B is anchored to A and not to the object, yet it becomes undefined too, because its chain
    // ends in a location that can no longer be found.
    EXPECT_TRUE(TqRsLabelEntity::isUndefined(b->acadPointLocation(0)));
}

TEST_F(LabelLayouts, AnchorLoopsReadFromAFileEndAtTheObject) {
    TqRsLabelLayout layout;
    layout.useScale() = false;
    layout.featureData().setFeatureGetLocationFunc(&labeltest::labelTestLocation);
    layout.featureData().locationAppend(L"Первая", 1, true);
    SegmentComponent* a = named(layout, L"A");
    SegmentComponent* b = named(layout, L"B");
    // forceAnchor() sets the name without the cycle check, which setAnchorName() would not allow
    // for the second call. That gives the state a file with a ring in it would produce.
    a->forceAnchor(L"B");
    b->forceAnchor(L"A");
    // Following names round the ring would never end by itself, so the resolution has to notice it
    // and fall back to the object's first location, here (10, 0).
    const ZcGePoint2d p = a->acadPointLocation(0);
    EXPECT_EQ(p, ZcGePoint2d(10, 0)) << "the loop resolves to location 1";
    EXPECT_EQ(a->checkAnchor(L"X"), 0) << "a loop counts as dependence";
}

TEST_F(LabelLayouts, OutputScaleAppliesWhenTheLayoutUsesIt) {
    tqobSettingsDrawing(working())->setOutputScale(4.0);
    TqRsLabelLayout layout;
    layout.featureData().setFeatureGetLocationFunc(&labeltest::labelTestLocation);
    SegmentComponent* a = named(layout, nullptr);
    a->setOffset(1, 1);
    EXPECT_DOUBLE_EQ(a->scaleFactor(), 4.0);
    // The factor 4 applies to the offset and to the length alike: the start is at (4, 4) and the
    // end is 4 + 10 * 4 = 44 along x.
    EXPECT_EQ(a->acadPointLocation(2), ZcGePoint2d(4 + 40, 4));
    layout.useScale() = false;
    EXPECT_DOUBLE_EQ(a->scaleFactor(), 1.0);
}

TEST_F(LabelLayouts, NewLayoutDefaultsAndFiling) {
    TqRsLabelLayout layout;
    EXPECT_EQ(layout.count(), 0);
    EXPECT_EQ(layout.coordinateUCSName(), CString(L"STROYSETKA"));
    EXPECT_EQ(layout.layer().value(), working()->layerZero());
    EXPECT_FALSE(layout.textStyle().value().isNull());
    // The default bias is 110 degrees, held in radians, about 1.92.
    EXPECT_NEAR(layout.planReadableBias().value(), 110 * std::numbers::pi / 180, 1e-12);
    EXPECT_TRUE(layout.useScale().value());
    EXPECT_TRUE(layout.planReadableText().value());
    EXPECT_FALSE(layout.planReadableFlip().value());
    EXPECT_EQ(layout.entityAllowedType(), 7);
    EXPECT_EQ(layout.referenceDirection(0), ZcGeVector2d(1, 0));
    RecordingWorldDraw draw;
    ZcDbLine line(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    layout.drawLayout(&draw, &line);
    EXPECT_TRUE(draw.primitives().empty());

    ZcDbRecordingFiler filer;
    ASSERT_EQ(layout.dwgOutFields(&filer), Zcad::eOk);
    // Version, eleven properties (each a version, three flags and a value),
    // four flags, the reference, the UCS name and the count 0.
    const auto& items = filer.items();
    // The sum is 63 items. It guards the file format: a new field needs a new version as well as a
    // new count here.
    ASSERT_EQ(items.size(), 1u + 11 * 5 + 1 + 3 + 1 + 1 + 1);
    filer.rewind();
    std::uint32_t version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 4u);
    // The component count comes last in an empty layout, since the components themselves would
    // follow it.
    EXPECT_EQ(items.back().tag, ZcDbDwgFiler::Tag::kInt32);
}

TEST_F(LabelLayouts, NamesAndMoves) {
    TqRsLabelLayout layout;
    // The text pattern; the segment kind is a line, so ask for text names directly.
    EXPECT_EQ(layout.nextEntityName(TqSt::kLabelEntityText, nullptr), CString(L"Текст.1"));
    SegmentComponent* first = named(layout, nullptr);
    SegmentComponent* second = named(layout, nullptr);
    EXPECT_EQ(first->name(), CString(L"Отрезок.1"));
    EXPECT_EQ(second->name(), CString(L"Отрезок.2"));
    // Removes the component numbered 1 and leaves the one numbered 2, so the search for the lowest
    // free number finds 1 again.
    layout.removeAt(0);
    SegmentComponent* third = named(layout, nullptr);
    EXPECT_EQ(third->name(), CString(L"Отрезок.1")) << "the freed number is taken again";
    // Names in the exclude list count as taken although no component bears them, so the search
    // goes on from 1 to 2.
    ZcArray<CString> exclude;
    exclude.append(L"Текст.1");
    EXPECT_EQ(layout.nextEntityName(TqSt::kLabelEntityText, &exclude), CString(L"Текст.2"));
    EXPECT_EQ(layout.nextEntityName(TqSt::kLabelEntityBlock, nullptr), CString(L"Блок.1"));
    // A type outside the known kinds still gets a name, from a general pattern.
    EXPECT_EQ(layout.nextEntityName(TqSt::LabelEntityType(9), nullptr), CString(L"Примитив.1"));

    named(layout, L"Имя");
    named(layout, L"Имя (1)");
    // The plain name and the one with (1) are both taken, so the suffix goes up to (2). A free
    // name, as below, comes back unchanged.
    EXPECT_EQ(layout.nextName(L"Имя", nullptr), CString(L"Имя (2)"));
    EXPECT_EQ(layout.nextName(L"Свободно", nullptr), CString(L"Свободно"));

    // Appending a taken name: refused, the caller keeps the component.
    auto* twin = new SegmentComponent();
    // This succeeds because twin has no layout yet; the clash only shows when it is appended.
    twin->setName(L"Имя");
    EXPECT_FALSE(layout.append(twin));
    EXPECT_EQ(twin->ownerLayout(), nullptr);
    // A refused append() does not take ownership, so the component must be deleted here.
    delete twin;

    // The order is now segment 2, segment 1, the plain name, then the name with (1). Moves off
    // either end and an index equal to the count are refused without changing anything.
    const int n = layout.count();
    ASSERT_EQ(n, 4);
    EXPECT_FALSE(layout.moveEntityUp(0));
    EXPECT_FALSE(layout.moveEntityDown(n - 1));
    EXPECT_FALSE(layout.moveEntityUp(n));
    EXPECT_EQ(layout.at(0)->name(), CString(L"Отрезок.2"));
    EXPECT_TRUE(layout.moveEntityDown(0));
    EXPECT_EQ(layout.at(1)->name(), CString(L"Отрезок.2"));
    EXPECT_TRUE(layout.moveEntityUp(1));
    EXPECT_EQ(layout.at(0)->name(), CString(L"Отрезок.2"));
    EXPECT_EQ(layout.indexByName(L"Имя (1)"), 3);
    EXPECT_EQ(layout.at(L"нет"), nullptr);
    EXPECT_EQ(layout.removeAt(L"нет"), 0);
    EXPECT_EQ(layout.removeAt(L"Имя"), 1);
    EXPECT_EQ(layout.count(), 3);
    // An index past the end is ignored.
    layout.removeAt(7);
    EXPECT_EQ(layout.count(), 3);
}

TEST_F(LabelLayouts, RemovingAComponentReanchorsItsDependents) {
    TqRsLabelLayout layout;
    layout.featureData().locationAppend(L"Пятая", 5, true);
    named(layout, L"Base");
    SegmentComponent* one = named(layout, L"One");
    SegmentComponent* two = named(layout, L"Two");
    ASSERT_EQ(one->setAnchorName(L"Base"), 1);
    ASSERT_EQ(two->setAnchorName(L"Base"), 1);
    // Both dependents would be left with a name nobody bears. The layout turns them back to the
    // object and gives them its first location number, 5, as the anchor point.
    layout.removeAt(0);
    for (SegmentComponent* c : {one, two}) {
        EXPECT_EQ(c->anchorName(), CString(L"<ОБЪЕКТ>"));
        EXPECT_EQ(c->anchorPoint(), 5u);
    }
}

TEST_F(LabelLayouts, FilingRoundTripAndOlderVersions) {
    TqRsLabelLayout layout;
    layout.setAllowCurvedText(true);
    layout.setAllowStationData(true);
    layout.setCoordinateReference(TqSt::kCoordinateReferenceNamedUCS);
    layout.setCoordinateUCSName(L"МСК");
    layout.planReadableFlip() = true;
    SegmentComponent* a = named(layout, L"A");
    a->setOffset(3, 4);
    a->setDescription(L"Описание");
    a->draggedVisibility() = true;
    SegmentComponent* b = named(layout, L"B");
    ASSERT_EQ(b->setAnchorName(L"A"), 1);

    ZcDbDwgFiler filer;
    ASSERT_EQ(layout.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsLabelLayout read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    ASSERT_EQ(read.count(), 2);
    EXPECT_TRUE(read.allowCurvedText());
    EXPECT_TRUE(read.allowStationData());
    EXPECT_TRUE(read.planReadableFlip().value());
    EXPECT_EQ(read.coordinateReference(), TqSt::kCoordinateReferenceNamedUCS);
    EXPECT_EQ(read.coordinateUCSName(), CString(L"МСК"));
    // The cast holds because the maker entered for the line kind by the fixture creates
    // SegmentComponent objects.
    auto* ra = static_cast<SegmentComponent*>(read.at(0));
    auto* rb = static_cast<SegmentComponent*>(read.at(1));
    EXPECT_EQ(ra->description(), CString(L"Описание"));
    EXPECT_TRUE(ra->draggedVisibility().value());
    EXPECT_EQ(ra->ownerLayout(), &read);
    EXPECT_EQ(rb->anchorName(), CString(L"A"));
    // Use of a name is worked out from the anchors that were read: B points to A, so A is used and
    // B is not.
    EXPECT_EQ(rb->isNameUsed(), 0);
    EXPECT_EQ(ra->isNameUsed(), 1);

    // Older versions: the fields those versions had.
    auto writeOld = [](ZcDbDwgFiler& f, std::uint32_t version) {
        labeltest::writeLayoutHeader(f, version);
        f.writeInt32(0);
    };
    {
        ZcDbDwgFiler f;
        writeOld(f, 3);
        f.rewind();
        TqRsLabelLayout v3;
        ASSERT_EQ(v3.dwgInFields(&f), Zcad::eOk);
        // The flip setting is left at its default of false when a version 3 header is read.
        EXPECT_FALSE(v3.planReadableFlip().value());
        EXPECT_EQ(v3.coordinateReference(), TqSt::kCoordinateReferenceCurrentUCS);
        EXPECT_EQ(v3.coordinateUCSName(), CString(L"Другая"));
        EXPECT_TRUE(v3.allowStationData());
        EXPECT_EQ(v3.entityAllowedType(), 5);
    }
    {
        ZcDbDwgFiler f;
        writeOld(f, 1);
        f.rewind();
        TqRsLabelLayout v1;
        ASSERT_EQ(v1.dwgInFields(&f), Zcad::eOk);
        // Reading version 1 leaves station data off and the UCS name at its default, and gives the
        // world reference.
        EXPECT_FALSE(v1.allowStationData());
        EXPECT_TRUE(v1.allowCurvedText());
        EXPECT_EQ(v1.coordinateReference(), TqSt::kCoordinateReferenceWorld);
        EXPECT_EQ(v1.coordinateUCSName(), CString(L"STROYSETKA"));
    }
    {
        ZcDbDwgFiler f;
        f.writeUInt32(5);
        f.rewind();
        TqRsLabelLayout newer;
        named(newer, L"Kept");
        // The version is checked before the layout is touched, so a refused read keeps the
        // component it already had.
        EXPECT_EQ(static_cast<int>(newer.dwgInFields(&f)), 301);
        EXPECT_EQ(newer.count(), 1);
    }
}

// After the header come the count and then, for each component, its kind and its fields. Reading
// stops with an error at the first component it cannot make, and keeps those read before it.
TEST_F(LabelLayouts, UnknownKindsAndLyingCountsStopTheRead) {
    SegmentComponent good;
    good.setName(L"Good");
    struct Case {
        std::int32_t count;
        std::int32_t secondKind;  // 0: no second component
        bool maker;
        int readCount;
        const char* what;
    };
    const Case cases[] = {
        {2, 7, true, 1, "a kind other than 1-4"},
        {2000000000, 0, true, 1, "a count larger than the data"},
        {1, 0, false, 0, "a kind whose maker is not entered"},
    };
    for (const Case& c : cases) {
        ZcDbDwgFiler f;
        labeltest::writeLayoutHeader(f, 4);
        f.writeInt32(c.count);
        f.writeInt32(TqSt::kLabelEntityLine);
        good.fileOut(&f);
        // Only the kind number is written, with no fields behind it, because the reader must stop
        // on the number itself.
        if (c.secondKind) f.writeInt32(c.secondKind);
        f.rewind();
        // The maker table is static and shared by all layouts. It is emptied only after writing,
        // and filled again at the end of the loop body so that later reads can make line
        // components.
        if (!c.maker) TqRsLabelLayout::setEntityMaker(TqSt::kLabelEntityLine, nullptr);
        TqRsLabelLayout read;
        EXPECT_NE(read.dwgInFields(&f), Zcad::eOk) << c.what;
        EXPECT_EQ(read.count(), c.readCount) << c.what;
        if (!c.maker)
            TqRsLabelLayout::setEntityMaker(TqSt::kLabelEntityLine,
                                            &labeltest::makeSegmentComponent);
    }
    // Kinds outside 1 to 4 have no place in the table: entering a maker for 5 answers null, as
    // does creating kind 0.
    EXPECT_EQ(TqRsLabelLayout::setEntityMaker(TqSt::LabelEntityType(5), nullptr), nullptr);
    EXPECT_EQ(TqRsLabelLayout::createEntity(TqSt::LabelEntityType(0)), nullptr);
}

TEST_F(LabelLayouts, CopiesCloneComponentsAndRebind) {
    TqRsLabelLayout layout;
    layout.featureData().locationAppend(L"Первая", 1, true);
    named(layout, L"A");
    SegmentComponent* b = named(layout, L"B");
    b->setAnchorName(L"A");
    TqRsLabelLayout copy(layout);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.at(0), layout.at(0));
    // A clone must point to its new layout. Were it still bound to the source, its anchor names
    // would be looked up among the wrong components.
    EXPECT_EQ(copy.at(0)->ownerLayout(), &copy);
    EXPECT_EQ(copy.at(1)->isAnchor(L"A"), 1);
    EXPECT_EQ(copy.featureData().locationCount(), 1);
    TqRsLabelLayout assigned;
    // A component present before the assignment shows that assigning replaces the contents and
    // does not add to them.
    named(assigned, L"Old");
    assigned = layout;
    EXPECT_EQ(assigned.count(), 2);
    EXPECT_EQ(assigned.at(L"Old"), nullptr);
    ZcArray<void*> entities;
    // The location list was copied, but no location callback was ever set, so no component has a
    // position to build an entity at.
    EXPECT_EQ(assigned.getAcadEntities(entities), 0);
    EXPECT_EQ(entities.length(), 0) << "nothing can be placed without locations";
}

TEST_F(LabelLayouts, DrawingFollowsVisibilityPlotAndLayers) {
    TqRsLabelLayout layout;
    layout.useScale() = false;
    layout.featureData().setFeatureGetLocationFunc(&labeltest::labelTestLocation);
    SegmentComponent* a = named(layout, L"A");
    SegmentComponent* b = named(layout, L"B");
    b->setOffset(0, 5);
    ZcDbLine entity(ZcGePoint3d(0, 0, 0), ZcGePoint3d(1, 0, 0));
    // Gives the line the working drawing's defaults without adding it to the drawing, so it stays
    // owned by the stack.
    entity.setDatabaseDefaults(working());
    RecordingWorldDraw draw;
    layout.drawLayout(&draw, &entity);
    ASSERT_EQ(draw.primitives().size(), 2u);
    EXPECT_EQ(draw.primitives()[1].points[0], ZcGePoint3d(0, 5, 0)) << "drawn in layout order";

    a->visibility() = false;
    // The recorder keeps adding primitives until it is cleared, so it is emptied before each new
    // drawing that is counted.
    draw.clear();
    layout.drawLayout(&draw, &entity);
    EXPECT_EQ(draw.primitives().size(), 1u);
    b->isPlotGeneration() = false;
    draw.clear();
    draw.recordingContext().setPlotGeneration(true);
    // A is still hidden and B is now barred from plotting, so nothing is left to draw while plot
    // generation is on.
    layout.drawLayout(&draw, &entity);
    EXPECT_TRUE(draw.primitives().empty());
    // Turned off again so that B would be drawn once more, and only the frozen layer can account
    // for the empty result below.
    draw.recordingContext().setPlotGeneration(false);

    // A frozen layer of the layout draws nothing.
    ZcDbLayerTable* layers = nullptr;
    ASSERT_EQ(working()->getLayerTable(layers, ZcDb::kForWrite), Zcad::eOk);
    auto* frozen = new ZcDbLayerTableRecord();
    frozen->setName(L"Замёрзший");
    frozen->setIsFrozen(true);
    ZcDbObjectId frozenId;
    layers->add(frozenId, frozen);
    // Once added, the record belongs to the drawing and is closed, not deleted. It and the table
    // are closed before drawing, so that the layer can be opened to see whether it is frozen.
    frozen->close();
    layers->close();
    layout.layer() = frozenId;
    draw.clear();
    layout.drawLayout(&draw, &entity);
    EXPECT_TRUE(draw.primitives().empty());
}

// Orientation 0 asks the feature's callback and falls back to the x axis without one, 1 takes the
// x axis of the current UCS, and 2 gives the world x axis.
TEST_F(LabelLayouts, ReferenceDirectionFollowsTheOrientation) {
    TqRsLabelLayout layout;
    EXPECT_EQ(layout.referenceDirection(3), ZcGeVector2d(1, 0));
    layout.featureData().setFeatureGetDirectionFunc([](ZcGeVector2d& d) {
        d = ZcGeVector2d(0, 1);
        return 1;
    });
    EXPECT_EQ(layout.referenceDirection(3), ZcGeVector2d(0, 1));
    ASSERT_EQ(zcedSetCurrentUCS(ZcGeMatrix3d::rotation(std::numbers::pi / 2, ZcGeVector3d::kZAxis)),
              Zcad::eOk);
    layout.orientationReference() = 1u;
    const ZcGeVector2d ucs = layout.referenceDirection(3);
    // The cosine of a quarter turn is not exactly zero in floating point, hence a tolerance here
    // and exact comparison elsewhere.
    EXPECT_NEAR(ucs.x, 0.0, 1e-12);
    EXPECT_NEAR(ucs.y, 1.0, 1e-12);
    layout.orientationReference() = 2u;
    EXPECT_EQ(layout.referenceDirection(3), ZcGeVector2d(1, 0));
}

// Follows the next number through the test. Taking a number moves it on by one, and appending a
// record moves it to the record's marker plus one, but only if that marker is not below it.
TEST(LabelMarkerFactory, NumbersAndRecords) {
    TqRsLabelMarkerFactory factory;
    EXPECT_EQ(factory.nextMarker(), INT32_MIN);
    EXPECT_EQ(factory.nextMarker(), INT32_MIN + 1);
    TqStLabelMarkerData data;
    data.marker = 10;
    data.value4 = 2.5;
    factory.append(data);
    // Record 10 lifted the sequence from near INT32_MIN to 11; taking 11 leaves 12 as the next
    // number.
    EXPECT_EQ(factory.nextMarker(), 11);
    data.marker = 11;
    data.value1 = 7;
    factory.append(data);  // 11 is not below the next marker (12 now)...
    EXPECT_EQ(factory.nextMarker(), 12);
    // The edge case of a marker equal to the next number: 11 arrives when 11 is next, so the
    // sequence must step to 12 or the number would be given out twice.
    TqRsLabelMarkerFactory at11;
    TqStLabelMarkerData d11;
    d11.marker = 10;
    at11.append(d11);  // next is 11
    d11.marker = 11;
    at11.append(d11);
    EXPECT_EQ(at11.nextMarker(), 12);
    data.marker = 5;
    factory.append(data);  // below: the sequence is not moved back
    EXPECT_EQ(factory.nextMarker(), 13);
    TqStLabelMarkerData found;
    EXPECT_TRUE(factory.find(11, found));
    EXPECT_EQ(found.value1, 7);
    EXPECT_FALSE(factory.find(99, found));
    EXPECT_FALSE(factory.contains(99));
    // Indexing creates a missing record, whereas find() and contains() do not. It does not move
    // the sequence either, as the 14 read back below shows.
    factory[99].value2 = 3;
    EXPECT_TRUE(factory.contains(99));

    ZcDbDwgFiler filer;
    ASSERT_EQ(factory.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqRsLabelMarkerFactory read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.count(), factory.count());
    EXPECT_TRUE(read.find(10, found));
    EXPECT_EQ(found.value4, 2.5);
    // The next number is filed with the records. Worked out from the highest marker, 99, it would
    // have been 100.
    EXPECT_EQ(read.nextMarker(), 14);

    TqRsLabelMarkerFactory copy(factory);
    EXPECT_EQ(copy.count(), 0) << "a copy keeps no records";
    EXPECT_EQ(copy.nextMarker(), INT32_MIN);

    factory.removeAll();
    EXPECT_EQ(factory.count(), 0);
    EXPECT_EQ(factory.nextMarker(), INT32_MIN);
}

TEST(LabelMarkerFactory, ReadingRefusesNewerVersionsAndLyingCounts) {
    ZcDbDwgFiler newer;
    newer.writeUInt32(2);
    newer.rewind();
    TqRsLabelMarkerFactory factory;
    // A record put in beforehand shows that a refused read leaves the factory as it was.
    factory[1].value1 = 1;
    EXPECT_EQ(static_cast<int>(factory.dwgInFields(&newer)), 301);
    EXPECT_TRUE(factory.contains(1));

    // A count of two billion with one record: the one is read, then the error.
    ZcDbDwgFiler lying;
    lying.writeUInt32(1);
    // The next number, 5, goes before the count. A record is its marker, three integers and a
    // double, so the data ends after marker 4.
    lying.writeInt32(5);
    lying.writeInt32(2000000000);
    lying.writeInt32(4);
    lying.writeInt32(0);
    lying.writeInt32(0);
    lying.writeInt32(0);
    lying.writeDouble(1.0);
    lying.rewind();
    TqRsLabelMarkerFactory read;
    EXPECT_NE(read.dwgInFields(&lying), Zcad::eOk);
    EXPECT_TRUE(read.contains(4));
    EXPECT_EQ(read.count(), 1);
}

}  // namespace

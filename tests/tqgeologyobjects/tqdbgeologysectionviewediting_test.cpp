// A geological section view in the host: its labels (what they show at
// their point, clipping, erase and unerase with the view's label set), the
// label set's filing, the view's own drawing with its numbered segments,
// snaps and crossings of those segments, the four grips of the graph, the
// labels as sub-entities, and a picture of a view with its section, frame,
// bands and labels.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "com/colevariant.h"
#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"
#include "tqgeologyobjects/tqdbgeologyclassground.h"
#include "tqgeologyobjects/tqdbgeologyelement.h"
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysectionstyle.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandstylesection.h"
#include "tqgeologyobjects/tqdbgeologysectionviewstyle.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "tqgeologyobjects/tqgofunctions.h"
#include "tqgeologyobjects/tqgostylemanager.h"
#include "tqgeologyobjects/tqrsgeologysectionviewband.h"
#include "tqgeologyobjects/tqrsgeologysectionviewlabelset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqrslabel.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/rx/zrxabort.h"

namespace {

using P2 = ZcGePoint2d;
using P3 = ZcGePoint3d;
using Label = TqDbGeologyViewLabel;
using GeoView = TqDbGeologySectionView;
using View = ZcDbObjectPointer<TqDbGeologySectionView>;
using LabelSet = TqRsGeologySectionViewLabelSet;
using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Kind = RecordedPrimitive::Kind;

// The drawing hooks opened up, to ask the features as a drawing pass does.
struct Probe : Label {
    using Label::connectToLabelStyle;
    using Label::endLabelDraw;
    using Label::initLabelDraw;
    using Label::Label;
};

// The view's protected host operations opened up.
struct HostView : GeoView {
    using GeoView::subDeleteSubentPaths;
    using GeoView::subGetGripPoints;
    using GeoView::subGetGripPointsAtSubentPath;
    using GeoView::subGetGsMarkersAtSubentPath;
    using GeoView::subGetOsnapPoints;
    using GeoView::subGetSubentPathsAtGsMarker;
    using GeoView::subGripStatus;
    using GeoView::subIntersectWith;
    using GeoView::subMoveGripPointsAt;
    using GeoView::subMoveGripPointsAtSubentPaths;
    using GeoView::subSubentGripStatus;
};
// The cast is valid only for an object that was created as a HostView, which is why the fixture
// and the block test allocate HostView and not plain TqDbGeologySectionView. A view read back from
// a file or made elsewhere must not be passed here.
HostView& host(GeoView* view) {
    return static_cast<HostView&>(*view);
}

// Gives the text that a style's contents hold for one field. tqstDefaultValue hands over a value
// that the caller owns, so the unique_ptr frees it after formatting; a null answer becomes an
// empty string instead of a crash.
CString fieldOf(int kind, const wchar_t* name) {
    std::unique_ptr<TqStValue> value(tqstDefaultValue(kind, name));
    return value ? value->formatString() : CString();
}

// Stands in for the host's surface sampling: the ground is level at elevation 100 whatever data is
// asked for. Its stations, -20 to 120, reach past both ends of the graph (-10 to 110), so the
// profile covers the full width.
int gveFlatGround(const TqDbGeologyExtendedData*, ZcArray<ZcGePoint2d>& profile) {
    profile = ZcGePoint2dArray({{-20, 100}, {120, 100}});
    return 1;
}

// The graph: stations -10 to 110 and elevations 80 to 110 drawn from
// (1000, 0) at 1 unit per metre of station and 2 per metre of elevation.
constexpr double kX0 = 1000.0, kS0 = -10.0, kE0 = 80.0, kS1 = 110.0, kE1 = 110.0;
// Mirrors the position, start and scale that SetUp gives the view, so these must change together.
// For station 50 and elevation 99 the result is x = 1000 + 60 = 1060 and y = 19 * 2 = 38.
P3 drawn(double station, double elevation) {
    return P3(kX0 + (station - kS0), (elevation - kE0) * 2.0, 0.0);
}

// Grips the test owns, with their records as the view keeps them.
struct Grips {
    // The array may gather grips from several calls, so the graph's grips and a label's grip can
    // stand in one list, in the order they were asked for.
    ZcDbGripDataPtrArray grips;
    ~Grips() {
        // Deletes the grip data only. The records behind appData stay with the view, which drops
        // them when it is told kGripsToBeDeleted.
        for (ZcDbGripData* grip : grips) delete grip;
    }
    // The record is read through a pointer into the view's own store, so at() and data() may be
    // used only until the view has been told to delete its grips.
    const GeoView::GripRecord& at(int i) const {
        return *static_cast<const GeoView::GripRecord*>(grips[i]->appData());
    }
    // Builds the list that the move functions take, by grip index. An index may be repeated, as in
    // {0, 0}, to hand the same record over twice.
    ZcDbVoidPtrArray data(std::initializer_list<int> which) const {
        ZcDbVoidPtrArray out;
        for (int i : which) out.append(grips[i]->appData());
        return out;
    }
};

// Builds one small project for each test: a site, two elements, a sample line with its extended
// data, a section and a view of it. Objects are kept by id and opened where needed, so a test has
// to close its own pointer before a helper opens the same object again.
struct ViewEditing : gotest::LoadedGeology {
    void SetUp() override {
        gotest::LoadedGeology::SetUp();
        // The callback and the active project are state shared by the whole process, so they are
        // set here and put back in TearDown; otherwise one test would leak into the next.
        app()->setGetSampleLineProfileBySurfaceFunc(&gveFlatGround);
        tqutSetProjectData(0, GUID{});
        siteId = tqtest::addObject(db(), new TqDbGeologySite());
        auto* index = new TqDbGeologyClassGeoindex();
        index->setN1(L"a");
        index->setH1(L"IV");
        index->setN2(L"Q");
        geoindexId = tqtest::addObject(db(), index);
        // The two elements differ on purpose: the first has colour 40 and a geo-index, the second
        // colour 150 and none. That lets the label tests tell a filled geo-index field from an
        // empty one.
        for (int i = 0; i < 2; ++i) {
            auto* ground = new TqDbGeologyClassGround();
            ground->setHatchMainName(L"SOLID");
            ZcCmColor colour;
            colour.setColorIndex(static_cast<std::uint16_t>(i == 0 ? 40 : 150));
            ground->setColorMain(colour);
            const ZcDbObjectId soil = tqtest::addObject(db(), ground);
            auto* element = new TqDbGeologyElement();
            element->setName(i == 0 ? L"ИГЭ-1" : L"ИГЭ-2");
            element->setGeologySiteId(siteId);
            element->setGroundMain(soil);
            element->setColor(colour);
            if (i == 0) element->setGeoindex(geoindexId);
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), element);
            // The unnamed pointer opens the element for writing and closes it at the end of the
            // statement, so nothing stays open. The same pattern is used throughout the tests for
            // single calls.
            ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->updateReferences();
            elements.append(id);
        }
        // The line and its extended data refer to each other. The line is added first because the
        // data's constructor needs its id, and the line is given the data's id afterwards.
        lineId = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
        dataId = tqtest::addToModelSpace(db(), new TqDbGeologyExtendedData(siteId, lineId));
        {
            ZcDbObjectPointer<TqDbGeologyExtendedData> data(dataId, ZcDb::kForWrite);
            data->updateReferences();
            data->setSurfaceName(L"Земля");
        }
        ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)
            ->setGeologyExtendedDataId(dataId);

        auto* sectionStyle = new TqDbGeologySectionStyle();
        sectionStyle->setUseElementColor(true);
        sectionStyleId = tqtest::addObject(db(), sectionStyle);
        auto* section = new TqDbGeologySection();
        section->setStyleId(sectionStyleId);
        sectionId = tqtest::addToModelSpace(db(), section);
        // The section gets its data id after it has been added to the drawing, in a separate open,
        // as the sample line does above.
        ZcDbObjectPointer<TqDbGeologySection>(sectionId, ZcDb::kForWrite)
            ->setGeologyExtendedDataId(dataId);

        viewStyleId = tqtest::addObject(db(), new TqDbGeologySectionViewStyle());
        // A HostView, so that host() may open its protected operations.
        auto* view = new HostView();
        view->setSampleLineId(lineId);
        view->setSectionId(sectionId);
        view->setStyleId(viewStyleId);
        // Position, range and scale together define the mapping that drawn() repeats: the lower
        // left corner of the graph, station -10 and elevation 80, falls on (1000, 0).
        view->setPosition(P3(kX0, 0, 0));
        view->setStationElevation(kS0, kE0, kS1, kE1);
        EXPECT_TRUE(view->setScale(1.0, 2.0));
        view->setName(L"Разрез 1-1");
        viewId = tqtest::addToModelSpace(db(), view);
        View(viewId, ZcDb::kForWrite)->updateReferences();
        labelStyleId = labelStyle();
    }
    void TearDown() override {
        // Both layout_data are static and can hold pointers to views and records that belonged to
        // the finished test, so they are emptied here before another test can ask through them.
        Label::layout_data = Label::LayoutData();
        LabelSet::layout_data = LabelSet::LayoutData();
        app()->setGetSampleLineProfileBySurfaceFunc(nullptr);
        tqutSetProjectData(0, GUID{});
        // The base is torn down last because the lines above still use app().
        gotest::LoadedGeology::TearDown();
    }

    // Three boreholes at stations 0, 50 and 100: element 1 over element 2.
    void analysed() {
        // Takes the model from bare objects to a section with polygons. The boreholes must be
        // filled and attached to the extended data before the line is updated, and the site is
        // analysed again after that, so that the section analysis finds them.
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
        ZcDbObjectIdArray ids;
        // One row for each borehole, with the value for element 1 and then for element 2: the
        // middle borehole, at station 50, gets 4 and 2. The rows differ, so the strata are not
        // level.
        const double layers[][2] = {{2, 3}, {4, 2}, {3, 4}};
        for (int i = 0; i < 3; ++i) {
            auto* borehole = new TqDbGeologyBorehole();
            borehole->setDatabaseDefaults(db());
            borehole->setGeologySiteId(siteId);
            borehole->setName(i == 0 ? L"С-1" : i == 1 ? L"С-2" : L"С-3");
            borehole->setPosition(P3(50.0 * i, 0, 100));
            const ZcDbObjectId id = tqtest::addToModelSpace(db(), borehole);
            ZcDbObjectPointer<TqDbGeologyBorehole> open(id, ZcDb::kForWrite);
            open->updateReferences();
            open->elementAppend(elements[0], layers[i][0]);
            open->elementAppend(elements[1], layers[i][1]);
            ids.append(id);
        }
        ZcDbObjectPointer<TqDbGeologyExtendedData>(dataId, ZcDb::kForWrite)->boreholeAppend(ids);
        ZcDbObjectPointer<TqDbGeologySampleLine>(lineId, ZcDb::kForWrite)->updateLine();
        ZcDbObjectPointer<TqDbGeologySite>(siteId, ZcDb::kForWrite)->analysis();
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForWrite);
        // A failed ASSERT leaves this helper only, not the test that called it; the test goes on
        // and its own checks then fail on the missing strata.
        ASSERT_TRUE(section->analysis(true));
        ASSERT_TRUE(section->createPolygon());
    }
    // A label style of the view's labels, filed under its node of the style
    // tree: the station over the elevation, the element and its geo-index
    // below, all at the insertion point.
    ZcDbObjectId labelStyle() {
        // The style is built in memory first and then added to the database, since its node in the
        // style tree is given an id and not a pointer.
        auto* style = new TqDbLabelStyle();
        style->layout().useScale() = false;
        const struct {
            const wchar_t* name;
            CString contents;
            double dy;
        } texts[] = {
            {L"Пикет", L"ПК " + fieldOf(11, L"Пикет точки вставки"), 7},
            {L"Отметка", fieldOf(5, L"Отметка точки вставки"), 3},
            {L"ИГЭ", fieldOf(1, L"Номер ИГЭ") + L" " + fieldOf(1, L"Геоиндекс ИГЭ"), -3},
        };
        for (const auto& t : texts) {
            auto* text = new TqRsLabelEntityText();
            text->setName(t.name);
            // The layout takes over the text here, and the pointer stays usable, so the remaining
            // properties are set on the text already in place.
            EXPECT_TRUE(style->layout().append(text));
            // The text hangs on the labelled object's point 40, the one location that the labels
            // supply. The three vertical offsets 7, 3 and -3 keep the texts apart around that
            // point.
            text->setAnchorEntity(L"<ОБЪЕКТ>");
            text->anchorPoint() = 40;
            text->contents() = t.contents;
            text->offsetX() = 2.0;
            text->offsetY() = t.dy;
        }
        const ZcDbObjectId id = tqtest::addObject(db(), style);
        // The node is opened under root 73, the type of these labels, and the style manager later
        // reports that type for the style.
        ZcDbObjectPointer<TqDbTreeNode> node(app()->styleManager()->styleRoot(73, db()),
                                             ZcDb::kForWrite);
        // gtest's ASSERT macros need a function returning void, so the status is checked with
        // EXPECT and the node is used only if it opened.
        EXPECT_EQ(node.openStatus(), Zcad::eOk);
        if (node.openStatus() == Zcad::eOk) node->setAt(L"Пикет-отметка", id, true);
        return id;
    }
    // A label at (station, elevation), listed by the view.
    ZcDbObjectId addLabel(double station, double elevation) {
        // The label is added to the drawing first because the set stores ids. The order of the
        // calls matters to the tests: the first label listed is addressed by marker -1, the second
        // by -2, so index = -marker - 1.
        const ZcDbObjectId id = tqtest::addToModelSpace(
            db(), new Label(labelStyleId, ZcDbObjectId(), P2(station, elevation), viewId));
        View(viewId, ZcDb::kForWrite)->labelSet().append(id);
        return id;
    }
    ZcDbObjectIdArray labelIds() {
        // Opens the view itself, so the tests leave the scope of their own writing pointer before
        // they call this.
        return View(viewId, ZcDb::kForRead)->labelSet().getLabelsArray();
    }
    P2 labelPoint(const ZcDbObjectId& id) {
        ZcDbObjectPointer<Label> label(id, ZcDb::kForRead);
        return P2(label->placement().station(), label->placement().elevation());
    }
    ZcDbObjectId addBandStyle(double height, bool distances) {
        return gotest::addBandStyle(db(), height, distances);
    }
    // The view drawn as the host draws it.
    std::vector<RecordedPrimitive> drawView(bool dragging = false, bool plot = false) {
        // Drawing has a side effect the tests rely on: it refills the view's lists of segment
        // starts and ends. Tests that read segmentStarts() or snap to a marker therefore draw
        // first.
        RecordingWorldDraw draw;
        draw.setDragging(dragging);
        draw.recordingContext().setPlotGeneration(plot);
        View view(viewId, ZcDb::kForRead);
        EXPECT_TRUE(draw.drawEntity(view.object()));
        // The primitives are returned by value, since the recorder that holds them goes away with
        // this call.
        return draw.primitives();
    }
    // How many segments the style alone draws for the view.
    int styleSegments() {
        // Passes its own marker and point arrays, so the view's stored segments are left as they
        // are. The marker starts at 1 and moves on with each segment; if it ends at 8, the style
        // drew 7, and the first band edge would be marker 8.
        RecordingWorldDraw draw;
        ZcDbObjectPointer<TqDbGeologySectionViewStyle> style(viewStyleId, ZcDb::kForRead);
        View view(viewId, ZcDb::kForRead);
        int marker = 1;
        ZcGePoint2dArray starts, ends;
        style->drawView(&draw, view.object(), marker, starts, ends, nullptr);
        return marker - 1;
    }

    ZcDbObjectId siteId, geoindexId, lineId, dataId, sectionStyleId, sectionId, viewStyleId, viewId,
        labelStyleId;
    ZcDbObjectIdArray elements;
};

struct Ask {
    int answered = 0;
    COleVariant value;
};
// Asks through the static function that the style's fields use. It takes no label: the answer
// comes from Label::layout_data, so it depends on whether a label is between initLabelDraw and
// endLabelDraw.
Ask ask(const wchar_t* name) {
    Ask a;
    a.answered = Label::layout_FeatureGetValue(name, a.value, nullptr);
    return a;
}
// A value that is not a string, or a null string, reads as empty text. Tests that must tell the
// two apart check the variant's type as well.
std::wstring textOf(const Ask& a) {
    return a.value.vt == VT_BSTR && a.value.bstrVal ? std::wstring(a.value.bstrVal) : L"";
}

// ---- The view's labels

TEST_F(ViewEditing, ALabelIsOfTypeSeventyThreeWhateverTypeItIsGiven) {
    Label label(labelStyleId, ZcDbObjectId(), P2(20, 95), viewId);
    EXPECT_EQ(label.type(), 73);
    EXPECT_EQ(label.placement().placementType(), TqSt::kPlacementGeologySE);
    EXPECT_EQ(label.placement().station(), 20.0);
    EXPECT_EQ(label.placement().elevation(), 95.0);
    // The call is accepted but has no effect: the type stays 73, so later code may count on it.
    label.setType(5);
    EXPECT_EQ(label.type(), 73);
    EXPECT_EQ(label.labelTypeString(), CString(L"Подпись окна разреза - пикет-смещение"));
    EXPECT_EQ(label.labeledObjectString(), CString(L"Окно разреза"));
    CLSID id{};
    ASSERT_EQ(label.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(
        id, (CLSID{0x8E625070, 0x1BDE, 0x4CFD, {0xA0, 0x32, 0x34, 0x20, 0x05, 0x9A, 0x64, 0x6B}}));
    // The default constructor has to give the same kind of placement, station and elevation,
    // because reading from a file starts from such a label.
    const Label plain;
    EXPECT_EQ(plain.placement().placementType(), TqSt::kPlacementGeologySE);
    EXPECT_EQ(plain.placement().station(), 0.0);

    // Filing: the label, version 1 and the type; a newer version is refused.
    ZcDbDwgFiler filer;
    ASSERT_EQ(label.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    Label read;
    ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read.type(), 73);
    EXPECT_EQ(read.placement().station(), 20.0);
    ZcDbDwgFiler newer;
    // A newer record is put together by hand: the base class writes its part, then come version 2
    // and the type byte. The reader must get past the base part before it meets the version and
    // answers 301.
    label.TqDbLabel::dwgOutFields(&newer);
    newer.writeUInt32(2);
    newer.writeUInt8(73);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
}

TEST_F(ViewEditing, TheLabelStyleGetsTheFourValuesAndTheInsertionPoint) {
    EXPECT_EQ(app()->styleManager()->styleType(labelStyleId), 73);
    ZcDbObjectPointer<TqDbLabelStyle> style(labelStyleId, ZcDb::kForRead);
    Probe probe(labelStyleId, ZcDbObjectId(), P2(20, 95), viewId);
    // Connecting registers the fields on the style itself, so they are read back from the style's
    // feature data and not from the label.
    probe.connectToLabelStyle(style.object());
    TqStFeatureData& data = style->featureData();
    ASSERT_EQ(data.valueCount(), 4);
    const wchar_t* names[] = {L"Пикет точки вставки", L"Отметка точки вставки", L"Номер ИГЭ",
                              L"Геоиндекс ИГЭ"};
    // The order of the fields is checked as well as their names.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(data.valueAt(i)->name(), CString(names[i])) << i;
    ASSERT_EQ(data.locationCount(), 1);
    // Point 40 is the same number that labelStyle() gives as the anchor of its texts; if the two
    // differed, the texts would have nothing to hang on.
    EXPECT_EQ(data.locationNumber(0), 40u);
}

// Each case goes through a full cycle: initLabelDraw makes the label current, the fields are
// asked, endLabelDraw releases it. The expected strata exist only because analysed() has run.
TEST_F(ViewEditing, ALabelShowsItsPointAndTheElementThere) {
    analysed();
    const struct {
        P2 at;
        const wchar_t* element;
        bool geoindex;
    } cases[] = {
        {P2(50, 99), L"ИГЭ-1", true},
        {P2(50, 94), L"ИГЭ-2", false},
        // Below the strata: the point only.
        {P2(50, 85), L"", false},
    };
    CString index;
    {
        ZcDbObjectPointer<TqDbGeologyClassGeoindex> open(geoindexId, ZcDb::kForRead);
        index = open->indexFormat();
    }
    // Without this check an empty geo-index would make the first case pass even if the label never
    // looked the index up.
    ASSERT_FALSE(index.IsEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << " " << c.at.y);
        View view(viewId, ZcDb::kForRead);
        Probe probe(labelStyleId, ZcDbObjectId(), c.at, viewId);
        // No drawing target is passed: preparing a label fills the current layout data from the
        // view without it.
        probe.initLabelDraw(nullptr, view.object());
        const Ask station = ask(L"Пикет точки вставки");
        EXPECT_EQ(station.answered, 1);
        // The station arrives as ready text, while the elevation below arrives as a number and is
        // left to the style to format.
        EXPECT_EQ(textOf(station), std::wstring(tqgoStationToString(c.at.x, 1, nullptr)));
        const Ask elevation = ask(L"Отметка точки вставки");
        ASSERT_EQ(elevation.value.vt, VT_R8);
        EXPECT_EQ(elevation.value.dblVal, c.at.y);
        const Ask element = ask(L"Номер ИГЭ");
        // Below the strata the field is still answered, with an empty string. Answering 0 would
        // mean that no label is current.
        EXPECT_EQ(element.answered, 1);
        EXPECT_EQ(element.value.vt, VT_BSTR);
        EXPECT_EQ(textOf(element), std::wstring(c.element));
        EXPECT_EQ(textOf(ask(L"Геоиндекс ИГЭ")),
                  c.geoindex ? std::wstring(index.GetString()) : std::wstring());
        P2 point;
        ASSERT_EQ(Label::layout_FeatureGetLocation(40, point, nullptr), 1);
        // The location is given in drawing coordinates, not as station and elevation. For the case
        // (50, 94) it is (1060, 28).
        EXPECT_NEAR(point.x, drawn(c.at.x, c.at.y).x, 1e-9);
        EXPECT_NEAR(point.y, drawn(c.at.x, c.at.y).y, 1e-9);
        ZcGeVector2d direction;
        EXPECT_EQ(Label::layout_FeatureGetDirection(direction), 1);
        EXPECT_EQ(direction, ZcGeVector2d::kXAxis);
        probe.endLabelDraw(nullptr, view.object());
        // After the end of the drawing the same question gets 0, which shows that the label's
        // pointers are no longer held.
        EXPECT_EQ(ask(L"Пикет точки вставки").answered, 0);
    }
}

TEST_F(ViewEditing, ALabelOutsideAClippingViewShowsNothingAndInAnOpenViewIsDrawn) {
    // Elevation 120 is above the graph's end of 110, while station 50 is within its range, so
    // elevation alone puts the label outside.
    const ZcDbObjectId outside = addLabel(50, 120);
    auto texts = [&] {
        RecordingWorldDraw draw;
        ZcDbObjectPointer<Label> label(outside, ZcDb::kForRead);
        // Drawing must succeed in both situations; a clipped label is told apart by its texts and
        // not by a failure.
        EXPECT_TRUE(draw.drawEntity(label.object()));
        std::wstring all;
        for (const auto& p : draw.ofKind(Kind::kText)) all += p.shown + L"|";
        return all;
    };
    {
        View view(viewId, ZcDb::kForRead);
        Probe probe(labelStyleId, ZcDbObjectId(), P2(50, 120), viewId);
        probe.initLabelDraw(nullptr, view.object());
        // For a clipped label the preparation leaves the view unset, and that is why every field
        // then goes unanswered and the elevation does not appear.
        EXPECT_EQ(Label::layout_data.view, nullptr);
        EXPECT_EQ(ask(L"Отметка точки вставки").answered, 0);
    }
    EXPECT_EQ(texts().find(L"120"), std::wstring::npos) << texts();
    View(viewId, ZcDb::kForWrite)->setClipLabels(false);
    const std::wstring shown = texts();
    EXPECT_NE(shown.find(L"120"), std::wstring::npos) << std::string(shown.begin(), shown.end());
}

// Two ways back are compared. Unerasing files the label again at the end of the set, while undo
// brings back the set as it was, with its order.
TEST_F(ViewEditing, ErasingALabelByHandLeavesTheSetAndUnerasingOrUndoPutsItBack) {
    const ZcDbObjectId a = addLabel(10, 95);
    const ZcDbObjectId b = addLabel(20, 95);
    ASSERT_EQ(ZcDbObjectPointer<Label>(a, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({b}));
    // The last argument of the pointer allows an erased object to be opened; without it the label
    // could not be reached to be unerased.
    ASSERT_EQ(ZcDbObjectPointer<Label>(a, ZcDb::kForWrite, true)->erase(false), Zcad::eOk);
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({b, a}));

    // Only the erasure is inside the group, so a single undo reverts it and leaves the labels made
    // earlier.
    db()->startUndoGroup();
    ASSERT_EQ(ZcDbObjectPointer<Label>(b, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    db()->endUndoGroup();
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({a}));
    ASSERT_EQ(db()->undoLastGroup(), Zcad::eOk);
    EXPECT_FALSE(ZcDbObjectPointer<Label>(b, ZcDb::kForRead, true)->isErased());
    // Before the group the set was {b, a}. Filing b again at the end would give {a, b}, so this
    // order proves that the list itself was restored.
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({b, a}));
}

// When the view goes, its labels go with it, but unlike a label erased by hand they are not taken
// out of the list. The erased view still names them in their old order.
TEST_F(ViewEditing, ErasingTheViewErasesItsLabelsAndLeavesTheSetAlone) {
    const ZcDbObjectId a = addLabel(10, 95);
    const ZcDbObjectId b = addLabel(20, 95);
    ASSERT_EQ(View(viewId, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    for (const ZcDbObjectId& id : {a, b})
        EXPECT_TRUE(ZcDbObjectPointer<Label>(id, ZcDb::kForRead, true)->isErased());
    EXPECT_EQ(View(viewId, ZcDb::kForRead, true)->labelSet().getLabelsArray(),
              ZcDbObjectIdArray({a, b}));
}

TEST_F(ViewEditing, ALabelOfALockedViewIsNotErased) {
    const ZcDbObjectId a = addLabel(10, 95);
    const ZcDbObjectId layer = tqtest::addLayer(db(), L"Закрыт");
    {
        View view(viewId, ZcDb::kForWrite);
        // The view is moved to the layer before the layer is locked. The label's own layer is not
        // touched, so the refusal comes from the view's layer.
        view->setLayer(layer);
        ZcDbObjectPointer<ZcDbLayerTableRecord>(layer, ZcDb::kForWrite)->setIsLocked(true);
    }
    EXPECT_EQ(static_cast<int>(ZcDbObjectPointer<Label>(a, ZcDb::kForWrite)->erase(true)), 87);
    EXPECT_FALSE(ZcDbObjectPointer<Label>(a, ZcDb::kForRead)->isErased());
    // A refused erasure must leave the set alone too; otherwise a living label would drop out of
    // its view.
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({a}));
}

// ---- The label set

TEST_F(ViewEditing, TheLabelSetFilesItsIdsInOrderAndReadsOldRecordsApart) {
    const ZcDbObjectId a = addLabel(10, 95), b = addLabel(20, 96), c = addLabel(30, 97);
    {
        View view(viewId, ZcDb::kForWrite);
        ZcDbDwgFiler filer;
        ASSERT_EQ(view->labelSet().dwgOutFields(&filer), Zcad::eOk);
        // The filer is one stream for writing and reading, so it has to be rewound before the
        // second set reads what the first wrote.
        filer.rewind();
        LabelSet read(view.object());
        ASSERT_EQ(read.dwgInFields(&filer), Zcad::eOk);
        EXPECT_EQ(read.getLabelsArray(), ZcDbObjectIdArray({a, b, c}));
        EXPECT_EQ(read.countOld(), 0);
    }
    // Version 1: label records.
    ZcDbDwgFiler old;
    // The old layout is written out by hand: the version, the number of records as a signed 32-bit
    // integer, then each record's own fields.
    old.writeUInt32(1);
    old.writeInt32(2);
    for (const P2& at : {P2(5, 90), P2(60, 100)}) {
        TqRsGeologySectionViewLabel record;
        record.setPositionSE(at);
        record.dwgOutFields(&old);
    }
    old.rewind();
    View view(viewId, ZcDb::kForWrite);
    LabelSet read(view.object());
    // The set is given an id beforehand so that reading can be seen to replace the contents:
    // afterwards count() is 0 and only the old records are there.
    read.append(a);
    ASSERT_EQ(read.dwgInFields(&old), Zcad::eOk);
    EXPECT_EQ(read.count(), 0);
    ASSERT_EQ(read.countOld(), 2);
    EXPECT_EQ(read.atOld(0)->positionSE(), P2(5, 90));
    EXPECT_EQ(read.atOld(1)->positionSE(), P2(60, 100));
    EXPECT_EQ(read.atOld(1)->type(), 73);
    ZcDbDwgFiler newer;
    // Version 3 is refused with 301 before anything is replaced, so the two records read just
    // before are still there afterwards.
    newer.writeUInt32(3);
    newer.rewind();
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
    EXPECT_EQ(read.countOld(), 2);
}

// remove() and removeAt() differ in effect: the first deals with the list, the second also erases
// the label object. An index out of range is ignored.
TEST_F(ViewEditing, RemovingAnAbsentIdChangesNothingAndRemoveAtErasesTheLabel) {
    const ZcDbObjectId a = addLabel(10, 95), b = addLabel(20, 96);
    // This label is in the drawing but in no set. It must be neither listed nor erased by the call
    // that names it.
    const ZcDbObjectId stranger = tqtest::addToModelSpace(db(), new Label());
    {
        View view(viewId, ZcDb::kForWrite);
        view->labelSet().remove(stranger);
        EXPECT_EQ(view->labelSet().getLabelsArray(), ZcDbObjectIdArray({a, b}));
        view->labelSet().removeAt(0);
        EXPECT_EQ(view->labelSet().getLabelsArray(), ZcDbObjectIdArray({b}));
        view->labelSet().removeAt(5);
        EXPECT_EQ(view->labelSet().count(), 1);
    }
    EXPECT_TRUE(ZcDbObjectPointer<Label>(a, ZcDb::kForRead, true)->isErased());
    EXPECT_FALSE(ZcDbObjectPointer<Label>(stranger, ZcDb::kForRead)->isErased());

    // Assignment takes the ids only; both sets name the same label.
    View view(viewId, ZcDb::kForWrite);
    LabelSet other(view.object());
    other.append(std::make_unique<TqRsGeologySectionViewLabel>());
    // The old record appended above must be gone after the assignment, since only ids are taken
    // over; both counts are checked for that.
    other = view->labelSet();
    EXPECT_EQ(other.getLabelsArray(), ZcDbObjectIdArray({b}));
    EXPECT_EQ(other.countOld(), 0);
}

// The current owner view is static state that the field functions read. It is emptied between the
// two halves so that the second check can only be met by the drawing itself.
TEST_F(ViewEditing, GeneratingLabelsRecordsTheOwnerViewAndTheDrawingDoesToo) {
    {
        View view(viewId, ZcDb::kForRead);
        view->labelSet().generateLabels(nullptr, nullptr);
        EXPECT_EQ(LabelSet::layout_data.ownerView, view.object());
    }
    LabelSet::layout_data = LabelSet::LayoutData();
    drawView();
    // The pointer is compared with null only: the view has been closed again by now, so it must
    // not be used.
    EXPECT_NE(LabelSet::layout_data.ownerView, nullptr);
}

// Old records have no database object, so their fields are answered through LabelSet::layout_data,
// which needs both an owner view and a current record. The test asks first with neither and then
// with both.
TEST_F(ViewEditing, AnOldRecordAnswersTheSameFieldsOnceItIsTheCurrentRecord) {
    analysed();
    ZcDbObjectPointer<TqDbLabelStyle> style(labelStyleId, ZcDb::kForRead);
    LabelSet::connectToLabelStylePoint(style.object());
    EXPECT_EQ(style->featureData().valueCount(), 4);
    COleVariant value;
    // No current record: every value unset.
    EXPECT_EQ(LabelSet::layout_FeatureGetValue(L"Номер ИГЭ", value, nullptr), 1);
    EXPECT_EQ(value.vt, VT_EMPTY);
    ZcGeVector2d direction;
    EXPECT_EQ(LabelSet::layout_FeatureGetDirection(direction), 0);

    View view(viewId, ZcDb::kForRead);
    // This sets the owner view through which the record's point is turned into an element and a
    // place in the drawing.
    view->labelSet().generateLabels(nullptr, nullptr);
    TqRsGeologySectionViewLabel record;
    record.setPositionSE(P2(50, 99));
    // A plain pointer to a local record: no field may be asked once this test has ended, and
    // TearDown clears it.
    LabelSet::layout_data.label = &record;
    ASSERT_EQ(LabelSet::layout_FeatureGetValue(L"Номер ИГЭ", value, nullptr), 1);
    ASSERT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(std::wstring(value.bstrVal), L"ИГЭ-1");
    ASSERT_EQ(LabelSet::layout_FeatureGetValue(L"Отметка точки вставки", value, nullptr), 1);
    ASSERT_EQ(value.vt, VT_R8);
    EXPECT_EQ(value.dblVal, 99.0);
    P2 point;
    ASSERT_EQ(LabelSet::layout_FeatureGetLocation(40, point, nullptr), 1);
    // Station 50 and elevation 99 fall on (1060, 38) in the drawing, the same place a label object
    // there would get.
    EXPECT_TRUE(point.isEqualTo(P2(drawn(50, 99).x, drawn(50, 99).y)));
    EXPECT_EQ(LabelSet::layout_FeatureGetDirection(direction), 1);
    EXPECT_EQ(direction, ZcGeVector2d::kXAxis);
    LabelSet::disconnectFromLabelStyle(style.object());
}

TEST_F(ViewEditing, AnOldRecordDrawsAsAnyLabelAndOnlyWithItsViewOpen) {
    analysed();
    ZcDbObjectPointer<TqDbLabelStyle> style(labelStyleId, ZcDb::kForRead);
    LabelSet::connectToLabelStylePoint(style.object());
    View view(viewId, ZcDb::kForRead);
    view->labelSet().generateLabels(nullptr, nullptr);
    // The fields are set before the record is bound to the view, which is
    // open for reading only.
    TqRsGeologySectionViewLabel record, dragged;
    record.setPositionSE(P2(50, 99));
    dragged.setPositionSE(P2(50, 99));
    // A non-zero offset is what makes this record a dragged one; it is otherwise the same as the
    // first.
    dragged.setOffset(ZcGeVector2d(5, 0));
    record.setOwnerDbObject(view.object());
    dragged.setOwnerDbObject(view.object());
    LabelSet::layout_data.label = &record;

    // The log is shared between tests, so it is emptied first; the check after the drawings then
    // speaks for these calls alone.
    zrx::clearAbortLog();
    RecordingWorldDraw drawn, plain, none;
    record.drawLabel(&drawn, style.object(), view.object());
    // Copying into the base type cuts off the derived part, so this draws by the base class's own
    // code. Equal dumps show that the record adds nothing of its own to the picture.
    TqRsLabel base(record);
    base.drawLabel(&plain, style.object(), view.object());
    dragged.drawLabel(&none, style.object(), view.object());
    EXPECT_TRUE(zrx::abortLog().empty());
    ASSERT_FALSE(drawn.primitives().empty());
    EXPECT_EQ(drawn.dump(), plain.dump());
    // The text holds the element's name followed by its geo-index, so only the beginning is
    // compared.
    bool element = false;
    for (const std::wstring& text : drawn.texts())
        element = element || text.rfind(L"ИГЭ-1", 0) == 0;
    EXPECT_TRUE(element);
    EXPECT_TRUE(none.primitives().empty()) << "a dragged label draws nothing here";

    // Closed, the view refuses the record even where nothing would be drawn
    // (no style to draw by).
    GeoView* closed = view.object();
    view.close();
    // Turns an abort into an exception for this one call so that it can be observed. It is
    // switched back at once, since the setting outlives the test.
    zrx::setAbortThrows(true);
    EXPECT_THROW(record.drawLabel(&none, nullptr, closed), zrx::AbortError);
    zrx::setAbortThrows(false);
    zrx::clearAbortLog();
    LabelSet::disconnectFromLabelStyle(style.object());
}

// ---- Drawing

TEST_F(ViewEditing, OutsideAPlanViewNothingIsDrawnAndNoSegmentSnaps) {
    // An ordinary drawing first, so that there are segments to lose. Without it the zero count
    // further down would prove nothing.
    drawView();
    ASSERT_GT(View(viewId, ZcDb::kForRead)->segmentStarts().length(), 0);
    RecordingWorldDraw draw;
    draw.setRegenType(kZcGiHideOrShadeCommand);
    {
        View view(viewId, ZcDb::kForRead);
        ASSERT_TRUE(draw.drawEntity(view.object()));
    }
    EXPECT_TRUE(draw.primitives().empty());
    View view(viewId, ZcDb::kForRead);
    // Drawing outside a plan view empties the lists, so marker 1, valid a moment ago, now names no
    // segment and each snap mode answers 1.
    EXPECT_EQ(view->segmentStarts().length(), 0);
    for (ZcDb::OsnapMode mode : {ZcDb::kOsModeEnd, ZcDb::kOsModeMid, ZcDb::kOsModeIns}) {
        ZcGePoint3dArray points;
        ZcDbIntArray geometry;
        EXPECT_EQ(static_cast<int>(host(view.object())
                                       .subGetOsnapPoints(mode, 1, P3(), P3(), ZcGeMatrix3d(),
                                                          points, geometry)),
                  1);
        EXPECT_TRUE(points.isEmpty());
    }
}

// Markers run on from the style's segments to the bands. Top bands come before bottom ones, and a
// band whose border is hidden uses up no markers, so which band owns marker n + 1 depends on the
// set-up.
TEST_F(ViewEditing, EachSegmentKeepsItsMarkerAndBandsFollowTheStyleFourEach) {
    const ZcDbObjectId plain = addBandStyle(10, false);
    const ZcDbObjectId hidden = addBandStyle(8, true);
    {
        ZcDbObjectPointer<TqDbGeologySectionViewBandStyleSection> style(hidden, ZcDb::kForWrite);
        style->displayBandBorder()->setVisible(false);
    }
    // The number of segments before the bands. Markers count from 1 and the arrays from 0, so
    // marker n + 1 is found at index n.
    const int n = styleSegments();
    ASSERT_GT(n, 0);
    const struct {
        const char* name;
        std::vector<ZcDbObjectId> top;
        std::vector<ZcDbObjectId> bottom;
        int location;  // of the band whose left edge is marker n + 1
        int bordered;  // bands with a visible border
    } cases[] = {
        {"above first", {plain}, {plain}, 0, 2},
        {"none above", {}, {plain, plain}, 1, 2},
        {"hidden border above", {hidden}, {plain}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            View view(viewId, ZcDb::kForWrite);
            // The view is shared by the cases, so the bands of the case before must be removed or
            // they would shift the markers.
            view->bandSet().bandTopRemoveAll();
            view->bandSet().bandBottomRemoveAll();
            for (const ZcDbObjectId& style : c.top)
                view->bandSet().bandTopAppend(gotest::newBand(style, 3));
            for (const ZcDbObjectId& style : c.bottom)
                view->bandSet().bandBottomAppend(gotest::newBand(style, 3));
        }
        const auto drawnView = drawView();
        View view(viewId, ZcDb::kForRead);
        const ZcGePoint2dArray& starts = view->segmentStarts();
        const ZcGePoint2dArray& ends = view->segmentEnds();
        // Four edges for each visible border: n + 8 in the first two cases and n + 4 in the third,
        // where the hidden band adds none.
        ASSERT_EQ(starts.length(), n + 4 * c.bordered);
        ASSERT_EQ(ends.length(), starts.length());
        const ZcGeBoundBlock2d box = view->bandSet().at(0, c.location)->acadBound();
        // The left edge is the first of a band's four and runs upwards, from the lower left corner
        // to the upper left one.
        EXPECT_EQ(starts[n], box.minPoint());
        EXPECT_EQ(ends[n], P2(box.minPoint().x, box.maxPoint().y));
        // The marker drawn with that line names it.
        bool found = false;
        for (const auto& p : drawnView)
            if (p.marker == n + 1 && p.points.size() == 2)
                found = std::hypot(p.points[0].x - starts[n].x, p.points[0].y - starts[n].y) < 1e-9;
        EXPECT_TRUE(found);
    }
}

// Three states are compared on the same view: an ordinary drawing, dragging the view, and dragging
// while a label's marker is noted. The last one draws nothing at all.
TEST_F(ViewEditing, DraggingDrawsTheAxisLinesOnlyOrNothingWhileLabelsMove) {
    {
        View view(viewId, ZcDb::kForWrite);
        view->bandSet().bandBottomAppend(gotest::newBand(addBandStyle(10, false), 3));
    }
    const std::size_t normal = drawView().size();
    const auto dragged = drawView(true);
    EXPECT_GT(dragged.size(), 0u);
    EXPECT_LT(dragged.size(), normal);
    for (const auto& p : dragged) EXPECT_NE(p.kind, Kind::kText);
    {
        View view(viewId, ZcDb::kForWrite);
        // Marker -1 stands for the first label. Noting it tells the view that a label is being
        // moved and not the view itself.
        view->gsMarkerAppend(-1);
    }
    EXPECT_TRUE(drawView(true).empty());
    // Without a style nothing is drawn and the host is told.
    View(viewId, ZcDb::kForWrite)->gsMarkerRemoveAll();
    View(viewId, ZcDb::kForWrite)->setStyleId(ZcDbObjectId::kNull);
    RecordingWorldDraw draw;
    View view(viewId, ZcDb::kForRead);
    // A missing style is reported as a failure, unlike a drawing outside a plan view, which
    // succeeds with no primitives.
    EXPECT_FALSE(draw.drawEntity(view.object()));
}

// ---- Snaps and crossings

TEST_F(ViewEditing, ASegmentSnapsByModeAndALabelAtItsInsertionPoint) {
    const ZcDbObjectId a = addLabel(20, 95);
    // Fills the segment lists that the positive markers refer to.
    drawView();
    View view(viewId, ZcDb::kForRead);
    const P2 s = view->segmentStarts()[0], e = view->segmentEnds()[0];
    auto snap = [&](ZcDb::OsnapMode mode, ZcGsMarker marker, const P3& pick, const P3& last,
                    ZcGePoint3dArray& points) {
        ZcDbIntArray geometry;
        // The list is emptied before each call, so a check of its length concerns the latest snap
        // only. The status is returned as a number: 0 for an answer, 1 where the mode or the
        // marker gives none.
        points.setLogicalLength(0);
        return static_cast<int>(
            host(view.object())
                .subGetOsnapPoints(mode, marker, pick, last, ZcGeMatrix3d(), points, geometry));
    };
    ZcGePoint3dArray points;
    ASSERT_EQ(snap(ZcDb::kOsModeEnd, 1, P3(), P3(), points), 0);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0], P3(s.x, s.y, 0));
    EXPECT_EQ(points[1], P3(e.x, e.y, 0));
    ASSERT_EQ(snap(ZcDb::kOsModeMid, 1, P3(), P3(), points), 0);
    EXPECT_TRUE(points[0].isEqualTo(P3((s.x + e.x) / 2, (s.y + e.y) / 2, 0)));
    // The insertion snap on a segment gives the view's position and not a point of that segment.
    ASSERT_EQ(snap(ZcDb::kOsModeIns, 1, P3(), P3(), points), 0);
    EXPECT_EQ(points[0], P3(kX0, 0, 0));
    // Square from a point off the segment's line, and the nearest point.
    const ZcGeLineSeg2d segment(s, e);
    // The perpendicular mode works from the last point and the nearest mode from the picked one,
    // so the point is passed in a different argument in each call below.
    const P3 off(s.x + 7, s.y + 3, 0);
    ASSERT_EQ(snap(ZcDb::kOsModePerp, 1, P3(), off, points), 0);
    ASSERT_EQ(points.length(), 1);
    const ZcGeVector2d along = e - s;
    // The line from the outside point to its foot must be square to the segment, so the dot
    // product with the segment's direction is zero.
    EXPECT_NEAR((P2(off.x, off.y) - P2(points[0].x, points[0].y)).dotProduct(along), 0.0, 1e-9);
    ASSERT_EQ(snap(ZcDb::kOsModeNear, 1, off, P3(), points), 0);
    EXPECT_TRUE(segment.isOn(P2(points[0].x, points[0].y)));
    EXPECT_EQ(snap(ZcDb::kOsModeCen, 1, P3(), P3(), points), 1);
    // Markers 0 and length + 1 lie just outside the valid range 1 to length on either side.
    EXPECT_EQ(snap(ZcDb::kOsModeEnd, 0, P3(), P3(), points), 1);
    EXPECT_EQ(snap(ZcDb::kOsModeEnd, view->segmentStarts().length() + 1, P3(), P3(), points), 1);
    EXPECT_TRUE(points.isEmpty());
    // The label: its insertion point only.
    ASSERT_EQ(snap(ZcDb::kOsModeIns, -1, P3(), P3(), points), 0);
    ASSERT_EQ(points.length(), 1);
    // The label at (20, 95) is drawn at (1030, 30). Its marker is negative, and -2 finds nothing
    // because the view lists one label.
    EXPECT_TRUE(points[0].isEqualTo(drawn(20, 95)));
    EXPECT_EQ(snap(ZcDb::kOsModeEnd, -1, P3(), P3(), points), 1);
    EXPECT_EQ(snap(ZcDb::kOsModeIns, -2, P3(), P3(), points), 1);
    EXPECT_TRUE(points.isEmpty());
    (void)a;
}

// The kind of the other operand decides the answer: with a line the segment is crossed by that
// line, and with anything else by the view's own remaining segments.
TEST_F(ViewEditing, ASegmentCrossesAnotherEntityOrTheViewsOtherSegments) {
    {
        View view(viewId, ZcDb::kForWrite);
        view->bandSet().bandBottomAppend(gotest::newBand(addBandStyle(10, false), 3));
    }
    // Counted with the style alone, so that n + 1 is the left edge of the band added above.
    const int n = styleSegments();
    drawView();
    View view(viewId, ZcDb::kForRead);
    auto& hv = host(view.object());
    ZcGePoint3dArray points;
    EXPECT_EQ(static_cast<int>(hv.subIntersectWith(nullptr, ZcDb::kOnBothOperands, points, 1, 1)),
              20);
    ZcDbLine line(P3(0, -1000, 0), P3(5000, 1000, 0));
    // Each of these calls has one bad argument: marker 0 for the view, marker 0 for the other
    // entity, or a marker past the last segment. The null entity above has its own status, 20.
    EXPECT_EQ(static_cast<int>(hv.subIntersectWith(&line, ZcDb::kOnBothOperands, points, 0, 1)), 1);
    EXPECT_EQ(static_cast<int>(hv.subIntersectWith(&line, ZcDb::kOnBothOperands, points, 1, 0)), 1);
    EXPECT_EQ(static_cast<int>(hv.subIntersectWith(&line, ZcDb::kOnBothOperands, points,
                                                   view->segmentStarts().length() + 1, 1)),
              1);
    // One check covers the refused calls together, because none of them clears the list or may add
    // to it.
    EXPECT_TRUE(points.isEmpty());
    // The band's left edge (marker n + 1) with a line across it.
    const P2 s = view->segmentStarts()[n], e = view->segmentEnds()[n];
    const double middle = (s.y + e.y) / 2;
    ZcDbLine across(P3(s.x - 10, middle, 0), P3(s.x + 10, middle, 0));
    ASSERT_EQ(hv.subIntersectWith(&across, ZcDb::kOnBothOperands, points, n + 1, 1), Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(P3(s.x, middle, 0)));
    points.setLogicalLength(0);
    // The overload with a plane must give the same point, as the drawing already lies in the XY
    // plane.
    ASSERT_EQ(
        hv.subIntersectWith(&across, ZcDb::kOnBothOperands, ZcGePlane::kXYPlane, points, n + 1, 1),
        Zcad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(P3(s.x, middle, 0)));
    // Anything else: the other segments the edge meets, at its two corners.
    points.setLogicalLength(0);
    ZcDbText text(P3(s.x, middle, 0), L"х");
    ASSERT_EQ(hv.subIntersectWith(&text, ZcDb::kOnBothOperands, points, n + 1, 1), Zcad::eOk);
    ASSERT_FALSE(points.isEmpty());
    const ZcGeLineSeg2d edge(s, e);
    // The edge meets the band's lower and upper borders at its ends. Other segments may add points
    // too, so each one is only required to lie on the edge, while both corners must be among them.
    bool bottom = false, top = false;
    for (const P3& p : points) {
        EXPECT_TRUE(edge.isOn(P2(p.x, p.y))) << p.x << " " << p.y;
        bottom = bottom || P2(p.x, p.y).isEqualTo(s);
        top = top || P2(p.x, p.y).isEqualTo(e);
    }
    EXPECT_TRUE(bottom);
    EXPECT_TRUE(top);
}

// ---- The graph's grips

TEST_F(ViewEditing, FourGripsAtTheCornersUnlessAnotherProjectIsActive) {
    // Opened for writing because asking for grips also makes the view store a record for each one.
    View view(viewId, ZcDb::kForWrite);
    {
        Grips g;
        ASSERT_EQ(host(view.object()).subGetGripPoints(g.grips, 1, 1, ZcGeVector3d::kZAxis, 0),
                  Zcad::eOk);
        ASSERT_EQ(g.grips.length(), 4);
        // The order of the grips is part of the contract: 0 is the position, 1 the end station, 2
        // the end elevation and 3 both ends. Here the last three fall on (1120, 0), (1000, 60) and
        // (1120, 60).
        const P3 at[] = {P3(kX0, 0, 0), drawn(kS1, kE0), drawn(kS0, kE1), drawn(kS1, kE1)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(g.at(i).kind, i);
            // The value -1 marks a grip of the graph itself; a label's grip carries the index of
            // its label here.
            EXPECT_EQ(g.at(i).labelIndex, -1);
            EXPECT_TRUE(g.grips[i]->gripPoint().isEqualTo(at[i])) << i;
        }
        EXPECT_EQ(view->gripRecordCount(), 4);
        // Being told that the grips are done keeps the records, since the grips still point at
        // them. Only kGripsToBeDeleted empties the store.
        host(view.object()).subGripStatus(ZcDb::kGripsDone);
        EXPECT_EQ(view->gripRecordCount(), 4);
        host(view.object()).subGripStatus(ZcDb::kGripsToBeDeleted);
        EXPECT_EQ(view->gripRecordCount(), 0);
    }
    const GUID project{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    view->setHasProject(true);
    view->setProjectGUID(project);
    // A view that belongs to a project refuses its grips both when no project is active and when a
    // different one is.
    for (int active : {0, 1}) {
        tqutSetProjectData(active, GUID{9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}});
        Grips g;
        EXPECT_EQ(static_cast<int>(
                      host(view.object()).subGetGripPoints(g.grips, 1, 1, ZcGeVector3d::kZAxis, 0)),
                  1);
        EXPECT_TRUE(g.grips.isEmpty());
    }
    // With the same project active the grips come back, so the refusals above were due to the
    // project and not to the view's state.
    tqutSetProjectData(1, project);
    Grips g;
    EXPECT_EQ(host(view.object()).subGetGripPoints(g.grips, 1, 1, ZcGeVector3d::kZAxis, 0),
              Zcad::eOk);
    EXPECT_EQ(g.grips.length(), 4);
    host(view.object()).subGripStatus(ZcDb::kGripsToBeDeleted);
}

// Every grip of the view and of its labels carries the view's callbacks,
// the right-click and the grip-operation status ones among them, but not its
// context-menu function; a right click answers success and the operation's
// status changes nothing.
TEST_F(ViewEditing, EveryGripCarriesTheViewsCallbacksAndTheyChangeNothing) {
    addLabel(20, 95);
    ZcDbObjectIdArray ids;
    ids.append(viewId);
    View view(viewId, ZcDb::kForWrite);
    auto& hv = host(view.object());
    Grips g;
    ASSERT_EQ(hv.subGetGripPoints(g.grips, 1, 1, ZcGeVector3d::kZAxis, 0), Zcad::eOk);
    // Adds the label's grip after the graph's four in the same list, so index 4 is the label's and
    // its kind is 4 as well.
    ASSERT_EQ(hv.subGetGripPointsAtSubentPath(
                  ZcDbFullSubentPath(ids, ZcDbSubentId(ZcDb::kClassSubentType, -1)), g.grips, 1, 1,
                  ZcGeVector3d::kZAxis, 0),
              Zcad::eOk);
    ASSERT_EQ(g.grips.length(), 5);
    const ZcGePoint3d position = view->position();
    for (int i = 0; i < g.grips.length(); ++i) {
        SCOPED_TRACE(i);
        ZcDbGripData* grip = g.grips[i];
        EXPECT_EQ(grip->hotGripFunc(), &GeoView::grip_hotGripFunc);
        EXPECT_EQ(grip->hoverFunc(), &GeoView::grip_hoverFunc);
        EXPECT_EQ(grip->rtClk(), &GeoView::grip_rtClk);
        EXPECT_EQ(grip->gripOpStatFunc(), &GeoView::grip_gripOpStatFunc);
        EXPECT_EQ(grip->toolTipFunc(), &GeoView::grip_toolTipFunc);
        EXPECT_EQ(grip->worldDraw(), &GeoView::grip_worldDraw);
        EXPECT_EQ(grip->viewportDraw(), &GeoView::grip_viewportDraw);
        EXPECT_EQ(grip->contextMenuItemIndexFunc(), nullptr);
        // The callbacks are called below, so a null one must stop the test here.
        ASSERT_NE(grip->rtClk(), nullptr);
        ASSERT_NE(grip->gripOpStatFunc(), nullptr);
        EXPECT_EQ(grip->rtClk()(grip, viewId, 0), ZcDbGripOperations::eOk);
        for (const auto status : {ZcDbGripOperations::kGripStart, ZcDbGripOperations::kStretch,
                                  ZcDbGripOperations::kMove, ZcDbGripOperations::kGripEnd,
                                  ZcDbGripOperations::kGripAbort})
            grip->gripOpStatFunc()(grip, viewId, status);
        EXPECT_EQ(g.at(i).kind, i);
    }
    // The graph's records and the labels' records are kept in two stores, counted apart and
    // released by two different calls.
    EXPECT_EQ(view->gripRecordCount(), 4);
    EXPECT_EQ(view->subentGripRecordCount(), 1);
    EXPECT_TRUE(view->position().isEqualTo(position));
    hv.subGripStatus(ZcDb::kGripsToBeDeleted);
    hv.subSubentGripStatus(ZcDb::kGripsToBeDeleted, ZcDbFullSubentPath());
}

// The drawn offset is divided by the scale, 1 across and 2 upwards, and a grip uses only the
// direction it stands for. An end that would fall below the start is left as it was, yet its
// dynamic flag is still cleared.
TEST_F(ViewEditing, CornerGripsMoveTheEndsNeverBelowTheStartAndClearTheDynamicFlags) {
    const struct {
        const char* name;
        int grip;
        ZcGeVector3d offset;
        double endStation, endElevation;
        bool stationDynamic, elevationDynamic;
    } cases[] = {
        {"end station", 1, ZcGeVector3d(-20, 7, 0), kS1 - 20, kE1, false, true},
        {"end station left of the start", 1, ZcGeVector3d(-200, 0, 0), kS1, kE1, false, true},
        {"end elevation", 2, ZcGeVector3d(5, 10, 0), kS1, kE1 + 5, true, false},
        {"end elevation below the start", 2, ZcGeVector3d(0, -100, 0), kS1, kE1, true, false},
        {"both ends", 3, ZcGeVector3d(30, -10, 0), kS1 + 30, kE1 - 5, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        View view(viewId, ZcDb::kForWrite);
        // Puts the range and both flags back for each case, because the view keeps the changes of
        // the one before.
        view->setStationElevation(kS0, kE0, kS1, kE1);
        view->setStationDynamic(true);
        view->setElevationDynamic(true);
        Grips g;
        ASSERT_EQ(host(view.object()).subGetGripPoints(g.grips, 1, 1, ZcGeVector3d::kZAxis, 0),
                  Zcad::eOk);
        ASSERT_EQ(host(view.object()).subMoveGripPointsAt(g.data({c.grip}), c.offset, 0),
                  Zcad::eOk);
        EXPECT_NEAR(view->endStation(), c.endStation, 1e-9);
        EXPECT_NEAR(view->endElevation(), c.endElevation, 1e-9);
        EXPECT_EQ(view->startStation(), kS0);
        EXPECT_EQ(view->startElevation(), kE0);
        EXPECT_EQ(view->isStationDynamic(), c.stationDynamic);
        EXPECT_EQ(view->isElevationDynamic(), c.elevationDynamic);
        EXPECT_EQ(view->position(), P3(kX0, 0, 0));
        // Released while the grips are still alive, so that none is left pointing at a record the
        // view has dropped.
        host(view.object()).subGripStatus(ZcDb::kGripsToBeDeleted);
    }
    View view(viewId, ZcDb::kForWrite);
    view->setStationElevation(kS0, kE0, kS1, kE1);
    Grips g;
    ASSERT_EQ(host(view.object()).subGetGripPoints(g.grips, 1, 1, ZcGeVector3d::kZAxis, 0),
              Zcad::eOk);
    // The first grip moves the whole view, height included, and leaves the stations and elevations
    // unchanged.
    ASSERT_EQ(host(view.object()).subMoveGripPointsAt(g.data({0}), ZcGeVector3d(3, 4, 5), 0),
              Zcad::eOk);
    EXPECT_EQ(view->position(), P3(kX0 + 3, 4, 5));
    EXPECT_EQ(view->endStation(), kS1);
    host(view.object()).subGripStatus(ZcDb::kGripsToBeDeleted);
}

// ---- Labels as sub-entities

TEST_F(ViewEditing, APathNamesALabelByItsNegativeMarkerInModelOrPaperSpaceOnly) {
    addLabel(20, 95);
    View view(viewId, ZcDb::kForRead);
    auto paths = [&](ZcDb::SubentType type, ZcGsMarker marker, int& count) {
        ZcDbFullSubentPath* found = nullptr;
        // Starts from -1 so that a refusal can be seen to write 0 and not just leave the variable
        // alone.
        count = -1;
        const int status =
            static_cast<int>(host(view.object())
                                 .subGetSubentPathsAtGsMarker(type, marker, P3(), ZcGeMatrix3d(),
                                                              count, found, 0, nullptr));
        // The array of paths passes to the caller, who must release it as an array.
        std::unique_ptr<ZcDbFullSubentPath[]> owned(found);
        if (found && count == 1) {
            EXPECT_EQ(found[0].subentId().type(), ZcDb::kClassSubentType);
            EXPECT_EQ(found[0].subentId().index(), marker);
            EXPECT_EQ(found[0].objectIds().last(), viewId);
        }
        return status;
    };
    int count = 0;
    EXPECT_EQ(paths(ZcDb::kClassSubentType, -1, count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(paths(ZcDb::kEdgeSubentType, -1, count), 230);
    EXPECT_EQ(count, 0);
    // Zero and positive markers name no label. INT_MIN is negative, but its opposite does not fit
    // into an int, so turning it into an index must be guarded against.
    for (ZcGsMarker marker : {ZcGsMarker(0), ZcGsMarker(3), ZcGsMarker(INT_MIN)}) {
        EXPECT_EQ(paths(ZcDb::kClassSubentType, marker, count), 24);
        EXPECT_EQ(count, 0);
    }
    ZcArray<ZcGsMarker> markers;
    ZcDbObjectIdArray ids;
    ids.append(viewId);
    // The way back from a path to a marker does not look for the label: -4 is answered although
    // the view lists one.
    EXPECT_EQ(host(view.object())
                  .subGetGsMarkersAtSubentPath(
                      ZcDbFullSubentPath(ids, ZcDbSubentId(ZcDb::kClassSubentType, -4)), markers),
              Zcad::eOk);
    EXPECT_EQ(markers, ZcArray<ZcGsMarker>({-4}));
    EXPECT_EQ(
        static_cast<int>(
            host(view.object())
                .subGetGsMarkersAtSubentPath(
                    ZcDbFullSubentPath(ids, ZcDbSubentId(ZcDb::kEdgeSubentType, -4)), markers)),
        230);
}

// The view here is placed in a block that is neither model nor paper space, so the request ends
// with status 3, a count of 0 and no array to release.
TEST_F(ViewEditing, AViewInsideABlockAnswersThree) {
    ZcDbObjectId blockId;
    {
        ZcDbBlockTable* table = nullptr;
        ASSERT_EQ(db()->getBlockTable(table, ZcDb::kForWrite), Zcad::eOk);
        auto* record = new ZcDbBlockTableRecord();
        record->setName(L"Блок");
        ASSERT_EQ(table->add(blockId, record), Zcad::eOk);
        // The record and the table were opened through plain pointers and must be closed by hand,
        // or the next open of the block would find it still in use.
        record->close();
        table->close();
    }
    // Created as a HostView for the same reason as in SetUp: host() casts it further down.
    auto* view = new HostView();
    ZcDbObjectId inBlock;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(blockId, ZcDb::kForWrite);
        ASSERT_EQ(block->appendZcDbEntity(inBlock, view), Zcad::eOk);
    }
    // Appending leaves the new view open, so it is closed before it is opened again for reading by
    // its id.
    view->close();
    View open(inBlock, ZcDb::kForRead);
    int count = -1;
    ZcDbFullSubentPath* found = nullptr;
    EXPECT_EQ(static_cast<int>(host(open.object())
                                   .subGetSubentPathsAtGsMarker(ZcDb::kClassSubentType, -1, P3(),
                                                                ZcGeMatrix3d(), count, found, 0,
                                                                nullptr)),
              3);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(found, nullptr);
}

// A label's drag is turned into a change of station and elevation, and the clipping setting
// decides whether it may leave the graph. One that may not stays where it was and is not moved to
// the border.
TEST_F(ViewEditing, DraggedLabelsStayInsideAClippingViewAndFollowInAnOpenOne) {
    const ZcDbObjectId a = addLabel(20, 95);
    const ZcDbObjectId b = addLabel(40, 90);
    ZcDbObjectIdArray ids;
    ids.append(viewId);
    const ZcDbFullSubentPath pathA(ids, ZcDbSubentId(ZcDb::kClassSubentType, -1));
    const ZcDbFullSubentPath pathB(ids, ZcDbSubentId(ZcDb::kClassSubentType, -2));
    const struct {
        const char* name;
        bool clip;
        ZcGeVector3d offset;
        P2 a;
    } cases[] = {
        {"inside", true, ZcGeVector3d(10, 4, 0), P2(30, 97)},
        {"outside a clipping view", true, ZcGeVector3d(0, 100, 0), P2(20, 95)},
        {"outside an open view", false, ZcGeVector3d(0, 100, 0), P2(20, 145)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            ZcDbObjectPointer<Label> label(a, ZcDb::kForWrite);
            // Puts the label back to the common starting point, since the case before may have
            // moved it.
            label->placement().setStation(20);
            label->placement().setElevation(95);
        }
        View view(viewId, ZcDb::kForWrite);
        view->setClipLabels(c.clip);
        // The view remembers the marker of a moved label; without clearing it the check of the
        // first marker below could pass on the one left by the case before.
        view->gsMarkerRemoveAll();
        Grips g;
        ASSERT_EQ(host(view.object())
                      .subGetGripPointsAtSubentPath(pathA, g.grips, 1, 1, ZcGeVector3d::kZAxis, 0),
                  Zcad::eOk);
        ASSERT_EQ(g.grips.length(), 1);
        EXPECT_EQ(g.at(0).kind, 4);
        EXPECT_EQ(g.at(0).labelIndex, 0);
        EXPECT_TRUE(g.grips[0]->gripPoint().isEqualTo(drawn(20, 95)));
        // The same label's grip twice moves it once.
        ZcDbVoidPtrArray data = g.data({0, 0});
        ZcDbFullSubentPathArray paths;
        paths.append(pathA);
        ASSERT_EQ(host(view.object()).subMoveGripPointsAtSubentPaths(paths, data, c.offset, 0),
                  Zcad::eOk);
        EXPECT_EQ(view->gsMarkerFirst(), -1);
        // Closed here because the view is opened again for writing at the end of the case.
        view.close();
        const P2 now = labelPoint(a);
        EXPECT_NEAR(now.x, c.a.x, 1e-9);
        EXPECT_NEAR(now.y, c.a.y, 1e-9);
        EXPECT_EQ(labelPoint(b), P2(40, 90));
        // An empty path is enough to release the one record held here. The grips themselves are
        // deleted later, when the case's scope ends.
        host(View(viewId, ZcDb::kForWrite).object())
            .subSubentGripStatus(ZcDb::kGripsToBeDeleted, ZcDbFullSubentPath());
        EXPECT_EQ(View(viewId, ZcDb::kForRead)->subentGripRecordCount(), 0);
    }
}

// The records of different labels are independent: releasing one path leaves the other's record in
// place, and repeating a release does nothing.
TEST_F(ViewEditing, LabelGripRecordsAreReleasedOnePathAtATime) {
    addLabel(20, 95);
    addLabel(40, 90);
    ZcDbObjectIdArray ids;
    ids.append(viewId);
    const ZcDbFullSubentPath pathA(ids, ZcDbSubentId(ZcDb::kClassSubentType, -1));
    const ZcDbFullSubentPath pathB(ids, ZcDbSubentId(ZcDb::kClassSubentType, -2));
    View view(viewId, ZcDb::kForWrite);
    auto& hv = host(view.object());
    Grips g;
    for (const auto* path : {&pathA, &pathB})
        ASSERT_EQ(hv.subGetGripPointsAtSubentPath(*path, g.grips, 1, 1, ZcGeVector3d::kZAxis, 0),
                  Zcad::eOk);
    ASSERT_EQ(view->subentGripRecordCount(), 2);
    // Paths that name no label give no grip.
    for (ZcGsMarker marker : {ZcGsMarker(1), ZcGsMarker(-3), ZcGsMarker(INT_MIN)})
        EXPECT_EQ(static_cast<int>(hv.subGetGripPointsAtSubentPath(
                      ZcDbFullSubentPath(ids, ZcDbSubentId(ZcDb::kClassSubentType, marker)),
                      g.grips, 1, 1, ZcGeVector3d::kZAxis, 0)),
                  1);
    // The refused paths added no grips to the two already there.
    EXPECT_EQ(g.grips.length(), 2);
    hv.subSubentGripStatus(ZcDb::kGripsDone, pathA);
    EXPECT_EQ(view->subentGripRecordCount(), 2);
    hv.subSubentGripStatus(ZcDb::kGripsToBeDeleted, pathA);
    EXPECT_EQ(view->subentGripRecordCount(), 1);
    hv.subSubentGripStatus(ZcDb::kGripsToBeDeleted, pathA);
    EXPECT_EQ(view->subentGripRecordCount(), 1);
    hv.subSubentGripStatus(ZcDb::kGripsToBeDeleted, pathB);
    EXPECT_EQ(view->subentGripRecordCount(), 0);
}

// The markers are positions in the list, so erasing a label shifts those after it. If -1 went
// first, c would move from index 2 to 1 and -3 would name nothing; going from the highest index
// down avoids that.
TEST_F(ViewEditing, DeletedPathsEraseTheirLabelsFromTheHighestDown) {
    const ZcDbObjectId a = addLabel(10, 95), b = addLabel(20, 95), c = addLabel(30, 95);
    ZcDbObjectIdArray ids;
    ids.append(viewId);
    ZcDbFullSubentPathArray paths;
    // The markers 2 and 0 name no label. They are skipped and do not stop the others or turn the
    // result into a failure.
    for (ZcGsMarker marker : {ZcGsMarker(-1), ZcGsMarker(2), ZcGsMarker(-3), ZcGsMarker(0)})
        paths.append(ZcDbFullSubentPath(ids, ZcDbSubentId(ZcDb::kClassSubentType, marker)));
    {
        // The scope closes the view before labelIds() opens it again.
        View view(viewId, ZcDb::kForWrite);
        ASSERT_EQ(host(view.object()).subDeleteSubentPaths(paths), Zcad::eOk);
    }
    EXPECT_EQ(labelIds(), ZcDbObjectIdArray({b}));
    EXPECT_TRUE(ZcDbObjectPointer<Label>(a, ZcDb::kForRead, true)->isErased());
    EXPECT_TRUE(ZcDbObjectPointer<Label>(c, ZcDb::kForRead, true)->isErased());
    EXPECT_FALSE(ZcDbObjectPointer<Label>(b, ZcDb::kForRead)->isErased());
}

// ---- A picture

TEST_F(ViewEditing, APictureShowsTheViewWithItsSectionFrameBandsAndLabels) {
    // Each stratum filled in its element's colour.
    auto* elementStyle = new TqDbGeologyElementStyle();
    // The hatch takes its colour from the ground class and the background from the element. SetUp
    // gave both the same colour, so each stratum comes out in one colour.
    elementStyle->setColor2dHatch(TqDbGeologyElementStyle::kColorGround);
    elementStyle->setColor2dBackground(TqDbGeologyElementStyle::kColorElement);
    const ZcDbObjectId elementStyleId = tqtest::addObject(db(), elementStyle);
    for (const ZcDbObjectId& id : elements)
        ZcDbObjectPointer<TqDbGeologyElement>(id, ZcDb::kForWrite)->setStyleId(elementStyleId);
    analysed();
    {
        View view(viewId, ZcDb::kForWrite);
        view->bandSet().bandBottomAppend(gotest::newBand(addBandStyle(10, false), 6));
        view->bandSet().bandBottomAppend(gotest::newBand(addBandStyle(8, true), 0));
    }
    const ZcDbObjectId labels[] = {addLabel(20, 99), addLabel(75, 95), addLabel(95, 85)};
    // The view is recorded first, so its primitives come first in the picture and those of the
    // section and the labels follow.
    std::vector<RecordedPrimitive> recorded = drawView(false, true);
    const std::size_t frame = recorded.size();
    RecordingWorldDraw draw;
    draw.recordingContext().setPlotGeneration(true);
    {
        ZcDbObjectPointer<TqDbGeologySection> section(sectionId, ZcDb::kForRead);
        ASSERT_TRUE(draw.drawEntity(section.object()));
    }
    // The section may draw texts of its own, so they are counted before the labels and the labels'
    // texts are measured as the difference.
    const std::size_t texts = draw.count(Kind::kText);
    for (const ZcDbObjectId& id : labels) {
        ZcDbObjectPointer<Label> label(id, ZcDb::kForRead);
        ASSERT_TRUE(draw.drawEntity(label.object()));
    }
    // Three texts each: station, elevation, element; a field without an
    // element shows nothing.
    EXPECT_EQ(draw.count(Kind::kText), texts + 9);
    // Looks for the word in the shown text, so that a field which could not be worked out is
    // noticed although the number of texts is right.
    for (const auto& p : draw.ofKind(Kind::kText))
        EXPECT_EQ(p.shown.find(L"ERROR"), std::wstring::npos);
    recorded.insert(recorded.end(), draw.primitives().begin(), draw.primitives().end());
    ASSERT_GT(recorded.size(), frame);
    // No band is left empty: each has texts inside its rectangle.
    {
        View view(viewId, ZcDb::kForRead);
        for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}})
            for (int i = 0; i < view->bandSet().count(location); ++i) {
                const ZcGeBoundBlock2d box = view->bandSet().at(i, location)->acadBound();
                int inside = 0;
                // Each comparison adds 0 or 1, so this counts the texts whose centre is in the
                // band's rectangle. A band with a frame but no contents would give 0.
                for (const auto& p : recorded)
                    inside += p.kind == Kind::kText && box.contains(P2(p.center.x, p.center.y));
                EXPECT_GT(inside, 0) << location << " " << i;
            }
    }
    // The pictures go below the directory the test is run from. Creating a directory that already
    // exists is no error, so the test can be repeated.
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tqheadless::writeSvg(dir / "geology_section_view_drawn.svg",
                                     tqheadless::renderSvg(recorded)));
    std::string error;
    const std::string png = tqheadless::renderPng(recorded, 1200, error);
    // An empty result means that rendering failed, and the reason is then in the error text.
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode matters here: on Windows a text stream would change the line-feed bytes and
    // spoil the image.
    std::ofstream(dir / "geology_section_view_drawn.png", std::ios::binary) << png;
}

}  // namespace

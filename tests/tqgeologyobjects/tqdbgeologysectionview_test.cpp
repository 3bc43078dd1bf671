// The geological section view's data: defaults and identity, the range and
// scale setters with their refusals, the transforms and anchors, faults and
// wipeouts, copies, and the filing of the stored layout with a newer or
// broken record leaving the view as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "geologytesting.h"
#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

using GeoView = TqDbGeologySectionView;
// Written behind a record and read back after it, to show that the reader used exactly the
// record's items.
constexpr double kViewSentinel = -12345.0;

struct GeologySectionView : gotest::LoadedGeology {};

// Makes distinct ids that are not null and have no object behind them. They can be filed and
// compared, but a test that opens an object needs an id from addToModelSpace.
ZcDbObjectId viewOldId(int value) {
    ZcDbObjectId id;
    id.setFromOldId(value);
    return id;
}

// Every field of the view set away from its default.
void fillGeologyView(GeoView& view) {
    // The values here match those of writeStoredGeologyView, so expectGeologyViewFilled can judge
    // a view set up by its setters, a copy, or one read from the handwritten record.
    view.setSampleLineId(viewOldId(11));
    view.setSectionId(viewOldId(12));
    view.setPosition(ZcGePoint3d(100, 50, 3));
    // The order is start station, start elevation, end station, end elevation, so the two stations
    // are not next to each other.
    view.setStationElevation(10, 90, 210, 130);
    EXPECT_TRUE(view.setScale(0.25, 4.0));
    view.setStationDynamic(true);
    view.setElevationDynamic(true);
    view.setShowTooltip(false);
    view.setClipLabels(false);
    view.setAutoUpdate(true);
    view.setUseFaults(true);
    // The later station goes in first, so the filled view also shows that faults are sorted: 50 is
    // expected at index 0 and 150 at index 1.
    view.faultNew(150, 95);
    view.faultNew(50, 92);
    view.setUseWipeoutInView(true);
    view.setUseWipeoutInBand(true);
    // The larger point goes in first and must stay first, since wipeouts keep the order in which
    // they were added.
    view.wipeoutNew(7, 8);
    view.wipeoutNew(1, 2);
    view.setSectionDrawMode(TqGo::kSectionDrawMode1);
    view.setOverloadStyle(true);
    view.setSectionStyleId(viewOldId(13));
    view.labelSet().append(viewOldId(14));
}

void expectGeologyViewFilled(GeoView& view) {
    EXPECT_EQ(view.sampleLineId(), viewOldId(11));
    EXPECT_EQ(view.sectionId(), viewOldId(12));
    EXPECT_EQ(view.position(), ZcGePoint3d(100, 50, 3));
    EXPECT_EQ(view.startStation(), 10);
    EXPECT_EQ(view.startElevation(), 90);
    EXPECT_EQ(view.endStation(), 210);
    EXPECT_EQ(view.endElevation(), 130);
    EXPECT_EQ(view.scaleHorizontal(), 0.25);
    EXPECT_EQ(view.scaleVertical(), 4.0);
    EXPECT_TRUE(view.isStationDynamic());
    EXPECT_TRUE(view.isElevationDynamic());
    EXPECT_FALSE(view.showTooltip());
    EXPECT_FALSE(view.clipLabels());
    EXPECT_TRUE(view.autoUpdate());
    EXPECT_TRUE(view.useFaults());
    ASSERT_EQ(view.faultCount(), 2);
    EXPECT_EQ(view.faultAt(0), ZcGePoint2d(50, 92));
    EXPECT_EQ(view.faultAt(1), ZcGePoint2d(150, 95));
    EXPECT_TRUE(view.useWipeoutInView());
    EXPECT_TRUE(view.useWipeoutInBand());
    ASSERT_EQ(view.wipeoutCount(), 2);
    EXPECT_EQ(view.wipeoutAt(0), ZcGePoint2d(7, 8));
    EXPECT_EQ(view.wipeoutAt(1), ZcGePoint2d(1, 2));
    EXPECT_EQ(view.sectionDarwMode(), TqGo::kSectionDrawMode1);
    EXPECT_TRUE(view.overloadStyle());
    EXPECT_EQ(view.sectionStyleId(), viewOldId(13));
    ASSERT_EQ(view.labelSet().count(), 1);
    EXPECT_EQ(view.labelSet().at(0), viewOldId(14));
}

// Also called after a refused read, where it proves that no field of the bad record reached the
// view.
void expectGeologyViewDefault(GeoView& view) {
    EXPECT_TRUE(view.sampleLineId().isNull());
    EXPECT_TRUE(view.sectionId().isNull());
    EXPECT_EQ(view.position(), ZcGePoint3d(0, 0, 0));
    EXPECT_EQ(view.startStation(), 0);
    EXPECT_EQ(view.startElevation(), 0);
    EXPECT_EQ(view.endStation(), 2000);
    EXPECT_EQ(view.endElevation(), 50);
    EXPECT_EQ(view.scaleHorizontal(), 0.5);
    EXPECT_EQ(view.scaleVertical(), 1.0);
    EXPECT_FALSE(view.isStationDynamic());
    EXPECT_FALSE(view.isElevationDynamic());
    EXPECT_TRUE(view.showTooltip());
    EXPECT_TRUE(view.clipLabels());
    EXPECT_FALSE(view.autoUpdate());
    EXPECT_FALSE(view.useFaults());
    EXPECT_EQ(view.faultCount(), 0);
    EXPECT_FALSE(view.useWipeoutInView());
    EXPECT_FALSE(view.useWipeoutInBand());
    EXPECT_EQ(view.wipeoutCount(), 0);
    EXPECT_EQ(view.sectionDarwMode(), TqGo::kSectionDrawMode0);
    EXPECT_FALSE(view.overloadStyle());
    EXPECT_TRUE(view.sectionStyleId().isNull());
    EXPECT_EQ(view.labelSet().count(), 0);
}

// The stored layout written item by item, as a drawing keeps it, then a
// sentinel; `cut` stops after that many of the view's own items.
void writeStoredGeologyView(ZcDbDwgFiler* filer, std::uint32_t version, int cut = 1000) {
    GeoView blank;
    // The base class's part comes from a blank view through a qualified call, which keeps the
    // view's own writer out. The rest is written by hand, so the test does not depend on that
    // writer for its idea of the layout.
    blank.TqDbBaseView::dwgOutFields(filer);
    filer->writeUInt32(version);
    int item = 0;
    // Counts an item at each call, written or not, so once the cut is passed nothing more of the
    // view's own data follows. The base part and the version are not counted. A full record has 26
    // items, as each value in the loops counts as one; the default cut is far above that.
    auto more = [&] { return ++item <= cut; };
    if (more()) filer->writeHardPointerId(ZcDbHardPointerId(viewOldId(11)));
    if (more()) filer->writeSoftPointerId(ZcDbSoftPointerId(viewOldId(12)));
    for (bool flag : {false, false, true, true})
        if (more()) filer->writeBool(flag);
    // The faults are stored as one array, already in the order of their stations.
    if (more()) ZcGeDwgIO::outFields(filer, ZcGePoint2dArray({{50, 92}, {150, 95}}));
    for (bool flag : {true, true})
        if (more()) filer->writeBool(flag);
    if (more()) ZcGeDwgIO::outFields(filer, ZcGePoint2dArray({{7, 8}, {1, 2}}));
    if (more()) filer->writePoint3d(ZcGePoint3d(100, 50, 3));
    for (double value : {10.0, 90.0, 210.0, 130.0, 0.25, 4.0})
        if (more()) filer->writeDouble(value);
    for (bool flag : {true, true})
        if (more()) filer->writeBool(flag);
    if (more()) filer->writeInt32(1);
    // The next two arrays hold their places in the layout. expectGeologyViewFilled does not look
    // at their points, but without them the items behind would be read from the wrong place.
    if (more()) ZcGeDwgIO::outFields(filer, ZcGePoint2dArray({{0, 0}}));
    if (more()) ZcGeDwgIO::outFields(filer, ZcGePoint2dArray({{1, 1}}));
    if (more()) TqDbGeologySectionViewBandSet().dwgOutFields(filer);
    TqRsGeologySectionViewLabelSet labels;
    labels.append(viewOldId(14));
    if (more()) labels.dwgOutFields(filer);
    if (more()) filer->writeBool(true);
    if (more()) filer->writeSoftPointerId(ZcDbSoftPointerId(viewOldId(13)));
    // Written whatever the cut is, so a cut record still has one number where its next item should
    // begin.
    filer->writeDouble(kViewSentinel);
}

TEST_F(GeologySectionView, ADefaultViewHasTheStatedDataAndMapsItsCorners) {
    GeoView view;
    expectGeologyViewDefault(view);
    EXPECT_EQ(view.type(), TqSt::kViewGeologicalSection);
    EXPECT_EQ(static_cast<int>(view.type()), 2);
    EXPECT_TRUE(view.showGeology());
    EXPECT_EQ(view.objectTypeName(), CString(L"Окно разреза"));
    // The ground scale is the vertical one, not the horizontal one.
    EXPECT_EQ(view.scaleGround(), view.scaleVertical());
    EXPECT_EQ(GeoView::desc()->dxfName(), std::wstring(L"TQDBGEOLOGYSECTIONVIEW"));

    view.setPosition(ZcGePoint3d(30, 40, 0));
    EXPECT_EQ(view.transToAcadForGeology(0, 0), ZcGePoint3d(30, 40, 0));
    // The default scales are 0.5 and 1, so the far corner lies at 30 + 2000 * 0.5 = 1030 and 40 +
    // 50 * 1 = 90.
    EXPECT_EQ(view.transToAcadForGeology(2000, 50), ZcGePoint3d(1030, 90, 0));
    EXPECT_EQ(view.acadBound().minPoint(), ZcGePoint2d(30, 40));
    EXPECT_EQ(view.acadBound().maxPoint(), ZcGePoint2d(1030, 90));
    // No bands: the full bound is the graph's.
    EXPECT_EQ(view.acadBoundFull().minPoint(), view.acadBound().minPoint());
    EXPECT_EQ(view.acadBoundFull().maxPoint(), view.acadBound().maxPoint());
}

TEST_F(GeologySectionView, AnchorsAreTheCornersAndMiddlesOfTheGraph) {
    GeoView view;
    view.setPosition(ZcGePoint3d(30, 40, 0));
    // The graph runs from (30, 40) to (1030, 90), which puts its middle at (530, 65). Several
    // codes share a point: 0 and 9 the lower left corner, 1 and 7 the middle, 2 and 5 the upper
    // right corner. The codes 12 and 200 give the origin, not a point of the graph.
    const struct {
        int code;
        ZcGePoint2d point;
    } cases[] = {{0, {30, 40}},   {1, {530, 65}},  {2, {1030, 90}}, {3, {30, 90}},
                 {4, {530, 90}},  {5, {1030, 90}}, {6, {30, 65}},   {7, {530, 65}},
                 {8, {1030, 65}}, {9, {30, 40}},   {10, {530, 40}}, {11, {1030, 40}},
                 {12, {0, 0}},    {200, {0, 0}}};
    for (const auto& c : cases)
        EXPECT_EQ(view.acadLocationPoint(static_cast<TqSt::AnchorLocationType>(c.code)), c.point)
            << c.code;
}

TEST_F(GeologySectionView, SingleRangeSettersRefuseAnInvertedRange) {
    // Each setter, the value that keeps the range (equal allowed) and the
    // one that would invert it.
    const struct {
        const char* name;
        // Pointers to members let one loop run the same checks on four pairs of setter and getter.
        bool (GeoView::*set)(double);
        double (GeoView::*get)() const;
        double equal, inverted;
    } cases[] = {
        {"start station", &GeoView::setStartStation, &GeoView::startStation, 2000, 2000.5},
        {"end station", &GeoView::setEndStation, &GeoView::endStation, 0, -0.5},
        {"start elevation", &GeoView::setStartElevation, &GeoView::startElevation, 50, 51},
        {"end elevation", &GeoView::setEndElevation, &GeoView::endElevation, 0, -1},
    };
    for (const auto& c : cases) {
        // Each row needs a new view, because the value accepted at the end shrinks the range to
        // nothing and would change the limits for the next row.
        GeoView view;
        const double before = (view.*c.get)();
        EXPECT_FALSE((view.*c.set)(c.inverted)) << c.name;
        EXPECT_EQ((view.*c.get)(), before) << c.name;
        // NaN compares false with everything, so a plain test for start greater than end would let
        // it through. The single setters have to refuse it explicitly.
        EXPECT_FALSE((view.*c.set)(std::nan(""))) << c.name;
        EXPECT_EQ((view.*c.get)(), before) << c.name;
        EXPECT_TRUE((view.*c.set)(c.equal)) << c.name;
        EXPECT_EQ((view.*c.get)(), c.equal) << c.name;
    }
    // The combined setter does not check.
    GeoView view;
    // Both ranges are inverted here, 500 to 100 and 60 to 20, and are stored as given. Code that
    // takes a width from the view cannot count on its being positive.
    EXPECT_TRUE(view.setStationElevation(500, 60, 100, 20));
    EXPECT_EQ(view.startStation(), 500);
    EXPECT_EQ(view.endElevation(), 20);
}

TEST_F(GeologySectionView, ScaleSettersRefuseScalesTheInverseCannotDivideBy) {
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {0.0, -1.0, std::nan(""), inf}) {
        GeoView view;
        // The bad scale is tried in either place beside a good 2.0. Since 0.5 and 1.0 are found
        // afterwards, setScale takes both numbers or neither.
        EXPECT_FALSE(view.setScale(bad, 2.0)) << bad;
        EXPECT_FALSE(view.setScale(2.0, bad)) << bad;
        EXPECT_FALSE(view.setScaleHorizontal(bad)) << bad;
        EXPECT_FALSE(view.setScaleVertical(bad)) << bad;
        EXPECT_EQ(view.scaleHorizontal(), 0.5) << bad;
        EXPECT_EQ(view.scaleVertical(), 1.0) << bad;
    }
    GeoView view;
    view.setPosition(ZcGePoint3d(-7, 13, 0));
    view.setStationElevation(100, 80, 400, 120);
    ASSERT_TRUE(view.setScaleHorizontal(0.2));
    ASSERT_TRUE(view.setScaleVertical(8));
    EXPECT_EQ(view.scaleGround(), 8);
    // The last point lies outside the range on purpose, as the transforms do not clamp. Station
    // -30 gives x = -7 - 130 * 0.2 = -33 and elevation 200 gives y = 13 + 120 * 8 = 973.
    for (const ZcGePoint2d& se :
         {ZcGePoint2d(100, 80), ZcGePoint2d(250.5, 97.25), ZcGePoint2d(-30, 200)}) {
        const ZcGePoint3d at = view.transToAcadForGeology(se.x, se.y);
        EXPECT_NEAR(at.x, -7 + (se.x - 100) * 0.2, 1e-9);
        EXPECT_NEAR(at.y, 13 + (se.y - 80) * 8, 1e-9);
        const ZcGePoint2d back = view.transToViewForGeology(at);
        // The way back divides by the scales, so the result is compared within a tolerance.
        EXPECT_NEAR(back.x, se.x, 1e-9);
        EXPECT_NEAR(back.y, se.y, 1e-9);
        EXPECT_EQ(view.transToView(at), back);
    }
}

TEST_F(GeologySectionView, StationsAreValidWithToleranceElevationsWithout) {
    GeoView view;
    view.setStationElevation(100, 80, 400, 120);
    // Half the tolerance keeps the two stations just outside the range clear of rounding at the
    // limit itself.
    const double within = ZcGeContext::gTol.equalPoint() / 2;
    EXPECT_TRUE(view.isStationValid(100));
    EXPECT_TRUE(view.isStationValid(250));
    EXPECT_TRUE(view.isStationValid(400 + within));
    EXPECT_TRUE(view.isStationValid(100 - within));
    EXPECT_FALSE(view.isStationValid(401));
    EXPECT_TRUE(view.isElevationValid(120));
    // The very next double above 120 is already refused, so elevations get no tolerance at all.
    EXPECT_FALSE(view.isElevationValid(std::nextafter(120.0, 200.0)));
    EXPECT_FALSE(view.isElevationValid(79));
    EXPECT_FALSE(view.updateStationDynamic());
    // A start station that is NaN marks the station range as one to be derived. The update then
    // reports true even though the dynamic flag is off, while the elevations, which are still
    // numbers, report false.
    view.setStationElevation(std::nan(""), 80, 400, 120);
    EXPECT_TRUE(view.updateStationDynamic());
    EXPECT_FALSE(view.updateElevationDynamic());
}

TEST_F(GeologySectionView, FaultsStaySortedWithoutEqualStationsWipeoutsInOrder) {
    GeoView view;
    // faultNew returns the index at which the fault was put. 100 goes in front of 300 and gives 0,
    // 200 goes between them and gives 1, and 400 goes to the end and gives 3. An index kept from
    // an earlier call may therefore be out of date after the next one.
    EXPECT_EQ(view.faultNew(300, 10), 0);
    EXPECT_EQ(view.faultNew(100, 20), 0);
    EXPECT_EQ(view.faultNew(200, 30), 1);
    EXPECT_EQ(view.faultNew(400, 40), 3);
    // A second fault at station 200 is turned away with -1, and the first keeps its elevation of
    // 30.
    EXPECT_EQ(view.faultNew(200, 99), -1);
    ASSERT_EQ(view.faultCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(view.faultAt(i).x, 100.0 * (i + 1)) << i;
    EXPECT_EQ(view.faultAt(1).y, 30);
    // Deleting at an index outside the list does nothing.
    view.faultDelete(7);
    view.faultDelete(-1);
    EXPECT_EQ(view.faultCount(), 4);
    view.faultDelete(0);
    EXPECT_EQ(view.faultAt(0), ZcGePoint2d(200, 30));
    // Three faults are left, so 3 is just past the end. The answer is the origin, which looks like
    // a real fault at (0, 0), so callers should check the index against the count.
    EXPECT_EQ(view.faultAt(3), ZcGePoint2d(0, 0));
    EXPECT_EQ(view.faultAt(-1), ZcGePoint2d(0, 0));

    EXPECT_EQ(view.wipeoutNew(5, 6), 0);
    EXPECT_EQ(view.wipeoutNew(1, 2), 1);
    // Index 2 equals the count and is ignored; index 0 is deleted and the other wipeout moves up.
    view.wipeoutDelete(2);
    view.wipeoutDelete(0);
    ASSERT_EQ(view.wipeoutCount(), 1);
    EXPECT_EQ(view.wipeoutAt(0), ZcGePoint2d(1, 2));
    EXPECT_EQ(view.wipeoutAt(1), ZcGePoint2d(0, 0));
}

TEST_F(GeologySectionView, ACopyTakesTheDataAndTheLabelIds) {
    GeoView view;
    fillGeologyView(view);
    // The caller owns the clone, and the unique_ptr takes it at once.
    std::unique_ptr<GeoView> copy(static_cast<GeoView*>(view.clone()));
    expectGeologyViewFilled(*copy);
    GeoView assigned;
    // Assignment is checked apart from clone, so that a field missing from either one is noticed.
    assigned = view;
    expectGeologyViewFilled(assigned);
}

TEST_F(GeologySectionView, TheStoredLayoutReadsBackEveryField) {
    ZcDbDwgFiler stream;
    writeStoredGeologyView(&stream, 1);
    stream.rewind();
    GeoView view;
    ASSERT_EQ(view.dwgInFields(&stream), Zcad::eOk);
    expectGeologyViewFilled(view);
    double sentinel = 0;
    stream.readDouble(&sentinel);
    EXPECT_EQ(sentinel, kViewSentinel);

    // And the view writes that layout back.
    ZcDbDwgFiler stored, written;
    writeStoredGeologyView(&stored, 1);
    // The view's own writer is judged by reading its output back. The handwritten record is read
    // beside it to show that it is still accepted.
    view.dwgOutFields(&written);
    written.writeDouble(kViewSentinel);
    stored.rewind();
    written.rewind();
    GeoView fromStored, fromWritten;
    ASSERT_EQ(fromStored.dwgInFields(&stored), Zcad::eOk);
    ASSERT_EQ(fromWritten.dwgInFields(&written), Zcad::eOk);
    expectGeologyViewFilled(fromWritten);
    // With the marker in place behind the view's own record too, the reader and the writer agree
    // on its length.
    written.readDouble(&sentinel);
    EXPECT_EQ(sentinel, kViewSentinel);
}

TEST_F(GeologySectionView, ADrawingKeepsTheViewAcrossAWriteAndRead) {
    GeoView view;
    // Here the view comes from its setters rather than from a stored record, so the writer also
    // meets data that never went through the reader.
    fillGeologyView(view);
    ZcDbDwgFiler stream;
    ASSERT_EQ(view.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    GeoView read;
    ASSERT_EQ(read.dwgInFields(&stream), Zcad::eOk);
    expectGeologyViewFilled(read);
}

TEST_F(GeologySectionView, ANewerOrBrokenRecordLeavesTheViewAsItWas) {
    {
        ZcDbDwgFiler stream;
        // The record is complete apart from its higher number, so the version alone causes the
        // refusal.
        writeStoredGeologyView(&stream, 2);
        stream.rewind();
        GeoView view;
        EXPECT_EQ(view.dwgInFields(&stream), static_cast<Zcad::ErrorStatus>(301));
        expectGeologyViewDefault(view);
    }
    // Cut after the position, in the middle of the scales, before the label
    // set and before the last id.
    for (int cut : {11, 15, 23, 25}) {
        ZcDbDwgFiler stream;
        writeStoredGeologyView(&stream, 1, cut);
        stream.rewind();
        GeoView view;
        EXPECT_NE(view.dwgInFields(&stream), Zcad::eOk) << cut;
        // Even with one item lacking the view must be untouched, so the reader cannot assign
        // fields as it goes; it has to have the whole record before it changes the view.
        expectGeologyViewDefault(view);
    }
}

// A place, scale or recorded point that is not finite: the reader refuses
// the view (its transforms would be meaningless, its drawing endless) and
// leaves it as it was; the place's setter refuses the same. (A range that is
// not a number is the view's mark of a range to be derived, and reads.)
TEST_F(GeologySectionView, NumbersThatAreNotFiniteAreRefusedByReaderAndSetters) {
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {std::nan(""), inf, -inf}) {
        SCOPED_TRACE(bad);
        ZcDbDwgFiler stored;
        writeStoredGeologyView(&stored, 1);
        // The good bytes are made once, and each case damages a copy of its own, so the damages do
        // not add up.
        const std::vector<std::uint8_t> good = stored.bytes();
        // The position's z (3), the vertical scale (4), a fault's station
        // (150) and a wipeout's corner (8).
        for (const double value : {3.0, 4.0, 150.0, 8.0}) {
            std::vector<std::uint8_t> bytes = good;
            // The count must be 1. With 0 the record would still be whole and the refusal expected
            // below would say nothing about this field.
            ASSERT_EQ(tqtest::replaceDoubles(bytes, value, bad, 1), 1) << value;
            ZcDbDwgFiler stream;
            stream.setBytes(bytes);
            GeoView view;
            EXPECT_EQ(view.dwgInFields(&stream), Zcad::eInvalidInput) << value;
            expectGeologyViewDefault(view);
        }
        GeoView view;
        view.setPosition(ZcGePoint3d(30, 40, 0));
        view.setPosition(ZcGePoint3d(30, bad, 0));
        // setPosition gives no result to check here, so the refusal is seen from the start corner
        // still being drawn at the earlier place.
        EXPECT_EQ(view.transToAcadForGeology(0, 0), ZcGePoint3d(30, 40, 0));
        EXPECT_FALSE(view.setScaleVertical(bad));
        // A range not a number writes a view that reads.
        view.setStationElevation(std::nan(""), 80, 400, 120);
        ZcDbDwgFiler written;
        ASSERT_EQ(view.dwgOutFields(&written), Zcad::eOk);
        written.rewind();
        GeoView back;
        EXPECT_EQ(back.dwgInFields(&written), Zcad::eOk);
    }
}

// Damaged numbers for a range end, the place and a scale: the reader takes
// only what drawing can use (a range end that is not a number is the mark
// of a range to be derived; infinite or beyond 1e150 is not), and the
// setters take exactly what the reader takes, the view keeping its own.
TEST_F(GeologySectionView, ARangePlaceOrScaleDrawingCannotUseIsRefusedByReaderAndSetters) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The order matters: the four range ends come first, so a comparison with kEndElevation tells
    // a range from the rest, and their numbers serve as indexes into the array of single setters
    // below.
    enum Field { kStartStation, kStartElevation, kEndStation, kEndElevation, kPlaceZ, kScale };
    struct FieldCase {
        const char* name;
        Field field;
        double stored;    // its number in writeStoredGeologyView's record
        double ordinary;  // an undamaged value the setters take too
    };
    // The ordinary values keep the range in order, such as a start of 20 below the end of 210,
    // because the single setters refuse an inverted range.
    const FieldCase fields[] = {{"start station", kStartStation, 10, 20},
                                {"start elevation", kStartElevation, 90, 95},
                                {"end station", kEndStation, 210, 1e6},
                                {"end elevation", kEndElevation, 130, 140},
                                {"place", kPlaceZ, 3, -5e5},
                                {"horizontal scale", kScale, 0.25, 3}};
    struct ValueCase {
        const char* name;
        double value;
        bool rangeReads;  // whether a range end of this value reads
    };
    // 1e151 is finite and just beyond the limit of 1e150, so a check for finite numbers alone
    // would not do. The 0 of the last row is never used; the field's own ordinary value takes its
    // place.
    const ValueCase values[] = {{"nan", nan, true},        {"inf", inf, false},
                                {"-inf", -inf, false},     {"1e308", 1e308, false},
                                {"-1e308", -1e308, false}, {"1e151", 1e151, false},
                                {"ordinary", 0, true}};
    ZcDbDwgFiler stored;
    writeStoredGeologyView(&stored, 1);
    const std::vector<std::uint8_t> good = stored.bytes();
    // Each number damaged below stands once in the record, so that the
    // field it is damaged in is the field meant.
    auto occurrences = [&](double value) {
        std::vector<std::uint8_t> bytes = good;
        // Replacing a number by itself changes nothing and returns how often it occurs.
        return tqtest::replaceDoubles(bytes, value, value);
    };
    for (const double once : {10.0, 90.0, 210.0, 130.0, 3.0, 0.25, 150.0, 8.0})
        ASSERT_EQ(occurrences(once), 1) << once;
    auto readView = [](GeoView& view, const std::vector<std::uint8_t>& bytes) {
        ZcDbDwgFiler stream;
        stream.setBytes(bytes);
        return view.dwgInFields(&stream);
    };
    auto get = [](GeoView& view, Field field) {
        switch (field) {
            case kStartStation:
                return view.startStation();
            case kStartElevation:
                return view.startElevation();
            case kEndStation:
                return view.endStation();
            case kEndElevation:
                return view.endElevation();
            case kPlaceZ:
                return view.position().z;
            case kScale:
                return view.scaleHorizontal();
        }
        return 0.0;
    };
    for (const FieldCase& f : fields)
        for (const ValueCase& v : values) {
            SCOPED_TRACE(std::string(f.name) + ", " + v.name);
            const bool ordinary = std::string(v.name) == "ordinary";
            const double value = ordinary ? f.ordinary : v.value;
            const bool range = f.field <= kEndElevation;
            // NaN in the start station reads, as the field is a range end and rangeReads is true.
            // NaN in the scale does not, as the scale is no range end. An ordinary value reads in
            // any field.
            const bool reads = ordinary || (range && v.rangeReads);
            std::vector<std::uint8_t> bytes = good;
            ASSERT_EQ(tqtest::replaceDoubles(bytes, f.stored, value, 1), 1);
            GeoView read;
            EXPECT_EQ(readView(read, bytes), reads ? Zcad::eOk : Zcad::eInvalidInput);
            if (!reads) expectGeologyViewDefault(read);

            // The setters, on the view as stored.
            GeoView view;
            // The view starts from the stored record, not from the defaults, so a refused setter
            // must be seen to keep the number that was there.
            ASSERT_EQ(readView(view, good), Zcad::eOk);
            const double before = get(view, f.field);
            bool taken = false;
            switch (f.field) {
                case kStartStation:
                    // The other three numbers repeat the stored ones, so the result depends on the
                    // tested value alone.
                    taken = view.setStationElevation(value, 90, 210, 130);
                    break;
                case kStartElevation:
                    taken = view.setStationElevation(10, value, 210, 130);
                    break;
                case kEndStation:
                    taken = view.setStationElevation(10, 90, value, 130);
                    break;
                case kEndElevation:
                    taken = view.setStationElevation(10, 90, 210, value);
                    break;
                case kPlaceZ:
                    view.setPosition(ZcGePoint3d(100, 50, value));
                    // Whether the place was taken is told by a change in its z. An accepted NaN
                    // would count as well, since it is unequal to the 3 from before.
                    taken = get(view, f.field) != before;
                    break;
                case kScale:
                    taken = view.setScaleHorizontal(value);
                    EXPECT_EQ(view.setScale(value, 4.0), taken);
                    break;
            }
            EXPECT_EQ(taken, reads);
            if (!reads) EXPECT_EQ(get(view, f.field), before);
            // NaN is left out because it does not equal even itself.
            if (reads && !std::isnan(value)) EXPECT_EQ(get(view, f.field), value);
            // The single range setters take the same, but for the mark.
            if (range) {
                GeoView single;
                ASSERT_EQ(readView(single, good), Zcad::eOk);
                // The setters stand in the order of the Field enum, which indexes them, so a
                // change to one has to be made in the other.
                bool (GeoView::*setters[])(double) = {
                    &GeoView::setStartStation, &GeoView::setStartElevation, &GeoView::setEndStation,
                    &GeoView::setEndElevation};
                // Here the result is ordinary and not reads, because NaN is taken by the combined
                // setter and the reader but refused by the single setters.
                EXPECT_EQ((single.*setters[f.field])(value), ordinary);
                EXPECT_EQ(get(single, f.field), ordinary ? value : before);
            }
        }
    // Numbers within reach each, but a far corner beyond it: refused alike.
    std::vector<std::uint8_t> bytes = good;
    // The scale is within the limit by itself, but 200 stations at 1e149 give a width of 2e151,
    // which is beyond 1e150. The check therefore has to cover the product as well as the fields.
    ASSERT_EQ(tqtest::replaceDoubles(bytes, 0.25, 1e149, 1), 1);  // 200 stations wide
    GeoView read;
    EXPECT_EQ(readView(read, bytes), Zcad::eInvalidInput);
    GeoView view;
    ASSERT_EQ(readView(view, good), Zcad::eOk);
    EXPECT_FALSE(view.setScaleHorizontal(1e149));
    EXPECT_EQ(view.scaleHorizontal(), 0.25);
    // This scale fits, as 200 stations give 2e142, and it stays in force for the next calls. An
    // end station of 1e20 would then give about 1e160, and a place at 1e150 would put the far
    // corner at 1e150 + 2e142, just over the limit.
    ASSERT_TRUE(view.setScaleHorizontal(1e140));
    EXPECT_FALSE(view.setEndStation(1e20));
    EXPECT_FALSE(view.setStationElevation(10, 90, 1e20, 130));
    view.setPosition(ZcGePoint3d(1e150, 50, 3));
    EXPECT_EQ(view.endStation(), 210);
    EXPECT_EQ(view.position(), ZcGePoint3d(100, 50, 3));
    // Faults and wipeouts beyond reach are not added; the reader refuses them.
    EXPECT_EQ(view.faultNew(1e151, 5), -1);
    EXPECT_EQ(view.wipeoutNew(inf, 5), -1);
    // The second coordinate is checked too, although the first is ordinary.
    EXPECT_EQ(view.wipeoutNew(1, 1e308), -1);
    EXPECT_EQ(view.wipeoutCount(), 2);
    EXPECT_EQ(view.faultCount(), 2);
    for (const double stored : {150.0, 8.0}) {  // a fault's station, a wipeout's corner
        std::vector<std::uint8_t> far = good;
        ASSERT_EQ(tqtest::replaceDoubles(far, stored, -1e308, 1), 1);
        GeoView back;
        EXPECT_EQ(readView(back, far), Zcad::eInvalidInput) << stored;
    }
}

TEST_F(GeologySectionView, UpdateReferencesListsTheViewOnceInItsSampleLine) {
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    auto* created = new GeoView();
    created->setSampleLineId(line);
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), created);
    // The second round must find the view already listed and add nothing. Each temporary pointer
    // closes the view at the end of its statement, so the next one can open it for write.
    for (int i = 0; i < 2; ++i)
        ZcDbObjectPointer<GeoView>(viewId, ZcDb::kForWrite)->updateReferences();
    ZcDbObjectPointer<TqDbGeologySampleLine> opened(line, ZcDb::kForRead);
    ASSERT_EQ(opened->viewCount(), 1);
    EXPECT_EQ(opened->viewAt(0), viewId);

    ZcDbObjectPointer<GeoView> view(viewId, ZcDb::kForRead);
    TqDbGeologySampleLine* read = view->sampleLine();
    // Open for read here already: a second reader is allowed.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->objectId(), line);
    // sampleLine() hands the line out opened for read, so the caller has to close it.
    read->close();
}

// A view over stations 0 to 500 and elevations 0 to 50 at (1000, 2000).
GeoView faultedView() {
    // The scales stay at their defaults of 0.5 and 1, so the 500 stations are drawn 250 wide and
    // the elevations 50 high.
    GeoView view;
    view.setPosition(ZcGePoint3d(1000, 2000, 0));
    view.setStationElevation(0, 0, 500, 50);
    return view;
}

// Owns the views that getFaultViews puts into the array, and frees them even when an ASSERT leaves
// the test early. The pointers are untyped, so they are cast back to the view's class for its
// destructor to run.
struct FaultPieces {
    ZcDbVoidPtrArray views;
    ~FaultPieces() {
        for (void* view : views) delete static_cast<GeoView*>(view);
    }
    GeoView& at(int index) { return *static_cast<GeoView*>(views[index]); }
};

TEST_F(GeologySectionView, FaultsCutTheViewIntoBlocksAtTheirElevations) {
    GeoView view = faultedView();
    view.faultNew(300, 20);
    view.faultNew(100, 10);
    view.faultNew(600, 99);  // beyond the view: no cut
    FaultPieces pieces;
    // The result is 1 for three pieces and also for the single copy further down, so it is not
    // their number; that comes from the array's length.
    ASSERT_EQ(view.getFaultViews(pieces.views), 1);
    ASSERT_EQ(pieces.views.length(), 3);
    const struct {
        double start, end, elevation, x;
    } expected[] = {{0, 100, 0, 1000}, {100, 300, 10, 1050}, {300, 500, 20, 1150}};
    for (int i = 0; i < 3; ++i) {
        GeoView& piece = pieces.at(i);
        EXPECT_EQ(piece.startStation(), expected[i].start) << i;
        EXPECT_EQ(piece.endStation(), expected[i].end) << i;
        EXPECT_EQ(piece.startElevation(), expected[i].elevation) << i;
        // Every block keeps the height of the whole view.
        EXPECT_EQ(piece.endElevation(), expected[i].elevation + 50) << i;
        EXPECT_EQ(piece.position(), ZcGePoint3d(expected[i].x, 2000, 0)) << i;
        // A block's own start draws where the view draws that station.
        EXPECT_EQ(piece.transToAcadForGeology(expected[i].start, expected[i].elevation),
                  view.transToAcadForGeology(expected[i].start, 0))
            << i;
    }

    // A fault on the start station adds no block in front.
    GeoView atStart = faultedView();
    // The first block then begins at station 0 with the fault's elevation of 5. A block in front
    // of it would have no width.
    atStart.faultNew(0, 5);
    atStart.faultNew(250, 7);
    FaultPieces two;
    atStart.getFaultViews(two.views);
    ASSERT_EQ(two.views.length(), 2);
    EXPECT_EQ(two.at(0).startElevation(), 5);
    EXPECT_EQ(two.at(1).startStation(), 250);
    EXPECT_EQ(two.at(1).startElevation(), 7);

    // No fault inside: one copy of the view.
    GeoView none = faultedView();
    // Station 700 is past the end at 500, so this fault cuts nothing.
    none.faultNew(700, 1);
    FaultPieces one;
    ASSERT_EQ(none.getFaultViews(one.views), 1);
    ASSERT_EQ(one.views.length(), 1);
    EXPECT_EQ(one.at(0).position(), none.position());
    EXPECT_EQ(one.at(0).endStation(), 500);
    EXPECT_EQ(one.at(0).endElevation(), 50);
}

TEST_F(GeologySectionView, AMoveShiftsThePositionAndTheExtentsFollowTheDiagonal) {
    GeoView view = faultedView();
    ASSERT_EQ(view.transformBy(ZcGeMatrix3d::translation(ZcGeVector3d(5, -7, 0))), Zcad::eOk);
    EXPECT_EQ(view.position(), ZcGePoint3d(1005, 1993, 0));
    EXPECT_EQ(view.scaleHorizontal(), 0.5);
    EXPECT_EQ(view.endStation(), 500);
    ZcDbExtents extents;
    ASSERT_EQ(view.getGeomExtents(extents), Zcad::eOk);
    EXPECT_EQ(extents.minPoint(), ZcGePoint3d(1005, 1993, 0));
    // The far corner follows from the moved place: 1005 + 500 * 0.5 = 1255 and 1993 + 50 = 2043.
    EXPECT_EQ(extents.maxPoint(), ZcGePoint3d(1255, 2043, 0));

    // A view of a project that is not open adds nothing.
    view.setHasProject(true);
    view.setProjectGUID(GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}});
    ZcDbExtents none;
    EXPECT_EQ(view.getGeomExtents(none), static_cast<Zcad::ErrorStatus>(1));

    CLSID classId{};
    ASSERT_EQ(view.subGetClassID(&classId), Zcad::eOk);
    // The parentheses around the CLSID keep the commas in its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(
        classId,
        (CLSID{0x2415FDF9, 0x51A2, 0x43DB, {0x8C, 0x71, 0x95, 0x5E, 0xB1, 0xC9, 0x37, 0x11}}));
    EXPECT_TRUE(view.isPlanar());
}

TEST_F(GeologySectionView, AnErasedViewLeavesItsLineAndTakesItsLabels) {
    const ZcDbObjectId line = tqtest::addToModelSpace(db(), new TqDbGeologySampleLine());
    const ZcDbObjectId label = tqtest::addToModelSpace(db(), new TqDbGeologyViewLabel());
    auto* created = new GeoView();
    // The view names its line here, but the line learns of the view through updateReferences
    // further down.
    created->setSampleLineId(line);
    created->labelSet().append(label);
    const ZcDbObjectId viewId = tqtest::addToModelSpace(db(), created);
    ZcDbObjectPointer<GeoView>(viewId, ZcDb::kForWrite)->updateReferences();
    // Both helpers open the object, take one value and close it again within the statement, so
    // nothing is still open when the next step opens it for write.
    auto lineViews = [&] {
        return ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForRead)->viewCount();
    };
    auto labelErased = [&] {
        // The last argument lets the pointer open an erased object, which is needed to ask whether
        // it is erased.
        return ZcDbObjectPointer<TqDbGeologyViewLabel>(label, ZcDb::kForRead, true)->isErased();
    };
    ASSERT_EQ(lineViews(), 1);

    ASSERT_EQ(ZcDbObjectPointer<GeoView>(viewId, ZcDb::kForWrite)->erase(true), Zcad::eOk);
    EXPECT_EQ(lineViews(), 0);
    EXPECT_TRUE(labelErased());
    {
        ZcDbObjectPointer<GeoView> view(viewId, ZcDb::kForRead, true);
        // The erased view keeps the ids of its labels, so it still knows which ones to bring back
        // when it is restored.
        EXPECT_EQ(view->labelSet().count(), 1);
    }
    // Undoing the erasure works both ways: the view is listed in its line again and its label
    // returns.
    ASSERT_EQ(ZcDbObjectPointer<GeoView>(viewId, ZcDb::kForWrite, true)->erase(false), Zcad::eOk);
    EXPECT_EQ(lineViews(), 1);
    EXPECT_FALSE(labelErased());

    // The line erasing its views keeps its list.
    ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForWrite)->erase(true);
    EXPECT_TRUE(ZcDbObjectPointer<GeoView>(viewId, ZcDb::kForRead, true)->isErased());
    EXPECT_TRUE(labelErased());
    EXPECT_EQ(ZcDbObjectPointer<TqDbGeologySampleLine>(line, ZcDb::kForRead, true)->viewCount(), 1);
}

}  // namespace

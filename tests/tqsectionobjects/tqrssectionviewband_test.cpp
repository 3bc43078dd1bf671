// The bands of a section view: how their set links, moves and files them,
// the default band, where each band stands below the datum line or above the
// maximum elevation, and what a band draws of itself.
#include "tqsectionobjects/tqrssectionviewband.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqsectionobjects/tqdbsectionstylepoint.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewbandset.h"
#include "tqsectionobjects/tqdbsectionviewbandstyle.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesection.h"
#include "tqsectionobjects/tqdbsectionviewbandstylesegment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using Bands = sctest::LoadedSections;
using Band = TqRsSectionViewBand;

// Builds the path below the working directory of the test run. create_directories accepts a
// directory that is already there and throws when it cannot make one, so a failure shows here and
// not at the write.
std::filesystem::path svPicture(const char* name) {
    std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// A band style of the height in the test's drawing.
ZcDbObjectId svStyle(ZcDbDatabase* db, double height, const wchar_t* title = L"Заголовок") {
    // Callers keep just the id and open the style again when they want to change it. Bands read
    // height and title through that id, so a later change of the style reaches bands made earlier.
    auto* style = new TqDbSectionViewBandStyle();
    style->setHeight(height);
    style->setTitleTextContent(title);
    return tqtest::addObject(db, style);
}

// Nothing here deletes the band, so the caller must hand it to a set at once. The band knows
// neither its owner nor its location until the set appends it.
Band* svBand(const ZcDbObjectId& style, double gap) {
    auto* band = new Band();
    band->setStyle(style);
    band->setGap(gap);
    return band;
}

// The bands of a list, front to back, by following the links from the
// first; they must match the list's order both ways.
void svExpectLinked(const TqDbSectionViewBandSet& set, std::uint16_t location) {
    // ASSERT_NE needs a function that returns void, and its failure leaves just this helper: the
    // calling test goes on after it.
    const int n = set.count(location);
    for (int i = 0; i < n; ++i) {
        const Band* band = set.at(i, location);
        ASSERT_NE(band, nullptr);
        // The first band must have no previous one and the last no next one. A link left over from
        // an earlier insertion or removal shows up at these two ends.
        EXPECT_EQ(band->prevBand(), i > 0 ? set.at(i - 1, location) : nullptr) << i;
        EXPECT_EQ(band->nextBand(), i + 1 < n ? set.at(i + 1, location) : nullptr) << i;
        EXPECT_EQ(band->location(), location == 0 ? Band::kLocationTop : Band::kLocationBottom);
    }
}

// Bands stack outward from the window, each one its gap away from its neighbour. Below the datum
// at 100 the first band has its top at 100 - 5 = 95 and its bottom at 95 - 15 = 80, the second its
// top at 80 - 2 = 78 and its bottom at 78 - 10 = 68. Above, the maximum stands at -100 + 200 =
// 100, so the bands span 105 to 120 and 122 to 132.
TEST_F(Bands, BottomBandsHangBelowTheDatumAndTopBandsStandAboveTheMaximum) {
    // Heights and gaps differ between the two bands, so that a band measured with its neighbour's
    // values gives a wrong number.
    const ZcDbObjectId high = svStyle(db(), 15.0), low = svStyle(db(), 10.0);
    struct Case {
        std::uint16_t location;
        double positionY;
        double first[2], second[2];
    };
    // The datum line lies at the view's position; the maximum elevation 20
    // at vertical scale 10 stands 200 above it.
    const Case cases[] = {{1, 100.0, {80.0, 95.0}, {68.0, 78.0}},
                          {0, -100.0, {105.0, 120.0}, {122.0, 132.0}}};
    // Each case gets a view of its own. With both lists filled, the full box would grow on both
    // sides and the check of the untouched side would fail.
    for (const Case& c : cases) {
        TqDbSectionView view;
        view.setPosition(ZcGePoint3d(1000.0, c.positionY, 0.0));
        view.bandSet().append(svBand(high, 5.0), c.location);
        view.bandSet().append(svBand(low, 2.0), c.location);
        const Band* first = view.bandSet().at(0, c.location);
        const Band* second = view.bandSet().at(1, c.location);
        // The band reaches its view through the set it was appended to; no call here tells it the
        // view.
        EXPECT_EQ(first->ownerSectionView(), &view);
        EXPECT_EQ(first->height(), 15.0);
        EXPECT_DOUBLE_EQ(first->bottom(), c.first[0]) << c.location;
        EXPECT_DOUBLE_EQ(first->top(), c.first[1]) << c.location;
        EXPECT_DOUBLE_EQ(second->bottom(), c.second[0]) << c.location;
        EXPECT_DOUBLE_EQ(second->top(), c.second[1]) << c.location;
        // Across the window: offsets -30 to 30 at scale 10.
        EXPECT_DOUBLE_EQ(second->acadBound().minPoint().x, 700.0);
        // The view stands at x = 1000, so the right edge is 1000 + 30 * 10 = 1300 and the left
        // edge 1000 - 30 * 10 = 700.
        EXPECT_DOUBLE_EQ(second->acadBound().maxPoint().x, 1300.0);
        // The view's full box reaches the outermost band.
        const ZcGeBoundBlock2d full = view.acadBoundFull();
        const ZcGeBoundBlock2d window = view.acadBound();
        // The box grows just on the side that has bands; its other edge must stay that of the
        // plain window.
        if (c.location == 1) {
            EXPECT_DOUBLE_EQ(full.minPoint().y, 68.0);
            EXPECT_DOUBLE_EQ(full.maxPoint().y, window.maxPoint().y);
        } else {
            EXPECT_DOUBLE_EQ(full.maxPoint().y, 132.0);
            EXPECT_DOUBLE_EQ(full.minPoint().y, window.minPoint().y);
        }
        EXPECT_DOUBLE_EQ(full.minPoint().x, window.minPoint().x);
    }
}

// The positions follow from the view, the gaps and the styles at the time of the call, so the
// pointer to the second band is kept while the values beneath it change. At first the first band
// spans 95 to 80, and the second one 78 to 63.
TEST_F(Bands, AMovedWindowOrAChangedHeightMovesTheLaterBands) {
    const ZcDbObjectId styleId = svStyle(db(), 15.0);
    TqDbSectionView view;
    view.setPosition(ZcGePoint3d(0.0, 100.0, 0.0));
    view.bandSet().append(svBand(styleId, 5.0), 1);
    view.bandSet().append(svBand(styleId, 2.0), 1);
    const Band* second = view.bandSet().bandBottomLast();
    EXPECT_DOUBLE_EQ(second->bottom(), 63.0);
    {
        // The inner block closes the style before the next check. The band has to open it to read
        // its height, which a pointer still holding it for write would prevent.
        ZcDbObjectPointer<TqDbSectionViewBandStyle> style(styleId, ZcDb::kForWrite);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        style->setHeight(10.0);
    }
    // With a height of 10 the first band ends at 85, so the second one spans 83 to 73: it moves by
    // the first band's change and shrinks by its own.
    EXPECT_DOUBLE_EQ(second->bottom(), 73.0);
    view.setPosition(ZcGePoint3d(0.0, 50.0, 0.0));
    // The view went down by 50, and the second band's top with it, from 83 to 33.
    EXPECT_DOUBLE_EQ(second->top(), 33.0);
}

TEST_F(Bands, ABandWithoutAViewOrAStyleHasNoBoxAndNoHeight) {
    Band loose;
    EXPECT_EQ(loose.ownerSectionView(), nullptr);
    EXPECT_EQ(loose.ownerBandSet(), nullptr);
    EXPECT_EQ(loose.height(), 0.0);
    EXPECT_EQ(loose.acadBound().minPoint(), ZcGePoint2d());
    EXPECT_EQ(loose.acadBound().maxPoint(), ZcGePoint2d());
    TqDbSectionViewBandSet set;
    // Here the set stands alone, outside a view: the band has an owner set but no section view,
    // and its top falls back to zero although its style gives a height.
    set.append(svBand(svStyle(db(), 15.0), 5.0), 1);
    EXPECT_EQ(set.bandBottomFirst()->ownerBandSet(), &set);
    EXPECT_EQ(set.bandBottomFirst()->ownerSectionView(), nullptr);
    EXPECT_EQ(set.bandBottomFirst()->top(), 0.0);
    // A style of another class is no band style: the band shrinks to its gap.
    TqDbSectionView view;
    view.setPosition(ZcGePoint3d(0.0, 100.0, 0.0));
    // The style opens but is of the wrong class, so the height counts as 0. The gap still applies:
    // 100 - 5 = 95 is both the top and the bottom.
    view.bandSet().append(svBand(tqtest::addObject(db(), new TqDbSectionStylePoint()), 5.0), 1);
    const Band* band = view.bandSet().bandBottomFirst();
    EXPECT_EQ(band->ownerBandSet(), &view.bandSet());
    EXPECT_EQ(band->height(), 0.0);
    EXPECT_DOUBLE_EQ(band->top(), 95.0);
    EXPECT_DOUBLE_EQ(band->bottom(), 95.0);
}

// Runs the same steps on both lists, since each keeps its own chain of links.
TEST_F(Bands, InsertingRemovingAndMovingKeepTheLinks) {
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}}) {
        TqDbSectionViewBandSet set;
        // The raw pointer serves for the checks as long as the band is in the set. The test must
        // not touch it after the removal that empties the list.
        Band* old = new Band();
        set.append(old, location);
        Band* front = new Band(Band::kTypeSegments);
        EXPECT_TRUE(set.insertAt(0, front, location));
        EXPECT_EQ(set.at(0, location), front);
        EXPECT_EQ(front->nextBand(), old);
        EXPECT_EQ(old->prevBand(), front);
        svExpectLinked(set, location);

        // Removing the first of two: the survivor has no previous band.
        set.removeAt(0, location);
        // The front band is gone from here on, so just the survivor is looked at; its link back
        // must have been cleared and not left at the removed band.
        EXPECT_EQ(set.count(location), 1);
        EXPECT_EQ(old->prevBand(), nullptr);
        EXPECT_EQ(old->nextBand(), nullptr);
        // Removing the only band empties the list.
        set.removeAt(0, location);
        EXPECT_EQ(set.count(location), 0);
        // The other list was never filled, so a count there would mean that a call went to the
        // wrong location.
        EXPECT_EQ(set.count(location == 0 ? 1 : 0), 0);
    }
}

// The three bands are told apart by their descriptions and not by their addresses, because a
// successful move replaces the moved band by a copy. The description must survive that copy.
TEST_F(Bands, AMoveIsRefusedAtTheEndsAndOtherwisePutsACopyInPlace) {
    TqDbSectionViewBandSet set;
    for (const wchar_t* name : {L"А", L"Б", L"В"}) {
        Band* band = new Band();
        band->setDescription(name);
        set.append(band, 1);
    }
    // Captures the set by reference, so each call reads the order as it is at that moment.
    const auto order = [&set] {
        std::wstring text;
        for (int i = 0; i < set.bandBottomCount(); ++i)
            text += set.bandBottomAt(i)->description().GetString();
        return text;
    };
    Band* first = set.bandBottomFirst();
    // The first two calls ask for a step beyond an end of the list, the next two give indexes
    // outside 0 to 2. All four must return false.
    EXPECT_FALSE(set.moveBandUp(0, 1));
    EXPECT_FALSE(set.moveBandDown(2, 1));
    EXPECT_FALSE(set.moveBandUp(3, 1));
    EXPECT_FALSE(set.moveBandDown(-1, 1));
    EXPECT_EQ(order(), L"АБВ");
    // The address is compared as well as the order: a refused move must not have swapped in a
    // copy. After the first successful move this pointer is no longer used.
    EXPECT_EQ(set.bandBottomFirst(), first);

    EXPECT_TRUE(set.moveBandDown(0, 1));
    EXPECT_EQ(order(), L"БАВ");
    svExpectLinked(set, 1);
    // Moves the last band, В, up past А, which turns БАВ into БВА.
    EXPECT_TRUE(set.moveBandUp(2, 1));
    EXPECT_EQ(order(), L"БВА");
    svExpectLinked(set, 1);
    // Index 1 now holds В, the band just moved, so this checks that the copy was given its owner
    // too.
    EXPECT_EQ(set.bandBottomAt(1)->ownerBandSet(), &set);
}

TEST_F(Bands, AnyLocationButZeroIsTheBottomListAndBadIndexesChangeNothing) {
    TqDbSectionViewBandSet set;
    // The append returns 0, the index of the first band in its list. Locations 2, 5 and 9 are used
    // in turn to show that they reach the same list as 1.
    EXPECT_EQ(set.append(new Band(), 2), 0);
    EXPECT_EQ(set.count(5), 1);
    EXPECT_EQ(set.bandBottomCount(), 1);
    EXPECT_EQ(set.bandTopCount(), 0);
    EXPECT_EQ(set.bandTopFirst(), nullptr);
    EXPECT_EQ(set.bandTopLast(), nullptr);
    EXPECT_EQ(set.at(0, 9), set.bandBottomFirst());
    EXPECT_EQ(set.at(-1, 1), nullptr);
    EXPECT_EQ(set.at(1, 1), nullptr);
    // Removing at an index equal to the count or below zero must leave the one band where it is.
    set.removeAt(1, 1);
    set.removeAt(-1, 1);
    EXPECT_EQ(set.bandBottomCount(), 1);
    // A refused insertion leaves the band with the caller, so a unique_ptr has to free it. Had the
    // set taken it as well, it would have two owners.
    auto stray = std::make_unique<Band>();
    EXPECT_FALSE(set.insertAt(2, stray.get(), 1));
    EXPECT_FALSE(set.insertAt(-1, stray.get(), 1));
    // Without an owner the band was not linked into the set before the index was refused.
    EXPECT_EQ(stray->ownerDbObject(), nullptr);
    EXPECT_EQ(set.bandBottomCount(), 1);
    // In an empty list index 0 equals the count and is accepted, unlike index 2 in the bottom list
    // of one band above.
    EXPECT_TRUE(set.bandTopInsertAt(0, new Band()));
    EXPECT_EQ(set.bandTopCount(), 1);
    // Clears one list; the bottom band must still be counted afterwards.
    set.bandTopRemoveAll();
    EXPECT_EQ(set.bandTopCount(), 0);
    EXPECT_EQ(set.bandBottomCount(), 1);
}

TEST_F(Bands, AVersionOneSetKeepsItsTopBandsOnTopWhateverTheyFiled) {
    // A band filed as a bottom band inside the top list.
    Band filedBottom;
    TqDbSectionViewBandSet holder;
    // Appending this band to the bottom list of the holder gives it the bottom location, which is
    // then what it files of itself.
    Band* inBottom = new Band(Band::kTypeSegments);
    inBottom->setSectionCode1(L"Земля");
    holder.append(inBottom, 1);
    ZcDbDwgFiler stream;
    // The qualified call writes just the part of the base class. The fields of the band set follow
    // by hand, in the order its reader expects: version, flag, string, the count of top bands with
    // the bands, then the count of bottom bands.
    TqDbSectionViewBandSet().TqDbLabelSet::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writeBool(false);
    stream.writeString(L"");
    // One top band follows, and it is the one that files itself as a bottom band.
    stream.writeInt32(1);
    ASSERT_EQ(inBottom->dwgOutFields(&stream), Zcad::eOk);
    stream.writeInt32(0);
    stream.rewind();
    TqDbSectionViewBandSet read;
    // The set that reads is not empty beforehand: two top bands and one bottom band must give way
    // to what the stream holds, and not be added to it.
    read.append(new Band(), 0);
    read.append(new Band(), 0);
    read.append(new Band(), 1);
    ASSERT_EQ(read.dwgInFields(&stream), Zcad::eOk);
    ASSERT_EQ(read.bandTopCount(), 1);
    EXPECT_EQ(read.bandBottomCount(), 0);
    // The list the band was read into decides its location, not the value the band filed. Its type
    // and section code must still come through unchanged.
    EXPECT_EQ(read.bandTopFirst()->location(), Band::kLocationTop);
    EXPECT_EQ(read.bandTopFirst()->type(), Band::kTypeSegments);
    EXPECT_EQ(read.bandTopFirst()->sectionCode1(), CString(L"Земля"));
}

// The stream claims a million bands but holds one. The reader has to check the filer after a band
// and stop, instead of making bands until the count is reached.
TEST_F(Bands, ACountBeyondTheBandsFiledStopsAtTheFilersError) {
    ZcDbDwgFiler stream;
    TqDbSectionViewBandSet().TqDbLabelSet::dwgOutFields(&stream);
    stream.writeUInt32(1);
    stream.writeBool(true);
    stream.writeString(L"Штамп");
    stream.writeInt32(1000000);
    Band one;
    one.setGap(3.0);
    ASSERT_EQ(one.dwgOutFields(&stream), Zcad::eOk);
    stream.rewind();
    TqDbSectionViewBandSet read;
    EXPECT_NE(read.dwgInFields(&stream), Zcad::eOk);
    // The band read before the error stays in the set, and its gap of 3 shows that it was read
    // whole.
    ASSERT_EQ(read.bandTopCount(), 1);
    EXPECT_EQ(read.bandTopFirst()->gap(), 3.0);
}

TEST_F(Bands, TheDefaultBandTakesTheStandardDataStyleWhenThereIsOne) {
    // The default band looks up its style by name in this tree node, so the test controls the
    // outcome by removing and adding the entry there.
    const ZcDbObjectId nodeId = app()->styleManager()->styleRoot(92, db());
    ASSERT_FALSE(nodeId.isNull());
    {
        // The block closes the node before createDefault runs, since that call has to open it to
        // look for the name.
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        node->remove(CString(L"Стандартный"));
    }
    // No "Стандартный" in the tree: a bottom band without a style.
    TqDbSectionViewBandSet set;
    // A band is there beforehand to show that createDefault appends and does not replace: the
    // count becomes 2 and the new band is the last, linked to the old one.
    set.append(new Band(), 1);
    set.createDefault();
    ASSERT_EQ(set.bandBottomCount(), 2);
    const Band* band = set.bandBottomLast();
    EXPECT_EQ(band->type(), Band::kTypeSectionData);
    EXPECT_TRUE(band->style().isNull());
    EXPECT_EQ(band->gap(), 5.0);
    EXPECT_EQ(band->prevBand(), set.bandBottomFirst());
    EXPECT_EQ(set.bandTopCount(), 0);

    const ZcDbObjectId styleId = svStyle(db(), 10.0);
    {
        ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Zcad::eOk);
        // The entry is filed in small letters although the removed name began with a capital, so
        // the lookup must ignore letter case.
        node->setAt(L"стандартный", styleId, false);
    }
    TqDbSectionViewBandSet standard;
    standard.createDefault();
    ASSERT_EQ(standard.bandBottomCount(), 1);
    EXPECT_EQ(standard.bandBottomFirst()->style(), styleId);
}

// ---- Drawing.

struct SvDrawn {
    // Holds the counter as the band left it, so the difference from the first marker is the number
    // of markers used.
    int marker = 1;
    ZcArray<ZcGePoint2d> starts, ends;
    std::vector<RecordedPrimitive> lines;
    std::vector<std::wstring> texts;
};

// The recorder lives just for this call, so its polylines and texts are copied into the result.
// The band advances the marker and fills the two point lists through the arguments.
SvDrawn svDraw(Band* band, int firstMarker = 1) {
    RecordingWorldDraw wd;
    SvDrawn drawn;
    drawn.marker = firstMarker;
    band->worldDraw(&wd, drawn.marker, drawn.starts, drawn.ends);
    drawn.lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    drawn.texts = wd.texts();
    return drawn;
}

TEST_F(Bands, ABandDrawsItsBorderAndTitleThroughItsStyle) {
    TqDbSectionView view;
    view.setPosition(ZcGePoint3d(0.0, 100.0, 0.0));
    // The title holds a field that is replaced when the band is drawn, here by the name of the
    // band's type.
    view.bandSet().append(svBand(svStyle(db(), 15.0, L"<[Тип полоски]>"), 5.0), 1);
    Band* band = view.bandSet().bandBottomFirst();
    SvDrawn drawn = svDraw(band, 9);
    // Starting from 9 shows that the band counts on from the given marker: four border pieces take
    // 9 to 12 and leave 13 for the next drawer.
    EXPECT_EQ(drawn.marker, 13);
    ASSERT_EQ(drawn.starts.length(), 4);
    // The first piece is the left edge, from bottom to top: x is 0 - 30 * 10 = -300, and y goes
    // from 95 - 15 = 80 to 100 - 5 = 95.
    EXPECT_EQ(drawn.starts[0], ZcGePoint2d(-300.0, 80.0));
    EXPECT_EQ(drawn.ends[0], ZcGePoint2d(-300.0, 95.0));
    EXPECT_EQ(drawn.lines.size(), 8u);
    ASSERT_EQ(drawn.texts.size(), 1u);
    EXPECT_EQ(drawn.texts[0], L"Данные сечения");
    // An invisible band still shows its border and title.
    band->setVisibility(false);
    drawn = svDraw(band);
    EXPECT_EQ(drawn.lines.size(), 8u);
    EXPECT_EQ(drawn.texts.size(), 1u);
}

// Covers three ways to have nothing to draw: a null style id, a style of another class, and a set
// outside a view. The marker starts at 4, not at the default, and must come back unchanged so that
// later marks do not shift.
TEST_F(Bands, ABandWhoseStyleDoesNotOpenOrThatHasNoViewDrawsNothing) {
    TqDbSectionView view;
    view.bandSet().append(svBand(ZcDbObjectId(), 5.0), 1);
    view.bandSet().append(svBand(tqtest::addObject(db(), new TqDbSectionStylePoint()), 5.0), 1);
    for (int i = 0; i < 2; ++i) {
        const SvDrawn drawn = svDraw(view.bandSet().bandBottomAt(i), 4);
        EXPECT_EQ(drawn.marker, 4) << i;
        EXPECT_EQ(drawn.starts.length(), 0) << i;
        EXPECT_TRUE(drawn.lines.empty()) << i;
    }
    TqDbSectionViewBandSet loose;
    loose.append(svBand(svStyle(db(), 10.0), 5.0), 1);
    const SvDrawn drawn = svDraw(loose.bandBottomFirst(), 4);
    EXPECT_EQ(drawn.marker, 4);
    EXPECT_TRUE(drawn.lines.empty());
}

// Besides writing the picture, this checks numbers over a whole stack. At scale 2 the elevations
// 100 to 120 give a window 20 * 2 = 40 high, with its lower edge at y = 0.
TEST_F(Bands, APictureOfAViewWithTwoBandsAboveAndTwoBelow) {
    TqDbSectionView view;
    view.setPosition(ZcGePoint3d(0.0, 0.0, 0.0));
    view.setScale(2.0, 2.0);
    view.setElevationRange(100.0, 120.0);
    // The \P in the title starts a new paragraph, so this style yields two texts, the type and
    // then the description. The segment style gives one text.
    const ZcDbObjectId data = svStyle(db(), 12.0, L"<[Тип полоски]>\\P<[Описание полоски]>");
    const ZcDbObjectId segments = svStyle(db(), 8.0, L"<[Тип полоски]>");
    const struct {
        std::uint16_t location;
        Band::BandType type;
        ZcDbObjectId style;
        const wchar_t* description;
    } rows[] = {{0, Band::kTypeSectionData, data, L"Проект"},
                {0, Band::kTypeSegments, segments, L""},
                {1, Band::kTypeSectionData, data, L"Земля"},
                {1, Band::kTypeSegments, segments, L""}};
    for (const auto& row : rows) {
        auto* band = new Band(row.type);
        band->setStyle(row.style);
        band->setGap(4.0);
        band->setDescription(row.description);
        view.bandSet().append(band, row.location);
    }
    RecordingWorldDraw wd;
    // The window itself, as the view's frame will stand.
    const ZcGeBoundBlock2d box = view.acadBound();
    // The first corner is repeated as the fifth point, because a polyline does not close by
    // itself.
    const ZcGePoint3d window[5] = {{box.minPoint().x, box.minPoint().y, 0},
                                   {box.minPoint().x, box.maxPoint().y, 0},
                                   {box.maxPoint().x, box.maxPoint().y, 0},
                                   {box.maxPoint().x, box.minPoint().y, 0},
                                   {box.minPoint().x, box.minPoint().y, 0}};
    wd.geometry().polyline(5, window);
    int marker = 1;
    ZcArray<ZcGePoint2d> starts, ends;
    for (std::uint16_t location : {std::uint16_t{0}, std::uint16_t{1}})
        for (int i = 0; i < view.bandSet().count(location); ++i)
            view.bandSet().at(i, location)->worldDraw(&wd, marker, starts, ends);
    // One marker runs through all four bands: 1 + 4 * 4 = 17.
    EXPECT_EQ(marker, 17);
    std::wstring titles;
    for (const std::wstring& text : wd.texts()) titles += text + L"|";
    EXPECT_EQ(titles,
              L"Данные сечения|Проект|Сегменты сечения|Данные сечения|Земля|Сегменты "
              L"сечения|");
    // Nothing overlaps: each band lies clear of the window and of the others.
    const ZcGeBoundBlock2d full = view.acadBoundFull();
    // The bands above end at 40 + 28 = 68 and those below at -28, each sum listing gap and height
    // from the window outward.
    EXPECT_DOUBLE_EQ(full.maxPoint().y, 40.0 + 4.0 + 12.0 + 4.0 + 8.0);
    EXPECT_DOUBLE_EQ(full.minPoint().y, -(4.0 + 12.0 + 4.0 + 8.0));
    EXPECT_TRUE(tqheadless::writeSvg(svPicture("section_view_bands.svg"),
                                     tqheadless::renderSvg(wd.primitives())));
}

// ---- The data a band draws of its view's sections.

// A layout that shows one plain text.
void svMark(TqRsLabelLayout& layout, const wchar_t* text) {
    // Whatever the layout held before is dropped, so a drawn text can come just from this one
    // component.
    layout.removeAll();
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(L"Метка");
    component->contents() = CString(text);
    component->anchorEntity() = CString(L"<ОБЪЕКТ>");
    component->anchorPoint() = 54u;
    component->height() = 1.0;
    ASSERT_TRUE(layout.append(component));
}

// Sets up a view whose sample line has two sections, and two band styles with one-letter titles
// and marks. The joined letters then tell which parts were drawn, how many times and in which
// order.
struct BandData : sctest::AlignmentSections {
    void SetUp() override {
        // The base fixture goes first, because addLine and the drawing used below depend on it.
        AlignmentSections::SetUp();
        lineId = addLine(100);
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        viewId = tqtest::addToModelSpace(db(), view);
        // The ground rises from 100 to 101 and then falls to 99, which gives one uphill and one
        // downhill segment. The second section is level and has two points, so the two differ in
        // their number of points.
        section(L"Земля", {{-10, 100}, {0, 101}, {10, 99}});
        section(L"Проект", {{-5, 102}, {5, 102}});
        auto* segments = new TqDbSectionViewBandStyleSegment();
        segments->setTitleTextContent(L"С");
        svMark(segments->layoutUphillSegment(), L"U");
        svMark(segments->layoutDownhillSegment(), L"D");
        svMark(segments->layoutHorizontalSegment(), L"H");
        segmentStyle = tqtest::addObject(db(), segments);
        auto* data = new TqDbSectionViewBandStyleSection();
        data->setTitleTextContent(L"Д");
        // From index 3 on just components 5 and 6 stay visible, which leaves the title and the two
        // point marks as text.
        for (int i = 3; i < TqDbSectionViewBandStyleSection::kComponentCount; ++i)
            data->displayStyle2dAt(i)->setVisible(i == 5 || i == 6);
        svMark(data->layoutSurface1Point(), L"1");
        svMark(data->layoutSurface2Point(), L"2");
        dataStyle = tqtest::addObject(db(), data);
    }
    void section(const wchar_t* name, std::initializer_list<ZcGePoint2d> points) {
        auto* made = new TqDbCrossSection();
        made->setName(name);
        made->setSampleLineId(lineId);
        for (const ZcGePoint2d& p : points) made->pointAppend(p);
        const ZcDbObjectId id = tqtest::addToModelSpace(db(), made);
        // The update runs once the section is in the drawing and has its id. The temporary pointer
        // closes the section again at the end of the statement.
        ZcDbObjectPointer<TqDbCrossSection>(id, ZcDb::kForWrite)->updateReferences();
    }
    // What the view's first band draws.
    std::wstring drawn(Band::BandType type, const ZcDbObjectId& style, const wchar_t* code1,
                       const wchar_t* code2 = L"", bool visible = true) {
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForWrite);
        EXPECT_EQ(view.openStatus(), Zcad::eOk);
        // A test calls this several times on the same view. Without the clearing, the first band
        // drawn below would still be the one from an earlier call.
        view->bandSet().removeAll(1);
        auto* band = new Band(type);
        band->setStyle(style);
        band->setSectionCode1(code1);
        band->setSectionCode2(code2);
        band->setVisibility(visible);
        view->bandSet().append(band, 1);
        RecordingWorldDraw wd;
        int marker = 1;
        ZcArray<ZcGePoint2d> starts, ends;
        view->bandSet().bandBottomFirst()->worldDraw(&wd, marker, starts, ends);
        std::wstring texts;
        // Joins the texts without a separator, which stays readable because each title and mark is
        // a single letter.
        for (const std::wstring& text : wd.texts()) texts += text;
        return texts;
    }
    // The fixture keeps ids and not pointers, so no object stays open between the steps of a test.
    ZcDbObjectId lineId, viewId, segmentStyle, dataStyle;
};

// In the expected strings the title comes first. С, U, D are the title and the two ground
// segments; Д, 1, 1, 1, 2, 2 are the title, the three ground points and the two points of the
// second section.
TEST_F(BandData, ABandDrawsTheDataOfTheSectionsItNames) {
    // Sections are found by name in any letter case.
    EXPECT_EQ(drawn(Band::kTypeSegments, segmentStyle, L"земля"), L"СUD");
    EXPECT_EQ(drawn(Band::kTypeSectionData, dataStyle, L"Земля", L"ПРОЕКТ"), L"Д11122");
    // An unknown second section leaves its points out.
    EXPECT_EQ(drawn(Band::kTypeSectionData, dataStyle, L"Земля", L"Нет"), L"Д111");
    // When the first section is not found either, the title is still drawn, so the band does not
    // vanish from the view.
    EXPECT_EQ(drawn(Band::kTypeSegments, segmentStyle, L"Нет"), L"С");
}

// Data needs a visible band and a style of the band's own kind. When one of the two is missing,
// just the title of the given style remains.
TEST_F(BandData, AnInvisibleBandOrAStyleOfTheOtherKindDrawsNoData) {
    EXPECT_EQ(drawn(Band::kTypeSegments, segmentStyle, L"Земля", L"", false), L"С");
    EXPECT_EQ(drawn(Band::kTypeSegments, dataStyle, L"Земля"), L"Д");
    EXPECT_EQ(drawn(Band::kTypeSectionData, segmentStyle, L"Земля"), L"С");
}

TEST_F(BandData, APictureOfElevationDistanceAndSegmentBands) {
    // Sets the title after the style's defaults were created, so the title given here is the one
    // that stands.
    const auto file = [&](TqDbSectionViewBandStyle* style, const wchar_t* title) {
        style->setTitleTextContent(title);
        return tqtest::addObject(db(), style);
    };
    auto* elevations = new TqDbSectionViewBandStyleSection();
    elevations->createDefaultElevation();
    auto* distances = new TqDbSectionViewBandStyleSection();
    distances->createDefaultDistance();
    auto* segments = new TqDbSectionViewBandStyleSegment();
    segments->createDefault();
    const ZcDbObjectId elevationsId = file(elevations, L"Отметки");
    const ZcDbObjectId distancesId = file(distances, L"Расстояния");
    const ZcDbObjectId segmentsId = file(segments, L"Уклоны");
    // Declared outside the block, so the recorded drawing can still be counted and written once
    // the view is closed.
    RecordingWorldDraw wd;
    {
        ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForWrite);
        ASSERT_EQ(view.openStatus(), Zcad::eOk);
        view->setScale(4.0, 4.0);
        // The window spans offsets -12 to 12 and elevations 96 to 104, wide enough for both
        // sections, whose points lie within -10 to 10 and 99 to 102.
        view->setOffsetElevation(-12.0, 12.0, 96.0, 104.0);
        const struct {
            Band::BandType type;
            ZcDbObjectId style;
            const wchar_t* code2;
        } rows[] = {{Band::kTypeSectionData, elevationsId, L"Проект"},
                    {Band::kTypeSectionData, distancesId, L""},
                    {Band::kTypeSegments, segmentsId, L""}};
        for (const auto& row : rows) {
            auto* band = new Band(row.type);
            band->setStyle(row.style);
            band->setGap(3.0);
            band->setSectionCode1(L"Земля");
            band->setSectionCode2(row.code2);
            view->bandSet().append(band, 1);
        }
        const ZcGeBoundBlock2d box = view->acadBound();
        const ZcGePoint3d window[5] = {{box.minPoint().x, box.minPoint().y, 0},
                                       {box.minPoint().x, box.maxPoint().y, 0},
                                       {box.maxPoint().x, box.maxPoint().y, 0},
                                       {box.maxPoint().x, box.minPoint().y, 0},
                                       {box.minPoint().x, box.minPoint().y, 0}};
        wd.geometry().polyline(5, window);
        int marker = 1;
        ZcArray<ZcGePoint2d> starts, ends;
        for (int i = 0; i < view->bandSet().bandBottomCount(); ++i)
            view->bandSet().bandBottomAt(i)->worldDraw(&wd, marker, starts, ends);
        // Three bands with four border pieces each: 1 + 3 * 4 = 13. The data labels use up no
        // markers.
        EXPECT_EQ(marker, 13);
    }
    // Both sections' points are labelled in the elevations band (three and
    // two), the two ground spans in the distances band, the ground's two
    // segments in the segment band with a grade and a length each.
    std::vector<std::wstring> texts = wd.texts();
    // The first 3 are the titles of the bands; with the 5 elevations, 2 distances and 2 * 2
    // segment texts this makes 14.
    EXPECT_EQ(texts.size(), 3u + 5u + 2u + 4u) << texts.size();
    EXPECT_TRUE(tqheadless::writeSvg(svPicture("section_view_data_bands.svg"),
                                     tqheadless::renderSvg(wd.primitives())));
}

}  // namespace

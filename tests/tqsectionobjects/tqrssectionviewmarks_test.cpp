// The marks of crossing alignments in a section view and the intertrack
// dimensions between them: how a mark follows its alignment and profiles
// over the sample line, how marks and dimensions draw their labels inside
// the view's window, and what the view offers of them (snaps, grips, moves,
// deletion, filing).
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sectionstesting.h"
#include "support/drawingtesting.h"
#include "headless/png.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewstyle.h"
#include "tqsectionobjects/tqrssectionviewalignment.h"
#include "tqsectionobjects/tqrssectionviewalignmentset.h"
#include "tqsectionobjects/tqrssectionviewintertrack.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using tqheadless::RecordedPrimitive;
using tqheadless::RecordingWorldDraw;
using View = ZcDbObjectPointer<TqDbSectionView>;
using Mark = TqRsSectionViewAlignment;
using Intertrack = TqRsSectionViewIntertrack;

// The marker found on what the marks draw. Dimensions draw under negative markers of their own, so
// the two can be told apart in a recording.
constexpr ZcGsMarker kNoMarker = INT_MIN;

// The value field of a distance or elevation value of that name.
CString fieldOf(int kind, const wchar_t* name) {
    // The value returned belongs to the caller and is deleted once its format string is copied. An
    // unknown name gives an empty field instead of a crash.
    TqStValue* value = tqstDefaultValue(kind, name);
    const CString field = value ? value->formatString() : CString();
    delete value;
    return field;
}

// A label style of one text (showing `contents` at the location) and, when
// asked, a line between two locations.
ZcDbObjectId addLabelStyle(ZcDbDatabase* db, const CString& contents, unsigned int at,
                           unsigned int lineFrom = 0, unsigned int lineTo = 0,
                           bool visible = true) {
    auto* style = new TqDbLabelStyle();
    style->layout().useScale() = false;
    auto* text = new TqRsLabelEntityText();
    text->setName(L"Текст");
    EXPECT_TRUE(style->layout().append(text));
    // The anchor is the labelled object itself, so the point numbers are those the object offers:
    // 70 to 73 for a mark, 80 to 85 for an intertrack dimension.
    text->setAnchorEntity(L"<ОБЪЕКТ>");
    text->anchorPoint() = at;
    text->height() = 1.0;
    text->contents() = contents;
    // Zero stands for no line, so the style then holds the text alone.
    if (lineFrom) {
        auto* line = new TqRsLabelEntityLine();
        EXPECT_TRUE(style->layout().append(line));
        line->setStartPointAnchorEntity(L"<ОБЪЕКТ>");
        line->startPointAnchorPoint() = lineFrom;
        // The end has an anchor of its own, which has to be switched on beside being named and
        // numbered.
        line->useEndPointAnchor() = true;
        line->setEndPointAnchorEntity(L"<ОБЪЕКТ>");
        line->endPointAnchorPoint() = lineTo;
    }
    style->visibility() = visible;
    return tqtest::addObject(db, style);
}

// A section view of a sample line at station 100 across "Ось 1", at
// (1000, 500) with scales 1, window -30..30 by 90..120.
struct MarksHost : sctest::AlignmentSections {
    // With scales of 1 and the window's bottom at 90, offset o and elevation e are drawn at (1000
    // + o, 500 + e - 90); a mark at (-3, 100) stands at (997, 510). The dynamic offset is switched
    // off so that the window stays at the values set here.
    void SetUp() override {
        AlignmentSections::SetUp();
        lineId = addLine(100);
        auto* view = new TqDbSectionView();
        view->setSampleLineId(lineId);
        view->setStyleId(tqtest::addObject(db(), new TqDbSectionViewStyle()));
        view->setPosition(ZcGePoint3d(1000, 500, 0));
        view->setScale(1.0, 1.0);
        view->setOffsetDynamic(false);
        view->setOffsetElevation(-30, 30, 90, 120);
        viewId = tqtest::addToModelSpace(db(), view);
        ZcDbObjectPointer<TqDbSampleLine>(lineId, ZcDb::kForWrite)->viewAppend(viewId);
    }
    // A straight alignment through the two plan points.
    ZcDbObjectId addAlignment(const wchar_t* name, const ZcGePoint2dArray& points) {
        auto* axis = new TqDbAlignment();
        axis->setName(name);
        axis->setDescription(L"путь");
        axis->plan().append(ZcGePolyline2d(points));
        return tqtest::addToModelSpace(db(), axis);
    }
    // A profile of one grade from (0, start) to (200, end).
    ZcDbObjectId addProfile(const wchar_t* name, double start, double end) {
        // Two points make an even grade, so at station 100, where the sample line stands, the
        // elevation is the mean of `start` and `end`.
        auto* profile = new TqDbProfile();
        profile->setName(name);
        profile->pviAppend(0, start);
        profile->pviAppend(200, end);
        EXPECT_TRUE(profile->calculate());
        return tqtest::addToModelSpace(db(), profile);
    }
    // Marks at the offsets and elevations in the view; their numbers.
    std::vector<int> addMarks(const std::vector<ZcGePoint2d>& at, const ZcDbObjectId& style = {}) {
        // The view is open for write until the function returns. A test must therefore not hold it
        // open itself while it calls this helper.
        View view(viewId, ZcDb::kForWrite);
        std::vector<int> numbers;
        for (const ZcGePoint2d& p : at) {
            auto* mark = new Mark(p.x, p.y);
            mark->setLabelStyleId(style);
            view->alignmentSet().append(mark);
            // The set gives the number when the mark is appended, so it can be read only
            // afterwards. From then on the mark belongs to the set.
            numbers.push_back(mark->number());
        }
        return numbers;
    }
    // A dimension over the numbers in the view; its index.
    int addIntertrack(const std::vector<int>& numbers, const ZcDbObjectId& style = {}) {
        // The result is the dimension's index, not its number; marks refer to a dimension by
        // number. The mark numbers passed in are not checked, so a test can list some that have no
        // mark.
        View view(viewId, ZcDb::kForWrite);
        auto* intertrack = new Intertrack();
        intertrack->setLabelStyleId(style);
        view->intertrackSet().append(intertrack);
        for (int n : numbers) intertrack->append(n);
        return view->intertrackSet().count() - 1;
    }
    ZcDbObjectId lineId, viewId;
};

// Usable with styles whose text is a bare number, since std::stod throws on a text that does not
// begin with one.
std::vector<double> drawnValues(const RecordingWorldDraw& wd) {
    std::vector<double> values;
    for (const std::wstring& text : wd.texts()) values.push_back(std::stod(text));
    return values;
}

// ---- Marks: numbers and names.

TEST_F(MarksHost, MarksAreNumberedOnceAndNamedApart) {
    // A set outside any view numbers its marks just as well.
    TqRsSectionViewAlignmentSet set;
    for (double offset : {-3.0, 1.0, 2.0}) set.append(new Mark(offset, 100));
    EXPECT_EQ(set.at(0)->number(), 1);
    EXPECT_EQ(set.at(2)->number(), 3);
    // Emptying the set does not start the numbers again: 1 to 3 are spent and the next mark gets
    // 4. A number kept elsewhere thus cannot come to mean another mark.
    set.removeAll();
    EXPECT_EQ(set.count(), 0);
    set.append(new Mark(5.0, 100));
    EXPECT_EQ(set.at(0)->number(), 4);
    EXPECT_EQ(set.nextNumber(), 5);

    EXPECT_EQ(set.nextName(L"Путь"), CString(L"Путь"));
    // Names are compared without regard to case. "ПУТЬ" takes the plain name and "путь (1)" the
    // first variant, so nextName has to go on to "Путь (2)".
    set.at(0)->setName(L"ПУТЬ");
    set.append(new Mark(6.0, 100));
    set.at(1)->setName(L"путь (1)");
    EXPECT_TRUE(set.contains(L"Путь"));
    EXPECT_FALSE(set.contains(L""));
    EXPECT_EQ(set.nextName(L"Путь"), CString(L"Путь (2)"));
    // An empty name is refused and the old one stays.
    EXPECT_FALSE(set.at(0)->setName(L""));
    EXPECT_EQ(set.at(0)->name(), CString(L"ПУТЬ"));

    // The offset is matched within a small tolerance: a difference of 1e-12 still finds the mark,
    // one of 0.1 does not.
    EXPECT_EQ(set.atOffset(6.0 + 1e-12), set.at(1));
    EXPECT_EQ(set.atOffset(6.1), nullptr);
    // Number 1 went with removeAll and finds nothing, although a mark stands at index 0. The
    // argument is a number and not an index.
    EXPECT_FALSE(set.removeAtNumber(1));
    EXPECT_TRUE(set.removeAtNumber(5));
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set.at(0)->number(), 4);
}

TEST_F(MarksHost, UsingAnIntertrackForgetsTheNumberAndFindsTheDimensionByIt) {
    const std::vector<int> numbers = addMarks({{-3.0, 100.0}, {4.0, 101.0}});
    addIntertrack(numbers);
    addIntertrack(numbers);
    View view(viewId, ZcDb::kForWrite);
    Mark* mark = view->alignmentSet().at(0);
    // The number is set too early on purpose. Switching the use of an intertrack on resets it to
    // -1, so a caller has to switch first and set the number second.
    mark->setIntertrackNumber(3);
    mark->setUseIntertrack(true);
    EXPECT_EQ(mark->intertrackNumber(), -1);
    EXPECT_EQ(mark->intertrack(), nullptr);
    // Dimensions are numbered from 1 as well, so number 2 is the one at index 1.
    mark->setIntertrackNumber(2);
    EXPECT_EQ(mark->intertrack(), view->intertrackSet().at(1));
    EXPECT_EQ(mark->ownerSectionView(), view.object());
    // A mark looks its dimension up through the view that owns it; without an owner the answer is
    // null.
    EXPECT_EQ(Mark().intertrack(), nullptr);
}

// ---- Marks over their alignments and profiles.

struct CrossingMarks : MarksHost {
    // The track runs parallel to the axis at y = 4.2 and meets the line at station 100. There the
    // first profile gives 101 and the second 99.25.
    void SetUp() override {
        MarksHost::SetUp();
        trackId = addAlignment(L"Путь 2", ZcGePoint2dArray({{0, 4.2}, {200, 4.2}}));
        profileId = addProfile(L"Проект пути 2", 100.0, 102.0);
        otherId = addProfile(L"Земля пути 2", 99.0, 99.5);
    }
    // Updates a mark of the alignment and profiles over the sample line.
    bool update(Mark& mark) {
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        return mark.updateAlignment(line.object());
    }
    // Without a third argument the second profile's id is null, which the update accepts.
    Mark markOf(const ZcDbObjectId& alignment, const ZcDbObjectId& profile,
                const ZcDbObjectId& other = {}) {
        Mark mark;
        mark.setAlignmentEntityId(alignment);
        mark.setProfileEntityId(profile);
        mark.setProfileOtherEntityId(other);
        return mark;
    }
    ZcDbObjectId trackId, profileId, otherId;
};

TEST_F(CrossingMarks, AMarkTakesTheCrossingTheNamesAndBothProfilesElevations) {
    Mark mark = markOf(trackId, profileId, otherId);
    ASSERT_TRUE(update(mark));
    // The offset is the one whose plan point lies on the crossing track.
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    // The sign of an offset depends on the direction of the line, so the size is checked here and
    // the side by the plan point below.
    EXPECT_NEAR(std::abs(mark.offset()), 4.2, 1e-9);
    EXPECT_TRUE(line->pointLocation(mark.offset()).isEqualTo(ZcGePoint2d(100, 4.2)));
    EXPECT_EQ(mark.name(), CString(L"Путь 2"));
    EXPECT_EQ(mark.description(), CString(L"путь"));
    EXPECT_EQ(mark.profileName(), CString(L"Проект пути 2"));
    EXPECT_NEAR(mark.elevation(), 101.0, 1e-9);
    EXPECT_EQ(mark.profileOtherName(), CString(L"Земля пути 2"));
    EXPECT_NEAR(mark.profileOtherElevation(), 99.25, 1e-9);
    // The difference is the first profile's elevation less the second's: 101 - 99.25 = 1.75.
    EXPECT_NEAR(mark.elevationDifference(), 1.75, 1e-9);
}

TEST_F(CrossingMarks, AMissingSecondProfileIsNoFailure) {
    Mark mark = markOf(trackId, profileId);
    // A value left from before, so that the 0 expected below shows the update resetting it and not
    // merely leaving it alone.
    mark.setProfileOtherElevation(7.0);
    ASSERT_TRUE(update(mark));
    EXPECT_EQ(mark.profileOtherName(), CString(L"<НЕТ ЗНАЧЕНИЯ>"));
    EXPECT_EQ(mark.profileOtherElevation(), 0.0);
    EXPECT_EQ(mark.elevationDifference(), mark.elevation());
}

TEST_F(CrossingMarks, ATrackCrossingTwiceLeavesTheMarkAsItWas) {
    // The path meets x = 100 at y = 0 on its first leg and at y = 8.5 on its second. With two
    // crossings the mark cannot choose one, so the update fails before it changes anything.
    const ZcDbObjectId zigzag =
        addAlignment(L"Петля", ZcGePoint2dArray({{90, -5}, {110, 5}, {90, 12}}));
    Mark mark = markOf(zigzag, profileId);
    mark.setPosition(ZcGePoint2d(1.5, 50.0));
    EXPECT_FALSE(update(mark));
    EXPECT_EQ(mark.position(), ZcGePoint2d(1.5, 50.0));
    EXPECT_EQ(mark.name(), CString());
}

// The update goes in steps: the alignment gives the offset and the name, then the profile gives
// the elevation. Without an alignment nothing changes; without a profile the first step stays done
// although the result is false.
TEST_F(CrossingMarks, FailuresKeepTheStepsAlreadyDone) {
    struct Case {
        const char* what;
        bool alignment, profile;
        bool keepsOffset;
    };
    for (const Case& c :
         {Case{"no alignment", false, true, false}, Case{"no profile", true, false, true}}) {
        Mark mark = markOf(c.alignment ? trackId : ZcDbObjectId::kNull,
                           c.profile ? profileId : ZcDbObjectId::kNull);
        // An offset no crossing gives, so any change to it shows that the first step ran.
        mark.setPosition(ZcGePoint2d(-1e20, 55.0));
        EXPECT_FALSE(update(mark)) << c.what;
        EXPECT_EQ(mark.offset() != -1e20, c.keepsOffset) << c.what;
        EXPECT_EQ(mark.name() == L"Путь 2", c.keepsOffset) << c.what;
        EXPECT_EQ(mark.elevation(), 55.0) << c.what;
    }
    Mark none = markOf(trackId, profileId);
    // Both ids are good here, so the missing line alone makes the update fail.
    EXPECT_FALSE(none.updateAlignment(nullptr));
}

TEST_F(CrossingMarks, TheSetUpdatesEveryMarkOverTheLine) {
    {
        View view(viewId, ZcDb::kForWrite);
        auto* first = new Mark();
        first->setAlignmentEntityId(trackId);
        first->setProfileEntityId(profileId);
        view->alignmentSet().append(first);
        // This mark has no alignment. Its update fails and its position stays as given, while the
        // first mark is brought up to date.
        view->alignmentSet().append(new Mark(3.0, 90.0));
        ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
        view->alignmentSet().updateAlignments(line.object());
    }
    View view(viewId, ZcDb::kForRead);
    EXPECT_NEAR(view->alignmentSet().at(0)->elevation(), 101.0, 1e-9);
    EXPECT_EQ(view->alignmentSet().at(1)->position(), ZcGePoint2d(3.0, 90.0));
}

// ---- Marks drawn.

TEST_F(MarksHost, OnlyShownMarksInsideTheWindowWithAShownStyleDraw) {
    const ZcDbObjectId style = addLabelStyle(db(), fieldOf(3, L"Смещение оси"), 70);
    const ZcDbObjectId hidden = addLabelStyle(db(), fieldOf(3, L"Смещение оси"), 70, 0, 0, false);
    // One mark for each reason not to draw: 31 is beyond the right edge, 121 above the top, -1e20
    // far below the bottom, the fifth is hidden itself and the sixth has a hidden style. The one
    // at -3 remains.
    addMarks({{-3.0, 100.0}, {31.0, 100.0}, {5.0, 121.0}, {6.0, -1e20}, {7.0, 100.0}, {8.0, 100.0}},
             style);
    {
        View view(viewId, ZcDb::kForWrite);
        view->alignmentSet().at(4)->setVisibility(false);
        view->alignmentSet().at(5)->setLabelStyleId(hidden);
    }
    RecordingWorldDraw wd;
    View(viewId, ZcDb::kForWrite)->alignmentSet().generateAlignments(&wd);
    ASSERT_EQ(drawnValues(wd).size(), 1u);
    EXPECT_NEAR(drawnValues(wd)[0], -3.0, 1e-9);
    const std::vector<RecordedPrimitive> texts = wd.ofKind(RecordedPrimitive::Kind::kText);
    EXPECT_EQ(texts[0].marker, kNoMarker);
    // The label functions answer nothing once the marks are drawn.
    EXPECT_EQ(TqRsSectionViewAlignmentSet::layout_data.view, nullptr);
    EXPECT_EQ(TqRsSectionViewAlignmentSet::layout_data.alignment, nullptr);
}

TEST_F(MarksHost, AMarkOffersItsValuesAndFourPointsOfTheView) {
    TqStFeatureData data;
    // The connection fills the data without a view or a mark, since it declares what a style may
    // show. Order, names and numbers are all checked, because a style refers to a value by name
    // and to a point by number.
    TqRsSectionViewAlignmentSet::connectToLabelStyleDataAlignment(data);
    ASSERT_EQ(data.valueCount(), 8);
    const std::vector<std::pair<const wchar_t*, int>> values = {{L"Смещение оси", 3},
                                                                {L"Отметка профиля", 5},
                                                                {L"Отметка другого профиля", 5},
                                                                {L"Разность отметок", 5},
                                                                {L"Трасса - Название", 1},
                                                                {L"Трасса - Описание", 1},
                                                                {L"Профиль - Название", 1},
                                                                {L"Другой профиль - Название", 1}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(data.valueAt(i)->name(), CString(values[i].first));
        EXPECT_EQ(static_cast<int>(data.valueAt(i)->valueType()), values[i].second);
    }
    ASSERT_EQ(data.locationCount(), 4);
    const std::vector<std::pair<const wchar_t*, unsigned int>> locations = {
        {L"Точка вставки", 70u},
        {L"Точка междупутья", 71u},
        {L"Верх окна сечения", 72u},
        {L"Низ окна сечения", 73u}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(data.locationCaption(i), CString(locations[i].first));
        EXPECT_EQ(data.locationNumber(i), locations[i].second);
    }

    // Each point drawn as the start of a line to the insertion point.
    struct Case {
        unsigned int code;
        double elevation;
    };
    // Without a dimension, point 71 falls on the mark's own elevation, the same as 70. Points 72
    // and 73 keep the mark's offset and take the window's top, 120, and bottom, 90.
    for (const Case& c : {Case{70, 100.0}, Case{71, 100.0}, Case{72, 120.0}, Case{73, 90.0}}) {
        const ZcDbObjectId style =
            addLabelStyle(db(), fieldOf(1, L"Трасса - Название"), 70, c.code, 70);
        View view(viewId, ZcDb::kForWrite);
        // The mark of the case before must go, or its text and line would be counted as well.
        view->alignmentSet().removeAll();
        auto* mark = new Mark(-3.0, 100.0);
        mark->setName(L"Путь 2");
        mark->setLabelStyleId(style);
        view->alignmentSet().append(mark);
        RecordingWorldDraw wd;
        view->alignmentSet().generateAlignments(&wd);
        ASSERT_EQ(wd.texts().size(), 1u);
        EXPECT_EQ(wd.texts()[0], L"Путь 2");
        const std::vector<RecordedPrimitive> lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
        ASSERT_EQ(lines.size(), 1u) << c.code;
        // The first vertex is the point under test. For 72 it is (997, 530), since 500 + 120 - 90
        // = 530.
        EXPECT_TRUE(lines[0].points.front().isEqualTo(ZcGePoint3d(997, 500 + c.elevation - 90, 0)))
            << c.code;
    }
}

TEST_F(MarksHost, AMarkAtADimensionDrawsUpToItAndOneWhoseDimensionIsGoneToItsOwnElevation) {
    // The style's line runs from point 71 to the mark, so its first vertex tells which elevation
    // the mark took for its dimension.
    const ZcDbObjectId style = addLabelStyle(db(), fieldOf(3, L"Смещение оси"), 70, 71, 70);
    const std::vector<int> numbers = addMarks({{-3.0, 100.0}, {4.0, 101.0}}, style);
    addIntertrack(numbers);
    {
        View view(viewId, ZcDb::kForWrite);
        Mark* first = view->alignmentSet().at(0);
        first->setUseIntertrack(true);
        first->setIntertrackNumber(view->intertrackSet().at(0)->number());
        Mark* second = view->alignmentSet().at(1);
        second->setUseIntertrack(true);
        // No dimension has the number 99. Such a mark still draws, with point 71 at its own
        // elevation, 101.
        second->setIntertrackNumber(99);
    }
    RecordingWorldDraw wd;
    View(viewId, ZcDb::kForWrite)->alignmentSet().generateAlignments(&wd);
    const std::vector<RecordedPrimitive> lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(lines.size(), 2u);
    // Type 1, value 2 over 101: the dimension stands at 103.
    EXPECT_TRUE(lines[0].points.front().isEqualTo(ZcGePoint3d(997, 500 + 13, 0)));
    EXPECT_TRUE(lines[1].points.front().isEqualTo(ZcGePoint3d(1004, 500 + 11, 0)));
}

// ---- Intertrack dimensions: their elevation.

TEST_F(MarksHost, TheDimensionElevationFollowsItsType) {
    // The third mark has an offset but no elevation. It must not count as the lowest, or a
    // dimension placed below the marks would fall to -1e20.
    const std::vector<int> numbers = addMarks({{-3.0, 101.0}, {4.0, 103.5}, {9.0, -1e20}});
    addIntertrack(numbers);
    View view(viewId, ZcDb::kForWrite);
    view->setElevationRange(90.0, 120.0);
    Intertrack* dimension = view->intertrackSet().at(0);
    EXPECT_EQ(dimension->dimensionType(), TqSc::kDimensionAbove);
    // A new dimension stands 2 above its highest mark: 103.5 + 2 = 105.5.
    EXPECT_DOUBLE_EQ(dimension->dimensionElevation(), 105.5);
    // A mark without elevation raises nothing; a number without mark counts
    // for nothing.
    dimension->append(42);
    EXPECT_DOUBLE_EQ(dimension->dimensionValueAbove(), 103.5);
    EXPECT_DOUBLE_EQ(dimension->dimensionValueBelow(), 101.0);

    struct Case {
        TqSc::DimensionType type;
        double set, stored, elevation;
    };
    // The stored value is the distance from the type's reference, and setting an elevation works
    // it out backwards: 105 - 103.5 = 1.5 above the marks, 99 - 101 = -2 below them, 117 - 120 =
    // -3 from the window's top and 95 - 90 = 5 from its bottom. The first type stores the
    // elevation itself.
    for (const Case& c : {Case{TqSc::kDimensionElevation, 118.0, 118.0, 118.0},
                          Case{TqSc::kDimensionAbove, 105.0, 1.5, 105.0},
                          Case{TqSc::kDimensionBelow, 99.0, -2.0, 99.0},
                          Case{TqSc::kDimensionViewTop, 117.0, -3.0, 117.0},
                          Case{TqSc::kDimensionViewBottom, 95.0, 5.0, 95.0}}) {
        dimension->setDimensionType(c.type);
        // A value that fits none of the cases, so the stored value checked below must come from
        // the call that follows.
        dimension->setDimensionValue(120.0);
        dimension->setDimensionElevation(c.set);
        EXPECT_DOUBLE_EQ(dimension->dimensionValue(), c.stored) << c.type;
        EXPECT_DOUBLE_EQ(dimension->dimensionElevation(), c.elevation) << c.type;
    }
    // An unknown type has no reference: setting an elevation leaves the 5 of the last case stored,
    // and reading one gives 0.
    dimension->setDimensionType(static_cast<TqSc::DimensionType>(7));
    dimension->setDimensionElevation(50.0);
    EXPECT_DOUBLE_EQ(dimension->dimensionValue(), 5.0);
    EXPECT_EQ(dimension->dimensionElevation(), 0.0);

    Intertrack empty;
    // With no marks the results are the opposite ends of the range and not elevations, so a caller
    // has to rule out an empty dimension before it reckons with them.
    EXPECT_EQ(empty.dimensionValueAbove(), -DBL_MAX);
    EXPECT_EQ(empty.dimensionValueBelow(), DBL_MAX);
}

TEST_F(MarksHost, PointsAndOrderOfADimensionPassOverMissingMarks) {
    const std::vector<int> numbers = addMarks({{4.2, 100.0}, {0.0, 100.0}, {-1e20, 100.0}});
    // The list is out of order by offset, names a mark that does not exist and ends with one that
    // has no offset.
    addIntertrack({numbers[0], 77, numbers[1], numbers[2]});
    View view(viewId, ZcDb::kForWrite);
    Intertrack* dimension = view->intertrackSet().at(0);
    dimension->setDimensionType(TqSc::kDimensionElevation);
    dimension->setDimensionValue(110.0);
    // The points follow the order of the list and not of the offsets, so 4.2 comes before 0. The
    // fixed elevation type keeps the marks' own elevations out of the result.
    const ZcGePoint2dArray ends = dimension->dimensionPointEndArray();
    ASSERT_EQ(ends.length(), 2);
    EXPECT_EQ(ends[0], ZcGePoint2d(4.2, 110.0));
    EXPECT_EQ(ends[1], ZcGePoint2d(0.0, 110.0));
    const ZcGePoint2dArray middles = dimension->dimensionPointMidArray();
    ASSERT_EQ(middles.length(), 1);
    // The unknown 77 is skipped and its neighbours form a pair: (4.2 + 0) / 2 = 2.1.
    EXPECT_NEAR(middles[0].x, 2.1, 1e-12);
    EXPECT_EQ(middles[0].y, 110.0);

    // Sorting drops nothing, so the count stays 4. Which of the missing and the unplaced comes
    // first is left open, hence the check that accepts either.
    dimension->sortAlignment();
    // The placed marks by offset; the missing and the unplaced after them.
    ASSERT_EQ(dimension->count(), 4);
    EXPECT_EQ(dimension->numberAt(0), numbers[1]);
    EXPECT_EQ(dimension->numberAt(1), numbers[0]);
    EXPECT_TRUE(dimension->at(2) == nullptr || dimension->at(2)->offset() == -1e20);
    EXPECT_EQ(dimension->at(1)->offset(), 4.2);

    dimension->removeAll();
    dimension->append(numbers[0]);
    // The second argument puts the number at the front of the list instead of the end.
    dimension->append(numbers[1], true);
    EXPECT_EQ(dimension->numberAt(0), numbers[1]);
}

// ---- Intertrack dimensions drawn.

struct DrawnIntertracks : MarksHost {
    void SetUp() override {
        MarksHost::SetUp();
        // The text stands at the middle of the dimension line and the line runs from end to end of
        // the segment, so each pair of neighbouring marks draws one text and one line.
        style = addLabelStyle(db(), fieldOf(3, L"Значение междупутья"), 84, 83, 85);
    }
    // What the dimensions (at the indexes, or all) draw into `wd`.
    void draw(RecordingWorldDraw& wd, const ZcArray<int>* indexes = nullptr) {
        // The temporary view is closed at the end of the statement, so the next helper can open it
        // again. Without indexes all the dimensions are drawn.
        View(viewId, ZcDb::kForWrite)->intertrackSet().generateIntertracks(&wd, indexes);
    }
    std::vector<double> values() {
        RecordingWorldDraw wd;
        draw(wd);
        return drawnValues(wd);
    }
    ZcDbObjectId style;
};

TEST_F(DrawnIntertracks, ALabelPerPairInsideTheWindowAndAMarkOutsideItBridged) {
    std::vector<int> numbers = addMarks({{-3.1, 100.0}, {0.0, 100.0}, {4.2, 100.0}});
    addIntertrack(numbers, style);
    RecordingWorldDraw wd;
    draw(wd);
    std::vector<double> values = drawnValues(wd);
    ASSERT_EQ(values.size(), 2u);
    // The values are the distances between neighbours: 0 - (-3.1) = 3.1 and 4.2 - 0 = 4.2.
    EXPECT_NEAR(values[0], 3.1, 1e-9);
    EXPECT_NEAR(values[1], 4.2, 1e-9);
    // The dimension line at 102 (type 1, value 2 over 100), from mark to mark.
    const std::vector<RecordedPrimitive> lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].points.front().isEqualTo(ZcGePoint3d(1000 - 3.1, 512, 0)));
    EXPECT_TRUE(lines[0].points.back().isEqualTo(ZcGePoint3d(1000, 512, 0)));

    // At 130 the middle mark is above the window's top of 120. It is skipped and its neighbours
    // are joined: 4.2 - (-3.1) = 7.3.
    View(viewId, ZcDb::kForWrite)->alignmentSet().at(1)->setElevation(130.0);
    values = this->values();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 7.3, 1e-9);
    // A first mark outside: the labels start at the next one.
    View(viewId, ZcDb::kForWrite)->alignmentSet().at(1)->setElevation(100.0);
    // At -40 the first mark is left of the window, and with the middle one back inside the single
    // pair is 0 to 4.2. No label reaches out to the mark that was left out.
    View(viewId, ZcDb::kForWrite)->alignmentSet().at(0)->setOffset(-40.0);
    values = this->values();
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 4.2, 1e-9);
    EXPECT_EQ(TqRsSectionViewIntertrackSet::layout_data.view, nullptr);
}

TEST_F(DrawnIntertracks, HiddenShortOrUnstyledDimensionsDrawNothing) {
    const std::vector<int> numbers = addMarks({{-3.0, 100.0}, {4.0, 100.0}});
    const ZcDbObjectId hidden =
        addLabelStyle(db(), fieldOf(3, L"Значение междупутья"), 84, 0, 0, false);
    // Each of the four fails for one reason: the first is hidden below, the second has one mark
    // and so no pair, the third has a hidden style and the fourth none.
    addIntertrack(numbers, style);
    addIntertrack({numbers[0]}, style);
    addIntertrack(numbers, hidden);
    addIntertrack(numbers);
    View(viewId, ZcDb::kForWrite)->intertrackSet().at(0)->setVisibility(false);
    RecordingWorldDraw wd;
    draw(wd);
    EXPECT_TRUE(wd.primitives().empty());
}

TEST_F(DrawnIntertracks, EachDimensionIsTheViewsSubEntityAfterItsLabels) {
    const std::vector<int> numbers = addMarks({{-3.0, 100.0}, {4.0, 100.0}});
    for (int i = 0; i < 3; ++i) addIntertrack(numbers, style);
    {
        View view(viewId, ZcDb::kForWrite);
        for (int i = 0; i < 3; ++i) view->labelSet().append(addChild(L"Подпись"));
    }
    RecordingWorldDraw all;
    draw(all);
    ASSERT_EQ(all.texts().size(), 3u);
    // The three labels take the markers -1 to -3, so the dimension at index i has -(3 + i + 1): -4
    // for the first and -6 for the last. Adding or removing a label shifts the markers of all
    // dimensions.
    EXPECT_FALSE(all.withMarker(-4).empty());
    EXPECT_FALSE(all.withMarker(-6).empty());
    ZcArray<int> last;
    last.append(2);
    RecordingWorldDraw alone;
    draw(alone, &last);
    ASSERT_EQ(alone.texts().size(), 1u);
    // Drawn alone, the dimension keeps the marker of its index in the set; its place in the list
    // of indexes plays no part.
    EXPECT_EQ(alone.withMarker(-6).size(), alone.primitives().size());
}

TEST_F(DrawnIntertracks, AnIntertrackOffersItsValueAndSixPoints) {
    TqStFeatureData data;
    TqRsSectionViewIntertrackSet::connectToLabelStyleDataIntertrack(data);
    ASSERT_EQ(data.valueCount(), 1);
    EXPECT_EQ(data.valueAt(0)->name(), CString(L"Значение междупутья"));
    EXPECT_EQ(static_cast<int>(data.valueAt(0)->valueType()), 3);
    const std::vector<std::pair<const wchar_t*, unsigned int>> locations = {
        {L"Начало сегмента", 80u},
        {L"Середина сегмента", 81u},
        {L"Конец сегмента", 82u},
        {L"Начало сегмента - размер", 83u},
        {L"Середина сегмента - размер", 84u},
        {L"Конец сегмента - размер", 85u}};
    ASSERT_EQ(data.locationCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(data.locationCaption(i), CString(locations[i].first));
        EXPECT_EQ(data.locationNumber(i), locations[i].second);
    }

    const std::vector<int> numbers = addMarks({{-2.0, 100.0}, {4.0, 104.0}});
    // Each point as the start of a line ending at the first one (80).
    struct Case {
        unsigned int code;
        ZcGePoint2d at;
    };
    // Points 80 to 82 lie on the marks and between them, the middle at (1, 102). Points 83 to 85
    // have the same offsets at the dimension's elevation, 2 above the higher mark: 104 + 2 = 106.
    for (const Case& c : {Case{80, {-2, 100}}, Case{81, {1, 102}}, Case{82, {4, 104}},
                          Case{83, {-2, 106}}, Case{84, {1, 106}}, Case{85, {4, 106}}}) {
        const ZcDbObjectId drawnBy =
            addLabelStyle(db(), fieldOf(3, L"Значение междупутья"), 84, c.code, 80);
        {
            // The block closes the view before addIntertrack opens it for write again.
            View view(viewId, ZcDb::kForWrite);
            view->intertrackSet().removeAll();
        }
        addIntertrack(numbers, drawnBy);
        RecordingWorldDraw wd;
        draw(wd);
        const std::vector<RecordedPrimitive> lines = wd.ofKind(RecordedPrimitive::Kind::kPolyline);
        ASSERT_EQ(lines.size(), 1u) << c.code;
        EXPECT_TRUE(
            lines[0].points.front().isEqualTo(ZcGePoint3d(1000 + c.at.x, 500 + c.at.y - 90, 0)))
            << c.code;
    }
}

// ---- Removing dimensions.

TEST_F(MarksHost, RemovingADimensionFreesOnlyTheMarksThatNameIt) {
    // The middle mark is in both lists but will name the second dimension, which separates being
    // listed from being attached.
    const std::vector<int> numbers = addMarks({{-3.0, 100.0}, {0.0, 100.0}, {3.0, 100.0}});
    addIntertrack({numbers[0], numbers[1]});
    addIntertrack({numbers[1], numbers[2]});
    View view(viewId, ZcDb::kForWrite);
    TqRsSectionViewIntertrackSet& set = view->intertrackSet();
    TqRsSectionViewAlignmentSet& marks = view->alignmentSet();
    const int first = set.at(0)->number(), second = set.at(1)->number();
    // The use is switched on before the number is set, since switching resets the number.
    auto use = [&](int index, int number) {
        marks.at(index)->setUseIntertrack(true);
        marks.at(index)->setIntertrackNumber(number);
    };
    use(0, first);
    use(1, second);
    use(2, first);  // names the first but is not in its list
    // A mark is freed when it is in the removed dimension's list and also names its number. The
    // first mark meets both conditions, the second is listed but names the other dimension, and
    // the third names this one without being listed.
    EXPECT_TRUE(set.removeAt(0));
    EXPECT_FALSE(marks.at(0)->useIntertrack());
    EXPECT_EQ(marks.at(0)->intertrackNumber(), -1);
    EXPECT_TRUE(marks.at(1)->useIntertrack());
    EXPECT_EQ(marks.at(1)->intertrackNumber(), second);
    EXPECT_TRUE(marks.at(2)->useIntertrack());
    EXPECT_EQ(marks.at(2)->intertrackNumber(), first);
    // An index out of range and a number already removed both give false and change nothing.
    EXPECT_FALSE(set.removeAt(5));
    EXPECT_FALSE(set.removeAtNumber(first));
    EXPECT_TRUE(set.removeAtNumber(second));
    EXPECT_FALSE(marks.at(1)->useIntertrack());
    EXPECT_EQ(set.count(), 0);
    // The counter goes on although the set is empty. The third mark still holds the number of the
    // first dimension, and a reused number would attach it to a new one.
    EXPECT_EQ(set.nextNumber(), 3);
}

// ---- The view's share.

struct ViewIntertracks : DrawnIntertracks {
    void SetUp() override {
        DrawnIntertracks::SetUp();
        // The highest mark is at 101, so the dimension stands at 103 and is drawn at y = 500 + 103
        // - 90 = 513.
        numbers = addMarks({{-4.0, 100.0}, {2.0, 101.0}, {6.0, 100.5}}, style);
        addIntertrack(numbers, style);
        View view(viewId, ZcDb::kForWrite);
        // With a label in front, the dimension's marker differs from its place in the set, so a
        // mix-up of the two would show.
        view->labelSet().append(addChild(L"Подпись"));
    }
    // The intertrack's sub-entity marker (one label before it).
    static constexpr ZcGsMarker kMarker = -2;
    std::vector<int> numbers;
};

TEST_F(ViewIntertracks, TheViewDrawsItsMarksAndDimensionsAfterItsFrame) {
    RecordingWorldDraw wd;
    {
        View view(viewId, ZcDb::kForWrite);
        ASSERT_TRUE(view->worldDraw(&wd));
    }
    // Each of the three marks draws a text and a line.
    EXPECT_EQ(wd.withMarker(kNoMarker).size(), 3u * 2u);
    EXPECT_FALSE(wd.withMarker(kMarker).empty());
    // While one dimension is dragged, it alone draws.
    View view(viewId, ZcDb::kForWrite);
    // Names the sub-entity being dragged. While the drawing context reports dragging, the frame,
    // the marks and the label are left out, so all that is drawn carries the dimension's marker.
    view->gsMarkerAppend(static_cast<int>(kMarker));
    RecordingWorldDraw dragged;
    dragged.setDragging(true);
    ASSERT_TRUE(view->worldDraw(&dragged));
    ASSERT_FALSE(dragged.primitives().empty());
    EXPECT_EQ(dragged.withMarker(kMarker).size(), dragged.primitives().size());
}

TEST_F(ViewIntertracks, ItsSnapsAreItsEndsAndMiddles) {
    View view(viewId, ZcDb::kForRead);
    const double e = 103.0;  // value 2 over the highest mark
    struct Case {
        ZcDb::OsnapMode mode;
        std::vector<double> offsets;
    };
    // The ends are the marks' offsets and the middles lie halfway between neighbours: (-4 + 2) / 2
    // = -1 and (2 + 6) / 2 = 4. A snap mode the dimension does not serve gives no points and still
    // returns eOk.
    for (const Case& c : {Case{ZcDb::kOsModeEnd, {-4.0, 2.0, 6.0}},
                          Case{ZcDb::kOsModeMid, {-1.0, 4.0}}, Case{ZcDb::kOsModeCen, {}}}) {
        ZcGePoint3dArray snaps;
        ZcDbIntArray ids;
        EXPECT_EQ(view->getOsnapPoints(c.mode, kMarker, ZcGePoint3d(), ZcGePoint3d(),
                                       ZcGeMatrix3d(), snaps, ids),
                  Zcad::eOk);
        ASSERT_EQ(snaps.length(), static_cast<int>(c.offsets.size())) << c.mode;
        for (int i = 0; i < snaps.length(); ++i)
            EXPECT_TRUE(snaps[i].isEqualTo(ZcGePoint3d(1000 + c.offsets[i], 500 + e - 90, 0)));
    }
    ZcGePoint3dArray none;
    ZcDbIntArray ids;
    // With one label and one dimension the markers end at -2. One that names nothing is no error;
    // it just adds no points.
    EXPECT_EQ(view->getOsnapPoints(ZcDb::kOsModeEnd, -9, ZcGePoint3d(), ZcGePoint3d(),
                                   ZcGeMatrix3d(), none, ids),
              Zcad::eOk);
    EXPECT_EQ(none.length(), 0);
}

TEST_F(ViewIntertracks, ItsMiddleGripsMoveTheDimensionInsideTheWindowOnly) {
    const ZcDbFullSubentPath path(viewId, ZcDbSubentId(TqDbSectionView::desc(), kMarker));
    ZcDbGripDataPtrArray grips;
    {
        View view(viewId, ZcDb::kForRead);
        ASSERT_EQ(view->getGripPointsAtSubentPath(path, grips, 1.0, 3, ZcGeVector3d::kZAxis, 0),
                  Zcad::eOk);
    }
    ASSERT_EQ(grips.length(), 2);
    // The grips are at the middles of the two pairs, offsets -1 and 4, at the dimension's height
    // on the drawing.
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(ZcGePoint3d(999, 513, 0)));
    EXPECT_TRUE(grips[1]->gripPoint().isEqualTo(ZcGePoint3d(1004, 513, 0)));
    const auto* data = static_cast<const TqSectionViewGripData*>(grips[0]->appData());
    EXPECT_EQ(data->kind, 11);
    // The index is the dimension's place in the set, not its marker and not the number of the
    // pair.
    EXPECT_EQ(data->index, 0);

    ZcDbFullSubentPathArray paths;
    paths.append(path);
    // The data of both grips is handed over in one call, as happens when a user drags them
    // together.
    ZcDbVoidPtrArray both;
    both.append(grips[0]->appData());
    both.append(grips[1]->appData());
    {
        View view(viewId, ZcDb::kForWrite);
        // Both grips of one dimension move it once.
        ASSERT_EQ(view->moveGripPointsAtSubentPaths(paths, both, ZcGeVector3d(0, 4, 0), 0),
                  Zcad::eOk);
        // One move of 4 takes 103 to 107 and the stored value to 107 - 101 = 6. Applied once for
        // each grip, it would have reached 111.
        EXPECT_DOUBLE_EQ(view->intertrackSet().at(0)->dimensionElevation(), 107.0);
        EXPECT_DOUBLE_EQ(view->intertrackSet().at(0)->dimensionValue(), 6.0);
        ASSERT_EQ(view->moveGripPointsAtSubentPaths(paths, both, ZcGeVector3d(0, 40, 0), 0),
                  Zcad::eOk);
        // A further 40 would lead to 147, above the window's top of 120. The whole move is
        // dropped; the dimension is not brought to the edge.
        EXPECT_DOUBLE_EQ(view->intertrackSet().at(0)->dimensionElevation(), 107.0);
    }
    // The view is told that the grips are going before the test deletes them.
    View(viewId, ZcDb::kForWrite)->subentGripStatusImpl(ZcDb::kGripsToBeDeleted, nullptr);
    for (int i = 0; i < grips.length(); ++i) delete grips[i];
}

TEST_F(ViewIntertracks, AsPlainEntitiesTheMarksAndDimensionsCanBeHidden) {
    ZcDbVoidPtrArray entities;
    {
        View view(viewId, ZcDb::kForWrite);
        // The entities come back as the caller's own, outside the database. The marks and
        // dimensions they were made from are hidden at the same time, or they would be drawn
        // twice.
        ASSERT_TRUE(view->modelLabels(entities, 1));
        EXPECT_FALSE(view->alignmentSet().at(0)->visibility());
        EXPECT_FALSE(view->intertrackSet().at(0)->visibility());
    }
    // Three marks and two pairs, each a text and a line.
    EXPECT_EQ(entities.length(), 10);
    // The array holds void pointers, so the cast is needed for the entity's destructor to run.
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    RecordingWorldDraw after;
    View(viewId, ZcDb::kForWrite)->worldDraw(&after);
    EXPECT_TRUE(after.withMarker(kNoMarker).empty());
    EXPECT_TRUE(after.withMarker(kMarker).empty());
}

TEST_F(ViewIntertracks, TheViewFilesItsMarksAndDimensionsWithTheirNumbers) {
    ZcDbDwgFiler stream;
    {
        View view(viewId, ZcDb::kForWrite);
        // Leaves a gap in the numbers, 1 and 3, so a reader that simply counted the marks afresh
        // would be found out.
        view->alignmentSet().removeAtNumber(numbers[1]);
        view->alignmentSet().at(0)->setUseIntertrack(true);
        // Attached by number, which is what lets the copy find its own dimension rather than the
        // one in the first view.
        view->alignmentSet().at(0)->setIntertrackNumber(view->intertrackSet().at(0)->number());
        ASSERT_EQ(view->dwgOutFields(&stream), Zcad::eOk);
    }
    stream.rewind();
    auto* copy = new TqDbSectionView();
    ASSERT_EQ(copy->dwgInFields(&stream), Zcad::eOk);
    const ZcDbObjectId copyId = tqtest::addToModelSpace(db(), copy);
    View back(copyId, ZcDb::kForWrite);
    ASSERT_EQ(back->alignmentSet().count(), 2);
    EXPECT_EQ(back->alignmentSet().at(1)->number(), numbers[2]);
    // The next number is 4 and not 3, so the copy does not hand out a number its marks already
    // use.
    EXPECT_EQ(back->alignmentSet().nextNumber(), 4);
    Intertrack* dimension = back->intertrackSet().at(0);
    // The link is looked up inside the copy, so it gives the copy's own dimension.
    EXPECT_EQ(back->alignmentSet().at(0)->intertrack(), dimension);
    // The number of the removed mark names nothing in the copy either.
    EXPECT_EQ(dimension->dimensionPointEndArray().length(), 2);
    // The dimension's list still has three entries. The one at index 1 finds no mark, and the one
    // at index 2 finds the mark that now stands at index 1 of the set.
    EXPECT_EQ(dimension->at(2), back->alignmentSet().at(1));

    ZcDbDwgFiler newer;
    // A record that claims version 2 is refused at once with a status, before anything else is
    // asked of the stream, which holds no more than that number.
    newer.writeUInt32(2);
    newer.rewind();
    Intertrack read;
    EXPECT_EQ(static_cast<int>(read.dwgInFields(&newer)), 301);
}

// ---- A picture.

TEST_F(ViewIntertracks, APictureShowsTwoMarksAndTheirIntertrackDimension) {
    // The text stands at point 71 and the line leads to it from the mark, so each name is lifted
    // to the dimension it is attached to.
    const ZcDbObjectId markStyle =
        addLabelStyle(db(), fieldOf(1, L"Трасса - Название"), 71, 70, 71);
    {
        View view(viewId, ZcDb::kForWrite);
        view->intertrackSet().removeAll();
        view->alignmentSet().removeAll();
        // With the label gone the new dimension is the first sub-entity, which is why its marker
        // is -1 further down.
        view->labelSet().removeAll();
        // The smaller window holds the marks at 100 and 101 and the dimension at 101 + 2 = 103.
        view->setOffsetElevation(-8, 8, 98, 106);
        view->setScale(4.0, 4.0);
    }
    const std::vector<int> two = addMarks({{-4.0, 100.0}, {4.5, 101.0}}, markStyle);
    {
        // The view is opened in short blocks because the helpers between them open it for write
        // themselves.
        View view(viewId, ZcDb::kForWrite);
        view->alignmentSet().at(0)->setName(L"Путь 1");
        view->alignmentSet().at(1)->setName(L"Путь 2");
    }
    addIntertrack(two, style);
    {
        View view(viewId, ZcDb::kForWrite);
        for (int i = 0; i < 2; ++i) {
            view->alignmentSet().at(i)->setUseIntertrack(true);
            view->alignmentSet().at(i)->setIntertrackNumber(view->intertrackSet().at(0)->number());
        }
    }
    RecordingWorldDraw wd;
    ASSERT_TRUE(View(viewId, ZcDb::kForWrite)->worldDraw(&wd));
    std::vector<std::wstring> texts = wd.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Путь 1"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"Путь 2"), texts.end());
    EXPECT_EQ(wd.withMarker(-1).size(), 2u);  // the dimension's text and line
    const std::filesystem::path dir = std::filesystem::current_path() / "pictures";
    // No error if the folder is there already, so the test can be run again and writes over its
    // pictures.
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(tqheadless::writeSvg(dir / "section_view_marks.svg",
                                     tqheadless::renderSvg(wd.primitives())));
    std::string error;
    // The picture comes back as bytes. An empty string means failure, and `error` then holds the
    // reason shown by the assertion.
    const std::string png = tqheadless::renderPng(wd.primitives(), 900, error);
    ASSERT_FALSE(png.empty()) << error;
    // Binary mode keeps the bytes as they are; in text mode Windows would alter the line ends and
    // spoil the picture.
    std::ofstream(dir / "section_view_marks.png", std::ios::binary) << png;
}

}  // namespace

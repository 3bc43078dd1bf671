/*
 * Checks the profile tangent as a data object: its two station-elevation points, its line and
 * grade locks, the straight-line arithmetic, the filed record and the printed listing. Cases that
 * need only the points run on the bare fixture and use made-up ids where an owner view is merely
 * stored. Cases that convert to drawing coordinates or print a listing use the second fixture,
 * which makes its own database the working one and can put a view in model space. There the
 * tangent must be given its owner view before drawing points can be had from it.
 */
#include "tqprofileobjects/tqdbprofileentitytangent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "profiletesting.h"
#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

namespace {

using TgP2 = ZcGePoint2d;
using Tangent = TqDbProfileEntityTangent;

// A tolerance of 0 asks for exact equality. The filing cases pass it because filed doubles must
// come back unchanged.
void expectNearTg(const ZcGePoint2d& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

using ProfileTangent = proftest::ProfileTest;

// A drawing as working database with a default view (station s at drawing x
// s / 2, elevation e at drawing y 5 e).
struct ProfileTangentDb : proftest::ProfileTest {
    // The current working database is remembered before this one replaces it. TearDown puts it
    // back while the member database still exists, so the host services are not left pointing at a
    // destroyed object.
    void SetUp() override {
        proftest::ProfileTest::SetUp();
        previous = zcdbHostApplicationServices()->workingDatabase();
        zcdbHostApplicationServices()->setWorkingDatabase(&database);
    }
    void TearDown() override { zcdbHostApplicationServices()->setWorkingDatabase(previous); }
    // With no argument a default view is made. A caller that needs other settings, such as an
    // alignment, passes a view it has already set up and does not delete it afterwards.
    ZcDbObjectId addView(TqDbProfileView* view = nullptr) {
        return tqtest::addToModelSpace(&database, view ? view : new TqDbProfileView());
    }

    ZcDbDatabase database;
    ZcDbDatabase* previous = nullptr;
};

TEST_F(ProfileTangent, DefaultsAndClass) {
    Tangent t;
    expectNearTg(t.startStationElevation(), 0, 0);
    expectNearTg(t.endStationElevation(), 0, 0);
    EXPECT_EQ(t.blockType(), Tangent::kBlockMiddlePoint);
    EXPECT_EQ(t.blockGradeType(), Tangent::kBlockStation);
    EXPECT_EQ(t.profileEntityType(), TqDbProfileEntity::kTangent);
    EXPECT_EQ(Tangent::kCurrentVersionNumber, 2u);
    CLSID id{};
    ASSERT_EQ(t.subGetClassID(&id), Zcad::eOk);
    EXPECT_EQ(id.Data1, 0xD8279A8Cu);
    EXPECT_EQ(id.Data2, 0x4574);
    EXPECT_EQ(id.Data3, 0x41F1);
    EXPECT_EQ(id.Data4[0], 0xB9);
    EXPECT_EQ(id.Data4[7], 0x04);
    Tangent fromSegment(ZcGeLineSeg2d(TgP2(1, 2), TgP2(3, 4)));
    expectNearTg(fromSegment.startStationElevation(), 1, 2);
    expectNearTg(fromSegment.endStationElevation(), 3, 4);
}

TEST_F(ProfileTangent, CopiesTakePointsLocksAndBase) {
    Tangent source(TgP2(0, 0), TgP2(10, 1));
    source.setBlockType(Tangent::kBlockEndPoint);
    source.setBlockGradeType(Tangent::kBlockGrade);
    source.setOwnerView(proftest::idOf(77));
    source.setArrowVisible(false);
    Tangent copy(source);
    expectNearTg(copy.endStationElevation(), 10, 1);
    EXPECT_EQ(copy.blockType(), Tangent::kBlockEndPoint);
    EXPECT_EQ(copy.blockGradeType(), Tangent::kBlockGrade);
    EXPECT_EQ(copy.ownerView(), proftest::idOf(77));
    EXPECT_FALSE(copy.isArrowVisible());
    // The target starts with other points than the source, so the checks below can pass only if
    // the assignment really took the points over.
    Tangent assigned(TgP2(5, 5), TgP2(6, 6));
    assigned = source;
    expectNearTg(assigned.startStationElevation(), 0, 0);
    EXPECT_EQ(assigned.blockGradeType(), Tangent::kBlockGrade);
}

TEST_F(ProfileTangent, BaseOperations) {
    // The tangent runs towards falling stations. Its grade is the rise over the distance
    // travelled, not over the signed station change: 2 over 100 gives 0.02, where 2 / (100 - 200)
    // would give -0.02.
    Tangent t(TgP2(200, 10), TgP2(100, 12));
    EXPECT_DOUBLE_EQ(t.grade(), 0.02);
    EXPECT_DOUBLE_EQ(t.startGrade(), 0.02);
    EXPECT_DOUBLE_EQ(t.endGrade(), 0.02);
    EXPECT_DOUBLE_EQ(t.lengthProj(), 100);
    // The full length includes the rise, sqrt(100 * 100 + 2 * 2) or about 100.02, while the
    // projected length is the 100 stations alone.
    EXPECT_DOUBLE_EQ(t.lengthFull(), std::sqrt(100.0 * 100.0 + 4.0));
    EXPECT_EQ(t.minStation(), 100);
    EXPECT_EQ(t.maxStation(), 200);
    EXPECT_EQ(t.minElevation(), 10);
    EXPECT_EQ(t.maxElevation(), 12);
    expectNearTg(t.center(), 150, 11);
    EXPECT_TRUE(t.isOn(TgP2(150, 11), 0));
    // The last argument decides whether the line beyond the ends counts. Extended to station 0 the
    // line stands at 12 + 100 * 0.02 = 14, so the point is on it with 1 but not with 0. At station
    // 150 the line is at 11, so elevation 12 misses even then.
    EXPECT_FALSE(t.isOn(TgP2(0, 14), 0));
    EXPECT_TRUE(t.isOn(TgP2(0, 14), 1));
    EXPECT_FALSE(t.isOn(TgP2(150, 12), 1));
    // Swapping the ends makes the same line run downhill in its direction of travel, so the grade
    // changes sign.
    t.flip();
    expectNearTg(t.startStationElevation(), 100, 12);
    expectNearTg(t.endStationElevation(), 200, 10);
    EXPECT_DOUBLE_EQ(t.grade(), -0.02);
    // Each of these setters moves one coordinate of one end, leaves the other three alone and
    // answers 1 when done.
    EXPECT_EQ(t.setStartStation(90), 1);
    EXPECT_EQ(t.setEndElevation(11), 1);
    expectNearTg(t.startStationElevation(), 90, 12);
    expectNearTg(t.endStationElevation(), 200, 11);
    EXPECT_EQ(t.setStartElevation(1), 1);
    EXPECT_EQ(t.setEndStation(2), 1);
    expectNearTg(t.tangent().startPoint(), 90, 1);
    expectNearTg(t.tangent().endPoint(), 2, 11);
    Tangent vertical(TgP2(5, 0), TgP2(5, 3));
    // The station change is 0 here, so the grade is answered as 0 instead of coming from a
    // division by zero.
    EXPECT_EQ(vertical.grade(), 0.0);
}

TEST_F(ProfileTangent, SetGradeTurnsAboutTheMidpoint) {
    Tangent t(TgP2(100, 5), TgP2(0, 5));
    EXPECT_EQ(t.setGrade(0.01), 1);
    // The start was at the higher station; setting a grade lays the tangent out towards rising
    // stations. The length of 100 is kept, so each end lies 50 / sqrt(1 + 0.01 * 0.01), about
    // 49.9975 stations, from the middle. The start is therefore near 0.0025 and not at 0, which is
    // why the ends get a looser tolerance than the length and the centre.
    expectNearTg(t.startStationElevation(), 0, 4.5, 1e-2);
    expectNearTg(t.endStationElevation(), 100, 5.5, 1e-2);
    EXPECT_NEAR(t.lengthFull(), 100, 1e-9);
    expectNearTg(t.center(), 50, 5);
    EXPECT_NEAR(t.grade(), 0.01, 1e-12);
    // A straight has one grade throughout, so setting the end grade changes grade() as well.
    EXPECT_EQ(t.setEndGrade(-0.5), 1);
    EXPECT_NEAR(t.grade(), -0.5, 1e-12);
}

TEST_F(ProfileTangent, PointByStation) {
    Tangent t(TgP2(0, 0), TgP2(100, 2));
    TgP2 p;
    ASSERT_EQ(t.pointByStation(50, p), Zcad::eOk);
    expectNearTg(p, 50, 1);
    // A station past the end is refused, not extrapolated, while the ends themselves count as
    // inside. The status is also pinned by its number, 3.
    EXPECT_EQ(t.pointByStation(101, p), Zcad::eInvalidInput);
    EXPECT_EQ(static_cast<int>(t.pointByStation(101, p)), 3);
    ASSERT_EQ(t.pointByStation(100, p), Zcad::eOk);
    expectNearTg(p, 100, 2);
    Tangent reversed(TgP2(100, 2), TgP2(0, 0));
    // The order of the ends does not matter for the lookup: a quarter of the way from station 0
    // gives 2 * 25 / 100 = 0.5.
    ASSERT_EQ(reversed.pointByStation(25, p), Zcad::eOk);
    expectNearTg(p, 25, 0.5);
    EXPECT_EQ(reversed.pointByStation(-1, p), Zcad::eInvalidInput);
}

// The area over a range crossing elevation 0 is the two triangles on either
// side, whichever way the tangent runs.
TEST_F(ProfileTangent, AreaAt) {
    Tangent t(TgP2(0, -1), TgP2(100, 1));
    Tangent reversed(TgP2(100, 1), TgP2(0, -1));
    EXPECT_EQ(t.areaAt(100, 100, 0), 0.0);
    for (const Tangent* e : {&t, &reversed}) {
        // The line is at -1 at station 0, at 0 at station 50 and at 1 at station 100. The two
        // triangles are 50 * 1 / 2 = 25 each and add up instead of cancelling. Swapping the range
        // limits does not change the sign.
        EXPECT_NEAR(e->areaAt(0, 100, 0), 50.0, 1e-9);
        EXPECT_NEAR(e->areaAt(100, 0, 0), 50.0, 1e-9);
        // Beyond the ends the range is clipped.
        EXPECT_NEAR(e->areaAt(-50, 150, 0), 50.0, 1e-9);
        // Shifted up by 1: one trapezoid from 0 to 2 over 100.
        EXPECT_NEAR(e->areaAt(0, 100, 1), 100.0, 1e-9);
        // Part of the range: 25..75 crosses at 50, triangles 0.5*25/2 each.
        EXPECT_NEAR(e->areaAt(25, 75, 0), 2 * 0.5 * 25 / 2, 1e-9);
        // A range that misses the tangent, or only touches its end at station 0, is clipped to no
        // width and gives exactly 0.
        EXPECT_EQ(e->areaAt(200, 300, 0), 0.0);
        EXPECT_EQ(e->areaAt(-10, 0, 0), 0.0);
    }
}

TEST_F(ProfileTangent, FilingRoundTripsVersion2) {
    // The points and locks differ from those of the new tangent they are read into, so a field
    // lost in filing would show.
    Tangent source(TgP2(1.5, 2.5), TgP2(30, -4));
    source.setBlockType(Tangent::kBlockStartPoint);
    source.setBlockGradeType(Tangent::kBlockLength);
    source.setOwnerView(proftest::idOf(4242));
    source.setArrowVisible(false);
    const std::vector<std::uint8_t> bytes = proftest::filedBytes(source);
    Tangent read;
    ASSERT_EQ(proftest::readBack(read, bytes), Zcad::eOk);
    expectNearTg(read.startStationElevation(), 1.5, 2.5, 0);
    expectNearTg(read.endStationElevation(), 30, -4, 0);
    EXPECT_EQ(read.blockType(), Tangent::kBlockStartPoint);
    EXPECT_EQ(read.blockGradeType(), Tangent::kBlockLength);
    EXPECT_EQ(read.ownerView(), proftest::idOf(4242));
    EXPECT_FALSE(read.isArrowVisible());
    // These two were never set on the source and must come back as 0 and null.
    EXPECT_EQ(read.indexPVI(), 0);
    EXPECT_TRUE(read.idProfile().isNull());
}

// The style curve's part, as the tangent's own record starts after it.
void writeStyleCurvePart(const Tangent& t, ZcDbDwgFiler& filer) {
    // The qualified name switches off virtual dispatch. A plain call would write the whole tangent
    // record, and the fields written by hand after it would not be where the reader looks for
    // them.
    t.TqDbStyleCurve::dwgOutFields(&filer);
}

TEST_F(ProfileTangent, AVersion1RecordReadsBack) {
    Tangent blank;
    ZcDbDwgFiler filer;
    writeStyleCurvePart(blank, filer);
    // Filed values carry no names, so the order is the format: version, start, end, arrow flag,
    // line lock, grade lock, owner view. The lock bytes are the enum values, 2 for the end point
    // and 3 for the grade.
    filer.writeUInt32(1);
    filer.writePoint2d(TgP2(7, 8));
    filer.writePoint2d(TgP2(70, 9));
    filer.writeBool(false);
    filer.writeUInt8(2);
    filer.writeUInt8(3);
    filer.writeHardPointerId(proftest::idOf(99));
    Tangent read;
    ASSERT_EQ(proftest::readBack(read, filer.bytes()), Zcad::eOk);
    expectNearTg(read.startStationElevation(), 7, 8, 0);
    expectNearTg(read.endStationElevation(), 70, 9, 0);
    EXPECT_FALSE(read.isArrowVisible());
    EXPECT_EQ(read.blockType(), Tangent::kBlockEndPoint);
    EXPECT_EQ(read.blockGradeType(), Tangent::kBlockGrade);
    EXPECT_EQ(read.ownerView(), proftest::idOf(99));
}

TEST_F(ProfileTangent, NewerOrUnknownVersionsAreRefused) {
    Tangent blank;
    // 3 is one above the current version number and 0 is below version 1. Both are answered with
    // status 301.
    for (std::uint32_t version : {3u, 0u}) {
        ZcDbDwgFiler filer;
        writeStyleCurvePart(blank, filer);
        filer.writeUInt32(version);
        filer.writeUInt32(1);
        filer.writeHardPointerId(ZcDbObjectId());
        filer.writeBool(true);
        filer.writePoint2d(TgP2(1, 1));
        filer.writePoint2d(TgP2(2, 2));
        filer.writeUInt8(0);
        filer.writeUInt8(0);
        Tangent read(TgP2(5, 5), TgP2(6, 6));
        EXPECT_EQ(static_cast<int>(proftest::readBack(read, filer.bytes())), 301) << version;
        // The refusal must come before the points are taken over, so the tangent still starts at
        // (5, 5).
        expectNearTg(read.startStationElevation(), 5, 5, 0);
    }
}

TEST_F(ProfileTangentDb, DrawingPointsComeFromTheView) {
    Tangent t(TgP2(100, 10), TgP2(200, 20));
    ZcGePoint3d a, b;
    // The id is set but no view can be opened through it, so the failure comes back as a status.
    t.setOwnerView(proftest::idOf(123456));
    EXPECT_NE(t.getAcadPoints(a, b, false), Zcad::eOk);
    t.setOwnerView(addView());
    ASSERT_EQ(t.getAcadPoints(a, b, false), Zcad::eOk);
    EXPECT_NEAR(a.x, 50, 1e-9);
    EXPECT_NEAR(a.y, 50, 1e-9);
    EXPECT_NEAR(b.x, 100, 1e-9);
    EXPECT_NEAR(b.y, 100, 1e-9);
    // The way back divides by the view's scales: x 10 / 0.5 is station 20 and y 5 / 5 is elevation
    // 1; likewise (20, 15) becomes (40, 3).
    ASSERT_EQ(t.setAcadPoints(ZcGePoint3d(10, 5, 0), ZcGePoint3d(20, 15, 0)), Zcad::eOk);
    expectNearTg(t.startStationElevation(), 20, 1);
    expectNearTg(t.endStationElevation(), 40, 3);
}

// The listing goes to the command line, so it is read from the transcript, which is cleared first
// to keep an earlier listing out. Text before the coordinates heading is dropped. If the heading
// is missing, the whole text is returned, so a failed comparison shows what was printed.
std::wstring listingOf(const Tangent& t) {
    zcedCommandLine().clearTranscript();
    t.list();
    const std::wstring all = zcedCommandLine().transcript();
    const std::wstring head = L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :";
    const std::size_t at = all.find(head);
    return at == std::wstring::npos ? all : all.substr(at);
}

std::wstring wstr(const CString& s) {
    return std::wstring(static_cast<const wchar_t*>(s));
}

TEST_F(ProfileTangentDb, ListingLines) {
    // Sets the four decimals expected below, as in 100.0200 for sqrt(100 * 100 + 2 * 2).
    database.setLuprec(4);
    Tangent t(TgP2(100, 10), TgP2(200, 12));
    t.setBlockType(Tangent::kBlockEndPoint);
    t.setBlockGradeType(Tangent::kBlockElevation);
    // The expected numbers come from the library's own formatting functions, so this case pins the
    // layout of the listing and not the format of stations and elevations.
    auto stEl = [](const TgP2& p, TqDbAlignment* alignment) {
        return wstr(tqdbStationToString(p.x, alignment, 1)) + L",\t" +
               wstr(tqagElevationToString(p.y, 1));
    };
    const std::wstring tail =
        L"\n"
        L"\n\tДлина:          \t\t 100.0200"
        L"\n\tУклон:          \t\t 0.0200"
        L"\n\n        БЛОКИРОВКА ЛИНИИ :\n Конечная точка "
        L"\n\n        БЛОКИРОВКА УКЛОНА :\n Отметка ";
    // Without a view: no drawing block, stations without an alignment.
    EXPECT_EQ(listingOf(t),
              L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :"
              L"\n\tНачальная точка:\t\t " +
                  stEl(TgP2(100, 10), nullptr) + L"\n\tКонечная точка: \t\t " +
                  stEl(TgP2(200, 12), nullptr) + tail);
    // With a view over an alignment.
    auto* alignment = new TqDbAlignment();
    alignment->plan().append(new TqRsPlanEntityTangent(0, 0, 1000, 0));
    const ZcDbObjectId alignmentId = tqtest::addToModelSpace(&database, alignment);
    auto* view = new TqDbProfileView();
    // The alignment is given to the view alone, so the listing has to reach it through the
    // tangent's owner view.
    view->setAlignmentId(alignmentId);
    t.setOwnerView(addView(view));
    // The strings are made while the alignment is open for reading. The end of the block closes it
    // before the listing runs and before the open for write at the end.
    std::wstring withAlignment[2];
    {
        ZcDbObjectPointer<TqDbAlignment> open(alignmentId, ZcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Zcad::eOk);
        withAlignment[0] = stEl(TgP2(100, 10), open.object());
        withAlignment[1] = stEl(TgP2(200, 12), open.object());
    }
    EXPECT_EQ(listingOf(t),
              L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :"
              L"\n\tНачальная точка:\t\t " +
                  withAlignment[0] + L"\n\tКонечная точка: \t\t " + withAlignment[1] +
                  L"\n\n        КООРДИНАТЫ В ЧЕРТЕЖЕ :"
                  L"\n\tНачальная точка:\t\t 50.0000,\t50.0000"
                  L"\n\tКонечная точка: \t\t 100.0000,\t60.0000" +
                  tail);
    // The alignment is closed again.
    ZcDbObjectPointer<TqDbAlignment> again(alignmentId, ZcDb::kForWrite);
    // An open for write is refused while a reader still holds the object, so success here shows
    // that the listing closed what it opened.
    EXPECT_EQ(again.openStatus(), Zcad::eOk);
}

TEST_F(ProfileTangentDb, ListingOfEveryLock) {
    database.setLuprec(4);
    Tangent t(TgP2(0, 0), TgP2(10, 0));
    // The array positions follow the enum values cast in the loop. The last grade text is empty:
    // with the grade itself locked, nothing follows the heading.
    const wchar_t* lines[] = {L"\n Средняя точка ", L"\n Начальная точка ", L"\n Конечная точка "};
    const wchar_t* grades[] = {L"\n Пикет ", L"\n Отметка ", L"\n Длина ", L""};
    for (int line = 0; line < 3; ++line) {
        for (int grade = 0; grade < 4; ++grade) {
            t.setBlockType(static_cast<Tangent::BlockType>(line));
            t.setBlockGradeType(static_cast<Tangent::BlockGradeType>(grade));
            const std::wstring text = listingOf(t);
            const std::wstring expected = std::wstring(L"\n\n        БЛОКИРОВКА ЛИНИИ :") +
                                          lines[line] + L"\n\n        БЛОКИРОВКА УКЛОНА :" +
                                          grades[grade];
            // On a shorter text the unsigned subtraction below would wrap round and substr would
            // throw, so the case stops here instead.
            ASSERT_GE(text.size(), expected.size());
            EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << line << grade;
        }
    }
}

}  // namespace

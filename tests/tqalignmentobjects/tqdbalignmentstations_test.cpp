// Stationing, plan queries and the profile and view lists of an alignment.
#include <cmath>
#include <limits>

#include "alignmenttesting.h"
#include "tqstyles/tqrsplanentityspiral.h"
#include "tqstyles/tqrsplanentitytangent.h"
#include "wincore/codepage.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using AlignmentStations = aligntest::AlignmentDrawing;

// Checks how an alignment turns lengths into stations and back, how it answers plan queries with
// its own or a borrowed stationing, and how it keeps its lists of profiles and views. Own
// stationing applies the start station and the order to the length directly. Borrowed stationing
// goes through a second plan with its own equations, and a query that falls off either plan
// answers with -1e20, in both coordinates when the answer is a point. The list tests add named
// objects to the drawing and look them up through the ids the alignment holds.
bool isStationsNoPoint(const ZcGePoint2d& p) {
    return p.x == -1e20 && p.y == -1e20;
}

// This alignment runs 5 beside a station alignment of the same length.
void borrowStations(TqDbAlignment& a) {
    // Both plans are 100 long and run along +x, so equal lengths lie opposite each other and a
    // conversion between them should change nothing.
    a.plan().append(new TqRsPlanEntityTangent(0, 5, 100, 5));
    a.stationAlignmentPlan().append(new TqRsPlanEntityTangent(0, 0, 100, 0));
    // Starting at 2000 keeps borrowed stations apart from the lengths, which here run from 0 to
    // 100.
    a.stationAlignmentEquations().set(2000.0, TqSt::kStationIncreasing, 100.0, 0);
    a.setUseStationAlignment(true);
}

TEST_F(AlignmentStations, LengthsAndStationsByOrder) {
    struct Case {
        TqSt::StationOrderType order;
        double length, station;
    };
    // Rising order adds the length to 1000 and falling order subtracts it: 1000 - 250 = 750. A
    // length of -10 lies before the start, so falling order gives 1010.
    const Case cases[] = {{TqSt::kStationIncreasing, 250.0, 1250.0},
                          {TqSt::kStationDecreasing, 250.0, 750.0},
                          {TqSt::kStationIncreasing, 0.0, 1000.0},
                          {TqSt::kStationDecreasing, -10.0, 1010.0}};
    for (const Case& c : cases) {
        TqDbAlignment a;
        aligntest::buildPlan(a.plan());
        a.setStartInternalStation(1000.0);
        a.setStationOrder(c.order);
        EXPECT_DOUBLE_EQ(a.lengthToStation(c.length), c.station);
        EXPECT_DOUBLE_EQ(a.stationToLength(c.station), c.length);
        // The own equations follow the fields on every call.
        EXPECT_EQ(a.equations().startStation(), 1000.0);
        EXPECT_EQ(a.equations().stationOrder(), c.order);
        EXPECT_DOUBLE_EQ(a.equations().length(), a.plan().length());
        // The addresses are compared: without a station alignment the working equations are the
        // alignment's own object, not a copy.
        EXPECT_EQ(a.workEquations(), &a.equations());
    }
}

TEST_F(AlignmentStations, OwnStationingConvertsNothing) {
    TqDbAlignment a;
    aligntest::buildPlan(a.plan());
    for (bool toStations : {true, false}) {
        EXPECT_EQ(a.convertLength(123.5, toStations), 123.5);
        // Even the value that marks a failed conversion passes through unchanged, as there is no
        // plan to project on.
        EXPECT_EQ(a.convertLength(-1e20, toStations), -1e20);
    }
}

TEST_F(AlignmentStations, BorrowedStationingMeasuresAlongTheStationAlignment) {
    TqDbAlignment a;
    borrowStations(a);
    TqRsAlignmentPlan own;
    own.append(new TqRsPlanEntityTangent(0, 5, 100, 5));
    EXPECT_EQ(a.workEquations(), &a.stationAlignmentEquations());
    // The station comes from the borrowed equations: 2000 + 30.
    EXPECT_DOUBLE_EQ(a.lengthToStation(30.0), 2030.0);
    EXPECT_NEAR(a.convertLength(40.0, true), 40.0, 1e-9);
    EXPECT_NEAR(a.convertLength(40.0, false), 40.0, 1e-9);
    // Parallel plans: the same answers as the own plan gives.
    const ZcGePoint2d so = a.stationOffset(ZcGePoint2d(50, 12));
    // The point is 7 to the left of this alignment but 12 to the left of the station alignment.
    // Agreement with the own plan shows that the offset is measured from this alignment and only
    // the length from the other.
    const ZcGePoint2d expected = own.stationOffset(ZcGePoint2d(50, 12));
    EXPECT_NEAR(so.x, expected.x, 1e-9);
    EXPECT_NEAR(so.y, expected.y, 1e-9);
    double length = 0, offset = 0;
    a.stationOffset(ZcGePoint2d(50, 12), length, offset);
    EXPECT_NEAR(offset, expected.y, 1e-9);
    const ZcGePoint2d at = a.pointLocation(60.0, 2.0);
    const ZcGePoint2d ownAt = own.pointLocation(60.0, 2.0);
    EXPECT_NEAR(at.x, ownAt.x, 1e-9);
    EXPECT_NEAR(at.y, ownAt.y, 1e-9);
    EXPECT_NEAR(a.direction(60.0).x, 1.0, 1e-12);
    EXPECT_EQ(a.degree(60.0), own.degree(60.0));
}

TEST_F(AlignmentStations, BorrowedQueriesOffEitherPlanGiveTheNoPoint) {
    TqDbAlignment a;
    borrowStations(a);
    // Beyond the station alignment's end: no projection.
    EXPECT_TRUE(isStationsNoPoint(a.stationOffset(ZcGePoint2d(150, 10))));
    // Beyond this alignment's end.
    EXPECT_TRUE(isStationsNoPoint(a.pointLocation(200.0, 0.0)));
    // Neither plan reaches 200, so the conversion fails both ways, and it does so by value:
    // callers must look for -1e20 before they calculate with the result.
    EXPECT_EQ(a.convertLength(200.0, true), -1e20);
    EXPECT_EQ(a.convertLength(200.0, false), -1e20);
}

TEST_F(AlignmentStations, SpiralOffsets) {
    struct Case {
        double offset;
        bool contained;
    };
    // Anything other than zero counts, whatever its sign. NaN counts as well, since it is unequal
    // to zero.
    const Case cases[] = {
        {0.0, false}, {0.5, true}, {-0.25, true}, {std::numeric_limits<double>::quiet_NaN(), true}};
    for (const Case& c : cases) {
        TqDbAlignment a;
        a.plan().append(new TqRsPlanEntityTangent(0, 0, 10, 0));
        // A plan without a clothoid has no offset to find.
        EXPECT_FALSE(a.сontainSpiralOffset());
        auto* spiral = new TqRsPlanEntitySpiral(ZcGePoint2d(10, 0), 1e20, 0, 100, 50, 0);
        ASSERT_EQ(a.plan().append(spiral), 1);
        a.plan().at(1)->asSpiral()->setOffset(c.offset);
        EXPECT_EQ(a.сontainSpiralOffset(), c.contained) << c.offset;
    }
}

TEST_F(AlignmentStations, ProfilesByNameIgnoreCaseAndSkipErasedOnes) {
    TqDbAlignment a;
    // This name matches the later search when case is ignored, and it is listed first, so the
    // search would return it if erased objects were not skipped.
    const ZcDbObjectId erased = aligntest::addNamedEntity(db(), L"профиль б");
    const ZcDbObjectId first = aligntest::addNamedEntity(db(), L"Профиль А");
    const ZcDbObjectId second = aligntest::addNamedEntity(db(), L"Профиль Б");
    a.profileAppend(erased);
    a.profileAppend(first);
    a.profileAppend(second);
    {
        // The inner scope closes the object before the alignment searches its list.
        ZcDbObjectPointer<ZcDbObject> gone(erased, ZcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    EXPECT_EQ(a.profileAtName(L"ПРОФИЛЬ Б"), second);
    EXPECT_EQ(a.profileAtName(L"профиль а"), first);
    EXPECT_TRUE(a.profileAtName(L"Профиль В").isNull());
    // The erased profile still counts: a search passes over it but does not take it off the list.
    EXPECT_EQ(a.profileCount(), 3);
    // The same id may be listed twice, and a removal takes out only the earlier entry: erased,
    // first, second, first becomes erased, second, first.
    a.profileAppend(first);
    a.profileRemove(first);
    ZcDbObjectIdArray ids;
    a.profileGetObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[1], second);
    EXPECT_EQ(ids[2], first);
    a.profileUpdateAll();
    a.profileRemoveAll();
    EXPECT_EQ(a.profileCount(), 0);
}

// A listed view the drawing holds as another class (kept as a proxy after a
// damaged record, or of another class) has no name to take, and naming the
// next view is no fault.
TEST_F(AlignmentStations, AViewOfAnotherClassTakesNoNameAndIsNoFault) {
    for (const tqtest::ForeignLink& link : tqtest::foreignLinks(db())) {
        SCOPED_TRACE(link.what);
        // The log outlives one round of the loop, so it is emptied to tie each message to the link
        // under test.
        zrx::clearAbortLog();
        TqDbAlignment a;
        a.viewAppend(link.id);
        // The real view comes after the foreign one, so the search has to get past the foreign
        // link to find the name.
        a.viewAppend(aligntest::addNamedEntity(db(), L"Вид"));
        EXPECT_TRUE(a.viewIsNameExist(L"вид"));
        EXPECT_FALSE(a.viewIsNameExist(L"Вид (1)"));
        EXPECT_EQ(a.viewNextName(L"Вид"), CString(L"Вид (1)"));
        for (const std::wstring& message : zrx::abortLog()) ADD_FAILURE() << wc::toUtf8(message);
    }
}

TEST_F(AlignmentStations, NextViewNames) {
    TqDbAlignment a;
    EXPECT_EQ(a.viewNextName(L"Вид"), CString(L"Вид"));
    a.viewAppend(aligntest::addNamedEntity(db(), L"Вид"));
    EXPECT_TRUE(a.viewIsNameExist(L"вид"));
    // The plain name is offered while it is free; after that a number in brackets is added,
    // counting up from 1.
    EXPECT_EQ(a.viewNextName(L"Вид"), CString(L"Вид (1)"));
    // The lower-case spelling still blocks number 1, because names are compared without regard to
    // case.
    a.viewAppend(aligntest::addNamedEntity(db(), L"вид (1)"));
    EXPECT_EQ(a.viewNextName(L"Вид"), CString(L"Вид (2)"));
    EXPECT_EQ(a.viewCount(), 2);
    a.viewUpdateAll();
    a.viewRemoveAll();
    EXPECT_EQ(a.viewCount(), 0);
    EXPECT_TRUE(zrx::abortLog().empty());
}

TEST_F(AlignmentStations, AListedViewThatDoesNotOpenIsReportedAndAnswersNo) {
    TqDbAlignment a;
    const ZcDbObjectId view = aligntest::addNamedEntity(db(), L"Вид");
    a.viewAppend(view);
    {
        ZcDbObjectPointer<ZcDbObject> gone(view, ZcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Zcad::eOk);
    }
    // An erased view cannot be opened, so its name counts as free, yet unlike a view of another
    // class it leaves a message in the log.
    EXPECT_FALSE(a.viewIsNameExist(L"Вид"));
    ASSERT_EQ(zrx::abortLog().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix; the rest of the message is free to change.
    EXPECT_EQ(zrx::abortLog()[0].rfind(L"!tqalignmentobjects/tqdbalignment@604: ", 0), 0u)
        << zrx::abortLog()[0];
}

}  // namespace

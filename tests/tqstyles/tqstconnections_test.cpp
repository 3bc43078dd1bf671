// Connections recorded in extended data and the class breaks of value groups.
#include "tqstyles/tqstconnections.h"

#include <cmath>
#include <vector>

#include "tqstylestesting.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/db/zdbresbuf.h"

namespace {

using tqstylestest::Drawing;

// The same name is registered as the application and stands as the text of the leading 1001 group.
const CString kConnectionsApp(L"GENERAL_LABEL");

// The (group code, text) pairs of an object's extended data under the name.
std::vector<std::pair<int, std::wstring>> connectionGroups(const ZcDbObjectId& id) {
    std::vector<std::pair<int, std::wstring>> groups;
    ZcDbObject* object = nullptr;
    // An object that can't be opened gives an empty result, the same as one without extended data.
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return groups;
    resbuf* list = object->xData(kConnectionsApp.GetString());
    // A null list simply skips the loop. The text member is read for each group, which holds only
    // for groups that carry text, such as the 1001 and 1005 written here; a numeric group would
    // need its own member.
    for (const resbuf* item = list; item; item = item->rbnext)
        groups.emplace_back(item->restype, item->resval.rstring ? item->resval.rstring : L"");
    // The caller frees the list. The texts have been copied into the groups by now, so nothing
    // returned points into it.
    zcutRelRb(list);
    object->close();
    return groups;
}

std::wstring handleTextOf(const ZcDbObjectId& id) {
    // A handle has 64 bits, at most 16 hexadecimal digits, and one more place is for the
    // terminator.
    ZCHAR text[17] = {};
    id.handle().getIntoAsciiBuffer(text);
    return text;
}

// Overrides no callbacks; it only gives the append something to attach to the carrier.
struct ConnectionsTestReactor : ZcDbObjectReactor {};

TEST_F(Drawing, AConnectionIsRecordedOnceUnderItsRegisteredName) {
    const ZcDbObjectId carrier = add(new ZcDbXrecord());
    const ZcDbObjectId label = add(new ZcDbXrecord());
    EXPECT_FALSE(tqstLabelIsConnectionExist(kConnectionsApp, carrier, label));
    ConnectionsTestReactor reactor;
    ASSERT_TRUE(tqstLabelAppendConnection(kConnectionsApp, carrier, label, &reactor));
    // Repeating the connection succeeds but adds nothing: the data stays at two groups, the name
    // and one handle.
    ASSERT_TRUE(tqstLabelAppendConnection(kConnectionsApp, carrier, label, nullptr));
    const auto groups = connectionGroups(carrier);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], std::make_pair(1001, std::wstring(L"GENERAL_LABEL")));
    EXPECT_EQ(groups[1], std::make_pair(1005, handleTextOf(label)));
    EXPECT_TRUE(tqstLabelIsConnectionExist(kConnectionsApp, carrier, label));
    EXPECT_FALSE(tqstLabelIsConnectionExist(L"GENERAL_TABLE", carrier, label));
    EXPECT_FALSE(tqstLabelAppendConnection(kConnectionsApp, ZcDbObjectId(), label, nullptr));
    ZcDbObject* opened = nullptr;
    ASSERT_EQ(zcdbOpenObject(opened, carrier, ZcDb::kForRead), Zcad::eOk);
    // The reactor is a local of this test, so it is detached before it is destroyed; otherwise the
    // carrier could notify an object that no longer exists.
    opened->removeReactor(&reactor);
    opened->close();
}

TEST_F(Drawing, ConnectionsAreListedInOrderAndRemovedOneByOne) {
    const ZcDbObjectId carrier = add(new ZcDbXrecord());
    const ZcDbObjectId first = add(new ZcDbXrecord());
    const ZcDbObjectId second = add(new ZcDbXrecord());
    const ZcDbObjectId absent = add(new ZcDbXrecord());
    ZcDbObjectIdArray ids;
    EXPECT_FALSE(tqstLabelGetConnectedIdArray(kConnectionsApp, carrier, ids));
    ASSERT_TRUE(tqstLabelAppendConnection(kConnectionsApp, carrier, first, nullptr));
    ASSERT_TRUE(tqstLabelAppendConnection(kConnectionsApp, carrier, second, nullptr));
    ids.append(absent);  // the array is not emptied first
    ASSERT_TRUE(tqstLabelGetConnectedIdArray(kConnectionsApp, carrier, ids));
    // One id was in the array beforehand and two were appended, so the connections start at index
    // 1.
    ASSERT_EQ(ids.length(), 3);
    EXPECT_EQ(ids[1], first);
    EXPECT_EQ(ids[2], second);

    // Kept to show that a failed removal leaves the groups exactly as they were, and not merely
    // that it returns false.
    const auto before = connectionGroups(carrier);
    EXPECT_FALSE(tqstLabelRemoveConnection(kConnectionsApp, carrier, absent));
    EXPECT_EQ(connectionGroups(carrier), before);
    // Removing the first one must leave the second, so the entry is found by its handle and the
    // rest of the list is kept.
    EXPECT_TRUE(tqstLabelRemoveConnection(kConnectionsApp, carrier, first));
    EXPECT_FALSE(tqstLabelIsConnectionExist(kConnectionsApp, carrier, first));
    EXPECT_TRUE(tqstLabelIsConnectionExist(kConnectionsApp, carrier, second));
    EXPECT_TRUE(tqstLabelRemoveConnection(kConnectionsApp, carrier, second));
    // The list set then holds the name alone, which the host takes as no data.
    for (const auto& group : connectionGroups(carrier)) EXPECT_NE(group.first, 1005);
    ZcDbObjectIdArray none;
    EXPECT_FALSE(tqstLabelGetConnectedIdArray(kConnectionsApp, carrier, none));
    EXPECT_FALSE(tqstLabelRemoveConnection(kConnectionsApp, carrier, second));
}

TEST_F(Drawing, AHandleThatLeadsNowhereIsSkippedAndNeverMatches) {
    const ZcDbObjectId carrier = add(new ZcDbXrecord());
    const ZcDbObjectId kept = add(new ZcDbXrecord());
    // The extended data is written by hand here, without the append call, so the name has to be
    // registered first: the host takes such data only under a registered application.
    ASSERT_EQ(zcdbRegApp(db(), kConnectionsApp.GetString()), Zcad::eOk);
    ZcDbObject* object = nullptr;
    ASSERT_EQ(zcdbOpenObject(object, carrier, ZcDb::kForWrite), Zcad::eOk);
    const std::wstring keptText = handleTextOf(kept);
    resbuf* list =
        zcutBuildList(1001, L"GENERAL_LABEL", 1005, L"FFFFFF0", 1005, keptText.c_str(), 0);
    object->setXData(list);
    zcutRelRb(list);
    object->close();
    ZcDbObjectIdArray ids;
    ASSERT_TRUE(tqstLabelGetConnectedIdArray(kConnectionsApp, carrier, ids));
    // No object has the handle FFFFFF0, so it is passed over and the handle after it is still
    // found.
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], kept);
    // A handle without an object must not be taken as equal to a null id, which leads nowhere
    // either.
    EXPECT_FALSE(tqstLabelIsConnectionExist(kConnectionsApp, carrier, ZcDbObjectId()));
}

// Gives the whole numbers in descending order: groupValues(1, 3) holds 3, 2, 1.
ZcArray<double> groupValues(int from, int to) {
    ZcArray<double> values;
    for (int v = to; v >= from; --v) values.append(v);  // sorted by the function itself
    return values;
}

TEST(ValueGroups, BreaksByEqualIntervalsCountsAndDistanceFromTheMean) {
    struct Case {
        ZcArray<double> values;
        int method, groups;
        std::vector<double> expected;
    };
    ZcArray<double> ends;
    ends.append(10.0);
    ends.append(0.0);
    // Methods 0 and 1 give one break more than there are groups. Method 0 cuts the span evenly:
    // (10 - 1) / 3 = 3 gives 1, 4, 7, 10. Method 1 goes by the number of values: 11 values in 3
    // groups step by 3 places, and the last group takes the surplus, hence 1, 4, 7, 11. Method 2
    // gives just the two ends for 0 and 10. Method 3, a group count of zero or less, and an empty
    // input give no breaks.
    const Case cases[] = {
        {groupValues(1, 10), 0, 3, {1, 4, 7, 10}},
        {groupValues(1, 10), 1, 3, {1, 4, 7, 10}},
        {groupValues(1, 11), 1, 3, {1, 4, 7, 11}},
        {ends, 2, 2, {0, 10}},
        {groupValues(1, 10), 3, 3, {}},
        {groupValues(1, 10), 0, 0, {}},
        {groupValues(1, 10), 1, -2, {}},
        {ZcArray<double>(), 0, 3, {}},
    };
    for (const Case& c : cases) {
        ZcArray<double> breaks;
        breaks.append(99.0);  // emptied first
        tqstСreateGroups(c.values, breaks, c.method, c.groups);
        ASSERT_EQ(breaks.length(), static_cast<int>(c.expected.size()))
            << c.method << " " << c.groups;
        for (int i = 0; i < breaks.length(); ++i) EXPECT_DOUBLE_EQ(breaks[i], c.expected[i]);
    }
}

TEST(ValueGroups, DistanceFromTheMeanKeepsTheEndsAndStaysSorted) {
    ZcArray<double> values = groupValues(0, 100);
    // The far value lifts the mean to 6050 / 102, about 59.3, and widens the spread, so breaks
    // laid out from the mean need not land on 0 or 1000 by themselves.
    values.append(1000.0);
    ZcArray<double> breaks;
    tqstСreateGroups(values, breaks, 2, 5);
    // Only a lower bound is set, since with this method the group count does not fix the number of
    // breaks.
    ASSERT_GE(breaks.length(), 2);
    EXPECT_DOUBLE_EQ(breaks.first(), 0.0);
    EXPECT_DOUBLE_EQ(breaks.last(), 1000.0);
    for (int i = 1; i < breaks.length(); ++i) EXPECT_LE(breaks[i - 1], breaks[i]);
    const double a = 1, b = 2, nan = std::nan("");
    EXPECT_EQ(compareDoubles(&a, &b), -1);
    EXPECT_EQ(compareDoubles(&b, &a), 1);
    EXPECT_EQ(compareDoubles(&a, &a), 0);
    // NaN is neither greater than nor equal to 1, and the answer is then 1.
    EXPECT_EQ(compareDoubles(&a, &nan), 1);
}

}  // namespace

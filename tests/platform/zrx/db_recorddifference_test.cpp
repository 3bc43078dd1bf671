// A failed comparison of filed bytes says where the records part: the
// item, of how many, the byte it starts at, and its kind and value in
// each record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/recordtesting.h"
#include "zrx/db.h"

namespace {

using tqtest::Record;

// A record of the same four fields, one of them (or the count) changed.
Record filed(const std::function<void(ZcDbDwgFiler&)>& tail) {
    ZcDbDwgFiler filer;
    filer.writeInt32(3);
    filer.writeString(L"Профиль");
    filer.writeDouble(1.25);
    tail(filer);
    return filer.bytes();
}

}  // namespace

TEST(RecordDifference, NamesTheFirstItemThatDiffersWithItsPlaceKindAndValues) {
    auto plain = [](ZcDbDwgFiler& f) { f.writePoint3d(ZcGePoint3d(1, 2, 3)); };
    const Record before = filed(plain);
    // The int32 is 5 bytes (tag and value), the text 5 + 2 per unit (7
    // units): the double starts at byte 24, the point at byte 33.
    struct Case {
        const char* what;
        std::function<void(ZcDbDwgFiler&)> tail;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a coordinate", [](ZcDbDwgFiler& f) { f.writePoint3d(ZcGePoint3d(1, 2.5, 3)); },
         "item 3 of 4, at byte 33: 3d point (1, 2, 3) then 3d point (1, 2.5, 3)"},
        {"another kind", [](ZcDbDwgFiler& f) { f.writeInt32(7); },
         "item 3 of 4, at byte 33: 3d point (1, 2, 3) then int32 7"},
        {"one item more",
         [](ZcDbDwgFiler& f) {
             f.writePoint3d(ZcGePoint3d(1, 2, 3));
             f.writeBool(true);
         },
         "item 4 of 4 then 5, at byte 58: nothing then bool true"},
        {"one item less", [](ZcDbDwgFiler&) {},
         "item 3 of 4 then 3, at byte 33: 3d point (1, 2, 3) then nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tqtest::recordDifference(before, filed(c.tail)), c.expected);
    }
    EXPECT_EQ(tqtest::recordDifference(before, filed(plain)), "");
}

TEST(RecordDifference, ShowsTextsAndDoublesAsTheyAre) {
    ZcDbDwgFiler a, b;
    a.writeString(L"Профиль");
    b.writeString(L"Профиль 2");
    EXPECT_EQ(tqtest::recordDifference(a.bytes(), b.bytes()),
              "item 0 of 1, at byte 0: text \"Профиль\" then text \"Профиль 2\"");
    ZcDbDwgFiler c, d;
    c.writeDouble(0.1);
    d.writeDouble(0.1 + 1e-17 * 2);
    const std::string text = tqtest::recordDifference(c.bytes(), d.bytes());
    EXPECT_EQ(text.rfind("item 0 of 1, at byte 0: double 0.10000000000000001 then double 0.1", 0),
              0u)
        << text;
}

TEST(RecordDifference, AFailedComparisonNamesBothRecordsAndWhereTheyPart) {
    const Record before = filed([](ZcDbDwgFiler& f) { f.writeInt32(1); });
    const Record after = filed([](ZcDbDwgFiler& f) { f.writeInt32(2); });
    const ::testing::AssertionResult result = tqtest::sameRecord("read", "written", before, after);
    EXPECT_FALSE(result);
    EXPECT_STREQ(result.message(), "read and written differ from item 3 of 4, at byte 33: int32 1 "
                                   "then int32 2");
    EXPECT_TRUE(tqtest::sameRecord("read", "written", before, before));
}

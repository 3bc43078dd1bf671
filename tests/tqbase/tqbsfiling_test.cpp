/*
 * Checks the helpers that read and write version words, enumerations, counted lists and id lists
 * through a drawing filer. Each test writes items into an in-memory filer, rewinds it where
 * something was written, and lets the helper read them back. The filer keeps one position, so
 * reads must follow the order and widths of the writes. Failures matter as much as round trips:
 * the tests pin which status comes back and what the caller's variable or array holds afterwards.
 */
#include "tqbase/tqbsfiling.h"

#include <climits>

#include "zrx/db.h"

namespace {

// The underlying type is 32 bits wide, yet the round trip also stores a value in one byte, so the
// stored width comes from the template argument and not from the enumeration.
enum class FilingTestKind : std::int32_t { kNone = 0, kFirst = 1, kSeventh = 7 };

TEST(Filing, AVersionPastTheCurrentOneAsksToStayAProxy) {
    struct Case {
        std::uint32_t written, current;
        Zcad::ErrorStatus status;
    };
    // Equal versions pass and only a greater one is refused. The last row needs an unsigned
    // comparison: taken as signed, 0xFFFFFFFF would be -1, below 43, and would pass.
    const Case cases[] = {{0, 2, Zcad::eOk},
                          {2, 2, Zcad::eOk},
                          {3, 2, Zcad::eMakeMeProxy},
                          {0xFFFFFFFFu, 43, Zcad::eMakeMeProxy}};
    for (const Case& c : cases) {
        ZcDbDwgFiler filer;
        filer.writeUInt32(c.written);
        filer.rewind();
        // 99 is written by no case, so the later check proves that the word is stored even when
        // the status is a refusal.
        std::uint32_t version = 99;
        EXPECT_EQ(tqbsReadVersion(&filer, version, c.current), c.status) << c.written;
        EXPECT_EQ(version, c.written) << "the word read is handed back";
    }
    EXPECT_EQ(Zcad::eMakeMeProxy, static_cast<Zcad::ErrorStatus>(301));
}

TEST(Filing, ASixteenBitVersionWordIsReadAtItsWidth) {
    ZcDbDwgFiler filer;
    filer.writeUInt16(3);
    filer.writeUInt16(1);
    filer.rewind();
    std::uint16_t version = 0;
    // The refused word 3 is still consumed, so the next call reads 1. A 32-bit read would have
    // swallowed both words at once.
    EXPECT_EQ(tqbsReadVersion(&filer, version, 2), Zcad::eMakeMeProxy);
    EXPECT_EQ(tqbsReadVersion(&filer, version, 2), Zcad::eOk);
    EXPECT_EQ(version, 1);
    EXPECT_TRUE(filer.atEnd());
}

TEST(Filing, AVersionThatDoesNotReadAnswersTheFilersErrorNotProxy) {
    ZcDbDwgFiler empty;
    std::uint32_t version = 5;
    const Zcad::ErrorStatus es = tqbsReadVersion(&empty, version, 1);
    EXPECT_NE(es, Zcad::eOk);
    EXPECT_NE(es, Zcad::eMakeMeProxy);
    EXPECT_EQ(es, empty.filerStatus());

    ZcDbDwgFiler wrongItem;
    wrongItem.writeString(L"не версия");
    wrongItem.rewind();
    // A string lies where the version word is expected. Only some error is required here, not a
    // particular one.
    EXPECT_NE(tqbsReadVersion(&wrongItem, version, 1), Zcad::eOk);
}

TEST(Filing, EnumerationsRoundTripAtTheirWidthAndStayOnFailure) {
    ZcDbDwgFiler filer;
    EXPECT_EQ(tqbsWriteEnum<std::int32_t>(&filer, FilingTestKind::kSeventh), Zcad::eOk);
    EXPECT_EQ(tqbsWriteEnum<std::uint8_t>(&filer, FilingTestKind::kFirst), Zcad::eOk);
    filer.rewind();
    FilingTestKind kind = FilingTestKind::kNone;
    EXPECT_EQ(tqbsReadEnum<std::int32_t>(&filer, kind), Zcad::eOk);
    EXPECT_EQ(kind, FilingTestKind::kSeventh);
    EXPECT_EQ(tqbsReadEnum<std::uint8_t>(&filer, kind), Zcad::eOk);
    EXPECT_EQ(kind, FilingTestKind::kFirst);
    // Two values were written, so this third read finds nothing, and `kind` must keep the value of
    // the second.
    EXPECT_NE(tqbsReadEnum<std::int32_t>(&filer, kind), Zcad::eOk) << "past the end";
    EXPECT_EQ(kind, FilingTestKind::kFirst) << "unchanged";
}

// A list written with `count` as its count and `items` doubles after it.
void writeFilingTestList(ZcDbDwgFiler& filer, std::int32_t count, int items) {
    filer.writeInt32(count);
    for (int i = 0; i < items; ++i) filer.writeDouble(i + 0.5);
    filer.rewind();
}

TEST(Filing, ListsReadItemByItemAndStopAtTheFirstFailure) {
    struct Case {
        std::int32_t count;
        int items;
        std::size_t read;
        bool ok;
    };
    const Case cases[] = {
        {3, 3, 3, true},         // the whole list
        {0, 0, 0, true},         // an empty one
        {-5, 0, 0, true},        // a negative count reads nothing
        {5, 2, 2, false},        // a count past the record stops at its end
        {INT_MAX, 2, 2, false},  // a hostile count costs two items, not gigabytes
    };
    for (const Case& c : cases) {
        ZcDbDwgFiler filer;
        writeFilingTestList(filer, c.count, c.items);
        std::vector<double> values;
        // The helper reads the count itself and calls the lambda once per item. The value is
        // stored only after a good read, so the vector's size is the number of items really read.
        const Zcad::ErrorStatus es = tqbsReadList(&filer, [&] {
            double value = 0;
            const Zcad::ErrorStatus itemStatus = filer.readDouble(&value);
            if (itemStatus == Zcad::eOk) values.push_back(value);
            return itemStatus;
        });
        EXPECT_EQ(es == Zcad::eOk, c.ok) << c.count;
        EXPECT_EQ(values.size(), c.read) << c.count;
    }
}

TEST(Filing, AnItemThatFailsEndsTheListWithItsStatus) {
    ZcDbDwgFiler filer;
    writeFilingTestList(filer, 4, 4);
    int calls = 0;
    // All four doubles are readable; the failure is the lambda's own status on its second call.
    // That status must come back unchanged, and items three and four are never asked for.
    EXPECT_EQ(tqbsReadList(&filer,
                           [&] {
                               ++calls;
                               double value = 0;
                               filer.readDouble(&value);
                               return calls == 2 ? Zcad::eInvalidInput : Zcad::eOk;
                           }),
              Zcad::eInvalidInput);
    EXPECT_EQ(calls, 2);
}

TEST(Filing, IdListsRoundTripAndATruncatedOneKeepsWhatWasRead) {
    ZcDbDatabase db;
    ZcDbObjectIdArray ids;
    ids.append(db.layerZero());
    ids.append(db.continuousLinetype());
    // A null id takes its place in the list like the others and must come back as the third entry.
    ids.append(ZcDbObjectId());
    ZcDbDwgFiler filer;
    EXPECT_EQ(tqbsWriteIdList(&filer, ids), Zcad::eOk);
    filer.rewind();
    ZcDbObjectIdArray back;
    // The array starts with one unrelated id. A length of 3 after reading, not 4, shows that the
    // list replaces the old content.
    back.append(db.modelSpaceId());
    EXPECT_EQ(tqbsReadIdList(&filer, back), Zcad::eOk);
    EXPECT_TRUE(filer.atEnd());
    ASSERT_EQ(back.length(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], ids[i]) << i;

    // Two ids of a list that claims four.
    ZcDbDwgFiler truncated;
    truncated.writeInt32(4);
    truncated.writeSoftPointerId(ZcDbSoftPointerId(db.layerZero()));
    truncated.writeSoftPointerId(ZcDbSoftPointerId(db.continuousLinetype()));
    truncated.rewind();
    EXPECT_NE(tqbsReadIdList(&truncated, back), Zcad::eOk);
    // The array held three ids from the first read, so a length of 2 means it was emptied first
    // and then filled up to the failure.
    ASSERT_EQ(back.length(), 2);
    EXPECT_EQ(back[1], db.continuousLinetype());
}

}  // namespace

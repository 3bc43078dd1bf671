#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "internal/tqntrecordpool.h"
#include "tqnetworkobjects/tqdbchamber.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbvertex.h"

namespace {

bool aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

TEST(TqNtRecordPool, RecordsAreDistinctAlignedAndReusedAcrossBlocks) {
    // Sizes below, at and above the rounding unit, and one that is no unit.
    for (std::size_t size : {std::size_t(1), sizeof(void*), std::size_t(24), std::size_t(100)}) {
        SCOPED_TRACE(size);
        TqNtRecordPool pool(size);
        EXPECT_GE(pool.recordSize(), size);
        EXPECT_EQ(pool.recordSize() % alignof(std::max_align_t), 0u);
        // Enough records to run through several growing blocks; each is
        // filled whole, so that overlapping records would show.
        std::vector<unsigned char*> records;
        for (int i = 0; i < 3000; ++i) {
            auto* record = static_cast<unsigned char*>(pool.take());
            ASSERT_TRUE(aligned(record));
            std::memset(record, i & 0xff, size);
            records.push_back(record);
        }
        EXPECT_EQ(std::set<unsigned char*>(records.begin(), records.end()).size(), records.size());
        for (int i = 0; i < 3000; ++i)
            for (std::size_t b = 0; b < size; ++b)
                ASSERT_EQ(records[std::size_t(i)][b], i & 0xff) << "record " << i;
        // Given back, the last record is the next one taken.
        pool.give(records[10]);
        EXPECT_EQ(pool.take(), records[10]);
        pool.give(nullptr);  // nothing to give: no effect
        EXPECT_NE(pool.take(), records[10]);
    }
}

// As its library is unloaded the pool hands its blocks back, but only when
// no record is out: one still held keeps its room, and the pool serves on.
TEST(TqNtRecordPool, ReleasingKeepsTheRoomOfARecordStillOut) {
    TqNtRecordPool pool(40);
    std::vector<void*> records;
    for (int i = 0; i < 5000; ++i) records.push_back(pool.take());
    std::memset(records.back(), 0x5a, 40);
    for (std::size_t i = 0; i + 1 < records.size(); ++i) pool.give(records[i]);
    pool.releaseIfUnused();
    // The free records stay free: the next taken is the last one given back.
    EXPECT_EQ(pool.take(), records[records.size() - 2]);
    EXPECT_EQ(static_cast<unsigned char*>(records.back())[39], 0x5a);
    EXPECT_GT(pool.blockCount(), 0u);
    pool.give(records[records.size() - 2]);
    pool.give(records.back());
    pool.releaseIfUnused();
    EXPECT_EQ(pool.blockCount(), 0u);
    void* again = pool.take();
    ASSERT_TRUE(aligned(again));
    std::memset(again, 0x33, 40);
    EXPECT_EQ(pool.blockCount(), 1u);
    pool.give(again);
}

TEST(TqNtRecordPool, SharedPoolsBySizeAndTheHeapBeyond) {
    EXPECT_EQ(TqNtRecordPool::shared(0), nullptr);
    EXPECT_EQ(TqNtRecordPool::shared(1025), nullptr);
    ASSERT_NE(TqNtRecordPool::shared(1), nullptr);
    // Sizes that round alike share a pool; each pool's records hold the size.
    EXPECT_EQ(TqNtRecordPool::shared(1), TqNtRecordPool::shared(alignof(std::max_align_t)));
    EXPECT_NE(TqNtRecordPool::shared(1), TqNtRecordPool::shared(alignof(std::max_align_t) + 1));
    for (std::size_t size : {std::size_t(1), std::size_t(333), std::size_t(1024)})
        EXPECT_GE(TqNtRecordPool::shared(size)->recordSize(), size);
    // Room beyond the pooled sizes comes from the heap and goes back to it.
    void* large = TqNtRecordPool::takeRoom(4096);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0x5a, 4096);
    TqNtRecordPool::giveBack(large, 4096);
}

TEST(TqNtRecordPool, NodesOfEveryKindLiveAndDieThroughThePools) {
    // A network of plain nodes and chambers (a larger kind), nodes removed
    // and added again: every node keeps its own data.
    TqDbNet net;
    for (int i = 0; i < 200; ++i)
        ASSERT_NE(net.addVertexAt(i, ZcGePoint2d(i, 0),
                                  i % 3 ? TqDbVertex::kVertex : TqDbVertex::kChamber, i),
                  nullptr);
    for (int i = 150; i >= 50; i -= 2) ASSERT_EQ(net.removeVertexAt(i), 1);
    for (int i = 0; i < 60; ++i)
        ASSERT_NE(net.addVertexAt(net.numVerts(), ZcGePoint2d(1000 + i, 0), TqDbVertex::kChamber,
                                  1000 + i),
                  nullptr);
    std::set<int> ids;
    for (int i = 0; i < net.numVerts(); ++i) {
        ASSERT_NE(net.vertex(i), nullptr);
        ids.insert(net.vertex(i)->id());
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(net.numVerts()));
    // A node made on its own is given back whole through its kind's size.
    std::unique_ptr<TqDbVertex> chamber(new TqDbChamber(&net));
    EXPECT_NE(dynamic_cast<TqDbChamber*>(chamber.get()), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "internal/tqobrecordpool.h"
#include "tqobjects/tqdbpoint.h"
#include "tqobjectstesting.h"

namespace {

bool aligned(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t) == 0;
}

TEST(TqObRecordPool, RecordsAreDistinctAlignedReusedAndStartOverWhenAllAreBack) {
    for (std::size_t size : {std::size_t(1), std::size_t(24), std::size_t(560)}) {
        TqObRecordPool pool(size);
        EXPECT_GE(pool.recordSize(), size);
        EXPECT_EQ(pool.recordSize() % alignof(std::max_align_t), 0u);
        // Enough records for several mapped blocks past the first.
        const std::size_t n = 3 * (std::size_t(2) << 20) / pool.recordSize() + 100;
        std::vector<unsigned char*> taken;
        std::set<unsigned char*> distinct;
        for (std::size_t i = 0; i < n; ++i) {
            auto* r = static_cast<unsigned char*>(pool.take());
            ASSERT_TRUE(aligned(r)) << size;
            // Each record is whole room of its own: filled, it spoils no other.
            std::memset(r, int(i % 251), pool.recordSize());
            taken.push_back(r);
            distinct.insert(r);
        }
        EXPECT_EQ(distinct.size(), n);
        EXPECT_EQ(pool.taken(), n);
        for (std::size_t i = 0; i < n; i += 997)
            for (std::size_t k = 0; k < pool.recordSize(); ++k)
                ASSERT_EQ(taken[i][k], i % 251) << size << " " << i;
        const std::size_t blocks = pool.blockCount();
        EXPECT_GE(blocks, 4u);
        // A record given back is the next one taken.
        pool.give(taken[7]);
        EXPECT_EQ(pool.take(), taken[7]);
        // All back: carving starts over in the blocks held, from the first.
        for (unsigned char* r : taken) pool.give(r);
        EXPECT_EQ(pool.taken(), 0u);
        EXPECT_EQ(pool.take(), taken[0]);
        std::vector<void*> again = {taken[0]};
        for (std::size_t i = 1; i < n; ++i) again.push_back(pool.take());
        EXPECT_EQ(std::set<void*>(again.begin(), again.end()).size(), n);
        EXPECT_EQ(pool.blockCount(), blocks) << "no block was added for the same records";
        for (void* r : again) pool.give(r);
    }
}

// As its library is unloaded the pool hands its blocks back, but only when
// no record is out: one still held keeps its room.
TEST(TqObRecordPool, ReleasingHandsTheBlocksBackOnlyWhenNoRecordIsOut) {
    TqObRecordPool pool(48);
    std::vector<void*> taken;
    for (int i = 0; i < 100000; ++i) taken.push_back(pool.take());
    const std::size_t blocks = pool.blockCount();
    ASSERT_GE(blocks, 2u);
    std::memset(taken.back(), 0x5a, 48);
    for (std::size_t i = 0; i + 1 < taken.size(); ++i) pool.give(taken[i]);
    pool.releaseIfUnused();
    EXPECT_EQ(pool.blockCount(), blocks);
    EXPECT_EQ(static_cast<unsigned char*>(taken.back())[47], 0x5a);
    pool.give(taken.back());
    pool.releaseIfUnused();
    EXPECT_EQ(pool.blockCount(), 0u);
    EXPECT_EQ(pool.taken(), 0u);
    // And it serves again from a block of its own.
    void* again = pool.take();
    EXPECT_TRUE(aligned(again));
    EXPECT_EQ(pool.blockCount(), 1u);
    pool.give(again);
}

// A class derived from the point, with a size of its own, comes from the heap.
class BiggerSurveyPoint : public TqDbPoint {
public:
    double extra[4] = {1, 2, 3, 4};
};

using SurveyPointRecords = tqobjectstest::LoadedObjects;

TEST_F(SurveyPointRecords, PointsAndDerivedOnesAreMadeAndDeleted) {
    std::vector<TqDbPoint*> points;
    for (int i = 0; i < 1000; ++i) {
        TqDbPoint* p = i % 3 ? new TqDbPoint() : new BiggerSurveyPoint();
        p->SetDescNumber(i);
        points.push_back(p);
    }
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(points[std::size_t(i)]->GetDescNumber(), i);
    for (TqDbPoint* p : points) delete p;
    std::unique_ptr<ZcRxObject> copy;
    {
        TqDbPoint original;
        original.SetDescText(L"репер");
        copy.reset(original.clone());
    }
    auto* cloned = TqDbPoint::cast(copy.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetDescText(), CString(L"репер"));
}

}  // namespace

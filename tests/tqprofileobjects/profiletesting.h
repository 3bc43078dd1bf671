#pragma once
// What the profile tests share: the module's classes registered as the
// module will register them (the alignment and style modules loaded first),
// profiles built from points, and filing helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "tqprofileobjects/tqdbprofile.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ge.h"

namespace proftest {

// Loads the modules below and registers the profile module's classes once.
void registerProfileClasses();

struct ProfileTest : ::testing::Test {
    void SetUp() override;
};

// The module loaded as the host loads it, with a new drawing current and
// working (its style tree built by the module).
struct LoadedDrawingTest : ::testing::Test {
    void SetUp() override;
    void TearDown() override;
    ZcDbDatabase* db() const;
    // A new object entered as "Стандартный" in the node of the style kind.
    ZcDbObjectId addStandard(int kind, ZcDbObject* style);

    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
};

// A profile of its own PVIs at the points, in order, without curves.
std::unique_ptr<TqDbProfile> profileOf(std::initializer_list<ZcGePoint2d> points);

// An id of that raw value, for fields that only store ids.
inline ZcDbObjectId idOf(std::int64_t raw) {
    ZcDbObjectId id;
    id.setFromOldId(raw);
    return id;
}

// The host's equal-point tolerance.
double tolerance();

// What the filer holds after `record` wrote itself.
template <class Record>
std::vector<std::uint8_t> filedBytes(const Record& record) {
    ZcDbDwgFiler filer;
    record.dwgOutFields(&filer);
    return filer.bytes();
}

// The style base's part of a style record, then the class's version word
// and what `rest` writes.
template <class Rest>
std::vector<std::uint8_t> styleRecord(const TqDbObjectStyle& style, std::uint32_t version,
                                      Rest&& rest) {
    ZcDbDwgFiler filer;
    EXPECT_EQ(style.TqDbObjectStyle::dwgOutFields(&filer), Zcad::eOk);
    filer.writeUInt32(version);
    rest(filer);
    return filer.bytes();
}

template <class Record>
Zcad::ErrorStatus readBack(Record& record, const std::vector<std::uint8_t>& bytes) {
    ZcDbDwgFiler filer;
    filer.setBytes(bytes);
    return record.dwgInFields(&filer);
}

}  // namespace proftest

#pragma once
// What the profile tests share: the module's classes registered as the
// module will register them (the alignment and style modules loaded first),
// profiles built from points, and filing helpers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "support/drawingtesting.h"
#include "support/recordtesting.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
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

// A band style's project-graphics form across the host's reads: every
// read turns it off, whatever the filer (file, undo, copies, paging,
// clones), while the rest of the style comes back as filed; so an undo of
// another change brings that change back and turns the form off.
template <class Style>
void expectProjectFormAcrossReads(ZcDbDatabase& db) {
    Style shown;
    shown.setUseProjectGraphic(true);
    shown.setHeight(shown.height() + 1.5);
    ZcDbDwgFiler out;
    ASSERT_EQ(shown.dwgOutFields(&out), Zcad::eOk);
    for (const ZcDb::FilerType type :
         {ZcDb::kFileFiler, ZcDb::kCopyFiler, ZcDb::kUndoFiler, ZcDb::kPageFiler,
          ZcDb::kDeepCloneFiler, ZcDb::kWblockCloneFiler}) {
        Style back;
        back.setUseProjectGraphic(true);
        ZcDbDwgFiler in(type, &db);
        in.setBytes(out.bytes());
        ASSERT_EQ(back.dwgInFields(&in), Zcad::eOk) << type;
        EXPECT_FALSE(back.useProjectGraphic()) << type;
        EXPECT_EQ(back.height(), shown.height()) << type;
    }
    const ZcDbObjectId id = tqtest::addObject(&db, new Style());
    const auto edit = [&](const wchar_t* group, const std::function<void(Style&)>& change) {
        db.startUndoGroup(group);
        {
            ZcDbObjectPointer<Style> style(id, ZcDb::kForWrite);
            ASSERT_EQ(style.openStatus(), Zcad::eOk);
            change(*style.object());
        }
        db.endUndoGroup();
    };
    const auto read = [&](const std::function<void(const Style&)>& check) {
        ZcDbObjectPointer<Style> style(id, ZcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Zcad::eOk);
        check(*style.object());
    };
    double height = 0.0;
    read([&](const Style& s) { height = s.height(); });
    edit(L"FORM", [](Style& s) { s.setUseProjectGraphic(true); });
    edit(L"HEIGHT", [&](Style& s) { s.setHeight(height + 2.5); });
    read([](const Style& s) { ASSERT_TRUE(s.useProjectGraphic()); });
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    read([&](const Style& s) {
        EXPECT_EQ(s.height(), height);
        EXPECT_FALSE(s.useProjectGraphic()) << "the undo's read left the form on";
    });
}

}  // namespace proftest

#include <gtest/gtest.h>

#include "zrx/db.h"

namespace {

std::wstring addAnonymous(ZcDbDatabase& db, const wchar_t* name = L"*U") {
    ZcDbObjectPointer<ZcDbBlockTable> table(db.blockTableId(), ZcDb::kForWrite);
    auto* block = new ZcDbBlockTableRecord();
    block->setName(name);
    ZcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Zcad::eOk);
    const std::wstring made = block->name();
    block->close();
    return made;
}

TEST(AnonymousNames, TheLeastFreeNumberIsTaken) {
    ZcDbDatabase db;
    EXPECT_EQ(addAnonymous(db), L"*U0");
    EXPECT_EQ(addAnonymous(db), L"*U1");
    // A name read in from elsewhere takes its number; an erased block keeps its own.
    EXPECT_EQ(addAnonymous(db, L"*U3"), L"*U3");
    {
        ZcDbObjectPointer<ZcDbBlockTable> table(db.blockTableId(), ZcDb::kForRead);
        ZcDbObjectId one;
        ASSERT_EQ(table->getAt(L"*U1", one), Zcad::eOk);
        table.close();
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(one, ZcDb::kForWrite);
        ASSERT_EQ(block->erase(), Zcad::eOk);
    }
    EXPECT_EQ(addAnonymous(db), L"*U2");
    EXPECT_EQ(addAnonymous(db, L"*u"), L"*U4");
    // Dimension blocks count apart.
    EXPECT_EQ(addAnonymous(db, L"*D"), L"*D0");
    // Another drawing starts again.
    ZcDbDatabase other;
    EXPECT_EQ(addAnonymous(other), L"*U0");
}

}  // namespace

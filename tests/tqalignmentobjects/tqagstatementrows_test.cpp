/*
 * Checks that a table of statement rows owns what is appended to it: rows are destroyed when the
 * table is cleared or goes out of scope, and the table can be filled again after clearing. The row
 * type counts its living instances, and the tests compare that count with the table's own.
 */
#include "tqalignmentobjects/tqagstatementrows.h"

#include <gtest/gtest.h>

#include <memory>

#include "wincore/cstring.h"

namespace {

// A row record with texts, counting the rows alive.
struct CountedRow {
    // Shared by the tests in this file, so each one has to leave it at zero for the next. A copy
    // made by the implicit copy constructor would not be counted; the rows are handed over as
    // `unique_ptr` and are not copied.
    static int alive;
    CString name{L"Строка ведомости с текстом длиннее короткой строки"};
    CString value;
    CountedRow() { ++alive; }
    ~CountedRow() { --alive; }
};
int CountedRow::alive = 0;

TEST(StatementRows, RowsHeldWhenTheTableGoesAreDestroyedAndANewTableStartsEmpty) {
    {
        TqAgStatementRows<CountedRow> rows;
        EXPECT_TRUE(rows.isEmpty());
        for (int i = 0; i < 20; ++i) rows.append(std::make_unique<CountedRow>());
        // A null row is dropped and not stored: the count stays 20, and the valid indexes stay 0
        // to 19. Indexes outside that range, such as 20 and -1, answer null.
        rows.append(nullptr);
        EXPECT_EQ(rows.count(), 20);
        EXPECT_EQ(CountedRow::alive, 20);
        EXPECT_NE(rows.at(19), nullptr);
        EXPECT_EQ(rows.at(20), nullptr);
        EXPECT_EQ(rows.at(-1), nullptr);
    }
    // Checked after the block has closed, when the table's destructor has run with its 20 rows
    // still held.
    EXPECT_EQ(CountedRow::alive, 0);
    TqAgStatementRows<CountedRow> again;
    EXPECT_EQ(again.count(), 0);
}

TEST(StatementRows, ClearingDestroysTheRowsAndTheTableFillsAgain) {
    TqAgStatementRows<CountedRow> rows;
    for (int i = 0; i < 9; ++i) rows.append(std::make_unique<CountedRow>());
    rows.clear();
    EXPECT_EQ(CountedRow::alive, 0);
    EXPECT_TRUE(rows.isEmpty());
    rows.append(std::make_unique<CountedRow>());
    // Writes through the pointer that `at` returns and reads it back by a second call, which shows
    // that `at` gives the stored row and not a copy.
    rows.at(0)->value = L"7,5";
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.at(0)->value, CString(L"7,5"));
}

}  // namespace

#pragma once
// A database object's record as the drawing file keeps it, and the round
// trip every record must survive: what a reader takes, its writer writes
// back so that a fresh object reads it again and writes the same bytes.
// Also the damaged forms of a record the tests and the record fuzzer feed
// the readers (cut short, flipped bits, huge counts, newer versions,
// numbers that are not finite or huge, ids of the object itself, very long
// texts, texts with nulls inside).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zrx/db.h"

// Filed bytes compared: a failure says which item differs, rather than
// printing both records byte by byte.
#define EXPECT_SAME_RECORD(before, after) EXPECT_PRED_FORMAT2(::tqtest::sameRecord, before, after)
#define ASSERT_SAME_RECORD(before, after) ASSERT_PRED_FORMAT2(::tqtest::sameRecord, before, after)

namespace tqtest {

using Record = std::vector<std::uint8_t>;

// A new object of the class through its pseudo-constructor; null for a
// class that makes none or whose objects are no database objects.
std::unique_ptr<ZcDbObject> newObjectOf(const ZcRxClass* cls);

// The object's record: dwgOutFields through a file filer. `status` gets the
// writer's answer when asked.
Record recordOf(const ZcDbObject& object, Zcad::ErrorStatus* status = nullptr);
// The record of the object of the id, opened for read; empty, failing the
// test, when it does not open or its writer refuses.
Record recordOf(const ZcDbObjectId& id);

// Reads the record into the object as the drawing reader does: eOk only
// when the reader answered eOk, left its filer without error and took every
// byte; else the reader's answer, or eFilerError.
Zcad::ErrorStatus readRecord(ZcDbObject& object, const Record& record);

// Reads the record into a fresh object of the class, writes it, reads that
// into another fresh object and writes again. Empty when the reader refused
// the record, or when everything held; else what went wrong, said for a
// person ("the written record does not read back (status 5)", "written
// again it differs from byte 40 on").
std::string roundTripFault(const ZcRxClass* cls, const Record& record);

// Where two records part, for a person: the first item that differs, of
// how many, where it starts, and its kind and value in each ("item 57 of
// 120, at byte 412: double 1.25 then double 1.2500000000000002"; "item 3
// of 3 then 4, at byte 21: nothing then int32 7"); empty when they are the
// same.
std::string recordDifference(const Record& before, const Record& after);
// For EXPECT_SAME_RECORD: a failure that names both expressions and says
// where the records part.
::testing::AssertionResult sameRecord(const char* beforeText, const char* afterText,
                                      const Record& before, const Record& after);

// One item of a record stream: its tag byte at `at`, then `width` bytes of
// payload (a text's or a block's length word included).
struct RecordItem {
    ZcDbDwgFiler::Tag tag;
    std::size_t at;
    std::size_t width;
};
// The items of a record, in order; stops at the first byte that starts no
// item the filer knows.
std::vector<RecordItem> recordItems(const Record& record);

// A record damaged where its writer put a sound number. Puts `to` in place
// of the first `most` numbers equal to `from` in the record's double, 2d
// point and 3d point items; the count replaced.
int replaceDoubles(Record& record, double from, double to,
                   std::size_t most = std::numeric_limits<std::size_t>::max());
// The same for runs of consecutive items of the tag (a double, point or
// vector tag) whose numbers, one item after the other, are `from`: each run
// found gets `to` (as many numbers), up to `most` runs; the count of runs.
// {3, 4} of kDouble is a double item 3 followed by a double item 4.
int replaceItems(Record& record, ZcDbDwgFiler::Tag tag, const std::vector<double>& from,
                 const std::vector<double>& to,
                 std::size_t most = std::numeric_limits<std::size_t>::max());

struct DamagedRecord {
    std::string what;  // "int32 item 7 set to 2147483647"
    Record bytes;
};
// The damaged forms of a record: every kind at most `perKind` times, its
// items taken evenly over the record. `self` is the raw id written where an
// id was (0 leaves ids alone).
std::vector<DamagedRecord> damagedRecords(const Record& record, std::size_t perKind,
                                          std::uint64_t self = 0);

}  // namespace tqtest

// What the undo history keeps: an object's older pre-images as their
// differences from its newer ones, steps of several groups, a bound on what
// it holds past which the oldest steps go, and cancels that take back their
// own open alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "wincore/codepage.h"
#include "zrx/db.h"
#include "zrx/db/zdbdatabaseimpl.h"
#include "zrx/db/zdbundodelta.h"
#include "zrx/db/zdbundohistory.h"

namespace {

std::vector<std::uint8_t> randomBytes(std::mt19937& rng, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(rng());
    return bytes;
}

TEST(UndoDifference, GivesBackTheOlderBytesFromTheNewerOnesAlone) {
    std::mt19937 rng(7);
    const std::vector<std::uint8_t> base = randomBytes(rng, 100000);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> older, newer;
        bool smaller;  // the difference is much smaller than the older bytes
    };
    std::vector<Case> cases;
    {
        std::vector<std::uint8_t> appended = base;
        const std::vector<std::uint8_t> more = randomBytes(rng, 300);
        appended.insert(appended.end(), more.begin(), more.end());
        cases.push_back({"the newer has more at its end", base, appended, true});
        cases.push_back({"the newer has less at its end", appended, base, true});
    }
    {
        std::vector<std::uint8_t> changed = base;
        for (int i = 0; i < 20; ++i) changed[rng() % changed.size()] ^= 0x5A;
        cases.push_back({"bytes changed here and there", base, changed, true});
    }
    {
        // Two lists that both grow, as a site's member list and its model do.
        std::vector<std::uint8_t> grown(base.begin(), base.begin() + 50000);
        const std::vector<std::uint8_t> a = randomBytes(rng, 40), b = randomBytes(rng, 300);
        grown.insert(grown.end(), a.begin(), a.end());
        grown.insert(grown.end(), base.begin() + 50000, base.end());
        grown.insert(grown.end(), b.begin(), b.end());
        cases.push_back({"two places grown", base, grown, true});
    }
    cases.push_back({"nothing alike", base, randomBytes(rng, 100000), false});
    cases.push_back({"a newer state of nothing", base, {}, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> delta =
            zdbundo::difference(c.older.data(), c.older.size(), c.newer.data(), c.newer.size());
        if (c.smaller) {
            ASSERT_FALSE(delta.empty());
            EXPECT_LT(delta.size(), c.older.size() / 20);
        }
        if (delta.empty()) continue;  // kept as it is
        EXPECT_LT(delta.size(), c.older.size());
        std::vector<std::uint8_t> back;
        ASSERT_TRUE(zdbundo::restore(delta.data(), delta.size(), c.newer.data(), c.newer.size(),
                                     c.older.size(), back));
        EXPECT_EQ(back, c.older);
        // Taken from other bytes, or damaged, it gives back nothing.
        std::vector<std::uint8_t> other = c.newer;
        if (!other.empty()) {
            other[other.size() / 2] ^= 1;
            EXPECT_FALSE(zdbundo::restore(delta.data(), delta.size(), other.data(), other.size(),
                                          c.older.size(), back));
        }
        std::vector<std::uint8_t> damaged = delta;
        damaged[damaged.size() / 2] ^= 0x40;
        EXPECT_FALSE(zdbundo::restore(damaged.data(), damaged.size(), c.newer.data(),
                                      c.newer.size(), c.older.size(), back));
    }
}

struct UndoHistory : ::testing::Test {
    ZcDbDatabase db;
    void SetUp() override { db.clearUndoHistory(); }
    template <class T>
    ZcDbObjectId add() {
        ZcDbObjectId id;
        auto* made = new T();
        EXPECT_EQ(db.addZcDbObject(id, made), Zcad::eOk);
        made->close();
        return id;
    }
    static std::wstring textOf(ZcDbObjectId id) {
        ZcDbObjectPointer<TqTestRecord> rec(id, ZcDb::kForRead);
        return rec->text();
    }
    static void setText(ZcDbObjectId id, const std::wstring& text) {
        ZcDbObjectPointer<TqTestRecord> rec(id, ZcDb::kForWrite);
        rec->setText(text);
    }
};

// A large object that every command changes a little: the history holds it
// whole once and each older state as what differs, yet every undo gives back
// the state before its command exactly.
TEST_F(UndoHistory, ALargeObjectChangedByEveryCommandCostsWhatChanged) {
    const ZcDbObjectId id = add<TqTestRecord>();
    std::mt19937 rng(11);
    std::wstring text;
    for (int i = 0; i < 20000; ++i) text += static_cast<wchar_t>(L'а' + rng() % 32);
    setText(id, text);
    db.clearUndoHistory();
    constexpr int kCommands = 200;
    std::vector<std::wstring> before;
    for (int c = 0; c < kCommands; ++c) {
        before.push_back(text);
        // An edit somewhere and a word more at the end, as a list grows.
        text[rng() % text.size()] = L'ё';
        text += L" слово" + std::to_wstring(c);
        db.startUndoGroup(L"EDIT");
        setText(id, text);
        db.endUndoGroup();
    }
    // Each whole state is 80 kB of UTF-16 and more; the history holds about one.
    const std::size_t whole = text.size() * sizeof(char16_t);
    EXPECT_LT(db.undoHistorySize(), 2 * whole + kCommands * 1024) << "whole: " << whole;
    EXPECT_EQ(db.undoStepsDropped(), 0u);
    for (int c = kCommands - 1; c >= 0; --c) {
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
        ASSERT_EQ(textOf(id), before[c]) << "after undoing command " << c;
    }
    EXPECT_EQ(db.undoLastGroup(), Zcad::eNotApplicable);
}

// Past its bound the history drops its oldest steps, whole, and says how
// many; the steps it keeps undo exactly.
TEST_F(UndoHistory, PastItsBoundTheOldestStepsGo) {
    const ZcDbObjectId id = add<TqTestRecord>();
    db.clearUndoHistory();
    db.setUndoHistoryLimit(std::size_t(1) << 20);
    std::mt19937 rng(3);
    // States that share nothing: no difference makes them smaller.
    auto randomText = [&rng] {
        std::wstring text;
        for (int i = 0; i < 20000; ++i) text += static_cast<wchar_t>(0x4E00 + rng() % 20000);
        return text;
    };
    constexpr int kSteps = 60;
    std::vector<std::wstring> before;
    for (int s = 0; s < kSteps; ++s) {
        before.push_back(textOf(id));
        // Every other step is two commands made one.
        if (s % 2) db.beginUndoStep();
        for (int g = 0; g < 1 + s % 2; ++g) {
            db.startUndoGroup(L"EDIT");
            setText(id, randomText());
            db.endUndoGroup();
        }
        if (s % 2) EXPECT_TRUE(db.endUndoStep());
    }
    const std::size_t dropped = db.undoStepsDropped();
    ASSERT_GT(dropped, 0u);
    EXPECT_EQ(db.numUndoGroups() + dropped, std::size_t(kSteps));
    EXPECT_LE(db.undoHistorySize(), db.undoHistoryLimit());
    for (int s = kSteps - 1; s >= int(dropped); --s) {
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
        ASSERT_EQ(textOf(id), before[s]) << "step " << s;
    }
    EXPECT_EQ(db.undoLastGroup(), Zcad::eNotApplicable);
    EXPECT_EQ(db.numUndoGroups(), 0u);
}

// The groups between beginUndoStep and endUndoStep are one step; a group may
// join the step before it, or, with none before it, leave the history; the
// last group alone can be taken back out of its step.
TEST_F(UndoHistory, GroupsMakeSteps) {
    const ZcDbObjectId id = add<TqTestRecord>();
    db.clearUndoHistory();
    auto write = [&](int value) {
        db.startUndoGroup(L"EDIT");
        {
            ZcDbObjectPointer<TqTestRecord> rec(id, ZcDb::kForWrite);
            rec->setValue(value);
        }
        db.endUndoGroup();
    };
    auto value = [&] {
        ZcDbObjectPointer<TqTestRecord> rec(id, ZcDb::kForRead);
        return rec->value();
    };
    EXPECT_FALSE(db.endUndoStep()) << "no step was begun";
    write(1);
    db.joinLastUndoGroupToStep();  // nothing before it: it leaves the history
    EXPECT_EQ(db.numUndoGroups(), 0u);
    EXPECT_EQ(value(), 1);
    write(2);
    write(3);
    db.joinLastUndoGroupToStep();
    EXPECT_EQ(db.numUndoGroups(), 1u);
    EXPECT_EQ(db.undoGroupCount(), 2u);
    db.beginUndoStep();
    EXPECT_TRUE(db.undoStepOpen());
    for (int v = 4; v <= 6; ++v) write(v);
    EXPECT_EQ(db.numUndoGroups(), 2u);
    ASSERT_EQ(db.rollBackLastUndoGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 5);
    EXPECT_TRUE(db.endUndoStep());
    EXPECT_FALSE(db.undoStepOpen());
    write(7);
    EXPECT_EQ(db.numUndoGroups(), 3u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 5);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 3) << "the step of 4 and 5";
    EXPECT_EQ(db.numUndoGroups(), 1u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 1) << "the step of 2 and 3";
    EXPECT_EQ(db.numUndoGroups(), 0u);
}

// Opens of two records and a list that grows by partial records, each open
// closed or cancelled at random, in groups: a cancel puts back exactly what
// its object was as the open began, keeping what the earlier opens of the
// group closed, and each group then undoes to the state before it.
TEST_F(UndoHistory, RandomCancelsTakeBackTheirOwnOpenAlone) {
    const std::vector<ZcDbObjectId> records = {add<TqTestRecord>(), add<TqTestRecord>()};
    const ZcDbObjectId listId = add<TqTestList>();
    db.clearUndoHistory();
    struct State {
        std::vector<int> values;
        std::vector<std::int32_t> items;
        int listValue = 0;
        bool operator==(const State&) const = default;
    };
    State model{{0, 0}, {}, 0};
    auto actual = [&] {
        State s;
        for (const ZcDbObjectId& id : records) {
            ZcDbObjectPointer<TqTestRecord> rec(id, ZcDb::kForRead);
            s.values.push_back(rec->value());
        }
        ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForRead);
        s.items = list->items();
        s.listValue = list->value();
        return s;
    };
    std::mt19937 rng(2024);
    std::vector<State> before;
    int cancels = 0, cancelsAfterAClose = 0;
    for (int g = 0; g < 150; ++g) {
        before.push_back(model);
        db.startUndoGroup(L"EDIT");
        std::map<int, bool> closedInGroup;
        const int opens = 1 + int(rng() % 4);
        for (int o = 0; o < opens; ++o) {
            const int which = int(rng() % 3);  // 2: the list
            const bool cancel = rng() % 3 == 0;
            State open = model;
            if (which < 2) {
                ZcDbObjectPointer<TqTestRecord> rec(records[which], ZcDb::kForWrite);
                for (int w = 0, n = 1 + int(rng() % 3); w < n; ++w) {
                    const int v = int(rng() % 1000);
                    rec->setValue(v);
                    open.values[which] = v;
                }
                if (cancel) ASSERT_EQ(rec->cancel(), Zcad::eOk);
            } else {
                ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForWrite);
                // Appends and a value written in any order: partial records
                // before, after or without a pre-image.
                for (int w = 0, n = 1 + int(rng() % 4); w < n; ++w) {
                    if (rng() % 3 == 0) {
                        const int v = int(rng() % 1000);
                        list->setValue(v);
                        open.listValue = v;
                    } else {
                        const auto item = std::int32_t(rng() % 1000);
                        list->append(item);
                        open.items.push_back(item);
                    }
                }
                if (cancel) ASSERT_EQ(list->cancel(), Zcad::eOk);
            }
            if (cancel) {
                ++cancels;
                if (closedInGroup[which]) ++cancelsAfterAClose;
            } else {
                model = open;
                closedInGroup[which] = true;
            }
            ASSERT_EQ(actual(), model) << "group " << g << ", open " << o;
        }
        db.endUndoGroup();
        db.dropEmptyUndoGroup();
        if (db.numUndoGroups() < before.size()) before.pop_back();  // all of it cancelled
    }
    EXPECT_GT(cancelsAfterAClose, 10) << "cancels: " << cancels;
    while (!before.empty()) {
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
        ASSERT_EQ(actual(), before.back()) << before.size() << " groups left";
        before.pop_back();
    }
    EXPECT_EQ(db.numUndoGroups(), 0u);
}

// Two objects open at once in a group: a list written earlier in the group
// is opened again (its state kept for the cancel), another object's open
// that took the group's last record is cancelled, the list appends and is
// cancelled too. The list is put back as its open found it, however the
// records moved meanwhile, and the group undoes to the state before it.
TEST_F(UndoHistory, ACancelAfterAnotherOpensCancelPutsBackItsOwnOpenAlone) {
    const ZcDbObjectId listId = add<TqTestList>(), other = add<TqTestRecord>();
    {
        ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForWrite);
        list->append(7);
    }
    db.clearUndoHistory();
    auto items = [&] {
        ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForRead);
        return list->items();
    };
    db.startUndoGroup(L"EDIT");
    {
        ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForWrite);
        list->setValue(1);  // the group's image of the list
    }
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, other, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(5);  // its image is the group's last record
    TqTestList* list = nullptr;
    ASSERT_EQ(zcdbOpenObject(list, listId, ZcDb::kForWrite), Zcad::eOk);
    list->setValue(2);  // kept for the cancel
    ASSERT_EQ(rec->cancel(), Zcad::eOk);
    list->append(7);  // the same item again: taken back, it would leave none
    ASSERT_EQ(list->cancel(), Zcad::eOk);
    EXPECT_EQ(items(), std::vector<std::int32_t>{7});
    {
        ZcDbObjectPointer<TqTestList> read(listId, ZcDb::kForRead);
        EXPECT_EQ(read->value(), 1);
    }
    EXPECT_EQ(db.impl().history.check(), "");
    db.endUndoGroup();
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
    EXPECT_EQ(items(), std::vector<std::int32_t>{7});
    ZcDbObjectPointer<TqTestList> read(listId, ZcDb::kForRead);
    EXPECT_EQ(read->value(), 0);
}

// What the history kept of an object's state is damaged: the step whose
// undo needs that state is refused before anything is put back (and before
// any room is made for what a damaged header claims), it stays in the
// history, and so do the object's older steps; the steps after it undo.
TEST_F(UndoHistory, ADamagedDifferenceRefusesItsStepAndLosesNothing) {
    using Kind = ZcDbUndoHistory::Record::Kind;
    // Where the frame's content size is and how many bytes it takes.
    auto contentSizeField = [](const std::uint8_t* frame, std::size_t& at, std::size_t& bytes) {
        const std::uint8_t descriptor = frame[4];
        const bool singleSegment = descriptor & 0x20;
        const std::size_t dictionaryBytes[] = {0, 1, 2, 4};
        const std::size_t sizeBytes[] = {singleSegment ? 1u : 0u, 2, 4, 8};
        at = 5 + (singleSegment ? 0 : 1) + dictionaryBytes[descriptor & 3];
        bytes = sizeBytes[descriptor >> 6];
    };
    struct Case {
        const char* what;
        int command;  // whose image of the text is damaged: 0 or 1
        bool header;  // the content size claimed, or a byte of the body
    };
    const Case cases[] = {
        {"the first command's image claims another size", 0, true},
        {"a byte of the first command's image", 0, false},
        {"the second command's image claims another size", 1, true},
        {"a byte of the second command's image", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.clearUndoHistory();
        const ZcDbObjectId text = add<TqTestRecord>(), other = add<TqTestRecord>();
        std::mt19937 rng(5);
        std::wstring state;
        for (int i = 0; i < 40000; ++i) state += static_cast<wchar_t>(L'а' + rng() % 32);
        setText(text, state);
        db.clearUndoHistory();
        // Three commands change the long text a little; the second changes
        // another record too.
        std::vector<std::wstring> texts{state};
        for (int command = 0; command < 3; ++command) {
            db.startUndoGroup(L"EDIT");
            state += L" слово" + std::to_wstring(command);
            setText(text, state);
            if (command == 1) setText(other, L"changed");
            db.endUndoGroup();
            texts.push_back(state);
        }
        ZcDbUndoHistory& history = db.impl().history;
        ZcDbUndoHistory::Group& group = history.fromLast(2 - c.command);
        ZcDbUndoHistory::Record* image = nullptr;
        for (ZcDbUndoHistory::Record& r : group.records)
            if (r.kind == Kind::kPreimage && r.id == text) image = &r;
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->difference);
        std::uint8_t* frame = group.bytes.data() + image->at;
        if (c.header) {
            std::size_t at = 0, bytes = 0;
            contentSizeField(frame, at, bytes);
            ASSERT_EQ(bytes, 4u) << "a state of 80 kB";
            // About 4 GB: a reader that believed it would make room for it.
            frame[at + 3] = 0xFF;
        } else {
            frame[image->size / 2] ^= 0x5A;
        }
        // The steps after the damaged one undo.
        for (int command = 2; command > c.command; --command) {
            ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << db.lastUndoError();
            EXPECT_EQ(textOf(text), texts[command]);
        }
        EXPECT_EQ(history.check(), "");
        for (int again = 0; again < 2; ++again) {
            const std::size_t steps = db.numUndoGroups();
            EXPECT_NE(db.undoLastGroup(), Zcad::eOk);
            EXPECT_NE(db.lastUndoError().find(L"object " + text.handle().text() +
                                              L" of class TqTestRecord"),
                      std::wstring::npos)
                << std::string(db.lastUndoError().begin(), db.lastUndoError().end());
            EXPECT_FALSE(db.isUndoing());
            EXPECT_EQ(db.numUndoGroups(), steps) << "the step stays";
            EXPECT_EQ(textOf(text), texts[c.command + 1]) << "nothing was put back";
            EXPECT_EQ(textOf(other), c.command == 1 ? L"changed" : L"");
        }
        EXPECT_EQ(history.check(), "");
        // Nor can the object's older steps be undone: its states there are
        // kept as differences from the lost one.
        EXPECT_EQ(db.numUndoGroups(), std::size_t(c.command + 1));
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "wincore/codepage.h"
#include "db_testobjects.h"
#include "zrx/db.h"
#include "zrx/db/zdbdatabaseimpl.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

struct DbUndo : ::testing::Test {
    ZcDbDatabase db;
    ZcDbObjectId recordId;
    void SetUp() override {
        auto* rec = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(recordId, rec), Zcad::eOk);
        rec->close();
        db.clearUndoHistory();
    }
    // One write open that sets the value; how often the change filed the
    // object for undo (the undo check files it as the open begins and ends).
    int setValue(int value) {
        TqTestRecord* rec = nullptr;
        EXPECT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
        const int before = rec->undoWrites;
        rec->setValue(value);
        const int writes = rec->undoWrites - before;
        rec->close();
        return writes;
    }
    int value() {
        TqTestRecord* rec = nullptr;
        EXPECT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForRead), Zcad::eOk);
        const int v = rec->value();
        rec->close();
        return v;
    }
    // A list added to the drawing, holding the items.
    ZcDbObjectId addList(std::initializer_list<int> items) {
        ZcDbObjectId id;
        auto* list = new TqTestList();
        EXPECT_EQ(db.addZcDbObject(id, list), Zcad::eOk);
        for (const int item : items) list->append(item);
        list->close();
        return id;
    }
};

// The history holds the state from before the group's first change, once:
// what the later opens keep for their cancel goes as each closes.
TEST_F(DbUndo, AGroupRecordsAnObjectOnceHoweverOftenItIsOpened) {
    db.startUndoGroup(L"EDIT");
    setValue(1);
    db.endUndoGroup();
    const std::size_t once = db.undoHistorySize();
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);

    constexpr int kOpens = 10000;
    db.startUndoGroup(L"EDIT");
    for (int i = 1; i <= kOpens; ++i) setValue(i);
    db.endUndoGroup();
    EXPECT_EQ(db.undoHistorySize(), once);
    EXPECT_EQ(value(), kOpens);
    ASSERT_EQ(db.numUndoGroups(), 1u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

// A later open of an object in the group (its image held, or the object new
// in it) keeps the object's state for its cancel only while the object is
// small: a large one is not filed again at each open, and a cancel of such
// an open is refused, its changes staying for undo to take back with the
// group.
TEST_F(DbUndo, ALaterOpenOfALargeObjectIsNotFiledAgain) {
    struct Case {
        const char* what;
        std::size_t text;  // characters
        bool appended;     // the object is new in the group
        bool filedEachOpen;
    };
    const Case cases[] = {
        {"a small object with its image held", 100, false, true},
        {"a small object new in the group", 100, true, true},
        {"a large object with its image held", 20000, false, false},
        {"a large object new in the group", 20000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbObjectId id = recordId;
        const std::wstring text(c.text, L'ж');
        auto open = [&](int value, bool cancel) {
            TqTestRecord* rec = nullptr;
            EXPECT_EQ(zcdbOpenObject(rec, id, ZcDb::kForWrite), Zcad::eOk);
            const int before = rec->undoWrites;
            rec->setValue(value);
            const int filed = rec->undoWrites - before;
            const Zcad::ErrorStatus es = cancel ? rec->cancel() : rec->close();
            return std::make_pair(filed, es);
        };
        if (!c.appended) {
            TqTestRecord* rec = nullptr;
            ASSERT_EQ(zcdbOpenObject(rec, id, ZcDb::kForWrite), Zcad::eOk);
            rec->setText(text);
            rec->setValue(0);
            rec->close();
        }
        db.clearUndoHistory();
        db.startUndoGroup(L"EDIT");
        if (c.appended) {
            auto* rec = new TqTestRecord();
            rec->setText(text);
            ASSERT_EQ(db.addZcDbObject(id, rec), Zcad::eOk);
            rec->close();
        } else {
            open(1, false);  // the group's image
        }
        int filed = 0;
        for (int i = 2; i <= 1000; ++i) filed += open(i, false).first;
        if (c.filedEachOpen)
            EXPECT_EQ(filed, 999);
        else
            EXPECT_LE(filed, 1) << "a new object is filed once to learn its size";
        const auto [cancelFiled, es] = open(-5, true);
        {
            ZcDbObjectPointer<TqTestRecord> rec(id, ZcDb::kForRead);
            ASSERT_EQ(rec.openStatus(), Zcad::eOk) << "the open ended";
            if (c.filedEachOpen) {
                EXPECT_EQ(es, Zcad::eOk);
                EXPECT_EQ(rec->value(), 1000) << "put back as the open found it";
            } else {
                EXPECT_EQ(es, Zcad::eNotApplicable);
                EXPECT_EQ(rec->value(), -5) << "its change stays";
            }
        }
        db.endUndoGroup();
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
        ZcDbObjectPointer<TqTestRecord> rec(id, ZcDb::kForRead);
        if (c.appended) {
            EXPECT_EQ(rec.openStatus(), Zcad::eWasErased);
        } else {
            ASSERT_EQ(rec.openStatus(), Zcad::eOk);
            EXPECT_EQ(rec->value(), 0);
            EXPECT_EQ(rec->text(), text);
        }
    }
}

TEST_F(DbUndo, EachGroupRecordsItsOwnPreimage) {
    db.startUndoGroup(L"ONE");
    setValue(1);
    setValue(2);
    db.endUndoGroup();
    db.startUndoGroup(L"TWO");
    setValue(3);
    setValue(4);
    db.endUndoGroup();
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 2);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

TEST_F(DbUndo, ChangesOutsideAGroupGatherInOneImplicitGroup) {
    for (int i = 1; i <= 100; ++i) setValue(i);
    db.startUndoGroup(L"NEXT");
    setValue(500);
    db.endUndoGroup();
    ASSERT_EQ(db.numUndoGroups(), 2u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 100);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

TEST_F(DbUndo, ACancelledFirstOpenPutsBackItsStateAndLeavesNoRecord) {
    db.startUndoGroup(L"EDIT");
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(7);
    ASSERT_EQ(rec->cancel(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
    // The next open of the group records the object again.
    EXPECT_EQ(setValue(9), 1);
    db.endUndoGroup();
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

// A cancel takes back what its own open wrote, not what an earlier open of
// the group wrote and closed.
TEST_F(DbUndo, ACancelledLaterOpenPutsBackTheStateItsFirstWriteFound) {
    db.startUndoGroup(L"EDIT");
    setValue(5);
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(6);
    ASSERT_EQ(rec->cancel(), Zcad::eOk);
    EXPECT_EQ(value(), 5);
    setValue(7);
    db.endUndoGroup();
    EXPECT_EQ(value(), 7);
    // The group still undoes to the state before it.
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
}

// A cancel whose pre-image has another object's records after it: the
// cancelled open leaves no record, the later ones stay whole.
TEST_F(DbUndo, ACancelAmidOtherRecordsKeepsThem) {
    ZcDbObjectId otherId;
    {
        auto* other = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(otherId, other), Zcad::eOk);
        other->close();
    }
    db.startUndoGroup(L"EDIT");
    TqTestRecord* rec = nullptr;
    ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
    rec->setValue(7);
    {
        ZcDbObjectPointer<TqTestRecord> other(otherId, ZcDb::kForWrite);
        other->setValue(8);
    }
    ASSERT_EQ(rec->cancel(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
    // The next open of the group records the object again.
    EXPECT_EQ(setValue(9), 1);
    db.endUndoGroup();
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
    ZcDbObjectPointer<TqTestRecord> other(otherId, ZcDb::kForRead);
    EXPECT_EQ(other->value(), 0);
}

// Commands of every kind of change, each undone in turn back to the state
// before it: pre-images, appends, erasures and header variables, the later
// commands' records following the earlier ones'.
TEST_F(DbUndo, CommandsOfEveryKindUndoInTurn) {
    auto ltscale = [this] {
        ZcDbHeaderValue v;
        EXPECT_EQ(db.getHeaderVar(L"LTSCALE", v), Zcad::eOk);
        return v.real;
    };
    auto setLtscale = [this](double scale) {
        ZcDbHeaderValue v;
        v.kind = ZcDbHeaderValue::Kind::kDouble;
        v.real = scale;
        ASSERT_EQ(db.setHeaderVar(L"LTSCALE", v), Zcad::eOk);
    };
    constexpr int kCommands = 4;
    std::vector<ZcDbObjectId> added;
    for (int c = 1; c <= kCommands; ++c) {
        db.startUndoGroup(L"MIXED");
        setValue(10 * c);
        setLtscale(c + 0.5);
        for (int k = 0; k < 3; ++k) {
            ZcDbObjectId id;
            auto* made = new TqTestRecord();
            ASSERT_EQ(db.addZcDbObject(id, made), Zcad::eOk);
            made->close();
            added.push_back(id);
        }
        // The command erases the first object the previous one made.
        if (c > 1) {
            ZcDbObjectPointer<TqTestRecord> old(added[3 * (c - 2)], ZcDb::kForWrite);
            ASSERT_EQ(old->erase(), Zcad::eOk);
        }
        setValue(10 * c + 1);
        db.endUndoGroup();
    }
    for (int c = kCommands; c >= 1; --c) {
        EXPECT_EQ(value(), 10 * c + 1);
        EXPECT_EQ(ltscale(), c + 0.5);
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
        for (int k = 0; k < 3; ++k) EXPECT_TRUE(added[3 * (c - 1) + k].isErased());
        if (c > 1) {
            EXPECT_FALSE(added[3 * (c - 2)].isErased());
        }
    }
    EXPECT_EQ(value(), 0);
    EXPECT_EQ(ltscale(), 1.0);
    EXPECT_EQ(db.numUndoGroups(), 0u);
}

// A group that records no change is forgotten on asking; one that records
// a change, or is still open, stays, and the group before an empty one
// still undoes whole.
TEST_F(DbUndo, OnlyAGroupThatRecordsNoChangeIsDropped) {
    db.startUndoGroup(L"EDIT");
    setValue(3);
    db.endUndoGroup();
    EXPECT_FALSE(db.dropEmptyUndoGroup());
    ASSERT_EQ(db.numUndoGroups(), 1u);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool dropped;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"a read", [this] { value(); }, true},
        {"a cancelled open",
         [this] {
             TqTestRecord* rec = nullptr;
             ASSERT_EQ(zcdbOpenObject(rec, recordId, ZcDb::kForWrite), Zcad::eOk);
             rec->setValue(8);
             ASSERT_EQ(rec->cancel(), Zcad::eOk);
         },
         true},
        {"a write", [this] { setValue(4); }, false},
        {"an append",
         [this] {
             ZcDbObjectId id;
             auto* made = new TqTestRecord();
             ASSERT_EQ(db.addZcDbObject(id, made), Zcad::eOk);
             made->close();
         },
         false},
        {"a header variable",
         [this] {
             ZcDbHeaderValue v;
             v.kind = ZcDbHeaderValue::Kind::kDouble;
             v.real = 2.5;
             ASSERT_EQ(db.setHeaderVar(L"LTSCALE", v), Zcad::eOk);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t groups = db.numUndoGroups();
        // The same name as the group before shares its name: dropping keeps it.
        db.startUndoGroup(L"EDIT");
        c.change();
        EXPECT_FALSE(db.dropEmptyUndoGroup()) << "still open";
        db.endUndoGroup();
        EXPECT_EQ(db.dropEmptyUndoGroup(), c.dropped);
        EXPECT_EQ(db.numUndoGroups(), groups + (c.dropped ? 0 : 1));
        if (!c.dropped) ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
        EXPECT_EQ(value(), 3);
    }
    ASSERT_EQ(db.numUndoGroups(), 1u);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 0);
    EXPECT_FALSE(db.dropEmptyUndoGroup()) << "no group";
}

// A cancel answers what it could put back: eOk with the object as its open
// found it; eNotApplicable when nothing was kept to put back (recording
// off, the open that made the object), and the class's answer when it
// refuses what it is given back, the change staying either way as a close
// leaves it, and the group still undoing to the state before it.
TEST_F(DbUndo, ACancelAnswersWhatItCouldPutBack) {
    struct Case {
        const char* what;
        bool recording, made;
        int refusals;  // of the record's filing-in
        Zcad::ErrorStatus answer;
        int valueAfter;  // the record's after the cancel
    };
    const Case cases[] = {
        {"put back", true, false, 0, Zcad::eOk, 0},
        {"recording off", false, false, 0, Zcad::eNotApplicable, 7},
        {"the open that made the object", true, true, 0, Zcad::eNotApplicable, 7},
        {"its class refuses its state", true, false, 1, Zcad::eInvalidInput, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setValue(0);
        db.clearUndoHistory();
        db.disableUndoRecording(!c.recording);
        db.startUndoGroup(L"EDIT");
        ZcDbObjectId id = recordId;
        TqTestRecord* rec = nullptr;
        if (c.made) {
            rec = new TqTestRecord();
            ASSERT_EQ(db.addZcDbObject(id, rec), Zcad::eOk);
        } else {
            ASSERT_EQ(zcdbOpenObject(rec, id, ZcDb::kForWrite), Zcad::eOk);
        }
        rec->setValue(7);
        rec->refuseFilingIn = c.refusals;
        EXPECT_EQ(rec->cancel(), c.answer);
        EXPECT_FALSE(rec->isWriteEnabled()) << "the open ended";
        db.endUndoGroup();
        db.disableUndoRecording(false);
        {
            ZcDbObjectPointer<TqTestRecord> read(id, ZcDb::kForRead);
            ASSERT_EQ(read.openStatus(), Zcad::eOk);
            EXPECT_EQ(read->value(), c.valueAfter);
        }
        EXPECT_EQ(db.impl().history.check(), "");
        if (db.dropEmptyUndoGroup() || db.numUndoGroups() == 0) continue;
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
        ZcDbObjectPointer<TqTestRecord> read(id, ZcDb::kForRead);
        if (c.made)
            EXPECT_EQ(read.openStatus(), Zcad::eWasErased);
        else
            EXPECT_EQ(read->value(), 0);
    }
}

// A list's open that appended, cancelled while the list refuses the next
// append given back: the cancel says so when it gives one back (its image
// taken after an append, or none) and leaves the list as the open left it,
// and the group undoes to the list before it either way.
TEST_F(DbUndo, ACancelSaysWhenAnAppendIsRefused) {
    const ZcDbObjectId listId = addList({1});
    struct Case {
        int image;  // the write before which the list's image is taken; -1: none
        Zcad::ErrorStatus answer;
    };
    for (const Case& c :
         {Case{-1, Zcad::eInvalidInput}, Case{0, Zcad::eOk}, Case{2, Zcad::eInvalidInput}}) {
        const int image = c.image;
        SCOPED_TRACE(image);
        db.clearUndoHistory();
        db.startUndoGroup(L"EDIT");
        TqTestList* list = nullptr;
        ASSERT_EQ(zcdbOpenObject(list, listId, ZcDb::kForWrite), Zcad::eOk);
        for (int w = 0; w < 3; ++w) {
            if (w == image) list->setValue(w + 10);
            list->append(w + 2);
        }
        list->refusePartial = list->partialsGiven + 1;
        EXPECT_EQ(list->cancel(), c.answer);
        list->refusePartial = 0;
        {
            // Refused, the cancel leaves the list as its open left it.
            ZcDbObjectPointer<TqTestList> read(listId, ZcDb::kForRead);
            const bool kept = c.answer != Zcad::eOk;
            const std::vector<std::int32_t> left =
                kept ? std::vector<std::int32_t>{1, 2, 3, 4} : std::vector<std::int32_t>{1};
            EXPECT_EQ(read->items(), left);
            EXPECT_EQ(read->value(), kept && image >= 0 ? image + 10 : 0);
        }
        EXPECT_EQ(db.impl().history.check(), "");
        db.endUndoGroup();
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
        ZcDbObjectPointer<TqTestList> read(listId, ZcDb::kForRead);
        EXPECT_EQ(read->items(), std::vector<std::int32_t>{1});
        EXPECT_EQ(read->value(), 0);
    }
}

// Each answer undo reads from what it gives back fails the step, naming the
// object: a pre-image its class refuses, a partial record refused as it is
// given back, an erasure its class will not take back. The rest of the
// step is taken back and it leaves the history.
TEST_F(DbUndo, EachRefusalOfWhatUndoGivesBackFailsTheStep) {
    ZcDbObjectId otherId;
    {
        auto* other = new TqTestRecord();
        ASSERT_EQ(db.addZcDbObject(otherId, other), Zcad::eOk);
        other->close();
    }
    const ZcDbObjectId listId = addList({});
    struct Case {
        const char* what;
        std::function<void()> change;  // in the step, besides the other record's value
        std::function<void()> refuse;  // set on the object closed
        ZcDbObjectId refuser;
    };
    const Case cases[] = {
        {"a pre-image", [this] { setValue(5); },
         [this] {
             ZcDbObjectPointer<TqTestRecord> rec(recordId, ZcDb::kForRead);
             rec->refuseFilingIn = 1;
         },
         recordId},
        {"a partial record",
         [&] {
             ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForWrite);
             list->append(3);
         },
         [&] {
             // Asked before the step is played, it agrees; given back, it refuses.
             ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForRead);
             list->refusePartial = list->partialsGiven + 1;
         },
         listId},
        {"an erasure",
         [this] {
             ZcDbObjectPointer<TqTestRecord> rec(recordId, ZcDb::kForWrite);
             ASSERT_EQ(rec->erase(), Zcad::eOk);
         },
         [this] {
             ZcDbObjectPointer<TqTestRecord> rec(recordId, ZcDb::kForRead, true);
             rec->undoEraseAnswer = Zcad::eInvalidInput;
         },
         recordId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db.clearUndoHistory();
        db.startUndoGroup(L"EDIT");
        {
            ZcDbObjectPointer<TqTestRecord> other(otherId, ZcDb::kForWrite);
            other->setValue(9);
        }
        c.change();
        db.endUndoGroup();
        c.refuse();
        EXPECT_EQ(db.undoLastGroup(), Zcad::eInvalidInput);
        const std::wstring& error = db.lastUndoError();
        EXPECT_NE(error.find(L"object " + c.refuser.handle().text() + L" of class "),
                  std::wstring::npos)
            << wc::toUtf8(error);
        EXPECT_NE(error.find(L"did not take back its state: eInvalidInput; the rest of the step "
                             L"was undone"),
                  std::wstring::npos)
            << wc::toUtf8(error);
        EXPECT_EQ(db.numUndoGroups(), 0u);
        ZcDbObjectPointer<TqTestRecord> other(otherId, ZcDb::kForRead);
        EXPECT_EQ(other->value(), 0) << "the rest of the step was undone";
        other.close();
        // The refusing object as its class left it, and ready again.
        ZcDbObjectPointer<TqTestRecord> rec(recordId, ZcDb::kForWrite, true);
        rec->undoEraseAnswer = Zcad::eOk;
        if (rec->isErased()) ASSERT_EQ(rec->erase(false), Zcad::eOk);
        rec->setValue(0);
    }
}

// A partial record that its object would refuse is found before anything
// is put back: the step stays in the history and the drawing as it was, and
// the object is named; a step of two commands holding it in its older one
// too, and one behind a later pre-image of its object, refused by the state
// that image puts back. Once the object takes the record again, the step
// undoes whole.
TEST_F(DbUndo, AStepIsCheckedWholeBeforeAnythingIsPutBack) {
    const ZcDbObjectId listId = addList({1});
    auto items = [&] {
        ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForRead);
        return list->items();
    };
    struct Case {
        const char* what;
        bool twoCommands;   // the list's appends in the older command of the step
        bool changedSince;  // the list appended to with recording off: refused for good
        int appends;        // of one item: the later refused, the one before would be taken
        // After its appends the list is appended to with recording off, then
        // imaged as its value is set (in the newer command of two): the image
        // holds an item the appends' records cannot take. Refused for good.
        bool imagedAfter = false;
    };
    const Case cases[] = {
        {"one command, refused once", false, false, 1},
        {"one command, the later of two appends refused once", false, false, 2},
        {"two commands, refused once", true, false, 1},
        {"one command, the list changed since", false, true, 1},
        {"one command, behind a later image of the list", false, false, 1, true},
        {"two commands, behind an image of the list in the newer", true, false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setValue(0);
        db.clearUndoHistory();
        if (c.twoCommands) db.beginUndoStep();
        db.startUndoGroup(L"APPEND");
        {
            ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForWrite);
            for (int i = 0; i < c.appends; ++i) list->append(2);
        }
        if (c.twoCommands) {
            db.endUndoGroup();
            db.startUndoGroup(L"EDIT");
        }
        if (c.imagedAfter) {
            {
                ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForWrite);
                db.disableUndoRecording(true);
                list->append(3);
            }
            db.disableUndoRecording(false);
            ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForWrite);
            list->setValue(7);
        }
        setValue(5);
        db.endUndoGroup();
        if (c.twoCommands) EXPECT_TRUE(db.endUndoStep());
        ASSERT_EQ(db.numUndoGroups(), 1u);
        std::vector<std::int32_t> held = items();
        const bool forGood = c.changedSince || c.imagedAfter;
        {
            ZcDbObjectPointer<TqTestList> list(listId, ZcDb::kForWrite);
            if (c.changedSince) {
                db.disableUndoRecording(true);
                list->append(3);
                held.push_back(3);
            } else if (!c.imagedAfter) {
                list->refuseChecks = 1;
            }
        }
        db.disableUndoRecording(false);
        for (int again = 0; again < (forGood ? 2 : 1); ++again) {
            EXPECT_EQ(db.undoLastGroup(), Zcad::eInvalidInput);
            const std::wstring& error = db.lastUndoError();
            EXPECT_NE(error.find(L"object " + listId.handle().text() +
                                 L" of class TqTestList cannot take back its state before the "
                                 L"step: eInvalidInput; nothing of the step was undone"),
                      std::wstring::npos)
                << wc::toUtf8(error);
            EXPECT_EQ(db.numUndoGroups(), 1u) << "the step stays";
            EXPECT_EQ(value(), 5) << "nothing was put back";
            EXPECT_EQ(items(), held);
            EXPECT_FALSE(db.isUndoing());
            EXPECT_EQ(db.impl().history.check(), "");
        }
        if (forGood) continue;
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
        EXPECT_EQ(value(), 0);
        EXPECT_EQ(items(), std::vector<std::int32_t>{1});
    }
}

TEST_F(DbUndo, NothingIsRecordedWhileRecordingIsOff) {
    db.disableUndoRecording(true);
    db.startUndoGroup(L"EDIT");
    EXPECT_EQ(setValue(1), 0);
    db.endUndoGroup();
    db.disableUndoRecording(false);
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(value(), 1);
}

}  // namespace

namespace {

// Lines appended to model space a command each, as a user draws them.
std::vector<ZcDbObjectId> drawLines(ZcDbDatabase& db, int count) {
    std::vector<ZcDbObjectId> ids;
    for (int i = 0; i < count; ++i) {
        db.startUndoGroup(L"LINE");
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForWrite);
        ZcDbObjectId id;
        auto* line = new ZcDbLine(ZcGePoint3d(i, 0, 0), ZcGePoint3d(i, 1, 0));
        EXPECT_EQ(ms->appendZcDbEntity(id, line), Zcad::eOk);
        line->close();
        ms.close();
        db.endUndoGroup();
        ids.push_back(id);
    }
    return ids;
}

std::vector<ZcDbObjectId> modelSpaceEntities(ZcDbDatabase& db) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForRead);
    return ms->entityIds();
}

}  // namespace

// Undoing a command that drew an entity takes the entity back out of its
// block, and the block's other changes of that command with it; the drawing
// filed afterwards holds only what is left.
TEST(DbUndoAppend, UndoingADrawingCommandTakesItsEntityBack) {
    ZcDbDatabase db;
    db.clearUndoHistory();
    const std::vector<ZcDbObjectId> lines = drawLines(db, 3);
    db.startUndoGroup(L"LINE AND COMMENT");
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForWrite);
        ZcDbObjectId id;
        auto* line = new ZcDbLine(ZcGePoint3d(9, 0, 0), ZcGePoint3d(9, 1, 0));
        ASSERT_EQ(ms->appendZcDbEntity(id, line), Zcad::eOk);
        line->close();
        ms->setComments(L"изменено");
    }
    db.endUndoGroup();
    ASSERT_EQ(modelSpaceEntities(db).size(), 4u);

    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(modelSpaceEntities(db), lines);
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForRead);
        const ZCHAR* comments = nullptr;
        ms->comments(comments);
        EXPECT_STREQ(comments, L"");
    }
    ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
    EXPECT_EQ(modelSpaceEntities(db), std::vector<ZcDbObjectId>(lines.begin(), lines.end() - 1));
    EXPECT_TRUE(lines.back().isErased());

    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db.writeDrawing(bytes), Zcad::eOk);
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(bytes), Zcad::eOk) << loaded.lastFileError();
    const std::vector<ZcDbObjectId> kept = modelSpaceEntities(loaded);
    ASSERT_EQ(kept.size(), 2u);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].handle(), lines[i].handle());
}

// Containers that every command adds to: a dictionary and the symbol
// tables keep an entry added for undo by itself, not the whole container.
// Each undo of a command puts the container back to its filed bytes before
// it; a command alone in the history holds about its entry, however large
// the container; a cancelled open that added entries leaves the container
// as it was and nothing in the history.
namespace {

// A container of the drawing and how a command adds one entry to it, the
// entry named by its number.
struct ContainerCase {
    const char* name;
    std::function<ZcDbObjectId(ZcDbDatabase&)> container;
    std::function<void(ZcDbObject*, int)> add;
};

// An empty xrecord in the named-objects dictionary.
ZcDbObjectId newXrecord(ZcDbDatabase& db) {
    ZcDbObjectPointer<ZcDbDictionary> named(db.namedObjectsDictionaryId(), ZcDb::kForWrite);
    auto* record = new ZcDbXrecord();
    ZcDbObjectId id;
    EXPECT_EQ(named->setAt(L"ITEMS", record, id), Zcad::eOk);
    record->close();
    return id;
}

// A record named prefix + n added to the symbol table open for write.
template <class Table, class Record>
void addTableRecord(ZcDbObject* container, const wchar_t* prefix, int n) {
    auto* table = Table::cast(container);
    auto* record = new Record();
    ASSERT_EQ(record->setName((prefix + std::to_wstring(n)).c_str()), Zcad::eOk);
    ZcDbObjectId id;
    ASSERT_EQ(table->add(id, record), Zcad::eOk);
    record->close();
}

const ContainerCase kContainers[] = {
    {"dictionary", [](ZcDbDatabase& db) { return db.namedObjectsDictionaryId(); },
     [](ZcDbObject* container, int n) {
         auto* dictionary = ZcDbDictionary::cast(container);
         ZcDbObjectId id;
         auto* entry = new ZcDbXrecord();
         ASSERT_EQ(dictionary->setAt((L"ENTRY-" + std::to_wstring(n)).c_str(), entry, id),
                   Zcad::eOk);
         entry->close();
     }},
    {"layer table", [](ZcDbDatabase& db) { return db.layerTableId(); },
     [](ZcDbObject* container, int n) {
         addTableRecord<ZcDbLayerTable, ZcDbLayerTableRecord>(container, L"Layer-", n);
     }},
    {"block table", [](ZcDbDatabase& db) { return db.blockTableId(); },
     [](ZcDbObject* container, int n) {
         addTableRecord<ZcDbBlockTable, ZcDbBlockTableRecord>(container, L"Block-", n);
     }},
    // A settings key's pairs: a name and a value appended.
    {"xrecord", [](ZcDbDatabase& db) { return newXrecord(db); },
     [](ZcDbObject* container, int n) {
         resbuf* pair = zcutBuildList(1, (L"Value-" + std::to_wstring(n)).c_str(), 90, n, 0);
         EXPECT_EQ(ZcDbXrecord::cast(container)->appendItems(pair), Zcad::eOk);
         zcutRelRb(pair);
     }},
};

std::vector<std::uint8_t> filed(ZcDbDatabase& db, const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    EXPECT_EQ(object.openStatus(), Zcad::eOk);
    ZcDbDwgFiler filer(ZcDb::kUndoFiler, &db);
    object->dwgOutFields(&filer);
    return filer.takeBytes();
}

// One command: the container opened for write and `count` entries added.
void command(ZcDbDatabase& db, const ContainerCase& c, const ZcDbObjectId& id, int& next,
             int count = 1) {
    db.startUndoGroup(L"ADD");
    {
        ZcDbObjectPointer<ZcDbObject> container(id, ZcDb::kForWrite);
        ASSERT_EQ(container.openStatus(), Zcad::eOk);
        for (int i = 0; i < count; ++i) c.add(container.object(), next++);
    }
    db.endUndoGroup();
}

// The container after `commands` commands of one entry each, with the
// history cleared: what the tests start from. `next` numbers the next entry.
ZcDbObjectId filledContainer(ZcDbDatabase& db, const ContainerCase& c, int commands, int& next) {
    const ZcDbObjectId id = c.container(db);
    for (int i = 0; i < commands; ++i) command(db, c, id, next);
    db.clearUndoHistory();
    return id;
}

TEST(DbContainerUndo, EachCommandUndoesToTheContainersBytesBeforeIt) {
    for (const ContainerCase& c : kContainers) {
        SCOPED_TRACE(c.name);
        ZcDbDatabase db;
        int next = 1;
        const ZcDbObjectId id = filledContainer(db, c, 50, next);
        // Commands of one entry and of several, each undone in turn.
        std::vector<std::vector<std::uint8_t>> before;
        for (int count : {1, 3, 1, 2, 1}) {
            before.push_back(filed(db, id));
            command(db, c, id, next, count);
        }
        while (!before.empty()) {
            ASSERT_NE(filed(db, id), before.back());
            ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
            EXPECT_EQ(filed(db, id), before.back()) << before.size();
            before.pop_back();
        }
        EXPECT_EQ(db.numUndoGroups(), 0u);
    }
}

// A command alone in the history: what it holds is the entry and the
// object added, not the container of 500 entries; the container's filed
// size is several times that.
TEST(DbContainerUndo, ACommandHoldsItsEntryNotTheContainer) {
    for (const ContainerCase& c : kContainers) {
        SCOPED_TRACE(c.name);
        ZcDbDatabase db;
        int next = 1;
        const ZcDbObjectId id = filledContainer(db, c, 500, next);
        const std::size_t containerBytes = filed(db, id).size();
        for (int i = 0; i < 5; ++i) {
            db.clearUndoHistory();
            const std::vector<std::uint8_t> before = filed(db, id);
            command(db, c, id, next);
            EXPECT_LT(db.undoHistorySize() * 8, containerBytes)
                << "the command's history " << db.undoHistorySize() << " bytes, the container "
                << containerBytes;
            ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
            EXPECT_EQ(filed(db, id), before);
        }
    }
}

// An xrecord's item set in place is kept for undo by itself: each command
// holds the item it replaced, undo puts back the record's very bytes, and a
// cancelled open leaves them as they were.
TEST(DbContainerUndo, AnItemSetIsKeptByItself) {
    ZcDbDatabase db;
    const ZcDbObjectId id = newXrecord(db);
    {
        ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForWrite);
        for (int i = 0; i < 500; ++i) {
            resbuf* pair = zcutBuildList(1, (L"Name-" + std::to_wstring(i)).c_str(), 1,
                                         L"Скамья парковая со спинкой", 0);
            ASSERT_EQ(record->appendItems(pair), Zcad::eOk);
            zcutRelRb(pair);
        }
    }
    db.clearUndoHistory();
    const std::size_t recordBytes = filed(db, id).size();
    struct Set {
        std::size_t at;
        resbuf* value;
    };
    const std::vector<Set> sets = {{1, zcutBuildList(1, L"Урна", 0)},
                                   {501, zcutBuildList(90, 42, 0)},
                                   {999, zcutBuildList(40, 2.5, 0)},
                                   {501, zcutBuildList(1, L"", 0)}};
    std::vector<std::vector<std::uint8_t>> before;
    for (const Set& set : sets) {
        before.push_back(filed(db, id));
        db.startUndoGroup(L"SET");
        {
            ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForWrite);
            ASSERT_EQ(record->setItemAt(set.at, set.value), Zcad::eOk);
            EXPECT_EQ(record->itemAt(set.at)->restype, set.value->restype);
            EXPECT_EQ(record->itemCount(), 1000u);
        }
        db.endUndoGroup();
        zcutRelRb(set.value);
    }
    EXPECT_LT(db.undoHistorySize() * 20, recordBytes)
        << "the history " << db.undoHistorySize() << " bytes, the record " << recordBytes;
    while (!before.empty()) {
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
        EXPECT_EQ(filed(db, id), before.back()) << before.size();
        before.pop_back();
    }
    // A cancelled open of sets and appends puts the bytes back as they were.
    const std::vector<std::uint8_t> first = filed(db, id);
    {
        ZcDbXrecord* record = nullptr;
        ASSERT_EQ(zcdbOpenObject(record, id, ZcDb::kForWrite), Zcad::eOk);
        resbuf* value = zcutBuildList(1, L"Качели", 0);
        ASSERT_EQ(record->setItemAt(3, value), Zcad::eOk);
        ASSERT_EQ(record->appendItems(value), Zcad::eOk);
        ASSERT_EQ(record->setItemAt(1000, value), Zcad::eOk);
        zcutRelRb(value);
        ASSERT_EQ(record->cancel(), Zcad::eOk);
    }
    EXPECT_EQ(filed(db, id), first);
    // Past the last item nothing is set.
    ZcDbObjectPointer<ZcDbXrecord> record(id, ZcDb::kForWrite);
    resbuf* value = zcutBuildList(90, 1, 0);
    EXPECT_EQ(record->setItemAt(1000, value), Zcad::eInvalidIndex);
    zcutRelRb(value);
}

// An open that added entries and is cancelled leaves the container's bytes
// as they were and takes its records out of the history; a later command
// still undoes to its own state.
TEST(DbContainerUndo, ACancelledOpenTakesItsEntriesBack) {
    for (const ContainerCase& c : kContainers) {
        SCOPED_TRACE(c.name);
        ZcDbDatabase db;
        int next = 1;
        const ZcDbObjectId id = filledContainer(db, c, 20, next);
        const std::vector<std::uint8_t> start = filed(db, id);
        db.startUndoGroup(L"CANCELLED");
        {
            ZcDbObject* container = nullptr;
            ASSERT_EQ(zcdbOpenObject(container, id, ZcDb::kForWrite), Zcad::eOk);
            for (int i = 0; i < 3; ++i) c.add(container, next++);
            ASSERT_EQ(container->cancel(), Zcad::eOk);
        }
        EXPECT_EQ(filed(db, id), start);
        db.endUndoGroup();
        command(db, c, id, next, 2);
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk);
        EXPECT_EQ(filed(db, id), start);
    }
}

// A container changed since a command without the history seeing it (an
// entry removed, or another added after, with recording off): undo of the
// command finds that the entry it recorded can no longer be taken back
// before it puts anything back, and the command stays in the history.
TEST(DbContainerUndo, AnEntryThatCannotBeTakenBackLeavesItsCommandWhole) {
    for (const ContainerCase& c : kContainers) {
        SCOPED_TRACE(c.name);
        ZcDbDatabase db;
        int next = 1;
        const ZcDbObjectId id = filledContainer(db, c, 3, next);
        ZcDbObjectId recordId;
        {
            auto* record = new TqTestRecord();
            ASSERT_EQ(db.addZcDbObject(recordId, record), Zcad::eOk);
            record->close();
        }
        db.clearUndoHistory();
        db.startUndoGroup(L"ADD");
        {
            ZcDbObjectPointer<ZcDbObject> container(id, ZcDb::kForWrite);
            c.add(container.object(), next++);
            ZcDbObjectPointer<TqTestRecord> record(recordId, ZcDb::kForWrite);
            record->setValue(5);
        }
        db.endUndoGroup();
        db.disableUndoRecording(true);
        {
            ZcDbObjectPointer<ZcDbObject> container(id, ZcDb::kForWrite);
            if (auto* dictionary = ZcDbDictionary::cast(container.object()))
                ASSERT_EQ(dictionary->remove((L"ENTRY-" + std::to_wstring(next - 1)).c_str()),
                          Zcad::eOk);
            else
                c.add(container.object(), next++);
        }
        db.disableUndoRecording(false);
        const std::vector<std::uint8_t> held = filed(db, id);
        EXPECT_EQ(db.undoLastGroup(), Zcad::eInvalidInput);
        EXPECT_NE(db.lastUndoError().find(L"object " + id.handle().text() + L" of class "),
                  std::wstring::npos);
        EXPECT_NE(db.lastUndoError().find(L"cannot take back its state before the step"),
                  std::wstring::npos)
            << wc::toUtf8(db.lastUndoError());
        EXPECT_EQ(db.numUndoGroups(), 1u);
        EXPECT_EQ(filed(db, id), held);
        ZcDbObjectPointer<TqTestRecord> record(recordId, ZcDb::kForRead);
        EXPECT_EQ(record->value(), 5) << "nothing was put back";
    }
}

// A dictionary made in a command records none of its entries (undo erases
// it), so that an entry removed, replaced or renamed in the same command
// undoes with the rest; a later open of it in the command, cancelled, still
// puts it back as that open found it.
TEST(DbContainerUndo, AContainerNewInTheCommandRecordsNoEntry) {
    struct Case {
        const char* what;
        std::function<void(ZcDbDictionary*, ZcDbDatabase&)> then;
    };
    const Case cases[] = {
        {"the entry removed", [](ZcDbDictionary* d, ZcDbDatabase&) { d->remove(L"E"); }},
        {"the entry replaced",
         [](ZcDbDictionary* d, ZcDbDatabase&) {
             ZcDbObjectId id;
             auto* other = new ZcDbXrecord();
             ASSERT_EQ(d->setAt(L"e", other, id), Zcad::eOk);
             other->close();
         }},
        {"the entry renamed",
         [](ZcDbDictionary* d, ZcDbDatabase&) { EXPECT_TRUE(d->setName(L"E", L"F")); }},
        {"an entry of a later open cancelled",
         [](ZcDbDictionary* d, ZcDbDatabase& db) {
             ZcDbDwgFiler before(ZcDb::kUndoFiler, &db);
             d->dwgOutFields(&before);
             ZcDbObjectId entry;
             auto* more = new ZcDbXrecord();
             ASSERT_EQ(d->setAt(L"G", more, entry), Zcad::eOk);
             more->close();
             ASSERT_EQ(d->cancel(), Zcad::eOk);
             // Opened again, for the caller to close.
             ZcDbDictionary* again = nullptr;
             ASSERT_EQ(zcdbOpenObject(again, d->objectId(), ZcDb::kForWrite), Zcad::eOk);
             ZcDbDwgFiler after(ZcDb::kUndoFiler, &db);
             again->dwgOutFields(&after);
             EXPECT_EQ(after.bytes(), before.bytes());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbDatabase db;
        db.clearUndoHistory();
        const std::vector<std::uint8_t> before = filed(db, db.namedObjectsDictionaryId());
        db.startUndoGroup(L"MAKE");
        ZcDbObjectId made;
        {
            ZcDbObjectPointer<ZcDbDictionary> named(db.namedObjectsDictionaryId(), ZcDb::kForWrite);
            auto* dictionary = new ZcDbDictionary();
            ASSERT_EQ(named->setAt(L"MADE", dictionary, made), Zcad::eOk);
            ZcDbObjectId entry;
            auto* record = new ZcDbXrecord();
            ASSERT_EQ(dictionary->setAt(L"E", record, entry), Zcad::eOk);
            record->close();
            dictionary->close();
        }
        {
            ZcDbObjectPointer<ZcDbDictionary> dictionary(made, ZcDb::kForWrite);
            c.then(dictionary.object(), db);
        }
        db.endUndoGroup();
        for (const ZcDbUndoHistory::Record& r : db.impl().history.last().records)
            EXPECT_FALSE(r.id == made && r.kind == ZcDbUndoHistory::Record::Kind::kPartial);
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
        EXPECT_EQ(filed(db, db.namedObjectsDictionaryId()), before);
        EXPECT_TRUE(made.isErased());
    }
}

// An entry removed from a dictionary and the removal undone: the entry is
// listed again, owned by the dictionary as it was, whether it was closed or
// open for write as it was removed, and changed before in the command or
// not (no pre-image holds the owner). An open of the entry cancelled after
// the removal gives it back its owner too.
TEST(DbContainerUndo, AnEntryRemovedComesBackOwned) {
    struct Case {
        const char* what;
        bool open;       // the entry open for write as it is removed
        bool changed;    // and changed before
        bool cancelled;  // that open cancelled
    };
    const Case cases[] = {
        {"the entry closed", false, false, false},
        {"the entry changed in an earlier open", false, true, false},
        {"the entry open for write", true, false, false},
        {"the entry open for write and changed", true, true, false},
        {"the entry's open cancelled", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZcDbDatabase db;
        const ZcDbObjectId named = db.namedObjectsDictionaryId();
        ZcDbObjectId entry;
        {
            ZcDbObjectPointer<ZcDbDictionary> dictionary(named, ZcDb::kForWrite);
            auto* record = new ZcDbXrecord();
            ASSERT_EQ(dictionary->setAt(L"KEPT", record, entry), Zcad::eOk);
            record->close();
        }
        db.clearUndoHistory();
        db.startUndoGroup(L"REMOVE");
        {
            ZcDbObjectPointer<ZcDbXrecord> record;
            auto change = [&] {
                resbuf* data = zcutBuildList(1, L"изменено", 0);
                ASSERT_EQ(record->setFromRbChain(data), Zcad::eOk);
                zcutRelRb(data);
            };
            if (c.changed && !c.open) {
                ASSERT_EQ(record.open(entry, ZcDb::kForWrite), Zcad::eOk);
                change();
                record.close();
            }
            if (c.open) {
                ASSERT_EQ(record.open(entry, ZcDb::kForWrite), Zcad::eOk);
                if (c.changed) change();
            }
            {
                ZcDbObjectPointer<ZcDbDictionary> dictionary(named, ZcDb::kForWrite);
                ASSERT_EQ(dictionary->remove(L"KEPT"), Zcad::eOk);
            }
            if (c.cancelled) {
                ZcDbXrecord* ended = nullptr;
                record.release(ended);
                ASSERT_EQ(ended->cancel(), Zcad::eOk);
                ZcDbObjectPointer<ZcDbXrecord> read(entry, ZcDb::kForRead);
                EXPECT_EQ(read->ownerId(), named) << "as the cancelled open found it";
            }
        }
        db.endUndoGroup();
        if (!c.cancelled) {
            ZcDbObjectPointer<ZcDbXrecord> record(entry, ZcDb::kForRead);
            EXPECT_TRUE(record->ownerId().isNull()) << "removed, it has no owner";
        }
        ASSERT_EQ(db.undoLastGroup(), Zcad::eOk) << wc::toUtf8(db.lastUndoError());
        ZcDbObjectPointer<ZcDbDictionary> dictionary(named, ZcDb::kForRead);
        ZcDbObjectId listed;
        ASSERT_EQ(dictionary->getAt(L"KEPT", listed), Zcad::eOk);
        EXPECT_EQ(listed, entry);
        ZcDbObjectPointer<ZcDbXrecord> record(entry, ZcDb::kForRead);
        EXPECT_EQ(record->ownerId(), named);
        resbuf* data = nullptr;
        ASSERT_EQ(record->rbChain(&data), Zcad::eOk);
        EXPECT_EQ(data, nullptr) << "its data as before the command";
        zcutRelRb(data);
    }
}

}  // namespace

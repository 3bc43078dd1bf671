// The undo check: a change made in a write open that the open's records
// cannot take back is reported, naming the class and the command; one that
// a pre-image, the open's partial records, an entity's append record (the
// block's entry) or the object's being new in the group takes back is not,
// nor anything while recording is off. The check names a change exactly
// where undoing the command does not give the drawing back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "zrx/db.h"
#include "zrx/db/zdbundocheck.h"

namespace {

// A record, and a list holding the item 3, in a drawing whose history is empty.
struct Drawing {
    // Each test builds its own drawing, so ids, handles and history are not shared between them.
    // The two ids outlive the opens that made them; later opens go through them.
    ZcDbDatabase db;
    ZcDbObjectId recordId, listId;
    Drawing() {
        auto* rec = new TqTestRecord();
        EXPECT_EQ(db.addZcDbObject(recordId, rec), Zcad::eOk);
        rec->close();
        auto* list = new TqTestList();
        EXPECT_EQ(db.addZcDbObject(listId, list), Zcad::eOk);
        // The list is still open from being added, so the item goes in before the first close and
        // sits at index 0. The cases below count on that: a later append lands at index 1.
        list->append(3);
        list->close();
        // Adding the two objects must not count as something to undo; after this, the one step
        // undoLastGroup can find is the group a case makes.
        db.clearUndoHistory();
    }
    // The pointer comes back open, and the caller ends the open with close() or cancel(). An
    // object left open here would get in the way of the opens in state().
    TqTestRecord* record(ZcDb::OpenMode mode) {
        TqTestRecord* rec = nullptr;
        EXPECT_EQ(zcdbOpenObject(rec, recordId, mode), Zcad::eOk);
        return rec;
    }
    TqTestList* list(ZcDb::OpenMode mode) {
        TqTestList* list = nullptr;
        EXPECT_EQ(zcdbOpenObject(list, listId, mode), Zcad::eOk);
        return list;
    }
    ZcDbBlockTableRecord* modelSpace(ZcDb::OpenMode mode) {
        ZcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(zcdbOpenObject(space, db.modelSpaceId(), mode), Zcad::eOk);
        return space;
    }
    // What undo is to give back: the record's and the list's fields, model
    // space's comments and the entities it lists.
    std::wstring state() {
        // Each object is closed before the next is opened, so the caller must hold none of them
        // open for write. A new drawing reads "record 0 ; list 0: 3; model space", then the
        // comments and the handles.
        TqTestRecord* rec = record(ZcDb::kForRead);
        std::wstring s = L"record " + std::to_wstring(rec->value()) + L" " + rec->text();
        rec->close();
        TqTestList* l = list(ZcDb::kForRead);
        s += L"; list " + std::to_wstring(l->value()) + L":";
        for (std::int32_t item : l->items()) s += L" " + std::to_wstring(item);
        l->close();
        ZcDbBlockTableRecord* space = modelSpace(ZcDb::kForRead);
        const ZCHAR* comments = nullptr;
        space->comments(comments);
        s += L"; model space \"" + std::wstring(comments) + L"\"";
        // Handles are listed in the block's order, so an entry left behind, lost or moved makes
        // the two strings differ.
        for (const ZcDbObjectId& id : space->entityIds()) s += L" " + id.handle().text();
        space->close();
        return s;
    }
};

// Reactors that change the object they are told is being opened for
// modification: no pre-image is taken while they are told.
struct ListValueSetter : ZcDbObjectReactor {
    // The list's value starts at 0, so 5 is a real change. setValue asserts write, yet from in
    // here that records nothing.
    void openedForModify(const ZcDbObject* obj) override { TqTestList::cast(obj)->setValue(5); }
};
struct CommentsSetter : ZcDbObjectReactor {
    void openedForModify(const ZcDbObject* obj) override {
        ZcDbBlockTableRecord::cast(obj)->setComments(L"set");
    }
};

// Closes the new entity but leaves the block open, so a case can go on changing the block in the
// same write open.
ZcDbObjectId appendEntity(ZcDbBlockTableRecord* space) {
    auto* entity = new TqTestEntity();
    ZcDbObjectId id;
    EXPECT_EQ(space->appendZcDbEntity(id, entity), Zcad::eOk);
    entity->close();
    return id;
}

// Collects the findings instead of letting them end the program. The check's mode and sink are set
// through free functions, not on a database, so they outlast a test unless TearDown puts them
// back. The reference db needs drawing declared before it.
struct DbUndoCheck : ::testing::Test {
    Drawing drawing;
    ZcDbDatabase& db = drawing.db;
    std::vector<std::wstring> findings;
    // Read as the fixture is constructed, before SetUp changes the mode.
    zdbi::UndoCheck was = zdbi::undoCheck();
    void SetUp() override {
        zdbi::setUndoCheck(zdbi::UndoCheck::kReport);
        zdbi::setUndoCheckSink([this](const std::wstring& f) { findings.push_back(f); });
    }
    void TearDown() override {
        // The sink holds this fixture's address, so it has to go before the fixture does.
        zdbi::setUndoCheckSink({});
        zdbi::setUndoCheck(was);
    }
    TqTestRecord* record(ZcDb::OpenMode mode) { return drawing.record(mode); }
};

// One way of changing the drawing and what the check should say of it. run must end each open it
// makes; the undo group around it belongs to the test.
struct Case {
    const char* what;
    std::function<void(Drawing&)> run;
    const wchar_t* finding;  // a part of the one finding; null when none
    // The class name as the finding spells it, which need not be the C++ type's: the block's is
    // AcDbBlockTableRecord.
    const wchar_t* cls = L"TqTestRecord";
    bool recorded = true;  // false: recording is off, and undo has nothing to give back
};

const Case kCases[] = {
    {"a change without asserting write",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         rec->close();
     },
     L"TqTestRecord (handle "},
    {"a change asserting write",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForWrite);
         rec->setValue(5);
         rec->close();
     },
     nullptr},
    {"a change before asserting write",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         // Asserting write takes the pre-image here, when the value is already 5, so undo would
         // give back 5 and not 0.
         rec->setText(L"after");
         rec->close();
     },
     L"changed before it asserted write"},
    {"a value set to what it was, unasserted",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForWrite);
         // The value is 0 already. What counts is whether the object differs, not whether a setter
         // ran without asserting write.
         rec->setValueUnasserted(0);
         rec->close();
     },
     nullptr},
    {"an append recorded as a partial record",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         list->append(7);
         list->close();
     },
     nullptr},
    {"a field set without asserting write before an append recorded as a partial record",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         // The partial record knows only of the appended 7: undo takes that off and leaves the
         // value at 5.
         list->setValueUnasserted(5);
         list->append(7);
         list->close();
     },
     L"changed in a write open more than its partial records take back", L"TqTestList"},
    {"a field set without asserting write after an append recorded as a partial record",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         list->append(7);
         list->setValueUnasserted(5);
         list->close();
     },
     L"changed in a write open more than its partial records take back", L"TqTestList"},
    {"a container that changes another entry beside the one it records appended",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         list->append(7);
         // Item 0 goes from 3 to 9 while the record covers item 1 alone, so undo would leave the
         // list holding 9.
         list->setItemUnasserted(0, 9);
         list->close();
     },
     L"changed in a write open more than its partial records take back", L"TqTestList"},
    {"a container whose recorded entry is changed after the record",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         list->append(7);
         // Item 1 is the appended 7 itself. Once it is 8 the list no longer matches the record,
         // and taking the append back is refused, not merely incomplete.
         list->setItemUnasserted(1, 8);
         list->close();
     },
     L"given back to the object as the open left it, was refused: eInvalidInput", L"TqTestList"},
    {"an openedForModify reactor's change while the open holds only a partial record",
     [](Drawing& d) {
         ListValueSetter reactor;
         TqTestList* list = d.list(ZcDb::kForWrite);
         list->addReactor(&reactor);
         // The append sets off the notification, so the reactor has to be attached by now. Undo
         // would take off the 7 and leave the reactor's 5.
         list->append(7);
         // The reactor is a local of this case, so the list must let go of it before the case
         // returns.
         list->removeReactor(&reactor);
         list->close();
     },
     L"changed in a write open more than its partial records take back", L"TqTestList"},
    {"an append, then a field set asserting write (the pre-image after the partial record)",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         list->append(7);
         // The pre-image taken here holds value 0 and items 3 and 7. Undo runs backwards: it puts
         // that image back, then the partial record takes off the 7.
         list->setValue(5);
         list->close();
     },
     nullptr},
    {"a field set without asserting write, an append, then a field set asserting write",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         list->setValueUnasserted(5);
         list->append(7);
         // Its pre-image holds value 5 with items 3 and 7, so undo ends at value 5 with item 3,
         // where the group began at 0.
         list->setValue(6);
         list->close();
     },
     L"changed before it asserted write: its pre-image holds the change", L"TqTestList"},
    {"an append and a field set without asserting write after an earlier open's pre-image",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         // This pre-image, value 0 and item 3, is the group's earliest record of the list. Undo
         // ends at it, so whatever the second open does is covered, recorded or not.
         list->setValue(1);
         list->close();
         list = d.list(ZcDb::kForWrite);
         list->append(7);
         list->setValueUnasserted(5);
         list->close();
     },
     nullptr},
    {"an append recorded as a partial record, cancelled",
     [](Drawing& d) {
         TqTestList* list = d.list(ZcDb::kForWrite);
         list->append(7);
         // cancel() ends the open as well, so no close() follows.
         EXPECT_EQ(list->cancel(), Zcad::eOk);
     },
     nullptr},
    {"an object new in the group, changed without asserting write in a later open",
     [](Drawing& d) {
         auto* rec = new TqTestRecord();
         ZcDbObjectId id;
         ASSERT_EQ(d.db.addZcDbObject(id, rec), Zcad::eOk);
         rec->close();
         ASSERT_EQ(zcdbOpenObject(rec, id, ZcDb::kForWrite), Zcad::eOk);
         // Undoing the group takes away the whole object, and the 5 with it. state() does not look
         // at this record; it shows only that the rest of the drawing is as it was.
         rec->setValueUnasserted(5);
         rec->close();
     },
     nullptr},
    {"an entity appended to model space, whose append record takes the entry back",
     [](Drawing& d) {
         ZcDbBlockTableRecord* space = d.modelSpace(ZcDb::kForWrite);
         appendEntity(space);
         space->close();
     },
     nullptr},
    {"an entity appended to model space, then the block's comments set asserting write",
     [](Drawing& d) {
         ZcDbBlockTableRecord* space = d.modelSpace(ZcDb::kForWrite);
         appendEntity(space);
         space->setComments(L"set");
         space->close();
     },
     nullptr},
    {"an entity appended to a block whose reactor changes the block's own fields",
     [](Drawing& d) {
         CommentsSetter reactor;
         ZcDbBlockTableRecord* space = d.modelSpace(ZcDb::kForWrite);
         space->addReactor(&reactor);
         // Undo takes the entity's entry out of the block, but the comments the reactor set during
         // this append stay "set".
         appendEntity(space);
         space->removeReactor(&reactor);
         space->close();
     },
     L"changed in a write open more than the entries of the entities appended to it take back",
     L"AcDbBlockTableRecord"},
    {"a change without asserting write, recording off",
     [](Drawing& d) {
         d.db.disableUndoRecording(true);
         TqTestRecord* rec = d.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         rec->close();
         // Recording comes back on only after the close, so the whole write open passes with it
         // off.
         d.db.disableUndoRecording(false);
     },
     nullptr, L"TqTestRecord", false},
    {"a change without asserting write in an open upgraded to write",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForRead);
         ASSERT_EQ(rec->upgradeOpen(), Zcad::eOk);
         rec->setValueUnasserted(5);
         rec->close();
     },
     L"changed in a write open that recorded nothing"},
    {"a change without asserting write, then the open downgraded to read",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         // Writing ends here and not at the close, with the object still open for read; the change
         // must be found all the same.
         ASSERT_EQ(rec->downgradeOpen(), Zcad::eOk);
         rec->close();
     },
     L"changed in a write open that recorded nothing"},
    {"a change without asserting write in an open upgraded from notify",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForNotify);
         // Carries the answer of upgradeFromNotify to downgradeToNotify, which needs it to go back
         // to the earlier state.
         bool wasWritable = true;
         ASSERT_EQ(rec->upgradeFromNotify(wasWritable), Zcad::eOk);
         rec->setValueUnasserted(5);
         ASSERT_EQ(rec->downgradeToNotify(wasWritable), Zcad::eOk);
         rec->close();
     },
     L"changed in a write open that recorded nothing"},
    {"a change without asserting write, cancelled",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForWrite);
         rec->setValueUnasserted(5);
         // With no pre-image to go back to, the cancel answers eOk and the value stays 5.
         EXPECT_EQ(rec->cancel(), Zcad::eOk);
     },
     L"a cancelled write open left a change"},
    {"a change asserting write, cancelled",
     [](Drawing& d) {
         TqTestRecord* rec = d.record(ZcDb::kForWrite);
         rec->setValue(5);
         EXPECT_EQ(rec->cancel(), Zcad::eOk);
     },
     nullptr},
};

TEST_F(DbUndoCheck, ReportsAChangeOnlyWhereTheOpensRecordsCannotTakeItBack) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new drawing for each case, not the fixture's, so no case starts from what another
        // left.
        Drawing d;
        const std::wstring before = d.state();
        findings.clear();
        d.db.startUndoGroup(L"EDIT");
        c.run(d);
        d.db.endUndoGroup();
        if (!c.finding) {
            // The message is built only when the expectation fails, so front() is not reached on
            // an empty vector.
            EXPECT_TRUE(findings.empty()) << wc::toUtf8(findings.front());
        } else {
            EXPECT_EQ(findings.size(), 1u);
            // Keeps the lines below within bounds: with no finding, findings[0] becomes an empty
            // string and the checks fail instead of reading past the end.
            findings.resize(1);
            EXPECT_NE(findings[0].find(c.finding), std::wstring::npos) << wc::toUtf8(findings[0]);
            // It names the class, the object and the command.
            EXPECT_EQ(
                findings[0].rfind(L"an object of class " + std::wstring(c.cls) + L" (handle ", 0),
                0u)
                << wc::toUtf8(findings[0]);
            EXPECT_NE(findings[0].find(L", command EDIT: "), std::wstring::npos)
                << wc::toUtf8(findings[0]);
        }
        // The check names a change exactly where undo loses it.
        if (!c.recorded) continue;
        const Zcad::ErrorStatus es = d.db.undoLastGroup();
        // A case whose change was cancelled may leave nothing to undo, so eNotApplicable passes if
        // the state matches. Any other answer, such as a refused partial record, counts as not
        // given back.
        const bool givenBack =
            (es == Zcad::eOk || es == Zcad::eNotApplicable) && d.state() == before;
        // Holds the check to both sides: a finding where undo works fails here, and so does
        // silence where undo loses something.
        EXPECT_EQ(givenBack, c.finding == nullptr)
            << "undo answered " << wc::toUtf8(zcadErrorStatusText(es)) << ", the drawing "
            << wc::toUtf8(d.state()) << " against " << wc::toUtf8(before);
    }
}

// Outside any command the finding says so; with the check off nothing is
// filed or reported.
TEST_F(DbUndoCheck, AFindingOutsideACommandSaysSoAndTheCheckOffFindsNothing) {
    TqTestRecord* rec = record(ZcDb::kForWrite);
    rec->setValueUnasserted(5);
    rec->close();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_NE(findings[0].find(L"), changes outside any command: "), std::wstring::npos)
        << wc::toUtf8(findings[0]);
    zdbi::setUndoCheck(zdbi::UndoCheck::kOff);
    rec = record(ZcDb::kForWrite);
    // Counted from after the open, so the difference below is what the change itself caused.
    const int writes = rec->undoWrites;
    rec->setValueUnasserted(6);
    // Read before the close, after which the pointer is no longer used.
    const int written = rec->undoWrites;
    rec->close();
    // Still the one finding from the first half, although the value really went from 5 to 6.
    EXPECT_EQ(findings.size(), 1u);
    EXPECT_EQ(written, writes) << "the check filed the object";
}

// As the host's tests run it, a finding ends the program, named on
// standard error: the test fails where the change was made.
TEST_F(DbUndoCheck, AFindingEndsTheProgramUnlessReporting) {
    zdbi::setUndoCheckSink({});
    zdbi::setUndoCheck(zdbi::UndoCheck::kAbort);
    // The statement runs in a child process, so the abort does not end this one and TearDown still
    // restores the mode. The pattern is matched against the child's standard error; the
    // parentheses are escaped because it is a regular expression.
    EXPECT_DEATH(
        {
            TqTestRecord* rec = record(ZcDb::kForWrite);
            rec->setValueUnasserted(5);
            rec->close();
        },
        "undo check: an object of class TqTestRecord \\(handle [0-9A-F]+\\), changes outside "
        "any command: changed in a write open that recorded nothing");
}

}  // namespace

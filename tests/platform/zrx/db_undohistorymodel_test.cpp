// The undo history against a model of what undo must give back, kept the
// plain way: each step's actions with whole states. The history keeps older
// states as differences, gathers its bytes again, drops its oldest steps
// past its bound, takes cancelled opens out (of objects open at once, ended
// in any order) and refuses what it cannot have back; whatever it does,
// each cancel and each undo must give back the model's state, and its own
// invariants must hold after every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "db_testobjects.h"
#include "zrx/db.h"
#include "zrx/db/zdbdatabaseimpl.h"
#include "zrx/db/zdbundohistory.h"

namespace {

// What an object shows: a record's value and text, a list's value and items.
struct State {
    bool live = true;
    int value = 0;
    std::wstring text;
    std::vector<std::int32_t> items;
    bool operator==(const State& o) const {
        return live == o.live &&
               (!live || (value == o.value && text == o.text && items == o.items));
    }
};

State gone() {
    State s;
    s.live = false;
    return s;
}

struct Action {
    enum Kind { kRestore, kPopItem, kUnappend } kind;
    int object = 0;
    int open = 0;  // the open that made it; 0: none
    State state;   // kRestore: what undo puts back
};

struct ModelGroup {
    std::uint64_t serial = 0;  // of the history's group it stands for
    bool joins = false;        // one step with the group before it
    int stepBegun = 0;         // the UNDO _BE it was made in; 0: none
    std::vector<Action> actions;
};

// An object open for write, as the model sees it.
struct Open {
    int serial = 0;
    int object = 0;
    State atOpen;
    bool imageTaken = false;  // its first write took the group's image or kept one
    bool later = false;       // the group held the object's image, or appended it, by then
    ZcDbObject* obj = nullptr;
};

class ModelRun {
public:
    ModelRun(unsigned seed, std::size_t limit) : rng(seed) {
        db.clearUndoHistory();
        if (limit) db.setUndoHistoryLimit(limit);
        // Records with long texts go past the threshold at which a group's
        // bytes are gathered again, and are kept as differences.
        std::wstring base;
        for (int i = 0; i < 10000; ++i) base += static_cast<wchar_t>(L'а' + rng() % 32);
        baseText = base;
        db.disableUndoRecording(true);
        for (int i = 0; i < 4; ++i) append(false, i < 2 ? base : L"");
        for (int i = 0; i < 2; ++i) append(true, L"");
        db.disableUndoRecording(false);
    }

    ZcDbDatabase db;
    std::mt19937 rng;
    std::wstring baseText;
    std::vector<ZcDbObjectId> ids;
    std::vector<bool> isList;
    std::vector<State> world;
    std::vector<ModelGroup> groups;
    std::size_t dropped = 0;
    int opens = 0;
    int stepOpen = 0, stepsBegun = 0;
    std::optional<std::uint64_t> damaged;  // the group holding a damaged difference
    // What the run went through, so that the test can tell it did.
    int cancels = 0, refusedCancels = 0, outliving = 0, undone = 0, refusals = 0, interleaved = 0;

    ZcDbUndoHistory& history() { return db.impl().history; }

    void checkHistory(const char* where) {
        const std::string fault = history().check();
        ASSERT_EQ(fault, "") << where;
    }

    State actual(int i) {
        State s;
        if (isList[i]) {
            ZcDbObjectPointer<TqTestList> list(ids[i], ZcDb::kForRead);
            if (list.openStatus() != Zcad::eOk) return gone();
            s.value = list->value();
            s.items = list->items();
        } else {
            ZcDbObjectPointer<TqTestRecord> rec(ids[i], ZcDb::kForRead);
            if (rec.openStatus() != Zcad::eOk) return gone();
            s.value = rec->value();
            s.text = rec->text();
        }
        return s;
    }

    // Each object but those still open.
    void compareWorld(const std::string& where, const std::vector<int>& open = {}) {
        for (std::size_t i = 0; i < world.size(); ++i)
            if (std::find(open.begin(), open.end(), int(i)) == open.end())
                ASSERT_TRUE(actual(int(i)) == world[i]) << where << ": object " << i;
    }

    ModelGroup* current() { return groups.empty() ? nullptr : &groups.back(); }

    bool groupHas(const ModelGroup& g, Action::Kind kind, int object) {
        return std::any_of(g.actions.begin(), g.actions.end(),
                           [&](const Action& a) { return a.kind == kind && a.object == object; });
    }

    void append(bool list, const std::wstring& text) {
        ZcDbObjectId id;
        State s;
        s.value = int(rng() % 1000);
        if (list) {
            auto* made = new TqTestList();
            made->setValue(s.value);
            ASSERT_EQ(db.addZcDbObject(id, made), Zcad::eOk);
            made->close();
        } else {
            auto* made = new TqTestRecord();
            made->setValue(s.value);
            made->setText(text);
            s.text = text;
            ASSERT_EQ(db.addZcDbObject(id, made), Zcad::eOk);
            made->close();
        }
        ids.push_back(id);
        isList.push_back(list);
        world.push_back(s);
        if (ModelGroup* g = current(); g && db.undoRecording() && db.undoGroupDepth() > 0)
            g->actions.push_back({Action::kUnappend, int(ids.size()) - 1, 0, {}});
    }

    void beginGroup() {
        db.startUndoGroup(L"EDIT");
        ModelGroup g;
        g.serial = history().last().serial;
        g.stepBegun = stepOpen;
        g.joins = stepOpen && !groups.empty() && groups.back().stepBegun == stepOpen;
        groups.push_back(g);
    }

    void endGroup() {
        db.endUndoGroup();
        if (db.dropEmptyUndoGroup()) {
            ASSERT_TRUE(groups.back().actions.empty()) << "a group with changes was dropped";
            groups.pop_back();
        } else {
            ASSERT_FALSE(groups.back().actions.empty()) << "a group without changes stays";
        }
        // Past its bound the history drops its oldest steps whole.
        for (; dropped < db.undoStepsDropped(); ++dropped) {
            ASSERT_FALSE(groups.empty());
            do {
                if (damaged && groups.front().serial == *damaged) damaged.reset();
                groups.erase(groups.begin());
            } while (!groups.empty() && groups.front().joins);
        }
        ASSERT_EQ(db.numUndoGroups(), steps());
        ASSERT_EQ(db.undoGroupCount(), groups.size());
        ASSERT_NO_FATAL_FAILURE(checkHistory("a group ended"));
    }

    std::size_t steps() const {
        return std::size_t(std::count_if(groups.begin(), groups.end(),
                                         [](const ModelGroup& g) { return !g.joins; }));
    }

    Open openForWrite(int object) {
        Open open;
        open.serial = ++opens;
        open.object = object;
        open.atOpen = world[object];
        EXPECT_EQ(zcdbOpenObject(open.obj, ids[object], ZcDb::kForWrite), Zcad::eOk);
        return open;
    }

    // A write that takes the group's image of the object at the open's first
    // such write, unless the group holds one or appended the object.
    void imageAtFirstWrite(Open& open) {
        if (open.imageTaken) return;
        open.imageTaken = true;
        ModelGroup& g = *current();
        if (groupHas(g, Action::kRestore, open.object) ||
            groupHas(g, Action::kUnappend, open.object)) {
            open.later = true;
            return;
        }
        g.actions.push_back({Action::kRestore, open.object, open.serial, world[open.object]});
    }

    // A write of the open's object: a list's value or an append (`listWrite`
    // 0 or 1, else either; the item `item`, else one of few values), a
    // record's value or text.
    void write(Open& open, int listWrite = -1, std::int32_t item = -1) {
        State& s = world[open.object];
        if (isList[open.object]) {
            auto* list = TqTestList::cast(open.obj);
            if (listWrite < 0 ? rng() % 3 == 0 : listWrite == 0) {
                imageAtFirstWrite(open);
                s.value = int(rng() % 1000);
                list->setValue(s.value);
            } else {
                // Few values: an item taken back must be the one appended,
                // not one of its value the list held before.
                const std::int32_t appended = item >= 0 ? item : std::int32_t(rng() % 3);
                // A list new in the group records no append: the open keeps
                // its state for its cancel as a write does.
                if (groupHas(*current(), Action::kUnappend, open.object)) imageAtFirstWrite(open);
                list->append(appended);
                s.items.push_back(appended);
                current()->actions.push_back({Action::kPopItem, open.object, open.serial, {}});
            }
            return;
        }
        auto* rec = TqTestRecord::cast(open.obj);
        imageAtFirstWrite(open);
        switch (rng() % 4) {
            case 0:
                s.value = int(rng() % 1000);
                rec->setValue(s.value);
                break;
            case 1:  // a word more at the end, as lists grow
                s.text += L" слово" + std::to_wstring(rng() % 1000);
                rec->setText(s.text);
                break;
            case 2:  // a letter changed somewhere
                if (!s.text.empty()) s.text[rng() % s.text.size()] = L'ё';
                rec->setText(s.text);
                break;
            default:  // a long text anew, or none
                s.text = rng() % 2 ? baseText.substr(rng() % 1000) : std::wstring();
                rec->setText(s.text);
                break;
        }
    }

    void close(Open& open, bool cancel) {
        if (!cancel) {
            ASSERT_EQ(open.obj->close(), Zcad::eOk);
            return;
        }
        const Zcad::ErrorStatus es = open.obj->cancel();
        if (es == Zcad::eNotApplicable) {
            // A later open of a large object keeps no state for its cancel:
            // its changes stay, recorded, as a close leaves them.
            ASSERT_TRUE(open.later) << "a cancel refused for an open that took its group's image";
            ++refusedCancels;
            ASSERT_NO_FATAL_FAILURE(checkHistory("a cancel refused"));
            return;
        }
        ASSERT_EQ(es, Zcad::eOk);
        ++cancels;
        world[open.object] = open.atOpen;
        for (ModelGroup& g : groups)
            g.actions.erase(std::remove_if(g.actions.begin(), g.actions.end(),
                                           [&](const Action& a) { return a.open == open.serial; }),
                            g.actions.end());
        ASSERT_NO_FATAL_FAILURE(checkHistory("an open cancelled"));
    }

    // A live object none of the opens holds; -1 when there is none.
    int liveObject(const std::vector<Open>& opens) {
        std::vector<int> free;
        for (std::size_t i = 0; i < world.size(); ++i)
            if (world[i].live && std::none_of(opens.begin(), opens.end(),
                                              [&](const Open& o) { return o.object == int(i); }))
                free.push_back(int(i));
        return free.empty() ? -1 : free[rng() % free.size()];
    }

    static std::vector<int> objectsOf(const std::vector<Open>& opens) {
        std::vector<int> objects;
        for (const Open& o : opens) objects.push_back(o.object);
        return objects;
    }

    // A command: appends, and opens of records and lists, several at once,
    // written in turns and each closed or cancelled in any order, the others
    // writing on between; now and then the last open outlives its group and
    // ends in the next.
    void command(std::optional<Open>& carried) {
        beginGroup();
        if (carried) {
            for (int w = 0, n = 1 + int(rng() % 3); w < n; ++w) write(*carried);
            ASSERT_NO_FATAL_FAILURE(close(*carried, rng() % 3 == 0));
            carried.reset();
        }
        for (int o = 0, n = 1 + int(rng() % 4); o < n; ++o) {
            if (rng() % 8 == 0) {
                ASSERT_NO_FATAL_FAILURE(append(rng() % 3 == 0, rng() % 2 ? baseText : L""));
                continue;
            }
            std::vector<Open> opens;
            for (int k = 0, m = 1 + int(rng() % 3); k < m; ++k) {
                const int object = liveObject(opens);
                if (object < 0) break;
                opens.push_back(openForWrite(object));
                ASSERT_NE(opens.back().obj, nullptr);
                if (opens.size() > 1) ++interleaved;
            }
            for (std::size_t w = 0, k = opens.size() * (1 + rng() % 3); w < k; ++w)
                write(opens[rng() % opens.size()]);
            while (!opens.empty()) {
                const std::size_t which = rng() % opens.size();
                if (o + 1 == n && opens.size() == 1 && rng() % 8 == 0) {
                    ++outliving;
                    carried = opens.front();
                    break;
                }
                ASSERT_NO_FATAL_FAILURE(close(opens[which], rng() % 3 == 0));
                opens.erase(opens.begin() + std::ptrdiff_t(which));
                ASSERT_NO_FATAL_FAILURE(compareWorld("after an open", objectsOf(opens)));
                for (Open& other : opens)
                    if (rng() % 2) write(other);
            }
            if (carried) break;
        }
        ASSERT_NO_FATAL_FAILURE(endGroup());
    }

    // A byte of some difference the history keeps is turned: undo must
    // refuse the step that holds it and leave everything as it is.
    void damageADifference() {
        std::vector<std::pair<ZcDbUndoHistory::Group*, std::size_t>> differences;
        for (const ModelGroup& mg : groups) {
            ZcDbUndoHistory::Group* g = history().find(mg.serial);
            ASSERT_NE(g, nullptr);
            for (std::size_t i = 0; i < g->records.size(); ++i) {
                const ZcDbUndoHistory::Record& r = g->records[i];
                if (r.kind == ZcDbUndoHistory::Record::Kind::kPreimage && r.difference &&
                    !r.refused)
                    differences.emplace_back(g, i);
            }
        }
        if (differences.empty()) return;
        auto [g, i] = differences[rng() % differences.size()];
        const ZcDbUndoHistory::Record& r = g->records[i];
        // Now the header that claims the size, now the body.
        const std::size_t at = rng() % 2 ? r.at + 5 : r.at + r.size / 2;
        g->bytes[at] ^= 0x5A;
        damaged = g->serial;
    }

    bool lastStepDamaged() const {
        if (!damaged) return false;
        for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
            if (g->serial == *damaged) return true;
            if (!g->joins) break;
        }
        return false;
    }

    void undoOne() {
        if (groups.empty()) {
            ASSERT_EQ(db.undoLastGroup(), Zcad::eNotApplicable);
            return;
        }
        if (lastStepDamaged()) {
            const std::vector<State> before = world;
            const std::size_t stepsBefore = db.numUndoGroups();
            ASSERT_NE(db.undoLastGroup(), Zcad::eOk) << "a step holding a damaged state";
            EXPECT_NE(db.lastUndoError().find(L"object "), std::wstring::npos);
            EXPECT_FALSE(db.isUndoing());
            EXPECT_EQ(db.numUndoGroups(), stepsBefore) << "the step stays";
            ASSERT_NO_FATAL_FAILURE(compareWorld("after a refused undo"));
            ASSERT_NO_FATAL_FAILURE(checkHistory("an undo refused"));
            ASSERT_NE(db.undoLastGroup(), Zcad::eOk) << "refused again";
            ++refusals;
            // Nothing older can be had back: the run goes on with a new history.
            db.clearUndoHistory();
            groups.clear();
            damaged.reset();
            dropped = db.undoStepsDropped();
            return;
        }
        const Zcad::ErrorStatus es = db.undoLastGroup();
        ASSERT_EQ(es, Zcad::eOk) << db.lastUndoError();
        ++undone;
        bool more = true;
        while (more) {
            ModelGroup g = std::move(groups.back());
            groups.pop_back();
            more = g.joins;
            for (auto a = g.actions.rbegin(); a != g.actions.rend(); ++a) {
                State& s = world[a->object];
                switch (a->kind) {
                    case Action::kRestore:
                        s = a->state;
                        break;
                    case Action::kPopItem:
                        s.items.pop_back();
                        break;
                    case Action::kUnappend:
                        s.live = false;
                        break;
                }
            }
        }
        ASSERT_EQ(db.numUndoGroups(), steps());
        ASSERT_NO_FATAL_FAILURE(compareWorld("after an undo"));
        ASSERT_NO_FATAL_FAILURE(checkHistory("an undo"));
    }

    void run(int commands) {
        std::optional<Open> carried;
        for (int c = 0; c < commands; ++c) {
            if (!carried && rng() % 12 == 0) {
                if (stepOpen) {
                    EXPECT_TRUE(db.endUndoStep());
                    stepOpen = 0;
                } else {
                    db.beginUndoStep();
                    stepOpen = ++stepsBegun;
                }
            }
            ASSERT_NO_FATAL_FAILURE(command(carried));
            ASSERT_NO_FATAL_FAILURE(
                compareWorld("after a command",
                             carried ? std::vector<int>{carried->object} : std::vector<int>{}));
            if (!carried && !damaged && rng() % 40 == 0)
                ASSERT_NO_FATAL_FAILURE(damageADifference());
            if (!carried && !stepOpen && rng() % 6 == 0)
                for (int u = 0, n = 1 + int(rng() % 3); u < n; ++u)
                    ASSERT_NO_FATAL_FAILURE(undoOne());
        }
        if (carried) {
            beginGroup();
            ASSERT_NO_FATAL_FAILURE(close(*carried, false));
            ASSERT_NO_FATAL_FAILURE(endGroup());
        }
        if (stepOpen) db.endUndoStep();
        // Back to the start of what the history holds.
        while (!groups.empty()) ASSERT_NO_FATAL_FAILURE(undoOne());
        ASSERT_EQ(db.undoLastGroup(), Zcad::eNotApplicable);
    }
};

// Two lists and a record open at once in a group, each written and closed
// earlier in it or not: their first writes in every order, a list's a
// value or an append, then their ends in every order, each a close or a
// cancel, the others appending between. Each cancel and the group's undo
// give back what the model says, whatever records the other opens'
// cancels took out before.
TEST(UndoHistoryModel, OpensOfSeveralObjectsEndInEveryOrder) {
    ModelRun run(7, 0);
    const int objects[] = {4, 2, 5};  // a list, a small record, a list
    for (int earlier = 0; earlier < 8; ++earlier)
        for (int earlierWrite = 0; earlierWrite < 2; ++earlierWrite)
            for (int firstWrite = 0; firstWrite < 2; ++firstWrite) {
                std::vector<int> firsts = {0, 1, 2};
                do {
                    std::vector<int> ends = {0, 1, 2};
                    do {
                        for (int cancels = 0; cancels < 8; ++cancels) {
                            SCOPED_TRACE(
                                "earlier " + std::to_string(earlier) + "/" +
                                std::to_string(earlierWrite) + ", first writes " +
                                std::to_string(firstWrite) + " " + std::to_string(firsts[0]) +
                                std::to_string(firsts[1]) + std::to_string(firsts[2]) + ", ends " +
                                std::to_string(ends[0]) + std::to_string(ends[1]) +
                                std::to_string(ends[2]) + ", cancels " + std::to_string(cancels));
                            run.beginGroup();
                            for (int k = 0; k < 3; ++k) {
                                if (!(earlier & (1 << k))) continue;
                                Open open = run.openForWrite(objects[k]);
                                ASSERT_NE(open.obj, nullptr);
                                run.write(open, earlierWrite, 1);
                                ASSERT_NO_FATAL_FAILURE(run.close(open, false));
                            }
                            std::vector<Open> opens;
                            for (int k = 0; k < 3; ++k) {
                                opens.push_back(run.openForWrite(objects[k]));
                                ASSERT_NE(opens.back().obj, nullptr);
                            }
                            for (int k : firsts) run.write(opens[k], firstWrite, 1);
                            std::vector<bool> ended(3, false);
                            for (int k : ends) {
                                ASSERT_NO_FATAL_FAILURE(run.close(opens[k], cancels & (1 << k)));
                                ended[k] = true;
                                std::vector<int> open;
                                for (int j = 0; j < 3; ++j)
                                    if (!ended[j]) {
                                        open.push_back(objects[j]);
                                        run.write(opens[j], 1, 1);
                                    }
                                ASSERT_NO_FATAL_FAILURE(run.compareWorld("after an end", open));
                            }
                            ASSERT_NO_FATAL_FAILURE(run.endGroup());
                            ASSERT_NO_FATAL_FAILURE(run.undoOne());
                        }
                    } while (std::next_permutation(ends.begin(), ends.end()));
                } while (std::next_permutation(firsts.begin(), firsts.end()));
            }
}

TEST(UndoHistoryModel, EveryUndoGivesBackWhatTheModelSays) {
    struct Case {
        const char* what;
        std::size_t limit;  // 0: the default, never reached here
    };
    const Case cases[] = {{"unbounded", 0}, {"bounded", 96 * 1024}};
    int cancels = 0, refusedCancels = 0, outliving = 0, undone = 0, refusals = 0, dropped = 0,
        interleaved = 0;
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            ModelRun run(seed, c.limit);
            ASSERT_NO_FATAL_FAILURE(run.run(150));
            cancels += run.cancels;
            refusedCancels += run.refusedCancels;
            outliving += run.outliving;
            undone += run.undone;
            refusals += run.refusals;
            interleaved += run.interleaved;
            dropped += int(run.db.undoStepsDropped());
        }
    }
    // The runs went where the history can go wrong.
    EXPECT_GT(cancels, 100);
    EXPECT_GT(refusedCancels, 20);
    EXPECT_GT(outliving, 50);
    EXPECT_GT(undone, 300);
    EXPECT_GT(refusals, 5);
    EXPECT_GT(dropped, 50);
    EXPECT_GT(interleaved, 300);
}

}  // namespace

/*
 * Runs the prompt loop of TqUtJig on scripted input and checks the prompts it prints, the statuses
 * it passes on and its command list. ScriptJig turns the loop into data: onPromptInit shows the
 * next entry of passes, the script answers, and onPromptAction records the outcome and decides
 * whether to go on. The loop ends when an action returns false or when the prompt id is set to
 * zero. Some tests skip the loop and call the command list methods or sampler directly.
 */
#include "tqutilities/tqutjig.h"

#include <string>
#include <vector>

#include "headless/scriptedsession.h"

using tqheadless::ScriptedInput;

namespace {

// A jig whose passes are a list of prompts: each pass shows the next one and
// records what `onPromptAction` received.
class ScriptJig : public TqUtJig {
public:
    // One round of the loop. commands pairs a keyword with the id reported when it is picked; goOn
    // is what the action returns, so the last pass of a script is normally given false.
    struct Pass {
        const ZCHAR* text;
        AcquireType type;
        std::vector<std::pair<const ZCHAR*, unsigned>> commands;
        bool goOn = true;
    };
    std::vector<Pass> passes;
    std::vector<int> actions;
    std::vector<ZcGePoint3d> bases;
    std::size_t next = 0;
    int inits = 0;

    using TqUtJig::countPromptCmd;
    using TqUtJig::insertPromptCmd;
    using TqUtJig::keywordList;
    using TqUtJig::promptCmdList;
    using TqUtJig::removePromptCmd;
    using TqUtJig::setPrompt;
    using TqUtJig::setPromptId;
    // Sets the flag and the point together, giving sampler a base without a point prompt before
    // it.
    void useBase(const ZcGePoint3d& base) {
        m_bUseBasePoint = 1;
        m_ptBase = base;
    }
    const ZcGePoint3d& current() const { return m_ptCurrent; }

protected:
    void onPromptInit() override {
        ++inits;
        if (next >= passes.size()) {
            // When the passes run out, an id of zero ends the loop before onPromptAction could
            // index past the end of passes.
            setPromptId(0);
            return;
        }
        // Ids start at 1, because the index of the first pass, 0, would end the loop at once.
        setPromptId(static_cast<unsigned>(next + 1));
        const Pass& p = passes[next];
        setPrompt(p.text, p.type, kNullResponseAccepted);
        for (const auto& [text, id] : p.commands) insertPromptCmd(text, id);
    }
    bool onPromptAction(int status) override {
        actions.push_back(status);
        bases.push_back(m_ptBase);
        // The index moves on only here, so onPromptInit and the action of one round refer to the
        // same pass.
        return passes[next++].goOn;
    }
};

TEST(Jig, PromptShowsTheCommandsJoinedBySlashes) {
    tqheadless::ScopedDocument doc;
    ScriptJig jig;
    jig.passes = {{L"\nУкажите точку", TqUtJig::kPoint, {{L"Дуга", 1}, {L"Линия", 2}}},
                  {L"\nРасстояние", TqUtJig::kDist, {}, false}};
    ScriptedInput in;
    in.point(1, 2).real(5);
    jig.doIt();
    // The pass texts carry no colon or brackets; the jig adds them. The second prompt shows no
    // brackets, so the commands of the first pass must not carry over into the next.
    EXPECT_EQ(in.transcript(), L"\nУкажите точку или [Дуга/Линия]: 1,2,0\n\nРасстояние: 5\n");
    EXPECT_EQ(jig.actions, (std::vector<int>{ZcEdJig::kNormal, ZcEdJig::kNormal}));
    tqheadless::expectInputUsedUp(in);
}

TEST(Jig, APickedKeywordPassesTheCommandIdNotItsPosition) {
    tqheadless::ScopedDocument doc;
    ScriptJig jig;
    jig.passes = {
        {L"\nТочка", TqUtJig::kPoint, {{L"Дуга", 7}, {L"Линия", 2}, {L"Откат", 9}}},
        {L"\nТочка", TqUtJig::kPoint, {{L"Дуга", 7}, {L"Линия", 2}, {L"Откат", 9}}, false}};
    ScriptedInput in;
    in.keyword(L"Линия").keyword(L"Откат");
    jig.doIt();
    // Линия is second in the list and also has id 2, so it rules out only a zero-based position.
    // Откат, third with id 9, rules out a one-based position as well.
    EXPECT_EQ(jig.actions, (std::vector<int>{2, 9}));
    tqheadless::expectInputUsedUp(in);
}

TEST(Jig, ThePointBecomesTheBaseAfterEveryPointPrompt) {
    tqheadless::ScopedDocument doc;
    ScriptJig jig;
    jig.passes = {{L"\nA", TqUtJig::kPoint, {}}, {L"\nB", TqUtJig::kPoint, {}, false}};
    ScriptedInput in;
    in.point(3, 4).point(6, 8);
    jig.doIt();
    // Guards the index below, since bases[1] exists only if both passes reached the action.
    ASSERT_EQ(jig.bases.size(), 2u);
    // The base is copied after the action, so the second action still sees the first point.
    EXPECT_TRUE(jig.bases[1].isEqualTo(ZcGePoint3d(3, 4, 0)));
    tqheadless::expectInputUsedUp(in);
}

TEST(Jig, CancelAndEnterReachTheDerivedClass) {
    tqheadless::ScopedDocument doc;
    ScriptJig jig;
    jig.passes = {{L"\nA", TqUtJig::kPoint, {}}, {L"\nB", TqUtJig::kAngle, {}, false}};
    ScriptedInput in;
    in.enter().cancel();
    jig.doIt();
    // Enter arrives as kNull and the loop still goes on to the angle prompt, so an empty answer
    // does not end doIt by itself; the return value of the action decides.
    EXPECT_EQ(jig.actions, (std::vector<int>{ZcEdJig::kNull, ZcEdJig::kCancel}));
}

// Insertion and removal return 1 for success and 0 for refusal. The list grows from {2} to {1, 2}
// when Дуга goes in at position 0, then to {1, 2, 4}, where position 2 equals the count and so
// means the end. Position 5 lies beyond the end and is refused, as is -2. The entry with empty
// text still counts and leaves a trailing slash in the prompt list, but keywordList leaves it out.
TEST(Jig, CommandListRefusesZeroDuplicatesAndBadPositions) {
    ScriptJig jig;
    EXPECT_EQ(jig.countPromptCmd(), 0);
    EXPECT_EQ(jig.promptCmdList(), CString(L""));
    EXPECT_EQ(jig.insertPromptCmd(L"Ноль", 0), 0);
    EXPECT_EQ(jig.insertPromptCmd(L"Линия", 2), 1);
    EXPECT_EQ(jig.insertPromptCmd(L"Другая", 2), 0);
    EXPECT_EQ(jig.insertPromptCmd(L"Дуга", 1, 0), 1);
    EXPECT_EQ(jig.insertPromptCmd(L"Далеко", 3, 5), 0);
    EXPECT_EQ(jig.insertPromptCmd(L"", 4, 2), 1);
    EXPECT_EQ(jig.insertPromptCmd(L"Откат", 5, -2), 0);
    EXPECT_EQ(jig.countPromptCmd(), 3);
    EXPECT_EQ(jig.promptCmdList(), CString(L"Дуга/Линия/"));
    EXPECT_EQ(jig.keywordList(), CString(L"Дуга Линия"));
    EXPECT_EQ(jig.removePromptCmd(9), 0);
    EXPECT_EQ(jig.removePromptCmd(1), 1);
    EXPECT_EQ(jig.promptCmdList(), CString(L"Линия/"));
}

TEST(Jig, NoChangeWhileTheCursorStaysOnTheBasePoint) {
    tqheadless::ScopedDocument doc;
    ScriptJig jig;
    jig.useBase(ZcGePoint3d(1, 1, 0));
    jig.setPrompt(L"\nA", TqUtJig::kPoint, ZcEdJig::kNullResponseAccepted);
    ScriptedInput in;
    // With the base at (1,1), the first sample is no change, (2,2) is new, and its repeat is no
    // change. The return to (1,1) differs from the sample before it but still reports no change
    // because it lies on the base; m_ptCurrent follows it all the same.
    in.drag(1, 1).drag(2, 2).drag(2, 2).drag(1, 1);
    EXPECT_EQ(jig.sampler(), ZcEdJig::kNoChange);
    EXPECT_EQ(jig.sampler(), ZcEdJig::kNormal);
    EXPECT_EQ(jig.sampler(), ZcEdJig::kNoChange);
    EXPECT_EQ(jig.sampler(), ZcEdJig::kNoChange);
    EXPECT_TRUE(jig.current().isEqualTo(ZcGePoint3d(1, 1, 0)));
    jig.setPrompt(L"\nD", TqUtJig::kDist, ZcEdJig::kNullResponseAccepted);
    // Distances have no base to compare with: the first 3 is new and the second repeats it.
    in.real(3).real(3);
    EXPECT_EQ(jig.sampler(), ZcEdJig::kNormal);
    EXPECT_EQ(jig.sampler(), ZcEdJig::kNoChange);
    tqheadless::expectInputUsedUp(in);
}

// With no passes, the first onPromptInit sets the id to zero, so doIt returns after one init, with
// no action and nothing printed.
TEST(Jig, APromptIdOfZeroEndsWithoutADrag) {
    tqheadless::ScopedDocument doc;
    ScriptJig jig;
    ScriptedInput in;
    jig.doIt();
    EXPECT_EQ(jig.inits, 1);
    EXPECT_TRUE(jig.actions.empty());
    EXPECT_EQ(in.transcript(), L"");
}

}  // namespace

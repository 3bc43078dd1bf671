// A rule's views, lines and pattern elements in memory: defaults, widths of
// a view, the setters' refusals and ownership.
#include <gtest/gtest.h>

#include <memory>

#include "tqtopoplanobjects/ctpdatarule.h"

namespace {

// Builds a view with one line per offset, in list order, so a test can state a view by its offsets
// alone. An empty list would still give one line at offset 0, since a view keeps its first line.
CTpDataRuleView viewWithOffsets(std::initializer_list<double> offsets) {
    CTpDataRuleView view;
    // The lines must exist before the loop, because GetLine answers null past the last one. A new
    // view already holds one line, so {3.0} adds none and {2.0, 0.5, -1.5} adds two.
    view.SetLineCount(static_cast<int>(offsets.size()));
    int i = 0;
    for (double offset : offsets) view.GetLine(i++)->SetOffset(offset);
    return view;
}

// The line count can grow but not shrink: neither 0 nor a number below the present count removes a
// line, and a line pointer taken earlier stays good while lines are appended.
TEST(RuleView, ANewViewHoldsOneZeroLineThatSetLineCountZeroKeeps) {
    CTpDataRuleView view;
    EXPECT_EQ(view.GetOffsetRequest(), 0);
    EXPECT_EQ(view.GetView(), 0);
    EXPECT_EQ(view.GetPlinegen(), 1);
    EXPECT_EQ(view.GetVertexBorder(), 0.1);
    view.SetLineCount(0);
    ASSERT_EQ(view.GetCountLine(), 1);
    const CTpDataRuleLine* line = view.GetLine(0);
    EXPECT_EQ(line->GetOffset(), 0.0);
    EXPECT_EQ(line->GetWidth(), 0.0);
    EXPECT_EQ(line->GetIndent(), 0.0);
    EXPECT_EQ(line->GetColorIndex(), 0);
    EXPECT_EQ(line->GetCountSubObject(), 0);
    view.SetLineCount(3);
    EXPECT_EQ(view.GetCountLine(), 3);
    EXPECT_EQ(view.GetLine(0), line) << "appending keeps the lines held";
    // Asking for 2 when 3 are held is ignored, so the count stays at 3.
    view.SetLineCount(2);
    EXPECT_EQ(view.GetCountLine(), 3);
    // SetLine on an index already held leaves the old line in place and does not take the new one,
    // which is why the test still has to delete it.
    CTpDataRuleLine* other = new CTpDataRuleLine();
    view.SetLine(0, other);
    EXPECT_EQ(view.GetLine(0), line);
    delete other;
    EXPECT_EQ(view.GetLine(-1), nullptr);
    EXPECT_EQ(view.GetLine(3), nullptr);
}

// The sides are measured from the axis at offset 0: left is the largest positive offset, right the
// size of the lowest negative one, and the width is their sum. For {2.0, 0.5, -1.5} that is 2.0 +
// 1.5 = 3.5. Offsets on one side still count the axis, so {-1.0, -2.5} is 2.5 wide and not 1.5.
TEST(RuleView, WidthsOfTheSidesFollowTheOffsets) {
    struct Case {
        std::initializer_list<double> offsets;
        double width;
        bool sides;
        double left, right;
    };
    // A single line has a width, its distance from the axis, but no sides: the getters return
    // false for {3.0} and {-3.0}. Two lines on the axis do have sides, both 0.
    const Case cases[] = {
        {{2.0, 0.5, -1.5}, 3.5, true, 2.0, 1.5}, {{3.0}, 3.0, false, 0.0, 0.0},
        {{-3.0}, 3.0, false, 0.0, 0.0},          {{-1.0, -2.5}, 2.5, true, 0.0, 2.5},
        {{0.0, 4.0}, 4.0, true, 4.0, 0.0},       {{0.0, 0.0}, 0.0, true, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        const CTpDataRuleView view = viewWithOffsets(c.offsets);
        SCOPED_TRACE(view.GetCountLine());
        EXPECT_EQ(view.width(), c.width);
        // No case expects -7.0, so a getter that returned false without writing its argument would
        // be caught: the argument must come back as 0.0.
        double left = -7.0, right = -7.0;
        EXPECT_EQ(view.getWidthLeft(left), c.sides);
        EXPECT_EQ(view.getWidthRight(right), c.sides);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
    }
}

// The flags are not C-style truth values: 2, -1 and 100 store 0 just as 0 does.
TEST(RuleView, FlagsStoreOneOnlyForOne) {
    CTpDataRuleView view;
    for (int value : {2, -1, 0, 100}) {
        // The flag is raised first, so reading 0 afterwards proves that the second call stored 0
        // and was not merely refused.
        view.SetPlinegen(1);
        view.SetPlinegen(value);
        EXPECT_EQ(view.GetPlinegen(), 0) << value;
        view.SetOffsetRequest(1);
        view.SetOffsetRequest(value);
        EXPECT_EQ(view.GetOffsetRequest(), 0) << value;
    }
    view.SetPlinegen(1);
    view.SetOffsetRequest(1);
    EXPECT_EQ(view.GetPlinegen(), 1);
    EXPECT_EQ(view.GetOffsetRequest(), 1);
}

// Zero is a legal width and replaces 0.5, while -1.0 is dropped silently, as the setter reports
// nothing here.
TEST(RuleLine, ANegativeWidthChangesNothing) {
    CTpDataRuleLine line;
    line.SetWidth(0.5);
    line.SetWidth(-1.0);
    EXPECT_EQ(line.GetWidth(), 0.5);
    line.SetWidth(0.0);
    EXPECT_EQ(line.GetWidth(), 0.0);
}

// The constructor taking a length and a type keeps types 1 and 3 and turns the others tried here,
// 2 among them, into 1. Type 2 comes from the constructor that takes a name.
TEST(RuleSign, TheConstructorsGiveTheirTypesAndDefaults) {
    struct Case {
        int type;
        int made;
    };
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{5, 1}, Case{0, 1}, Case{2, 1}}) {
        // A negative length is kept as given and the sign still counts as valid, also without a
        // name.
        const CTpDataRuleSign sign(-2.5, c.type);
        EXPECT_EQ(sign.GetType(), c.made) << c.type;
        EXPECT_EQ(sign.GetLength(), -2.5);
        EXPECT_EQ(sign.GetScale(), 1.0);
        EXPECT_TRUE(sign.GetName().IsEmpty());
        EXPECT_EQ(sign.IsValidData(), 1);
    }
    // The arguments after the name are scale, angle, the two shifts and the grip value. The last
    // is held as a number, so 7 comes back as 7 and is not reduced to 1.
    const CTpDataRuleSign point(L"Опора", 2.0, 0.5, 0.25, -0.25, 7);
    EXPECT_EQ(point.GetType(), 2);
    EXPECT_EQ(point.GetName(), CString(L"Опора"));
    EXPECT_EQ(point.GetLength(), 0.0);
    EXPECT_EQ(point.GetScale(), 2.0);
    EXPECT_EQ(point.GetAngle(), 0.5);
    EXPECT_EQ(point.GetShiftX(), 0.25);
    EXPECT_EQ(point.GetShiftY(), -0.25);
    EXPECT_EQ(point.IsGrip(), 7);
    EXPECT_TRUE(point.GetID().isNull());
}

// The return value tells who owns the sign afterwards: 1 means the line has taken it, 0 means the
// caller must still delete it. A named sign needs a non-empty name and a scale above 0.
TEST(RuleLine, AddSubObjectRefusesNullAndInvalidSignsWhichStayTheCallers) {
    CTpDataRuleLine line;
    CTpDataRuleSign* none = nullptr;
    EXPECT_EQ(line.AddSubObject(none), 0);
    // Refused signs are deleted here: the line did not take them.
    auto noName = std::make_unique<CTpDataRuleSign>(L"", 1.0, 0.0, 0.0, 0.0, 0);
    auto noScale = std::make_unique<CTpDataRuleSign>(L"Куст", 0.0, 0.0, 0.0, 0.0, 0);
    auto negativeScale = std::make_unique<CTpDataRuleSign>(L"Куст", -1.0, 0.0, 0.0, 0.0, 0);
    // The sign is passed through a separate raw pointer, so the check after the call can show that
    // a refusal leaves the caller's pointer as it was.
    for (auto* owned : {&noName, &noScale, &negativeScale}) {
        CTpDataRuleSign* sign = owned->get();
        EXPECT_EQ(sign->IsValidData(), 0);
        EXPECT_EQ(line.AddSubObject(sign), 0);
        EXPECT_EQ(sign, owned->get());
    }
    EXPECT_EQ(line.GetCountSubObject(), 0);
    // An accepted sign belongs to the line, so it is made with a bare new and not deleted here; a
    // unique_ptr kept on it would delete it twice.
    CTpDataRuleSign* dash = new CTpDataRuleSign(1.0, 1);
    EXPECT_EQ(line.AddSubObject(dash), 1);
    ASSERT_EQ(line.GetCountSubObject(), 1);
    EXPECT_EQ(line.GetSubObject(0), dash);
    EXPECT_EQ(line.GetSubObject(1), nullptr);
    EXPECT_EQ(line.GetSubObject(-1), nullptr);
}

// A refused name leaves the former one in force, which is checked after every bad value and not
// just at the end.
TEST(Rule, SetNameRefusesEmptyAndHostInvalidNamesKeepingTheOld) {
    CTpDataRule rule;
    ASSERT_EQ(rule.SetName(L"ЛЭП 10 кВ"), 1);
    // 256 characters are already too many for a name.
    const CString tooLong(L'x', 256);
    for (const CString& bad : {CString(L""), CString(L"a<b"), CString(L"a/b"), CString(L"a:b"),
                               CString(L"a*b"), CString(L"a|b"), CString(L"a\tb"), tooLong}) {
        EXPECT_EQ(rule.SetName(bad), 0) << bad.GetString();
        EXPECT_EQ(rule.GetName(), CString(L"ЛЭП 10 кВ"));
    }
}

// SetView takes ownership, writes the number into the view and replaces a view already held under
// that number. Null is refused and adds no entry.
TEST(Rule, SetViewOwnsReplacesAndKeysByTheNumbersSixteenBits) {
    CTpDataRule rule;
    CTpDataRuleView* none = nullptr;
    EXPECT_EQ(rule.SetView(1, none), 0);
    EXPECT_EQ(rule.GetCountView(), 0);

    CTpDataRuleView* first = new CTpDataRuleView();
    ASSERT_EQ(rule.SetView(2, first), 1);
    EXPECT_EQ(first->GetView(), 2);
    // Setting the held pointer again must not run the replacement, which would destroy the very
    // view being stored.
    EXPECT_EQ(rule.SetView(2, first), 1) << "the same view again is kept";
    EXPECT_EQ(rule.GetView(2), first);
    EXPECT_EQ(first->GetLine(0)->GetWidth(), 0.0) << "still alive";

    CTpDataRuleView* second = new CTpDataRuleView();
    second->SetVertexBorder(0.5);
    // From here on first must not be used: the rule owned it and has put second in its place, so
    // the count stays at 1.
    ASSERT_EQ(rule.SetView(2, second), 1);
    EXPECT_EQ(rule.GetCountView(), 1);
    EXPECT_EQ(rule.GetView(2), second);

    CTpDataRuleView* wide = new CTpDataRuleView();
    // The key is the low 16 bits of the number: 65543 is stored as 7, and looking up either 7 or
    // 65543 finds the view.
    ASSERT_EQ(rule.SetView(65536 + 7, wide), 1);
    EXPECT_EQ(rule.GetView(7), wide);
    EXPECT_EQ(rule.GetView(65536 + 7), wide);
    EXPECT_EQ(rule.GetCountView(), 2);

    // The map's order is that of the numbers.
    EXPECT_EQ(rule.GetViewByIndex(0), second);
    EXPECT_EQ(rule.GetViewByIndex(1), wide);
    EXPECT_EQ(rule.GetViewByIndex(2), nullptr);
    EXPECT_EQ(rule.GetViewByIndex(-1), nullptr);
    EXPECT_EQ(rule.GetView(3), nullptr);
}

// If the view stayed under both numbers, the rule would own one pointer twice and delete it twice.
// The old entry therefore goes when the new one is made, and the view's own number follows to 4.
TEST(Rule, AViewHeldUnderAnotherNumberMovesInsteadOfBeingOwnedTwice) {
    CTpDataRule rule;
    CTpDataRuleView* view = new CTpDataRuleView();
    ASSERT_EQ(rule.SetView(1, view), 1);
    ASSERT_EQ(rule.SetView(4, view), 1);
    EXPECT_EQ(rule.GetCountView(), 1);
    EXPECT_EQ(rule.GetView(1), nullptr);
    EXPECT_EQ(rule.GetView(4), view);
    EXPECT_EQ(view->GetView(), 4);
}

// Copying has to go down through views, lines and signs, because each level owns the next by
// pointer.
TEST(Rule, CopiesOwnTheirTreeAndSelfAssignmentChangesNothing) {
    auto source = std::make_unique<CTpDataRule>();
    source->SetName(L"Канава");
    CTpDataRuleView* view = new CTpDataRuleView();
    CTpDataRuleSign* sign = new CTpDataRuleSign(L"Знак", 1.0, 0.0, 0.0, 0.0, 0);
    view->GetLine(0)->AddSubObject(sign);
    view->GetLine(0)->SetOffset(0.5);
    source->SetView(1, view);

    CTpDataRule copy(*source);
    CTpDataRule assigned;
    // The target holds view 9 before the assignment, so the later count of 1 also shows that the
    // old views were dropped.
    CTpDataRuleView* replaced = new CTpDataRuleView();
    assigned.SetView(9, replaced);
    assigned = *source;
    // Through the reference the object is assigned to itself; an operator that first cleared its
    // target would lose the views it was about to copy.
    CTpDataRule& alias = assigned;
    assigned = alias;
    // The source goes before the checks, so a copy that shared a view, line or sign with it would
    // now point at freed memory.
    source.reset();
    for (const CTpDataRule* rule : {&copy, &assigned}) {
        EXPECT_EQ(rule->GetName(), CString(L"Канава"));
        ASSERT_EQ(rule->GetCountView(), 1);
        const CTpDataRuleView* kept = rule->GetView(1);
        ASSERT_NE(kept, nullptr);
        // Here view is just an address to compare with; the object it named went with the source.
        EXPECT_NE(kept, view);
        EXPECT_EQ(kept->GetLine(0)->GetOffset(), 0.5);
        ASSERT_EQ(kept->GetLine(0)->GetCountSubObject(), 1);
        EXPECT_EQ(kept->GetLine(0)->GetSubObject(0)->GetName(), CString(L"Знак"));
    }
}

}  // namespace

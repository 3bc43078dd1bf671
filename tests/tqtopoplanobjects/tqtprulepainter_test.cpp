// The walk of a rule's pattern along a line: dashes, gaps, indents, point
// signs with the vertex gap, stretch slots, offsets with justification and
// the asked width, and patterns that would never advance.
#include "internal/tqtprulepainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "tqtopoplanobjects/ctpdataruleview.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqtprulelinetesting.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgelineseg3d.h"

namespace {

using tqtptest::RuleLineSpec;

constexpr double kPainterTol = 1e-9;

// The sign of the length picks the kind of element: a positive dash is drawn, a negative one is a
// gap of the same size, so -3 leaves 3 units empty.
CTpDataRuleSign painterDash(double length) {
    return CTpDataRuleSign(length, CTpDataRuleSign::kDash);
}
// A positive stretch is drawn through and a negative one left open; its real size comes from what
// the fixed elements leave of a segment.
CTpDataRuleSign painterStretch(double length) {
    return CTpDataRuleSign(length, CTpDataRuleSign::kStretch);
}

// A chain of straight segments through the points.
ZcGeCompositeCurve3d painterChain(std::initializer_list<ZcGePoint3d> points) {
    // Keeps the segments alive while the composite curve is built, since the pointer array below
    // holds only raw addresses.
    std::vector<std::unique_ptr<ZcGeLineSeg3d>> owned;
    ZcGeVoidPointerArray pieces;
    const ZcGePoint3d* last = nullptr;
    for (const ZcGePoint3d& p : points) {
        // The first point only sets the start, so n points give n - 1 segments: three points make
        // two.
        if (last) {
            owned.push_back(std::make_unique<ZcGeLineSeg3d>(*last, p));
            pieces.append(owned.back().get());
        }
        last = &p;
    }
    return ZcGeCompositeCurve3d(pieces);
}

// The three fields are read on each call of walk, so a test sets them before walking. Their
// defaults mean no justification shift, no asked width and no scaling.
struct RulePainting : tqtptest::RuleLines {
    int justification = 0;
    double userWidth = 0.0;
    double scale = 1.0;

    // Every line of the rule's view 1 walked along the chain.
    std::vector<TqTpRuleLine> walk(const ZcDbObjectId& ruleId, const ZcGeCompositeCurve3d& chain) {
        CTpDataRuleView* view = TqTpRulePainter::findView(ruleId, 1, db());
        EXPECT_NE(view, nullptr);
        std::vector<TqTpRuleLine> lines;
        // The expectation above does not stop the test, so a missing view gives an empty list,
        // which the callers' size assertions then catch.
        if (!view) return lines;
        TqTpRuleInput input;
        input.justification = justification;
        input.userWidth = userWidth;
        input.scale = scale;
        input.database = db();
        // The painter works on the view held by the cache, not on a private copy, so a walk can
        // change what cachedRule returns later.
        TqTpRulePainter painter(*view, input, chain);
        for (int i = 0; i < painter.lineCount(); ++i) {
            TqTpRuleLine line;
            EXPECT_TRUE(painter.walkLine(i, line));
            lines.push_back(std::move(line));
        }
        return lines;
    }
    static std::pair<ZcGePoint3d, ZcGePoint3d> ends(const ZcGeCurve3d& curve) {
        ZcGeInterval range;
        ZcGePoint3d start, end;
        // The range is required by this overload; only the two end points are used.
        curve.getInterval(range, start, end);
        return {start, end};
    }
    static void expectPiece(const TqTpRuleLine& line, std::size_t i, ZcGePoint3d a, ZcGePoint3d b) {
        // A failed assertion in this void helper leaves the helper alone, not the test that called
        // it. It is still needed here, because the next line indexes the vector.
        ASSERT_LT(i, line.curves.size());
        const auto [start, end] = ends(*line.curves[i]);
        EXPECT_NEAR(start.distanceTo(a), 0.0, kPainterTol) << "piece " << i << " start";
        EXPECT_NEAR(end.distanceTo(b), 0.0, kPainterTol) << "piece " << i << " end";
    }
};

TEST_F(RulePainting, ALineWithoutElementsIsASolidParallelAndTheCachedLineGetsADash) {
    const ZcDbObjectId rule = addRule(L"Сплошная", {{.offset = 1.0}});
    const auto lines = walk(rule, painterChain({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].curves.size(), 2u);
    // Offset 1 to the left: an outer corner, so both pieces meet at (9, 1).
    expectPiece(lines[0], 0, {0, 1, 0}, {9, 1, 0});
    // On the leg that runs up, left is towards smaller x, so the offset gives x = 10 - 1 = 9.
    expectPiece(lines[0], 1, {9, 1, 0}, {9, 10, 0});
    // Read after the walk on purpose: the rule was filed with no elements, so the single dash of
    // length 1 found here was added by walking.
    const CTpDataRuleLine* cached = cachedRule(rule)->GetView(1)->GetLine(0);
    ASSERT_EQ(cached->GetCountSubObject(), 1);
    EXPECT_EQ(cached->GetSubObject(0)->GetType(), CTpDataRuleSign::kDash);
    EXPECT_DOUBLE_EQ(cached->GetSubObject(0)->GetLength(), 1.0);
}

TEST_F(RulePainting, APositiveIndentStartsWithAStrokeAndANegativeOneWithAGap) {
    struct Case {
        double indent;
        double from, to;
    };
    // With indent 2 the opening stroke 0-2 runs straight into the dash 2-3, and the two come out
    // as one piece 0-3. With -2 the first two units stay empty and the first piece is the dash
    // 2-3.
    for (const Case c : {Case{2.0, 0.0, 3.0}, Case{-2.0, 2.0, 3.0}}) {
        SCOPED_TRACE(c.indent);
        // Both rules go into the dictionary of one drawing, so each case files its own under a
        // separate name.
        const ZcDbObjectId rule =
            addRule(c.indent > 0 ? L"Отступ" : L"Пропуск",
                    {{.elements = {painterDash(1.0), painterDash(-1.0)}, .indent = c.indent}});
        const auto lines = walk(rule, painterChain({{0, 0, 0}, {10, 0, 0}}));
        ASSERT_EQ(lines.size(), 1u);
        expectPiece(lines[0], 0, {c.from, 0, 0}, {c.to, 0, 0});
    }
}

TEST_F(RulePainting, ADashCutAtAVertexContinuesOnTheNextSegment) {
    const ZcDbObjectId rule =
        addRule(L"Штрих", {{.elements = {painterDash(4.0), painterDash(-3.0)}}});
    const auto lines = walk(rule, painterChain({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
    ASSERT_EQ(lines.size(), 1u);
    // 0-4, 7-10 | 10-11 (the rest of the dash), then a gap of 3: 14-18.
    ASSERT_EQ(lines[0].curves.size(), 4u);
    expectPiece(lines[0], 0, {0, 0, 0}, {4, 0, 0});
    expectPiece(lines[0], 1, {7, 0, 0}, {10, 0, 0});
    expectPiece(lines[0], 2, {10, 0, 0}, {10, 1, 0});
    // Distances 14 and 18 along the chain are y = 4 and y = 8 on the second leg. The next gap
    // would run from 18 to 21, past the end at 20, so there is no fifth piece.
    expectPiece(lines[0], 3, {10, 4, 0}, {10, 8, 0});
    // Chained, the cut dash is one polyline through the vertex.
    ZcDbPolyline chain;
    std::vector<unsigned> vertexCounts;
    // The callback is called for each finished polyline; keeping the vertex counts is enough to
    // tell which pieces were joined.
    tqtpChainRuleLine(lines[0], 0.5, chain,
                      [&](ZcDbPolyline& done) { vertexCounts.push_back(done.numVerts()); });
    // Four pieces become three polylines. The second and third share the point (10, 0), which is
    // stored once and gives 3 vertices; the gaps keep the others apart.
    EXPECT_EQ(vertexCounts, (std::vector<unsigned>{2, 3, 2}));
}

TEST_F(RulePainting, ASignKeepsTheVertexGapAndFillsASegmentItDoesNotFit) {
    const ZcDbObjectId rule =
        addRule(L"Знаки", {{.elements = {signElement()}}}, L"", /*plinegen*/ 1, /*gap*/ 1.0);
    // The sign's box is 1 long and a gap of 1 is kept at both ends. The first segment has 2.5 - 2
    // = 0.5 left, too little for a box; the second has 10 - 2 = 8, room for eight.
    const auto lines = walk(rule, painterChain({{0, 0, 0}, {2.5, 0, 0}, {2.5, 10, 0}}));
    ASSERT_EQ(lines.size(), 1u);
    const TqTpRuleLine& line = lines[0];
    // The short segment holds no sign and is drawn through with the pen.
    expectPiece(line, 0, {0, 0, 0}, {2.5, 0, 0});
    // On the long one the first box starts at the gap (1.0), the last ends a
    // gap before the end: signs at 1.5, 2.5 ... 8.5.
    ASSERT_EQ(line.signs.size(), 8u);
    for (std::size_t i = 0; i < line.signs.size(); ++i)
        EXPECT_NEAR(line.signs[i]->position().distanceTo(ZcGePoint3d(2.5, 1.5 + double(i), 0)), 0.0,
                    kPainterTol)
            << i;
    // The sign is turned along its segment, which runs straight up here, hence a quarter turn.
    EXPECT_NEAR(line.signs[0]->directionAngle(), M_PI / 2, kPainterTol);
    // The lead up to the first sign is drawn, the box around each sign is not.
    expectPiece(line, 1, {2.5, 0, 0}, {2.5, 1, 0});
}

TEST_F(RulePainting, StretchSlotsShareTheRestOfEachSegment) {
    struct Case {
        const wchar_t* name;
        double stretch;
        double firstEnd;
    };
    // The dash takes 2 of each 10-unit segment and the stretch gets the other 8. Drawn, it joins
    // the dash into one piece 0-10; as a gap, it leaves only 0-2.
    for (const Case c : {Case{L"Растяжка", 1.0, 10.0}, Case{L"Растяжка-", -1.0, 2.0}}) {
        SCOPED_TRACE(c.stretch);
        const ZcDbObjectId rule =
            addRule(c.name, {{.elements = {painterDash(2.0), painterStretch(c.stretch)}}});
        const auto lines = walk(rule, painterChain({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}));
        ASSERT_EQ(lines.size(), 1u);
        // One piece for each segment in both cases: a drawn stretch is merged with the dash before
        // it, but nothing is merged across the vertex.
        ASSERT_EQ(lines[0].curves.size(), 2u);
        expectPiece(lines[0], 0, {0, 0, 0}, {c.firstEnd, 0, 0});
        // The next segment starts the pattern again with the dash.
        expectPiece(lines[0], 1, {10, 0, 0}, {10, c.firstEnd, 0});
    }
}

TEST_F(RulePainting, FixedElementsLongerThanTheSegmentMakeItOnePieceWithoutSigns) {
    // The fixed lengths add up to 6 + 1 + 6 = 13, more than the 10 available. The gap has to count
    // by its size: the dash and the sign alone need just 7 and would fit.
    const ZcDbObjectId rule = addRule(
        L"Длинный",
        {{.elements = {painterDash(6.0), signElement(), painterStretch(1.0), painterDash(-6.0)}}});
    const auto lines = walk(rule, painterChain({{0, 0, 0}, {10, 0, 0}}));
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].curves.size(), 1u);
    expectPiece(lines[0], 0, {0, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(lines[0].signs.empty());
}

TEST_F(RulePainting, JustificationShiftsTheLinesBeforeTheyAreScaled) {
    struct Case {
        int justification;
        double shift;
    };
    // For lines at -2 and 3, shift -3 brings the upper line onto the axis, -0.5 centres the pair
    // and 2 brings the lower line onto the axis.
    for (const Case c : {Case{0, 0.0}, Case{1, -3.0}, Case{2, -0.5}, Case{3, 2.0}}) {
        SCOPED_TRACE(c.justification);
        justification = c.justification;
        scale = 2.0;
        const ZcDbObjectId rule =
            addRule((L"Выравнивание" + std::to_wstring(c.justification)).c_str(),
                    {{.offset = -2.0}, {.offset = 3.0}});
        const auto lines = walk(rule, painterChain({{0, 0, 0}, {10, 0, 0}}));
        ASSERT_EQ(lines.size(), 2u);
        // Shift first, then scale: centred, the lines land at (-2 - 0.5) * 2 = -5 and (3 - 0.5) *
        // 2 = 5. Scaling first would give -4.5 and 5.5.
        expectPiece(lines[0], 0, {0, (-2.0 + c.shift) * 2, 0}, {10, (-2.0 + c.shift) * 2, 0});
        expectPiece(lines[1], 0, {0, (3.0 + c.shift) * 2, 0}, {10, (3.0 + c.shift) * 2, 0});
    }
}

TEST_F(RulePainting, AnAskedWidthSpreadsTheLinesAndNoWidthSpansOne) {
    struct Case {
        const wchar_t* name;
        double userWidth;
        double a, b;
        double half;
    };
    // The offsets 2 and -2 span 4. An asked width of 8 doubles them to 4 and -4, while width 0
    // counts as a span of 1 and gives 0.5 and -0.5. Two lines at offset 0 have no span to spread,
    // so they stay on the axis whatever width is asked.
    for (const Case c :
         {Case{L"Ширина0", 0.0, 2.0, -2.0, 0.5}, Case{L"Ширина8", 8.0, 2.0, -2.0, 4.0},
          Case{L"НаОси", 5.0, 0.0, 0.0, 0.0}}) {
        SCOPED_TRACE(c.userWidth);
        userWidth = c.userWidth;
        const ZcDbObjectId rule = addRule(c.name, {{.offset = c.a}, {.offset = c.b}}, L"", 0, 0.0,
                                          /*offset request*/ 1);
        const auto lines = walk(rule, painterChain({{0, 0, 0}, {10, 0, 0}}));
        ASSERT_EQ(lines.size(), 2u);
        expectPiece(lines[0], 0, {0, c.half, 0}, {10, c.half, 0});
        expectPiece(lines[1], 0, {0, -c.half, 0}, {10, -c.half, 0});
    }
}

TEST_F(RulePainting, APatternThatNeverAdvancesEndsTheLine) {
    // A sign without a border takes no room, and the view keeps no gap.
    CTpDataTrait dot;
    ASSERT_EQ(dot.SetName(L"Точка"), 1);
    ASSERT_EQ(dot.AddCommand(4, ZcGeDoubleArray{}), 1);
    ASSERT_EQ(dot.AddCommand(14, ZcGeDoubleArray{0.0, 0.0, 0.1}), 1);
    CTpDataRuleSign element(L"Точка", 1.0, 0.0, 0.0, 0.0, 0);
    element.SetID(tqtptest::addTo(db(), TqTp::kSignDictionary, L"Точка", new TqDbTrait(dot)));
    const ZcDbObjectId rule = addRule(L"Точки", {{.elements = {element}}});
    // Reaching the next line is itself part of the test: steps of length 0 would never arrive at
    // the end of a segment.
    const auto lines = walk(rule, painterChain({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}));
    ASSERT_EQ(lines.size(), 1u);
    // An upper bound, not an exact count: no more than one sign for each of the two segments on
    // average.
    EXPECT_LE(lines[0].signs.size(), 2u);
    EXPECT_TRUE(lines[0].curves.empty());
}

TEST_F(RulePainting, AMissingSignPayloadLeavesTheLineEmpty) {
    // No id is set on this element, and this test files no sign under its name.
    CTpDataRuleSign lost(L"Нет", 1.0, 0.0, 0.0, 0.0, 0);
    const ZcDbObjectId rule = addRule(L"Потеря", {{.elements = {painterDash(1.0), lost}}});
    // The painter is driven directly because walk expects walkLine to succeed for every line.
    CTpDataRuleView* view = TqTpRulePainter::findView(rule, 1, db());
    ASSERT_NE(view, nullptr);
    TqTpRuleInput input;
    input.database = db();
    TqTpRulePainter painter(*view, input, painterChain({{0, 0, 0}, {10, 0, 0}}));
    TqTpRuleLine line;
    EXPECT_FALSE(painter.walkLine(0, line));
    // The dash of length 1 comes before the lost sign, yet it must not be left behind as a partial
    // result.
    EXPECT_TRUE(line.curves.empty());
    // A view number the rule does not have and a null rule id both give null instead of a view.
    EXPECT_EQ(TqTpRulePainter::findView(rule, 2, db()), nullptr);
    EXPECT_EQ(TqTpRulePainter::findView(ZcDbObjectId(), 1, db()), nullptr);
}

}  // namespace

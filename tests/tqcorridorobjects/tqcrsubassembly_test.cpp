/*
 * Checks what the subassembly base class answers when a calculator adds nothing of its own, how
 * its display name behaves on copying, and how a string of codes is split. PlainCalculator from
 * the test support stands in for a real calculator. No drawing is needed, so these are plain tests
 * without a fixture, and null pointers are passed where a subassembly or context would go.
 */
#include "tqcorridorobjects/tqcrsubassembly.h"

#include <vector>

#include "crtesting.h"

namespace {

using tqcrtest::PlainCalculator;

// The arrays are filled before each call, because an empty array could not show whether the
// default clears it or leaves it alone.
TEST(TqCrSubassembly, ACalculatorOverridingOnlyWhatItMustAnswersTheDefaults) {
    PlainCalculator calculator(L"Lane");
    const TqCrSubassembly& base = calculator;
    TqCrCalculatedState state;
    EXPECT_EQ(base.type(), TqCr::kSubassemblyGeneral);
    EXPECT_EQ(static_cast<int>(base.type()), 0);

    ZcArray<TqRsTarget*> targets;
    targets.append(nullptr);
    base.GetTargets(targets, state);
    EXPECT_TRUE(targets.isEmpty());
    // Not only the length but also the storage has to be gone.
    EXPECT_EQ(targets.physicalLength(), 0);

    ZcArray<TqCrParam> inputs, outputs, grips;
    for (ZcArray<TqCrParam>* params : {&inputs, &outputs, &grips})
        params->append(TqCrParam(TqCr::kParamDouble));
    base.GetInputParameters(inputs, true);
    base.GetOutputParameters(nullptr, outputs);
    base.GetGripPontsParameters(grips);
    EXPECT_TRUE(inputs.isEmpty());
    EXPECT_TRUE(outputs.isEmpty());
    EXPECT_TRUE(grips.isEmpty());

    EXPECT_FALSE(base.hasDistanceToSurface());
    // With no distance to a surface the answer is the fixed number 1e20, not zero, which could be
    // taken for a real distance.
    EXPECT_EQ(base.distanceToSurface(state), 1e20);
    EXPECT_FALSE(base.canBeCalculatedWithoutBaseSubassembly(state));

    // No grips: status 1 (not implemented) and the array untouched.
    ZcArray<TqCrSubassembly::GripData> gripData;
    // Unlike the parameter arrays above, this one must keep its entry: number 7 is still there
    // after the call.
    gripData.append({7, ZcGePoint2d(1, 2)});
    EXPECT_EQ(base.getGripPoints(nullptr, gripData, 1.0, 5, ZcGeVector3d(0, 0, 1), 0,
                                 TqCrCalculatedState::kCalculateApplied),
              Zcad::ErrorStatus(1));
    ASSERT_EQ(gripData.length(), 1);
    EXPECT_EQ(gripData[0].number, 7);
    const TqCrSubassembly::GripData grip{3, ZcGePoint2d(-2.5, 101.0)};
    EXPECT_EQ(base.moveGripPointAt(nullptr, grip, ZcGeVector3d(1, 0, 0), 0,
                                   TqCrCalculatedState::kCalculateSubassembly),
              Zcad::ErrorStatus(1));
    EXPECT_FALSE(base.grip_worldDraw(nullptr, grip, nullptr, ZcDbObjectId(),
                                     ZcDbGripOperations::kWarmGrip, nullptr, 3.0,
                                     TqCrCalculatedState::kCalculateApplied));
    ZcDbDimDataPtrArray dims;
    EXPECT_EQ(calculator.dim_gripDimensionFunc(nullptr, grip, ZcDbObjectId(), dims, nullptr, 1.0,
                                               nullptr, TqCrCalculatedState::kCalculateApplied),
              nullptr);
    EXPECT_TRUE(dims.isEmpty());
    // The answer is the fixed vector (1, 0, 0), whatever is passed in; here the value is 4.0 and
    // the direction (0, 3, 0).
    EXPECT_EQ(calculator.dim_setDimValueFunc(nullptr, grip, 4.0, ZcGeVector3d(0, 3, 0),
                                             TqCrCalculatedState::kCalculateApplied),
              ZcGeVector3d(1, 0, 0));
    EXPECT_EQ(TqCr::kMarkerPointClassName, CString(L"MarkerPoint"));
}

// A copy starts with an empty display name, and an assigned calculator keeps the one it had:
// `target` stays "Обочина" although `source` is called "Полоса".
TEST(TqCrSubassembly, TheDisplayNameIsNotCopiedNorAssigned) {
    PlainCalculator source(L"Lane");
    source.setName(L"Полоса");
    EXPECT_EQ(source.name(), CString(L"Полоса"));
    PlainCalculator copy(source);
    EXPECT_TRUE(copy.name().IsEmpty());
    PlainCalculator target(L"Shoulder");
    target.setName(L"Обочина");
    target = source;
    EXPECT_EQ(target.name(), CString(L"Обочина"));
}

// `appended` lists only the codes expected after the one already in the array.
struct CodesCase {
    const wchar_t* text;
    std::vector<const wchar_t*> appended;
};

// Each comma ends a code, which is trimmed and kept even when empty, so "a,,b" gives three codes.
// What follows the last comma counts only if it is not blank: "a," gives one code, and " , " gives
// a single empty one.
TEST(TqCrSubassembly, CodesAreSplitAtCommasAndTrimmedAfterTheCodesAlreadyThere) {
    const CodesCase cases[] = {
        {L"", {}},
        {L"  ", {}},
        {L"ETW", {L"ETW"}},
        {L"  ETW\t", {L"ETW"}},
        {L" a , b,c ", {L"a", L"b", L"c"}},
        {L"a,,b", {L"a", L"", L"b"}},
        {L"a,", {L"a"}},
        {L" , ", {L""}},
        {L"Верх, Низ", {L"Верх", L"Низ"}},
    };
    for (const CodesCase& row : cases) {
        ZcArray<CString> codes;
        // Put in first to show that the function appends and does not clear the array, hence the 1
        // added to the expected length.
        codes.append(L"Held");
        PlainCalculator::getCodesFromString(row.text, codes);
        ASSERT_EQ(codes.length(), 1 + static_cast<int>(row.appended.size())) << row.text;
        EXPECT_EQ(codes[0], CString(L"Held"));
        for (std::size_t i = 0; i < row.appended.size(); ++i)
            EXPECT_EQ(codes[static_cast<int>(i) + 1], CString(row.appended[i])) << row.text;
    }
}

}  // namespace

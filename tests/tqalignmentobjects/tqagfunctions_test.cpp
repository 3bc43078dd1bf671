// The module's exported functions: managers, values as texts by the working
// drawing's templates, an offset read back, the roots and the hooks.
#include <gtest/gtest.h>

#include "alignmenttesting.h"
#include "tqagtesting.h"
#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqutilities/tqutoutputscale.h"

namespace {

using ExportedFunctions = tqagtest::LoadedAlignments;

// Returns the settings template itself, with const removed so that tests can change its precision.
// Such a change affects what the exported functions print afterwards. The result is null when the
// type has no settings value, so check it before use.
TqStValueDouble* functionsTemplate(int type) {
    TqStValue* value = tqagSettingsValue(type);
    return value ? const_cast<TqStValueDouble*>(value->asDouble()) : nullptr;
}

TEST_F(ExportedFunctions, ManagersAreTheApplications) {
    EXPECT_EQ(tqagObjectManager(), app()->objectManager());
    EXPECT_EQ(tqagStyleManager(), app()->styleManager());
    EXPECT_EQ(tqagTableSuperElevationManager(), app()->tableSuperElevationManager());
    EXPECT_EQ(tqagIsAlignmentExist(), 0);
}

// Each function formats by the template of its type, in the form the flag asks.
TEST_F(ExportedFunctions, ValuesAsTextsByTheirTemplates) {
    using Format = CString (*)(double, int);
    // Type 3 appears twice because offsets are printed with the distance template. Type 2 is left
    // out of the table since its function takes no flag, and it is checked after the loop.
    const struct {
        int type;
        Format format;
    } rows[] = {{3, tqagDistanceToString}, {4, tqagCoordinateToString}, {5, tqagElevationToString},
                {6, tqagAngleToString},    {7, tqagDirectionToString},  {8, tqagAreaToString},
                {9, tqagVolumeToString},   {10, tqagGradeToString},     {12, tqagPaperToString},
                {3, tqagOffsetToString}};
    const double value = 1234.56789;
    for (const auto& row : rows) {
        TqStValueDouble* format = functionsTemplate(row.type);
        // The template is dereferenced on the next lines, so a missing one has to end the test
        // here.
        ASSERT_NE(format, nullptr) << row.type;
        // Flag 0 selects the valueString form and flag 1 the valueToPrompt form.
        EXPECT_EQ(row.format(value, 0), format->valueString(value)) << row.type;
        EXPECT_EQ(row.format(value, 1), format->valueToPrompt(value)) << row.type;
        EXPECT_FALSE(row.format(value, 0).IsEmpty()) << row.type;
    }
    EXPECT_EQ(tqagDoubleToString(value), functionsTemplate(2)->valueToPrompt(value));
}

// The value -1e20 marks an offset as not set, and both forms then print five question marks.
// Distances use the same template but have no such marker, so the same number is formatted like
// any other.
TEST_F(ExportedFunctions, UnsetOffsetIsQuestionMarksButAnUnsetDistanceIsANumber) {
    EXPECT_EQ(tqagOffsetToString(-1e20, 0), CString(L"?????"));
    EXPECT_EQ(tqagOffsetToString(-1e20, 1), CString(L"?????"));
    const CString distance = tqagDistanceToString(-1e20, 0);
    EXPECT_NE(distance, CString(L"?????"));
    EXPECT_EQ(distance, functionsTemplate(3)->valueString(-1e20));
}

TEST_F(ExportedFunctions, PointsTakeCoordinateAndElevationFormats) {
    // The two precisions differ on purpose: otherwise z could read the same under either template,
    // and a point printing z as a coordinate would go unnoticed. They must be set before the
    // expected texts below are built.
    functionsTemplate(4)->setPrecision(TqSt::kPrecision3);
    functionsTemplate(5)->setPrecision(TqSt::kPrecision1);
    const ZcGePoint3d point(10.12345, 20.5, 3.456);
    const CString x = tqagCoordinateToString(point.x, 0);
    const CString y = tqagCoordinateToString(point.y, 0);
    const CString z = tqagElevationToString(point.z, 0);
    EXPECT_NE(z, tqagCoordinateToString(point.z, 0));
    EXPECT_EQ(tqagPoint3dToString(point, 0), L"X: " + x + L", Y: " + y + L", Z: " + z);
    EXPECT_EQ(tqagPoint2dToString(ZcGePoint2d(point.x, point.y), 0), L"X: " + x + L", Y: " + y);
    EXPECT_EQ(tqagPoint2dToString(ZcGePoint2d(1, 2), 1),
              L"X: " + tqagCoordinateToString(1, 1) + L", Y: " + tqagCoordinateToString(2, 1));
}

TEST_F(ExportedFunctions, IntegersAndOffsetsBack) {
    EXPECT_EQ(tqagIntegerToString(-42), CString(L"-42"));
    EXPECT_EQ(tqagIntegerToString(7), CString(L"7"));
    double value = 0;
    // A nonzero result means the text was read. The distance text serves as input because offsets
    // share its template, so 12.5 must survive the trip to text and back.
    EXPECT_NE(tqagStringToOffset(tqagDistanceToString(12.5, 1), value), 0);
    EXPECT_DOUBLE_EQ(value, 12.5);
    value = 3;
    // Text that is not a number is reported by a zero result, which callers have to check before
    // using the value.
    EXPECT_EQ(tqagStringToOffset(L"abc", value), 0);
}

TEST_F(ExportedFunctions, RootsFollowTheManagers) {
    // The branch has to be built first, since the style roots are then compared with the ids it
    // returns.
    const aligntest::StyleBranch branch = aligntest::buildStyleBranch(db(), true);
    EXPECT_EQ(tqagModuleStylesRoot(db()), branch.moduleRoot);
    EXPECT_EQ(tqagAlignmentStylesRoot(db()), branch.alignment);
    EXPECT_EQ(tqagStylesRoot(TqAg::kStyleAlignment, db()), branch.objectStyles);
    EXPECT_FALSE(tqagAlignmentObjectsRoot(db()).isNull());
    EXPECT_EQ(tqagAlignmentObjectsRoot(db()),
              app()->objectManager()->root(TqAg::kObjectAlignment, db()));
    // The objects root depends on the project data: after this call it is null, so the checks that
    // need a root come before it.
    tqutSetProjectData(0, GUID{});
    EXPECT_TRUE(tqagAlignmentObjectsRoot(db()).isNull());
}

int functionsProfileData(ZcDbObject*, double, double& elevation, double& grade) {
    elevation = 12;
    grade = 0.5;
    return 1;
}
int functionsModifiedCalls = 0;
void functionsModified(const ZcDbObject*) {
    ++functionsModifiedCalls;
}

TEST_F(ExportedFunctions, HookSettersReplaceAndClear) {
    double elevation = 0, grade = 0;
    tqagSetAlignmentGetProfileDataAtStationFunc(functionsProfileData);
    EXPECT_EQ(app()->getProfileDataAtStation(nullptr, 0, elevation, grade), 1);
    EXPECT_EQ(elevation, 12);
    // Passing null removes the hook, and the application's query then returns 0 instead of calling
    // it.
    tqagSetAlignmentGetProfileDataAtStationFunc(nullptr);
    EXPECT_EQ(app()->getProfileDataAtStation(nullptr, 0, elevation, grade), 0);
    // The list may already hold entries, so only its growth is checked. Appending the same
    // function twice adds two entries, as duplicates are not merged.
    const int before = app()->ractorModifiedFuncs.length();
    tqagAppendAlignmentRactorModifiedFunc(functionsModified);
    tqagAppendAlignmentRactorModifiedFunc(functionsModified);
    EXPECT_EQ(app()->ractorModifiedFuncs.length(), before + 2);
    tqagSetAlignmentRactorActive(false);
    EXPECT_EQ(alignmentRactorActive, 0);
    // The flag is switched back on last, so the test leaves it active.
    tqagSetAlignmentRactorActive(true);
    EXPECT_EQ(alignmentRactorActive, 1);
}

}  // namespace

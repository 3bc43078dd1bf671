#pragma once
// The alignment module's shared vocabulary: the kinds of its objects and of
// its styles (filed or passed between modules as these numbers), and what
// its classes register with.
#include <cstdint>

namespace TqAg {

// The object kinds of the module; getChildObjects of a styled entity and the
// per-kind settings use the same numbers.
enum ObjectType : int {
    kObjectNone = -1,
    kObjectAlignment = 0,
    kObjectProfile = 1,
    kObjectProfileView = 2,
    kObjectSampleLine = 3,
    kObjectCrossSection = 4,
    kObjectSectionView = 5,
    kObjectCorridor = 6,
    kObjectSampleGroup = 7,
    kObjectCrossSectionSource = 8,
    kObjectSectionViewGroup = 9,
    kObjectAlignmentLabel = 10,
    kObjectProfileViewLabel = 11,
    kObjectSectionViewLabel = 12,
    kObjectTableAlignmentEntity = 13,
    kObjectTableAlignmentPI = 14,
    kObjectTableAlignmentSegment = 15,
    kObjectTableAlignmentAlongPoint = 16,
    kObjectTableProfileElevation = 17,
    kObjectTableProfileEntity = 18,
    kObjectTableProfileStationData = 19,
};

// The style kinds and style-tree nodes of the module; an alignment label
// files its kind as one of these numbers.
enum StyleType : std::int32_t {
    kStyleUnknown = 0,
    kStyleModuleRoot = 1,
    kStyleAlignmentRoot = 10,
    kStyleAlignment = 20,
    kStyleLabelStyles = 30,
    kStyleLabelSet = 31,
    kStyleLabelStation = 32,
    kStyleLabelHGP = 33,
    kStyleLabelPI = 34,
    kStyleLabelEquation = 35,
    kStyleLabelProfileVGP = 36,
    kStyleLabelProfilePVI = 37,
    kStyleLabelSO = 38,
    kStyleLabelPointOn = 39,
    kStyleLabelTangent = 40,
    kStyleLabelCurve = 41,
    kStyleLabelSpiral = 42,
    kStyleLabelBreak = 43,
    kStyleTableStyles = 50,
    kStyleTableEntity = 51,
    kStyleTablePI = 52,
    kStyleTableSegment = 53,
    kStyleTableAlongPoint = 54,
    kStyleError = 60,
    kStyleCorridorRoot = 70,
    kStyleCorridorStyleSet = 71,
    kStyleCorridorPolyline = 72,
    kStyleCorridorSurface = 73,
};

// How a superelevation is computed; only the two-side one-lane road is.
enum SuperElevationType : std::int32_t {
    kSuperElevationTwoSideOneLaneRoad = 0,
};

// The module's name (its file name without release suffix and extension).
inline constexpr const wchar_t* kModuleName = L"TqAlignmentObjects";

// The fillers between the parts of the module's application texts, kept as
// each class has always registered them: six tabs, six tabs and a blank,
// or twenty-four blanks.
inline constexpr const wchar_t* kFillerTabs = L"\t\t\t\t\t\t";
inline constexpr const wchar_t* kFillerTabsBlank = L"\t\t\t\t\t\t ";
inline constexpr const wchar_t* kFillerBlanks = L"                        ";

}  // namespace TqAg

#pragma once
// The general objects' vocabulary of the topographic plan module: the kinds
// of object that keep a layer in the settings and the style types of the
// module's branches of the style tree. Drawings store both numbers, so none
// of them changes.
namespace TqTc {

enum ObjectType : int {
    kObjectUnknown = -1,
    kObjectGeneralLabels = 10,  // every general label
    kObjectGeneralLabelNote = 11,
    kObjectGeneralLabelTwoPoints = 12,
    kObjectGeneralLabelEntity = 13,
    kObjectTableCommonEntityPoint = 20,
    kObjectTableCommonEntityLine = 21,
    kObjectTableCommonEntityArea = 22,
    kObjectTableCommonEntitySummary = 23,
    kObjectTableCommonLayerSummary = 24,
    kObjectTableCurveEntitySegment = 25,
    kObjectTableCurveEntityPointOn = 26,
    kObjectTableCurveEntityIntersection = 27,
    kObjectTableQuantitySummary = 28,
    kObjectTableQuantityDetailed = 29,
    kObjectSlope2d = 30,
    kObjectTableCommonComplex = 40,
};

enum StyleType : int {
    kStyleUnknown = 0,
    kStyleGeneralRoot = 10,
    kStyleGeneralObjectStyles = 20,
    kStyleGeneralMarker = 21,
    kStyleGeneralLabelStyles = 30,
    kStyleGeneralLabelNote = 31,
    kStyleGeneralLabelTwoPoints = 32,
    kStyleGeneralLabelTangent = 33,
    kStyleGeneralLabelCurve = 34,
    kStyleGeneralLabelSO = 35,
    kStyleGeneralLabelPointOn = 36,
    kStyleGeneralTableStyles = 40,
    kStyleGeneralTableEntityPoint = 41,
    kStyleGeneralTableEntityLine = 42,
    kStyleGeneralTableEntityArea = 43,
    kStyleGeneralTableEntitySummary = 44,
    kStyleGeneralTableLayerSummary = 45,
    kStyleGeneralTableSegment = 46,
    kStyleGeneralTablePointOn = 47,
    kStyleGeneralTableIntersection = 48,  // its node is never made
    kStyleGeneralSemanticData = 50,
    kStyleGeneralSemanticDataRegistry = 51,  // an entry of node 50, not a node
    kStyleGeneralSemanticDataGroup = 52,
    kStyleGeneralObjectData = 60,
    kStyleGeneralQuantityData = 70,
    kStyleGeneralQuantityDataRegistry = 71,  // an entry of node 70, not a node
    kStyleGeneralQuantityDataGroup = 72,
    kStyleGeneralTableQTOSummary = 73,
    kStyleGeneralTableQTODetailed = 74,
    kStyleGeneralTableComplex = 80,
    kStyleGeneralTableComplexStyles = 81,
    kStyleGeneralTableDataSource = 82,
    kStyleTopoplanRoot = 100,
    kStyleSlope2dRoot = 110,
    kStyleSlope2dStyles = 120,
};

// The name of the default style of every style node.
inline constexpr const wchar_t* kStandardStyleName = L"Стандартный";

}  // namespace TqTc

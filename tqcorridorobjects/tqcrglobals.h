#pragma once
// The corridors module's shared vocabulary: its names, the kinds of
// subassembly calculators and the kinds of their parameters. Calculators of
// outside modules and stored drawings rely on the exact values.
#include <cstdint>

namespace TqCr {

inline constexpr const wchar_t* kModuleName = L"TqCorridorObjects";
inline constexpr const wchar_t* kServiceName = L"TqCorridorObjectsService";
// The module word and tab run of the application text of the assembly,
// subassembly and design-section classes (the tab run also of the styles).
inline constexpr const wchar_t* kObjectsModuleWord = L"TqCrObjects";
inline constexpr const wchar_t* kFillerTabsBlank = L"\t\t\t\t\t\t ";
// The tab run of the application text of the settings.
inline constexpr const wchar_t* kFillerTabs = L"\t\t\t\t\t\t";
// The calculator class whose subassemblies produce a marker point.
inline constexpr const wchar_t* kMarkerPointClassName = L"MarkerPoint";

// The kind of a calculator; 2 to 5 mark superelevation elements, 2 and 4
// carrying the pivot point. No other value means anything to the module.
enum SubassemblyType : std::int32_t {
    kSubassemblyGeneral = 0,
    kSubassemblySuperelevation2 = 2,
    kSubassemblySuperelevation3 = 3,
    kSubassemblySuperelevation4 = 4,
    kSubassemblySuperelevation5 = 5,
};

// The kind of a parameter's value; any other value (-1 by default) is a
// parameter without a kind that shows nothing and accepts no text.
enum ParamType : std::int32_t {
    kParamNone = -1,
    kParamInteger = 0,
    kParamString = 1,
    kParamDouble = 2,
    kParamBoolean = 3,
};

// The values an integer or double parameter admits; any other value admits
// every value.
enum ParamRangeType : std::int32_t {
    kRangeAny = 0,
    kRangeNonZero = 1,
    kRangeNonNegative = 2,
    kRangePositive = 3,
    kRangeNonPositive = 4,
    kRangeNegative = 5,
};

// What a double parameter means, which chooses its text form.
enum ParamDoubleType : std::int32_t {
    kDoubleNumber = 0,
    kDoubleDistance = 1,
    kDoubleGrade = 2,
    kDoubleElevation = 3,
    kDoubleAngle = 4,
    kDoubleDirection = 5,
    kDoubleSlope = 6,
};

// What an integer parameter means: a number, an index into the list
// values, an index or a free text, or a free text alone.
enum ParamIntegerType : std::int32_t {
    kIntegerNumber = 0,
    kIntegerList = 1,
    kIntegerListOrText = 2,
    kIntegerText = 3,
};

// The kind of cross-section element a closest-element query answers.
enum SubassemblyElementType : std::int32_t {
    kElementPoint = 0,
    kElementLink = 1,
    kElementShape = 2,
};

// The kinds of corridor objects the object manager lists; only assemblies
// have a node in the drawing's corridor tree. 3 means nothing.
enum ObjectType : std::int32_t {
    kObjectSubassembly = 0,
    kObjectAssembly = 1,
    kObjectRedSection = 2,
    kObjectVolumeMaterialSection = 4,
};

// The kinds of the corridor style tree: its nodes and the kinds of style
// objects they hold. Drawings keep the values.
enum StyleType : std::int32_t {
    kStyleNone = 0,
    kStyleRoot = 1,
    kStyleCommon = 10,
    kStyleCodeStyleSet = 15,
    kStyleObjects = 20,
    kStyleObjectPoint = 21,
    kStyleObjectLink = 22,
    kStyleObjectShape = 23,
    kStyleLabels = 30,
    kStyleLabelPoint = 31,
    kStyleLabelLink = 32,
    kStyleLabelShape = 33,
    kStyleSurfaceDescription = 40,
    kStyleObjectSlope = 41,
    kStyleObjectSurfaceDescription = 42,
    kStyleAssemblies = 50,
    kStyleAssembly = 51,
};

// Which scale of a section view the corridor styles apply to line types,
// hatch patterns and label texts; any other value applies none.
enum ScaleType : std::int32_t {
    kScaleNone = 0,
    kScaleHorizontal = 1,
    kScaleVertical = 2,
};

// How outside commands show a corridor's border while they run; only they
// give the values a meaning (1 by default).
enum CorridorBorderShowType : std::int32_t {
    kCorridorBorderShowDefault = 1,
};

// The marker of a corridor point or of an assembly's insertion point: the
// base figure, the measure of the angle and of the size, and the form.
enum MarkerType : std::int32_t {
    kMarkerNone = 0,
    kMarkerDot = 1,
    kMarkerPlus = 2,
    kMarkerCross = 3,
    kMarkerTick = 4,
};
enum MarkerRotationType : std::int32_t {
    kMarkerRotationWorld = 0,
    kMarkerRotationUcs = 1,
};
enum MarkerSizeType : std::int32_t {
    kMarkerSizeOutputScale = 0,
    kMarkerSizeAbsolute = 1,
    kMarkerSizeViewPercent = 2,
    kMarkerSizeScaled = 3,
};
enum MarkerFormType : std::int32_t {
    kMarkerFormPoint = 0,
    kMarkerFormSymbol = 1,
    kMarkerFormBlock = 2,
};
// Bits of the additional marker.
inline constexpr unsigned char kMarkerFrameRectangle = 1;
inline constexpr unsigned char kMarkerFrameCircle = 2;

// How long the hachure strokes of a slope are: 1 a share of the slope's
// width, any other value a length; and the slope's direction, kept for
// outside commands.
enum SlopeLinesLengthType : std::int32_t {
    kSlopeLinesLength = 0,
    kSlopeLinesPercent = 1,
};
enum SlopeDirectionType : std::int32_t {
    kSlopeDirectionDefault = 0,
};

// The corridor object tree under the drawing's root dictionary.
inline constexpr const wchar_t* kCorridorDictionaryKey = L"Corridor";
inline constexpr const wchar_t* kAssemblyNodeKey = L"CorridorAssembly";

// The point number that answers every number without a point of its own.
inline constexpr int kFallbackPointNumber = 10000;

}  // namespace TqCr

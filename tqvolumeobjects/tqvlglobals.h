#pragma once
// The volumes module's shared vocabulary: its names, the keys of its part of
// a drawing, the kinds of its objects and styles, how volumes are computed,
// how a material's area is found and what a criterion's data item names.
// Stored drawings and outside command modules rely on the exact values.
#include <cstdint>

#include "wincore/cstring.h"

namespace TqVl {

inline constexpr const wchar_t* kModuleName = L"TqVolumeObjects";
inline constexpr const wchar_t* kServiceName = L"TqVolumeObjectsService";
// The module word and the filler of the classes' application texts.
inline constexpr const wchar_t* kAppTextModule = L"TqVolumeObjects";
inline constexpr const wchar_t* kAppTextFiller = L"\t\t\t\t\t\t ";

// The dictionary "Volume" under the drawing's root dictionary, and the
// registration node of volume computation objects under the same key in it.
inline constexpr const wchar_t* kVolumeDictionaryKey = L"Volume";
inline constexpr const wchar_t* kRegistrationNodeKey = L"Volume";
// The style node of material sets under the corridors' style root, and the
// key that names the style root.
inline constexpr const wchar_t* kMaterialSetNodeKey = L"Material_Set";
inline constexpr const wchar_t* kMaterialSetNodeCaption = L"Набор материалов";
inline constexpr const wchar_t* kStyleRootKey = L"Volume_root";

// The kinds of objects the object manager lists.
enum ObjectType : std::int32_t {
    kComputeMaterials = 0,
    kMaterialSection = 1,
};

// The kinds of styles and style nodes.
enum StyleType : std::int32_t {
    kStyleUnknown = 0,
    kStyleRoot = 1,
    kStyleMaterialSet = 15,
    kStyleComputeMaterials = 20,
};

// How the volume between two sections is computed; any other value gives 0.
enum CalculationModeType : std::int32_t {
    kAverageEndArea = 0,
    kFrustum = 1,
};

// How a material's area is found in a cross section.
enum CriteriaType : std::int32_t {
    // Between the envelopes of the boundaries; the first area, coeffCut.
    kCriteriaCut = 0,
    // The same area; coeffSlope belongs to the second area, not kept.
    kCriteriaSlope = 1,
    // The same area; the first area, coeffAdditionalSlope.
    kCriteriaAdditionalSlope = 2,
    // Boundaries paired one by one; both areas, at most two data items.
    kCriteriaCutAndSlope = 3,
    // The design section's shapes of the criterion's codes.
    kCriteriaShapes = 4,
};

// What a criterion's data item names. kDataAny is only an argument of the
// lookups by value and type.
enum DataType : std::int32_t {
    kDataAny = -1,
    kDataSurface = 0,
    kDataSection = 1,
    kDataShapeCode = 2,
};

// Default names of a new material set, material, additional group and
// surface, for the command modules that make them.
extern const CString g_strNewMaterialSet;   // "Новый список материалов"
extern const CString g_strNewMaterial;      // "Новый материал"
extern const CString g_strAdditionalGroup;  // "Дополнительная группа"
extern const CString g_strNewSurface;       // "Новая поверхность"

}  // namespace TqVl

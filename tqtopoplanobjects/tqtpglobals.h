#pragma once
// The topographic plan module's shared vocabulary: the texts its classes
// register with and the dictionary names under which drawings keep rules and
// point signs. Drawings and other modules rely on the exact texts.
namespace TqTp {

// The module part of every application text of the module's classes.
inline constexpr const wchar_t* kModuleName = L"TqTopoPlanObjects";
// The service the module enters while it is loaded.
inline constexpr const wchar_t* kServiceName = L"TqTopoPlanObjectsService";
// The DXF names of the topographic 3D line and of the 2D slope.
inline constexpr const wchar_t* k3dPolylineParamDxfName = L"TQDB3DPOLYLINEPARAM";
inline constexpr const wchar_t* kSlope2dDxfName = L"TQDBSLOPE2D";
// The rule and sign objects' filler between the parts of their application text.
inline constexpr const wchar_t* kFillerTab = L"\t";

// The named-objects dictionary entry of the module, and its two
// sub-dictionaries of rule and point-sign objects.
inline constexpr const wchar_t* kTopoDictionary = L"Topo";
inline constexpr const wchar_t* kRuleDictionary = L"Rule";
inline constexpr const wchar_t* kSignDictionary = L"Sign";

// The named-objects dictionary entry of the drawing's line settings and
// its record of the thinning options of topographic lines.
inline constexpr const wchar_t* kGeolineDictionary = L"Geoline";
inline constexpr const wchar_t* kGeolineSetting = L"Setting";

}  // namespace TqTp

// How a rule-drawn line's parallel lines stand against it: as the rule
// places them, or shifted so that they lie left of, centred on or right of
// the line. Filed in 8 bits; the readers keep any value they find.
enum TqTpJustify : int {
    kTqTpJustifyDefault = 0,
    kTqTpJustifyLeft = 1,
    kTqTpJustifyCenter = 2,
    kTqTpJustifyRight = 3
};

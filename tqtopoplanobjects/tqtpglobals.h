#pragma once
// The topographic plan module's shared vocabulary: the texts its classes
// register with and the dictionary names under which drawings keep rules and
// point signs. Drawings and other modules rely on the exact texts.
namespace TqTp {

// The module part of every application text of the module's classes.
inline constexpr const wchar_t* kModuleName = L"TqTopoPlanObjects";
// The rule and sign objects' filler between the parts of their application text.
inline constexpr const wchar_t* kFillerTab = L"\t";

// The named-objects dictionary entry of the module, and its two
// sub-dictionaries of rule and point-sign objects.
inline constexpr const wchar_t* kTopoDictionary = L"Topo";
inline constexpr const wchar_t* kRuleDictionary = L"Rule";
inline constexpr const wchar_t* kSignDictionary = L"Sign";

}  // namespace TqTp

#pragma once
// The surface module's shared texts: its name, its service and the filler
// its classes' registration texts carry. Drawings and proxies show them, so
// none of them changes.

namespace TqSf {

inline constexpr const wchar_t* kModuleName = L"TqSurfaceObjects";
inline constexpr const wchar_t* kServiceName = L"TqSurfaceObjectsService";
// Six tabs and a blank before each "|" part of a registration text.
inline constexpr const wchar_t* kFiller = L"\t\t\t\t\t\t ";
// The DXF name by which a loaded drawing's grading objects are found.
inline constexpr const wchar_t* kGradeNewDxfName = L"TQDBGRADENEW";

}  // namespace TqSf

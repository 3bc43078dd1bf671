#pragma once
// The subassembly calculators the host brings to the corridors module, as
// any outside module would: a lane and a side slope to the ground. Their
// class names, parameter keys and default codes, the helpers both read
// their parameters with, and their registration together with the section
// of the drawing's surface the side slope aims at.
#include <string>

#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrparam.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

class ZcGePolyline2d;

namespace dozuv::road {

// The registry's keys of the two calculators.
inline constexpr const wchar_t* kLaneClass = L"DozuvLane";
inline constexpr const wchar_t* kDaylightClass = L"DozuvDaylight";

// The parameter keys. "side" is the module's own: true lies right of the
// direction of travel (positive offsets), false left.
inline constexpr const wchar_t* kSideKey = L"side";
inline constexpr const wchar_t* kWidthKey = L"width";
inline constexpr const wchar_t* kCrossfallKey = L"crossfall";
inline constexpr const wchar_t* kDepthKey = L"depth";
inline constexpr const wchar_t* kCutKey = L"cut";
inline constexpr const wchar_t* kFillKey = L"fill";
inline constexpr const wchar_t* kSurfaceKey = L"surface";
// Outputs of the side slope: whether it runs up (cut) and whether it met
// the ground before the surface's section ended.
inline constexpr const wchar_t* kIsCutKey = L"isCut";
inline constexpr const wchar_t* kReachedKey = L"reached";
// The key of the side slope's surface target, and of the lane's offset
// target its edge follows where the corridor gives it a line.
inline constexpr const wchar_t* kGroundTargetKey = L"ground";
inline constexpr const wchar_t* kEdgeTargetKey = L"edge";

// The codes, each list comma-separated as the calculators' code parameters
// hold them ("codes…" keys, which the module copies between subassemblies
// of one class).
inline constexpr const wchar_t* kCodesInnerKey = L"codesInner";
inline constexpr const wchar_t* kCodesOuterKey = L"codesOuter";
inline constexpr const wchar_t* kCodesTopKey = L"codesTop";
inline constexpr const wchar_t* kCodesBottomKey = L"codesBottom";
inline constexpr const wchar_t* kCodesShapeKey = L"codesShape";
inline constexpr const wchar_t* kCodesHingeKey = L"codesHinge";
inline constexpr const wchar_t* kCodesDaylightKey = L"codesDaylight";
inline constexpr const wchar_t* kCodesSlopeKey = L"codesSlope";

// The road's code vocabulary: the crown at the axis, the lane's edge, the
// top of the road (every link of its surface), the pavement and its
// bottom, the side slope's top (hinge) and where it meets the ground.
inline constexpr const wchar_t* kCodeCrown = L"Ось";
inline constexpr const wchar_t* kCodeEdge = L"Кромка";
inline constexpr const wchar_t* kCodeTop = L"Верх";
inline constexpr const wchar_t* kCodePavement = L"Покрытие";
inline constexpr const wchar_t* kCodeBottom = L"Низ";
inline constexpr const wchar_t* kCodeHinge = L"Бровка";
inline constexpr const wchar_t* kCodeDaylight = L"Выход";
inline constexpr const wchar_t* kCodeSlope = L"Откос";

// Parameters as a calculator describes them.
TqCrParam sideParam();
TqCrParam distanceParam(const wchar_t* key, const wchar_t* name, double value,
                        TqCr::ParamRangeType range);
TqCrParam textParam(const wchar_t* key, const wchar_t* name, const wchar_t* value);

// The value of a parameter the calculation was given, or the fallback.
double stateDouble(TqCrCalculatedState& state, const wchar_t* key, double fallback);
CString stateText(TqCrCalculatedState& state, const wchar_t* key, const wchar_t* fallback);
// +1 right, -1 left (the default).
double stateSide(TqCrCalculatedState& state);
// A comma-separated code list.
ZcArray<CString> codeList(const CString& text);

// Registers the calculators that are not registered yet, and installs the
// section of the drawing's surfaces as the module's surface-section
// function (hostroadsurfacesection.h). Every corridor command calls it
// first: the registry keeps them from then on.
void registerCorridorCalculators();

}  // namespace dozuv::road

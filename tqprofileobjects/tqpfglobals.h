#pragma once
// The profiles module's shared vocabulary: the kinds of profile, how a
// superimposed profile samples its source, the station part of an offset
// profile, and the texts its classes register with. Drawings store the
// numbers, so none of them changes.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"

namespace TqPf {

// How a profile gets its PVIs: its own, copied by sampling another profile,
// or from a part of another profile raised by a constant.
enum ProfileType : int {
    kProfilePVI = 0,
    kProfileSuperimposed = 1,
    kProfileOffset = 2,
};

// Where a superimposed profile samples its source.
enum ProfileSamplePointType : int {
    kSampleAtCurves = 0,
    kSampleByStationStep = 1,
};

// One station part of an offset profile; both stations -1e20 when empty.
struct ProfileOffsetPart {
    double startStation = -1e20;
    double endStation = -1e20;
    double value = 0.0;
};

// Which way a profile view's stations grow.
enum GraphDirectionType : std::uint8_t {
    kGraphLeftToRight = 0,
    kGraphRightToLeft = 1,
};

// The module's kinds of style, by the codes its style tree files them under;
// the round tens are the roots and group nodes.
enum StyleType : int {
    kStyleProfileRoot = 10,
    kStyleProfile = 20,
    kStyleProfileLabelRoot = 30,
    kStyleProfileLabelSet = 31,
    kStyleProfileLabelStation = 32,
    kStyleProfileLabelPVI = 33,
    kStyleProfileLabelTangent = 34,
    kStyleProfileLabelCurve = 35,
    kStyleProfileLabelHGP = 36,
    kStyleProfileLabelVGP = 37,
    kStyleProfileLabelStationData = 38,
    kStyleProfileTableRoot = 40,
    kStyleProfileTableEntity = 41,
    kStyleProfileTableElevation = 42,
    kStyleProfileTableStationData = 43,
    kStyleStationDataSet = 50,
    kStyleViewRoot = 60,
    kStyleView = 70,
    kStyleViewLabelRoot = 80,
    kStyleViewLabelStationElevation = 81,
    kStyleViewLabelGrade = 82,
    kStyleBandRoot = 90,
    kStyleBandSet = 91,
    kStyleBandProfile = 92,
    kStyleBandVG = 93,
    kStyleBandHG = 94,
    kStyleBandSD = 95,
    kStyleBandError = 96,
};

// The kinds of profile element, as the settings caption them.
enum ProfileEntityType : int {
    kEntityTangent = 0,
    kEntityCurveCircular = 1,
    kEntityCurveParabolic = 2,
    kEntityCurveAsymmetric = 3,
};

// The module's name and filler in the application texts of its classes.
inline constexpr const wchar_t* kModuleName = L"TqProfileObjects";
inline constexpr const wchar_t* kFillerTabs = L"\t\t\t\t\t\t";
inline constexpr const wchar_t* kFillerTabsBlank = L"\t\t\t\t\t\t ";
inline constexpr const wchar_t* kServiceName = L"TqProfileObjectsService";
// The name of the default style of every collection.
inline constexpr const wchar_t* kStandardStyleName = L"Стандартный";

}  // namespace TqPf

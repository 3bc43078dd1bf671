#pragma once
// The alignments module's shared vocabulary: the object kinds that its lists,
// the alignment settings and the children of styled objects are numbered by,
// the texts its classes register with, and the keys and marker texts that
// drawings store. Built when the module is loaded and released when it is
// unloaded; none of it changes, because drawings and other modules rely on
// the exact texts.
#include "tqbase/tqbsrxclass.h"
#include "wincore/cstring.h"

namespace TqAg {

// The object kinds of the module. Kinds 0 to 12 are objects in a drawing;
// 13 to 19 name statements only for their per-kind settings.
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
inline constexpr int kObjectTypeCount = 20;

// The style kinds and style-tree nodes of the module; an alignment label
// files its kind as one of these numbers.
enum StyleType : int {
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

// The kinds of points the alignment statements list; the alignment
// settings keep a caption for each.
enum AlignmentPointType : int {
    kPointStart = 0,
    kPointPI = 1,
    kPointEnd = 2,
    kPointTangentStart = 3,
    kPointTangentEnd = 4,
    kPointCurveStart = 5,
    kPointCurveEnd = 6,
    kPointSpiralStart = 7,
    kPointSpiralEnd = 8,
    kPointOnCurve = 9,
};

// How a superelevation is computed; only the two-side one-lane road is.
enum SuperElevationType : int {
    kSuperElevationTwoSideOneLaneRoad = 0,
};

// The DXF name the objects of a kind are selected by ("TQDBALIGNMENT" for
// kind 0); null for the statement kinds and for numbers outside the kinds.
const wchar_t* objectDxfName(int kind);

// The module's name (its file name without release suffix and extension)
// and the service it registers.
inline constexpr const wchar_t* kModuleName = L"TqAlignmentObjects";
inline constexpr const wchar_t* kServiceName = L"TqAlignmentObjectsService";

// The fillers between the parts of the module's application texts, kept as
// each class has always registered them: six tabs, six tabs and a blank,
// or twenty-four blanks.
inline constexpr const wchar_t* kFillerTabs = L"\t\t\t\t\t\t";
inline constexpr const wchar_t* kFillerTabsBlank = L"\t\t\t\t\t\t ";
inline constexpr const wchar_t* kFillerBlanks = L"                        ";

// A class of the module registers its application text with these, e.g.
//     TQBS_DEFINE_RX_CLASS(TqDbAlignment, L"TqDbStyleCurve", 0, L"TQDBALIGNMENT",
//                          {TqAg::kModuleName, L"Трасса", TqAg::kFillerTabs})
// and, for the classes of the product's company, kTqBsProductLabel and
// kTqBsCompanyProduct after the filler.

// The module's persistent classes in their registration order. A class is
// registered once it exists; the table in the application's source lists
// those, in this order.
inline constexpr int kClassCount = 14;
extern const wchar_t* const g_classOrder[kClassCount];

// Keys of the per-project layout under the root "VELMORA".
extern const CString g_strAlignmentRootKey;  // "Alignment_Root"
extern const CString g_strCorridorRootKey;   // "Corridor_Root"

// The marker stored as the description of a point of intersection that
// keeps the default description, and the two features of that description.
extern const CString g_strDefaultDescription;  // "%def%"
extern const CString g_strNextCounter;         // "Следующий счетчик"
extern const CString g_strStation;             // "Пикет"

// The side of turn of a point of intersection.
extern const CString g_strTurnLeft;   // "Влево"
extern const CString g_strTurnRight;  // "Вправо"

// The letters of the design-check signs by violation kind 0 to 6; kinds 2
// and 3 share a letter.
inline constexpr int kErrorLetterCount = 7;
extern const CString g_strErrorLetters[kErrorLetterCount];

// A label's anchor location: its name and code.
struct Location {
    const wchar_t* caption;
    int code;
};
inline constexpr int kLocationCount = 9;
extern const Location g_locations[kLocationCount];

// Element and attribute names of a superelevation norm file.
extern const CString g_strSETableElement;              // "TableSuperElevation"
extern const CString g_strSEVersionAttribute;          // "Version"
extern const CString g_strSENameAttribute;             // "Name"
extern const CString g_strSEDescriptionElement;        // "Description"
extern const CString g_strSEGradeArrayElement;         // "GradeArray"
extern const CString g_strSEGradeElement;              // "Grade"
extern const CString g_strSECurveRadiusAttribute;      // "curveRadius"
extern const CString g_strSEFullGradeAttribute;        // "fullGrade"
extern const CString g_strSEWidthArrayElement;         // "WidthArray"
extern const CString g_strSEWidthElement;              // "Width"
extern const CString g_strSEAdditionalWidthAttribute;  // "AdditionalWidth"
inline constexpr int kSENormElementCount = 7;
// "MaxGrade" … "TangentMinLengthOppositeDirection", in file order.
extern const CString g_strSENormElements[kSENormElementCount];

}  // namespace TqAg

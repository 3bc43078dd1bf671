#pragma once
// The geology module's shared vocabulary: its name and service, the fillers
// of its classes' application texts, the order of its 29 classes, the kinds
// of its objects and the style kinds its objects are filed with. Drawings
// keep the numbers and texts, so none of them changes.
#include <cstdint>

namespace TqGo {

// The module's name (its file name without release suffix and extension)
// and its service.
inline constexpr const wchar_t* kModuleName = L"TqGeologyObjects";
inline constexpr const wchar_t* kServiceName = L"TqGeologyObjectsService";

// The fillers between the parts of the application texts: six tabs and a
// blank for most classes, six tabs alone for a few older ones.
inline constexpr const wchar_t* kFillerTabs = L"\t\t\t\t\t\t";
inline constexpr const wchar_t* kFillerTabsBlank = L"\t\t\t\t\t\t ";

// The module's 29 persistent classes in their registration order; a base
// stands before what derives from it. Unloading removes them in reverse.
inline constexpr int kClassCount = 29;
extern const wchar_t* const g_classOrder[kClassCount];

// The two outside geology modules the module asks the host to unload when it
// goes (none of this system's modules loads them).
inline constexpr const wchar_t* kOutsideComModule = L"TqGeologyCom.arx";
inline constexpr const wchar_t* kOutsideEngineModule = L"TqGeologyEngine.arx";

// The kinds of geology objects the object manager finds and updates.
enum ObjectType : int {
    kObjectSite = 0,
    kObjectElement = 1,
    kObjectAquifer = 2,
    kObjectBorehole = 3,
    kObjectBoreholeView = 4,
    kObjectSampleLine = 5,
    kObjectSection = 6,
    kObjectSectionView = 7,
    kObjectSectionViewLabel = 8,
    kObjectExtendedData = 9,
};

// One value for every node of the module's branch of the style tree; a
// collection node's value is also the kind of the styles it holds. 0: no
// geology style.
enum StyleType : int {
    kUnknown = 0,
    kGeology = 1,
    kClassifier = 10,
    kClassGroundImport = 11,
    kClassGround = 12,
    kClassGeoindexImport = 13,
    kClassGeoindex = 14,
    kElement = 20,
    kElementObjectStyles = 21,
    kBorehole = 30,
    kBoreholeObjectStyles = 31,
    kBoreholeLabelStyles = 32,
    kBoreholeLabelBorehole = 33,
    kBoreholeView = 40,
    kBoreholeViewObjectStyles = 41,
    kBoreholeViewColumnStyles = 42,
    kBoreholeViewColumnSet = 43,
    kBoreholeViewColumnElement = 44,
    kBoreholeViewColumnConsistency = 45,
    kBoreholeViewColumnProbe = 46,
    kBoreholeViewColumnAquifer = 47,
    kBoreholeViewColumnGraph = 48,
    kSampleLine = 50,
    kLineObjectStyles = 51,
    kLineLabelStyles = 52,
    kLineLabelLine = 53,
    kSection = 60,
    kSectionObjectStyles = 61,
    kSectionLabelStyles = 62,
    kSectionLabelBorehole = 63,
    kSectionLabelElement = 64,
    kSectionLabelProbe = 65,
    kSectionLabelAquifer = 66,
    kSectionView = 70,
    kSectionViewObjectStyles = 71,
    kSectionViewLabelStyles = 72,
    kSectionViewLabelPoint = 73,
    kSectionViewBandStyles = 74,
    kSectionViewBandSet = 75,
    kSectionViewBandSection = 76,
};

// Within every style collection the standard style's key.
inline constexpr const wchar_t* kStandardStyleName = L"Стандартный";
// The settings object's key in the "Geology" node.
inline constexpr const wchar_t* kSettingsKey = L"Geology_Settings";

// The kind of a geological working (0 to 37, named by
// tqgoBoreholeTypeString); a working of no kind keeps 255.
enum BoreholeType : std::uint8_t {
    kBoreholeTypeNone = 255,
};

// How a working's position was given; kept for the command modules.
enum BoreholePositionType : std::uint8_t {
    kBoreholePositionPoint = 0,
};

// The kind of a sample taken from a working.
enum ProbeType : std::uint8_t {
    kProbeDisturbed = 0,    // soil with disturbed structure
    kProbeUndisturbed = 1,  // soil with undisturbed structure
    kProbeWater = 2,
};

// The base shape of a borehole's marker.
enum MarkerType : std::int32_t {
    kMarkerNone = 0,
    kMarkerPoint = 1,
    kMarkerCross = 2,
    kMarkerCrossTurned = 3,
    kMarkerLine = 4,
};

// How a marker's rotation becomes a world angle: as it is, or measured in
// the current user coordinate system; other values give no rotation.
enum MarkerRotationType : std::int32_t {
    kMarkerRotationWorld = 0,
    kMarkerRotationUcs = 1,
};

// How a marker's size is measured: by the output scale, as drawing units,
// in hundredths of the view's height, or by the marker's scale factors.
enum MarkerSizeType : std::int32_t {
    kMarkerSizeOutputScale = 0,
    kMarkerSizeAbsolute = 1,
    kMarkerSizeView = 2,
    kMarkerSizeScale = 3,
};

// What a marker is made of: the host's point, the style's shapes, a block.
enum MarkerFormType : std::int32_t {
    kMarkerFormPoint = 0,
    kMarkerFormShapes = 1,
    kMarkerFormBlock = 2,
};

// The two sets of points, borders and strata a geological section keeps.
enum SectionDrawMode : int {
    kSectionDrawMode0 = 0,
    kSectionDrawMode1 = 1,
};

// What defines a point of a geological sample line: a borehole, or a plan
// coordinate with an elevation (kinds 1 and 2; only kind 1 moves the line).
enum SamplePointType : std::uint8_t {
    kSamplePointBorehole = 0,
    kSamplePointCoordinate = 1,
    kSamplePointCoordinateFixed = 2,
};

// The node of a drawing's object tree below which its sites are kept; its
// data is the drawing's geology number counter.
inline constexpr const wchar_t* kRootNodeKey = L"Geology_Root";

// The module's branch of the style tree.
inline constexpr const wchar_t* kStylesNodeKey = L"Geology";
inline constexpr const wchar_t* kStylesNodeCaption = L"ГЕОЛОГИЯ";

// The DXF name by which older drawings' section views are found.
inline constexpr const wchar_t* kSectionViewDxfName = L"TQDBGEOLOGYSECTIONVIEW";

}  // namespace TqGo

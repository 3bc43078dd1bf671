#pragma once
// The networks module's shared vocabulary: the texts its classes register
// with, the levels of a pipe an elevation refers to, the level at which a
// network gives the elevations of pipe ends, and the unset value of its
// numeric queries. Drawings and other modules rely on the exact values.
#include <numbers>

#include "tqbase/tqbsrxclass.h"

namespace TqNt {

inline constexpr const wchar_t* kModuleName = L"TqNetworkObjects";
inline constexpr const wchar_t* kServiceName = L"TqNetworkObjectsService";
// The fillers between the parts of the application texts.
inline constexpr const wchar_t* kFillerTabs = L"\t\t\t\t\t\t";
inline constexpr const wchar_t* kFillerTabsBlank = L"\t\t\t\t\t\t ";
inline constexpr const wchar_t* kFillerBlanks = L"                        ";

// How the module registers each of its ten classes, in registration order:
// the name, the parent, the proxy flags, the DXF name and the application
// text a proxy shows. Drawings keep the texts; they do not change.
struct ClassRegistration {
    const wchar_t* name;
    const wchar_t* parent;
    int proxyFlags;
    const wchar_t* dxfName;
    TqBsAppText text;
};
inline constexpr ClassRegistration kClassRegistrations[] = {
    {L"TqDbNet",
     L"TqDbCurve",
     3071,
     L"TQDBNET",
     {kModuleName, L"Object of TqDbNet", kFillerTabsBlank}},
    {L"TqDbExtensionLine",
     L"TqDbEntity",
     3071,
     L"TQDBEXTENSIONLINE",
     {kModuleName, L"Object of TqDbExtensionLine", kFillerTabs}},
    {L"TqDbNetTrench",
     L"TqDbEntity",
     3071,
     L"TQDBNETTRENCH",
     {kModuleName, L"Object of TqDbNetTrench", kFillerTabs}},
    {L"TqDbNetTrenchTableStyle",
     L"TqDbTableStyle",
     3071,
     L"TQDBNETTRENCHTABLESTYLE",
     {kModuleName, L"Object of TqDbNetTrenchTableStyle", kFillerTabs}},
    {L"TqDbTableDataNetworkEntity",
     L"TqDbTableData",
     3071,
     L"TQDBTABLEDATANETWORKENTITY",
     {kModuleName, L"Класс ведомости сетей - таблица элементов сети", kFillerBlanks,
      kTqBsProductLabel, kTqBsCompanyProduct}},
    {L"TqDbTableDataNetworkWell",
     L"TqDbTableData",
     3071,
     L"TQDBTABLEDATANETWORKWELL",
     {kModuleName, L"Класс ведомости сетей - таблица колодцев", kFillerBlanks, kTqBsProductLabel,
      kTqBsCompanyProduct}},
    {L"TqDbNetworkStyle",
     L"TqDbObjectStyle",
     0,
     L"TQDBNETWORKSTYLE",
     {kModuleName, L"Стиль сети", kFillerTabsBlank}},
    {L"TqDbNetworkLabel",
     L"TqDbLabel",
     0,
     L"TQDBNETWORKLABEL",
     {kModuleName, L"Класс подписи сети", kFillerTabs, kTqBsProductLabel, kTqBsCompanyProduct}},
    {L"TqDbNetworkLabelSet",
     L"TqDbLabelSet",
     0,
     L"TQDBNETWORKLABELSET",
     {kModuleName, L"Набор подписей сети", kFillerTabs}},
    {L"TqDbSettingsNetwork",
     L"TqDbSettings",
     0,
     L"TQDBSETTINGSNETWORK",
     {kModuleName, L"Установки модуля СЕТИ ", kFillerTabs}},
};
inline constexpr int kRegistrationNet = 0;
inline constexpr int kRegistrationExtensionLine = 1;
inline constexpr int kRegistrationNetTrench = 2;
inline constexpr int kRegistrationNetTrenchTableStyle = 3;
inline constexpr int kRegistrationTableNetworkEntity = 4;
inline constexpr int kRegistrationTableNetworkWell = 5;
inline constexpr int kRegistrationNetworkStyle = 6;
inline constexpr int kRegistrationNetworkLabel = 7;
inline constexpr int kRegistrationNetworkLabelSet = 8;

// The objects the object manager finds.
enum ObjectType : int {
    kObjectNone = -1,
    kObjectNetwork = 10,
    kObjectNetworkLabel = 20,
    kObjectTableEntity = 30,
    kObjectTableWell = 31,
};

// The nodes of the module's part of the style tree.
enum StyleType : int {
    kStyleRoot = 1,
    kStyleNetwork = 10,
    kStyleNetworkObject = 20,
    kStyleLabels = 30,
    kStyleLabelVertex = 31,
    kStyleLabelSegment = 32,
    kStyleLabelPointOn = 33,
    kStyleLabelCase = 34,
    kStyleLabelIntersection = 35,
    kStyleTables = 50,
    kStyleTableEntity = 51,
    kStyleTableWell = 52,
    kStyleTrench = 300,
    kStyleTrenchTables = 320,
    kStyleTrenchTableSegment = 321,
    kStyleTrenchTablePit = 322,
    kStyleTrenchTableSummary = 323,
};

// The kinds of network label a user adds, by the command that adds them;
// pairs share their layer and style in the settings.
enum AddLabelNetworkOperationType : int {
    kAddLabelNetworkType = 0,
    kAddLabelNetworkTypeMulti = 1,
    kAddLabelStation = 2,
    kAddLabelStationMulti = 3,
    kAddLabelVertex = 4,
    kAddLabelVertexMulti = 5,
    kAddLabelSegment = 6,
    kAddLabelSegmentMulti = 7,
    kAddLabelPointOn = 8,
    kAddLabelCase = 9,
    kAddLabelIntersection = 10,
};

// The value a query gives when it has none.
inline constexpr double kNoValue = -1e20;

// Which level of a pipe an elevation refers to. Stored elevations are those
// of the outer bottom of the pipe.
enum ElevationType : int {
    // The network's working level: the tray in a gravity network, the
    // bottom in any other.
    kElevationDefault = 0,
    kElevationTop = 1,
    kElevationCrown = 2,
    kElevationAxis = 3,
    kElevationTray = 4,
    kElevationBottom = 5,
};

// The level at which a network gives the elevations of pipe ends at its
// nodes.
enum PipeAligmentType : int {
    kPipeAligmentCrown = 0,
    kPipeAligmentAxis = 1,
    kPipeAligmentTray = 2,
};

// The elevation type that a pipe alignment asks for (crown, axis, tray); any
// other value gives the working level.
constexpr ElevationType elevationTypeOf(int alignment) {
    switch (alignment) {
        case kPipeAligmentCrown:
            return kElevationCrown;
        case kPipeAligmentAxis:
            return kElevationAxis;
        case kPipeAligmentTray:
            return kElevationTray;
        default:
            return kElevationDefault;
    }
}

inline constexpr double kHalfPi = std::numbers::pi / 2;

}  // namespace TqNt

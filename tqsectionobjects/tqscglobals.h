#pragma once
// The sections module's shared vocabulary: its name and service, the fillers
// of its classes' application texts, the order in which it registers and
// removes its classes, the kinds of its style tree and the texts its
// objects compare and store. Drawings keep the numbers and texts, so none of
// them changes.
#include <cstdint>

namespace TqSc {

// The module's name (its file name without release suffix and extension),
// its service, and the module word that four of its classes register with
// (the style layer's).
inline constexpr const wchar_t* kModuleName = L"TqSectionObjects";
inline constexpr const wchar_t* kServiceName = L"TqSectionObjectsService";
inline constexpr const wchar_t* kStylesModuleWord = L"TqStyles";

// The fillers between the parts of the application texts: one tab, six
// tabs, or six tabs and a blank, as each class has always registered them.
inline constexpr const wchar_t* kFillerTab = L"\t";
inline constexpr const wchar_t* kFillerTabs = L"\t\t\t\t\t\t";
inline constexpr const wchar_t* kFillerTabsBlank = L"\t\t\t\t\t\t ";

// The module's 23 persistent classes in their registration order, and the
// order in which unloading removes them. A class is registered once it
// exists; the table in the application's source lists those.
inline constexpr int kClassCount = 23;
extern const wchar_t* const g_classOrder[kClassCount];
extern const wchar_t* const g_classRemovalOrder[kClassCount];

// The kinds of the module's style tree, by the codes its nodes stand for
// (0: none of them).
enum StyleType : int {
    kStyleUnknown = 0,
    kStyleModuleRoot = 1,
    kStyleLineRoot = 10,
    kStyleLineObject = 15,
    kStyleLineLabelRoot = 20,
    kStyleLineLabelLine = 21,
    kStyleSectionRoot = 30,
    kStyleSectionObject = 31,
    kStyleSectionLabelRoot = 50,
    kStyleSectionLabelSet = 51,
    kStyleSectionLabelPoint = 52,
    kStyleSectionLabelTangent = 53,
    kStyleSectionLabelOffset = 55,
    kStyleViewRoot = 60,
    kStyleViewObject = 65,
    kStyleViewGroupPlot = 70,
    kStyleViewLabelRoot = 80,
    kStyleViewLabelOffsetElevation = 81,
    kStyleViewLabelGrade = 82,
    kStyleViewLabelAlignment = 83,
    kStyleViewLabelIntertrack = 84,
    kStyleViewLabelProjection = 85,
    kStyleViewBandRoot = 90,
    kStyleViewBandSet = 91,
    kStyleViewBandSection = 92,
    kStyleViewBandSegment = 93,
    // Nodes of older trees, reached only while they are upgraded.
    kSectionStyleSet = 35,
    kSectionObjectStyles = 40,
    kSectionObjectStylePoint = 41,
    kSectionObjectStyleSection = 42,
    kSectionObjectStyleVolume = 43,
};

// The reactor switches of the module, all on when it loads: code that
// changes objects of a watched kind turns the kind's switch off around the
// change so that the module's own reactor leaves it alone.
enum ReactorSwitch : int {
    kSwitchAlignment = 0,
    kSwitchLine,
    kSwitchSectionByLine,
    kSwitchSection,
    kSwitchSource,
    kSwitchView,
    kSwitchGroup,
    kSwitchRedSection,
    kSwitchVolumeSection,
    kSwitchCount,
};

// The child kinds a sections container answers (the style entities' kinds).
inline constexpr int kChildSampleLines = 3;
inline constexpr int kChildSampleGroups = 7;
inline constexpr int kChildSources = 8;

// The name of the sample group that holds every sample line of an alignment.
inline constexpr const wchar_t* kAllLinesGroupName = L"<ВСЕ ЛИНИИ>";

// The kinds of object a section view's projection marks and section data
// bands name by type number 0 to 13 (the value of "Тип объекта"); any
// other number has none. Type 4 is spelt as drawings hold it.
inline constexpr int kProjectedObjectTypeCount = 14;
inline constexpr const wchar_t* kProjectedObjectNames[kProjectedObjectTypeCount] = {
    L"Пользовательский", L"Точка платформы", L"Блок платформы", L"2Д полилиния",
    L"3Д полилиня",      L"Сплайн",          L"Геоточка",       L"Геолиния",
    L"Линия платформы",  L"Линия",           L"Дуга платформы", L"Дуга",
    L"Клотоида",         L"Инженерная сеть"};
const wchar_t* projectedObjectName(int type);
inline constexpr const wchar_t* kFeatureProjectedObjectType = L"Тип объекта";

// The features of the name template of new section views.
inline constexpr const wchar_t* kFeatureViewNameAlignment = L"Название трассы";
inline constexpr const wchar_t* kFeatureViewNameLine = L"Название линии сечения";
inline constexpr const wchar_t* kFeatureViewNameStation = L"Пикет линии сечения";

}  // namespace TqSc

namespace TqSc {

// How a sample line finds its place: by its station, or by its station point.
enum SampleLineType : std::uint8_t {
    kSampleLineByStation = 0,
    kSampleLineByCoordinate = 1,
};

// How a sample line gets its shape: through its sample points, by two
// widths, or along a polyline of the user's.
enum SampleGeometryType : std::uint8_t {
    kSampleGeometryPoints = 0,
    kSampleGeometryWidth = 1,
    kSampleGeometryPolyline = 2,
};

// What kind of alignment crosses a section view's sample line (kept, filed
// and copied with its mark), and how an intertrack dimension finds its
// elevation: the value itself, or the value above the highest or below the
// lowest of its marks, or from the view's top or bottom.
enum AlignmentType : std::int32_t {
    kAlignmentOther = 0,
};
enum DimensionType : std::int32_t {
    kDimensionElevation = 0,
    kDimensionAbove = 1,
    kDimensionBelow = 2,
    kDimensionViewTop = 3,
    kDimensionViewBottom = 4,
};

// How a sample point is given: by its offset, or by a plan point.
enum SamplePointType : std::uint8_t {
    kSamplePointOffset = 0,
    kSamplePointCoordinate = 1,
};

// The features a sample line offers to label styles, and its anchor points.
inline constexpr const wchar_t* kFeatureLineName = L"Название линии сечения";
inline constexpr const wchar_t* kFeatureLineDescription = L"Описание линии сечения";
inline constexpr const wchar_t* kFeatureLineStation = L"Пикет линии сечения";
inline constexpr const wchar_t* kFeatureLineLength = L"Длина линии сечения";
inline constexpr const wchar_t* kFeatureLeftOffset = L"Левое смещение";
inline constexpr const wchar_t* kFeatureRightOffset = L"Правое смещение";
inline constexpr const wchar_t* kAnchorLineStart = L"Начало";
inline constexpr const wchar_t* kAnchorLineMiddle = L"Середина";
inline constexpr const wchar_t* kAnchorLineEnd = L"Конец";

// The features of the name template of new sample lines.
inline constexpr const wchar_t* kFeatureAlignmentName = L"Название трассы";
inline constexpr const wchar_t* kFeatureNextCounter = L"Следующий счетчик";

// The display names of the cross-section label generator by kind 0 to 3
// (kind 1's begins with five blanks); any other kind has none.
inline constexpr int kGeneratorKindCount = 4;
inline constexpr const wchar_t* kGeneratorNames[kGeneratorKindCount] = {
    L"Главные смещения", L"     Вспомогательные смещения", L"Точки перелома сечения", L"Прямые"};
const wchar_t* generatorName(int kind);

// The feature names the default label styles refer to.
inline constexpr const wchar_t* kFeaturePointOffset = L"Смещение точки";
inline constexpr const wchar_t* kFeaturePointElevation = L"Отметка точки";
inline constexpr const wchar_t* kFeatureGrade = L"Уклон";
inline constexpr const wchar_t* kFeatureViewInsertElevation = L"Отметка точки вставки";
inline constexpr const wchar_t* kFeatureViewInsertOffset = L"Смещение точки вставки";
inline constexpr const wchar_t* kFeatureViewGrade = L"Уклон между Точкой 1 и Точкой 2";
inline constexpr const wchar_t* kFeatureViewAlignmentName = L"Трасса - Название";
inline constexpr const wchar_t* kFeatureViewProfileElevation = L"Отметка профиля";
inline constexpr const wchar_t* kFeatureViewIntertrack = L"Значение междупутья";
inline constexpr const wchar_t* kFeatureViewProjectionName = L"Название проекции";
inline constexpr const wchar_t* kFeatureViewElevation = L"Отметка";

// The feature names older label and band styles used, each with the name
// that replaces it; label styles take all six, band styles only the four
// that name elevations.
struct FeatureRepair {
    const wchar_t* oldName;
    const wchar_t* newName;
    bool elevation;
};
inline constexpr int kFeatureRepairCount = 6;
inline constexpr FeatureRepair kFeatureRepairs[kFeatureRepairCount] = {
    {L"Код Поверхности 1", L"Название Сечения 1", false},
    {L"Отметка Поверхности 1", L"Отметка Сечения 1", true},
    {L"Код Поверхности 2", L"Название Сечения 2", false},
    {L"Отметка Поверхности 2", L"Отметка Сечения 2", true},
    {L"Разность отметок Поверхность 1 - Поверхность 2", L"Разность отметок Сечение 1 - Сечение 2",
     true},
    {L"Разность отметок Поверхность 2 - Поверхность 1", L"Разность отметок Сечение 2 - Сечение 1",
     true},
};

}  // namespace TqSc

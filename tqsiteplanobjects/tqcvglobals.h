#pragma once
// The site-plan module's shared vocabulary: its name and service, the kinds
// of its objects and the nodes of its style tree, and the texts its style
// tree, settings and statements use. Drawings keep the numbers and texts, so
// none of them changes.

namespace TqCv {

inline constexpr const wchar_t* kModuleName = L"TqSitePlanObjects";
inline constexpr const wchar_t* kServiceName = L"TqSitePlanObjectsService";

// The fillers between the parts of the application texts: six tabs and a
// blank for the drawing objects, one tab for the settings, 24 blanks for the
// statements.
inline constexpr const wchar_t* kFillerObjects = L"\t\t\t\t\t\t ";
inline constexpr const wchar_t* kFillerSettings = L"\t";
inline constexpr const wchar_t* kFillerStatements = L"                        ";

// The kinds of site-plan objects the object manager knows; any other value
// is no kind.
enum ObjectType : int {
    kObjectNone = -1,
    kObjectTablePavement = 20,
    kObjectTableArchitectural = 21,
    kObjectTableLandscape = 22,
};

// The nodes of the site-plan style tree; 0 is no style type.
enum StyleType : int {
    kStyleNone = 0,
    kStyleCivilRoot = 1,
    kStyleCommonRoot = 10,
    kStyleCommonObject = 20,
    kStyleCommonLabel = 30,
    kStyleCommonTable = 40,
    kStyleTablePavement = 41,
    kStyleTableArchitectural = 42,
    kStyleTableLandscape = 43,
    kStyleGradingRoot = 110,
};

// The text of an unset number.
inline constexpr const wchar_t* kUnsetText = L"?????";

// Captions and names of the style tree.
inline constexpr const wchar_t* kCaptionCivil = L"ГЕНПЛАН";
inline constexpr const wchar_t* kCaptionCommon = L"Общие";
inline constexpr const wchar_t* kCaptionTables = L"Стили ведомостей";
inline constexpr const wchar_t* kCaptionPavement = L"Тротуары, дорожки и площадки";
inline constexpr const wchar_t* kCaptionArchitectural = L"Малые архитектурные формы";
inline constexpr const wchar_t* kCaptionLandscape = L"Элементы озеленения";
inline constexpr const wchar_t* kStandardStyleName = L"Стандартный";

// The product name the statements print.
inline constexpr const wchar_t* kProductUpper = L"VELMORA";

// The most rows a writer of the settings sections gives one statement; a
// statement takes a group that leaves more rows blank for a damaged one
// (statementBlankRowsAllowed). The statements read every row written,
// however many.
inline constexpr int kStatementRowLimit = 500;

// Feature names of the statements. Stored table styles and expressions refer
// to them, so they stay as drawings have them ("обозначание" included).
inline constexpr const wchar_t* kFeatureRowNumber = L"Номер строки";
inline constexpr const wchar_t* kFeatureNote = L"Примечание";
inline constexpr const wchar_t* kFeatureQuantity = L"Количество";
inline constexpr const wchar_t* kFeatureName = L"Наименование";
inline constexpr const wchar_t* kFeatureDesignation = L"Обозначение";
inline constexpr const wchar_t* kFeaturePosition = L"Позиционное обозначание";
inline constexpr const wchar_t* kFeatureAge = L"Возраст";
inline constexpr const wchar_t* kFeaturePavementArea = L"Площадь покрытия";
inline constexpr const wchar_t* kFeaturePavementType = L"Тип покрытия";

// The volume expression of the pavement statements.
inline constexpr const wchar_t* kExpressionVolume = L"Объем";

}  // namespace TqCv

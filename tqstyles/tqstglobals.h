#pragma once
// The vocabulary every module that builds on the style layer shares: keys
// of the per-drawing root and its trees, extended-data application names,
// module captions, placeholders, format-string tokens, unit and feature
// names. Built when the module is loaded and released when it is unloaded;
// the values are fixed because drawings made by one module are read by the
// others.
#include "wincore/cstring.h"

namespace TqSt {

// Root and tree keys.
extern const CString g_strRootKey;              // "VELMORA"
extern const CString g_strObjectsKey;           // "Objects"
extern const CString g_strStylesKey;            // "Styles"
extern const CString g_strDocumentsKey;         // "Documents"
extern const CString g_strGeneralKey;           // "General"
extern const CString g_strObjectDataKey;        // "General_Object_Data"
extern const CString g_strQuantityDataKey;      // "General_Quantity_Data"
extern const CString g_strQuantityRegistryKey;  // "General_Quantity_Data_Registry"
extern const CString g_strQuantityGroupKey;     // "General_Quantity_Data_Group"
extern const CString g_strSemanticDataKey;      // "General_Semantic_Data"
extern const CString g_strSemanticRegistryKey;  // "General_Semantic_Data_Registry"
extern const CString g_strSemanticGroupKey;     // "General_Semantic_Data_Group"

// Application names of the extended data that connect objects to their data.
extern const CString g_strAppObjectData;    // "GENERAL_OBJECT_DATA"
extern const CString g_strAppQuantityData;  // "GENERAL_QUANTITY_DATA"
extern const CString g_strAppSemanticData;  // "GENERAL_SEMANTIC_DATA"
extern const CString g_strAppLabel;         // "GENERAL_LABEL"
extern const CString g_strAppTable;         // "GENERAL_TABLE"

// Captions of the modules' root nodes.
extern const CString g_strCaptionGeneral;     // "ОБЩЕЕ"
extern const CString g_strCaptionTopoPlan;    // "ТОПОПЛАН"
extern const CString g_strCaptionSitePlan;    // "ГЕНПЛАН"
extern const CString g_strCaptionNetworks;    // "СЕТИ"
extern const CString g_strCaptionAlignments;  // "ТРАССЫ"
extern const CString g_strCaptionSections;    // "СЕЧЕНИЯ"
extern const CString g_strCaptionCorridors;   // "КОРИДОРЫ"

// Placeholders and default names.
extern const CString g_strUnset;            // "."
extern const CString g_strNoStation;        // "?????"
extern const CString g_strNoValue;          // "<НЕТ ЗНАЧЕНИЯ>"
extern const CString g_strObjectAnchor;     // "<ОБЪЕКТ>"
extern const CString g_strByBlock;          // "<ПоБлоку>"
extern const CString g_strDefaultEntry;     // "<ПО УМОЛЧАНИЮ>"
extern const CString g_strNoCode;           // "<БЕЗ КОДА>"
extern const CString g_strVarious;          // "**РАЗЛИЧНЫЕ**"
extern const CString g_strStandard;         // "Стандартный"
extern const CString g_strGradeVertical;    // "Вертикальный"
extern const CString g_strGradeHorizontal;  // "Горизонтальный"

// Tokens of the typed values' format strings.
extern const CString g_strFieldOpen;        // "<["
extern const CString g_strFieldClose;       // "]>"
extern const CString g_strDiameterSign;     // "$"
extern const CString g_strFormatOpen;       // "("
extern const CString g_strFormatSeparator;  // "|"
extern const CString g_strFormatClose;      // ")"
// The option letters U F M R P S C A E O T B D W, in that order.
inline constexpr int kFormatOptionCount = 14;
extern const CString g_strFormatOptions[kFormatOptionCount];
extern const CString g_strSemanticPrefix;  // "SD:"
extern const CString g_strObjectPrefix;    // "OD:"
extern const CString g_strPerMille;        // "‰"

// Unit names by the index of their unit kind.
inline constexpr int kDistanceUnitCount = 9;
inline constexpr int kAngleUnitCount = 3;
inline constexpr int kAreaUnitCount = 7;
inline constexpr int kVolumeUnitCount = 4;
inline constexpr int kMassUnitCount = 4;
inline constexpr int kTimeUnitCount = 5;
extern const CString g_strDistanceUnits[kDistanceUnitCount];
extern const CString g_strAngleUnits[kAngleUnitCount];
extern const CString g_strAreaUnits[kAreaUnitCount];
extern const CString g_strVolumeUnits[kVolumeUnitCount];
extern const CString g_strMassUnits[kMassUnitCount];
extern const CString g_strTimeUnits[kTimeUnitCount];

// Feature names of the report tables and quantity values.
extern const CString g_strFeatureTableName;         // "Название ведомости"
extern const CString g_strFeatureTableDescription;  // "Описание ведомости"
extern const CString g_strFeatureStyleName;         // "Название стиля"
extern const CString g_strFeatureStyleDescription;  // "Описание стиля"
extern const CString g_strFeatureConsumption;       // "Расход"
extern const CString g_strFeatureLength;            // "Длина"
extern const CString g_strFeatureLength3d;          // "Длина 3D"
extern const CString g_strFeatureArea;              // "Площадь"
extern const CString g_strFeatureExpression;        // "_Выражение"

}  // namespace TqSt

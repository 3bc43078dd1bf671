/*
 * Gives the shared strings their one definition, so each user compares against the same text.
 * Namespace-scope constants are private to their source file in C++ unless first declared extern,
 * so including the header is what lets other files link to them. They are CString objects built
 * during static initialisation, so a static initialiser in another source file cannot rely on them
 * being ready. The data managers read them later, to walk to a data tree and to find links on
 * objects.
 */
#include "tqstyles/tqstglobals.h"

namespace TqSt {

const CString g_strRootKey = L"VELMORA";
const CString g_strObjectsKey = L"Objects";
const CString g_strStylesKey = L"Styles";
const CString g_strDocumentsKey = L"Documents";
const CString g_strGeneralKey = L"General";
const CString g_strObjectDataKey = L"General_Object_Data";
const CString g_strQuantityDataKey = L"General_Quantity_Data";
// TqStQuantityDataManager finds this entry and the group entry below through a cache built on
// g_strQuantityDataKey.
const CString g_strQuantityRegistryKey = L"General_Quantity_Data_Registry";
const CString g_strQuantityGroupKey = L"General_Quantity_Data_Group";
const CString g_strSemanticDataKey = L"General_Semantic_Data";
const CString g_strSemanticRegistryKey = L"General_Semantic_Data_Registry";
const CString g_strSemanticGroupKey = L"General_Semantic_Data_Group";

// Differs from g_strObjectDataKey only in case but is not interchangeable with it: this one
// selects extended data on an object, that one an entry in the general tree.
const CString g_strAppObjectData = L"GENERAL_OBJECT_DATA";
const CString g_strAppQuantityData = L"GENERAL_QUANTITY_DATA";
const CString g_strAppSemanticData = L"GENERAL_SEMANTIC_DATA";
const CString g_strAppLabel = L"GENERAL_LABEL";
const CString g_strAppTable = L"GENERAL_TABLE";

const CString g_strCaptionGeneral = L"ОБЩЕЕ";
const CString g_strCaptionTopoPlan = L"ТОПОПЛАН";
const CString g_strCaptionSitePlan = L"ГЕНПЛАН";
const CString g_strCaptionNetworks = L"СЕТИ";
const CString g_strCaptionAlignments = L"ТРАССЫ";
const CString g_strCaptionSections = L"СЕЧЕНИЯ";
const CString g_strCaptionCorridors = L"КОРИДОРЫ";

const CString g_strUnset = L".";
const CString g_strNoStation = L"?????";
const CString g_strNoValue = L"<НЕТ ЗНАЧЕНИЯ>";
const CString g_strObjectAnchor = L"<ОБЪЕКТ>";
const CString g_strByBlock = L"<ПоБлоку>";
const CString g_strDefaultEntry = L"<ПО УМОЛЧАНИЮ>";
const CString g_strNoCode = L"<БЕЗ КОДА>";
const CString g_strVarious = L"**РАЗЛИЧНЫЕ**";
const CString g_strStandard = L"Стандартный";
const CString g_strGradeVertical = L"Вертикальный";
const CString g_strGradeHorizontal = L"Горизонтальный";

const CString g_strFieldOpen = L"<[";
const CString g_strFieldClose = L"]>";
const CString g_strDiameterSign = L"$";
const CString g_strFormatOpen = L"(";
const CString g_strFormatSeparator = L"|";
const CString g_strFormatClose = L")";
// A list shorter than the count still compiles and leaves empty strings at its end, so change both
// together.
const CString g_strFormatOptions[kFormatOptionCount] = {L"U", L"F", L"M", L"R", L"P", L"S", L"C",
                                                        L"A", L"E", L"O", L"T", L"B", L"D", L"W"};
const CString g_strSemanticPrefix = L"SD:";
const CString g_strObjectPrefix = L"OD:";
const CString g_strPerMille = L"‰";

// Inserting a name shifts the index of those after it. Text alone does not identify a unit: м is
// index 3 here and index 1 among the time units, and г is both a mass and a time unit.
const CString g_strDistanceUnits[kDistanceUnitCount] = {L"мм",   L"см",  L"дм",  L"м",   L"км",
                                                        L"дюйм", L"фут", L"ярд", L"миля"};
const CString g_strAngleUnits[kAngleUnitCount] = {L"(г)", L"(р)", L"(грд)"};
const CString g_strAreaUnits[kAreaUnitCount] = {L"кв. м",   L"акр",     L"га",      L"кв. км",
                                                L"кв. фут", L"кв. ярд", L"кв. миля"};
const CString g_strVolumeUnits[kVolumeUnitCount] = {L"куб. м", L"куб. дюйм", L"куб. фут",
                                                    L"куб. ярд"};
const CString g_strMassUnits[kMassUnitCount] = {L"г", L"кг", L"ц", L"т"};
const CString g_strTimeUnits[kTimeUnitCount] = {L"с", L"м", L"ч", L"д", L"г"};

const CString g_strFeatureTableName = L"Название ведомости";
const CString g_strFeatureTableDescription = L"Описание ведомости";
const CString g_strFeatureStyleName = L"Название стиля";
const CString g_strFeatureStyleDescription = L"Описание стиля";
const CString g_strFeatureConsumption = L"Расход";
const CString g_strFeatureLength = L"Длина";
const CString g_strFeatureLength3d = L"Длина 3D";
const CString g_strFeatureArea = L"Площадь";
const CString g_strFeatureExpression = L"_Выражение";

}  // namespace TqSt

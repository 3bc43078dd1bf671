/*
 * Holds the constant texts and tables shared by the module's classes: selection names by object
 * kind, class names in registration order, and the keys, markers and element names that tie the
 * code to stored drawings and files. The DXF names sit in a private table behind one range-checked
 * function. The other arrays are read directly by position, so their order and length belong to
 * the contract set by the counts in the header.
 */
#include "tqalignmentobjects/tqagglobals.h"

namespace {

// Selection names of the kinds 0 to 12.
constexpr const wchar_t* kObjectDxfNames[] = {
    L"TQDBALIGNMENT",        L"TQDBPROFILE",        L"TQDBPROFILEVIEW",
    L"TQDBSAMPLELINE",       L"TQDBCROSSSECTION",   L"TQDBSECTIONVIEW",
    L"TQDBCORRIDOR",         L"TQDBSAMPLEGROUP",    L"TQDBCROSSSECTIONSOURCE",
    L"TQDBSECTIONVIEWGROUP", L"TQDBALIGNMENTLABEL", L"TQDBPROFILEVIEWLABEL",
    L"TQDBSECTIONVIEWLABEL"};

}  // namespace

namespace TqAg {

const wchar_t* objectDxfName(int kind) {
    // The limit comes from the table itself, 13 names here: kind 12 gives "TQDBSECTIONVIEWLABEL",
    // while 13 and -1 give null. A name added at the end widens the range without another edit;
    // one inserted in the middle would shift the kinds after it.
    constexpr int count = static_cast<int>(sizeof(kObjectDxfNames) / sizeof(kObjectDxfNames[0]));
    return kind >= 0 && kind < count ? kObjectDxfNames[kind] : nullptr;
}

// A list shorter than kClassCount still compiles and leaves null pointers at the end, so the count
// and the list must change together.
const wchar_t* const g_classOrder[kClassCount] = {L"TqDbAlignment",
                                                  L"TqDbAlignmentStyle",
                                                  L"TqDbAlignmentErrorStyle",
                                                  L"TqDbAlignmentLabelSet",
                                                  L"TqDbSettingsAlignment",
                                                  L"TqDbCorridor",
                                                  L"TqDbCorridorStyleSet",
                                                  L"TqDbCorridorStylePolyline",
                                                  L"TqDbCorridorStyleSurface",
                                                  L"TqDbAlignmentLabel",
                                                  L"TqDbTableDataAlignmentEntity",
                                                  L"TqDbTableDataAlignmentPI",
                                                  L"TqDbTableDataAlignmentSegment",
                                                  L"TqDbTableDataAlignmentAlongPoint"};

// These CString constants are constructed when the module loads, and the order between source
// files is not fixed. Static initialisers in other files must therefore not read them.
const CString g_strAlignmentRootKey = L"Alignment_Root";
const CString g_strCorridorRootKey = L"Corridor_Root";

const CString g_strDefaultDescription = L"%def%";
const CString g_strNextCounter = L"Следующий счетчик";
const CString g_strStation = L"Пикет";

const CString g_strTurnLeft = L"Влево";
const CString g_strTurnRight = L"Вправо";

// The position is the violation kind. Because kinds 2 and 3 give the same letter, a letter cannot
// be turned back into its kind.
const CString g_strErrorLetters[kErrorLetterCount] = {L"+", L"Г", L"У", L"У", L"Р", L"Д", L"?"};

// The codes are not positions: the entry at index 2 has code 20 and the one at index 4 has code
// 30. A lookup by code has to search the table.
const Location g_locations[kLocationCount] = {
    {L"Точка пикета", 10},           {L"Точка на другой трассе", 11},
    {L"Вершина угла", 20},           {L"Точка на трассе", 21},
    {L"Начало резаного пикета", 30}, {L"Середина резаного пикета", 31},
    {L"Конец резаного пикета", 32},  {L"Точка вставки", 40},
    {L"Точка на элементе", 50}};

const CString g_strSETableElement = L"TableSuperElevation";
const CString g_strSEVersionAttribute = L"Version";
const CString g_strSENameAttribute = L"Name";
const CString g_strSEDescriptionElement = L"Description";
const CString g_strSEGradeArrayElement = L"GradeArray";
const CString g_strSEGradeElement = L"Grade";
const CString g_strSECurveRadiusAttribute = L"curveRadius";
const CString g_strSEFullGradeAttribute = L"fullGrade";
const CString g_strSEWidthArrayElement = L"WidthArray";
const CString g_strSEWidthElement = L"Width";
const CString g_strSEAdditionalWidthAttribute = L"AdditionalWidth";
// A missing name would compile and leave an empty text in the last place, so keep the list at
// kSENormElementCount entries.
const CString g_strSENormElements[kSENormElementCount] = {L"MaxGrade",
                                                          L"MinShoulderWidth",
                                                          L"ShoulderElevationDistSameDir",
                                                          L"ShoulderElevationDistOppositeDir",
                                                          L"MinSuperElevationDist",
                                                          L"TangentMinLengthSameDirection",
                                                          L"TangentMinLengthOppositeDirection"};

}  // namespace TqAg

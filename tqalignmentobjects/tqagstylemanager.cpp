#include "tqalignmentobjects/tqagstylemanager.h"

const CString TqAgStyleManager::kNodeKey_Module_Root = L"Alignments_Root";
const CString TqAgStyleManager::kNodeKey_Alignment_Root = L"Alignment";
const CString TqAgStyleManager::kNodeKey_Alignment_Object_Styles = L"Alignment_Object_Styles";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Styles = L"Alignment_Label_Styles";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_Styles = L"Alignment_Table_Styles";
const CString TqAgStyleManager::kNodeKey_Alignment_Error_Styles = L"Alignment_Error_Styles";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Set = L"Alignment_Label_Set";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Station = L"Alignment_Label_Station";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_HGP = L"Alignment_Label_HGP";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_PI = L"Alignment_Label_PI";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Equation = L"Alignment_Label_Equation";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Profile_VGP =
    L"Alignment_Label_Profile_VGP";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Profile_PVI =
    L"Alignment_Label_Profile_PVI";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_SO = L"Alignment_Label_SO";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Point_On = L"Alignment_Label_Point_On";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Tangent = L"Alignment_Label_Tangent";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Curve = L"Alignment_Label_Curve";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Spiral = L"Alignment_Label_Spiral";
const CString TqAgStyleManager::kNodeKey_Alignment_Label_Break = L"Alignment_Label_Break";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_Entity = L"Alignment_Table_Entity";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_PI = L"Alignment_Table_PI";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_Segment = L"Alignment_Table_Segment";
const CString TqAgStyleManager::kNodeKey_Alignment_Table_Along_Point =
    L"Alignment_Table_Along_Point";
const CString TqAgStyleManager::kNodeKey_Alignment_Settings = L"Alignment_Settings";

const CString TqAgStyleManager::s_strNameStationStartEnd = L"Начало и Конец";
const CString TqAgStyleManager::s_strNameHGPCaseTangentCurve = L"Переход Прямая - Кривая";
const CString TqAgStyleManager::s_strNameHGPCaseTangentSpiral = L"Переход Прямая - Клотоида";

const CString TqAgStyleManager::s_statementCaptions[4] = {
    L"Разбивочная", L"Углы поворота", L"Элементы плана", L"Объекты вдоль трассы"};

namespace {

struct StyleNodeCaption {
    const CString* key;
    const wchar_t* caption;
};

// The keys are constructed before this table is read: both live in this
// source, and the table is only read by calls after the module has loaded.
const StyleNodeCaption kStyleNodeCaptions[] = {
    {&TqAgStyleManager::kNodeKey_Module_Root, L"ТРАССЫ"},
    {&TqAgStyleManager::kNodeKey_Alignment_Root, L"Трасса"},
    {&TqAgStyleManager::kNodeKey_Alignment_Object_Styles, L"Стили трассы"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Styles, L"Стили подписей"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_Styles, L"Стили ведомостей"},
    {&TqAgStyleManager::kNodeKey_Alignment_Error_Styles, L"Контроль нарушений"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Set, L"Наборы подписей"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Station, L"Пикет"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_HGP, L"Точка геометрии"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_PI, L"Вершина угла"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Equation, L"Резаный пикет"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Profile_VGP, L"Профиль - Точка геометрии"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Profile_PVI, L"Профиль - Уклоноуказатель"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_SO, L"Пикет - Смещение"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Point_On, L"Точка на трассе"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Tangent, L"Прямая"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Curve, L"Кривая"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Spiral, L"Клотоида"},
    {&TqAgStyleManager::kNodeKey_Alignment_Label_Break, L"Излом"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_Entity, L"Разбивочная"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_PI, L"Углы поворота"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_Segment, L"Элементы плана"},
    {&TqAgStyleManager::kNodeKey_Alignment_Table_Along_Point, L"Объекты вдоль трассы"},
};

}  // namespace

TqAgStyleManager::~TqAgStyleManager() = default;

CString TqAgStyleManager::nodeCaption(const CString& key) {
    for (const StyleNodeCaption& entry : kStyleNodeCaptions)
        if (*entry.key == key) return entry.caption;
    return CString();
}

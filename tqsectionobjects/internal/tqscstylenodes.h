#pragma once
// The nodes of the sections module's branch of the style tree in the order
// they are made: kind, key, parent kind (0: the styles root), caption, sort
// flag, the type text of the styles it holds (null for group nodes) and the
// help page of its kind. Drawings keep the keys; none of them changes.
namespace tqsc {

struct StyleNode {
    int type;
    const wchar_t* key;
    int parent;
    const wchar_t* caption;
    bool sorted;
    const wchar_t* typeText;
    const wchar_t* help;
};

inline constexpr StyleNode kStyleNodes[] = {
    {1, L"Sections_Root", 0, L"СЕЧЕНИЯ", false, nullptr, nullptr},
    {10, L"Sample_Line", 1, L"Линия сечения", false, nullptr, nullptr},
    {15, L"Line_Object_Styles", 10, L"Стили линии сечения", true, L"Стиль линии сечения",
     L"pop_lin_style.htm"},
    {20, L"Line_Label_Styles", 10, L"Стили подписей", false, nullptr, nullptr},
    {21, L"Line_Label_Line", 20, L"Линия сечения", true, L"Стиль подписей линии сечения",
     L"pop_podp_style.htm"},
    {30, L"Section", 1, L"Сечение", false, nullptr, nullptr},
    {31, L"Section_Object_Styles", 30, L"Стили сечения", true, L"Стиль сечения", L"pop0402.htm"},
    {50, L"Section_Label_Styles", 30, L"Стили подписей", false, nullptr, nullptr},
    {51, L"Section_Label_Set", 50, L"Наборы подписей", true, L"Набор подписей сечения",
     L"pop_podp_pop.htm"},
    {52, L"Section_Label_Point", 50, L"Точка", true, L"Стиль подписей сечения - Точка",
     L"pop_podp_pop.htm"},
    {53, L"Section_Label_Surface", 50, L"Прямая", true, L"Стиль подписей сечения - Прямая",
     L"pop_podp_pop.htm"},
    {55, L"Section_Label_Offset", 50, L"Смещение", true, L"Стиль подписей сечения - Смещение",
     L"pop_podp_pop.htm"},
    {60, L"Section_View", 1, L"Окно сечения", false, nullptr, nullptr},
    {65, L"View_Object_Styles", 60, L"Стили окна сечения", true, L"Стиль окна сечения",
     L"pop_win_style.htm"},
    {70, L"View_GroupPlot_Styles", 60, L"Стили размещения", true, L"Стиль размещения окон сечения",
     L"gos_reorg_styles.htm"},
    {80, L"View_Label_Styles", 60, L"Стили подписей", false, nullptr, nullptr},
    {81, L"View_Label_OffsetElevation", 80, L"Смещение - Отметка", true,
     L"Стиль подписей окна сечения - Смещение - Отметка", L"pop07.htm"},
    {82, L"View_Label_Grade", 80, L"Уклон", true, L"Стиль подписей окна сечения - Уклон",
     L"pop07.htm"},
    {83, L"View_Label_Alignment", 80, L"Ось трассы", true,
     L"Стиль подписей окна сечения - Ось трассы", L"pop07.htm"},
    {84, L"View_Label_Intertrack", 80, L"Междупутье", true,
     L"Стиль подписей окна сечения - Междупутье", L"pop07.htm"},
    {85, L"View_Label_Projection", 80, L"Проекция объекта", true,
     L"Стиль подписей окна сечения - Проекция объекта", L"pop07.htm"},
    {90, L"View_Band_Styles", 60, L"Стили полосок", false, nullptr, nullptr},
    {91, L"View_Band_Set", 90, L"Набор полосок", true, L"Набор полосок окна сечения",
     L"pop_band.htm"},
    {92, L"View_Band_Section", 90, L"Данные сечения", true,
     L"Стиль полоски окна сечения - Данные сечения", L"pop_band.htm"},
    {93, L"View_Band_Segment", 90, L"Сегменты сечения", true,
     L"Стиль полоски окна сечения - Сегменты сечения", L"pop_band.htm"},
};

inline const StyleNode* styleNode(int type) {
    for (const StyleNode& node : kStyleNodes)
        if (node.type == type) return &node;
    return nullptr;
}

// The label kinds: their nodes carry an expression storage.
inline constexpr int kLabelStyleTypes[] = {21, 52, 53, 55, 81, 82, 83, 84, 85};

inline bool isLabelStyleType(int type) {
    for (int label : kLabelStyleTypes)
        if (label == type) return true;
    return false;
}

}  // namespace tqsc

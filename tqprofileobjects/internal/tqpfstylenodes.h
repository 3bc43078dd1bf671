/*
 * Describes a part of the style tree as one constant table and answers questions about a node's
 * kind. Rows refer to each other by kind number through the parent field, so a path is followed by
 * looking up each parent in turn: 33 leads to 30, then 10, then 0, which has no row. The two range
 * tests work on the numbers alone and do not read the table, so a new label or table kind needs a
 * row and a matching range.
 */
#pragma once
// The nodes of the profiles module's part of the style tree: kind, key,
// parent kind (0: the alignments module's node), caption, sort flag, the
// caption of the styles it holds, whether it carries an expression storage
// and the help page of its kind. Children follow their parent, in the order
// they are made.
namespace tqpf {

struct StyleNode {
    int kind;
    // Tells nodes apart where captions do not: "Пикетажные данные" stands on four rows, each with
    // its own key.
    const wchar_t* key;
    int parent;
    const wchar_t* caption;
    bool sorted;
    // Null on the rows that merely group others, such as 30 or 90; those are also unsorted and
    // have neither storage nor a help page.
    const wchar_t* typeText;
    bool storage;
    // May be null on a row that does hold styles, as on 41 and 82, so it has to be tested before
    // use.
    const wchar_t* help;
};

// A parent's row has to precede its children's. Row order is not number order, 42 standing before
// 41, so sorting the rows by kind would change the order in which nodes are made.
inline constexpr StyleNode kStyleNodes[] = {
    {10, L"Profile", 0, L"Профиль", false, nullptr, false, nullptr},
    {20, L"Profile_Object_Styles", 10, L"Стили профиля", true, L"Стиль профиля", false,
     L"cug_profiles28.htm"},
    {30, L"Profile_Label_Styles", 10, L"Стили подписей", false, nullptr, false, nullptr},
    {31, L"Profile_Label_Set", 30, L"Наборы подписей", true, L"Набор подписей профиля", false,
     L"cug_profiles46.htm"},
    {32, L"Profile_Label_Station", 30, L"Пикет", true, L"Стиль подписей профиля - Пикет", true,
     L"cug_profiles49.htm"},
    {33, L"Profile_Label_PVI", 30, L"Точка перелома", true,
     L"Стиль подписей профиля - Точка перелома", true, L"cug_profiles49.htm"},
    {34, L"Profile_Label_Tangent", 30, L"Прямая", true, L"Стиль подписей профиля - Прямая", true,
     L"cug_profiles49.htm"},
    {35, L"Profile_Label_Curve", 30, L"Вертикальная кривая", true,
     L"Стиль подписей профиля - Вертикальная кривая", true, L"cug_profiles49.htm"},
    {36, L"Profile_Label_HGP", 30, L"Точка горизонтальной геометрии", true,
     L"Стиль подписей профиля - Точка горизонтальной геометрии", true, L"cug_profiles49.htm"},
    {37, L"Profile_Label_VGP", 30, L"Точка вертикальной геометрии", true,
     L"Стиль подписей профиля - Точка вертикальной геометрии", true, L"cug_profiles49.htm"},
    {38, L"Profile_Label_StationData", 30, L"Пикетажные данные", true,
     L"Стиль подписей профиля - Пикетажные данные", true, L"cug_profiles49.htm"},
    {40, L"Profile_Table_Styles", 10, L"Стили ведомостей", false, nullptr, false, nullptr},
    {42, L"Profile_Table_Elevation", 40, L"Отметки профиля", true,
     L"Стиль ведомостей профиля - Отметки профиля", true, nullptr},
    {41, L"Profile_Table_Entity", 40, L"Элементы профиля", true,
     L"Стиль ведомостей профиля - Элементы профиля", false, nullptr},
    {43, L"Profile_Table_StationData", 40, L"Пикетажные данные", true,
     L"Стиль ведомостей профиля - Пикетажные данные", true, nullptr},
    {50, L"Profile_Station_Data_Set", 10, L"Пикетажные данные", true,
     L"Набор пикетажных данных профиля", false, L"set_pd.htm"},
    {60, L"View", 0, L"Окно профиля", false, nullptr, false, nullptr},
    {70, L"View_Object_Styles", 60, L"Стили окна профиля", true, L"Стиль окна профиля", false,
     L"cug_profiles37.htm"},
    {80, L"View_Label_Styles", 60, L"Стили подписей", false, nullptr, false, nullptr},
    {81, L"View_Label_StationElevation", 80, L"Пикет - отметка", true,
     L"Стиль подписей окна профиля - Пикет - отметка", true, L"cug_profiles56.htm"},
    {82, L"View_Label_Depth", 80, L"Две точки", true, L"Стиль подписей окна профиля - Две точки",
     true, nullptr},
    {90, L"View_Band_Styles", 60, L"Стили полосок", false, nullptr, false, nullptr},
    {91, L"View_Band_Set", 90, L"Набор полосок", true, L"Набор полосок окна профиля", false,
     L"cug_profiles71.htm"},
    {92, L"View_Band_Profile", 90, L"Данные профиля", true,
     L"Стиль полоски окна профиля - Данные профиля", false, L"prof_dat.htm"},
    {93, L"View_Band_VG", 90, L"Вертикальная геометрия", true,
     L"Стиль полоски окна профиля - Вертикальная геометрия", false, L"prof_vert.htm"},
    {94, L"View_Band_HG", 90, L"Горизонтальная геометрия", true,
     L"Стиль полоски окна профиля - Горизонтальная геометрия", false, L"prof_gor.htm"},
    {95, L"View_Band_SD", 90, L"Пикетажные данные", true,
     L"Стиль полоски окна профиля - Пикетажные данные", false, L"pol_pic_data.htm"},
    {96, L"View_Band_Error", 90, L"Контроль нарушений", true,
     L"Стиль полоски окна профиля - Контроль нарушений", false, L"prof_error.htm"},
};

// Searches row by row, because kinds have gaps and are not ascending. The pointer leads into the
// constant table and is not to be freed.
inline const StyleNode* styleNode(int kind) {
    // Taken by reference, since the address of a copy would be dangling after the return.
    for (const StyleNode& node : kStyleNodes)
        if (node.kind == kind) return &node;
    // Reached for 0 as well, which ends a walk up the parents.
    return nullptr;
}

// The label kinds, whose nodes carry an expression storage.
inline bool isLabelStyleKind(int kind) {
    // Leaves out 31, the label set, and the grouping kinds 30 and 80. Table kinds 42 and 43 carry
    // storage too, so the row's flag, not this test, tells whether a node has one.
    return (kind >= 32 && kind <= 38) || kind == 81 || kind == 82;
}
inline bool isTableStyleKind(int kind) {
    // The grouping kind 40 is not counted.
    return kind >= 41 && kind <= 43;
}

}  // namespace tqpf

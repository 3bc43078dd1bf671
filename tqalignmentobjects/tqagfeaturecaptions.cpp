/*
 * Builds the ordered caption lists that label kinds and statements offer, out of constant tables
 * of Russian captions. Sixteen arrays are wrapped as pointer-and-count groups in one table, which
 * featureGroup reads by a number from 1 to 16. featureCaptions assembles a label kind's list by
 * appending whole or filtered groups, and isFeatureName searches that list and then a short table
 * of extra names. The statement functions bypass the groups and copy fixed arrays of their own.
 * The tables are constant and the lists are built anew on each call, so no order of calls matters.
 */
#include "tqalignmentobjects/tqagfeaturecaptions.h"

#include <initializer_list>

namespace {

// Group 1, nine captions. No label kind takes it whole: featureCaptions filters it by caption
// text, so an entry reworded here but not in the filter lists below would silently appear in some
// label lists and vanish from others.
const CString kFeatureCaptionsAlignment[] = {
    L"Название трассы",    L"Описание трассы",   L"Номер километра",
    L"Значение пикета",    L"Значение смещения", L"Координата - Восток",
    L"Координата - Север", L"Направление",       L"Перпендикуляр"};
// Group 2, eight captions. kFeaturesProfileVGP leaves out the two elevation differences by name
// and offers six; the station, station-offset, point-on and PI kinds take all eight.
const CString kFeatureCaptionsProfiles[] = {L"Название Профиля 1",
                                            L"Отметка Профиля 1",
                                            L"Уклон Профиля 1",
                                            L"Название Профиля 2",
                                            L"Отметка Профиля 2",
                                            L"Уклон Профиля 2",
                                            L"Разность отметок Профиль 1 - Профиль 2",
                                            L"Разность отметок Профиль 2 - Профиль 1"};
// Group 3, three captions for each of the two profiles. kFeaturesStationOffset and
// kFeaturesPointOn offer it directly after group 2.
const CString kFeatureCaptionsProfileSegments[] = {L"Сегмент Профиля 1 - Длина",
                                                   L"Сегмент Профиля 1 - Уклон для тангенса",
                                                   L"Сегмент Профиля 1 - Радиус для кривой",
                                                   L"Сегмент Профиля 2 - Длина",
                                                   L"Сегмент Профиля 2 - Уклон для тангенса",
                                                   L"Сегмент Профиля 2 - Радиус для кривой"};
// Group 4 comes first in each list that has it. It is also the only difference between the two PI
// kinds: kFeaturesPI starts with these two captions and kFeaturesGeneratorPI goes without them.
const CString kFeatureCaptionsLabelPoint[] = {L"Название точки", L"Описание точки"};
// Group 5. The prefix "Другая трасса - " is needed because kFeaturesPointOn puts these captions in
// one list with group 1: without it "Направление" would stand there twice and no longer tell the
// two alignments apart.
const CString kFeatureCaptionsOtherAlignment[] = {L"Значение междупутья",
                                                  L"Другая трасса - Название",
                                                  L"Другая трасса - Координата - Восток",
                                                  L"Другая трасса - Координата - Север",
                                                  L"Другая трасса - Направление",
                                                  L"Другая трасса - Перпендикуляр"};
// Group 6, nineteen captions, taken whole by kFeaturesProfilePVI after five captions of group 1.
const CString kFeatureCaptionsGradePoint[] = {L"Название профиля",
                                              L"Описание профиля",
                                              L"Отметка точки перелома",
                                              L"Входной уклон",
                                              L"Выходной уклон",
                                              L"Разность уклонов",
                                              L"Длина входного уклона",
                                              L"Длина выходного уклона",
                                              L"Расстояние до предыдущего пикета",
                                              L"Расстояние до следующего пикета",
                                              L"Отметка на кривой",
                                              L"Радиус кривой",
                                              L"Длина кривой",
                                              L"Угол кривой",
                                              L"Кривизна",
                                              L"Тангенс",
                                              L"Длина хорды",
                                              L"Домер",
                                              L"Биссектриса"};
// Group 7, twenty-one captions. Both PI kinds drop one of them and the curve kind drops five, in
// each case by exact text, so the wording here and in those exclusions has to change together.
const CString kFeatureCaptionsPI[] = {L"ВУ - Номер",
                                      L"ВУ - Пикет",
                                      L"ВУ - Восток",
                                      L"ВУ - Север",
                                      L"ВУ - Входное направление",
                                      L"ВУ - Выходное направление",
                                      L"ВУ - Угол поворота",
                                      L"ВУ - Сторона поворота",
                                      L"ВУ - Описание",
                                      L"ВУ - Радиус",
                                      L"ВУ - Длина",
                                      L"ВУ - Кривизна",
                                      L"ВУ - Тангенс",
                                      L"ВУ - Входной тангенс",
                                      L"ВУ - Выходной тангенс",
                                      L"ВУ - Длина хорды",
                                      L"ВУ - Домер",
                                      L"ВУ - Биссектриса",
                                      L"ВУ - Радиусы многорадиусной кривой - Гор.",
                                      L"ВУ - Радиусы многорадиусной кривой - Верт.",
                                      L"ВУ - Величина сдвижки"};
// Group 8 has the same eighteen captions as group 10 except for the spiral's digit. Both groups go
// into the PI lists, so that digit is all that separates, say, the two length captions.
const CString kFeatureCaptionsSpiral1[] = {L"Клотоида 1 - Длина",
                                           L"Клотоида 1 - Угол поворота",
                                           L"Клотоида 1 - Смещение",
                                           L"Клотоида 1 - Начало - Пикет",
                                           L"Клотоида 1 - Начало - Восток",
                                           L"Клотоида 1 - Начало - Север",
                                           L"Клотоида 1 - Начала - Радиус",
                                           L"Клотоида 1 - Начала - Кривизна",
                                           L"Клотоида 1 - Начало - Направление",
                                           L"Клотоида 1 - Конец - Пикет",
                                           L"Клотоида 1 - Конец - Восток",
                                           L"Клотоида 1 - Конец - Север",
                                           L"Клотоида 1 - Конец - Радиус",
                                           L"Клотоида 1 - Конец - Кривизна",
                                           L"Клотоида 1 - Конец - Направление",
                                           L"Клотоида 1 - ВУ - Пикет",
                                           L"Клотоида 1 - ВУ - Восток",
                                           L"Клотоида 1 - ВУ - Север"};
// Group 9. The prefix "Кривая - " lets these stand beside group 7 in a PI list, where "ВУ -
// Радиус" and "Кривая - Радиус" are two different keys.
const CString kFeatureCaptionsCurvePI[] = {L"Кривая - Радиус",
                                           L"Кривая - Длина",
                                           L"Кривая - Угол поворота",
                                           L"Кривая - Кривизна",
                                           L"Кривая - Тангенс",
                                           L"Кривая - Длина хорды",
                                           L"Кривая - Домер",
                                           L"Кривая - Биссектриса",
                                           L"Кривая - ВУ - Пикет",
                                           L"Кривая - ВУ - Восток",
                                           L"Кривая - ВУ - Север",
                                           L"Кривая - Центр - Восток",
                                           L"Кривая - Центр - Север",
                                           L"Кривая - Начало - Пикет",
                                           L"Кривая - Начало - Восток",
                                           L"Кривая - Начало - Север",
                                           L"Кривая - Начало - Направление",
                                           L"Кривая - Конец - Пикет",
                                           L"Кривая - Конец - Восток",
                                           L"Кривая - Конец - Север",
                                           L"Кривая - Конец - Направление"};
const CString kFeatureCaptionsSpiral2[] = {L"Клотоида 2 - Длина",
                                           L"Клотоида 2 - Угол поворота",
                                           L"Клотоида 2 - Смещение",
                                           L"Клотоида 2 - Начало - Пикет",
                                           L"Клотоида 2 - Начало - Восток",
                                           L"Клотоида 2 - Начало - Север",
                                           L"Клотоида 2 - Начала - Радиус",
                                           L"Клотоида 2 - Начала - Кривизна",
                                           L"Клотоида 2 - Начало - Направление",
                                           L"Клотоида 2 - Конец - Пикет",
                                           L"Клотоида 2 - Конец - Восток",
                                           L"Клотоида 2 - Конец - Север",
                                           L"Клотоида 2 - Конец - Радиус",
                                           L"Клотоида 2 - Конец - Кривизна",
                                           L"Клотоида 2 - Конец - Направление",
                                           L"Клотоида 2 - ВУ - Пикет",
                                           L"Клотоида 2 - ВУ - Восток",
                                           L"Клотоида 2 - ВУ - Север"};
const CString kFeatureCaptionsPIDescription[] = {L"Следующий счетчик", L"Пикет"};
const CString kFeatureCaptionsEquation[] = {L"Номер пикета начала", L"Растояние до точки начала",
                                            L"Номер пикета конца", L"Растояние до точки конца",
                                            L"Длина пикета"};
// Group 13. These captions carry no prefix for their kind, and "Длина" or "Начало - Пикет" recur
// in groups 14 and 15. A caption therefore identifies a value only together with the label kind it
// is used with.
const CString kFeatureCaptionsTangent[] = {L"Номер прямой",   L"Длина",           L"Направление",
                                           L"Начало - Пикет", L"Начало - Восток", L"Начало - Север",
                                           L"Конец - Пикет",  L"Конец - Восток",  L"Конец - Север"};
// Group 14, twenty-two captions that open the curve list. They say "ВУ кривой - Пикет" where group
// 7, appended after them, says "ВУ - Пикет", so both can be offered in the same list.
const CString kFeatureCaptionsCurve[] = {L"Номер кривой",
                                         L"Радиус",
                                         L"Длина",
                                         L"Угол кривой",
                                         L"Кривизна",
                                         L"Тангенс",
                                         L"Длина хорды",
                                         L"Домер",
                                         L"Биссектриса",
                                         L"ВУ кривой - Пикет",
                                         L"ВУ кривой - Восток",
                                         L"ВУ кривой - Север",
                                         L"Центр - Восток",
                                         L"Центр - Север",
                                         L"Начало - Пикет",
                                         L"Начало - Восток",
                                         L"Начало - Север",
                                         L"Начало - Направление",
                                         L"Конец - Пикет",
                                         L"Конец - Восток",
                                         L"Конец - Север",
                                         L"Конец - Направление"};
// Group 15. Its last three captions equal captions of group 7 letter for letter. They do not
// collide because no label kind takes both groups.
const CString kFeatureCaptionsSpiral[] = {L"Номер клотоиды",    L"Длина",
                                          L"Угол поворота",     L"Смещение",
                                          L"Начало - Пикет",    L"Начало - Восток",
                                          L"Начало - Север",    L"Начала - Радиус",
                                          L"Начала - Кривизна", L"Начало - Направление",
                                          L"Конец - Пикет",     L"Конец - Восток",
                                          L"Конец - Север",     L"Конец - Радиус",
                                          L"Конец - Кривизна",  L"Конец - Направление",
                                          L"ВУ - Пикет",        L"ВУ - Восток",
                                          L"ВУ - Север"};
const CString kFeatureCaptionsBreak[] = {L"Номер излома",
                                         L"Пикет",
                                         L"Восток",
                                         L"Север",
                                         L"Угол поворота",
                                         L"Начальное направление",
                                         L"Конечное направление"};

// Takes the array by reference so that its length N is deduced and the count cannot drift from the
// table. The result holds only the address of the first caption and owns nothing, so the array
// must outlive it, as the namespace-scope arrays here do.
template <int N>
constexpr TqAg::FeatureGroup captionGroup(const CString (&captions)[N]) {
    return {captions, N};
}

// Entry i is group i + 1, so the order of these lines is the numbering that the bare numbers in
// featureCaptions rely on: group 7 is kFeatureGroups[6], the PI captions. A line inserted in the
// middle would shift every later group. A surplus line fails to compile, but a missing one would
// compile and leave the last group empty.
const TqAg::FeatureGroup kFeatureGroups[TqAg::kFeatureGroupCount] = {
    captionGroup(kFeatureCaptionsAlignment),
    captionGroup(kFeatureCaptionsProfiles),
    captionGroup(kFeatureCaptionsProfileSegments),
    captionGroup(kFeatureCaptionsLabelPoint),
    captionGroup(kFeatureCaptionsOtherAlignment),
    captionGroup(kFeatureCaptionsGradePoint),
    captionGroup(kFeatureCaptionsPI),
    captionGroup(kFeatureCaptionsSpiral1),
    captionGroup(kFeatureCaptionsCurvePI),
    captionGroup(kFeatureCaptionsSpiral2),
    captionGroup(kFeatureCaptionsPIDescription),
    captionGroup(kFeatureCaptionsEquation),
    captionGroup(kFeatureCaptionsTangent),
    captionGroup(kFeatureCaptionsCurve),
    captionGroup(kFeatureCaptionsSpiral),
    captionGroup(kFeatureCaptionsBreak)};

// The names a kind's value lookup answers beyond its list.
const CString kFurtherNamesTangent[] = {L"Полная длина",
                                        L"Начало полной прямой - Пикет",
                                        L"Начало полной прямой - Восток",
                                        L"Начало полной прямой - Север",
                                        L"Конец полной прямой - Пикет",
                                        L"Конец полной прямой - Восток",
                                        L"Конец полной прямой - Север"};
// isFeatureName accepts these for curves although featureCaptions does not offer them. "Угол
// поворота" shows how this depends on the kind: it is a listed caption for spirals and breaks, but
// only an extra name for curves.
const CString kFurtherNamesCurve[] = {L"Полная длина",
                                      L"Угол поворота",
                                      L"ВУ кривой - Угол поворота",
                                      L"Начало полной кривой - Пикет",
                                      L"Начало полной кривой - Восток",
                                      L"Начало полной кривой - Север",
                                      L"Конец полной кривой - Пикет",
                                      L"Конец полной кривой - Восток",
                                      L"Конец полной кривой - Север"};
// appendPICaptions strips this caption from both PI lists. Naming it here makes isFeatureName
// accept it for kFeaturesGeneratorPI; for kFeaturesPI the answer stays false.
const CString kFurtherNamesGeneratorPI[] = {L"ВУ - Тангенс"};
// Differs from the listed caption "Растояние до точки конца" only by the missing "до". Both
// spellings are accepted for station equations, and only the listed one is offered.
const CString kFurtherNamesEquation[] = {L"Растояние точки конца"};

// Compares text rather than addresses, so the literals in a caller's list need not be the same
// objects as those in the tables. The whole caption has to match, and an empty list of names gives
// false.
bool captionListed(std::initializer_list<const wchar_t*> names, const CString& caption) {
    for (const wchar_t* name : names)
        if (caption == name) return true;
    return false;
}

// The captions of a group, all of them, or only or all but the named ones.
void appendCaptionGroup(ZcArray<CString>& list, int group) {
    // An unknown group number yields a count of 0, so the loop does not run and the null caption
    // pointer is never read. The two filtering helpers below rely on the same rule.
    const TqAg::FeatureGroup g = TqAg::featureGroup(group);
    for (int i = 0; i < g.count; ++i) list.append(g.captions[i]);
}
// Keeps the group's own order for what remains. An excluded name that matches no caption is
// ignored, so a slip in spelling leaves the caption in the list without any error. Group 2 without
// its two difference captions gives 8 - 2 = 6 entries.
void appendCaptionsExcept(ZcArray<CString>& list, int group,
                          std::initializer_list<const wchar_t*> excluded) {
    const TqAg::FeatureGroup g = TqAg::featureGroup(group);
    for (int i = 0; i < g.count; ++i)
        if (!captionListed(excluded, g.captions[i])) list.append(g.captions[i]);
}
// The result follows the order of the group, not that of the included names, and a name the group
// lacks adds nothing. With kProfileStationCaptions, group 1 gives its entries at indexes 3, 5, 6,
// 7 and 8, passing over "Значение смещения" at index 4.
void appendCaptionsOnly(ZcArray<CString>& list, int group,
                        std::initializer_list<const wchar_t*> included) {
    const TqAg::FeatureGroup g = TqAg::featureGroup(group);
    for (int i = 0; i < g.count; ++i)
        if (captionListed(included, g.captions[i])) list.append(g.captions[i]);
}

// The five captions of group 1 the profile labels offer.
constexpr std::initializer_list<const wchar_t*> kProfileStationCaptions = {
    L"Значение пикета", L"Координата - Восток", L"Координата - Север", L"Направление",
    L"Перпендикуляр"};

// The part common to both PI kinds: 4 + 8 + 20 + 18 + 21 + 18 = 89 captions from groups 1, 2, 7,
// 8, 9 and 10. It appends to whatever the list already holds, which lets kFeaturesPI place group 4
// ahead of it.
void appendPICaptions(ZcArray<CString>& list) {
    appendCaptionsOnly(
        list, 1,
        {L"Название трассы", L"Описание трассы", L"Значение пикета", L"Значение смещения"});
    appendCaptionGroup(list, 2);
    // Only the plain tangent caption goes. "ВУ - Входной тангенс" and "ВУ - Выходной тангенс"
    // stay, because the match is on the full text and not on a part of it.
    appendCaptionsExcept(list, 7, {L"ВУ - Тангенс"});
    appendCaptionGroup(list, 8);
    appendCaptionGroup(list, 9);
    appendCaptionGroup(list, 10);
}

const CString kStatementCaptionsAlongPoint[] = {L"Номер строки",
                                                L"Тип объекта",
                                                L"Имя слоя",
                                                L"Цвет",
                                                L"Пикет",
                                                L"Смещение",
                                                L"Расстояние влево",
                                                L"Расстояние вправо",
                                                L"Координата - X",
                                                L"Координата - Y",
                                                L"Координата - Z",
                                                L"Имя блока",
                                                L"Геоточка - Имя",
                                                L"Геоточка - Описание",
                                                L"Геоточка - Код 1",
                                                L"Геоточка - Код 2",
                                                L"Геоточка - Код 3"};
// Nine of the seventeen captions above, in an order of their own: the distance to the right comes
// before the distance to the left here, and after it in the feature list.
const CString kStatementColumnsAlongPoint[] = {
    L"Номер строки",   L"Тип объекта",       L"Имя слоя",
    L"Пикет",          L"Расстояние вправо", L"Расстояние влево",
    L"Координата - X", L"Координата - Y",    L"Координата - Z"};
// Serves both as the feature list and as the default columns of this statement, so a caption added
// here also becomes a column of the default style. Split the table if the two should differ.
const CString kStatementCaptionsEntity[] = {
    L"Номер строки",         L"Точка - Тип",     L"Точка - Пикет",         L"Точка - Восток",
    L"Точка - Север",        L"Элемент - Тип",   L"Элемент - Направление", L"Элемент - Длина",
    L"Кривая - Угол",        L"Кривая - Радиус", L"Кривая - Тангенс",      L"Кривая - Длина",
    L"Кривая - Биссектриса", L"Кривая - Домер"};
const CString kStatementCaptionsPI[] = {L"Номер строки",
                                        L"Название трассы",
                                        L"ВУ - Номер",
                                        L"ВУ - Тип",
                                        L"ВУ - Описание",
                                        L"ВУ - Пикет",
                                        L"ВУ - Восток",
                                        L"ВУ - Север",
                                        L"Расстояние между ВУ",
                                        L"Поворот влево",
                                        L"Поворот вправо",
                                        L"Кривая - Угол",
                                        L"Кривая - Радиус",
                                        L"Кривая - Входной тангенс",
                                        L"Кривая - Выходной тангенс",
                                        L"Кривая - Длина",
                                        L"Кривая - Биссектриса",
                                        L"Кривая - Домер",
                                        L"Кривая - Длина начальной клотоиды",
                                        L"Кривая - Длина конечной клотоиды",
                                        L"Пикетаж - Начало кривой",
                                        L"Пикетаж - Конец кривой",
                                        L"Пикетаж - Начало переходной кривой",
                                        L"Пикетаж - Начало круговой кривой",
                                        L"Пикетаж - Конец круговой кривой",
                                        L"Пикетаж - Конец переходной кривой",
                                        L"Прямая вставка - Длина",
                                        L"Прямая вставка - Направление"};
// Thirteen of the twenty-eight captions above, each spelled exactly as there. Of the paired values
// only the first side is shown: the incoming tangent without the outgoing one, and the starting
// spiral's length without the ending one's.
const CString kStatementColumnsPI[] = {L"Номер строки",
                                       L"ВУ - Тип",
                                       L"ВУ - Восток",
                                       L"ВУ - Север",
                                       L"Расстояние между ВУ",
                                       L"Кривая - Угол",
                                       L"Кривая - Радиус",
                                       L"Кривая - Входной тангенс",
                                       L"Кривая - Длина",
                                       L"Кривая - Длина начальной клотоиды",
                                       L"Пикетаж - Начало кривой",
                                       L"Пикетаж - Конец кривой",
                                       L"Прямая вставка - Длина"};
// Just the two captions shared by all element kinds. The other default column names below are
// found in groups 13 to 15 instead, so a column of this statement cannot be checked against
// statementCaptions alone.
const CString kStatementCaptionsSegment[] = {L"Номер строки", L"Тип элемента"};
// The plan-elements statement's default style shows each element kind's
// length, radius and end stations after the two common columns.
const CString kStatementColumnsSegment[] = {L"Номер строки",   L"Тип элемента",   L"Длина",
                                            L"Длина",          L"Длина",          L"Радиус",
                                            L"Начало - Пикет", L"Начало - Пикет", L"Начало - Пикет",
                                            L"Конец - Пикет",  L"Конец - Пикет",  L"Конец - Пикет"};

// Copies a table into a fresh list, keeping order and repeats. The repeats matter for
// kStatementColumnsSegment, whose twelve entries hold "Длина" three times: there a column is told
// apart by its position and not by its caption.
template <int N>
ZcArray<CString> captionArray(const CString (&captions)[N]) {
    ZcArray<CString> list;
    for (const CString& caption : captions) list.append(caption);
    return list;
}

}  // namespace

namespace TqAg {

FeatureGroup featureGroup(int group) {
    // Groups count from 1 and the table from 0. The check has to come before the subtraction,
    // since group 0 would read index -1 and group 17 would read index 16, one past the end. The
    // returned pointer leads into the static tables, so the caller must not free it.
    if (group < 1 || group > kFeatureGroupCount) return {nullptr, 0};
    return kFeatureGroups[group - 1];
}

// The literal numbers passed to the helpers are group numbers, and the order of the append calls
// is the order a person sees. Reordering two calls changes the offered list even though
// isFeatureName would give the same answers. A kind without a case returns the empty list.
ZcArray<CString> featureCaptions(int kind) {
    ZcArray<CString> list;
    switch (kind) {
        case kFeaturesStation:
            // Six captions of group 1 and eight of group 2, 14 in all. This is the only kind that
            // offers "Номер километра"; the others that use group 1 filter it out.
            appendCaptionsExcept(list, 1,
                                 {L"Название трассы", L"Описание трассы", L"Значение смещения"});
            appendCaptionGroup(list, 2);
            break;
        case kFeaturesPI:
            // The two label point captions and then the 89 shared ones, 91 in all, the longest of
            // the lists.
            appendCaptionGroup(list, 4);
            appendPICaptions(list);
            break;
        case kFeaturesGeneratorPI:
            appendPICaptions(list);
            break;
        case kFeaturesStationEquation:
            appendCaptionGroup(list, 12);
            break;
        case kFeaturesProfileVGP:
            // Five station captions and the six of group 2 that describe a single profile, 11 in
            // all.
            appendCaptionsOnly(list, 1, kProfileStationCaptions);
            appendCaptionsExcept(list, 2,
                                 {L"Разность отметок Профиль 1 - Профиль 2",
                                  L"Разность отметок Профиль 2 - Профиль 1"});
            break;
        case kFeaturesProfilePVI:
            appendCaptionsOnly(list, 1, kProfileStationCaptions);
            appendCaptionGroup(list, 6);
            break;
        // 2 + 8 + 8 + 6 = 24 captions. "Значение смещения" is kept here, whereas the otherwise
        // similar kFeaturesPointOn below drops it.
        case kFeaturesStationOffset:
            appendCaptionGroup(list, 4);
            appendCaptionsExcept(list, 1, {L"Номер километра"});
            appendCaptionGroup(list, 2);
            appendCaptionGroup(list, 3);
            break;
        // 2 + 7 + 8 + 6 + 6 = 29 captions. Only this kind takes group 5, the values of the other
        // alignment.
        case kFeaturesPointOn:
            appendCaptionGroup(list, 4);
            appendCaptionsExcept(list, 1, {L"Номер километра", L"Значение смещения"});
            appendCaptionGroup(list, 2);
            appendCaptionGroup(list, 3);
            appendCaptionGroup(list, 5);
            break;
        case kFeaturesTangent:
            appendCaptionGroup(list, 13);
            break;
        case kFeaturesCurve:
            appendCaptionGroup(list, 14);
            // Sixteen of the twenty-one PI captions follow the curve's own twenty-two, 38 in all.
            // Unlike in the PI lists, "ВУ - Тангенс" stays, while the separate incoming and
            // outgoing tangents, the multi-radius captions and the shift go.
            appendCaptionsExcept(
                list, 7,
                {L"ВУ - Входной тангенс", L"ВУ - Выходной тангенс",
                 L"ВУ - Радиусы многорадиусной кривой - Гор.",
                 L"ВУ - Радиусы многорадиусной кривой - Верт.", L"ВУ - Величина сдвижки"});
            break;
        case kFeaturesSpiral:
            appendCaptionGroup(list, 15);
            break;
        case kFeaturesBreak:
            appendCaptionGroup(list, 16);
            break;
        default:
            break;
    }
    return list;
}

// Rebuilds the kind's full list on every call and scans it from the front, so a caller that tests
// many names for one kind repeats that work each time.
bool isFeatureName(int kind, const CString& name) {
    const ZcArray<CString> list = featureCaptions(kind);
    for (int i = 0; i < list.length(); ++i)
        if (list[i] == name) return true;
    // A generic lambda, because the extra-name arrays have different lengths and so different
    // types. Taking them by reference keeps the length, which the range loop needs.
    const auto further = [&name](const auto& names) {
        for (const CString& n : names)
            if (n == name) return true;
        return false;
    };
    // Reached only when the list has no match. "Полная длина" with kFeaturesTangent is not among
    // the nine captions of group 13 and is found here; with kFeaturesSpiral it falls to the
    // default and gives false.
    switch (kind) {
        case kFeaturesTangent:
            return further(kFurtherNamesTangent);
        case kFeaturesCurve:
            return further(kFurtherNamesCurve);
        case kFeaturesGeneratorPI:
            return further(kFurtherNamesGeneratorPI);
        case kFeaturesStationEquation:
            return further(kFurtherNamesEquation);
        default:
            return false;
    }
}

// Expects a StatementKind. Both enumerations start at 0 and the parameter is a plain int, so the
// compiler does not catch a FeatureListKind passed by mistake: kFeaturesPI would be taken as
// kStatementEntity, both being 1.
ZcArray<CString> statementCaptions(int kind) {
    switch (kind) {
        case kStatementAlongPoint:
            return captionArray(kStatementCaptionsAlongPoint);
        case kStatementEntity:
            return captionArray(kStatementCaptionsEntity);
        case kStatementPI:
            return captionArray(kStatementCaptionsPI);
        case kStatementSegment:
            return captionArray(kStatementCaptionsSegment);
        default:
            return {};
    }
}

// Gives 9, 14, 13 and 12 columns for the four kinds in order. A statement kind added to the
// enumeration needs a case here and in statementCaptions, or both return an empty list for it.
ZcArray<CString> statementDefaultColumns(int kind) {
    switch (kind) {
        case kStatementAlongPoint:
            return captionArray(kStatementColumnsAlongPoint);
        case kStatementEntity:
            return captionArray(kStatementCaptionsEntity);
        case kStatementPI:
            return captionArray(kStatementColumnsPI);
        case kStatementSegment:
            return captionArray(kStatementColumnsSegment);
        default:
            return {};
    }
}

}  // namespace TqAg

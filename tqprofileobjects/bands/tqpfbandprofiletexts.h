#pragma once
// The feature names and location captions of the profile-data band's label
// layouts. Texts of labels name the features, so stored drawings depend on
// these spellings (the hyphens are ASCII hyphen-minus between blanks).
namespace TqPf {

// ---- Values
inline constexpr const wchar_t* kBandFeatureStation = L"Значение пикета";
inline constexpr const wchar_t* kBandFeatureKilometreNumber = L"Номер километра";
inline constexpr const wchar_t* kBandFeatureElevation1 = L"Отметка Профиля 1";
inline constexpr const wchar_t* kBandFeatureElevation2 = L"Отметка Профиля 2";
inline constexpr const wchar_t* kBandFeatureElevationDifference12 =
    L"Разность отметок Профиль 1 - Профиль 2";
inline constexpr const wchar_t* kBandFeatureElevationDifference21 =
    L"Разность отметок Профиль 2 - Профиль 1";
inline constexpr const wchar_t* kBandFeatureLengthDifference = L"Значение разности длин";
inline constexpr const wchar_t* kBandFeatureStartStation = L"Пикет начала";
inline constexpr const wchar_t* kBandFeatureEndStation = L"Пикет конца";
inline constexpr const wchar_t* kBandFeatureEquationLength = L"Длина резаного пикета";
inline constexpr const wchar_t* kBandFeatureIrregularLength = L"Длина неправильного пикета";
inline constexpr const wchar_t* kBandFeatureIrregularDifference = L"Разница длин пикетов";
inline constexpr const wchar_t* kBandFeatureMainStationLength = L"Длина пикета по главной трассе";
inline constexpr const wchar_t* kBandFeatureDistance = L"Расстояние";
inline constexpr const wchar_t* kBandFeatureArea1 = L"Площадь Профиля 1";
inline constexpr const wchar_t* kBandFeatureArea2 = L"Площадь Профиля 2";
inline constexpr const wchar_t* kBandFeatureAreaDifference12 =
    L"Разность площади Профиль 1 - Профиль 2";
inline constexpr const wchar_t* kBandFeatureAreaDifference21 =
    L"Разность площади Профиль 2 - Профиль 1";
inline constexpr const wchar_t* kBandFeaturePVINumber = L"Номер точки перелома";
inline constexpr const wchar_t* kBandFeaturePVIStation = L"Пикет точки перелома";
inline constexpr const wchar_t* kBandFeaturePVIElevation = L"Отметка точки перелома";
inline constexpr const wchar_t* kBandFeatureCurveElevation = L"Отметка на кривой";
inline constexpr const wchar_t* kBandFeatureGradeIn = L"Входной уклон";
inline constexpr const wchar_t* kBandFeatureGradeOut = L"Выходной уклон";
inline constexpr const wchar_t* kBandFeatureGradeChange = L"Разность уклонов";
inline constexpr const wchar_t* kBandFeatureOtherElevation = L"Отметка другого профиля";
inline constexpr const wchar_t* kBandFeatureThisMinusOther = L"Разность отметок Этот - Другой";
inline constexpr const wchar_t* kBandFeatureOtherMinusThis = L"Разность отметок Другой - Этот";

// ---- Locations 80 to 88, row by row (top, middle, bottom line), each from
// the segment's start through its middle to its end.
inline constexpr unsigned int kBandLocationFirst = 80;
inline constexpr unsigned int kBandLocationLast = 88;
inline constexpr const wchar_t* kBandLocationCaptions[9] = {
    L"Верхняя линия - начало сегмента",   L"Верхняя линия - середина сегмента",
    L"Верхняя линия - конец сегмента",    L"Средняя линия - начало сегмента",
    L"Средняя линия - середина сегмента", L"Средняя линия - конец сегмента",
    L"Нижняя линия - начало сегмента",    L"Нижняя линия - середина сегмента",
    L"Нижняя линия - конец сегмента",
};

// Names the labelled object as the anchor of default label components.
inline constexpr const wchar_t* kBandAnchorObject = L"<ОБЪЕКТ>";

}  // namespace TqPf

/*
 * Supplies fixed texts and numbers for vertical-geometry labels: names for the values of tangents
 * and curves, words for the curve types, and numbers for the places a label can be tied to.
 * Nothing here computes or holds changing state, and each constant is inline, so every source that
 * includes the header shares one object per name. Some names begin with the whole of another, as
 * "Пикет начала" does "Пикет начала кривой", so a name has to be compared in full and not by its
 * beginning.
 */
#pragma once
// The feature names, location captions and curve-type texts of the
// vertical-geometry band's label layouts. Label texts name the features, so
// stored drawings depend on these spellings ("асимметричный" included).
namespace TqPfVG {

// ---- Tangent values
inline constexpr const wchar_t* kHorizontalLength = L"Длина горизонтальной проекции";
inline constexpr const wchar_t* kGradeLength = L"Длина уклона";
inline constexpr const wchar_t* kGrade = L"Уклон";
inline constexpr const wchar_t* kStartStation = L"Пикет начала";
inline constexpr const wchar_t* kStartElevation = L"Отметка начала";
inline constexpr const wchar_t* kEndStation = L"Пикет конца";
inline constexpr const wchar_t* kEndElevation = L"Отметка конца";
inline constexpr const wchar_t* kElevationChange = L"Изменение отметки";

// ---- Curve values
inline constexpr const wchar_t* kPVINumber = L"Номер точки перелома";
inline constexpr const wchar_t* kPVIStation = L"Пикет точки перелома";
inline constexpr const wchar_t* kPVIElevation = L"Отметка точки перелома";
inline constexpr const wchar_t* kCurveElevation = L"Отметка на кривой";
inline constexpr const wchar_t* kGradeIn = L"Входной уклон";
inline constexpr const wchar_t* kGradeOut = L"Выходной уклон";
inline constexpr const wchar_t* kGradeChange = L"Разность уклонов";
inline constexpr const wchar_t* kCurveType = L"Тип кривой";
inline constexpr const wchar_t* kCurveRadius = L"Радиус кривой";
inline constexpr const wchar_t* kCurveFullLength = L"Полная длина кривой";
inline constexpr const wchar_t* kCurveLength = L"Длина кривой";
inline constexpr const wchar_t* kCurveProjectionLength = L"Длина проекции кривой";
inline constexpr const wchar_t* kCurveAngle = L"Угол поворота круговой кривой";
inline constexpr const wchar_t* kCurveAngleShort = L"Угол поворота";
inline constexpr const wchar_t* kCurvature = L"Кривизна";
inline constexpr const wchar_t* kCurveTangent = L"Тангенс кривой";
// Shares its first word with kCurveTangent but is a separate name; a layout that uses one text is
// not matched by the other.
inline constexpr const wchar_t* kTangent = L"Тангенс";
inline constexpr const wchar_t* kChord = L"Длина хорды";
inline constexpr const wchar_t* kDomer = L"Домер";
inline constexpr const wchar_t* kBisector = L"Биссектриса";
inline constexpr const wchar_t* kAsymmetricProjection1 = L"Длина проекции асимметричной кривой 1";
inline constexpr const wchar_t* kAsymmetricProjection2 = L"Длина проекции асимметричной кривой 2";
// The adjective ends differently here than in the two projection names above, so these texts
// cannot be built from those by exchanging a word.
inline constexpr const wchar_t* kAsymmetricLength1 = L"Длина асимметричный кривой 1";
inline constexpr const wchar_t* kAsymmetricLength2 = L"Длина асимметричный кривой 2";
inline constexpr const wchar_t* kCurveStartStation = L"Пикет начала кривой";
inline constexpr const wchar_t* kCurveStartElevation = L"Отметка начала кривой";
inline constexpr const wchar_t* kCurveEndStation = L"Пикет конца кривой";
inline constexpr const wchar_t* kCurveEndElevation = L"Отметка конца кривой";
inline constexpr const wchar_t* kExtremumStation = L"Пикет экстремума кривой";
inline constexpr const wchar_t* kExtremumElevation = L"Отметка экстремума кривой";

// ---- Curve types, by TqRsProfilePVI::CurveType
inline constexpr const wchar_t* kCurveTypeTexts[4] = {L"Нет кривой", L"Круговая кривая",
                                                      L"Парабола", L"Асимметричная парабола"};

// ---- Locations
inline constexpr unsigned kLocationTopStart = 80;
inline constexpr unsigned kLocationTopMiddle = 81;
inline constexpr unsigned kLocationTopEnd = 82;
inline constexpr unsigned kLocationMiddleStart = 83;
// 84 has no constant, so adding one to the start does not give the end. Counted from 80 in rows of
// three, the numbers still give row and column: 85 - 80 = 5, row 1, column 2, the end of the
// middle row.
inline constexpr unsigned kLocationMiddleEnd = 85;
inline constexpr unsigned kLocationBottomStart = 86;
inline constexpr unsigned kLocationBottomEnd = 88;
// Follows the rows of three without belonging to them: 89 - 80 = 9 would open a fourth row.
inline constexpr unsigned kLocationExtremum = 89;
// The graph's three places run without a gap and lie well apart from 80 to 89, so one number tells
// both the group and the place.
inline constexpr unsigned kLocationGraphStart = 1090;
inline constexpr unsigned kLocationGraphMiddle = 1091;
inline constexpr unsigned kLocationGraphEnd = 1092;

}  // namespace TqPfVG

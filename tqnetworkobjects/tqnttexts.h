/*
 * Fixes the exact wide strings by which label and table styles refer to network data, and declares
 * the functions that list or test them. The strings fall into three sorts: feature names, anchor
 * point names, and other words such as verdicts, a filter entry and style names; only feature
 * names reach the lists. Label features join object and value with a full stop, while most table
 * features use a blank, a hyphen and a blank, so the same quantity has a different name in a label
 * and in a table. A feature added here is not offered until it is also entered in the matching
 * array of tqnttexts.cpp.
 */
#pragma once
// The networks module's vocabulary that drawings keep: the feature names a
// network label offers its values and anchor points under, the verdict
// words of the clearance check between crossing networks, and the feature
// names of the network element and well tables. Label and table styles
// store these names in their texts and find them again by exact,
// case-sensitive comparison, so each is written letter for letter as
// drawings hold it ("Черная" with "е" beside "чёрной" with "ё", "Тэг" with
// "э", two blanks in "Камера -  Длина").
#include <span>

namespace TqNt {

// ---- Label features shared by every kind
inline constexpr const wchar_t* kFeatureNetType = L"Сеть.Тип";
// The table's counterpart, kTableNetName, uses another noun, "Название" in place of "Имя", so one
// name cannot be made from the other by changing the separator.
inline constexpr const wchar_t* kFeatureNetName = L"Сеть.Имя";
inline constexpr const wchar_t* kFeatureNetDescription = L"Сеть.Описание";
// The "D" is a Latin letter after Cyrillic text, here and in the other length names. A name typed
// with "2Д" does not match.
inline constexpr const wchar_t* kFeatureNetLength2d = L"Сеть.Длина 2D";
inline constexpr const wchar_t* kFeatureNetLength3d = L"Сеть.Длина 3D";
inline constexpr const wchar_t* kFeatureNetStatus = L"Сеть.Статус";
inline constexpr const wchar_t* kFeatureNetKind = L"Сеть.Вид";
// Resolved only: a style reaches it by typing the name.
inline constexpr const wchar_t* kFeatureNetParam = L"Сеть.Парам";

// ---- Vertex label
inline constexpr const wchar_t* kFeatureVertexNumber = L"Вершина.Номер";
// A feature of its own beside "Вершина.Номер": the comparison takes the whole string, so neither
// name stands for the other.
inline constexpr const wchar_t* kFeatureVertexUserNumber = L"Вершина.Пользовательский номер";
inline constexpr const wchar_t* kFeatureVertexPrefix = L"Вершина.Префикс";
inline constexpr const wchar_t* kFeatureVertexType = L"Вершина.Тип";
inline constexpr const wchar_t* kFeatureVertexTurnAngle = L"Вершина.Угол поворота";
inline constexpr const wchar_t* kFeatureVertexTurnSide = L"Вершина.Сторона поворота";
inline constexpr const wchar_t* kFeatureVertexConnections = L"Вершина.Подключения";
// "Пикет" is the surveyor's word for a station, a position measured along the line.
inline constexpr const wchar_t* kFeatureVertexStation = L"Вершина.Пикет";
inline constexpr const wchar_t* kFeatureVertexInlet = L"Вершина.Входная отметка";
inline constexpr const wchar_t* kFeatureVertexOutlet = L"Вершина.Выходная отметка";
// Differs from kFeatureVertexInlet only by the closing word "соединения" (of the joint).
// Whole-string comparison keeps the two apart, so a search by prefix would confuse them.
inline constexpr const wchar_t* kFeatureVertexInletJoint = L"Вершина.Входная отметка соединения";
inline constexpr const wchar_t* kFeatureVertexOutletJoint = L"Вершина.Выходная отметка соединения";
inline constexpr const wchar_t* kFeatureVertexWellBottom = L"Вершина.Отметка дна колодца";
// Written with a capital "Р" after the full stop, whereas the table's kTableVertexFromStart has a
// small "р" after its hyphen. The comparison is case-sensitive, so neither may be adjusted to look
// like the other.
inline constexpr const wchar_t* kFeatureVertexFromStart = L"Вершина.Расстояние от начала";
inline constexpr const wchar_t* kFeatureVertexFromPrevious = L"Вершина.Расстояние от предыдущей";
// In Russian grading drawings "black" elevations belong to the existing ground and "red" ones to
// the design surface; the words do not refer to a drawing colour.
inline constexpr const wchar_t* kFeatureVertexBlack = L"Вершина.Черная отметка";
inline constexpr const wchar_t* kFeatureVertexRed = L"Вершина.Красная отметка";

// ---- Segment label
inline constexpr const wchar_t* kFeatureSegmentLength2d = L"Участок.Длина 2D";
inline constexpr const wchar_t* kFeatureSegmentLength3d = L"Участок.Длина 3D";
inline constexpr const wchar_t* kFeatureSegmentStartElevation = L"Участок.Отметка начала";
inline constexpr const wchar_t* kFeatureSegmentEndElevation = L"Участок.Отметка конца";
inline constexpr const wchar_t* kFeatureSegmentGrade = L"Участок.Уклон";
inline constexpr const wchar_t* kFeaturePipeType = L"Труба.Тип трубы";
inline constexpr const wchar_t* kFeaturePipeInnerDiameter = L"Труба.Внутренний диаметр";
inline constexpr const wchar_t* kFeaturePipeOuterDiameter = L"Труба.Наружный диаметр";
// "Условный диаметр" is the nominal diameter, a designation kept apart from the inner and outer
// diameters above.
inline constexpr const wchar_t* kFeaturePipeNominalDiameter = L"Труба.Условный диаметр";
inline constexpr const wchar_t* kFeaturePipeWall = L"Труба.Толщина стенки";
inline constexpr const wchar_t* kFeaturePipeStandard = L"Труба.ГОСТ";
inline constexpr const wchar_t* kFeaturePipeDesignation = L"Труба.Обозначение";
inline constexpr const wchar_t* kFeaturePipeTag1 = L"Труба.Тэг 1";
inline constexpr const wchar_t* kFeaturePipeTag2 = L"Труба.Тэг 2";
inline constexpr const wchar_t* kFeaturePipeTag3 = L"Труба.Тэг 3";
inline constexpr const wchar_t* kFeatureChannelWidth = L"Канал.Ширина";
inline constexpr const wchar_t* kFeatureChannelHeight = L"Канал.Высота";
inline constexpr const wchar_t* kFeatureChannelWall = L"Канал.Толщина";
// Resolved only.
inline constexpr const wchar_t* kFeaturePipeInsulation = L"Труба.Изоляция";
// This and the next two names are anchor points of a segment label. They are in no feature array,
// so isLabelFeature returns false for them, and they are written with " - " where the label
// features have a full stop.
inline constexpr const wchar_t* kLocationSegmentStart = L"Участок - Начало";
inline constexpr const wchar_t* kLocationSegmentMiddle = L"Участок - Середина";
inline constexpr const wchar_t* kLocationSegmentEnd = L"Участок - Конец";

// ---- Point on the network
inline constexpr const wchar_t* kFeaturePointStation = L"Точка.Пикет";
inline constexpr const wchar_t* kFeaturePointElevation = L"Точка.Отметка";
inline constexpr const wchar_t* kFeaturePointTop = L"Точка.Отметка верха";
// "Шелыга" is the highest point of the pipe's inside and "лоток" its lowest, so these two names
// are distinct from "верх" and "низ", the top and the bottom.
inline constexpr const wchar_t* kFeaturePointCrown = L"Точка.Отметка шелыги";
inline constexpr const wchar_t* kFeaturePointAxis = L"Точка.Отметка оси";
inline constexpr const wchar_t* kFeaturePointTray = L"Точка.Отметка лотка";
inline constexpr const wchar_t* kFeaturePointBottom = L"Точка.Отметка низа";
inline constexpr const wchar_t* kFeaturePointBlack = L"Точка.Черная отметка";
inline constexpr const wchar_t* kFeaturePointRed = L"Точка.Красная отметка";

// ---- Casing
inline constexpr const wchar_t* kFeatureCaseLength2d = L"Футляр.Длина 2D";
inline constexpr const wchar_t* kFeatureCaseLength3d = L"Футляр.Длина 3D";
inline constexpr const wchar_t* kFeatureCasePipeType = L"Футляр.Тип трубы";
inline constexpr const wchar_t* kFeatureCaseInnerDiameter = L"Футляр.Внутренний диаметр";
inline constexpr const wchar_t* kFeatureCaseOuterDiameter = L"Футляр.Наружный диаметр";
inline constexpr const wchar_t* kFeatureCaseNominalDiameter = L"Футляр.Условный диаметр";
inline constexpr const wchar_t* kFeatureCaseWall = L"Футляр.Толщина стенки";
inline constexpr const wchar_t* kFeatureCaseStandard = L"Футляр.ГОСТ";
inline constexpr const wchar_t* kFeatureCaseDesignation = L"Футляр.Обозначение";
inline constexpr const wchar_t* kFeatureCaseTag1 = L"Футляр.Тэг 1";
inline constexpr const wchar_t* kFeatureCaseTag2 = L"Футляр.Тэг 2";
inline constexpr const wchar_t* kFeatureCaseTag3 = L"Футляр.Тэг 3";

// ---- Crossing of two networks
inline constexpr const wchar_t* kFeatureCrossingClearance = L"Общее.Нормативное расстояние";
inline constexpr const wchar_t* kFeatureCrossingDifference = L"Общее.Разность отметок";
// The name of a feature, not the verdict itself, which is kVerdictOk below.
inline constexpr const wchar_t* kFeatureCrossingMessageOk = L"Общее.Сообщение ОК";
inline constexpr const wchar_t* kFeatureCrossingMessageViolation = L"Общее.Сообщение о нарушении";
// The upper and the lower network carry the same four value names under "Верхняя" and "Нижняя". A
// value added for one side needs its twin for the other to keep the pairs complete.
inline constexpr const wchar_t* kFeatureUpperType = L"Верхняя.Тип";
inline constexpr const wchar_t* kFeatureUpperName = L"Верхняя.Имя";
inline constexpr const wchar_t* kFeatureUpperTop = L"Верхняя.Отметка верха";
inline constexpr const wchar_t* kFeatureUpperBottom = L"Верхняя.Отметка низа";
inline constexpr const wchar_t* kFeatureLowerType = L"Нижняя.Тип";
inline constexpr const wchar_t* kFeatureLowerName = L"Нижняя.Имя";
inline constexpr const wchar_t* kFeatureLowerTop = L"Нижняя.Отметка верха";
inline constexpr const wchar_t* kFeatureLowerBottom = L"Нижняя.Отметка низа";
// Resolved only.
inline constexpr const wchar_t* kFeatureUpperParam = L"Верхняя.Парам";
inline constexpr const wchar_t* kFeatureLowerParam = L"Нижняя.Парам";

// ---- Verdicts and the common anchor
inline constexpr const wchar_t* kVerdictOk = L"ОК";
// The exclamation mark is part of the word and takes part in an exact comparison.
inline constexpr const wchar_t* kVerdictViolation = L"НАРУШЕНИЕ!";
// An anchor point like the kLocationSegment names, so it is absent from the feature lists too.
inline constexpr const wchar_t* kLocationInsertion = L"Точка вставки";

// ---- Network element table
inline constexpr const wchar_t* kTableRowNumber = L"Номер строки";
inline constexpr const wchar_t* kTableNetType = L"Сеть - Тип";
inline constexpr const wchar_t* kTableNetName = L"Сеть - Название";
inline constexpr const wchar_t* kTableNetClass = L"Сеть - Класс сети";
inline constexpr const wchar_t* kTableNetDrawing = L"Сеть - Имя чертежа";
// "ID" is in capitals here but "Id" in the vertex and segment names below. The difference matters
// to the exact comparison.
inline constexpr const wchar_t* kTableNetId = L"Сеть - ID в чертеже";
inline constexpr const wchar_t* kTableNetLength = L"Сеть - Длина";
inline constexpr const wchar_t* kTableVertexType = L"Вершина - Тип";
// The small "р" after the hyphen is the stored spelling, although the neighbouring names go on
// with a capital.
inline constexpr const wchar_t* kTableVertexFromStart = L"Вершина - расстояние от начала";
inline constexpr const wchar_t* kTableVertexNumber = L"Вершина - Номер";
inline constexpr const wchar_t* kTableVertexId = L"Вершина - Id";
inline constexpr const wchar_t* kTableVertexX = L"Вершина - X";
inline constexpr const wchar_t* kTableVertexY = L"Вершина - Y";
inline constexpr const wchar_t* kTableVertexZ = L"Вершина - Z";
inline constexpr const wchar_t* kTableVertexPipeBottom = L"Вершина - Отметка низа трубы";
inline constexpr const wchar_t* kTableVertexBottom = L"Вершина - Отметка дна";
inline constexpr const wchar_t* kTableVertexRed = L"Вершина - Отметка красной поверхности";
inline constexpr const wchar_t* kTableVertexBlack = L"Вершина - Отметка чёрной поверхности";
inline constexpr const wchar_t* kTableWellDiameter = L"Колодец - Диаметр";
inline constexpr const wchar_t* kTableChamberLength = L"Камера -  Длина";
inline constexpr const wchar_t* kTableChamberWidth = L"Камера -  Ширина";
inline constexpr const wchar_t* kTableSegmentId = L"Участок - Id";
inline constexpr const wchar_t* kTableSegmentStartId = L"Участок - Id вершины начала";
inline constexpr const wchar_t* kTableSegmentEndId = L"Участок - Id вершины конца";
inline constexpr const wchar_t* kTableSegmentLength = L"Участок - Длина";
inline constexpr const wchar_t* kTableSegmentGrade = L"Участок - Уклон";
// Has the words of the label feature kFeatureSegmentStartElevation with " - " in place of the full
// stop. The strings differ, so a label does not resolve this one and isLabelFeature rejects it.
inline constexpr const wchar_t* kTableSegmentStartElevation = L"Участок - Отметка начала";
inline constexpr const wchar_t* kTableSegmentEndElevation = L"Участок - Отметка конца";
// "К-во" is the usual short form of "количество" (count), and "жил" are the cores of a cable. The
// hyphen inside the abbreviation has no blanks round it, unlike the separator after "Участок".
inline constexpr const wchar_t* kTableSegmentCount = L"Участок - К-во труб или жил";
inline constexpr const wchar_t* kTablePipeGrade = L"Труба - Марка";
inline constexpr const wchar_t* kTablePipeName = L"Труба - Наименование";
inline constexpr const wchar_t* kTablePipeStandard = L"Труба - ГОСТ";
inline constexpr const wchar_t* kTablePipeDiameter = L"Труба - Диаметр";
inline constexpr const wchar_t* kTablePipeWall = L"Труба - Толщина стенки";
inline constexpr const wchar_t* kTablePipeNominalDiameter = L"Труба - Условный диаметр";
inline constexpr const wchar_t* kTablePipeLaying = L"Труба - Тип прокладки";
// A complete feature name with no second part; code that splits names at " - " has to cope with
// finding no separator here.
inline constexpr const wchar_t* kTableInsulation = L"Изоляция";
inline constexpr const wchar_t* kTableInsulationName = L"Изоляция - Название";
inline constexpr const wchar_t* kTableInsulationType = L"Изоляция - Тип";
inline constexpr const wchar_t* kTableInsulationStandard = L"Изоляция - ГОСТ";
inline constexpr const wchar_t* kTableBaseName = L"Основание - Название";
inline constexpr const wchar_t* kTableBaseType = L"Основание - Тип";
inline constexpr const wchar_t* kTableBaseSize = L"Основание - Размер";
// The network-type filter that lists every type, and the additional
// element-table styles of vertex and of segment columns.
inline constexpr const wchar_t* kTableAllNetTypes = L"Все типы сетей";
// The names of styles, not of columns, so this one and the next are missing from
// elementTableFeatures.
inline constexpr const wchar_t* kTableStyleVertices = L"Вершины";
inline constexpr const wchar_t* kTableStyleSegments = L"Участки";

// ---- Well table
inline constexpr const wchar_t* kWellNumber = L"Номер колодца по плану";
inline constexpr const wchar_t* kWellConcreteTray = L"Объем бетона на лоток и днище";
inline constexpr const wchar_t* kWellBottomSlab = L"Плита днища";
inline constexpr const wchar_t* kWellSlabCount = L"К-во плит";
inline constexpr const wchar_t* kWellChamberElement = L"Наименование элемента рабочей части";
inline constexpr const wchar_t* kWellChamberCount = L"К-во элементов рабочей части";
inline constexpr const wchar_t* kWellCoverElement = L"Наименование элемента перекрытия";
inline constexpr const wchar_t* kWellCoverCount = L"К-во элементов перекрытия";
inline constexpr const wchar_t* kWellNeckElement = L"Наименование элемента горловины";
inline constexpr const wchar_t* kWellNeckCount = L"К-во элементов горловины";
inline constexpr const wchar_t* kWellBrickCourses = L"К-во рядов кирпичной кладки";
inline constexpr const wchar_t* kWellPieces = L"Штук";
inline constexpr const wchar_t* kWellConcrete = L"Бетон";
// The unit, cubic metres, belongs to the name together with its comma and final full stop. The
// word is spelt "Объем" with "е", as in kWellConcreteTray.
inline constexpr const wchar_t* kWellVolume = L"Объем, м.кб.";
inline constexpr const wchar_t* kWellHatchType = L"Тип люка";
inline constexpr const wchar_t* kWellHatchCount = L"К-во люков";
inline constexpr const wchar_t* kWellVertexType = L"Тип вершины";

// The features each label kind registers (offered to label style editors),
// in definition order; the general ones come first for every kind.
enum LabelFeatureGroup : int {
    // The values must stay consecutive from the general group to the intersection group, because
    // isLabelFeature counts through them as integers.
    kLabelFeaturesGeneral = 0,
    kLabelFeaturesVertex = 1,
    kLabelFeaturesSegment = 2,
    kLabelFeaturesPointOn = 3,
    kLabelFeaturesCase = 4,
    kLabelFeaturesIntersection = 5,
};
// The span views static arrays of static strings, so a caller may keep it but does not own it. A
// value outside the enum gives an empty span.
std::span<const wchar_t* const> labelFeatures(LabelFeatureGroup group);
// Whether a label resolves the name: one of the registered features of any
// kind or one reached only by typing it, compared exactly (case and letters).
bool isLabelFeature(const wchar_t* name);
// The element table's and the well table's features, in definition order.
std::span<const wchar_t* const> elementTableFeatures();
std::span<const wchar_t* const> wellTableFeatures();

}  // namespace TqNt

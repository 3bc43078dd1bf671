/*
 * Holds the settings of one profile label generator, tells layouts which values and anchor
 * locations each label kind offers, and files the settings in a drawing. A generator owns its
 * minors, which are generators of the same type that point back to it and share its owner object.
 * Labels moved by their grips are kept by label number: moveGripPoint stores a label and gripPoint
 * places the grip from it. dwgOutFields and dwgInFields must agree on the order of the fields, and
 * the version number tells the reader which later fields are present.
 */
#include "tqprofileobjects/tqrsprofilegenerator.h"

#include <iterator>
#include <string>
#include <vector>

#include "../internal/tqpffieldaccessors.h"
#include "../internal/tqpffiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqrsprofilelabel.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace {

// The names of the kinds, by kind number; built when the module loads.
const CString kGeneratorNames[TqRsProfileGenerator::kGeneratorTypeCount] = {
    L"Главные пикеты",
    L"     Вспомогательные пикеты",
    L"Точки перелома профиля",
    L"Прямые",
    L"Выпуклые кривые",
    L"Вогнутые кривые",
    L"Точки горизонтальной геометрии",
    L"Точки вертикальной геометрии (+)",
    L"Точки вертикальной геометрии (-)",
    L"Пикетажные данные",
    L"Рабочие отметки",
    L"Точки начала и конца профиля",
};

// What each kind of label offers its layouts: feature values with their
// value types and anchor locations with their codes, in the order they are
// offered; built when the module loads.
const TqRsProfileGenerator::FeatureValueName kGeneratorStationValues[] = {
    {L"Значение пикета", 11},
    {L"Отметка на пикете", 5},
    {L"Уклон на пикете", 10},
};
const TqRsProfileGenerator::FeatureLocationName kGeneratorStationLocations[] = {
    {L"Точка пикета", 20},
    {L"Точка пикета - размер", 21},
    {L"Низ окна профиля", 22},
};
const TqRsProfileGenerator::FeatureValueName kGeneratorPVIValues[] = {
    {L"Название трассы", 1},
    {L"Название профиля", 1},
    {L"Название окна профиля", 1},
    {L"Номер точки перелома", 0},
    {L"Описание точки перелома", 1},
    {L"Пикет точки перелома", 11},
    {L"Отметка точки перелома", 5},
    {L"Отметка на кривой", 5},
    {L"Входной уклон", 10},
    {L"Выходной уклон", 10},
    {L"Разность уклонов", 10},
    {L"Отметка другого профиля", 5},
    {L"Разность отметок Этот - Другой", 5},
    {L"Разность отметок Другой - Этот", 5},
};
const TqRsProfileGenerator::FeatureLocationName kGeneratorPVILocations[] = {
    {L"Точка перелома", 10},   {L"Точка перелома - размер", 11}, {L"Верх окна профиля", 12},
    {L"Низ окна профиля", 13}, {L"Точка на другом профиле", 14},
};
const TqRsProfileGenerator::FeatureValueName kGeneratorTangentValues[] = {
    {L"Длина горизонтальной проекции", 3},
    {L"Длина уклона", 3},
    {L"Уклон", 10},
    {L"Пикет начала", 11},
    {L"Отметка начала", 5},
    {L"Пикет конца", 11},
    {L"Отметка конца", 5},
    {L"Изменение отметки", 5},
};
const TqRsProfileGenerator::FeatureLocationName kGeneratorTangentLocations[] = {
    {L"Начало тангенса", 30},
    {L"Середина тангенса", 31},
    {L"Конец тангенса", 32},
    {L"Начало тангенса - размер", 33},
    {L"Середина тангенса - размер", 34},
    {L"Конец тангенса - размер", 35},
};
const TqRsProfileGenerator::FeatureValueName kGeneratorCurveValues[] = {
    {L"Номер точки перелома", 0},
    {L"Пикет точки перелома", 11},
    {L"Отметка точки перелома", 5},
    {L"Отметка на кривой", 5},
    {L"Входной уклон", 10},
    {L"Выходной уклон", 10},
    {L"Разность уклонов", 10},
    {L"Тип кривой", 1},
    {L"Радиус кривой", 3},
    {L"Полная длина кривой", 3},
    {L"Длина кривой", 3},
    {L"Длина проекции кривой", 3},
    {L"Длина горизонтальной проекции", 3},
    {L"Угол поворота круговой кривой", 6},
    {L"Кривизна", 2},
    {L"Тангенс кривой", 3},
    {L"Тангенс", 3},
    {L"Длина хорды", 3},
    {L"Домер", 3},
    {L"Биссектриса", 3},
    {L"Длина проекции асимметричной кривой 1", 3},
    {L"Длина проекции асимметричной кривой 2", 3},
    {L"Длина асимметричный кривой 1", 3},
    {L"Длина асимметричный кривой 2", 3},
    {L"Пикет начала кривой", 11},
    {L"Отметка начала кривой", 5},
    {L"Пикет конца кривой", 11},
    {L"Отметка конца кривой", 5},
    {L"Пикет экстремума кривой", 11},
    {L"Отметка экстремума кривой", 5},
};
// Codes 10, 12 and 13 also stand in kGeneratorPVILocations under the same names, so a change to
// one of them has to be made in both tables.
const TqRsProfileGenerator::FeatureLocationName kGeneratorCurveLocations[] = {
    {L"Точка перелома", 10},
    {L"Верх окна профиля", 12},
    {L"Низ окна профиля", 13},
    {L"Начало кривой", 40},
    {L"Конец кривой", 41},
    {L"Экстремум кривой", 49},
    {L"Начало кривой - размер", 44},
    {L"Середина кривой - размер", 45},
    {L"Конец кривой - размер", 46},
    {L"Начало кривой - низ окна профиля", 47},
    {L"Конец кривой - низ окна профиля", 48},
};
const TqRsProfileGenerator::FeatureValueName kGeneratorHGPValues[] = {
    {L"Значение пикета", 11}, {L"Координата - Восток", 4}, {L"Координата - Север", 4},
    {L"Направление", 7},      {L"Перпендикуляр", 7},       {L"Отметка на пикете", 5},
    {L"Уклон на пикете", 10},
};
const TqRsProfileGenerator::FeatureLocationName kGeneratorHGPLocations[] = {
    {L"Точка на профиле", 160},
    {L"Точка на профиле - размер", 161},
    {L"Верх окна профиля", 162},
    {L"Низ окна профиля", 163},
};
const TqRsProfileGenerator::FeatureValueName kGeneratorVGPValues[] = {
    {L"Значение пикета", 11},
    {L"Отметка этого профиля", 5},
    {L"Отметка другого профиля", 5},
    {L"Разность отметок Этот - Другой", 5},
    {L"Разность отметок Другой - Этот", 5},
};
const TqRsProfileGenerator::FeatureLocationName kGeneratorVGPLocations[] = {
    {L"Точка на профиле", 50},        {L"Точка на профиле - размер", 51},
    {L"Точка на другом профиле", 52}, {L"Верх окна профиля", 53},
    {L"Низ окна профиля", 54},
};
// Holds the 39 fixed names only. kGeneratorStationDataValues copies them and adds the numbered
// ones, and that longer list is the one handed out.
const TqRsProfileGenerator::FeatureValueName kGeneratorStationDataNamedValues[] = {
    {L"Название трассы", 1},
    {L"Название профиля", 1},
    {L"Название окна профиля", 1},
    {L"Пикет - значение", 11},
    {L"Пикет - отметка на профиле", 5},
    {L"Пикет - отметка другого профиля", 5},
    {L"Пикет - разность отметок Этот - Другой", 5},
    {L"Пикет - разность отметок Другой - Этот", 5},
    {L"Пикет начала - значение", 11},
    {L"Пикет начала - отметка на профиле", 5},
    {L"Пикет начала - отметка другого профиля", 5},
    {L"Пикет начала - разность отметок Этот - Другой", 5},
    {L"Пикет начала - разность отметок Другой - Этот", 5},
    {L"Пикет середины - значение", 11},
    {L"Пикет середины - отметка на профиле", 5},
    {L"Пикет середины - отметка другого профиля", 5},
    {L"Пикет середины - разность отметок Этот - Другой", 5},
    {L"Пикет середины - разность отметок Другой - Этот", 5},
    {L"Пикет конца - значение", 11},
    {L"Пикет конца - отметка на профиле", 5},
    {L"Пикет конца - отметка другого профиля", 5},
    {L"Пикет конца - разность отметок Этот - Другой", 5},
    {L"Пикет конца - разность отметок Другой - Этот", 5},
    {L"Отметка", 5},
    {L"Разность отметок Отметка - Этот", 5},
    {L"Разность отметок Этот - Отметка", 5},
    {L"Разность отметок Отметка - Другой", 5},
    {L"Разность отметок Другой - Отметка", 5},
    {L"Отметка начала", 5},
    {L"Разность отметок Отметка начала - Этот", 5},
    {L"Разность отметок Этот - Отметка начала", 5},
    {L"Разность отметок Отметка начала - Другой", 5},
    {L"Разность отметок Другой - Отметка начала", 5},
    {L"Отметка конца", 5},
    {L"Разность отметок Отметка конца - Этот", 5},
    {L"Разность отметок Этот - Отметка конца", 5},
    {L"Разность отметок Отметка конца - Другой", 5},
    {L"Разность отметок Другой - Отметка конца", 5},
    {L"Значение данных", 1},
};
// The codes do not follow the order of the list: the first three entries carry 60, 140 and 144. A
// position in the list therefore cannot be worked out from a code, nor a code from a position.
const TqRsProfileGenerator::FeatureLocationName kGeneratorStationDataLocations[] = {
    {L"Пикет - точка на профиле", 60},
    {L"Пикет - отметка", 140},
    {L"Пикет - отметка начала", 144},
    {L"Пикет - отметка конца", 148},
    {L"Пикет - размер", 61},
    {L"Пикет - точка на другом профиле", 72},
    {L"Пикет - верх окна профиля", 62},
    {L"Пикет - низ окна профиля", 63},
    {L"Пикет - использовать данные", 73},
    {L"Пикет - использовать данные (заглубление)", 1100},
    {L"Пикет начала - точка на профиле", 64},
    {L"Пикет начала - отметка", 141},
    {L"Пикет начала - отметка начала", 145},
    {L"Пикет начала - отметка конца", 149},
    {L"Пикет начала - размер", 65},
    {L"Пикет начала - точка на другом профиле", 74},
    {L"Пикет начала - верх окна профиля", 66},
    {L"Пикет начала - низ окна профиля", 67},
    {L"Пикет начала - использовать данные", 75},
    {L"Пикет начала - использовать данные (заглубление)", 1101},
    {L"Пикет середины - точка на профиле", 100},
    {L"Пикет середины - отметка", 142},
    {L"Пикет середины - отметка начала", 146},
    {L"Пикет середины - отметка конца", 150},
    {L"Пикет середины - размер", 101},
    {L"Пикет середины - точка на другом профиле", 102},
    {L"Пикет середины - верх окна профиля", 103},
    {L"Пикет середины - низ окна профиля", 104},
    {L"Пикет конца - точка на профиле", 68},
    {L"Пикет конца - отметка", 143},
    {L"Пикет конца - отметка начала", 147},
    {L"Пикет конца - отметка конца", 151},
    {L"Пикет конца - размер", 69},
    {L"Пикет конца - точка на другом профиле", 76},
    {L"Пикет конца - верх окна профиля", 70},
    {L"Пикет конца - низ окна профиля", 71},
    {L"Пикет конца - использовать данные", 77},
    {L"Пикет конца - использовать данные (заглубление)", 1102},
};

// The station-data values end with the numbered data values 1 to 20.
const std::vector<TqRsProfileGenerator::FeatureValueName> kGeneratorStationDataValues = [] {
    std::vector<TqRsProfileGenerator::FeatureValueName> names(
        std::begin(kGeneratorStationDataNamedValues), std::end(kGeneratorStationDataNamedValues));
    // Adds "Значение данных 1" to "Значение данных 20" after the 39 fixed names, which makes 59
    // entries. The number follows the space that ends the literal, so that space is part of each
    // name.
    for (int i = 1; i <= 20; ++i)
        names.push_back({CString(L"Значение данных ") + std::to_wstring(i).c_str(), 1});
    return names;
}();

// Names the value callbacks answer without offering them in a layout.
const TqRsProfileGenerator::FeatureValueName kGeneratorCurveAnswered[] = {
    {L"Угол поворота", 6},
};
const TqRsProfileGenerator::FeatureValueName kGeneratorTangentAnswered[] = {
    {L"Пикет предыдущей точки перелома", 11},
    {L"Отметка предыдущей точки перелома", 5},
    {L"Пикет следующей точки перелома", 11},
    {L"Отметка следующей точки перелома", 5},
};

// The texts of the curve type value, by curve type.
const CString kGeneratorCurveTypeNames[] = {L"Нет кривой", L"Круговая кривая", L"Парабола",
                                            L"Асимметричная парабола"};
// What the station-data value callback reads as an unset data value.
const CString kGeneratorUnsetData = L".";

// The pieces of a filed generator, read in order while the filer is well.
struct GeneratorReader {
    // Borrowed from the caller and used without a null check. Its status links the reads: once one
    // fails, the later ones do nothing, so a caller can read a run of fields and check the status
    // once at the end.
    ZcDbDwgFiler* filer;

    bool ok() const { return filer->filerStatus() == Zcad::eOk; }
    void item(bool& value) {
        if (ok()) filer->readBool(&value);
    }
    void item(double& value) {
        if (ok()) filer->readDouble(&value);
    }
    void item(std::uint8_t& value) {
        if (ok()) filer->readUInt8(&value);
    }
    // The id is read into a local of the hard pointer type and copied only on success, so a failed
    // read keeps the field's earlier id. The writer must have used the same pointer kind at this
    // place in the record.
    void hardId(ZcDbObjectId& value) {
        ZcDbHardPointerId read;
        if (ok() && filer->readHardPointerId(&read) == Zcad::eOk) value = read;
    }
    void softId(ZcDbObjectId& value) {
        ZcDbSoftPointerId read;
        if (ok() && filer->readSoftPointerId(&read) == Zcad::eOk) value = read;
    }
    // Goes through a wide string because the field is a CString. A failed read leaves the old text
    // as it was.
    void item(CString& value) {
        std::wstring read;
        if (ok() && filer->readString(read) == Zcad::eOk) value = CString(read.c_str());
    }
};

}  // namespace

// A static member, so one layout state is shared by all generators and outlives each of them.
TqRsProfileGenerator::LayoutData TqRsProfileGenerator::layout_data;

// Resets the shared layout by assigning a default-built one, which affects all generators and not
// just one object.
void TqRsProfileGenerator::clearLayout() {
    layout_data = LayoutData();
}

namespace {

// The values and locations of each label kind, by kind.
struct GeneratorKindTexts {
    // The spans only refer to the tables above and own nothing. Those tables are constant and last
    // as long as the module, so a span handed to a caller stays valid that long.
    std::span<const TqRsProfileGenerator::FeatureValueName> values;
    std::span<const TqRsProfileGenerator::FeatureLocationName> locations;
};

const GeneratorKindTexts* generatorKindTexts(TqRsProfileGenerator::LabelKind kind) {
    // The position in this array is the LabelKind number, so the rows must follow the order of
    // that enumeration; a new kind needs its row at the matching place. The array is built on the
    // first call, which must come after the module's tables exist, because the station-data row
    // takes the address and size of a vector at that moment.
    static const GeneratorKindTexts kinds[] = {
        {kGeneratorStationValues, kGeneratorStationLocations},
        {kGeneratorPVIValues, kGeneratorPVILocations},
        {kGeneratorTangentValues, kGeneratorTangentLocations},
        {kGeneratorCurveValues, kGeneratorCurveLocations},
        {kGeneratorHGPValues, kGeneratorHGPLocations},
        {kGeneratorVGPValues, kGeneratorVGPLocations},
        {kGeneratorStationDataValues, kGeneratorStationDataLocations},
    };
    // A kind below zero or past the last row gives null, which the two public lookups turn into an
    // empty span.
    return kind >= 0 && kind < static_cast<int>(std::size(kinds)) ? &kinds[kind] : nullptr;
}

}  // namespace

// The names come in the order a layout offers them. An unknown kind gives an empty span, so
// callers can loop over the result without a check.
std::span<const TqRsProfileGenerator::FeatureValueName> TqRsProfileGenerator::featureValueNames(
    LabelKind kind) {
    const GeneratorKindTexts* texts = generatorKindTexts(kind);
    return texts ? texts->values : std::span<const FeatureValueName>();
}

std::span<const TqRsProfileGenerator::FeatureLocationName>
TqRsProfileGenerator::featureLocationNames(LabelKind kind) {
    const GeneratorKindTexts* texts = generatorKindTexts(kind);
    return texts ? texts->locations : std::span<const FeatureLocationName>();
}

// These names are kept apart from featureValueNames so that a layout does not list them although a
// value callback answers them. Only curves and tangents have such names; other kinds get an empty
// span.
std::span<const TqRsProfileGenerator::FeatureValueName> TqRsProfileGenerator::answeredValueNames(
    LabelKind kind) {
    if (kind == kLabelCurve) return kGeneratorCurveAnswered;
    if (kind == kLabelTangent) return kGeneratorTangentAnswered;
    return {};
}

// Uses the curve type as an index into the text table: 2 gives "Парабола", while -1 or 4 gives an
// empty string.
CString TqRsProfileGenerator::curveTypeName(int curveType) {
    return curveType >= 0 && curveType < static_cast<int>(std::size(kGeneratorCurveTypeNames))
               ? kGeneratorCurveTypeNames[curveType]
               : CString();
}

// Returns a reference to the module's constant, so the caller may keep it and must not expect a
// fresh copy.
const CString& TqRsProfileGenerator::unsetDataText() {
    return kGeneratorUnsetData;
}

// Checks the range because generatorType() casts the stored number without checking it, and a
// number read from a drawing may lie outside the table.
CString TqRsProfileGenerator::generatorName(int type) {
    return type >= 0 && type < kGeneratorTypeCount ? kGeneratorNames[type] : CString();
}

TqRsProfileGenerator::TqRsProfileGenerator(ZcDbObject* owner) : TqRsLabelGenerator(owner) {}

TqRsProfileGenerator::TqRsProfileGenerator(const TqRsProfileGenerator& other)
    : TqRsLabelGenerator(nullptr) {
    *this = other;
}

// Makes a deep copy: the minors are cloned, not shared, because each generator deletes its own.
// The self-assignment test is essential, since removeMinors would otherwise delete the very minors
// about to be copied.
TqRsProfileGenerator& TqRsProfileGenerator::operator=(const TqRsProfileGenerator& other) {
    if (this == &other) return *this;
    TqRsLabelGenerator::operator=(other);
    m_fields = other.m_fields;
    removeMinors();
    // The copy constructor used here runs this operator again, so the minors of minors are cloned
    // too. minorAppend then points each clone at this generator and its owner, not at the source.
    for (int i = 0; i < other.m_minors.length(); ++i)
        minorAppend(new TqRsProfileGenerator(*other.m_minors[i]));
    return *this;
}

TqRsProfileGenerator::~TqRsProfileGenerator() {
    removeMinors();
    m_overrideLabels.clear();
}

// Deletes the minors and then empties the array. Both steps are needed, since the array holds
// plain pointers and would otherwise keep dangling ones for the next loop or the destructor.
// Pointers obtained earlier from minorAt are invalid afterwards.
void TqRsProfileGenerator::removeMinors() {
    for (int i = 0; i < m_minors.length(); ++i) delete m_minors[i];
    m_minors.setLogicalLength(0);
}

// Passes the owner on to the minors, and through them to their own minors, so a whole tree of
// generators keeps one owner object. minorAppend does the same for a minor added later.
void TqRsProfileGenerator::setOwnerDbObject(ZcDbObject* owner) {
    TqRsLabelGenerator::setOwnerDbObject(owner);
    for (int i = 0; i < m_minors.length(); ++i) m_minors[i]->setOwnerDbObject(owner);
}

TqRsProfileGenerator::GeneratorType TqRsProfileGenerator::generatorType() const {
    assertReadEnabled();
    return static_cast<GeneratorType>(m_fields.generatorType);
}

void TqRsProfileGenerator::setGeneratorType(GeneratorType type) {
    assertWriteEnabled();
    m_fields.generatorType = type;
}

CString TqRsProfileGenerator::generatorName() const {
    return generatorName(generatorType());
}

TqRsProfileGenerator::DimensionType TqRsProfileGenerator::dimensionType() const {
    assertReadEnabled();
    return static_cast<DimensionType>(m_fields.dimensionType);
}

void TqRsProfileGenerator::setDimensionType(DimensionType type) {
    assertWriteEnabled();
    m_fields.dimensionType = type;
}

// Each use names the value type, the setter's parameter type, the getter, the setter and the
// member of m_fields behind them. A new setting also needs its place in dwgOutFields and
// dwgInFields, or it is lost when the drawing is saved.
#define TQPF_GENERATOR_FIELD(TYPE, PARAM, NAME, SETTER, MEMBER) \
    TQPF_FIELD_ACCESSORS(TqRsProfileGenerator, TYPE, PARAM, NAME, SETTER, m_fields.MEMBER)
// The stored profile id is read through profileId, because the name profile belongs to the
// function below, which returns the id only if it opens.
TQPF_GENERATOR_FIELD(double, double, dimensionValue, setDimensionValue, dimensionValue)
TQPF_GENERATOR_FIELD(double, double, reservedValue, setReservedValue, reservedValue)
TQPF_GENERATOR_FIELD(ZcDbObjectId, const ZcDbObjectId&, profileId, setProfile, profile)
TQPF_GENERATOR_FIELD(CString, const CString&, stationDataName, setStationDataName, stationDataName)
TQPF_GENERATOR_FIELD(bool, bool, workPointStart, setWorkPointStart, workPointStart)
TQPF_GENERATOR_FIELD(bool, bool, workPointEnd, setWorkPointEnd, workPointEnd)
TQPF_GENERATOR_FIELD(bool, bool, workPointKilometre, setWorkPointKilometre, workPointKilometre)
TQPF_GENERATOR_FIELD(bool, bool, workPointStationMajor, setWorkPointStationMajor,
                     workPointStationMajor)
TQPF_GENERATOR_FIELD(bool, bool, workPointStationMinor, setWorkPointStationMinor,
                     workPointStationMinor)
TQPF_GENERATOR_FIELD(bool, bool, workPointPVIProfile1, setWorkPointPVIProfile1,
                     workPointPVIProfile1)
TQPF_GENERATOR_FIELD(bool, bool, workPointPVIProfile2, setWorkPointPVIProfile2,
                     workPointPVIProfile2)
TQPF_GENERATOR_FIELD(bool, bool, workPointVGProfile1, setWorkPointVGProfile1, workPointVGProfile1)
TQPF_GENERATOR_FIELD(bool, bool, workPointVGProfile2, setWorkPointVGProfile2, workPointVGProfile2)
TQPF_GENERATOR_FIELD(bool, bool, workPointStationData, setWorkPointStationData,
                     workPointStationData)
TQPF_GENERATOR_FIELD(bool, bool, workPointIntersect, setWorkPointIntersect, workPointIntersect)
TQPF_GENERATOR_FIELD(bool, bool, workPointExtremumProfile1, setWorkPointExtremumProfile1,
                     workPointExtremumProfile1)
TQPF_GENERATOR_FIELD(bool, bool, workPointExtremumProfile2, setWorkPointExtremumProfile2,
                     workPointExtremumProfile2)
TQPF_GENERATOR_FIELD(bool, bool, useWorkElevationStyles, setUseWorkElevationStyles,
                     useWorkElevationStyles)
TQPF_GENERATOR_FIELD(ZcDbObjectId, const ZcDbObjectId&, stylePositive, setStylePositive,
                     stylePositive)
TQPF_GENERATOR_FIELD(ZcDbObjectId, const ZcDbObjectId&, styleNegative, setStyleNegative,
                     styleNegative)
TQPF_GENERATOR_FIELD(ZcDbObjectId, const ZcDbObjectId&, styleZero, setStyleZero, styleZero)
TQPF_GENERATOR_FIELD(bool, bool, showPVILabelInCurve, setShowPVILabelInCurve, showPVILabelInCurve)
#undef TQPF_GENERATOR_FIELD

ZcDbObjectId TqRsProfileGenerator::profile() const {
    const ZcDbObjectId id = profileId();
    if (id.isNull()) return ZcDbObjectId();
    TqDbProfile* opened = nullptr;
    // Opening the object is the test that the id still leads to a profile: an erased object or one
    // of another class fails here and gives a null id. The profile is closed at once, so the
    // caller gets only an id and must open it again to use it.
    if (zcdbOpenObject(opened, id, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    opened->close();
    return id;
}

// ---- Moved labels and their grips

void TqRsProfileGenerator::setOverrideLabel(unsigned number, const TqRsProfileLabel& label) {
    // The map stores plain TqRsLabel values, so only that base part of the profile label is kept.
    // A label already stored under the number is replaced.
    m_overrideLabels.insert_or_assign(number, static_cast<const TqRsLabel&>(label));
}

// Returns null when the label has not been moved. Otherwise the pointer leads to the stored entry
// itself, so it must not be used after removeAll or after the generator is destroyed.
const TqRsLabel* TqRsProfileGenerator::overrideLabel(unsigned number) const {
    const auto found = m_overrideLabels.find(number);
    return found == m_overrideLabels.end() ? nullptr : &found->second;
}

int TqRsProfileGenerator::overrideLabelCount() const {
    return static_cast<int>(m_overrideLabels.size());
}

void TqRsProfileGenerator::removeAll() {
    m_overrideLabels.clear();
}

void TqRsProfileGenerator::cleanUp() {
    assertWriteEnabled();
}

// Finds where the label would be anchored had it not been moved, in drawing coordinates. Only PVI
// and tangent generators have such a point; another type, a missing profile or view, or an unknown
// PVI number gives the origin, which a caller cannot tell from a real point at (0, 0).
ZcGePoint2d TqRsProfileGenerator::gripBasePoint(int number, const TqDbProfile* profile,
                                                const TqDbProfileView* view) const {
    const GeneratorType type = generatorType();
    if (!profile || !view || (type != kPVI && type != kTangent)) return ZcGePoint2d::kOrigin;
    const TqRsProfilePVI* pvi = profile->pviFindByNumber(number);
    if (!pvi) return ZcGePoint2d::kOrigin;
    // The point is still in profile terms here, with the station as x and the elevation as y. It
    // has to pass through the view's transformation before it can be used in the drawing.
    ZcGePoint2d point(pvi->station(), pvi->elevation());
    // A tangent is found through the number of a PVI, and its grip sits at the middle of the
    // tangent before that PVI.
    if (type == kTangent) point = pvi->tangentBefore(false).midPoint();
    // The view's transformation reads the view and changes nothing.
    const ZcGePoint3d drawn = const_cast<TqDbProfileView*>(view)->transToAcad(point, true);
    return ZcGePoint2d(drawn.x, drawn.y);
}

// A moved label places the grip from its stored offset and the base point; without one, the grip
// is the base point itself. The z coordinate is set to 0 in both cases.
ZcGePoint3d TqRsProfileGenerator::gripPoint(int number, double, const TqDbProfile* profile,
                                            const TqDbProfileView* view) const {
    const ZcGePoint2d base = gripBasePoint(number, profile, view);
    if (const TqRsLabel* label = overrideLabel(static_cast<unsigned>(number))) {
        const ZcGePoint3d placed = label->position(base);
        return ZcGePoint3d(placed.x, placed.y, 0.0);
    }
    return ZcGePoint3d(base.x, base.y, 0.0);
}

bool TqRsProfileGenerator::moveGripPoint(int number, double, const ZcGeVector2d& offset,
                                         const TqDbProfile* profile, const TqDbProfileView* view) {
    const unsigned key = static_cast<unsigned>(number);
    const TqRsLabel* kept = overrideLabel(key);
    // Works on a copy of the stored label, so its other settings survive the move, or starts from
    // a default label when this one is moved for the first time.
    TqRsLabel label = kept ? *kept : TqRsLabel();
    const ZcGePoint2d base = gripBasePoint(number, profile, view);
    // A pinned label keeps a full position and the others keep a shift from the base point. With
    // the base at (100, 50) and an offset of (3, 4), a pinned label stores (103, 54) and an
    // unpinned one stores (3, 4). The new offset replaces the old one and is not added to it.
    label.setOffset(label.isPinned() ? base.asVector() + offset : offset);
    m_overrideLabels.insert_or_assign(key, label);
    return true;
}

// ---- Minors

int TqRsProfileGenerator::minorCount() const {
    assertReadEnabled();
    return m_minors.length();
}

// Takes ownership: the minor must come from new and must not be deleted by the caller or appended
// to a second generator, since removeMinors will delete it. A null pointer is ignored.
void TqRsProfileGenerator::minorAppend(TqRsProfileGenerator* minor) {
    if (!minor) return;
    minor->setOwnerDbObject(ownerDbObject());
    minor->m_majorGenerator = this;
    m_minors.append(minor);
}

// The index is not checked here, so it must lie between 0 and minorCount() - 1. The generator
// still owns the minor it returns.
TqRsProfileGenerator* TqRsProfileGenerator::minorAt(int index) const {
    assertReadEnabled();
    return m_minors[index];
}

void TqRsProfileGenerator::minorRemoveAt(int index) {
    if (index < 0 || index >= m_minors.length()) return;
    assertWriteEnabled();
    // The object is deleted before its slot is removed, because removing the slot only drops the
    // pointer and moves the later ones down. After removing index 1 of three minors, the former
    // third one is found at index 1, so a loop that removes minors should run from the end.
    delete m_minors[index];
    m_minors.removeAt(index);
}

// ---- Filing

Zcad::ErrorStatus TqRsProfileGenerator::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabelGenerator::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    const Fields& f = m_fields;
    // The version stands right after the base class's data and before the generator's own fields.
    // When a field is added, the number has to rise and dwgInFields needs a matching version test,
    // or drawings saved earlier would be read out of step.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(f.generatorType);
    filer->writeDouble(f.reservedValue);
    // The profile is filed as a soft pointer, which does not protect it from being purged, while
    // the styles below are hard pointers, which do. dwgInFields must read each id with the same
    // kind.
    filer->writeSoftPointerId(f.profile);
    filer->writeString(f.stationDataName.GetString());
    filer->writeUInt8(f.dimensionType);
    filer->writeDouble(f.dimensionValue);
    // The count goes before the minors so the reader knows how many records follow. Each minor
    // writes a complete record of its own, with base data, version and its own minors.
    filer->writeInt32(m_minors.length());
    for (int i = 0; i < m_minors.length(); ++i) m_minors[i]->dwgOutFields(filer);
    // The intersections come before the station data.
    for (bool on : {f.workPointStart, f.workPointEnd, f.workPointKilometre, f.workPointStationMajor,
                    f.workPointStationMinor, f.workPointPVIProfile1, f.workPointPVIProfile2,
                    f.workPointVGProfile1, f.workPointVGProfile2, f.workPointIntersect,
                    f.workPointStationData, f.workPointExtremumProfile1,
                    f.workPointExtremumProfile2, f.useWorkElevationStyles})
        filer->writeBool(on);
    // The styles and the last flag follow the block of flags. New fields belong after them, at the
    // end of the record, so the earlier ones keep their places.
    filer->writeHardPointerId(f.stylePositive);
    filer->writeHardPointerId(f.styleNegative);
    filer->writeHardPointerId(f.styleZero);
    filer->writeBool(f.showPVILabelInCurve);
    return filer->filerStatus();
}

// Reads a record in the order dwgOutFields writes it and stops early for older versions. Fields
// that an older record lacks keep the values the generator already had, so a freshly built
// generator keeps its defaults for them.
Zcad::ErrorStatus TqRsProfileGenerator::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabelGenerator::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A version 0 record holds none of the generator's own fields, so the settings and minors stay
    // as they were.
    if (version == 0) return filer->filerStatus();
    Fields& f = m_fields;
    GeneratorReader r{filer};
    r.item(f.generatorType);
    r.item(f.reservedValue);
    r.softId(f.profile);
    r.item(f.stationDataName);
    r.item(f.dimensionType);
    r.item(f.dimensionValue);
    // Checked before the old minors are deleted, so a failure among the first fields leaves them
    // in place. The fields read before the failure have already changed.
    if (!r.ok()) return filer->filerStatus();
    removeMinors();
    std::int32_t count = 0;
    if ((es = tqbsReadCount(filer, count, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        auto* minor = new TqRsProfileGenerator();
        // A minor that fails to read is deleted here because the generator does not own it yet.
        // Minors read before it have been appended and stay with the generator.
        if ((es = minor->dwgInFields(filer)) != Zcad::eOk) {
            delete minor;
            return es;
        }
        minorAppend(minor);
    }
    // A version 1 record ends with the minors; the flags and style ids exist only from version 2
    // on.
    if (version == 1) return filer->filerStatus();
    for (bool* on : {&f.workPointStart, &f.workPointEnd, &f.workPointKilometre,
                     &f.workPointStationMajor, &f.workPointStationMinor, &f.workPointPVIProfile1,
                     &f.workPointPVIProfile2, &f.workPointVGProfile1, &f.workPointVGProfile2,
                     &f.workPointIntersect, &f.workPointStationData})
        r.item(*on);
    // The two extremum flags came with version 3 and sit in the middle of the block, before
    // useWorkElevationStyles. Reading them from a version 2 record would take that flag and the
    // data after it for the wrong fields.
    if (version >= 3) {
        r.item(f.workPointExtremumProfile1);
        r.item(f.workPointExtremumProfile2);
    }
    r.item(f.useWorkElevationStyles);
    r.hardId(f.stylePositive);
    r.hardId(f.styleNegative);
    r.hardId(f.styleZero);
    // The last flag is present from version 4 on. The status returned below covers the whole run
    // of reads since the version test.
    if (version >= 4) r.item(f.showPVILabelInCurve);
    return filer->filerStatus();
}

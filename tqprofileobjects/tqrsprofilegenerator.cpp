/*
 * Holds the settings of one profile label generator together with the minor generators it owns,
 * and files them as one nested record. A minor is a full generator of the same type that points
 * back to its major one, so copying, changing the owner, filing and deleting all walk down the
 * tree. The writing and the reading method must agree field for field, and the version number
 * tells the reader which later fields a record has. The static layout data is separate from all
 * this: it is the drawing context that the label callbacks share.
 */
#include "tqprofileobjects/tqrsprofilegenerator.h"

#include <string>

#include "internal/tqpffieldaccessors.h"
#include "internal/tqpffiling.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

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

// The pieces of a filed generator, read in order while the filer is well.
struct GeneratorReader {
    ZcDbDwgFiler* filer;

    // While the filer reports an error the reads below do nothing, so the fields after a failed
    // read keep their earlier values and the caller can check the status once after a run of
    // fields.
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
    // The id is read into a local one and copied only on success, so a failed read leaves the
    // field as it was. The soft pointer and the string are read the same way.
    void hardId(ZcDbObjectId& value) {
        ZcDbHardPointerId read;
        if (ok() && filer->readHardPointerId(&read) == Zcad::eOk) value = read;
    }
    void softId(ZcDbObjectId& value) {
        ZcDbSoftPointerId read;
        if (ok() && filer->readSoftPointerId(&read) == Zcad::eOk) value = read;
    }
    void item(CString& value) {
        std::wstring read;
        if (ok() && filer->readString(read) == Zcad::eOk) value = CString(read.c_str());
    }
};

}  // namespace

// One context for the whole class, not one for each object. It has to be filled before a label
// style's callbacks run, because they are given little more than a name or a number and look up
// the profile, view and station here.
TqRsProfileGenerator::LayoutData TqRsProfileGenerator::layout_data;

void TqRsProfileGenerator::clearLayout() {
    layout_data = LayoutData();
}

// A number outside the table gives an empty name, so a type taken from a drawing needs no check
// before it is passed in.
CString TqRsProfileGenerator::generatorName(int type) {
    return type >= 0 && type < kGeneratorTypeCount ? kGeneratorNames[type] : CString();
}

TqRsProfileGenerator::TqRsProfileGenerator(ZcDbObject* owner) : TqRsLabelGenerator(owner) {}

// Leaves the copying to the assignment operator, so that a new member needs handling in one place
// only.
TqRsProfileGenerator::TqRsProfileGenerator(const TqRsProfileGenerator& other)
    : TqRsLabelGenerator(nullptr) {
    *this = other;
}

TqRsProfileGenerator& TqRsProfileGenerator::operator=(const TqRsProfileGenerator& other) {
    // Without this test removeMinors would delete the very minors that are about to be copied.
    if (this == &other) return *this;
    TqRsLabelGenerator::operator=(other);
    m_fields = other.m_fields;
    removeMinors();
    // The copy is deep: each new minor copies its own minors in turn, and minorAppend gives it
    // this generator as its major one. The major generator of this object itself is not changed.
    for (int i = 0; i < other.m_minors.length(); ++i)
        minorAppend(new TqRsProfileGenerator(*other.m_minors[i]));
    return *this;
}

TqRsProfileGenerator::~TqRsProfileGenerator() {
    removeMinors();
}

void TqRsProfileGenerator::removeMinors() {
    // The array holds plain pointers, so the minors must be deleted before the length is reset.
    // Deleting a minor runs the same step for its own minors.
    for (int i = 0; i < m_minors.length(); ++i) delete m_minors[i];
    m_minors.setLogicalLength(0);
}

void TqRsProfileGenerator::setOwnerDbObject(ZcDbObject* owner) {
    TqRsLabelGenerator::setOwnerDbObject(owner);
    // Minors share the owner of their major generator; each passes it on to its own minors.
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

#define TQPF_GENERATOR_FIELD(TYPE, PARAM, NAME, SETTER, MEMBER) \
    TQPF_FIELD_ACCESSORS(TqRsProfileGenerator, TYPE, PARAM, NAME, SETTER, m_fields.MEMBER)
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

// ---- Minors

int TqRsProfileGenerator::minorCount() const {
    assertReadEnabled();
    return m_minors.length();
}

// Takes ownership: the minor is deleted by minorRemoveAt, removeMinors or the destructor, so it
// must come from new and belong to no other generator. Null is ignored.
void TqRsProfileGenerator::minorAppend(TqRsProfileGenerator* minor) {
    if (!minor) return;
    minor->setOwnerDbObject(ownerDbObject());
    minor->m_majorGenerator = this;
    m_minors.append(minor);
}

// The index must lie between 0 and minorCount() - 1. The minor stays owned by this generator, so
// the caller must not delete it.
TqRsProfileGenerator* TqRsProfileGenerator::minorAt(int index) const {
    assertReadEnabled();
    return m_minors[index];
}

void TqRsProfileGenerator::minorRemoveAt(int index) {
    // An index out of range is ignored before the write check, so such a call changes nothing.
    if (index < 0 || index >= m_minors.length()) return;
    assertWriteEnabled();
    delete m_minors[index];
    m_minors.removeAt(index);
}

// ---- Filing

Zcad::ErrorStatus TqRsProfileGenerator::dwgOutFields(ZcDbDwgFiler* filer) const {
    // The order of the writes below is the file format. A field added or moved here needs the same
    // change in dwgInFields and a new version number, or older drawings would be read out of step.
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabelGenerator::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    const Fields& f = m_fields;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(f.generatorType);
    filer->writeDouble(f.reservedValue);
    // The profile is only referred to, by a soft pointer, while the styles below are hard
    // pointers, which keep them from being purged while the label uses them.
    filer->writeSoftPointerId(f.profile);
    filer->writeString(f.stationDataName.GetString());
    filer->writeUInt8(f.dimensionType);
    filer->writeDouble(f.dimensionValue);
    filer->writeInt32(m_minors.length());
    // Each minor writes a complete record, with its own base data, version and minors, straight
    // after the count.
    for (int i = 0; i < m_minors.length(); ++i) m_minors[i]->dwgOutFields(filer);
    // The intersections come before the station data.
    for (bool on : {f.workPointStart, f.workPointEnd, f.workPointKilometre, f.workPointStationMajor,
                    f.workPointStationMinor, f.workPointPVIProfile1, f.workPointPVIProfile2,
                    f.workPointVGProfile1, f.workPointVGProfile2, f.workPointIntersect,
                    f.workPointStationData, f.workPointExtremumProfile1,
                    f.workPointExtremumProfile2, f.useWorkElevationStyles})
        filer->writeBool(on);
    filer->writeHardPointerId(f.stylePositive);
    filer->writeHardPointerId(f.styleNegative);
    filer->writeHardPointerId(f.styleZero);
    filer->writeBool(f.showPVILabelInCurve);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileGenerator::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabelGenerator::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 carries no fields to read, so everything keeps its present value, the minors
    // included.
    if (version == 0) return filer->filerStatus();
    Fields& f = m_fields;
    GeneratorReader r{filer};
    r.item(f.generatorType);
    r.item(f.reservedValue);
    r.softId(f.profile);
    r.item(f.stationDataName);
    r.item(f.dimensionType);
    r.item(f.dimensionValue);
    // Stops before the present minors are deleted if one of the fields above could not be read.
    if (!r.ok()) return filer->filerStatus();
    // The object may already have minors when it is read again; without this the filed ones would
    // be added to them.
    removeMinors();
    std::int32_t count = 0;
    if ((es = tqbsReadCount(filer, count, tqpf::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        auto* minor = new TqRsProfileGenerator();
        // A minor that fails is not yet in the array, so it is deleted here. Those read before it
        // stay attached.
        if ((es = minor->dwgInFields(filer)) != Zcad::eOk) {
            delete minor;
            return es;
        }
        minorAppend(minor);
    }
    // A version 1 record ends with the minors; the flags and styles below then keep the values
    // they had.
    if (version == 1) return filer->filerStatus();
    for (bool* on : {&f.workPointStart, &f.workPointEnd, &f.workPointKilometre,
                     &f.workPointStationMajor, &f.workPointStationMinor, &f.workPointPVIProfile1,
                     &f.workPointPVIProfile2, &f.workPointVGProfile1, &f.workPointVGProfile2,
                     &f.workPointIntersect, &f.workPointStationData})
        r.item(*on);
    // The two extremum flags stand in the middle of the record. A version 2 record has 11 flags
    // and then goes straight on to useWorkElevationStyles, so reading them there would shift every
    // later field.
    if (version >= 3) {
        r.item(f.workPointExtremumProfile1);
        r.item(f.workPointExtremumProfile2);
    }
    r.item(f.useWorkElevationStyles);
    r.hardId(f.stylePositive);
    r.hardId(f.styleNegative);
    r.hardId(f.styleZero);
    // Filed last, and only since version 4; an older record leaves the flag unchanged.
    if (version >= 4) r.item(f.showPVILabelInCurve);
    // The reader drops the result of each single read, so the filer's status is what tells whether
    // the record was complete.
    return filer->filerStatus();
}

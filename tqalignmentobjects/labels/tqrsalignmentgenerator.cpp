/*
 * Keeps and files the data of one alignment label generator: its kind, two profile references, the
 * style lists for geometry-point and PVI cases, kilometre and marker settings, and the minor
 * generators it owns. The minors form a small tree: copying duplicates them, destruction deletes
 * them, and a change of owner is passed down to them. A profile is reached either by its stored id
 * or, with the alias switch on, through the owning label set. Filing writes the newest layout in a
 * fixed order, each minor nested in full, and reading follows the same order, with conditions for
 * fields that older versions lack.
 */
#include "tqalignmentobjects/tqrsalignmentgenerator.h"

#include "../internal/tqagfieldaccessors.h"
#include "../internal/tqagfiling.h"
#include "../internal/tqagobjectids.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
// Versions 3 to 5 may hold thirteen geometry-point styles; the last four
// are of no case.
constexpr int kGeneratorOldHGPStyleCount = 13;

// Fills a list with nine null ids. The setters by index ignore an index beyond the list's length,
// so with an empty list every case style set on a new generator would be lost.
ZcDbObjectIdArray nullGeneratorStyles() {
    ZcDbObjectIdArray ids;
    for (int i = 0; i < TqRsAlignmentGenerator::kStyleCaseCount; ++i) ids.append(ZcDbObjectId());
    return ids;
}
}  // namespace

TqRsAlignmentGenerator::TqRsAlignmentGenerator(ZcDbObject* owner)
    : TqRsLabelGenerator(owner),
      m_stylesHGP(nullGeneratorStyles()),
      m_stylesPVI(nullGeneratorStyles()) {}

// The members start from their defaults in the class, so the list of minors is empty when the
// assignment calls deleteMinors().
TqRsAlignmentGenerator::TqRsAlignmentGenerator(const TqRsAlignmentGenerator& other)
    : TqRsLabelGenerator(nullptr) {
    *this = other;
}

TqRsAlignmentGenerator& TqRsAlignmentGenerator::operator=(const TqRsAlignmentGenerator& other) {
    // Without this test deleteMinors() would destroy the very minors that the loop below is about
    // to copy.
    if (this == &other) return *this;
    TqRsLabelGenerator::operator=(other);
    m_type = other.m_type;
    m_profile1 = other.m_profile1;
    m_useAliasProfile1 = other.m_useAliasProfile1;
    m_aliasProfile1 = other.m_aliasProfile1;
    m_profile2 = other.m_profile2;
    m_useAliasProfile2 = other.m_useAliasProfile2;
    m_aliasProfile2 = other.m_aliasProfile2;
    m_useStyleCaseHGP = other.m_useStyleCaseHGP;
    m_stylesHGP = other.m_stylesHGP;
    m_useStyleCasePVI = other.m_useStyleCasePVI;
    m_stylesPVI = other.m_stylesPVI;
    m_flipDirectionForHGP = other.m_flipDirectionForHGP;
    m_useKilometreStyle = other.m_useKilometreStyle;
    m_kilometreStyle = other.m_kilometreStyle;
    m_kilometreRatio = other.m_kilometreRatio;
    m_markerStyle = other.m_markerStyle;
    deleteMinors();
    for (int i = 0; i < other.m_minors.length(); ++i) {
        // The minors are owned, so each is copied as an object; copied pointers would be deleted
        // twice. The copy constructor recurses into deeper minors and sets neither a label set nor
        // a major generator on the copy.
        auto* copy = new TqRsAlignmentGenerator(*other.m_minors[i]);
        copy->setOwnerDbObject(ownerDbObject());
        m_minors.append(copy);
    }
    return *this;
}

TqRsAlignmentGenerator::~TqRsAlignmentGenerator() {
    deleteMinors();
}

// The list is emptied after the deletes, so no dangling pointers remain when assignment or reading
// goes on to append new minors.
void TqRsAlignmentGenerator::deleteMinors() {
    for (int i = 0; i < m_minors.length(); ++i) delete m_minors[i];
    m_minors.removeAll();
}

void TqRsAlignmentGenerator::setOwnerDbObject(ZcDbObject* owner) {
    TqRsLabelGenerator::setOwnerDbObject(owner);
    for (int i = 0; i < m_minors.length(); ++i) m_minors[i]->setOwnerDbObject(owner);
}

TqRsAlignmentGenerator::GeneratorType TqRsAlignmentGenerator::generatorType() const {
    assertReadEnabled();
    return m_type;
}

void TqRsAlignmentGenerator::setGeneratorType(GeneratorType type) {
    assertWriteEnabled();
    m_type = type;
}

CString TqRsAlignmentGenerator::generatorName() const {
    switch (generatorType()) {
        case kStartEnd:
            return L"Начало и конец трассы";
        case kStationMajor:
            return L"Главные пикеты";
        case kStationMinor:
            // The leading spaces are part of the returned name, so a comparison with it must
            // include them.
            return L"     Вспомогательные пикеты";
        case kHGP:
            return L"Точки геометрии";
        case kPI:
            return L"Вершины углов";
        case kEquation:
            return L"Резаные пикеты";
        case kProfileVGP:
            return L"Профиль - Точки геометрии";
        case kProfilePVI:
            return L"Профиль - Уклоноуказатели";
        case kProfileExtremum:
            return L"Профиль - Экстремумы кривых";
    }
    // Reached for a kind outside the enumeration, which dwgInFields() can store because it takes
    // the filed byte as it is.
    return CString();
}

ZcDbObjectId TqRsAlignmentGenerator::profile1() const {
    assertReadEnabled();
    // The member keeps an id that no longer opens, and dwgOutFields() files that raw member; only
    // the answer here becomes null.
    return tqag::styledEntityOrNull(m_profile1);
}

void TqRsAlignmentGenerator::setProfile1(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile1 = id;
}

ZcDbObjectId TqRsAlignmentGenerator::profile2() const {
    assertReadEnabled();
    return tqag::styledEntityOrNull(m_profile2);
}

void TqRsAlignmentGenerator::setProfile2(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile2 = id;
}

// With the alias switch on, the stored id is not a fallback: an alias that finds nothing gives no
// profile at all.
ZcDbObjectId TqRsAlignmentGenerator::profile1Work() const {
    if (!useAliasProfile1()) return profile1();
    return m_ownerLabelSet ? m_ownerLabelSet->aliasProfileAt(m_aliasProfile1) : ZcDbObjectId();
}

ZcDbObjectId TqRsAlignmentGenerator::profile2Work() const {
    if (!useAliasProfile2()) return profile2();
    return m_ownerLabelSet ? m_ownerLabelSet->aliasProfileAt(m_aliasProfile2) : ZcDbObjectId();
}

// The second type is the setter's parameter: by value for the plain fields here, by const
// reference for the strings and ids below.
#define TQAG_GENERATOR_FIELD(TYPE, NAME, SETTER, MEMBER) \
    TQAG_FIELD_ACCESSORS(TqRsAlignmentGenerator, TYPE, TYPE, NAME, SETTER, MEMBER)
TQAG_GENERATOR_FIELD(bool, useAliasProfile1, setUseAliasProfile1, m_useAliasProfile1)
TQAG_GENERATOR_FIELD(bool, useAliasProfile2, setUseAliasProfile2, m_useAliasProfile2)
TQAG_GENERATOR_FIELD(bool, flipDirectionForHGP, setFlipDirectionForHGP, m_flipDirectionForHGP)
TQAG_GENERATOR_FIELD(bool, useStyleCaseHGP, setUseStyleCaseHGP, m_useStyleCaseHGP)
TQAG_GENERATOR_FIELD(bool, useStyleCasePVI, setUseStyleCasePVI, m_useStyleCasePVI)
TQAG_GENERATOR_FIELD(bool, useKilometreStyle, setUseKilometreStyle, m_useKilometreStyle)
TQAG_GENERATOR_FIELD(int, kilometreRatio, setKilometreRatio, m_kilometreRatio)
#undef TQAG_GENERATOR_FIELD

#define TQAG_GENERATOR_REF_FIELD(TYPE, NAME, SETTER, MEMBER) \
    TQAG_FIELD_ACCESSORS(TqRsAlignmentGenerator, TYPE, const TYPE&, NAME, SETTER, MEMBER)
TQAG_GENERATOR_REF_FIELD(CString, aliasProfile1, setAliasProfile1, m_aliasProfile1)
TQAG_GENERATOR_REF_FIELD(CString, aliasProfile2, setAliasProfile2, m_aliasProfile2)
TQAG_GENERATOR_REF_FIELD(ZcDbObjectId, kilometreStyle, setKilometreStyle, m_kilometreStyle)
TQAG_GENERATOR_REF_FIELD(ZcDbObjectId, markerStyleId, setMarkerStyleId, m_markerStyle)
#undef TQAG_GENERATOR_REF_FIELD

ZcDbObjectIdArray& TqRsAlignmentGenerator::styleIdArrayHGP() {
    // The write check is made once, when the list is handed out. The caller may also change its
    // length, which is why the accessors by index compare with length() and not with nine.
    assertWriteEnabled();
    return m_stylesHGP;
}

ZcDbObjectIdArray& TqRsAlignmentGenerator::styleIdArrayPVI() {
    assertWriteEnabled();
    return m_stylesPVI;
}

ZcDbObjectId TqRsAlignmentGenerator::styleIdHGPAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_stylesHGP.length() ? m_stylesHGP[index] : ZcDbObjectId();
}

void TqRsAlignmentGenerator::setStyleIdHGPAt(int index, const ZcDbObjectId& id) {
    assertWriteEnabled();
    // An index outside the list is ignored; the list does not grow.
    if (index >= 0 && index < m_stylesHGP.length()) m_stylesHGP[index] = id;
}

ZcDbObjectId TqRsAlignmentGenerator::styleIdPVIAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_stylesPVI.length() ? m_stylesPVI[index] : ZcDbObjectId();
}

void TqRsAlignmentGenerator::setStyleIdPVIAt(int index, const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (index >= 0 && index < m_stylesPVI.length()) m_stylesPVI[index] = id;
}

int TqRsAlignmentGenerator::minorCount() const {
    assertReadEnabled();
    return m_minors.length();
}

TqRsAlignmentGenerator* TqRsAlignmentGenerator::minorAt(int index) const {
    assertReadEnabled();
    // The index is not checked here, unlike in minorRemoveAt(); the caller keeps it from 0 to
    // minorCount() - 1.
    return m_minors[index];
}

// The generator must come from new and be in no other list, nor twice in this one, because
// deleteMinors() and minorRemoveAt() delete what the list holds.
void TqRsAlignmentGenerator::minorAppend(TqRsAlignmentGenerator* generator) {
    assertWriteEnabled();
    generator->setOwnerDbObject(ownerDbObject());
    m_minors.append(generator);
}

void TqRsAlignmentGenerator::minorRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_minors.length()) return;
    delete m_minors[index];
    m_minors.removeAt(index);
}

void TqRsAlignmentGenerator::setOverrideLabel(unsigned int number, const TqRsLabel& label) {
    assertWriteEnabled();
    m_overrides.insert_or_assign(number, label);
}

// Clears the override labels only; minors and styles stay.
void TqRsAlignmentGenerator::removeAll() {
    assertWriteEnabled();
    m_overrides.clear();
}

Zcad::ErrorStatus TqRsAlignmentGenerator::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabelGenerator::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt8(m_type);
    filer->writeInt32(m_minors.length());
    for (int i = 0; i < m_minors.length(); ++i)
        if ((es = m_minors[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    // Profiles are soft pointers, which do not keep their target from being purged; the styles
    // further down are hard pointers, which do.
    filer->writeSoftPointerId(m_profile1);
    filer->writeBool(m_useAliasProfile1);
    filer->writeString(m_aliasProfile1.GetString());
    filer->writeSoftPointerId(m_profile2);
    filer->writeBool(m_useAliasProfile2);
    filer->writeString(m_aliasProfile2.GetString());
    filer->writeBool(m_flipDirectionForHGP);
    filer->writeBool(m_useStyleCaseHGP);
    tqag::writeHardIdList(filer, m_stylesHGP);
    filer->writeBool(m_useStyleCasePVI);
    tqag::writeHardIdList(filer, m_stylesPVI);
    filer->writeBool(m_useKilometreStyle);
    filer->writeHardPointerId(m_kilometreStyle);
    filer->writeInt32(m_kilometreRatio);
    filer->writeHardPointerId(m_markerStyle);
    // The single writes above are not checked one by one; the filer's status answers for them.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsAlignmentGenerator::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabelGenerator::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Nothing more is read for version 0, so the members keep the values they had.
    if (version == 0) return filer->filerStatus();
    std::uint8_t type = 0;
    if (filer->readUInt8(&type) == Zcad::eOk) m_type = static_cast<GeneratorType>(type);
    // Reading into a generator that already has minors replaces them instead of adding to them.
    deleteMinors();
    std::int32_t count = 0;
    if ((es = tqag::readCount(filer, count, tqag::kFiledRecordBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        auto* minor = new TqRsAlignmentGenerator(nullptr);
        // A minor that fails is not yet in the list, so it is deleted here; those read before it
        // stay in the list.
        if ((es = minor->dwgInFields(filer)) != Zcad::eOk) {
            delete minor;
            return es;
        }
        minor->setOwnerDbObject(ownerDbObject());
        m_minors.append(minor);
    }
    // A version 1 record ends after the minors. Profiles, styles and the later fields keep their
    // present values.
    if (version == 1) return filer->filerStatus();
    ZcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    m_profile1 = id;
    filer->readBool(&m_useAliasProfile1);
    m_aliasProfile1 = tqag::readText(filer);
    filer->readSoftPointerId(&id);
    m_profile2 = id;
    filer->readBool(&m_useAliasProfile2);
    m_aliasProfile2 = tqag::readText(filer);
    // Version 2 has no such field, so the member keeps its value, true on a new generator.
    if (version >= 3) filer->readBool(&m_flipDirectionForHGP);
    filer->readBool(&m_useStyleCaseHGP);
    if ((es = tqag::readIdList<ZcDbHardPointerId>(filer, m_stylesHGP)) != Zcad::eOk) return es;
    // A list of 13 is cut to 9, which keeps indices 0 to 8, the ones that 3 × before + after can
    // give. Lists of other lengths are left as read.
    if (version >= 3 && m_stylesHGP.length() == kGeneratorOldHGPStyleCount)
        m_stylesHGP.setLogicalLength(kStyleCaseCount);
    filer->readBool(&m_useStyleCasePVI);
    if ((es = tqag::readIdList<ZcDbHardPointerId>(filer, m_stylesPVI)) != Zcad::eOk) return es;
    if (version >= 4) {
        filer->readBool(&m_useKilometreStyle);
        ZcDbHardPointerId style;
        filer->readHardPointerId(&style);
        m_kilometreStyle = style;
        filer->readInt32(&m_kilometreRatio);
    }
    if (version >= 5) {
        ZcDbHardPointerId marker;
        filer->readHardPointerId(&marker);
        m_markerStyle = marker;
    }
    return filer->filerStatus();
}

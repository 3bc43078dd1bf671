/*
 * Holds the settings of one label generator of a cross section and owns a tree of minor generators
 * below it. Items enter the list through minorAppend, also when copying and reading, so that each
 * gets its owner and its link to the major; leaving the list means being deleted. Labels the user
 * moved sit in a separate map that is neither copied nor filed. Filing writes a generator's own
 * fields and then each minor in the same form, down the tree.
 */
#include "tqsectionobjects/tqrscrosssectiongenerator.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqrsprofilelabel.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

TqRsCrossSectionGenerator::TqRsCrossSectionGenerator(ZcDbObject* owner)
    : TqRsLabelGenerator(owner) {
    m_minors.setGrowLength(8);
}

// Leaves the fields and minors to operator=, so the two cannot drift apart. The list is still
// empty then, and deleteMinors there has nothing to delete.
TqRsCrossSectionGenerator::TqRsCrossSectionGenerator(const TqRsCrossSectionGenerator& other)
    : TqRsLabelGenerator(other) {
    m_minors.setGrowLength(8);
    *this = other;
}

TqRsCrossSectionGenerator& TqRsCrossSectionGenerator::operator=(
    const TqRsCrossSectionGenerator& other) {
    // Needed for more than speed: without it deleteMinors below would destroy the very items about
    // to be copied.
    if (this == &other) return *this;
    TqRsLabelGenerator::operator=(other);
    m_type = other.m_type;
    m_sectionId = other.m_sectionId;
    m_stationDataName = other.m_stationDataName;
    m_dimensionType = other.m_dimensionType;
    m_dimensionValue = other.m_dimensionValue;
    // The copies are deep, so two generators never share an item that both would delete. This
    // generator's own major link and moved labels stay as they were.
    deleteMinors();
    for (int i = 0; i < other.m_minors.length(); ++i)
        minorAppend(new TqRsCrossSectionGenerator(*other.m_minors[i]));
    return *this;
}

TqRsCrossSectionGenerator::~TqRsCrossSectionGenerator() {
    deleteMinors();
}

// Resetting the length forgets the deleted pointers, so they cannot be deleted twice. There is no
// write check because the destructor calls this too.
void TqRsCrossSectionGenerator::deleteMinors() {
    for (int i = 0; i < m_minors.length(); ++i) delete m_minors[i];
    m_minors.setLogicalLength(0);
}

// Each minor passes the owner on to its own minors, so the whole tree follows.
void TqRsCrossSectionGenerator::setOwnerDbObject(ZcDbObject* owner) {
    TqRsLabelGenerator::setOwnerDbObject(owner);
    for (int i = 0; i < m_minors.length(); ++i) m_minors[i]->setOwnerDbObject(owner);
}

TqRsCrossSectionGenerator::GeneratorType TqRsCrossSectionGenerator::generatorType() const {
    assertReadEnabled();
    return m_type;
}

void TqRsCrossSectionGenerator::setGeneratorType(GeneratorType type) {
    assertWriteEnabled();
    m_type = type;
}

CString TqRsCrossSectionGenerator::generatorName() const {
    return CString(TqSc::generatorName(generatorType()));
}

TqRsCrossSectionGenerator::DimensionType TqRsCrossSectionGenerator::dimensionType() const {
    assertReadEnabled();
    return m_dimensionType;
}

void TqRsCrossSectionGenerator::setDimensionType(DimensionType type) {
    assertWriteEnabled();
    m_dimensionType = type;
}

double TqRsCrossSectionGenerator::dimensionValue() const {
    assertReadEnabled();
    return m_dimensionValue;
}

void TqRsCrossSectionGenerator::setDimensionValue(double value) {
    assertWriteEnabled();
    m_dimensionValue = value;
}

CString TqRsCrossSectionGenerator::stationDataName() const {
    assertReadEnabled();
    return m_stationDataName;
}

void TqRsCrossSectionGenerator::setStationDataName(const CString& name) {
    assertWriteEnabled();
    m_stationDataName = name;
}

// Opens the section only to test that it exists and is a cross section, then closes it at once. An
// erased section answers null, but m_sectionId is kept, so the link works again after an unerase.
ZcDbObjectId TqRsCrossSectionGenerator::section() const {
    assertReadEnabled();
    if (m_sectionId.isNull()) return m_sectionId;
    TqDbCrossSection* section = nullptr;
    if (zcdbOpenObject(section, m_sectionId, ZcDb::kForRead) != Zcad::eOk || !section)
        return ZcDbObjectId::kNull;
    section->close();
    return m_sectionId;
}

void TqRsCrossSectionGenerator::setSection(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sectionId = id;
}

int TqRsCrossSectionGenerator::minorCount() const {
    assertReadEnabled();
    return m_minors.length();
}

// The item stays owned by the list: the pointer dies with minorRemoveAt, an assignment to this
// generator or a new read.
TqRsCrossSectionGenerator* TqRsCrossSectionGenerator::minorAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_minors.length() ? m_minors[index] : nullptr;
}

// Takes ownership, so the item must come from new and belong to no other generator. Null is
// ignored before the write check.
void TqRsCrossSectionGenerator::minorAppend(TqRsCrossSectionGenerator* generator) {
    if (!generator) return;
    assertWriteEnabled();
    generator->setOwnerDbObject(ownerDbObject());
    generator->setMajorGenerator(this);
    m_minors.append(generator);
}

void TqRsCrossSectionGenerator::minorRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_minors.length()) return;
    // Deleted while the slot still holds the pointer. Later items then move down: after removing
    // index 1 of three, the old index 2 is index 1.
    delete m_minors[index];
    m_minors.removeAt(index);
}

void TqRsCrossSectionGenerator::setOverrideLabel(unsigned int index,
                                                 const TqRsProfileLabel& label) {
    // The cast stores only the TqRsLabel part of the record. A second label for the same index
    // replaces the first.
    m_overrideLabels.insert_or_assign(index, static_cast<const TqRsLabel&>(label));
}

// Points into the map: it stays valid while other labels are added, until removeAll clears them.
const TqRsLabel* TqRsCrossSectionGenerator::overrideLabel(unsigned int index) const {
    const auto found = m_overrideLabels.find(index);
    return found == m_overrideLabels.end() ? nullptr : &found->second;
}

int TqRsCrossSectionGenerator::overrideLabelCount() const {
    return static_cast<int>(m_overrideLabels.size());
}

// Clears the moved labels alone; the minor generators stay.
void TqRsCrossSectionGenerator::removeAll() {
    m_overrideLabels.clear();
}

void TqRsCrossSectionGenerator::cleanUp() {
    assertWriteEnabled();
}

Zcad::ErrorStatus TqRsCrossSectionGenerator::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabelGenerator::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    tqbsWriteEnum<std::uint8_t>(filer, m_type);
    // Files the stored id, not the answer of section(), so a section that does not open at the
    // moment keeps its link.
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_sectionId));
    filer->writeString(m_stationDataName.GetString());
    tqbsWriteEnum<std::uint8_t>(filer, m_dimensionType);
    filer->writeDouble(m_dimensionValue);
    // The count goes ahead of the items for tqbsReadList. Two minors without minors of their own
    // give 2, then two whole items, each ending in its own count of 0.
    filer->writeInt32(m_minors.length());
    for (int i = 0; i < m_minors.length(); ++i)
        if ((es = m_minors[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCrossSectionGenerator::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabelGenerator::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 ends here, with the members and the present minors untouched.
    if (version != 1) return filer->filerStatus();
    if ((es = tqbsReadEnum<std::uint8_t>(filer, m_type)) != Zcad::eOk) return es;
    ZcDbSoftPointerId section;
    if ((es = filer->readSoftPointerId(&section)) != Zcad::eOk) return es;
    m_sectionId = section;
    std::wstring name;
    if ((es = filer->readString(name)) != Zcad::eOk) return es;
    m_stationDataName = CString(name.c_str());
    if ((es = tqbsReadEnum<std::uint8_t>(filer, m_dimensionType)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&m_dimensionValue)) != Zcad::eOk) return es;
    // Reading into a generator already in use replaces its minors instead of adding to them.
    deleteMinors();
    return tqbsReadList(filer, [&] {
        // The item is read before it joins the list, so a failed one can be deleted here while
        // those read earlier stay. minorAppend then sets the major link, which is not filed.
        auto* minor = new TqRsCrossSectionGenerator();
        const Zcad::ErrorStatus read = minor->dwgInFields(filer);
        if (read != Zcad::eOk) {
            delete minor;
            return read;
        }
        minorAppend(minor);
        return Zcad::eOk;
    });
}

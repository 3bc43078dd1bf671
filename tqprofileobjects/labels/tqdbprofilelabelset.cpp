/*
 * Keeps a profile's label generators in an owned, ordered array of raw pointers, together with the
 * links from minor-station generators to their major one. Generators enter in two ways: append and
 * insertAt take them from callers, while restore rebuilds a list that already existed, for
 * assignment and for reading from a filer. All three give the generator the set's owner, and
 * setOwnerDbObject passes a later change of owner on to the whole list. The editing methods check
 * for writing first; deleteGenerators does not and also serves the destructor.
 */
#include "tqprofileobjects/tqdbprofilelabelset.h"

#include <utility>

#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileLabelSet, L"TqDbLabelSet", 0, L"TQDBPROFILELABELSET",
                     {TqPf::kModuleName, L"Набор подписей профиля", TqPf::kFillerTabs})

TqDbProfileLabelSet::TqDbProfileLabelSet() = default;

TqDbProfileLabelSet::TqDbProfileLabelSet(const TqDbProfileLabelSet& other) : TqPfEmbeddedSet() {
    *this = other;
}

TqDbProfileLabelSet& TqDbProfileLabelSet::operator=(const TqDbProfileLabelSet& other) {
    // Without this test a self-assignment would delete the generators before they could be copied.
    if (this == &other) return *this;
    TqPfEmbeddedSet::operator=(other);
    deleteGenerators();
    other.assertReadEnabled();
    // Copies go through restore, so links are made anew among the copies and do not point into the
    // source set. With append, the second of two minor generators in a row would be refused and
    // lost to the list.
    for (int i = 0; i < other.m_generators.length(); ++i)
        restore(new TqRsProfileGenerator(*other.m_generators[i]));
    return *this;
}

TqDbProfileLabelSet::~TqDbProfileLabelSet() {
    deleteGenerators();
}

void TqDbProfileLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqPfEmbeddedSet::setOwnerDbObject(owner);
    for (int i = 0; i < m_generators.length(); ++i) m_generators[i]->setOwnerDbObject(owner);
}

int TqDbProfileLabelSet::count() const {
    assertReadEnabled();
    return m_generators.length();
}

TqRsProfileGenerator* TqDbProfileLabelSet::at(int index) const {
    assertReadEnabled();
    return m_generators[index];
}

void TqDbProfileLabelSet::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_generators.length()) return;
    TqRsProfileGenerator* removed = m_generators[index];
    m_generators.removeAt(index);
    // Links are plain pointers, so one left behind would dangle after the delete below.
    for (int i = 0; i < m_generators.length(); ++i)
        if (m_generators[i]->majorGenerator() == removed)
            m_generators[i]->setMajorGenerator(nullptr);
    delete removed;
}

void TqDbProfileLabelSet::removeAll() {
    assertWriteEnabled();
    deleteGenerators();
}

void TqDbProfileLabelSet::deleteGenerators() {
    for (int i = 0; i < m_generators.length(); ++i) delete m_generators[i];
    m_generators.setLogicalLength(0);
}

// Although j runs over the whole list for each i, the result is ascending: the first pass brings
// the highest type to the front, and each later pass puts element i in its place among those
// before it. Types 3, 1, 2 stay so for i = 0, become 1, 3, 2 for i = 1 and 1, 2, 3 for i = 2. Only
// the pointers change places; links are not touched.
void TqDbProfileLabelSet::sort() {
    assertWriteEnabled();
    const int n = m_generators.length();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (m_generators[i]->generatorType() < m_generators[j]->generatorType())
                std::swap(m_generators[i], m_generators[j]);
}

bool TqDbProfileLabelSet::append(TqRsProfileGenerator* generator) {
    assertWriteEnabled();
    if (!generator) return false;
    if (generator->generatorType() == TqRsProfileGenerator::kStationMinor) {
        // Only the last entry counts: after a major and a minor, a second minor is refused. A
        // refusal comes before any change to the generator.
        if (m_generators.isEmpty() ||
            m_generators.last()->generatorType() != TqRsProfileGenerator::kStationMajor)
            return false;
        generator->setMajorGenerator(m_generators.last());
    }
    generator->setOwnerDbObject(ownerDbObject());
    m_generators.append(generator);
    return true;
}

TqRsProfileGenerator* TqDbProfileLabelSet::append(TqRsProfileGenerator::GeneratorType type,
                                                  const ZcDbObjectId& labelStyleId) {
    assertWriteEnabled();
    auto* generator = new TqRsProfileGenerator();
    generator->setGeneratorType(type);
    generator->setStyleId(labelStyleId);
    append(generator);
    return generator;
}

bool TqDbProfileLabelSet::insertAt(int index, TqRsProfileGenerator* generator) {
    assertWriteEnabled();
    if (!generator || index < 0 || index > m_generators.length()) return false;
    // Unlike in append, a minor generator without a major one directly before it is accepted too;
    // no link is set for it here.
    if (generator->generatorType() == TqRsProfileGenerator::kStationMinor && index >= 1 &&
        m_generators[index - 1]->generatorType() == TqRsProfileGenerator::kStationMajor)
        generator->setMajorGenerator(m_generators[index - 1]);
    generator->setOwnerDbObject(ownerDbObject());
    m_generators.insertAt(index, generator);
    return true;
}

// The link is cleared first, so a minor generator with no major one before it ends unlinked. The
// search runs from the end: after major A and major B, two minors in a row both link to B.
void TqDbProfileLabelSet::restore(TqRsProfileGenerator* generator) {
    generator->setMajorGenerator(nullptr);
    if (generator->generatorType() == TqRsProfileGenerator::kStationMinor)
        for (int i = m_generators.length() - 1; i >= 0; --i)
            if (m_generators[i]->generatorType() == TqRsProfileGenerator::kStationMajor) {
                generator->setMajorGenerator(m_generators[i]);
                break;
            }
    generator->setOwnerDbObject(ownerDbObject());
    m_generators.append(generator);
}

void TqDbProfileLabelSet::createDefault() {
    assertWriteEnabled();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    const std::pair<TqRsProfileGenerator::GeneratorType, int> kinds[] = {
        {TqRsProfileGenerator::kPVI, TqPfStyleManager::kStyleLabelPVI},
        {TqRsProfileGenerator::kTangent, TqPfStyleManager::kStyleLabelTangent},
    };
    for (const auto& [type, styleKind] : kinds) {
        auto* generator = new TqRsProfileGenerator(this);
        generator->setGeneratorType(type);
        // A drawing without the tree gets null styles rather than an abort.
        generator->setStyleId(TqPfStyleManager::styleStandardIfAny(styleKind, database));
        generator->setUseStart(true);
        generator->setStart(0.0);
        generator->setUseEnd(true);
        generator->setEnd(0.0);
        append(generator);
    }
}

Zcad::ErrorStatus TqDbProfileLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    return writeEntries(filer, m_generators);
}

Zcad::ErrorStatus TqDbProfileLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    // Generators must arrive in their stored order, since restore looks for the major one among
    // those already read.
    return readEntries<TqRsProfileGenerator>(
        filer, [this] { deleteGenerators(); },
        [this](TqRsProfileGenerator* generator) { restore(generator); });
}

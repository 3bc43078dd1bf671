/*
 * Keeps an ordered list of label generators that the set owns, and holds the link from a
 * minor-offsets generator to the major one before it. Copying, reading and the default set all add
 * their generators through append, so the owner and the major link are set in one place. Because
 * links are raw pointers between members of the same list, removal clears them before it deletes
 * anything. Access goes through the read and write checks, except in the emptying helper that the
 * destructor also uses.
 */
#include "tqsectionobjects/tqdbcrosssectionlabelset.h"

#include <utility>

#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

TQBS_DEFINE_RX_CLASS(TqDbCrossSectionLabelSet, L"TqDbLabelSet", 0, L"TqDbCrossSectionLabelSet",
                     {TqSc::kModuleName, L"Набор подписей сечения", TqSc::kFillerTabs})

namespace {

// This name and the number below serve only to fill the abort message.
constexpr const wchar_t* kStyleManagerSource = L"tqscstylemanager";
constexpr int kStyleRootLine = 635;
constexpr const wchar_t* kStandardName = L"Стандартный";

// The entry "Стандартный" below a node of the sections style tree; a node
// that does not open is fatal.
ZcDbObjectId standardLabelStyle(int styleType, ZcDbDatabase* database) {
    TqScObjectsApp* app = tqscGetApplication();
    // Without an application or a database the id stays null, its open fails, and the case ends in
    // the same abort as a missing node.
    const ZcDbObjectId rootId =
        app && database ? app->styleManager()->styleRoot(styleType, database) : ZcDbObjectId();
    ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForRead);
    if (root.openStatus() != Zcad::eOk) {
        zcrx_abort(L"!%s@%d: %s", kStyleManagerSource, kStyleRootLine,
                   zcadErrorStatusText(root.openStatus()));
        return ZcDbObjectId::kNull;
    }
    return root->at(CString(kStandardName));
}

}  // namespace

TqDbCrossSectionLabelSet::TqDbCrossSectionLabelSet() {
    m_generators.setGrowLength(8);
}

// Starts empty and leaves the copying to the assignment, which also brings over the base's data.
TqDbCrossSectionLabelSet::TqDbCrossSectionLabelSet(const TqDbCrossSectionLabelSet& other)
    : TqPfEmbeddedSet() {
    m_generators.setGrowLength(8);
    *this = other;
}

TqDbCrossSectionLabelSet& TqDbCrossSectionLabelSet::operator=(
    const TqDbCrossSectionLabelSet& other) {
    // Needed for correctness: assigning a set to itself would otherwise delete the generators it
    // is about to copy.
    if (this == &other) return *this;
    TqPfEmbeddedSet::operator=(other);
    deleteGenerators();
    other.assertReadEnabled();
    for (int i = 0; i < other.m_generators.length(); ++i) {
        // A copied generator must not point at a major in the other set. append clears the link
        // and sets it to this set's own last generator, so the source order has to be kept. A copy
        // that append refuses still belongs to this loop and is deleted.
        auto* copy = new TqRsCrossSectionGenerator(*other.m_generators[i]);
        if (!append(copy)) delete copy;
    }
    return *this;
}

TqDbCrossSectionLabelSet::~TqDbCrossSectionLabelSet() {
    deleteGenerators();
}

void TqDbCrossSectionLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    TqPfEmbeddedSet::setOwnerDbObject(owner);
    assertReadEnabled();
    // Covers the generators already present; those added later take the owner in append or
    // insertAt.
    for (int i = 0; i < m_generators.length(); ++i) m_generators[i]->setOwnerDbObject(owner);
}

int TqDbCrossSectionLabelSet::count() const {
    assertReadEnabled();
    return m_generators.length();
}

TqRsCrossSectionGenerator* TqDbCrossSectionLabelSet::at(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_generators.length() ? m_generators[index] : nullptr;
}

TqRsCrossSectionGenerator* TqDbCrossSectionLabelSet::append(
    TqRsCrossSectionGenerator::GeneratorType type, const ZcDbObjectId& styleId) {
    assertWriteEnabled();
    auto* generator = new TqRsCrossSectionGenerator();
    // The type is set before appending because append decides by it whether the generator is
    // accepted.
    generator->setGeneratorType(type);
    generator->setStyleId(styleId);
    if (append(generator)) return generator;
    delete generator;
    return nullptr;
}

bool TqDbCrossSectionLabelSet::append(TqRsCrossSectionGenerator* generator) {
    assertWriteEnabled();
    if (!generator) return false;
    // Any earlier link is dropped first, so a generator of another type ends up with no major.
    generator->setMajorGenerator(nullptr);
    if (generator->generatorType() == TqRsCrossSectionGenerator::kOffsetMinor) {
        // An empty set has no major generator to take it.
        if (m_generators.isEmpty() ||
            m_generators.last()->generatorType() != TqRsCrossSectionGenerator::kOffsetMajor)
            return false;
        generator->setMajorGenerator(m_generators.last());
    }
    generator->setOwnerDbObject(ownerDbObject());
    m_generators.append(generator);
    return true;
}

bool TqDbCrossSectionLabelSet::insertAt(int index, TqRsCrossSectionGenerator* generator) {
    assertWriteEnabled();
    // An index equal to the length inserts at the end. A refused generator stays with the caller.
    if (!generator || index < 0 || index > m_generators.length()) return false;
    // The index test comes first so that position 0, which has no predecessor, never reads entry
    // -1.
    if (generator->generatorType() == TqRsCrossSectionGenerator::kOffsetMinor && index >= 1 &&
        m_generators[index - 1]->generatorType() == TqRsCrossSectionGenerator::kOffsetMajor)
        generator->setMajorGenerator(m_generators[index - 1]);
    generator->setOwnerDbObject(ownerDbObject());
    m_generators.insertAt(index, generator);
    return true;
}

void TqDbCrossSectionLabelSet::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_generators.length()) return;
    TqRsCrossSectionGenerator* removed = m_generators[index];
    m_generators.removeAt(index);
    // Links to the removed generator are cleared while it still exists; deleting it first would
    // leave its minor with a dangling pointer.
    for (int i = 0; i < m_generators.length(); ++i)
        if (m_generators[i]->majorGenerator() == removed)
            m_generators[i]->setMajorGenerator(nullptr);
    delete removed;
}

void TqDbCrossSectionLabelSet::removeAll() {
    deleteGenerators();
}

void TqDbCrossSectionLabelSet::deleteGenerators() {
    for (int i = 0; i < m_generators.length(); ++i) delete m_generators[i];
    // The list holds plain pointers, so it must be emptied along with the deletions, or a later
    // call would reach freed generators.
    m_generators.setLogicalLength(0);
}

void TqDbCrossSectionLabelSet::sort() {
    assertWriteEnabled();
    const int n = m_generators.length();
    // An exchange sort in which j runs over the whole list. After pass i the first i + 1 entries
    // are ascending, with the greatest of all at i, which is why the "less than" test still gives
    // ascending order. Types 3, 1, 2 become 1, 3, 2 after i = 1 and 1, 2, 3 after i = 2. Only the
    // pointers move; major links stay as they were.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (m_generators[i]->generatorType() < m_generators[j]->generatorType())
                std::swap(m_generators[i], m_generators[j]);
}

// Adds to whatever the set already holds; a caller wanting just the defaults empties it first.
void TqDbCrossSectionLabelSet::createDefault() {
    assertWriteEnabled();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    // The numbers are node types of the style tree, 52 for point labels and 53 for straights.
    const std::pair<TqRsCrossSectionGenerator::GeneratorType, int> kinds[] = {
        {TqRsCrossSectionGenerator::kBreakPoints, 52},
        {TqRsCrossSectionGenerator::kStraights, 53},
    };
    for (const auto& [type, styleType] : kinds) {
        auto* generator = new TqRsCrossSectionGenerator(ownerDbObject());
        generator->setGeneratorType(type);
        generator->setStyleId(standardLabelStyle(styleType, database));
        generator->setUseStart(true);
        generator->setStart(0.0);
        generator->setUseEnd(true);
        generator->setEnd(0.0);
        // The result can be ignored: neither type is a minor one, so append takes the generator
        // and nothing leaks.
        append(generator);
    }
}

Zcad::ErrorStatus TqDbCrossSectionLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    return writeEntries(filer, m_generators);
}

Zcad::ErrorStatus TqDbCrossSectionLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    // The first callback empties the set, the second takes over one generator. Major links are
    // rebuilt from the reading order by append, so a major must come directly before its minor.
    return readEntries<TqRsCrossSectionGenerator>(
        filer, [this] { deleteGenerators(); },
        [this](TqRsCrossSectionGenerator* generator) {
            if (!append(generator)) delete generator;
        });
}

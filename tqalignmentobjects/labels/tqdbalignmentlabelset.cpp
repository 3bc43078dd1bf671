/*
 * Keeps what an alignment needs for its labels: an ordered list of owned generators, the ids of
 * separate label entities, old label records, named profile aliases and integer switches. The set
 * can be a database object itself or part of another one; in that case access checks go to the
 * owner, which is also handed on to generators and records. Generators enter through append or
 * insertAt, which link a minor-station generator to the major one before it. Filing writes the
 * parts in a set order under a version number, and reading branches on that number.
 */
#include "tqalignmentobjects/tqdbalignmentlabelset.h"

#include <utility>

#include "../internal/tqagfiling.h"
#include "../internal/tqagobjectids.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqrsalignmentlabel.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx/zrxabort.h"

namespace {

// Where the station label node is looked up for the default generators.
constexpr int kLabelSetStationNodeLine = 628;
// Both numbers go only into the abort message of createDefault, where they tell which of the two
// lookups found the node missing.
constexpr int kLabelSetStartEndNodeLine = 648;

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbAlignmentLabelSet, L"TqDbLabelSet", 0, L"TQDBALIGNMENTLABELSET",
                     {TqAg::kModuleName, L"Набор подписей трасс", TqAg::kFillerTabs})

TqDbAlignmentLabelSet::TqDbAlignmentLabelSet() = default;

TqDbAlignmentLabelSet::TqDbAlignmentLabelSet(const TqDbAlignmentLabelSet& other) : TqDbLabelSet() {
    *this = other;
}

TqDbAlignmentLabelSet& TqDbAlignmentLabelSet::operator=(const TqDbAlignmentLabelSet& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbLabelSet::operator=(other);
    // The set owns its generators, so the present ones are freed before copies come in. The copies
    // go through append, which links each minor-station copy to the copied major before it and not
    // to the source's generator.
    deleteGenerators();
    for (int i = 0; i < other.m_generators.length(); ++i)
        append(new TqRsAlignmentGenerator(*other.m_generators[i]));
    // Only ids are copied: both sets then list the same label entities.
    m_labels = other.m_labels;
    for (int i = 0; i < kSwitchCount; ++i) m_switches[i] = other.m_switches[i];
    m_aliasNames = other.m_aliasNames;
    m_aliasProfiles = other.m_aliasProfiles;
    return *this;
}

TqDbAlignmentLabelSet::~TqDbAlignmentLabelSet() {
    deleteGenerators();
    deleteOldLabels();
}

// Frees the owned generators and empties the list, so a second call does nothing. It makes no
// access check, which lets the destructor use it; other callers assert write access first.
void TqDbAlignmentLabelSet::deleteGenerators() {
    for (int i = 0; i < m_generators.length(); ++i) delete m_generators[i];
    m_generators.removeAll();
}

void TqDbAlignmentLabelSet::deleteOldLabels() {
    for (int i = 0; i < m_oldLabels.length(); ++i) delete m_oldLabels[i];
    m_oldLabels.removeAll();
}

void TqDbAlignmentLabelSet::assertReadEnabled() const {
    // A set inside another object is not opened by itself, so the owner's open state decides
    // whether reading is allowed.
    if (m_owner)
        m_owner->assertReadEnabled();
    else
        ZcDbObject::assertReadEnabled();
}

void TqDbAlignmentLabelSet::assertWriteEnabled(bool autoUndo, bool recordModified) {
    // Changes are recorded for undo on the owner as well, since the set's data is part of that
    // object.
    if (m_owner)
        m_owner->assertWriteEnabled(autoUndo, recordModified);
    else
        ZcDbObject::assertWriteEnabled(autoUndo, recordModified);
}

void TqDbAlignmentLabelSet::setOwnerDbObject(ZcDbObject* owner) {
    m_owner = owner;
    // Generators and old records hold the owner too. Those already in the lists are updated here,
    // and later ones get it in adopt and adoptOldLabel.
    for (int i = 0; i < m_generators.length(); ++i) m_generators[i]->setOwnerDbObject(owner);
    for (int i = 0; i < m_oldLabels.length(); ++i) m_oldLabels[i]->setOwnerDbObject(owner);
}

ZcDbObject* TqDbAlignmentLabelSet::ownerDbObject() const {
    // A set without an owner acts as its own. The const_cast is needed because the children take a
    // non-const owner.
    return m_owner ? m_owner : const_cast<TqDbAlignmentLabelSet*>(this);
}

// ---- Generators

int TqDbAlignmentLabelSet::count() const {
    assertReadEnabled();
    return m_generators.length();
}

TqRsAlignmentGenerator* TqDbAlignmentLabelSet::at(int index) const {
    assertReadEnabled();
    return m_generators[index];
}

// Readies a generator for the list without adding it. Only a minor-station generator gets the link
// to major, which may be null; for other types the argument is ignored.
void TqDbAlignmentLabelSet::adopt(TqRsAlignmentGenerator* generator, TqRsAlignmentGenerator* major,
                                  bool recordSet) {
    generator->setOwnerDbObject(ownerDbObject());
    if (recordSet) generator->setOwnerLabelSet(this);
    if (generator->generatorType() == TqRsAlignmentGenerator::kStationMinor)
        generator->setMajorGenerator(major);
}

// Adds up to two generators to those already present, without emptying the list first. It ends
// early, with nothing added, when the station style node does not open.
void TqDbAlignmentLabelSet::createDefault() {
    assertWriteEnabled();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    // The station node is opened afresh for each lookup, as each may be
    // the first to find it missing.
    auto stationStyle = [db](const CString& name, const CString& otherName, int line) {
        // The pointer object closes the node when the lambda returns, so only the id leaves it.
        // The bool tells whether the node opened; the id can still be null when neither name is
        // found.
        ZcDbObjectPointer<TqDbTreeNode> node(
            TqAgStyleManager::styleRoot(TqAg::kStyleLabelStation, db), ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) {
            zcrx_abort(L"!%s@%d: %s", L"tqalignmentobjects/tqagstylemanager", line,
                       zcadErrorStatusText(node.openStatus()));
            return std::make_pair(false, ZcDbObjectId::kNull);
        }
        ZcDbObjectId id = node->at(name);
        if (id.isNull() && !otherName.IsEmpty()) id = node->at(otherName);
        return std::make_pair(true, id);
    };
    const auto standard = stationStyle(L"Стандартный", CString(), kLabelSetStationNodeLine);
    if (!standard.first) return;
    // The major-station generator is added even with a null style id, while the start and end
    // generator below needs a style that was found.
    append(TqRsAlignmentGenerator::kStationMajor, standard.second);
    // The name held by the style manager is tried first, then the literal one.
    const auto startEnd = stationStyle(TqAgStyleManager::s_strNameStationStartEnd,
                                       L"Начало & Конец", kLabelSetStartEndNodeLine);
    if (startEnd.first && !startEnd.second.isNull())
        append(TqRsAlignmentGenerator::kStartEnd, startEnd.second);
}

TqRsAlignmentGenerator* TqDbAlignmentLabelSet::append(TqRsAlignmentGenerator::GeneratorType type,
                                                      const ZcDbObjectId& styleId) {
    auto* generator = new TqRsAlignmentGenerator(nullptr);
    generator->setGeneratorType(type);
    generator->setStyleId(styleId);
    // Null means the set refused the generator, and append has then already deleted it, so the
    // pointer must not be used again.
    return append(generator) ? generator : nullptr;
}

bool TqDbAlignmentLabelSet::append(TqRsAlignmentGenerator* generator) {
    assertWriteEnabled();
    // A minor-station generator is accepted only straight after a major one. Into an empty set it
    // is refused; after a major it is taken and linked; a second minor following the first is
    // refused, since the last entry is then a minor.
    TqRsAlignmentGenerator* previous = m_generators.isEmpty() ? nullptr : m_generators.last();
    if (generator->generatorType() == TqRsAlignmentGenerator::kStationMinor &&
        (!previous || previous->generatorType() != TqRsAlignmentGenerator::kStationMajor)) {
        // The set took it: a refused generator is not left to leak.
        delete generator;
        return false;
    }
    adopt(generator, previous, true);
    m_generators.append(generator);
    return true;
}

void TqDbAlignmentLabelSet::insertAt(int index, TqRsAlignmentGenerator* generator) {
    assertWriteEnabled();
    // An index equal to the length inserts at the end, and index 0 has nothing before it. Putting
    // a minor-station generator at 1 links it to entry 0 if that is a major one; otherwise it goes
    // in with a null link and is not refused as in append.
    TqRsAlignmentGenerator* before =
        index > 0 && index <= m_generators.length() ? m_generators[index - 1] : nullptr;
    adopt(generator,
          before && before->generatorType() == TqRsAlignmentGenerator::kStationMajor ? before
                                                                                     : nullptr,
          false);
    m_generators.insertAt(index, generator);
}

void TqDbAlignmentLabelSet::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_generators.length()) return;
    // Links are plain pointers, so they are cleared while the generator still exists; deleting
    // first would leave the minor ones pointing at freed memory.
    TqRsAlignmentGenerator* gone = m_generators[index];
    // Minor-station generators linked to it lose the link, not their memory.
    for (int i = 0; i < m_generators.length(); ++i)
        if (m_generators[i]->majorGenerator() == gone) m_generators[i]->setMajorGenerator(nullptr);
    delete gone;
    m_generators.removeAt(index);
}

void TqDbAlignmentLabelSet::removeAll() {
    assertWriteEnabled();
    // Label ids, aliases and switches stay; only the generators go.
    deleteGenerators();
}

void TqDbAlignmentLabelSet::sort() {
    assertWriteEnabled();
    const int n = m_generators.length();
    // An exchange sort into ascending type order, with j running over the whole list each time.
    // Types 3, 1, 2 stay as they are for i = 0, become 1, 3, 2 for i = 1 and 1, 2, 3 for i = 2.
    // Equal types can change places, but the links to major generators are pointers and survive
    // the moves.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (m_generators[i]->generatorType() < m_generators[j]->generatorType())
                std::swap(m_generators[i], m_generators[j]);
}

void TqDbAlignmentLabelSet::load(const TqDbAlignmentLabelSet& source) {
    assertWriteEnabled();
    // Without this test, loading a set from itself would delete the generators it is about to
    // copy.
    if (this == &source) return;
    source.assertReadEnabled();
    deleteGenerators();
    for (int i = 0; i < source.m_generators.length(); ++i)
        append(new TqRsAlignmentGenerator(*source.m_generators[i]));
    // Generators and aliases are taken over as settings. The label ids and switches of this set
    // stay as they were.
    m_aliasNames = source.m_aliasNames;
    m_aliasProfiles = source.m_aliasProfiles;
}

// ---- Label entities

int TqDbAlignmentLabelSet::labelCount() const {
    assertReadEnabled();
    return m_labels.length();
}

ZcDbObjectId TqDbAlignmentLabelSet::labelAt(int index) const {
    assertReadEnabled();
    // The index is not checked; it has to lie between 0 and labelCount() - 1.
    return m_labels[index];
}

void TqDbAlignmentLabelSet::labelAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // The id is added without looking for a duplicate, so a caller should list a label once.
    m_labels.append(id);
}

void TqDbAlignmentLabelSet::labelRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_labels.length()) m_labels.removeAt(index);
}

void TqDbAlignmentLabelSet::labelRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // Only the entry goes and the entity is left alone. TqDbAlignmentLabel::subErase calls this
    // after its own erase has succeeded.
    m_labels.remove(id);
}

void TqDbAlignmentLabelSet::labelRemoveAll() {
    assertWriteEnabled();
    m_labels.removeAll();
}

ZcDbObjectIdArray TqDbAlignmentLabelSet::getLabelsArray() const {
    assertReadEnabled();
    return m_labels;
}

// ---- Aliases

int TqDbAlignmentLabelSet::aliasIndex(const CString& name) const {
    // Compares whole names, case included, and gives the first match or -1. It makes no access
    // check, as the public alias methods do that before calling.
    for (int i = 0; i < m_aliasNames.length(); ++i)
        if (m_aliasNames[i] == name) return i;
    return -1;
}

int TqDbAlignmentLabelSet::aliasCount() const {
    assertReadEnabled();
    return m_aliasNames.length();
}

CString TqDbAlignmentLabelSet::aliasNameAt(int index) const {
    assertReadEnabled();
    return m_aliasNames[index];
}

bool TqDbAlignmentLabelSet::aliasAppend(const CString& name, const ZcDbObjectId& profile) {
    assertWriteEnabled();
    // Names are never empty and never repeat when added here, which is what makes the lookup by
    // name unambiguous.
    if (name.IsEmpty() || aliasIndex(name) >= 0) return false;
    m_aliasNames.append(name);
    // Names and profiles are two parallel arrays joined by index, so each change in length has to
    // be made to both.
    m_aliasProfiles.append(profile);
    return true;
}

bool TqDbAlignmentLabelSet::aliasSetNameAt(int index, const CString& name) {
    assertWriteEnabled();
    // The search covers all entries, the one at index included, so setting a name to what it
    // already is also gives false.
    if (name.IsEmpty() || aliasIndex(name) >= 0) return false;
    m_aliasNames[index] = name;
    return true;
}

ZcDbObjectId TqDbAlignmentLabelSet::aliasProfileAt(int index) const {
    assertReadEnabled();
    // Tested when read, so a profile that no longer opens as a styled entity gives null although
    // its id is still stored.
    return tqag::styledEntityOrNull(m_aliasProfiles[index]);
}

ZcDbObjectId TqDbAlignmentLabelSet::aliasProfileAt(const CString& name) const {
    assertReadEnabled();
    const int index = aliasIndex(name);
    // An unknown name and a known alias without a usable profile both give a null id; aliasIndex
    // is what tells them apart.
    return index < 0 ? ZcDbObjectId() : aliasProfileAt(index);
}

void TqDbAlignmentLabelSet::aliasSetProfileAt(int index, const ZcDbObjectId& profile) {
    assertWriteEnabled();
    m_aliasProfiles[index] = profile;
}

bool TqDbAlignmentLabelSet::aliasSetProfileAt(const CString& name, const ZcDbObjectId& profile) {
    assertWriteEnabled();
    const int index = aliasIndex(name);
    if (index < 0) return false;
    m_aliasProfiles[index] = profile;
    return true;
}

void TqDbAlignmentLabelSet::aliasRemoveAt(int index) {
    assertWriteEnabled();
    m_aliasNames.removeAt(index);
    m_aliasProfiles.removeAt(index);
}

void TqDbAlignmentLabelSet::aliasRemoveAll() {
    assertWriteEnabled();
    m_aliasNames.removeAll();
    m_aliasProfiles.removeAll();
}

// ---- Switches and old records

int TqDbAlignmentLabelSet::switchAt(int index) const {
    assertReadEnabled();
    // The index is not checked here or in setSwitchAt; it must be from 0 to kSwitchCount - 1.
    return m_switches[index];
}

void TqDbAlignmentLabelSet::setSwitchAt(int index, int value) {
    assertWriteEnabled();
    m_switches[index] = value;
}

int TqDbAlignmentLabelSet::oldLabelCount() const {
    assertReadEnabled();
    return m_oldLabels.length();
}

TqRsAlignmentLabel* TqDbAlignmentLabelSet::oldLabelAt(int index) const {
    assertReadEnabled();
    return m_oldLabels[index];
}

void TqDbAlignmentLabelSet::oldLabelRemoveAll() {
    assertWriteEnabled();
    deleteOldLabels();
}

void TqDbAlignmentLabelSet::oldLabelAppend(TqRsAlignmentLabel* label) {
    assertWriteEnabled();
    // The set takes ownership of the record and frees it later; a null pointer is ignored.
    if (label) adoptOldLabel(label);
}

void TqDbAlignmentLabelSet::oldLabelRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_oldLabels.length()) return;
    delete m_oldLabels[index];
    m_oldLabels.removeAt(index);
}

void TqDbAlignmentLabelSet::adoptOldLabel(TqRsAlignmentLabel* label) {
    // The record learns both its database owner and this set before it joins the list. Reading
    // from a file goes the same way, so both sources give records in the same state.
    label->setOwnerDbObject(ownerDbObject());
    label->setOwnerLabelSet(this);
    m_oldLabels.append(label);
}

// ---- Filing

Zcad::ErrorStatus TqDbAlignmentLabelSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The choice of list decides the version number, and it is written first because the reader
    // has nothing else to tell records from ids.
    const bool withRecords = !m_oldLabels.isEmpty();
    es = filer->writeUInt32(withRecords ? kVersionWithLabelRecords : kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The switches go out without a count, so the reader depends on the array having the same
    // length.
    for (std::int32_t value : m_switches) filer->writeInt32(value);
    filer->writeInt32(m_generators.length());
    for (int i = 0; i < m_generators.length(); ++i)
        if ((es = m_generators[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    if (withRecords) {
        // Each old record files its own fields after the count, just as the generators do.
        filer->writeInt32(m_oldLabels.length());
        for (int i = 0; i < m_oldLabels.length(); ++i)
            if ((es = m_oldLabels[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    } else {
        tqbsWriteIdList(filer, m_labels);
    }
    filer->writeInt32(m_aliasNames.length());
    // Name and profile id alternate, one pair for each alias, and readAliases expects the same
    // order.
    for (int i = 0; i < m_aliasNames.length(); ++i) {
        filer->writeString(m_aliasNames[i].GetString());
        filer->writeSoftPointerId(m_aliasProfiles[i]);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbAlignmentLabelSet::readGenerators(ZcDbDwgFiler* filer) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqag::readCount(filer, count, tqag::kFiledRecordBytes);
    if (es != Zcad::eOk) return es;
    // The old generators are dropped only once the new count has been read, so a failure before
    // this leaves them in place.
    deleteGenerators();
    for (std::int32_t i = 0; i < count; ++i) {
        auto* generator = new TqRsAlignmentGenerator(nullptr);
        if ((es = generator->dwgInFields(filer)) != Zcad::eOk) {
            // The generator is not in the list yet, so nobody else would free it. Those read
            // before it stay in the set.
            delete generator;
            return es;
        }
        // A refused minor-station generator is deleted by append.
        append(generator);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbAlignmentLabelSet::readOldLabels(ZcDbDwgFiler* filer) {
    // Both label lists are emptied before anything is read, since this layout holds records and no
    // ids; a failed count therefore leaves the set without labels.
    m_labels.removeAll();
    deleteOldLabels();
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqag::readCount(filer, count, tqag::kFiledRecordBytes);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        auto* label = new TqRsAlignmentLabel(nullptr);
        if ((es = label->dwgInFields(filer)) != Zcad::eOk) {
            // As in readGenerators, a record that failed to read is still owned here and is freed
            // before leaving.
            delete label;
            return es;
        }
        adoptOldLabel(label);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbAlignmentLabelSet::readAliases(ZcDbDwgFiler* filer) {
    std::int32_t count = 0;
    const Zcad::ErrorStatus es =
        tqag::readCount(filer, count, tqag::kFiledStringBytes + tqag::kFiledIdBytes);
    if (es != Zcad::eOk) return es;
    // Both arrays are emptied together, after the count has succeeded, so that they stay equal in
    // length.
    m_aliasNames.removeAll();
    m_aliasProfiles.removeAll();
    for (std::int32_t i = 0; i < count; ++i) {
        // The pairs are appended directly, without the checks of aliasAppend, so the aliases come
        // back just as they were filed.
        m_aliasNames.append(tqag::readText(filer));
        ZcDbSoftPointerId id;
        filer->readSoftPointerId(&id);
        m_aliasProfiles.append(id);
    }
    return filer->filerStatus();
}

// The layout grows with the version. 1 holds generators and old records; 2 puts the switches in
// front and the aliases at the end; 3 replaces the records with a list of label ids. The steps
// have to run in this order, as each starts where the one before it stopped reading.
Zcad::ErrorStatus TqDbAlignmentLabelSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabelSet::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 carries nothing beyond the base data, so the set's own lists are left as they are.
    if (version == 0) return filer->filerStatus();
    // Version 1 has no switches, so they keep the values they had before the read.
    if (version >= 2)
        for (std::int32_t& value : m_switches) filer->readInt32(&value);
    if ((es = readGenerators(filer)) != Zcad::eOk) return es;
    if (version == 3) {
        if ((es = tqag::readIdList<ZcDbSoftPointerId>(filer, m_labels)) != Zcad::eOk) return es;
    } else if ((es = readOldLabels(filer)) != Zcad::eOk) {
        return es;
    }
    if (version >= 2 && (es = readAliases(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

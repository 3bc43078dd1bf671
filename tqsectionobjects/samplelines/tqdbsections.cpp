/*
 * Keeps an alignment's sample lines, sample groups and cross-section sources as three lists of
 * object ids, and opens the children when a question needs their names, numbers or views. Plain
 * lists come back as copies, so sorting for display leaves the filed order alone; sortLines is the
 * method that reorders the line list itself. Each change to m_lines must also be told to
 * m_lineStations, which holds the stations that ordering relies on. Erasure and project state
 * travel from the container down to sources, lines and groups, with the matching reactor switch
 * off for each kind. Filing writes and reads the alignment, the lists and the group counter in one
 * fixed order.
 */
#include "tqsectionobjects/tqdbsections.h"

#include <string>
#include <utility>
#include <vector>

#include "../internal/tqsclinestations.h"
#include "../internal/tqscfiling.h"
#include "../internal/tqscnames.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsopenlink.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqstgeometry.h"
#include "tqutilities/tqutsymboltables.h"
#include "wincore/collationkey.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/rx/zrxabort.h"

TQBS_DEFINE_RX_CLASS(TqDbSections, L"TqDbStyleEntity", 3071, L"TQDBSECTIONS",
                     {TqSc::kStylesModuleWord, L"Группа линий сечения", TqSc::kFillerTabs})

namespace {

constexpr const wchar_t* kSectionsSource = L"tqdbsections";
// These numbers are fixed text for the abort message, not taken from the real position of the
// call, so editing this file does not change them. With 139 the message begins "!tqdbsections@139:
// " and ends with the status text.
constexpr int kSectionsAlignmentLine = 139;
constexpr int kSectionsGroupLine = 326;

void sectionsFatal(int line, Zcad::ErrorStatus es) {
    zcrx_abort(L"!%s@%d: %s", kSectionsSource, line, zcadErrorStatusText(es));
}

// The style-entity name of the object; false when it does not open.
bool sectionsReadName(const ZcDbObjectId& id, CString& name) {
    // The pointer object closes the entity when it leaves scope, so the name is copied out to the
    // caller's string before that.
    ZcDbObjectPointer<TqDbStyleEntity> entity(id, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) return false;
    name = entity->name();
    return true;
}

// A name's sort key: the exchange compares each entry many times, the
// collation runs once per entry.
bool sectionsReadCollationKey(const ZcDbObjectId& id, std::string& key) {
    CString name;
    if (!sectionsReadName(id, name)) return false;
    key = wc::collationKey(name.GetString(), true);
    return true;
}

// A group's: whether it is the group of all lines (by the exact name), and
// its name's sort key.
struct SectionsGroupKey {
    // Stays false when the name cannot be read, because the key is filled in only after a
    // successful read.
    bool allLines = false;
    std::string collation;
};

bool sectionsReadGroupKey(const ZcDbObjectId& id, SectionsGroupKey& key) {
    CString name;
    if (!sectionsReadName(id, name)) return false;
    // An exact, case-sensitive comparison, unlike sectionsSameName: a group whose name differs
    // from the constant only in letter case sorts among the ordinary groups.
    key.allLines = name == TqSc::kAllLinesGroupName;
    key.collation = wc::collationKey(name.GetString(), true);
    return true;
}

// The equality used for lines and groups. Sources are compared by locale collation in sourceAtName
// instead, so the two tests need not agree on every pair of names.
bool sectionsSameName(const CString& a, const CString& b) {
    return isStringEqual(a, b, 1) != 0;
}

// Opens each child for write, erased ones included, as a style entity, and
// hands it to `use`; children that do not open are passed over.
template <class Use>
void sectionsForEachChild(const ZcDbObjectIdArray& ids, Use&& use) {
    // `ids` may be the container's own list, passed by reference. `use` must not take entries out
    // of it, or the entry that slides into the freed place would be skipped.
    for (int i = 0; i < ids.length(); ++i) {
        TqDbStyleEntity* child = nullptr;
        // Erased children have to open here because the same walk also serves unerasing, when the
        // children are still marked erased.
        if (zcdbOpenObject(child, ids[i], ZcDb::kForWrite, true) != Zcad::eOk || !child) continue;
        use(*child);
        child->close();
    }
}

}  // namespace

// The station holder is made once and lives as long as the container, so the methods use it
// without a null test. The grow length makes each list extend its storage eight entries at a time.
TqDbSections::TqDbSections() : m_lineStations(std::make_unique<tqsc::LineStations>()) {
    m_lines.setGrowLength(8);
    m_groups.setGrowLength(8);
    m_sources.setGrowLength(8);
}

// Defined here and not in the header, where tqsc::LineStations is only declared: unique_ptr needs
// the complete type to delete it.
TqDbSections::~TqDbSections() = default;

ZcDbObjectId TqDbSections::alignmentId() const {
    assertReadEnabled();
    return m_alignmentId;
}

// Stores the id without opening the alignment. subErase compares the erasing parent with this id,
// so the children follow an erase only while it names the right alignment.
void TqDbSections::setAlignmentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentId = id;
}

TqDbAlignment* TqDbSections::alignment(ZcDb::OpenMode mode) const {
    assertReadEnabled();
    return tqbsOpenLink<TqDbAlignment>(m_alignmentId, mode, [](Zcad::ErrorStatus es) {
        sectionsFatal(kSectionsAlignmentLine, es);
    });
}

// ---- Sample lines.

int TqDbSections::lineCount() const {
    assertReadEnabled();
    return m_lines.length();
}

ZcDbObjectId TqDbSections::lineAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_lines.length() ? m_lines[index] : ZcDbObjectId::kNull;
}

// A repeated id is listed twice, unlike in groupAppend and sourceAppend; callers that may repeat
// themselves can ask lineIsListed first. The station holder is told after the append so that it
// stays in step with the list.
bool TqDbSections::lineAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_lines.append(id);
    m_lineStations->appended(id);
    return true;
}

void TqDbSections::lineRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // The holder hears of a removal only when the id really was in the list.
    if (m_lines.remove(id)) m_lineStations->removed(id);
}

// Setting the physical length to zero gives the storage back as well, and the held stations go
// with the lines they belonged to.
void TqDbSections::lineRemoveAll() {
    assertWriteEnabled();
    m_lines.setLogicalLength(0);
    m_lines.setPhysicalLength(0);
    m_lineStations->forget();
}

// Pass the id of the line being renamed as `exceptId`, so that its own present name does not count
// as taken.
bool TqDbSections::lineIsNameExist(const CString& name, const ZcDbObjectId& exceptId) const {
    assertReadEnabled();
    for (int i = 0; i < m_lines.length(); ++i) {
        if (m_lines[i] == exceptId) continue;
        CString other;
        if (sectionsReadName(m_lines[i], other) && sectionsSameName(other, name)) return true;
    }
    return false;
}

// Each candidate name tested costs a pass over the list that may open every line.
CString TqDbSections::lineNextName(const CString& name, const ZcDbObjectId& exceptId) const {
    return tqsc::uniqueName(name, [&](const CString& c) { return lineIsNameExist(c, exceptId); });
}

// Read access to the container is enough, since the write access is taken on each line.
void TqDbSections::updateAllLines() {
    assertReadEnabled();
    for (int i = 0; i < m_lines.length(); ++i) {
        ZcDbObjectPointer<ZcDbEntity> line(m_lines[i], ZcDb::kForWrite);
        if (line.openStatus() == Zcad::eOk) line->recordGraphicsModified(true);
    }
}

ZcDbObjectId TqDbSections::lineAtNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_lines.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleLine> line(m_lines[i], ZcDb::kForRead);
        if (line.openStatus() == Zcad::eOk && line->sampleLineNumber() == number) return m_lines[i];
    }
    return ZcDbObjectId::kNull;
}

void TqDbSections::lineGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const {
    assertReadEnabled();
    ids = m_lines;
    // The order sortLines keeps, equal stations as they stand: a list in
    // that order is left as it is.
    if (!sorted || linesInOrder()) return;
    // Sorts the caller's copy; m_lines keeps its order. Stations come through lineStation, so a
    // line whose station is already held need not be opened.
    tqsc::sortByNumber(
        ids, [this](const ZcDbObjectId& id, double& station) { return lineStation(id, station); });
}

// Appends to the arrays without emptying them. A line that does not open is left out of all of
// them, so entries added by one call match by position: of lines A, B and C with B failing, two
// names, two ids and two stations are added.
void TqDbSections::lineGetDataArray(ZcArray<CString>& names, bool sorted, ZcDbObjectIdArray* ids,
                                    ZcArray<double>* stations) const {
    ZcDbObjectIdArray list;
    lineGetObjectIdArray(list, sorted);
    for (int i = 0; i < list.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleLine> line(list[i], ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        names.append(line->name());
        if (ids) ids->append(list[i]);
        if (stations) stations->append(line->station());
    }
}

void TqDbSections::sortLines(const TqDbSampleLine* line) {
    assertWriteEnabled();
    m_lineStations->sort(m_lines, line);
}

// Const although the call may read a station into the holder, because constness does not reach
// through the unique_ptr. Looking up a station therefore needs no write access to the container.
bool TqDbSections::lineStation(const ZcDbObjectId& id, double& station) const {
    assertReadEnabled();
    return m_lineStations->station(m_lines, id, station);
}

bool TqDbSections::linesInOrder() const {
    assertReadEnabled();
    return m_lineStations->inOrder();
}

bool TqDbSections::lineIsListed(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return m_lineStations->listed(m_lines, id);
}

// ---- Sample groups.

int TqDbSections::groupCount() const {
    assertReadEnabled();
    return m_groups.length();
}

ZcDbObjectId TqDbSections::groupAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_groups.length() ? m_groups[index] : ZcDbObjectId::kNull;
}

bool TqDbSections::groupIsNameExist(const CString& name) const {
    assertReadEnabled();
    // A group of another class has no name to take; after a fault the
    // question has no answer: no group is said to have the name.
    bool faulted = false;
    // The code goes on if the abort call returns, so the flag records the failure for the loop.
    const auto fault = [&faulted](Zcad::ErrorStatus es) {
        sectionsFatal(kSectionsGroupLine, es);
        faulted = true;
    };
    for (int i = 0; i < m_groups.length(); ++i) {
        TqDbStyleEntity* group = tqbsOpenLink<TqDbStyleEntity>(m_groups[i], ZcDb::kForRead, fault);
        // Tested before the null check, since a null pointer alone does not tell a failed open,
        // which ends the search, from an object of another class, which is passed over.
        if (faulted) return false;
        if (!group) continue;
        // The answer is kept in a variable so that the group is closed on both outcomes before the
        // loop returns or goes on.
        const bool same = sectionsSameName(group->name(), name);
        group->close();
        if (same) return true;
    }
    return false;
}

CString TqDbSections::groupNextName(const CString& name) const {
    return tqsc::uniqueName(name, [&](const CString& c) { return groupIsNameExist(c); });
}

bool TqDbSections::groupAppend(const ZcDbObjectId& id, bool moveCounter) {
    assertWriteEnabled();
    // The counter moves even when the id turns out to be listed already. With the counter at 4 and
    // a listed id, the call leaves the list alone, sets the counter to 5 and returns false.
    if (moveCounter) ++m_groupCounter;
    if (m_groups.contains(id)) return false;
    m_groups.append(id);
    return true;
}

void TqDbSections::groupRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_groups.remove(id);
}

// The groups are opened for write because updateGroup may change their lines. `this` is handed
// over so that the group works with the container already open here.
void TqDbSections::updateAllGroups(TqDbAlignment* alignment) {
    for (int i = 0; i < m_groups.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleGroup> group(m_groups[i], ZcDb::kForWrite);
        if (group.openStatus() == Zcad::eOk) group->updateGroup(this, alignment, true);
    }
}

// Touches the groups' own lists only; the line stays in m_lines until lineRemove is called.
void TqDbSections::groupRemoveSampleLine(const ZcDbObjectId& lineId) {
    for (int i = 0; i < m_groups.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleGroup> group(m_groups[i], ZcDb::kForWrite);
        if (group.openStatus() == Zcad::eOk) group->lineRemove(lineId);
    }
}

void TqDbSections::groupRemoveAll() {
    assertWriteEnabled();
    m_groups.setLogicalLength(0);
    m_groups.setPhysicalLength(0);
}

// Reading the number does not use it up. It advances through moveGroupNextCounter or through
// groupAppend with `moveCounter` set.
int TqDbSections::groupNextCounter() const {
    assertReadEnabled();
    return m_groupCounter;
}

void TqDbSections::moveGroupNextCounter() {
    assertWriteEnabled();
    ++m_groupCounter;
}

void TqDbSections::groupGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const {
    assertReadEnabled();
    ids = m_groups;
    if (!sorted) return;
    // The comparison answers whether the held entry must give way to the other one. Names are
    // compared through keys made once per group, with no object opened during the comparisons.
    tqsc::exchangeSort<SectionsGroupKey>(
        ids, sectionsReadGroupKey,
        [](const SectionsGroupKey& held, const SectionsGroupKey& other) {
            // The group of all lines goes first, the others by name.
            if (other.allLines) return true;
            // Without this test the group of all lines, once in front, could be displaced by a
            // group whose name collates earlier.
            if (held.allLines) return false;
            return held.collation > other.collation;
        },
        tqsc::noneMoved,
        [](const SectionsGroupKey& key) {
            // A short number for the key that must never contradict the comparison above. Zero is
            // kept for the group of all lines and the others start at 1; halving first leaves room
            // for the added one. Heads 10 and 11 both become 6 and 12 becomes 7, so order is kept
            // but equal numbers do not mean equal names.
            return key.allLines ? 0 : 1 + (tqsc::keyHead(key.collation) >> 1);
        });
}

void TqDbSections::groupGetDataArray(ZcArray<CString>& names, bool sorted,
                                     ZcDbObjectIdArray* ids) const {
    ZcDbObjectIdArray list;
    groupGetObjectIdArray(list, sorted);
    for (int i = 0; i < list.length(); ++i) {
        CString name;
        // A group whose name cannot be read is left out of both arrays, which keeps names and ids
        // matched by position.
        if (!sectionsReadName(list[i], name)) continue;
        names.append(name);
        if (ids) ids->append(list[i]);
    }
}

// ---- Cross-section sources.

int TqDbSections::sourceCount() const {
    assertReadEnabled();
    return m_sources.length();
}

ZcDbObjectId TqDbSections::sourceAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_sources.length() ? m_sources[index] : ZcDbObjectId::kNull;
}

TqDbStyleEntity* TqDbSections::source(int index, ZcDb::OpenMode mode) const {
    const ZcDbObjectId id = sourceAt(index);
    TqDbStyleEntity* opened = nullptr;
    // An index outside the list arrives here as a null id from sourceAt, so one test covers both
    // cases.
    if (id.isNull() || zcdbOpenObject(opened, id, mode) != Zcad::eOk) return nullptr;
    return opened;
}

TqDbStyleEntity* TqDbSections::source(const CString& name, ZcDb::OpenMode mode) const {
    const ZcDbObjectId id = sourceAtName(name);
    TqDbStyleEntity* opened = nullptr;
    if (id.isNull() || zcdbOpenObject(opened, id, mode) != Zcad::eOk) return nullptr;
    return opened;
}

// The lookup by name, the test for a taken name and the search for a free one all rest on this
// method, so they share one notion of equal names.
ZcDbObjectId TqDbSections::sourceAtName(const CString& name) const {
    assertReadEnabled();
    for (int i = 0; i < m_sources.length(); ++i) {
        CString other;
        if (sectionsReadName(m_sources[i], other) && other.CollateNoCase(name) == 0)
            return m_sources[i];
    }
    return ZcDbObjectId::kNull;
}

bool TqDbSections::sourceIsNameExist(const CString& name) const {
    return !sourceAtName(name).isNull();
}

CString TqDbSections::sourceNextName(const CString& name) const {
    return tqsc::uniqueName(name, [&](const CString& c) { return sourceIsNameExist(c); });
}

bool TqDbSections::sourceAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (!m_sources.contains(id)) m_sources.append(id);
    return true;
}

void TqDbSections::sourceRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_sources.length()) m_sources.removeAt(index);
}

void TqDbSections::sourceRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sources.remove(id);
}

void TqDbSections::sourceRemoveAll() {
    assertWriteEnabled();
    // Only the logical length changes, so the storage stays for the next sources, unlike in
    // lineRemoveAll and groupRemoveAll.
    m_sources.setLogicalLength(0);
}

void TqDbSections::sourceGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const {
    assertReadEnabled();
    ids = m_sources;
    if (!sorted) return;
    // Ordinary string comparison of the collation keys gives the locale's order. Only a strictly
    // greater held key gives way.
    tqsc::exchangeSort<std::string>(
        ids, sectionsReadCollationKey,
        [](const std::string& held, const std::string& other) { return held > other; },
        tqsc::noneMoved, tqsc::keyHead);
}

ZcDbObjectId TqDbSections::sourceAtNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_sources.length(); ++i) {
        ZcDbObjectPointer<TqDbCrossSectionSource> source(m_sources[i], ZcDb::kForRead);
        if (source.openStatus() == Zcad::eOk && source->sourceNumber() == number)
            return m_sources[i];
    }
    return ZcDbObjectId::kNull;
}

void TqDbSections::sourceGetDataArray(ZcArray<CString>& names, ZcArray<int>& types, bool sorted,
                                      ZcDbObjectIdArray* ids) const {
    assertReadEnabled();
    // The arrays may already hold entries from the caller. Their lengths are noted so that the
    // sort below moves only what this call adds: with two names present beforehand, keys[0]
    // belongs to names[2].
    const int firstName = names.length();
    const int firstType = types.length();
    const int firstId = ids ? ids->length() : 0;
    std::vector<std::string> keys;
    for (int i = 0; i < m_sources.length(); ++i) {
        ZcDbObjectPointer<TqDbCrossSectionSource> source(m_sources[i], ZcDb::kForRead);
        if (source.openStatus() != Zcad::eOk) continue;
        names.append(source->name());
        types.append(static_cast<int>(source->sourceType()));
        if (ids) ids->append(m_sources[i]);
        // One key is added for each source that opened, so the number of keys equals the number of
        // entries appended to each array.
        keys.push_back(wc::collationKey(source->name().GetString(), true));
    }
    if (!sorted) return;
    // The exchange sort of the names, the types and ids moving with them.
    const int count = static_cast<int>(keys.size());
    // After each outer pass the smallest remaining key stands at i. The signed count matters for
    // an empty list: count - 1 is then -1 and the loop does not run, where an unsigned size would
    // wrap.
    for (int i = 0; i < count - 1; ++i)
        for (int j = i + 1; j < count; ++j) {
            // Equal keys are not exchanged with each other, yet they can still change order
            // through a third: B1, B2, A becomes A, B2, B1 when B1 changes places with A.
            if (!(keys[i] > keys[j])) continue;
            std::swap(keys[i], keys[j]);
            std::swap(names[firstName + i], names[firstName + j]);
            std::swap(types[firstType + i], types[firstType + j]);
            if (ids) std::swap((*ids)[firstId + i], (*ids)[firstId + j]);
        }
}

// ---- Section views.

void TqDbSections::singleViewGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const {
    assertReadEnabled();
    // Unlike the methods that append names, this one starts from an empty list, so what the caller
    // had in `ids` is lost.
    ids.setLogicalLength(0);
    for (int i = 0; i < m_lines.length(); ++i) {
        ZcDbObjectPointer<TqDbSampleLine> line(m_lines[i], ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) continue;
        for (int k = 0; k < line->viewCount(); ++k) {
            const ZcDbObjectId viewId = line->viewAt(k);
            if (viewId.isNull()) continue;
            ZcDbObjectPointer<TqDbSectionView> view(viewId, ZcDb::kForRead);
            if (view.openStatus() == Zcad::eOk && view->sectionViewGroupId().isNull())
                ids.append(viewId);
        }
    }
    if (!sorted) return;
    // By now the lines and views opened above are closed again; the key reader opens each view
    // once more to read its name.
    tqsc::exchangeSort<std::string>(
        ids, sectionsReadCollationKey,
        [](const std::string& held, const std::string& other) { return held > other; },
        tqsc::noneMoved, tqsc::keyHead);
}

// ---- Children, locks and erasure.

bool TqDbSections::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    assertReadEnabled();
    switch (kind) {
        case TqSc::kChildSampleLines:
            ids = m_lines;
            break;
        case TqSc::kChildSampleGroups:
            ids = m_groups;
            break;
        case TqSc::kChildSources:
            ids = m_sources;
            break;
        default:
            ids.setLogicalLength(0);
            break;
    }
    return !ids.isEmpty();
}

bool TqDbSections::isChildObjectsOnLockedLayer() const {
    assertReadEnabled();
    for (int i = 0; i < m_lines.length(); ++i) {
        // The line's own layer is asked by id first, which settles the question without opening
        // the line here.
        if (tqdbIsEntityLayerLocked(m_lines[i])) return true;
        // Erased lines are opened too, since an unerase has to ask about the locks while the lines
        // are still erased. A line that does not open does not count as locked.
        ZcDbObjectPointer<TqDbStyleEntity> line(m_lines[i], ZcDb::kForRead, true);
        if (line.openStatus() == Zcad::eOk && line->isChildObjectsOnLockedLayer()) return true;
    }
    return false;
}

void TqDbSections::setErasedFromProject(bool erased, bool children) {
    // The base is told not to go on to children, because the lists are walked here with the
    // switches off.
    TqDbStyleEntity::setErasedFromProject(erased, false);
    if (!children) return;
    {
        // The inner blocks end each switch-off with its own kind, so the source switch is no
        // longer held off while the lines are handled.
        TqScSwitchOff off(TqSc::kSwitchSource);
        // Sources get false and so change only themselves, while lines and groups pass the request
        // on to their own children.
        sectionsForEachChild(m_sources,
                             [&](TqDbStyleEntity& c) { c.setErasedFromProject(erased, false); });
    }
    {
        TqScSwitchOff off(TqSc::kSwitchLine);
        sectionsForEachChild(m_lines,
                             [&](TqDbStyleEntity& c) { c.setErasedFromProject(erased, children); });
    }
    TqScSwitchOff off(TqSc::kSwitchGroup);
    sectionsForEachChild(m_groups,
                         [&](TqDbStyleEntity& c) { c.setErasedFromProject(erased, children); });
}

Zcad::ErrorStatus TqDbSections::subErase(bool erasing) {
    // During undo neither the base's erase nor the walk over the children runs from here.
    if (isUndoing()) return Zcad::eOk;
    // Erased on its own, the container leaves its children where they are.
    if (!isParentForErase() || idParenForErase() != m_alignmentId) return Zcad::eOk;
    // The locks first: the base's erase drops the style references, which a
    // refused erase must keep.
    if (isChildObjectsOnLockedLayer()) return Zcad::eOnLockedLayer;
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // The container goes down to read access while the children are erased, so that code run by
    // their erase can open it for reading. It must follow the base's erase, which needs write
    // access.
    downgradeOpen();
    auto eraseAll = [&](const ZcDbObjectIdArray& ids, TqSc::ReactorSwitch which) {
        TqScSwitchOff off(which);
        sectionsForEachChild(ids, [&](TqDbStyleEntity& child) {
            // Marks the child's erase as coming from the container, the same kind of mark this
            // method looks for from the alignment. It is taken back right after the erase, so that
            // a later erase of the child alone is not mistaken for one from above.
            child.setParentForErase(this);
            child.erase(erasing);
            child.resetParentForErase();
        });
    };
    eraseAll(m_sources, TqSc::kSwitchSource);
    eraseAll(m_lines, TqSc::kSwitchLine);
    eraseAll(m_groups, TqSc::kSwitchGroup);
    // Restores the write access the caller of the erase expects to find.
    upgradeOpen();
    return Zcad::eOk;
}

bool TqDbSections::subWorldDraw(ZcGiWorldDraw*) {
    // True says that drawing is complete, so no separate drawing for each viewport is asked for.
    return true;
}

void TqDbSections::subList() const {
    TqDbStyleEntity::subList();
}

// ---- Filing.

Zcad::ErrorStatus TqDbSections::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes before the container's own fields, so that a reader can decide whether it
    // knows the layout before reading on. Any change to the order or types below needs the same
    // change in dwgInFields.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeHardPointerId(ZcDbHardPointerId(m_alignmentId));
    tqsc::writeHardIds(filer, m_lines);
    tqsc::writeHardIds(filer, m_groups);
    tqsc::writeHardIds(filer, m_sources);
    filer->writeInt32(m_groupCounter);
    // The single writes are not checked one by one; a failure among them shows in the filer's
    // status here.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSections::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Only the current layout is known; any other keeps what the object has.
    if (version != kCurrentVersionNumber) return filer->filerStatus();
    ZcDbHardPointerId alignment;
    if ((es = filer->readHardPointerId(&alignment)) != Zcad::eOk) return es;
    m_alignmentId = alignment;
    // The held stations describe the old list, so they are dropped before the new one is read.
    // Doing it first keeps them from outliving the old list even if a later read fails.
    m_lineStations->forget();
    if ((es = tqsc::readHardIds(filer, m_lines)) != Zcad::eOk) return es;
    if ((es = tqsc::readHardIds(filer, m_groups)) != Zcad::eOk) return es;
    if ((es = tqsc::readHardIds(filer, m_sources)) != Zcad::eOk) return es;
    // Read into a local first, so a failed read leaves the container's counter as it was.
    std::int32_t counter = 1;
    if ((es = filer->readInt32(&counter)) != Zcad::eOk) return es;
    m_groupCounter = counter;
    return filer->filerStatus();
}

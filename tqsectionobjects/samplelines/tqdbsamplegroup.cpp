/*
 * Keeps a rule-driven list of sample line ids and a list of section view group ids, and rebuilds
 * the first from the container's lines. Setters store only the rule and its range; updateGroup
 * then applies them, so a changed rule shows in the list after the next updateGroup. The container
 * and view groups are linked by id and opened when needed; objects opened as plain pointers are
 * closed by hand, those in ZcDbObjectPointer by scope. Erasing and unerasing pass on to the view
 * groups and keep the container's list in step.
 */
#include "tqsectionobjects/tqdbsamplegroup.h"

#include <algorithm>
#include <string>

#include "../internal/tqscfieldaccessors.h"
#include "../internal/tqscfiling.h"
#include "../internal/tqscnames.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqbase/tqbsopenlink.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewgroup.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstgeometry.h"
#include "tqutilities/tqutsymboltables.h"
#include "wincore/collationkey.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/rx/zrxabort.h"

TQBS_DEFINE_RX_CLASS(TqDbSampleGroup, L"TqDbStyleEntity", 3071, L"TQDBSAMPLEGROUP",
                     {TqSc::kStylesModuleWord, L"Группа линий сечения", TqSc::kFillerTabs})

namespace {

// Source name and numbers that groupFatal puts in its message. They are fixed labels that tell one
// failing call from another, not positions kept in step with the code.
constexpr const wchar_t* kGroupSource = L"tqdbsamplegroup";
constexpr int kGroupSectionsLine = 144;
constexpr int kGroupViewGroupLine = 394;
// The child kinds a group answers.
constexpr int kGroupChildViews = 5;
// Callers of getChildObjects pass these values as plain integers, so changing one changes what a
// caller gets back.
constexpr int kGroupChildViewGroups = 9;

// Ends the program through zcrx_abort, so the callers that pass it as a failure callback have no
// error path of their own. A failed container open reads "!tqdbsamplegroup@144: " followed by the
// status text.
void groupFatal(int line, Zcad::ErrorStatus es) {
    zcrx_abort(L"!%s@%d: %s", kGroupSource, line, zcadErrorStatusText(es));
}

// Sorts sample line ids by station as the container does, equal stations
// in the order they stand.
void groupSortByStation(ZcDbObjectIdArray& ids) {
    // False tells the sort that this id has no station to offer, because the line did not open.
    // The pointer closes the line when the lambda returns, so one line at a time is open.
    auto read = [](const ZcDbObjectId& id, double& station) {
        ZcDbObjectPointer<TqDbSampleLine> line(id, ZcDb::kForRead);
        if (line.openStatus() != Zcad::eOk) return false;
        station = line->station();
        return true;
    };
    tqsc::sortByNumber(ids, read);
}

}  // namespace

TqDbSampleGroup::TqDbSampleGroup() = default;

// Copies the ids, not the objects behind them: the copy names the same container, lines and view
// groups as the original. It is not entered in the container's list here; updateReferences does
// that.
TqDbSampleGroup::TqDbSampleGroup(const TqDbSampleGroup& other) : TqDbStyleEntity(other) {
    m_sectionsId = other.m_sectionsId;
    m_type = other.m_type;
    m_useRange = other.m_useRange;
    m_startStation = other.m_startStation;
    m_endStation = other.m_endStation;
    m_lines = other.m_lines;
    m_viewGroups = other.m_viewGroups;
}

TqDbSampleGroup& TqDbSampleGroup::operator=(const TqDbSampleGroup& other) {
    if (this == &other) return *this;
    // Asserted before the first member changes, so that undo records the state before the
    // assignment.
    assertWriteEnabled();
    TqDbStyleEntity::operator=(other);
    m_sectionsId = other.m_sectionsId;
    m_type = other.m_type;
    m_useRange = other.m_useRange;
    m_startStation = other.m_startStation;
    m_endStation = other.m_endStation;
    m_lines = other.m_lines;
    m_viewGroups = other.m_viewGroups;
    return *this;
}

TqDbSampleGroup::~TqDbSampleGroup() = default;

ZcRxObject* TqDbSampleGroup::clone() const {
    assertReadEnabled();
    return new TqDbSampleGroup(*this);
}

// ---- The container

TQSC_FIELD_ACCESSORS(TqDbSampleGroup, ZcDbObjectId, const ZcDbObjectId&, sectionsId, setSectionsId,
                     m_sectionsId)

TqDbSections* TqDbSampleGroup::sections(ZcDb::OpenMode mode) const {
    // Opened as a plain pointer: the caller closes it, as updateReferences and updateGroup do.
    return tqbsOpenLink<TqDbSections>(
        sectionsId(), mode, [](Zcad::ErrorStatus es) { groupFatal(kGroupSectionsLine, es); });
}

// A caller that already holds the container open passes it in, which spares a second open for
// write. Only a container opened here is closed here. The answer is true even when there is no
// container to enter the group in.
bool TqDbSampleGroup::updateReferences(bool moveCounter, TqDbSections* given) {
    TqDbSections* container = given ? given : sections(ZcDb::kForWrite);
    if (!container) return true;
    container->groupAppend(objectId(), moveCounter);
    if (!given) container->close();
    return true;
}

// ---- Rule and range

TqSc::SampleGroupType TqDbSampleGroup::type() const {
    assertReadEnabled();
    return static_cast<TqSc::SampleGroupType>(m_type);
}

// The flag follows the type: all lines and station range set it, chosen lines clear it. The member
// list is not touched until updateGroup runs.
void TqDbSampleGroup::setType(TqSc::SampleGroupType type) {
    assertWriteEnabled();
    m_type = type;
    m_useRange = type != TqSc::kGroupChosenLines;
}

bool TqDbSampleGroup::useRange() const {
    assertReadEnabled();
    return m_useRange;
}

// Not a plain inverse of setType: after setType(kGroupAllLines) the flag is already true, yet
// setUseRange(true) turns the type into kGroupStationRange. False makes it kGroupChosenLines.
void TqDbSampleGroup::setUseRange(bool use) {
    assertWriteEnabled();
    m_useRange = use;
    m_type = use ? TqSc::kGroupStationRange : TqSc::kGroupChosenLines;
}

// The two stations steer the choice of lines only under kGroupStationRange. Under the other two
// rules updateGroup overwrites them, with the plan's ends or with the stations of the first and
// last line.
TQSC_FIELD_ACCESSORS(TqDbSampleGroup, double, double, startStation, setStartStation, m_startStation)
TQSC_FIELD_ACCESSORS(TqDbSampleGroup, double, double, endStation, setEndStation, m_endStation)

// ---- Lines

int TqDbSampleGroup::lineCount() const {
    assertReadEnabled();
    return m_lines.length();
}

// The index must lie within 0 and lineCount() - 1; it is not checked here.
ZcDbObjectId TqDbSampleGroup::lineAt(int index) const {
    assertReadEnabled();
    return m_lines[index];
}

bool TqDbSampleGroup::lineIsExist(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return m_lines.contains(id);
}

bool TqDbSampleGroup::lineAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // A linear search keeps the id from being entered twice, so lineRemove, which drops one
    // occurrence, is enough to take the line out.
    if (m_lines.contains(id)) return false;
    m_lines.append(id);
    return true;
}

void TqDbSampleGroup::lineRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_lines.remove(id);
}

void TqDbSampleGroup::lineRemoveAll() {
    assertWriteEnabled();
    // Gives the buffer back as well as emptying the list, unlike viewGroupRemoveAll, which keeps
    // its room for the next entries.
    m_lines.setLogicalLength(0);
    m_lines.setPhysicalLength(0);
}

bool TqDbSampleGroup::lineIsNameExist(const CString& name) const {
    assertReadEnabled();
    for (int i = 0; i < m_lines.length(); ++i) {
        // A line that does not open is passed over, so its name counts as free.
        ZcDbObjectPointer<TqDbSampleLine> line(m_lines[i], ZcDb::kForRead);
        if (line.openStatus() == Zcad::eOk && isStringEqual(line->name(), name, 1) != 0)
            return true;
    }
    return false;
}

CString TqDbSampleGroup::lineNextName(const CString& name) const {
    // uniqueName tries its candidates against the group's own lines through the callback; each try
    // may open every line of the group.
    return tqsc::uniqueName(name, [&](const CString& c) { return lineIsNameExist(c); });
}

void TqDbSampleGroup::updateAllLine() {
    assertReadEnabled();
    for (int i = 0; i < m_lines.length(); ++i) {
        // Open for write because marking the graphics as modified changes the line's state. A line
        // that cannot be opened so, for instance because it is open elsewhere, is left as it is.
        ZcDbObjectPointer<TqDbSampleLine> line(m_lines[i], ZcDb::kForWrite);
        if (line.openStatus() == Zcad::eOk) line->recordGraphicsModified(true);
    }
}

void TqDbSampleGroup::lineGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const {
    assertReadEnabled();
    // The sort works on the caller's copy, so the group's own order stays. sortLines is the one
    // that reorders the member itself.
    ids = m_lines;
    if (sorted) groupSortByStation(ids);
}

void TqDbSampleGroup::sortLines() {
    assertWriteEnabled();
    groupSortByStation(m_lines);
}

// ---- View groups

int TqDbSampleGroup::viewGroupCount() const {
    assertReadEnabled();
    return m_viewGroups.length();
}

// As with lineAt, the index must be in range. viewGroup() is the form that accepts any index.
ZcDbObjectId TqDbSampleGroup::viewGroupAt(int index) const {
    assertReadEnabled();
    return m_viewGroups[index];
}

bool TqDbSampleGroup::viewGroupContains(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return m_viewGroups.contains(id);
}

TqDbSectionViewGroup* TqDbSampleGroup::viewGroup(int index, ZcDb::OpenMode mode) const {
    // An index outside the list becomes the null id, so the array is never read out of bounds.
    const ZcDbObjectId id =
        index >= 0 && index < viewGroupCount() ? m_viewGroups[index] : ZcDbObjectId::kNull;
    return tqbsOpenLink<TqDbSectionViewGroup>(
        id, mode, [](Zcad::ErrorStatus es) { groupFatal(kGroupViewGroupLine, es); });
}

// Answers the first group in list order whose name matches. The result of the comparison is kept
// in a local so that the group can be closed before the function returns.
ZcDbObjectId TqDbSampleGroup::viewGroupAtName(const CString& name) const {
    for (int i = 0; i < viewGroupCount(); ++i) {
        TqDbSectionViewGroup* group = viewGroup(i, ZcDb::kForRead);
        if (!group) continue;
        const bool same = isStringEqual(group->name(), name, 1) != 0;
        group->close();
        if (same) return m_viewGroups[i];
    }
    return ZcDbObjectId::kNull;
}

bool TqDbSampleGroup::viewGroupIsNameExist(const CString& name) const {
    // The null id is viewGroupAtName's answer for not found, so it serves as the test.
    return !viewGroupAtName(name).isNull();
}

CString TqDbSampleGroup::viewGroupNextName(const CString& name) const {
    return tqsc::uniqueName(name, [&](const CString& c) { return viewGroupIsNameExist(c); });
}

// Does not look for the id first, so it always answers true; a caller that wants single entries
// asks viewGroupContains before.
bool TqDbSampleGroup::viewGroupAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_viewGroups.append(id);
    return true;
}

void TqDbSampleGroup::viewGroupRemoveAt(int index) {
    assertWriteEnabled();
    // An index outside the list is ignored without a word to the caller.
    if (index >= 0 && index < m_viewGroups.length()) m_viewGroups.removeAt(index);
}

void TqDbSampleGroup::viewGroupRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_viewGroups.remove(id);
}

void TqDbSampleGroup::viewGroupRemoveAll() {
    assertWriteEnabled();
    m_viewGroups.setLogicalLength(0);
}

void TqDbSampleGroup::viewGroupGetObjectIdArray(ZcDbObjectIdArray& ids, bool sorted) const {
    assertReadEnabled();
    ids = m_viewGroups;
    if (!sorted) return;
    // The key is a collation key of the name, so comparing two keys as plain strings gives the
    // order of the names. A group that does not open offers no key.
    auto read = [](const ZcDbObjectId& id, std::string& key) {
        ZcDbObjectPointer<TqDbSectionViewGroup> group(id, ZcDb::kForRead);
        if (group.openStatus() != Zcad::eOk) return false;
        key = wc::collationKey(group->name().GetString(), true);
        return true;
    };
    // The comparison asks whether the key in hand is greater than the other, which puts the names
    // in ascending order. Only the caller's array is reordered.
    tqsc::exchangeSort<std::string>(
        ids, read,
        [](const std::string& inHand, const std::string& other) { return inHand > other; },
        tqsc::noneMoved, tqsc::keyHead);
}

// ---- Membership

bool TqDbSampleGroup::updateGroup(TqDbSections* given, TqDbAlignment* alignment,
                                  bool withViewGroups) {
    // Runs in a fixed order: container, plan range, lines by the rule, then the views. The failing
    // returns all come before the switch, so a false answer leaves lines and range as they were.
    assertWriteEnabled();
    TqDbSections* container = given ? given : sections(ZcDb::kForRead);
    if (!container) return false;
    // The stations come from the container, which holds them: a group
    // follows every change of a line, and opening each line for its station
    // made every change cost as much as the lines.
    struct Closing {
        TqDbSections* container;
        ~Closing() {
            if (container) container->close();
        }
    } closing{given ? nullptr : container};
    const int count = container->lineCount();
    const bool inOrder = container->linesInOrder();
    // False when the container has no station for the id; the range rule then leaves the line out.
    auto station = [container](const ZcDbObjectId& id, double& d) {
        return container->lineStation(id, d);
    };
    TqDbAlignment* axis = alignment ? alignment : container->alignment(ZcDb::kForRead);
    if (!axis) return false;
    const double planStart = axis->plan().startStation();
    const double planEnd = axis->plan().endStation();
    // Closed only when it was opened here; an alignment passed in stays open for its caller. The
    // plan's ends were copied above, so the axis is not needed any more.
    if (axis != alignment) axis->close();

    switch (m_type) {
        // The range becomes that of the whole plan, whatever was set before. As an example of the
        // growth, a list with room for 10 facing 11 lines gets room for 20, and the next nine
        // additions need no new buffer.
        case TqSc::kGroupAllLines:
            // Room ahead, so that a list one line longer is copied, not
            // allocated anew as well.
            if (m_lines.physicalLength() < count)
                m_lines.setPhysicalLength(std::max(count, 2 * m_lines.physicalLength()));
            container->lineGetObjectIdArray(m_lines, false);
            m_startStation = planStart;
            m_endStation = planEnd;
            // A list in the container's order is sorted already.
            if (!inOrder) tqsc::sortByNumber(m_lines, station);
            break;
        // Both ends belong to the range, within the tolerance. With 100 to 200, lines at 100, 150
        // and 200 are taken and one at 99.5 is not. With the ends swapped, 200 to 100, the last
        // test never holds and only lines at the ends themselves are taken. The range is left as
        // set.
        case TqSc::kGroupStationRange:
            m_lines.setLogicalLength(0);
            for (int i = 0; i < count; ++i) {
                const ZcDbObjectId id = container->lineAt(i);
                double d = 0.0;
                if (!station(id, d)) continue;
                if (isEqual(d, m_startStation, ZcGeContext::gTol) ||
                    isEqual(d, m_endStation, ZcGeContext::gTol) ||
                    (m_startStation < d && d < m_endStation))
                    m_lines.append(id);
            }
            if (!inOrder) tqsc::sortByNumber(m_lines, station);
            break;
        case TqSc::kGroupChosenLines:
            // Runs backwards because removeAt shifts the later entries down; going forwards would
            // skip the one after each removal.
            for (int i = m_lines.length() - 1; i >= 0; --i)
                if (!container->lineIsListed(m_lines[i])) m_lines.removeAt(i);
            // Sorted even when the container is in order, since this list stands in the order the
            // lines were chosen. The range below relies on it: stations 30, 10 and 20 become 10,
            // 20 and 30, giving a range of 10 to 30.
            tqsc::sortByNumber(m_lines, station);
            // Without lines there is no first or last station to read, so the range falls back to
            // the plan's ends.
            if (m_lines.isEmpty()) {
                m_startStation = planStart;
                m_endStation = planEnd;
            } else {
                station(m_lines.first(), m_startStation);
                station(m_lines.last(), m_endStation);
            }
            break;
        default:
            break;
    }

    if (withViewGroups) {
        // Needs the finished line list from above, as a view stays or goes by whether its line is
        // in it.
        for (int g = 0; g < m_viewGroups.length(); ++g) {
            TqDbSectionViewGroup* group = nullptr;
            if (zcdbOpenObject(group, m_viewGroups[g], ZcDb::kForWrite) != Zcad::eOk || !group)
                continue;
            // The index moves on only when a view stays. After a removal the next view has slipped
            // into place j: with views A, B, C and B taken out at 1, C is looked at next, also at
            // 1.
            for (int j = 0; j < group->viewCount();) {
                // Opened for read first and upgraded only when the view has to go, so views that
                // stay are not marked as changed. A view that does not open or upgrade keeps its
                // place in the group.
                ZcDbObjectPointer<TqDbSectionView> view(group->viewAt(j), ZcDb::kForRead);
                if (view.openStatus() != Zcad::eOk || m_lines.contains(view->sampleLineId()) ||
                    view->upgradeOpen() != Zcad::eOk) {
                    ++j;
                    continue;
                }
                // Both sides of the link are cut together: the view forgets its group, then the
                // group drops the view.
                view->setSectionViewGroupId(ZcDbObjectId::kNull);
                group->viewRemoveAt(j);
            }
            group->close();
        }
    }
    return true;
}

// ---- Children and locks

bool TqDbSampleGroup::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    assertReadEnabled();
    // Emptied first, so a kind the group does not know answers false with an empty array, not with
    // the caller's old ids.
    ids.setLogicalLength(0);
    if (kind == kGroupChildViewGroups) {
        ids = m_viewGroups;
    } else if (kind == kGroupChildViews) {
        for (int i = 0; i < viewGroupCount(); ++i) {
            TqDbSectionViewGroup* group = viewGroup(i, ZcDb::kForRead);
            if (!group) continue;
            // The views come group after group, in the order of the view groups and then of the
            // views within each.
            for (int j = 0; j < group->viewCount(); ++j) ids.append(group->viewAt(j));
            group->close();
        }
    }
    return !ids.isEmpty();
}

bool TqDbSampleGroup::isChildObjectsOnLockedLayer() const {
    assertReadEnabled();
    for (int i = 0; i < m_viewGroups.length(); ++i) {
        // A view group that does not open is passed over here, where viewGroup() would end the
        // program. subErase runs this check, and an erased view group must not stop it.
        ZcDbObjectPointer<TqDbSectionViewGroup> group(m_viewGroups[i], ZcDb::kForRead);
        if (group.openStatus() != Zcad::eOk) continue;
        for (int j = 0; j < group->viewCount(); ++j)
            if (tqdbIsEntityLayerLocked(group->viewAt(j))) return true;
    }
    return false;
}

// ---- Erase

Zcad::ErrorStatus TqDbSampleGroup::subErase(bool erasing) {
    // During undo each object gets its own state back, so passing the erase on to the container
    // and view groups would apply it twice.
    if (isUndoing()) return Zcad::eOk;
    // Erased with its container, the group does nothing of its own.
    if (isParentForErase() && idParenForErase() == m_sectionsId)
        return TqDbStyleEntity::subErase(erasing);
    // The locks before the base's erase: a refused erase keeps everything.
    if (isChildObjectsOnLockedLayer()) return Zcad::eOnLockedLayer;
    // The base goes first among the changes: if it refuses, the container's list and the view
    // groups are still untouched.
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    TqDbSections* container = nullptr;
    // On unerase the group goes back into the list with the counter left alone, since it is not a
    // new group.
    if (zcdbOpenObject(container, m_sectionsId, ZcDb::kForWrite) == Zcad::eOk && container) {
        if (erasing)
            container->groupRemove(objectId());
        else
            container->groupAppend(objectId(), false);
        container->close();
    }
    // Holds the switch off until the function returns, and so for the whole loop over the view
    // groups.
    TqScSwitchOff off(TqSc::kSwitchView);
    for (int i = 0; i < m_viewGroups.length(); ++i) {
        TqDbStyleEntity* group = nullptr;
        // Opened even if erased, which the unerase needs: the view groups went with this group and
        // would otherwise not open.
        if (zcdbOpenObject(group, m_viewGroups[i], ZcDb::kForWrite, true) != Zcad::eOk || !group)
            continue;
        // Lets the view group see that the erase comes from its parent, as this group sees it from
        // the container above. The mark is taken off right after, so a later erase of the view
        // group alone is not mistaken for one from here.
        group->setParentForErase(this);
        group->erase(erasing);
        group->resetParentForErase();
        group->close();
    }
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbSampleGroup::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version comes right after the base's data, and dwgInFields reads the fields in this same
    // order; a field added or moved here needs a new version there.
    filer->writeUInt32(kCurrentVersionNumber);
    // Hard pointers keep the container, the lines and the view groups from being purged while the
    // group refers to them.
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionsId));
    filer->writeInt8(m_type);
    filer->writeBool(m_useRange);
    filer->writeDouble(m_startStation);
    filer->writeDouble(m_endStation);
    tqsc::writeHardIds(filer, m_lines);
    tqsc::writeHardIds(filer, m_viewGroups);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSampleGroup::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A version that passes the check but is not 1 has no known layout, so nothing more is read
    // and the members keep their values.
    if (version != 1) return filer->filerStatus();
    tqsc::readHardId(filer, m_sectionsId);
    filer->readInt8(&m_type);
    filer->readBool(&m_useRange);
    filer->readDouble(&m_startStation);
    filer->readDouble(&m_endStation);
    // The lists report their own failure, and reading stops there, before the view groups would be
    // read from a wrong position.
    if ((es = tqsc::readHardIds(filer, m_lines)) != Zcad::eOk) return es;
    if ((es = tqsc::readHardIds(filer, m_viewGroups)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

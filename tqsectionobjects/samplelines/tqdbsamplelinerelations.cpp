// A sample line as the hub of its place: the cross sections and section
// views it lists, found by name, number and source, names made unique among
// them, their bounds for section views, and erasing carried over to them.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "../internal/tqscstationstamp.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqutilities/tqutsymboltables.h"
#include "wincore/format.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedprompts.h"

namespace {

// Bounds the search in nextFreeName, so that it ends even when each candidate is taken.
constexpr int kLastNameNumber = 999999;
// Marks a height that was never set. It is compared exactly, so only this very value counts.
constexpr double kNoBound = -1e20;

// The first free name of name + " (n)", n from 1; the last tried when none.
template <class Exists>
CString nextFreeName(const CString& name, Exists&& exists) {
    // A free name comes back unchanged. With "A" and "A (1)" taken the result is "A (2)"; a taken
    // "A (1)" itself becomes "A (1) (1)", as the number is added and not raised. After the last
    // number the result may still be a taken name.
    if (!exists(name)) return name;
    CString candidate;
    for (int n = 1; n <= kLastNameNumber; ++n) {
        candidate = name + CString(wc::format(L" (%d)", n).c_str());
        if (!exists(candidate)) break;
    }
    return candidate;
}

// Runs `use` on each object that opens in `mode` and passes over the others in silence. The
// pointer closes the object at the end of its turn, so `use` must not keep the reference. There is
// no way to stop early.
template <class Object, class Use>
void forEachOpen(const ZcDbObjectIdArray& ids, ZcDb::OpenMode mode, Use&& use) {
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<Object> object(ids[i], mode);
        if (object.openStatus() == Zcad::eOk) use(*object.object());
    }
}

// `ids` becomes a copy of `list`, ordered by name when asked: an exchange
// sort that swaps two entries when the first one's name collates after the
// second's, letter case aside. Entries that do not open are compared with
// nothing and so keep their place.
template <class Object>
void objectIdArray(const ZcDbObjectIdArray& list, ZcDbObjectIdArray& ids, bool sort) {
    ids = list;
    if (!sort) return;
    // The names are read once up front, so that the sort's many comparisons open no objects.
    struct Entry {
        ZcDbObjectId id;
        bool opens = false;
        CString name;
    };
    std::vector<Entry> entries(static_cast<std::size_t>(ids.length()));
    for (int i = 0; i < ids.length(); ++i) {
        Entry& entry = entries[static_cast<std::size_t>(i)];
        entry.id = ids[i];
        ZcDbObjectPointer<Object> object(ids[i], ZcDb::kForRead);
        if (object.openStatus() != Zcad::eOk) continue;
        entry.opens = true;
        entry.name = object->name();
    }
    // With C, an entry that does not open, and A, the first and third change places and the middle
    // one stays: A, unopened, C.
    for (std::size_t j = 0; j + 1 < entries.size(); ++j) {
        if (!entries[j].opens) continue;
        for (std::size_t k = j + 1; k < entries.size(); ++k)
            if (entries[k].opens && entries[j].name.CollateNoCase(entries[k].name) > 0)
                std::swap(entries[j], entries[k]);
    }
    for (int i = 0; i < ids.length(); ++i) ids[i] = entries[static_cast<std::size_t>(i)].id;
}

}  // namespace

void TqDbSampleLine::sectionRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_sections.length()) m_sections.removeAt(index);
}

void TqDbSampleLine::sectionRemoveAll() {
    assertWriteEnabled();
    m_sections.setLogicalLength(0);
}

// The section comes back open in `mode` and the caller has to close it; null means that it did not
// open and there is nothing to close. The overload by name and view() work the same way.
TqDbCrossSection* TqDbSampleLine::section(int index, ZcDb::OpenMode mode) const {
    TqDbCrossSection* opened = nullptr;
    if (zcdbOpenObject(opened, sectionAt(index), mode) != Zcad::eOk) return nullptr;
    return opened;
}

TqDbCrossSection* TqDbSampleLine::section(const CString& name, ZcDb::OpenMode mode) const {
    TqDbCrossSection* opened = nullptr;
    if (zcdbOpenObject(opened, sectionAtName(name), mode) != Zcad::eOk) return nullptr;
    return opened;
}

bool TqDbSampleLine::sectionIsNameExist(const CString& name) const {
    return !sectionAtName(name).isNull();
}

CString TqDbSampleLine::sectionNextName(const CString& name) const {
    return nextFreeName(name, [&](const CString& n) { return sectionIsNameExist(n); });
}

// The first section in list order with this number wins. Sections that do not open are skipped,
// and the null id means that none matched.
ZcDbObjectId TqDbSampleLine::sectionAtNumber(int number) const {
    assertReadEnabled();
    for (int i = 0; i < m_sections.length(); ++i) {
        ZcDbObjectPointer<TqDbCrossSection> section(m_sections[i], ZcDb::kForRead);
        if (section.openStatus() == Zcad::eOk && section->sectionNumber() == number)
            return m_sections[i];
    }
    return ZcDbObjectId::kNull;
}

TqDbSectionView* TqDbSampleLine::view(int index, ZcDb::OpenMode mode) const {
    TqDbSectionView* opened = nullptr;
    if (zcdbOpenObject(opened, viewAt(index), mode) != Zcad::eOk) return nullptr;
    return opened;
}

bool TqDbSampleLine::viewIsNameExist(const CString& name) const {
    assertReadEnabled();
    bool found = false;
    forEachOpen<TqDbSectionView>(m_views, ZcDb::kForRead, [&](TqDbSectionView& view) {
        // The loop cannot be left early, so `found` at least spares the comparisons after the
        // first match.
        if (!found && view.name().CompareNoCase(name) == 0) found = true;
    });
    return found;
}

CString TqDbSampleLine::viewNextName(const CString& name) const {
    return nextFreeName(name, [&](const CString& n) { return viewIsNameExist(n); });
}

bool TqDbSampleLine::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    assertReadEnabled();
    switch (kind) {
        case 4:
            ids = m_sections;
            break;
        case 5:
            ids = m_views;
            break;
        case 12:
            // Labels are listed by the views' label sets and not by the line, so each view has to
            // be opened to reach them. They are added to what `ids` already holds, whereas the two
            // kinds above overwrite it.
            forEachOpen<TqDbSectionView>(m_views, ZcDb::kForRead, [&](TqDbSectionView& view) {
                for (int i = 0; i < view.labelSet().count(); ++i) ids.append(view.labelSet().at(i));
            });
            break;
        default:
            ids.setLogicalLength(0);
            break;
    }
    return !ids.isEmpty();
}

// subErase relies on this before it changes anything: one child on a locked layer refuses the
// erase for the whole line.
bool TqDbSampleLine::isChildObjectsOnLockedLayer() const {
    assertReadEnabled();
    for (int i = 0; i < m_sections.length(); ++i)
        if (tqdbIsEntityLayerLocked(m_sections[i])) return true;
    if (!m_redSectionId.isNull() && tqdbIsEntityLayerLocked(m_redSectionId)) return true;
    for (int i = 0; i < m_views.length(); ++i)
        if (tqdbIsEntityLayerLocked(m_views[i])) return true;
    return false;
}

bool TqDbSampleLine::getSectionBoundaries(double& left, double& right, double& minimum,
                                          double& maximum) const {
    assertReadEnabled();
    // What the caller gets when nothing is found: the line's own offsets and heights from 0 to 20,
    // with false as the result.
    left = leftOffset();
    right = rightOffset();
    minimum = 0.0;
    maximum = 20.0;
    bool found = false;
    forEachOpen<TqDbCrossSection>(m_sections, ZcDb::kForRead, [&](TqDbCrossSection& section) {
        double l = 0, r = 0, lo = 0, hi = 0;
        if (!section.getBoundaries(l, r, lo, hi)) return;
        // The first section replaces the defaults instead of being merged with them; otherwise a
        // section from 100 to 110 would give heights from 0 to 110. Later ones widen the range:
        // offsets -10 to 12 and -15 to 8 give -15 to 12.
        if (!found) {
            left = l;
            right = r;
            minimum = lo;
            maximum = hi;
        } else {
            left = std::min(left, l);
            right = std::max(right, r);
            minimum = std::min(minimum, lo);
            maximum = std::max(maximum, hi);
        }
        found = true;
    });
    const TqScObjectsApp* app = tqscGetApplication();
    // The design section is measured through a function the application may or may not have set.
    // It affects the heights only; left and right stay as the sections or the line gave them.
    if (app && app->redSectionBoundFunc) {
        ZcGePoint2d upper(0.0, 0.0), lower(0.0, 0.0);
        if (app->redSectionBoundFunc(m_redSectionId, upper, lower)) {
            minimum = found ? std::min(minimum, lower.y) : lower.y;
            maximum = found ? std::max(maximum, upper.y) : upper.y;
            found = true;
        }
    }
    return found;
}

bool TqDbSampleLine::getSectionBoundariesView(double& left, double& right, double& minimum,
                                              double& maximum) const {
    const bool found = getSectionBoundaries(left, right, minimum, maximum);
    // An unset height would otherwise be rounded into a huge range, so both fall back to the
    // default and the result is false.
    if (minimum == kNoBound || maximum == kNoBound) {
        minimum = 0.0;
        maximum = 20.0;
        return false;
    }
    // Heights go outward to multiples of 5, with 5 to 10 units clear at each end: 12 to 18 becomes
    // 5 to 25. Truncation goes towards zero, so a negative height takes one more step down: a
    // minimum of -3 becomes -10, a maximum of -7 becomes 0. The default 0 to 20 is rounded too, to
    // -5 to 30.
    const double low = std::trunc(minimum / 5.0);
    const double high = std::trunc(maximum / 5.0);
    minimum = 5.0 * (low - 1.0 - (minimum < 0.0 ? 1.0 : 0.0));
    maximum = 5.0 * (high + 2.0 - (maximum < 0.0 ? 1.0 : 0.0));
    return found;
}

Zcad::ErrorStatus TqDbSampleLine::subOpen(ZcDb::OpenMode mode) {
    // Only an open for write is stamped, and before the base runs, so the stamp is made even if
    // the base then refuses the open.
    if (mode == ZcDb::kForWrite) tqsc::StationStamp::opening(objectId());
    return TqDbStyleEntity::subOpen(mode);
}

// Erases the line or, with `erasing` false, brings it back, and carries the same change to its
// container and children. The order matters: the stamp, the undo test, the locks, the base's
// erase, and only then the others, so a refusal leaves them untouched.
Zcad::ErrorStatus TqDbSampleLine::subErase(bool erasing) {
    // Whoever erases it, undo too: a container that still lists it then
    // leaves it where it stands.
    tqsc::StationStamp::erasing(objectId());
    // Undo stops here: neither the container's lists nor the children are touched.
    if (isUndoing()) return Zcad::eOk;
    // The locks before the base's erase, which drops the style references a
    // refused erase must keep.
    if (isChildObjectsOnLockedLayer()) return Zcad::eOnLockedLayer;
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // A container that erases its own lines names itself as the parent. Its lists and the volume
    // sections are then left alone below.
    const bool byContainer = isParentForErase() && idParenForErase() == m_sectionsId;
    // An object open for write cannot be opened by anyone else. As a reader, the line can still be
    // read by the container and the children while they are changed; upgradeOpen at the end
    // restores the state the caller expects.
    downgradeOpen();
    if (!byContainer) {
        TqDbSections* container = nullptr;
        // The last argument also opens erased objects, which bringing a line back needs.
        if (zcdbOpenObject(container, m_sectionsId, ZcDb::kForWrite, true) == Zcad::eOk &&
            container) {
            // The groups keep lists of their own: the line leaves them all,
            // and back again, every group takes its lines anew.
            if (erasing) {
                container->lineRemove(objectId());
                container->groupRemoveSampleLine(objectId());
            } else {
                container->lineAppend(objectId());
                container->updateAllGroups(nullptr);
            }
            container->close();
        }
    }
    // The switch keeps the reactors of that kind off until the list is done. Each child is told
    // that this line is its parent for the length of the call, the same mark that byContainer
    // reads above. No id is taken off the lists here, so a later unerase can go through the same
    // ones.
    auto eraseAll = [&](const ZcDbObjectIdArray& ids, TqSc::ReactorSwitch which) {
        TqScSwitchOff off(which);
        for (int i = 0; i < ids.length(); ++i) {
            TqDbStyleEntity* child = nullptr;
            if (zcdbOpenObject(child, ids[i], ZcDb::kForWrite, true) != Zcad::eOk || !child)
                continue;
            child->setParentForErase(this);
            child->erase(erasing);
            child->resetParentForErase();
            child->close();
        }
    };
    eraseAll(m_sections, TqSc::kSwitchSection);
    // The single design section is wrapped in a list so that it takes the same path as the others.
    ZcDbObjectIdArray red;
    if (!m_redSectionId.isNull()) red.append(m_redSectionId);
    eraseAll(red, TqSc::kSwitchRedSection);
    if (!byContainer) eraseAll(m_volumes, TqSc::kSwitchVolumeSection);
    eraseAll(m_views, TqSc::kSwitchView);
    upgradeOpen();
    return Zcad::eOk;
}

void TqDbSampleLine::sectionGetNameArray(ZcArray<CString>& names, bool skipDynamic,
                                         bool sort) const {
    assertReadEnabled();
    names.setLogicalLength(0);
    forEachOpen<TqDbCrossSection>(m_sections, ZcDb::kForRead, [&](TqDbCrossSection& section) {
        // Skipped and unopened sections leave no gap, so a position in `names` is not an index
        // into m_sections.
        if (!skipDynamic || !section.isDinamicMode()) names.append(section.name());
    });
    if (!sort) return;
    for (int i = 0; i + 1 < names.length(); ++i)
        for (int j = i + 1; j < names.length(); ++j)
            if (names[i].CollateNoCase(names[j]) > 0) std::swap(names[i], names[j]);
}

void TqDbSampleLine::updateAllSection() const {
    assertReadEnabled();
    // Each section is seen modified, so that what computes it refreshes it.
    forEachOpen<TqDbCrossSection>(m_sections, ZcDb::kForWrite,
                                  [](TqDbCrossSection& section) { section.assertWriteEnabled(); });
}

void TqDbSampleLine::updateAllView(bool keepRanges) const {
    assertReadEnabled();
    forEachOpen<TqDbSectionView>(m_views, ZcDb::kForWrite, [&](TqDbSectionView& view) {
        // Dynamic ranges are brought up to date before the view is marked as modified. With
        // keepRanges the views and labels are only marked.
        if (!keepRanges) {
            if (view.isOffsetDynamic()) view.updateOffsetDynamic();
            if (view.isElevationDynamic()) view.updateElevationDynamic();
        }
        view.assertWriteEnabled();
        ZcDbObjectIdArray labels;
        // The labels are entities of their own, so marking the view does not mark them.
        for (int i = 0; i < view.labelSet().count(); ++i) labels.append(view.labelSet().at(i));
        forEachOpen<ZcDbEntity>(labels, ZcDb::kForWrite,
                                [](ZcDbEntity& label) { label.assertWriteEnabled(); });
    });
}

void TqDbSampleLine::updateRedSection() const {
    assertReadEnabled();
    // A line without a design section, or one whose section is gone, has
    // nothing to regenerate.
    if (m_redSectionId.isNull()) return;
    // The regenerating call takes an entity name and not an object id. The conversion fails for a
    // section that is gone, which ends the update here.
    ads_name name;
    if (zcdbGetZdsName(name, m_redSectionId) != RTNORM) return;
    zcdbEntUpd(name);
}

void TqDbSampleLine::setErasedFromProject(bool erased, bool withChildren) {
    // The base is always passed false, here and for the children: the lists are walked below, and
    // the flag goes one level down and no further.
    TqDbStyleEntity::setErasedFromProject(erased, false);
    if (!withChildren) return;
    auto leave = [&](const ZcDbObjectIdArray& ids, TqSc::ReactorSwitch which) {
        TqScSwitchOff off(which);
        forEachOpen<TqDbStyleEntity>(ids, ZcDb::kForWrite, [&](TqDbStyleEntity& child) {
            child.setErasedFromProject(erased, false);
        });
    };
    leave(m_sections, TqSc::kSwitchSection);
    ZcDbObjectIdArray red;
    if (!m_redSectionId.isNull()) red.append(m_redSectionId);
    leave(red, TqSc::kSwitchRedSection);
    leave(m_volumes, TqSc::kSwitchVolumeSection);
    leave(m_views, TqSc::kSwitchView);
}

void TqDbSampleLine::sectionGetObjectIdArray(ZcDbObjectIdArray& ids, bool sort) const {
    assertReadEnabled();
    objectIdArray<TqDbCrossSection>(m_sections, ids, sort);
}

void TqDbSampleLine::viewGetObjectIdArray(ZcDbObjectIdArray& ids, bool sort) const {
    assertReadEnabled();
    objectIdArray<TqDbSectionView>(m_views, ids, sort);
}

void TqDbSampleLine::viewRemoveAll() {
    m_views.setLogicalLength(0);
}

void TqDbSampleLine::volumeSectionAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_volumes.append(id);
}

void TqDbSampleLine::volumeSectionRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_volumes.remove(id);
}

void TqDbSampleLine::volumeSectionRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_volumes.length()) m_volumes.removeAt(index);
}

void TqDbSampleLine::volumeSectionRemoveAll() {
    assertWriteEnabled();
    m_volumes.setLogicalLength(0);
}

// Puts the line into its container, in station order, and rebuilds it. Either argument may be null
// and is then opened and closed here; one that is passed in stays open for its caller. False means
// only that the line's own container did not open.
bool TqDbSampleLine::updateReferences(TqDbSections* sections, TqDbAlignment* alignment) {
    assertWriteEnabled();
    TqDbSections* own = nullptr;
    if (!sections) {
        own = this->sections(ZcDb::kForWrite);
        if (!own) return false;
        sections = own;
    }
    sections->assertWriteEnabled();
    sections->lineAppend(objectId());
    // This line is held open here: the sort takes its station from it.
    sections->sortLines(this);
    TqDbAlignment* opened = nullptr;
    // The alignment is reached through the container, so it has to be fetched before the container
    // is closed.
    if (!alignment) alignment = opened = sections->alignment(ZcDb::kForRead);
    // Closed before updateLine, which opens the container for read to make a dynamic name unique;
    // that open would fail while it is still open for write here.
    if (own) own->close();
    // With no alignment this returns without rebuilding, and the result is still true because the
    // container has the line.
    updateLine(alignment);
    if (opened) opened->close();
    return true;
}

// The assembly's tree edits: subassemblies hung in, taken out and moved,
// offsets appended and removed, the tree recalculated in order, the marker
// points and codes of its subassemblies gathered, and the erasing of the
// whole assembly. The design sections that apply the assembly follow the
// edits.
#include <memory>
#include <set>
#include <vector>

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrmarkerpoint.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsettingscorridor.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The highest number tried when addSubassemblyId looks for a free group name.
constexpr int kLastGroupNumber = 49999;
// The word is part of the group names kept in the tree and compared by isGroupExists, so changing
// it would stop new names from matching the old ones.
constexpr const wchar_t* kGroupWord = L"Группа";

// Where an id stands in the tree.
struct TreePlace {
    // These are positions in the lists, not offset numbers; the two differ once an offset in the
    // middle has been removed. An offset of -1 means the id was not found.
    int offset = -1;
    int group = -1;
    int index = -1;
    bool found() const { return offset >= 0; }
};

CString groupName(int number) {
    CString name(kGroupWord);
    name += L" ";
    name += tqutIntToStr(number, 0);
    return name;
}

// The kind is told by the calculator's class name. A subassembly without a calculator counts as no
// marker point.
bool isMarkerPointCalculator(const TqCrSubassembly* calculator) {
    return calculator && calculator->className() == CString(TqCr::kMarkerPointClassName);
}

}  // namespace

// An assembly without an object id, not yet in a database, has no sections to visit, so the edits
// work on it without this step. Sections that cannot be opened or that apply another assembly are
// passed over. Each section is closed again at the end of its turn, so fn must not keep the
// pointer; the id is passed for later use.
template <typename Fn>
void TqDbAssembly::forEachRedSection(Fn&& fn, bool write) const {
    const ZcDbObjectId self = objectId();
    if (self.isNull()) return;
    TqCrObjectManager* manager = tqcrObjectManager();
    if (!manager) return;
    ZcArray<ZcDbObjectId> ids;
    manager->getObjectArray(TqCr::kObjectRedSection, ids,
                            zcdbHostApplicationServices()->workingDatabase());
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbRedSection> section(id, write ? ZcDb::kForWrite : ZcDb::kForRead);
        if (section.openStatus() != Zcad::eOk) continue;
        if (section->assemblyId() != self) continue;
        fn(section.object(), id);
    }
}

bool TqDbAssembly::addSubassemblyId(const ZcDbObjectId& subassemblyId) {
    assertWriteEnabled();
    TqDbSubassembly::BasePointLink link;
    {
        // The link is copied inside its own block so that the subassembly is closed before the
        // sections open it again below.
        ZcDbObjectPointer<TqDbSubassembly> sub(subassemblyId, ZcDb::kForRead);
        if (sub.openStatus() != Zcad::eOk) return false;
        link = sub->basePointLink();
    }
    // The offset is looked up by number even when the link names a base subassembly, and the base
    // is then searched for in this offset's groups alone. The link must therefore carry the number
    // of the offset its base hangs on.
    TqRsAssemblyOffset* offset = offsetAtNumber(link.assemblyOffsetNumber);
    if (!offset) return false;
    if (link.baseSubassemblyId.isNull()) {
        // The bare word remains the name only if every number up to the limit is taken. With
        // "Группа 1" and "Группа 3" present the new group becomes "Группа 2".
        CString name(kGroupWord);
        for (int n = 1; n <= kLastGroupNumber; ++n)
            if (!offset->isGroupExists(groupName(n))) {
                name = groupName(n);
                break;
            }
        auto* group = new TqRsAssemblyGroup();
        group->setName(name);
        group->setAssembyOffsetNumber(link.assemblyOffsetNumber);
        group->addSubassemblyId(subassemblyId);
        offset->addGroup(group);
    } else {
        TqRsAssemblyGroup* holder = nullptr;
        for (int g = 0; g < offset->numGroups() && !holder; ++g) {
            TqRsAssemblyGroup* group = offset->groupAt(g);
            for (int i = group->numSubassemblies() - 1; i >= 0; --i)
                if (group->subassemblyIdAt(i) == link.baseSubassemblyId) {
                    holder = group;
                    break;
                }
        }
        if (!holder) return false;
        // The id goes to the end of the group, not directly behind its base: adding D on A to the
        // group A, B, C gives A, B, C, D. That still puts it after its base, as the order of
        // calculation requires.
        holder->addSubassemblyId(subassemblyId);
    }
    // The targets are fetched anew for each section, with that section passed in, instead of one
    // set being shared among them.
    forEachRedSection([&](TqDbRedSection* section, const ZcDbObjectId&) {
        ZcDbObjectPointer<TqDbSubassembly> sub(subassemblyId, ZcDb::kForRead);
        if (sub.openStatus() != Zcad::eOk) return;
        ZcArray<TqRsTarget*> targets;
        sub->getTargets(targets, section);
        section->addTargets(targets, false);
    });
    return true;
}

// Only the tree and the links of dependents change here; the subassembly entity is not erased and
// its own link is left as it was.
bool TqDbAssembly::removeSubassembly(TqDbSubassembly* subassembly) {
    assertWriteEnabled();
    if (!subassembly) return false;
    const ZcDbObjectId id = subassembly->objectId();
    TreePlace place;
    for (int o = 0; o < m_offsets.length() && !place.found(); ++o)
        for (int g = 0; g < m_offsets[o]->numGroups() && !place.found(); ++g) {
            const TqRsAssemblyGroup* group = m_offsets[o]->groupAt(g);
            for (int i = 0; i < group->numSubassemblies(); ++i)
                if (group->subassemblyIdAt(i) == id) {
                    place = {o, g, i};
                    break;
                }
        }
    if (!place.found()) return false;
    const TqDbSubassembly::BasePointLink removed = subassembly->basePointLink();
    TqRsAssemblyOffset* offset = m_offsets[place.offset];
    TqRsAssemblyGroup* group = offset->groupAt(place.group);
    group->removeSubassemblyIdAt(place.index);
    // After the removal the next id has moved into the freed index, so the search for dependents
    // starts there. Earlier ids need no look, because a subassembly stands after its base.
    for (int i = place.index; i < group->numSubassemblies(); ++i) {
        ZcDbObjectPointer<TqDbSubassembly> next(group->subassemblyIdAt(i), ZcDb::kForWrite);
        if (next.openStatus() != Zcad::eOk) continue;
        TqDbSubassembly::BasePointLink link = next->basePointLink();
        if (link.baseSubassemblyId != id) continue;
        // The dependent takes all three parts of the link together. If C hangs on B and B on A,
        // removing B puts C on A at the point B used; if B hung directly on the offset, C gets a
        // null base and hangs on the offset, still in the same group.
        link.baseSubassemblyId = removed.baseSubassemblyId;
        link.pointNumber = removed.pointNumber;
        link.assemblyOffsetNumber = removed.assemblyOffsetNumber;
        next->setBasePointLink(link);
    }
    // The sections are changed only if the corridor settings ask for automatic updating; when the
    // settings cannot be opened, they are left alone. The settings object is a plain pointer and
    // has to be closed by hand, which is done before any section is opened.
    bool follow = false;
    if (TqDbSettingsCorridor* settings = tqcrOpenCorridorSettings(ZcDb::kForRead)) {
        follow = settings->updateAutomatically();
        settings->close();
    }
    if (follow)
        forEachRedSection(
            [&](TqDbRedSection* section, const ZcDbObjectId&) { section->removeSubassembly(id); });
    // An emptied group goes last, since the group pointer and its index are in use up to here.
    if (group->numSubassemblies() == 0) offset->removeGroupAt(place.group);
    return true;
}

bool TqDbAssembly::cahngeSubassemblyBasePointLink(const ZcDbObjectId& subassemblyId,
                                                  const TqDbSubassembly::BasePointLink& link) {
    assertWriteEnabled();
    TreePlace place;
    for (int o = 0; o < m_offsets.length() && !place.found(); ++o)
        for (int g = 0; g < m_offsets[o]->numGroups() && !place.found(); ++g) {
            const TqRsAssemblyGroup* group = m_offsets[o]->groupAt(g);
            for (int i = 0; i < group->numSubassemblies(); ++i)
                if (group->subassemblyIdAt(i) == subassemblyId) {
                    place = {o, g, i};
                    break;
                }
        }
    if (!place.found()) return false;
    TqRsAssemblyGroup* from = m_offsets[place.offset]->groupAt(place.group);
    // The moved one and the dependents it takes along, found before anything
    // changes, so that a move that finds no place can be refused.
    std::vector<int> movedIndexes{place.index};
    // One forward pass is enough because dependents stand after their bases. In the group A, B on
    // A, C on B, D on A, moving B first puts B in the set, then C, whose base is in it; D stays
    // behind.
    std::set<std::int64_t> moved{subassemblyId.asOldId()};
    for (int i = place.index + 1; i < from->numSubassemblies(); ++i) {
        const ZcDbObjectId next = from->subassemblyIdAt(i);
        ZcDbObjectPointer<TqDbSubassembly> sub(next, ZcDb::kForRead);
        if (sub.openStatus() != Zcad::eOk) continue;
        if (moved.count(sub->basePointLink().baseSubassemblyId.asOldId())) {
            movedIndexes.push_back(i);
            moved.insert(next.asOldId());
        }
    }
    // Stays null when the link names a base subassembly; the placing below chooses between the two
    // cases by it.
    TqRsAssemblyOffset* target = nullptr;
    if (link.baseSubassemblyId.isNull()) {
        target = offsetAtNumber(link.assemblyOffsetNumber);
        if (!target) return false;
    } else {
        // A base within the moved set would leave the tree together with the ids to be placed, and
        // the links would run in a circle.
        if (moved.count(link.baseSubassemblyId.asOldId())) return false;
        bool inTree = false;
        for (const TqRsAssemblyOffset* offset : m_offsets)
            for (int g = 0; g < offset->numGroups() && !inTree; ++g) {
                const TqRsAssemblyGroup* group = offset->groupAt(g);
                for (int i = 0; i < group->numSubassemblies() && !inTree; ++i)
                    inTree = group->subassemblyIdAt(i) == link.baseSubassemblyId;
            }
        if (!inTree) return false;
    }
    // The ids are copied out before the removal, because the indexes stop being valid with it.
    // Removing from the highest index down keeps the remaining ones right: with 1 and 3, taking
    // out 3 first leaves 1 where it was.
    std::vector<ZcDbObjectId> list;
    for (int index : movedIndexes) list.push_back(from->subassemblyIdAt(index));
    for (auto it = movedIndexes.rbegin(); it != movedIndexes.rend(); ++it)
        from->removeSubassemblyIdAt(*it);
    // This cannot delete the group of the new base: the base is not among the moved ones, so a
    // group holding it is not empty.
    if (from->numSubassemblies() == 0) m_offsets[place.offset]->removeGroupAt(place.group);
    if (target) {
        auto* group = new TqRsAssemblyGroup();
        group->setAssembyOffsetNumber(link.assemblyOffsetNumber);
        for (const ZcDbObjectId& id : list) group->addSubassemblyId(id);
        group->setName(groupName(target->numGroups() + 1));
        target->addGroup(group);
    } else {
        bool placed = false;
        // The base is searched for again instead of reusing the place found by the check above,
        // since the removals may have shifted indexes or deleted a group.
        for (TqRsAssemblyOffset* offset : m_offsets)
            for (int g = 0; g < offset->numGroups() && !placed; ++g) {
                TqRsAssemblyGroup* group = offset->groupAt(g);
                for (int i = 0; i < group->numSubassemblies(); ++i)
                    if (group->subassemblyIdAt(i) == link.baseSubassemblyId) {
                        // The moved ids go in directly behind the base and keep their order: with
                        // the base at index 2, a list of two lands at 3 and 4. This differs from
                        // addSubassemblyId, which appends at the end of the group.
                        for (std::size_t k = 0; k < list.size(); ++k)
                            group->insertSubassemblyId(i + 1 + static_cast<int>(k), list[k]);
                        placed = true;
                        break;
                    }
            }
    }
    // Only the moved subassembly gets a new link. Its dependents came along with their bases, so
    // their links still hold.
    ZcDbObjectPointer<TqDbSubassembly> sub(subassemblyId, ZcDb::kForWrite);
    if (sub.openStatus() == Zcad::eOk) {
        sub->setBasePointLink(link);
        sub->calculateInAssembly(this);
        sub->updateModified();
    }
    return true;
}

void TqDbAssembly::removeAllSubassemblies() {
    assertWriteEnabled();
    for (TqRsAssemblyOffset* offset : m_offsets)
        for (int g = 0; g < offset->numGroups(); ++g) {
            TqRsAssemblyGroup* group = offset->groupAt(g);
            // The emptied groups still hold their names, so a subassembly hung on the offset later
            // gets the next free number: with groups 1 and 2 left, it goes into "Группа 3".
            while (group->numSubassemblies() > 0)
                group->removeSubassemblyIdAt(group->numSubassemblies() - 1);
        }
}

// Tree order matters because a base has to be calculated before the subassemblies that hang on it.
// The method is const as it changes only the subassembly entities, which is why each is opened for
// write.
void TqDbAssembly::recalcAllSubassemblies(int update) const {
    assertReadEnabled();
    ZcArray<ZcDbObjectId> ids;
    getAllSubassemblies(ids);
    // In the second pass every marker point calculated in the first already has its point, also
    // for the subassemblies that stand before it in the order. There are never more than two
    // passes, and without a marker point one is enough.
    for (int pass = 0; pass < 2; ++pass) {
        bool markerMet = false;
        for (const ZcDbObjectId& id : ids) {
            {
                ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForWrite);
                if (sub.openStatus() != Zcad::eOk) continue;
                sub->calculateInAssembly(this);
                markerMet = markerMet || isMarkerPointCalculator(sub->subassemblyBaseClass());
            }
            // The inner block has closed the subassembly by now, so the redisplay can open it by
            // its id.
            if (update) tqdbUpdateEntity(id);
        }
        if (!markerMet) break;
    }
}

void TqDbAssembly::appendAssemblyOffset(const ZcGePoint2d& offsetElevation) {
    assertWriteEnabled();
    // The number follows from the last offset, not from the count: with offsets 0, 1 and 3 the
    // next is 4, where the count would give 3 again.
    const int number = m_offsets.isEmpty() ? 0 : m_offsets.last()->assemblyOffsetNumber() + 1;
    // A distance of exactly 0 counts as right. An offset 3 at x -5 is named "Смещение лево (3)".
    CString name(offsetElevation.x < 0 ? L"Смещение лево (" : L"Смещение право (");
    name += tqutIntToStr(number, 0);
    name += L")";
    auto* offset = new TqRsAssemblyOffset(number, offsetElevation, name);
    offset->setOwnerDbObject(this);
    m_offsets.append(offset);
    const CString text = tqutIntToStr(number, 0);
    forEachRedSection([&](TqDbRedSection* section, const ZcDbObjectId&) {
        // The codes follow the offset number, "O3" and "E3" for offset 3, the same pattern
        // getAllTargets uses. Each section gets its own pair of new targets.
        auto* along =
            new TqRsTarget(name, CString(), TqRsTarget::kTargetShiftedOffset, CString(L"O") + text);
        auto* up = new TqRsTarget(name, CString(), TqRsTarget::kTargetShiftedElevation,
                                  CString(L"E") + text);
        // Both are appended: the two share the offset's name, under which
        // adding one by one would keep only the second.
        ZcArray<TqRsTarget*> both;
        both.append(along);
        both.append(up);
        section->addTargets(both, false);
    });
}

bool TqDbAssembly::removeAssemblyOffset(int number) {
    assertWriteEnabled();
    // The base offset has to stay: the drawing and the grips skip index 0 on the understanding
    // that it lies at the position.
    if (number == 0) return false;
    int index = -1;
    for (int i = 0; i < m_offsets.length(); ++i)
        if (m_offsets[i]->assemblyOffsetNumber() == number) {
            index = i;
            break;
        }
    if (index < 0) return false;
    TqRsAssemblyOffset* offset = m_offsets[index];
    // The ids are noted because the sections are told of them only after the groups that held them
    // are gone.
    std::vector<ZcDbObjectId> erased;
    while (offset->numGroups() > 0) {
        TqRsAssemblyGroup* group = offset->groupAt(0);
        for (int i = group->numSubassemblies() - 1; i >= 0; --i) {
            // The id is read before its entry is removed, and it leaves the group before its
            // entity is erased, so the tree does not go on naming an erased subassembly.
            const ZcDbObjectId id = group->subassemblyIdAt(i);
            group->removeSubassemblyIdAt(i);
            erased.push_back(id);
            tqdbEraseObject(id);
        }
        offset->removeGroupAt(0);
    }
    // The list holds plain pointers, so the offset is deleted here and removeAt only closes the
    // gap. The other offsets keep their numbers: removing 1 from 0, 1, 2 leaves number 2 at index
    // 1.
    delete offset;
    m_offsets.removeAt(index);
    forEachRedSection([&](TqDbRedSection* section, const ZcDbObjectId&) {
        section->removeAssemblyOffset(number);
        for (const ZcDbObjectId& id : erased) section->removeSubassembly(id);
    });
    return true;
}

// The points come from the results of the last calculation, so recalcAllSubassemblies should have
// run for them to be current. A marker point subassembly with no applied points is left out.
void TqDbAssembly::getMarkerPoints(ZcArray<TqCrMarkerPoint>& points) const {
    assertReadEnabled();
    points.setLogicalLength(0);
    ZcArray<ZcDbObjectId> ids;
    getAllSubassemblies(ids);
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead);
        if (sub.openStatus() != Zcad::eOk) continue;
        if (!isMarkerPointCalculator(sub->subassemblyBaseClass())) continue;
        const TqRsAppliedSubassembly* applied = sub->appliedSubassembly();
        if (!applied || applied->points().isEmpty()) continue;
        TqCrMarkerPoint point;
        // The qualified call takes the name as TqDbStyleEntity gives it, whatever TqDbSubassembly
        // may define under the same name.
        point.setName(sub->TqDbStyleEntity::name());
        point.setPoint(applied->points()[0]->asPoint2d());
        points.append(point);
    }
}

// The three lists are emptied once here and then handed to one subassembly after another, each
// adding its codes, so tree order decides the order of first use.
void TqDbAssembly::getCodes(ZcArray<CString>& pointCodes, ZcArray<CString>& linkCodes,
                            ZcArray<CString>& shapeCodes) const {
    assertReadEnabled();
    pointCodes.setLogicalLength(0);
    linkCodes.setLogicalLength(0);
    shapeCodes.setLogicalLength(0);
    ZcArray<ZcDbObjectId> ids;
    getAllSubassemblies(ids);
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbSubassembly> sub(id, ZcDb::kForRead);
        if (sub.openStatus() == Zcad::eOk) sub->getCodes(pointCodes, linkCodes, shapeCodes, 0);
    }
}

// The base class goes first, and nothing else is touched if it refuses. A call with erasing false
// also ends there, so the steps below belong to erasing alone.
Zcad::ErrorStatus TqDbAssembly::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk || !erasing) return es;
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    if (TqCrObjectManager* manager = tqcrObjectManager())
        manager->removeObject(TqCr::kObjectAssembly, objectId(), working);
    // The ids are only collected during the visit, with the sections opened for read, because each
    // section is still open while the callback runs. They are erased afterwards, when all are
    // closed.
    std::vector<ZcDbObjectId> sections;
    forEachRedSection([&](TqDbRedSection*, const ZcDbObjectId& id) { sections.push_back(id); },
                      false);
    for (const ZcDbObjectId& id : sections) tqcrEraseEntity(id);
    // Only the subassembly entities are erased; the offsets, groups and ids in the tree stay as
    // they are, so the indexes hold throughout the loops.
    for (const TqRsAssemblyOffset* offset : m_offsets)
        for (int g = 0; g < offset->numGroups(); ++g) {
            const TqRsAssemblyGroup* group = offset->groupAt(g);
            for (int i = group->numSubassemblies() - 1; i >= 0; --i)
                tqdbEraseObject(group->subassemblyIdAt(i));
        }
    return Zcad::eOk;
}

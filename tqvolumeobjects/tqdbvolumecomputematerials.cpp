/*
 * Builds and keeps the material sections of one volume computation. update() takes the sample
 * lines of the stored group and makes a section for each pairing of a material in the held sets
 * with a line; the section calculates itself, goes into the drawing and leaves its id in
 * m_volumeSections. create() stores the group and clears the alignment's lines before it calls
 * update(), so the alignment id has to be set first. The sets are heap objects owned here, while
 * the sections are drawing objects known by id that point back through their material data id.
 * That two-way link is why the erasing code walks copies and marks itself as parent.
 */
#include "tqvolumeobjects/tqdbvolumecomputematerials.h"

#include "internal/tqvllinereactoroff.h"
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqutilities/tqutentities.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerial.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbVolumeComputeMaterials, L"TqDbStyleObject", 3071, L"TQDBCOMPUTEMATERIALS",
                     {TqVl::kAppTextModule, L"Object of TqDbComputeMaterials",
                      TqVl::kAppTextFiller})

namespace {

// The least a filed item takes: an id, and a material set (its object
// header alone is longer).
constexpr std::size_t kFiledIdBytes = 9;
constexpr std::size_t kFiledSetBytes = 9;

// A UInt32 count of items of at least `itemBytes` each: a count the bytes
// left cannot hold is damage, answered eInvalidInput before anything is
// sized or read by it.
Zcad::ErrorStatus readCount(ZcDbDwgFiler* filer, std::uint32_t& count, std::size_t itemBytes) {
    // Zeroed first, so that a caller sees no items after a failure.
    count = 0;
    std::uint32_t stored = 0;
    const Zcad::ErrorStatus es = filer->readUInt32(&stored);
    if (es != Zcad::eOk) return es;
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 100 bytes
    // left and items of 9, 100 / 9 = 11: a count of 11 passes and 12 is refused.
    if (static_cast<std::size_t>(stored) > filer->bytesLeft() / itemBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    count = stored;
    return Zcad::eOk;
}

// Reads into a local first, so the caller's id keeps its value when the read fails.
Zcad::ErrorStatus readHardId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    const Zcad::ErrorStatus es = filer->readHardPointerId(&read);
    if (es == Zcad::eOk) id = read;
    return es;
}

// The object layer's erase switch forced on for a batch of erasures and
// given back as it was on every way out.
class EraseForced {
public:
    // The old setting is taken by the initialiser, which runs before the body changes it.
    EraseForced() : m_was(tqobIsEraseEnabled()) { tqobSetEraseEnabled(1); }
    ~EraseForced() { tqobSetEraseEnabled(m_was); }
    EraseForced(const EraseForced&) = delete;
    EraseForced& operator=(const EraseForced&) = delete;

private:
    int m_was;
};

// Emptying the vector after the deletions means a second call on it finds nothing to delete.
void deleteSets(std::vector<TqDbVolumeMaterialSet*>& sets) {
    for (TqDbVolumeMaterialSet* set : sets) delete set;
    sets.clear();
}

}  // namespace

TqDbVolumeComputeMaterials::TqDbVolumeComputeMaterials() = default;

TqDbVolumeComputeMaterials::TqDbVolumeComputeMaterials(const TqDbVolumeComputeMaterials& other)
    : TqDbStyleObject() {
    *this = other;
}

TqDbVolumeComputeMaterials& TqDbVolumeComputeMaterials::operator=(
    const TqDbVolumeComputeMaterials& other) {
    // Without this test the sets about to be copied from would be deleted below.
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_alignmentId = other.m_alignmentId;
    m_calculationMode = other.m_calculationMode;
    m_sampleGroupId = other.m_sampleGroupId;
    // Copies ids, not sections: both objects then list the same drawing objects.
    m_volumeSections = other.m_volumeSections;
    deleteMaterialSets();
    for (const TqDbVolumeMaterialSet* set : other.m_materialSets) {
        auto* copy = new TqDbVolumeMaterialSet();
        *copy = *set;
        m_materialSets.push_back(copy);
    }
    return *this;
}

TqDbVolumeComputeMaterials::~TqDbVolumeComputeMaterials() {
    deleteMaterialSets();
}

void TqDbVolumeComputeMaterials::deleteMaterialSets() {
    deleteSets(m_materialSets);
}

ZcDbObjectId TqDbVolumeComputeMaterials::alignmentId() const {
    assertReadEnabled();
    return m_alignmentId;
}

void TqDbVolumeComputeMaterials::setAlignmentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentId = id;
}

TqVl::CalculationModeType TqDbVolumeComputeMaterials::calculationMode() const {
    assertReadEnabled();
    return m_calculationMode;
}

void TqDbVolumeComputeMaterials::setCalculationMode(TqVl::CalculationModeType mode) {
    assertWriteEnabled();
    m_calculationMode = mode;
}

ZcDbObjectId TqDbVolumeComputeMaterials::sampleGroupId() const {
    assertReadEnabled();
    return m_sampleGroupId;
}

// ---- Material sets

int TqDbVolumeComputeMaterials::materialSetCount() const {
    assertReadEnabled();
    return static_cast<int>(m_materialSets.size());
}

// Takes ownership: the set must come from new and belong to nobody else, as this object deletes
// it. The suffix goes on the original name each time, so with "Fill" and "Fill (1)" held, another
// "Fill" tries both and ends as "Fill (2)". Case counts here: "fill" would stay as it is. Names
// have to be unique because a section finds its set again by name in its own update().
int TqDbVolumeComputeMaterials::materialSetAppend(TqDbVolumeMaterialSet* set) {
    assertWriteEnabled();
    if (!set) return -1;
    const CString name = set->name();
    CString candidate = name;
    int n = 1;
    for (bool taken = true; taken;) {
        taken = std::any_of(m_materialSets.begin(), m_materialSets.end(),
                            [&](const TqDbVolumeMaterialSet* held) {
                                return held->name().Compare(candidate) == 0;
                            });
        if (taken) candidate.Format(L"%s (%d)", name.GetString(), n++);
    }
    set->setName(candidate);
    m_materialSets.push_back(set);
    return static_cast<int>(m_materialSets.size()) - 1;
}

// The set stays owned here; the pointer dies with a removal, an assignment or a successful
// dwgInFields.
TqDbVolumeMaterialSet* TqDbVolumeComputeMaterials::materialSetAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < materialSetCount() ? m_materialSets[index] : nullptr;
}

TqDbVolumeMaterialSet* TqDbVolumeComputeMaterials::materialSetAt(const CString& name) const {
    assertReadEnabled();
    for (TqDbVolumeMaterialSet* set : m_materialSets)
        if (set->name().Compare(name) == 0) return set;
    return nullptr;
}

// Deletes the set as well as its place in the list. Sections already made from it stay listed
// until the next update() or create().
void TqDbVolumeComputeMaterials::materialSetRemoveAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= static_cast<int>(m_materialSets.size())) return;
    delete m_materialSets[index];
    m_materialSets.erase(m_materialSets.begin() + index);
}

void TqDbVolumeComputeMaterials::materialSetRemoveAt(const CString& name) {
    assertWriteEnabled();
    for (std::size_t i = 0; i < m_materialSets.size(); ++i) {
        // Unlike the lookup by name, case is ignored: with "fill" and "Fill" held in that order,
        // removing "FILL" takes "fill".
        if (m_materialSets[i]->name().CompareNoCase(name) != 0) continue;
        delete m_materialSets[i];
        m_materialSets.erase(m_materialSets.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// ---- Sections

int TqDbVolumeComputeMaterials::volumeSectionCount() const {
    assertReadEnabled();
    return m_volumeSections.length();
}

ZcDbObjectId TqDbVolumeComputeMaterials::volumeSectionAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_volumeSections.length() ? m_volumeSections[index]
                                                           : ZcDbObjectId();
}

// A section that is un-erased calls this to get back on the list, so an id already there must not
// be added twice.
void TqDbVolumeComputeMaterials::volumeSectionAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    if (!m_volumeSections.contains(id)) m_volumeSections.append(id);
}

// Also called by a section erased on its own, from its subErase.
void TqDbVolumeComputeMaterials::volumeSectionRemove(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_volumeSections.remove(id);
}

void TqDbVolumeComputeMaterials::getVolumeSections(ZcDbObjectIdArray& ids) const {
    assertReadEnabled();
    for (int i = 0; i < m_volumeSections.length(); ++i) ids.append(m_volumeSections[i]);
}

void TqDbVolumeComputeMaterials::getSampleLines(const ZcDbObjectId& groupId,
                                                ZcDbObjectIdArray& ids) const {
    ZcDbObjectPointer<TqDbSampleGroup> group(groupId, ZcDb::kForRead);
    if (group.openStatus() == Zcad::eOk) group->lineGetObjectIdArray(ids, false);
}

// ---- Computation

double TqDbVolumeComputeMaterials::calculateVolume(double area1, double area2, double length,
                                                   int mode) {
    // For areas 4 and 9 at a length of 10, the average end area gives 6.5 * 10 = 65, and the
    // frustum gives (4 + 9 + 6) / 3 * 10 = 63.33.
    switch (mode) {
        case TqVl::kAverageEndArea:
            return (area1 + area2) * 0.5 * length;
        case TqVl::kFrustum:
            // The areas must not differ in sign, since the root of a negative product is not a
            // number.
            return (area1 + area2 + std::sqrt(area1 * area2)) / 3.0 * length;
        default:
            return 0.0;
    }
}

void TqDbVolumeComputeMaterials::create(const ZcDbObjectId& groupId) {
    assertWriteEnabled();
    // Stored before the alignment is tried, so the group stays set even when the rest is given up.
    m_sampleGroupId = groupId;
    ZcDbObjectIdArray lines;
    {
        // The inner scope closes the alignment before any section is erased.
        ZcDbObjectPointer<TqDbAlignment> alignment(m_alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return;
        alignment->lineGetObjectIdArray(lines);
    }
    // The lines are those of the whole alignment, not just of the group. eraseListedSections()
    // then takes the listed sections that no such line named. With the list empty, update() skips
    // its own clearing and goes straight to making sections.
    clearMaterials(lines);
    eraseListedSections();
    update();
}

// Works in two passes: the lines are emptied and their sections erased while a count is kept for
// each id, then m_volumeSections is rebuilt without the counted ids.
void TqDbVolumeComputeMaterials::clearMaterials(const ZcDbObjectIdArray& sampleLineIds) {
    assertWriteEnabled();
    // The erased sections leave the list in one walk at the end: taking each
    // out by a search of the list made the lines take their square.
    std::unordered_map<ZcDbObjectId, int> erased;
    for (int i = 0; i < sampleLineIds.length(); ++i) {
        // Emptying the line's list of material sections is nothing the
        // sections module follows (see the reactor's entry of a section).
        const TqVlLineReactorOff off;
        // Declared after the reactor guard, so it is destroyed first: the line closes while the
        // reactor is still off, also when the loop continues early.
        ZcDbObjectPointer<TqDbSampleLine> line(sampleLineIds[i], ZcDb::kForWrite);
        if (line.openStatus() != Zcad::eOk) continue;
        // Gathered before erasing, because a section's subErase may take it off the line's list
        // and shift the indexes.
        ZcDbObjectIdArray sections;
        for (int k = 0; k < line->volumeSectionCount(); ++k)
            sections.append(line->volumeSectionAt(k));
        {
            EraseForced forced;
            for (int k = 0; k < sections.length(); ++k) {
                tqdbEraseEntity(sections[k]);
                // Counted rather than merely marked, since one id may be met on more than one
                // line.
                ++erased[sections[k]];
            }
        }
        line->volumeSectionRemoveAll();
    }
    if (erased.empty()) return;
    // Each erasure takes out the first place of its id left, as a removal
    // by search would.
    ZcDbObjectIdArray kept;
    // Room for the whole old list, so the appends below need not grow the array.
    kept.setPhysicalLength(m_volumeSections.length());
    for (const ZcDbObjectId& id : m_volumeSections) {
        // If the list holds ids 5, 7, 5 and 5 was counted once, the first 5 is dropped and its
        // count falls to 0, so 7, 5 are kept in their old order.
        const auto found = erased.find(id);
        if (found != erased.end() && found->second > 0)
            --found->second;
        else
            kept.append(id);
    }
    m_volumeSections = kept;
}

void TqDbVolumeComputeMaterials::eraseListedSections() {
    // A section erased on its own leaves the list of its computation: the
    // walk goes over a copy.
    const ZcDbObjectIdArray listed = m_volumeSections;
    {
        EraseForced forced;
        for (int i = 0; i < listed.length(); ++i) tqdbEraseEntity(listed[i]);
    }
    // Emptied outright, so the result does not depend on whether the erased sections took
    // themselves off.
    m_volumeSections.setLogicalLength(0);
}

// The group, the sets and this object's own id must be in place beforehand: the sections store
// objectId() as their way back, and a null id would leave them unable to find this object in
// update() or subErase().
void TqDbVolumeComputeMaterials::update() {
    assertWriteEnabled();
    ZcDbObjectIdArray lines;
    getSampleLines(m_sampleGroupId, lines);
    // A filled list means an earlier run: its sections go first, together with those other
    // computations made on the group's lines. With an empty list nothing is cleared.
    if (!m_volumeSections.isEmpty()) {
        clearMaterials(lines);
        eraseListedSections();
    }
    // The sections listed, so that a new one is looked for without a walk
    // of the list.
    std::unordered_set<ZcDbObjectId> listed(m_volumeSections.begin(), m_volumeSections.end());
    // Two sets of three materials over ten lines make 2 * 3 * 10 = 60 sections, grouped by
    // material and then in line order.
    for (TqDbVolumeMaterialSet* set : m_materialSets) {
        for (int m = 0; m < set->materialCount(); ++m) {
            TqRsVolumeMaterial* material = set->materialAt(m);
            for (int l = 0; l < lines.length(); ++l) {
                auto* section = new TqDbVolumeMaterialSection();
                section->setName(material->name());
                section->setMaterialDataId(objectId());
                // Has to come before calculate(), which opens the line through this id and gives
                // up without outlines when it cannot.
                section->setSampleLineId(lines[l]);
                section->setStyleId(material->styleId());
                section->calculate(material);
                // A section the drawing refuses is deleted by the append.
                ZcDbObjectId id;
                if (tqdbAppendEntityWithID(section, id) != Zcad::eOk) continue;
                // The append leaves the section open; closing it runs its subClose(), where the
                // kept coefficients are dealt with.
                section->close();
                if (listed.insert(id).second) m_volumeSections.append(id);
            }
        }
    }
}

// Serves erasing and un-erasing alike. m_volumeSections is left as it is, so un-erasing finds the
// same sections to bring back.
Zcad::ErrorStatus TqDbVolumeComputeMaterials::subErase(bool erasing) {
    // Nothing is passed on during undo: the sections and the alignment are drawing objects with
    // undo records of their own.
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbStyleObject::subErase(erasing);
    if (es != Zcad::eOk) return es;
    for (int i = 0; i < m_volumeSections.length(); ++i) {
        // The last argument lets erased objects open too, without which un-erasing could not reach
        // the sections.
        ZcDbObjectPointer<TqDbStyleEntity> section(m_volumeSections[i], ZcDb::kForWrite, true);
        if (section.openStatus() != Zcad::eOk) continue;
        // With this object marked as parent, the section's subErase returns before it touches any
        // list; otherwise it would try to change the list being walked here.
        section->setParentForErase(this);
        section->erase(erasing);
        // Taken back so that a later erasure of the section alone updates the lists again.
        section->resetParentForErase();
    }
    // Unerased, the alignment is named back to this object, as erasing took
    // its name away.
    ZcDbObjectPointer<TqDbAlignment> alignment(m_alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() == Zcad::eOk)
        alignment->setMaterialDataId(erasing ? ZcDbObjectId() : objectId());
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbVolumeComputeMaterials::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version leads, and the fields follow in the order dwgInFields reads them. The group came
    // with version 2 and the section list with version 3, so a new field belongs at the end under
    // a higher version.
    filer->writeInt32(static_cast<std::int32_t>(kCurrentVersionNumber));
    filer->writeHardPointerId(ZcDbHardPointerId(m_alignmentId));
    filer->writeInt32(static_cast<std::int32_t>(m_calculationMode));
    filer->writeUInt32(static_cast<std::uint32_t>(m_materialSets.size()));
    for (const TqDbVolumeMaterialSet* set : m_materialSets)
        if ((es = set->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeHardPointerId(ZcDbHardPointerId(m_sampleGroupId));
    filer->writeUInt32(static_cast<std::uint32_t>(m_volumeSections.length()));
    for (int i = 0; i < m_volumeSections.length(); ++i)
        filer->writeHardPointerId(ZcDbHardPointerId(m_volumeSections[i]));
    // The single writes are not checked; the filer's status answers for them.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbVolumeComputeMaterials::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 has no fields of this class to read.
    if (version < 1) return filer->filerStatus();
    // Read aside and taken only when the whole record read well: a damaged
    // record leaves the object as it was.
    ZcDbObjectId alignmentId;
    std::int32_t mode = 0;
    std::vector<TqDbVolumeMaterialSet*> sets;
    // Deletes the sets read so far on each early return below.
    struct SetsOwner {
        std::vector<TqDbVolumeMaterialSet*>& sets;
        ~SetsOwner() { deleteSets(sets); }
    } owner{sets};
    if ((es = readHardId(filer, alignmentId)) != Zcad::eOk) return es;
    if ((es = filer->readInt32(&mode)) != Zcad::eOk) return es;
    std::uint32_t count = 0;
    if ((es = readCount(filer, count, kFiledSetBytes)) != Zcad::eOk) return es;
    for (std::uint32_t i = 0; i < count; ++i) {
        // Held by the smart pointer until it has been read, so a failed read frees the half-filled
        // set.
        auto set = std::make_unique<TqDbVolumeMaterialSet>();
        if ((es = set->dwgInFields(filer)) != Zcad::eOk) return es;
        sets.push_back(set.release());
    }
    // Starts from the held value: a version 1 record has no group and leaves it unchanged. The
    // section list below does the same for versions 1 and 2.
    ZcDbObjectId groupId = m_sampleGroupId;
    if (version >= 2 && (es = readHardId(filer, groupId)) != Zcad::eOk) return es;
    ZcDbObjectIdArray sections = m_volumeSections;
    if (version >= 3) {
        if ((es = readCount(filer, count, kFiledIdBytes)) != Zcad::eOk) return es;
        sections.setLogicalLength(0);
        for (std::uint32_t i = 0; i < count; ++i) {
            ZcDbObjectId id;
            if ((es = readHardId(filer, id)) != Zcad::eOk) return es;
            sections.append(id);
        }
    }
    // The last point of failure: up to here only the base class's fields have been replaced.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_alignmentId = alignmentId;
    // Taken without a range check; calculateVolume() gives 0.0 for a mode it does not know.
    m_calculationMode = static_cast<TqVl::CalculationModeType>(mode);
    // After the swap the local vector holds the old sets, and its owner deletes them on return.
    m_materialSets.swap(sets);
    m_sampleGroupId = groupId;
    m_volumeSections = sections;
    return filer->filerStatus();
}

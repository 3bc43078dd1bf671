/*
 * Copies, files and edits the record of a design section, and keeps the object manager and the
 * sample line informed when it is renamed, erased or restored. Targets are raw pointers in
 * m_targets, owned by the section: functions that replace or drop entries delete them, and the add
 * functions set the section as owner. Assigning an assembly fills that list and the offset shifts
 * of m_applied, the applied assembly that also answers for calculation mode, codes and the records
 * per subassembly. Writer and reader share one field order, and the reader tells older versions
 * apart.
 */
#include "tqcorridorobjects/tqdbredsection.h"

#include <memory>
#include <vector>

#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrscorridorlink.h"
#include "tqcorridorobjects/tqrscorridorpoint.h"
#include "tqcorridorobjects/tqrscorridorshape.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbRedSection, L"TqDbStyleEntity", 3071, L"TQDBREDSECTION",
                     {TqCr::kObjectsModuleWord, L"Object of TqDbRedSection",
                      TqCr::kFillerTabsBlank})

namespace {

// The least a stream item takes: its tag and a 32-bit payload.
constexpr std::size_t kItemBytes = 5;
// A target files at least its version, three texts, two integers, an id
// and three counts.
constexpr std::size_t kTargetBytes = 10 * kItemBytes;
// The marker table's hash size.
constexpr unsigned int kMarkerHashSize = 17;

ZcDbDatabase* workingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Appends the code unless the list has it, letter case ignored.
void appendCodeOnce(ZcArray<CString>& list, const CString& code) {
    // The spelling met first stays: once Top is listed, a later TOP is not added.
    for (const CString& held : list)
        if (held.CompareNoCase(code) == 0) return;
    list.append(code);
}

// Serves points, links and shapes alike, since all three offer codesCount and codeAt. The elements
// must not be null.
template <class Element>
void appendCodesOf(const ZcArray<Element*>& elements, ZcArray<CString>& list) {
    for (const Element* element : elements)
        for (int i = 0; i < element->codesCount(); ++i) appendCodeOnce(list, element->codeAt(i));
}

}  // namespace

TqDbRedSection::TqDbRedSection() {
    m_applied.setOwnerDbObject(this);
    // The hash size has to be set while the map is still empty, hence here.
    m_markers.InitHashTable(kMarkerHashSize);
}

// Delegating first gives the assignment a complete object: the target list is empty, the owner is
// set, and should the copying throw, the destructor still runs.
TqDbRedSection::TqDbRedSection(const TqDbRedSection& other) : TqDbRedSection() {
    *this = other;
}

TqDbRedSection& TqDbRedSection::operator=(const TqDbRedSection& other) {
    // Without this check removeAllTargets would delete the very targets that are about to be
    // copied.
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    setPropertiesFrom(&other, true);
    m_assemblyId = other.m_assemblyId;
    m_sampleLineId = other.m_sampleLineId;
    m_profileId = other.m_profileId;
    m_applied = other.m_applied;
    // Set again after the assignment, so that the owner is this section whatever the assignment
    // brought along.
    m_applied.setOwnerDbObject(this);
    m_horizontalScale = other.m_horizontalScale;
    m_verticalScale = other.m_verticalScale;
    m_insertionPoint = other.m_insertionPoint;
    m_origin = other.m_origin;
    m_corridorStyleSet = other.m_corridorStyleSet;
    removeAllTargets();
    for (const TqRsTarget* target : other.m_targets) {
        // Deep copies, because each section deletes its own targets; a shared pointer would be
        // deleted twice.
        auto* copy = new TqRsTarget(*target);
        copy->setOwnerDbObject(this);
        m_targets.append(copy);
    }
    return *this;
}

TqDbRedSection::~TqDbRedSection() {
    // A grip record's dimension is not deleted with it, as the record only refers to it.
    for (TqRsTarget* target : m_targets) delete target;
    for (GripRecord* record : m_gripRecords) delete record;
}

ZcRxObject* TqDbRedSection::clone() const {
    assertReadEnabled();
    return new TqDbRedSection(*this);
}

Zcad::ErrorStatus TqDbRedSection::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {8641F3FE-2477-41AD-B403-868CE90723DD}
    *classId = CLSID{0x8641F3FE, 0x2477, 0x41AD, {0xB4, 0x03, 0x86, 0x8C, 0xE9, 0x07, 0x23, 0xDD}};
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbRedSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version comes first among the section's own fields, because the reader picks its
    // branches by it. A change to the fields below needs a higher version and a matching branch in
    // dwgInFields.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeHardPointerId(m_assemblyId);
    filer->writeHardPointerId(m_sampleLineId);
    filer->writeHardPointerId(m_profileId);
    filer->writeHardPointerId(m_corridorStyleSet);
    // The count goes ahead of the targets so that the reader can check it against the bytes left
    // before making any of them.
    filer->writeUInt32(static_cast<std::uint32_t>(m_targets.length()));
    for (const TqRsTarget* target : m_targets) target->dwgOutFields(filer);
    m_applied.dwgOutFields(filer);
    // Both scales travel as one 2D point, horizontal in x and vertical in y; the reader unpacks
    // them the same way.
    filer->writePoint2d(ZcGePoint2d(m_horizontalScale, m_verticalScale));
    filer->writePoint2d(m_insertionPoint);
    filer->writePoint3d(m_origin);
    filer->writeVector3d(m_normal);
    // Whatever failed after the version is the filer's to tell.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbRedSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = filer->readUInt32(&version)) != Zcad::eOk) return es;
    // Tells the host to keep the record as a proxy, since fields of an unknown layout cannot be
    // read in step.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // Everything is read aside and taken over only when the whole record
    // has been read.
    ZcDbHardPointerId assembly, sampleLine, profile, styleSet;
    if ((es = filer->readHardPointerId(&assembly)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&sampleLine)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&profile)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&styleSet)) != Zcad::eOk) return es;
    std::uint32_t count = 0;
    if ((es = filer->readUInt32(&count)) != Zcad::eOk) return es;
    // With a least size of 50 bytes per target, 1000 bytes left allow 20 targets and refuse 21.
    // Dividing instead of multiplying keeps a huge count from overflowing, and the check stops a
    // damaged count before the loop starts allocating.
    if (count > filer->bytesLeft() / kTargetBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    // Held by unique_ptr so that the early returns below free the targets read so far.
    std::vector<std::unique_ptr<TqRsTarget>> targets;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto target = std::make_unique<TqRsTarget>();
        target->setOwnerDbObject(this);
        if ((es = target->dwgInFields(filer)) != Zcad::eOk) return es;
        targets.push_back(std::move(target));
    }
    TqRsAppliedAssembly applied;
    applied.setOwnerDbObject(this);
    // Up to version 3 the applied assembly is read by dwgInFieldsNoVersion, from 4 on by
    // dwgInFields. The wrong reader would leave the stream at the wrong place for the points that
    // follow.
    es = version > 3 ? applied.dwgInFields(filer) : applied.dwgInFieldsNoVersion(filer);
    if (es != Zcad::eOk) return es;
    ZcGePoint2d scales, insertion;
    ZcGePoint3d origin;
    // Records below version 2 hold no normal, so the section keeps the one it has.
    ZcGeVector3d normal = m_normal;
    if ((es = filer->readPoint2d(&scales)) != Zcad::eOk) return es;
    if ((es = filer->readPoint2d(&insertion)) != Zcad::eOk) return es;
    if ((es = filer->readPoint3d(&origin)) != Zcad::eOk) return es;
    if (version > 1 && (es = filer->readVector3d(&normal)) != Zcad::eOk) return es;
    // Only version 3 has this flag after the normal. Its value is dropped, but it must be read to
    // move the stream past it.
    if (version == 3) {
        bool unused = false;
        if ((es = filer->readBool(&unused)) != Zcad::eOk) return es;
    }
    // The last way out with a failure; from here on the values are only taken over, so the section
    // is not left half changed.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;

    m_assemblyId = assembly;
    m_sampleLineId = sampleLine;
    m_profileId = profile;
    m_corridorStyleSet = styleSet;
    removeAllTargets();
    // release hands the target to m_targets, whose entries the section deletes itself. The old
    // ones must be gone by then, or both sets would be held.
    for (auto& target : targets) m_targets.append(target.release());
    m_applied = applied;
    m_applied.setOwnerDbObject(this);
    m_horizontalScale = scales.x;
    m_verticalScale = scales.y;
    m_insertionPoint = insertion;
    m_origin = origin;
    m_normal = normal;
    return Zcad::eOk;
}

// ---- Plain data

ZcGePoint2d TqDbRedSection::insertionPoint() const {
    assertReadEnabled();
    return m_insertionPoint;
}

ZcGePoint3d TqDbRedSection::originPoint() const {
    assertReadEnabled();
    return m_origin;
}

ZcGeVector3d TqDbRedSection::normal() const {
    assertReadEnabled();
    return m_normal;
}

double TqDbRedSection::horizontalScale() const {
    assertReadEnabled();
    return m_horizontalScale;
}

double TqDbRedSection::verticalScale() const {
    assertReadEnabled();
    return m_verticalScale;
}

ZcDbObjectId TqDbRedSection::sampleLineId() const {
    assertReadEnabled();
    return m_sampleLineId;
}

void TqDbRedSection::setSampleLineId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sampleLineId = id;
}

ZcDbObjectId TqDbRedSection::assemblyId() const {
    assertReadEnabled();
    return m_assemblyId;
}

ZcDbObjectId TqDbRedSection::profileId() const {
    assertReadEnabled();
    return m_profileId;
}

void TqDbRedSection::setProfileId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profileId = id;
}

ZcDbObjectId TqDbRedSection::corridorStyleSet() const {
    assertReadEnabled();
    return m_corridorStyleSet;
}

void TqDbRedSection::setCorridorStyleSet(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_corridorStyleSet = id;
}

TqRsAppliedAssembly& TqDbRedSection::appliedAssembly() {
    return m_applied;
}

const TqRsAppliedAssembly& TqDbRedSection::appliedAssembly() const {
    return m_applied;
}

int TqDbRedSection::isModeCalculated() const {
    assertReadEnabled();
    // The mode lives in the applied assembly, not in the section. The section walk asks for it
    // before it copies a neighbour into an imaginary section.
    return m_applied.isModeCalculated();
}

void TqDbRedSection::setModeCalculated(int calculated) {
    assertWriteEnabled();
    m_applied.setModeCalculated(calculated);
}

int TqDbRedSection::getMarkerData(std::int32_t marker, GsMarkerData& data) const {
    assertReadEnabled();
    return m_markers.Lookup(marker, data) ? 1 : 0;
}

ZcDbObjectId TqDbRedSection::idSubassemblyByMarkerIndex(std::int32_t marker) const {
    assertReadEnabled();
    GsMarkerData data;
    return m_markers.Lookup(marker, data) ? data.subassemblyId : ZcDbObjectId::kNull;
}

// ---- Targets

void TqDbRedSection::removeAllTargets() {
    // Pointers handed out earlier by the getTargets overloads that fill an array are invalid after
    // this. The list is emptied as well, so that no deleted entry can be reached or deleted again.
    for (TqRsTarget* target : m_targets) delete target;
    m_targets.setLogicalLength(0);
}

void TqDbRedSection::setTargets(const ZcArray<TqRsTarget*>& targets, bool copy) {
    assertWriteEnabled();
    // The held targets are deleted before the given ones are read, so the list passed in must not
    // contain pointers this section holds, not even when copying.
    removeAllTargets();
    addTargets(targets, copy);
}

void TqDbRedSection::addTargets(const ZcArray<TqRsTarget*>& targets, bool copy) {
    assertWriteEnabled();
    for (TqRsTarget* target : targets) {
        if (!target) continue;
        // Names are not compared here, unlike in addTarget: a target whose name is already held
        // becomes a second entry.
        m_targets.append(copy ? new TqRsTarget(*target) : target);
    }
    for (TqRsTarget* target : m_targets) target->setOwnerDbObject(this);
}

void TqDbRedSection::addTarget(TqRsTarget* target, bool copy) {
    assertWriteEnabled();
    if (!target) return;
    TqRsTarget* entry = copy ? new TqRsTarget(*target) : target;
    entry->setOwnerDbObject(this);
    for (int i = 0; i < m_targets.length(); ++i) {
        if (m_targets[i]->name() != entry->name()) continue;
        // When the caller passes a target that is already held, entry is that same object, and
        // deleting it would leave a dangling pointer in the list. Replacing in place keeps the
        // order of the targets.
        if (m_targets[i] != entry) delete m_targets[i];
        m_targets[i] = entry;
        return;
    }
    m_targets.append(entry);
}

void TqDbRedSection::getTargets(ZcArray<TqRsTarget*>& targets) const {
    assertReadEnabled();
    // Replaces what the array held, whereas the overload that takes a subassembly id appends to
    // it.
    targets = m_targets;
}

ZcArray<TqRsTarget*>* TqDbRedSection::getTargets() const {
    assertReadEnabled();
    auto* copies = new ZcArray<TqRsTarget*>();
    for (const TqRsTarget* target : m_targets) {
        auto* copy = new TqRsTarget(*target);
        // The copies belong to the caller and may outlive this section, so they must not refer to
        // it as owner.
        copy->setOwnerDbObject(nullptr);
        copies->append(copy);
    }
    return copies;
}

ZcArray<TqRsTarget*>* TqDbRedSection::getTargets(const ZcDbObjectId& subassemblyId) const {
    assertReadEnabled();
    auto* copies = new ZcArray<TqRsTarget*>();
    for (const TqRsTarget* target : m_targets) {
        if (target->subassemblyId() != subassemblyId) continue;
        auto* copy = new TqRsTarget(*target);
        copy->setOwnerDbObject(nullptr);
        copies->append(copy);
    }
    ZcDbObjectPointer<TqDbSubassembly> subassembly(subassemblyId, ZcDb::kForRead);
    // If the subassembly does not open or has no applied subassembly, the copies go back with the
    // descriptions they were copied with.
    if (subassembly.openStatus() != Zcad::eOk || !subassembly->appliedSubassembly()) return copies;
    for (TqRsTarget* copy : *copies) {
        CString description;
        if (subassembly->appliedSubassembly()->getChangedTargetDescription(copy->name(),
                                                                           description))
            copy->setDescription(description);
    }
    return copies;
}

void TqDbRedSection::getTargets(ZcArray<TqRsTarget*>& targets,
                                const ZcDbObjectId& subassemblyId) const {
    assertReadEnabled();
    for (TqRsTarget* target : m_targets)
        if (target->subassemblyId() == subassemblyId) targets.append(target);
}

void TqDbRedSection::reloadTargets() {
    assertWriteEnabled();
    ZcArray<TqRsTarget*> fresh;
    {
        ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
        if (assembly.openStatus() != Zcad::eOk) {
            // Without the assembly there is nothing to rebuild from, so the section ends up with
            // no targets rather than with outdated ones.
            removeAllTargets();
            return;
        }
        assembly->getAllTargets(fresh, this);
    }
    for (TqRsTarget* target : fresh) {
        // Runs through the whole held list without stopping at a match: if several held targets
        // match, the last one's settings win. With keys W and S held and W and D fresh, W takes
        // over its settings, D keeps the assembly's, and S stays behind.
        for (int i = 0; i < m_targets.length();) {
            TqRsTarget* held = m_targets[i];
            if (held->subassemblyId() != target->subassemblyId() || held->key() != target->key()) {
                ++i;
                continue;
            }
            // The settings must be copied before the held target is deleted. Removing it moves the
            // next one to position i, so i stays.
            target->copyFrom(held);
            delete held;
            m_targets.removeAt(i);
        }
    }
    // What is still held matches nothing in the assembly any more and goes; the fresh pointers are
    // then taken over without copying.
    removeAllTargets();
    m_targets = fresh;
    for (TqRsTarget* target : m_targets) target->setOwnerDbObject(this);
}

void TqDbRedSection::setAssemblyId(const ZcDbObjectId& id, bool takeStyleSet) {
    assertWriteEnabled();
    removeAllTargets();
    // The id is set even if the assembly then fails to open; in that case the target list stays
    // empty, while style set and offset shifts keep their old values.
    m_assemblyId = id;
    ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForRead);
    if (assembly.openStatus() != Zcad::eOk) return;
    assembly->getAllTargets(m_targets, this);
    if (takeStyleSet) m_corridorStyleSet = assembly->corridorStyleSet();
    // Cleared first, or shifts of offsets the new assembly does not have would remain from the old
    // one.
    m_applied.clearAssemblyShiftOffsetElevation();
    for (int i = 0; i < assembly->offsetsCount(); ++i) {
        const TqRsAssemblyOffset* offset = assembly->offsetAt(i);
        m_applied.setAssemblyShiftOffsetElevation(offset->assemblyOffsetNumber(),
                                                  offset->offsetElevation());
    }
}

void TqDbRedSection::removeSubassembly(const ZcDbObjectId& subassemblyId) {
    assertWriteEnabled();
    TqRsAppliedSubassembly* record = nullptr;
    if (!subassemblyId.isNull() && m_applied.m_applied.Lookup(subassemblyId, record)) {
        // Removing the key does not free the record it pointed to, so that is deleted separately,
        // after the map has let go of it.
        m_applied.m_applied.RemoveKey(subassemblyId);
        delete record;
    }
    for (int i = 0; i < m_targets.length();) {
        if (m_targets[i]->subassemblyId() == subassemblyId) {
            delete m_targets[i];
            // The next target moves to position i, so i advances only in the other branch;
            // otherwise the one after a removed target would be skipped.
            m_targets.removeAt(i);
        } else {
            ++i;
        }
    }
}

void TqDbRedSection::removeAssemblyOffset(int number) {
    assertWriteEnabled();
    m_applied.removeAssemblyShiftOffsetElevation(number);
    // Offset 2 gives the keys O2 and E2, the names under which its offset and elevation targets
    // are looked for.
    const CString digits = tqutIntToStr(number, 0);
    const CString offsetKey = CString(L"O") + digits;
    const CString elevationKey = CString(L"E") + digits;
    for (int i = 0; i < m_targets.length();) {
        const TqRsTarget* target = m_targets[i];
        const CString key = target->key();
        // The check for a null subassembly comes first because a subassembly's own target may
        // carry the same key and has to stay.
        if (target->subassemblyId().isNull() &&
            (key.CompareNoCase(offsetKey) == 0 || key.CompareNoCase(elevationKey) == 0)) {
            delete m_targets[i];
            m_targets.removeAt(i);
        } else {
            ++i;
        }
    }
}

void TqDbRedSection::getSurfaceTargetNames(ZcArray<TqTargetSurface>& names) const {
    assertReadEnabled();
    // Starts from an empty list, unlike getCodes, which adds to what the caller passes in.
    names.setLogicalLength(0);
    for (const TqRsTarget* target : m_targets) {
        if (target->type() != TqRsTarget::kTargetSurface) continue;
        ZcArray<TqTargetSurface> surfaces;
        target->getSurfaceNamesArray(surfaces);
        for (const TqTargetSurface& surface : surfaces) {
            // The same name with another flag counts as a different surface and is listed too. Of
            // names that differ only in letter case, the first spelling met is kept.
            bool held = false;
            for (const TqTargetSurface& name : names)
                if (name.name().CompareNoCase(surface.name()) == 0 &&
                    name.flag() == surface.flag()) {
                    held = true;
                    break;
                }
            if (!held) names.append(surface);
        }
    }
}

void TqDbRedSection::getCodes(ZcArray<CString>& pointCodes, ZcArray<CString>& linkCodes,
                              ZcArray<CString>& shapeCodes) const {
    assertReadEnabled();
    ZcArray<TqRsCorridorPoint*> points;
    ZcArray<TqRsCorridorLink*> links;
    ZcArray<TqRsCorridorShape*> shapes;
    m_applied.getPoints(points);
    m_applied.getLinks(links);
    m_applied.getShapes(shapes);
    // Since the lists are added to, a caller can pass the same three through several sections and
    // get each code once.
    appendCodesOf(points, pointCodes);
    appendCodesOf(links, linkCodes);
    appendCodesOf(shapes, shapeCodes);
}

// ---- Name and erasure

void TqDbRedSection::setName(const CString& name) {
    assertWriteEnabled();
    TqCrObjectManager* manager = tqcrObjectManager();
    // A section outside a drawing has no object id to register, so its name is set without asking
    // the manager.
    if (!objectId().isNull() && manager) {
        // Only asked: a name in use is refused, not changed into another.
        CString probe = name;
        if (manager->isObjectExist(TqCr::kObjectRedSection, probe, 0)) return;
        ZcDbDatabase* db = workingDatabase();
        // The manager looks the entry up by the old name, so this must run before the base class
        // stores the new one. If the rename finds nothing to change, the section is registered
        // afresh under the new name.
        if (!manager->renameObject(TqCr::kObjectRedSection, this->name(), name, db))
            manager->addObject(TqCr::kObjectRedSection, name, objectId(), db);
    }
    TqDbStyleEntity::setName(name);
}

Zcad::ErrorStatus TqDbRedSection::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    // The base class goes first: if it refuses, the manager and the sample line still show the
    // state before the call.
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    if (TqCrObjectManager* manager = tqcrObjectManager()) {
        if (erasing)
            manager->removeObject(TqCr::kObjectRedSection, objectId(), workingDatabase());
        else
            manager->addObject(TqCr::kObjectRedSection, name(), objectId(), workingDatabase());
    }
    // When idParenForErase gives the sample line itself, the line is not opened for write here and
    // its reference to the section is left to it.
    if (idParenForErase() == m_sampleLineId) return Zcad::eOk;
    // The earlier setting is remembered and put back instead of simply switching on, so that a
    // caller that had already switched the reactor off finds it still off.
    const bool lineReactorWasActive = tqscIsLineRactorActive();
    tqscSetLineRactorActive(false);
    {
        // Erased, the section leaves its line; restored, it is the line's
        // section again.
        ZcDbObjectPointer<TqDbSampleLine> line(m_sampleLineId, ZcDb::kForWrite);
        // A line that does not open does not make the erase fail; the section's own state has
        // already changed by then.
        if (line.openStatus() == Zcad::eOk)
            line->setRedSectionId(erasing ? ZcDbObjectId::kNull : objectId());
    }
    // Comes after the block has closed the line, because changes to an object are notified when it
    // is closed. Switching back earlier would let the reactor respond to this change.
    tqscSetLineRactorActive(lineReactorWasActive);
    return Zcad::eOk;
}

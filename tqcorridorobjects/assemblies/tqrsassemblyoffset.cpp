/*
 * Holds the number, place, name and redefined flag of one assembly offset and owns its groups
 * through raw pointers. deleteGroups is the one way to drop them all, used by the destructor, by
 * assignment and by both loaders before they fill the list again. An owner set on the offset is
 * passed on to its groups. Filing is nested: the offset writes its own fields and the group count,
 * then lets the groups write themselves in order, and loading follows the same path.
 */
#include "tqcorridorobjects/tqrsassemblyoffset.h"

#include <cstdint>
#include <memory>
#include <string>

#include "../internal/tqcrarchive.h"
#include "afx/carchive.h"
#include "afx/cexception.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
// A group in the DWG stream takes at least its tagged name, count and
// offset number.
constexpr std::size_t kGroupBytes = 11;
}  // namespace

TqRsAssemblyOffset::TqRsAssemblyOffset() = default;

TqRsAssemblyOffset::TqRsAssemblyOffset(int number, const ZcGePoint2d& offsetElevation,
                                       const CString& name)
    : m_number(number), m_offsetElevation(offsetElevation), m_name(name) {}

TqRsAssemblyOffset::TqRsAssemblyOffset(const TqRsAssemblyOffset& other) : TqRsObject(nullptr) {
    *this = other;
}

TqRsAssemblyOffset& TqRsAssemblyOffset::operator=(const TqRsAssemblyOffset& other) {
    // Needed for more than speed: deleteGroups below would otherwise destroy the very groups that
    // are about to be copied.
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_number = other.m_number;
    m_offsetElevation = other.m_offsetElevation;
    m_redefined = other.m_redefined;
    deleteGroups();
    // The groups are copied one by one, since sharing the pointers would make both offsets delete
    // them. The copies get the owner of this offset.
    for (const TqRsAssemblyGroup* source : other.m_groups) {
        auto* group = new TqRsAssemblyGroup(*source);
        group->setOwnerDbObject(ownerDbObject());
        m_groups.append(group);
    }
    return *this;
}

TqRsAssemblyOffset::~TqRsAssemblyOffset() {
    deleteGroups();
}

// Empties the list after deleting, so that the offset can be filled again or destroyed without
// meeting a dead pointer.
void TqRsAssemblyOffset::deleteGroups() {
    for (TqRsAssemblyGroup* group : m_groups) delete group;
    m_groups.setLogicalLength(0);
}

int TqRsAssemblyOffset::assemblyOffsetNumber() const {
    assertReadEnabled();
    return m_number;
}

void TqRsAssemblyOffset::setAssemblyOffsetNumber(int number) {
    assertWriteEnabled(true, true);
    m_number = number;
}

CString TqRsAssemblyOffset::name() const {
    assertReadEnabled();
    return m_name;
}

void TqRsAssemblyOffset::setName(const CString& name) {
    assertWriteEnabled(true, true);
    m_name = name;
}

double TqRsAssemblyOffset::offset() const {
    assertReadEnabled();
    return m_offsetElevation.x;
}

double TqRsAssemblyOffset::elevation() const {
    assertReadEnabled();
    return m_offsetElevation.y;
}

ZcGePoint2d TqRsAssemblyOffset::offsetElevation() const {
    assertReadEnabled();
    return m_offsetElevation;
}

// The write check is made in the overload that takes a point.
void TqRsAssemblyOffset::setOffsetElevation(double offset, double elevation) {
    setOffsetElevation(ZcGePoint2d(offset, elevation));
}

void TqRsAssemblyOffset::setOffsetElevation(const ZcGePoint2d& offsetElevation) {
    assertWriteEnabled(true, true);
    m_offsetElevation = offsetElevation;
}

bool TqRsAssemblyOffset::isRedifined() const {
    assertReadEnabled();
    return m_redefined;
}

void TqRsAssemblyOffset::setRedifined(bool redefined) {
    assertWriteEnabled(true, true);
    m_redefined = redefined;
}

int TqRsAssemblyOffset::numGroups() const {
    assertReadEnabled();
    return m_groups.length();
}

// The index is not checked and must lie within the list. The group stays the property of the
// offset, so the caller must not delete it.
TqRsAssemblyGroup* TqRsAssemblyOffset::groupAt(int index) const {
    assertReadEnabled();
    return m_groups[index];
}

// Takes over the group, which must come from new and must not be added elsewhere, since
// deleteGroups and removeGroupAt delete it. A null is ignored before the write check.
void TqRsAssemblyOffset::addGroup(TqRsAssemblyGroup* group) {
    if (!group) return;
    assertWriteEnabled(true, true);
    group->setOwnerDbObject(ownerDbObject());
    m_groups.append(group);
}

void TqRsAssemblyOffset::removeGroupAt(int index) {
    assertWriteEnabled(true, true);
    if (index < 0 || index >= m_groups.length()) return;
    // The group is deleted while its pointer is still in the list; after removeAt it could no
    // longer be reached. Pointers that groupAt gave out for it end here.
    delete m_groups[index];
    m_groups.removeAt(index);
}

bool TqRsAssemblyOffset::isGroupExists(const CString& name) const {
    assertReadEnabled();
    // The comparison is exact and minds the case: "Left" does not match "left".
    for (const TqRsAssemblyGroup* group : m_groups)
        if (group->name().Compare(name) == 0) return true;
    return false;
}

// The groups hold the owner themselves, so a change has to be passed down or they would keep the
// old one.
void TqRsAssemblyOffset::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (TqRsAssemblyGroup* group : m_groups) group->setOwnerDbObject(owner);
}

Zcad::ErrorStatus TqRsAssemblyOffset::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeInt32(m_number);
    filer->writePoint2d(m_offsetElevation);
    filer->writeString(m_name.str());
    filer->writeBool(m_redefined);
    filer->writeInt32(m_groups.length());
    // The groups' own results are not looked at; the filer's status returned below covers their
    // writes as well.
    for (const TqRsAssemblyGroup* group : m_groups) group->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsAssemblyOffset::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled(true, true);
    // The offset's own fields are read into locals and stored only when all four have arrived. A
    // failure up to there leaves the offset as it was, groups included.
    std::int32_t number = 0;
    ZcGePoint2d offsetElevation;
    std::wstring name;
    bool redefined = false;
    Zcad::ErrorStatus es = filer->readInt32(&number);
    if (es == Zcad::eOk) es = filer->readPoint2d(&offsetElevation);
    if (es == Zcad::eOk) es = filer->readString(name);
    if (es == Zcad::eOk) es = filer->readBool(&redefined);
    if (es != Zcad::eOk) return es;
    m_number = number;
    m_offsetElevation = offsetElevation;
    m_name = CString(name);
    m_redefined = redefined;
    deleteGroups();
    std::int32_t count = 0;
    // With at least 11 bytes to a group, a count of 5 needs 55 bytes. The old groups are already
    // deleted, so a refused count leaves the offset without groups.
    if ((es = tqbsReadCount(filer, count, kGroupBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // The pointer guards the group until it is read in full: on a failure it is freed at the
        // return, while the groups read before stay in the list.
        auto group = std::make_unique<TqRsAssemblyGroup>();
        group->setOwnerDbObject(ownerDbObject());
        if ((es = group->dwgInFields(filer)) != Zcad::eOk) return es;
        m_groups.append(group.release());
    }
    return filer->filerStatus();
}

int TqRsAssemblyOffset::serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(kArchiveVersion);
        ar << static_cast<std::int32_t>(m_number);
        ar << m_offsetElevation.x;
        ar << m_offsetElevation.y;
        ar.WriteCString(m_name);
        ar << static_cast<std::int32_t>(m_redefined ? 1 : 0);
        ar << static_cast<std::int32_t>(m_groups.length());
        // Each group writes a version of its own, so the group format can change apart from this
        // one.
        for (TqRsAssemblyGroup* group : m_groups) group->serialize(ar);
        return 1;
    }
    try {
        std::int32_t version = 0;
        ar >> version;
        if (version < 0 || version > kArchiveVersion) return 0;
        std::int32_t number = 0, redefined = 0;
        double offset = 0.0, elevation = 0.0;
        // Locals again: if the archive ends before the flag is read, the exception passes over the
        // assignments below and the offset keeps its old values.
        ar >> number >> offset >> elevation;
        const CString name = ar.ReadCString();
        ar >> redefined;
        m_number = number;
        m_offsetElevation.set(offset, elevation);
        m_name = name;
        // Stored as 0 or 1, but any value other than 0 loads as true.
        m_redefined = redefined != 0;
        deleteGroups();
        const int count = tqcr::readArchiveCount(ar);
        for (int i = 0; i < count; ++i) {
            // Until it is released into the list the group belongs to this pointer, which frees it
            // on a refusal as well as on an exception.
            auto group = std::make_unique<TqRsAssemblyGroup>();
            // A group that refuses its data leaves the archive at an
            // unknown place: nothing after it can be trusted.
            if (!group->serialize(ar)) return 0;
            m_groups.append(group.release());
        }
        return 1;
    } catch (CException* e) {
        // A short or damaged archive: what was read before stays.
        e->Delete();
        return 0;
    }
}

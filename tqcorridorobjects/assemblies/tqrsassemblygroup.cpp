/*
 * Keeps an ordered list of subassembly identifiers and files it in two forms. The list refers to
 * the subassemblies without owning them, so removing an entry or destroying the group deletes no
 * subassembly. Plain readers assert read access and changes assert write access before touching a
 * field. The DWG form stores name, identifiers and offset number, while the archive form starts
 * with a version and puts the number before the identifiers, so the two cannot share a reader.
 * Both load straight into the fields, and a failure midway leaves a partly loaded group.
 */
#include "tqcorridorobjects/tqrsassemblygroup.h"

#include <cstdint>
#include <string>

#include "../internal/tqcrarchive.h"
#include "afx/carchive.h"
#include "afx/cexception.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {
// A hard pointer in the DWG stream: its tag and 8 bytes.
constexpr std::size_t kIdBytes = 9;
}  // namespace

TqRsAssemblyGroup::TqRsAssemblyGroup() = default;

// The base starts without an owner, and the assignment then does all the copying, so a new field
// needs adding in one place only.
TqRsAssemblyGroup::TqRsAssemblyGroup(const TqRsAssemblyGroup& other) : TqRsObject(nullptr) {
    *this = other;
}

TqRsAssemblyGroup& TqRsAssemblyGroup::operator=(const TqRsAssemblyGroup& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_offsetNumber = other.m_offsetNumber;
    m_subassemblyIds = other.m_subassemblyIds;
    return *this;
}

TqRsAssemblyGroup::~TqRsAssemblyGroup() = default;

CString TqRsAssemblyGroup::name() const {
    assertReadEnabled();
    return m_name;
}

void TqRsAssemblyGroup::setName(const CString& name) {
    assertWriteEnabled(true, true);
    m_name = name;
}

int TqRsAssemblyGroup::assembyOffsetNumber() const {
    assertReadEnabled();
    return m_offsetNumber;
}

void TqRsAssemblyGroup::setAssembyOffsetNumber(int number) {
    assertWriteEnabled(true, true);
    m_offsetNumber = number;
}

int TqRsAssemblyGroup::numSubassemblies() const {
    assertReadEnabled();
    return m_subassemblyIds.length();
}

void TqRsAssemblyGroup::addSubassemblyId(const ZcDbObjectId& id) {
    assertWriteEnabled(true, true);
    m_subassemblyIds.append(id);
}

void TqRsAssemblyGroup::insertSubassemblyId(int index, const ZcDbObjectId& id) {
    assertWriteEnabled(true, true);
    if (index < 0 || index > m_subassemblyIds.length()) return;
    if (index == m_subassemblyIds.length())
        m_subassemblyIds.append(id);
    else
        m_subassemblyIds.insertAt(index, id);
}

void TqRsAssemblyGroup::setSubassemblyIdAt(int index, const ZcDbObjectId& id) {
    assertWriteEnabled(true, true);
    if (index < 0) return;
    // No gap is ever filled: with 2 identifiers, index 7 appends and the new one lands at index 2.
    if (index >= m_subassemblyIds.length())
        m_subassemblyIds.append(id);
    else
        m_subassemblyIds[index] = id;
}

ZcDbObjectId TqRsAssemblyGroup::subassemblyIdAt(int index) const {
    assertReadEnabled();
    return m_subassemblyIds[index];
}

ZcDbObjectId TqRsAssemblyGroup::subassemblyIdFirst() const {
    assertReadEnabled();
    return m_subassemblyIds.first();
}

ZcDbObjectId TqRsAssemblyGroup::subassemblyIdLast() const {
    assertReadEnabled();
    return m_subassemblyIds.last();
}

void TqRsAssemblyGroup::removeSubassemblyIdAt(int index) {
    assertWriteEnabled(true, true);
    if (index < 0 || index >= m_subassemblyIds.length()) return;
    m_subassemblyIds.removeAt(index);
}

// The order of the writes is the format: dwgInFields must read in the same order. Single writes
// are not checked; the filer's status at the end reports a failure.
Zcad::ErrorStatus TqRsAssemblyGroup::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeString(m_name.str());
    filer->writeInt32(m_subassemblyIds.length());
    for (const ZcDbObjectId& id : m_subassemblyIds) filer->writeHardPointerId(id);
    filer->writeInt32(m_offsetNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsAssemblyGroup::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled(true, true);
    std::wstring name;
    Zcad::ErrorStatus es = filer->readString(name);
    if (es != Zcad::eOk) return es;
    m_name = CString(name);
    m_subassemblyIds.setLogicalLength(0);
    std::int32_t count = 0;
    // The 9 bytes are the least an identifier takes, so a count of 100 needs 900 bytes in the
    // stream. Checking this first keeps a damaged count from driving the loop.
    if ((es = tqbsReadCount(filer, count, kIdBytes)) != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        ZcDbHardPointerId id;
        if ((es = filer->readHardPointerId(&id)) != Zcad::eOk) return es;
        m_subassemblyIds.append(id);
    }
    std::int32_t number = 0;
    if ((es = filer->readInt32(&number)) != Zcad::eOk) return es;
    m_offsetNumber = number;
    return filer->filerStatus();
}

int TqRsAssemblyGroup::serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(kArchiveVersion);
        ar.WriteCString(m_name);
        ar << static_cast<std::int32_t>(m_offsetNumber);
        ar << static_cast<std::int32_t>(m_subassemblyIds.length());
        for (const ZcDbObjectId& id : m_subassemblyIds) ar << tqcr::idToArchive(id);
        return 1;
    }
    try {
        std::int32_t version = 0;
        ar >> version;
        // Versions 0 and 1 are both accepted and read alike. A newer one is refused before any
        // field changes.
        if (version < 0 || version > kArchiveVersion) return 0;
        m_name = ar.ReadCString();
        std::int32_t number = 0;
        ar >> number;
        m_offsetNumber = number;
        m_subassemblyIds.setLogicalLength(0);
        // The old identifiers are already gone here, so a failure further on leaves only those
        // read so far.
        const int count = tqcr::readArchiveCount(ar);
        for (int i = 0; i < count; ++i) {
            std::int32_t id = 0;
            ar >> id;
            m_subassemblyIds.append(tqcr::idFromArchive(id));
        }
        return 1;
    } catch (CException* e) {
        // A short or damaged archive: what was read before stays.
        e->Delete();
        return 0;
    }
}

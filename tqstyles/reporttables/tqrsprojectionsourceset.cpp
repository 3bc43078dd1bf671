/*
 * Implements an owning list of projection sources. Sources enter through append, also when the set
 * is copied or read: it gives the source the set's database object and a link back to the set,
 * which the source's setName needs for its duplicate check. Destruction, assignment, clearing and
 * reading share deleteSources, and a later change of the database object is passed down by
 * setOwnerDbObject.
 */
#include "tqstyles/tqrsprojectionsourceset.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqstdatadefinitions.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {}  // namespace

TqRsProjectionSourceSet::TqRsProjectionSourceSet(ZcDbObject* owner)
    : TqRsObject(owner), m_sources(0, 8) {}

TqRsProjectionSourceSet::TqRsProjectionSourceSet(const TqRsProjectionSourceSet& other)
    : TqRsObject(nullptr), m_sources(0, 8) {
    *this = other;
}

// The self-assignment test is essential, since deleteSources would destroy the very sources about
// to be copied. The target keeps its own database object, which append gives to the copies.
TqRsProjectionSourceSet& TqRsProjectionSourceSet::operator=(const TqRsProjectionSourceSet& other) {
    if (this == &other) return *this;
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    deleteSources();
    for (int i = 0; i < other.m_sources.length(); ++i)
        append(new TqRsProjectionSource(*other.m_sources[i]));
    return *this;
}

TqRsProjectionSourceSet::~TqRsProjectionSourceSet() {
    deleteSources();
}

void TqRsProjectionSourceSet::deleteSources() {
    for (int i = 0; i < m_sources.length(); ++i) delete m_sources[i];
    // Emptying the array drops the dangling pointers, so a later call cannot delete them twice.
    m_sources.setLogicalLength(0);
}

void TqRsProjectionSourceSet::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < m_sources.length(); ++i) m_sources[i]->setOwnerDbObject(owner);
}

CString TqRsProjectionSourceSet::name() const {
    assertReadEnabled();
    return m_strName;
}
void TqRsProjectionSourceSet::setName(const CString& name) {
    assertWriteEnabled();
    m_strName = name;
}
CString TqRsProjectionSourceSet::description() const {
    assertReadEnabled();
    return m_strDescription;
}
void TqRsProjectionSourceSet::setDescription(const CString& description) {
    assertWriteEnabled();
    m_strDescription = description;
}

int TqRsProjectionSourceSet::count() const {
    assertReadEnabled();
    return m_sources.length();
}

TqRsProjectionSource* TqRsProjectionSourceSet::at(int index) const {
    assertReadEnabled();
    return m_sources[index];
}

// Takes a source made with new, as the set later frees it with delete. The name is not compared
// with those already held; callers can ask contains or nextName first.
void TqRsProjectionSourceSet::append(TqRsProjectionSource* source) {
    assertWriteEnabled();
    source->setOwnerDbObject(ownerDbObject());
    source->setOwnerSet(this);
    m_sources.append(source);
}

void TqRsProjectionSourceSet::removeAt(int index) {
    assertWriteEnabled();
    assertReadEnabled();
    // Deleted while the array still holds its pointer. The sources behind it then move down: after
    // removeAt(1) the former index 2 is index 1.
    delete m_sources[index];
    m_sources.removeAt(index);
}

void TqRsProjectionSourceSet::removeAll() {
    assertWriteEnabled();
    deleteSources();
}

bool TqRsProjectionSourceSet::contains(const CString& name) const {
    assertReadEnabled();
    return !name.IsEmpty() && tqstyles::definitionByName(m_sources, name);
}

// Candidates are tested with contains, the same test that setName applies within a set.
CString TqRsProjectionSourceSet::nextName(const CString& name) const {
    return tqstyles::nextFreeName(
        name, [this](const CString& n) { return contains(n); }, 999999);
}

Zcad::ErrorStatus TqRsProjectionSourceSet::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeString(m_strName.GetString());
    filer->writeString(m_strDescription.GetString());
    filer->writeInt32(m_sources.length());
    for (int i = 0; i < m_sources.length(); ++i)
        if ((es = m_sources[i]->dwgOutFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProjectionSourceSet::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    std::wstring text;
    filer->readString(text);
    m_strName = text.c_str();
    filer->readString(text);
    m_strDescription = text.c_str();
    // Reading replaces the contents; without this, earlier sources would stay ahead of those read.
    deleteSources();
    std::int32_t n = 0;
    filer->readInt32(&n);
    // Source by source; the first that does not read ends the set's read
    // and is not kept.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        auto* source = new TqRsProjectionSource();
        // With n = 3 and a failure in the second source, the set ends up with one source and the
        // error is returned.
        if ((es = source->dwgInFields(filer)) != Zcad::eOk) {
            delete source;
            return es;
        }
        append(source);
    }
    return filer->filerStatus();
}

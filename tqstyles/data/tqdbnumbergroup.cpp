/*
 * Holds an ordered list of numbers, each added at most once through append, on top of a style
 * object, and files it after that object's fields. Changes require the object open for write and
 * queries open for read, which the asserts check. The move methods are protected, for derived
 * groups to publish under their own names.
 */
#include "tqstyles/tqdbnumbergroup.h"

#include "tqbase/tqbsfiling.h"
#include "../internal/tqstdatadefinitions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgedwgio.h"

namespace {}  // namespace

TqDbNumberGroup::TqDbNumberGroup() = default;

TqDbNumberGroup::TqDbNumberGroup(const TqDbNumberGroup& other)
    : TqDbStyleObject(other), m_numbers(other.m_numbers) {}

TqDbNumberGroup& TqDbNumberGroup::operator=(const TqDbNumberGroup& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_numbers = other.m_numbers;
    return *this;
}

TqDbNumberGroup::~TqDbNumberGroup() = default;

int TqDbNumberGroup::count() const {
    assertReadEnabled();
    return m_numbers.length();
}

// The index goes to the array unchecked, unlike in removeAt, so the caller keeps it within 0 to
// count() - 1.
int TqDbNumberGroup::at(int index) const {
    assertReadEnabled();
    return m_numbers[index];
}

bool TqDbNumberGroup::isExist(int number) const {
    assertReadEnabled();
    return m_numbers.contains(number);
}

bool TqDbNumberGroup::append(int number) {
    assertWriteEnabled();
    if (m_numbers.contains(number)) return false;
    m_numbers.append(number);
    return true;
}

bool TqDbNumberGroup::moveNumberUp(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemUp(m_numbers, index);
}

bool TqDbNumberGroup::moveNumberDown(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemDown(m_numbers, index);
}

// The order of the rest is kept: removing index 1 from 5, 7, 9 leaves 5, 9.
void TqDbNumberGroup::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_numbers.length()) return;
    m_numbers.removeAt(index);
}

void TqDbNumberGroup::removeAll() {
    assertWriteEnabled();
    m_numbers.setLogicalLength(0);
}

Zcad::ErrorStatus TqDbNumberGroup::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    ZcGeDwgIO::outFields(filer, m_numbers);
    return filer->filerStatus();
}

// Must mirror dwgOutFields: base fields, version, then numbers.
Zcad::ErrorStatus TqDbNumberGroup::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Emptied before the version is looked at, so a version 0 record leaves an empty list instead
    // of the old numbers.
    m_numbers.setLogicalLength(0);
    if (version >= 1) ZcGeDwgIO::inFields(filer, m_numbers);
    return filer->filerStatus();
}

#include "tqstyles/tqdbsemanticpropertygroup.h"

#include <string>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "internal/tqstdatadefinitions.h"
#include "tqstyles/tqrsdataproperty.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgedwgio.h"

namespace {}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSemanticPropertyGroup, L"TqDbStyleObject", 3071,
                     L"TQDBSEMANTICPROPERTYSET",
                     {L"TqStyles", L"Группа свойств", L"\t", kTqBsProductLabelJoined})

TqDbSemanticPropertyGroup::TqDbSemanticPropertyGroup() = default;

TqDbSemanticPropertyGroup::TqDbSemanticPropertyGroup(const TqDbSemanticPropertyGroup& other)
    : TqDbStyleObject(other), m_numbers(other.m_numbers) {}

TqDbSemanticPropertyGroup& TqDbSemanticPropertyGroup::operator=(
    const TqDbSemanticPropertyGroup& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_numbers = other.m_numbers;
    return *this;
}

TqDbSemanticPropertyGroup::~TqDbSemanticPropertyGroup() = default;

int TqDbSemanticPropertyGroup::count() const {
    assertReadEnabled();
    return m_numbers.length();
}

int TqDbSemanticPropertyGroup::at(int index) const {
    assertReadEnabled();
    return m_numbers[index];
}

bool TqDbSemanticPropertyGroup::isExist(int number) const {
    assertReadEnabled();
    return m_numbers.contains(number);
}

bool TqDbSemanticPropertyGroup::append(int number) {
    assertWriteEnabled();
    if (m_numbers.contains(number)) return false;
    m_numbers.append(number);
    return true;
}

bool TqDbSemanticPropertyGroup::append(TqRsDataProperty* property) {
    return property && append(property->number());
}

bool TqDbSemanticPropertyGroup::movePropertyUp(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemUp(m_numbers, index);
}

bool TqDbSemanticPropertyGroup::movePropertyDown(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemDown(m_numbers, index);
}

void TqDbSemanticPropertyGroup::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_numbers.length()) return;
    m_numbers.removeAt(index);
}

void TqDbSemanticPropertyGroup::removeAll() {
    assertWriteEnabled();
    m_numbers.setLogicalLength(0);
}

Zcad::ErrorStatus TqDbSemanticPropertyGroup::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    ZcGeDwgIO::outFields(filer, m_numbers);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSemanticPropertyGroup::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    m_numbers.setLogicalLength(0);
    if (version >= 1) ZcGeDwgIO::inFields(filer, m_numbers);
    return filer->filerStatus();
}

#include "tqstyles/tqdbquantitydatagroup.h"

#include <string>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "internal/tqstdatadefinitions.h"
#include "tqstyles/tqrsquantitydefinition.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgedwgio.h"

namespace {}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbQuantityDataGroup, L"TqDbStyleObject", 3071, L"TQDBQUANTITYDATAGROUP",
                     {L"TqStyles", L"Группа материалов", L"\t", kTqBsProductLabelJoined})

TqDbQuantityDataGroup::TqDbQuantityDataGroup() = default;

TqDbQuantityDataGroup::TqDbQuantityDataGroup(const TqDbQuantityDataGroup& other)
    : TqDbStyleObject(other), m_numbers(other.m_numbers) {}

TqDbQuantityDataGroup& TqDbQuantityDataGroup::operator=(const TqDbQuantityDataGroup& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_numbers = other.m_numbers;
    return *this;
}

TqDbQuantityDataGroup::~TqDbQuantityDataGroup() = default;

int TqDbQuantityDataGroup::count() const {
    assertReadEnabled();
    return m_numbers.length();
}

int TqDbQuantityDataGroup::at(int index) const {
    assertReadEnabled();
    return m_numbers[index];
}

bool TqDbQuantityDataGroup::isExist(int number) const {
    assertReadEnabled();
    return m_numbers.contains(number);
}

bool TqDbQuantityDataGroup::append(int number) {
    assertWriteEnabled();
    if (m_numbers.contains(number)) return false;
    m_numbers.append(number);
    return true;
}

bool TqDbQuantityDataGroup::append(TqRsQuantityDefinition* definition) {
    return definition && append(definition->number());
}

bool TqDbQuantityDataGroup::moveDefinitionUp(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemUp(m_numbers, index);
}

bool TqDbQuantityDataGroup::moveDefinitionDown(int index) {
    assertWriteEnabled();
    return tqstyles::moveItemDown(m_numbers, index);
}

void TqDbQuantityDataGroup::removeAt(int index) {
    assertWriteEnabled();
    if (index < 0 || index >= m_numbers.length()) return;
    m_numbers.removeAt(index);
}

void TqDbQuantityDataGroup::removeAll() {
    assertWriteEnabled();
    m_numbers.setLogicalLength(0);
}

Zcad::ErrorStatus TqDbQuantityDataGroup::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    ZcGeDwgIO::outFields(filer, m_numbers);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbQuantityDataGroup::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    m_numbers.setLogicalLength(0);
    if (version >= 1) ZcGeDwgIO::inFields(filer, m_numbers);
    return filer->filerStatus();
}

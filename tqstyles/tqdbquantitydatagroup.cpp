/*
 * Gives the shared number list the run-time class and the definition-typed calls of a quantity
 * group. A definition is reduced to its number on the way in, and moves work on list positions, so
 * the group holds no pointer to a definition.
 */
#include "tqstyles/tqdbquantitydatagroup.h"

#include <string>

#include "internal/tqstclassregistration.h"
#include "tqstyles/tqrsquantitydefinition.h"

namespace {

ZcRxObject* makeQuantityDataGroup() {
    return new TqDbQuantityDataGroup();
}

}  // namespace

ZcRxClass* TqDbQuantityDataGroup::gpDesc = nullptr;

ZcRxClass* TqDbQuantityDataGroup::desc() {
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbQuantityDataGroup");
    return gpDesc;
}

ZcRxClass* TqDbQuantityDataGroup::isA() const {
    return desc();
}

TqDbQuantityDataGroup* TqDbQuantityDataGroup::cast(const ZcRxObject* inPtr) {
    return inPtr && desc() && inPtr->isKindOf(desc())
               ? static_cast<TqDbQuantityDataGroup*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbQuantityDataGroup::rxInit() {
    const std::wstring app =
        tqstyles::applicationText(L"Группа материалов", L"\t", L"ProductDesc:");
    // The run-time parent is the style object although the C++ base is TqDbNumberGroup, so a class
    // test on a group meets no number group class in between.
    zrx::registerClassOnce(gpDesc, L"TqDbQuantityDataGroup", L"TqDbStyleObject", 33, 55, 3071,
                           &makeQuantityDataGroup, L"TQDBQUANTITYDATAGROUP", app.c_str());
}

void TqDbQuantityDataGroup::rxInit(const wchar_t* (*)()) {
    rxInit();
}

TqDbQuantityDataGroup::TqDbQuantityDataGroup() = default;

TqDbQuantityDataGroup::TqDbQuantityDataGroup(const TqDbQuantityDataGroup& other) = default;

TqDbQuantityDataGroup& TqDbQuantityDataGroup::operator=(const TqDbQuantityDataGroup& other) =
    default;

TqDbQuantityDataGroup::~TqDbQuantityDataGroup() = default;

bool TqDbQuantityDataGroup::append(TqRsQuantityDefinition* definition) {
    // A null definition gives false before its number is asked for. The inner call is the overload
    // taking a number, visible here through the header's using declaration; without that, this
    // overload would hide it.
    return definition && append(definition->number());
}

bool TqDbQuantityDataGroup::moveDefinitionUp(int index) {
    return moveNumberUp(index);
}

bool TqDbQuantityDataGroup::moveDefinitionDown(int index) {
    return moveNumberDown(index);
}

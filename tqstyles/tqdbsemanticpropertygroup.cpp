/*
 * Gives an ordered list of property numbers its run-time class and its property-typed calls. A
 * property is reduced to its number when added, and both moves take a position in the list, not a
 * property number.
 */
#include "tqstyles/tqdbsemanticpropertygroup.h"

#include <string>

#include "internal/tqstclassregistration.h"
#include "tqstyles/tqrsdataproperty.h"

namespace {

ZcRxObject* makeSemanticPropertyGroup() {
    return new TqDbSemanticPropertyGroup();
}

}  // namespace

ZcRxClass* TqDbSemanticPropertyGroup::gpDesc = nullptr;

ZcRxClass* TqDbSemanticPropertyGroup::desc() {
    if (!gpDesc) gpDesc = zcrxFindZcRxClass(L"TqDbSemanticPropertyGroup");
    return gpDesc;
}

ZcRxClass* TqDbSemanticPropertyGroup::isA() const {
    return desc();
}

// Gives null for a null pointer, for an object of another class, and while the class cannot be
// found by name. The result is writable even when the argument was const, so the caller must still
// have the object open for write before changing it.
TqDbSemanticPropertyGroup* TqDbSemanticPropertyGroup::cast(const ZcRxObject* inPtr) {
    return inPtr && desc() && inPtr->isKindOf(desc())
               ? static_cast<TqDbSemanticPropertyGroup*>(const_cast<ZcRxObject*>(inPtr))
               : nullptr;
}

void TqDbSemanticPropertyGroup::rxInit() {
    const std::wstring app = tqstyles::applicationText(L"Группа свойств", L"\t", L"ProductDesc:");
    // The upper-case name ends in PROPERTYSET while the class is a PropertyGroup; look for both
    // spellings when tracing this class.
    zrx::registerClassOnce(gpDesc, L"TqDbSemanticPropertyGroup", L"TqDbStyleObject", 33, 55, 3071,
                           &makeSemanticPropertyGroup, L"TQDBSEMANTICPROPERTYSET", app.c_str());
}

void TqDbSemanticPropertyGroup::rxInit(const wchar_t* (*)()) {
    rxInit();
}

TqDbSemanticPropertyGroup::TqDbSemanticPropertyGroup() = default;

TqDbSemanticPropertyGroup::TqDbSemanticPropertyGroup(const TqDbSemanticPropertyGroup& other) =
    default;

TqDbSemanticPropertyGroup& TqDbSemanticPropertyGroup::operator=(
    const TqDbSemanticPropertyGroup& other) = default;

TqDbSemanticPropertyGroup::~TqDbSemanticPropertyGroup() = default;

bool TqDbSemanticPropertyGroup::append(TqRsDataProperty* property) {
    // The null test comes first because the number is read from the property itself; false then
    // means nothing was added.
    return property && append(property->number());
}

bool TqDbSemanticPropertyGroup::movePropertyUp(int index) {
    return moveNumberUp(index);
}

bool TqDbSemanticPropertyGroup::movePropertyDown(int index) {
    return moveNumberDown(index);
}

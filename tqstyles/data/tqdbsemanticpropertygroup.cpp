/*
 * Lets a group of property numbers be filled and reordered in terms of properties, while the
 * inherited number list does the work.
 */
#include "tqstyles/tqdbsemanticpropertygroup.h"

#include <string>

#include "tqstyles/tqrsdataproperty.h"

namespace {}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbSemanticPropertyGroup, L"TqDbStyleObject", 3071,
                     L"TQDBSEMANTICPROPERTYSET",
                     {L"TqStyles", L"Группа свойств", L"\t", kTqBsProductLabelJoined})

TqDbSemanticPropertyGroup::TqDbSemanticPropertyGroup() = default;

TqDbSemanticPropertyGroup::TqDbSemanticPropertyGroup(const TqDbSemanticPropertyGroup& other) =
    default;

TqDbSemanticPropertyGroup& TqDbSemanticPropertyGroup::operator=(
    const TqDbSemanticPropertyGroup& other) = default;

TqDbSemanticPropertyGroup::~TqDbSemanticPropertyGroup() = default;

// A null property is refused with false. Only the number is handed on, so the group neither owns
// the property nor keeps a pointer to it.
bool TqDbSemanticPropertyGroup::append(TqRsDataProperty* property) {
    return property && append(property->number());
}

bool TqDbSemanticPropertyGroup::movePropertyUp(int index) {
    return moveNumberUp(index);
}

bool TqDbSemanticPropertyGroup::movePropertyDown(int index) {
    return moveNumberDown(index);
}

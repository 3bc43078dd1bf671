/*
 * Gives the number group a form for quantity definitions: it takes a definition, keeps just its
 * number and opens the protected moves to callers.
 */
#include "tqstyles/tqdbquantitydatagroup.h"

#include <string>

#include "tqstyles/tqrsquantitydefinition.h"

namespace {}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbQuantityDataGroup, L"TqDbStyleObject", 3071, L"TQDBQUANTITYDATAGROUP",
                     {L"TqStyles", L"Группа материалов", L"\t", kTqBsProductLabelJoined})

TqDbQuantityDataGroup::TqDbQuantityDataGroup() = default;

TqDbQuantityDataGroup::TqDbQuantityDataGroup(const TqDbQuantityDataGroup& other) = default;

TqDbQuantityDataGroup& TqDbQuantityDataGroup::operator=(const TqDbQuantityDataGroup& other) =
    default;

TqDbQuantityDataGroup::~TqDbQuantityDataGroup() = default;

// Null gives false. The inner call reaches the int overload, visible here through the header's
// using declaration; without it this overload would hide it.
bool TqDbQuantityDataGroup::append(TqRsQuantityDefinition* definition) {
    return definition && append(definition->number());
}

bool TqDbQuantityDataGroup::moveDefinitionUp(int index) {
    return moveNumberUp(index);
}

bool TqDbQuantityDataGroup::moveDefinitionDown(int index) {
    return moveNumberDown(index);
}

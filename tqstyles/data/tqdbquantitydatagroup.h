#pragma once
// A named, ordered list of quantity definition numbers that gives an object
// several quantities at once; groups live under the quantity group root
// node, and the registry's storage drops numbers the registry loses.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbnumbergroup.h"

class TqRsQuantityDefinition;

class TqDbQuantityDataGroup : public TqDbNumberGroup {
public:
    TQBS_DECLARE_RX_CLASS(TqDbQuantityDataGroup, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbQuantityDataGroup();
    TqDbQuantityDataGroup(const TqDbQuantityDataGroup& other);
    TqDbQuantityDataGroup& operator=(const TqDbQuantityDataGroup& other);
    ~TqDbQuantityDataGroup() override;

    using TqDbNumberGroup::append;
    bool append(TqRsQuantityDefinition* definition);
    bool moveDefinitionUp(int index);
    bool moveDefinitionDown(int index);
};

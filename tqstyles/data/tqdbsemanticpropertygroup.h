#pragma once
// A named, ordered list of semantic property numbers that gives an object
// several semantic properties at once; groups live under the semantic group
// root node, and the registry's storage drops numbers the registry loses.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbnumbergroup.h"

class TqRsDataProperty;

class TqDbSemanticPropertyGroup : public TqDbNumberGroup {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSemanticPropertyGroup, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbSemanticPropertyGroup();
    TqDbSemanticPropertyGroup(const TqDbSemanticPropertyGroup& other);
    TqDbSemanticPropertyGroup& operator=(const TqDbSemanticPropertyGroup& other);
    ~TqDbSemanticPropertyGroup() override;

    using TqDbNumberGroup::append;
    bool append(TqRsDataProperty* property);
    bool movePropertyUp(int index);
    bool movePropertyDown(int index);
};

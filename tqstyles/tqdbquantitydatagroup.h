#pragma once
// A named, ordered list of quantity definition numbers that gives an object
// several quantities at once; groups live under the quantity group root
// node, and the registry's storage drops numbers the registry loses.
#include <cstdint>

#include "tqstyles/tqdbnumbergroup.h"

class TqRsQuantityDefinition;

class TqDbQuantityDataGroup : public TqDbNumberGroup {
public:
    static ZcRxClass* gpDesc;
    static ZcRxClass* desc();
    ZcRxClass* isA() const override;
    static TqDbQuantityDataGroup* cast(const ZcRxObject* inPtr);
    static void rxInit();
    static void rxInit(const wchar_t* (*appNameCallback)());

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

#pragma once
// A named, ordered list of quantity definition numbers that gives an object
// several quantities at once; groups live under the quantity group root
// node, and the registry's storage drops numbers the registry loses.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbstyleobject.h"
#include "zrx/ge/zcgearrays.h"

class TqRsQuantityDefinition;

class TqDbQuantityDataGroup : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbQuantityDataGroup, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbQuantityDataGroup();
    TqDbQuantityDataGroup(const TqDbQuantityDataGroup& other);
    TqDbQuantityDataGroup& operator=(const TqDbQuantityDataGroup& other);
    ~TqDbQuantityDataGroup() override;

    int count() const;
    int at(int index) const;
    bool isExist(int number) const;
    // False (nothing changes) for a number already listed.
    bool append(int number);
    bool append(TqRsQuantityDefinition* definition);
    bool moveDefinitionUp(int index);
    bool moveDefinitionDown(int index);
    void removeAt(int index);
    void removeAll();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcGeIntArray m_numbers;
};

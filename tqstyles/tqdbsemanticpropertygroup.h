#pragma once
// A named, ordered list of semantic property numbers that gives an object
// several semantic properties at once; groups live under the semantic group
// root node, and the registry's storage drops numbers the registry loses.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqstyles/tqdbstyleobject.h"
#include "zrx/ge/zcgearrays.h"

class TqRsDataProperty;

class TqDbSemanticPropertyGroup : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSemanticPropertyGroup, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbSemanticPropertyGroup();
    TqDbSemanticPropertyGroup(const TqDbSemanticPropertyGroup& other);
    TqDbSemanticPropertyGroup& operator=(const TqDbSemanticPropertyGroup& other);
    ~TqDbSemanticPropertyGroup() override;

    int count() const;
    int at(int index) const;
    bool isExist(int number) const;
    // False (nothing changes) for a number already listed.
    bool append(int number);
    bool append(TqRsDataProperty* property);
    bool movePropertyUp(int index);
    bool movePropertyDown(int index);
    // An index outside the list changes nothing.
    void removeAt(int index);
    void removeAll();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcGeIntArray m_numbers;
};

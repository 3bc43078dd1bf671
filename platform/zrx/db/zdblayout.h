#pragma once
// A layout: a named tab that shows a block (model space or a paper space).
#include <string>

#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbobject.h"

class ZcDbLayout : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbLayout);
    ZcDbLayout() = default;

    Zcad::ErrorStatus getLayoutName(const ZCHAR*& name) const;
    const ZCHAR* layoutName() const;
    Zcad::ErrorStatus setLayoutName(const ZCHAR* name);
    int getTabOrder() const;
    void setTabOrder(int order);
    ZcDbObjectId getBlockTableRecordId() const;
    Zcad::ErrorStatus setBlockTableRecordId(ZcDbObjectId id);
    bool modelType() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Data {
        std::wstring name;
        std::int32_t tabOrder = 0;
        ZcDbObjectId block;
        template <class V>
        void visit(V& v) {
            v(name);
            v(tabOrder);
            v(zdbi::HardRef{block});
        }
    };
    Data m_d;
};

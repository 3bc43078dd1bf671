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

    // How the layout's sheet is turned on the plot, counterclockwise.
    // A fixed underlying type: a value read from a file or a caller may lie outside
    // the four turns and must be checkable.
    enum PlotRotation : int { k0degrees = 0, k90degrees = 1, k180degrees = 2, k270degrees = 3 };
    PlotRotation plotRotation() const;
    // eInvalidInput for a value outside the four turns.
    Zcad::ErrorStatus setPlotRotation(PlotRotation rotation);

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
    // Filed after the rest and read only when the record holds it, so that
    // drawings written before it existed still open.
    PlotRotation m_plotRotation = k0degrees;
};

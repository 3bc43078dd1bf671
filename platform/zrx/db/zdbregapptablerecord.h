#pragma once
// A registered application: the name that extended data is filed under.
#include <string>

#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbsymboltablerecord.h"

class ZcDbRegAppTableRecord : public ZcDbSymbolTableRecord {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbRegAppTableRecord);
    ZcDbRegAppTableRecord();

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    struct Data {
        template <class V>
        void visit(V& v) {
            (void)v;
        }
    };
    Data m_d;
};

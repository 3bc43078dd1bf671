#pragma once
// A list of object ids kept while styles are copied between drawings. The
// style module only files it: the package's command modules make and fill it.
#include "tqbase/tqbsrxclass.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobject.h"

class TqDbStyleCopyHelper : public ZcDbObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbStyleCopyHelper, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbStyleCopyHelper();
    ~TqDbStyleCopyHelper() override;

    const ZcDbObjectIdArray& ids() const;
    void setIds(const ZcDbObjectIdArray& ids);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcDbObjectIdArray m_ids;
};

#pragma once
// A list of object ids kept while styles are copied between drawings. The
// style module only files it: the package's command modules make and fill it.
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbobject.h"

class TqDbStyleCopyHelper : public ZcDbObject {
public:
    static ZcRxClass* gpDesc;
    static ZcRxClass* desc();
    ZcRxClass* isA() const override;
    static TqDbStyleCopyHelper* cast(const ZcRxObject* inPtr);
    static void rxInit();
    static void rxInit(const wchar_t* (*appNameCallback)());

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

#pragma once
// An xrecord: a chain of result buffers kept in a dictionary.
#include "zrx/db/zdbobject.h"

class ZcDbXrecord : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbXrecord);
    ZcDbXrecord() = default;
    ~ZcDbXrecord() override;

    // A copy of the data; the caller releases it with zcutRelRb.
    Zcad::ErrorStatus rbChain(resbuf** ppRb, ZcDbDatabase* db = nullptr) const;
    resbuf* rbChain() const;
    // Replaces the data by a copy of the chain (null empties it).
    Zcad::ErrorStatus setFromRbChain(const resbuf* pRb, ZcDbDatabase* db = nullptr);
    bool isXlateReferences() const { return m_xlate; }
    void setXlateReferences(bool translate);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;

private:
    resbuf* m_data = nullptr;
    bool m_xlate = true;
};

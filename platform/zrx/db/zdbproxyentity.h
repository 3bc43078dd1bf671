#pragma once
// An entity whose class is not loaded (or whose reader answered 301): its
// filed bytes are kept and written back unchanged.
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbproxyobject.h"

class ZcDbProxyEntity : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbProxyEntity);
    ZcDbProxyEntity() = default;

    const ZcDbProxyClassInfo& originalClass() const { return m_class; }
    const ZCHAR* originalClassName() const { return m_class.name.c_str(); }
    const ZCHAR* originalDxfName() const { return m_class.dxfName.c_str(); }
    int proxyFlags() const { return m_class.proxyFlags; }
    const std::vector<std::uint8_t>& data() const { return m_data; }
    void setProxyData(const ZcDbProxyClassInfo& cls, std::vector<std::uint8_t> data) {
        m_class = cls;
        m_data = std::move(data);
    }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;

private:
    ZcDbProxyClassInfo m_class;
    std::vector<std::uint8_t> m_data;
};

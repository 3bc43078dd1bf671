#pragma once
// Objects of a class that is not loaded, or whose reader answered 301
// (a newer version): the object's filed bytes are kept as they were read
// and written back unchanged, with the class's registration data.
#include <cstdint>
#include <string>
#include <vector>

#include "zrx/db/zdbobject.h"

// What the drawing file records of a class.
struct ZcDbProxyClassInfo {
    std::wstring name, dxfName, appName;
    std::int32_t dwgVersion = 0, maintenanceVersion = 0, proxyFlags = 0;
    std::vector<std::wstring> parents;  // nearest first, up to the root
};

class ZcDbProxyObject : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbProxyObject);
    ZcDbProxyObject() = default;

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
    // The class's proxy flags decide whether a proxy may be erased (bit 0).
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    ZcDbProxyClassInfo m_class;
    std::vector<std::uint8_t> m_data;
};

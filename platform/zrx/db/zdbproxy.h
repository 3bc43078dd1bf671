#pragma once
// What the proxy object and the proxy entity share: objects of a class that
// is not loaded, or whose reader answered 301 (a newer version). The filed
// bytes are kept as they were read and written back unchanged, with the
// class's registration data.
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

namespace zdbi {

// The kept bytes through a filer: verbatim in a drawing file, as one counted
// item elsewhere. Both answer the filer's status; reading leaves `kept` as it
// was when it fails.
Zcad::ErrorStatus writeProxyData(ZcDbDwgFiler* filer, const std::vector<std::uint8_t>& data);
Zcad::ErrorStatus readProxyData(ZcDbDwgFiler* filer, std::vector<std::uint8_t>& kept);

// What a drawing file records of an object's class: a proxy's original
// class, else the object's own.
ZcDbProxyClassInfo proxyClassInfoOf(const ZcDbObject* obj);
// The proxy that stands for an object whose reader answered 301 (a record
// newer than it knows, or damaged so): a proxy entity for an entity, else a
// proxy object, with the class and the record's bytes as they are. Not in
// a database; the caller hands the object over to it.
ZcDbObject* makeProxyFor(const ZcDbObject* obj, const ZcDbProxyClassInfo& cls,
                         std::vector<std::uint8_t> data);

template <class Base>
class Proxy : public Base {
public:
    const ZcDbProxyClassInfo& originalClass() const { return m_class; }
    const ZCHAR* originalClassName() const { return m_class.name.c_str(); }
    const ZCHAR* originalDxfName() const { return m_class.dxfName.c_str(); }
    int proxyFlags() const { return m_class.proxyFlags; }
    const std::vector<std::uint8_t>& data() const { return m_data; }
    void setProxyData(const ZcDbProxyClassInfo& cls, std::vector<std::uint8_t> data) {
        m_class = cls;
        m_data = std::move(data);
    }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        this->assertWriteEnabled();
        return readProxyData(filer, m_data);
    }
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        this->assertReadEnabled();
        return writeProxyData(filer, m_data);
    }

protected:
    // The class's proxy flags decide whether a proxy may be erased (bit 0).
    Zcad::ErrorStatus subErase(bool erasing) override {
        if (!(m_class.proxyFlags & 1) && !this->isUndoing()) return Zcad::eNotAllowedForThisProxy;
        return Base::subErase(erasing);
    }

private:
    ZcDbProxyClassInfo m_class;
    std::vector<std::uint8_t> m_data;
};

}  // namespace zdbi

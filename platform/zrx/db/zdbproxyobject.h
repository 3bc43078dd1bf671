#pragma once
// Objects of a class that is not loaded, or whose reader answered 301
// (a newer version): the object's filed bytes are kept as they were read
// and written back unchanged, with the class's registration data.
#include "zrx/db/zdbproxy.h"

class ZcDbProxyObject : public zdbi::Proxy<ZcDbObject> {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbProxyObject);
    ZcDbProxyObject() = default;
};

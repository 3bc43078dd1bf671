/*
 * Registers the proxy object class with a factory for empty proxies; Proxy holds the behaviour.
 */
#include "zrx/db/zdbproxyobject.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbProxyObject, L"AcDbProxyObject", L"AcDbObject", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbProxyObject()); }, L"ACAD_PROXY_OBJECT", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbProxyObject);

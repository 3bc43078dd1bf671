/*
 * Registers the ray class with its factory; UnboundedLine, constructed with false, supplies the
 * geometry.
 */
#include "zrx/db/zdbray.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbRay, L"AcDbRay", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbRay()); }, L"RAY", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbRay);

ZcDbRay::ZcDbRay() : UnboundedLine(false) {}
ZcDbRay::~ZcDbRay() = default;

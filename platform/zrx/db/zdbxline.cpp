/*
 * Registers the XLINE class and leaves its behaviour to UnboundedLine, which it constructs with
 * true.
 */
#include "zrx/db/zdbxline.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbXline, L"AcDbXline", L"AcDbCurve", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbXline()); }, L"XLINE", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbXline);

ZcDbXline::ZcDbXline() : UnboundedLine(true) {}
ZcDbXline::~ZcDbXline() = default;

/*
 * Registers the abstract match-properties class without a factory and defines its destructor.
 */
#include "zrx/db/zdbmatchproperties.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbMatchProperties, L"AcDbMatchProperties", L"AcRxObject", 0, 0, 0,
                         nullptr, nullptr, nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbMatchProperties);

ZcDbMatchProperties::~ZcDbMatchProperties() = default;

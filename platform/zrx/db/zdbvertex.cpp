/*
 * Registers the common vertex base with the class system, passing no creation function.
 */
#include "zrx/db/zdbvertex.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbVertex, L"AcDbVertex", L"AcDbEntity", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbVertex);

ZcDbVertex::ZcDbVertex() = default;
ZcDbVertex::~ZcDbVertex() = default;

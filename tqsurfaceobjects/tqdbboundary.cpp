#include "tqsurfaceobjects/tqdbboundary.h"

#include "tqsurfaceobjects/tqsfglobals.h"

TQBS_DEFINE_RX_CLASS_MADE_BY(TqDbBoundary, +[]() -> ZcRxObject* { return new TqDbBoundary(0); },
                             L"TqDb3dPolyline", 3071, L"TQDBBOUNDARY",
                             {TqSf::kModuleName, L"Object of TqDbBoundary", TqSf::kFiller})

TqDbBoundary::TqDbBoundary(unsigned char type) : m_type(type) {}

TqDbBoundary::~TqDbBoundary() = default;

unsigned char TqDbBoundary::boundaryType() const {
    assertReadEnabled();
    return m_type;
}

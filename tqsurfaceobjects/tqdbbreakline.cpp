#include "tqsurfaceobjects/tqdbbreakline.h"

#include "tqsurfaceobjects/tqsfglobals.h"

TQBS_DEFINE_RX_CLASS_MADE_BY(TqDbBreakline, +[]() -> ZcRxObject* { return new TqDbBreakline(0); },
                             L"TqDb3dPolyline", 3071, L"TQDBBREAKLINE",
                             {TqSf::kModuleName, L"Object of TqDbBreakline", TqSf::kFiller})

TqDbBreakline::TqDbBreakline(unsigned char type) : m_type(type) {}

TqDbBreakline::~TqDbBreakline() = default;

unsigned char TqDbBreakline::breaklineType() const {
    assertReadEnabled();
    return m_type;
}

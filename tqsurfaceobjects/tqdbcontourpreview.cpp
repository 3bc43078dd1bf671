#include "tqsurfaceobjects/tqdbcontourpreview.h"

#include "tqsurfaceobjects/tqsfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbContourPreview, L"TqDbEntity", 3071, L"TQDBCONTOURPREVIEW",
                     {TqSf::kModuleName, L"Object of TqDbContourPreview", TqSf::kFiller})

TqDbContourPreview::TqDbContourPreview() = default;

TqDbContourPreview::~TqDbContourPreview() = default;

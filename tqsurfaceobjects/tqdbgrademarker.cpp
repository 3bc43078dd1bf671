#include "tqsurfaceobjects/tqdbgrademarker.h"

#include "tqsurfaceobjects/tqsfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGradeMarker, L"TqDbEntity", 3071, L"TQDBGRADEMARKER",
                     {TqSf::kModuleName, L"Object of TqDbGradeMarker", TqSf::kFiller})

TqDbGradeMarker::TqDbGradeMarker() = default;

TqDbGradeMarker::~TqDbGradeMarker() = default;

Zcad::ErrorStatus TqDbGradeMarker::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    // {200BA941-5F72-48A1-966D-AB012CCA8A97}
    *classId = CLSID{0x200BA941, 0x5F72, 0x48A1, {0x96, 0x6D, 0xAB, 0x01, 0x2C, 0xCA, 0x8A, 0x97}};
    return Zcad::eOk;
}

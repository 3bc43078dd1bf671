#include "tqvolumeobjects/tqdbvolumematerialsection.h"

TQBS_DEFINE_RX_CLASS(TqDbVolumeMaterialSection, L"TqDbStyleEntity", 3071, L"TQDBMATERIALSECTION",
                     {TqVl::kAppTextModule, L"Object of TqDbMaterialSection", TqVl::kAppTextFiller})

TqDbVolumeMaterialSection::TqDbVolumeMaterialSection() = default;

TqDbVolumeMaterialSection::~TqDbVolumeMaterialSection() = default;

Zcad::ErrorStatus TqDbVolumeMaterialSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    return TqDbStyleEntity::dwgInFields(filer);
}

Zcad::ErrorStatus TqDbVolumeMaterialSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    return TqDbStyleEntity::dwgOutFields(filer);
}

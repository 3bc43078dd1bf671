#include "tqvolumeobjects/tqdbvolumecomputematerials.h"

TQBS_DEFINE_RX_CLASS(TqDbVolumeComputeMaterials, L"TqDbStyleObject", 3071, L"TQDBCOMPUTEMATERIALS",
                     {TqVl::kAppTextModule, L"Object of TqDbComputeMaterials",
                      TqVl::kAppTextFiller})

TqDbVolumeComputeMaterials::TqDbVolumeComputeMaterials() = default;

TqDbVolumeComputeMaterials::~TqDbVolumeComputeMaterials() = default;

ZcDbObjectId TqDbVolumeComputeMaterials::alignmentId() const {
    assertReadEnabled();
    return m_alignmentId;
}

void TqDbVolumeComputeMaterials::setAlignmentId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentId = id;
}

void TqDbVolumeComputeMaterials::getVolumeSections(ZcDbObjectIdArray& /*ids*/) const {
    assertReadEnabled();
}

void TqDbVolumeComputeMaterials::create(const ZcDbObjectId& /*groupId*/) {
    assertWriteEnabled();
}

Zcad::ErrorStatus TqDbVolumeComputeMaterials::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    return TqDbStyleObject::dwgInFields(filer);
}

Zcad::ErrorStatus TqDbVolumeComputeMaterials::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    return TqDbStyleObject::dwgOutFields(filer);
}

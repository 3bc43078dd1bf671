#include "tqgeologyobjects/tqdbgeologyviewlabel.h"

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyViewLabel, L"TqDbLabel", 0, L"TQDBGEOLOGYVIEWLABEL",
                     {TqGo::kModuleName, L"Класс подписи окна разреза", TqGo::kFillerTabs,
                      kTqBsProductLabel, kTqBsCompanyProduct})

TqDbGeologyViewLabel::TqDbGeologyViewLabel() : m_type(TqGo::kStyleSectionViewLabelPoint) {}

TqDbGeologyViewLabel::TqDbGeologyViewLabel(const ZcDbObjectId& style,
                                           const ZcDbObjectId& markerStyle,
                                           const ZcDbObjectId& labelled)
    : TqDbLabel(style, markerStyle, labelled), m_type(TqGo::kStyleSectionViewLabelPoint) {}

TqDbGeologyViewLabel::~TqDbGeologyViewLabel() = default;

std::uint8_t TqDbGeologyViewLabel::type() const {
    assertReadEnabled();
    return m_type;
}

void TqDbGeologyViewLabel::setType(std::uint8_t type) {
    assertWriteEnabled();
    m_type = type;
}

Zcad::ErrorStatus TqDbGeologyViewLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeItem(kCurrentVersionNumber);
    filer->writeItem(m_type);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyViewLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version >= 1) filer->readItem(&m_type);
    return filer->filerStatus();
}
